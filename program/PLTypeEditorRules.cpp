/*
 * Holds the decisions behind two type editors as functions that need no window. Fixed tables tie
 * picture tags, pile shapes and pile type codes together, and list positions are derived from
 * them. A shape's dimensions travel as five numbers in display units: the row functions describe
 * the slots, the getters fill them from the type, the check reads them and the setters write them
 * back. These functions must agree on slot order and units, so a change to a shape usually touches
 * all of them. The setters store what they get without checking it, so the check has to come
 * first.
 */
#include "PLTypeEditorRules.h"

#include <cmath>

#include "MKList.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "PLBearingPileType.h"
#include "PLCPTData.h"
#include "PLCalcLayers.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLNENFactors.h"
#include "PLQcReduction.h"
#include "PLTypeEditorStrings.h"

namespace {

// Tag -> shape; tag 2 is the user-defined shape in a tension-pile project.
constexpr std::array<int, kPileShapeTagCount> kShapeOfTag = {
    psRect, psRectEnl, psSection, psRound, psTaper, psHollow, psRoundEnl, psLostTip, psDrivenBase, psHolOpen, psHShaped,
};

// The codes a shape's list offers between "Select type..." and 25, 26.
const std::vector<int>& OwnCodes(int Tag, bool TensionPiles)
{
    // Indexed by picture tag, in the same order as kShapeOfTag; moving an entry in one table
    // without the other gives a shape the wrong pile types. The vectors are static because the
    // function returns references to them.
    static const std::array<std::vector<int>, kPileShapeTagCount> kCodes = {{
        {0, 12},
        {0},
        {10},
        {2, 3, 5, 7, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22},
        {4},
        {1, 8, 9, 23, 24},
        {0},
        {6},
        {2, 3},
        {14},
        {10},
    }};
    static const std::vector<int> kTensionUser = {10, 15};
    static const std::vector<int> kNone;
    // Has to come before the table lookup, since entry 2 of the table belongs to the section shape
    // that shares this picture.
    if (Tag == 2 && TensionPiles) return kTensionUser;
    if (Tag < 0 || Tag >= kPileShapeTagCount) return kNone;
    return kCodes[static_cast<std::size_t>(Tag)];
}

// The row keeps pointers to the caption and unit, not copies, so both must outlive it; never pass
// a temporary text. The default limits suit lengths in metres.
TPLDimensionRow Row(const TSL& Caption, const TSL& Unit, int MaxDigit = 3, double MaxValue = 100)
{
    TPLDimensionRow r;
    r.Used = true;
    r.Caption = &Caption;
    r.Unit = &Unit;
    r.MaxDigit = MaxDigit;
    r.MaxValue = MaxValue;
    return r;
}

// True for 25 and 26 only. Code 27, which stands for no selection, is not a user code here.
bool IsUserCode(int Code)
{
    return Code == kPileTypeUserVibrating || Code == kPileTypeUserLowVibrating;
}

} // namespace

int PileShapeOfTag(int Tag, bool TensionPiles)
{
    if (Tag < 0 || Tag >= kPileShapeTagCount) return -1;
    if (Tag == 2 && TensionPiles) return psUser;
    return kShapeOfTag[static_cast<std::size_t>(Tag)];
}

int ShapeTagOfPileShape(int Shape)
{
    // The user-defined shape is not in kShapeOfTag, so the search below would miss it and return
    // -1.
    if (Shape == psUser) return 2;
    for (int tag = 0; tag < kPileShapeTagCount; ++tag)
        if (kShapeOfTag[static_cast<std::size_t>(tag)] == Shape) return tag;
    return -1;
}

// Grid order differs from tag order: tag 9 (open hollow) comes directly after tag 5 (closed
// hollow), which moves tags 6, 7 and 8 one place on.
const std::array<int, kPileShapeTagCount>& ShapeTagGridOrder()
{
    // Rectangular, rectangular with enlarged base, section; round, tapered, closed hollow; open
    // hollow, round with enlarged base, lost tip; in situ formed base, H-shaped.
    static const std::array<int, kPileShapeTagCount> kOrder = {0, 1, 2, 3, 4, 5, 9, 6, 7, 8, 10};
    return kOrder;
}

