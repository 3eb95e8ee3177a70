/*
 * Draws the footprint, label and load point of one foundation type around a centre in world
 * coordinates. DrawFoundationType saves the surface state, sets the pens and colours for the type
 * and then branches: piles go to DrawPile, which adapts small sizes to the zoom, and shallow
 * foundations to DrawFoundation, which draws real sizes turned by the angle. The helpers change
 * the surface's settings freely and in part leave them changed, relying on the saved state being
 * put back at the end.
 */
#include "PLTypeDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "PLBearingPileType.h"
#include "PLLoads.h"
#include "UIChartUtils.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Keeps the surface settings from construction to destruction, so they are put back on an early
// return or an exception as well. Text alignment and font rotation are included.
class TSurfaceScope {
public:
    explicit TSurfaceScope(TKGraphSurface& g)
        : g_(g), pen_(g.ColorCanvasForeground), fill_(g.ColorCanvasBackground), width_(g.LineWidth),
          style_(g.LineStyle), align_(g.TextAlign), rotation_(g.FontDrawRotation)
    {
    }
    ~TSurfaceScope()
    {
        g_.ColorCanvasForeground = pen_;
        g_.ColorCanvasBackground = fill_;
        g_.LineWidth = width_;
        g_.LineStyle = style_;
        g_.TextAlign = align_;
        g_.FontDrawRotation = rotation_;
    }
    TSurfaceScope(const TSurfaceScope&) = delete;
    TSurfaceScope& operator=(const TSurfaceScope&) = delete;

private:
    TKGraphSurface& g_;
    TColor pen_, fill_;
    int width_, style_, align_, rotation_;
};

// The values shared by the steps of drawing one pile: x and y are its centre, and limit switches
// on the caps of the overview.
struct TDraw {
    TKGraphSurface& g;
    const TPLBearingPileType& t;
    double x, y;
    bool limit;

    double Px(double n) const { return g.PixelsToWorldX(n); }
    // A size shown with a minimum of n pixels and, in the overview, a cap of c metres; in a
    // drawing file at true size the size itself.
    double Sized(double s, double n, double c) const
    {
        if (g.IsTrueSize()) return s;
        // The cap is applied after the minimum and so wins over it. At 0.3 m per pixel a 0.25 m
        // pile with a minimum of 6 pixels becomes 1.8 m, and 1.0 m with a cap of 1.0.
        const double v = std::max(s, Px(n));
        return limit ? std::min(v, c) : v;
    }
    void Circle(double d) const { g.Ellipse(x - d / 2, y + d / 2, x + d / 2, y - d / 2); }
    void Rect(double w, double l) const { g.Rectangle(x - w / 2, y + l / 2, x + w / 2, y - l / 2); }
    void TwoCircles(double outer, double inner) const
    {
        // The outer circle goes first, since its fill would cover an inner one drawn before it.
        // The different minimums keep a ring visible when both diameters are tiny.
        Circle(Sized(outer, 6, 1.0));
        Circle(Sized(inner, 4, 0.7));
    }
    // Width and length of a rectangle: the larger 6 px / 1.0 m, the smaller 4 px / 0.7 m, both 5 px
    // / 1.0 m when they are equal.
    void RectSizes(double w, double l, double& sw, double& sl) const
    {
        // Equal sides share one minimum so that a square stays square. At 0.1 m per pixel 0.2 x
        // 0.2 m becomes 0.5 x 0.5 m, while 0.3 x 0.2 m becomes 0.6 x 0.4 m.
        if (w == l) {
            sw = sl = Sized(w, 5, 1.0);
        } else if (w > l) {
            sw = Sized(w, 6, 1.0);
            sl = Sized(l, 4, 0.7);
        } else {
            sw = Sized(w, 4, 0.7);
            sl = Sized(l, 6, 1.0);
        }
    }
};

void ApplyLabelColor(TKGraphSurface& g, const TPLBearingPileType& t)
{
    g.ColorCanvasForeground = t.Selected ? t.SelectedLabelColor : t.LabelColor;
}

