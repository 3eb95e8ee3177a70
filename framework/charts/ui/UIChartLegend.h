// The chart's legend (line samples with markers and texts, laid out column by column) and the
// automatic rims: sizes, the on-screen box layout, drawing on screen and into a page rectangle.
// Factor is 1 on screen and the rim factor (Sx or Sy) when rendering into a device.
#pragma once

#include <QRect>
#include <QSize>

#include "UIChartPaint.h"

// Where the on-screen legend box goes and how large its painted contents are.
struct TLegendBoxLayout {
    QRect Box;              // in the control's client area
    bool HorizontalScroll = false;
    bool VerticalScroll = false;
    QSize Natural;          // natural width and height of the whole legend
};

// The width of a scroll bar (the legend keeps room for one in each direction).
int LegendScrollBarExtent();

class TUIChartLegend {
public:
    explicit TUIChartLegend(TUIChartPainter& painter) : p_(painter), c_(painter.Chart()) {}

    int RowHeight() const;
    int MeasureEntryWidth(double factor) const;
    int MeasureWidth(double factor) const;
    int MeasureHeight(int count, double factor) const;
    // Entries that fit into `height` (rows x columns; may exceed LegendCount).
    int CountFittingEntries(int height, double factor) const;

    // The on-screen box for a control of width x height with the given rims (nothing is changed).
    TLegendBoxLayout Layout(int controlWidth, int controlHeight, int lRim, int rRim, int tRim, int bRim) const;
    // The legend box's contents at (0, 0) of the painter (screen).
    void PaintBox();
    // Entries first..last into a rectangle of the device (page rendering).
    void DrawInRect(int left, int top, int width, int height, int first, int last, bool blackAndWhite);

    // The rims the titles and labels need around the plot area.
    void ComputeAutoFitRims(int& lRim, int& rRim, int& tRim, int& bRim) const;

private:
    void DrawEntry(int number, int x, int y, int lineLength, int rowHeight, int cell, int textGap, bool blackAndWhite);
    int TitleHeight() const;

    TUIChartPainter& p_;
    TCustomUIChart& c_;
};
