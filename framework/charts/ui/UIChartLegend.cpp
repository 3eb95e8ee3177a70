/*
 * Measures, places and draws the legend, and works out the rims that the chart's titles and axis
 * labels need. The measuring methods build on each other: the entry width sets the column pitch,
 * from which follow the legend's width and the number of columns that fit. Layout turns the
 * natural size into the on-screen box, whose contents PaintBox draws, while DrawInRect draws a
 * range of entries into a page rectangle. Measuring and drawing repeat the same margins and gaps,
 * so a change to one must be made in the other. Texts are measured through the painter in its
 * current state, and the factor scales only the fixed distances.
 */
#include "UIChartLegend.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "UIChartPaintUtils.h"
#include "UIChartStrings.h"
#include "UIChartTicks.h"
#include "UIChartUtils.h"
#include "UIGraphReplay.h"

namespace {

// Each pass takes the first line off the remaining text. An empty text gives no lines at all, so
// an absent title adds neither height nor width.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    if (text.empty())
        return out;
    std::string rest = text, line;
    for (int i = 0, n = CountTextLines(text); i < n; ++i) {
        SplitFirstLine(rest, line);
        out.push_back(line);
    }
    return out;
}

}  // namespace

int LegendScrollBarExtent()
{
    // Styles exist only with a QApplication. Under a plain QCoreApplication, or with no
    // application object, the fixed width of 16 is used.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::style())
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return 16;
}

// A fixed sample with a capital, a digit and a descender gives all rows the same height, whatever
// their texts.
int TUIChartLegend::RowHeight() const
{
    return p_.TextHeight(c_.FontLegendData(), "W9q");
}

int TUIChartLegend::TitleHeight() const
{
    const std::vector<std::string> lines = Lines(c_.LegendTitle());
    return int(lines.size()) * p_.TextHeight(c_.FontLegendTitle(), c_.LegendTitle());
}

// All columns share this one width. Fixed strings, when present, replace the entry texts in the
// measurement, so the width doesn't change with the entries. With a widest text of 60, a line
// length of 30 and factor 1 the result is 60 + 40 = 100.
int TUIChartLegend::MeasureEntryWidth(double factor) const
{
    const TUIChartFont& f = c_.FontLegendData();
    int w = 0;
    if (!c_.LegendFixedWidthStrings.empty()) {
        for (const std::string& s : c_.LegendFixedWidthStrings)
            w = std::max(w, p_.TextWidth(f, s));
    } else {
        for (int i = 1; i <= c_.LegendCount(); ++i)
            w = std::max(w, p_.TextWidth(f, c_.LegendEntry(i).Text));
    }
    return w + RoundToInt((c_.LegendLineLength + 10) * factor);
}

int TUIChartLegend::MeasureWidth(double factor) const
{
    const int n = std::min(c_.LegendCount(), c_.LegendColumns());
    // Three columns of 100 with a spacing of 10 take 300 + 20 for the margins + 20 for the two
    // gaps = 340. A wider title wins, and room for a scroll bar is added to either.
    const int body = n * MeasureEntryWidth(factor) + RoundToInt(factor * 2 * 10) +
                     RoundToInt(factor * c_.LegendSpacing * (n - 1));
    int title = 0;
    for (const std::string& line : Lines(c_.LegendTitle()))
        title = std::max(title, p_.TextWidth(c_.FontLegendTitle(), line));
    title += RoundToInt(factor * 10 * 2);
    return std::max(body, title) + LegendScrollBarExtent();
}

int TUIChartLegend::MeasureHeight(int count, double factor, int columnsWanted) const
{
    const int columns = std::max(1, std::min(columnsWanted > 0 ? columnsWanted : c_.LegendColumns(), count));
    // Rounds up, so a partly filled last column still counts: 7 entries in 3 columns need 3 rows.
    // A count of zero leaves only the title, margins and scroll bar room.
    const int rows = count <= 0 ? 0 : (count + columns - 1) / columns;
    int h = RoundToInt(5 * factor);
    if (!c_.LegendTitle().empty())
        h += TitleHeight() + RoundToInt(10 * factor);
    h += rows * RowHeight() + RoundToInt(5 * factor) + LegendScrollBarExtent();
    return h;
}

