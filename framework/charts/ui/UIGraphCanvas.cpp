#include "UIGraphCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "MKNumbers.h"
#include "UIGraphCursors.h"
#include "UIGraphReplay.h"

namespace {

// Tick labels of the rulers: at most six significant digits, the program's decimal separator.
QString TickLabel(double v, double step)
{
    if (std::fabs(v) < step * 1e-9)
        v = 0;
    QString s = QString::number(v, 'g', 6);
    if (GetDecimalSeparator() != '.')
        s.replace('.', QChar(GetDecimalSeparator()));
    return s;
}

}  // namespace

TKGraphCanvas::TKGraphCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(120, 90);
    surface_.OffsetLeft = kRulerWidth;
    surface_.OffsetTop = kRulerHeight;
}

TKGraphCanvas::~TKGraphCanvas() = default;

double TKGraphCanvas::WidgetToWorldX(double px) const
{
    return surface_.PixelToWorldX(px - OffsetX());
}

double TKGraphCanvas::WidgetToWorldY(double py) const
{
    return surface_.PixelToWorldY(py - OffsetY());
}

QPointF TKGraphCanvas::WorldToWidget(double x, double y) const
{
    return {surface_.WorldToPixelX(x) + OffsetX(), surface_.WorldToPixelY(y) + OffsetY()};
}

void TKGraphCanvas::SetMousePixel(QPoint p)
{
    mouse_ = p;
    hasMouse_ = true;
}

void TKGraphCanvas::StartRubberZoom()
{
    rubberActive_ = true;
    rubberDragging_ = false;
    rubberCompleted_ = false;
    SetCursorId(0);
}

void TKGraphCanvas::LeaveRubberZoom()
{
    rubberActive_ = false;
    if (rubberDragging_) {
        rubberDragging_ = false;
        update();
    }
}

void TKGraphCanvas::ZoomAtPoint(double x, double y)
{
    surface_.ZoomAt(x, y);
    Invalidate();
    if (OnAfterZoom)
        OnAfterZoom();
}

void TKGraphCanvas::Invalidate()
{
    dirty_ = true;
    update();
}

void TKGraphCanvas::SetCursorId(int id)
{
    cursorId_ = id;
    setCursor(id == 0 ? QCursor(Qt::CrossCursor) : GraphCursor(id));
}

void TKGraphCanvas::SetBackgroundPicture(const QImage& picture, const TKWorldRect& rect)
{
    picture_ = picture;
    pictureRect_ = rect;
    Invalidate();
}

void TKGraphCanvas::ClearBackgroundPicture()
{
    picture_ = QImage();
    Invalidate();
}

void TKGraphCanvas::SetRuler(bool visible, TKWorldPoint start, TKWorldPoint end)
{
    rulerVisible_ = visible;
    rulerStart_ = start;
    rulerEnd_ = end;
    update();
}

int TKGraphCanvas::ScreenRulerSides() const
{
    return (surface_.HasHRuler ? rsTop : 0) | (surface_.HasVRuler ? rsLeft : 0);
}

QRectF TKGraphCanvas::InnerRect(const QRectF& target, int sides, double scale)
{
    QRectF r = target;
    if (sides & rsTop)
        r.setTop(r.top() + kRulerHeight * scale);
    if (sides & rsBottom)
        r.setBottom(r.bottom() - kRulerHeight * scale);
    if (sides & rsLeft)
        r.setLeft(r.left() + kRulerWidth * scale);
    return r;
}

// ---- Painting -----------------------------------------------------------------------------------

void TKGraphCanvas::RebuildBuffer()
{
    const int sides = ScreenRulerSides();
    const QRectF inner = InnerRect(QRectF(rect()), sides, 1.0);
    surface_.OffsetLeft = int(inner.left());
    surface_.OffsetTop = int(inner.top());
    surface_.SetCanvasSize(int(inner.width()), int(inner.height()));
    surface_.DpiX = logicalDpiX();
    surface_.DpiY = logicalDpiY();
    metrics_ = std::make_unique<TKQtFontMetrics>(surface_.FontDraw, surface_.DpiY);
    surface_.SetFontMetrics(metrics_.get());
    surface_.Clear();
    messages_.clear();
    try {
        if (OnPaint)
            OnPaint(surface_);
    } catch (const std::exception& e) {
        // A drawing that fails shows what it recorded; the failure is kept for the window.
        messages_.push_back(e.what());
    }
    buffer_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&buffer_);
    PaintDrawing(p, QRectF(rect()), surface_, surface_.IsGridOn, sides, 1.0);
    p.end();
    builtView_ = surface_.View();
    builtDeform_ = surface_.IsDeformOn();
    builtReversed_ = surface_.IsYReversed();
    dirty_ = false;
    ++bufferBuilds_;
}

