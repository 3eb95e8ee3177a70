// The soil collection in the kernel document: the element its owner appends (such as
// "FoundationCalcSoilInput") holding SoilModel (attribute Version) with Soils and one Soil element
// per material:
//
//   <tns3:FoundationCalcSoilInput><tns3:SoilModel Version="1010"><tns3:Soils>
//     <tns3:Soil Name="Clay" .../></tns3:Soils></tns3:SoilModel></tns3:FoundationCalcSoilInput>
//
// Reading replaces the whole collection; a missing or empty Soils group fails while SoilsRequired.
#pragma once

#include <memory>
#include <string>

#include "MKSerializerXMLBase.h"
#include "MKSoilSerializeXML.h"

class TKSoilList;

PYLORA_EXCEPTION(EKSoilListSerializeXML, Exception);

class TKSoilListSerializeXML : public TKSerializerXMLBase {
public:
    TKSoilListSerializeXML(int ModuleCode, const std::string& NamespaceSuffix,
                           const std::string& ElementName);
    ~TKSoilListSerializeXML() override;

    void InitFields();
    // Nothing when SoilList is null.
    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    // Not owned.
    TKSoilList* SoilList = nullptr;
    // Owned; not in Serializers (its elements carry this serializer's prefix).
    std::unique_ptr<TKSoilSerializeXML> SoilSerializer;
    bool SoilsRequired = true;
    // 0: the current soil data version (1010) is written.
    int Version = 0;

    TXMLSerializerField FSoilModel, FVersion, FSoils;
};
