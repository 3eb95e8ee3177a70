/*
 * Carries a list of level and qc points from a CPT through a chain of steps, each reading one list
 * and writing another. GetReducedValues fixes the order of that chain, and GetReducedqcValues
 * feeds it with the limits and the record from the globals, then turns the points into arrays. The
 * steps build their output apart from their input, so the same list may be passed for both.
 * FillCPTRecord makes the record whose layers decide the grain factors; it has to run before the
 * chain uses that record. Points must run from top to bottom throughout.
 */
#include "PLQcReduction.h"

#include <algorithm>
#include <cmath>

#include "MKCPTData.h"
#include "MKNumbers.h"
#include "MKSoil.h"
#include "PLGeometry1D.h"

using R = TPKReduceqcValuesBP;

// ---- layers of a record ----------------------------------------------------------------------

bool TPKSoilProfileUtils::FindLayer(const SondRec& Record, const SondLayerRec*& Layer, double Level)
{
    // Cleared first, so Layer is null whenever the result is false.
    Layer = nullptr;
    if (Record.LayerCount <= 0 || Level > Record.SurfaceLevel) return false;
    const int n = std::min(Record.LayerCount, kMaxRecordLayers);
    // Takes the first match, so the layers must be ordered from the top down. The tolerance leaves
    // a point on a boundary in the upper layer: with a bottom at -5, level -5.00005 still belongs
    // to it and -5.0002 goes to the next. A level below the last bottom finds nothing.
    for (int i = 0; i < n; ++i)
        if (Record.Layers[static_cast<std::size_t>(i)].BottomLevel <= Level + 0.0001) {
            Layer = &Record.Layers[static_cast<std::size_t>(i)];
            return true;
        }
    return false;
}

// ---- the qc pipeline -------------------------------------------------------------------------

TqcPoint R::InterpolateQcAtLevel(const TqcPoint& P1, const TqcPoint& P2, double X)
{
    // There is no extrapolation: at or beyond either point the qc of P1 is used. The strict test
    // also rules out equal levels, which would divide by zero. Between (-1, 10) and (-3, 20),
    // level -2.5 gives 17.5.
    if (!IsStrictlyBetween(X, P1.Level, P2.Level)) return {X, P1.Qc};
    return {X, P1.Qc + (P2.Qc - P1.Qc) * (P1.Level - X) / (P1.Level - P2.Level)};
}

TqcPoint R::InterpolateLevelAtQc(const TqcPoint& P1, const TqcPoint& P2, double X)
{
    // The same rule with the roles swapped: a qc not strictly between the two returns the level of
    // P1. Between (-1, 10) and (-3, 20), a qc of 15 lies at -2.
    if (!IsStrictlyBetween(X, P1.Qc, P2.Qc)) return {P1.Level, X};
    return {P1.Level + (P2.Level - P1.Level) * (P1.Qc - X) / (P1.Qc - P2.Qc), X};
}

void R::BuildQcValues(const TKCPTData& CPT, TqcValues& Values)
{
    Values.clear();
    // Counts all rows, void ones included, so a CPT can be refused even if its valid points would
    // fit.
    if (CPT.GetRowCount() > kMaxQcPoints) throw EPKRangeError("The CPT has more than 25000 rows");
    // Rows whose level or qc is void hold no measurement of qc.
    for (int i = 1; i <= CPT.GetRowCount(); ++i)
        if (TKCPTData::IsValidValue(CPT.GetLevel(i), CPT.LevelVoid) && TKCPTData::IsValidValue(CPT.GetQc(i), CPT.QcVoid))
            Values.push_back({CPT.GetLevel(i), CPT.GetQc(i)});
}

// Only classes 0 and 1 with coarse enough grain are reduced, and only for the listed pile groups;
// everything else gets 1.0. The thresholds lie just under 0.6 and 2.0, so a D50 of 0.6 that is
// slightly off by rounding still counts. Group 2, class 1 and D50 0.7 give 0.8, or 0.7 with the
// lower factors.
double R::GetCoarsenessFactor(int LayerClass, int PileGroup, bool UseLowerFactors, double D50)
{
    const bool groupA = PileGroup == 0 || PileGroup == 1 || PileGroup == 5 || PileGroup == 8 ||
                        PileGroup == 9 || PileGroup == 10;
    const bool groupB = PileGroup == 2;
    if (!groupA && !groupB) return 1.0;
    if (LayerClass == 1 && D50 >= 0.59999) {
        if (groupA) return UseLowerFactors ? 0.85 : 0.9;
        return UseLowerFactors ? 0.7 : 0.8;
    }
    if (LayerClass == 0 && D50 >= 1.99999) {
        if (groupA) return UseLowerFactors ? 0.75 : 0.85;
        return UseLowerFactors ? 0.5 : 0.7;
    }
    return 1.0;
}

