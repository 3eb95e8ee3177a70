// The chart control's model: every published property with its default and clamps, the geometry
// of the plot area, the world-pixel transforms of the linear, logarithmic and square-root scales,
// the display list of plot commands, the legend entries, and the zoom and pan of the mouse modes.
// Nothing here paints: the painting reads these decisions and draws them. Setters apply the repaint
// rule through OnInvalidate (when AutoRedraw is on or the control is being designed).
//
//   TUIChart chart;
//   chart.SetRangeHiX(100);  chart.SetIdAbscissa("Load [kN]");
//   chart.ClearPlot();
//   chart.MoveTo(0, 0);  chart.LineTo(50, 2.5);  chart.AddPoint(50, 2.5, 7);
//   chart.SetPlotArea(60, 16, 400, 300);    // done by the painting
//   int px, py;  chart.WorldToPixel(50, 2.5, px, py);
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "UIChartAxis.h"
#include "UIChartTime.h"
#include "UIChartTypes.h"

// Kinds of plot commands. Kind 0 is the open record that ends the display list.
enum TPlotKind : std::uint8_t {
    pkEnd = 0,
    pkPoint = 1,
    pkSegment = 2,
    pkLineTo = 3,
    pkFilledRect = 4,
    pkBevelBar = 5,
    pk3DBar = 6,
    pkText = 7,
    pkMoveTo = 8,
    pkEllipse = 9,
};

// One record of the display list; the fields after Kind belong to the kinds named beside them.
struct TPlotCommand {
    double X = 0, Y = 0;
    TColor Color = clBlack;
    std::uint8_t PenWidth = 1;
    TPenStyle PenStyle = psSolid;
    TPlotKind Kind = pkEnd;
    std::uint8_t Marker = 0;  // point: 1..34 a marker, 0 or 35..255 a single pixel
    std::string Text;         // text: at most 30 characters, drawn in FontData
    int FontSize = 0;         // text: points
    std::uint8_t HorzAlign = 0;  // text: 0 starts at X, 1 centred, 2 ends at X
    std::uint8_t VertAlign = 0;  // text: 0 hangs below Y, 1 centred, 2 stands above Y
    double X2 = 0, Y2 = 0;       // kinds 2, 4, 5, 6, 9 (9: the radii)
    TColor FillColor = clBlack;
    std::uint8_t Style = 0;      // kind 5: bevel style 0..3
    int Depth = 0;               // kind 6: depth in pixels
    int Value1 = 0, Value2 = 0;  // kind 5: the two edge colours; kind 6: the angle in degrees
};

struct TLegendEntry {
    std::uint8_t PenWidth = 1;
    TColor Color = clBlack;
    TPenStyle PenStyle = psSolid;
    std::uint8_t Marker = 0;
    std::string Text;  // at most 100 characters
};

// Mouse buttons and the shift state of a mouse message.
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
using TShiftState = std::uint8_t;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

// The cursor a mouse mode shows inside the plot area.
enum TChartCursor : std::uint8_t { ccDefault, ccCross, ccPan, ccZoomIn, ccZoomOut, ccZoomRect };

struct TChartPoint {
    int X = 0, Y = 0;
    bool operator==(const TChartPoint&) const = default;
};

// What the painting must do after a mouse message.
struct TChartMouseReply {
    bool PaintNow = false;      // the ranges changed (or a zoom was refused): paint at once
    bool EraseBand = false;     // erase the rubber band OldBand..OldCorner (XOR, white, dotted)
    TChartPoint BandAnchor, OldCorner;
    bool DrawBand = false;      // draw the rubber band BandAnchor..NewCorner
    TChartPoint NewCorner;
    TChartCursor Cursor = ccDefault;
    bool SetCursor = false;
};

inline constexpr int kLegendEntryCount = 200;
inline constexpr const char* kUIChartVersion = "1.3.3.1";

