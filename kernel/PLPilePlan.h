// The pile plan of the kernel document: one flat record per pile position of the bearing-pile or
// tension-pile model, filled from the positions before the document is written and from the
// document's position elements when it is read.
//
//   TPLPilePlan plan;
//   plan.SetCount(3);                       // three zero records with empty names
//   PalenplanRec rec; plan.GetRecord(0, rec);
//   rec.Name = "P1"; plan.SetRecord(0, rec);
#pragma once

#include <string>
#include <vector>

#include "MKException.h"

// An index outside the plan ("Range check error").
PYLORA_EXCEPTION(EPLPilePlanRangeError, Exception);

struct PalenplanRec {
    std::string Name;
    double PileHeadLevel = 0.0;                 // [m]
    double SurchargeNextToPile = 0.0;           // [kN/m2]
    double DesignValueForLoadLimitState1 = 0.0; // [kN] EQU/STR/GEO
    double DesignValueForLoadLimitState2 = 0.0; // [kN] serviceability
    double XCoordinate = 0.0;                   // [m]
    double YCoordinate = 0.0;                   // [m]
    bool IsEdgePile = false;
    double MaximumLoadTP = 0.0;
    double MinimumLoadTP = 0.0;
    bool UseAlternatingLoads = false;
};

class TPLPilePlan {
public:
    int Count() const { return static_cast<int>(Records.size()); }
    // Records kept at their index; new ones zero with an empty name. A negative count empties.
    void SetCount(int Count);
    // EPLPilePlanRangeError outside 0 .. Count - 1.
    void GetRecord(int Index, PalenplanRec& Rec) const;
    void SetRecord(int Index, const PalenplanRec& Rec);

    std::vector<PalenplanRec> Records;
};
