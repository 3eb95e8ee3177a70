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

bool& MagnifiersDrawn()
{
    static bool drawn = false;
    return drawn;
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

// The magnifiers are drawn when a graph window first asks for one: drawing them is most of the
// loading, and the main window loads the cursors as it is made.
void TKCursors::Load()
{
    auto& t = Table();
    t[crPiPut] = QCursor(Qt::CrossCursor);
    t[crPiPointer] = QCursor(Qt::ArrowCursor);
    t[crPiPan] = QCursor(Qt::OpenHandCursor);
    t[crPiZoomIn] = QCursor();
    t[crPiZoomOut] = QCursor();
    t[crPiNoPut] = QCursor(Qt::ForbiddenCursor);
    t[crPiDistance] = QCursor(Qt::SizeAllCursor);
    MagnifiersDrawn() = false;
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
    auto& t = Table();
    const auto it = t.find(Id);
    if (it == t.end()) return QCursor(Qt::ArrowCursor);
    if ((Id == crPiZoomIn || Id == crPiZoomOut) && !MagnifiersDrawn()) {
        t[crPiZoomIn] = Magnifier(true);
        t[crPiZoomOut] = Magnifier(false);
        MagnifiersDrawn() = true;
    }
    return it->second;
}
