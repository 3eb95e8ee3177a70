// The rules of the load-settlement curve window, apart from the window: the settlement axis
// limit, the four normalised curve tables and their lookup by curve class, the curve points from
// the maximum tip and shaft resistances, and whether a limit state can be drawn at all.
//
//   LoadSettlementCurvePointsArrs points;
//   BuildCurve(CurveClass, Deq, RbMax, RsMax, points);   // (s [mm], tip [kN], shaft [kN])
//   const int L = GetSettlementLimit(Deq);               // the settlement axis ends at -L
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MKLanguage.h"

class TPLBearingPileType;

struct TPLCurvePoint {
    double S = 0.0;     // settlement [mm]
    double Tip = 0.0;   // mobilised tip force [kN]
    double Shaft = 0.0; // mobilised shaft force [kN]
};
using LoadSettlementCurvePointsArrs = std::vector<TPLCurvePoint>;

// The five values of one limit state, in the order of the verification results dump.
struct TPLCurveValues {
    double Fc = 0.0;    // Fc;tot;i;d, the design compression load [kN]
    double RbMax = 0.0; // Rb;max;i, the maximum tip resistance [kN]
    double RsMax = 0.0; // Rs;max;i, the maximum shaft resistance [kN]
    double Rbd = 0.0;   // Rb;i;d, the tip force at the design load [kN]
    double Sb = 0.0;    // sb, the settlement at the design load [m]
};

// The settlement axis limit [mm]: 25 % of Deq [m] in millimetres (rounded half to even), at
// least 25 mm, rounded up to whole centimetres.
int GetSettlementLimit(double Deq);

// Clamped linear interpolation in a table of Count points with rising X: below the first X the
// first Y, above the last X the last Y.
double InterpolateCurveTable(int Count, const double* X, const double* Y, double Value);

// The tip curve of a curve class (0, 1 or 2) at s/Deq in percent, in percent of the maximum tip
// resistance; the shaft curve at s in millimetres, in percent of the maximum shaft resistance.
// Another class gives 0.
double GetTipCurvePercentage(std::uint8_t CurveClass, double X);
double GetShaftCurvePercentage(std::uint8_t CurveClass, double X);

// The curve from (0, 0, 0) in steps of 0.1 mm: it ends with (L, RbMax, RsMax) as soon as both
// maxima are reached, else at the first step with s >= L (L = GetSettlementLimit(Deq)).
void BuildCurve(std::uint8_t CurveClass, double Deq, double RbMax, double RsMax, LoadSettlementCurvePointsArrs& Points);

// A settlement of 99 m or more (within 0.0001) marks a design load above the total resistance:
// no curve can be drawn for that limit state.
bool IsCurveDrawable(const TPLCurveValues& Values);

// The design load split into its shaft and tip parts: a tip force above the design load shows
// the shaft part as 0 and the tip part as the design load.
void SplitDesignLoad(const TPLCurveValues& Values, double& Rsd, double& Rbd);

// The two lines above the drawing: "Fc;tot;i;d = ... kN    sb = ... mm" and
// "Rs;i;d = ... kN   Rb;i;d = ... kN".
void GetCurveLabels(const TPLCurveValues& Values, std::string& Label1, std::string& Label2);

// The texts of the drawing in the output language: the title (load/settlement, or load/rise for
// a tension pile; the limit state; non-rigid when SuperstructurePileCount is 1, else rigid), the
// case text (decisive or worst case by the same rule) and the names and words of the labels.
struct TPLCurveTexts {
    std::string Title, CaseText, ShaftName, TipName, SettlementName, PileWord, CPTWord;
};
TPLCurveTexts GetCurveTexts(std::uint8_t LimitState, bool TensionPile, int SuperstructurePileCount);

// The description of the pile type below the drawing, in the output language: ",  pile type : "
// and the type's name; the shape (with the pile tip level when PileTipLevel is below
// kNoPileTipLevel); the dimensions; one extra line for the shapes that need it.
inline constexpr double kNoPileTipLevel = 987654321.0;
struct TPLPileTypeTexts {
    std::string TypeText, ShapeText, DimensionText, ExtraText;
};
TPLPileTypeTexts GetPileTypeTexts(const TPLBearingPileType& Type, double PileTipLevel);

// The message when the user chooses a limit state (1 STR/GEO, 2 SLS) that cannot be drawn.
const TSL& GetNotDrawableMessage(std::uint8_t LimitState);

extern const TSL SPLNoResultsToDraw;       // "No results available to draw!\rPerform a complete ..."
extern const TSL SPLNotDrawableGEO;        // "As Fc;tot;i > (Rs;max;i + Rb;max,i) drawing ... (STR/GEO) ..."
extern const TSL SPLNotDrawableSLS;        // "As Fc;tot;i > (Rs;max;i + Rb;max;i) drawing ... (SLS) ..."
extern const TSL SPLNotDrawableLabel1;     // "As Fc;tot;i > (Rs;max;i + Rb;max,i), the"
extern const TSL SPLNotDrawableLabel2;     // "load settlement curve can not be drawn."
