// The outline of a report with a check box per section: which sections the report holds.
// Parents show checked, unchecked or partly checked from their children.
#pragma once

#include <string>
#include <vector>

#include <QTreeWidget>

#include "MKReportSection.h"

class TKReportTreeView : public QTreeWidget {
public:
    explicit TKReportTreeView(QWidget* parent = nullptr);

    // The identifiers of the titled sections in the order the tree was filled; each node's
    // data (Qt::UserRole) is its index here, the root's -1.
    std::vector<std::string> IdList;
    // The node of the table of contents (nullptr when there is none).
    QTreeWidgetItem* TocNode = nullptr;

    // Fills the tree from the selection walk of `sections` under a root node `rootCaption`
    // (none when empty). Levels 1 to 4 get nodes; deeper sections only an IdList entry.
    void FillTree(const TKReportSectionList& sections, const std::string& rootCaption);
    // Empty list: everything checked; otherwise listed nodes (and the root) unchecked and
    // other leaves checked.
    void SetCheckStates(const std::vector<std::string>& deselection);
    // The identifiers of the nodes that are neither checked nor partly checked (root skipped).
    std::vector<std::string> GetDeselected() const;
    bool IsAllChecked() const;
    void SetAllChecked(bool checked);
    QTreeWidgetItem* Root() const { return root_; }
    // The node of an identifier (nullptr when it has none).
    QTreeWidgetItem* NodeOf(const std::string& id) const;

private:
    QTreeWidgetItem* root_ = nullptr;
};
