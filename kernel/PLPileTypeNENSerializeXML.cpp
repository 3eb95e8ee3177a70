/*
 * Moves a bearing pile type between memory and the attributes of one XML node. Writing and reading
 * both turn on the main type code, which decides whether the factor choices come from the type's
 * own getters or are treated as free input, and both leave the shape with its dimensions to the
 * shared helpers at the end. Codes travel as texts looked up in small tables. PileType has to be
 * set first, because the step methods use it without a check of their own. Writing can change the
 * pile type as well as the node.
 */
#include "PLPileTypeNENSerializeXML.h"

#include "PLBearingPileType.h"
#include "PLPileTypeSerializeXMLUtils.h"

namespace {

// In these three tables the position of a text is its code, so reordering entries changes what
// existing documents mean. The lengths 2, 3 and 5 are repeated by hand in the conversions below
// and must follow any added entry.
const char* const kClayTexts[] = {"ClayStandard", "ClayUserDefined"};
const char* const kCurveTexts[] = {"Displacement", "Auger", "BoredDrilMud"};
const char* const kSlipTexts[] = {"None", "Synthetic", "Bentonite", "Bitumen", "UserDefined"};

// Table arrives as a bare pointer, so Count is the only guard against indexing past its end. With
// the curve table, code 2 gives "BoredDrilMud" and code 3 takes the fallback.
void CodeText(const char* const* Table, int Count, int Code, std::string& Text)
{
    Text = (Code >= 0 && Code < Count) ? Table[Code] : "";
}

// Linear search for the first matching entry; "bentonite" in the slip layer table gives 2. A text
// without a match gives Default instead of an error.
int TextCode(const char* const* Table, int Count, const std::string& Text, int Default)
{
    for (int i = 0; i < Count; ++i)
        if (XmlSameText(Table[i], Text)) return i;
    return Default;
}

// Turns the out-parameter conversion into a return value, so that it can stand inside an attribute
// call.
std::string MainTypeText(int Code)
{
    std::string text;
    PileMainTypeToText(Code, text);
    return text;
}

std::string MaterialText(int Code)
{
    std::string text;
    PileMaterialToText(Code, text);
    return text;
}

// Just the two vibrating user codes count here. The plain "UserDefined" main type, code 27, does
// not, so it takes the derived path in both directions.
bool IsUserDefinedCode(int Code)
{
    return Code == kPileTypeUserVibrating || Code == kPileTypeUserLowVibrating;
}

} // namespace

// Leaves PileType null; until one is assigned, WriteToNode and ReadFromNode throw.
TPLPileTypeNENSerializeXML::TPLPileTypeNENSerializeXML()
{
    NamespaceURI = std::string(XmlNamespaceHost) + "/2008/PileTypeNENDefinition";
    ElementName = "PileType";
}

void TPLPileTypeNENSerializeXML::ClayExecutionKindToText(int Kind, std::string& Text)
{
    CodeText(kClayTexts, 2, Kind, Text);
}

void TPLPileTypeNENSerializeXML::LoadSettlementCurveToText(int Curve, std::string& Text)
{
    CodeText(kCurveTexts, 3, Curve, Text);
}

void TPLPileTypeNENSerializeXML::SlipLayerToText(int SlipLayer, std::string& Text)
{
    CodeText(kSlipTexts, 5, SlipLayer, Text);
}

// Needs no table search, since everything but "ClayStandard" ends at 1. The fallback is thus the
// last code here, but the first one for the curve and the slip layer.
int TPLPileTypeNENSerializeXML::TextToClayExecutionKind(const std::string& Text)
{
    return XmlSameText(Text, "ClayStandard") ? 0 : 1;
}

int TPLPileTypeNENSerializeXML::TextToLoadSettlementCurve(const std::string& Text)
{
    return TextCode(kCurveTexts, 3, Text, 0);
}

int TPLPileTypeNENSerializeXML::TextToSlipLayer(const std::string& Text)
{
    return TextCode(kSlipTexts, 5, Text, 0);
}

void TPLPileTypeNENSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!PileType) throw EKSerializerXMLBase("No pile type to write");
    TPLBearingPileType& t = *PileType;
    WritePileTypeAttribute(Node, "Name", t.GetName());
    WritePileTypeAttribute(Node, "UsePre2016PileClassFactor", t.UsePre2016AlphaP);
    WritePileTypeAttribute(Node, "UserDefinedBPAsOverig", t.UserDefinedAsOverig);
    WritePileTypeAttribute(Node, "UseManualRedqcIII", t.UseManualQc3Reduction);
    WritePileTypeAttribute(Node, "ManualRedqcIIIValue", t.Qc3ReductionPercentage);
    WriteFactors(Node);
    WritePileShapeAndDimensions(Node, t, Prefix);
}

