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
    shape.BoxWidthPx = RoundToInt(shape.Width * 0.039370079 * dpiX);
    shape.BoxHeightPx = RoundToInt(shape.Height * 0.039370079 * dpiY);
    const double mirrorX = shape.MirrorX ? -1 : 1, mirrorY = shape.MirrorY ? -1 : 1;
    int arcBox[4] = {40, 40, 40, 40};
    const double cx = g.WorldToPixelX(x), cy = g.WorldToPixelY(y);
    g.LineWidth = PenWidthToPixels(dpiX, 10);
    g.ColorCanvasForeground = shape.GetColor(0);
    double sx = 1, sy = 1;
    struct P {
        int X, Y;
    };
    // A point of the program as a pixel, scaled and turned about the centre.
    auto pixel = [&](int vx, int vy) {
        const double px = cx + RoundToInt(vx * sx), py = cy + RoundToInt(vy * sy);
        return P{RoundToInt(cx + (px - cx) * shape.RotationCos - (py - cy) * shape.RotationSin),
                 RoundToInt(cy + (px - cx) * shape.RotationSin + (py - cy) * shape.RotationCos)};
    };
    auto palette = [&shape](int i) { return (i >= 0 && i <= 4) ? shape.GetColor(i) : shape.GetColor(0); };
    for (int i = 0; i < shape.GetCommandCount(); ++i) {
        const TKShapeCommand c = shape.GetCommand(i);
        switch (c.Opcode) {
        case 0:
            if (c.V3 != 0 && c.V4 != 0) {
                sx = shape.BoxWidthPx * mirrorX / c.V3;
                sy = shape.BoxHeightPx * mirrorY / c.V4;
            }
            shape.ScaleXValue = sx;
            shape.ScaleYValue = sy;
            break;
        case 1: {
            const P p = pixel(c.V1, c.V2);
            g.MoveToPixel(p.X, p.Y);
            break;
        }
        case 2: {
            const P p = pixel(c.V1, c.V2);
            g.LineToPixel(p.X, p.Y);
            break;
        }
        case 3: {
            const P a = pixel(c.V1, c.V2), b = pixel(c.V3, c.V4);
            g.MoveToPixel(a.X, a.Y);
            g.LineToPixel(b.X, b.Y);
            break;
        }
        case 4: {
            // Not rotated: the corners are scaled only.
            g.RectanglePixel(RoundToInt(cx + RoundToInt(c.V1 * sx)), RoundToInt(cy + RoundToInt(c.V2 * sy)),
                             RoundToInt(cx + RoundToInt(c.V3 * sx)), RoundToInt(cy + RoundToInt(c.V4 * sy)));
            break;
        }
        case 5: {
            const P a = pixel(c.V1, c.V2), b = pixel(c.V3, c.V4);
            arcBox[0] = a.X;
            arcBox[1] = a.Y;
            arcBox[2] = b.X;
            arcBox[3] = b.Y;
            break;
        }
        case 6: {
            P s = pixel(c.V1, c.V2), e = pixel(c.V3, c.V4);
            if (shape.MirrorY)
                std::swap(s, e);
            g.ArcPixel(arcBox[0], arcBox[1], arcBox[2], arcBox[3], s.X, s.Y, e.X, e.Y);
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
