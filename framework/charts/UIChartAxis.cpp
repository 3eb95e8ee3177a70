/*
 * Turns an axis's range and settings into a series of tick values, kinds and labels.
 * BuildAxisTicks chooses between date-time, time and numeric ticks, and the numeric route splits
 * by scale. The linear and square-root builders take their step from the calculators in
 * UIChartTicks, or from axis.Extension when Extend is set, which therefore has to be filled
 * beforehand. The finished series can be copied into a TTickList, which holds a limited number of
 * entries.
 */
#include "UIChartAxis.h"

#include <algorithm>
#include <cmath>

#include "UIChartUtils.h"

namespace {

TChartTick Major(double v, std::string label, bool forced = false)
{
    return {v, 0, std::move(label), {}, false, forced};
}

void LinearTicks(const TUIChartAxis& a, TAxisTickSeries& s)
{
    const double lo = a.RangeLo, hi = a.RangeHi;
    TLinearTicks t = CalcLinearTicks(s.MinTick, a.TickAutoDistance, hi, lo, a.TickAutoDistance ? 0 : a.TickDistance);
    if (a.Extend) {
        t.First = a.Extension.Lo;
        t.Last = a.Extension.Hi;
        t.Distance = a.Extension.Distance;
        t.Count = std::max(1, a.Extension.Count);
    }
    s.HasDistance = true;
    s.Distance = std::fabs(t.Distance);
    // A zero, NaN or infinite step gives no usable positions, so the series stays without ticks.
    if (!(std::fabs(t.Distance) > 0) || !std::isfinite(t.Distance))
        return;
    const double d = t.Distance;
    const double minorStep = d / t.Count;
    const double dir2 = hi > lo ? 1.0 : -1.0;
    const int decimals = AutoDecimals(a.DecPlace, a.DecPlaceAuto, hi, lo);
    if (a.DecPlaceAuto) {
        s.HasDecimals = true;
        s.Decimals = decimals;
    }
    const bool labels = a.LabelType != ftNoFigs;

    std::size_t majors = 0;
    // Positions are computed as i x d + First rather than by adding d repeatedly, so rounding
    // errors do not build up. The loop ends once the next tick would pass hi by more than 0.1 % of
    // the step. For 0..10 with MinTick 3 the step is 2, which gives 0, 2, 4, 6, 8 and 10.
    for (double i = 0; majors < kMaxMajorTicks; ++i) {
        const double v = i * d + t.First;
        s.Ticks.push_back(Major(v, labels ? LinearTickLabel(v, decimals, lo, hi, false, a.Inscript) : std::string()));
        ++majors;
        if (dir2 * ((i + 1) * d + t.First - hi) > 0.001 * std::fabs(d))
            break;
    }
    if (!a.ShortTicks)
        return;

    // Minor ticks from one step before First up to hi, except where a major tick stands.
    const double spanTol = std::fabs(hi - lo) * 0.001;
    const double stepsToHi = dir2 * (hi - (t.First - d)) / std::fabs(minorStep);
    // Bounds the loop before it starts; the negated test also catches NaN. With 0..10 and a fixed
    // distance of 0.01, Count is 1000 and the minor step 0.00001, about a million steps against a
    // limit of 8000.
    if (!(stepsToHi < double(kMaxMinorTicks) * 4)) {
        s.MinorTicksDropped = true;
        return;
    }
    std::vector<TChartTick> minors;
    for (double j = 0;; ++j) {
        const double w = j * minorStep + (t.First - d);
        const double nearest = std::nearbyint((w - t.First) / d);
        // The index range matters: First - d lies a whole step away too, yet no major tick stands
        // there.
        const bool onMajor = nearest >= 0 && nearest < double(majors) && std::fabs(nearest * d + t.First - w) <= spanTol;
        if (!onMajor && !(dir2 * lo > dir2 * w))
            minors.push_back({w, 1, {}, {}, true, false});
        if (minors.size() > kMaxMinorTicks) {
            s.MinorTicksDropped = true;
            return;
        }
        if (!(std::fabs(minorStep) * 0.001 >= ((j + 1) * minorStep + t.First - d - hi) * dir2))
            break;
    }
    s.Ticks.insert(s.Ticks.end(), minors.begin(), minors.end());
}

void RootTicks(const TUIChartAxis& a, TAxisTickSeries& s)
{
    const double lo = a.RangeLo, hi = a.RangeHi;
    TRootTicks t = CalcRootTicks(s.MinTick, hi, lo);
    if (a.Extend) {
        t.First = a.Extension.Lo;
        t.Last = a.Extension.Hi;
        // On a root axis Extension.Count holds the step between roots, as CalcAxisExtension stores
        // it.
        t.Step = std::max(1, a.Extension.Count);
    }
    s.HasDistance = true;
    s.Distance = 1.0;
    const int decimals = AutoDecimals(a.DecPlace, a.DecPlaceAuto, hi, lo);
    if (a.DecPlaceAuto) {
        s.HasDecimals = true;
        s.Decimals = decimals;
    }
    const double ra = std::nearbyint(std::sqrt(std::max(0.0, t.First)));
    const double rb = std::nearbyint(std::sqrt(std::max(0.0, t.Last)));
    const double dir2 = hi > lo ? 1.0 : -1.0;
    const double step = double(t.Step);
    // Steps through whole roots and squares them. For 0..100 with MinTick 3 the root step is 2, so
    // the ticks are 0, 4, 16, 36, 64 and 100.
    for (double k = 0; s.Ticks.size() < kMaxMajorTicks; k += step) {
        const double r = k * dir2 + ra;
        const double v = r * r;
        s.Ticks.push_back(
            Major(v, a.LabelType != ftNoFigs ? LinearTickLabel(v, decimals, lo, hi, true, a.Inscript) : std::string()));
        if (!(dir2 * rb >= dir2 * ((k + step) * dir2 + ra)))
            break;
    }
}

void LogTicks(const TUIChartAxis& a, TAxisTickSeries& s)
{
    const double lo = a.RangeLo, hi = a.RangeHi;
    const double decades = std::fabs(std::log10(hi / lo));
    // A range below one decade may contain no power of ten, such as 2..8, so it gets linear ticks.
    if (decades < 0.9999999) {
        LinearTicks(a, s);
        return;
    }
    const double smaller = std::min(lo, hi), larger = std::max(lo, hi);
    const bool reversed = hi <= lo;
    const int decimals = AutoDecimalsLog(a.DecPlace, a.DecPlaceAuto, larger, smaller);
    if (a.DecPlaceAuto) {
        s.HasDecimals = true;
        s.Decimals = decimals;
    }
    // Few decades bring in ticks between the powers of ten: with MinTick 3, 1..100 gets them (3 >
    // 2.5) and 1..1000 does not (3 < 3.5).
    const bool intermediate = s.MinTick > decades + 0.5;
    const bool labels = a.LabelType != ftNoFigs;
    // The factor makes a lower end that is itself a power of ten start one decade early, so
    // rounding in log10 cannot skip it. For 1 the base is 0.1, and the test below drops 0.1 to
    // 0.9.
    const double base = std::pow(10.0, FloorInt(std::log10(smaller * 0.99999)));
    double mult = 1;
    do {
        for (int m = 1; m <= (intermediate ? 9 : 1); ++m) {
            const bool major = m == 1 || m == 2 || m == 5;
            if (!major && !a.ShortTicks)
                continue;
            const double decade = base * mult;
            const double v = m * decade;
            if (!(v / 0.99999 > smaller && 0.99999 * v < larger))
                continue;
            TChartTick tick{v, 0, {}, {}, !major, major && reversed};
            if (major && labels)
                tick.Label = LogTickLabel(m, decade, decimals, a.DecPlace, a.DecPlaceAuto, a.Inscript);
            s.Ticks.push_back(std::move(tick));
        }
        mult *= 10;
    } while (!(0.99999 * base * mult > larger) && std::isfinite(mult) && s.Ticks.size() < kMaxMajorTicks);
}

void NumericTicks(const TUIChartAxis& a, TAxisTickSeries& s)
{
    s.Kind = TAxisTickKind::Numeric;
    switch (a.Scale) {
    case asLog10:
        LogTicks(a, s);
        break;
    case asRoot:
        RootTicks(a, s);
        break;
    default:
        LinearTicks(a, s);
        break;
    }
}

}  // namespace