int TUIChartLegend::FittingColumns(int width, double factor) const
{
    // As DrawInRect lays them out: a margin each side, the entries a column width apart.
    const int avail = width - 2 * RoundToInt(factor * 10);
    const int entry = MeasureEntryWidth(factor);
    // The first entry needs no gap, each further one needs its width plus the spacing. For a width
    // of 340, entries of 100 and a spacing of 10, 320 is available and 1 + 220 / 110 = 3 columns
    // fit. The minimum step of 1 prevents a division by zero.
    const int step = std::max(1, entry + RoundToInt(c_.LegendSpacing * factor));
    const int fit = avail < entry ? 1 : 1 + (avail - entry) / step;
    return std::clamp(fit, 1, std::max(1, c_.LegendColumns()));
}

int TUIChartLegend::CountFittingEntries(int width, int height, double factor) const
{
    int h = height - 2 * RoundToInt(5 * factor);
    if (!c_.LegendTitle().empty())
        h -= TitleHeight() + RoundToInt(10 * factor);
    const int rh = std::max(1, RowHeight());
    // A rectangle too low for a single row gives 0 entries. A height of 100 without a title, at
    // factor 1 and with rows of 15, leaves 90 and so 6 rows; with 3 columns that makes 18.
    const int rows = std::clamp(h / rh, 0, c_.LegendCount());
    return rows * FittingColumns(width, factor);
}

TLegendBoxLayout TUIChartLegend::Layout(int controlWidth, int controlHeight, int lRim, int rRim, int tRim,
                                        int bRim) const
{
    TLegendBoxLayout l;
    const int a = MeasureWidth(1.0), b = MeasureHeight(c_.LegendCount(), 1.0);
    l.Natural = QSize(a, b);
    int f = c_.LegendAutoFit() ? a : c_.LegendWidth();
    int e = c_.LegendAutoFit() ? b : c_.LegendHeight();
    int top = c_.LegendTop(), left = c_.LegendLeft();
    const int offset = c_.LegendBorderOffset();
    // A docked legend is capped so that the plot keeps its room: 30% of the height at the top or
    // bottom, 40% of the width at the sides. In a control 400 high, a natural height of 150 is cut
    // to 120, and with an offset of 5 the bottom box starts at 275. Other positions keep the
    // chart's own left and top, without a cap.
    switch (c_.Legend()) {
    case lpTop:
    case lpBottom:
        e = std::min(e, RoundToInt(controlHeight * 0.3));
        f = std::min(f, controlWidth - lRim - rRim);
        left = lRim;
        top = c_.Legend() == lpTop ? offset : controlHeight - e - offset;
        break;
    case lpLeft:
    case lpRight:
        f = std::min(f, RoundToInt(controlWidth * 0.4));
        e = std::min(e, controlHeight - tRim - bRim);
        left = c_.Legend() == lpLeft ? offset : controlWidth - f - offset;
        top = tRim;
        break;
    default:
        break;
    }
    l.Box = QRect(left, top, std::max(0, f), std::max(0, e));
    // Compared after the caps, so a box cut below its natural size gets a scroll bar, as does a
    // fixed size that is too small.
    l.HorizontalScroll = f < a;
    l.VerticalScroll = e < b;
    return l;
}

void TUIChartLegend::DrawEntry(int number, int x, int y, int lineLength, int rh, int cell, int textGap,
                               bool blackAndWhite)
{
    const TLegendEntry& e = c_.LegendEntry(number);
    const TColor color = blackAndWhite ? clBlack : e.Color;
    QPainter& p = p_.Painter();
    p.setPen(ChartPen(color, std::max<int>(1, e.PenWidth), e.PenStyle));
    const int ly = y + rh / 2;
    p.drawLine(QPoint(x, ly), QPoint(x + lineLength, ly));
    const int n = c_.LegendMarkerCount();
    if (n > 1) {
        // The markers are spread from one end of the line to the other: three on a length of 30
        // sit at 0, 15 and 30. The step is a whole number, so the last can fall slightly short of
        // the end. The branch also keeps n - 1 from being zero.
        for (int k = 0; k < n; ++k)
            p_.DrawMarker(e.Marker, x + (lineLength / (n - 1)) * k, ly, cell, cell, color);
    } else {
        p_.DrawMarker(e.Marker, x + lineLength / 2, ly, cell, cell, color);
    }
    const TUIChartFont& f = c_.FontLegendData();
    p_.TextOut(f, blackAndWhite ? clBlack : f.Color, x + lineLength + textGap, y, e.Text, TUIChartPainter::taTop);
}

