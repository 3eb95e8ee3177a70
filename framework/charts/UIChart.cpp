/*
 * Holds the state of a chart: axis ranges, legend entries and a list of plot commands, and
 * converts between world values and plot pixels. Setters store a value, limit or refuse bad ones,
 * and then ask for a repaint through callbacks, mostly only while automatic redraw or design mode
 * is on. The transform is kept as a scale and offset per axis, which CalculateScaling derives from
 * the ranges and the plot size. For a drawing, PrepareAxisExtension widens the ranges and
 * RestoreRanges puts them back afterwards, so the two are called as a pair. The plot methods only
 * append to the list and draw nothing themselves.
 */
#include "UIChart.h"

#include <algorithm>
#include <cmath>

#include "UIChartStrings.h"
#include "UIChartUtils.h"

namespace {

constexpr double kPixelLimit = 2147483647.0;

// The natural logarithm serves the base-10 axis too, because positions depend on ratios of
// logarithms. For a range of 1 to 1000 over 300 pixels, the value 10 lands at 300 * ln 10 / ln
// 1000 = 100.
double ScaleFunction(TAxisScale scale, double v)
{
    switch (scale) {
    case asLog10:
        return std::log(v);
    case asRoot:
        return std::sqrt(v);
    default:
        return v;
    }
}

// Decides whether an axis can be mapped at all. The comparisons are written as !(x > 0) so that
// NaN fails them too. A range may run downwards, but its ends must differ by at least 1e-30, and a
// linear axis with fixed ticks needs a positive tick distance.
bool ScaleValid(const TUIChartAxis& a)
{
    if (a.Scale == asLog10) {
        if (!(a.RangeHi > 0 && a.RangeLo > 0) || a.LabelType == ftDateTime)
            return false;
    } else if (a.Scale == asRoot) {
        if (!(a.RangeHi >= 0 && a.RangeLo >= 0) || a.LabelType == ftDateTime)
            return false;
    } else if (!a.TickAutoDistance && !(a.TickDistance > 0)) {
        return false;
    }
    return std::fabs(a.RangeHi - a.RangeLo) >= 1e-30;
}

}  // namespace

TCustomUIChart::TCustomUIChart()
{
    // The list starts with one blank command, because Append fills the last element and needs one
    // to exist.
    commands_.emplace_back();
    // These callbacks hold the address of this object, so they are valid only as long as it stays
    // where it is.
    backGroundImg_.OnChange = [this] { Changed(); };
    x_.DTFormat.OnChange = [this] { Changed(); };
    y_.DTFormat.OnChange = [this] { Changed(); };
    CalculateScaling(PlotLeft, PlotTop, PlotWidth, PlotHeight);
}

TCustomUIChart::~TCustomUIChart()
{
    // Set first, so that LayoutLegend no longer calls its callback while the chart is being taken
    // down.
    Destroying = true;
    bandActive_ = false;
    dragging_ = false;
}

// ---- Size and plot area -----------------------------------------------------------------------------

void TCustomUIChart::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    height_ = std::max(height, tRim_ + bRim_ + axisRimY_ + 20);
    width_ = std::max(width, lRim_ + rRim_ + axisRimX_ + 20);
}

int TCustomUIChart::PlotBitmapWidth() const
{
    // Changing a rim through SetRim does not enforce the minimum size of SetBounds again, so the
    // difference can turn negative and is cut off at zero.
    return std::max(0, width_ - lRim_ - rRim_ - shadowWidth_ - axisRimY_ + 1);
}

int TCustomUIChart::PlotBitmapHeight() const
{
    return std::max(0, height_ - tRim_ - bRim_ - shadowWidth_ - axisRimX_ + 1);
}

void TCustomUIChart::SetPlotArea(int left, int top, int width, int height)
{
    PlotLeft = left;
    PlotTop = top;
    PlotWidth = width;
    PlotHeight = height;
    CalculateScaling(left, top, width, height);
}

void TCustomUIChart::SetOutputRect(int left, int top, int width, int height)
{
    OutputLeft = left;
    OutputTop = top;
    OutputWidth = width;
    OutputHeight = height;
}

// ---- Transforms -------------------------------------------------------------------------------------

void TCustomUIChart::UpdateAxisValidity()
{
    x_.Valid = ScaleValid(x_);
    y_.Valid = ScaleValid(y_);
}