// Relies on WriteToNode having checked PileType. The choices are settled before the first of them
// is written, so the texts and the object agree afterwards.
void TPLPileTypeNENSerializeXML::WriteFactors(pugi::xml_node Node)
{
    TPLBearingPileType& t = *PileType;
    WritePileTypeAttribute(Node, "MainType", MainTypeText(t.PileType));
    // Overwrites the stored choices in the pile type itself, not just in the output. For codes 25
    // and 26 they are the user's input and stay untouched.
    if (!IsUserDefinedCode(t.PileType)) {
        // The factor choices of a standard pile type follow from its code.
        t.SandExecutionPileType = static_cast<std::uint8_t>(t.GetSandExecutionPileType());
        t.ClayExecutionKind = static_cast<std::uint8_t>(t.GetClayExecutionPileType());
        t.PileClassPileType = static_cast<std::uint8_t>(t.GetPileClassFactorPileType());
        t.LoadSettlementCurve = static_cast<std::uint8_t>(t.GetLoadSettlementCurveOfPileType(t.PileType));
        t.Material = static_cast<std::uint8_t>(t.GetMaterialKind());
    }
    std::string text;
    WritePileTypeAttribute(Node, "ExecutionFactorTypeSandGravel", MainTypeText(t.SandExecutionPileType));
    WritePileTypeAttribute(Node, "ExecutionFactorSandGravel", t.SandExecutionFactor);
    ClayExecutionKindToText(t.ClayExecutionKind, text);
    WritePileTypeAttribute(Node, "ExecutionFactorTypeClay", text);
    WritePileTypeAttribute(Node, "ExecutionFactorClayLoamPeat", t.ClayExecutionFactor);
    WritePileTypeAttribute(Node, "PileClassFactorType", MainTypeText(t.PileClassPileType));
    WritePileTypeAttribute(Node, "PileClassFactor", t.PileClassFactor);
    LoadSettlementCurveToText(t.LoadSettlementCurve, text);
    WritePileTypeAttribute(Node, "LoadSettlementCurveType", text);
    WritePileTypeAttribute(Node, "MaterialType", MaterialText(t.Material));
    // The stored modulus counts only for a user-defined material; otherwise the getter's value is
    // written. Reading makes the same distinction and ignores this attribute for the other
    // materials.
    WritePileTypeAttribute(Node, "ElasticityModulus",
                           t.Material == pmUserDefined ? t.ElasticityModulus : t.GetElasticityModulus());
    SlipLayerToText(t.SlipLayer, text);
    WritePileTypeAttribute(Node, "SlipLayerType", text);
    // Same rule as for the modulus: the stored adhesion is written only for a user-defined slip
    // layer.
    WritePileTypeAttribute(Node, "RepresentativeAdhesion",
                           t.SlipLayer == slUserDefined ? t.CharacteristicAdhesion
                                                        : t.GetCharacteristicAdhesion());
    // Flag and value are written independently, so an overruling value survives a round trip even
    // while its flag is off.
    WritePileTypeAttribute(Node, "IsFactorBetaOverruled", t.OverruleBeta);
    WritePileTypeAttribute(Node, "OverrulingBeta", t.FactorBeta);
    WritePileTypeAttribute(Node, "IsFactorSOverruled", t.OverruleS);
    WritePileTypeAttribute(Node, "OverrulingS", t.FactorS);
}

void TPLPileTypeNENSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!PileType) throw EKSerializerXMLBase("No pile type to read into");
    TPLBearingPileType& t = *PileType;
    t.SetName(PileTypeAttributeText(Node, "Name"));
    t.UsePre2016AlphaP = PileTypeAttributeBool(Node, "UsePre2016PileClassFactor");
    t.UserDefinedAsOverig = PileTypeAttributeBool(Node, "UserDefinedBPAsOverig");
    t.UseManualQc3Reduction = PileTypeAttributeBool(Node, "UseManualRedqcIII");
    t.Qc3ReductionPercentage = PileTypeAttributeFloat(Node, "ManualRedqcIIIValue");
    // Must be assigned before the branch below, which tests it, and before the derived curve,
    // which is looked up by it. An unknown text becomes 27 and so leads to the derived factors.
    t.PileType = static_cast<std::uint8_t>(TextToPileMainType(PileTypeAttributeText(Node, "MainType")));
    if (IsUserDefinedCode(t.PileType))
        ReadUserDefinedFactors(Node);
    else
        ReadDerivedFactors(Node);
    ReadSlipLayerAndOverrules(Node);
    // Throws when the dimensions element is missing; by then the name, factors and slip layer have
    // already been replaced.
    ReadPileShapeAndDimensions(Node, t, Prefix);
}

