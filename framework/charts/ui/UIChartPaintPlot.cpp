// The inside of the plot area: background and picture, grid, the display list with its markers,
// polylines and texts, and the border.
#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "UIChartPaint.h"
#include "UIChartPaintUtils.h"
#include "UIChartUtils.h"
#include "UIGraphReplay.h"
#include "UIMetafileImage.h"

// Paints the inside of a chart's plot area. DrawPlotBackground fills the area, so it has to run
// before DrawPlotCommands, which lays down the grid, replays the chart's command list over it and
// ends with the border. World coordinates go through Pixel, which converts them with the chart
// object c_ and shifts them to the plot's corner; drawing goes to the painter p_. Successive
// line-to commands are collected in poly_ with the pen position in penPos_, and FlushPolyline
// draws them in one go, so it has to run before the pen or the drawing order changes. Grid
// positions are computed per axis from a step, a step code or the recorded ticks.
const std::array<std::array<unsigned char, 7>, 34> kChartMarkerBitmaps = {{
    {0x00, 0x00, 0x08, 0x1c, 0x08, 0x00, 0x00},  // 1
    {0x00, 0x08, 0x08, 0x3e, 0x08, 0x08, 0x00},  // 2
    {0x08, 0x08, 0x08, 0x7f, 0x08, 0x08, 0x08},  // 3
    {0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00},  // 4
    {0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00},  // 5
    {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41},  // 6
    {0x00, 0x00, 0x1c, 0x1c, 0x1c, 0x00, 0x00},  // 7
    {0x00, 0x3e, 0x3e, 0x3e, 0x3e, 0x3e, 0x00},  // 8
    {0x7f, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f},  // 9
    {0x00, 0x00, 0x1c, 0x14, 0x1c, 0x00, 0x00},  // 10
    {0x00, 0x3e, 0x22, 0x22, 0x22, 0x3e, 0x00},  // 11
    {0x7f, 0x41, 0x41, 0x41, 0x41, 0x41, 0x7f},  // 12
    {0x00, 0x00, 0x08, 0x1c, 0x08, 0x00, 0x00},  // 13
    {0x00, 0x08, 0x1c, 0x3e, 0x1c, 0x08, 0x00},  // 14
    {0x08, 0x1c, 0x3e, 0x7f, 0x3e, 0x1c, 0x08},  // 15
    {0x00, 0x1c, 0x22, 0x22, 0x22, 0x1c, 0x00},  // 16
    {0x1c, 0x22, 0x41, 0x41, 0x41, 0x22, 0x1c},  // 17
    {0x55, 0x2a, 0x55, 0x2a, 0x55, 0x2a, 0x55},  // 18
    {0x08, 0x14, 0x22, 0x41, 0x22, 0x14, 0x08},  // 19
    {0x00, 0x08, 0x14, 0x22, 0x00, 0x00, 0x00},  // 20
    {0x08, 0x14, 0x22, 0x41, 0x00, 0x00, 0x00},  // 21
    {0x00, 0x22, 0x14, 0x08, 0x00, 0x00, 0x00},  // 22
    {0x41, 0x22, 0x14, 0x08, 0x00, 0x00, 0x00},  // 23
    {0x1c, 0x3e, 0x7f, 0x7f, 0x7f, 0x3e, 0x1c},  // 24
    {0x63, 0x77, 0x3e, 0x1c, 0x3e, 0x77, 0x63},  // 25
    {0x04, 0x0c, 0x14, 0x24, 0x14, 0x0c, 0x04},  // 26
    {0x20, 0x30, 0x28, 0x24, 0x28, 0x30, 0x20},  // 27
    {0x00, 0x00, 0x08, 0x14, 0x22, 0x7f, 0x00},  // 28
    {0x00, 0x00, 0x7f, 0x22, 0x14, 0x08, 0x00},  // 29
    {0x00, 0x24, 0x18, 0x7e, 0x18, 0x24, 0x00},  // 30
    {0x22, 0x36, 0x2a, 0x41, 0x77, 0x14, 0x08},  // 31
    {0x00, 0x00, 0x00, 0x7f, 0x00, 0x00, 0x00},  // 32
    {0x00, 0x00, 0x00, 0x7e, 0x7e, 0x00, 0x00},  // 33
    {0x00, 0x1c, 0x3e, 0x3e, 0x3e, 0x1c, 0x00},  // 34
}};

