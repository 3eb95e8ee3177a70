/*
 * Draws the toolbar pictures with QPainter on a transparent 18 by 18 pixmap, so no image files are
 * needed. ReportToolIcon picks the shapes for a kind and combines the helpers, whose coordinates
 * are absolute within that square. The helpers leave their own pen and brush set, so code drawing
 * after them sets its pen again.
 */
#include "MKReportToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The lens is centred on (7.5, 7.5), where the zoom signs are drawn; the handle starts just
// outside its rim.
void DrawMagnifier(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
    p.setBrush(QColor(235, 243, 255));
    p.drawEllipse(QRectF(2.5, 2.5, 10, 10));
    p.setPen(QPen(QColor(40, 40, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 11.5), QPointF(16.5, 16.5));
}

void DrawSheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.0));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 150, 150), 1.0));
    // Text rows stop short of the lower edge: a sheet from 1.5 to 16.5 gets rows at 4.5, 7, 9.5,
    // 12 and 14.5.
    for (double y = r.top() + 3; y < r.bottom() - 1.5; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void DrawTriangle(QPainter& p, double tipX, bool pointsRight)
{
    QPainterPath path;
    // The base lies 6 units behind the tip, so tip 12 pointing right covers 6 to 12, and tip 6
    // pointing left covers the same span.
    const double base = pointsRight ? tipX - 6 : tipX + 6;
    path.moveTo(tipX, 9);
    path.lineTo(base, 4);
    path.lineTo(base, 14);
    path.closeSubpath();
    p.fillPath(path, QColor(30, 70, 140));
}

} // namespace

QIcon ReportToolIcon(TKReportToolIcon kind)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case TKReportToolIcon::ZoomIn:
    case TKReportToolIcon::ZoomOut:
        DrawMagnifier(p);
        p.setPen(QPen(QColor(20, 20, 20), 1.6));
        p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
        // Both zoom kinds share the horizontal bar; this upright turns the minus into a plus.
        if (kind == TKReportToolIcon::ZoomIn) p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
        break;
    case TKReportToolIcon::ZoomPage:
        DrawSheet(p, QRectF(4.5, 1.5, 9, 15));
        break;
    case TKReportToolIcon::ZoomPageWidth:
        DrawSheet(p, QRectF(2.5, 4.5, 13, 12));
        p.setPen(QPen(QColor(30, 70, 140), 1.4));
        p.drawLine(QPointF(1, 2), QPointF(17, 2));
        p.drawLine(QPointF(1, 0.5), QPointF(1, 3.5));
        p.drawLine(QPointF(17, 0.5), QPointF(17, 3.5));
        break;
    case TKReportToolIcon::First:
        p.fillRect(QRectF(3, 4, 2, 10), QColor(30, 70, 140));
        DrawTriangle(p, 6, false);
        DrawTriangle(p, 11, false);
        break;
    case TKReportToolIcon::Previous:
        DrawTriangle(p, 6, false);
        break;
    case TKReportToolIcon::Next:
        DrawTriangle(p, 12, true);
        break;
    case TKReportToolIcon::Last:
        DrawTriangle(p, 7, true);
        DrawTriangle(p, 12, true);
        p.fillRect(QRectF(13, 4, 2, 10), QColor(30, 70, 140));
        break;
    }
    // Painting has to end before the pixmap is copied into the icon, as the painter is still in
    // scope at the return.
    p.end();
    return QIcon(pixmap);
}
