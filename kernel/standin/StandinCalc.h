// The stand-in kernel's numbers and the result files it writes: the result sections appended to
// the ".pld" (through the results section writer, so every section is what the reader reads),
// the ".plr" intermediate results as text, and the output part of the result document.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "StandinModel.h"

namespace standin {

struct CurvePoint {
    double Settlement = 0.0; // [mm]
    double FrTip = 0.0;      // [kN]
    double FrShaft = 0.0;    // [kN]
};

struct Curve {
    std::string ID; // "1B" or "2"
    std::string PileName;
    std::string CPTName;
    std::string PileTypeName;
    double PileTipLevel = 0.0;
    double FsTotD = 0.0;
    double FrShaft = 0.0;
    double FrTip = 0.0;
    double WTip = 0.0;
    std::vector<CurvePoint> Points;
};

// The output part of the result document.
struct Output {
    bool HasEsaDesign = false;
    double AdvisedPileTipLevel = 0.0;
    double NetBearingCapacityAtAdvisedLevel = 0.0;
    bool HasCurves = false;
    Curve Curve1B;
    Curve Curve2;
};

// Capacities of one pile at one tip level against one CPT.
struct PileResult {
    double Level = 0.0;
    double Rb = 0.0;            // tip [kN]
    double Rs = 0.0;            // shaft [kN]
    double Rc = 0.0;            // Rb + Rs [kN]
    double SettlementULS = 0.0; // [mm]
    double SettlementSLS = 0.0; // [mm]
};

PileResult PileAt(const Cpt& C, const Section& S, double HeadLevel, double TipLevel, double LoadULS,
                  double LoadSLS);

// Calculates the project. Tick(percent) is called often, with values rising from 1 to 99; when it
// answers false the calculation stops and Calculate returns false (nothing written). Otherwise the
// result sections are appended to P.ResultsFile (when P.WriteDumpfile), the intermediate results
// written (when P.WriteIntermediate) and Out filled; failures raise std::exception.
bool Calculate(const Project& P, const std::function<bool(int)>& Tick, Output& Out);

} // namespace standin