namespace {

// Polyline buffer: 200 points; flushed when it holds more than 196.
constexpr std::size_t kPolylineFlushAt = 196;
// Upper bound of grid lines per axis: a tiny grid step would otherwise draw millions of them.
constexpr int kMaxGridPositions = 2000;

// How the lines of one direction are drawn. Points draws no line at all: DrawGrid handles it
// separately, because a dot needs a position on both axes.
enum class TGridMode { None, Points, Solid, Dotted };

// Splits a grid style into one mode per direction, where vertical means the lines standing at x
// positions. Both outputs are reset first, so a style without a case, gsNone among them, yields no
// grid.
void GridModes(GridStyleType s, TGridMode& vertical, TGridMode& horizontal)
{
    vertical = horizontal = TGridMode::None;
    switch (s) {
    case gsPoints:
        vertical = horizontal = TGridMode::Points;
        break;
    case gsVertLines:
        vertical = TGridMode::Solid;
        break;
    case gsHorizLines:
        horizontal = TGridMode::Solid;
        break;
    case gsLines:
        vertical = horizontal = TGridMode::Solid;
        break;
    case gsHorizDotLines:
        horizontal = TGridMode::Dotted;
        break;
    case gsVertDotLines:
        vertical = TGridMode::Dotted;
        break;
    case gsDotLines:
        vertical = horizontal = TGridMode::Dotted;
        break;
    default:
        break;
    }
}

// One grid position in world units. Kind 0 marks a major tick and takes the major grid style;
// positions computed from a step carry Kind 1 and so take the minor style.
struct TGridPos {
    double Value;
    int Kind;
};

// The recorded ticks sorted and free of near pairs (a major tick replaces a near earlier one).
std::vector<TTickListEntry> PrepareTickList(const TTickList& list, double lo, double hi)
{
    std::vector<TTickListEntry> e = list.Entries();
    std::stable_sort(e.begin(), e.end(), [](const TTickListEntry& a, const TTickListEntry& b) { return a.Value < b.Value; });
    // Near means closer than a thousandth of the range. On a range of 0 to 100 the tolerance is
    // 0.1, so a minor tick at 50.00 followed by a major one at 50.05 leaves just the major one.
    // The absolute value keeps this working for a reversed axis, and an empty range gives 0, which
    // merges nothing.
    const double tol = 0.001 * std::fabs(hi - lo);
    std::vector<TTickListEntry> out;
    for (const TTickListEntry& t : e) {
        // The comparison is with the last tick kept, not the last one read, so dropped ticks don't
        // shift the reference. It relies on the sort above.
        if (!out.empty() && std::fabs(t.Value - out.back().Value) < tol) {
            if (t.Kind == 0)
                out.back() = t;
            continue;
        }
        out.push_back(t);
    }
    return out;
}

// Decade and mantissa of v: c = floor(log10 v), m = round(v / 10^c).
void DecadeOf(double v, int& c, int& m)
{
    c = FloorInt(std::log10(v));
    m = RoundToInt(std::pow(10.0, std::log10(v) - c));
}

// The grid positions of one axis, ascending, below hi (the walk's end).
std::vector<TGridPos> GridPositions(const TUIChartAxis& a, bool onTicks, const TTickList& ticks, double step,
                                    int minTick)
{
    std::vector<TGridPos> out;
    const double lo = std::min(a.RangeLo, a.RangeHi), hi = std::max(a.RangeLo, a.RangeHi);
    const std::vector<TTickListEntry> list = onTicks ? PrepareTickList(ticks, a.RangeLo, a.RangeHi) : std::vector<TTickListEntry>{};
    // On an axis that is not linear, a negative step is a code: -1 steps by decades, -2 through 2,
    // 5 and 10 times a decade, -3 through the whole mantissas, and -4 through squares of evenly
    // spaced roots. A positive step is an ordinary distance on any scale.
    const int code = RoundToInt(step);
    std::int64_t rootStep = 1;
    // The fallback start is the low end of the range. It stays in place when the tick list is
    // empty, giving a single minor position, and when a logarithmic code meets a low end at or
    // below zero.
    TGridPos p{lo, 1};
    if (onTicks) {
        if (!list.empty())
            p = {list.front().Value, list.front().Kind};
    } else if (a.Scale == asLinear || step > 0) {
        // Starts at the first multiple of the step inside the range: lo = 3 with step 5 gives
        // ceil(0.6) * 5 = 5. A step of 0 gives a value that is not a number, the loop condition
        // fails at once and the axis gets no grid.
        p.Value = std::ceil(lo / step) * step;
    } else if (code == -1 && lo > 0) {
        p.Value = std::pow(10.0, CeilInt(std::log10(lo)));
    } else if ((code == -2 || code == -3) && lo > 0) {
        int c, m;
        DecadeOf(lo, c, m);
        const double d = std::pow(10.0, c);
        // With lo = 3 the decade is 1 and m is 3, so code -2 starts at 5 while code -3 starts at
        // 3. A low end with mantissa 1 starts code -2 at twice the decade.
        p.Value = code == -3 ? d * m : d * (m <= 2 ? 2 : m <= 5 ? 5 : 10);
    } else if (code == -4) {
        TRootTicks r = CalcRootTicks(minTick, hi, lo);
        // An extended axis dictates the root step through its own count; otherwise the computed
        // tick step is used. Both are held to at least 1, since a step of 0 would leave the walk
        // standing still.
        rootStep = a.Extend ? std::max(1, a.Extension.Count) : std::max<std::int64_t>(1, r.Step);
        p.Value = std::min(r.First, r.Last);
    }
    // The index i is used by the tick walk alone, and starts at 1 because the first tick was
    // already taken as the start. A position equal to hi is not included.
    for (int i = 1; p.Value < hi && int(out.size()) < kMaxGridPositions; ++i) {
        if (std::isfinite(p.Value))
            out.push_back(p);
        TGridPos next{p.Value, 1};
        if (onTicks) {
            // When the ticks run out, hi serves as the next value and ends the loop.
            next = std::size_t(i) < list.size() ? TGridPos{list[i].Value, list[i].Kind} : TGridPos{hi, 1};
        } else if (a.Scale == asLinear || step > 0) {
            next.Value = p.Value + std::fabs(step);
        } else if (code == -1) {
            next.Value = p.Value * 10;
        } else if (code == -4) {
            // Steps evenly in the root rather than in the value: from 4 with a root step of 1 the
            // next positions are 9 and 16, with a root step of 2 they are 16 and 36.
            const double r = std::trunc(std::sqrt(std::max(0.0, p.Value))) + double(rootStep);
            next.Value = r * r;
        } else if (p.Value > 0) {
            int c, m;
            DecadeOf(p.Value, c, m);
            const double d = std::pow(10.0, c);
            // Code -2 walks 5, 10, 20, 50, 100: at 5 the mantissa 5 leads to ten times the decade,
            // at 10 the mantissa is 1 again and leads to 20.
            if (code == -2)
                next.Value = d * (m <= 1 ? 2 : m <= 2 ? 5 : m <= 5 ? 10 : 100);
            else
                next.Value = d * (m + 1);
        }
        // This also ends a logarithmic walk that starts at zero or below, where multiplying never
        // moves upward. The tick walk is exempt because its list is finite and ends at hi by
        // itself.
        if (!(next.Value > p.Value) && !onTicks)
            break;  // no progress: a step that vanishes against the values
        p = next;
    }
    return out;
}

}  // namespace