std::vector<int> PileTypeListCodes(int Tag, bool TensionPiles)
{
    // Works on a copy, so the two codes added below do not pile up in the static table. Tag 4
    // gives 4, 25, 26; a tag out of range still gives 25, 26.
    std::vector<int> codes = OwnCodes(Tag, TensionPiles);
    codes.push_back(kPileTypeUserVibrating);
    codes.push_back(kPileTypeUserLowVibrating);
    return codes;
}

int PileTypeCodeOfListIndex(int Tag, bool TensionPiles, int Index)
{
    // Position 0 is the "Select type..." entry, so codes start at position 1. For tag 0 the codes
    // are 0, 12, 25, 26: index 2 gives 12, index 4 gives 26 and index 5 falls back to 27.
    const std::vector<int> codes = PileTypeListCodes(Tag, TensionPiles);
    if (Index <= 0 || Index > static_cast<int>(codes.size())) return kPileTypeUserValue;
    return codes[static_cast<std::size_t>(Index - 1)];
}

int ListIndexOfPileTypeCode(int Tag, bool TensionPiles, int Code)
{
    const std::vector<int> codes = PileTypeListCodes(Tag, TensionPiles);
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == Code) return static_cast<int>(i) + 1;
    // Code 27 is in no list and so ends here, which makes this the counterpart of
    // PileTypeCodeOfListIndex, where position 0 gives 27 again.
    return 0;
}

int FactorListIndexOfCode(int Code)
{
    // Several codes fold into one position: 25, 26, 27 and negative codes all show as "User
    // defined". Going back through FactorCodeOfListIndex then gives 27, so the original code is
    // lost.
    if (Code < 0 || Code >= kFactorListUserIndex) return kFactorListUserIndex;
    return Code;
}

int FactorCodeOfListIndex(int Index)
{
    if (Index < 0 || Index >= kFactorListUserIndex) return kPileTypeUserValue;
    return Index;
}

// ---- Dimension rows ----------------------------------------------------------------------------------

TPLDimensionRows PileDimensionRows(int Shape)
{
    // Value-initialised, so rows that a shape does not fill keep Used false. The slot numbers set
    // here are the ones GetPileDimensions, SetPileDimensions and CheckPileTypeInput use for the
    // same shape.
    TPLDimensionRows r{};
    switch (Shape) {
    case psRound: r[0] = Row(SPLDimDiameterDeq, SPLUnitM); break;
    case psRect:
    case psSection:
        r[0] = Row(SPLDimBaseWidthA, SPLUnitM);
        r[1] = Row(SPLDimBaseLengthB, SPLUnitM);
        break;
    case psRoundEnl:
    case psDrivenBase:
    case psLostTip:
        r[0] = Row(SPLDimBaseDiameterDeq, SPLUnitM);
        r[1] = Row(SPLDimPileDiameterDeq, SPLUnitM);
        r[2] = Row(SPLDimBaseHeightH, SPLUnitM);
        // The lost tip shows a base height row that cannot be edited; the getter gives 0 for it
        // and the setter ignores it.
        r[2].Enabled = Shape != psLostTip;
        break;
    case psRectEnl:
        r[0] = Row(SPLDimBaseWidthAv, SPLUnitM);
        r[1] = Row(SPLDimBaseLengthBv, SPLUnitM);
        r[2] = Row(SPLDimBaseHeightH, SPLUnitM);
        r[3] = Row(SPLDimShaftWidthAs, SPLUnitM);
        r[4] = Row(SPLDimShaftLengthBs, SPLUnitM);
        break;
    case psTaper:
        r[0] = Row(SPLDimTipDiameterDeq, SPLUnitM);
        r[1] = Row(SPLDimIncreaseDiameter, SPLUnitMPerM, 3, 10);
        break;
    case psHollow:
    case psHolOpen:
        r[0] = Row(SPLDimExternalDiameterDeq, SPLUnitM);
        // Entered in millimetres, so the upper limit is 10000, which equals 10 m, with one digit
        // instead of three.
        r[1] = Row(SPLDimWallThicknessT, SPLUnitMm, 1, 10000);
        break;
    case psHShaped:
        r[0] = Row(SPLDimHeightH, SPLUnitM);
        r[1] = Row(SPLDimWidthW, SPLUnitM);
        r[2] = Row(SPLDimWebTw, SPLUnitMm, 1, 10000);
        r[3] = Row(SPLDimFlangeTf, SPLUnitMm, 1, 10000);
        break;
    case psUser:
        r[0] = Row(SPLDimCircumferenceC, SPLUnitM);
        r[1] = Row(SPLDimCrossSectionCS, SPLUnitM2);
        break;
    default: break;
    }
    return r;
}

