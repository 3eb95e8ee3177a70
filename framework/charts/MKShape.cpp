/*
 * Stores a symbol as a small drawing program with a palette of five colours, and runs that program
 * on a graph surface. DrawShape first turns the millimetre size into a pixel box, then steps
 * through the commands in order. The scale, pen, fill, line width and arc box set by one command
 * hold for those after it, so the order of commands matters. Every coordinate is computed in whole
 * pixels around the centre, and is turned back into a world point when the surface draws at true
 * size.
 */
#include "MKShape.h"

#include <cmath>

#include "MKGraphSurface.h"
#include "UIChartUtils.h"

void TKShape::Clear()
{
    *this = TKShape();
}

void TKShape::SetCommandCount(int count)
{
    // A negative count gives an empty program. Growing appends default commands, which are opcode
    // 0 with zero extents; DrawShape leaves its scale alone on those, so unfilled slots draw
    // nothing.
    commands_.resize(static_cast<std::size_t>(std::max(0, count)));
}

TKShapeCommand TKShape::GetCommand(int index) const
{
    if (index < 0 || index >= GetCommandCount())
        throw EUIChartError("Range error");
    return commands_[static_cast<std::size_t>(index)];
}

void TKShape::SetCommand(int index, const TKShapeCommand& command)
{
    if (index < 0 || index >= GetCommandCount())
        throw EUIChartError("Range error");
    commands_[static_cast<std::size_t>(index)] = command;
}

TColor TKShape::GetColor(int index) const
{
    if (index < 0 || index > 4)
        throw EUIChartError("Range error");
    return palette_[static_cast<std::size_t>(index)];
}

void TKShape::SetColor(int index, TColor color)
{
    if (index < 0 || index > 4)
        throw EUIChartError("Range error");
    palette_[static_cast<std::size_t>(index)] = color;
}

