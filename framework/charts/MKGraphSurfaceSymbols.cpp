/*
 * Draws the "CPT" shape of the shape list with an optional label, and draws nothing when the list
 * has no such shape.
 */
#include "MKGraphSurfaceSymbols.h"

#include "MKGraphSurface.h"
#include "MKShape.h"
#include "MKShapeList.h"

void DrawCPTSymbolAt(TKGraphSurface& g, double x, double y, bool selected, TColor color, const std::string& label,
                     TKSymbolLabel place)
{
    TKShape* shape = ShapeList().FindShape("CPT");
    if (!shape) return;
    const int width = g.LineWidth;
    const TColor pen = g.ColorCanvasForeground, fill = g.ColorCanvasBackground;
    shape->SetColor(0, selected ? 0x0000FFu : color);
    DrawShape(*shape, g, x, y);
    if (!label.empty()) {
        // The shape's height passes from millimetres through device pixels to a world length, so
        // the label keeps its distance from the symbol at any zoom.
        const double offset = 0.6 * g.PixelsToWorldY(g.MmToPixelsY(shape->Height));
        if (place == TKSymbolLabel::Above) {
            g.TextAlign = taCenter | taBaseline;
            g.Text(label, x, y + offset);
        } else {
            g.TextAlign = taCenter | taTop;
            g.Text(label, x, y - offset);
        }
    }
    g.LineWidth = width;
    g.ColorCanvasForeground = pen;
    g.ColorCanvasBackground = fill;
}
