/*
 * Shows the project's nodes and turns mouse, keyboard and menu gestures into action codes for
 * callbacks that the owner installs. A left press first meets the event filter, which asks whether
 * the page may be left; the tree's change signal then leads to CurrentChanged, which raises Show
 * through RequestAction. Shared flags keep an approved press from being asked about twice and let
 * rebuilds and reverts move the selection silently. A rename runs from StartRename through the
 * editor's close signal to EndRename. RebuildTree deletes the nodes, so pointers to them must not
 * be kept across it.
 */
#include "PLProjectTreeViewForm.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include "MKCommandTable.h"
#include "MKMessageDialog.h"
#include "PLTreeCommands.h"

namespace {

// A null Parent makes top-level nodes; the recursion then passes each new item as the parent of
// its children. The flags leave out ItemIsEditable, which StartRename adds for a single edit.
void AddNodes(QTreeWidgetItem* Parent, QTreeWidget* Tree, const std::vector<TPLTreeNode>& Nodes)
{
    for (const TPLTreeNode& n : Nodes) {
        auto* item = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(Tree);
        item->setText(0, QString::fromStdString(n.Caption));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        AddNodes(item, Tree, n.Children);
    }
}

// Puts a node before its children, so the list follows the rows of a fully opened tree. A with
// children B and C, followed by D, gives A 0, B 1, C 2, D 3; AbsoluteIndex and NodeAt count in
// this order.
void Collect(QTreeWidgetItem* Item, std::vector<QTreeWidgetItem*>& Out)
{
    Out.push_back(Item);
    for (int i = 0; i < Item->childCount(); ++i)
        Collect(Item->child(i), Out);
}

std::vector<QTreeWidgetItem*> AllNodes(const QTreeWidget* Tree)
{
    std::vector<QTreeWidgetItem*> nodes;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        Collect(Tree->topLevelItem(i), nodes);
    return nodes;
}

// Records the mouse button of every press on the tree; the right button goes through the form.
class TPressFilter : public QObject {
public:
    TPressFilter(TPLProjectTreeViewForm* Form, bool& Right) : QObject(Form), form_(Form), right_(Right) {}
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(Event);
            // Stored before the callbacks run, so LastPressWasRightButton already answers for the
            // press being handled.
            right_ = e->button() == Qt::RightButton;
            // The filter sits on the viewport, so the event position is in the coordinates itemAt
            // expects. Empty space gives null.
            QTreeWidgetItem* node = form_->ProjectTreeView()->itemAt(e->position().toPoint());
            if (right_) {
                form_->RightButtonPress(node);
                // The press is consumed, so the tree does not select by itself; RightButtonPress
                // alone decides about the selection.
                return true;
            }
            // A press that the page refuses to leave for does not reach the tree: the highlight
            // and the current node stay on the page's own node.
            if (e->button() == Qt::LeftButton && !form_->LeftButtonPress(node))
                return true;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    TPLProjectTreeViewForm* form_;
    bool& right_;
};

} // namespace

