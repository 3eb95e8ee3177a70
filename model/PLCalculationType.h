// The calculation type of a project: a main type and a sub type, stored as their digits in the
// "[CALCULATIONTYPE]" section.
#pragma once

#include <cstdint>

enum TPLMainCalculationType : std::uint8_t {
    ctPreliminaryDesign = 0,
    ctVerification = 1,
};

// Sub types 0 and 1 go with a verification, 2 to 4 with a design of the pile models, 5 and 6 with
// the shallow foundations; 7 and 8, which no dialog sets, are passed on to the kernel.
enum TPLSubCalculationType : std::uint8_t {
    stDesignCalculation = 0,
    stCompleteCalculation = 1,
    stIndicationBearingCapacity = 2,
    stFixedPileTipLevels = 3,
    stPileTipLevelsNetBearingCapacity = 4,
    stOptimizeDimensions = 5,
    stMaximizeVerticalLoads = 6,
};