void DrawShape(TKShape& shape, TKGraphSurface& g, double x, double y)
{
    const int dpiX = g.DpiX, dpiY = g.DpiY;
    // 0.039370079 is the number of inches in a millimetre. A 1 mm symbol at 96 dpi gives 3.78, so
    // a box of 4 pixels; with an extent of 100 the scale is 0.04 and a coordinate of 50 lands 2
    // pixels from the centre.
    shape.BoxWidthPx = RoundToInt(shape.Width * 0.039370079 * dpiX);
    shape.BoxHeightPx = RoundToInt(shape.Height * 0.039370079 * dpiY);
    const double mirrorX = shape.MirrorX ? -1 : 1, mirrorY = shape.MirrorY ? -1 : 1;
    int arcBox[4] = {40, 40, 40, 40};
    // On screen the shape is drawn on the canvas's pixels about its centre; at true size (a
    // drawing file) at the surface's fixed scale, about the point itself, whatever the zoom.
    const bool trueSize = g.IsTrueSize();
    // At true size the centre is pixel 0, so the pixel values below are plain offsets that world()
    // adds to the point (x, y).
    const double cx = trueSize ? 0.0 : g.WorldToPixelX(x), cy = trueSize ? 0.0 : g.WorldToPixelY(y);
    auto world = [&](int px, int py) { return g.OffsetByPixels(x, y, px - cx, py - cy); };
    auto moveTo = [&](int px, int py) {
        if (!trueSize) return g.MoveToPixel(px, py);
        const TKWorldPoint w = world(px, py);
        g.MoveTo(w.X, w.Y);
    };
    auto lineTo = [&](int px, int py) {
        if (!trueSize) return g.LineToPixel(px, py);
        const TKWorldPoint w = world(px, py);
        g.LineTo(w.X, w.Y);
    };
    g.LineWidth = PenWidthToPixels(dpiX, 10);
    g.ColorCanvasForeground = shape.GetColor(0);
    double sx = 1, sy = 1;
    struct P {
        int X, Y;
    };
    // A point of the program as a pixel, scaled and turned about the centre.
    auto pixel = [&](int vx, int vy) {
        // Scaling comes before turning, and the offset is rounded before the turn and again after
        // it. With RotationCos 0 and RotationSin 1 an offset of (10, 0) becomes (0, 10), a
        // clockwise quarter turn with y downwards.
        const double px = cx + RoundToInt(vx * sx), py = cy + RoundToInt(vy * sy);
        return P{RoundToInt(cx + (px - cx) * shape.RotationCos - (py - cy) * shape.RotationSin),
                 RoundToInt(cy + (px - cx) * shape.RotationSin + (py - cy) * shape.RotationCos)};
    };
    // An index outside the palette falls back to entry 0, where GetColor itself would throw in the
    // middle of a drawing.
    auto palette = [&shape](int i) { return (i >= 0 && i <= 4) ? shape.GetColor(i) : shape.GetColor(0); };
    for (int i = 0; i < shape.GetCommandCount(); ++i) {
        const TKShapeCommand c = shape.GetCommand(i);
        switch (c.Opcode) {
        case 0:
            // A zero extent would divide by zero, so the scale in force is kept. Mirroring enters
            // here as a negative scale and so reaches every later coordinate.
            if (c.V3 != 0 && c.V4 != 0) {
                sx = shape.BoxWidthPx * mirrorX / c.V3;
                sy = shape.BoxHeightPx * mirrorY / c.V4;
            }
            shape.ScaleXValue = sx;
            shape.ScaleYValue = sy;
            break;
        case 1: {
            const P p = pixel(c.V1, c.V2);
            moveTo(p.X, p.Y);
            break;
        }
        case 2: {
            const P p = pixel(c.V1, c.V2);
            lineTo(p.X, p.Y);
            break;
        }
        case 3: {
            const P a = pixel(c.V1, c.V2), b = pixel(c.V3, c.V4);
            moveTo(a.X, a.Y);
            lineTo(b.X, b.Y);
            break;
        }
        case 4: {
            // Not rotated: the corners are scaled only.
            const int x1 = RoundToInt(cx + RoundToInt(c.V1 * sx)), y1 = RoundToInt(cy + RoundToInt(c.V2 * sy));
            const int x2 = RoundToInt(cx + RoundToInt(c.V3 * sx)), y2 = RoundToInt(cy + RoundToInt(c.V4 * sy));
            if (trueSize) {
                const TKWorldPoint a = world(x1, y1), b = world(x2, y2);
                g.Rectangle(a.X, a.Y, b.X, b.Y);
            } else {
                g.RectanglePixel(x1, y1, x2, y2);
            }
            break;
        }
        case 5: {
            // Only remembers the box; the arc command that follows uses it, so opcode 5 has to
            // come before opcode 6.
            const P a = pixel(c.V1, c.V2), b = pixel(c.V3, c.V4);
            arcBox[0] = a.X;
            arcBox[1] = a.Y;
            arcBox[2] = b.X;
            arcBox[3] = b.Y;
            break;
        }
        case 6: {
            P s = pixel(c.V1, c.V2), e = pixel(c.V3, c.V4);
            // Flipping top and bottom reverses the direction from start to end, so the two points
            // change places to keep the same part of the ellipse.
            if (shape.MirrorY)
                std::swap(s, e);
            if (trueSize) {
                const TKWorldPoint a = world(arcBox[0], arcBox[1]), b = world(arcBox[2], arcBox[3]);
                const TKWorldPoint from = world(s.X, s.Y), to = world(e.X, e.Y);
                g.Arc(a.X, a.Y, b.X, b.Y, from.X, from.Y, to.X, to.Y);
            } else {
                g.ArcPixel(arcBox[0], arcBox[1], arcBox[2], arcBox[3], s.X, s.Y, e.X, e.Y);
            }
            break;
        }
        case 8:
            g.ColorCanvasForeground = palette(c.V1);
            break;
        case 9:
            g.LineWidth = PenWidthToPixels(dpiX, c.V1);
            break;
        case 10:
            g.ColorCanvasBackground = palette(c.V1);
            break;
        default:
            break;
        }
    }
}
