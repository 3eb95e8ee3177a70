// The X and Y axes: axis line and arrow, major and minor ticks (each entered in the axis's tick
// list), tick labels with the overlap rule, the invalid-scale texts and the axis titles.
#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPolygon>

#include "UIChartPaint.h"
#include "UIChartPaintUtils.h"
#include "UIChartStrings.h"
#include "UIChartUtils.h"
#include "UIGraphReplay.h"

// Draws the two axes in one common scheme. DrawXAxis and DrawYAxis fill a TAxisContext with the
// axis's place, direction and tick lengths, fetch the tick series from the chart, and then show
// either a message for an unusable scale or the ticks through DrawTicksOf. The context travels by
// reference, because DrawTickLabel keeps in it the edge of the last label drawn. In the underlay
// pass ticks are entered in the chart's tick list and nothing is painted; the later pass paints
// line, ticks, labels and title.
struct TUIChartPainter::TAxisContext {
    int Left = 0, Top = 0, Width = 0, Height = 0, X0 = 0, Y0 = 0;
    int TickLength = 0, MinorLength = 0, ArrowLength = 0, ArrowHead = 0;
    int AxisPos = 0;  // the canvas x of the Y axis, the canvas y of the X axis
    // The outward direction as a sign. For X, 1 puts ticks and labels below the line and -1 above
    // it; for Y, 1 puts them to the left and -1 to the right.
    int Dir = 1;
    int Side = 1;     // Y only: 1 left, 0 right
    int H = 0;        // height of "0" in the label font
    // Where the last drawn label ended: its right edge on X, its top edge on Y, where labels
    // proceed upwards.
    int LastEdge = 0;
    TTextAnchor Anchor = taTop;
};

void TUIChartPainter::DrawAxisLine(bool isX, int axisPos, int x0, int y0)
{
    const TUIChartAxis& a = isX ? c_.AxisX() : c_.AxisY();
    const int penWidth = isX ? c_.AxisPenWidthX : c_.AxisPenWidthY;
    p_.save();
    p_.setPen(ChartPen(a.Color, penWidth, psSolid));
    p_.setBrush(ToQColor(a.Color));
    const int arrow = RoundToInt(15 * (isX ? Sx : Sy));
    const int head = isX ? RoundToInt(4 * Sx) : RoundToInt(6 * Sy);
    if (isX) {
        // Just the coordinate along the axis is used from these points; the other one is replaced
        // by axisPos, as the line may stand apart from the plot.
        const QPoint lo = Pixel(a.RangeLo, c_.RangeLoY(), x0, y0), hi = Pixel(a.RangeHi, c_.RangeLoY(), x0, y0);
        const int xl = lo.x(), xh = hi.x();
        p_.drawLine(QPoint(xl, axisPos), QPoint(xh, axisPos));
        if (a.Arrow) {
            // Starting from the larger pixel keeps the arrow pointing right even when the range
            // runs backwards.
            const int end = std::max(xl, xh) + arrow;
            p_.drawLine(QPoint(std::max(xl, xh), axisPos), QPoint(end, axisPos));
            // With a factor of 1 the head is 4 long and reaches 2 to either side of the line.
            const QPoint tri[] = {{end, axisPos}, {end - head, axisPos - head / 2}, {end - head, axisPos + head / 2}};
            p_.drawPolygon(tri, 3);
        }
    } else {
        const QPoint lo = Pixel(c_.RangeLoX(), a.RangeLo, x0, y0), hi = Pixel(c_.RangeLoX(), a.RangeHi, x0, y0);
        p_.drawLine(QPoint(axisPos, lo.y()), QPoint(axisPos, hi.y()));
        if (a.Arrow) {
            // The arrow continues upwards from the pixel of RangeHi; canvas y grows downwards,
            // hence the minus.
            const int end = hi.y() - arrow;
            p_.drawLine(QPoint(axisPos, hi.y()), QPoint(axisPos, end));
            const QPoint tri[] = {{axisPos, end}, {axisPos - head / 2, end + head}, {axisPos + head / 2, end + head}};
            p_.drawPolygon(tri, 3);
        }
    }
    p_.restore();
}