void TKGraphCanvas::PaintDrawing(QPainter& p, const QRectF& target, const TKGraphSurface& g, bool grid, int sides,
                                 double scale) const
{
    const QRectF inner = InnerRect(target, sides, scale);
    p.save();
    p.fillRect(target, ToQColor(g.ColorCanvasBackground));
    p.setClipRect(inner);
    const double sx = inner.width() / std::max(1, g.CanvasWidth()), sy = inner.height() / std::max(1, g.CanvasHeight());
    auto map = [&](double x, double y) {
        return QPointF(inner.left() + g.WorldToPixelX(x) * sx, inner.top() + g.WorldToPixelY(y) * sy);
    };
    if (!picture_.isNull()) {
        const QRectF box = QRectF(map(pictureRect_.Left, pictureRect_.Top), map(pictureRect_.Right, pictureRect_.Bottom)).normalized();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(box, picture_);
    }
    if (grid)
        PaintGrid(p, inner, g, scale);
    ReplayRecording(g, p, inner, &g == &surface_ ? &messages_ : nullptr);
    p.setClipping(false);
    p.setPen(QPen(ToQColor(g.ColorCanvasBorder), scale));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner.adjusted(0, 0, -scale, -scale));
    p.restore();
    if (sides != rsNone)
        PaintRulers(p, target, inner, g, sides, scale);
}

void TKGraphCanvas::PaintGrid(QPainter& p, const QRectF& inner, const TKGraphSurface& g, double scale) const
{
    const double x0 = g.PixelToWorldX(0), x1 = g.PixelToWorldX(g.CanvasWidth());
    const double y0 = g.PixelToWorldY(0), y1 = g.PixelToWorldY(g.CanvasHeight());
    const double sx = inner.width() / std::max(1, g.CanvasWidth()), sy = inner.height() / std::max(1, g.CanvasHeight());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(g.ColorGrid), 0);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    auto lines = [&](double a, double b, double step, double pixelsPerUnit, bool vertical) {
        if (!(step > 0) || !std::isfinite(a) || !std::isfinite(b))
            return;
        // Lines closer than six pixels would hide the drawing: every n-th line then.
        const double pixels = step * pixelsPerUnit;
        if (!(pixels > 0))
            return;
        if (pixels < 6)
            step *= std::ceil(6 / pixels);
        const double lo = std::min(a, b), hi = std::max(a, b);
        if ((hi - lo) / step > 4000)
            return;
        for (double v = std::ceil(lo / step) * step; v <= hi; v += step) {
            if (vertical) {
                const double x = inner.left() + g.WorldToPixelX(v) * sx;
                p.drawLine(QPointF(x, inner.top()), QPointF(x, inner.bottom()));
            } else {
                const double y = inner.top() + g.WorldToPixelY(v) * sy;
                p.drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y));
            }
        }
    };
    lines(x0, x1, g.GridX, std::fabs(g.ScaleX()), true);
    lines(y0, y1, g.GridY, std::fabs(g.ScaleY()), false);
    (void)scale;
    p.restore();
}

