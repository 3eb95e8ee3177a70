// Numeric and number-text routines shared by every file reader and writer, the editors and the graphs.
//
// How to use (numbers in files always use "." whatever the user's locale; nothing here reads the C locale):
//
//   Writing a file:
//     FloatToStrFPoint(x, ffFixed, 9, 2)          "-1.24"             fixed, Precision significant digits
//     FormatFloatPointWidth(x, ffFixed, 9, 2)     "     3.14"         the same right-aligned in Precision
//     chars FloatToStrFPoint(x, ffExponent, 15, 4)      "1.00000000000000E+0000" FloatToStrFPoint(x,
//     ffGeneral, 15, 0)       "12.5", "1E20"      shortest, no trailing zeros StrReal(x)
//     " 1.00000000000000E+0000"   the 23-character scientific form StrReal(x, 12) " 2.000E+0007"      the
//     same fitted into 12 characters StrReal(x, 13, 3)                           "        1.250"     fixed,
//     right-aligned, 3 decimals FormatPoint("%4d = number of items", {n})   Pascal-style Format ("%W.Pf",
//     "%.4d", "%s", "%g" ...);
//                                                 NOTE: "%E" follows Format's rules (Precision = total
//                                                 digits, 3 exponent digits); for the 23-character form use
//                                                 StrReal.
//   Reading a file:
//     StrToFloatAnySeparator("1,5")               1.5 ("." or ","), EConvertError for no number
//     TryStrToFloatAnySeparator(text, value)      the same, false instead of the error (value untouched)
//     StrToFloatPoint("12.75") / TryStrToFloatPoint / ParseFloatPoint   strict "." only
//     StrToInt(" 42") / TryStrToInt               decimal integers, EConvertError for no number
//   Screens and reports (the number notation with the process decimal separator):
//     FloatToStrF(x, ffFixed, 9, 2, GetDecimalSeparator()), FormatSep(GetDecimalSeparator(), "%0.3f", {x})
//
// Rounding: every digit-producing routine here rounds halves away from zero, on the shortest decimal text
// that reads back as the same double (so 2.675 written with 2 decimals gives "2.68", as it reads).
// RoundHalfEven gives the integer rounding with halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
//
// The process decimal separator is a plain process setting ("." unless the program sets another one);
// it is read by the routines that say so and never changes the C locale. TDecimalSeparatorScope sets it
// for the duration of an operation and restores it on every exit.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"

// A text that is no number ("'abc' is not a valid floating point value"), a malformed Format pattern.
PYLORA_EXCEPTION(EConvertError, Exception);

// The notations of FloatToStrF.
enum TFloatFormat { ffGeneral, ffExponent, ffFixed };

// ---- The process decimal separator -------------------------------------------------------------------

char GetDecimalSeparator();
void SetDecimalSeparator(char separator);

// Sets the process decimal separator for its lifetime and restores the previous one afterwards.
class TDecimalSeparatorScope {
public:
    explicit TDecimalSeparatorScope(char separator = '.');
    ~TDecimalSeparatorScope();
    TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
    TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

private:
    char saved_;
};

// ---- Formatting --------------------------------------------------------------------------------------

// Value in the given notation with `separator` as decimal separator. Precision (significant digits) is
// limited to 1..18. Digits: decimals for ffFixed (0..18), minimum exponent digits for ffExponent and
// ffGeneral (0..4). ffFixed falls back to ffExponent when the value has more integer digits than
// Precision. NaN gives "NAN", infinities "INF" and "-INF".
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits, char separator);

// FloatToStrF with "." as decimal separator, whatever the locale or the process setting.
std::string FloatToStrFPoint(double value, TFloatFormat format, int precision, int digits);

// FloatToStrFPoint right-aligned with leading blanks in a field of Precision characters.
std::string FormatFloatPointWidth(double value, TFloatFormat format, int precision, int digits);
// The same text appended to Out (a row of numbers made without a string for each).
void AppendFloatPointWidth(std::string& Out, double value, TFloatFormat format, int precision, int digits);

// The text of AppendFloatPointWidth(Out, value, ffFixed, width, digits) written at Out, which has
// room for kFixedFieldRoom characters or width, whichever is more; the end of the text.
constexpr std::size_t kFixedFieldRoom = 80;
char* FormatFixedPointWidth(char* Out, double value, int width, int digits);

namespace numbers_detail {

// Powers of ten and, for a fixed text of N integer digits, the magnitudes below 0.99 x 10^N that
// are written straight from the binary value (see FixedDirectUnits in the source).
inline constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
inline constexpr double kSpans[] = {0.99e0, 0.99e1, 0.99e2, 0.99e3, 0.99e4,
                                    0.99e5, 0.99e6, 0.99e7, 0.99e8, 0.99e9};
inline constexpr std::uint32_t kWholePowers[] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};
extern const char kDigitPairs[201]; // "00" .. "99"

} // namespace numbers_detail

