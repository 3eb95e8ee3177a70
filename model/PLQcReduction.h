// The qc values that count for the shaft friction of one profile, as the CPT view shows them:
// built from the CPT, reduced for coarse grain per layer, limited to qc;z;a (high), reduced to
// the minimum over a 1 m window above the low limit, and cut to the positive skin-friction zone.
// Also the excavation level put into a CPT, and the CPT record of a profile.
//
//   TPKGlobalsBP globals;
//   TPKCalculationContainerSupport::FillCPTRecord(0, profile, globals.NewCPTRecord(1), order, false);
//   TPKCalcSupportBP support; support.SetGlobals(&globals);
//   support.GetReducedqcValues(1, cpt, top, bottom, true, 0, steps, qcs, count);
#pragma once

#include <vector>

#include "MKException.h"
#include "PLCalcLayers.h"
#include "PLFoundationModel.h"

class TKCPTData;
class TPLGeometry1D;

PYLORA_EXCEPTION(EExcavationLevelError, Exception);

struct TqcPoint {
    double Level = 0.0; // [m], decreasing through the array
    double Qc = 0.0;    // [MPa]
};
using TqcValues = std::vector<TqcPoint>;

// The largest number of points the arrays of the CPT view hold.
inline constexpr int kMaxQcPoints = 25000;

class TPKSoilProfileUtils {
public:
    // False above the surface level or without layers; otherwise the first layer from the top
    // whose bottom lies at or below Level + 0.0001.
    static bool FindLayer(const SondRec& Record, const SondLayerRec*& Layer, double Level);
};

class TPKReduceqcValuesBP {
public:
    static constexpr double kTolerance = 0.0001; // [m]

    static void BuildQcValues(const TKCPTData& CPT, TqcValues& Values);
    static void ApplyLayerFactors(const TqcValues& Values, const SondRec& Record, TqcValues& Result,
                                  int PileGroup, bool UseLowerFactors);
    static double GetCoarsenessFactor(int LayerClass, int PileGroup, bool UseLowerFactors, double D50);
    static void InsertCrossings(const TqcValues& Values, TqcValues& Result, double Limit);
    static void LimitQc(const TqcValues& Values, TqcValues& Result, double Limit);
    static void ApplyLowLimit(const TqcValues& Values, TqcValues& Result, double Low);
    // The smallest qc of the window grown from point Start until it spans 1 m.
    static double WindowMinimum(const TqcValues& Values, int Start);
    static void CutBetweenLevels(const TqcValues& Values, TqcValues& Result, double Top, double Bottom);
    static void GetReducedValues(const TKCPTData& CPT, const SondRec& Record, TqcValues& Result,
                                 int PileGroup, bool UseLowerFactors, double TopLevel, double BottomLevel,
                                 double Low, double High);

    static bool SameValue(double X, double Y, double Tol) { return X - Y <= Tol && Y - X <= Tol; }
    static bool IsAtOrAbove(double X, double Y, double Tol) { return X > Y || SameValue(X, Y, Tol); }
    static bool IsAtOrBelow(double X, double Y, double Tol) { return X < Y || SameValue(X, Y, Tol); }
    static bool IsBelow(double X, double Y, double Tol) { return !IsAtOrAbove(X, Y, Tol); }
    static bool IsStrictlyBetween(double X, double A, double B)
    {
        return (A < X && X < B) || (B < X && X < A);
    }
    static TqcPoint InterpolateQcAtLevel(const TqcPoint& P1, const TqcPoint& P2, double X);
    static TqcPoint InterpolateLevelAtQc(const TqcPoint& P1, const TqcPoint& P2, double X);
};

class TPKCalcSupportBP {
public:
    // The pile class (0 .. 9) and the shaft class (0 .. 17) of a pile type code.
    static int GetAlphaPClass(int PileType);
    static int GetAlphaSClass(int PileType);

    void SetGlobals(TPKGlobalsBP* Globals) { globals_ = Globals; }
    // Voids the qc of every row above Level and puts a row at Level (two rows when none lies
    // there); the row index at Level. EExcavationLevelError when the CPT ends above Level.
    static int InsertExcavationLevel(TKCPTData& CPT, double Level);
    // The reduced qc values of the CPT with the record in slot Index, as steps and values.
    void GetReducedqcValues(int Index, const TKCPTData& CPT, double TopLevel, double BottomLevel,
                            bool UseLowerFactors, int PileGroup, std::vector<double>& Steps,
                            std::vector<double>& Qcs, int& Count) const;
    // Steps[k] = level of point k - 1 minus level of point k (0 for the first), Qcs[k] = qc; both
    // arrays hold 25000 entries. EPKRangeError for more points.
    static void ConvertToArrays(const TqcValues& Values, std::vector<double>& Steps, std::vector<double>& Qcs,
                                int& Count);

private:
    TPKGlobalsBP* globals_ = nullptr;
};

class TPKCalculationContainerSupport {
public:
    // The record of a profile (its layer materials refreshed first). A record takes every layer a
    // profile holds (kMaxRecordLayers); EPKRangeError for more.
    static void FillCPTRecord(TPLModel Model, TPLGeometry1D& Profile, SondRec& Record, int TimeOrderType,
                              bool OverruleExcavation);
};