void DrawPile(TKGraphSurface& g, const TPLBearingPileType& t, bool showLabel, const std::string& label, double x,
              double y, bool limit)
{
    const TDraw d{g, t, x, y, limit};
    switch (t.Shape) {
    case psRound:
        d.Circle(d.Sized(t.RoundDiameter, 6, 1.0));
        break;
    case psTaper:
        d.Circle(d.Sized(t.TaperDiameter, 6, 1.0));
        break;
    case psRoundEnl:
        d.TwoCircles(t.RoundEnlBaseDiameter, t.RoundEnlPileDiameter);
        break;
    case psHollow:
        d.TwoCircles(t.HollowExternalDiameter, t.HollowInternalDiameter);
        break;
    case psHolOpen:
        d.TwoCircles(t.HolOpenExternalDiameter, t.HolOpenInternalDiameter);
        break;
    case psLostTip:
        d.TwoCircles(t.LostTipBaseDiameter, t.LostTipPileDiameter);
        break;
    case psDrivenBase:
        d.TwoCircles(t.DrivenBaseBaseDiameter, t.DrivenBasePileDiameter);
        break;
    case psRect:
    case psSection: {
        const double w = t.Shape == psRect ? t.RectWidth : t.SectionWidth;
        const double l = t.Shape == psRect ? t.RectLength : t.SectionLength;
        double sw, sl;
        d.RectSizes(w, l, sw, sl);
        d.Rect(sw, sl);
        break;
    }
    case psRectEnl: {
        const double bw = t.RectEnlBaseWidth, bl = t.RectEnlBaseLength;
        // The minimums of base and shaft differ by 4 pixels in both directions (9 and 5, 7 and 3,
        // or 8 and 4 for a square base), and the caps by 0.5 m, so a rim stays visible around the
        // shaft. The longer side of the base decides which limits the shaft gets, not the shaft's
        // own sides.
        if (bw != bl) {
            const bool wide = bw > bl;
            d.Rect(d.Sized(bw, wide ? 9 : 7, wide ? 1.1 : 0.9), d.Sized(bl, wide ? 7 : 9, wide ? 0.9 : 1.1));
            d.Rect(d.Sized(t.RectEnlShaftWidth, wide ? 5 : 3, wide ? 0.6 : 0.4),
                   d.Sized(t.RectEnlShaftLength, wide ? 3 : 5, wide ? 0.4 : 0.6));
        } else {
            const double base = d.Sized(bw, 8, 1.0), shaft = d.Sized(t.RectEnlShaftWidth, 4, 0.5);
            d.Rect(base, base);
            d.Rect(shaft, shaft);
        }
        break;
    }
    case psHShaped: {
        double w, h;
        d.RectSizes(t.HShapedWidth, t.HShapedHeight, w, h);
        const double tf = t.HShapedFlangeThickness, tw = t.HShapedWebThickness;
        // Flanges and web are drawn at their real thickness when a flange covers more than 2
        // pixels: 0.02 m at 0.005 m per pixel is 4 pixels and qualifies, at 0.01 m per pixel it is
        // 2 and does not. Otherwise, and in the overview, three thick lines stand for the profile.
        if ((g.IsTrueSize() || g.WorldToPixels(tf) > 2) && !limit) {
            g.Rectangle(x - w / 2, y - h / 2 + tf, x + w / 2, y - h / 2);
            g.Rectangle(x - w / 2, y + h / 2, x + w / 2, y + h / 2 - tf);
            g.Rectangle(x - tw / 2, y + h / 2 - tf, x + tw / 2, y - h / 2 + tf);
        } else {
            const int saved = g.LineWidth;
            g.LineWidth = 2;
            g.MoveTo(x + w / 2, y - h / 2);
            g.LineTo(x - w / 2, y - h / 2);
            g.MoveTo(x + w / 2, y + h / 2);
            g.LineTo(x - w / 2, y + h / 2);
            g.MoveTo(x, y - h / 2);
            g.LineTo(x, y + h / 2);
            g.LineWidth = saved;
        }
        break;
    }
    case psUser: {
        const int style = g.LineStyle;
        g.LineStyle = lsDash;
        g.LineWidth = 1;
        // A user-defined shape gets a symbol instead of its dimensions: 30 pixels square, but at
        // most 1.5 m. At 0.02 m per pixel that is 0.6 m; at 0.1 m per pixel the 3 m is cut to 1.5
        // m, or 1.0 m in the overview.
        double s = std::min(d.Px(30), 1.5);
        if (limit)
            s = std::min(s, 1.0);
        d.Rect(s, s);
        g.TextAlign = taCenter | taBaseline;
        g.Text("U.D.", x, y);
        g.LineStyle = style;
        break;
    }
    default:
        break;
    }
    if (showLabel) {
        double hx = 0, hy = 0;
        t.GetHalfExtents([&g](double pixels) { return g.PixelsToWorldX(pixels); }, hx, hy);
        // The label stands above the pile by at least 6 pixels plus a fifth of the text height.
        // With a half height of 0.125 m, 0.05 m per pixel and text 0.5 m high, that is 0.3 + 0.1 =
        // 0.4 m above the centre.
        hy = std::max(hy, g.PixelsToWorldY(6));
        const std::string text = FitLabelToWidth(g, label, t.LabelMaxWidth);
        g.TextAlign = taCenter | taBaseline;
        ApplyLabelColor(g, t);
        g.Text(text, x, y + hy + 0.2 * g.TextHeight(text));
    }
}

