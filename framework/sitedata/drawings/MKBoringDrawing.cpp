/*
 * Draws borings as columns of layers, with an optional label above and a level scale for a whole
 * list. DrawBoringList picks the style per boring: the patterned path splits each layer into cells
 * by component percentage and hands each cell to DrawBoringPatternCell, which chooses the pattern
 * by kind number, while the plain path leaves the column to DrawLayerColumn. Coordinates are world
 * units with levels increasing upwards, and layers and components are numbered from 1. The
 * functions borrow pen, fill and line settings of the shared surface, and put colours and widths
 * back before they return.
 */
#include "MKBoringDrawing.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "MKBoring.h"
#include "MKBoringDataList.h"
#include "MKGraphSurface.h"
#include "MKLayersDrawing.h"
#include "MKNumbers.h"

namespace {

constexpr TColor kGrey = 0x808080;
constexpr TColor kRed = 0x0000FF;
// The symbol sizes of the symbol patterns, in world units.
constexpr double kSymbol = 0.08;
constexpr double kHalfSymbol = kSymbol / 2;
// No pattern draws more strokes than this, whatever the cell's size.
constexpr int kMaxStrokes = 200000;

void Line(TKGraphSurface& g, double x1, double y1, double x2, double y2)
{
    g.MoveTo(x1, y1);
    g.LineTo(x2, y2);
}

// The aspect factor of the diagonal hatches: world units across per world unit up that make a
// line of slope 1 on the screen.
double AspectFactor(const TKGraphSurface& g)
{
    // With 50 pixels per unit across and 100 up, the factor is 2: two units across cover as many
    // pixels as one unit up. A zero scale gives 1 rather than a division by zero.
    const double sx = std::fabs(g.ScaleX()), sy = std::fabs(g.ScaleY());
    return sx > 0 && sy > 0 ? sy / sx : 1.0;
}

// Kind 1: hatch lines rising to the right.
void DrawRisingHatch(TKGraphSurface& g, double x, double b, double w, double h)
{
    const double t = AspectFactor(g);
    const double a = GetHatchStep(true, t, h, w), s = GetHatchStep(false, t, h, w);
    const double top = b + h, right = x + w;
    for (int k = 1; k <= kMaxStrokes; ++k) {
        double x1 = x, y1 = top - k * a;
        if (y1 < b) {
            x1 = x + t * (b - y1);
            y1 = b;
        }
        // The start has reached the right edge, so the cell is full. Written as a negation so that
        // a NaN coordinate also ends the loop.
        if (!(x1 < right)) break;
        double x2 = x + k * s, y2 = top;
        if (x2 > right) {
            y2 = top - (x2 - right) / t;
            x2 = right;
        }
        Line(g, x1, y1, x2, y2);
    }
}

// Kind 2: the mirror image, hatch lines falling to the right.
void DrawFallingHatch(TKGraphSurface& g, double x, double b, double w, double h)
{
    const double t = AspectFactor(g);
    const double a = GetHatchStep(true, t, h, w), s = GetHatchStep(false, t, h, w);
    const double top = b + h, right = x + w;
    // Here the lines start on the left edge, k steps above the bottom, and end on the bottom edge,
    // with the overshoot clipped at the top and the right. The loop ends when the upper end
    // reaches the right edge.
    for (int k = 1; k <= kMaxStrokes; ++k) {
        double x2 = x, y2 = b + k * a;
        if (y2 > top) {
            x2 = x + t * (y2 - top);
            y2 = top;
        }
        if (!(x2 < right)) break;
        double x1 = x + k * s, y1 = b;
        if (x1 > right) {
            y1 = b + (x1 - right) / t;
            x1 = right;
        }
        Line(g, x1, y1, x2, y2);
    }
}

void DrawVerticalLines(TKGraphSurface& g, double x, double b, double w, double h)
{
    // Counts a line at both edges: width 0.3 gives trunc(4.001) = 4 lines, at 0, 0.1, 0.2 and 0.3.
    // The extra 0.0001 keeps rounding from losing the last one.
    const double n = std::trunc((w + 0.1001) / 0.1);
    const int count = n > 0 ? static_cast<int>(std::min(n, double(kMaxStrokes))) : 0;
    for (int k = 0; k < count; ++k)
        Line(g, x + k * 0.1, b, x + k * 0.1, b + h);
}

// Kinds 8 to 12 and 14: one symbol per grid point, the columns 0.3 apart, every second column
// 0.15 higher.
void DrawSymbolGrid(TKGraphSurface& g, int kind, double x0, double b, double w, double h)
{
    if (w + 0.0001 < 0.2 || h < 0.2) return;
    const double s = kSymbol, hs = kHalfSymbol;
    const TColor fill = g.ColorCanvasBackground;
    // The diamonds of kind 11 are filled, and the fill takes the canvas background colour, so the
    // pen colour stands in for it until the grid is done.
    if (kind == 11) {
        g.ColorCanvasBackground = g.ColorCanvasForeground;
        g.SetFillStyle(fsSolid);
    }
    int drawn = 0;
    int column = 0;
    // Symbol centres stay more than 0.1 from the right and top edges, which leaves room for a
    // symbol reaching 0.08 from its centre. A cell of 1 by 1 gets columns at 0.15, 0.45 and 0.75
    // with 3, 2 and 3 symbols, since the raised middle column starts at 0.325.
    for (double x = x0 + (w < 0.3 ? 0.1 : 0.15); x < x0 + w - 0.1001 && drawn < kMaxStrokes; x += 0.3, ++column) {
        const double first = b + (h < 0.3 ? 0.1 : 0.175) + (column % 2 == 1 ? 0.15 : 0.0);
        for (double y = first; y < b + h - 0.1001 && drawn < kMaxStrokes; y += 0.3, ++drawn) {
            switch (kind) {
            case 8:
                Line(g, x + s, y + s, x - s, y - s);
                Line(g, x + s, y - s, x - s, y + s);
                break;
            case 9:
                g.MoveTo(x, y + s);
                g.LineTo(x + s, y - s);
                g.LineTo(x - s, y - s);
                g.LineTo(x, y + s);
                break;
            case 10:
                g.Arc(x - hs, y - hs, x + hs, y + hs, x - hs, y, x + hs, y);
                g.Arc(x + hs, y - hs, x + 1.5 * s, y + hs, x + 1.5 * s, y, x + hs, y);
                break;
            case 11:
                g.Polygon({{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}});
                break;
            case 12:
                g.Arc(x - hs, y - hs, x + hs, y + hs, x, y - hs, x, y + hs);
                g.Arc(x - hs, y - 1.5 * s, x + hs, y - hs, x, y - hs, x, y - 1.5 * s);
                break;
            case 14:
                g.Arc(x - s, y - s, x + s, y + s, x + s, y, x - s, y);
                break;
            default:
                break;
            }
        }
    }
    if (kind == 11) {
        // The fill style is left hollow, not put back to what it was before, so later shapes are
        // drawn unfilled.
        g.SetFillStyle(fsHollow);
        g.ColorCanvasBackground = fill;
    }
}

// Rows or columns of the random patterns: Length / 0.2 rounded half to even, at least 1.
int GridCount(double length)
{
    // Length 0.5 gives 2.5 and so 2 cells, and 0.05 gives 0 and so 1. The lower bound keeps the
    // caller from dividing by zero, and the upper bound of 1000 limits the work in a very large
    // cell.
    const double n = std::nearbyint(length / 0.2);
    return n < 1 ? 1 : static_cast<int>(std::min(n, 1000.0));
}

// Kinds 5 (dots) and 6 (pebbles): one dot or pebble at a random place in every grid cell. The
// places change from drawing to drawing.
void DrawRandomPattern(TKGraphSurface& g, const TKBoring& boring, int kind, double x, double b, double w,
                       double h)
{
    if (w < 0.1 || h < 0.1) return;
    // Seeded from the clock on each call, so the cells of one boring differ from each other too.
    std::mt19937 random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> thousand(0, 999);
    auto r = [&] { return thousand(random) / 1000.0; };
    const int rows = GridCount(h), columns = GridCount(w);
    const double gh = h / rows, gw = w / columns;
    const double m0 = w < 0.2 ? 0.025 : 0.05;
    const TColor fill = g.ColorCanvasBackground;
    if (kind == 5) {
        g.ColorCanvasBackground = boring.GetStateColor();
        g.SetFillStyle(fsSolid);
    }
    for (int row = 0; row < rows; ++row) {
        const double cellBottom = b + row * gh;
        for (int column = 0; column < columns; ++column) {
            const double cellLeft = x + column * gw;
            if (kind == 6) {
                // The radii lie between m0 and half the grid cell, and the centre moves only in
                // the room they leave, so a pebble stays inside its grid cell. With gh 0.2, m0
                // 0.05 and a draw of 0.5, ry is 0.075 and the centre has 0.05 of play.
                const double ry = m0 + r() * (gh / 2 - m0);
                const double rx = m0 + r() * (gw / 2 - m0);
                const double cy = cellBottom + ry + r() * (gh - 2 * ry);
                const double cx = cellLeft + rx + r() * (gw - 2 * rx);
                g.Ellipse(cx - rx, cy + ry, cx + rx, cy - ry);
            } else {
                const double m = m0 + r() * (gw / 2 - m0);
                const double cy = cellBottom + m + r() * (gh - 2 * m);
                const double cx = cellLeft + m + r() * (gw - 2 * m);
                g.Marker(0, cx, cy, 0.015);
            }
        }
    }
    if (kind == 5) {
        g.ColorCanvasBackground = fill;
        g.SetFillStyle(fsHollow);
    }
}

// Grey wins over red when a boring is both grayed and highlighted. With align false the text keeps
// the alignment the surface already has; pen colour and alignment are put back afterwards.
void DrawLabelAbove(TKGraphSurface& g, const TKBoring& boring, const std::string& text, double level, bool align)
{
    if (text.empty()) return;
    const TColor pen = g.ColorCanvasForeground;
    const int textAlign = g.TextAlign;
    if (boring.Grayed)
        g.ColorCanvasForeground = kGrey;
    else if (boring.Highlighted)
        g.ColorCanvasForeground = kRed;
    if (align) g.TextAlign = taCenter | taBaseline;
    g.Text(text, boring.GetColumnX(), level + 0.1 * g.TextHeight("W"));
    g.TextAlign = textAlign;
    g.ColorCanvasForeground = pen;
}

} // namespace