TPLProjectTreeViewForm::TPLProjectTreeViewForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("ProjectTreeViewForm");
    setWindowFlags(Qt::Widget);
    ArrowNavigation = false;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("ProjectTreeView");
    tree_->setHeaderHidden(true);
    tree_->setIndentation(19);
    // The view never opens an editor on its own; editing starts through editItem in StartRename,
    // after the permission check.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(tree_);
    // An item view receives its mouse events on the viewport, so a filter on the tree itself would
    // miss the presses. The form owns the filter.
    tree_->viewport()->installEventFilter(new TPressFilter(this, rightButton_));

    menu_ = new QMenu(this);
    menu_->setObjectName("ContextPopupMenu");
    // The context menu's items are commands of the main window's table: the gate asks the page
    // before each of them, whatever node it was opened on.
    TKCommandTable& commands = TKCommandTable::Own(this);
    // Only captions and codes are taken here, with no node given. Which items suit a node is
    // decided by ContextPopupMenuPopup each time the menu opens.
    for (const TPLTreeMenuItem& item : TreeContextMenu(nullptr, TPLModel::BearingPiles)) {
        QAction* action = menu_->addAction(QString::fromStdString(item.Caption));
        const TPLTreeAction code = item.Action;
        // FormKeyDown builds the same id to run Rename, so both places must change together.
        const std::string id = std::string("Tree") + TreeActionName(code);
        action->setObjectName(QString::fromStdString(id + "Item"));
        if (code == TPLTreeAction::Rename) {
            renameItem_ = action;
            action->setShortcut(QKeySequence(Qt::Key_F2));
            commands.Declare(id, TreeActionEffect(code), [this] { StartRename(); });
        } else {
            if (code == TPLTreeAction::Delete) {
                action->setShortcut(QKeySequence(Qt::Key_Delete));
                // Limits the Delete key to moments when the tree itself has the focus, so it still
                // deletes text in the rename editor and in other input fields.
                action->setShortcutContext(Qt::WidgetShortcut);
                tree_->addAction(action);
            }
            commands.Declare(id, TreeActionEffect(code), [this, code] { MenuAction(code); });
        }
        commands.Bind(action, id);
        menuItems_.emplace_back(code, action);
    }

    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* c, QTreeWidgetItem* p) { CurrentChanged(c, p); });
    // A click on the node that was selected already shows its page again, as Enter does.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* Item, int) {
        // The flag is used up by one click. After a press on another node it is false, because
        // CurrentChanged has already raised Show and a second one would repeat it.
        const bool again = pressedSelected_;
        pressedSelected_ = false;
        if (again && Item && Item == SelectedNode() && !editing_ && !rebuilding_)
            RequestAction(TPLTreeAction::Show, std::string(), Item);
    });
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int) { ItemChanged(i); });
    connect(tree_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor, QAbstractItemDelegate::EndEditHint hint) { EditorClosed(editor, hint); });
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!SelectedNode())
            return;
        // The items' visibility must be updated before the menu is shown, as it depends on the
        // selected node.
        ContextPopupMenuPopup();
        menu_->popup(tree_->viewport()->mapToGlobal(at));
    });
    RebuildTree(TPLTreeContent{});
}

TPLProjectTreeViewForm::~TPLProjectTreeViewForm() = default;

void TPLProjectTreeViewForm::FormShow()
{
    TKForm::FormShow();
}

QTreeWidgetItem* TPLProjectTreeViewForm::RebuildTree(const TPLTreeContent& Content)
{
    // Taken before clear() deletes the nodes; -1 if none is selected.
    const int remembered = AbsoluteIndex(SelectedNode());
    rebuilding_ = true;
    // Lets the delayed revert in CurrentChanged notice that its index belongs to an earlier tree.
    ++rebuilds_;
    // Dropped before clear(), so an editor that closes along with its node finds no edit to finish
    // and no deleted node is touched.
    editing_ = nullptr;
    approved_ = nullptr;
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    AddNodes(nullptr, tree_, BuildProjectTree(Content));
    // Every node opened. The view lays its items out when it is next shown or asked, not here:
    // the tree is first built while the main window is made, before its texts can be measured.
    for (QTreeWidgetItem* node : AllNodes(tree_))
        if (node->childCount() > 0) node->setExpanded(true);
    QTreeWidgetItem* selected = NodeAt(ClampTreeIndex(remembered, NodeCount()));
    tree_->setCurrentItem(selected);
    if (!selected)
        tree_->clearSelection();
    tree_->setUpdatesEnabled(true);
    // Lowered only after the selection is set, so CurrentChanged ignores it. A caller that wants
    // the page shown has to request that itself.
    rebuilding_ = false;
    return selected;
}

// Searches in tree order, so of several matching nodes the topmost is returned.
QTreeWidgetItem* TPLProjectTreeViewForm::FindNode(const std::string& Caption) const
{
    for (QTreeWidgetItem* node : AllNodes(tree_))
        if (IsTreeCaption(TPLProjectTreeViewForm::Caption(node), Caption.c_str()))
            return node;
    return nullptr;
}

