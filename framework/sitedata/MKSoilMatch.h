// Matching a soil material with the table of characteristic soil values: the characteristic
// values of a table cell written into a soil, with the values derived from them.
//
//   TKNEN9997TableCharacValuesSoilProperties table;
//   auto matches = table.FindCohesionPhiMatches(1, soil.SoilCohesion, soil.SoilPhi);
//   ApplyTableMatch(soil, table, matches.front());     // "Loam, very sandy, stiff"
#pragma once

#include <string>

class TKSoil;
class TKNEN9997TableCharacValuesSoilProperties;

// The soil takes, from value column 1 of the cell the description names, the unit weights, Cp,
// Cs, Cc, Ca, the swelling index, E (times 1000), phi, cohesion and cu, and the soil type of the
// main type; then the porosity, initial void ratio, Cp, Cs 0 and the two ratios are derived (-1
// where a divisor is within 1e-8 of zero). A description the table does not know raises
// ETable1Error and leaves the soil unchanged.
void ApplyTableMatch(TKSoil& soil, const TKNEN9997TableCharacValuesSoilProperties& table,
                     const std::string& description);
