// The painting of the chart control on a QPainter: the chart window with its shadow and title, the
// two axes (lines, ticks, labels, titles, the invalid-scale texts), the plot area (background and
// picture, grid, every plot command of the display list, the border) and the legend. The model
// (TCustomUIChart) decides what goes where; this draws it, in device pixels, on screen, into
// pictures and on printed pages.
//
// Rendering a chart into any painter (the page frame, the report, the printer):
//
//   TUIChartRenderRect r{left, top, right, bottom};   // device pixels of painter's device
//   RenderChart(chart, painter, r);                   // draws the chart and as much legend as fits
//   if (r.Left == -1) {                               // legend entries remain: on the next page
//       TUIChartRenderRect next{-left, top, right, bottom};   // a negative Left: the rest only
//       RenderChart(chart, nextPagePainter, next);
//   }
//
// A rectangle whose legend cannot hold every entry comes back with Left = -1 (the other three
// values unchanged); rendering again with a negative Left (-Left is the real left edge) draws only
// the legend entries that did not fit, so a page frame can place the rest on following pages. The
// device's resolution scales ticks, pens, markers and (with RimPrintUnits) the rims and spacings;
// the chart's own properties are the same afterwards, and the screen keeps its plot rectangle.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>

#include "UIChart.h"

class QPainter;
class QFont;
class QFontMetrics;

// A rectangle as the page frame hands it over: Left, Top, Right, Bottom in device pixels.
struct TUIChartRenderRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TUIChartRenderRect&) const = default;
};

// The seven bytes of each marker 1..34 (first byte the lowest row; bit 0 the rightmost cell).
extern const std::array<std::array<unsigned char, 7>, 34> kChartMarkerBitmaps;

// Draws the chart into `rect` of the painter's device (see above). Nothing is drawn for a chart
// that is hidden (`visible` false) or already rendering.
void RenderChart(TCustomUIChart& chart, QPainter& painter, TUIChartRenderRect& rect, bool visible = true);

// The screen paint of the chart window (without its legend box) into `window` of the painter,
// whose coordinates are the control's client coordinates: the plot rectangle is stored in the
// chart for the mouse.
void PaintChartWindow(TCustomUIChart& chart, QPainter& painter, const QRect& window);

// The drawing routines, one painter bound to one chart for one paint. Coordinates are device
// pixels of the painter. Most callers want RenderChart or the chart control (UIChartControl.h).
class TUIChartPainter {
public:
    TUIChartPainter(TCustomUIChart& chart, QPainter& painter);
    ~TUIChartPainter();
    TUIChartPainter(const TUIChartPainter&) = delete;
    TUIChartPainter& operator=(const TUIChartPainter&) = delete;

    // ---- Device factors (all 1 on screen) --------------------------------------------------
    bool Rendering = false;        // drawing into a foreign device (printer, page, picture)
    double Sx = 1.0, Sy = 1.0;     // rim factors (PrintFactorX / PrintFactorY)
    int CellWidth = 1, CellHeight = 1;  // marker cells and grid dots
    int Depth3DX = 1, Depth3DY = 1;     // 3-D bar depth factors
    int LineInset = 1;                  // background pen width and the ShowOnBound inset
    int FontDpi = 96;                   // font resolution (the device's vertical one)
    // Where the plot area lies in the control's client area, as offset from the device frame
    // (the screen paint draws at client positions: 0, 0). The mouse uses that rectangle.
    QPoint ClientOffset{0, 0};

    // ---- Bracket of every drawing -------------------------------------------------------
    // Resolves the axis positions, evaluates the axis validity, extends the ranges, and (when
    // rendering) computes the device factors and scales rims and spacings. The model's repaint
    // notifications are held back until RestoreAfterDrawing.
    void PrepareDrawing();
    void RestoreAfterDrawing();
    void ResolveAxisPositions();
    // The plot rectangle inside a chart window of w x h at (left, top).
    QRect PlotRectInWindow(int left, int top, int w, int h) const;

    // ---- The parts ----------------------------------------------------------------------
    void DrawFrameAndTitle(int left, int top, int width, int height);
    void DrawPlotBackground(int left, int top, int width, int height);
    void DrawAxes(int windowLeft, int windowTop, int windowWidth, int windowHeight, int plotLeft, int plotTop,
                  bool firstPass);
    void DrawXAxis(int left, int top, int width, int height, int x0, int y0, bool underlay);
    void DrawYAxis(int left, int top, int width, int height, int x0, int y0, bool underlay);
    void DrawPlotCommands(int left, int top, int width, int height, bool blackAndWhite);
    // Marker 1..34 centred on (x, y) in cells of cellWidth x cellHeight; other markers draw nothing.
    void DrawMarker(int marker, int x, int y, int cellWidth, int cellHeight, TColor color);

    // ---- Text helpers (shared by the legend) --------------------------------------------
    enum TTextAnchor { taTop, taBottom };
    QFont Font(const TUIChartFont& font) const;
    int TextWidth(const TUIChartFont& font, const std::string& text) const;
    int TextHeight(const TUIChartFont& font, const std::string& text = "0") const;
    // Text with its left end at x and its top (taTop) or bottom (taBottom) at y; with rotated,
    // turned by 90 degrees to read upwards, its start at (x, y).
    void TextOut(const TUIChartFont& font, TColor color, int x, int y, const std::string& text, TTextAnchor anchor,
                 bool rotated = false);

    TCustomUIChart& Chart() { return c_; }
    QPainter& Painter() { return p_; }

    // The number of entries of the legend that the last rendering could place (for tests).
    int LegendEntriesOnPage = 0;

private:
    struct TAxisContext;
    struct TFontCache;
    // The font and its metrics at FontDpi, made once per font and drawing.
    const QFont& CachedFont(const TUIChartFont& font, const QFontMetrics** metrics = nullptr) const;
    void DrawAxisLine(bool isX, int axisPos, int x0, int y0);
    void DrawTicksOf(bool isX, const TAxisTickSeries& series, TAxisContext& ctx, bool underlay);
    void DrawTickLabel(bool isX, TAxisContext& ctx, int pixel, const std::string& text, bool forced,
                       const std::string& secondLine);
    void DrawInvalidScale(bool isX, TAxisContext& ctx);
    void DrawAxisTitle(bool isX, TAxisContext& ctx);
    void DrawGrid(int left, int top, int width, int height);
    QPoint Pixel(double x, double y, int left, int top) const;
    void AddPolylinePoint(QPoint q, int plotTop, int plotHeight);
    void FlushPolyline();
    void SetPixel(QPoint p, TColor color);

    TCustomUIChart& c_;
    QPainter& p_;
    bool savedAutoRedraw_ = true, savedDesigning_ = false;
    bool prepared_ = false;
    struct TSavedRims {
        int L = 0, R = 0, T = 0, B = 0, Shadow = 0, AxisRimX = 0, AxisRimY = 0;
        int YTitleGap = 0, XTitleGap = 0, XLabelGap = 0, YLabelGap = 0, LayoutSpacing = 0, LegendSpacing = 0;
        double PrintFactorX = 1, PrintFactorY = 1;
        int AxisPenWidthX = 1, AxisPenWidthY = 1;
    } saved_;
    bool rimsScaled_ = false;

    std::unique_ptr<TFontCache> fonts_;

    // Polyline state of DrawPlotCommands.
    std::vector<QPoint> poly_;
    QPoint penPos_{0, 0};
};