// Looks at direct children only, not at deeper levels.
QTreeWidgetItem* TPLProjectTreeViewForm::FindChild(QTreeWidgetItem* Parent, const std::string& Caption) const
{
    if (!Parent)
        return nullptr;
    for (int i = 0; i < Parent->childCount(); ++i)
        if (IsTreeCaption(TPLProjectTreeViewForm::Caption(Parent->child(i)), Caption.c_str()))
            return Parent->child(i);
    return nullptr;
}

// Works like a user's move: the change signal asks to leave the page and raises Show, unlike
// KeepSelection. Null, or the node that is already current, raises nothing.
void TPLProjectTreeViewForm::SelectNode(QTreeWidgetItem* Node)
{
    if (Node)
        tree_->setCurrentItem(Node);
}

void TPLProjectTreeViewForm::SelectNodeByCaption(const std::string& Caption)
{
    SelectNode(FindNode(Caption));
}

// The node is added before the leave question is asked, so a refusal moves the selection back but
// keeps the new node.
QTreeWidgetItem* TPLProjectTreeViewForm::AddChildAndSelect(QTreeWidgetItem* Parent, const std::string& Caption)
{
    if (!Parent)
        return nullptr;
    auto* item = new QTreeWidgetItem(Parent);
    item->setText(0, QString::fromStdString(Caption));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Parent->setExpanded(true);
    SelectNode(item);
    return item;
}

// Falls back to the first top-level node if it has no children; an empty tree is left alone.
void TPLProjectTreeViewForm::SelectFirstChild()
{
    if (QTreeWidgetItem* first = tree_->topLevelItem(0))
        SelectNode(first->childCount() > 0 ? first->child(0) : first);
}

void TPLProjectTreeViewForm::SelectCalculation()
{
    SelectNodeByCaption(PLTreeCaption::Calculation);
}

void TPLProjectTreeViewForm::ClearSelection()
{
    // The old value is restored instead of false, so a call made during a rebuild does not end its
    // silence early.
    const bool was = rebuilding_;
    rebuilding_ = true;
    tree_->setCurrentItem(nullptr);
    tree_->clearSelection();
    rebuilding_ = was;
}

// Qt tracks the current item and the highlight separately. A node counts as selected only if it is
// both, otherwise the result is null.
QTreeWidgetItem* TPLProjectTreeViewForm::SelectedNode() const
{
    QTreeWidgetItem* current = tree_->currentItem();
    return current && current->isSelected() ? current : nullptr;
}

std::string TPLProjectTreeViewForm::Caption(const QTreeWidgetItem* Node)
{
    return Node ? Node->text(0).toStdString() : std::string();
}

// A top-level node has an empty parent caption, and a null node gives two empty strings.
TPLTreeNodeRef TPLProjectTreeViewForm::RefOf(const QTreeWidgetItem* Node)
{
    return TPLTreeNodeRef{Caption(Node), Node ? Caption(Node->parent()) : std::string()};
}

std::string TPLProjectTreeViewForm::NodePath(const QTreeWidgetItem* Node)
{
    std::vector<std::string> captions;
    // Walks upwards and inserts at the front: for C under B under A the list grows from C to B, C
    // and then A, B, C.
    for (const QTreeWidgetItem* n = Node; n; n = n->parent())
        captions.insert(captions.begin(), Caption(n));
    return JoinNodePath(captions);
}

// Gives -1 for null and for a node that is not in this tree. NodeAt turns -1 back into null, so
// the pair can be chained without a check.
int TPLProjectTreeViewForm::AbsoluteIndex(const QTreeWidgetItem* Node) const
{
    if (!Node)
        return -1;
    const auto nodes = AllNodes(tree_);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == Node)
            return static_cast<int>(i);
    return -1;
}

QTreeWidgetItem* TPLProjectTreeViewForm::NodeAt(int Index) const
{
    const auto nodes = AllNodes(tree_);
    return Index >= 0 && Index < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(Index)] : nullptr;
}

int TPLProjectTreeViewForm::NodeCount() const
{
    return static_cast<int>(AllNodes(tree_).size());
}

