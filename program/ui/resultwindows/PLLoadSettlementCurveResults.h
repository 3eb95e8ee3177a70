// What the load-settlement curve window shows, read from a results dump: the five values of each
// limit state from the verification results, the decisive pile and CPT, and the calculated pile
// type from the dump's input echo (read into a private project root).
//
//   TPLCurveResults r;
//   if (!LoadCurveResults("case.pld", r)) ... "No results available to draw!" ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "PLLoadSettlementCurve.h"

class TPLBearingPileType;

struct TPLCurveResults {
    TPLCurveValues GEO, SLS;
    double Deq = 0.0;
    double PileTipLevelGEO = kNoPileTipLevel;
    double PileTipLevelSLS = kNoPileTipLevel;
    std::uint8_t CurveClass = 0;
    std::string PileNameGEO = "?", PileNameSLS = "?";
    std::string CPTNameGEO = "?", CPTNameSLS = "?";
    std::shared_ptr<TPLBearingPileType> PileType;
    int SuperstructurePileCount = 1;
    bool TensionPile = false;
    // The results come from a stand-in kernel: the window and its output say so.
    bool Standin = false;

    const TPLCurveValues& Values(std::uint8_t LimitState) const { return LimitState == 2 ? SLS : GEO; }
};

// False (R as it was) when the dump does not exist or cannot be read, or when its input echo has
// no bearing-pile or tension-pile type in the calculation control. An empty name becomes "?".
bool LoadCurveResults(const std::string& DumpFileName, TPLCurveResults& R);
