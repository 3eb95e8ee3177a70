/*
 * Calculates where an axis puts its ticks and how the numbers at them are written. The tick
 * calculators return the first and last position and a step, and CalcAxisExtension uses them to
 * widen a range to whole steps, leaving the result in a TAxisExtension. For labels, a decimals
 * function first yields a count or a special code, which a label function hands to
 * FormatTickNumber before adding the inscript. Linear steps carry the direction of the range, so
 * they are negative on a mirrored axis.
 */
#include "UIChartTicks.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "MKNumbers.h"
#include "MKUtils.h"
#include "UIChartUtils.h"

namespace {

constexpr double kLog2 = 0.3010299956639812;
constexpr double kLog5 = 0.6989700043360189;
// Guard of the short search loops below: each normally runs once or twice.
constexpr int kSearchSteps = 8;

// mult x 10^exponent, computed so that 0.2 and 0.5 come out as the doubles that read as such.
double NiceStep(double mult, double exponent)
{
    return exponent >= 0 ? mult * std::pow(10.0, exponent) : mult / std::pow(10.0, -exponent);
}

std::int64_t ClampedRound(double x)
{
    // Converting NaN or a value beyond the 64-bit range to an integer is undefined, so both cases
    // are caught first.
    if (std::isnan(x))
        return 0;
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(x, -4.0e18, 4.0e18)));
}

}  // namespace

TLinearTicks CalcLinearTicks(int minTicks, bool autoDistance, double hi, double lo, double distance)
{
    TLinearTicks r;
    if (!(std::fabs(distance) > 0) || !std::isfinite(distance))
        autoDistance = true;
    if (hi == lo || !std::isfinite(hi - lo)) {
        r.First = r.Last = lo;
        r.Distance = autoDistance ? 1.0 : distance;
        r.Count = 1;
        return r;
    }
    const double dir = hi > lo ? 1.0 : -1.0;
    minTicks = std::max(1, minTicks);

    // Picks the largest 1, 2 or 5 times a power of ten that does not exceed span / minTicks. For
    // 0..10 and 3 that quotient is 3.33 with log10 0.52, hence 2. A negative logarithm is shifted
    // so that its fraction lies in 0..1: 0.3 has log10 -0.52, t becomes -1.52 and m 0.48, which
    // gives 2 x 10^-1 = 0.2.
    double t = std::log10(std::fabs(hi - lo) / minTicks);
    double m = t - std::trunc(t);
    if (t < 0 && m != 0)
        t -= 1;
    if (m < 0)
        m += 1;
    double mult = 1;
    if (m < kLog2) {
        // Count is the number of minor steps in a major one: 5 of 0.2, 4 of 0.5 or 5 of 1.
        r.Count = 5;
    } else if (m < kLog5) {
        mult = 2;
        r.Count = 4;
    } else {
        mult = 5;
        r.Count = 5;
    }
    if (autoDistance) {
        r.Distance = dir * NiceStep(mult, std::trunc(t));
    } else {
        r.Distance = dir * std::fabs(distance);
        // With a fixed distance Count is the number of steps in the range, 5 for 0..10 by 2. The
        // clamp keeps the cast to int in range.
        const double steps = std::nearbyint(std::fabs((hi - lo) / r.Distance));
        r.Count = static_cast<int>(std::clamp(steps, 1.0, double(INT_MAX)));
    }

    // The first multiple of the step at or beyond lo, and the first at or beyond hi, each within
    // 0.1 % of the step. Ticks are multiples (k x step), so they are computed as such.
    const double d = r.Distance;
    const double tol = std::fabs(d) * 0.001;
    // Starts a step early, because trunc rounds negative quotients toward zero, and then walks
    // forward. For lo 3 and step 2 it tries 0 and 2 and stops at 4.
    double base = std::trunc(lo / d) - 1;
    r.First = base * d;
    for (int i = 0; i < kSearchSteps && tol < dir * (lo - r.First); ++i)
        r.First = ++base * d;
    double k = std::max(0.0, std::floor(dir * (hi - r.First) / std::fabs(d)) - 1);
    r.Last = r.First + k * d;
    for (int i = 0; i < kSearchSteps && tol < dir * (hi - r.Last); ++i)
        r.Last = r.First + ++k * d;
    return r;
}

