/*
 * Paints the picture of a pile or foundation type by recording the type drawing on a graph surface
 * of the widget's size and replaying that recording through a QPainter. Setting a shape only
 * stores it and asks for a repaint, so the recording is made anew on each paint. The clickable
 * panel holds a small view and passes a left click or Space to its callback. It does not frame
 * itself: the callback's owner decides which panel is selected.
 */
#include "PLTypeShapeView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "MKGraphSurface.h"
#include "PLTypeShapeDrawing.h"
#include "UIGraphReplay.h"

TPLTypeShapeView::TPLTypeShapeView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TPLTypeShapeView::~TPLTypeShapeView() = default;

void TPLTypeShapeView::SetShape(const TPLBearingPileType& Type, int Shape, bool ShallowFoundation)
{
    type_ = Type;
    // The view keeps its own copy, and the copy must not reach the handlers of the type being
    // edited.
    type_.OnNameChanged = nullptr;
    type_.OnMakeUniqueName = nullptr;
    shape_ = Shape;
    shallow_ = ShallowFoundation;
    update();
}

void TPLTypeShapeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The widget is declared opaque, so Qt does not erase it first; this fill must come before the
    // early return.
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (width() < 4 || height() < 4) return;
    auto g = std::make_unique<TKGraphSurface>();
    g->SetCanvasSize(width(), height());
    const TKQtFontMetrics metrics(g->FontDraw, g->DpiY);
    g->SetFontMetrics(&metrics);
    DrawTypeShapePicture(*g, type_, shape_, shallow_);
    // The metrics object is local while the recording outlives this call, so the pointer is taken
    // out again.
    g->SetFontMetrics(nullptr);
    painter.setRenderHint(QPainter::Antialiasing);
    ReplayRecording(*g, painter, QRectF(rect()));
    recording_ = std::move(g);
}

TPLShapePanel::TPLShapePanel(int Tag, QWidget* parent) : QFrame(parent), tag_(Tag)
{
    setObjectName("ShapePanel" + QString::number(Tag));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    image_ = new TPLTypeShapeView(this);
    layout->addWidget(image_);
    setFixedSize(66, 66);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TPLShapePanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && OnClick) {
        OnClick(this);
        return;
    }
    QFrame::keyPressEvent(event);
}

void TPLShapePanel::SetFramed(bool Framed)
{
    framed_ = Framed;
    update();
}

void TPLShapePanel::mousePressEvent(QMouseEvent* event)
{
    // The view inside does not handle presses, so Qt passes a click on the picture up to this
    // panel.
    if (event->button() == Qt::LeftButton && OnClick) OnClick(this);
    QFrame::mousePressEvent(event);
}

void TPLShapePanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor color = palette().color(framed_ ? QPalette::Highlight : QPalette::Base);
    painter.setPen(QPen(color, 2));
    painter.setBrush(Qt::NoBrush);
    // A 2-pixel pen centred 1 pixel inside the edge covers the outer two pixels, clear of the
    // layout's 3-pixel margin.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -3.5, -3.5));
    }
}
