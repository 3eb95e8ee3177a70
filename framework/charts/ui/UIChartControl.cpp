/*
 * Shows a chart in a Qt widget and passes the user's mouse actions to it. The chart object holds
 * all settings and reports changes through callbacks, which mark a cached picture as outdated; the
 * next paint renders that picture again if needed and draws the zoom band over it. The legend sits
 * in a child scroll area, placed by LayoutLegend, and the chart is drawn in the room left beside
 * it. Mouse events go to the chart, whose replies Apply turns into band and cursor changes.
 * Exceptions from chart code are caught in the event handlers, because they must not travel
 * through Qt's event loop.
 */
#include "UIChartControl.h"

#include <algorithm>
#include <exception>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include "UIChartLegend.h"
#include "UIGraphReplay.h"

// The painted contents of the legend box.
class TUIChartLegendBox : public QWidget {
public:
    // The box only refers to the control's chart and does not own it.
    TUIChartLegendBox(TUIChart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Filled before the try block, so a legend that fails to paint still leaves a clean
        // background.
        p.fillRect(rect(), ToQColor(chart_.ColorLegendWind()));
        try {
            TUIChartPainter pt(chart_, p);
            TUIChartLegend(pt).PaintBox();
        } catch (const std::exception&) {
            // A legend that cannot be painted stays empty.
        }
    }

private:
    TUIChart& chart_;
};