class TCustomUIChart {
public:
    TCustomUIChart();
    virtual ~TCustomUIChart();
    TCustomUIChart(const TCustomUIChart&) = delete;
    TCustomUIChart& operator=(const TCustomUIChart&) = delete;

    // ---- Notifications -----------------------------------------------------------------------------
    std::function<void()> OnInvalidate;    // repaint later
    std::function<void()> OnPaintNow;      // paint at once
    std::function<void()> OnLegendLayout;  // lay out the legend
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;
    std::function<void(bool inChart, TShiftState shift, double x, double y)> OnMouseMoveInChart;
    bool Designing = false;

    // ---- Size and plot area ------------------------------------------------------------------------
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Raises the size to at least the rims plus 20 pixels.
    void SetBounds(int left, int top, int width, int height);
    // The plot bitmap: the plot area the rims leave, plus one pixel, at least 0.
    int PlotBitmapWidth() const;
    int PlotBitmapHeight() const;

    int PlotLeft = 0, PlotTop = 0, PlotWidth = 0, PlotHeight = 0;
    int OutputLeft = 0, OutputTop = 0, OutputWidth = 0, OutputHeight = 0;
    // Sets the plot area (done by the painting) and recomputes the scaling for it.
    void SetPlotArea(int left, int top, int width, int height);
    void SetOutputRect(int left, int top, int width, int height);

    // Pixel sizes of ticks and pen widths when printing; 1 on screen.
    double PrintFactorX = 1.0, PrintFactorY = 1.0;
    int AxisPenWidthX = 1, AxisPenWidthY = 1;
    std::uint8_t EffectiveAxisPosX = 2, EffectiveAxisPosY = 1;
    int YTitleGap = 3, XTitleGap = 3, XLabelGap = 2, YLabelGap = 2;
    int LayoutSpacing = 3, LegendSpacing = 20;
    double LegendWidthLimit = 0.4, LegendHeightLimit = 0.3;
    int ScreenPixelsPerInchX = 96, ScreenPixelsPerInchY = 96;
    TTickList XTickList, YTickList;
    bool Destroying = false;
    static std::string Version() { return kUIChartVersion; }

    // ---- Transforms --------------------------------------------------------------------------------
    // Recomputes the validity and the transformation of both axes for a plot area of width x height.
    virtual void CalculateScaling(int left, int top, int width, int height);
    void UpdateAxisValidity();
    bool XAxisValid() const { return x_.Valid; }
    bool YAxisValid() const { return y_.Valid; }
    double XScale() const { return x_.PixelScale; }
    double XOffset() const { return x_.PixelOffset; }
    double YScale() const { return y_.PixelScale; }
    double YOffset() const { return y_.PixelOffset; }
    // World point to pixel offsets inside the plot area (halves to even). Values outside a logarithmic
    // or square-root domain lie at the end of the small values: pixel 0, or the output size on the far side.
    void WorldToPixel(double x, double y, int& px, int& py) const;
    // Pixel offsets inside the plot area to a world point; 0 where the axis cannot be inverted.
    void PixelToWorld(int px, int py, double& x, double& y) const;

    // The axes with their properties, as the painting reads them.
    const TUIChartAxis& AxisX() const { return x_; }
    const TUIChartAxis& AxisY() const { return y_; }
    // The tick series of an axis as it is to be drawn now.
    TAxisTickSeries XTicks() const { return BuildAxisTicks(x_, true, languageOutput_); }
    TAxisTickSeries YTicks() const { return BuildAxisTicks(y_, false, languageOutput_); }
    // Writes back what an axis drawing used: the distance, the automatic decimals and MinTickX.
    void ApplyAxisWriteBack(bool isX, const TAxisTickSeries& series);
    // The extension of the ranges to whole ticks before drawing (AxisExtendX / AxisExtendY); sets
    // the extended ranges; RestoreRanges puts the ranges back after drawing.
    void PrepareAxisExtension();
    void RestoreRanges();