TPLDimensionValues GetPileDimensions(const TPLBearingPileType& t, int Shape)
{
    switch (Shape) {
    case psRound: return {t.RoundDiameter, 0, 0, 0, 0};
    case psRect: return {t.RectWidth, t.RectLength, 0, 0, 0};
    case psSection: return {t.SectionWidth, t.SectionLength, 0, 0, 0};
    case psRoundEnl: return {t.RoundEnlBaseDiameter, t.RoundEnlPileDiameter, t.RoundEnlBaseHeight, 0, 0};
    case psDrivenBase: return {t.DrivenBaseBaseDiameter, t.DrivenBasePileDiameter, t.DrivenBaseBaseHeight, 0, 0};
    case psLostTip: return {t.LostTipBaseDiameter, t.LostTipPileDiameter, 0, 0, 0};
    case psRectEnl:
        return {t.RectEnlBaseWidth, t.RectEnlBaseLength, t.RectEnlBaseHeight, t.RectEnlShaftWidth,
                t.RectEnlShaftLength};
    case psTaper: return {t.TaperDiameter, t.TaperIncrease, 0, 0, 0};
    case psHollow:
        // The type stores two diameters, while the editor shows one wall. External 0.5 m and
        // internal 0.48 m give 0.02 / 2 * 1000 = 10 mm.
        return {t.HollowExternalDiameter, (t.HollowExternalDiameter - t.HollowInternalDiameter) / 2 * 1000, 0, 0, 0};
    case psHolOpen:
        return {t.HolOpenExternalDiameter, (t.HolOpenExternalDiameter - t.HolOpenInternalDiameter) / 2 * 1000, 0, 0,
                0};
    case psHShaped:
        return {t.HShapedHeight, t.HShapedWidth, t.HShapedWebThickness * 1000, t.HShapedFlangeThickness * 1000, 0};
    case psUser: return {t.UserCircumference, t.UserArea, 0, 0, 0};
    default: return {};
    }
}

