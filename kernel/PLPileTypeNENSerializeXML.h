// A bearing-pile type as a "PileType" element: name, factors, material, slip layer and overrules as
// attributes, then the shape with its dimensions element. For a standard pile type code (not 25 or
// 26) writing first brings the type's factor choices in line with the code, and reading derives
// them from the code instead of reading them.
#pragma once

#include <string>

#include "MKSerializerXMLBase.h"

class TPLBearingPileType;

class TPLPileTypeNENSerializeXML : public TKSerializerXMLBase {
public:
    TPLPileTypeNENSerializeXML();

    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    void WriteFactors(pugi::xml_node Node);
    void ReadDerivedFactors(pugi::xml_node Node);
    void ReadUserDefinedFactors(pugi::xml_node Node);
    void ReadSlipLayerAndOverrules(pugi::xml_node Node);

    // "ClayStandard", "ClayUserDefined"; "Displacement", "Auger", "BoredDrilMud"; "None", "Synthetic",
    // "Bentonite", "Bitumen", "UserDefined". Other codes give "".
    static void ClayExecutionKindToText(int Kind, std::string& Text);
    static void LoadSettlementCurveToText(int Curve, std::string& Text);
    static void SlipLayerToText(int SlipLayer, std::string& Text);
    // Letter case ignored; unknown texts give 1, 0 and 0.
    static int TextToClayExecutionKind(const std::string& Text);
    static int TextToLoadSettlementCurve(const std::string& Text);
    static int TextToSlipLayer(const std::string& Text);

    // Not owned; set by the list serializer.
    TPLBearingPileType* PileType = nullptr;
};