    // ---- Window, frame, title and printing ---------------------------------------------------------
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool v) { autoRedraw_ = v; }
    int LRim() const { return lRim_; }
    int RRim() const { return rRim_; }
    int TRim() const { return tRim_; }
    int BRim() const { return bRim_; }
    void SetLRim(int v) { SetRim(lRim_, v); }
    void SetRRim(int v) { SetRim(rRim_, v); }
    void SetTRim(int v) { SetRim(tRim_, v); }
    void SetBRim(int v) { SetRim(bRim_, v); }
    int ShadowWidth() const { return shadowWidth_; }
    void SetShadowWidth(int v);  // 0..32
    int AxisRimX() const { return axisRimX_; }
    int AxisRimY() const { return axisRimY_; }
    void SetAxisRimX(int v) { Store(axisRimX_, v); }
    void SetAxisRimY(int v) { Store(axisRimY_, v); }

#define PYLORA_CHART_PROPERTY(Type, Name, Field)      \
    Type Name() const { return Field; }               \
    void Set##Name(Type value) { Store(Field, value); }
    PYLORA_CHART_PROPERTY(TShadowStyle, ShadowStyle, shadowStyle_)
    PYLORA_CHART_PROPERTY(TColor, ShadowColor, shadowColor_)
    PYLORA_CHART_PROPERTY(TColor, ShadowBakColor, shadowBakColor_)
    PYLORA_CHART_PROPERTY(bool, WindFrame, windFrame_)
    PYLORA_CHART_PROPERTY(TColor, ColorWind, colorWind_)
    PYLORA_CHART_PROPERTY(TColor, ColorWindFrame, colorWindFrame_)
    PYLORA_CHART_PROPERTY(std::string, Caption, caption_)
    PYLORA_CHART_PROPERTY(TUIChartFont, FontTitle, fontTitle_)
    PYLORA_CHART_PROPERTY(TColor, ColorTitle, colorTitle_)
    PYLORA_CHART_PROPERTY(TColor, ColorChart, colorChart_)
    PYLORA_CHART_PROPERTY(TColor, ColorFill, colorFill_)
    // Rims from the text sizes; the legend is laid out at once for them, then the repaint rule.
    bool AutoFit() const { return autoFit_; }
    void SetAutoFit(bool v);
    PYLORA_CHART_PROPERTY(TRimPrintUnits, RimPrintUnits, rimPrintUnits_)
    PYLORA_CHART_PROPERTY(double, RimPrintUnitsFactor, rimPrintUnitsFactor_)
    // Axes
    PYLORA_CHART_PROPERTY(TAxisPosX, AxisPosX, axisPosX_)
    PYLORA_CHART_PROPERTY(TAxisPosY, AxisPosY, axisPosY_)
    PYLORA_CHART_PROPERTY(TAxisIdOrientation, AxisYIdOrientation, axisYIdOrientation_)
    PYLORA_CHART_PROPERTY(TAxisLabelOrientation, AxisYLabelOrientation, axisYLabelOrientation_)
    // Grid
    PYLORA_CHART_PROPERTY(GridStyleType, GridStyleMinorTickMarkers, gridStyleMinor_)
    PYLORA_CHART_PROPERTY(TColor, GridColor, gridColor_)
    PYLORA_CHART_PROPERTY(bool, GridXOnTickMarks, gridXOnTickMarks_)
    PYLORA_CHART_PROPERTY(bool, GridYOnTickMarks, gridYOnTickMarks_)
    // Plot commands and text
    PYLORA_CHART_PROPERTY(TColor, ColorData, colorData_)
    PYLORA_CHART_PROPERTY(TUIChartFont, FontData, fontData_)
    PYLORA_CHART_PROPERTY(TTextBkg, TextBkStyle, textBkStyle_)
    PYLORA_CHART_PROPERTY(TColor, TextBkColor, textBkColor_)
    PYLORA_CHART_PROPERTY(bool, ShowOnBound, showOnBound_)
    // Legend
    PYLORA_CHART_PROPERTY(bool, LegendFrame, legendFrame_)
    PYLORA_CHART_PROPERTY(TColor, ColorLegendWind, colorLegendWind_)
    PYLORA_CHART_PROPERTY(TUIChartFont, FontLegendTitle, fontLegendTitle_)
    PYLORA_CHART_PROPERTY(TUIChartFont, FontLegendData, fontLegendData_)