void TKGraphCanvas::PaintRulers(QPainter& p, const QRectF& target, const QRectF& inner, const TKGraphSurface& g,
                                int sides, double scale) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor back = ToQColor(g.ColorRulerBackground), fore = ToQColor(g.ColorRulerForeground);
    QFont font = this->font();
    font.setPixelSize(std::max(1, int(std::lround(10 * scale))));
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double sx = inner.width() / std::max(1, g.CanvasWidth()), sy = inner.height() / std::max(1, g.CanvasHeight());

    auto ticks = [](double a, double b, double pixels) {
        std::vector<double> values;
        const int count = std::max(1, int(pixels / 80));
        GetNiceTickValues(count, values, std::min(a, b), std::max(a, b));
        return values;
    };
    // The nice steps may lie closer than their labels are long (up to ten to an interval asked
    // for): every k-th tick then carries its number, k = 1, 2, 5, 10, 20, ..., so that the
    // numbers shown stay round and do not run into each other.
    auto labelEvery = [&](const std::vector<double>& values, double step, double pixelsPerUnit) {
        if (values.size() < 2 || !(step > 0) || !(pixelsPerUnit > 0)) return std::int64_t{1};
        double longest = 0;
        for (double v : values)
            longest = std::max(longest, fm.horizontalAdvance(TickLabel(v, step)));
        const double needed = longest + 6 * scale;
        const double spacing = step * pixelsPerUnit;
        for (std::int64_t k = 1;; k *= 10)
            for (std::int64_t m : {1, 2, 5})
                if (k * m * spacing >= needed || k * m > (std::int64_t{1} << 40)) return k * m;
    };
    // Whether a number from Begin to End along its ruler keeps Gap from the one drawn before it.
    struct Apart {
        explicit Apart(double Gap) : gap(Gap) {}
        bool operator()(double Begin, double End)
        {
            if (drawn && Begin < last.second + gap && End > last.first - gap) return false;
            drawn = true;
            last = {Begin, End};
            return true;
        }
        double gap;
        bool drawn = false;
        std::pair<double, double> last{0, 0};
    };
    auto labelled = [](double v, double step, std::int64_t every) {
        return every <= 1 || std::llround(v / step) % every == 0;
    };
    auto horizontal = [&](const QRectF& strip, bool atTop) {
        p.fillRect(strip, back);
        p.setPen(QPen(fore, 0));
        const double a = g.PixelToWorldX(0), b = g.PixelToWorldX(g.CanvasWidth());
        const std::vector<double> values = ticks(a, b, inner.width() / scale);
        const double step = values.size() > 1 ? std::fabs(values[1] - values[0]) : 1;
        const std::int64_t every = labelEvery(values, step, std::fabs(g.ScaleX()) * sx);
        auto apart = Apart(2 * scale);
        for (double v : values) {
            const double x = inner.left() + g.WorldToPixelX(v) * sx;
            if (x < inner.left() - 0.5 || x > inner.right() + 0.5)
                continue;
            const double y0 = atTop ? strip.bottom() : strip.top();
            const bool numbered = labelled(v, step, every);
            const double length = (numbered ? 6 : 3) * scale;
            const double y1 = atTop ? strip.bottom() - length : strip.top() + length;
            p.drawLine(QPointF(x, y0), QPointF(x, y1));
            if (!numbered)
                continue;
            const QString label = TickLabel(v, step);
            const double w = fm.horizontalAdvance(label);
            const double tx = std::clamp(x - w / 2, strip.left(), strip.right() - w);
            // A number pushed inside at the strip's end does not run into its neighbour.
            if (!apart(tx, tx + w))
                continue;
            p.drawText(QPointF(tx, atTop ? strip.top() + fm.ascent() + scale : strip.bottom() - fm.descent() - scale), label);
        }
        p.drawLine(QPointF(strip.left(), atTop ? strip.bottom() : strip.top()),
                   QPointF(strip.right(), atTop ? strip.bottom() : strip.top()));
    };
    if (sides & rsTop)
        horizontal(QRectF(inner.left(), target.top(), inner.width(), inner.top() - target.top()), true);
    if (sides & rsBottom)
        horizontal(QRectF(inner.left(), inner.bottom(), inner.width(), target.bottom() - inner.bottom()), false);
    if (sides & rsLeft) {
        const QRectF strip(target.left(), inner.top(), inner.left() - target.left(), inner.height());
        p.fillRect(strip, back);
        p.setPen(QPen(fore, 0));
        const double a = g.PixelToWorldY(0), b = g.PixelToWorldY(g.CanvasHeight());
        const std::vector<double> values = ticks(a, b, inner.height() / scale);
        const double step = values.size() > 1 ? std::fabs(values[1] - values[0]) : 1;
        const std::int64_t every = labelEvery(values, step, std::fabs(g.ScaleY()) * sy);
        auto apart = Apart(2 * scale);
        for (double v : values) {
            const double y = inner.top() + g.WorldToPixelY(v) * sy;
            if (y < inner.top() - 0.5 || y > inner.bottom() + 0.5)
                continue;
            const bool numbered = labelled(v, step, every);
            p.drawLine(QPointF(strip.right() - (numbered ? 6 : 3) * scale, y), QPointF(strip.right(), y));
            if (!numbered)
                continue;
            const QString label = TickLabel(v, step);
            const double w = fm.horizontalAdvance(label);
            const double anchor = std::clamp(y + w / 2, strip.top() + w, strip.bottom());
            if (!apart(anchor - w, anchor))
                continue;
            p.save();
            p.translate(strip.left() + fm.ascent() + scale, anchor);
            p.rotate(-90);
            p.drawText(QPointF(0, 0), label);
            p.restore();
        }
        p.drawLine(QPointF(strip.right(), strip.top()), QPointF(strip.right(), strip.bottom()));
    }
    // The corner where two rulers meet.
    if ((sides & rsLeft) && (sides & (rsTop | rsBottom))) {
        if (sides & rsTop)
            p.fillRect(QRectF(target.left(), target.top(), inner.left() - target.left(), inner.top() - target.top()), back);
        if (sides & rsBottom)
            p.fillRect(QRectF(target.left(), inner.bottom(), inner.left() - target.left(), target.bottom() - inner.bottom()),
                       back);
    }
    p.restore();
}