// Places one label beside its tick, shifts it to stay near the plot, and drops it if it would
// touch the previous one. pixel is relative to the plot's origin, while the text positions and
// LastEdge are canvas coordinates.
void TUIChartPainter::DrawTickLabel(bool isX, TAxisContext& ctx, int pixel, const std::string& text, bool forced,
                                    const std::string& secondLine)
{
    const TUIChartAxis& a = isX ? c_.AxisX() : c_.AxisY();
    const TUIChartFont& f = a.FontLabel;
    const int w = TextWidth(f, text);
    if (isX) {
        const int y = ctx.AxisPos + ctx.Dir * (ctx.TickLength + c_.XLabelGap);
        int labelX;
        // Centred on the tick unless that would pass a rim. With a plot width of 300, rims of 20
        // and a label 60 wide, the tick at 300 gives X0 + 260 instead of X0 + 270, and the tick at
        // 0 gives X0 - 20 instead of X0 - 30.
        if (pixel + w / 2 < c_.PlotWidth + c_.RRim())
            labelX = pixel - w / 2 < -c_.LRim() ? ctx.X0 - c_.LRim() : ctx.X0 + pixel - w / 2;
        else
            labelX = ctx.X0 + c_.PlotWidth + c_.RRim() - w;
        // A label must start beyond the last one's right edge: after an edge at 120, one starting
        // at 115 is dropped. A dropped label leaves the edge as it was, so the next is compared
        // with the last one drawn. Forced labels skip the test.
        if (forced || ctx.LastEdge < labelX) {
            TextOut(f, f.Color, labelX, y, text, ctx.Anchor);
            if (!secondLine.empty()) {
                const int h = TextHeight(f, secondLine);
                // The second line moves outwards too, below the first on a lower axis and above it
                // on an upper one.
                TextOut(f, f.Color, labelX, y + ctx.Dir * h, secondLine, ctx.Anchor);
            }
            ctx.LastEdge = labelX + w;
        }
        return;
    }
    const int y0 = ctx.Y0;
    // Rotated labels start at their lower end and read upwards, so labelY is the bottom of the
    // text and half its width below the tick centres it.
    if (c_.AxisYLabelOrientation() == loVertical) {
        const int x = ctx.AxisPos - ctx.Dir * (ctx.TickLength + c_.YLabelGap);
        int labelY;
        if (pixel - w / 2 <= -c_.TRim())
            labelY = y0 + w;
        else if (c_.PlotHeight < w / 2 + pixel)
            labelY = y0 + c_.PlotHeight;
        else
            labelY = y0 + pixel + w / 2;
        // Labels proceed upwards here, so the next one must begin above the last one's top: a
        // label at 200 with width 40 sets 160, and one at 170 is dropped.
        if (forced || labelY < ctx.LastEdge) {
            TextOut(f, f.Color, x, labelY, text, ctx.Anchor, true);
            ctx.LastEdge = labelY - w;
        }
        return;
    }
    const int h = ctx.H;
    // Side * w right-aligns labels on the left axis. With the axis at 60, tick 6, gap 2 and width
    // 20, x is 30 and the text ends at 50. On the right axis Side is 0 and the text starts just
    // beyond the tick.
    const int x = ctx.AxisPos - ctx.Dir * (ctx.TickLength + c_.YLabelGap + ctx.Side * w + 2);
    int labelY;
    if (pixel - h / 2 <= -c_.TRim())
        labelY = y0 + h;
    else if (c_.PlotHeight < h / 2 + pixel && c_.EffectiveAxisPosY == 3)
        labelY = y0 + c_.PlotHeight;
    else
        labelY = y0 + pixel + h / 2;
    if (forced || labelY < ctx.LastEdge) {
        TextOut(f, f.Color, x, labelY, text, ctx.Anchor);
        // The 3 lets line boxes overlap slightly. With h = 14 and a label at 200 the edge is 189,
        // so labels 12 pixels apart are still both drawn.
        ctx.LastEdge = labelY - h + 3;
    }
}