void R::ApplyLayerFactors(const TqcValues& Values, const SondRec& Record, TqcValues& Result, int PileGroup,
                          bool UseLowerFactors)
{
    TqcValues out = Values;
    for (TqcPoint& p : out) {
        const SondLayerRec* layer = nullptr;
        // A point outside the layers keeps its qc; it is not dropped.
        if (!TPKSoilProfileUtils::FindLayer(Record, layer, p.Level)) continue;
        if (layer->CoarsenessClass == 0 || layer->CoarsenessClass == 1)
            p.Qc *= GetCoarsenessFactor(layer->CoarsenessClass, PileGroup, UseLowerFactors, layer->D50);
    }
    Result = std::move(out);
}

// Adds a point wherever the line between two neighbours passes through Limit. A neighbour exactly
// at Limit needs none. The size is checked at the end because the list can grow to nearly twice
// its length.
void R::InsertCrossings(const TqcValues& Values, TqcValues& Result, double Limit)
{
    TqcValues out;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        if (i > 0 && IsStrictlyBetween(Limit, Values[i - 1].Qc, Values[i].Qc))
            out.push_back(InterpolateLevelAtQc(Values[i - 1], Values[i], Limit));
        out.push_back(Values[i]);
    }
    if (out.size() > static_cast<std::size_t>(kMaxQcPoints)) throw EPKRangeError("More than 25000 qc points");
    Result = std::move(out);
}

// The crossings must be in place before the cap. With (-1, 10), (-3, 20) and limit 15, capping
// alone would give 12.5 at -2, where the measured line already reaches 15; the added point keeps
// that 15.
void R::LimitQc(const TqcValues& Values, TqcValues& Result, double Limit)
{
    InsertCrossings(Values, Result, Limit);
    for (TqcPoint& p : Result)
        p.Qc = std::min(p.Qc, Limit);
}

double R::WindowMinimum(const TqcValues& Values, int Start)
{
    const int last = static_cast<int>(Values.size()) - 1;
    // An empty list or a start outside it gives 0.
    if (Start < 0 || Start > last) return 0.0;
    int up = Start, lo = Start;
    double m = Values[static_cast<std::size_t>(Start)].Qc;
    double span = 0.0;
    while (up >= 0 && lo < last && span < 1.0) {
        m = std::min({m, Values[static_cast<std::size_t>(up)].Qc, Values[static_cast<std::size_t>(lo)].Qc});
        span = std::fabs(Values[static_cast<std::size_t>(up)].Level -
                         Values[static_cast<std::size_t>(lo)].Level);
        const bool canUp = up > 0;
        const bool canLo = lo < last;
        if (canUp && canLo) {
            // The window grows one point at a time towards the neighbour with the higher qc, and
            // upwards when they are equal, so a low value joins as late as possible. With 14 above
            // and 18 below it goes down first, and the 14 counts only if the span is still under 1
            // m.
            if (Values[static_cast<std::size_t>(lo + 1)].Qc > Values[static_cast<std::size_t>(up - 1)].Qc)
                ++lo;
            else
                --up;
        } else if (canLo) {
            ++lo;
        } else {
            lo = last + 1;
        }
    }
    return m;
}

void R::ApplyLowLimit(const TqcValues& Values, TqcValues& Result, double Low)
{
    TqcValues crossed;
    InsertCrossings(Values, crossed, Low);
    // Windows are read from crossed and results go to out. Writing into the same list would let a
    // reduced point lower the windows of the points after it.
    TqcValues out = crossed;
    for (std::size_t i = 0; i < crossed.size(); ++i)
        if (crossed[i].Qc > Low) out[i].Qc = std::max(Low, WindowMinimum(crossed, static_cast<int>(i)));
    Result = std::move(out);
}

