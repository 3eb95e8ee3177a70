/*
 * Translates pile type codes to document texts and back, and stores a pile's shape with its
 * dimensions through one table that both directions share. The shape code selects a table row,
 * which names the child element and ties each attribute to a field of the pile type, so the same
 * short loop serves all shapes. Hollow piles are the special case: memory holds an inner diameter,
 * the document a wall thickness in millimetres. Small attribute helpers at the end convert between
 * text and the value types.
 */
#include "PLPileTypeSerializeXMLUtils.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "MKNumbers.h"
#include "MKSerializerXMLBase.h"
#include "MKXML.h"
#include "PLBearingPileType.h"

namespace {

// The position of a text is its pile type code. The array size is fixed by kPileTypeCodeCount, so
// raising that count without adding a text leaves a null pointer at the end.
const char* const kMainTypeTexts[kPileTypeCodeCount] = {"PrefabConcrete",
                                                        "ClosedEndedSteel",
                                                        "DrivenCastPlaceDriving",
                                                        "DrivenCastPlaceVibration",
                                                        "TaperedTimber",
                                                        "TimberStraight",
                                                        "ScrewCastInPlaceLostTip",
                                                        "ScrewCastInPlaceGrout",
                                                        "PrefabScrewGrout",
                                                        "PrefabScrewNoGrout",
                                                        "SteelSection",
                                                        "Auger",
                                                        "BoredDrilMud",
                                                        "BoredShellTech",
                                                        "OpenEndedSteel",
                                                        "MVPile",
                                                        "DoublePipeCoilDrillingExtorted",
                                                        "DoublePipeCoilDrillingNotExtorted",
                                                        "SinglePipeCoilDrillingExtorted",
                                                        "SinglePipeCoilDrillingNotExtorted",
                                                        "ChuckedAnchorPipe",
                                                        "ScrewedAnchorPipe",
                                                        "PipeVibrated",
                                                        "SteelCastInPlaceGrout",
                                                        "SteelCastInPlaceGroutScrewed",
                                                        "UserDefinedVibrating",
                                                        "UserDefinedLowVibrating",
                                                        "UserDefined"};

// Must stay in the same order as kShapes below, because one shape code indexes both tables.
const char* const kShapeTexts[kPileShapeCount] = {
    "Round",        "Rect",         "RoundEnlBase", "RectEnlBase",
    "RoundTaper",   "RoundHol",     "RoundLostTip", "RoundDrivenEnlbase",
    "SteelSection", "RoundHolOpen", "HShaped",      "ShapeUserDefined"};

// Codes 0 to 3; the bounds in the two material conversions are written out by hand and have to
// follow this table.
const char* const kMaterialTexts[] = {"Concrete", "Steel", "Timber", "MatUserDefined"};

// One dimension attribute and the type field it carries; Wall marks the hollow wall thickness.
struct TDimension {
    // Attribute name in the document, which need not resemble the field name.
    const char* Name;
    // A pointer to member, so that one loop can read or write the field in whichever pile type it
    // is given.
    double TPLBearingPileType::*Field;
    // When set, Field holds the inner diameter while the attribute holds the wall thickness, and
    // the value is converted in both directions.
    bool Wall = false;
};

// One row per shape; Element is the child's name without the namespace prefix, which is put in
// front at the time of use.
struct TShapeDimensions {
    const char* Element;
    std::vector<TDimension> Dimensions;
};

using T = TPLBearingPileType;
// Rows are indexed by shape code. In a row with a wall entry the outer diameter must come first:
// the conversion takes it from the front entry, and reading needs it filled before the wall is
// reached.
const TShapeDimensions kShapes[kPileShapeCount] = {
    {"DimensionsRound", {{"Diameter", &T::RoundDiameter}}},
    {"DimensionsRect", {{"BaseWidth", &T::RectWidth}, {"BaseLength", &T::RectLength}}},
    {"DimensionsRoundEnlBase",
     {{"BaseDiameter", &T::RoundEnlBaseDiameter},
      {"ShaftDiameter", &T::RoundEnlPileDiameter},
      {"BaseHeight", &T::RoundEnlBaseHeight}}},
    {"DimensionsRectEnlBase",
     {{"BaseWidth", &T::RectEnlBaseWidth},
      {"BaseLength", &T::RectEnlBaseLength},
      {"BaseHeight", &T::RectEnlBaseHeight},
      {"ShaftWidth", &T::RectEnlShaftWidth},
      {"ShaftLength", &T::RectEnlShaftLength}}},
    {"DimensionsRoundTaper",
     {{"BaseDiameter", &T::TaperDiameter}, {"IncreaseInDiameterPerMeter", &T::TaperIncrease}}},
    {"DimensionsRoundHollowClosed",
     {{"BaseDiameter", &T::HollowExternalDiameter}, {"WallThicknessInMM", &T::HollowInternalDiameter, true}}},
    {"DimensionsRoundLostTip",
     {{"BaseDiameter", &T::LostTipBaseDiameter}, {"ShaftDiameter", &T::LostTipPileDiameter}}},
    {"DimensionsRoundDrivenEnlbase",
     {{"BaseDiameter", &T::DrivenBaseBaseDiameter},
      {"ShaftDiameter", &T::DrivenBasePileDiameter},
      {"BaseHeight", &T::DrivenBaseBaseHeight}}},
    {"DimensionsSteelSection", {{"BaseWidth", &T::SectionWidth}, {"BaseLength", &T::SectionLength}}},
    {"DimensionsRoundHollowOpen",
     {{"BaseDiameter", &T::HolOpenExternalDiameter},
      {"WallThicknessInMM", &T::HolOpenInternalDiameter, true}}},
    {"DimensionsHShaped",
     {{"BaseWidth", &T::HShapedWidth},
      {"BaseHeight", &T::HShapedHeight},
      {"ThicknessWeb", &T::HShapedWebThickness},
      {"ThicknessFlange", &T::HShapedFlangeThickness}}},
    {"DimensionsUserDefined", {{"Circumference", &T::UserCircumference}, {"PileArea", &T::UserArea}}},
};

int TextIndex(const char* const* Table, int Count, const std::string& Text, int Default)
{
    for (int i = 0; i < Count; ++i)
        if (XmlSameText(Table[i], Text)) return i;
    return Default;
}

} // namespace

