// The rules of the layers page, without a window: the profile's bottom fitted to its CPT, and the
// interpreted layers of a CPT taken over by the profile (at most 100, the calculation's limit).
#pragma once

#include "PLCountLimits.h"
#include "PLGeometry1DWithCPT.h"

class TKCPTData;
class TKCPTLayers;
class TPLGeometry1D;

// The largest number of layers of a profile that can be calculated.
inline constexpr int kMaxCalculationLayers = count_limits::CalculationLayers.Max;

// FitProfileBottomToCPT (the profile's bottom at its CPT's) is the model's rule.

// Undetermined layers at the ends take the material of the nearest determined layer; then, when
// there are at most kMaxCalculationLayers, the profile takes the layers' count, tops, materials and
// bottom. False (the profile unchanged) for more layers.
bool TakeOverInterpretedLayers(TPLGeometry1D& Profile, TKCPTLayers& Layers);
