// The chart's mouse modes: position text and hint, zoom at a point, zoom rectangle, drag zoom and pan.
#include <algorithm>
#include <cmath>

#include "MKNumbers.h"
#include "UIChart.h"
#include "UIChartUtils.h"

namespace {

bool IsBandMode(MouseActMode m)
{
    return m == maZoomWind || m == maZoomWindPos || m == maSelectRectangle;
}

// The new bounds of one axis accepted by its scale.
bool AcceptsBounds(TAxisScale scale, double lo, double hi)
{
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return false;
    // The logarithm needs positive bounds, and 1e-30 keeps them clear of zero. Either order of lo
    // and hi passes, so mirrored axes are accepted.
    if (scale == asLog10)
        return lo >= 1e-30 && hi >= 1e-30;
    if (scale == asRoot)
        return lo >= 0 && hi >= 0;
    return true;
}

std::string AxisPositionText(const char* prefix, FigType type, int decPlace, const TDTLabel& f, double v,
                             int language)
{
    const char sep = GetDecimalSeparator();
    switch (type) {
    case ftNum:
        if (decPlace < 0)
            return FormatSep(sep, std::string(prefix) + "%.2e", {v});
        // The position is shown with two more decimals than DecPlace: 1 gives %.3f.
        return FormatSep(sep, std::string(prefix) + "%." + std::to_string(decPlace + 2) + "f", {v});
    case ftTime:
        return FormatTimeValue(f.TimeSeparator(), f.TimeFormat(), v);
    case ftDateTime: {
        const TDateTimeParts p = DecodeDateTime(v);
        // The time is rebuilt as seconds of the day, so 13:05:09 becomes 47109. The prefix does
        // not appear in time and date-time texts.
        const std::string time = FormatTimeValue(f.TimeSeparator(), tfHHMMSS, p.Hour * 3600.0 + p.Minute * 60 + p.Second);
        return FormatDateLabel(f.MonthName(), f.YearLength(), f.DateOrder(), f.DateSeparator(), v, language) + time;
    }
    default:
        return {};
    }
}

}  // namespace

bool TCustomUIChart::IsZoomRectValid(double xa, double ya, double xb, double yb)
{
    // The limit is absolute, and one flat direction is enough to refuse the whole rectangle.
    return std::fabs(xb - xa) >= 1e-10 && std::fabs(yb - ya) >= 1e-10;
}

void TCustomUIChart::SetZoomRanges(double xLow, double yLow, double xHigh, double yHigh)
{
    // Each axis is judged by itself, so one can change while the other keeps its range. The
    // scaling is recomputed either way, but painting is left to the caller.
    if (std::fabs(x_.RangeLo - x_.RangeHi) > 1e-30 && AcceptsBounds(x_.Scale, xLow, xHigh)) {
        x_.RangeLo = xLow;
        x_.RangeHi = xHigh;
    }
    if (std::fabs(y_.RangeLo - y_.RangeHi) > 1e-30 && AcceptsBounds(y_.Scale, yLow, yHigh)) {
        y_.RangeLo = yLow;
        y_.RangeHi = yHigh;
    }
    CalculateScaling(PlotLeft, PlotTop, PlotWidth, PlotHeight);
}

std::string TCustomUIChart::GetPositionText(int clientX, int clientY) const
{
    double x = 0, y = 0;
    PixelToWorld(clientX - PlotLeft, clientY - PlotTop, x, y);
    return AxisPositionText("X = ", x_.LabelType, x_.DecPlace, x_.DTFormat, x, languageOutput_) + "; " +
           AxisPositionText("Y = ", y_.LabelType, y_.DecPlace, y_.DTFormat, y, languageOutput_);
}

TChartCursor TCustomUIChart::MouseModeCursor() const
{
    switch (mouseAction_) {
    case maPan:
    case maZoomDrag:
        return ccPan;
    case maZoomInPoint:
        return ccZoomIn;
    case maZoomOutPoint:
        return ccZoomOut;
    case maZoomWind:
    case maZoomWindPos:
        return ccZoomRect;
    default:
        return ccCross;
    }
}

bool TCustomUIChart::InPlotArea(int x, int y) const
{
    return PlotLeft <= x && x <= PlotLeft + PlotWidth && PlotTop <= y && y <= PlotTop + PlotHeight;
}

void TCustomUIChart::SetMouseAction(MouseActMode v)
{
    mouseAction_ = v;
    // Otherwise a band begun in the previous mode could be finished by the next release of the
    // left button.
    bandActive_ = false;
    PaintNow();
}