// Derives scale and offset so that pixel = PixelScale * f(value) + PixelOffset. For 0 to 10 over
// 200 pixels across, the scale is 20 and the offset 0. Vertically over 100 pixels the scale is -10
// and the offset 100, so 10 lies at the top (0) and 0 at the bottom (100).
void TCustomUIChart::ScaleAxis(TUIChartAxis& a, int size, bool vertical)
{
    const double span = ScaleFunction(a.Scale, a.RangeHi) - ScaleFunction(a.Scale, a.RangeLo);
    if (size > 0 && a.Valid && span != 0 && std::isfinite(span)) {
        if (vertical) {
            a.PixelScale = -size / span;
            a.PixelOffset = size * ScaleFunction(a.Scale, a.RangeHi) / span;
        } else {
            a.PixelScale = size / span;
            a.PixelOffset = -size * ScaleFunction(a.Scale, a.RangeLo) / span;
        }
    } else {
        // Without a usable range or size every value maps to the middle of the axis, and AxisWorld
        // recognises the zero scale.
        a.PixelScale = 0;
        a.PixelOffset = size / 2.0;
    }
}

void TCustomUIChart::CalculateScaling(int /*left*/, int /*top*/, int width, int height)
{
    // Validity has to be refreshed first, since ScaleAxis reads the stored Valid flag.
    UpdateAxisValidity();
    ScaleAxis(x_, width, false);
    ScaleAxis(y_, height, true);
}

int TCustomUIChart::AxisPixel(const TUIChartAxis& a, double v, bool vertical) const
{
    if (!a.Valid)
        return RoundToInt(a.PixelOffset);
    // Where the values outside a logarithmic or square-root domain go: the end of the small values.
    const double farSide = vertical ? OutputHeight : OutputWidth;
    const bool ascending = a.RangeHi >= a.RangeLo;
    // Pixels count down from the top, so on an ascending vertical axis the small values end at the
    // output height, and on an ascending horizontal one at 0; a descending range swaps the two.
    const double smallEnd = vertical ? (ascending ? farSide : 0.0) : (ascending ? 0.0 : farSide);
    double p;
    if (std::isnan(v))
        p = smallEnd;
    else if (a.Scale == asLog10)
        p = v > 1e-30 ? std::log(v) * a.PixelScale + a.PixelOffset : smallEnd;
    else if (a.Scale == asRoot)
        p = v >= 0 ? std::sqrt(v) * a.PixelScale + a.PixelOffset : smallEnd;
    else
        p = a.PixelScale * v + a.PixelOffset;
    // Keeps the value within what an int can hold before it is rounded, for points far outside the
    // range.
    return RoundToInt(std::clamp(p, -kPixelLimit, kPixelLimit));
}

void TCustomUIChart::WorldToPixel(double x, double y, int& px, int& py) const
{
    px = AxisPixel(x_, x, false);
    py = AxisPixel(y_, y, true);
}

// The inverse of AxisPixel: undo the offset and scale, then the logarithm or root. A flat or
// invalid axis, an overflowing exponential and a position below the start of the root scale all
// give 0, so callers get a finite number instead of an error.
double TCustomUIChart::AxisWorld(const TUIChartAxis& a, int pixel) const
{
    if (!a.Valid || a.PixelScale == 0)
        return 0;
    const double s = (pixel - a.PixelOffset) / a.PixelScale;
    switch (a.Scale) {
    case asLog10: {
        const double v = std::exp(s);
        return std::isfinite(v) ? v : 0;
    }
    case asRoot:
        return s >= 0 ? s * s : 0;
    default:
        return s;
    }
}

void TCustomUIChart::PixelToWorld(int px, int py, double& x, double& y) const
{
    x = AxisWorld(x_, px);
    y = AxisWorld(y_, py);
}

void TCustomUIChart::ApplyAxisWriteBack(bool isX, const TAxisTickSeries& s)
{
    TUIChartAxis& a = isX ? x_ : y_;
    // Written straight to the fields, because SetTickDistance and SetDecPlace ignore new values
    // while their automatic mode is on.
    if (s.HasDistance)
        a.TickDistance = s.Distance;
    if (s.HasDecimals)
        a.DecPlace = s.Decimals;
    if (isX)
        a.MinTick = s.MinTick;
}

