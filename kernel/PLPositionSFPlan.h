// One shallow-foundation position of the kernel document's foundation plan: every reference to
// another model object (load, foundation type, profile, slope) replaced by that object's name.
#pragma once

#include <memory>
#include <string>

#include "MKObject.h"

class TPLPositionSFPlan : public TKObject {
public:
    std::unique_ptr<TKObject> NewInstance() const override;
    // Name and the seven values of Source; nothing for null.
    void CopyFrom(const TPLPositionSFPlan* Source);
    void Assign(const TKObject& Source) override;

    std::string MatchingLoad;
    std::string MatchingFoundationType;
    double Angle = 0.0;
    double X = 0.0; // [m]
    double Y = 0.0; // [m]
    std::string NearbySlope;
    std::string MatchingProfile;
};