TRootTicks CalcRootTicks(int minTicks, double hi, double lo)
{
    TRootTicks r;
    r.Distance = 1.0;
    if (hi == lo) {
        r.First = r.Last = lo;
        r.Step = 1;
        return r;
    }
    lo = std::max(lo, 0.0);
    hi = std::max(hi, 0.0);
    // Finds the whole roots inside the range: the smaller end is rounded up, the larger one down.
    // For 2..50 they are 2 and 7, so First is 4 and Last 49.
    double a = std::trunc(std::sqrt(lo));
    double b = std::trunc(std::sqrt(hi));
    double dir = 1;
    if (hi > lo) {
        if (std::fabs(std::sqrt(lo) - a) > 0.0001)
            a += 1;
    } else {
        dir = -1;
        if (std::fabs(std::sqrt(hi) - b) > 0.0001)
            b += 1;
    }
    r.First = a * a;
    r.Last = b * b;
    double n = std::clamp((b - a) * dir + 1, 1.0, 5.0);
    if (minTicks > n)
        n = minTicks;
    // Asking for more ticks makes the step smaller. Integer division rounds down, and a step of 0
    // would not advance, hence the minimum of 1.
    r.Step = std::max<std::int64_t>(1, ClampedRound(dir * (b - a)) / ClampedRound(n));
    return r;
}

void CalcAxisExtension(TAxisScale scale, double& rangeLo, double& rangeHi, bool autoDistance, TAxisExtension& rec,
                       int minTicks)
{
    if (scale == asLinear) {
        // rec.Distance is read as the fixed distance and overwritten with the signed step below.
        // For 3..9.5 with 3 ticks the step is 2 and the first tick 4, so the range becomes 2..10.
        const TLinearTicks t = CalcLinearTicks(minTicks, autoDistance, rangeHi, rangeLo, autoDistance ? 0 : rec.Distance);
        const double d = t.Distance;
        const double dir = rangeHi > rangeLo ? 1.0 : -1.0;
        if (dir * t.First > dir * rangeLo)
            rangeLo = std::fabs(t.First - rangeLo) > 0.001 * std::fabs(d) ? t.First - d : t.First;
        double last = t.Last;
        for (int i = 0; i < kSearchSteps && dir * rangeHi > dir * last && std::fabs(last - rangeHi) > 0.001 * std::fabs(d);
             ++i)
            last += d;
        rangeHi = last;
        rec.Distance = d;
        rec.Count = t.Count;
    } else if (scale == asLog10) {
        // The smaller end goes down to its decade, the larger end up to the next whole power of ten
        // above the smaller one; a mirrored axis stays mirrored.
        const bool mirrored = rangeLo > rangeHi;
        double small = std::min(rangeLo, rangeHi);
        const double large = std::max(rangeLo, rangeHi);
        if (small > 0 && std::isfinite(large)) {
            small = std::pow(10.0, FloorInt(std::log10(small)));
            double p = 10;
            // The tolerance keeps an end that is already a power of ten from gaining a decade
            // through rounding; 3..250 becomes 1..1000. 700 steps are more than the decades a
            // double can span.
            for (int i = 0; i < 700 && (small * p - large) / large <= -1e-10; ++i)
                p *= 10;
            rangeLo = mirrored ? small * p : small;
            rangeHi = mirrored ? small : small * p;
        }
    } else {
        const TRootTicks t = CalcRootTicks(minTicks, rangeHi, rangeLo);
        const double step = double(t.Step);
        const double a = std::trunc(std::sqrt(t.First));
        const double b = std::trunc(std::sqrt(t.Last));
        double l = std::trunc(std::sqrt(std::max(rangeLo, 0.0)));
        double h = std::trunc(std::sqrt(std::max(rangeHi, 0.0)));
        // The first root from `from` upward in steps whose square reaches `target`.
        auto reach = [step](double from, double target) {
            // Starts at least a step short of the target where it can and walks up, so the far end
            // is a whole number of steps from the near one. 2..50 starts at root 1 with step 1 and
            // reaches 8, which makes 1..64.
            double j = std::max(0.0, std::floor((std::sqrt(target) - from) / step) - 1);
            double v = from + j * step;
            for (int i = 0; i < kSearchSteps && v * v < target; ++i)
                v += step;
            return v;
        };
        if (rangeHi > rangeLo) {
            if (rangeLo < t.First)
                l = std::max(0.0, a - 1);
            h = reach(l, rangeHi);
        } else {
            if (rangeHi < t.Last)
                h = std::max(0.0, b - 1);
            l = reach(h, rangeLo);
        }
        rangeHi = h * h;
        rangeLo = l * l;
        rec.Distance = 1.0;
        // RootTicks reads this back as the step between roots.
        rec.Count = static_cast<int>(std::min<std::int64_t>(t.Step, INT_MAX));
    }
    rec.Lo = rangeLo;
    rec.Hi = rangeHi;
}

