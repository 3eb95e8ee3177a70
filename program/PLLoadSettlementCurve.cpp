/*
 * Computes the points of a pile's load-settlement curve from normalised tables and composes the
 * titles, labels and pile description that go with it. BuildCurve takes the length of the
 * settlement axis from GetSettlementLimit, steps along it, and scales the tip and shaft
 * percentages found in the tables by the maximum resistances. The text functions put their results
 * together from constant Dutch and English texts picked by OutputText. No state is kept between
 * calls, and BuildCurve does not ask IsCurveDrawable itself: the caller has to do that and can
 * fetch the matching message from GetNotDrawableMessage.
 */
#include "PLLoadSettlementCurve.h"

#include <cmath>
#include <iterator>

#include "MKNumbers.h"
#include "PLBearingPileType.h"

namespace {

// Fills all five language slots with one text, so the message reads the same whichever language is
// picked.
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}

// The normalised curves: y in percent of the maximum; x is s/Deq in percent for tip curves and
// s in millimetres for shaft curves.
constexpr double kAX[] = {0, 0.25, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10.6};
// Each percentage belongs to the x value at the same index, so a point has to be added to or
// removed from both arrays together.
constexpr double kAY[] = {0, 25, 43, 59, 70, 77, 83, 87, 91, 94, 97, 99, 100};
constexpr double kBX[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 20};
constexpr double kBY[] = {0, 25, 40, 50, 57, 64, 69, 73, 77, 80, 83, 85, 88, 90, 92, 93, 96, 100};
constexpr double kCX[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 20};
constexpr double kCY[] = {0, 14, 25, 35, 45, 52, 59, 65, 69, 73, 77, 80, 82, 85, 87, 89, 94, 100};
constexpr double kDX[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 21, 24};
// The shaft curve of classes 1 and 2 is complete at 24 mm, just inside the shortest axis of 25 mm
// that GetSettlementLimit gives.
constexpr double kDY[] = {0, 15, 25, 37, 45, 54, 60, 66, 71, 76, 80, 83, 85, 87, 88.5, 90.5, 92, 93.5, 98, 100};

static_assert(std::size(kAX) == 13 && std::size(kAY) == 13);
static_assert(std::size(kBX) == 18 && std::size(kBY) == 18);
static_assert(std::size(kCX) == 18 && std::size(kCY) == 18);
static_assert(std::size(kDX) == 20 && std::size(kDY) == 20);

// N is deduced from both arrays, so a pair of unequal length does not compile.
template <std::size_t N>
double Lookup(const double (&X)[N], const double (&Y)[N], double Value)
{
    return InterpolateCurveTable(static_cast<int>(N), X, Y, Value);
}

// Dutch and English; the other slots are empty.
TSL DutchEnglish(const char* Dutch, const char* English)
{
    return TSL{Dutch, English, "", "", ""};
}

const TSL SPLTitleSettlement = DutchEnglish("Last / Zakking Diagram : ", "Load / Settlement Curve : ");
const TSL SPLTitleRise = DutchEnglish("Last / Rijzing Diagram : ", "Load / Rise Curve : ");
const TSL SPLLimitStateGEO = DutchEnglish("Grenstoestand STR/GEO, ", "Limit state STR/GEO, ");
const TSL SPLLimitStateSLS = DutchEnglish("Bruikbaarheidsgrenstoestand, ", "Serviceability Limit State, ");
const TSL SPLNonRigid = DutchEnglish("Slap bouwwerk", "Non-rigid superstructure");
const TSL SPLDecisiveCase = DutchEnglish("maatgevende situatie", "decisive case");
const TSL SPLRigid = DutchEnglish("Stijf bouwwerk", "Rigid superstructure");
const TSL SPLWorstCase = DutchEnglish("slechtste situatie", "worst case");
const TSL SPLShaftName = DutchEnglish("Rs;i;d", "Rs;i;d");
const TSL SPLTipName = DutchEnglish("Rb;i;d", "Rb;i;d");
const TSL SPLSettlementName = DutchEnglish("sb", "sb");
const TSL SPLPileWord = DutchEnglish("Paal", "Pile");
const TSL SPLCPTWord = DutchEnglish("Sond.", "CPT");

