// Whether a window shows all its controls whole: the visible controls whose rectangle leaves
// their parent's, and the tables whose columns do not all fit their view. What a scroll area
// scrolls (its contents, the cells of a table) may be larger than its view and is left alone.
//
//   window.resize(800, 600);
//   window.show();
//   EXPECT_EQ(ClippedControls(window), std::vector<std::string>{});
//   EXPECT_EQ(TablesWithHiddenColumns(window), std::vector<std::string>{});
#pragma once

#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

namespace pylora::testing {

inline std::string Describe(const QWidget& W)
{
    const QRect r = W.geometry();
    return W.metaObject()->className() + std::string(" '") + W.objectName().toStdString() + "' at " +
           std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// True when W lies inside what a scroll area scrolls (below its viewport).
inline bool IsScrolledContent(const QWidget& W, const QWidget& Window)
{
    for (const QWidget* p = W.parentWidget(); p && p != &Window; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (p == area->viewport()) return true;
    return false;
}

inline std::vector<std::string> ClippedControls(const QWidget& Window)
{
    std::vector<std::string> out;
    for (const QWidget* w : Window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || IsScrolledContent(*w, Window)) continue;
        const QWidget* parent = w->parentWidget();
        if (!parent) continue;
        if (!parent->rect().contains(w->geometry()))
            out.push_back(Describe(*w) + " leaves " + Describe(*parent));
    }
    return out;
}

// Tables whose columns are together wider than their view, or whose view has no room for a row.
inline std::vector<std::string> TablesWithHiddenColumns(const QWidget& Window)
{
    std::vector<std::string> out;
    for (const QTableView* t : Window.findChildren<QTableView*>()) {
        if (!t->isVisible()) continue;
        const int columns = t->horizontalHeader()->length();
        const int room = t->viewport()->width();
        if (columns > room + 1)
            out.push_back(Describe(*t) + ": columns " + std::to_string(columns) + " px in a view of " +
                          std::to_string(room) + " px");
        if (t->model() && t->model()->rowCount() > 0 && t->viewport()->height() < t->verticalHeader()->defaultSectionSize())
            out.push_back(Describe(*t) + ": no row fits its view of " + std::to_string(t->viewport()->height()) + " px");
    }
    return out;
}

} // namespace pylora::testing