#undef PYLORA_CHART_PROPERTY

    // Plain fields: no side effect.
    bool PrintBlackAndWhite = false;
    // The legend entries printed so far in the current device-context rendering: a first page
    // sets it, each continuation page draws the entries after it that fit and moves it on.
    int LegendEntriesPrinted = 0;
    TColor ColorSelectionBox = clBlack;
    int LegendLineLength = 80;
    std::vector<std::string> LegendFixedWidthStrings;
    bool MouseCursorFixed = false;
    bool IsHintMousePositionVisible = true;
    int LanguageOutput() const { return languageOutput_; }
    void SetLanguageOutput(int v) { languageOutput_ = v; }
    std::uint8_t LineWidth() const { return lineWidth_; }
    void SetLineWidth(std::uint8_t v) { lineWidth_ = v; }
    TPenStyle LineStyle() const { return lineStyle_; }
    void SetLineStyle(TPenStyle v) { lineStyle_ = v; }

    const TBakGndImg& BackGroundImg() const { return backGroundImg_; }
    TBakGndImg& BackGroundImg() { return backGroundImg_; }
    void SetBackGroundImg(const TBakGndImg& value);

    // ---- Axis properties ---------------------------------------------------------------------------
    double RangeLoX() const { return x_.RangeLo; }
    double RangeHiX() const { return x_.RangeHi; }
    double RangeLoY() const { return y_.RangeLo; }
    double RangeHiY() const { return y_.RangeHi; }
    void SetRangeLoX(double v) { SetRange(x_.RangeLo, v); }
    void SetRangeHiX(double v) { SetRange(x_.RangeHi, v); }
    void SetRangeLoY(double v) { SetRange(y_.RangeLo, v); }
    void SetRangeHiY(double v) { SetRange(y_.RangeHi, v); }
    double RangeLoXExtended() const { return x_.RangeLoExtended; }
    double RangeHiXExtended() const { return x_.RangeHiExtended; }
    double RangeLoYExtended() const { return y_.RangeLoExtended; }
    double RangeHiYExtended() const { return y_.RangeHiExtended; }

#define PYLORA_CHART_AXIS_PROPERTY(Type, Name, Field)                   \
    Type Name##X() const { return x_.Field; }                           \
    Type Name##Y() const { return y_.Field; }                           \
    void Set##Name##X(Type value) { Store(x_.Field, value); }           \
    void Set##Name##Y(Type value) { Store(y_.Field, value); }
    PYLORA_CHART_AXIS_PROPERTY(TAxisScale, AxisScale, Scale)
    PYLORA_CHART_AXIS_PROPERTY(bool, AxisArrow, Arrow)
    PYLORA_CHART_AXIS_PROPERTY(bool, AxisExtend, Extend)
    PYLORA_CHART_AXIS_PROPERTY(TColor, ColorAxis, Color)
    PYLORA_CHART_AXIS_PROPERTY(bool, TickAutoDistance, TickAutoDistance)
    PYLORA_CHART_AXIS_PROPERTY(TUIChartFont, FontAxisId, FontId)
    PYLORA_CHART_AXIS_PROPERTY(TUIChartFont, FontAxisLabel, FontLabel)
