// What the numeric edit accepts and shows, without the edit: the value types, the test of a
// typed text, the conversion of the text into a value and back, and the narrowing of the range
// to what the edit's length and digits can show.
//
// Text uses the decimal separator in force (Separator); exponents are written "E".
#pragma once

#include <string>

enum TValueTypeSet { AsInt = 0, AsFixed = 1, AsExpo = 2, AsGeneral = 3 };

// The settings that decide the range of a numeric edit.
struct TKNumEditRange {
    TValueTypeSet ValueType = AsExpo;
    // AsInt: characters of the number (digits, and the sign of a negative); the float types:
    // the precision handed to the formatting.
    int MaxLength = 12;
    // AsFixed: decimals; AsExpo and AsGeneral: digits of the exponent.
    int MaxDigit = 2;
    double MinValue = 0;
    double MaxValue = 0;
};

// Narrows the range once to what the edit can show (run before the first range check):
//   AsFixed     MaxLength + 1; MaxDigit at most 10 and MaxLength - 2; the bounds within
//               +-(10^(MaxLength - MaxDigit - 1) - 10^-MaxDigit) (the lower one a digit shorter);
//   AsExpo/AsGeneral  MaxDigit at most 4; the bounds within +-10^E, E = min(10^MaxDigit - 1, 4000);
//   floats      MaxLength 3..20, at least 4 with a negative minimum;
//   AsInt       MaxLength 1..9, at least 2 with a negative minimum; the bounds within
//               1 - 10^(MaxLength - 1) .. 10^MaxLength - 1.
void NarrowRange(TKNumEditRange& Range);

// Whether Text may stand in an edit of the type while it is typed: AsInt digits after an
// optional sign, at most 2147483647; AsFixed digits and at most one separator after an optional
// sign; AsExpo and AsGeneral a fixed part, optionally followed by "E" (either case) and at most
// four characters of an integer. The empty text, "+" and "-" are valid.
bool IsValidNumText(TValueTypeSet ValueType, const std::string& Text, char Separator);
// The value of a valid text: 0 for the empty text, "+", "-" and a text that is no number.
double NumTextToValue(TValueTypeSet ValueType, const std::string& Text, char Separator);
// The text an edit shows for Value: AsInt the value rounded (halves to even); AsFixed fixed
// notation with MaxLength significant digits and MaxDigit decimals; AsExpo exponent notation,
// AsGeneral general notation, both with precision MaxLength and MaxDigit exponent digits.
std::string FormatNumValue(TValueTypeSet ValueType, double Value, int MaxLength, int MaxDigit, char Separator);