// ---- Background --------------------------------------------------------------------------------

namespace {

// The background picture of a chart, read through the opener once for its name and kept for the
// paints after it (a chart repaints on every resize and scroll).
const QImage& BackgroundPicture(const std::string& name)
{
    thread_local std::string readName;
    thread_local QImage picture;
    if (name != readName) {
        picture = ReadPictureFile(name);
        readName = name;
    }
    return picture;
}

} // namespace

void TUIChartPainter::DrawPlotBackground(int left, int top, int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // The chart is given the area with the client offset added, while the painting below uses the
    // plain left and top. Negative sizes were raised to 0 first.
    c_.SetPlotArea(left + ClientOffset.x(), top + ClientOffset.y(), width, height);
    p_.save();
    p_.setClipRect(QRect(left, top, width + 1, height + 1));
    QPen pen(Qt::black);
    pen.setWidth(std::max(1, LineInset));
    p_.setPen(pen);
    p_.setBrush(ToQColor(c_.ColorChart()));
    const QRect outline = GdiRect(left, top, left + width + 1, top + height + 1);
    const std::string name = c_.BackGroundImg().Name();
    if (name.empty()) {
        p_.drawRect(outline);
    } else {
        const QImage& picture = BackgroundPicture(name);
        // Must be tested before the tile case, which divides by the picture's width and height.
        if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
            // Dropped once: no later paint tries the file again.
            p_.drawRect(outline);
            c_.BackGroundImg().SetName("");
        } else {
            switch (c_.BackGroundImg().FillMode()) {
            case bfSimple:
                // The picture is drawn at its own size, so the rectangle beneath supplies the
                // chart colour wherever the picture doesn't reach.
                p_.drawRect(GdiRect(left, top, left + width, top + height));
                p_.drawImage(QPoint(left, top), picture);
                break;
            case bfTile:
                // Counts the tiles needed to cover the area: a width of 100 with a 40 pixel
                // picture gives 99 / 40 = 2, so tiles stand at 0, 40 and 80 and the clip cuts the
                // last. Subtracting 1 avoids an extra tile when the width is an exact multiple.
                for (int i = 0; i <= (width - 1) / picture.width(); ++i)
                    for (int j = 0; j <= (height - 1) / picture.height(); ++j)
                        p_.drawImage(QPoint(left + i * picture.width(), top + j * picture.height()), picture);
                break;
            default:
                p_.drawImage(QRect(left, top, width, height), picture);
                break;
            }
        }
    }
    p_.restore();
}