// Code 139 gives 139 % 128 = 11, "Auger". The remainder of a negative code is negative or zero in
// C++, hence the lower bound check.
void PileMainTypeToText(int Code, std::string& Text)
{
    const int c = Code % 128;
    Text = (c >= 0 && c < kPileTypeCodeCount) ? kMainTypeTexts[c] : "";
}

// Folds the code like the main type: 133 gives 5, "RoundHol".
void PileShapeToText(int Code, std::string& Text)
{
    const int c = Code % 128;
    Text = (c >= 0 && c < kPileShapeCount) ? kShapeTexts[c] : "";
}

// Materials are not folded by 128, so a code such as 129 takes the fallback instead of becoming
// "Steel".
void PileMaterialToText(int Code, std::string& Text)
{
    Text = (Code >= 0 && Code < 4) ? kMaterialTexts[Code] : "";
}

int TextToPileMainType(const std::string& Text)
{
    return TextIndex(kMainTypeTexts, kPileTypeCodeCount, Text, 27);
}

int TextToPileShape(const std::string& Text)
{
    return TextIndex(kShapeTexts, kPileShapeCount, Text, 0);
}

int TextToPileMaterial(const std::string& Text)
{
    // Searches only the first three texts; "MatUserDefined" reaches its code 3 through the
    // default, just as an unknown text does.
    const int m = TextIndex(kMaterialTexts, 3, Text, 3);
    return m;
}

// With diameters 0.5 and 0.4801 the difference is 199 tenths of a millimetre; 199 / 2 gives 99, so
// the result is 9.9 and not 9.95.
double HollowWallThicknessInMM(double OuterDiameter, double InnerDiameter)
{
    const double tenths = (OuterDiameter - InnerDiameter) * 10000.0;
    // Keeps NaN, infinities and huge values away from the integer conversion; they give a
    // thickness of 0.
    if (!std::isfinite(tenths) || std::fabs(tenths) > 1e15) return 0.0;
    const std::int64_t rounded = RoundHalfEven(tenths);
    // The division by 2 has to stay in integers, as it drops the odd tenth; only the division by
    // 10.0 is in floating point.
    return static_cast<double>(rounded / 2) / 10.0;
}