// Walks the series once per pass. The tick list gets its entries in both passes, as DrawAxes
// clears it before each; line, ticks and labels appear when underlay is false.
void TUIChartPainter::DrawTicksOf(bool isX, const TAxisTickSeries& s, TAxisContext& ctx, bool underlay)
{
    TTickList& list = isX ? c_.XTickList : c_.YTickList;
    const TUIChartAxis& a = isX ? c_.AxisX() : c_.AxisY();
    const int penWidth = isX ? c_.AxisPenWidthX : c_.AxisPenWidthY;
    if (!underlay)
        DrawAxisLine(isX, ctx.AxisPos, ctx.X0, ctx.Y0);
    // Start values outside the normal label positions, so that the first label passes the overlap
    // test.
    ctx.LastEdge = isX ? -100 : ctx.Y0 + ctx.Height;
    p_.save();
    for (const TChartTick& t : s.Ticks) {
        list.Add(t.Value, t.Kind);
        if (underlay)
            continue;
        // A tick marked Short is drawn like a minor one but may still carry a label.
        const bool minor = t.Kind == 1 || t.Short;
        const int len = minor ? ctx.MinorLength : ctx.TickLength;
        p_.setPen(ChartPen(a.Color, minor ? 1 : penWidth, psSolid));
        // WorldToPixel needs a full point, so the other axis's lower bound fills in. The result is
        // relative to the plot, which is why X0 or Y0 is added when drawing.
        int px = 0, py = 0;
        if (isX)
            c_.WorldToPixel(t.Value, c_.RangeLoY(), px, py);
        else
            c_.WorldToPixel(c_.RangeLoX(), t.Value, px, py);
        ClampToDrawRange(px, py);
        if (isX)
            p_.drawLine(QPoint(ctx.X0 + px, ctx.AxisPos), QPoint(ctx.X0 + px, ctx.AxisPos + ctx.Dir * len));
        else
            p_.drawLine(QPoint(ctx.AxisPos, ctx.Y0 + py), QPoint(ctx.AxisPos - ctx.Dir * len, ctx.Y0 + py));
        if (!t.Label.empty() && a.LabelType != ftNoFigs)
            DrawTickLabel(isX, ctx, isX ? px : py, t.Label, t.Forced, t.DateLabel);
    }
    p_.restore();
}

// Writes a message where the labels would be, centred on the plot. The X text is one line at the
// end of the tick length.
void TUIChartPainter::DrawInvalidScale(bool isX, TAxisContext& ctx)
{
    const int lang = c_.LanguageOutput();
    if (isX) {
        const TUIChartFont& f = c_.FontAxisLabelX();
        const std::string& t = UIChartText(cmInvalidScaleX, lang);
        TextOut(f, f.Color, ctx.X0 + c_.PlotWidth / 2 - TextWidth(f, t) / 2, ctx.AxisPos + ctx.Dir * ctx.TickLength, t,
                ctx.Anchor);
        return;
    }
    const TUIChartFont& f = c_.FontAxisLabelY();
    const int py = c_.PlotHeight / 2;
    // Horizontal text beside the Y axis would be wide, so the message is split into two lines, one
    // text height above and below the plot's middle.
    if (c_.AxisYLabelOrientation() == loHorizontal) {
        const int h = TextHeight(f, "T");
        const std::string& r1 = UIChartText(cmInvalidY, lang);
        const std::string& r2 = UIChartText(cmScaleY, lang);
        TextOut(f, f.Color, ctx.AxisPos - (TextWidth(f, r1) * ctx.Side + 2) * ctx.Dir, ctx.Y0 + py - h, r1, ctx.Anchor);
        TextOut(f, f.Color, ctx.AxisPos - (TextWidth(f, r2) * ctx.Side + 2) * ctx.Dir, ctx.Y0 + py + h, r2, ctx.Anchor);
    } else {
        const std::string& r0 = UIChartText(cmInvalidScaleY, lang);
        // The rotated text starts half its width below the middle: 80 wide around y = 150, it runs
        // from 190 up to 110.
        TextOut(f, f.Color, ctx.AxisPos - ctx.Dir * ctx.TickLength, ctx.Y0 + py + TextWidth(f, r0) / 2, r0, ctx.Anchor,
                true);
    }
}