// FormatFixedPointWidth for a field known when compiled (a file's table column): the same text,
// the usual number made without a call, the rest by FormatFixedPointWidth.
template <int Width, int Digits> inline char* FormatFixedPointWidthOf(char* Out, double value)
{
    using namespace numbers_detail;
    static_assert(Digits >= 1 && Digits <= 9 && Width > Digits + 1 && Width <= 18 && Width - Digits <= 9);
    constexpr double scale = kPowers[Digits];
    const double a = std::fabs(value);
    const double x = a * scale;
    if (!(a < kSpans[Width - Digits]) || !(x < 2147483648.0))
        return FormatFixedPointWidth(Out, value, Width, Digits);
    // As FixedDirectUnits: the whole part of a non-negative x below 2^31 is its truncation.
    const std::uint32_t whole = static_cast<std::uint32_t>(x);
    const double fraction = std::fma(a, scale, -static_cast<double>(whole));
    if (std::fabs(fraction - 0.5) < 1e-6 || std::fabs(fraction + 0.5) < 1e-6)
        return FormatFixedPointWidth(Out, value, Width, Digits);
    std::uint32_t units = whole;
    if (fraction > 0.5)
        ++units;
    else if (fraction < -0.5 && units > 0)
        --units;
    // Built from the back in blanks: the field is the last Width characters.
    char buf[24];
    std::memset(buf, ' ', sizeof buf);
    char* const end = buf + sizeof buf;
    char* p = end;
    std::uint32_t decimals = units % kWholePowers[Digits];
    std::uint32_t rest = units / kWholePowers[Digits];
    for (int k = 0; k < Digits / 2; ++k) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (decimals % 100), 2);
        decimals /= 100;
    }
    if constexpr (Digits % 2 != 0) *--p = static_cast<char>('0' + decimals);
    *--p = '.';
    while (rest >= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (rest % 100), 2);
        rest /= 100;
    }
    if (rest >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * rest, 2);
    } else {
        *--p = static_cast<char>('0' + rest);
    }
    if (units != 0 && std::signbit(value)) *--p = '-';
    // At most ten digits, a sign and the separator: a field of 12 or more holds them all.
    if (Width < 12 && end - p > Width) {
        const std::size_t length = static_cast<std::size_t>(end - p);
        std::memcpy(Out, p, length);
        return Out + length;
    }
    std::memcpy(Out, end - Width, static_cast<std::size_t>(Width));
    return Out + Width;
}

// General notation with 15 significant digits and "." ("10", "12.5", "1E20").
std::string FloatToStrPoint(double value);

// The real notation of a Pascal Str(X:Width:Decimals): with Decimals >= 0 fixed notation with that many
// decimals, right-aligned in Width; with Decimals < 0 the scientific form of Width characters: a blank or
// "-", one digit, ".", Width - 9 digits (at least 1, at most 16), "E", the exponent sign and four
// exponent digits. StrReal(1.0) is " 1.00000000000000E+0000". Always ".".
std::string StrReal(double value, int width = 23, int decimals = -1);

// Text read with StrToFloatAnySeparator (no number counts as 0), written again in fixed notation with
// Digits decimals and the process decimal separator.
std::string NormalizeFloatText(std::string_view text, int digits);

// Value rounded to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Non-finite values and values outside the 64-bit range raise EConvertError.
std::int64_t RoundHalfEven(double value);
// Value rounded to the nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
std::int64_t RoundHalfAway(double value);

// The integer text of Value rounded halves to even: "2" for 2.5, "NAN"/"INF"/"-INF" for non-finite
// values; values beyond the 64-bit range are written with all their integer digits.
std::string RoundedIntegerText(double value);

std::string IntToStr(std::int64_t value);

// ---- Pascal-style Format -----------------------------------------------------------------------------

