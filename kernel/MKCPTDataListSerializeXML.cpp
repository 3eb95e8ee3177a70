/*
 * Writes a CPT list as one child element per CPT and reads it back. A single CPT serializer does
 * all items: its CPT pointer is set to the current item before each call and cleared when the loop
 * ends. Reading empties the list first, so a failure halfway leaves just the CPTs read before it.
 */
#include "MKCPTDataListSerializeXML.h"

#include "MKCPTData.h"
#include "MKCPTDataList.h"

TKCPTDataListSerializeXML::TKCPTDataListSerializeXML()
    : CPTSerializer(std::make_unique<TKCPTDataSerializeXML>(this))
{
    Serializers = {CPTSerializer.get()};
    ElementName = "CPTs";
}

TKCPTDataListSerializeXML::~TKCPTDataListSerializeXML() = default;

void TKCPTDataListSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!CPTList) throw ECPTDataSerializeXML("No CPT list to write");
    for (int i = 0; i < CPTList->Count(); ++i) {
        pugi::xml_node item = XmlAppendChild(Node, Prefix + CPTSerializer->ElementName);
        CPTSerializer->CPT = CPTList->GetCPT(i);
        CPTSerializer->ID = i + 1;
        CPTSerializer->WriteToNode(item);
        // A CPT is the bulk of a large document: a document that streams writes it now.
        XmlWrittenUpTo(item);
    }
    CPTSerializer->CPT = nullptr;
}

void TKCPTDataListSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!CPTList) throw ECPTDataSerializeXML("No CPT list to read into");
    CPTList->ClearAll();
    for (pugi::xml_node child : Node.children()) {
        // Text and comment nodes are skipped; an element is read as a CPT whatever its name.
        if (child.type() != pugi::node_element) continue;
        auto cpt = std::make_unique<TKCPTData>();
        CPTSerializer->CPT = cpt.get();
        try {
            CPTSerializer->ReadFromNode(child);
        } catch (...) {
            // The CPT read so far is destroyed as the exception leaves, so the serializer must not
            // keep pointing at it.
            CPTSerializer->CPT = nullptr;
            throw;
        }
        CPTList->AddItem(std::move(cpt));
    }
    CPTSerializer->CPT = nullptr;
    CPTList->Renumber();
}
