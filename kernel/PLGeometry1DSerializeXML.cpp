/*
 * Adds the foundation data to what the base class writes and reads for a profile. In both
 * directions the base goes first: when writing, it leaves the layer elements to which the
 * reduction percentages are then attached, and when reading, it sets up the layers that take them.
 * Layer values carry no index of their own and are matched by position. The field descriptors set
 * up in InitProductFields serve both ways.
 */
#include "PLGeometry1DSerializeXML.h"

#include <cmath>

#include "MKNumbers.h"
#include "PLGeometry1D.h"

TPLGeometry1DSerializeXML::TPLGeometry1DSerializeXML()
{
    // A virtual call made in the base constructor cannot reach this class's CreateOwnProfile, so a
    // profile made there would not be a TPLGeometry1D. It is dropped and replaced here, since
    // GetPLProfile would refuse it.
    FreeOwnProfile();
    CreateOwnProfile();
    InitProductFields();
}

TPLGeometry1DSerializeXML::TPLGeometry1DSerializeXML(TKSerializerXMLBase* parent)
    : TKGeometry1DBaseSerializeXML(parent)
{
    FreeOwnProfile();
    CreateOwnProfile();
    InitProductFields();
}

TPLGeometry1DSerializeXML::~TPLGeometry1DSerializeXML() = default;

void TPLGeometry1DSerializeXML::CreateOwnProfile()
{
    // Replacing OwnProfile destroys the former one, so Profile has to be pointed at the new object
    // in the same step.
    OwnProfile = std::make_unique<TPLGeometry1D>();
    Profile = OwnProfile.get();
}

void TPLGeometry1DSerializeXML::InitProductFields()
{
    AddField(FMatchingCPTID, "MatchingCPTID", xfString, xkAttribute, true);
    AddField(FCPTIDIndex, "CPTIDIndex", xfInteger, xkAttribute, false, std::int64_t{0});
    AddField(FXLocalCoordinate, "XLocalCoordinate", xfFloat, xkAttribute, false, 0.0);
    AddField(FYLocalCoordinate, "YLocalCoordinate", xfFloat, xkAttribute, false, 0.0);
    AddField(FPileTipLevel, "PileTipLevel", xfFloat, xkAttribute, false, 0.0);
    AddField(FOCRBearingValue, "OCRBearingValue", xfFloat, xkAttribute, false, 0.0);
    AddField(FTopPositiveSkinFrictionZone, "TopPositiveSkinFrictionZone", xfFloat, xkAttribute, false, 0.0);
    AddField(FBottomNegativeSkinFrictionZone, "BottomNegativeSkinFrictionZone", xfFloat, xkAttribute, false,
             0.0);
    AddField(FExpectedGroundLevelSettlement, "ExpectedGroundLevelSettlement", xfFloat, xkAttribute, false,
             0.0);
    // ReadFromNode turns this text into type 0, as it is neither Begemann nor Manual.
    AddField(FExcavationReductionType, "ExcavationReductionType", xfString, xkAttribute, false,
             std::string("Standard"));
    AddField(FExcavationDistanceToEdgePile, "ExcavationDistanceToEdgePile", xfFloat, xkAttribute, false, 0.0);
    AddField(FExcavationLevel, "ExcavationLevel", xfFloat, xkAttribute, false, 0.0);
    // Registered with the profile's fields, yet written and read on the layer elements, one value
    // per layer.
    AddField(FReductionPercentageConeResistance, "ReductionPercentageConeResistance", xfFloat, xkAttribute,
             false, 0.0);
    AddField(FPlacementDepth, "PlacementDepth", xfFloat, xkAttribute, false, 0.0);
    AddField(FConcentrationNumberFrohlich, "ConcentrationNumberFrohlich", xfFloat, xkAttribute, false, 0.0);
    AddField(FTopOfTensionZone, "TopOfTensionZone", xfFloat, xkAttribute, false, 0.0);
}

TPLGeometry1D& TPLGeometry1DSerializeXML::GetPLProfile() const
{
    // A null Profile raises as well, because the cast of null gives null.
    auto* p = dynamic_cast<TPLGeometry1D*>(Profile);
    if (!p) throw EPLGeometry1DSerializeXML("Invalid class typecast: the profile is no product profile");
    return *p;
}

void TPLGeometry1DSerializeXML::SetPLProfile(TPLGeometry1D* Value)
{
    SetProfile(Value);
}