TAxisTickSeries BuildAxisTicks(const TUIChartAxis& a, bool isX, int language)
{
    TAxisTickSeries s;
    s.MinTick = isX ? std::clamp(a.MinTick, 2, 20) : a.MinTick;
    // A Y axis takes this branch even when it is not valid, and DateTimeState then tells the
    // outcome; an invalid X axis ends as Invalid below.
    if (a.LabelType == ftDateTime && (a.Valid || !isX)) {
        s.Kind = TAxisTickKind::DateTime;
        TDateTimeTicks t = CalcDateTimeTicks(a.RangeLo, a.RangeHi, s.MinTick, a.DTFormat, language);
        s.DateTimeState = t.State;
        s.Ticks = std::move(t.Ticks);
        return s;
    }
    if (!a.Valid) {
        s.Kind = TAxisTickKind::Invalid;
        return s;
    }
    if (a.LabelType == ftTime) {
        TTimeTicks t = CalcTimeTicks(a.RangeLo, a.RangeHi, s.MinTick, a.ShortTicks, a.DTFormat);
        if (!t.Declined) {
            s.Kind = TAxisTickKind::Time;
            s.Ticks = std::move(t.Ticks);
            return s;
        }
    }
    NumericTicks(a, s);
    return s;
}

void TTickList::Add(double value, int kind)
{
    // Further entries are ignored silently. A linear series has its major ticks first, so its
    // minor ticks are the first to be lost.
    if (entries_.size() < kCapacity)
        entries_.push_back({value, kind});
}

void TTickList::AddSeries(const TAxisTickSeries& series)
{
    for (const TChartTick& t : series.Ticks)
        Add(t.Value, t.Kind);
}