void TCustomUIChart::PrepareAxisExtension()
{
    // Saved before anything is extended. A second call without RestoreRanges in between would save
    // the extended ranges as the user's own.
    savedLoX_ = x_.RangeLo;
    savedHiX_ = x_.RangeHi;
    savedLoY_ = y_.RangeLo;
    savedHiY_ = y_.RangeHi;
    UpdateAxisValidity();
    for (TUIChartAxis* a : {&x_, &y_}) {
        if (a->Extend && a->Valid && a->LabelType != ftDateTime) {
            a->Extension.Distance = a->TickDistance;
            CalcAxisExtension(a->Scale, a->RangeLo, a->RangeHi, a->TickAutoDistance, a->Extension, a->MinTick);
            a->TickDistance = std::fabs(a->Extension.Distance);
        }
        // Filled for both axes, so an axis that was not extended reports its plain range here.
        a->RangeLoExtended = a->RangeLo;
        a->RangeHiExtended = a->RangeHi;
    }
    CalculateScaling(PlotLeft, PlotTop, PlotWidth, PlotHeight);
}

// Puts back the ranges only; a TickDistance taken over from the extension stays. SetRange or
// SetRim afterwards computes the transform from the plain ranges until the next
// PrepareAxisExtension.
void TCustomUIChart::RestoreRanges()
{
    x_.RangeLo = savedLoX_;
    x_.RangeHi = savedHiX_;
    y_.RangeLo = savedLoY_;
    y_.RangeHi = savedHiY_;
    // The transformation of the drawing (from the extended ranges) stays in force, so that the
    // mouse converts positions as the chart shows them.
    UpdateAxisValidity();
}

// ---- Repaint rule -----------------------------------------------------------------------------------

void TCustomUIChart::Changed()
{
    if (autoRedraw_ || Designing)
        Invalidate();
}

void TCustomUIChart::Invalidate()
{
    if (OnInvalidate)
        OnInvalidate();
}

void TCustomUIChart::PaintNow()
{
    if (OnPaintNow)
        OnPaintNow();
}

void TCustomUIChart::LayoutLegend()
{
    if (!Destroying && OnLegendLayout)
        OnLegendLayout();
}

void TCustomUIChart::LayoutAndInvalidate()
{
    // The legend is laid out before the repaint is requested, so the paint finds it in its new
    // place.
    if (autoRedraw_ || Designing) {
        LayoutLegend();
        Invalidate();
    }
}

// ---- Setters ----------------------------------------------------------------------------------------

void TCustomUIChart::SetRim(int& rim, int value)
{
    // rim refers to the member itself, so one function serves all the rims. The transform is
    // renewed even when automatic redraw is off.
    rim = value;
    CalculateScaling(PlotLeft, PlotTop, PlotWidth, PlotHeight);
    Changed();
}

void TCustomUIChart::SetShadowWidth(int v)
{
    SetRim(shadowWidth_, std::clamp(v, 0, 32));
}

void TCustomUIChart::SetRange(double& field, double value)
{
    field = value;
    CalculateScaling(PlotLeft, PlotTop, PlotWidth, PlotHeight);
    Changed();
}

void TCustomUIChart::SetBackGroundImg(const TBakGndImg& value)
{
    // Copied property by property, which leaves the OnChange handler from the constructor alone.
    // The path flag is on while the name is set and takes the source's value only after that; keep
    // this order.
    backGroundImg_.SetIncludePath(true);
    backGroundImg_.SetName(value.Name());
    backGroundImg_.SetIncludePath(value.IncludePath());
    backGroundImg_.SetFillMode(value.FillMode());
    Changed();
}

void TCustomUIChart::SetInscript(TUIChartAxis& axis, const std::string& value)
{
    axis.Inscript = Utf8Left(value, 15);
    if (autoRedraw_ || Designing)
        PaintNow();
}

void TCustomUIChart::SetIdAbscissa(const std::string& v)
{
    Store(x_.Id, Utf8Left(v, 100));
}

void TCustomUIChart::SetIdOrdinate(const std::string& v)
{
    Store(y_.Id, Utf8Left(v, 100));
}

void TCustomUIChart::SetDTXFormat(const TDTLabel& v)
{
    x_.DTFormat.Assign(v);
    Changed();
}

void TCustomUIChart::SetDTYFormat(const TDTLabel& v)
{
    y_.DTFormat.Assign(v);
    Changed();
}

void TCustomUIChart::SetDecPlace(TUIChartAxis& axis, int value)
{
    // Ignored in automatic mode, so switch that off before setting a fixed number.
    if (axis.DecPlaceAuto)
        return;
    Store(axis.DecPlace, std::clamp(value, -3, 6));
}