void TUIChartLegend::PaintBox()
{
    if (c_.Legend() == lpNone)
        return;
    QPainter& p = p_.Painter();
    p.save();
    int y = 5;
    if (!c_.LegendTitle().empty()) {
        const TUIChartFont& f = c_.FontLegendTitle();
        for (const std::string& line : Lines(c_.LegendTitle())) {
            p_.TextOut(f, f.Color, 10, y, line, TUIChartPainter::taTop);
            y += p_.TextHeight(f, line);
        }
        y += 10;
    }
    const int count = c_.LegendCount();
    // While designing, only the title is painted.
    if (count > 0 && !c_.Designing) {
        const int columns = std::max(1, std::min(c_.LegendColumns(), count));
        const int rows = (count + columns - 1) / columns;
        const int cw = MeasureEntryWidth(1.0) + c_.LegendSpacing;
        const int rh = RowHeight();
        for (int r = 1; r <= rows; ++r) {
            for (int col = 1; col <= columns; ++col) {
                // Numbers run down the columns although the drawing goes row by row. With 7
                // entries in 3 columns the first row holds 1, 4 and 7, the second 2 and 5, the
                // third 3 and 6; numbers past the count leave their cell empty.
                const int number = (col - 1) * rows + r;
                if (number <= count)
                    DrawEntry(number, cw * (col - 1) + 10, y, c_.LegendLineLength, rh, 1, 10, false);
            }
            y += rh;
        }
    }
    p.restore();
}

void TUIChartLegend::DrawInRect(int left, int top, int width, int height, int first, int last, bool blackAndWhite)
{
    if (c_.Legend() == lpNone)
        return;
    QPainter& p = p_.Painter();
    const double sx = p_.Sx, sy = p_.Sy;
    p.save();
    // One pixel larger on each side, so the frame's own line isn't clipped.
    p.setClipRect(QRect(left - 1, top - 1, width + 2, height + 2));
    p.setPen(ChartPen(clBlack, 1, psSolid));
    p.setBrush(ToQColor(c_.ColorLegendWind()));
    if (c_.LegendFrame())
        p.drawRect(GdiRect(left, top, left + width, top + height));
    else
        p.fillRect(QRect(left, top, width, height), ToQColor(c_.ColorLegendWind()));
    // Replaces the first clip and keeps long texts from running over the frame.
    p.setClipRect(QRect(left + 1, top + 1, std::max(0, width - 2), std::max(0, height - 2)));
    const int lineLength = RoundToInt(c_.LegendLineLength * sx);
    int y = top + RoundToInt(sy * 5);
    const int x0 = left + RoundToInt(sx * 10);
    if (!c_.LegendTitle().empty()) {
        const TUIChartFont& f = c_.FontLegendTitle();
        for (const std::string& line : Lines(c_.LegendTitle())) {
            p_.TextOut(f, f.Color, x0, y, line, TUIChartPainter::taTop);
            y += p_.TextHeight(f, line);
        }
        y += RoundToInt(sy * 10);
    }
    // The same pitch as in FittingColumns; if the two differed, the last column could fall outside
    // the rectangle.
    const int cw = MeasureEntryWidth(sx) + RoundToInt(c_.LegendSpacing * sx);
    const int rh = RowHeight();
    const int n = last - first + 1;
    if (n > 0) {
        const int columns = std::max(1, std::min(n, FittingColumns(width, sx)));
        const int rows = (n + columns - 1) / columns;
        for (int r = 1; r <= rows; ++r) {
            for (int col = 1; col <= columns; ++col) {
                // The range is laid out as a legend of its own: entries 19 to 25 in 3 columns
                // start with the row 19, 22, 25. The check against LegendCount is needed because
                // the number from CountFittingEntries can exceed it.
                const int number = first + (col - 1) * rows + (r - 1);
                if (number <= c_.LegendCount() && number <= last)
                    DrawEntry(number, x0 + (col - 1) * cw, y, lineLength, rh, p_.CellWidth, RoundToInt(sx * 10),
                              blackAndWhite);
            }
            y += rh;
        }
    }
    p.restore();
}

