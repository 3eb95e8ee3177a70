// Charts on framed sheets: the charts of a window drawn into the page frame's drawing area, and
// the legend entries that did not fit on it carried on to one further sheet.
//
//   auto sheets = std::make_shared<TKChartSheets>(TKChartSheets::Of(chartForm));
//   sheets->InstallInto(frame);        // frame.OnDrawContent and frame.OnNextSheet
//   TKPrinterHelper::PrintFrame(this, frame, title, &dialog, settings);   // one or two sheets
//
// A legend too long for its rectangle keeps the entries that fit on the first sheet; the rest are
// drawn on a continuation sheet in the same share of the drawing area (the chart's own
// continuation protocol, UIChartPaint.h). A preview shows the first sheet.
#pragma once

#include <memory>
#include <vector>

#include <QRectF>

class QPainter;
class TKChartForm;
class TKPageFrame;
class TUIChartControl;

class TKChartSheets {
public:
    // Charts sharing the drawing area equally: stacked, or side by side.
    TKChartSheets(std::vector<TUIChartControl*> charts, bool sideBySide);
    // The visible charts of a chart window, as they stand on screen.
    static TKChartSheets Of(TKChartForm& form);

    // The first sheet: every chart with as much of its legend as fits. A continuation sheet (after
    // Next answered true): the next legend entries of the charts that have more, as many as fit.
    void Draw(QPainter& painter, const QRectF& area);
    // True while a legend goes on: the next Draw draws a continuation sheet. False once every
    // entry is drawn (the next Draw is a first sheet again).
    bool Next();
    bool IsContinuation() const { return continuation_; }
    // The share of the area each chart takes.
    std::vector<QRectF> Shares(const QRectF& area) const;

    // Draws through this object from the frame (both hooks share it; it must outlive the frame's
    // printing, hence the shared pointer).
    static void InstallInto(const std::shared_ptr<TKChartSheets>& sheets, TKPageFrame& frame);

private:
    std::vector<TUIChartControl*> charts_;
    bool sideBySide_ = false;
    std::vector<bool> pending_;
    bool continuation_ = false;
    int sheets_ = 0;  // continuation sheets so far
    static constexpr int kMaxContinuationSheets = 1000;
};

// The visible charts of a chart window rendered into an area (the first sheet), stacked or side by
// side as on screen (device pixels of the painter).
void RenderChartsInto(TKChartForm& form, QPainter& painter, const QRectF& area);
