#include "MKCursors.h"

#include <map>

#include <QPainter>
#include <QPixmap>

namespace {

std::map<int, QCursor>& Table()
{
    static std::map<int, QCursor> table;
    return table;
}

// A magnifier with a plus or a minus.
QCursor Magnifier(bool Plus)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(18, 18, 28, 28);
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(18, 18, 28, 28);
    p.drawLine(8, 12, 16, 12);
    if (Plus) p.drawLine(12, 8, 12, 16);
    p.end();
    return QCursor(pixmap, 12, 12);
}

} // namespace

void TKCursors::Load()
{
    auto& t = Table();
    t[crPiPut] = QCursor(Qt::CrossCursor);
    t[crPiPointer] = QCursor(Qt::ArrowCursor);
    t[crPiPan] = QCursor(Qt::OpenHandCursor);
    t[crPiZoomIn] = Magnifier(true);
    t[crPiZoomOut] = Magnifier(false);
    t[crPiNoPut] = QCursor(Qt::ForbiddenCursor);
    t[crPiDistance] = QCursor(Qt::SizeAllCursor);
}

void TKCursors::Free()
{
    Table().clear();
}

bool TKCursors::IsLoaded()
{
    return !Table().empty();
}

QCursor TKCursors::Cursor(int Id)
{
    const auto it = Table().find(Id);
    return it == Table().end() ? QCursor(Qt::ArrowCursor) : it->second;
}
