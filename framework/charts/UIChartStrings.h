// The chart's own texts: 18 rows of five language slots (0 Dutch, 1 English; 2 to 4 hold the
// English text), chosen by the chart's LanguageOutput. Leading and trailing blanks belong to the texts.
#pragma once

#include <string>

#include "MKLanguage.h"

enum TUIChartMessage : int {
    cmInvalidScaleY = 0,          // Y axis, vertical labels
    cmInvalidY = 1,               // Y axis, first line of the two-line form
    cmScaleY = 2,                 // Y axis, second line
    cmInvalidDateTimeY = 3,       // Y date-time axis, one line
    cmInvalidDateTimeY1 = 4,      // Y date-time axis, three lines
    cmInvalidDateTimeY2 = 5,
    cmInvalidDateTimeY3 = 6,
    cmBelowOneSecondY = 7,        // Y date-time axis, one line
    cmBelowOneSecondY1 = 8,       // Y date-time axis, four lines
    cmBelowOneSecondY2 = 9,
    cmBelowOneSecondY3 = 10,
    cmBelowOneSecondY4 = 11,
    cmInvalidScaleX = 12,
    cmInvalidDateTimeX = 13,
    cmBelowOneSecondX = 14,
    cmDateTimeScaleWidth = 15,    // width estimate of date-time labels in the layout
    cmInvalidWidth = 16,          // width estimate of an invalid axis in the layout
    cmIllegalValue = 17,
};

inline constexpr int kUIChartMessageCount = 18;

// The five-language text of a row; rows outside 0..17 raise EUIChartError.
const TSL& UIChartMessage(int row);
// The row in the given language slot (ELanguageRangeError outside 0..4).
const std::string& UIChartText(int row, int language);