#undef PYLORA_CHART_AXIS_PROPERTY
    FigType XLabelType() const { return x_.LabelType; }
    FigType YLabelType() const { return y_.LabelType; }
    void SetXLabelType(FigType v) { Store(x_.LabelType, v); }
    void SetYLabelType(FigType v) { Store(y_.LabelType, v); }
    // The inscriptions are cut to 15 characters and paint at once.
    const std::string& ScaleInscriptX() const { return x_.Inscript; }
    const std::string& ScaleInscriptY() const { return y_.Inscript; }
    void SetScaleInscriptX(const std::string& v) { SetInscript(x_, v); }
    void SetScaleInscriptY(const std::string& v) { SetInscript(y_, v); }
    // The axis titles are cut to 100 characters.
    const std::string& IdAbscissa() const { return x_.Id; }
    const std::string& IdOrdinate() const { return y_.Id; }
    void SetIdAbscissa(const std::string& v);
    void SetIdOrdinate(const std::string& v);
    const TDTLabel& DTXFormat() const { return x_.DTFormat; }
    const TDTLabel& DTYFormat() const { return y_.DTFormat; }
    TDTLabel& DTXFormat() { return x_.DTFormat; }
    TDTLabel& DTYFormat() { return y_.DTFormat; }
    void SetDTXFormat(const TDTLabel& v);
    void SetDTYFormat(const TDTLabel& v);
    // -3..6; ignored while automatic decimals are on.
    int DecPlaceX() const { return x_.DecPlace; }
    int DecPlaceY() const { return y_.DecPlace; }
    void SetDecPlaceX(int v) { SetDecPlace(x_, v); }
    void SetDecPlaceY(int v) { SetDecPlace(y_, v); }
    // Switching on raises a negative DecPlace to 0.
    bool DecPlaceAutoX() const { return x_.DecPlaceAuto; }
    bool DecPlaceAutoY() const { return y_.DecPlaceAuto; }
    void SetDecPlaceAutoX(bool v) { SetDecPlaceAuto(x_, v); }
    void SetDecPlaceAutoY(bool v) { SetDecPlaceAuto(y_, v); }
    // 2..10.
    int MinTickX() const { return x_.MinTick; }
    int MinTickY() const { return y_.MinTick; }
    void SetMinTickX(int v) { SetMinTick(x_, v); }
    void SetMinTickY(int v) { SetMinTick(y_, v); }
    // Ignored while the matching automatic distance is on.
    double TickXDistance() const { return x_.TickDistance; }
    double TickYDistance() const { return y_.TickDistance; }
    void SetTickXDistance(double v) { SetTickDistance(x_, v); }
    void SetTickYDistance(double v) { SetTickDistance(y_, v); }
    bool TickXAutoDistance() const { return x_.TickAutoDistance; }
    bool TickYAutoDistance() const { return y_.TickAutoDistance; }
    void SetTickXAutoDistance(bool v) { Store(x_.TickAutoDistance, v); }
    void SetTickYAutoDistance(bool v) { Store(y_.TickAutoDistance, v); }
    // Nothing happens when unchanged.
    bool ShortTicksX() const { return x_.ShortTicks; }
    bool ShortTicksY() const { return y_.ShortTicks; }
    void SetShortTicksX(bool v) { SetShortTicks(x_, v); }
    void SetShortTicksY(bool v) { SetShortTicks(y_, v); }

    // ---- Grid --------------------------------------------------------------------------------------
    GridStyleType GridStyle() const { return gridStyle_; }
    // gsMajorStyle raises EUIChartError "Illegal value" in LanguageOutput.
    void SetGridStyle(GridStyleType v);
    double GridDx() const { return gridDx_; }
    double GridDy() const { return gridDy_; }
    // 0 is ignored; negative values are the logarithmic and root grid codes.
    void SetGridDx(double v);
    void SetGridDy(double v);

    // ---- Legend ------------------------------------------------------------------------------------
    TLegend Legend() const { return legend_; }
    void SetLegend(TLegend v);
    const std::string& LegendTitle() const { return legendTitle_; }
    void SetLegendTitle(const std::string& v);
    bool LegendAutoFit() const { return legendAutoFit_; }
    void SetLegendAutoFit(bool v);
    int LegendMarkerCount() const { return legendMarkerCount_; }
    void SetLegendMarkerCount(int v);  // at least 1
    int LegendBorderOffset() const { return legendBorderOffset_; }
    void SetLegendBorderOffset(int v);  // at least 0
    int LegendWidth() const { return legendWidth_; }
    void SetLegendWidth(int v);
    int LegendHeight() const { return legendHeight_; }
    int LegendTop() const { return legendTop_; }
    int LegendLeft() const { return legendLeft_; }
    void SetLegendHeight(int v);  // at least 0
    void SetLegendTop(int v);
    void SetLegendLeft(int v);
    int LegendCount() const { return legendCount_; }
    void SetLegendCount(int v);  // 0..200, otherwise unchanged
    int LegendColumns() const { return legendColumns_; }
    void SetLegendColumns(int v);  // 1..5, otherwise unchanged
    // Entries 1..200; the first LegendCount are shown. Index outside 1..LegendCount: "Range error".
    const TLegendEntry& LegendEntry(int index) const;
    void SetLegendText(int index, const std::string& text);  // over 100 characters: "Legend id too long"
    void SetLegendMarker(int index, std::uint8_t marker);
    void SetLegendLineStyle(int index, TPenStyle style);
    void SetLegendColor(int index, TColor color);

    // ---- Display list ------------------------------------------------------------------------------
    void AddPoint(double x, double y, std::uint8_t marker);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void AddText(int fontSize, const std::string& text, double x, double y, std::uint8_t horzAlign,
                 std::uint8_t vertAlign);
    void AddSegment(double x1, double y1, double x2, double y2);
    void AddFilledRect(double x1, double y1, double x2, double y2, TColor fill);
    void AddBevelBar(double x1, double y1, double x2, double y2, TColor fill, std::uint8_t bevel, TColor light,
                     TColor dark);
    void Add3DBar(double x1, double y1, double x2, double y2, TColor fill, int depth, int angle);
    void AddEllipse(double x, double y, double radiusX, double radiusY, TColor fill);
    // Empties the list (the chart is not invalidated).
    void ClearPlot();
    // The first record: the open record of kind 0 when the list is empty.
    const TPlotCommand& GetFirstPlotCommand() const { return commands_.front(); }
    // Every record including the open end record.
    const std::vector<TPlotCommand>& PlotCommands() const { return commands_; }
    std::size_t PlotCommandCount() const { return commands_.size() - 1; }

    // ---- Mouse -------------------------------------------------------------------------------------
    MouseActMode MouseAction() const { return mouseAction_; }
    // Drops a rubber band being dragged and paints at once.
    void SetMouseAction(MouseActMode v);
    double MousePosX() const { return mousePosX_; }
    double MousePosY() const { return mousePosY_; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }

    static bool IsZoomRectValid(double xa, double ya, double xb, double yb);
    // New ranges for the axes that can take them; recomputes the scaling, no repaint.
    void SetZoomRanges(double xLow, double yLow, double xHigh, double yHigh);
    // The position text of a client point: "X = ...; Y = ...".
    std::string GetPositionText(int clientX, int clientY) const;
    // The cursor of the current mode inside the plot area.
    TChartCursor MouseModeCursor() const;
    bool InPlotArea(int clientX, int clientY) const;

    // The control's mouse messages in client pixels; `visible` tells whether the point is visible
    // in the window.
    TChartMouseReply MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    TChartMouseReply MouseMove(TShiftState shift, int x, int y, bool visible = true);
    TChartMouseReply MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void MouseEnter();
    // Restores the hint the position hint replaced.
    void MouseLeave();
    bool BandActive() const { return bandActive_; }

