// Reading a decimal number out of machine text, as std::from_chars does in its general format,
// with a short way for the numbers the files of this system hold.
//
// Most numbers in the files have at most nineteen significant digits and a small exponent
// ("12.3456", "-0.05", "1.23456789012345E+0003"). Such a number is m * 10^k with m an integer of
// at most 2^53 and |k| <= 22: m and 10^|k| are exact doubles, so one multiplication or division
// gives the correctly rounded value, the same bits std::from_chars gives. Every other text
// (more digits, a large exponent, "inf", "nan", no digit at all) goes to std::from_chars itself.
// The result (value, end pointer, error) is therefore always that of std::from_chars.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace mkdecimal {

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool IsDigitChar(char c)
{
    return static_cast<unsigned char>(c - '0') < 10u;
}

// Takes the digits from P on into Mantissa (which wraps past nineteen digits); the end of them.
inline const char* AppendDigits(const char* P, const char* Last, std::uint64_t& Mantissa)
{
    std::uint64_t m = Mantissa;
    for (; P < Last; ++P) {
        const unsigned digit = static_cast<unsigned char>(*P) - unsigned{'0'};
        if (digit > 9u) break;
        m = m * 10u + digit;
    }
    Mantissa = m;
    return P;
}

} // namespace mkdecimal

// The number at [First, Last): std::from_chars(First, Last, Value) in its result.
inline std::from_chars_result ScanDecimal(const char* First, const char* Last, double& Value)
{
    using mkdecimal::IsDigitChar;
    const char* p = First;
    const bool negative = p < Last && *p == '-';
    if (negative) ++p;
    // Digits are counted by the distance they span: leading zeros first (no significant digit
    // yet), then every digit of the mantissa. Past nineteen significant digits the mantissa
    // wraps, but such a number goes to from_chars below.
    std::uint64_t mantissa = 0;
    const char* const integerStart = p;
    while (p < Last && *p == '0')
        ++p;
    const char* significantStart = p;
    p = mkdecimal::AppendDigits(p, Last, mantissa);
    std::ptrdiff_t significant = p - significantStart;
    std::ptrdiff_t digits = p - integerStart;
    std::ptrdiff_t fraction = 0; // digits after the point
    if (p < Last && *p == '.') {
        ++p;
        const char* const fractionStart = p;
        if (significant == 0)
            while (p < Last && *p == '0')
                ++p;
        significantStart = p;
        p = mkdecimal::AppendDigits(p, Last, mantissa);
        significant += p - significantStart;
        fraction = p - fractionStart;
        digits += fraction;
    }
    if (digits == 0 || significant > 19) return std::from_chars(First, Last, Value);
    std::ptrdiff_t scale = -fraction; // the power of ten of the mantissa's last digit
    if (p < Last && (*p == 'e' || *p == 'E')) {
        // An exponent counts only with at least one digit; "1e" and "1e+" end before the "e".
        const char* q = p + 1;
        bool expNegative = false;
        if (q < Last && (*q == '+' || *q == '-')) expNegative = *q++ == '-';
        if (q < Last && IsDigitChar(*q)) {
            int exponent = 0;
            int expDigits = 0;
            while (q < Last && IsDigitChar(*q)) {
                if (exponent != 0 || *q != '0') {
                    if (++expDigits > 4) return std::from_chars(First, Last, Value);
                    exponent = exponent * 10 + (*q - '0');
                }
                ++q;
            }
            scale += expNegative ? -exponent : exponent;
            p = q;
        }
    }
    double v;
    if (mantissa == 0) {
        v = 0.0;
    } else {
        if (mantissa > (std::uint64_t{1} << 53) || scale < -22 || scale > 22)
            return std::from_chars(First, Last, Value);
        v = static_cast<double>(mantissa);
        if (scale < 0)
            v /= mkdecimal::kExactPowersOfTen[-scale];
        else
            v *= mkdecimal::kExactPowersOfTen[scale];
    }
    Value = negative ? -v : v;
    return {p, std::errc()};
}
