/*
 * Shows the children of one tree node as links with up to three action buttons, or a message in
 * their place. A caller uses SetNode and SetMessage first and ShowItems last, since the first two
 * only store state and ShowItems draws from it. Everything that needs the node, from drawing to
 * clicks and button commands, goes through Node(), which walks the stored captions again. Changes
 * in the tree's model lead through TreeChanged to a later ShowItems, so the list follows the tree
 * without the caller's help.
 */
#include "PLDefaultForm.h"
#include "PLTreeCommands.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "MKUtils.h"
#include "PLWindowStrings.h"
#include "PLProjectTreeViewForm.h"

namespace {
QToolButton* SpeedButton(const char* Caption, QWidget* Parent)
{
    auto* b = new QToolButton(Parent);
    b->setText(Caption);
    b->setAutoRaise(true);
    b->setMinimumWidth(57);
    return b;
}

// The item labels are rich text, so a caption such as "A<B" must become "A&lt;B" or part of it
// would be read as markup.
QString Escaped(const std::string& Text)
{
    return QString::fromStdString(Text).toHtmlEscaped();
}
} // namespace

TPLDefaultForm::TPLDefaultForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("DefaultForm");
    setWindowTitle("No input available");
    setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    buttons_ = new QGroupBox("Action", this);
    buttons_->setObjectName("ButtonGroupBox");
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(8, 4, 8, 8);
    new_ = SpeedButton("New", buttons_);
    import_ = SpeedButton("Import", buttons_);
    export_ = SpeedButton("Export", buttons_);
    new_->setObjectName("NewSpeedButton");
    import_->setObjectName("ImportSpeedButton");
    export_->setObjectName("ExportSpeedButton");
    row->addWidget(new_);
    row->addWidget(import_);
    row->addWidget(export_);
    row->addStretch(1);
    // The buttons are commands: the main window's gate asks the page before each.
    TKCommandTable& commands = TKCommandTable::Own(this);
    for (const auto& [button, action] : {std::pair{new_, TPLTreeAction::New}, std::pair{import_, TPLTreeAction::Import},
                                         std::pair{export_, TPLTreeAction::Export}}) {
        const std::string id = std::string("ItemList") + TreeActionName(action);
        // The init-capture gives each handler its own copy of the action; before C++20 a
        // structured binding can't be captured by name.
        commands.Declare(id, TreeActionEffect(action), [this, code = action] { Action(code); });
        commands.Bind(button, id);
    }
    layout->addWidget(buttons_);

    items_ = new QGroupBox(this);
    items_->setObjectName("ItemsGroupBox");
    auto* itemsLayout = new QVBoxLayout(items_);
    scroll_ = new QScrollArea(items_);
    scroll_->setObjectName("ItemsScrollBox");
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Base);
    scroll_->setFrameShadow(QFrame::Sunken);
    scrollContent_ = new QWidget(scroll_);
    scrollContent_->setBackgroundRole(QPalette::Base);
    scrollContent_->setAutoFillBackground(true);
    labelsLayout_ = new QVBoxLayout(scrollContent_);
    labelsLayout_->setContentsMargins(8, 8, 8, 8);
    labelsLayout_->setSpacing(6);
    emptyLabel_ = new QLabel(QString::fromStdString(UIText(SPLNoItems)), scrollContent_);
    // The empty label and the stretch stay last in this layout: ShowItems inserts item labels in
    // front of them by index.
    labelsLayout_->addWidget(emptyLabel_);
    labelsLayout_->addStretch(1);
    scroll_->setWidget(scrollContent_);
    itemsLayout->addWidget(scroll_);
    layout->addWidget(items_);

    messageBox_ = new QGroupBox(this);
    messageBox_->setObjectName("MessageGroupBox");
    auto* messageLayout = new QVBoxLayout(messageBox_);
    messageLabel_ = new QLabel(messageBox_);
    messageLabel_->setObjectName("MessageLabel");
    messageLabel_->setAlignment(Qt::AlignCenter);
    messageLayout->addWidget(messageLabel_);
    layout->addWidget(messageBox_);
    messageBox_->hide();
    layout->addStretch(1);
}

