// The project tree window: the nodes of the open project (PLProjectTree.h builds them), the
// context menu, in-place renaming, and every user gesture turned into an action code that the
// main window's callbacks allow and carry out.
//
//   auto* tree = new TPLProjectTreeViewForm(panel);
//   tree->OnAllowAction = [&](TPLTreeAction a, const TPLTreeNodeRef* n) { return ...; };
//   tree->OnAction = [&](TPLTreeAction a, const std::string& text, QTreeWidgetItem* node) { ...; return true; };
//   tree->RebuildTree(TreeContentOf(project, true));
#pragma once

#include <functional>
#include <string>

#include <QAbstractItemDelegate>

#include "MKForm.h"
#include "PLProjectTree.h"

class QMenu;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;

class TPLProjectTreeViewForm : public TKForm {
public:
    explicit TPLProjectTreeViewForm(QWidget* parent = nullptr);
    ~TPLProjectTreeViewForm() override;

    // The main window's four callbacks.
    std::function<bool(TPLTreeAction, const std::string& Text, QTreeWidgetItem* Node)> OnAction;
    std::function<bool(TPLTreeAction, const TPLTreeNodeRef* Node)> OnAllowAction;
    // Leaving the selected node for Node; false keeps the selection (the page shows why).
    std::function<bool(QTreeWidgetItem* Node)> OnSelectionChanging;
    std::function<void()> OnRefresh;

    QTreeWidget* ProjectTreeView() const { return tree_; }
    QMenu* ContextPopupMenu() const { return menu_; }

    // Rebuilds the nodes, keeping the selection by absolute index (the last node when the tree
    // became shorter); returns the selected node. Selecting causes no action while it runs.
    QTreeWidgetItem* RebuildTree(const TPLTreeContent& Content);
    QTreeWidgetItem* FindNode(const std::string& Caption) const;
    QTreeWidgetItem* FindChild(QTreeWidgetItem* Parent, const std::string& Caption) const;
    void SelectNode(QTreeWidgetItem* Node);
    void SelectNodeByCaption(const std::string& Caption);
    QTreeWidgetItem* AddChildAndSelect(QTreeWidgetItem* Parent, const std::string& Caption);
    void SelectFirstChild();
    void SelectCalculation();
    void ClearSelection();
    QTreeWidgetItem* SelectedNode() const;
    // The node's caption and its parent's.
    static TPLTreeNodeRef RefOf(const QTreeWidgetItem* Node);
    // The captions from the top node down joined by " - ".
    static std::string NodePath(const QTreeWidgetItem* Node);
    static std::string Caption(const QTreeWidgetItem* Node);
    int AbsoluteIndex(const QTreeWidgetItem* Node) const;
    QTreeWidgetItem* NodeAt(int AbsoluteIndex) const;
    int NodeCount() const;

    // The action callback, unless the next action is suppressed; then the refresh callback.
    bool RequestAction(TPLTreeAction Action, const std::string& Text, QTreeWidgetItem* Node);
    // Starts in-place editing of the selected node when renaming is allowed for it.
    void StartRename();
    // The end of in-place editing with the typed text: an empty name is refused, a long one
    // cut, and the rename action is raised (the node keeps its caption until it succeeded).
    void EndRename(const std::string& Edited);
    // The cancellation of in-place editing (Escape): the old caption, no action.
    void CancelRename();
    // Sets the context menu's items for the selected node (what a right click shows).
    void ContextPopupMenuPopup();
    // Whether the last press on the tree was the right button.
    bool LastPressWasRightButton() const { return rightButton_; }
    // The right button's gesture: asks to leave the node, selects the node under the mouse.
    void RightButtonPress(QTreeWidgetItem* Node);
    // A left press: remembers whether it fell on the node already selected, whose click then
    // shows its page again (a click that selects another node shows that one's page anyway).
    // A press on another node asks to leave the page first; false when that was refused (the
    // press must not reach the tree).
    bool LeftButtonPress(QTreeWidgetItem* Node);
    // Selects Node as current and highlighted without asking or raising an action (the node
    // of a page that refused to be left, the selection after a delete).
    void KeepSelection(QTreeWidgetItem* Node);

    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void CurrentChanged(QTreeWidgetItem* Current, QTreeWidgetItem* Previous);
    // Asks the main window to leave the page for Node; a validation error is shown as a warning.
    bool AskLeave(QTreeWidgetItem* Node);
    void ItemChanged(QTreeWidgetItem* Item);
    void EditorClosed(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint);
    void MenuAction(TPLTreeAction Action);

    QTreeWidget* tree_ = nullptr;
    QMenu* menu_ = nullptr;
    std::vector<std::pair<TPLTreeAction, QAction*>> menuItems_;
    QAction* renameItem_ = nullptr;
    bool rebuilding_ = false;
    bool suppressNext_ = false;
    bool rightButton_ = false;
    bool reverting_ = false;
    bool pressedSelected_ = false;
    QTreeWidgetItem* editing_ = nullptr;
    // The node a left press was allowed to select (asked already).
    QTreeWidgetItem* approved_ = nullptr;
    int rebuilds_ = 0;
    std::string captionBeforeEdit_;
};
