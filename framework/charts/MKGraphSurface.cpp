/*
 * Keeps a view rectangle in world units, turns it into scales and an origin for the pixel
 * transform, and records drawing calls as primitives over one shared point array. Every change of
 * canvas, view or axis mode goes through Recalculate, so the transform always matches the view.
 * Drawing calls pass through Add, which copies the current pen, fill, font and alignment into the
 * primitive; LineTo may instead lengthen the last polyline. Symbol and text sizes given in pixels
 * become world lengths by the scale in force at the time of the call, so the view has to be set
 * before drawing them.
 */
#include "MKGraphSurface.h"

#include <algorithm>
#include <cmath>

#include "UIChartUtils.h"

namespace {

// The signed distance from a to b, or 1.0 when it is zero, too small or not finite. Recalculate
// divides by it, so a view whose Left equals its Right still gets a finite scale.
double Span(double a, double b)
{
    const double s = b - a;
    return std::fabs(s) < 1e-300 || !std::isfinite(s) ? 1.0 : s;
}

}  // namespace

// The result is odd for widths of 0 and up. At 96 dpi a width of 25 gives 0.94, rounded to 1
// pixel; a width of 50 gives 1.89, rounded to 2 and raised to 3; a width of 0 gives 1.
int PenWidthToPixels(int dpi, int width)
{
    int pixels = RoundToInt(width * 0.01 * 0.039370079 * dpi);
    if (pixels % 2 == 0)
        ++pixels;
    return pixels;
}

// The limits start as the initial view, so ZoomLimits works before any limits are set. Recalculate
// replaces the placeholder scales of 1: with 400 x 300 pixels over 20 x 20 units they become 20
// and 15.
TKGraphSurface::TKGraphSurface()
{
    Limits = view_;
    Recalculate();
}

// A canvas of zero or negative size, as a minimised window may report, counts as one pixel. The
// scales therefore stay non-zero, which the divisions in the pixel-to-world methods need.
void TKGraphSurface::SetCanvasSize(int width, int height)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Recalculate();
}

void TKGraphSurface::SetDeformOn(bool value)
{
    deform_ = value;
    Recalculate();
}

void TKGraphSurface::SetYReversed(bool value)
{
    yReversed_ = value;
    Recalculate();
}

void TKGraphSurface::Recalculate()
{
    const double sx = width_ / std::fabs(Span(view_.Left, view_.Right));
    const double sy = height_ / std::fabs(Span(view_.Top, view_.Bottom));
    if (deform_) {
        scaleX_ = sx;
        scaleY_ = sy;
    } else {
        // The smaller scale lets the whole view fit on both axes. With 800 x 600 pixels and a view
        // of 20 x 10 units the scales would be 40 and 60; both become 40, and the view takes 400
        // of the 600 pixels in height, centred.
        scaleX_ = scaleY_ = std::min(sx, sy);
    }
    // Only X carries its direction in the sign of the scale, so a view with Right below Left is
    // mirrored. scaleY_ stays positive, and the Y methods take the direction from yReversed_.
    if (view_.Right < view_.Left)
        scaleX_ = -scaleX_;
    originX_ = (view_.Left + view_.Right) / 2;
    originY_ = (view_.Top + view_.Bottom) / 2;
}

void TKGraphSurface::SetView(double left, double top, double right, double bottom)
{
    history_.push_back(view_);
    SetViewOnly({left, top, right, bottom});
}

void TKGraphSurface::SetViewOnly(const TKWorldRect& view)
{
    view_ = view;
    Recalculate();
}

bool TKGraphSurface::ZoomBack()
{
    if (history_.empty())
        return false;
    view_ = history_.back();
    history_.pop_back();
    Recalculate();
    return true;
}

// Moves each edge towards (x, y) by the factor, so that point keeps its relative place in the
// view. With a factor of 0.5 about x = 4, the view -10..10 becomes -3..7, and 4 lies at 70 % of
// both. The old view goes onto the history through SetView.
void TKGraphSurface::ZoomBy(double factor, double x, double y)
{
    SetView(x + factor * (view_.Left - x), y + factor * (view_.Top - y), x + factor * (view_.Right - x),
            y + factor * (view_.Bottom - y));
}

