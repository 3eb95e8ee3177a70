// The five-language texts of the CPT-tip parameters: caption, unit and description of the
// friction ratio and of the cone resistance of a classification borderline point.
#pragma once

#include "MKLanguage.h"

extern const TSL SFrictionRatioCaption;
extern const TSL SFrictionRatioUnit;
extern const TSL SFrictionRatioDescription;
extern const TSL SCPTResistanceCaption;
extern const TSL SCPTResistanceUnit;
extern const TSL SCPTResistanceDescription;