// ---- Markers and pixels ------------------------------------------------------------------------

void TUIChartPainter::DrawMarker(int marker, int x, int y, int cellWidth, int cellHeight, TColor color)
{
    if (marker < 1 || marker > int(kChartMarkerBitmaps.size()))
        return;
    const QColor q = ToQColor(color);
    // Table rows run from the bottom of the marker to the top, and bit 6 is the leftmost column.
    // Row 1 lands 3 cells below the point and row 7 lands 3 above, so marker 20 comes out as a V
    // with its tip at the bottom. The middle cell has its upper left corner on the point itself.
    const auto& rows = kChartMarkerBitmaps[std::size_t(marker - 1)];
    for (int r = 1; r <= 7; ++r)
        for (int b = 0; b <= 6; ++b)
            if (rows[std::size_t(r - 1)] & (1 << b))
                p_.fillRect(QRect(x + (3 - b) * cellWidth, y + (4 - r) * cellHeight, cellWidth, cellHeight), q);
}

// Fills a 1 by 1 rectangle rather than drawing a point, so the current pen's width and style have
// no effect and the pen needn't be changed.
void TUIChartPainter::SetPixel(QPoint p, TColor color)
{
    p_.fillRect(QRect(p, QSize(1, 1)), ToQColor(color));
}

QPoint TUIChartPainter::Pixel(double x, double y, int left, int top) const
{
    int px = 0, py = 0;
    c_.WorldToPixel(x, y, px, py);
    // Limits the coordinates before the plot's corner is added, so extreme world values are cut
    // down while still relative to the plot.
    ClampToDrawRange(px, py);
    return {px + left, py + top};
}

// ---- Polylines ---------------------------------------------------------------------------------

