/*
 * Redraws the whole widget on each paint event: background, surface setup, recording, then replay.
 */
#include "UIGraphView.h"

#include <QPainter>

TKGraphView::TKGraphView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    setMinimumSize(200, 150);
}

void TKGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(surface_.ColorCanvasBackground));
    surface_.SetCanvasSize(width(), height());
    surface_.DpiX = logicalDpiX();
    surface_.DpiY = logicalDpiY();
    // Rebuilt on each paint to follow the current DPI; the surface gets a bare pointer, so
    // metrics_ must stay alive.
    metrics_ = std::make_unique<TKQtFontMetrics>(surface_.FontDraw, surface_.DpiY);
    surface_.SetFontMetrics(metrics_.get());
    surface_.Clear();
    if (OnDraw)
        OnDraw(surface_);
    ReplayRecording(surface_, painter, QRectF(rect()));
}
