// The recording of a graph surface drawn with a QPainter: on screen, on the printer and into
// pictures (report pictures are the replay into an image, handed over as PNG).
//
//   TKGraphSurface g;  g.SetCanvasSize(800, 600);  ... draw ...
//   QImage picture = RenderRecording(g, QSize(1600, 1200));   // the canvas scaled to the picture
//   ReplayRecording(g, painter, widget->rect());
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QRect>

#include "MKGraphSurface.h"

class QPainter;

// Draws every primitive, the canvas mapped onto `target`. A picture that cannot be read is left
// out; its file name is added once to `messages` when given.
void ReplayRecording(const TKGraphSurface& surface, QPainter& painter, const QRectF& target,
                     std::vector<std::string>* messages = nullptr);
// The recording drawn into a new image of `size` on `background`.
QImage RenderRecording(const TKGraphSurface& surface, const QSize& size, const QColor& background = Qt::white,
                       std::vector<std::string>* messages = nullptr);
// The PNG bytes of RenderRecording.
std::string RecordingToPng(const TKGraphSurface& surface, const QSize& size);

// The font metrics of the surface's drawing font for a device of `dpi` dots per inch. `font` is
// the surface's own FontDraw and must outlive the metrics: every text is measured in the font
// current at that moment, as it is drawn.
class TKQtFontMetrics : public TUIFontMetrics {
public:
    TKQtFontMetrics(const TUIChartFont& font, int dpi);
    int TextWidth(const std::string& text) const override;
    int TextHeight(const std::string& text) const override;

private:
    const QFontMetricsF& Current() const;

    const TUIChartFont& font_;
    int dpi_;
    mutable TUIChartFont measured_;
    mutable QFontMetricsF metrics_;
};

// The pixel size of a surface font on a device of `dpi` dots per inch, whole pixels as measured.
double FontPixelSize(const TUIChartFont& font, double dpi);

// The QFont of a surface font at a pixel size.
QFont ToQFont(const TUIChartFont& font, double pixelSize);
QColor ToQColor(TColor color);
