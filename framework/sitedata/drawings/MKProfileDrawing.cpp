/*
 * Draws a soil profile column and computes the pixel rectangles that cover its parts. DrawProfile
 * goes through the layers from index 0, each ending at the top of the next and the last at the
 * profile's bottom level, then adds sides, bottom and phreatic line over the fills. The rectangle
 * functions turn levels into window pixel rows with a small margin for the drawn lines, and leave
 * the horizontal extent and the outward rounding to Column.
 */
#include "MKProfileDrawing.h"

#include <algorithm>
#include <cmath>

#include "MKGeometry1D.h"
#include "MKGraphSurface.h"
#include "MKWinUtils.h"

void DrawProfile(TKGraphSurface& g, const TKGeometry1D& p, bool showLabels, int highlightedLayer)
{
    const TColor pen = g.ColorCanvasForeground, fill = g.ColorCanvasBackground;
    const int align = g.TextAlign, width = g.LineWidth, style = g.LineStyle;
    g.LineWidth = 1;
    // The label positions below are computed as left edges.
    g.TextAlign = 0;
    const double left = p.ColumnLeft, right = p.ColumnRight;
    const int count = p.GetLayerCount();
    for (int i = 0; i < count; ++i) {
        const bool highlighted = highlightedLayer == -1 || highlightedLayer == i;
        const double top = p.GetTopLevel(i);
        const double bottom = i + 1 < count ? p.GetTopLevel(i + 1) : p.GetBottomLevel();
        const TColor material = p.MaterialColor(p.GetMaterialName(i));
        const TColor color = highlighted ? material : BlendColors(material, g.ColorRulerBackground, 1, 6);
        g.ColorCanvasBackground = color;
        g.ColorCanvasForeground = color;
        g.Rectangle(left, bottom, right, top);
        g.ColorCanvasForeground = highlighted ? clBlack : BlendColors(clBlack, g.ColorRulerBackground, 1, 2);
        if (showLabels) {
            const std::string& name = p.GetMaterialName(i);
            const double margin = g.TextWidth("W"), w = g.TextWidth(name);
            // In a column from 0 to 10 with margin 1 and text width 4, the text starts at 1
            // (left), 5 (right) or 3 (centred).
            const double x = p.LabelAlignment == 0 ? left + margin
                             : p.LabelAlignment == 2 ? right - w - margin
                                                     : (left + right - w) / 2;
            g.Text(name, x, (top + bottom) / 2 + g.TextHeight(name) / 2);
        }
        // Boundaries stay black for faded layers too, and the sides and bottom after the loop use
        // this pen.
        g.ColorCanvasForeground = clBlack;
        g.MoveTo(left, top);
        g.LineTo(right, top);
    }
    if (count > 0) {
        const double high = p.GetHighestLevel(), low = p.GetLowestLevel();
        g.MoveTo(left, high);
        g.LineTo(left, low);
        g.MoveTo(right, high);
        g.LineTo(right, low);
        g.MoveTo(left, p.GetBottomLevel());
        g.LineTo(right, p.GetBottomLevel());
    }
    // Drawn last so that no fill covers it, and also when the profile has no layers.
    if (p.HasPhreaticLevel) {
        g.ColorCanvasForeground = 0xFF0000;
        g.LineStyle = lsDash;
        g.MoveTo(left, p.PhreaticLevel);
        g.LineTo(right, p.PhreaticLevel);
    }
    g.ColorCanvasForeground = pen;
    g.ColorCanvasBackground = fill;
    g.TextAlign = align;
    g.LineWidth = width;
    g.LineStyle = style;
}

namespace {

// The column between two pixel rows, one pixel wider on each side.
TKPixelRect Column(const TKGraphSurface& g, const TKGeometry1D& p, double top, double bottom)
{
    // Sorting and rounding outward keep partly covered pixels inside: edges at 10.2 and 20.5 give
    // 9 to 22.
    const double a = g.WorldToPixelX(p.ColumnLeft) + g.OffsetLeft, b = g.WorldToPixelX(p.ColumnRight) + g.OffsetLeft;
    TKPixelRect r;
    r.Left = int(std::floor(std::min(a, b))) - 1;
    r.Right = int(std::ceil(std::max(a, b))) + 1;
    r.Top = int(std::floor(std::min(top, bottom)));
    r.Bottom = int(std::ceil(std::max(top, bottom)));
    return r;
}

}  // namespace

TKPixelRect ProfileLayerRect(const TKGraphSurface& g, const TKGeometry1D& p, int i)
{
    const int count = p.GetLayerCount();
    if (i < 0 || i > count)
        return {};
    // The strip below the profile, starting one pixel above the bottom line.
    if (i == count)
        return Column(g, p, g.WorldToPixelY(p.GetBottomLevel()) + g.OffsetTop - 1, g.CanvasHeight() + g.OffsetTop);
    // One pixel up, to take in the boundary line at the layer's top.
    const double top = g.WorldToPixelY(p.GetTopLevel(i)) + g.OffsetTop - 1;
    double bottom;
    if (i + 1 < count) {
        bottom = g.WorldToPixelY(p.GetTopLevel(i + 1)) + g.OffsetTop;
    } else {
        // The last layer down to the bottom level, not below the lower edge of the view.
        bottom = std::min(g.WorldToPixelY(p.GetBottomLevel()), double(g.CanvasHeight())) + g.OffsetTop;
    }
    return Column(g, p, top, bottom);
}

TKPixelRect ProfileLevelBandRect(const TKGraphSurface& g, const TKGeometry1D& p, double levelA, double levelB)
{
    // Rows grow downward while levels grow upward, so the higher level gives the top row; the two
    // levels may come in either order.
    const double a = g.WorldToPixelY(std::max(levelA, levelB)) + g.OffsetTop - 1;
    const double b = g.WorldToPixelY(std::min(levelA, levelB)) + g.OffsetTop + 1;
    return Column(g, p, a, b);
}

TKPixelRect ProfilePhreaticLineRect(const TKGraphSurface& g, const TKGeometry1D& p)
{
    // HasPhreaticLevel is not looked at here.
    const double y = g.WorldToPixelY(p.PhreaticLevel) + g.OffsetTop;
    return Column(g, p, y - 1, y + 1);
}