void TUIChartPainter::DrawAxisTitle(bool isX, TAxisContext& ctx)
{
    const TUIChartAxis& a = isX ? c_.AxisX() : c_.AxisY();
    // Hiding the labels with ftNoFigs hides the axis title as well.
    if (a.LabelType == ftNoFigs || a.Id.empty())
        return;
    const TUIChartFont& f = a.FontId;
    std::vector<std::string> lines;
    {
        std::string rest = a.Id, line;
        for (int i = 0, n = CountTextLines(a.Id); i < n; ++i) {
            SplitFirstLine(rest, line);
            lines.push_back(line);
        }
    }
    const int count = int(lines.size());
    // One line's height, although the whole title is passed.
    const int lineH = TextHeight(f, a.Id);
    for (int i = 1; i <= count; ++i) {
        const std::string& text = lines[std::size_t(i - 1)];
        const int wi = TextWidth(f, text);
        if (isX) {
            const int x = ctx.Left + (c_.LRim() + ctx.Width - c_.RRim() - c_.ShadowWidth() - wi) / 2;
            // On an edge the title hugs the window's border: lines count down from the top, or are
            // stacked so that the last one ends at the bottom. With two lines of 15 the first sits
            // 15 higher. On an axis at y = 0 the last line rests on the axis. Position 0 draws no
            // title.
            switch (c_.EffectiveAxisPosX) {
            case 1:
                TextOut(f, f.Color, x, ctx.Top + c_.XTitleGap + (i - 1) * lineH, text, taTop);
                break;
            case 2:
                TextOut(f, f.Color, x, ctx.Top + ctx.Height - c_.ShadowWidth() - c_.XTitleGap - (count - i) * lineH, text,
                        taBottom);
                break;
            case 3:
                TextOut(f, f.Color, x, ctx.AxisPos - (count - i) * lineH, text, taBottom);
                break;
            default:
                break;
            }
            continue;
        }
        // A horizontal Y title stands at the end of the axis away from an upper or lower X axis:
        // below the plot when the X axis is on top, otherwise above it with its last line ending
        // half a line over the plot.
        if (c_.AxisYIdOrientation() == ioHorizontal) {
            const int x = ctx.AxisPos - (c_.YTitleGap + wi) * ctx.Side - (ctx.TickLength / 2) * ctx.Dir;
            if (c_.EffectiveAxisPosX == 1)
                TextOut(f, f.Color, x, ctx.Top + ctx.Height - c_.BRim() + lineH / 2 + (i - 1) * lineH, text, taTop);
            else
                TextOut(f, f.Color, x, c_.TRim() + ctx.Top - lineH / 2 - (count - i) * lineH, text, taBottom);
            continue;
        }
        // Start of text that reads upwards, centred on the window: height 400 and width 100 give
        // 250, and the text ends at 150.
        const int y = ctx.Top + (ctx.Height + wi) / 2;
        switch (c_.EffectiveAxisPosY) {
        case 1:
            TextOut(f, f.Color, ctx.Left + c_.YTitleGap + (i - 1) * lineH, y, text, taTop, true);
            break;
        // Lines follow each other to the right, so on the right border the last one is outermost
        // and earlier ones are set further in.
        case 2:
            TextOut(f, f.Color, ctx.Left + ctx.Width - c_.ShadowWidth() - c_.YTitleGap - (count - i) * lineH, y, text,
                    taBottom, true);
            break;
        case 3:
            TextOut(f, f.Color, ctx.AxisPos + (i - 1) * lineH, y, text, taTop, true);
            break;
        default:
            break;
        }
    }
}

// Sets up the context for the Y axis and chooses what to show. left to height describe the chart
// window, x0 and y0 the plot's origin.
void TUIChartPainter::DrawYAxis(int left, int top, int width, int height, int x0, int y0, bool underlay)
{
    TAxisContext ctx;
    ctx.Left = left;
    ctx.Top = top;
    ctx.Width = width;
    ctx.Height = height;
    ctx.X0 = x0;
    ctx.Y0 = y0;
    ctx.TickLength = RoundToInt(6 * Sy);
    ctx.MinorLength = RoundToInt(4 * Sy);
    ctx.ArrowLength = RoundToInt(15 * Sy);
    ctx.ArrowHead = ctx.TickLength;
    const bool xValid = c_.XAxisValid();
    // The column of an X value within the plot; the y handed over plays no part in it.
    auto xPixel = [&](double v) {
        int px = 0, py = 0;
        c_.WorldToPixel(v, c_.RangeLoY(), px, py);
        ClampToDrawRange(px, py);
        return px;
    };
    // An invalid X scale cannot convert values to pixels, so the plot's edges stand in for the
    // range bounds. AxisRimY sets an edge axis off from the plot.
    switch (c_.EffectiveAxisPosY) {
    case 1:
        ctx.AxisPos = xValid ? x0 + xPixel(c_.RangeLoX()) - c_.AxisRimY() : x0 - c_.AxisRimY();
        break;
    case 2:
        ctx.AxisPos = xValid ? x0 + xPixel(c_.RangeHiX()) + c_.AxisRimY() : x0 + c_.PlotWidth + c_.AxisRimY();
        ctx.Dir = -1;
        ctx.Side = 0;
        break;
    default:
        // Covers positions 3 and 0. DrawAxes lets 0 through just when the X scale is invalid, and
        // the axis then stands at the plot's left edge.
        ctx.AxisPos = xValid ? x0 + xPixel(0) : x0;
        break;
    }
    const TUIChartFont& f = c_.FontAxisLabelY();
    ctx.H = TextHeight(f, "0");
    // Horizontal labels are placed by their bottom. Rotated ones must extend away from the axis,
    // which is leftwards with taBottom on the left and rightwards with taTop on the right.
    ctx.Anchor = (c_.AxisYLabelOrientation() == loHorizontal || ctx.Side == 1) ? taBottom : taTop;

    const TAxisTickSeries s = c_.YTicks();
    // Happens in both passes and before any painting, so the plot commands between the passes
    // already see what it stores.
    c_.ApplyAxisWriteBack(false, s);
    if (s.Kind == TAxisTickKind::Invalid) {
        if (!underlay)
            DrawInvalidScale(false, ctx);
    } else if (s.Kind == TAxisTickKind::DateTime && s.DateTimeState != TDateTimeState::Ok) {
        if (!underlay) {
            const int row = s.DateTimeState == TDateTimeState::BelowOneSecond ? cmBelowOneSecondY : cmInvalidDateTimeY;
            const std::string& t = UIChartText(row, c_.LanguageOutput());
            TextOut(f, f.Color, ctx.AxisPos - ctx.Dir * ctx.TickLength, y0 + c_.PlotHeight / 2 + TextWidth(f, t) / 2, t,
                    ctx.Anchor, true);
        }
    } else {
        DrawTicksOf(false, s, ctx, underlay);
    }
    // Follows whichever branch ran, so the title appears beside a message too.
    if (!underlay)
        DrawAxisTitle(false, ctx);
}