const TSL SPLPileTypeLabel = DutchEnglish(",  paaltype : ", ",  pile type : ");
const TSL SPLShapeRound = DutchEnglish("Ronde paal,", "Round pile,");
const TSL SPLShapeRect = DutchEnglish("Rechthoekig,", "Rectangular,");
const TSL SPLShapeRoundEnl = DutchEnglish("Rond met verzwaarde punt,", "Round with enlarged base,");
const TSL SPLShapeRectEnl = DutchEnglish("Rechthoekig met verzwaarde punt,", "Rectangular with enlarged base,");
const TSL SPLShapeTaper = DutchEnglish("Ronde paal, taps,", "Round tapered pile,");
const TSL SPLShapeHollow = DutchEnglish("Ronde holle paal met gesloten punt,", "Round hollow pile with closed base,");
const TSL SPLShapeLostTip = DutchEnglish("Rond met verzwaarde verloren punt,", "Round with enlarged lost tip,");
const TSL SPLShapeDrivenBase = DutchEnglish("Rond met uitgeheide punt,", "Round with driven enlarged base,");
const TSL SPLShapeSection = DutchEnglish("Profiel,", "Steel section,");
const TSL SPLShapeHolOpen = DutchEnglish("Stalen buispaal met open punt", "Open-ended steel pipe pile");
const TSL SPLShapeHShaped = DutchEnglish("Stalen H-profiel", "H-shaped profile");
const TSL SPLDimensionsSmall = DutchEnglish(" afmetingen : ", " dimensions : ");
const TSL SPLDimensionsCapital = DutchEnglish("Afmetingen : ", "Dimensions : ");
const TSL SPLHeffBase = DutchEnglish("Heff voet = ", "Heff base = ");
const TSL SPLBaseWidthA = DutchEnglish("av = ", "ab = ");
const TSL SPLBaseWidthB = DutchEnglish("bv = ", "bb = ");
const TSL SPLDiameterTip = DutchEnglish(" D punt ", " D tip ");
const TSL SPLIncrease = DutchEnglish(" Tapsheid [m/m] ", " Increase [m/m] ");
const TSL SPLDiameterExternal = DutchEnglish(" D paalpunt [m] ", " D external [m] ");
const TSL SPLDiameterInternal = DutchEnglish(" D inwendig [m] ", " D internal [m] ");
const TSL SPLPileTipLevelLabel = DutchEnglish(" paalpuntniveau = ", " pile tip level = ");

std::string Fixed1(double Value)
{
    return FloatToStrF(Value, ffFixed, 9, 1, GetDecimalSeparator());
}

std::string Fixed(double Value, int Precision = 6, int Decimals = 3)
{
    return FloatToStrF(Value, ffFixed, Precision, Decimals, GetDecimalSeparator());
}

const std::string& Out(const TSL& Text)
{
    return OutputText(Text);
}

} // namespace

const TSL SPLNoResultsToDraw =
    Same("No results available to draw!\rPerform a complete verification calculation first.");
const TSL SPLNotDrawableGEO = Same("As Fc;tot;i > (Rs;max;i + Rb;max,i) drawing a load settlement\rcurve for this "
                                   "limitstate (STR/GEO) is not possible!");
const TSL SPLNotDrawableSLS = Same("As Fc;tot;i > (Rs;max;i + Rb;max;i) drawing a load settlement\rcurve for this "
                                   "limitstate (SLS) is not possible!");
const TSL SPLNotDrawableLabel1 = Same("As Fc;tot;i > (Rs;max;i + Rb;max,i), the");
const TSL SPLNotDrawableLabel2 = Same("load settlement curve can not be drawn.");

