// The rules of the CPT view and the excavation page, without a window: the axis step of the
// level, qc and stress axes, the level axis common to every profile of a project, the qc axis,
// the qc reduced for an excavation (the columns of the reduced CPT copy), and the lowest
// excavation level that still allows a calculation.
//
//   double step = ChooseAxisStep(3, 20.0, 0.0);                 // 5
//   TPLDepthAxis depth = ComputeDepthAxis(project.Profiles.get());
//   auto reduced = BuildReducedCPT(item, model);                // EExcavationLevelError possible
//   double lowest = ExcavationLowerLimit(model, *project.Profiles, maxDiameter);
#pragma once

#include <memory>
#include <string>
#include "PLFoundationModel.h"

class TKCPTData;
class TPLCPTData;
class TPLGeometry1DWithCPT;
class TPLGeometry1DWithCPTList;
class TPLGlobals;

// The smallest step of the series 1, 2.5, 5 x 10^k (k from -Decimals-1 upwards) for which the
// range Upper - Lower widened by two units of the last decimal holds between 3 and 8 steps (both
// inclusive). 0 when no step is found (Lower above Upper, or numbers out of range).
double ChooseAxisStep(int Decimals, double Upper, double Lower);

// The level axis: tick step and its ends, moved one step beyond the truncated extremes.
struct TPLDepthAxis {
    double Step = 0.0;
    double Top = 0.0;
    double Bottom = 0.0;
};
// Over every item: the highest of the CPT tops, the layer tops and the phreatic levels, and the
// lowest of the CPT bottoms, the lowest layer top less a tenth of the layer range and the phreatic
// levels. All 0 for a null or empty list.
TPLDepthAxis ComputeDepthAxis(const TPLGeometry1DWithCPTList* Profiles);

// A value axis from 0: Step = ChooseAxisStep(3, Maximum, 0), End = (Trunc(Maximum / Step) + 1) x
// Step. Both 0 when no step is found.
struct TPLValueAxis {
    double Step = 0.0;
    double End = 0.0;
};
TPLValueAxis ComputeValueAxis(double Maximum);

// Whether the piles are installed before the excavation, by the named time order of the CPT:
// "Install - CPT - Excavation", "Install - Excavation - CPT" and "CPT - Install - Excavation".
bool IsInstalledBeforeExcavation(int TimeOrderType);

// The excavation values of the CPT view in Reduced, a copy of the item's CPT (densely sampled):
// qc the reduced qc (void above the excavation level), pore pressure the initial effective
// stress, friction the effective stress after the excavation, friction number the unreduced qc.
// Model 1 (tension piles) takes excess pore pressures into the stresses. EExcavationLevelError
// when the whole CPT lies above the excavation level; the rows computed so far stay.
void ComputeReducedValues(const TPLGeometry1DWithCPT& Item, TPLModel Model, TKCPTData& Reduced);
// A fresh copy of the item's CPT, densely sampled, with the excavation values (null without a
// CPT). Reduced receives the copy before the values are computed, so that it holds what was
// computed when EExcavationLevelError is raised.
void BuildReducedCPT(const TPLGeometry1DWithCPT& Item, TPLModel Model, std::unique_ptr<TPLCPTData>& Reduced);

// The lowest excavation level that allows a calculation: bearing piles (model 0) the highest CPT
// bottom of the profiles + 4 x the largest equivalent base diameter (a negative diameter, no
// types, counts as 0); tension piles (model 1) the highest CPT bottom + 2.0 m; other models
// -1.7e308.
double ExcavationLowerLimit(TPLModel Model, const TPLGeometry1DWithCPTList& Profiles, double MaxEquivalentDiameter);
// The whole number next to the limit that the excavation edit is corrected to: Trunc(L) + 1 for a
// positive L, else Trunc(L).
double CorrectedExcavationLevel(double Limit);
// "The excavation level lies too low to perform a valid calculation! \r The lowest level allowed
// is : -23.40 [m] \r The level will be set above that level".
std::string ExcavationLevelTooLowMessage(double Limit);