void TCustomUIChart::SetDecPlaceAuto(TUIChartAxis& axis, bool value)
{
    axis.DecPlaceAuto = value;
    // Automatic mode starts from zero or more decimals: a fixed setting of -2 becomes 0.
    if (value && axis.DecPlace < 0)
        axis.DecPlace = 0;
    Changed();
}

void TCustomUIChart::SetMinTick(TUIChartAxis& axis, int value)
{
    Store(axis.MinTick, std::clamp(value, 2, 10));
}

void TCustomUIChart::SetTickDistance(TUIChartAxis& axis, double value)
{
    // Ignored in automatic mode. The value is stored unchecked, but zero or less makes ScaleValid
    // reject a linear axis with fixed ticks.
    if (axis.TickAutoDistance)
        return;
    Store(axis.TickDistance, value);
}

void TCustomUIChart::SetShortTicks(TUIChartAxis& axis, bool value)
{
    if (axis.ShortTicks == value)
        return;
    Store(axis.ShortTicks, value);
}

void TCustomUIChart::SetGridStyle(GridStyleType v)
{
    if (v == gsMajorStyle)
        throw EUIChartError(UIChartText(cmIllegalValue, languageOutput_));
    Store(gridStyle_, v);
}

void TCustomUIChart::SetGridDx(double v)
{
    // Zero is dropped silently and the previous distance stays.
    if (v != 0)
        Store(gridDx_, v);
}

void TCustomUIChart::SetGridDy(double v)
{
    if (v != 0)
        Store(gridDy_, v);
}

// ---- Legend -----------------------------------------------------------------------------------------

void TCustomUIChart::SetLegend(TLegend v)
{
    legend_ = v;
    // Removing the legend asks for a repaint even when automatic redraw is off.
    if (v == lpNone)
        Invalidate();
    LayoutLegend();
    Changed();
}

void TCustomUIChart::SetLegendTitle(const std::string& v)
{
    legendTitle_ = v;
    LayoutAndInvalidate();
}

void TCustomUIChart::SetAutoFit(bool v)
{
    autoFit_ = v;
    LayoutLegend();
    Changed();
}

void TCustomUIChart::SetLegendAutoFit(bool v)
{
    legendAutoFit_ = v;
    LayoutAndInvalidate();
}

void TCustomUIChart::SetLegendMarkerCount(int v)
{
    legendMarkerCount_ = std::max(1, v);
    LayoutAndInvalidate();
}

void TCustomUIChart::SetLegendBorderOffset(int v)
{
    legendBorderOffset_ = std::max(0, v);
    LayoutAndInvalidate();
}

void TCustomUIChart::SetLegendWidth(int v)
{
    legendWidth_ = v;
    LayoutAndInvalidate();
}

void TCustomUIChart::SetLegendHeight(int v)
{
    legendHeight_ = std::max(0, v);
    LayoutAndInvalidate();
}

void TCustomUIChart::SetLegendTop(int v)
{
    legendTop_ = std::max(0, v);
    LayoutAndInvalidate();
}

void TCustomUIChart::SetLegendLeft(int v)
{
    legendLeft_ = std::max(0, v);
    LayoutAndInvalidate();
}

void TCustomUIChart::SetLegendCount(int v)
{
    // A count out of range is ignored without an error. Raise the count before filling entries,
    // because the entry setters accept only indexes from 1 up to it.
    if (v >= 0 && v <= kLegendEntryCount)
        legendCount_ = v;
    LayoutLegend();
}

void TCustomUIChart::SetLegendColumns(int v)
{
    if (v >= 1 && v <= 5)
        Store(legendColumns_, v);
}

void TCustomUIChart::CheckLegendIndex(int index) const
{
    if (index < 1 || index > legendCount_)
        throw EUIChartError("Range error");
}

const TLegendEntry& TCustomUIChart::LegendEntry(int index) const
{
    // Reading is allowed for every slot, writing only up to the current count: with a count of 3,
    // entry 4 can be read but not set.
    if (index < 1 || index > kLegendEntryCount)
        throw EUIChartError("Range error");
    return legendEntries_[static_cast<std::size_t>(index - 1)];
}

void TCustomUIChart::SetLegendText(int index, const std::string& text)
{
    // Text that is too long is refused, not shortened as AddText does, and nothing has been stored
    // when either check throws.
    if (Utf8Length(text) > 100)
        throw EUIChartError("Legend id too long");
    CheckLegendIndex(index);
    legendEntries_[static_cast<std::size_t>(index - 1)].Text = text;
    if (autoRedraw_)
        LayoutLegend();
}

