// The process-wide objects of the soil materials and their lookups.
#pragma once

#include <cstdint>
#include <string>

#include "MKUtils.h"

// The colour of the soil named Name (letter case ignored) in the process-wide soil collection;
// false when there is no collection or no such soil.
bool FindSoilCollectionColor(const std::string& name, TColor& color);
