// The five-language texts of the planar geometry. The Dutch, German and spare slots hold the
// English words; only the French slot has a translation of its own.
#pragma once

#include <string>

#include "MKLanguage.h"

inline TSL GeometryText(const char* English, const char* French)
{
    return TSL{English, English, English, French, English};
}

// The text of the interface language, with its %d placeholders filled in.
std::string GeometryMessage(const TSL& Text, int A);
std::string GeometryMessage(const TSL& Text, int A, int B);
