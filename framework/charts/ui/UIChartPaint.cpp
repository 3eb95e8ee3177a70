// The chart put together: preparation and restoration around every drawing, the chart window
// with its shadow and title, the order of axes, plot area and legend, and the rendering into a
// rectangle of any painter with the legend continued on further pages.
#include "UIChartPaint.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include "UIChartLegend.h"
#include "UIChartPaintUtils.h"
#include "UIChartUtils.h"
#include "UIGraphReplay.h"

// Runs a chart drawing from start to end: settle the axis positions, prepare the chart's measures
// for the device, draw window, plot area, axes and legend in order, then put the chart back.
// PaintChartWindow does this for the screen, RenderChart for other painters, where it also makes
// room for the legend and signals through rect.Left that entries remain. ResolveAxisPositions and
// PrepareDrawing must come before PlotRectInWindow and the drawing calls, which read what they
// leave in the chart. The chart holds temporary values meanwhile, so RestoreAfterDrawing has to
// follow; the destructor covers early exits.
QPen ChartPen(TColor color, int width, TPenStyle style)
{
    QPen pen(ToQColor(color));
    // Qt takes a pen width of 0 as a cosmetic hairline that ignores the painter's scaling, so
    // widths below 1 become 1.
    pen.setWidth(std::max(1, width));
    switch (style) {
    case psDash:
        pen.setStyle(Qt::DashLine);
        break;
    case psDot:
        pen.setStyle(Qt::DotLine);
        break;
    case psDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case psDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case psClear:
        pen.setStyle(Qt::NoPen);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    if (width > 1)
        pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Font and metrics belong to a font description at one resolution. FontDpi is public and may
// change during a painter's life, so it is part of the lookup.
struct TUIChartPainter::TFontCache {
    struct TEntry {
        TUIChartFont Key;
        int Dpi;
        QFont Font;
        QFontMetrics Metrics;
    };
    // Entries sit behind unique_ptr because CachedFont hands out references and metrics pointers
    // into them; those must stay valid when the vector grows.
    std::vector<std::unique_ptr<TEntry>> Entries;
};

TUIChartPainter::TUIChartPainter(TCustomUIChart& chart, QPainter& painter)
    : c_(chart), p_(painter), fonts_(std::make_unique<TFontCache>())
{
    // A painter without a device keeps the default of 96, the same value used when the device
    // reports no usable resolution.
    if (const QPaintDevice* d = painter.device())
        FontDpi = d->logicalDpiY() > 0 ? d->logicalDpiY() : 96;
}

TUIChartPainter::~TUIChartPainter()
{
    // Reached with prepared_ still set when a drawing is left before its own RestoreAfterDrawing,
    // for example by an exception. After a normal drawing the flag is already false and nothing
    // happens.
    if (prepared_)
        RestoreAfterDrawing();
}

// ---- Text --------------------------------------------------------------------------------------

const QFont& TUIChartPainter::CachedFont(const TUIChartFont& font, const QFontMetrics** metrics) const
{
    // A linear search is enough here, since a chart uses a handful of fonts and the cache lasts
    // for one painter.
    for (const auto& e : fonts_->Entries)
        if (e->Dpi == FontDpi && e->Key == font) {
            if (metrics)
                *metrics = &e->Metrics;
            return e->Font;
        }
    // Points become device pixels at 72 points to the inch: size 9 at 96 dpi gives 12 pixels, at
    // 600 dpi 75.
    const QFont f = ToQFont(font, font.Size * FontDpi / 72.0);
    fonts_->Entries.push_back(std::make_unique<TFontCache::TEntry>(TFontCache::TEntry{font, FontDpi, f, QFontMetrics(f)}));
    if (metrics)
        *metrics = &fonts_->Entries.back()->Metrics;
    return fonts_->Entries.back()->Font;
}

QFont TUIChartPainter::Font(const TUIChartFont& font) const
{
    return CachedFont(font);
}

int TUIChartPainter::TextWidth(const TUIChartFont& font, const std::string& text) const
{
    const QFontMetrics* m = nullptr;
    CachedFont(font, &m);
    return m->horizontalAdvance(QString::fromStdString(text));
}

// The height is that of one line in the font, whatever the string holds. Callers that pass a
// multi-line caption rely on this and multiply by the line number themselves.
int TUIChartPainter::TextHeight(const TUIChartFont& font, const std::string&) const
{
    const QFontMetrics* m = nullptr;
    CachedFont(font, &m);
    return m->height();
}

// Qt draws text from its baseline, so the anchor is turned into a baseline offset: down by the
// ascent for taTop, up by the descent for taBottom. The pen, font and rotation are undone by save
// and restore.
void TUIChartPainter::TextOut(const TUIChartFont& font, TColor color, int x, int y, const std::string& text,
                              TTextAnchor anchor, bool rotated)
{
    if (text.empty())
        return;
    const QFontMetrics* fm = nullptr;
    const QFont& f = CachedFont(font, &fm);
    p_.save();
    p_.setFont(f);
    p_.setPen(ToQColor(color));
    const int baseline = anchor == taTop ? fm->ascent() : -fm->descent();
    // After turning by -90 degrees the text's own downward direction points right on the canvas.
    // The same offset therefore puts rotated taTop text to the right of x and taBottom text to its
    // left, and the text runs upwards from y.
    if (rotated) {
        p_.translate(x, y);
        p_.rotate(-90);
        p_.drawText(QPoint(0, baseline), QString::fromStdString(text));
    } else {
        p_.drawText(QPoint(x, y + baseline), QString::fromStdString(text));
    }
    p_.restore();
}

// ---- Preparation -------------------------------------------------------------------------------

void TUIChartPainter::ResolveAxisPositions()
{
    // Turns the zero-clipped settings into a concrete position; other settings pass through as
    // their number. For the X axis 1 is the top edge, 2 the bottom edge and 3 the line y = 0; for
    // the Y axis 1 is left, 2 right and 3 the line x = 0.
    const double loX = c_.RangeLoX(), hiX = c_.RangeHiX(), loY = c_.RangeLoY(), hiY = c_.RangeHiY();
    int x = c_.AxisPosX();
    if (c_.AxisPosX() == apxZeroClipped) {
        // A Y range of -5..10 has zero strictly inside and gives 3, 0..10 gives 2, and -10..0
        // gives 1, so the axis stays on the edge nearest to zero. Zero exactly on a bound counts
        // as an edge.
        if (InRange(loY, hiY, 0) && loY != 0 && hiY != 0)
            x = 3;
        else if (loY < hiY && loY >= 0)
            x = 2;
        else
            x = 1;
    }
    int y = c_.AxisPosY();
    if (c_.AxisPosY() == apyZeroClipped) {
        // The same choice with the sides swapped: an X range of 0..10 puts the Y axis on the left
        // (1), -10..0 on the right (2).
        if (InRange(loX, hiX, 0) && loX != 0 && hiX != 0)
            y = 3;
        else if (loX < hiX && loX >= 0)
            y = 1;
        else
            y = 2;
    }
    c_.EffectiveAxisPosX = std::uint8_t(x);
    c_.EffectiveAxisPosY = std::uint8_t(y);
}

QRect TUIChartPainter::PlotRectInWindow(int left, int top, int w, int h) const
{
    // The plot gets what the rims and the shadow leave over. An axis on an edge takes a further
    // strip, which also moves the origin when it lies left or on top. With w = 400, rims 40 and
    // 20, shadow 5, strip 10 and the axis on the left, x is 50 and the width 325.
    int x = c_.LRim(), pw = w - c_.LRim() - c_.RRim() - c_.ShadowWidth();
    if (c_.EffectiveAxisPosY == 1 || c_.EffectiveAxisPosY == 2) {
        pw -= c_.AxisRimY();
        if (c_.EffectiveAxisPosY == 1)
            x += c_.AxisRimY();
    }
    int y = c_.TRim(), ph = h - c_.TRim() - c_.BRim() - c_.ShadowWidth();
    if (c_.EffectiveAxisPosX == 1 || c_.EffectiveAxisPosX == 2) {
        ph -= c_.AxisRimX();
        if (c_.EffectiveAxisPosX == 1)
            y += c_.AxisRimX();
    }
    return QRect(left + x, top + y, pw, ph);
}

// Does not resolve the axis positions; RenderChart and PaintChartWindow do that just before
// calling it. It must not run twice without a restore between, because the second call would save
// the temporary values as if they were the chart's own.
void TUIChartPainter::PrepareDrawing()
{
    savedAutoRedraw_ = c_.AutoRedraw();
    savedDesigning_ = c_.Designing;
    c_.SetAutoRedraw(false);  // the drawing's own changes request no repaint
    c_.Designing = false;
    prepared_ = true;

    c_.UpdateAxisValidity();
    Sx = Sy = 1.0;
    // The list must follow the member order of TSavedRims. It is taken before anything below
    // changes a measure.
    saved_ = {c_.LRim(),          c_.RRim(),          c_.TRim(),          c_.BRim(),          c_.ShadowWidth(),
              c_.AxisRimX(),      c_.AxisRimY(),      c_.YTitleGap,       c_.XTitleGap,       c_.XLabelGap,
              c_.YLabelGap,       c_.LayoutSpacing,   c_.LegendSpacing,   c_.PrintFactorX,    c_.PrintFactorY,
              c_.AxisPenWidthX,   c_.AxisPenWidthY};
    CellWidth = CellHeight = Depth3DX = Depth3DY = LineInset = 1;
    c_.AxisPenWidthX = c_.AxisPenWidthY = 1;
    c_.PrepareAxisExtension();

    // Rims count as device units only when rendering; on screen they are pixels whatever the
    // setting says.
    const bool rimUnits = Rendering && c_.RimPrintUnits() != rpuPixels;
    if (Rendering) {
        const QPaintDevice* d = p_.device();
        const int dpiX = d ? d->logicalDpiX() : 96, dpiY = d ? d->logicalDpiY() : 96;
        // Whole steps of device against screen resolution: 600 dpi against 96 gives 6, so marker
        // cells are 6 pixels wide and the axis pen 7. The inner max avoids a division by zero, the
        // outer one keeps 1 on devices coarser than the screen.
        const int ratioX = std::max(1, dpiX / std::max(1, c_.ScreenPixelsPerInchX));
        const int ratioY = std::max(1, dpiY / std::max(1, c_.ScreenPixelsPerInchY));
        CellWidth = Depth3DX = ratioX;
        CellHeight = Depth3DY = ratioY;
        c_.AxisPenWidthX = ratioX + 1;
        c_.AxisPenWidthY = ratioY + 1;
        LineInset = ratioX + 1;
        if (c_.RimPrintUnits() != rpuPixels && d && d->widthMM() > 0 && d->heightMM() > 0) {
            // Pixels per millimetre: a page 4960 pixels and 210 mm wide gives about 23.6, so a rim
            // of 10 becomes 236 pixels. With custom units the factor is the unit's length in
            // millimetres. A device without a physical size leaves both factors at 1.
            Sx = double(d->width()) / d->widthMM();
            Sy = double(d->height()) / d->heightMM();
            if (c_.RimPrintUnits() == rpuCustom) {
                Sx *= c_.RimPrintUnitsFactor();
                Sy *= c_.RimPrintUnitsFactor();
            }
        }
    }
    c_.PrintFactorX = Sx;
    c_.PrintFactorY = Sy;
    // Gaps are scaled along the direction they span: those of the Y axis run horizontally and take
    // Sx, those of the X axis run vertically and take Sy. This comes before auto-fit, so its rims
    // are computed with the scaled gaps in place.
    if (rimUnits) {
        c_.YTitleGap = RoundToInt(c_.YTitleGap * Sx);
        c_.YLabelGap = RoundToInt(c_.YLabelGap * Sx);
        c_.XTitleGap = RoundToInt(c_.XTitleGap * Sy);
        c_.XLabelGap = RoundToInt(c_.XLabelGap * Sy);
        c_.LayoutSpacing = RoundToInt(c_.LayoutSpacing * Sy);
    }
    if (c_.AutoFit()) {
        int l, r, t, b;
        // These rims are stored as computed, without Sx or Sy. Just the shadow and the axis
        // strips, which auto-fit does not return, still need scaling below.
        TUIChartLegend(*this).ComputeAutoFitRims(l, r, t, b);
        c_.SetLRim(l);
        c_.SetRRim(r);
        c_.SetTRim(t);
        c_.SetBRim(b);
        if (rimUnits) {
            c_.SetShadowWidth(RoundToInt(c_.ShadowWidth() * Sy));
            c_.SetAxisRimY(RoundToInt(c_.AxisRimY() * Sx));
            c_.SetAxisRimX(RoundToInt(c_.AxisRimX() * Sy));
        }
    } else if (rimUnits) {
        c_.SetLRim(RoundToInt(c_.LRim() * Sx));
        c_.SetRRim(RoundToInt(c_.RRim() * Sx));
        c_.SetAxisRimY(RoundToInt(c_.AxisRimY() * Sx));
        c_.SetTRim(RoundToInt(c_.TRim() * Sy));
        c_.SetBRim(RoundToInt(c_.BRim() * Sy));
        c_.SetShadowWidth(RoundToInt(c_.ShadowWidth() * Sy));
        c_.SetAxisRimX(RoundToInt(c_.AxisRimX() * Sy));
    }
    // Tells RestoreAfterDrawing that rims and gaps hold device values and must be written back.
    rimsScaled_ = rimUnits;
}

void TUIChartPainter::RestoreAfterDrawing()
{
    if (!prepared_)
        return;
    // Cleared first, so that a second call and the destructor find nothing to do.
    prepared_ = false;
    c_.RestoreRanges();
    if (rimsScaled_) {
        c_.SetLRim(saved_.L);
        c_.SetRRim(saved_.R);
        c_.SetTRim(saved_.T);
        c_.SetBRim(saved_.B);
        c_.SetShadowWidth(saved_.Shadow);
        c_.SetAxisRimX(saved_.AxisRimX);
        c_.SetAxisRimY(saved_.AxisRimY);
        c_.YTitleGap = saved_.YTitleGap;
        c_.XTitleGap = saved_.XTitleGap;
        c_.XLabelGap = saved_.XLabelGap;
        c_.YLabelGap = saved_.YLabelGap;
        c_.LayoutSpacing = saved_.LayoutSpacing;
        c_.LegendSpacing = saved_.LegendSpacing;
    }
    if (Rendering) {
        c_.PrintFactorX = saved_.PrintFactorX;
        c_.PrintFactorY = saved_.PrintFactorY;
        c_.AxisPenWidthX = saved_.AxisPenWidthX;
        c_.AxisPenWidthY = saved_.AxisPenWidthY;
    }
    rimsScaled_ = false;
    // Redraw requests come back on last, after the setters above, so that writing the old rims
    // back asks for no repaint.
    c_.SetAutoRedraw(savedAutoRedraw_);
    c_.Designing = savedDesigning_;
}

// ---- Window, title, axes -----------------------------------------------------------------------

void TUIChartPainter::DrawFrameAndTitle(int left, int top, int width, int height)
{
    // Paints the window's face, its shadow and the title lines, then has the chart compute its
    // scaling.
    const int right = left + width, bottom = top + height;
    p_.save();
    p_.setBrush(ToQColor(c_.ColorWind()));
    p_.setPen(ChartPen(c_.WindFrame() ? c_.ColorWindFrame() : c_.ColorWind(), 1, psSolid));
    p_.drawRect(GdiRect(left, top, right, bottom));
    const int s = c_.ShadowWidth();
    if (s > 0) {
        // The shadow leaves two s x s corners uncovered, top right and bottom left; they take the
        // colour of whatever lies behind the chart.
        const QColor bak = ToQColor(c_.ShadowBakColor());
        p_.fillRect(QRect(right - s, top, s, s), bak);
        p_.fillRect(QRect(left, bottom - s, s, s), bak);
        const bool flying = c_.ShadowStyle() == ssFlying;
        // With s = 5 a flying shadow starts 4 pixels in, which makes its outer ends straight and
        // detaches it from the corners. With o = 0 the ends slant from the corners, so the window
        // looks like a solid block.
        const int o = flying ? s - 1 : 0;
        p_.setPen(ChartPen(flying ? c_.ShadowColor() : clBlack, 1, psSolid));
        p_.setBrush(ToQColor(c_.ShadowColor()));
        const QPoint lower[] = {{left + o, bottom - s}, {left + s - 1, bottom - 1}, {right - 1, bottom - 1}, {right - s, bottom - s}};
        const QPoint side[] = {{right - s, bottom - s}, {right - 1, bottom - 1}, {right - 1, top + s - 1}, {right - s, top + o}};
        p_.drawPolygon(lower, 4);
        p_.drawPolygon(side, 4);
        p_.setPen(ChartPen(clBlack, 1, psSolid));
        // The face is smaller than the window by s on the right and at the bottom, so it gets its
        // own outline after the shadow is painted.
        const QPoint face[] = {{left, top}, {left, bottom - s}, {right - s, bottom - s}, {right - s, top}, {left, top}};
        p_.drawPolyline(face, 5);
    }
    p_.restore();

    const std::string& caption = c_.Caption();
    if (!caption.empty()) {
        std::vector<std::string> lines;
        std::string rest = caption, line;
        // SplitFirstLine moves the first line of rest into line, hence the count is taken from the
        // untouched caption beforehand.
        for (int i = 0, n = CountTextLines(caption); i < n; ++i) {
            SplitFirstLine(rest, line);
            lines.push_back(line);
        }
        const TUIChartFont& f = c_.FontTitle();
        const int h = TextHeight(f, caption);
        const int n = int(lines.size());
        const int gap = c_.LayoutSpacing;
        for (int i = 1; i <= n; ++i) {
            const std::string& text = lines[std::size_t(i - 1)];
            // Centres the line between the left rim and the right rim with the shadow, that is
            // over the plot side of the window rather than over its full width.
            const int x = left + (width + c_.LRim() - c_.RRim() - c_.ShadowWidth() - TextWidth(f, text)) / 2;
            // The title goes opposite the X axis. Above the plot, with gap 4 and line height 15,
            // the line bottoms lie at 19 and 34; with the axis on top the last line ends one gap
            // above the shadow and earlier lines stack upwards.
            const int y = c_.EffectiveAxisPosX == 1 ? bottom - c_.ShadowWidth() - gap - (n - i) * h : top + gap + i * h;
            TextOut(f, c_.ColorTitle(), x, y, text, taBottom);
        }
    }
    // Works with the plot rectangle the chart holds at this moment, not with the window passed in.
    c_.CalculateScaling(c_.PlotLeft, c_.PlotTop, c_.PlotWidth, c_.PlotHeight);
}

void TUIChartPainter::DrawAxes(int windowLeft, int windowTop, int windowWidth, int windowHeight, int plotLeft,
                               int plotTop, bool firstPass)
{
    // Called twice per drawing. The first pass enters the ticks before the plot commands run, the
    // second enters them again and draws the axes over the plot; without clearing, each tick would
    // be listed twice.
    c_.XTickList.Clear();
    c_.YTickList.Clear();
    p_.save();
    p_.setClipRect(QRect(windowLeft, windowTop, std::max(0, windowWidth), std::max(0, windowHeight)));
    const std::uint8_t xc = c_.EffectiveAxisPosX, yc = c_.EffectiveAxisPosY;
    // Position 0 means no axis, and 3 needs zero within the other axis's range. An invalid Y scale
    // overrides both, so the X axis is then drawn regardless.
    if ((xc != 0 && (xc != 3 || InRange(c_.RangeLoY(), c_.RangeHiY(), 0))) || !c_.YAxisValid())
        DrawXAxis(windowLeft, windowTop, windowWidth, windowHeight, plotLeft, plotTop, firstPass);
    if ((yc != 0 && (yc != 3 || InRange(c_.RangeLoX(), c_.RangeHiX(), 0))) || !c_.XAxisValid())
        DrawYAxis(windowLeft, windowTop, windowWidth, windowHeight, plotLeft, plotTop, firstPass);
    p_.restore();
}

// ---- Rendering into a rectangle ----------------------------------------------------------------

namespace {

// Charts rendering now: a nested rendering of the same chart draws nothing.
std::vector<const TCustomUIChart*>& RenderingCharts()
{
    // One list for the whole process, without a lock, so renderings are expected on one thread.
    static std::vector<const TCustomUIChart*> charts;
    return charts;
}

struct TRenderingGuard {
    const TCustomUIChart* Chart;
    explicit TRenderingGuard(const TCustomUIChart* c) : Chart(c) { RenderingCharts().push_back(c); }
    // Runs on every way out of RenderChart, exceptions included. The search succeeds because the
    // constructor entered the chart; copying is deleted since a copy would remove it a second
    // time.
    ~TRenderingGuard()
    {
        auto& v = RenderingCharts();
        v.erase(std::find(v.begin(), v.end(), Chart));
    }
    TRenderingGuard(const TRenderingGuard&) = delete;
    TRenderingGuard& operator=(const TRenderingGuard&) = delete;
};

}  // namespace

void RenderChart(TCustomUIChart& chart, QPainter& painter, TUIChartRenderRect& rect, bool visible)
{
    auto& active = RenderingCharts();
    // Returns with rect untouched, so a hidden or nested chart asks for no further page of its
    // own.
    if (!visible || std::find(active.begin(), active.end(), &chart) != active.end())
        return;
    TRenderingGuard guard(&chart);

    TUIChartRenderRect r = rect;
    // The sign of Left marks a continuation, and zero has no sign: a continuation rectangle needs
    // a left edge of at least 1.
    const bool continuation = r.Left < 0;
    if (continuation)
        r.Left = -r.Left;

    // The screen's plot rectangle (the mouse works on it) and the look survive the rendering.
    const int savedPlotLeft = chart.PlotLeft, savedPlotTop = chart.PlotTop;
    const int savedPlotWidth = chart.PlotWidth, savedPlotHeight = chart.PlotHeight;
    const int savedOutLeft = chart.OutputLeft, savedOutTop = chart.OutputTop;
    const int savedOutWidth = chart.OutputWidth, savedOutHeight = chart.OutputHeight;
    const bool savedAutoRedraw = chart.AutoRedraw();
    // Switched off before the colours change. PrepareDrawing then saves "off" as the value to
    // return to, so redraws stay off until the end of this function.
    chart.SetAutoRedraw(false);
    // Output is on white; the chart's own background colours are put back at the end.
    const TColor wind = chart.ColorWind(), plot = chart.ColorChart(), legendWind = chart.ColorLegendWind();
    chart.SetColorWind(clWhite);
    chart.SetColorChart(clWhite);
    chart.SetColorLegendWind(clWhite);

    painter.save();
    // A clip already set on the painter is lifted, and painter.restore brings it back.
    painter.setClipping(false);
    {
        // The inner block ends the chart painter's life before the QPainter and the chart's
        // colours are restored.
        TUIChartPainter pt(chart, painter);
        pt.Rendering = true;
        // Comes before PrepareDrawing so that positions follow the chart's own ranges, not the
        // extended ones.
        pt.ResolveAxisPositions();
        pt.PrepareDrawing();
        const int w = r.Right - r.Left, h = r.Bottom - r.Top;
        chart.SetOutputRect(r.Left, r.Top, w, h);
        if (chart.WindFrame()) {
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            painter.drawRect(GdiRect(r.Left, r.Top, r.Right, r.Bottom));
        }
        TUIChartLegend legend(pt);
        const int lw0 = RoundToInt(chart.LegendWidth() * pt.Sx), lh0 = RoundToInt(chart.LegendHeight() * pt.Sy);
        const QPoint floatOrigin(r.Left + RoundToInt(chart.LegendLeft() * pt.Sx),
                                 r.Top + RoundToInt(chart.LegendTop() * pt.Sy));
        // v is the legend's natural width. A fixed width may widen the box but not go below v, and
        // either way it is cut to 40% of the chart: v = 500 in w = 1000 gives 400.
        const int v = legend.MeasureWidth(pt.Sx);
        int lw = chart.LegendAutoFit() ? v : std::max(lw0, v);
        lw = std::min(lw, RoundToInt(w * 0.4));
        // The natural height of all entries in the columns that the legend's width holds.
        const int u = legend.MeasureHeight(chart.LegendCount(), pt.Sy, legend.FittingColumns(lw, pt.Sx));
        int lh = chart.LegendAutoFit() ? u : std::max(lh0, u);
        // Likewise capped at 30% of the height, 240 of 800, so that the plot keeps most of the
        // room. Entries beyond that go to continuation pages.
        lh = std::min(lh, RoundToInt(h * 0.3));
        int wl = r.Left, wt = r.Top, ww = w, wh = h;
        QRect legendRect;
        // A legend at an edge takes its strip from the chart window (wl, wt, ww, wh). A floating
        // one takes nothing and is painted over the window.
        switch (chart.Legend()) {
        case lpTop:
        case lpBottom:
            // With auto-fit the width limit becomes the space between the rims: v = 500, w = 1000
            // and rims of 60 and 40 give 500 instead of 400.
            if (chart.AutoFit())
                lw = std::min(v, w - chart.LRim() - chart.RRim());
            legendRect = QRect(r.Left + chart.LRim(), chart.Legend() == lpTop ? r.Top : r.Bottom - lh, lw, lh);
            if (chart.Legend() == lpTop)
                wt += lh;
            wh -= lh;
            break;
        case lpLeft:
        case lpRight:
            // The counterpart for side legends: the height may use the space between the top and
            // bottom rims in place of the 30%.
            if (chart.AutoFit())
                lh = std::min(u, h - chart.TRim() - chart.BRim());
            legendRect = QRect(chart.Legend() == lpLeft ? r.Left : r.Right - lw, r.Top + chart.TRim(), lw, lh);
            if (chart.Legend() == lpLeft)
                wl += lw;
            ww -= lw;
            break;
        case lpFloat:
            legendRect = QRect(floatOrigin, QSize(lw, lh));
            break;
        default:
            break;
        }
        const bool hasLegend = chart.Legend() != lpNone;
        int onPage = chart.LegendCount();
        bool morePages = false;
        if (hasLegend) {
            const int fit = legend.CountFittingEntries(legendRect.width(), legendRect.height(), pt.Sy);
            if (fit < chart.LegendCount()) {
                onPage = fit;
                morePages = true;
            }
        }
        pt.LegendEntriesOnPage = onPage;
        const QRect plotRect = pt.PlotRectInWindow(wl, wt, ww, wh);
        const bool bw = chart.PrintBlackAndWhite;
        if (continuation) {
            // A continuation page draws the entries after those printed so far, as many as its
            // rectangle holds, and asks for another page while entries remain.
            const int first = std::max(chart.LegendEntriesPrinted, onPage) + 1;
            if (hasLegend && first <= chart.LegendCount()) {
                // In its natural width when that fits the rectangle, in as many columns as fit.
                const int cw = chart.LegendAutoFit() ? std::min(v, w) : w;
                // At least one entry per page, even in a rectangle too small for it, so a caller
                // looping until no page is requested comes to an end.
                const int fit = std::max(1, legend.CountFittingEntries(cw, h, pt.Sy));
                const int last = std::min(chart.LegendCount(), first + fit - 1);
                // An auto-fit box is as high as the entries on this page need; otherwise it fills
                // the rectangle.
                if (chart.LegendAutoFit())
                    legend.DrawInRect(
                        r.Left, r.Top, cw,
                        legend.MeasureHeight(last - first + 1, pt.Sy, legend.FittingColumns(cw, pt.Sx)),
                        first, last, bw);
                else
                    legend.DrawInRect(r.Left, r.Top, w, h, first, last, bw);
                chart.LegendEntriesPrinted = last;
                if (last < chart.LegendCount()) rect.Left = -1;
            }
        } else {
            // Without a legend the count is recorded as complete, so a continuation would have
            // nothing to draw.
            chart.LegendEntriesPrinted = hasLegend ? onPage : chart.LegendCount();
            pt.DrawFrameAndTitle(wl, wt, ww, wh);
            pt.DrawPlotBackground(plotRect.left(), plotRect.top(), plotRect.width(), plotRect.height());
            // Order matters: background, the tick-collecting axis pass, plot commands, the visible
            // axes over them, and the legend on top.
            pt.DrawAxes(wl, wt, ww, wh, plotRect.left(), plotRect.top(), true);
            pt.DrawPlotCommands(plotRect.left(), plotRect.top(), plotRect.width(), plotRect.height(), bw);
            pt.DrawAxes(wl, wt, ww, wh, plotRect.left(), plotRect.top(), false);
            if (hasLegend && onPage > 0)
                legend.DrawInRect(legendRect.left(), legendRect.top(), legendRect.width(), legendRect.height(), 1,
                                  onPage, bw);
            if (morePages)
                rect.Left = -1;
        }
        // Has to precede painter.restore and the setters below, since it writes the saved measures
        // back into the chart.
        pt.RestoreAfterDrawing();
    }
    painter.restore();

    chart.SetColorWind(wind);
    chart.SetColorChart(plot);
    chart.SetColorLegendWind(legendWind);
    // The page's rectangles are replaced by the screen's, so mouse positions map to the plot shown
    // in the control again. Redraw requests are restored after that.
    chart.SetOutputRect(savedOutLeft, savedOutTop, savedOutWidth, savedOutHeight);
    chart.SetPlotArea(savedPlotLeft, savedPlotTop, savedPlotWidth, savedPlotHeight);
    chart.SetAutoRedraw(savedAutoRedraw);
}

// The screen counterpart of RenderChart: Rendering stays false, so the device factors stay 1, and
// no room is taken for a legend.
void PaintChartWindow(TCustomUIChart& chart, QPainter& painter, const QRect& window)
{
    TUIChartPainter pt(chart, painter);
    pt.ResolveAxisPositions();
    pt.PrepareDrawing();
    const int wl = window.left(), wt = window.top(), ww = std::max(0, window.width()), wh = std::max(0, window.height());
    // Unlike in RenderChart this rectangle stays in the chart after the paint, as the screen's
    // current one.
    chart.SetOutputRect(wl, wt, ww, wh);
    const QRect plotRect = pt.PlotRectInWindow(wl, wt, ww, wh);
    pt.DrawFrameAndTitle(wl, wt, ww, wh);
    pt.DrawPlotBackground(plotRect.left(), plotRect.top(), plotRect.width(), plotRect.height());
    pt.DrawAxes(wl, wt, ww, wh, plotRect.left(), plotRect.top(), true);
    pt.DrawPlotCommands(plotRect.left(), plotRect.top(), plotRect.width(), plotRect.height(), false);
    pt.DrawAxes(wl, wt, ww, wh, plotRect.left(), plotRect.top(), false);
    pt.RestoreAfterDrawing();
}