// Stores the captions from the root down: a node "Clay" under "Soil" gives {"Soil", "Clay"}. A
// null node clears the path and lets go of the tree. Nothing is redrawn here.
void TPLDefaultForm::SetNode(QTreeWidgetItem* Node)
{
    path_.clear();
    for (const QTreeWidgetItem* n = Node; n; n = n->parent())
        path_.insert(path_.begin(), TPLProjectTreeViewForm::Caption(n));
    QTreeWidget* tree = Node ? Node->treeWidget() : nullptr;
    // The connections to the same tree are still in place; connecting again would run TreeChanged
    // several times for one change.
    if (tree == tree_)
        return;
    if (tree_)
        disconnect(tree_->model(), nullptr, this, nullptr);
    tree_ = tree;
    if (!tree_)
        return;
    QAbstractItemModel* model = tree_->model();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { TreeChanged(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { TreeChanged(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { TreeChanged(); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { TreeChanged(); });
}

// Goes down one level per caption, starting at the top-level items. Among siblings with equal
// captions the first one wins, and one caption without a match makes the whole result null.
QTreeWidgetItem* TPLDefaultForm::Node() const
{
    if (!tree_ || path_.empty())
        return nullptr;
    QTreeWidgetItem* node = nullptr;
    for (const std::string& caption : path_) {
        const int count = node ? node->childCount() : tree_->topLevelItemCount();
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem* child = node ? node->child(i) : tree_->topLevelItem(i);
            if (TPLProjectTreeViewForm::Caption(child) == caption)
                found = child;
        }
        if (!found)
            return nullptr;
        node = found;
    }
    return node;
}

// One rebuild can send many model signals. The first queues a refresh and the rest return at the
// flag, so the list is drawn once, after control is back in the event loop and not in the middle
// of the change.
void TPLDefaultForm::TreeChanged()
{
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before drawing, so that a change made during ShowItems can queue another
            // refresh.
            refreshQueued_ = false;
            if (isVisible())
                ShowItems();
        },
        Qt::QueuedConnection);
}

void TPLDefaultForm::UpdateButtons()
{
    QTreeWidgetItem* node = Node();
    const TPLTreeNodeRef ref = TPLProjectTreeViewForm::RefOf(node);
    // Without a node or a handler no action is allowed, and all three buttons go.
    auto allowed = [&](TPLTreeAction a) { return node && OnAllowAction && OnAllowAction(a, &ref); };
    new_->setVisible(allowed(TPLTreeAction::New));
    import_->setVisible(allowed(TPLTreeAction::Import));
    export_->setVisible(allowed(TPLTreeAction::Export));
    // isHidden tells what was set on the button itself. isVisible would also be false while the
    // group or the panel is hidden, and the group could then never come back.
    buttons_->setVisible(!new_->isHidden() || !import_->isHidden() || !export_->isHidden());
}

void TPLDefaultForm::ShowItems()
{
    if (!message_.empty()) {
        buttons_->hide();
        items_->hide();
        messageBox_->show();
        messageLabel_->setText(QString::fromStdString(message_));
        return;
    }
    messageBox_->hide();
    UpdateButtons();
    items_->show();
    QTreeWidgetItem* node = Node();
    const int count = node ? node->childCount() : 0;
    // Labels are reused and their number never shrinks. With 2 labels and 5 children, labels 2, 3
    // and 4 are added; each keeps its index for good, which is both its place in the layout and
    // the child it selects.
    while (static_cast<int>(labels_.size()) < count) {
        auto* label = new QLabel(scrollContent_);
        const int index = static_cast<int>(labels_.size());
        label->setTextFormat(Qt::RichText);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &QLabel::linkActivated, this, [this, index](const QString&) { ItemClick(index); });
        labelsLayout_->insertWidget(index, label);
        labels_.push_back(label);
    }
    for (QLabel* label : labels_)
        label->hide();
    emptyLabel_->setVisible(count == 0);
    // The 16 pixels are the left and right margins of 8 in the labels' layout: a viewport of 300
    // leaves 284. The floor of 40 keeps the width positive before the panel has a real size.
    const int maxWidth = std::max(40, scroll_->viewport()->width() - 16);
    const QFontMetrics metrics(font());
    for (int i = 0; i < count; ++i) {
        const std::string caption = TPLProjectTreeViewForm::Caption(node->child(i));
        const std::string shown = FitItemCaption(caption, maxWidth, [&](const std::string& s) {
            return metrics.horizontalAdvance(QString::fromStdString(s));
        });
        // The caption is fitted as plain text and escaped afterwards, because the entities would
        // count as extra width and could be cut in half. The link target is the same for all
        // labels, as the click handler goes by index.
        labels_[static_cast<std::size_t>(i)]->setText("<a href=\"item\">" + Escaped(shown) + "</a>");
        labels_[static_cast<std::size_t>(i)]->setToolTip(QString::fromStdString(caption));
        labels_[static_cast<std::size_t>(i)]->show();
    }
    items_->setTitle(QString::fromStdString(CapitalizeFirst(TPLProjectTreeViewForm::Caption(node))));
    AdjustItemsHeight();
}

std::vector<QLabel*> TPLDefaultForm::VisibleItemLabels() const
{
    std::vector<QLabel*> visible;
    for (QLabel* label : labels_)
        if (!label->isHidden())
            visible.push_back(label);
    return visible;
}

void TPLDefaultForm::ItemClick(int Index)
{
    QTreeWidgetItem* node = Node();
    // A click can arrive after the tree has changed but before the queued refresh, so the index is
    // checked against the children of now.
    if (!node || Index < 0 || Index >= node->childCount() || !node->treeWidget())
        return;
    node->treeWidget()->setCurrentItem(node->child(Index));
}

// Works from the parent's height and the group's top, which moves when the button group is shown
// or hidden. The fixed height leaves spare room to the stretch at the end of the panel's layout.
void TPLDefaultForm::AdjustItemsHeight()
{
    QTreeWidgetItem* node = Node();
    if (!node || !parentWidget())
        return;
    const int top = items_->pos().y();
    items_->setFixedHeight(ItemListGroupHeight(parentWidget()->height(), top, node->childCount()));
}

void TPLDefaultForm::resizeEvent(QResizeEvent* event)
{
    TKForm::resizeEvent(event);
    AdjustItemsHeight();
}

// Runs a button's command on the node found at this moment. An exception from the handler ends
// here as an error dialog, and the node isn't touched after the call, since the action may have
// rebuilt the tree.
void TPLDefaultForm::Action(TPLTreeAction Action)
{
    QTreeWidgetItem* node = Node();
    if (!OnAction || !node)
        return;
    try {
        OnAction(Action, std::string(), node);
    } catch (const std::exception& e) {
        ShowMessageDialog(e.what(), TMsgDlgType::mtError, mbOK);
    }
}
