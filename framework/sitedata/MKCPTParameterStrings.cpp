/*
 * Defines the caption, unit and description texts, each built by repeating one literal in all five
 * language slots, so switching language changes nothing.
 */
#include "MKCPTParameterStrings.h"

namespace {

constexpr TSL All(const char* text)
{
    return TSL{text, text, text, text, text};
}

} // namespace

const TSL SFrictionRatioCaption = All("Friction ratio (fr)");
const TSL SFrictionRatioUnit = All("%");
const TSL SFrictionRatioDescription = All("Friction ratio");
const TSL SCPTResistanceCaption = All("CPT resistance (qc)");
const TSL SCPTResistanceUnit = All("MPa");
const TSL SCPTResistanceDescription = All("CPT resistance");
