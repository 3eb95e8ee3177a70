// One soil material as a "Soil" element whose attributes are the material's parameters. Which
// parameters appear follows the serializer's own soil definition (one soil module): of a fixed list
// of 58 parameters, those the definition contains, in the list's order. Module 7 (this program)
// gives 17 attributes: Name, Color, GamDry, GamWet, Ca, CcIndex, Cohesion, Phi, MaxConeResistType,
// MaxConeResist, SoilType, InitialVoidRatio, MinVoidRatio, MaxVoidRatio, Cu, DiameterD50, UseTension.
//
//   TKSoilSerializeXML s(7, "PylorixSoilDefinition");
//   s.Soil = &soil;  s.WriteToNode(node);   // Name="Clay" Color="255" GamDry="17" ...
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "MKSerializerXMLBase.h"

class TKSoil;
class TKSoilDefinition;

// The parameters the soil element can carry, in writing order.
inline constexpr int kSoilXmlParameterCount = 58;

class TKSoilSerializeXML : public TKSerializerXMLBase {
public:
    // ElementName "Soil", the namespace host + "/2008/" + NamespaceSuffix, the definition of the
    // module and its required parameters.
    TKSoilSerializeXML(int ModuleCode, const std::string& NamespaceSuffix);
    ~TKSoilSerializeXML() override;

    void AddModule(int ModuleCode);
    void ClearRequiredFlags();
    // Marks the required parameters of the module, then InitFields.
    void SetRequiredFlags(int ModuleCode);
    // The attribute name of a parameter: the name from its fifth character on.
    static void XmlNameOf(const std::string& ParameterName, std::string& Name);
    void InitFields();

    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    // The enumeration texts; unknown texts give 0 (letter case ignored), codes outside give "".
    static int TextToIsotacheType(const std::string& Text);
    static int TextToKoppejanType(const std::string& Text);
    static int TextToStorageType(const std::string& Text);
    static int TextToHorizontalBehaviourType(const std::string& Text);
    static int TextToMaxConeResistType(const std::string& Text);
    static void IsotacheTypeToText(int Code, std::string& Text);
    static void KoppejanTypeToText(int Code, std::string& Text);
    static void StorageTypeToText(int Code, std::string& Text);
    static void HorizontalBehaviourTypeToText(int Code, std::string& Text);
    static void MaxConeResistTypeToText(int Code, std::string& Text);

    const TKSoilDefinition& GetSoilDefinition() const { return *SoilDefinition; }
    // The attribute names of the fields in writing order.
    std::vector<std::string> FieldNames() const;

    // Not owned; set before every WriteToNode / ReadFromNode.
    TKSoil* Soil = nullptr;
    std::unique_ptr<TKSoilDefinition> SoilDefinition;
    // One per name of SoilDefinition, in its order.
    std::vector<bool> RequiredFlags;

private:
    std::array<TXMLSerializerField, kSoilXmlParameterCount> fields_;
    std::array<bool, kSoilXmlParameterCount> used_{};
};
