/*
 * Decides which text a numeric edit accepts, converts between text and value, and fits the edit's
 * limits to its width. The checks are lenient on purpose: they judge a text while it is typed, so
 * unfinished forms such as "-" or "1E" pass, and NumTextToValue later turns what is no number into
 * 0. NarrowRange must run once per range, since for AsFixed each run adds 1 to MaxLength.
 */
#include "MKNumEditRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "MKNumbers.h"

namespace {

bool AllDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view WithoutSign(std::string_view s)
{
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    return s;
}

bool IsValidInt(std::string_view s)
{
    const std::string_view digits = WithoutSign(s);
    if (!AllDigits(digits)) return false;
    if (digits.empty()) return true;
    // Leading zeros count too: eleven digits are refused whatever their value, which keeps the
    // conversion below within long long.
    if (digits.size() > 10) return false;
    long long magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // The negative side reaches one further, so "-2147483648" passes while "2147483648" does not.
    // s[0] exists because digits is not empty here.
    return s[0] == '-' ? magnitude <= 2147483648LL : magnitude <= 2147483647LL;
}

bool IsValidFixed(std::string_view s, char separator)
{
    const std::string_view body = WithoutSign(s);
    int separators = 0;
    for (char c : body) {
        if (c == separator)
            ++separators;
        else if (c < '0' || c > '9')
            return false;
    }
    return separators <= 1;
}

bool IsValidExpo(std::string_view s, char separator)
{
    const auto e = s.find_first_of("eE");
    if (e == std::string_view::npos) return IsValidFixed(s, separator);
    const std::string_view exponent = s.substr(e + 1);
    // The four characters include the sign, so "1E-308" passes and "1E-3080" does not.
    return IsValidFixed(s.substr(0, e), separator) && exponent.size() <= 4 && IsValidInt(exponent);
}

double Pow10(int n)
{
    return std::pow(10.0, n);
}

}  // namespace

void NarrowRange(TKNumEditRange& r)
{
    if (r.ValueType == AsFixed) {
        r.MaxLength += 1;
        r.MaxDigit = std::min(r.MaxDigit, 10);
        // Leaves room for the separator and one digit before it.
        r.MaxDigit = std::min(r.MaxDigit, r.MaxLength - 2);
        // With MaxLength 12 and MaxDigit 2 on entry, MaxLength is now 13, so the bounds become
        // 9999999999.99 and -999999999.99, both 13 characters long.
        r.MaxValue = std::min(r.MaxValue, Pow10(r.MaxLength - r.MaxDigit - 1) - Pow10(-r.MaxDigit));
        r.MinValue = std::max(r.MinValue, Pow10(-r.MaxDigit) - Pow10(r.MaxLength - r.MaxDigit - 2));
    }
    if (r.ValueType == AsExpo || r.ValueType == AsGeneral) {
        r.MaxDigit = std::min(r.MaxDigit, 4);
        // Two exponent digits give e = 99, so the bounds become +-1E99.
        const int e = std::min(static_cast<int>(Pow10(r.MaxDigit)) - 1, 4000);
        const double bound = Pow10(e);  // 10^4000 is beyond every double: no narrowing then
        r.MaxValue = std::min(r.MaxValue, bound);
        r.MinValue = std::max(r.MinValue, -bound);
    }
    if (r.ValueType == AsFixed || r.ValueType == AsExpo || r.ValueType == AsGeneral) {
        r.MaxLength = std::max(r.MaxLength, 3);
        if (r.MinValue < 0) r.MaxLength = std::max(r.MaxLength, 4);
        r.MaxLength = std::min(r.MaxLength, 20);
    }
    if (r.ValueType == AsInt) {
        r.MaxLength = std::max(r.MaxLength, 1);
        if (r.MinValue < 0) r.MaxLength = std::max(r.MaxLength, 2);
        r.MaxLength = std::min(r.MaxLength, 9);
        r.MaxValue = std::min(r.MaxValue, Pow10(r.MaxLength) - 1);
        // The sign takes one character: MaxLength 3 allows -99 to 999.
        r.MinValue = std::max(r.MinValue, 1 - Pow10(r.MaxLength - 1));
    }
}

bool IsValidNumText(TValueTypeSet ValueType, const std::string& Text, char Separator)
{
    switch (ValueType) {
    case AsInt: return IsValidInt(Text);
    case AsFixed: return IsValidFixed(Text, Separator);
    case AsExpo:
    case AsGeneral: return IsValidExpo(Text, Separator);
    }
    return false;
}

double NumTextToValue(TValueTypeSet ValueType, const std::string& Text, char Separator)
{
    if (Text.empty() || Text == "+" || Text == "-") return 0;
    if (ValueType == AsInt) {
        int value = 0;
        return TryStrToInt(Text, value) ? value : 0;
    }
    std::string text = Text;
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    const auto value = ParseFloatExact(text, Separator);
    return value && std::isfinite(*value) ? *value : 0;
}

std::string FormatNumValue(TValueTypeSet ValueType, double Value, int MaxLength, int MaxDigit, char Separator)
{
    switch (ValueType) {
    case AsInt:
        if (!std::isfinite(Value)) return "0";
        return IntToStr(RoundHalfEven(std::clamp(Value, -9.2e18, 9.2e18)));
    case AsFixed: return FloatToStrF(Value, ffFixed, MaxLength, MaxDigit, Separator);
    case AsExpo: return FloatToStrF(Value, ffExponent, MaxLength, MaxDigit, Separator);
    case AsGeneral: return FloatToStrF(Value, ffGeneral, MaxLength, MaxDigit, Separator);
    }
    return "";
}
