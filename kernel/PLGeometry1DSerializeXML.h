// A product soil profile (TPLGeometry1D) as a "Profile" element: the framework profile's attributes
// and layers, then the foundation data (paired CPT, pile tip level, skin-friction zones, excavation,
// placement depth, Frohlich value, tension zone) and per layer ReductionPercentageConeResistance.
#pragma once

#include "MKGeometry1DBaseSerializeXML.h"

class TPLGeometry1D;

PYLORA_EXCEPTION(EPLGeometry1DSerializeXML, EKSerializerXMLBase);

class TPLGeometry1DSerializeXML : public TKGeometry1DBaseSerializeXML {
public:
    TPLGeometry1DSerializeXML();
    explicit TPLGeometry1DSerializeXML(TKSerializerXMLBase* Parent);
    ~TPLGeometry1DSerializeXML() override;

    void InitProductFields();
    void CreateOwnProfile() override;
    // The current profile as a product profile; EPLGeometry1DSerializeXML when it is of another class.
    TPLGeometry1D& GetPLProfile() const;
    void SetPLProfile(TPLGeometry1D* Value);

    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    TXMLSerializerField FMatchingCPTID, FCPTIDIndex, FXLocalCoordinate, FYLocalCoordinate, FPileTipLevel,
        FOCRBearingValue, FTopPositiveSkinFrictionZone, FBottomNegativeSkinFrictionZone,
        FExpectedGroundLevelSettlement, FExcavationReductionType, FExcavationDistanceToEdgePile,
        FExcavationLevel, FReductionPercentageConeResistance, FPlacementDepth, FConcentrationNumberFrohlich,
        FTopOfTensionZone;
};
