// The texts of the CPT view's windows and the profile pages.
#pragma once

#include "MKLanguage.h"

extern const TSL SPLLevelHeading;           // "Level"
extern const TSL SPLEditCPTValuesCaption;   // "Edit CPT Values"
extern const TSL SPLReducedCPTValuesCaption; // "Reduced CPT Values"
extern const TSL SPLGroundlevelLabel;       // "Groundlevel"
extern const TSL SPLGroundLevelTooLow;      // "Groundlevel may not be lower than first height in CPT!"
extern const TSL SPLExcavationCaption;      // "Excavation"
extern const TSL SPLDistanceTooSmall;       // the Begemann distance below its minimum (%0.2f)
extern const TSL SPLDistanceTooLarge;       // the Begemann distance above its maximum (%0.2f)
extern const TSL SPLExcavationTooHigh;      // the excavation level above the edit's maximum (%0.2f)
extern const TSL SPLLayersPageTooManyLayers;          // more than 100 interpreted layers