// The offset (p along the length axis, q along the width axis) turned with the foundation.
TKWorldPoint TurnOffset(double p, double q, double angle)
{
    // At angle 0 the length axis is Y and the width axis X; a positive angle turns clockwise. The
    // offset p = 2, q = 1 gives (1, 2) at 0 degrees and (2, -1) at 90.
    const double a = angle * kDegree;
    return {p * std::sin(a) + q * std::cos(a), p * std::cos(a) - q * std::sin(a)};
}

// The part of the line through a and b inside the rectangle, by the parameters of its ends; False
// when the line does not cross it.
bool ClipLine(TKWorldPoint& a, TKWorldPoint& b, double left, double bottom, double right, double top)
{
    double t0 = 0, t1 = 1;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // Liang-Barsky clipping: a negative p means the line enters across that side and raises t0, a
    // positive one that it leaves and lowers t1. From (-5, 0) to (15, 0) with X limits 0 and 10,
    // t0 becomes 0.25 and t1 0.75, which leaves (0, 0) to (10, 0).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X - left, right - a.X, a.Y - bottom, top - a.Y};
    for (int i = 0; i < 4; ++i) {
        // The line is parallel to this side, so there is nothing to divide by: it lies outside
        // altogether or the side sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    // The start is kept because a is overwritten before b is computed from it. A line that merely
    // touches a corner has t0 equal to t1 and counts as not crossing, though a and b have changed
    // by then.
    const TKWorldPoint start = a;
    a = {start.X + t0 * dx, start.Y + t0 * dy};
    b = {start.X + t1 * dx, start.Y + t1 * dy};
    return t1 > t0;
}

void DrawStrip(TKGraphSurface& g, const TPLBearingPileType& t, double x, double y, double angle)
{
    const TKWorldRect& lim = g.Limits;
    const double width = std::fabs(lim.Right - lim.Left), height = std::fabs(lim.Bottom - lim.Top);
    // A strip runs on beyond the drawing: the band reaches past the drawing's farthest corner on
    // both sides of its centre, so that each long edge that crosses the drawing is cut at the
    // drawing's edges and the dashed end marks stand there, never in open space (a band of the
    // drawing's own size around a centre near its edge would end inside it).
    double reach = std::max(width, height) / 2;
    // For a drawing of 100 by 40 m with the centre at (90, 20), half the size is 50 m, but the
    // farthest corners lie 92.2 m away, so reach becomes 92.2.
    for (double cx : {lim.Left, lim.Right})
        for (double cy : {lim.Top, lim.Bottom})
            reach = std::max(reach, std::hypot(cx - x, cy - y));
    const double length = 2 * (reach + t.StripWidth);
    const auto c = GetTurnedCorners(angle, length, t.StripWidth);
    // The two long edges: corner 1 to 4 and corner 2 to 3 run along the length.
    TKWorldPoint e1a{x + c[0].X, y + c[0].Y}, e1b{x + c[3].X, y + c[3].Y};
    TKWorldPoint e2a{x + c[1].X, y + c[1].Y}, e2b{x + c[2].X, y + c[2].Y};
    // The strip stops 5% short of the drawing's edges, so a width of 100 m leaves 5 to 95. Taking
    // min and max makes this work whichever way the limits run.
    const double left = std::min(lim.Left, lim.Right) + 0.05 * width, right = std::max(lim.Left, lim.Right) - 0.05 * width;
    const double bottom = std::min(lim.Top, lim.Bottom) + 0.05 * height, top = std::max(lim.Top, lim.Bottom) - 0.05 * height;
    if (!ClipLine(e1a, e1b, left, bottom, right, top) || !ClipLine(e2a, e2b, left, bottom, right, top))
        return;
    // Each end of one edge joined to the nearer end of the other.
    if (std::hypot(e1a.X - e2a.X, e1a.Y - e2a.Y) > std::hypot(e1a.X - e2b.X, e1a.Y - e2b.Y))
        std::swap(e2a, e2b);
    const int style = g.LineStyle;
    g.LineStyle = lsNone;
    // The fill has no outline because the short ends are cuts, not real edges; the long edges are
    // drawn separately. The points run round the band, which needs the pairing of ends above, or
    // the polygon would cross itself.
    g.Polygon({e1a, e1b, e2b, e2a});
    g.LineStyle = style;
    g.MoveTo(e1a.X, e1a.Y);
    g.LineTo(e1b.X, e1b.Y);
    g.MoveTo(e2a.X, e2a.Y);
    g.LineTo(e2b.X, e2b.Y);
    const TColor pen = g.ColorCanvasForeground;
    const int lineWidth = g.LineWidth;
    g.ColorCanvasForeground = 0;
    g.LineWidth = 1;
    g.LineStyle = lsDash;
    for (const auto& [p, q] : {std::pair{e1a, e2a}, std::pair{e1b, e2b}}) {
        // The end mark sticks out by half the distance between the edges on both sides: ends 2 m
        // apart give a mark of 4 m.
        const double dx = (q.X - p.X) / 2, dy = (q.Y - p.Y) / 2;
        g.MoveTo(p.X - dx, p.Y - dy);
        g.LineTo(q.X + dx, q.Y + dy);
    }
    g.ColorCanvasForeground = pen;
    g.LineWidth = lineWidth;
    g.LineStyle = style;
}

void DrawFoundation(TKGraphSurface& g, const TPLBearingPileType& t, bool showLabel, const TPLLoad* load, double angle,
                    double x, double y)
{
    // A round footprint has no direction, so the angle is not applied, neither to the shape nor to
    // the load's eccentricities.
    if (t.FoundationShape == fsRound) {
        const double dd = t.FoundationDiameter;
        g.Ellipse(x - dd / 2, y + dd / 2, x + dd / 2, y - dd / 2);
        if (showLabel) {
            g.TextAlign = taCenter | taBaseline;
            g.Text(t.GetName(), x, y + g.PixelsToWorldY(6));
        }
        if (load)
            DrawLoadPoint(g, x + load->EccentricityLatitudinalULS, y + load->EccentricityLongitudinalULS);
        return;
    }
    if (t.FoundationShape == fsRect) {
        const auto c = GetTurnedCorners(angle, t.FoundationLength, t.FoundationWidth);
        std::vector<TKWorldPoint> corners;
        for (const TKWorldPoint& o : c)
            corners.push_back({x + o.X, y + o.Y});
        const int style = g.LineStyle, width = g.LineWidth;
        g.LineStyle = lsNone;
        g.Polygon(corners);
        g.LineStyle = style;
        g.LineWidth = width;
        g.MoveTo(corners[0].X, corners[0].Y);
        // The index wraps at 4 to corner 0, which closes the outline.
        for (int i = 1; i <= 4; ++i)
            g.LineTo(corners[static_cast<std::size_t>(i % 4)].X, corners[static_cast<std::size_t>(i % 4)].Y);
    } else {
        DrawStrip(g, t, x, y, angle);
    }
    if (showLabel) {
        const int rotation = g.FontDrawRotation;
        // The rotation is in tenths of a degree and makes the name run along the length: 900
        // (upright) at angle 0, and 0 (level) at 90 degrees.
        g.FontDrawRotation = 900 - RoundToInt(angle * 10);
        g.TextAlign = taCenter | taBaseline;
        const TKWorldPoint o = TurnOffset(g.PixelsToWorldY(6), g.PixelsToWorldX(6), angle);
        ApplyLabelColor(g, t);
        g.Text(t.GetName(), x - o.X, y - o.Y);
        g.FontDrawRotation = rotation;
    }
    if (load) {
        // The eccentricities follow the foundation's own axes, so they turn with it: 0.5 m
        // longitudinal and 0.2 m latitudinal at 90 degrees put the load at (x + 0.5, y - 0.2).
        const TKWorldPoint o = TurnOffset(load->EccentricityLongitudinalULS, load->EccentricityLatitudinalULS, angle);
        DrawLoadPoint(g, x + o.X, y + o.Y);
    }
}

}  // namespace