// Writes only the fields of the given shape, so dimensions entered earlier for other shapes
// survive a change of shape. An unknown shape stores nothing.
void SetPileDimensions(TPLBearingPileType& t, int Shape, const TPLDimensionValues& v)
{
    switch (Shape) {
    case psRound: t.RoundDiameter = v[0]; break;
    case psRect:
        t.RectWidth = v[0];
        t.RectLength = v[1];
        break;
    case psSection:
        t.SectionWidth = v[0];
        t.SectionLength = v[1];
        break;
    case psRoundEnl:
        t.RoundEnlBaseDiameter = v[0];
        t.RoundEnlPileDiameter = v[1];
        t.RoundEnlBaseHeight = v[2];
        break;
    case psDrivenBase:
        t.DrivenBaseBaseDiameter = v[0];
        t.DrivenBasePileDiameter = v[1];
        t.DrivenBaseBaseHeight = v[2];
        break;
    case psLostTip:
        t.LostTipBaseDiameter = v[0];
        t.LostTipPileDiameter = v[1];
        break;
    case psRectEnl:
        t.RectEnlBaseWidth = v[0];
        t.RectEnlBaseLength = v[1];
        t.RectEnlBaseHeight = v[2];
        t.RectEnlShaftWidth = v[3];
        t.RectEnlShaftLength = v[4];
        break;
    case psTaper:
        t.TaperDiameter = v[0];
        t.TaperIncrease = v[1];
        break;
    case psHollow:
        t.HollowExternalDiameter = v[0];
        // The factor 0.002 takes off two walls and converts mm to m: 0.5 - 10 * 0.002 = 0.48 m. As
        // the internal diameter is derived from both rows, a new external diameter keeps the wall
        // thickness.
        t.HollowInternalDiameter = v[0] - v[1] * 0.002;
        break;
    case psHolOpen:
        t.HolOpenExternalDiameter = v[0];
        t.HolOpenInternalDiameter = v[0] - v[1] * 0.002;
        break;
    case psHShaped:
        t.HShapedHeight = v[0];
        t.HShapedWidth = v[1];
        // Web and flange return from mm to m, the reverse of the factor 1000 in GetPileDimensions:
        // 9 mm is stored as 0.009.
        t.HShapedWebThickness = v[2] * 0.001;
        t.HShapedFlangeThickness = v[3] * 0.001;
        break;
    case psUser:
        t.UserCircumference = v[0];
        t.UserArea = v[1];
        break;
    default: break;
    }
}

TPLDimensionRows FoundationDimensionRows(int Shape)
{
    // Same slot scheme as the pile rows, but the limit is 1000 m instead of 100 m.
    TPLDimensionRows r{};
    switch (Shape) {
    case fsRound: r[0] = Row(SPLDimDiameterD, SPLUnitM, 3, 1000); break;
    case fsRect:
        r[0] = Row(SPLDimWidthWSF, SPLUnitM, 3, 1000);
        r[1] = Row(SPLDimLengthL, SPLUnitM, 3, 1000);
        break;
    case fsStrip: r[0] = Row(SPLDimWidthWSF, SPLUnitM, 3, 1000); break;
    default: break;
    }
    return r;
}

TPLDimensionValues GetFoundationDimensions(const TPLBearingPileType& t, int Shape)
{
    switch (Shape) {
    case fsRound: return {t.FoundationDiameter, 0, 0, 0, 0};
    case fsRect: return {t.FoundationWidth, t.FoundationLength, 0, 0, 0};
    // A strip has its own width field, separate from the rectangle's, so switching between the two
    // shapes does not carry the width over.
    case fsStrip: return {t.StripWidth, 0, 0, 0, 0};
    default: return {};
    }
}

void SetFoundationDimensions(TPLBearingPileType& t, int Shape, const TPLDimensionValues& v)
{
    // Must mirror the slots of GetFoundationDimensions; here the values are in metres both ways,
    // so no conversion is needed.
    switch (Shape) {
    case fsRound: t.FoundationDiameter = v[0]; break;
    case fsRect:
        t.FoundationWidth = v[0];
        t.FoundationLength = v[1];
        break;
    case fsStrip: t.StripWidth = v[0]; break;
    default: break;
    }
}

// ---- Checks ------------------------------------------------------------------------------------------

std::string DimensionCheckMessage(double Small, double Large, const std::string& SmallLabel,
                                  const std::string& LargeLabel, bool HalfOf)
{
    // Both comparisons are strict, so equal sizes fail. With HalfOf, a 10 mm wall in a 0.5 m pile
    // passes because 10 < 250, while 250 mm is refused.
    const bool passes = HalfOf ? Small < Large * 1000 / 2 : Large > Small;
    if (passes) return {};
    const std::string small = RemoveChar(SmallLabel, '&');
    const std::string large = LowerFirstChar(RemoveChar(LargeLabel, '&'));
    return FormatPoint(UIText(HalfOf ? SPLMustBeSmallerThanHalf : SPLMustBeSmallerThan), {small, large});
}