void TCustomUIChart::ZoomAtPoint(int x, int y, double factor)
{
    // The new span is measured in pixels and not in values, so the clicked point becomes the
    // centre on logarithmic and root axes too. With 400 pixels between the bounds, factor 0.5 puts
    // the corners 100 pixels to either side and factor 2 puts them 400. dx and dy keep the sign of
    // hi minus lo, so the first corner stays on the low bound's side and a mirrored axis stays
    // mirrored.
    const int pxLo = AxisPixel(x_, x_.RangeLo, false), pxHi = AxisPixel(x_, x_.RangeHi, false);
    const int pyLo = AxisPixel(y_, y_.RangeLo, true), pyHi = AxisPixel(y_, y_.RangeHi, true);
    const int dx = RoundToInt((double(pxHi) - pxLo) * factor);
    const int dy = RoundToInt((double(pyHi) - pyLo) * factor);
    const int cx = x - PlotLeft, cy = y - PlotTop;
    double xa, ya, xb, yb;
    PixelToWorld(cx - dx / 2, cy - dy / 2, xa, ya);
    PixelToWorld(cx + dx / 2, cy + dy / 2, xb, yb);
    if (IsZoomRectValid(xa, ya, xb, yb))
        SetZoomRanges(xa, ya, xb, yb);
}

void TCustomUIChart::PanTo(int x, int y)
{
    // Works from the bounds saved at the start of the drag and not from the current ones, so
    // rounding does not add up and returning to the start point restores the range.
    double loX = dragLoX_, hiX = dragHiX_, loY = dragLoY_, hiY = dragHiY_;
    // Moves both bounds of a square-root axis up so that the lower one is not below 0.
    auto keepRootDomain = [](double& lo, double& hi) {
        // SetZoomRanges would refuse a negative bound and the axis would stop following the mouse.
        // Shifting both bounds keeps the span: -25..75 becomes 0..100.
        const double low = std::min(lo, hi);
        if (low < 0) {
            lo -= low;
            hi -= low;
        }
    };
    if (PlotWidth > 0) {
        const double f = double(x - dragStart_.X) / PlotWidth;
        if (x_.Scale == asLog10) {
            // On a logarithmic axis an equal shift in pixels is an equal factor. Dragging 1..100
            // right by half the plot width gives 100^-0.5 = 0.1, hence 0.1..10.
            const double factor = std::exp(std::log(dragHiX_ / dragLoX_) * -f);
            loX *= factor;
            hiX *= factor;
        } else {
            const double dx = (dragHiX_ - dragLoX_) * f;
            loX -= dx;
            hiX -= dx;
            if (x_.Scale == asRoot)
                keepRootDomain(loX, hiX);
        }
    }
    if (PlotHeight > 0) {
        const double f = double(y - dragStart_.Y) / PlotHeight;
        if (y_.Scale == asLog10) {
            // The sign is opposite to that of X because pixel rows count downward.
            const double factor = std::exp(std::log(dragHiY_ / dragLoY_) * f);
            loY *= factor;
            hiY *= factor;
        } else {
            const double dy = (dragHiY_ - dragLoY_) * f;
            loY += dy;
            hiY += dy;
            if (y_.Scale == asRoot)
                keepRootDomain(loY, hiY);
        }
    }
    SetZoomRanges(loX, loY, hiX, hiY);
}

void TCustomUIChart::DragZoomTo(int x, int y)
{
    // Moving right or up zooms in, left or down zooms out, relative to the chart's full size. On a
    // chart 400 wide, 100 pixels to the right give fx 0.75, and 0..10 becomes 1.25..8.75. The
    // centre is the arithmetic mean on logarithmic axes too, so zooming out can produce a bound at
    // or below zero, which SetZoomRanges refuses.
    const double fx = 1 - double(x - dragStart_.X) / std::max(1, width_);
    const double fy = double(y - dragStart_.Y) / std::max(1, height_) + 1;
    double loX = x_.RangeLo, hiX = x_.RangeHi, loY = y_.RangeLo, hiY = y_.RangeHi;
    // A span that would shrink to nothing is not taken: a degenerate axis is never zoomed again.
    const double halfX = (dragHiX_ - dragLoX_) / 2 * fx, halfY = (dragHiY_ - dragLoY_) / 2 * fy;
    if (std::fabs(2 * halfX) >= 1e-10) {
        const double c = (dragLoX_ + dragHiX_) / 2;
        loX = c - halfX;
        hiX = c + halfX;
    }
    if (std::fabs(2 * halfY) >= 1e-10) {
        const double c = (dragLoY_ + dragHiY_) / 2;
        loY = c - halfY;
        hiY = c + halfY;
    }
    SetZoomRanges(loX, loY, hiX, hiY);
}

TChartMouseReply TCustomUIChart::MouseDown(TMouseButton button, TShiftState /*shift*/, int x, int y)
{
    TChartMouseReply reply;
    // Pan and drag zoom do not begin here: MouseMove starts them at the first move with the left
    // button down.
    if (button != mbLeft)
        return reply;
    if (mouseAction_ == maZoomInPoint || mouseAction_ == maZoomOutPoint) {
        ZoomAtPoint(x, y, mouseAction_ == maZoomInPoint ? 0.5 : 2.0);
        reply.PaintNow = true;
        PaintNow();
    } else if (IsBandMode(mouseAction_) && x >= lRim_ && x <= width_ - rRim_ - shadowWidth_ && y >= tRim_ &&
               y <= height_ - bRim_ - shadowWidth_) {
        bandActive_ = true;
        bandAnchor_ = bandCorner_ = {x, y};
    }
    return reply;
}