// Adds up three needs, g for the chart title, u for the Y axis and v for the X axis, and then
// assigns them to the sides where the axes stand.
void TUIChartLegend::ComputeAutoFitRims(int& lRim, int& rRim, int& tRim, int& bRim) const
{
    const double sx = p_.Sx, sy = p_.Sy;
    const int b = RoundToInt(7 * sx), c = RoundToInt(6 * sy);
    const int minH = RoundToInt(15 * sx), minV = RoundToInt(15 * sy);
    auto height = [&](const TUIChartFont& f, const std::string& text) {
        return text.empty() ? 0 : CountTextLines(text) * p_.TextHeight(f, text);
    };
    int g = height(c_.FontTitle(), c_.Caption());
    if (g > 0)
        g += 2 * c_.LayoutSpacing;
    const int h = height(c_.FontAxisIdX(), c_.IdAbscissa());
    const int m = height(c_.FontAxisIdY(), c_.IdOrdinate());
    int l = 0;
    for (const std::string& line : Lines(c_.IdOrdinate()))
        l = std::max(l, p_.TextWidth(c_.FontAxisIdY(), line));
    const int xLabelH = p_.TextHeight(c_.FontAxisLabelX(), "Wq");
    const int yLabelH = p_.TextHeight(c_.FontAxisLabelY(), "Wq");
    const TUIChartAxis& ay = c_.AxisY();
    const int lang = c_.LanguageOutput();
    int yLabelW = 0;
    if (!c_.YAxisValid()) {
        yLabelW = p_.TextWidth(c_.FontAxisLabelY(), UIChartText(cmInvalidWidth, lang));
    } else {
        switch (ay.LabelType) {
        case ftNum: {
            const int d = AutoDecimals(ay.DecPlace, ay.DecPlaceAuto, ay.RangeHi, ay.RangeLo);
            // Both ends of the range are measured, since a minus sign can make the lower label the
            // wider one.
            for (double v : {ay.RangeLo, ay.RangeHi})
                yLabelW = std::max(yLabelW, p_.TextWidth(c_.FontAxisLabelY(),
                                                         LinearTickLabel(v, d, ay.RangeLo, ay.RangeHi, false, ay.Inscript)));
            break;
        }
        case ftTime:
            yLabelW = p_.TextWidth(c_.FontAxisLabelY(), "-00:00:00");
            break;
        case ftDateTime:
            yLabelW = p_.TextWidth(c_.FontAxisLabelY(), UIChartText(cmDateTimeScaleWidth, lang));
            break;
        default:
            break;
        }
    }
    const bool yLabels = ay.LabelType != ftNoFigs;
    const bool xLabels = c_.XLabelType() != ftNoFigs;
    const int ySpacings = c_.YLabelGap + c_.LayoutSpacing, xSpacings = c_.XLabelGap + c_.LayoutSpacing;
    int u;
    if (c_.AxisYIdOrientation() == ioVertical) {
        // A vertical title is turned, so its text height m takes up width. With c = 6, m = 14 and
        // a title gap of 4 this starts at 24; labels 40 wide with spacings of 8 bring it to 72.
        u = c + m + (m > 0 ? c_.YTitleGap : 0);
        if (yLabels) {
            if (c_.AxisYLabelOrientation() == loVertical)
                u += (ay.LabelType == ftDateTime ? 2 * yLabelH : yLabelH) + ySpacings;
            else
                u += yLabelW + ySpacings;
        }
    } else {
        const int labelRoom = c_.AxisYLabelOrientation() == loHorizontal ? yLabelW
                              : ay.LabelType == ftDateTime            ? 2 * yLabelH
                                                                      : yLabelH;
        // A horizontal title shares the width with the labels, so the larger need counts and not
        // the sum. The title also needs height above the plot, hence the top room of at least one
        // and a half title heights; this must precede the switch that uses g.
        u = std::max(c + l + c_.YTitleGap, c + labelRoom + ySpacings);
        g = std::max(g, m + m / 2);
    }
    int v = b + h + (h > 0 ? c_.XTitleGap : 0);
    if (xLabels)
        v += (c_.XLabelType() == ftDateTime ? 2 * xLabelH : xLabelH) + xSpacings;
    // With the axis at the top (1) the two needs change places. Position 3 leaves the height of
    // the X title out of the bottom rim.
    switch (c_.EffectiveAxisPosX) {
    case 0:
        bRim = 0;
        tRim = g + 4;
        break;
    case 1:
        bRim = g + 4;
        tRim = v + 4;
        break;
    case 3:
        bRim = v - h + 4;
        tRim = g + 4;
        break;
    default:
        bRim = v + 4;
        tRim = g + 4;
        break;
    }
    switch (c_.EffectiveAxisPosY) {
    case 0:
        lRim = rRim = 0;
        break;
    case 2:
        lRim = 0;
        rRim = u + 4;
        break;
    case 3:
        lRim = c_.AxisYIdOrientation() == ioHorizontal ? u + 4 : u - m + 4;
        rRim = 0;
        break;
    default:
        lRim = u + 4;
        rRim = 0;
        break;
    }
    // The minimums come last and so also apply to sides set to 0 above: at scale 1 such a rim
    // becomes 15.
    lRim = std::max(lRim, minH);
    rRim = std::max(rRim, minH);
    tRim = std::max(tRim, minV);
    bRim = std::max(bRim, minV);
}