void TCustomUIChart::SetLegendMarker(int index, std::uint8_t marker)
{
    CheckLegendIndex(index);
    // Stored without a layout or repaint, as are the line style and colour below; the caller
    // requests the repaint.
    legendEntries_[static_cast<std::size_t>(index - 1)].Marker = marker;
}

void TCustomUIChart::SetLegendLineStyle(int index, TPenStyle style)
{
    CheckLegendIndex(index);
    legendEntries_[static_cast<std::size_t>(index - 1)].PenStyle = style;
}

void TCustomUIChart::SetLegendColor(int index, TColor color)
{
    CheckLegendIndex(index);
    legendEntries_[static_cast<std::size_t>(index - 1)].Color = color;
}

// ---- Display list -----------------------------------------------------------------------------------

TPlotCommand& TCustomUIChart::Append(TPlotKind kind, double x, double y)
{
    // Fills the blank last command with the current colour and pen, so later changes to these
    // affect only later commands, and then adds a new blank one. That blank is a placeholder and
    // not part of the plot.
    TPlotCommand& open = commands_.back();
    open.Kind = kind;
    open.X = x;
    open.Y = y;
    open.Color = colorData_;
    open.PenWidth = lineWidth_;
    open.PenStyle = lineStyle_;
    commands_.emplace_back();
    // Looked up again because emplace_back may have moved the storage and left open dangling. For
    // the same reason the returned reference is good only until the next append.
    return commands_[commands_.size() - 2];
}

void TCustomUIChart::AddPoint(double x, double y, std::uint8_t marker)
{
    Append(pkPoint, x, y).Marker = marker;
}

void TCustomUIChart::MoveTo(double x, double y)
{
    Append(pkMoveTo, x, y);
}

void TCustomUIChart::LineTo(double x, double y)
{
    Append(pkLineTo, x, y);
}

void TCustomUIChart::AddText(int fontSize, const std::string& text, double x, double y, std::uint8_t horzAlign,
                             std::uint8_t vertAlign)
{
    TPlotCommand& c = Append(pkText, x, y);
    c.Text = Utf8Left(text, 30);
    c.FontSize = fontSize;
    c.HorzAlign = horzAlign;
    c.VertAlign = vertAlign;
}

void TCustomUIChart::AddSegment(double x1, double y1, double x2, double y2)
{
    TPlotCommand& c = Append(pkSegment, x1, y1);
    c.X2 = x2;
    c.Y2 = y2;
}

void TCustomUIChart::AddFilledRect(double x1, double y1, double x2, double y2, TColor fill)
{
    TPlotCommand& c = Append(pkFilledRect, x1, y1);
    c.X2 = x2;
    c.Y2 = y2;
    c.FillColor = fill;
}

void TCustomUIChart::AddBevelBar(double x1, double y1, double x2, double y2, TColor fill, std::uint8_t bevel,
                                 TColor light, TColor dark)
{
    TPlotCommand& c = Append(pkBevelBar, x1, y1);
    c.X2 = x2;
    c.Y2 = y2;
    c.FillColor = fill;
    // Bevel styles above 3 count as 3. The light and dark colours travel as integers in Value1 and
    // Value2, whose meaning depends on the kind of command: a 3D bar keeps its angle in Value1.
    c.Style = std::min<std::uint8_t>(bevel, 3);
    c.Value1 = static_cast<int>(light);
    c.Value2 = static_cast<int>(dark);
}

void TCustomUIChart::Add3DBar(double x1, double y1, double x2, double y2, TColor fill, int depth, int angle)
{
    TPlotCommand& c = Append(pk3DBar, x1, y1);
    c.X2 = x2;
    c.Y2 = y2;
    c.FillColor = fill;
    c.Depth = depth;
    c.Value1 = angle;
}

void TCustomUIChart::AddEllipse(double x, double y, double radiusX, double radiusY, TColor fill)
{
    TPlotCommand& c = Append(pkEllipse, x, y);
    // For an ellipse X and Y are the centre, and X2 and Y2 hold the radii, not a second corner.
    c.X2 = radiusX;
    c.Y2 = radiusY;
    c.FillColor = fill;
}

void TCustomUIChart::ClearPlot()
{
    commands_.clear();
    // Restores the blank command; without it the next Append would call back() on an empty vector.
    // No repaint is requested here.
    commands_.emplace_back();
}
