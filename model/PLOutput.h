// The output records the calculation kernel hands back: the advised pile tip level of a design
// and the load-settlement curves of the two limit states ("Output" of the kernel document).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TLoadSettlementCurvePoint {
    double Settlement = 0.0;
    double FrTip = 0.0;   // tip resistance
    double Frshaft = 0.0; // shaft resistance
};
using LoadSettlementCurvePointsArr = std::vector<TLoadSettlementCurvePoint>;

struct TPLLoadSettlementCurve {
    LoadSettlementCurvePointsArr Points;
    double WTip = 0.0;
    double FsTotD = 0.0;
    double FrShaft = 0.0;
    double FrTip = 0.0;
    std::string PileTypeName;
    std::string PileName;
    double PileTipLevel = 0.0; // [m]
    std::string ID;            // "1B" or "2"; also the limit state
    std::string CPTName;

    int GetPointCount() const { return static_cast<int>(Points.size()); }
    // New points are zero; a negative count empties the curve.
    void SetPointCount(int Count) { Points.resize(Count > 0 ? static_cast<std::size_t>(Count) : 0); }
};

// The curves of limit states "1B" and "2" (created in that order, freed in the reverse one).
class TPLLoadSettlementCurves {
public:
    TPLLoadSettlementCurves();
    ~TPLLoadSettlementCurves();
    TPLLoadSettlementCurves(const TPLLoadSettlementCurves&) = delete;
    TPLLoadSettlementCurves& operator=(const TPLLoadSettlementCurves&) = delete;

    std::unique_ptr<TPLLoadSettlementCurve> Curve1B;
    std::unique_ptr<TPLLoadSettlementCurve> Curve2;
    // The curve of limit state ID ("1B" or "2", letter case ignored); null for another one.
    TPLLoadSettlementCurve* FindCurve(const std::string& ID) const;
};

struct TPLOutputEsaDesign {
    double NetBearingCapacityAtAdvisedLevel = 0.0;
    double AdvisedPileTipLevel = 0.0; // [m]
};

enum TPLOutputContent : std::uint8_t {
    ocEsaDesign = 1 << 0,
    ocLoadSettlementCurves = 1 << 1,
};

class TPLOutput {
public:
    TPLOutput();
    ~TPLOutput();
    TPLOutput(const TPLOutput&) = delete;
    TPLOutput& operator=(const TPLOutput&) = delete;

    // The parts the output holds (TPLOutputContent bits); empty after creation.
    std::uint8_t Contents = 0;
    bool Has(TPLOutputContent Part) const { return (Contents & Part) != 0; }
    void Include(TPLOutputContent Part) { Contents = static_cast<std::uint8_t>(Contents | Part); }

    std::unique_ptr<TPLLoadSettlementCurves> LoadSettlementCurves;
    std::unique_ptr<TPLOutputEsaDesign> EsaDesign;
};
