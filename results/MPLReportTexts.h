// The texts of the report's chapters and result sections. Each is a TSL with the Dutch and the
// English text (the other slots empty: reports are written in Dutch or English).
#pragma once

#include "MKLanguage.h"

// A report text: Dutch, English, the other slots empty.
inline TSL ReportTSL(const char* Dutch, const char* English)
{
    return {Dutch, English, "", "", ""};
}
// A report text that is the same in Dutch and English.
inline TSL ReportTSL(const char* Both)
{
    return {Both, Both, "", "", ""};
}
