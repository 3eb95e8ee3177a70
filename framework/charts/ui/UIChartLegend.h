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
    // The height of `count` entries in `columns` columns (LegendColumns when 0).
    int MeasureHeight(int count, double factor, int columns = 0) const;
    // The columns of entries, LegendColumns at most and at least one, that a page rectangle of
    // `width` holds side by side.
    int FittingColumns(int width, double factor) const;
    // Entries that fit into a page rectangle of `width` x `height` (rows x the columns that fit;
    // may exceed LegendCount).
    int CountFittingEntries(int width, int height, double factor) const;

    // The on-screen box for a control of width x height with the given rims (nothing is changed).
    TLegendBoxLayout Layout(int controlWidth, int controlHeight, int lRim, int rRim, int tRim, int bRim) const;
    // The legend box's contents at (0, 0) of the painter (screen).
    void PaintBox();
    // Entries first..last into a rectangle of the device (page rendering), in as many columns as
    // its width holds.
    void DrawInRect(int left, int top, int width, int height, int first, int last, bool blackAndWhite);

    // The rims the titles and labels need around the plot area.
    void ComputeAutoFitRims(int& lRim, int& rRim, int& tRim, int& bRim) const;

private:
    void DrawEntry(int number, int x, int y, int lineLength, int rowHeight, int cell, int textGap, bool blackAndWhite);
    int TitleHeight() const;

    TUIChartPainter& p_;
    TCustomUIChart& c_;
};