namespace {

TShiftState ShiftOf(const QMouseEvent* e)
{
    TShiftState s = 0;
    if (e->modifiers() & Qt::ShiftModifier)
        s |= ssShift;
    if (e->modifiers() & Qt::AltModifier)
        s |= ssAlt;
    if (e->modifiers() & Qt::ControlModifier)
        s |= ssCtrl;
    // buttons() gives the buttons held after the event, so on a release the released button is no
    // longer among them; ButtonOf supplies that one.
    if (e->buttons() & Qt::LeftButton)
        s |= ssLeft;
    if (e->buttons() & Qt::RightButton)
        s |= ssRight;
    if (e->buttons() & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

TMouseButton ButtonOf(const QMouseEvent* e)
{
    switch (e->button()) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

// A magnifier with a plus, a minus or nothing, a four-way pan hand or a dotted rectangle.
QPixmap CursorPicture(TChartCursor kind)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen outline(Qt::white, 3);
    QPen ink(Qt::black, 1.5);
    // The wider white line under the black one keeps the cursor visible on dark charts.
    auto stroke = [&](const QPainterPath& path) {
        p.strokePath(path, outline);
        p.strokePath(path, ink);
    };
    QPainterPath path;
    switch (kind) {
    case ccPan:
        // Four arrows from the centre.
        path.moveTo(16, 3);
        path.lineTo(16, 29);
        path.moveTo(3, 16);
        path.lineTo(29, 16);
        // Each entry is an arrow tip and the direction across its head; sx and sy point from the
        // tip to the centre. For the tip (16, 3) the head runs from (12, 7) over the tip to (20,
        // 7).
        for (const auto& [x, y, dx, dy] : {std::array<int, 4>{16, 3, 1, 0}, {16, 29, 1, 0}, {3, 16, 0, 1}, {29, 16, 0, 1}}) {
            const int sx = x == 16 ? 0 : (x < 16 ? 1 : -1), sy = y == 16 ? 0 : (y < 16 ? 1 : -1);
            path.moveTo(x + 4 * sx - 4 * dx, y + 4 * sy - 4 * dy);
            path.lineTo(x, y);
            path.lineTo(x + 4 * sx + 4 * dx, y + 4 * sy + 4 * dy);
        }
        stroke(path);
        break;
    case ccZoomIn:
    case ccZoomOut:
        path.addEllipse(QPointF(12, 12), 8, 8);
        path.moveTo(18, 18);
        path.lineTo(28, 28);
        path.moveTo(8, 12);
        path.lineTo(16, 12);
        if (kind == ccZoomIn) {
            path.moveTo(12, 8);
            path.lineTo(12, 16);
        }
        stroke(path);
        break;
    // The cross around (8, 8) marks the exact point, with the dotted rectangle beside it.
    default: {
        path.moveTo(8, 1);
        path.lineTo(8, 15);
        path.moveTo(1, 8);
        path.lineTo(15, 8);
        stroke(path);
        QPen dots(Qt::black, 1, Qt::DotLine);
        p.setPen(dots);
        p.drawRect(QRect(12, 12, 16, 12));
        break;
    }
    }
    return pm;
}

}  // namespace

// The hot spots must match the pictures: the middle of the pan arrows at (16, 16), the lens centre
// at (12, 12) and the cross at (8, 8). Change them together with CursorPicture.
QCursor ChartCursor(TChartCursor cursor)
{
    switch (cursor) {
    case ccCross:
        return QCursor(Qt::CrossCursor);
    case ccPan:
        return QCursor(CursorPicture(ccPan), 16, 16);
    case ccZoomIn:
    case ccZoomOut:
        return QCursor(CursorPicture(cursor), 12, 12);
    case ccZoomRect:
        return QCursor(CursorPicture(ccZoomRect), 8, 8);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

TUIChartControl::TUIChartControl(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is down, and the chart could not follow
    // the free pointer.
    setMouseTracking(true);
    // Qt then skips erasing the background, which is right because paintEvent covers the widget
    // with the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    legendBox_ = new QScrollArea(this);
    legendBox_->setObjectName("LegendBox");
    legendBox_->setFrameShape(QFrame::NoFrame);
    legendPaintBox_ = new TUIChartLegendBox(chart_, legendBox_);
    legendBox_->setWidget(legendPaintBox_);
    // LayoutLegend sets the size of the contents itself; the scroll area must not stretch them.
    legendBox_->setWidgetResizable(false);
    legendBox_->hide();
    // update() only schedules a paint, so a series of changes ends in one rendering.
    chart_.OnInvalidate = [this] {
        dirty_ = true;
        update();
        if (legendBox_->isVisible())
            legendPaintBox_->update();
    };
    // repaint() draws before it returns. The band is dropped first, or it would appear again on
    // the new picture.
    chart_.OnPaintNow = [this] {
        dirty_ = true;
        bandVisible_ = false;
        repaint();
    };
    chart_.OnLegendLayout = [this] { LayoutLegend(); };
}

TUIChartControl::~TUIChartControl()
{
    // The callbacks capture this widget. They are removed while the chart still exists, so that
    // nothing it does later reaches a widget being destroyed.
    chart_.Destroying = true;
    chart_.OnInvalidate = nullptr;
    chart_.OnPaintNow = nullptr;
    chart_.OnLegendLayout = nullptr;
}

void TUIChartControl::SetControlCursor(const QCursor& cursor)
{
    // Kept so that Apply and leaveEvent can return to it after a temporary chart cursor.
    controlCursor_ = cursor;
    setCursor(cursor);
}

void TUIChartControl::RenderInto(QPainter& painter, TUIChartRenderRect& rect)
{
    // The last argument is false only for a hidden child widget that is not marked as kept off the
    // screen.
    RenderChart(chart_, painter, rect, isVisible() || !parentWidget() || testAttribute(Qt::WA_DontShowOnScreen));
    if (OnPaint)
        OnPaint(painter);
}

bool TUIChartControl::event(QEvent* event)
{
    // The type check makes the cast valid. The event counts as handled even if rendering fails.
    if (event->type() == TUIChartRenderEvent::EventType()) {
        auto* e = static_cast<TUIChartRenderEvent*>(event);
        try {
            RenderInto(e->Painter, e->Rect);
        } catch (const std::exception&) {
            // Nothing rendered; the caller's rectangle stays as it was.
        }
        return true;
    }
    return QWidget::event(event);
}

void TUIChartControl::LayoutLegend()
{
    // Storing the legend's place below calls chart setters, which could ask for a layout again;
    // the flag stops that recursion.
    if (layingOut_ || chart_.Destroying)
        return;
    if (chart_.Legend() == lpNone) {
        legendBox_->hide();
        return;
    }
    layingOut_ = true;
    try {
        // Nothing is drawn here: the one-pixel image only gives the painter a device for measuring
        // text.
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&scratch);
        TUIChartPainter pt(chart_, p);
        pt.FontDpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
        int l = chart_.LRim(), r = chart_.RRim(), t = chart_.TRim(), b = chart_.BRim();
        TUIChartLegend legend(pt);
        if (chart_.AutoFit()) {
            // Axis positions and validity are brought up to date before the rims are computed from
            // the chart's present state.
            pt.ResolveAxisPositions();
            chart_.UpdateAxisValidity();
            legend.ComputeAutoFitRims(l, r, t, b);
        }
        const TLegendBoxLayout layout = legend.Layout(width(), height(), l, r, t, b);
        legendBox_->setFrameShape(chart_.LegendFrame() ? QFrame::Box : QFrame::NoFrame);
        QPalette pal = legendBox_->palette();
        pal.setColor(QPalette::Window, ToQColor(chart_.ColorLegendWind()));
        legendBox_->setPalette(pal);
        legendBox_->setGeometry(layout.Box);
        legendBox_->setHorizontalScrollBarPolicy(layout.HorizontalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        legendBox_->setVerticalScrollBarPolicy(layout.VerticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Read only after the frame, geometry and scroll bars are set, since each of them changes
        // the viewport.
        const QSize viewport = legendBox_->viewport()->size();
        // The contents fill at least the viewport, and a larger natural size makes them scroll.
        legendPaintBox_->resize(std::max(layout.Natural.width(), viewport.width()),
                                std::max(layout.Natural.height(), viewport.height()));
        legendBox_->show();
        legendBox_->raise();
        // AutoRedraw is off while the four values are stored, so they do not each trigger a
        // repaint; the old setting returns afterwards.
        const bool redraw = chart_.AutoRedraw();
        chart_.SetAutoRedraw(false);
        chart_.SetLegendTop(layout.Box.top());
        chart_.SetLegendLeft(layout.Box.left());
        chart_.SetLegendWidth(layout.Box.width());
        chart_.SetLegendHeight(layout.Box.height());
        chart_.SetAutoRedraw(redraw);
        legendPaintBox_->update();
        dirty_ = true;
        update();
    } catch (const std::exception&) {
        // The legend keeps its last place.
    }
    // Reached after a caught exception too; otherwise the flag would block every later layout.
    layingOut_ = false;
}

void TUIChartControl::RenderPicture()
{
    // At least 1 x 1, because an image without size cannot be painted on.
    picture_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(1.0);
    // The picture has the widget's resolution, so that the chart's fonts come out as on screen.
    picture_.setDotsPerMeterX(int(logicalDpiX() / 0.0254 + 0.5));
    // An inch is 0.0254 m: 96 dpi gives 3779.5 dots per metre, rounded to 3780.
    picture_.setDotsPerMeterY(int(logicalDpiY() / 0.0254 + 0.5));
    picture_.fill(ToQColor(chart_.ColorWind()));  // the room beside a legend box too
    int wx = 0, wy = 0, w = width(), h = height();
    // isHidden() looks at the box's own state, so the legend takes its room even while the window
    // is not yet shown. A floating legend lies over the chart and takes none.
    const bool boxed = !legendBox_->isHidden() && chart_.Legend() != lpNone && chart_.Legend() != lpFloat;
    if (boxed) {
        const int off = chart_.LegendBorderOffset();
        const QRect box = legendBox_->geometry();
        switch (chart_.Legend()) {
        case lpTop:
            h -= box.height() + off;
            wy = box.height() + off;
            break;
        case lpBottom:
            h -= box.height() + off;
            break;
        // With a width of 400, a box of 80 and an offset of 5, the chart starts at 85 and is 315
        // wide.
        case lpLeft:
            w -= box.width() + off;
            wx = box.width() + off;
            break;
        case lpRight:
            w -= box.width() + off;
            break;
        default:
            break;
        }
    }
    QPainter p(&picture_);
    // A legend larger than the widget would make the size negative, so it stops at 0.
    PaintChartWindow(chart_, p, QRect(wx, wy, std::max(0, w), std::max(0, h)));
    dirty_ = false;
    if (chart_.Legend() == lpFloat)
        legendPaintBox_->update();
}

void TUIChartControl::paintEvent(QPaintEvent*)
{
    try {
        if (dirty_ || picture_.size() != size())
            RenderPicture();
    } catch (const std::exception&) {
        // Cleared after a failure too, so that a failing chart is not rendered again at every
        // paint.
        dirty_ = false;
    }
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    if (bandVisible_) {
        // White combined by exclusive or inverts the pixels below, so the band shows on any
        // colour. The cached picture stays untouched, and a paint without the band erases it.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // Dragging up or to the left gives a negative size, which normalized() turns round.
        p.drawRect(band_.normalized());
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (OnPaint)
        OnPaint(p);
}

void TUIChartControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The chart learns its new size before the legend is laid out. It may keep a larger size than
    // the widget, as it has a minimum.
    chart_.SetBounds(x(), y(), width(), height());
    dirty_ = true;
    LayoutLegend();
}

void TUIChartControl::Apply(const TChartMouseReply& reply)
{
    // Drawing wins if a reply asks for both, since a moved band replaces the old one.
    if (reply.DrawBand) {
        bandVisible_ = true;
        band_ = QRect(QPoint(reply.BandAnchor.X, reply.BandAnchor.Y), QPoint(reply.NewCorner.X, reply.NewCorner.Y));
        update();
    } else if (reply.EraseBand) {
        bandVisible_ = false;
        update();
    }
    if (reply.SetCursor) {
        if (reply.Cursor == ccDefault)
            setCursor(controlCursor_);
        else
            setCursor(ChartCursor(reply.Cursor));
    }
}

void TUIChartControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    try {
        Apply(chart_.MouseDown(ButtonOf(event), ShiftOf(event), pt.x(), pt.y()));
    } catch (const std::exception&) {
    }
    QWidget::mousePressEvent(event);
}

void TUIChartControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    try {
        // During a drag Qt keeps sending moves from outside the widget, so the chart is told
        // whether the pointer is still inside.
        Apply(chart_.MouseMove(ShiftOf(event), pt.x(), pt.y(), rect().contains(pt)));
    } catch (const std::exception&) {
    }
    if (OnMouseMove)
        OnMouseMove(this, event);
    QWidget::mouseMoveEvent(event);
}

void TUIChartControl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    QWidget::mouseReleaseEvent(event);
    try {
        // The hint is refreshed after MouseUp, so the tool tip reflects what the release changed.
        // OnMouseUp runs last and also when the chart's handling failed.
        Apply(chart_.MouseUp(ButtonOf(event), ShiftOf(event), pt.x(), pt.y()));
        ShowHint();
    } catch (const std::exception&) {
    }
    if (OnMouseUp)
        OnMouseUp(this, event);
}

void TUIChartControl::ShowHint()
{
    // The hint's short part (before "|") is the tool tip.
    const std::string& hint = chart_.Hint();
    // Without a "|" find returns npos, and substr then takes the whole hint.
    const std::string shortPart = hint.substr(0, hint.find('|'));
    setToolTip(QString::fromStdString(shortPart));
}

void TUIChartControl::enterEvent(QEnterEvent* event)
{
    chart_.MouseEnter();
    QWidget::enterEvent(event);
}

void TUIChartControl::leaveEvent(QEvent* event)
{
    chart_.MouseLeave();
    // The pointer may leave while a chart cursor is shown, so the control's own cursor is put back
    // here.
    setCursor(controlCursor_);
    ShowHint();
    QWidget::leaveEvent(event);
}