void TUIChartPainter::AddPolylinePoint(QPoint q, int plotTop, int plotHeight)
{
    // An empty buffer is seeded with the pen position, which is what joins a line to the preceding
    // move or to the part already flushed in another colour.
    if (poly_.empty())
        poly_.push_back(penPos_);
    poly_.push_back(q);
    // The segment runs from the previous pen position as given, not from where the band put it:
    // a curve that comes back from above the plot re-enters at its true crossing.
    const QPoint r = penPos_;
    penPos_ = q;
    if (c_.ShowOnBound()) {
        const int yTop = plotTop + LineInset, yBottom = plotTop + plotHeight - LineInset;
        QPoint first = r;
        QPoint second = q;
        const bool rIsLeft = r.x() < q.x();
        // l and g are references to the left and right ends, so the cases below can work by side
        // while first and second keep the drawing order.
        QPoint& l = rIsLeft ? first : second;
        QPoint& g = rIsLeft ? second : first;
        // Used only when y lies strictly between the two ends, so the divisor can't be zero.
        auto crossing = [](QPoint a, QPoint b, int y) {
            return QPoint(a.x() + RoundToInt(double(b.x() - a.x()) * (y - a.y()) / double(b.y() - a.y())), y);
        };
        bool cross = false;
        QPoint c;
        // Parts of the curve outside the band are laid flat along its edge. With yTop = 10, the
        // segment (0,50) to (40,-30) crosses at x = 20 and becomes (0,50), (20,10), (40,10). A
        // following point (80,50) starts again from (40,-30) and re-enters at x = 60.
        if (l.y() < yTop && g.y() < yTop) {
            l.setY(yTop);
            g.setY(yTop);
        } else if (l.y() > yBottom && g.y() > yBottom) {
            l.setY(yBottom);
            g.setY(yBottom);
        } else if (l.y() < yTop && g.y() > yTop) {
            c = crossing(l, g, yTop);
            l.setY(yTop);
            cross = true;
        } else if (l.y() > yBottom && g.y() < yBottom) {
            c = crossing(l, g, yBottom);
            l.setY(yBottom);
            cross = true;
        } else if (g.y() < yTop && l.y() > yTop) {
            c = crossing(l, g, yTop);
            g.setY(yTop);
            cross = true;
        } else if (g.y() > yBottom && l.y() < yBottom) {
            c = crossing(l, g, yBottom);
            g.setY(yBottom);
            cross = true;
        }
        // Replaces the two points of this segment with the adjusted ones, putting the crossing
        // between them. The buffer holds at least two points here because of the seeding above.
        poly_.pop_back();
        poly_.back() = first;
        if (cross)
            poly_.push_back(c);
        poly_.push_back(second);
    }
    if (poly_.size() > kPolylineFlushAt) {
        const QPoint last = poly_.back();  // Q, or where ShowOnBound put it
        FlushPolyline();
        // The next batch starts at the point where this one ended; without it there would be a gap
        // between the two.
        poly_.push_back(last);
    }
}

// Draws with whatever pen is set at this moment, hence the calls ahead of pen changes. The pen
// position is left alone, so a later line-to carries on from it.
void TUIChartPainter::FlushPolyline()
{
    if (poly_.empty())
        return;
    p_.drawPolyline(poly_.data(), int(poly_.size()));
    poly_.clear();
}

// ---- Display list ------------------------------------------------------------------------------