// Mirrors DrawYAxis with the directions exchanged; tick lengths follow Sx here.
void TUIChartPainter::DrawXAxis(int left, int top, int width, int height, int x0, int y0, bool underlay)
{
    TAxisContext ctx;
    ctx.Left = left;
    ctx.Top = top;
    ctx.Width = width;
    ctx.Height = height;
    ctx.X0 = x0;
    ctx.Y0 = y0;
    ctx.TickLength = RoundToInt(7 * Sx);
    ctx.MinorLength = RoundToInt(4 * Sx);
    ctx.ArrowLength = RoundToInt(15 * Sx);
    ctx.ArrowHead = ctx.MinorLength;
    const bool yValid = c_.YAxisValid();
    // The row of a Y value within the plot, used to find the height at which the axis line runs.
    auto yPixel = [&](double v) {
        int px = 0, py = 0;
        c_.WorldToPixel(c_.RangeLoX(), v, px, py);
        ClampToDrawRange(px, py);
        return py;
    };
    switch (c_.EffectiveAxisPosX) {
    case 1:
        // The upper bound's pixel is the top of the plot; the axis stands AxisRimX above it and
        // its ticks and labels point upwards.
        ctx.AxisPos = yValid ? y0 + yPixel(c_.RangeHiY()) - c_.AxisRimX() : y0 - c_.AxisRimX();
        ctx.Dir = -1;
        break;
    case 2:
        ctx.AxisPos = yValid ? y0 + yPixel(c_.RangeLoY()) + c_.AxisRimX() : y0 + c_.PlotHeight + c_.AxisRimX();
        break;
    case 3:
        ctx.AxisPos = yValid ? y0 + yPixel(0) : y0;
        break;
    default:
        // Through DrawAxes, position 0 arrives with an invalid Y scale, so the axis takes the
        // place of a lower one, AxisRimX below the plot.
        ctx.AxisPos = yValid ? y0 + yPixel(0) : y0 + c_.PlotHeight + c_.AxisRimX();
        break;
    }
    const TUIChartFont& f = c_.FontAxisLabelX();
    ctx.H = TextHeight(f, "0");
    // Text above an upper axis is held by its bottom so that it grows away from the line; in the
    // other positions it hangs from its top.
    ctx.Anchor = c_.EffectiveAxisPosX == 1 ? taBottom : taTop;

    const TAxisTickSeries s = c_.XTicks();
    c_.ApplyAxisWriteBack(true, s);
    // In this and the date-time branch no tick is entered, so the X tick list stays as DrawAxes
    // cleared it.
    if (s.Kind == TAxisTickKind::Invalid) {
        if (!underlay)
            DrawInvalidScale(true, ctx);
    } else if (s.Kind == TAxisTickKind::DateTime && s.DateTimeState != TDateTimeState::Ok) {
        if (!underlay) {
            // Tells a step below one second apart from the other date-time failures, which share
            // one text.
            const int row = s.DateTimeState == TDateTimeState::BelowOneSecond ? cmBelowOneSecondX : cmInvalidDateTimeX;
            const std::string& t = UIChartText(row, c_.LanguageOutput());
            TextOut(f, f.Color, x0 + c_.PlotWidth / 2 - TextWidth(f, t) / 2, ctx.AxisPos + ctx.Dir * ctx.TickLength, t,
                    ctx.Anchor);
        }
    } else {
        DrawTicksOf(true, s, ctx, underlay);
    }
    if (!underlay)
        DrawAxisTitle(true, ctx);
}