void TPLGeometry1DSerializeXML::WriteToNode(pugi::xml_node Node)
{
    // Taken before the base writes, so a profile of another class raises while the node is still
    // untouched.
    TPLGeometry1D& p = GetPLProfile();
    TKGeometry1DBaseSerializeXML::WriteToNode(Node);
    WriteField(Node, FMatchingCPTID, p.MatchingCPTName);
    // The serializer's ID goes out, not the index held by the profile; reading stores the number
    // as the profile's index.
    WriteField(Node, FCPTIDIndex, std::to_string(ID));
    WriteField(Node, FXLocalCoordinate, p.X);
    WriteField(Node, FYLocalCoordinate, p.Y);
    WriteField(Node, FPileTipLevel, p.PileTipLevel);
    WriteField(Node, FOCRBearingValue, p.OCRBearingLayer);
    WriteField(Node, FTopPositiveSkinFrictionZone, p.TopPositiveSkinFriction);
    WriteField(Node, FBottomNegativeSkinFrictionZone, p.BottomNegativeSkinFriction);
    WriteField(Node, FExpectedGroundLevelSettlement, p.ExpectedGroundSettlement);
    std::string reduction;
    p.GetQcReductionTypeText(reduction);
    WriteField(Node, FExcavationReductionType, reduction);
    WriteField(Node, FExcavationDistanceToEdgePile, p.DistanceEdgePileToExcavation);
    WriteField(Node, FExcavationLevel, p.ExcavationLevel);
    WriteField(Node, FPlacementDepth, p.PlacementDepth);
    WriteField(Node, FConcentrationNumberFrohlich, std::int64_t{p.ConcentrationValue});
    WriteField(Node, FTopOfTensionZone, p.TopTensionZone);
    if (p.GetLayerCount() > 0) {
        // The counter i advances on element nodes only, so a comment between layers does not shift
        // the values; a missing layers node gives an empty loop.
        pugi::xml_node layers = XmlFindNode(Node, Prefix + FLayers.Name);
        int i = 0;
        for (pugi::xml_node layer = layers.first_child(); layer && i < p.GetLayerCount();
             layer = layer.next_sibling())
            if (layer.type() == pugi::node_element) {
                WriteField(layer, FReductionPercentageConeResistance, p.GetQcReduction(i));
                ++i;
            }
    }
}

void TPLGeometry1DSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    TPLGeometry1D& p = GetPLProfile();
    TKGeometry1DBaseSerializeXML::ReadFromNode(Node);
    p.MatchingCPTName = ReadString(Node, FMatchingCPTID);
    p.SetIndex(static_cast<int>(ReadInteger(Node, FCPTIDIndex)));
    p.SetX(ReadFloat(Node, FXLocalCoordinate));
    p.SetY(ReadFloat(Node, FYLocalCoordinate));
    p.SetPileTipLevel(ReadFloat(Node, FPileTipLevel));
    p.SetOCRBearingLayer(ReadFloat(Node, FOCRBearingValue));
    p.SetTopPositiveSkinFriction(ReadFloat(Node, FTopPositiveSkinFrictionZone));
    p.SetBottomNegativeSkinFriction(ReadFloat(Node, FBottomNegativeSkinFrictionZone));
    p.SetExpectedGroundSettlement(ReadFloat(Node, FExpectedGroundLevelSettlement));
    const std::string reduction = ReadString(Node, FExcavationReductionType);
    p.SetQcReductionType(XmlSameText(reduction, "Begemann") ? 1 : XmlSameText(reduction, "Manual") ? 2 : 0);
    p.SetDistanceEdgePileToExcavation(ReadFloat(Node, FExcavationDistanceToEdgePile));
    p.SetExcavationLevel(ReadFloat(Node, FExcavationLevel));
    p.SetPlacementDepth(ReadFloat(Node, FPlacementDepth));
    const double concentration = ReadFloat(Node, FConcentrationNumberFrohlich);
    // NaN, infinity and magnitudes from 2.0e9 up leave the profile's value alone, because
    // converting a double beyond the int32 limit of 2147483647 is undefined. So 4.0 is stored as 4
    // and 5.0e9 is skipped.
    if (std::isfinite(concentration) && std::fabs(concentration) < 2.0e9)
        p.SetConcentrationValue(static_cast<std::int32_t>(RoundHalfAway(concentration)));
    p.SetTopTensionZone(ReadFloat(Node, FTopOfTensionZone));
    if (pugi::xml_node layers = FindLayersNode(Node)) {
        // Surplus layer elements are ignored, and layers without an element keep the reduction
        // they had.
        int i = 0;
        for (pugi::xml_node layer = layers.first_child(); layer && i < p.GetLayerCount();
             layer = layer.next_sibling())
            if (layer.type() == pugi::node_element) {
                p.SetQcReduction(i, ReadFloat(layer, FReductionPercentageConeResistance));
                ++i;
            }
    }
}