// One argument of FormatPoint / FormatSep.
class TFormatArg {
public:
    enum TKind { kInteger, kUnsigned, kFloat, kText };
    TFormatArg(int v) : kind_(kInteger), int_(v) {}
    TFormatArg(long v) : kind_(kInteger), int_(v) {}
    TFormatArg(long long v) : kind_(kInteger), int_(v) {}
    TFormatArg(unsigned v) : kind_(kUnsigned), uint_(v) {}
    TFormatArg(unsigned long v) : kind_(kUnsigned), uint_(v) {}
    TFormatArg(unsigned long long v) : kind_(kUnsigned), uint_(v) {}
    TFormatArg(double v) : kind_(kFloat), float_(v) {}
    TFormatArg(float v) : kind_(kFloat), float_(v) {}
    TFormatArg(long double v) : kind_(kFloat), float_(static_cast<double>(v)) {}
    TFormatArg(const char* v) : kind_(kText), text_(v ? v : "") {}
    TFormatArg(const std::string& v) : kind_(kText), text_(v) {}
    TFormatArg(std::string_view v) : kind_(kText), text_(v) {}
    TFormatArg(char v) : kind_(kText), isChar_(true), char_(v) {}

    TKind Kind() const { return kind_; }
    std::int64_t Integer() const { return int_; }
    std::uint64_t Unsigned() const { return uint_; }
    double Float() const { return float_; }
    std::string_view Text() const { return isChar_ ? std::string_view(&char_, 1) : text_; }

private:
    TKind kind_;
    std::int64_t int_ = 0;
    std::uint64_t uint_ = 0;
    double float_ = 0.0;
    std::string_view text_;
    bool isChar_ = false;
    char char_ = 0;
};

// Format in the Pascal manner: "%" [index ":"] ["-"] [width] ["." precision] type, "*" for index, width
// or precision taken from an integer argument, "%%" a percent sign. Types (either case):
//   d  integer; precision = minimum digits, zero-filled ("%.4d" of 7 is "0007")
//   u  unsigned integer; x  hexadecimal (upper case), precision = minimum digits
//   e  ffExponent, precision = total significant digits (default 15), at least 3 exponent digits
//   f  ffFixed, precision = decimals (default 2)
//   g  ffGeneral, precision = significant digits (default 15), at least 3 exponent digits
//   n  like f with thousands separators ("," or, with "," as decimal separator, ".")
//   s  text; precision = the most characters taken
// Width right-aligns with blanks ("-" left-aligns). A malformed pattern or an argument of the wrong kind
// raises EConvertError "Format '<pattern>' invalid or incompatible with argument"; a missing argument
// "No argument for format '<pattern>'".
std::string FormatSep(char decimalSeparator, std::string_view format, std::initializer_list<TFormatArg> args);
// FormatSep with "." (files).
std::string FormatPoint(std::string_view format, std::initializer_list<TFormatArg> args);

// ---- Parsing -----------------------------------------------------------------------------------------

// The number in Text with "." or "," as decimal separator: the first occurrence of the separator that
// is not the process one is replaced by the process separator, then the text is converted (leading and
// trailing blanks, optional sign, digits with an optional fraction, optional exponent; no thousands
// separators). No number: EConvertError "'<text after the replacement>' is not a valid floating point
// value". A number beyond the double range is no number; one below it reads as 0.
double StrToFloatAnySeparator(std::string_view text);
// The same; false instead of the error, Value unchanged then.
bool TryStrToFloatAnySeparator(std::string_view text, double& value);

// Strict conversion with "." as the only decimal separator (same grammar, blanks allowed at both ends).
double StrToFloatPoint(std::string_view text);
bool TryStrToFloatPoint(std::string_view text, double& value);
std::optional<double> ParseFloatPoint(std::string_view text);
// The grammar above with an explicit separator and no surrounding blanks allowed.
std::optional<double> ParseFloatExact(std::string_view text, char separator);

// Decimal 32-bit integer: leading and trailing blanks, optional sign, digits. No number or out of range:
// EConvertError "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int& value);

// ---- Numeric routines --------------------------------------------------------------------------------

// Tick values for an axis from Min to Max with about Count intervals. A degenerate range (Max = Min,
// Count = 0, no positive interval, non-finite bounds) gives the single tick Min.
void GetNiceTickValues(int count, std::vector<double>& values, double min, double max);

// Y1 + (X - X1) / (X2 - X1) * (Y2 - Y1), computed in extended precision; the mean of Y1 and Y2 when
// abs(X2 - X1) < 1e-15.
double InterpolateLinear(double x1, double y1, double x2, double y2, double x);

// True with the crossing point when segment 1-2 crosses segment 3-4 (end points included); parallel and
// collinear segments do not cross. X and Y are 0 unless the result is true.
bool IntersectSegments(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4);

double PointDistance(double x1, double y1, double x2, double y2);

// abs(A - B) < abs(Tolerance).
bool SameValueWithin(double a, double b, double tolerance);

// Line split at its first "=", both parts trimmed of blanks and control characters; without "=" Name is
// empty and Value the whole line trimmed.
void SplitNameValueTrimmed(std::string_view line, std::string& name, std::string& value);