void DrawBoringWithText(TKGraphSurface& g, TKBoring& boring, const std::string& text)
{
    DrawLayerColumn(g, boring);
    // The label hangs on the top of layer 1, so a boring without layers gets none.
    if (boring.GetLayerCount() > 0) DrawLabelAbove(g, boring, text, boring.GetTopLevel(1), false);
}

void DrawBoringPlain(TKGraphSurface& g, TKBoring& boring, int labelKind)
{
    DrawBoringWithText(g, boring, boring.GetLabel(labelKind));
}

void DrawBoringPatternCell(TKGraphSurface& g, const TKBoring& boring, int kind, double x, double b, double w,
                           double h, bool noSample)
{
    if (kind == 0 && noSample) return;
    // Kind 3 is drawn completely by DrawLinedCell and returns before the frame and the line width
    // change below.
    if (kind == 3) {
        DrawLinedCell(g, x, b, w, h);
        return;
    }
    g.Rectangle(x, b, x + w, b + h);
    // Kinds outside 1 to 14 keep just the frame, as do 4 and 7, which have no case in the switch.
    if (kind < 1 || kind > 14) return;
    const int width = g.LineWidth;
    // Pattern strokes are 0.1 mm wide but at least one pixel, as that width can round to 0 on a
    // coarse display. The frame above still uses the caller's width.
    g.LineWidth = std::max(1, g.MmToPixelsX(0.1));
    switch (kind) {
    case 1:
        DrawRisingHatch(g, x, b, w, h);
        break;
    case 2:
        DrawFallingHatch(g, x, b, w, h);
        break;
    case 5:
    case 6:
        DrawRandomPattern(g, boring, kind, x, b, w, h);
        break;
    case 13: {
        const int n = LinedCellLineCount(h);
        for (int k = 0; k < n && k < kMaxStrokes; ++k)
            Line(g, x, b + k * 0.1, x + w, b + k * 0.1);
        DrawVerticalLines(g, x, b, w, h);
        break;
    }
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
        DrawSymbolGrid(g, kind, x, b, w, h);
        break;
    default:
        break;
    }
    g.LineWidth = width;
}