void TKGraphSurface::ZoomAt(double x, double y)
{
    ZoomBy(ZoomFactor, x, y);
}

void TKGraphSurface::ZoomLimits()
{
    SetView(Limits.Left, Limits.Top, Limits.Right, Limits.Bottom);
}

// The view is only cut where it reaches past the new limits; it is not widened to them, and
// nothing goes onto the zoom history. The Y part ends with ApplyLimits, which recalculates the
// transform for the X changes too.
void TKGraphSurface::SetWorldLimits(double left, double right, double top, double bottom)
{
    if (view_.Left < left)
        view_.Left = left;
    if (view_.Right > right)
        view_.Right = right;
    Limits.Left = left;
    Limits.Right = right;
    SetWorldLimitsY(top, bottom);
}

void TKGraphSurface::SetWorldLimitsY(double top, double bottom)
{
    if (!yReversed_) {
        if (view_.Top < top)
            view_.Top = top;
        if (view_.Bottom > bottom)
            view_.Bottom = bottom;
    } else {
        // When reversed, Top is expected to be the larger Y value, so the comparisons turn round.
        // With limits of 5 and -5, a view from 8 to -8 is cut to 5 and -5.
        if (view_.Top >= top)
            view_.Top = top;
        if (view_.Bottom <= bottom)
            view_.Bottom = bottom;
    }
    Limits.Top = top;
    Limits.Bottom = bottom;
    ApplyLimits();
}

void TKGraphSurface::ZoomVerticalAt(double y)
{
    SetView(view_.Left, y + ZoomFactor * (view_.Top - y), view_.Right, y + ZoomFactor * (view_.Bottom - y));
}

// ---- Transform --------------------------------------------------------------------------------------

double TKGraphSurface::WorldToPixelX(double x) const
{
    return (x - originX_) * scaleX_ + width_ / 2.0;
}

double TKGraphSurface::WorldToPixelY(double y) const
{
    const double d = (y - originY_) * scaleY_;
    return (yReversed_ ? d : -d) + height_ / 2.0;
}

double TKGraphSurface::PixelToWorldX(double px) const
{
    return (px - width_ / 2.0) / scaleX_ + originX_;
}

double TKGraphSurface::PixelToWorldY(double py) const
{
    const double d = (py - height_ / 2.0) / scaleY_;
    return (yReversed_ ? d : -d) + originY_;
}

// A length without sign, even in a mirrored view. The fixed true-size scale takes precedence over
// the view's, here and in PixelsToWorldY and WorldToPixels, so the three stay consistent.
double TKGraphSurface::PixelsToWorldX(double pixels) const
{
    return pixels / (trueSize_ > 0 ? trueSize_ : std::fabs(scaleX_));
}

double TKGraphSurface::PixelsToWorldY(double pixels) const
{
    return pixels / (trueSize_ > 0 ? trueSize_ : std::fabs(scaleY_));
}

int TKGraphSurface::WorldToPixels(double length) const
{
    return RoundToInt(length * (trueSize_ > 0 ? trueSize_ : std::fabs(scaleX_)));
}

TKWorldPoint TKGraphSurface::OffsetByPixels(double x, double y, double dx, double dy) const
{
    // Pixels run right and down; world X as the view runs, world Y up unless reversed.
    const double sx = scaleX_ < 0 ? -1.0 : 1.0, sy = yReversed_ ? 1.0 : -1.0;
    return {x + sx * PixelsToWorldX(dx), y + sy * PixelsToWorldY(dy)};
}

void TKGraphSurface::SetTrueSize(double pixelsPerUnit)
{
    trueSize_ = pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 0;
}

int TKGraphSurface::MmToPixelsX(double mm) const
{
    return DpiX > 0 ? RoundToInt(mm / 25.4 * DpiX) : 0;
}