void WritePileShapeAndDimensions(pugi::xml_node Node, TPLBearingPileType& PileType, const std::string& Prefix)
{
    std::string shape;
    PileShapeToText(PileType.Shape, shape);
    WritePileTypeAttribute(Node, "Shape", shape);
    const int code = PileType.Shape % 128;
    // Codes 12 to 127 have no row in kShapes, so the node gets its "Shape" attribute but no
    // dimensions element.
    if (code >= kPileShapeCount) return;
    const TShapeDimensions& s = kShapes[code];
    pugi::xml_node dims = XmlAppendChild(Node, Prefix + s.Element);
    for (const TDimension& d : s.Dimensions) {
        if (d.Wall) {
            // The front entry is the outer diameter in both hollow shapes.
            const double outer = PileType.*(s.Dimensions.front().Field);
            WritePileTypeAttribute(dims, d.Name, HollowWallThicknessInMM(outer, PileType.*d.Field));
        } else {
            WritePileTypeAttribute(dims, d.Name, PileType.*d.Field);
        }
    }
}

void ReadPileShapeAndDimensions(pugi::xml_node Node, TPLBearingPileType& PileType, const std::string& Prefix)
{
    const std::string shape = PileTypeAttributeText(Node, "Shape");
    // In range for kShapes without a further check, because an unknown text falls back to 0. Such
    // a node must then contain a "DimensionsRound" child.
    const int code = TextToPileShape(shape);
    PileType.Shape = static_cast<std::uint8_t>(code);
    const TShapeDimensions& s = kShapes[code];
    const pugi::xml_node dims = XmlFindNode(Node, Prefix + s.Element);
    // The shape code has already been stored at this point, while the dimension fields still hold
    // their earlier values.
    if (!dims) throw EPLPileTypeSerializeXMLUtils("No dimensions found for " + shape);
    for (const TDimension& d : s.Dimensions) {
        const double value = PileTypeAttributeFloat(dims, d.Name);
        // Reverses the wall conversion using the outer diameter read earlier in this loop: 0.5
        // with a wall of 9.9 gives 0.5 - 9.9 * 2 * 0.001 = 0.4802.
        if (d.Wall)
            PileType.*d.Field = PileType.*(s.Dimensions.front().Field) - value * 2.0 * 0.001;
        else
            PileType.*d.Field = value;
    }
}

std::string PileTypeAttributeText(pugi::xml_node Node, const char* Name)
{
    std::string text;
    XmlGetAttribute(Node, Name, text);
    return text;
}

// Goes through the text form, so a missing attribute and its 0.0 fallback are handled by the text
// conversion.
double PileTypeAttributeFloat(pugi::xml_node Node, const char* Name)
{
    return XmlTextToFloat(PileTypeAttributeText(Node, Name), 0.0);
}

bool PileTypeAttributeBool(pugi::xml_node Node, const char* Name)
{
    return XmlTextToBool(PileTypeAttributeText(Node, Name), false);
}

void WritePileTypeAttribute(pugi::xml_node Node, const char* Name, const std::string& Text)
{
    XmlSetAttribute(Node, Name, Text);
}

// Needed for string literals: without this overload C++ would prefer the built-in pointer to bool
// conversion over constructing a std::string, and the bool version would be called.
void WritePileTypeAttribute(pugi::xml_node Node, const char* Name, const char* Text)
{
    XmlSetAttribute(Node, Name, Text);
}

// An int argument does not compile, since double and bool match it equally well; cast it to double
// first.
void WritePileTypeAttribute(pugi::xml_node Node, const char* Name, double Value)
{
    XmlSetAttribute(Node, Name, XmlFloatToText(Value, kXmlFloatDigits));
}

void WritePileTypeAttribute(pugi::xml_node Node, const char* Name, bool Value)
{
    XmlSetAttribute(Node, Name, XmlBoolToText(Value, true));
}