bool TPLProjectTreeViewForm::RequestAction(TPLTreeAction Action, const std::string& Text, QTreeWidgetItem* Node)
{
    if (!OnAction)
        return false;
    // Suppression lasts for one request. It is set by a refused right press and used up here
    // without calling OnAction.
    if (suppressNext_) {
        suppressNext_ = false;
        return false;
    }
    // Called from the tree's signals: nothing may escape.
    try {
        const bool done = OnAction(Action, Text, Node);
        // The refresh runs only after an action that reported success. An exception from it also
        // ends in false, although the action was carried out.
        if (done && OnRefresh)
            OnRefresh();
        return done;
    } catch (const std::exception& e) {
        ShowMessageDialog(e.what(), TMsgDlgType::mtError, mbOK);
        return false;
    }
}

// Without a callback leaving is allowed; an exception counts as a refusal once its message has
// been shown.
bool TPLProjectTreeViewForm::AskLeave(QTreeWidgetItem* Node)
{
    try {
        return !OnSelectionChanging || OnSelectionChanging(Node);
    } catch (const std::exception& e) {
        ShowMessageDialog(e.what(), TMsgDlgType::mtWarning, mbOK);
        return false;
    }
}

bool TPLProjectTreeViewForm::LeftButtonPress(QTreeWidgetItem* Node)
{
    pressedSelected_ = Node && Node == SelectedNode();
    approved_ = nullptr;
    // These presses are let through unasked: on empty space, on the node already selected, during
    // an edit or during a rebuild.
    if (!Node || pressedSelected_ || editing_ || rebuilding_)
        return true;
    // A new press on another node ends any suppression left behind by an earlier right press.
    suppressNext_ = false;
    if (!AskLeave(Node)) {
        KeepSelection(SelectedNode() ? SelectedNode() : tree_->currentItem());
        return false;
    }
    // The click selects Node next: asked once.
    approved_ = Node;
    return true;
}

void TPLProjectTreeViewForm::KeepSelection(QTreeWidgetItem* Node)
{
    if (!Node)
        return;
    reverting_ = true;
    tree_->setCurrentItem(Node);
    // setCurrentItem changes nothing if Node is already current, so the highlight is restored
    // explicitly.
    tree_->selectionModel()->select(tree_->currentIndex(), QItemSelectionModel::ClearAndSelect);
    reverting_ = false;
}

void TPLProjectTreeViewForm::CurrentChanged(QTreeWidgetItem* Current, QTreeWidgetItem* Previous)
{
    if (rebuilding_ || reverting_ || !Current)
        return;
    suppressNext_ = false;
    // Only a filtered left press sets approved_. Arrow keys and SelectNode arrive without it and
    // are asked about here. It is cleared either way, so one approval covers one change.
    const bool approved = Current == approved_;
    approved_ = nullptr;
    if (!approved && !AskLeave(Current)) {
        // The gesture that moved the current node may still select it after this signal (a
        // key, a press the filter did not see): the page's node is put back now and once more
        // when the gesture is over, so highlight and current node agree.
        KeepSelection(Previous);
        // An index is kept instead of the pointer, because the node may be deleted before the
        // timer fires. A null Previous gives -1, for which the timer does nothing.
        const int kept = AbsoluteIndex(Previous);
        QTimer::singleShot(0, this, [this, kept, rebuild = rebuilds_] {
            QTreeWidgetItem* node = NodeAt(kept);
            if (node && rebuild == rebuilds_ && !rebuilding_ && (tree_->currentItem() != node || !node->isSelected()))
                KeepSelection(node);
        });
        return;
    }
    RequestAction(TPLTreeAction::Show, std::string(), Current);
}

