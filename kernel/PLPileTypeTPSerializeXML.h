// A tension-pile type as a "PileTypeTP" element: name, shape with its dimensions element, then the
// friction factors, material and unit weights. Every field is required.
#pragma once

#include <memory>
#include <string>

#include "MKSerializerXMLBase.h"

class TPLBearingPileType;

PYLORA_EXCEPTION(EPLPileTypeTPSerializeXML, EKSerializerXMLBase);

class TPLPileTypeTPSerializeXML : public TKSerializerXMLBase {
public:
    TPLPileTypeTPSerializeXML();
    ~TPLPileTypeTPSerializeXML() override;

    void InitFields();
    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    // 0 "Standard", 1 "UserDefined" (letter case ignored on reading); anything else raises
    // EPLPileTypeTPSerializeXML "Unknown AlphaTClayTypeSet option".
    static void ClayFrictionKindToText(int Kind, std::string& Text);
    static int TextToClayFrictionKind(const std::string& Text);

    std::unique_ptr<TPLBearingPileType> OwnPileType;
    // OwnPileType until the list serializer sets another.
    TPLBearingPileType* PileType = nullptr;

    TXMLSerializerField FName, FFrictionFactorTypeSandGravel, FFrictionFactorTypeClay, FMaterialType,
        FMaterialValue, FFrictionFactorSandGravel, FFrictionFactorClay, FUnitWeightPileMaterial,
        FUnitWeightFillingMaterial;
};
