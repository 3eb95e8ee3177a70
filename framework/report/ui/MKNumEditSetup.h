// Numeric edits set up from a parameter definition: value type, length, decimals, limits,
// initial value and hint, all from the registry of parameters.
#pragma once

#include <string_view>

#include "MKNumEditRules.h"
#include "MKParameters.h"

class TNumEdit;

// The edit value type of a parameter format type ("d" AsInt, "f" AsFixed, "e" AsExpo, "g"
// AsGeneral, anything else AsInt).
TValueTypeSet ParameterTypeToValueType(TParameterValueType type);

// Configures `edit` from the definition `name`; an unknown name raises the registry's error.
void SetupNumEditFromParameter(const TKParameters& parameters, TNumEdit& edit, std::string_view name);