void DrawBoringPatterned(TKGraphSurface& g, TKBoring& boring, double topLimit, double bottomLimit,
                         double minThickness)
{
    // The surface and the boring itself are changed while drawing and put back at the end, so a
    // return added in between would have to restore all four values.
    const int width = g.LineWidth;
    const TColor pen = g.ColorCanvasForeground;
    const int outlineWidth = boring.OutlineWidth;
    const TColor outlineColor = boring.OutlineColor;
    boring.OutlineColor = 0;
    g.ColorCanvasForeground = boring.GetStateColor();
    boring.OutlineWidth = boring.Highlighted && !boring.Grayed ? 3 : 2;

    const double x = boring.GetColumnX(), cw = boring.ColumnWidth;
    const int count = boring.GetLayerCount();
    auto within = [&](double level) { return bottomLimit <= level && level <= topLimit; };
    for (int i = 1; i <= count; ++i) {
        const double t = boring.GetTopLevel(i), b = boring.GetBottomLevel(i);
        g.LineWidth = 1;
        // Patterns need a layer thicker than minThickness with its top or bottom inside the
        // limits, both limits included.
        bool patterns = t - b > minThickness && (within(t) || within(b));
        const double visibleBottom = std::max(b, bottomLimit);
        // The smaller of the two distances cuts the layer off at the upper limit. With limits 0
        // and -3, a layer from 2 to -1 gives min(3, 1) = 1, and one from -1 to -5 gives min(2, 3)
        // = 2.
        const double height = std::min(t - visibleBottom, std::fabs(visibleBottom - topLimit));
        if (patterns) {
            // Extremely flat or narrow cells are skipped: a column 1 wide with a height of 0.004
            // gives 250, above 200. A height of zero or less gives ratio 0, which also draws
            // nothing.
            const double ratio = height > 0 ? cw / height : 0.0;
            patterns = ratio > 0.005 && ratio < 200;
        }
        if (patterns) {
            const bool noSample = boring.IsNoSampleLayer(i);
            double left = x;
            int sum = 0;
            // Components fill the column from left to right by percentage: 60 and 40 in a width of
            // 0.5 become cells of 0.3 and 0.2. The loop stops at a sum of 100, so later components
            // cannot run past the right edge.
            for (int j = 1; j <= TKBoring::kComponentCount; ++j) {
                const int p = boring.GetComponentPercentage(i, j);
                const double w = p * cw / 100.0;
                if (w > 0)
                    DrawBoringPatternCell(g, boring, boring.GetComponentKind(i, j), left, visibleBottom, w, height,
                                          noSample);
                left += w;
                sum += p;
                if (sum >= 100) break;
            }
        }
        g.LineWidth = boring.OutlineWidth;
        if (within(t)) Line(g, x, t, x + cw, t);
        if (within(b)) Line(g, x, b, x + cw, b);
        // Pulse borings also get side lines along each sampled layer, clipped to the limits.
        if (boring.IsPulseMethod() && !boring.IsNoSampleLayer(i)) {
            const double top = std::min(t, topLimit);
            if (top > visibleBottom) {
                Line(g, x, top, x, visibleBottom);
                Line(g, x + cw, top, x + cw, visibleBottom);
            }
        }
    }
    if (boring.OutlineWidth > 0 && count > 0 && boring.GetMaterialIndex(1) != -1) {
        g.LineWidth = boring.OutlineWidth;
        // Both ends are clipped to the limits, so the frame closes at the edge of the drawn range
        // when the boring goes on beyond it. A first layer with material index -1 suppresses the
        // frame.
        const double yt = std::min(topLimit, boring.GetTopLevel(1));
        const double yb = std::min(topLimit, std::max(bottomLimit, boring.GetBottomLevel(count)));
        g.MoveTo(x, yt);
        g.LineTo(x, yb);
        g.LineTo(x + cw, yb);
        g.LineTo(x + cw, yt);
        g.LineTo(x, yt);
    }
    g.LineWidth = width;
    g.ColorCanvasForeground = pen;
    boring.OutlineWidth = outlineWidth;
    boring.OutlineColor = outlineColor;
}