// The axis length in whole millimetres: a quarter of the diameter, raised to the next ten and
// never below 25. A Deq of 0.35 m gives 87.5 and so 90; 0.4 m gives 100 and stays there.
int GetSettlementLimit(double Deq)
{
    const double quarter = 0.25 * Deq * 1000.0;
    // A diameter that is no number or absurdly large gives the smallest axis, not an overflow.
    if (!std::isfinite(quarter) || quarter > 1.0e9) return 25;
    // Rounding to a whole number comes before raising to a ten, so 100.4 becomes 100 and not 110.
    // The limit of 1.0e9 above keeps the raised result within an int.
    const std::int64_t v = RoundHalfEven(quarter);
    // This also catches a zero or negative diameter.
    if (v <= 25) return 25;
    if (v % 10 == 0) return static_cast<int>(v);
    return static_cast<int>((v / 10) * 10 + 10);
}

// Linear interpolation in a table with ascending X, held at the first and last Y outside its
// range. In the kBX and kBY table a value of 2.5 lies halfway between 40 and 50 and gives 45.
double InterpolateCurveTable(int Count, const double* X, const double* Y, double Value)
{
    if (Count <= 0 || !X || !Y) return 0.0;
    if (Value <= X[0]) return Y[0];
    if (Value >= X[Count - 1]) return Y[Count - 1];
    // The first X not below Value ends the search. Value is then above X[i - 1], so the divisor is
    // positive even where a table repeats an X.
    for (int i = 1; i < Count; ++i)
        if (Value <= X[i]) return Y[i - 1] + (Y[i] - Y[i - 1]) / (X[i] - X[i - 1]) * (Value - X[i - 1]);
    return Y[Count - 1]; // a NaN compares false everywhere
}

// X is the settlement as a percentage of the diameter. For class 0 an X of 1.5 lies between 43 and
// 59 and gives 51. An unknown class gives 0, which leaves the tip without any load in BuildCurve.
double GetTipCurvePercentage(std::uint8_t CurveClass, double X)
{
    switch (CurveClass) {
    case 0:
        return Lookup(kAX, kAY, X);
    case 1:
        return Lookup(kBX, kBY, X);
    case 2:
        return Lookup(kCX, kCY, X);
    default:
        return 0.0;
    }
}

// X is the settlement in millimetres here, whatever the diameter. Class 0 shares its table with
// the tip, so its shaft is complete at 10.6 mm; classes 1 and 2 differ only in their tip curve.
double GetShaftCurvePercentage(std::uint8_t CurveClass, double X)
{
    switch (CurveClass) {
    case 0:
        return Lookup(kAX, kAY, X);
    case 1:
    case 2:
        return Lookup(kDX, kDY, X);
    default:
        return 0.0;
    }
}

// Replaces Points by settlement, tip load and shaft load in steps of 0.1 mm from the origin, until
// the axis ends or both loads reach their maximum. With class 0, a Deq of 0.4 m and maxima of
// 1000, the axis is 100 mm long, the shaft is full near 10.6 mm and the tip near 42.4 mm, where
// the stepping stops.
void BuildCurve(std::uint8_t CurveClass, double Deq, double RbMax, double RsMax, LoadSettlementCurvePointsArrs& Points)
{
    Points.clear();
    Points.push_back({0.0, 0.0, 0.0});
    const int L = GetSettlementLimit(Deq);
    // Ten steps per millimetre, plus the origin and the closing point.
    Points.reserve(static_cast<std::size_t>(L) * 10 + 2);
    bool full = false;
    double s = 0.0;
    for (int i = 1; !full && s < L; ++i) {
        // Derived from the counter instead of adding 0.1 each time, so no rounding error builds up
        // and the last step falls exactly on L.
        s = i / 10.0;
        // s/Deq in percent with s in mm and Deq in m; without a diameter the tip is at its maximum.
        const double tipX = Deq > 0.0 ? 0.1 * s / Deq : 1.0e9;
        const double tip = GetTipCurvePercentage(CurveClass, tipX) * 0.01 * RbMax;
        const double shaft = GetShaftCurvePercentage(CurveClass, s) * 0.01 * RsMax;
        Points.push_back({s, tip, shaft});
        // Both parts must be at their maximum. A part whose maximum is zero meets this from the
        // first step, leaving the other to decide.
        full = std::abs(RsMax - shaft) < 0.001 && std::abs(RbMax - tip) < 0.001;
    }
    // Draws the flat remainder up to the end of the axis in one segment; without full mobilisation
    // the loop has already placed its last point at L.
    if (full) Points.push_back({static_cast<double>(L), RbMax, RsMax});
}

