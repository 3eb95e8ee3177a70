// The item list panel of the input editor: shown for a group node of the project tree
// ("Project Properties", "Soil", "Foundation", "Results", "Profiles", "Pile Types", "Types",
// "Loads"). It lists the node's children as links (a click selects that child in the tree) and
// offers the New, Import and Export actions the tree allows for the node.
//
// The panel never keeps a tree node: every rebuild of the tree frees all of them. It keeps the
// node's path of captions (group nodes have fixed captions) and finds the node again at each
// use; whenever the tree's nodes change it lists the children of the node found anew.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPointer>

#include "MKForm.h"
#include "PLProjectTree.h"

class QGroupBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class TPLDefaultForm : public TKForm {
public:
    explicit TPLDefaultForm(QWidget* parent = nullptr);

    std::function<bool(TPLTreeAction, const TPLTreeNodeRef* Node)> OnAllowAction;
    std::function<bool(TPLTreeAction, const std::string& Text, QTreeWidgetItem* Node)> OnAction;

    void SetNode(QTreeWidgetItem* Node);
    // The node of the path set last, found in the tree as it is now; null when it is gone.
    QTreeWidgetItem* Node() const;
    // With a message the panel shows only the message.
    void SetMessage(const std::string& Message) { message_ = Message; }
    void ShowItems();
    void UpdateButtons();
    void AdjustItemsHeight();

    QGroupBox* ButtonGroupBox() const { return buttons_; }
    QGroupBox* ItemsGroupBox() const { return items_; }
    QGroupBox* MessageGroupBox() const { return messageBox_; }
    QToolButton* NewSpeedButton() const { return new_; }
    QToolButton* ImportSpeedButton() const { return import_; }
    QToolButton* ExportSpeedButton() const { return export_; }
    // The visible item labels in order.
    std::vector<QLabel*> VisibleItemLabels() const;
    // What clicking item label Index does: the tree selects that child.
    void ItemClick(int Index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Action(TPLTreeAction Action);
    // The tree's nodes changed: the list is made again once the change is over.
    void TreeChanged();

    QPointer<QTreeWidget> tree_;
    std::vector<std::string> path_;
    bool refreshQueued_ = false;
    std::string message_;
    QGroupBox* buttons_ = nullptr;
    QGroupBox* items_ = nullptr;
    QGroupBox* messageBox_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QToolButton* new_ = nullptr;
    QToolButton* import_ = nullptr;
    QToolButton* export_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* scrollContent_ = nullptr;
    QVBoxLayout* labelsLayout_ = nullptr;
    std::vector<QLabel*> labels_;
    QLabel* emptyLabel_ = nullptr;
};