TPLInputFault CheckPileTypeInput(int Shape, int PileTypeCode, const TPLDimensionValues& v,
                                 const std::array<std::string, kDimensionRowCount>& Labels)
{
    TPLInputFault fault;
    // Row Small must be smaller than row Large (HalfOf: than half of it, mm against m).
    auto check = [&](int Small, int Large, bool HalfOf, double Scale = 1.0) {
        // The first fault wins: later checks of the same shape must not overwrite its message or
        // row.
        if (fault.Failed()) return;
        fault.Message = DimensionCheckMessage(v[static_cast<std::size_t>(Small)],
                                              v[static_cast<std::size_t>(Large)] * Scale,
                                              Labels[static_cast<std::size_t>(Small)],
                                              Labels[static_cast<std::size_t>(Large)], HalfOf);
        // The focus goes to the row that should be the smaller one, even if the larger one was
        // mistyped.
        if (fault.Failed()) fault.Row = Small;
    };
    switch (Shape) {
    case psRoundEnl:
    case psLostTip:
    // The pile diameter must be smaller than the base diameter; the base height is not compared
    // with anything.
    case psDrivenBase: check(1, 0, false); break;
    case psRectEnl:
        // Shaft width goes against base width and shaft length against base length, each pair on
        // its own.
        check(3, 0, false);
        check(4, 1, false);
        break;
    case psHollow:
        check(1, 0, true);
        // Pile type 24 also needs an external diameter of at least 0.3 m. This is tested only once
        // the wall check has passed, so that fault is reported first.
        if (!fault.Failed() && PileTypeCode == 24 && v[0] < 0.3) {
            fault.Row = 0;
            fault.Message = UIText(SPLMinimumDiameter300);
        }
        break;
    case psHolOpen: check(1, 0, true); break;
    case psHShaped:
        // Two flanges share the height, so one must be thinner than half of it: a height of 0.2 m
        // allows less than 100 mm.
        check(3, 0, true);
        // The web (mm) against the width (m) in millimetres.
        check(2, 1, false, 1000.0);
        break;
    default: break;
    }
    // Comes last, so a dimension fault is shown before a missing pile type.
    if (!fault.Failed() && PileTypeCode == kPileTypeUserValue) {
        fault.Row = -1;
        fault.Message = UIText(SPLPileTypeMustBeSelected);
    }
    return fault;
}

// ---- Standard factors --------------------------------------------------------------------------------

double StandardAlphaS(int Code)
{
    // User codes have no standard value, so they return before the class lookup; the same guard
    // opens StandardAlphaP.
    if (Code < 0 || Code >= kPileTypeUserVibrating) return 0.0;
    double value = 0.0;
    TPKNEN9097_1().GetAlphaS(TPKCalcSupportBP::GetAlphaSClass(Code), value);
    return value;
}

double StandardAlphaP(int Code, bool UsePre2016, int TimeOrderType)
{
    if (Code < 0 || Code >= kPileTypeUserVibrating) return 0.0;
    // FirstProfileTimeOrder gives -1 when there is no CPT. That value is turned into class 0 here
    // and never reaches GetTimeOrderClass.
    const int timeClass = TimeOrderType < 0 ? 0 : TPKGlobals::GetTimeOrderClass(TimeOrderType);
    double value = 0.0;
    TPKNEN9097_1().GetAlphaP(timeClass, TPKCalcSupportBP::GetAlphaPClass(Code), value, UsePre2016);
    return value;
}

int FirstProfileTimeOrder(const TPLGlobals* Project)
{
    // The order of the tests matters: each one makes the next dereference valid, so a null project
    // or profile list gives -1.
    if (!Project || !Project->Profiles || Project->Profiles->Count() == 0) return -1;
    const TPLCPTData* cpt = Project->Profiles->GetCPT(0);
    return cpt ? cpt->TimeOrderType : -1;
}

// ---- What the sides show ------------------------------------------------------------------------------