void TUIChartPainter::DrawPlotCommands(int left, int top, int width, int height, bool blackAndWhite)
{
    // Without two valid axes nothing is drawn here, neither the grid nor the border.
    if (!c_.XAxisValid() || !c_.YAxisValid())
        return;
    p_.save();
    p_.setClipRect(QRect(left, top, std::max(0, width), std::max(0, height)));
    if (c_.GridStyle() != gsNone)
        DrawGrid(left, top, width, height);

    int penWidth = c_.LineWidth();
    TPenStyle penStyle = c_.LineStyle();
    TColor penColor = c_.ColorChart(), brushColor = c_.ColorChart();
    // penColor, penWidth and penStyle mirror the painter's pen. Code that sets another pen
    // directly must call applyPen afterwards, or setPenColor may skip a change that is needed.
    auto applyPen = [&] { p_.setPen(ChartPen(penColor, penWidth, penStyle)); };
    auto setPenColor = [&](TColor col) {
        if (col != penColor) {
            penColor = col;
            applyPen();
        }
    };
    auto setBrush = [&](TColor col) {
        brushColor = col;
        p_.setBrush(ToQColor(col));
    };
    applyPen();
    setBrush(brushColor);
    poly_.clear();
    penPos_ = QPoint(0, 0);

    for (const TPlotCommand& r : c_.PlotCommands()) {
        if (r.Kind == pkEnd)
            break;
        // Black and white affects lines, points and text; fill colours are still taken from the
        // command.
        const TColor col = blackAndWhite ? clBlack : r.Color;
        if (r.PenWidth != penWidth) {
            FlushPolyline();
            penWidth = r.PenWidth;
            applyPen();
        }
        if (r.PenStyle != penStyle) {
            FlushPolyline();
            penStyle = r.PenStyle;
            applyPen();
        }
        // Pending lines are drawn before any other kind of command, which keeps the overlap in
        // list order. Commands other than a move or a line-to leave penPos_ as it was, so a curve
        // can continue after them.
        if (r.Kind != pkLineTo)
            FlushPolyline();
        switch (r.Kind) {
        case pkPoint: {
            setPenColor(col);
            const QPoint p = Pixel(r.X, r.Y, left, top);
            if (r.Marker >= 1 && r.Marker <= 34)
                DrawMarker(r.Marker, p.x(), p.y(), CellWidth, CellHeight, col);
            else
                SetPixel(p, col);
            break;
        }
        case pkSegment: {
            setPenColor(col);
            setBrush(c_.ColorChart());
            const QPoint a = Pixel(r.X, r.Y, left, top), b = Pixel(r.X2, r.Y2, left, top);
            if (a == b)
                SetPixel(a, col);
            else
                p_.drawLine(a, b);
            break;
        }
        case pkLineTo: {
            const QPoint p = Pixel(r.X, r.Y, left, top);
            // The flush comes first so that the collected segments keep their old colour. The new
            // batch is then seeded from the pen position, and the curve stays connected.
            if (col != penColor) {
                FlushPolyline();
                if (brushColor != c_.ColorChart())
                    setBrush(c_.ColorChart());
                setPenColor(col);
            }
            AddPolylinePoint(p, top, height);
            break;
        }
        case pkFilledRect: {
            setPenColor(col);
            setBrush(r.FillColor);
            QPoint a = Pixel(r.X, r.Y, left, top), b = Pixel(r.X2, r.Y2, left, top);
            if (a == b) {
                SetPixel(a, col);
                break;
            }
            const int x1 = std::min(a.x(), b.x()), x2 = std::max(a.x(), b.x()) + 1;
            const int y1 = std::min(a.y(), b.y()), y2 = std::max(a.y(), b.y()) + 1;
            p_.drawRect(GdiRect(x1, y1, x2, y2));
            break;
        }
        case pkBevelBar: {
            const QPoint a = Pixel(r.X, r.Y, left, top), b = Pixel(r.X2, r.Y2, left, top);
            if (a == b) {
                SetPixel(a, col);
                break;
            }
            const int x1 = std::min(a.x(), b.x()), x2 = std::max(a.x(), b.x());
            const int y1 = std::max(a.y(), b.y()), y2 = std::min(a.y(), b.y());  // y1 the lower edge
            setBrush(r.FillColor);
            // The base is outlined in its own fill colour. Storing that in penColor lets the next
            // command see that the pen has changed.
            penColor = r.FillColor;
            applyPen();
            p_.drawRect(GdiRect(x1, y2, x2, y1));
            const TColor ca = TColor(r.Value1), cb = TColor(r.Value2);
            // Styles 1 and 3 are styles 0 and 2 with the two edge colours exchanged.
            const bool swap = r.Style == 1 || r.Style == 3;
            const TColor first = swap ? cb : ca, second = swap ? ca : cb;
            auto path = [&](TColor c, std::initializer_list<QPoint> pts) {
                p_.setPen(ChartPen(c, 1, psSolid));
                const std::vector<QPoint> v(pts);
                p_.drawPolyline(v.data(), int(v.size()));
            };
            // The simple styles draw the left and top edges in one colour and the right and bottom
            // edges in the other. The remaining styles draw two closed frames one pixel apart, the
            // second partly over the first.
            if (r.Style <= 1) {
                path(first, {{x1, y1}, {x1, y2}, {x2, y2}});
                path(second, {{x2, y2}, {x2, y1}, {x1, y1}});
            } else {
                path(first, {{x1 + 1, y1}, {x1 + 1, y2 + 1}, {x2, y2 + 1}, {x2, y1}, {x1 + 1, y1}});
                path(second, {{x1, y1 - 1}, {x1, y2}, {x2 - 1, y2}, {x2 - 1, y1 - 1}, {x1, y1 - 1}});
            }
            applyPen();
            break;
        }
        case pk3DBar: {
            setPenColor(col);
            setBrush(r.FillColor);
            const QPoint a = Pixel(r.X, r.Y, left, top), b = Pixel(r.X2, r.Y2, left, top);
            int x1 = std::min(a.x(), b.x()), x2 = std::max(a.x(), b.x());
            int y1 = std::min(a.y(), b.y()), y2 = std::max(a.y(), b.y());
            const double angle = r.Value1 * M_PI / 180.0;
            const int dx = RoundToInt(std::cos(angle) * r.Depth) * Depth3DX;
            // Negated because pixel rows grow downward while the depth should rise. An angle of 45
            // with depth 10 gives a rounded 7 in both directions, before scaling by Depth3DX and
            // Depth3DY.
            const int dy = -RoundToInt(std::sin(angle) * r.Depth) * Depth3DY;
            // Beyond 90 degrees the cosine is negative and the depth leans left, so the ends are
            // exchanged to attach the side face to the left edge. The front face sorts them again.
            if (r.Value1 > 90)
                std::swap(x1, x2);
            const QPoint top4[] = {{x1, y1}, {x1 + dx, y1 + dy}, {x2 + dx, y1 + dy}, {x2, y1}};
            const QPoint side4[] = {{x2 + dx, y1 + dy}, {x2, y1}, {x2, y2}, {x2 + dx, y2 + dy}};
            p_.drawPolygon(top4, 4);
            p_.drawPolygon(side4, 4);
            const int fx1 = std::min(x1, x2), fx2 = std::max(x1, x2) + 1;
            p_.drawRect(GdiRect(fx1, y1, fx2, y2 + 1));
            break;
        }
        case pkText: {
            // A copy, so the size set by one command doesn't carry over to the next text or to the
            // chart.
            TUIChartFont f = c_.FontData();
            if (r.FontSize > 0)
                f.Size = r.FontSize;
            const QPoint p = Pixel(r.X, r.Y, left, top);
            const int w = TextWidth(f, r.Text), h = TextHeight(f, r.Text);
            // The alignment says which part of the text box lies on the point: 1 centres it, 2
            // puts its right or lower edge there, and other values its left or upper edge. A 40
            // wide text at x = 100 thus starts at 80, 60 or 100.
            const int x = r.HorzAlign == 1 ? p.x() - w / 2 : r.HorzAlign == 2 ? p.x() - w : p.x();
            const int y = r.VertAlign == 1 ? p.y() - h / 2 : r.VertAlign == 2 ? p.y() - h : p.y();
            if (c_.TextBkStyle() == tbSolid)
                p_.fillRect(QRect(x, y, w, h), ToQColor(c_.TextBkColor()));
            TextOut(f, blackAndWhite ? clBlack : f.Color, x, y, r.Text, taTop);
            applyPen();
            break;
        }
        case pkMoveTo:
            penPos_ = Pixel(r.X, r.Y, left, top);
            break;
        case pkEllipse: {
            setPenColor(col);
            setBrush(r.FillColor);
            // X and Y are the centre, X2 and Y2 the radii in world units. Two opposite corners are
            // converted, so the two axes may scale differently and a circle in world units can
            // appear as an ellipse.
            const QPoint a = Pixel(r.X - r.X2, r.Y + r.Y2, left, top), b = Pixel(r.X + r.X2, r.Y - r.Y2, left, top);
            if (a == b) {
                SetPixel(a, col);
                break;
            }
            const int x1 = std::min(a.x(), b.x()), x2 = std::max(a.x(), b.x()) + 1;
            const int y1 = std::min(a.y(), b.y()), y2 = std::max(a.y(), b.y()) + 1;
            p_.drawEllipse(GdiRect(x1, y1, x2, y2));
            break;
        }
        default:
            break;
        }
    }
    // Draws the last open curve before the border replaces its pen.
    FlushPolyline();
    p_.setPen(ChartPen(clBlack, 1, psSolid));
    const QPoint border[] = {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}, {left, top}};
    p_.drawPolyline(border, 5);
    p_.restore();
}