int AutoDecimals(int decPlace, bool autoDecimals, double a, double b)
{
    if (decPlace != kDecimalsAuto && decPlace != kDecimalsDecades && !autoDecimals)
        return decPlace;
    const double d = std::fabs(a - b);
    if (d >= 1000000 || d <= 0.0001 || !std::isfinite(d))
        return kDecimalsExponent;
    if (d >= 100)
        return 0;
    // Smaller spans get more decimals: a span of 10 gives 1, 1 gives 2 and 0.01 gives 4.
    return 2 - RoundToInt(std::log(d) / 2.5);
}

int AutoDecimalsLog(int decPlace, bool autoDecimals, double a, double b)
{
    // Unlike in AutoDecimals, kDecimalsDecades is passed on here, because LogTickLabel acts on it.
    if (decPlace != kDecimalsAuto && !autoDecimals)
        return decPlace;
    if (a < b)
        std::swap(a, b);
    const double d = a - b;
    if (d >= 1000000 || d <= 0.0001 || !std::isfinite(d))
        return kDecimalsExponent;
    if (b >= 1)
        return 0;
    return 1 - RoundToInt(std::log10(std::fabs(b)));
}

std::string FormatTickNumber(int width, int decimals, int maxLen, double value)
{
    if (!std::isfinite(value))
        return "*****";
    if (decimals < kDecimalsExponent)
        decimals = kDecimalsExponent;
    std::string s;
    if (decimals >= 0) {
        s = TrimSpaces(StrReal(value, width + 2, std::min(decimals, 18)));
        // A value that rounds to zero is written without a sign.
        if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
            s.erase(0, 1);
    }
    const bool tooLong = decimals >= 0 && maxLen >= 2 && s.size() > static_cast<std::size_t>(maxLen);
    const bool exponent = std::fabs(value) >= 100000000 || decimals == kDecimalsExponent || tooLong;
    if (exponent) {
        const int digits = (decimals == kDecimalsExponent || tooLong) ? 3 : std::min(decimals + 1, 18);
        s = TrimSpaces(FloatToStrFPoint(value, ffExponent, digits, 3));
        const std::size_t e = s.find('E');
        if (e != std::string::npos && e + 2 < s.size()) {
            // A three-digit exponent loses its leading zero, so E+008 becomes E+08 and finally
            // (+08). With an exponent of 100 or more the whole text turns into asterisks.
            if (s[e + 2] == '0' && s.size() - (e + 2) == 3) {
                s.erase(e + 2, 1);
            } else {
                s.erase(e + 2, 2);
                s.assign(s.size(), '*');
            }
        }
    }
    // Done last, because the steps above look for a point and an E.
    const char separator = GetDecimalSeparator();
    bool hadExponent = false;
    for (char& c : s) {
        if (c == '.')
            c = separator;
        else if (c == 'E') {
            c = '(';
            hadExponent = true;
        }
    }
    if (hadExponent)
        s += ')';
    return TrimSpaces(s);
}

std::string LinearTickLabel(double value, int decimals, double lo, double hi, bool root, const std::string& inscript)
{
    std::string label;
    // Rounding can leave a tick at zero slightly off; on a wide range such a remainder is written
    // as plain zero.
    if (!root && std::fabs(value) < 0.001 && std::fabs(hi - lo) > 100000) {
        label = decimals == 0 ? std::string("0") : std::string("0") + GetDecimalSeparator() + "0";
    } else {
        const int maxLen = root ? 12 : 10;
        label = Utf8Left(FormatTickNumber(1, decimals, maxLen, value), static_cast<std::size_t>(maxLen));
    }
    return ApplyScaleInscript(label, inscript);
}

std::string LogTickLabel(int mantissa, double decade, int decimals, int decPlace, bool autoDecimals,
                         const std::string& inscript)
{
    std::string label;
    if (decimals == kDecimalsDecades) {
        // Writes the power itself, 3 for 1000; ticks at 2 and 5 times a decade get no number.
        if (mantissa == 1)
            label = FormatTickNumber(1, 0, 10, std::nearbyint(std::log10(decade)));
    } else {
        label = Utf8Left(FormatTickNumber(1, decimals, 10, mantissa * decade), 10);
        const char separator = GetDecimalSeparator();
        // The separator test protects whole numbers: without it 100 would be trimmed to 1. 0.500
        // becomes 0.5, and 20.0 becomes 20.
        if ((decPlace == kDecimalsAuto || autoDecimals) && label.find(separator) != std::string::npos &&
            label.find('(') == std::string::npos) {
            while (!label.empty() && label.back() == '0')
                label.pop_back();
            if (!label.empty() && label.back() == separator)
                label.pop_back();
        }
    }
    return ApplyScaleInscript(label, inscript);
}