TPLBearingSideState GetBearingSideState(const TPLBearingPileType& t)
{
    TPLBearingSideState s;
    s.FactorListsEnabled = IsUserCode(t.PileType);
    s.UserOptionsVisible = s.FactorListsEnabled;
    // Compares list positions instead of codes, so 25, 26, 27 and out-of-range codes all count as
    // user defined; the tip factor below is treated the same way.
    s.SandUser = FactorListIndexOfCode(t.GetSandExecutionPileType()) == kFactorListUserIndex;
    s.ClayUser = t.GetClayExecutionPileType() == 1;
    s.TipUser = FactorListIndexOfCode(t.GetPileClassFactorPileType()) == kFactorListUserIndex;
    s.MaterialUser = t.GetMaterialKind() == pmUserDefined;
    s.SlipUser = t.SlipLayer == slUserDefined;
    // The pre-2016 choice only changes a standard alpha_p, so it has no meaning once the tip
    // factor is entered by the user.
    s.Pre2016Enabled = !s.TipUser;
    return s;
}

TPLTensionSideState GetTensionSideState(const TPLBearingPileType& t)
{
    TPLTensionSideState s;
    // Unlike the bearing side, this tests for 25 and 26 directly, so code 27 does not count as
    // user defined here.
    s.SandUser = IsUserCode(t.TensionPileType);
    s.ClayUser = t.TensionClayExecutionKind == 1;
    s.MaterialUser = t.TensionMaterial == pmUserDefined;
    s.FillingVisible = t.Shape == psHollow;
    // Enabled implies visible: tension pile type 1 on another shape leaves the filling both hidden
    // and disabled.
    s.FillingEnabled = s.FillingVisible && t.TensionPileType == 1;
    return s;
}

// ---- Names -------------------------------------------------------------------------------------------

std::string MakeTypeNameUnique(TKList& List, TPLBearingPileType& Type, const std::string& Wanted)
{
    const std::string current = Type.GetName();
    const int index = List.IndexOfItem(&Type);
    // With the present name "Round (2)" and Wanted "Round", the type keeps "Round (2)" and is not
    // numbered again. A type that is not in the list gets Wanted back as it is, since there is no
    // item to compare from.
    if (Wanted == RemoveNameSuffix(current) || index < 0) return index < 0 ? Wanted : current;
    // The type carries the wanted name for a moment so that the list can number it in place; the
    // result is read and the present name put back, leaving the actual rename to the caller. The
    // qualified call runs the base class setter without virtual dispatch.
    Type.TKObject::SetName(Wanted);
    List.MakeNameUnique(index);
    const std::string unique = Type.GetName();
    Type.TKObject::SetName(current);
    return unique;
}

std::string ProgramDefinedTypeLabel(const TPLBearingPileType& Type, bool ShallowFoundation)
{
    return ShallowFoundation ? Type.GetFoundationShapeLabel(Type.FoundationShape) : Type.GetShapeLabel(Type.Shape);
}

bool RenameProgramDefinedType(TPLBearingPileType& Type, bool ShallowFoundation, TKList* List)
{
    // A name the user chose is never replaced, and an empty label leaves the present name alone.
    if (Type.UserDefinedName) return false;
    std::string name = ProgramDefinedTypeLabel(Type, ShallowFoundation);
    if (name.empty()) return false;
    // The event takes priority over the list. With neither of them, the plain label is used
    // without a check for duplicates.
    if (Type.OnMakeUniqueName)
        Type.DoMakeNameUnique(name);
    else if (List)
        name = MakeTypeNameUnique(*List, Type, name);
    // Stops before the event when nothing changes, so repeated calls do not send needless
    // notifications.
    if (name == Type.GetName()) return false;
    // With a handler installed, this function does not set the name itself; the handler receives
    // the new name, and the result is true either way.
    if (Type.OnNameChanged)
        Type.DoNameChanged(name);
    else
        Type.SetName(name);
    return true;
}

std::string FactorText(double Value, int Decimals)
{
    // Fixed notation keeps trailing zeros: 0.7 with 2 decimals reads 0.70, or 0,70 when the
    // separator is a comma.
    return FloatToStrF(Value, ffFixed, 15, Decimals, GetDecimalSeparator());
}