// ---- Grid --------------------------------------------------------------------------------------

void TUIChartPainter::DrawGrid(int left, int top, int /*width*/, int /*height*/)
{
    if (!c_.XAxisValid() || !c_.YAxisValid())
        return;
    const TUIChartAxis& ax = c_.AxisX();
    const TUIChartAxis& ay = c_.AxisY();
    const std::vector<TGridPos> xs = GridPositions(ax, c_.GridXOnTickMarks(), c_.XTickList, c_.GridDx(), c_.MinTickX());
    const std::vector<TGridPos> ys = GridPositions(ay, c_.GridYOnTickMarks(), c_.YTickList, c_.GridDy(), c_.MinTickY());
    const GridStyleType major = c_.GridStyle();
    // The minor style can defer to the major one; it is resolved here so that the code below
    // compares plain styles.
    const GridStyleType minor = c_.GridStyleMinorTickMarkers() == gsMajorStyle ? major : c_.GridStyleMinorTickMarkers();
    TGridMode majorV, majorH, minorV, minorH;
    GridModes(major, majorV, majorH);
    GridModes(minor, minorV, minorH);
    const QColor gridColor = ToQColor(c_.GridColor());

    p_.save();
    if (major == gsPoints || minor == gsPoints) {
        // Half the dot size, so that the dot is centred on the crossing with an odd width: a cell
        // width of 3 gives a half of 1 and a dot 3 wide, a cell width of 4 gives 3 and a dot 7
        // wide.
        const int hx = CellWidth / 2 + (CellWidth % 2 == 0 ? 1 : 0);
        const int hy = CellHeight / 2 + (CellHeight % 2 == 0 ? 1 : 0);
        const bool screen = CellWidth == 1 && CellHeight == 1;
        for (const TGridPos& x : xs)
            for (const TGridPos& y : ys) {
                // A crossing of a major with a minor position gets a dot only if both styles are
                // points; crossings of equal kind need just their own style.
                const bool dot = (x.Kind == 0 && y.Kind == 0 && major == gsPoints) ||
                                 (x.Kind == 1 && y.Kind == 1 && minor == gsPoints) ||
                                 (major == gsPoints && minor == gsPoints);
                if (!dot)
                    continue;
                const QPoint p = Pixel(x.Value, y.Value, left, top);
                if (screen)
                    p_.fillRect(QRect(p, QSize(1, 1)), gridColor);
                else
                    p_.fillRect(QRect(p.x() - hx, p.y() - hy, 2 * hx + 1, 2 * hy + 1), gridColor);
            }
    }
    auto line = [&](TGridMode mode, QPoint a, QPoint b) {
        if (mode != TGridMode::Solid && mode != TGridMode::Dotted)
            return;
        QPen pen(gridColor);
        pen.setWidth(1);
        pen.setStyle(mode == TGridMode::Dotted ? Qt::DotLine : Qt::SolidLine);
        p_.setPen(pen);
        p_.drawLine(a, b);
    };
    // Lines span the full range of the other axis. Minor and major lines are drawn in one pass in
    // position order, each choosing its mode by kind.
    for (const TGridPos& x : xs)
        line(x.Kind == 0 ? majorV : minorV, Pixel(x.Value, ay.RangeLo, left, top), Pixel(x.Value, ay.RangeHi, left, top));
    for (const TGridPos& y : ys)
        line(y.Kind == 0 ? majorH : minorH, Pixel(ax.RangeLo, y.Value, left, top), Pixel(ax.RangeHi, y.Value, left, top));
    p_.restore();
}