int TKGraphSurface::MmToPixelsY(double mm) const
{
    return DpiY > 0 ? RoundToInt(mm / 25.4 * DpiY) : 0;
}

// ---- Recording --------------------------------------------------------------------------------------

void TKGraphSurface::SetHatch(int style, TColor color)
{
    hatchStyle_ = style;
    hatchColor_ = color;
}

TKDrawState TKGraphSurface::CurrentState() const
{
    TKDrawState s;
    s.Pen = ColorCanvasForeground;
    s.Fill = ColorCanvasBackground;
    s.LineWidth = LineWidth;
    s.LineStyle = LineStyle;
    s.FillStyle = fillStyle_;
    s.HatchStyle = hatchStyle_;
    s.HatchColor = hatchColor_;
    s.Align = TextAlign;
    s.Rotation = FontDrawRotation;
    s.Font = FontDraw;
    return s;
}

// First is taken before the points are appended, so it indexes the first of them. The returned
// reference holds only until the next Add, which may move the vector. Callers passing an empty
// list append their points themselves and must then set Count.
TKPrimitive& TKGraphSurface::Add(TKPrimitiveKind kind, std::initializer_list<TKWorldPoint> points)
{
    TKPrimitive p;
    p.Kind = kind;
    p.State = CurrentState();
    p.First = static_cast<std::uint32_t>(points_.size());
    p.Count = static_cast<std::uint32_t>(points.size());
    points_.insert(points_.end(), points);
    primitives_.push_back(std::move(p));
    polylineOpen_ = false;
    return primitives_.back();
}

void TKGraphSurface::MoveTo(double x, double y)
{
    pen_ = {x, y};
    polylineOpen_ = false;
}

void TKGraphSurface::LineTo(double x, double y)
{
    const TKWorldPoint to{x, y};
    // A line extends the last polyline only while nothing else was recorded, the pen was not moved
    // and the state is unchanged. MoveTo(0, 0) with lines to (3, 4) and (6, 0) gives one polyline
    // of three points; changing LineWidth in between gives two, the second starting at (3, 4).
    if (polylineOpen_ && !primitives_.empty() && primitives_.back().Kind == TKPrimitiveKind::Polyline &&
        primitives_.back().State == CurrentState()) {
        points_.push_back(to);
        ++primitives_.back().Count;
    } else {
        Add(TKPrimitiveKind::Polyline, {pen_, to});
        polylineOpen_ = true;
    }
    pen_ = to;
}

void TKGraphSurface::Polyline(const std::vector<TKWorldPoint>& points)
{
    if (points.size() < 2)
        return;
    TKPrimitive& p = Add(TKPrimitiveKind::Polyline, {});
    points_.insert(points_.end(), points.begin(), points.end());
    p.Count = static_cast<std::uint32_t>(points.size());
    pen_ = points.back();
}

void TKGraphSurface::Polygon(const std::vector<TKWorldPoint>& points)
{
    if (points.size() < 3)
        return;
    TKPrimitive& p = Add(TKPrimitiveKind::Polygon, {});
    points_.insert(points_.end(), points.begin(), points.end());
    p.Count = static_cast<std::uint32_t>(points.size());
}

void TKGraphSurface::Rectangle(double x1, double y1, double x2, double y2)
{
    Add(TKPrimitiveKind::Rectangle, {{x1, y1}, {x2, y2}});
}

void TKGraphSurface::Ellipse(double x1, double y1, double x2, double y2)
{
    Add(TKPrimitiveKind::Ellipse, {{x1, y1}, {x2, y2}});
}

