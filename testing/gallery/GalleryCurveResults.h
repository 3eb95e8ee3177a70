// The load-settlement figures the gallery draws its curve windows from: the project's first
// bearing-pile type at a made-up verification of pile 5 on CPT-01.
#pragma once

#include <memory>

#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLGlobals.h"
#include "PLLoadSettlementCurveGraph.h"

inline TPLCurveResults GalleryCurveResults(TPLGlobals* Project)
{
    TPLCurveResults r;
    if (Project && Project->BearingPileTypes && Project->BearingPileTypes->Count() > 0)
        r.PileType = std::shared_ptr<TPLBearingPileType>(
            TPLBearingPileType::CreateCopy(&Project->BearingPileTypes->GetType(0)));
    r.Deq = r.PileType ? r.PileType->GetEquivalentBaseDiameter() : 0.25;
    r.CurveClass = 1;
    r.GEO = {820.0, 760.0, 540.0, 420.0, 0.0082};
    r.SLS = {640.0, 760.0, 540.0, 310.0, 0.0051};
    r.PileNameGEO = r.PileNameSLS = "5";
    r.CPTNameGEO = r.CPTNameSLS = "CPT-01";
    return r;
}
