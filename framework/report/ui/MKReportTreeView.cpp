/*
 * Turns the selected sections of a report into a tree of check boxes, and translates between those
 * boxes and lists of section identifiers. FillTree has to run first: it fills IdList and stores in
 * each node its index there, and the other methods find a node's section by that index alone. So
 * IdList and the nodes must change together. The nodes use Qt's automatic tri-state, so the box of
 * a parent follows its children, and setting it sets them too.
 */
#include "MKReportTreeView.h"

#include <algorithm>
#include <functional>

#include <QHeaderView>

#include "MKLanguage.h"
#include "MKReportStrings.h"

namespace {

// Visits a parent before its children. The child counts are read during the walk, so `f` must not
// add or delete items.
void ForEachItem(QTreeWidget* tree, const std::function<void(QTreeWidgetItem*)>& f)
{
    // A std::function because the lambda calls itself, which it could not do through an `auto`
    // variable.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        f(item);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
}

int IndexOf(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}

} // namespace

TKReportTreeView::TKReportTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("ReportTree");
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
}

void TKReportTreeView::FillTree(const TKReportSectionList& sections, const std::string& rootCaption)
{
    IdList.clear();
    clear();
    // clear() has deleted the items, so both kept pointers would dangle.
    root_ = nullptr;
    TocNode = nullptr;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (!rootCaption.empty()) {
        root_ = new QTreeWidgetItem(this, {QString::fromStdString(rootCaption)});
        root_->setData(0, Qt::UserRole, -1);
        root_->setFlags(flags | Qt::ItemIsAutoTristate);
        root_->setCheckState(0, Qt::Checked);
    }
    // last[n] is the newest node of level n. Slot 0 is the root; without one it is null, and
    // sections of level 1 become top-level items.
    QTreeWidgetItem* last[5] = {root_, nullptr, nullptr, nullptr, nullptr};
    TKReportSection* s = nullptr;
    for (bool found = sections.FindFirstSelected(s); found && s; found = sections.FindNextSelected(s)) {
        if (s->Title.empty()) continue;
        // Counted before the level test: titled sections of levels 1, 5, 1 fill entries 0 to 2,
        // and the two nodes carry 0 and 2.
        const int index = static_cast<int>(IdList.size());
        IdList.push_back(s->Id);
        const int level = s->LevelCount();
        if (level < 1 || level > 4) continue;
        QTreeWidgetItem* parentNode = last[level - 1];
        // A section that skips a level, such as 3 directly after 1, has no parent and gets no
        // node.
        if (level > 1 && !parentNode) continue;
        std::string text = s->Numbering.Text() + " " + s->Title;
        if (s->Kind == kSectionPicture) text += " (" + ReportStringTable(kRsPicture, GetOutputLanguage()) + ")";
        QTreeWidgetItem* node = parentNode ? new QTreeWidgetItem(parentNode, {QString::fromStdString(text)})
                                           : new QTreeWidgetItem(this, {QString::fromStdString(text)});
        node->setData(0, Qt::UserRole, index);
        node->setFlags(flags | Qt::ItemIsAutoTristate);
        node->setCheckState(0, Qt::Checked);
        last[level] = node;
        // Otherwise a level 3 section after a new chapter could land under the previous chapter's
        // level 2 node.
        for (int l = level + 1; l < 5; ++l)
            last[l] = nullptr;
        if (s->Id == "TableOfContentsId") TocNode = node;
    }
}

QTreeWidgetItem* TKReportTreeView::NodeOf(const std::string& id) const
{
    QTreeWidgetItem* found = nullptr;
    ForEachItem(const_cast<TKReportTreeView*>(this), [&](QTreeWidgetItem* item) {
        const int i = IndexOf(item);
        // With duplicate identifiers the first node in tree order wins.
        if (!found && i >= 0 && static_cast<std::size_t>(i) < IdList.size() && IdList[static_cast<std::size_t>(i)] == id)
            found = item;
    });
    return found;
}

void TKReportTreeView::SetCheckStates(const std::vector<std::string>& deselection)
{
    if (deselection.empty()) {
        SetAllChecked(true);
        return;
    }
    // Leaves first decide; parents follow from them (automatic tri-state), except listed ones.
    ForEachItem(this, [&](QTreeWidgetItem* item) {
        if (item->childCount() > 0) return;
        const int i = IndexOf(item);
        const bool listed = i >= 0 && std::find(deselection.begin(), deselection.end(),
                                                IdList[static_cast<std::size_t>(i)]) != deselection.end();
        item->setCheckState(0, listed ? Qt::Unchecked : Qt::Checked);
    });
    ForEachItem(this, [&](QTreeWidgetItem* item) {
        if (item->childCount() == 0) return;
        const int i = IndexOf(item);
        const bool listed = i >= 0 && std::find(deselection.begin(), deselection.end(),
                                                IdList[static_cast<std::size_t>(i)]) != deselection.end();
        // Unchecking a parent also unchecks the children below it.
        if (listed) item->setCheckState(0, Qt::Unchecked);
    });
}

std::vector<std::string> TKReportTreeView::GetDeselected() const
{
    std::vector<std::string> list;
    ForEachItem(const_cast<TKReportTreeView*>(this), [&](QTreeWidgetItem* item) {
        const int i = IndexOf(item);
        // With a parent A over a1 and a2, unchecking a1 alone gives {a1}, since A is partly
        // checked; unchecking both gives {A, a1, a2}.
        if (i < 0 || item->checkState(0) != Qt::Unchecked) return;
        list.push_back(IdList[static_cast<std::size_t>(i)]);
    });
    return list;
}

bool TKReportTreeView::IsAllChecked() const
{
    // An empty tree counts as all checked.
    bool all = true;
    ForEachItem(const_cast<TKReportTreeView*>(this),
                [&](QTreeWidgetItem* item) { all = all && item->checkState(0) == Qt::Checked; });
    return all;
}

void TKReportTreeView::SetAllChecked(bool checked)
{
    ForEachItem(this, [&](QTreeWidgetItem* item) { item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked); });
}
