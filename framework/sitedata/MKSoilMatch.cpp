/*
 * Fills a soil from one cell of the characteristic values table, then derives porosity, void ratio
 * and compression values from what it has just written, so the table values must be set first.
 */
#include "MKSoilMatch.h"

#include <cmath>

#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSoil.h"

void ApplyTableMatch(TKSoil& soil, const TKNEN9997TableCharacValuesSoilProperties& table,
                     const std::string& description)
{
    using TTable = TKNEN9997TableCharacValuesSoilProperties;
    int main = 0, sub = 0, consistency = 0;
    // Parsing comes before the first write, so a description that raises an error leaves the soil
    // as it was.
    TTable::ParseSoilDescription(description, main, sub, consistency);
    auto value = [&](int parameter) { return table.GetValue(main, sub, consistency, 1, parameter); };
    soil.SoilSoilType = static_cast<decltype(soil.SoilSoilType)>(TTable::MainTypeToSoilType(main));
    soil.SoilGamDry = value(TTable::tpGamDry);
    soil.SoilGamWet = value(TTable::tpGamWet);
    soil.SoilCp1 = value(TTable::tpCp);
    soil.SoilCs1 = value(TTable::tpCs);
    soil.SoilCcIndex = value(TTable::tpCc);
    soil.SoilCa = value(TTable::tpCa);
    soil.SoilCrIndex = value(TTable::tpCsw);
    soil.SoilEModSoil = value(TTable::tpE) * 1000.0;
    soil.SoilPhi = value(TTable::tpPhi);
    soil.SoilCohesion = value(TTable::tpCohesion);
    soil.SoilCu = value(TTable::tpFundrained);

    constexpr double kZero = 1e-8;
    // Dry 18 and wet 20 give n = 2 / 9.81 = 0.204 and e0 = 0.204 / 0.796 = 0.256. When n is about
    // 1, e0 becomes -1, which makes 1 + e0 zero and sends both ratios to -1 as well.
    const double n = (soil.SoilGamWet - soil.SoilGamDry) / 9.81;
    soil.SoilPorosity = n;
    const double e0 = std::fabs(1.0 - n) > kZero ? n / (1.0 - n) : -1.0;
    soil.SoilInitialVoidRatio = e0;
    soil.SoilCp = std::fabs(soil.SoilCrIndex) > kZero ? std::log(10.0) * (1.0 + e0) / soil.SoilCrIndex : -1.0;
    soil.SoilCs = 0.0;
    const bool divisor = std::fabs(1.0 + e0) > kZero;
    soil.SoilRRatio = divisor ? soil.SoilCrIndex / (1.0 + e0) : -1.0;
    soil.SoilCRatio = divisor ? soil.SoilCcIndex / (1.0 + e0) : -1.0;
}
