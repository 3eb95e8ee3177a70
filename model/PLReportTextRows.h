// Rows of the report's text tables: the calculation report is printed in Dutch or English, so
// a row holds those two texts and leaves the other language slots empty.
#pragma once

#include "MKLanguage.h"

namespace plreporttexts {

// A row with its Dutch and its English text.
inline TSL DE(const char* dutch, const char* english)
{
    return {dutch, english, "", "", ""};
}

// A row the reports print the same (in English) in both languages.
inline TSL Both(const char* text)
{
    return {text, text, "", "", ""};
}

} // namespace plreporttexts