void DrawBoringPatternedWithLabel(TKGraphSurface& g, TKBoring& boring, int labelKind, double topLimit,
                                  double bottomLimit, double minThickness)
{
    DrawBoringPatterned(g, boring, topLimit, bottomLimit, minThickness);
    // The label sits at the upper limit rather than at the top of layer 1, so it stays in place
    // when the column is cut off there.
    DrawLabelAbove(g, boring, boring.GetLabel(labelKind), topLimit, true);
}

void DrawBoringList(TKGraphSurface& g, TKBoringDataList& list, bool greyed)
{
    if (!list.DrawingEnabled) return;
    DrawBoringLevelScale(g, list);
    for (int i = 0; i < list.Count(); ++i) {
        TKBoring& boring = *list.GetBoring(i);
        // Stays set on the boring after drawing; the colour choice in the label code reads it.
        boring.Grayed = greyed;
        const int n = boring.GetLayerCount();
        // Source 1 takes the patterned style, with the boring's own top and bottom as limits so
        // that nothing is cut off. Those levels need a layer, hence the count check.
        if (boring.Source == 1) {
            if (n > 0)
                DrawBoringPatternedWithLabel(g, boring, 0, boring.GetTopLevel(1), boring.GetBottomLevel(n), 0.0);
        } else {
            DrawBoringPlain(g, boring, 0);
        }
    }
}

void DrawBoringLevelScale(TKGraphSurface& g, const TKBoringDataList& list)
{
    if (!list.ShowLevelScale) return;
    const double low = list.GetLowestLevel(), high = list.GetHighestLevel();
    // Reversed levels mean there is no range to draw, so no axis appears.
    if (low > high) return;
    std::vector<double> ticks;
    GetNiceTickValues(4, ticks, low, high);
    // Half a tick is 2 mm, converted through pixels, so ticks keep their size on the display at
    // any zoom.
    const double half = g.PixelsToWorldX(g.MmToPixelsX(2.0));
    const double x = (g.Limits.Left + g.Limits.Right) / 2;
    Line(g, x, low, x, high);
    char buffer[64];
    for (double v : ticks) {
        // Ticks outside the range would stand beyond the ends of the axis line.
        if (v < low || v > high) continue;
        Line(g, x - half, v, x + half, v);
        // Gives two decimals with a point whatever the locale, so 2.5 becomes 2.50. No terminating
        // zero is written, so the string is built from the returned end pointer.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
        g.Text(std::string(buffer, r.ptr), x + half, v);
    }
}