void TKGraphCanvas::PaintOverlay(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (rubberDragging_) {
        QPen pen(Qt::black, 1, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(rubberStart_, rubberEnd_).normalized());
    }
    if (rulerVisible_) {
        const QPointF a = WorldToWidget(rulerStart_.X, rulerStart_.Y), b = WorldToWidget(rulerEnd_.X, rulerEnd_.Y);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawLine(a, b);
        // The start cross.
        p.setPen(QPen(Qt::black, 1));
        const QPoint c = a.toPoint();
        p.drawLine(QPoint(c.x() - 2, c.y()), QPoint(c.x() + 3, c.y()));
        p.drawLine(QPoint(c.x(), c.y() - 2), QPoint(c.x(), c.y() + 3));
    }
    p.restore();
}

void TKGraphCanvas::paintEvent(QPaintEvent*)
{
    if (dirty_ || buffer_.size() != size() || !(builtView_ == surface_.View()) || builtDeform_ != surface_.IsDeformOn() ||
        builtReversed_ != surface_.IsYReversed())
        RebuildBuffer();
    QPainter p(this);
    p.drawImage(0, 0, buffer_);
    PaintOverlay(p);
}

// ---- Mouse --------------------------------------------------------------------------------------

void TKGraphCanvas::mousePressEvent(QMouseEvent* event)
{
    SetMousePixel(event->position().toPoint());
    if (rubberActive_ && event->button() == Qt::LeftButton) {
        rubberDragging_ = true;
        rubberCompleted_ = false;
        rubberStart_ = rubberEnd_ = mouse_;
    }
    if (OnMouseDown)
        OnMouseDown(event);
}

void TKGraphCanvas::mouseMoveEvent(QMouseEvent* event)
{
    SetMousePixel(event->position().toPoint());
    if (rubberDragging_) {
        rubberEnd_ = mouse_;
        update();
    }
    if (OnMouseMove)
        OnMouseMove(event);
}

void TKGraphCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    SetMousePixel(event->position().toPoint());
    if (rubberDragging_ && event->button() == Qt::LeftButton) {
        rubberDragging_ = false;
        rubberEnd_ = mouse_;
        const QRect r = QRect(rubberStart_, rubberEnd_).normalized();
        rubberCompleted_ = r.width() >= 3 && r.height() >= 3;
        if (rubberCompleted_) {
            const double xa = WidgetToWorldX(r.left()), xb = WidgetToWorldX(r.right());
            const double ya = WidgetToWorldY(r.top()), yb = WidgetToWorldY(r.bottom());
            surface_.SetView(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb));
            Invalidate();
        } else {
            update();
        }
        if (OnAfterZoom)
            OnAfterZoom();
    }
    if (OnMouseUp)
        OnMouseUp(event);
}

void TKGraphCanvas::wheelEvent(QWheelEvent* event)
{
    SetMousePixel(event->position().toPoint());
    if (OnMouseWheel && OnMouseWheel(event))
        event->accept();
    else
        event->ignore();
}
