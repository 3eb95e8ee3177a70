/*
 * Draws a layer set as a column and holds the geometry of the hatched and lined cell patterns.
 * DrawLayerColumn has two paths, fills or grey boundary lines, that meet in one outline step. On
 * the way it may overwrite the set's own outline width and colour, so these are saved with the
 * surface's pen and put back at the end.
 */
#include "MKLayersDrawing.h"

#include <algorithm>
#include <cmath>

#include "MKGraphSurface.h"
#include "MKLayers.h"

namespace {
constexpr TColor kGrey = 0x808080;
constexpr TColor kRed = 0x0000FF;

bool InUse(const TKLayers& l, int i)
{
    return l.GetMaterialIndex(i) > 0 || !l.GetMaterialName(i).empty();
}
}  // namespace

void DrawLayerColumn(TKGraphSurface& g, TKLayers& l)
{
    const int width = g.LineWidth;
    const TColor pen = g.ColorCanvasForeground, fill = g.ColorCanvasBackground;
    const int outlineWidth = l.OutlineWidth;
    const TColor outlineColor = l.OutlineColor;
    const double x = l.GetColumnX(), w = l.ColumnWidth;
    const int count = l.GetLayerCount();
    if (!l.Grayed) {
        for (int i = 1; i <= TKLayers::kMaxLayers; ++i) {
            if (!InUse(l, i))
                continue;
            const TColor c = l.GetLayerColor(i);
            g.ColorCanvasForeground = c;
            g.ColorCanvasBackground = c;
            if (c == kGrey) {
                g.SetFillStyle(fsHatch);
                g.SetHatch(2, kGrey);
            }
            g.Rectangle(x, l.GetTopLevel(i), x + w, l.GetBottomLevel(i));
            // Back to solid, or the next layer would be hatched too.
            if (c == kGrey)
                g.SetFillStyle(fsSolid);
        }
        if (l.Highlighted) {
            l.OutlineWidth = 3;
            l.OutlineColor = kRed;
        }
    } else {
        if (l.OutlineWidth < 1)
            l.OutlineWidth = 3;
        g.ColorCanvasForeground = kGrey;
        // Inner boundaries only: three layers give two lines, and the outline below adds the top
        // and bottom.
        for (int i = 1; i < count; ++i) {
            g.MoveTo(x, l.GetBottomLevel(i));
            g.LineTo(x + w, l.GetBottomLevel(i));
        }
    }
    const bool firstInUse = l.GetMaterialIndex(1) != -1 || !l.GetMaterialName(1).empty();
    if (l.OutlineWidth > 0 && firstInUse && count > 0) {
        g.LineWidth = l.OutlineWidth;
        g.ColorCanvasForeground = l.Grayed ? kGrey : l.OutlineColor;
        const double top = l.GetTopLevel(1), bottom = l.GetBottomLevel(count);
        g.MoveTo(x, top);
        g.LineTo(x + w, top);
        g.LineTo(x + w, bottom);
        g.LineTo(x, bottom);
        g.LineTo(x, top);
    }
    g.LineWidth = width;
    g.ColorCanvasForeground = pen;
    g.ColorCanvasBackground = fill;
    l.OutlineWidth = outlineWidth;
    l.OutlineColor = outlineColor;
}

double GetHatchStep(bool horizontal, double t, double h, double w)
{
    constexpr double d0 = 0.14142135624;
    double g = d0;
    // A side over 10 scales the step with the cell, which limits the number of hatches: h = 20, w
    // = 5, t = 1 gives 20 / 50 = 0.4.
    if (w > 10 || h > 10)
        g = std::max(h * t, w) / 50;
    // Zero, negative or NaN becomes 1, as the step is divided by t below.
    if (!(t > 0))
        t = 1;
    return horizontal ? std::max(g / t, d0) : std::max(d0 * t, g);
}

int LinedCellLineCount(double height)
{
    // The extra 0.1 counts the line at the bottom, the 0.0001 absorbs rounding: height 1 gives
    // 11.001, so 11 lines. The cap keeps the conversion to int in range.
    const double n = std::trunc((height + 0.1001) / 0.1);
    return n > 0 ? int(std::min(n, 1e6)) : 0;
}

void DrawLinedCell(TKGraphSurface& g, double x, double bottom, double width, double height)
{
    g.Rectangle(x, bottom, x + width, bottom + height);
    const int saved = g.LineWidth;
    g.LineWidth = std::max(1, g.MmToPixelsX(0.1));
    const int n = LinedCellLineCount(height);
    for (int k = 0; k < n; ++k) {
        const double y = bottom + k * 0.1;
        g.MoveTo(x, y);
        g.LineTo(x + width, y);
    }
    g.LineWidth = saved;
}
