/*
 * Moves the tension-pile data of a pile type between memory and one XML node, using field
 * descriptors registered once in the constructor for both directions. The shape with its
 * dimensions goes through the helpers shared with the bearing-pile serializer, while the remaining
 * values are plain attributes. Unlike that serializer it derives no choices from the main type
 * code, and it rejects an unknown clay friction kind with an exception.
 */
#include "PLPileTypeTPSerializeXML.h"

#include "PLBearingPileType.h"
#include "PLPileTypeSerializeXMLUtils.h"

// Creates a pile type of its own, so reading works at once without one being supplied.
TPLPileTypeTPSerializeXML::TPLPileTypeTPSerializeXML() : OwnPileType(std::make_unique<TPLBearingPileType>())
{
    NamespaceURI = std::string(XmlNamespaceHost) + "/2008/PileTypeTPDefinition";
    ElementName = "PileTypeTP";
    // A borrowed pointer; the object belongs to OwnPileType and is destroyed with this serializer.
    PileType = OwnPileType.get();
    InitFields();
}

// Defined here, where PLBearingPileType.h is included, because unique_ptr needs the complete type
// to delete it.
TPLPileTypeTPSerializeXML::~TPLPileTypeTPSerializeXML() = default;

// Has to run before any read or write, as both refer to attributes only through these descriptors.
// A new attribute needs an entry here and a line in each direction.
void TPLPileTypeTPSerializeXML::InitFields()
{
    AddField(FName, "Name", xfString, xkAttribute, true);
    AddField(FFrictionFactorTypeSandGravel, "FrictionFactorTypeSandGravel", xfString, xkAttribute, true);
    AddField(FFrictionFactorTypeClay, "FrictionFactorTypeClay", xfString, xkAttribute, true);
    AddField(FMaterialType, "MaterialType", xfString, xkAttribute, true);
    AddField(FMaterialValue, "MaterialValue", xfFloat, xkAttribute, true);
    AddField(FFrictionFactorSandGravel, "FrictionFactorSandGravel", xfFloat, xkAttribute, true);
    AddField(FFrictionFactorClay, "FrictionFactorClay", xfFloat, xkAttribute, true);
    AddField(FUnitWeightPileMaterial, "UnitWeightPileMaterial", xfFloat, xkAttribute, true);
    AddField(FUnitWeightFillingMaterial, "UnitWeightFillingMaterial", xfFloat, xkAttribute, true);
}

// Uses "Standard" and "UserDefined", not the "Clay..." texts of the bearing-pile element. Text
// stays unchanged when a kind other than 0 or 1 throws.
void TPLPileTypeTPSerializeXML::ClayFrictionKindToText(int Kind, std::string& Text)
{
    if (Kind == 0)
        Text = "Standard";
    else if (Kind == 1)
        Text = "UserDefined";
    else
        throw EPLPileTypeTPSerializeXML("Unknown AlphaTClayTypeSet option");
}

// Has no default, in contrast to the main type and material conversions: a text that matches
// neither name ends the read.
int TPLPileTypeTPSerializeXML::TextToClayFrictionKind(const std::string& Text)
{
    if (XmlSameText(Text, "Standard")) return 0;
    if (XmlSameText(Text, "UserDefined")) return 1;
    throw EPLPileTypeTPSerializeXML("Unknown AlphaTClayTypeSet option");
}

void TPLPileTypeTPSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!PileType) throw EPLPileTypeTPSerializeXML("No pile type to write");
    TPLBearingPileType& t = *PileType;
    WriteField(Node, FName, t.GetName());
    WritePileShapeAndDimensions(Node, t, Prefix);
    std::string text;
    PileMainTypeToText(t.TensionPileType, text);
    WriteField(Node, FFrictionFactorTypeSandGravel, text);
    // Can throw after the name, the dimensions and the sand type have been written, which leaves
    // the node partly filled.
    ClayFrictionKindToText(t.TensionClayExecutionKind, text);
    WriteField(Node, FFrictionFactorTypeClay, text);
    PileMaterialToText(t.TensionMaterial, text);
    WriteField(Node, FMaterialType, text);
    // Written from the getter, whereas reading stores the number straight into
    // ElasticityModulusTP.
    WriteField(Node, FMaterialValue, t.GetElasticityModulusTP());
    WriteField(Node, FFrictionFactorSandGravel, t.TensionSandExecutionFactor);
    WriteField(Node, FFrictionFactorClay, t.TensionClayExecutionFactor);
    WriteField(Node, FUnitWeightPileMaterial, t.UnitWeightPileMaterial);
    WriteField(Node, FUnitWeightFillingMaterial, t.UnitWeightFillingMaterial);
}

void TPLPileTypeTPSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!PileType) throw EPLPileTypeTPSerializeXML("No pile type to read into");
    TPLBearingPileType& t = *PileType;
    t.SetName(ReadString(Node, FName));
    // The shape is stored in the same fields that the bearing-pile serializer uses, so reading
    // here replaces it for both models of this object.
    ReadPileShapeAndDimensions(Node, t, Prefix);
    t.TensionPileType =
        static_cast<std::uint8_t>(TextToPileMainType(ReadString(Node, FFrictionFactorTypeSandGravel)));
    // If this throws, the name, shape and sand type are already replaced and the values below keep
    // their earlier contents.
    t.TensionClayExecutionKind =
        static_cast<std::uint8_t>(TextToClayFrictionKind(ReadString(Node, FFrictionFactorTypeClay)));
    t.TensionMaterial = static_cast<std::uint8_t>(TextToPileMaterial(ReadString(Node, FMaterialType)));
    // Taken from the document for every material, not just for a user-defined one.
    t.ElasticityModulusTP = ReadFloat(Node, FMaterialValue);
    t.TensionSandExecutionFactor = ReadFloat(Node, FFrictionFactorSandGravel);
    t.TensionClayExecutionFactor = ReadFloat(Node, FFrictionFactorClay);
    t.UnitWeightPileMaterial = ReadFloat(Node, FUnitWeightPileMaterial);
    t.UnitWeightFillingMaterial = ReadFloat(Node, FUnitWeightFillingMaterial);
}
