// Tick series and number labels of the chart's numeric axes: nice linear steps of 1, 2 and 5
// times a power of ten, squares of integers on square-root axes, decades on logarithmic axes, the
// extension of a range to whole ticks, the automatic choice of decimals and the tick label text.
#pragma once

#include <cstdint>
#include <string>

#include "UIChartTypes.h"

// Decimals of tick labels: 0..6 fixed; -1 exponent notation; -2 automatic; -3 automatic, and on
// logarithmic axes labels only at the decades showing the exponent alone.
inline constexpr int kDecimalsExponent = -1;
inline constexpr int kDecimalsAuto = -2;
inline constexpr int kDecimalsDecades = -3;

struct TLinearTicks {
    double First = 0;
    double Last = 0;
    int Count = 1;        // minor subdivisions of one step (Auto), or the number of steps (fixed distance)
    double Distance = 0;  // signed: negative on a reversed range
};

// The linear tick series of lo..hi with at least minTicks intervals. With autoDistance off the given
// distance (its size; the sign follows the range) is used; a distance that is not > 0 falls back to
// the automatic one.
TLinearTicks CalcLinearTicks(int minTicks, bool autoDistance, double hi, double lo, double distance);

struct TRootTicks {
    double First = 0;  // a squared
    double Last = 0;   // b squared
    std::int64_t Step = 1;
    double Distance = 1.0;
};

// The square-root tick series: squares of a, a +- Step, ... up to b.
TRootTicks CalcRootTicks(int minTicks, double hi, double lo);

// The range of an axis extended to whole ticks (AxisExtendX / AxisExtendY).
struct TAxisExtension {
    double Lo = 0;
    double Hi = 0;
    double Distance = 0;
    int Count = 0;
};

// Extends rangeLo / rangeHi in place; rec.Distance is the input distance when autoDistance is off.
void CalcAxisExtension(TAxisScale scale, double& rangeLo, double& rangeHi, bool autoDistance, TAxisExtension& rec,
                       int minTicks);

// Decimals of linear and square-root labels.
int AutoDecimals(int decPlace, bool autoDecimals, double a, double b);
// Decimals of logarithmic labels.
int AutoDecimalsLog(int decPlace, bool autoDecimals, double a, double b);

// The label text of a value: fixed notation with `decimals` decimals, or exponent notation "1.23(+07)"
// when |value| >= 1e8, decimals = -1 or the fixed text is longer than maxLen (>= 2); exponents of 100 and
// more give a row of asterisks. The decimal separator is the process one.
std::string FormatTickNumber(int width, int decimals, int maxLen, double value);

// The label of a tick of a linear (root = false) or square-root axis of the range lo..hi.
std::string LinearTickLabel(double value, int decimals, double lo, double hi, bool root, const std::string& inscript);
// The label of a major tick of value mantissa x decade on a logarithmic axis; decPlace and autoDecimals
// are the axis's properties, decimals the value of AutoDecimalsLog.
std::string LogTickLabel(int mantissa, double decade, int decimals, int decPlace, bool autoDecimals,
                         const std::string& inscript);