void TPLProjectTreeViewForm::RightButtonPress(QTreeWidgetItem* Node)
{
    bool allowed = true;
    try {
        // Asks about the selected node itself, not the one under the mouse. Moving on to Node
        // afterwards passes through CurrentChanged, which asks for that node and raises Show.
        allowed = !OnSelectionChanging || !SelectedNode() || OnSelectionChanging(SelectedNode());
    } catch (const std::exception& e) {
        suppressNext_ = true;
        ShowMessageDialog(e.what(), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    if (!allowed) {
        suppressNext_ = true;
        return;
    }
    if (Node && Node != SelectedNode())
        tree_->setCurrentItem(Node);
}

void TPLProjectTreeViewForm::ContextPopupMenuPopup()
{
    const TPLTreeNodeRef ref = RefOf(SelectedNode());
    // Without a selected node or without OnAllowAction, every item is hidden.
    for (auto& [code, action] : menuItems_)
        action->setVisible(SelectedNode() && OnAllowAction && OnAllowAction(code, &ref));
}

// The permission is checked again because the Delete shortcut gets here without the menu having
// been opened.
void TPLProjectTreeViewForm::MenuAction(TPLTreeAction Action)
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node || editing_)
        return;
    const TPLTreeNodeRef ref = RefOf(node);
    if (!OnAllowAction || !OnAllowAction(Action, &ref))
        return;
    RequestAction(Action, std::string(), node);
}

void TPLProjectTreeViewForm::StartRename()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node)
        return;
    const TPLTreeNodeRef ref = RefOf(node);
    if (!OnAllowAction || !OnAllowAction(TPLTreeAction::Rename, &ref))
        return;
    captionBeforeEdit_ = Caption(node);
    {
        // Changing the flags would make the tree emit itemChanged.
        const QSignalBlocker block(tree_);
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    }
    // Set before the editor opens, since CancelRename and EndRename do nothing while it is null.
    editing_ = node;
    tree_->editItem(node);
}

void TPLProjectTreeViewForm::ItemChanged(QTreeWidgetItem*)
{
    // The end of editing is taken from the editor itself (EditorClosed).
}

void TPLProjectTreeViewForm::EditorClosed(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint)
{
    // Escape reverts: the edit ends with the old caption and raises nothing.
    if (Hint == QAbstractItemDelegate::RevertModelCache) {
        CancelRename();
        return;
    }
    // Every other hint, such as after Enter or a loss of focus, confirms the edit. The text is
    // read from the editor, not from the node.
    if (auto* line = qobject_cast<QLineEdit*>(Editor))
        EndRename(line->text().toStdString());
    else
        CancelRename();
}

void TPLProjectTreeViewForm::CancelRename()
{
    QTreeWidgetItem* Item = editing_;
    if (!Item)
        return;
    // Cleared first, so a second close signal for the same edit has no effect.
    editing_ = nullptr;
    const QSignalBlocker block(tree_);
    Item->setFlags(Item->flags() & ~Qt::ItemIsEditable);
    // The editor may already have written the typed text into the node, so the old caption is put
    // back explicitly.
    Item->setText(0, QString::fromStdString(captionBeforeEdit_));
}

void TPLProjectTreeViewForm::EndRename(const std::string& edited)
{
    // Fetched before CancelRename clears editing_. captionBeforeEdit_ survives that call and
    // serves the comparison below.
    QTreeWidgetItem* Item = editing_;
    if (!Item)
        return;
    // The node keeps its old caption until the rename succeeded.
    CancelRename();
    if (edited == captionBeforeEdit_)
        return;
    const TPLRenameText r = PrepareRenameText(edited);
    if (r.Refused) {
        ShowMessageDialog(r.Message, TMsgDlgType::mtWarning, mbOK);
        return;
    }
    RequestAction(TPLTreeAction::Rename, r.Text, Item);
}

bool TPLProjectTreeViewForm::FormKeyDown(QKeyEvent* event)
{
    // During an edit the keys belong to the editor, so Enter must not raise Show here.
    if (editing_ || !tree_->hasFocus())
        return TKForm::FormKeyDown(event);
    // F2 is the context menu's Rename: the table runs it, its gate first.
    if (event->key() == Qt::Key_F2) {
        TKCommandTable::Own(this).Run(std::string("Tree") + TreeActionName(TPLTreeAction::Rename));
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QTreeWidgetItem* node = SelectedNode())
            RequestAction(TPLTreeAction::Show, std::string(), node);
        // Enter is consumed even with no node selected, so the base form never sees it while the
        // tree has the focus.
        return true;
    }
    return TKForm::FormKeyDown(event);
}
