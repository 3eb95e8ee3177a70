// The rules of the layers page, without a window: the profile's bottom fitted to its CPT, and the
// interpreted layers of a CPT taken over by the profile (at most 100, the calculation's limit).
#pragma once

class TKCPTData;
class TKCPTLayers;
class TPLGeometry1D;

// The largest number of layers of a profile that can be calculated.
inline constexpr int kMaxCalculationLayers = 100;

// With c the CPT's bottom level and b the profile's: b above c moves the bottom down to c; b below
// c moves it up to c when c still lies below the top of the last layer. A CPT without rows or a
// profile without layers changes nothing. True when the bottom moved.
bool FitProfileBottomToCPT(TPLGeometry1D& Profile, const TKCPTData& CPT);

// Undetermined layers at the ends take the material of the nearest determined layer; then, when
// there are at most kMaxCalculationLayers, the profile takes the layers' count, tops, materials and
// bottom. False (the profile unchanged) for more layers.
bool TakeOverInterpretedLayers(TPLGeometry1D& Profile, TKCPTLayers& Layers);
