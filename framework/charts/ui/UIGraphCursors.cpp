#include "UIGraphCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The arrow of the pointer, its tip at (0, 0), `s` pixels long.
QPainterPath ArrowPath(double x, double y, double s)
{
    QPainterPath p;
    p.moveTo(x, y);
    p.lineTo(x, y + s);
    p.lineTo(x + s * 0.28, y + s * 0.74);
    p.lineTo(x + s * 0.48, y + s * 1.12);
    p.lineTo(x + s * 0.62, y + s * 1.05);
    p.lineTo(x + s * 0.43, y + s * 0.68);
    p.lineTo(x + s * 0.75, y + s * 0.68);
    p.closeSubpath();
    return p;
}

// A magnifying glass with its lens centred on (cx, cy).
void Magnifier(QPainter& p, double cx, double cy, double r, int sign)
{
    p.setPen(QPen(Qt::black, r * 0.45, Qt::SolidLine, Qt::RoundCap));
    const double a = kPi / 4;
    p.drawLine(QPointF(cx + r * std::cos(a), cy + r * std::sin(a)), QPointF(cx + r * 2.3 * std::cos(a), cy + r * 2.3 * std::sin(a)));
    p.setPen(QPen(Qt::black, std::max(1.0, r * 0.18)));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QPointF(cx, cy), r, r);
    const double m = r * 0.55;
    p.setPen(QPen(Qt::black, std::max(1.2, r * 0.2)));
    if (sign != 0)
        p.drawLine(QPointF(cx - m, cy), QPointF(cx + m, cy));
    if (sign > 0)
        p.drawLine(QPointF(cx, cy - m), QPointF(cx, cy + m));
}

// An open hand seen from the back: four fingers and a thumb.
void Hand(QPainter& p, double x, double y, double s)
{
    p.setPen(QPen(Qt::black, std::max(1.0, s * 0.06)));
    p.setBrush(Qt::white);
    QPainterPath hand;
    const double f = s * 0.14;  // finger width
    hand.addRoundedRect(QRectF(x + s * 0.22, y + s * 0.45, s * 0.58, s * 0.5), s * 0.15, s * 0.15);
    for (int i = 0; i < 4; ++i) {
        const double len = (i == 0 || i == 3) ? 0.42 : 0.52;
        hand.addRoundedRect(QRectF(x + s * 0.22 + i * f * 1.04, y + s * (0.62 - len), f, s * len), f / 2, f / 2);
    }
    hand.addRoundedRect(QRectF(x + s * 0.02, y + s * 0.52, s * 0.34, f), f / 2, f / 2);
    p.drawPath(hand.simplified());
}

void Ruler(QPainter& p, double x, double y, double s)
{
    p.save();
    p.translate(x + s / 2, y + s / 2);
    p.rotate(-35);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 230, 120));
    const QRectF body(-s * 0.5, -s * 0.16, s, s * 0.32);
    p.drawRect(body);
    for (int i = 1; i < 8; ++i) {
        const double tx = body.left() + i * s / 8;
        p.drawLine(QPointF(tx, body.top()), QPointF(tx, body.top() + (i % 2 ? s * 0.1 : s * 0.18)));
    }
    p.restore();
}

QPixmap NewPixmap(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

QCursor MakeCursor(int id)
{
    QPixmap pm = NewPixmap(32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPoint hot(0, 0);
    switch (id) {
    case crGraphPointer:
    case crGraphPut:
    case crGraphNoPut: {
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::black);
        p.drawPath(ArrowPath(1, 1, 18));
        if (id != crGraphPointer) {
            // A small box beside the arrow: a material to put (crossed out when it cannot be put).
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(230, 200, 120));
            p.drawRect(QRectF(17, 19, 10, 8));
            if (id == crGraphNoPut) {
                p.setPen(QPen(Qt::red, 2));
                p.drawLine(QPointF(15, 17), QPointF(29, 29));
            }
        }
        hot = {1, 1};
        break;
    }
    case crGraphPan:
        Hand(p, 2, 2, 28);
        hot = {16, 16};
        break;
    case crGraphZoomIn:
    case crGraphZoomOut:
        Magnifier(p, 11, 11, 8, id == crGraphZoomIn ? 1 : -1);
        hot = {11, 11};
        break;
    case crGraphDistance:
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(0, 8), QPointF(16, 8));
        p.drawLine(QPointF(8, 0), QPointF(8, 16));
        Ruler(p, 12, 14, 18);
        hot = {8, 8};
        break;
    default:
        return QCursor(Qt::ArrowCursor);
    }
    p.end();
    return QCursor(pm, hot.x(), hot.y());
}

QPixmap ToolPixmap(TKGraphTool tool, int size)
{
    QPixmap pm = NewPixmap(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    switch (tool) {
    case TKGraphTool::Edit:
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::black);
        p.drawPath(ArrowPath(6, 3, 15));
        break;
    case TKGraphTool::Pan:
        Hand(p, 1, 1, 22);
        break;
    case TKGraphTool::ZoomIn:
        Magnifier(p, 10, 10, 6.5, 1);
        break;
    case TKGraphTool::ZoomOut:
        Magnifier(p, 10, 10, 6.5, -1);
        break;
    case TKGraphTool::ZoomArea:
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 2.5, 13, 10));
        Magnifier(p, 14, 13, 4.5, 0);
        break;
    case TKGraphTool::Distance:
        Ruler(p, 1, 1, 22);
        break;
    case TKGraphTool::ZoomUndo: {
        Magnifier(p, 13, 10, 5.5, 0);
        p.setPen(QPen(QColor(0, 90, 170), 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(2, 12, 12, 10), 90 * 16, 180 * 16);
        p.setBrush(QColor(0, 90, 170));
        QPolygonF head;
        head << QPointF(8, 9.5) << QPointF(12, 12) << QPointF(8, 14.5);
        p.drawPolygon(head);
        break;
    }
    case TKGraphTool::ZoomLimits:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 2.5, 19, 19));
        p.setPen(QPen(QColor(0, 90, 170), 1.6));
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                const QPointF c(12 + sx * 8, 12 + sy * 8), m(12 + sx * 3, 12 + sy * 3);
                p.drawLine(m, c);
                p.drawLine(c, QPointF(c.x() - sx * 3.5, c.y()));
                p.drawLine(c, QPointF(c.x(), c.y() - sy * 3.5));
            }
        break;
    case TKGraphTool::SameScale:
        p.setPen(QPen(Qt::black, 1.4));
        p.drawLine(QPointF(4, 3), QPointF(4, 20));
        p.drawLine(QPointF(4, 20), QPointF(21, 20));
        for (int i = 1; i <= 3; ++i) {
            p.drawLine(QPointF(4 + i * 5, 20), QPointF(4 + i * 5, 17.5));
            p.drawLine(QPointF(4, 20 - i * 5), QPointF(6.5, 20 - i * 5));
        }
        p.setPen(QPen(QColor(0, 90, 170), 1.2));
        p.setBrush(QColor(190, 215, 240));
        p.drawRect(QRectF(9, 5, 10, 10));
        break;
    }
    p.end();
    return pm;
}

}  // namespace

QCursor GraphCursor(int id)
{
    return MakeCursor(id);
}

QIcon GraphToolIcon(TKGraphTool tool)
{
    QIcon icon;
    icon.addPixmap(ToolPixmap(tool, 24));
    icon.addPixmap(ToolPixmap(tool, 48));
    return icon;
}
