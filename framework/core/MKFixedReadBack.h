// Rounding a value as the fixed notation of the project files rounds it, without the text.
#pragma once

// The value a reader gets back from FloatToStrFPoint(Value, ffFixed, Precision, Digits) (and so from
// FormatFloatPointWidth and StrReal(Value, Width, Digits) with Precision 18): Value rounded as that text
// rounds it, bit for bit, in binary where that is exact and through the text where the binary result
// could differ. A value whose text is no plain number (NaN, the infinities) comes back as it is; a value
// that rounds to zero comes back as +0.
double FixedReadBack(double value, int precision, int digits);