TChartMouseReply TCustomUIChart::MouseMove(TShiftState shift, int x, int y, bool visible)
{
    TChartMouseReply reply;
    const bool left = (shift & ssLeft) != 0;
    const bool inside = InPlotArea(x, y);
    if (mouseAction_ == maPan || mouseAction_ == maZoomDrag) {
        // The end of a drag is noticed at the first move without the left button, since MouseUp
        // does not clear the flag. Moves outside the plot change no range but leave the drag
        // running.
        if (!left) {
            dragging_ = false;
        } else if (!dragging_) {
            dragging_ = true;
            dragStart_ = {x, y};
            dragLoX_ = x_.RangeLo;
            dragHiX_ = x_.RangeHi;
            dragLoY_ = y_.RangeLo;
            dragHiY_ = y_.RangeHi;
        } else if (inside) {
            if (mouseAction_ == maPan)
                PanTo(x, y);
            else
                DragZoomTo(x, y);
            reply.PaintNow = true;
            PaintNow();
        }
    } else if (IsBandMode(mouseAction_) && bandActive_) {
        // The corner is held inside the plot. The reply also carries the previous corner, so that
        // the old band can be erased before the new one is drawn.
        const TChartPoint corner{std::clamp(x, PlotLeft, PlotLeft + PlotWidth),
                                 std::clamp(y, PlotTop, PlotTop + PlotHeight)};
        reply.EraseBand = reply.DrawBand = true;
        reply.BandAnchor = bandAnchor_;
        reply.OldCorner = bandCorner_;
        reply.NewCorner = corner;
        bandCorner_ = corner;
    }
    double wx = 0, wy = 0;
    // Runs after the pan or zoom above, so the position is already in the new scale.
    PixelToWorld(x - PlotLeft, y - PlotTop, wx, wy);
    if (inside) {
        mousePosX_ = wx;
        mousePosY_ = wy;
    }
    reply.SetCursor = true;
    reply.Cursor = inside && !MouseCursorFixed && visible ? MouseModeCursor() : ccDefault;
    if (OnMouseMoveInChart)
        OnMouseMoveInChart(inside, shift, wx, wy);
    return reply;
}

TChartMouseReply TCustomUIChart::MouseUp(TMouseButton button, TShiftState /*shift*/, int x, int y)
{
    TChartMouseReply reply;
    if (mouseAction_ == maNone) {
        // The original hint is saved once and kept until MouseLeave puts it back; a second click
        // would otherwise save the position text in its place.
        if (!hintSaved_) {
            savedHint_ = hint_;
            hintSaved_ = true;
        }
        const std::string text = GetPositionText(x, y);
        hint_ = IsHintMousePositionVisible ? text : "|" + text;
    } else if (IsBandMode(mouseAction_) && button == mbLeft) {
        // A plain click, or a band without width or height, leaves the ranges alone.
        if (bandActive_ && bandCorner_.X != bandAnchor_.X && bandCorner_.Y != bandAnchor_.Y) {
            reply.EraseBand = true;
            reply.BandAnchor = bandAnchor_;
            reply.OldCorner = bandCorner_;
            double xa, ya, xc, yc;
            PixelToWorld(bandAnchor_.X - PlotLeft, bandAnchor_.Y - PlotTop, xa, ya);
            PixelToWorld(bandCorner_.X - PlotLeft, bandCorner_.Y - PlotTop, xc, yc);
            // maZoomWind takes the corners as drawn, so a band pulled against the axis direction
            // mirrors the axis. The other modes sort them: on an axis 10..0, corners 3 and 7
            // become 7 and 3.
            if (mouseAction_ != maZoomWind) {
                // Keep each axis's direction.
                const auto order = [](double& a, double& c, bool ascending) {
                    const double lo = ascending ? std::min(a, c) : std::max(a, c);
                    const double hi = ascending ? std::max(a, c) : std::min(a, c);
                    a = lo;
                    c = hi;
                };
                order(xa, xc, x_.RangeHi > x_.RangeLo);
                order(ya, yc, y_.RangeHi > y_.RangeLo);
            }
            if (mouseAction_ != maSelectRectangle) {
                if (IsZoomRectValid(xa, ya, xc, yc))
                    SetZoomRanges(xa, ya, xc, yc);
                reply.PaintNow = true;
                PaintNow();
            }
        }
        bandActive_ = false;
    }
    reply.SetCursor = true;
    reply.Cursor = MouseModeCursor();
    return reply;
}

void TCustomUIChart::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter();
}

void TCustomUIChart::MouseLeave()
{
    if (hintSaved_) {
        hint_ = savedHint_;
        hintSaved_ = false;
    }
    if (OnMouseLeave)
        OnMouseLeave();
}
