// One axis of the chart: its properties, its transformation, and the series of ticks and labels
// that the axis drawing puts on it (what is drawn where is decided here; the painting only draws).
#pragma once

#include <string>
#include <vector>

#include "UIChartTicks.h"
#include "UIChartTime.h"
#include "UIChartTypes.h"

// The published properties of one axis (X or Y) and the axis state the drawing shares.
struct TUIChartAxis {
    double RangeLo = 0;
    double RangeHi = 10;
    double RangeLoExtended = 0;  // the range as last drawn (extended to whole ticks with Extend)
    double RangeHiExtended = 10;
    TAxisScale Scale = asLinear;
    FigType LabelType = ftNum;
    int DecPlace = 1;
    bool DecPlaceAuto = false;
    int MinTick = 3;
    bool TickAutoDistance = true;
    double TickDistance = 1.0;
    bool ShortTicks = true;
    bool Arrow = false;
    bool Extend = false;
    std::string Inscript;  // at most 15 characters
    std::string Id;        // the axis title, at most 100 characters
    TColor Color = clBlack;
    TUIChartFont FontId;
    TUIChartFont FontLabel;
    TDTLabel DTFormat;
    TAxisExtension Extension;

    // The transformation: pixel = Scale x f(value) + Offset (see TCustomUIChart).
    bool Valid = true;
    double PixelScale = 0;
    double PixelOffset = 0;
};

enum class TAxisTickKind { Numeric, Time, DateTime, Invalid };

// What the axis drawing draws: the ticks in drawing order (every one entered in the tick list),
// and the values it writes back into the properties.
struct TAxisTickSeries {
    TAxisTickKind Kind = TAxisTickKind::Numeric;
    TDateTimeState DateTimeState = TDateTimeState::Ok;  // DateTime: Ok, or the message shown instead
    std::vector<TChartTick> Ticks;
    bool HasDistance = false;  // linear and square-root axes write the distance used back
    double Distance = 0;       // its size
    bool HasDecimals = false;  // automatic decimals write the decimals used back
    int Decimals = 0;
    int MinTick = 3;           // the X axis limits MinTick to 2..20
    bool MinorTicksDropped = false;  // more minor ticks than the axis can show: none are drawn
};

// Upper bounds of the series: a tick distance far below the range would otherwise give millions of
// ticks (and the fixed-distance minor step about the square of that).
inline constexpr std::size_t kMaxMajorTicks = 1000;
inline constexpr std::size_t kMaxMinorTicks = 2000;

// The ticks of an axis. With Extend the tick series of a linear or square-root axis comes from
// axis.Extension (filled by the paint preparation).
TAxisTickSeries BuildAxisTicks(const TUIChartAxis& axis, bool isX, int language = 1);

// The ticks entered for grid lines on tick marks: at most 250 per axis, further ticks are not entered.
struct TTickListEntry {
    double Value = 0;
    int Kind = 0;
};
class TTickList {
public:
    static constexpr std::size_t kCapacity = 250;
    void Clear() { entries_.clear(); }
    void Add(double value, int kind);
    void AddSeries(const TAxisTickSeries& series);
    const std::vector<TTickListEntry>& Entries() const { return entries_; }

private:
    std::vector<TTickListEntry> entries_;
};
