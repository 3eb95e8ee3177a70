/*
 * Makes ascending lists of round drawing scales, formats them and picks the one that fits a page.
 * MakeNiceScales checks its input, finds the decade of the start value, then walks through the
 * base values decade by decade. PageFitIndex takes the first value that is large enough, so it
 * relies on the ascending order which MakeNiceScales keeps.
 */
#include "MKNiceScales.h"

#include <cmath>

#include <fmt/format.h>

namespace {

// No decade search runs longer than this (a start of 1e300 needs about 300 steps).
constexpr int kMaxDecadeSteps = 700;

// The negated comparisons also refuse NaN, and equal neighbours fail as well.
bool IsAscendingPositive(const std::vector<double>& base)
{
    if (base.empty()) return false;
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (!(base[i] > 0) || !std::isfinite(base[i])) return false;
        if (i > 0 && !(base[i] > base[i - 1])) return false;
    }
    return true;
}

// Gives 10 for both 5 and 10, and 1 for values of 1 or less.
double SmallestPowerOfTenNotBelow(double value)
{
    double p = 1;
    for (int i = 0; i < kMaxDecadeSteps && p < value; ++i) p *= 10;
    return p;
}

} // namespace

std::vector<double> WithScaleSentinel(const std::vector<double>& base)
{
    std::vector<double> out = base;
    if (!base.empty()) out.push_back(SmallestPowerOfTenNotBelow(base.back()));
    return out;
}

// With base 1, 2, 5 and start 230, P is 10 and V falls from 230 to 2.3 while M rises to 100. The
// values 100 and 200 are too small, so the list starts at 500 and goes on with 1000 and 2000.
std::vector<double> MakeNiceScales(const std::vector<double>& base, int count, double start)
{
    std::vector<double> out;
    if (count < 1 || !IsAscendingPositive(base) || !(start > 0) || !std::isfinite(start)) return out;
    const std::vector<double> b = WithScaleSentinel(base);
    const std::size_t n = base.size();
    const double P = SmallestPowerOfTenNotBelow(base.back());
    if (!(P > base.front())) return out;  // one decade must hold more than b1
    const double Q = 1 / P;
    double V = start, M = 1;
    for (int i = 0; i < kMaxDecadeSteps && b[0] * P <= V; ++i) {
        M *= P;
        V *= Q;
    }
    // Handles a start below the first base value: 0.03 rises to 3 while M falls to 0.01.
    for (int i = 0; i < kMaxDecadeSteps && V < b[0]; ++i) {
        M *= Q;
        V *= P;
    }
    std::size_t i = 0;
    while (i < n && b[i] * M < start) ++i;   // i == n: the sentinel
    while (static_cast<int>(out.size()) < count) {
        const double value = b[i] * M;
        // Very large values overflow to infinity, so the list can end before it has count entries.
        if (!std::isfinite(value)) break;
        // From a start of 700 the sentinel gives 10 x 100 = 1000, and the next decade begins with
        // 1 x 1000. The second 1000 is dropped here.
        if (out.empty() || value > out.back()) out.push_back(value);
        ++i;
        if (i >= n) {
            i = 0;
            M *= P;
        }
    }
    return out;
}

std::string ScaleText(double v)
{
    if (v >= 10) return fmt::format("1 : {:.0f}", v);
    if (v >= 1) {
        // The difference is taken from the integer part, not the nearest integer: 5.005 gives "1 :
        // 5", but 7.995 gives "1 : 8.0".
        if (std::fabs(v - std::trunc(v)) < 0.01) return fmt::format("1 : {:.0f}", v);
        return fmt::format("1 : {:.1f}", v);
    }
    return fmt::format("1 : {:.4f}", v);
}

int PageFitIndex(const std::vector<double>& scales, double pageFit)
{
    for (std::size_t i = 0; i < scales.size(); ++i)
        if (scales[i] >= pageFit) return static_cast<int>(i) + 1;
    // No scale is large enough, so the last one is chosen; an empty list gives 0.
    return static_cast<int>(scales.size());
}