// Ends that fall between two points get an interpolated point: levels -1, -2, -3 cut from -1.5 to
// -2.5 become -1.5, -2, -2.5. Beyond the first or last point nothing is added. The result is empty
// when Top lies below Bottom or no part of the list falls inside.
void R::CutBetweenLevels(const TqcValues& Values, TqcValues& Result, double Top, double Bottom)
{
    TqcValues out;
    const std::size_t n = Values.size();
    if (Top >= Bottom && n > 0) {
        std::size_t i = 0;
        while (i < n && Values[i].Level > Top + kTolerance)
            ++i;
        if (i > 0 && i < n && !SameValue(Values[i].Level, Top, kTolerance))
            out.push_back(InterpolateQcAtLevel(Values[i - 1], Values[i], Top));
        while (i < n && IsAtOrAbove(Values[i].Level, Bottom, kTolerance))
            out.push_back(Values[i++]);
        // Also covers a zone lying wholly between two points: nothing was copied then, and both
        // ends come from the same pair.
        if (i > 0 && i < n && !SameValue(Values[i - 1].Level, Bottom, kTolerance))
            out.push_back(InterpolateQcAtLevel(Values[i - 1], Values[i], Bottom));
    }
    Result = std::move(out);
}

// The order changes the outcome. Grain factors act on the uncapped qc: 20 with factor 0.7 gives
// 14, while capping at 15 first would give 10.5. The cut comes last so that windows near its ends
// still see the points outside. With Low at or above High the low limit changes nothing.
void R::GetReducedValues(const TKCPTData& CPT, const SondRec& Record, TqcValues& Result, int PileGroup,
                         bool UseLowerFactors, double TopLevel, double BottomLevel, double Low, double High)
{
    TqcValues values;
    BuildQcValues(CPT, values);
    ApplyLayerFactors(values, Record, values, PileGroup, UseLowerFactors);
    LimitQc(values, values, High);
    ApplyLowLimit(values, values, Low);
    CutBetweenLevels(values, Result, TopLevel, BottomLevel);
}

// ---- the CPT view's support ------------------------------------------------------------------

int TPKCalcSupportBP::InsertExcavationLevel(TKCPTData& CPT, double Level)
{
    const int n = CPT.GetRowCount();
    double previousLevel = 0.0, previousQc = 0.0;
    int i = 1;
    while (i <= n && CPT.GetLevel(i) > Level + 0.0001) {
        // Kept before the qc is voided, because the interpolation below needs the last row above
        // Level.
        previousLevel = CPT.GetLevel(i);
        previousQc = CPT.GetQc(i);
        CPT.SetQc(i, CPT.QcVoid);
        ++i;
    }
    if (i > n) throw EExcavationLevelError("The excavation level lies below the depth of the CPT!");
    if (std::fabs(CPT.GetLevel(i) - Level) <= 0.0001) return i;
    const double qc = InterpolateLinear(previousLevel, previousQc, CPT.GetLevel(i), CPT.GetQc(i), Level);
    CPT.InsertRow(i, Level - 0.01, qc, CPT.FrictionVoid, CPT.WaterPressureVoid, CPT.FrictionNumberVoid);
    CPT.InsertRow(i, Level, 0.0, CPT.FrictionVoid, CPT.WaterPressureVoid, CPT.FrictionNumberVoid);
    return i;
}

// Levels -1, -1.5 and -2.5 give steps 0, 0.5 and 1. The starting level is not in the arrays, so
// the caller has to know it. Entries from Count on are padding zeros, not measurements.
void TPKCalcSupportBP::ConvertToArrays(const TqcValues& Values, std::vector<double>& Steps,
                                       std::vector<double>& Qcs, int& Count)
{
    if (Values.size() > static_cast<std::size_t>(kMaxQcPoints))
        throw EPKRangeError("More than 25000 qc points");
    Steps.assign(kMaxQcPoints, 0.0);
    Qcs.assign(kMaxQcPoints, 0.0);
    for (std::size_t k = 0; k < Values.size(); ++k) {
        Steps[k] = k == 0 ? 0.0 : Values[k - 1].Level - Values[k].Level;
        Qcs[k] = Values[k].Qc;
    }
    Count = static_cast<int>(Values.size());
}

