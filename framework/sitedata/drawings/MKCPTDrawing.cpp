/*
 * Draws a CPT as a column of value against level: the qc and friction-number curves, then a frame
 * with the axis. Both curve functions settle the maximum that sets the horizontal scale and hand a
 * value getter to DrawValueLine, which collects the usable rows into one polyline. The curves put
 * the surface's pen back through TPenScope, while the frame puts back only the pen colour.
 * DrawCPTs sets the Greyed flag first, because curves and frame choose their colours and widths by
 * it.
 */
#include "MKCPTDrawing.h"

#include <vector>

#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKGraphSurface.h"
#include "MKShapeList.h"

namespace {

constexpr TColor kGrey = 0x808080;
constexpr TColor kRed = 0x0000FF;

// The saved pen of the surface, put back when the scope ends.
class TPenScope {
public:
    // Keeps a reference, so the surface must outlive the scope.
    explicit TPenScope(TKGraphSurface& g) : g_(g), width_(g.LineWidth), pen_(g.ColorCanvasForeground), fill_(g.ColorCanvasBackground) {}
    ~TPenScope()
    {
        g_.LineWidth = width_;
        g_.ColorCanvasForeground = pen_;
        g_.ColorCanvasBackground = fill_;
    }
    TPenScope(const TPenScope&) = delete;
    TPenScope& operator=(const TPenScope&) = delete;

private:
    TKGraphSurface& g_;
    int width_;
    TColor pen_, fill_;
};

// The polyline of one column of values; `value(i)` gives the value of row i.
template <class Value>
void DrawValueLine(TKGraphSurface& g, const TKCPTData& c, int firstRow, int direction, double voidValue, double max,
                   TColor color, Value value)
{
    TPenScope keep(g);
    g.LineWidth = c.Greyed ? 1 : c.GraphLineWidth;
    g.ColorCanvasForeground = c.Greyed ? kGrey : color;
    std::vector<TKWorldPoint> points;
    if (firstRow > 0) {
        // A row with an invalid level or value is left out without breaking the line: if only row
        // 5 is invalid, row 4 joins straight to row 6.
        for (int i = firstRow; i <= c.GetRowCount(); ++i) {
            const double level = c.GetLevel(i), v = value(i);
            if (TKCPTData::IsValidValue(level, c.LevelVoid) && TKCPTData::IsValidValue(v, voidValue))
                points.push_back({c.XForValue(direction, v, max), level});
        }
    }
    if (points.size() >= 2)
        g.Polyline(points);
}

}  // namespace

void DrawCPTFrame(TKGraphSurface& g, const TKCPTData& c)
{
    if (c.GraphBorderWidth <= 0)
        return;
    const TColor saved = g.ColorCanvasForeground;
    g.LineWidth = c.GraphBorderWidth;
    g.ColorCanvasForeground = c.BorderColor;
    // Greyed wins over Selected. With a border width of 2 a selected frame is 6 wide, a greyed one
    // 1.
    if (c.Greyed) {
        g.LineWidth = 1;
        g.ColorCanvasForeground = kGrey;
    } else if (c.Selected) {
        g.LineWidth = 3 * c.GraphBorderWidth;
        g.ColorCanvasForeground = kRed;
    }
    const double t = c.GetGraphTop(), b = c.GetGraphBottom();
    // The axis is at a, not at the left edge: with a = 10, left width 1 and graph width 4 the
    // frame runs from 9 to 14.
    const double a = c.LocalXCrossSection, l = a - c.GraphLeftWidth, r = a + c.GraphWidth;
    g.MoveTo(l, t);
    g.LineTo(r, t);
    g.LineTo(r, b);
    g.LineTo(l, b);
    g.LineTo(l, t);
    g.MoveTo(a, t);
    g.LineTo(a, b);
    g.ColorCanvasForeground = saved;
}

void DrawCPTQcLine(TKGraphSurface& g, const TKCPTData& c, double maxValue)
{
    const double max = maxValue == -1 ? c.GetMaxQc() : maxValue;
    DrawValueLine(g, c, c.FirstValidQcRow(), c.QcDirection, c.QcVoid, max, c.QcColor,
                  [&c](int i) { return c.GetQc(i); });
}

void DrawCPTFrictionNumberLine(TKGraphSurface& g, const TKCPTData& c, double maxValue)
{
    const double max = maxValue == -1 ? c.GetMaxFrictionNumber() : maxValue;
    DrawValueLine(g, c, c.FirstValidFrictionNumberRow(), c.FrictionNumberDirection, c.FrictionNumberVoid, max,
                  c.FrictionColor, [&c](int i) { return c.CalcFrictionNumber(i); });
}

void DrawCPTSymbolWithLabel(TKGraphSurface& g, const TKCPTData& c, const std::string& label)
{
    DrawCPTSymbolAt(g, c.XLocal, c.YLocal, c.Selected, c.PlaneColor, label);
}

void DrawCPTs(TKGraphSurface& g, TKCPTDataList& list, bool greyed, double qcMax, double frictionNumberMax)
{
    if (!list.DrawingEnabled)
        return;
    for (int i = 0; i < list.Count(); ++i) {
        TKCPTData* cpt = list.GetCPT(i);
        if (!cpt)
            continue;
        TKCPTData& c = *cpt;
        // The flag stays on the CPT after drawing.
        c.Greyed = greyed;
        DrawCPTQcLine(g, c, qcMax);
        DrawCPTFrictionNumberLine(g, c, frictionNumberMax);
        DrawCPTFrame(g, c);
    }
}