void DrawLoadPoint(TKGraphSurface& g, double x, double y)
{
    // The fill colour is put back here because this function can also be called from outside,
    // without the saved state of DrawFoundationType.
    const TColor fill = g.ColorCanvasBackground;
    g.ColorCanvasBackground = 0x008000;
    g.Marker(0, x, y, g.PixelsToWorldX(6));
    g.ColorCanvasBackground = fill;
}

std::string FitLabelToWidth(const TKGraphSurface& g, std::string text, double maxWidth)
{
    std::string label = text;
    // The label is rebuilt from the shortened text, so the dots do not pile up, and a whole UTF-8
    // character goes at a time. If all characters were one unit wide, "Position" would become
    // "...ion" at a maximum of 6. The last character stays even when it is still too wide.
    while (maxWidth > 0 && g.TextWidth(label) > maxWidth && Utf8Length(text) > 1) {
        text = text.substr(Utf8Left(text, 1).size());
        label = "..." + text;
    }
    return label;
}

std::array<TKWorldPoint, 4> GetTurnedCorners(double angle, double length, double width)
{
    const double a = width / 2, b = length / 2, r = std::sqrt(a * a + b * b);
    // Written as a negation so that a NaN size is caught along with zero.
    if (!(r > 0) || !std::isfinite(r))
        return {};
    // beta is the angle between the length axis and the first corner. Length 4 and width 2 give
    // (1, 2), (-1, 2), (-1, -2) and (1, -2) at angle 0; at 90 degrees the first corner moves to
    // (2, -1). The last two corners mirror the first two through the centre.
    const double beta = std::atan2(a, b), t = angle * kDegree;
    const TKWorldPoint c1{r * std::sin(beta + t), r * std::cos(beta + t)};
    const TKWorldPoint c2{r * std::cos(beta + std::numbers::pi / 2 - t), r * std::sin(beta + std::numbers::pi / 2 - t)};
    return {c1, c2, TKWorldPoint{-c1.X, -c1.Y}, TKWorldPoint{-c2.X, -c2.Y}};
}

void DrawFoundationType(TKGraphSurface& g, const TPLBearingPileType& t, bool showLabel, const std::string& label,
                        double x, double y, double angle, const TPLLoad* load, bool limitSize)
{
    // Must stand before the first change to the surface, as it records the settings to put back.
    TSurfaceScope keep(g);
    g.LineWidth = t.LineWidth;
    g.LineStyle = t.LineStyle;
    g.ColorCanvasForeground = t.Selected ? t.SelectedForegroundColor : t.ForegroundColor;
    g.ColorCanvasBackground = t.Selected ? t.SelectedBackgroundColor : t.BackgroundColor;
    // Comes after the type's own line width so that a selected item's width of 3 replaces it.
    if (t.Selected)
        g.LineWidth = 3;
    // The label and the size limit apply to piles alone; a shallow foundation shows the type's
    // name and uses the angle and load instead.
    if (t.Kind == tkShallowFoundation)
        DrawFoundation(g, t, showLabel, load, angle, x, y);
    else
        DrawPile(g, t, showLabel, label, x, y, limitSize);
}