void TPKCalcSupportBP::GetReducedqcValues(int Index, const TKCPTData& CPT, double TopLevel,
                                          double BottomLevel, bool UseLowerFactors, int PileGroup,
                                          std::vector<double>& Steps, std::vector<double>& Qcs,
                                          int& Count) const
{
    // SetGlobals must have been called, and the record in slot Index filled, before this runs.
    if (!globals_) throw EPKRangeError("No calculation globals are set");
    const TPLCalculationOptionsBP& o = *globals_->OptionsBP;
    const double high = o.IsQczaHighOverruled ? o.OverrulingQczaHigh : 15.0;
    const double low = o.IsQczaLowOverruled ? o.OverrulingQczaLow : 12.0;
    TqcValues values;
    TPKReduceqcValuesBP::GetReducedValues(CPT, globals_->GetCPTRecord(Index), values, PileGroup,
                                          UseLowerFactors, TopLevel, BottomLevel, low, high);
    ConvertToArrays(values, Steps, Qcs, Count);
}

void TPKCalculationContainerSupport::FillCPTRecord(TPLModel /*Model*/, TPLGeometry1D& Profile, SondRec& Record,
                                                   int TimeOrderType, bool OverruleExcavation)
{
    Profile.RefreshLayerMaterials();
    const int n = Profile.GetLayerCount();
    // Thrown before Record is touched, so its earlier content stays.
    if (n > kMaxRecordLayers)
        throw EPKRangeError("Profile '" + Profile.GetName() + "': " + TooManyText(count_limits::ProfileLayers, n));
    // The reset clears layers of an earlier, longer profile; a layer without soil keeps these
    // defaults.
    Record = SondRec{};
    Record.LayerCount = n;
    Record.OCR = Profile.OCRBearingLayer;
    Record.ExpectedGroundSettlement = Profile.ExpectedGroundSettlement;
    Record.SurfaceLevel = n > 0 ? Profile.GetTopLevel(0) : 0.0;
    Record.PhreaticLevel = Profile.PhreaticLevel;
    Record.DistanceEdgePileToExcavation = Profile.DistanceEdgePileToExcavation;
    if (OverruleExcavation || CPTTimeOrderRule(TimeOrderType).NoExcavationReduction)
        Record.ReductionMode = -1;
    else
        Record.ReductionMode = Profile.QcReductionType == 1 ? 2 : (Profile.QcReductionType == 2 ? 1 : 0);
    Record.ExcavationLevel = Profile.ExcavationLevel;
    // An excavation at or above the surface, or one that is not to count, is put at the surface.
    // The negated comparison catches NaN too.
    if (!(Profile.ExcavationLevel < Record.SurfaceLevel) || Record.ReductionMode == -1)
        Record.ExcavationLevel = Record.SurfaceLevel;
    for (int i = 0; i < n; ++i) {
        SondLayerRec& l = Record.Layers[static_cast<std::size_t>(i)];
        l.Number = i + 1;
        l.QcReduction = Profile.GetQcReduction(i);
        // A profile gives only the tops of its layers, so each bottom is the next top. The last
        // layer ends 100 m under its own top: -20 gives -120.
        l.BottomLevel = i + 1 < n ? Profile.GetTopLevel(i + 1) : Profile.GetTopLevel(i) - 100.0;
        if (const TKSoil* soil = Profile.GetLayerMaterial(i)) {
            l.GamDry = soil->SoilGamDry;
            l.GamWet = soil->SoilGamWet;
            l.Phi = soil->SoilPhi;
            l.SoilType = static_cast<std::uint8_t>(soil->SoilSoilType);
            switch (soil->SoilSoilType) {
            case 0:
                l.CoarsenessClass = 0;
                break;
            case 1:
                l.CoarsenessClass = 1;
                break;
            case 2:
            case 6:
                l.CoarsenessClass = 2;
                break;
            case 3:
                l.CoarsenessClass = 3;
                break;
            case 4:
                l.CoarsenessClass = 4;
                break;
            default:
                break; // no class: qc stays unchanged
            }
            // GetCoarsenessFactor looks at D50 for these two classes only.
            if (l.CoarsenessClass == 0 || l.CoarsenessClass == 1) l.D50 = soil->SoilDiameterD50;
        }
    }
}