void TKGraphSurface::Arc(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    Add(TKPrimitiveKind::Arc, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}

void TKGraphSurface::Marker(int style, double x, double y, double size)
{
    TKPrimitive& p = Add(TKPrimitiveKind::Marker, {{x, y}});
    p.Style = style;
    p.Size = size;
}

void TKGraphSurface::Text(const std::string& text, double x, double y)
{
    const double height = TextHeight(text);
    TKPrimitive& p = Add(TKPrimitiveKind::Text, {{x, y}});
    p.Text = text;
    p.Size = height;
}

// Only the vertical bits of TextAlign are exchanged, so the horizontal alignment still applies.
// Add copies the alignment while Text runs, and the caller's value can be put back straight
// afterwards.
void TKGraphSurface::DrawCenteredText(const std::string& text, double x, double y)
{
    const int saved = TextAlign;
    TextAlign = (TextAlign & ~taVerticalMask) | taBottom;
    Text(text, x, y - TextHeight(text) / 2);
    TextAlign = saved;
}

void TKGraphSurface::Arrow(double x1, double y1, double x2, double y2, double headLength)
{
    Add(TKPrimitiveKind::Arrow, {{x1, y1}, {x2, y2}}).Size = headLength;
}

void TKGraphSurface::Picture(const std::string& fileName, double x1, double y1, double x2, double y2)
{
    Add(TKPrimitiveKind::Picture, {{x1, y1}, {x2, y2}}).Text = fileName;
}

void TKGraphSurface::Picture(const std::string& fileName, double x1, double y1, double x2, double y2,
                             const TKWorldRect& clip)
{
    Add(TKPrimitiveKind::Picture, {{x1, y1}, {x2, y2}, {clip.Left, clip.Top}, {clip.Right, clip.Bottom}}).Text =
        fileName;
}

// Without metrics each character counts as 0.55 of the font size: five characters at size 10 and
// 96 dpi give 36.7 pixels. The result is a world length at the present scale, so it changes with
// the zoom unless a true size is set.
double TKGraphSurface::TextWidth(const std::string& text) const
{
    const double dpi = DpiY > 0 ? DpiY : 96;
    const double pixels = metrics_ ? metrics_->TextWidth(text)
                                   : 0.55 * FontDraw.Size * dpi / 72.0 * double(Utf8Length(text));
    return PixelsToWorldX(pixels);
}

double TKGraphSurface::TextHeight(const std::string& text) const
{
    const double dpi = DpiY > 0 ? DpiY : 96;
    const double pixels = metrics_ ? metrics_->TextHeight(text) : 1.2 * FontDraw.Size * dpi / 72.0;
    return PixelsToWorldY(pixels);
}

void TKGraphSurface::MoveToPixel(int px, int py)
{
    MoveTo(PixelToWorldX(px), PixelToWorldY(py));
}

void TKGraphSurface::LineToPixel(int px, int py)
{
    LineTo(PixelToWorldX(px), PixelToWorldY(py));
}

void TKGraphSurface::RectanglePixel(int x1, int y1, int x2, int y2)
{
    Rectangle(PixelToWorldX(x1), PixelToWorldY(y1), PixelToWorldX(x2), PixelToWorldY(y2));
}

void TKGraphSurface::ArcPixel(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Arc(PixelToWorldX(x1), PixelToWorldY(y1), PixelToWorldX(x2), PixelToWorldY(y2), PixelToWorldX(x3),
        PixelToWorldY(y3), PixelToWorldX(x4), PixelToWorldY(y4));
}

// Returns an all-zero rectangle when nothing is recorded. Top is the smallest Y and Bottom the
// largest, whether or not Y is reversed. Every stored point counts, including the clip corners of
// pictures and the start and end points of arcs.
TKWorldRect TKGraphSurface::RecordedBounds() const
{
    if (points_.empty())
        return {};
    TKWorldRect r{points_[0].X, points_[0].Y, points_[0].X, points_[0].Y};
    for (const TKWorldPoint& p : points_) {
        r.Left = std::min(r.Left, p.X);
        r.Right = std::max(r.Right, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

void TKGraphSurface::Clear()
{
    primitives_.clear();
    points_.clear();
    polylineOpen_ = false;
}

void TKGraphSurface::Reserve(std::size_t primitives, std::size_t points)
{
    primitives_.reserve(primitives);
    points_.reserve(points);
}