// The margin of 0.0001 makes a settlement from about 98.9999 count as 99, so a small rounding
// difference does not make the curve drawable.
bool IsCurveDrawable(const TPLCurveValues& Values)
{
    return !(Values.Sb + 0.0001 >= 99.0);
}

// The tip carries the load up to its design value and the shaft takes the rest, so the two add up
// to Fc. With Rbd 300, an Fc of 500 gives 200 on the shaft, while an Fc of 250 gives nothing on
// the shaft and 250 on the tip.
void SplitDesignLoad(const TPLCurveValues& Values, double& Rsd, double& Rbd)
{
    Rbd = Values.Rbd;
    Rsd = Values.Fc - Rbd;
    if (Rsd < 0.0) {
        Rsd = 0.0;
        Rbd = Values.Fc;
    }
}

// The second label shows the split loads, not the Rbd passed in, so its two numbers agree with the
// total in the first. Sb is in metres and printed in millimetres: 0.0123 reads 12.3 mm.
void GetCurveLabels(const TPLCurveValues& Values, std::string& Label1, std::string& Label2)
{
    double rsd = 0.0, rbd = 0.0;
    SplitDesignLoad(Values, rsd, rbd);
    Label1 = "Fc;tot;i;d = " + Fixed1(Values.Fc) + " kN    sb = " + Fixed1(Values.Sb * 1000.0) + " mm";
    Label2 = "Rs;i;d = " + Fixed1(rsd) + " kN   Rb;i;d = " + Fixed1(rbd) + " kN";
}

// Limit state 2 selects the serviceability text and any other value STR/GEO, the same division as
// in GetNotDrawableMessage. Only a count of exactly 1 reads as non-rigid with the decisive case;
// any other count, zero included, reads as rigid with the worst case.
TPLCurveTexts GetCurveTexts(std::uint8_t LimitState, bool TensionPile, int SuperstructurePileCount)
{
    const bool single = SuperstructurePileCount == 1;
    TPLCurveTexts t;
    t.Title = OutputText(TensionPile ? SPLTitleRise : SPLTitleSettlement) +
              OutputText(LimitState == 2 ? SPLLimitStateSLS : SPLLimitStateGEO) +
              OutputText(single ? SPLNonRigid : SPLRigid);
    t.CaseText = OutputText(single ? SPLDecisiveCase : SPLWorstCase);
    t.ShaftName = OutputText(SPLShaftName);
    t.TipName = OutputText(SPLTipName);
    t.SettlementName = OutputText(SPLSettlementName);
    t.PileWord = OutputText(SPLPileWord);
    t.CPTWord = OutputText(SPLCPTWord);
    return t;
}

