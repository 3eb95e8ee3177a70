// The failures of the soil materials.
#pragma once

#include <string>

#include "MKException.h"

// An index outside its range: a layer number outside 1..500, a point of a stress curve that does
// not exist, a value that does not fit a 32-bit integer field.
PYLORA_EXCEPTION(ESoilRangeError, Exception);
// A soil that cannot join a soil collection ("Soil has no name").
PYLORA_EXCEPTION(ESoilListError, Exception);
// An object of another class where a soil or a stress curve is required.
PYLORA_EXCEPTION(ESoilInvalidCast, Exception);

// The message of every ESoilRangeError.
inline const char* const kSoilRangeErrorText = "Range check error";
// The message of every ESoilInvalidCast.
inline const char* const kSoilInvalidCastText = "Invalid class typecast";
