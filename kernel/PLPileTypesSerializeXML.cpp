/*
 * Moves two pile type lists to and from child elements by lending one item at a time to a reusable
 * item serializer. Each pass aims the serializer's PileType at the current item, makes the call
 * and afterwards puts the pointer back. While reading, a new type joins its list only once its
 * element has been read completely.
 */
#include "PLPileTypesSerializeXML.h"

#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLTypeTPList.h"

TPLPiletypesSerializeXML::TPLPiletypesSerializeXML()
    : NENSerializer(std::make_unique<TPLPileTypeNENSerializeXML>()),
      TPSerializer(std::make_unique<TPLPileTypeTPSerializeXML>()),
      OwnBearingList(std::make_unique<TPLBearingPileTypeList>()),
      OwnTensionList(std::make_unique<TPLTypeTPList>())
{
    ElementName = "PileTypes";
    Serializers = {NENSerializer.get(), TPSerializer.get()};
    BearingList = OwnBearingList.get();
    TensionList = OwnTensionList.get();
}

// Defined here rather than in the header, where the two list classes are only forward-declared:
// deleting through unique_ptr needs the complete types.
TPLPiletypesSerializeXML::~TPLPiletypesSerializeXML() = default;

void TPLPiletypesSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (BearingList) {
        for (int i = 0; i < BearingList->Count(); ++i) {
            pugi::xml_node item = XmlAppendChild(Node, Prefix + NENSerializer->ElementName);
            NENSerializer->ID = i + 1;
            NENSerializer->PileType = &BearingList->GetType(i);
            NENSerializer->WriteToNode(item);
        }
        NENSerializer->PileType = nullptr;
    }
    if (TensionList) {
        for (int i = 0; i < TensionList->Count(); ++i) {
            pugi::xml_node item = XmlAppendChild(Node, Prefix + TPSerializer->ElementName);
            TPSerializer->PileType = &TensionList->GetType(i);
            TPSerializer->WriteToNode(item);
        }
        // The tension serializer goes back to its own type, whereas the bearing one is left with
        // null.
        TPSerializer->PileType = TPSerializer->OwnPileType.get();
    }
}

void TPLPiletypesSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    // Checked before anything is cleared, so a missing list leaves the other one untouched.
    if (!BearingList || !TensionList) throw EKSerializerXMLBase("No pile type lists to read into");
    BearingList->ClearAll();
    TensionList->ClearAll();
    const std::string bearingName = Prefix + NENSerializer->ElementName;
    const std::string tensionName = Prefix + TPSerializer->ElementName;
    for (pugi::xml_node child : Node.children()) {
        if (child.type() != pugi::node_element) continue;
        const bool bearing = XmlSameText(child.name(), bearingName);
        if (!bearing && !XmlSameText(child.name(), tensionName)) continue;
        auto type = std::make_unique<TPLBearingPileType>();
        if (bearing) {
            type->Kind = tkBearingPile;
            NENSerializer->PileType = type.get();
            try {
                NENSerializer->ReadFromNode(child);
            } catch (...) {
                // The new type is destroyed as the exception leaves, so the borrowed pointer must
                // go first. Types added earlier stay in the lists.
                NENSerializer->PileType = nullptr;
                throw;
            }
            NENSerializer->PileType = nullptr;
            BearingList->AddItem(std::move(type));
        } else {
            type->Kind = tkTensionPile;
            TPSerializer->PileType = type.get();
            try {
                TPSerializer->ReadFromNode(child);
            } catch (...) {
                TPSerializer->PileType = TPSerializer->OwnPileType.get();
                throw;
            }
            TPSerializer->PileType = TPSerializer->OwnPileType.get();
            TensionList->AddItem(std::move(type));
        }
    }
    BearingList->Renumber();
}
