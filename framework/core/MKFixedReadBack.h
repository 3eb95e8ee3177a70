// Rounding a value as the fixed notation of the project files rounds it, without the text.
#pragma once

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The value a reader gets back from FloatToStrFPoint(Value, ffFixed, Precision, Digits) (and so from
// FormatFloatPointWidth and StrReal(Value, Width, Digits) with Precision 18): Value rounded as that text
// rounds it, bit for bit, in binary where that is exact and through the text where the binary result
// could differ. A value whose text is no plain number (NaN, the infinities) comes back as it is; a value
// that rounds to zero comes back as +0.
//
// Inline, as the loops over a CPT's rows round every value: the binary way here, the text (near a
// half, or beyond the digits the binary way covers) out of line.
namespace fixed_read_back {

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                          1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// Through the text itself; Precision 1..18, Digits 0..18.
double ByText(double value, int precision, int digits);

} // namespace fixed_read_back

inline double FixedReadBack(double value, int precision, int digits)
{
    using fixed_read_back::kPowersOfTen;
    precision = precision < 1 ? 1 : (precision > 18 ? 18 : precision);
    digits = digits < 0 ? 0 : (digits > 18 ? 18 : digits);
    // The text keeps every decimal while the integer digits leave room for them (at most
    // Precision - Digits of them: a value below 10^k has at most k, as 10^k itself is a double); it
    // rounds the shortest decimal form of the value halves away from zero. That form lies within
    // half an ulp of the value, and Value x 10^Digits in binary within half an ulp of the exact
    // product, so the two differ by at most 2^-52 of the product, and the nearest integer N of the
    // product is the text's digits unless the product lies within twice that of a half.
    // N / 10^Digits, both exact, is then divided with one correct rounding, as the reader converts
    // "N x 10^-Digits". A carry to 10^k gives the same value in either notation.
    const double a = std::fabs(value);
    if (precision > digits && a < kPowersOfTen[precision - digits]) {
        const double q = a * kPowersOfTen[digits];
        if (q < 0x1p51) {
            // N found in floating point, without the conversions to and from integers that cost
            // more than all the rest: adding and taking away 2^52 leaves the integer nearest to q,
            // and q - N is exact. Outside the zone around a half it does not matter how a half
            // would round. 0 - N keeps a rounded zero +0.
            const double n = (q + 0x1p52) - 0x1p52;
            if (0.5 - std::fabs(q - n) > q * 0x1p-51 + 0x1p-60) {
                const double sn = value < 0 ? 0.0 - n : n;
                return sn / kPowersOfTen[digits];
            }
        }
    }
    return fixed_read_back::ByText(value, precision, digits);
}

// Two values, each rounded as FixedReadBack rounds it with the same Precision and Digits, bit for
// bit: both at once the binary way where both allow it (with SSE2), else one by one (a CPT row's
// neighbouring columns).
inline void FixedReadBackPair(double* values, int precision, int digits)
{
#if defined(__SSE2__)
    using fixed_read_back::kPowersOfTen;
    const int p = precision < 1 ? 1 : (precision > 18 ? 18 : precision);
    const int d = digits < 0 ? 0 : (digits > 18 ? 18 : digits);
    if (p > d) {
        const __m128d v = _mm_loadu_pd(values);
        const __m128d sign = _mm_set1_pd(-0.0);
        const __m128d a = _mm_andnot_pd(sign, v);
        const __m128d scale = _mm_set1_pd(kPowersOfTen[d]);
        const __m128d q = _mm_mul_pd(a, scale);
        const __m128d shift = _mm_set1_pd(0x1p52);
        const __m128d n = _mm_sub_pd(_mm_add_pd(q, shift), shift);
        const __m128d off = _mm_sub_pd(_mm_set1_pd(0.5), _mm_andnot_pd(sign, _mm_sub_pd(q, n)));
        const __m128d zone = _mm_add_pd(_mm_mul_pd(q, _mm_set1_pd(0x1p-51)), _mm_set1_pd(0x1p-60));
        const __m128d binary = _mm_and_pd(
            _mm_and_pd(_mm_cmplt_pd(a, _mm_set1_pd(kPowersOfTen[p - d])), _mm_cmplt_pd(q, _mm_set1_pd(0x1p51))),
            _mm_cmpgt_pd(off, zone));
        if (_mm_movemask_pd(binary) == 3) {
            const __m128d zero = _mm_setzero_pd();
            const __m128d negative = _mm_cmplt_pd(v, zero);
            const __m128d sn = _mm_or_pd(_mm_and_pd(negative, _mm_sub_pd(zero, n)), _mm_andnot_pd(negative, n));
            _mm_storeu_pd(values, _mm_div_pd(sn, scale));
            return;
        }
    }
#endif
    values[0] = FixedReadBack(values[0], precision, digits);
    values[1] = FixedReadBack(values[1], precision, digits);
}
