// The chart control on screen: a widget that owns the chart model (TUIChart), paints it through a
// window picture, shows the legend in a scrolling box beside or over the chart, and hands the
// mouse to the model's zoom, pan and rubber-band modes with cursors drawn by our own code.
//
// Printing and page frames render the control into any painter, synchronously:
//
//   TUIChartRenderRect r{left, top, right, bottom};
//   control->RenderInto(painter, r);          // or send a TUIChartRenderEvent (QEvent::User + 50)
//   if (r.Left == -1) ...                     // legend entries remain: see UIChartPaint.h
#pragma once

#include <functional>

#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include "UIChart.h"
#include "UIChartPaint.h"

class QScrollArea;
class TUIChartLegendBox;

// Asks a chart control to render itself into Rect of Painter's device (the control's render
// message, number 1074 = user message 50: the event type is QEvent::User + 50). Rect comes back
// as RenderChart leaves it.
class TUIChartRenderEvent : public QEvent {
public:
    static constexpr int kOffsetFromUser = 50;
    static QEvent::Type EventType() { return QEvent::Type(QEvent::User + kOffsetFromUser); }
    TUIChartRenderEvent(QPainter& painter, TUIChartRenderRect& rect)
        : QEvent(EventType()), Painter(painter), Rect(rect)
    {
    }
    QPainter& Painter;
    TUIChartRenderRect& Rect;
};

class TUIChartControl : public QWidget {
public:
    explicit TUIChartControl(QWidget* parent = nullptr);
    ~TUIChartControl() override;

    TUIChart& Chart() { return chart_; }
    const TUIChart& Chart() const { return chart_; }

    // Renders the chart into rect of the painter's device (see UIChartPaint.h); then OnPaint.
    void RenderInto(QPainter& painter, TUIChartRenderRect& rect);
    // Called after every paint and every rendering, with the painter of that drawing.
    std::function<void(QPainter&)> OnPaint;
    // Mouse notifications for the owning window (after the chart's own handling).
    std::function<void(TUIChartControl*, QMouseEvent*)> OnMouseMove;
    std::function<void(TUIChartControl*, QMouseEvent*)> OnMouseUp;

    // The cursor shown where the mouse mode shows none (and everywhere with MouseCursorFixed).
    void SetControlCursor(const QCursor& cursor);
    // The legend box (hidden while Legend is lpNone).
    QScrollArea* LegendBox() const { return legendBox_; }
    // Places and sizes the legend box (done on every resize and by the legend properties).
    void LayoutLegend();
    // The picture of the chart window as last painted (the legend box not included).
    const QImage& WindowPicture() const { return picture_; }
    QSize sizeHint() const override { return {480, 320}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void RenderPicture();
    void Apply(const TChartMouseReply& reply);
    void ShowHint();

    TUIChart chart_;
    QScrollArea* legendBox_ = nullptr;
    TUIChartLegendBox* legendPaintBox_ = nullptr;
    QImage picture_;
    bool dirty_ = true;
    bool layingOut_ = false;
    bool bandVisible_ = false;
    QRect band_;
    QCursor controlCursor_{Qt::ArrowCursor};
};

// The cursor of a mouse mode, drawn by our own code (hand, magnifiers, rectangle).
QCursor ChartCursor(TChartCursor cursor);
