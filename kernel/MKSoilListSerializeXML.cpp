/*
 * Carries a list of soils to and from XML, one element per soil, with a single soil serializer
 * that is pointed at each soil in turn. Reading checks the groups and the version first and clears
 * the list only when these checks pass. Each soil is then read on its own and joins the list once
 * it is complete.
 */
#include "MKSoilListSerializeXML.h"

#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilList.h"

TKSoilListSerializeXML::TKSoilListSerializeXML(int ModuleCode, const std::string& NamespaceSuffix,
                                               const std::string& elementName)
    : SoilSerializer(std::make_unique<TKSoilSerializeXML>(ModuleCode, NamespaceSuffix))
{
    ElementName = elementName;
    NamespaceURI = std::string(XmlNamespaceHost) + "/2008/" + NamespaceSuffix;
    InitFields();
}

TKSoilListSerializeXML::~TKSoilListSerializeXML() = default;

void TKSoilListSerializeXML::InitFields()
{
    // Of FSoilModel and FSoils only the names are used; FVersion alone goes through WriteField and
    // ReadInteger.
    AddField(FSoilModel, "SoilModel", xfString, xkElement, true);
    AddField(FVersion, "Version", xfInteger, xkAttribute, true, std::int64_t{0});
    AddField(FSoils, "Soils", xfString, xkElement, true);
}

void TKSoilListSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!SoilList) return;
    pugi::xml_node model = XmlAppendChild(Node, Prefix + FSoilModel.Name);
    WriteField(model, FVersion, std::int64_t{Version == 0 ? GetSoilVersion() : Version});
    pugi::xml_node soils = XmlAppendChild(model, Prefix + FSoils.Name);
    for (int i = 0; i < SoilList->Count(); ++i) {
        pugi::xml_node item = XmlAppendChild(soils, Prefix + SoilSerializer->ElementName);
        SoilSerializer->Soil = &SoilList->GetSoil(i);
        SoilSerializer->WriteToNode(item);
    }
}

void TKSoilListSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    const pugi::xml_node model = XmlFindNode(Node, Prefix + FSoilModel.Name);
    // With SoilsRequired off, a missing or empty group returns early and the list keeps its
    // present soils.
    if (!model) {
        if (SoilsRequired)
            throw EKSoilListSerializeXML("Node SoilModel not present: At least one Soil node is required.");
        return;
    }
    const std::int64_t version = ReadInteger(model, FVersion);
    // Older versions pass: with a current version of 1010, 1009 is read and 1011 raises.
    if (version > GetSoilVersion())
        throw EKSoilListSerializeXML(
            FormatPoint("Error in SoilModel node: version=%d can not be read. Expected version=%d",
                        {static_cast<long long>(version), GetSoilVersion()}));
    const pugi::xml_node soils = XmlFindNode(Node, Prefix + FSoils.Name);
    if (!soils) {
        if (SoilsRequired)
            throw EKSoilListSerializeXML("Node Soils not present: At least one Soil node is required.");
        return;
    }
    if (XmlElementCount(soils) == 0) {
        if (SoilsRequired) throw EKSoilListSerializeXML("At least one Soil node is required.");
        return;
    }
    if (!SoilList) return;
    // From here on the old soils are gone; when a later soil fails, those already added stay.
    SoilList->ClearAll();
    for (pugi::xml_node child : soils.children()) {
        // Comments and text are skipped, while an element of whatever name is read as a soil.
        if (child.type() != pugi::node_element) continue;
        auto soil = std::make_unique<TKSoil>();
        soil->SetDefinition(SoilList->GetSoilDefinition());
        SoilSerializer->Soil = soil.get();
        try {
            SoilSerializer->ReadFromNode(child);
        } catch (...) {
            // The soil is freed as the exception leaves the loop, so the serializer must not keep
            // its address.
            SoilSerializer->Soil = nullptr;
            throw;
        }
        SoilList->Add(std::move(soil));
    }
    SoilSerializer->Soil = nullptr;
}
