/*
 * Fills the undetermined end layers before counting them, so that change stays in Layers even when
 * the profile refuses them.
 */
#include "PLLayersPageRules.h"

#include "MKCPTData.h"
#include "MKCPTLayers.h"
#include "PLGeometry1D.h"

bool TakeOverInterpretedLayers(TPLGeometry1D& Profile, TKCPTLayers& Layers)
{
    Layers.FillUndeterminedEnds();
    if (Layers.GetLayerCount() > kMaxCalculationLayers)
        return false;
    Profile.AssignLayers(&Layers);
    return true;
}