protected:
    void Changed();
    void Invalidate();
    void PaintNow();
    void LayoutLegend();

private:
    template <class T>
    void Store(T& field, const T& value)
    {
        field = value;
        Changed();
    }
    void SetRim(int& rim, int value);
    void SetRange(double& field, double value);
    void SetInscript(TUIChartAxis& axis, const std::string& value);
    void SetDecPlace(TUIChartAxis& axis, int value);
    void SetDecPlaceAuto(TUIChartAxis& axis, bool value);
    void SetMinTick(TUIChartAxis& axis, int value);
    void SetTickDistance(TUIChartAxis& axis, double value);
    void SetShortTicks(TUIChartAxis& axis, bool value);
    void LayoutAndInvalidate();
    void CheckLegendIndex(int index) const;
    TPlotCommand& Append(TPlotKind kind, double x, double y);
    void ScaleAxis(TUIChartAxis& axis, int size, bool vertical);
    int AxisPixel(const TUIChartAxis& axis, double value, bool vertical) const;
    double AxisWorld(const TUIChartAxis& axis, int pixel) const;
    void ZoomAtPoint(int x, int y, double factor);
    void PanTo(int x, int y);
    void DragZoomTo(int x, int y);

    int left_ = 0, top_ = 0, width_ = 240, height_ = 160;
    TUIChartAxis x_, y_;
    double savedLoX_ = 0, savedHiX_ = 10, savedLoY_ = 0, savedHiY_ = 10;

    bool autoRedraw_ = true;
    int lRim_ = 50, rRim_ = 10, tRim_ = 16, bRim_ = 32;
    int shadowWidth_ = 0;
    TShadowStyle shadowStyle_ = ssFlying;
    TColor shadowColor_ = clGray, shadowBakColor_ = clSilver;
    bool windFrame_ = false;
    TColor colorWind_ = clSilver, colorWindFrame_ = clBlack;
    std::string caption_;
    TUIChartFont fontTitle_;
    TColor colorTitle_ = clBlack, colorChart_ = clWhite, colorFill_ = clSilver;
    TBakGndImg backGroundImg_;
    bool autoFit_ = false;
    int axisRimX_ = 0, axisRimY_ = 0;
    TRimPrintUnits rimPrintUnits_ = rpuCustom;
    double rimPrintUnitsFactor_ = 0.25;
    int languageOutput_ = 1;
    TAxisPosX axisPosX_ = apxBottom;
    TAxisPosY axisPosY_ = apyLeft;
    TAxisIdOrientation axisYIdOrientation_ = ioHorizontal;
    TAxisLabelOrientation axisYLabelOrientation_ = loHorizontal;

    GridStyleType gridStyle_ = gsNone, gridStyleMinor_ = gsMajorStyle;
    TColor gridColor_ = clBlack;
    double gridDx_ = 1.0, gridDy_ = 1.0;
    bool gridXOnTickMarks_ = false, gridYOnTickMarks_ = false;

    TColor colorData_ = clBlack;
    std::uint8_t lineWidth_ = 1;
    TPenStyle lineStyle_ = psSolid;
    TUIChartFont fontData_;
    TTextBkg textBkStyle_ = tbClear;
    TColor textBkColor_ = clWhite;
    bool showOnBound_ = false;

    TLegend legend_ = lpNone;
    std::string legendTitle_;
    bool legendAutoFit_ = false, legendFrame_ = false;
    int legendMarkerCount_ = 1, legendBorderOffset_ = 5, legendWidth_ = 100, legendHeight_ = 160;
    int legendTop_ = 0, legendLeft_ = 0, legendCount_ = 0, legendColumns_ = 1;
    TColor colorLegendWind_ = clSilver;
    TUIChartFont fontLegendTitle_, fontLegendData_;
    std::array<TLegendEntry, kLegendEntryCount> legendEntries_{};

    std::vector<TPlotCommand> commands_;

    MouseActMode mouseAction_ = maNone;
    double mousePosX_ = 0, mousePosY_ = 0;
    std::string hint_, savedHint_;
    bool hintSaved_ = false;
    bool bandActive_ = false;
    TChartPoint bandAnchor_, bandCorner_;
    bool dragging_ = false;
    TChartPoint dragStart_;
    double dragLoX_ = 0, dragHiX_ = 0, dragLoY_ = 0, dragHiY_ = 0;
};

// The published chart control.
class TUIChart : public TCustomUIChart {};
