/*
 * Fits a profile in place to its CPT: the bottom level, or the whole interpreted layering.
 */
#include "PLLayersPageRules.h"

#include "MKCPTData.h"
#include "MKCPTLayers.h"
#include "PLGeometry1D.h"

bool FitProfileBottomToCPT(TPLGeometry1D& Profile, const TKCPTData& CPT)
{
    const int n = Profile.GetLayerCount();
    if (CPT.GetRowCount() == 0 || n == 0)
        return false;
    const double c = CPT.GetBottomLevel();
    const double b = Profile.GetBottomLevel();
    if (b > c || (b < c && c < Profile.GetTopLevel(n - 1))) {
        Profile.SetBottomLevel(c);
        return true;
    }
    return false;
}

bool TakeOverInterpretedLayers(TPLGeometry1D& Profile, TKCPTLayers& Layers)
{
    // Filling comes before the count is checked, so Layers stays changed even when the profile
    // takes nothing over.
    Layers.FillUndeterminedEnds();
    if (Layers.GetLayerCount() > kMaxCalculationLayers)
        return false;
    Profile.AssignLayers(&Layers);
    return true;
}