// Builds the type name, shape, dimensions and extra line for a report of the pile. Only the fields
// belonging to T.Shape are read; lengths are taken in metres. A shape without a case of its own
// leaves the dimension and extra texts empty.
TPLPileTypeTexts GetPileTypeTexts(const TPLBearingPileType& T, double PileTipLevel)
{
    TPLPileTypeTexts r;
    // The kind decides which of the two type numbers holds the name to look up.
    const int code = T.Kind == tkTensionPile ? T.TensionPileType : T.PileType;
    r.TypeText = Out(SPLPileTypeLabel) + TPLBearingPileType::GetPileTypeName(code, GetOutputLanguage());
    auto sizes = [](const std::string& A, double a, const std::string& B, double b) {
        return A + Fixed(a) + " [m]," + B + Fixed(b) + " [m] ";
    };
    switch (T.Shape) {
    case psRound:
        r.ShapeText = Out(SPLShapeRound);
        r.DimensionText = " D = " + Fixed(T.RoundDiameter) + " [m]";
        break;
    case psRect:
        r.ShapeText = Out(SPLShapeRect);
        r.DimensionText = Out(SPLDimensionsSmall) + sizes("a = ", T.RectWidth, " b = ", T.RectLength);
        break;
    case psRoundEnl:
        r.ShapeText = Out(SPLShapeRoundEnl);
        r.DimensionText = sizes(" Deq = ", T.RoundEnlBaseDiameter, " d = ", T.RoundEnlPileDiameter);
        r.ExtraText = Out(SPLHeffBase) + Fixed(T.RoundEnlBaseHeight) + " [m] ";
        break;
    case psRectEnl:
        r.ShapeText = Out(SPLShapeRectEnl);
        // The base height takes the dimension line here and the four widths and lengths go to the
        // extra line, the reverse of the round enlarged pile.
        r.DimensionText = " " + Out(SPLHeffBase) + Fixed(T.RectEnlBaseHeight) + " [m]";
        r.ExtraText = Out(SPLDimensionsCapital) + Out(SPLBaseWidthA) + Fixed(T.RectEnlBaseWidth) + " [m]," +
                      Out(SPLBaseWidthB) + Fixed(T.RectEnlBaseLength) + " [m]," + " as = " +
                      Fixed(T.RectEnlShaftWidth) + " [m]," + " bs = " + Fixed(T.RectEnlShaftLength) + " [m] ";
        break;
    case psTaper:
        // The increase per metre is a small number and gets four decimals, so that 0.0125 keeps
        // its last digit.
        r.ShapeText = Out(SPLShapeTaper);
        r.DimensionText =
            Out(SPLDiameterTip) + Fixed(T.TaperDiameter) + " [m]" + Out(SPLIncrease) + Fixed(T.TaperIncrease, 6, 4);
        break;
    case psHollow:
        r.ShapeText = Out(SPLShapeHollow);
        r.DimensionText = Out(SPLDiameterExternal) + Fixed(T.HollowExternalDiameter) + Out(SPLDiameterInternal) +
                          Fixed(T.HollowInternalDiameter);
        break;
    case psLostTip:
        r.ShapeText = Out(SPLShapeLostTip);
        r.DimensionText = sizes(" Deq = ", T.LostTipBaseDiameter, " d = ", T.LostTipPileDiameter);
        r.ExtraText = Out(SPLHeffBase) + Fixed(0.0) + " [m] ";
        break;
    case psDrivenBase:
        r.ShapeText = Out(SPLShapeDrivenBase);
        r.DimensionText = sizes(" Deq = ", T.DrivenBaseBaseDiameter, " d = ", T.DrivenBasePileDiameter);
        r.ExtraText = Out(SPLHeffBase) + Fixed(T.DrivenBaseBaseHeight) + " [m] ";
        break;
    case psSection:
        r.ShapeText = Out(SPLShapeSection);
        r.DimensionText = Out(SPLDimensionsSmall) + sizes("a = ", T.SectionWidth, " b = ", T.SectionLength);
        break;
    case psHolOpen:
        r.ShapeText = Out(SPLShapeHolOpen);
        r.DimensionText = Out(SPLDiameterExternal) + Fixed(T.HolOpenExternalDiameter) + Out(SPLDiameterInternal) +
                          Fixed(T.HolOpenInternalDiameter);
        break;
    case psHShaped:
        r.ShapeText = Out(SPLShapeHShaped);
        r.DimensionText = sizes("H = ", T.HShapedHeight, " W = ", T.HShapedWidth);
        // Web and flange thickness are converted to millimetres with one decimal: 0.0125 m reads
        // 12.5.
        r.ExtraText = "tw = " + Fixed(T.HShapedWebThickness * 1000, 5, 1) + " [mm] " + " tf = " +
                      Fixed(T.HShapedFlangeThickness * 1000, 5, 1) + " [mm] ";
        break;
    default: // user-defined: no description
        break;
    }
    // A level at or above kNoPileTipLevel means that there is none. This comes after the switch
    // because each case assigns ShapeText afresh and would wipe out an earlier addition; a
    // user-defined shape gets its level this way too.
    if (PileTipLevel < kNoPileTipLevel)
        r.ShapeText += Out(SPLPileTipLevelLabel) + Fixed(PileTipLevel, 7, 2) + " [m],";
    return r;
}

const TSL& GetNotDrawableMessage(std::uint8_t LimitState)
{
    return LimitState == 2 ? SPLNotDrawableSLS : SPLNotDrawableGEO;
}