// Needs t.PileType to be set already. The numeric sand, clay and class factors are not read from
// the node on this path.
void TPLPileTypeNENSerializeXML::ReadDerivedFactors(pugi::xml_node Node)
{
    TPLBearingPileType& t = *PileType;
    t.SandExecutionPileType = static_cast<std::uint8_t>(t.GetSandExecutionPileType());
    t.ClayExecutionKind = static_cast<std::uint8_t>(t.GetClayExecutionPileType());
    t.PileClassPileType = static_cast<std::uint8_t>(t.GetPileClassFactorPileType());
    t.LoadSettlementCurve = static_cast<std::uint8_t>(t.GetLoadSettlementCurveOfPileType(t.PileType));
    // The one choice here that comes from the document and not from a getter. It has to precede
    // the modulus, whose source depends on it.
    t.Material = static_cast<std::uint8_t>(TextToPileMaterial(PileTypeAttributeText(Node, "MaterialType")));
    t.ElasticityModulus = t.Material == pmUserDefined ? PileTypeAttributeFloat(Node, "ElasticityModulus")
                                                      : t.GetElasticityModulus();
}

void TPLPileTypeNENSerializeXML::ReadUserDefinedFactors(pugi::xml_node Node)
{
    TPLBearingPileType& t = *PileType;
    // The sand and class choices are themselves main type codes, so they share that text table and
    // its fallback of 27.
    t.SandExecutionPileType = static_cast<std::uint8_t>(
        TextToPileMainType(PileTypeAttributeText(Node, "ExecutionFactorTypeSandGravel")));
    t.SandExecutionFactor = PileTypeAttributeFloat(Node, "ExecutionFactorSandGravel");
    t.ClayExecutionKind = static_cast<std::uint8_t>(
        TextToClayExecutionKind(PileTypeAttributeText(Node, "ExecutionFactorTypeClay")));
    t.ClayExecutionFactor = PileTypeAttributeFloat(Node, "ExecutionFactorClayLoamPeat");
    t.PileClassPileType =
        static_cast<std::uint8_t>(TextToPileMainType(PileTypeAttributeText(Node, "PileClassFactorType")));
    t.PileClassFactor = PileTypeAttributeFloat(Node, "PileClassFactor");
    t.LoadSettlementCurve = static_cast<std::uint8_t>(
        TextToLoadSettlementCurve(PileTypeAttributeText(Node, "LoadSettlementCurveType")));
    // Read before the modulus, because the attribute is used only if this turns out to be user
    // defined.
    t.Material = static_cast<std::uint8_t>(TextToPileMaterial(PileTypeAttributeText(Node, "MaterialType")));
    t.ElasticityModulus = t.Material == pmUserDefined ? PileTypeAttributeFloat(Node, "ElasticityModulus")
                                                      : t.GetElasticityModulus();
}

void TPLPileTypeNENSerializeXML::ReadSlipLayerAndOverrules(pugi::xml_node Node)
{
    TPLBearingPileType& t = *PileType;
    // Decides where the adhesion comes from, so it is read first. An unknown text gives 0, and the
    // adhesion attribute is then ignored.
    t.SlipLayer = static_cast<std::uint8_t>(TextToSlipLayer(PileTypeAttributeText(Node, "SlipLayerType")));
    t.CharacteristicAdhesion = t.SlipLayer == slUserDefined
                                   ? PileTypeAttributeFloat(Node, "RepresentativeAdhesion")
                                   : t.GetCharacteristicAdhesion();
    t.OverruleBeta = PileTypeAttributeBool(Node, "IsFactorBetaOverruled");
    t.FactorBeta = PileTypeAttributeFloat(Node, "OverrulingBeta");
    t.OverruleS = PileTypeAttributeBool(Node, "IsFactorSOverruled");
    t.FactorS = PileTypeAttributeFloat(Node, "OverrulingS");
}
