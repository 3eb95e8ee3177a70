// A window area that shows a graph surface: on every paint the surface takes the widget's size,
// the drawing callback records the picture and the recording is replayed on the widget.
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "MKGraphSurface.h"
#include "UIGraphReplay.h"

class TKGraphView : public QWidget {
public:
    explicit TKGraphView(QWidget* parent = nullptr);

    TKGraphSurface& Surface() { return surface_; }
    // Records the drawing; called with an empty recording on every paint.
    std::function<void(TKGraphSurface&)> OnDraw;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TKGraphSurface surface_;
    std::unique_ptr<TKQtFontMetrics> metrics_;
};
