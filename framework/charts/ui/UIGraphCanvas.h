// The drawing area of a graph window: a widget that shows a graph surface. It is the window's
// drawing control: it holds the surface (view, limits, zoom history, settings), draws on every
// full repaint the background picture, the grid, the recorded drawing and the rulers into a back
// buffer, and paints over that buffer the overlay of the moment (the rubber rectangle of a zoom
// rectangle, the distance ruler's line and start cross), so that moving either never redraws the
// drawing. It runs the rubber-rectangle zoom itself (busy while the rectangle is dragged) and
// hands mouse and wheel events to its window.
//
//   TKGraphCanvas canvas;
//   canvas.OnPaint = [](TKGraphSurface& g) { g.MoveTo(0, 0); g.LineTo(5, -5); };
//   canvas.Surface().SetWorldLimits(-10, 10, -10, 10);
//   canvas.Surface().ZoomLimits();
//   canvas.Invalidate();                  // the drawing is recorded and drawn again
//
// Pixel positions given to and taken from the canvas are widget coordinates; the surface's own
// pixels start inside the rulers (Surface().OffsetLeft, OffsetTop).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "MKGraphSurface.h"

class QMouseEvent;
class QWheelEvent;
class TKQtFontMetrics;

// The sides of the drawing that get a ruler.
enum TKRulerSide : int { rsNone = 0, rsTop = 1, rsLeft = 2, rsBottom = 4 };

class TKGraphCanvas : public QWidget {
public:
    explicit TKGraphCanvas(QWidget* parent = nullptr);
    ~TKGraphCanvas() override;

    TKGraphSurface& Surface() { return surface_; }
    const TKGraphSurface& Surface() const { return surface_; }

    // ---- Calls into the window ------------------------------------------------------------------
    // Records the drawing on every full repaint (the surface is cleared before).
    std::function<void(TKGraphSurface&)> OnPaint;
    std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;
    // True when the window handled the wheel event.
    std::function<bool(QWheelEvent*)> OnMouseWheel;
    // After a zoom of the canvas itself (ZoomAtPoint, the rubber rectangle).
    std::function<void()> OnAfterZoom;

    // ---- Mouse ----------------------------------------------------------------------------------
    bool HasMousePosition() const { return hasMouse_; }
    QPoint MousePixel() const { return mouse_; }
    double MouseWorldX() const { return WidgetToWorldX(mouse_.x()); }
    double MouseWorldY() const { return WidgetToWorldY(mouse_.y()); }
    double WidgetToWorldX(double px) const;
    double WidgetToWorldY(double py) const;
    QPointF WorldToWidget(double x, double y) const;
    // Sets the remembered mouse position (what a window asks "under the mouse" when no event came).
    void SetMousePixel(QPoint p);

    // ---- Operations -----------------------------------------------------------------------------
    // Busy with an interaction of its own (a rubber rectangle being dragged).
    bool IsBusy() const { return rubberDragging_; }
    // The rubber-rectangle zoom: the next left drag selects the new view.
    void StartRubberZoom();
    void LeaveRubberZoom();
    bool InRubberZoom() const { return rubberActive_; }
    // Whether the last rubber rectangle gave a new view (a click without a drag does not).
    bool RubberCompleted() const { return rubberCompleted_; }
    // The view scaled by the surface's ZoomFactor about a world point, then OnAfterZoom.
    void ZoomAtPoint(double x, double y);
    // The drawing is recorded and drawn again at the next paint.
    void Invalidate();
    // The cursor of the program's cursor table (GraphCursor); 0 the cross of the rubber rectangle.
    void SetCursorId(int id);
    int CursorId() const { return cursorId_; }

    // ---- Layers ---------------------------------------------------------------------------------
    // The picture under everything else, stretched over a world rectangle (Left, Top is its
    // upper-left corner, Right, Bottom its lower-right corner).
    void SetBackgroundPicture(const QImage& picture, const TKWorldRect& rect);
    void ClearBackgroundPicture();
    bool HasBackgroundPicture() const { return !picture_.isNull(); }
    const QImage& BackgroundPicture() const { return picture_; }
    // The distance ruler over the drawing: a dotted line from start to end and a small cross on
    // the start point.
    void SetRuler(bool visible, TKWorldPoint start, TKWorldPoint end);
    bool RulerVisible() const { return rulerVisible_; }

    // ---- Output ---------------------------------------------------------------------------------
    // Ruler strip sizes in pixels at 96 dots per inch.
    static constexpr int kRulerHeight = 20, kRulerWidth = 20;
    // The rectangle of the drawing inside `target` once the rulers of `sides` took their strips
    // (`scale` device pixels per screen pixel).
    static QRectF InnerRect(const QRectF& target, int sides, double scale);
    // Paints a recorded surface into `target`: the canvas background, the background picture,
    // the grid (when `grid`), the recording and the rulers of `sides`. The recording's canvas is
    // mapped onto the inner rectangle.
    void PaintDrawing(QPainter& painter, const QRectF& target, const TKGraphSurface& recording, bool grid, int sides,
                      double scale) const;
    // The ruler sides of the screen (HasHRuler: top, HasVRuler: left).
    int ScreenRulerSides() const;
    // How often the back buffer was drawn (for tests of the overlay).
    int BufferBuilds() const { return bufferBuilds_; }
    // Messages of the last paint (a picture that could not be read, a failed drawing).
    const std::vector<std::string>& PaintMessages() const { return messages_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void RebuildBuffer();
    void PaintOverlay(QPainter& painter);
    void PaintGrid(QPainter& painter, const QRectF& inner, const TKGraphSurface& g, double scale) const;
    void PaintRulers(QPainter& painter, const QRectF& target, const QRectF& inner, const TKGraphSurface& g, int sides,
                     double scale) const;
    // Canvas pixel and widget pixel.
    double OffsetX() const { return surface_.OffsetLeft; }
    double OffsetY() const { return surface_.OffsetTop; }

    TKGraphSurface surface_;
    std::unique_ptr<TKQtFontMetrics> metrics_;
    QImage buffer_;
    bool dirty_ = true;
    TKWorldRect builtView_;
    bool builtDeform_ = true, builtReversed_ = false;
    int bufferBuilds_ = 0;
    mutable std::vector<std::string> messages_;

    QPoint mouse_;
    bool hasMouse_ = false;
    int cursorId_ = 0;

    bool rubberActive_ = false, rubberDragging_ = false, rubberCompleted_ = false;
    QPoint rubberStart_, rubberEnd_;

    bool rulerVisible_ = false;
    TKWorldPoint rulerStart_, rulerEnd_;

    QImage picture_;
    TKWorldRect pictureRect_;
};
