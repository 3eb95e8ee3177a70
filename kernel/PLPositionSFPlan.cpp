/*
 * Creates and copies single foundation plan positions, with Assign handing the derived fields over
 * to CopyFrom.
 */
#include "PLPositionSFPlan.h"

std::unique_ptr<TKObject> TPLPositionSFPlan::NewInstance() const
{
    return std::make_unique<TPLPositionSFPlan>();
}

void TPLPositionSFPlan::CopyFrom(const TPLPositionSFPlan* Source)
{
    if (!Source) return;
    SetName(Source->GetName());
    MatchingFoundationType = Source->MatchingFoundationType;
    MatchingLoad = Source->MatchingLoad;
    MatchingProfile = Source->MatchingProfile;
    NearbySlope = Source->NearbySlope;
    Angle = Source->Angle;
    X = Source->X;
    Y = Source->Y;
}

void TPLPositionSFPlan::Assign(const TKObject& Source)
{
    TKObject::Assign(Source);
    // The cast gives null for an object of another class, and CopyFrom then leaves these fields
    // alone.
    CopyFrom(dynamic_cast<const TPLPositionSFPlan*>(&Source));
}
