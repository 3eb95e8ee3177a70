/*
 * Edits a list in place through a list box whose rows mirror its items, with a line edit laid over
 * a row for renaming. FormShow takes a snapshot before filling the box; OK leaves the changes
 * where they are and Cancel restores the snapshot. previousIndex_ holds the row whose item is
 * shown, and a move away from it is put back while CanLeaveItem answers false. A rename ends
 * through the loss of focus, when DoEditExit takes, refuses or drops the name. Flags must be set
 * before the call that moves the focus or the row, because Qt delivers those events and signals
 * during it.
 */
#include "MKListDialog.h"
#include "MKCommandTable.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "MKList.h"
#include "MKListDialogRules.h"
#include "MKMessageDialog.h"
#include "MKObject.h"
#include "MKShellUIStrings.h"

namespace {

// The panel of the item's data: at least 257 x 200, and never smaller than what the controls a
// descendant lays out in it need (a fixed minimum would let the layout squeeze them).
class TDataPanel : public QWidget {
public:
    using QWidget::QWidget;
    // expandedTo takes the larger value of each dimension: controls that need 300 x 150 give 300 x
    // 200, and an empty panel gives 257 x 200.
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo(QSize(257, 200)); }
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(257, 200)); }
};

} // namespace

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

TKListDialog::TKListDialog(QWidget* parent) : TKDialog(parent)
{
    setObjectName("KListDialog");
    auto* row = new QHBoxLayout(ClientPanel());
    row->setContentsMargins(0, 0, 0, 0);

    tabGroupBox_ = new QGroupBox(ClientPanel());
    tabGroupBox_->setObjectName("TabGroupBox");
    auto* listLayout = new QVBoxLayout(tabGroupBox_);
    itemNameLabel_ = new QLabel(tabGroupBox_);
    itemNameLabel_->setObjectName("ItemNameLabel");
    listLayout->addWidget(itemNameLabel_);
    listBox_ = new QListWidget(tabGroupBox_);
    listBox_->setObjectName("TabListBox");
    listBox_->setMinimumWidth(137);
    listBox_->setContextMenuPolicy(Qt::ActionsContextMenu);
    listBox_->installEventFilter(this);
    listBox_->setMouseTracking(true);
    itemNameLabel_->setBuddy(listBox_);
    listLayout->addWidget(listBox_, 1);
    // As a child of the viewport the editor shares the coordinates of visualItemRect, so
    // StartRename can place it without conversion.
    tabEdit_ = new QLineEdit(listBox_->viewport());
    tabEdit_->setObjectName("TabEdit");
    tabEdit_->setFocusPolicy(Qt::ClickFocus);
    tabEdit_->setMaxLength(maxNameLength_);
    tabEdit_->hide();
    tabEdit_->installEventFilter(this);

    auto* buttons = new QGridLayout;
    auto button = [&](const char* name, int r, int c) {
        auto* b = new QPushButton(tabGroupBox_);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b, r, c);
        return b;
    };
    addButton_ = button("TabAddButton", 0, 0);
    insertButton_ = button("TabInsertButton", 0, 1);
    deleteButton_ = button("TabDeleteButton", 1, 0);
    renameButton_ = button("TabRenameButton", 1, 1);
    auto* updown = new QVBoxLayout;
    updown->setSpacing(0);
    upButton_ = new QToolButton(tabGroupBox_);
    upButton_->setObjectName("UpButton");
    upButton_->setArrowType(Qt::UpArrow);
    downButton_ = new QToolButton(tabGroupBox_);
    downButton_->setObjectName("DownButton");
    downButton_->setArrowType(Qt::DownArrow);
    updown->addWidget(upButton_);
    updown->addWidget(downButton_);
    buttons->addLayout(updown, 0, 2, 2, 1);
    listLayout->addLayout(buttons);
    row->addWidget(tabGroupBox_);

    dataPanel_ = new TDataPanel(ClientPanel());
    dataPanel_->setObjectName("DataPanel");
    row->addWidget(dataPanel_, 1);

    // The list's commands (its edits stay in the dialog until OK).
    TKCommandTable& commands = TKCommandTable::Own(this);
    auto action = [this, &commands](const char* name, auto handler) {
        auto* a = new QAction(this);
        a->setObjectName(name);
        commands.Add(a, name, TKPageEffect::None, handler);
        listBox_->addAction(a);
        return a;
    };
    addAction_ = action("AddAction", [this] {
        if (!CanLeaveItem()) return;
        HideEditor();
        AddNewItem();
    });
    insertAction_ = action("InsertAction", [this] {
        if (!CanLeaveItem()) return;
        HideEditor();
        InsertNewItem();
        // InsertNewItem leaves this call to its caller, except on an empty list, where AddNewItem
        // makes it.
        UpdateNameEdit();
    });
    deleteAction_ = action("DeleteAction", [this] {
        HideEditor();
        DeleteCurrentItem();
    });
    renameAction_ = action("RenameAction", [this] { StartRename(); });
    renameAction_->setShortcut(QKeySequence(Qt::Key_F2));
    // F2 works through this action while the list box itself has the focus, not from the data
    // panel.
    renameAction_->setShortcutContext(Qt::WidgetShortcut);
    moveUpAction_ = action("MoveUpItem", [this] { MoveUp(); });
    moveDownAction_ = action("MoveDownItem", [this] { MoveDown(); });
    connect(addButton_, &QPushButton::clicked, addAction_, &QAction::trigger);
    connect(insertButton_, &QPushButton::clicked, insertAction_, &QAction::trigger);
    connect(deleteButton_, &QPushButton::clicked, deleteAction_, &QAction::trigger);
    connect(renameButton_, &QPushButton::clicked, renameAction_, &QAction::trigger);
    commands.Bind(upButton_, "MoveUpItem");
    commands.Bind(downButton_, "MoveDownItem");
    connect(listBox_, &QListWidget::itemClicked, this, [this] { ListClicked(); });
    connect(listBox_, &QListWidget::itemDoubleClicked, this, [this] { StartRename(); });
    connect(listBox_, &QListWidget::currentRowChanged, this, [this](int Row) {
        CurrentRowMoved(Row);
        UpdateButtons();
    });
    listBox_->viewport()->installEventFilter(this);
    // The actions and buttons must exist by now, as this sets their texts. Called from a
    // constructor, it runs this class's version, not a descendant's override.
    SetLanguageTexts();
}

TKListDialog::~TKListDialog() = default;

void TKListDialog::SetMaxNameLength(int value)
{
    maxNameLength_ = value;
    tabEdit_->setMaxLength(value);
}

int TKListDialog::GetItemIndex() const
{
    return listBox_->currentRow();
}

// Makes index the item shown without asking CanLeaveItem, for callers that have asked already or
// have changed the list themselves; -1 clears the selection. The data panel is not refreshed here:
// callers that bring up another item also call ShowSelectedName.
void TKListDialog::SelectIndex(int index)
{
    SelectedIndex = index;
    selecting_ = true;
    listBox_->setCurrentRow(index);
    selecting_ = false;
    previousIndex_ = index;
}

// An allowed move leaves previousIndex_ alone, so that ListClicked, which comes later in a mouse
// click, can tell a new row from a second click on the shown one. CanLeaveItem stands last in the
// condition, so it is asked just for a real move away from the shown item.
void TKListDialog::CurrentRowMoved(int Row)
{
    if (selecting_ || Row < 0 || previousIndex_ < 0 || Row == previousIndex_ || CanLeaveItem()) return;
    moveRefused_ = true;
    KeepRow(previousIndex_);
    // A press goes on to highlight the row it pressed after this signal (and the box that said
    // why may have taken its release): the row on view is highlighted again once the gesture is
    // over, so that the highlight always names the item shown.
    QTimer::singleShot(0, this, [self = QPointer<TKListDialog>(this), kept = previousIndex_] {
        // By then the dialog may be gone or another item shown; in both cases nothing is put back.
        if (self && self->previousIndex_ == kept) self->KeepRow(kept);
    });
}

void TKListDialog::KeepRow(int Row)
{
    if (Row < 0 || Row >= listBox_->count()) return;
    const QSignalBlocker block(listBox_);
    listBox_->setCurrentRow(Row, QItemSelectionModel::ClearAndSelect);
}

// ---- Filling and buttons ---------------------------------------------------------------

void TKListDialog::FillList()
{
    // The flag tells DoEditExit that a focus loss caused by this hide must not take the typed
    // name.
    hidingEditor_ = true;
    tabEdit_->hide();
    hidingEditor_ = false;
    // Clearing the box can move the current row, which must not be checked as a user's move.
    selecting_ = true;
    listBox_->clear();
    if (List)
        for (int i = 0; i < List->Count(); ++i) listBox_->addItem(Q(List->GetItem(i)->GetName()));
    selecting_ = false;
    if (!List) return;
    // The index is clamped to the list: 7 in a list of three gives 2, -3 gives 0, and an empty
    // list gives -1, no selection.
    SelectIndex(std::min(std::max(SelectedIndex, 0), List->Count() - 1));
    ShowSelectedName();
    UpdateNameEdit();
}

void TKListDialog::UpdateButtons()
{
    const bool editable = IsListEditable();
    const bool selected = editable && GetItemIndex() >= 0;
    deleteAction_->setEnabled(selected);
    insertAction_->setEnabled(selected);
    renameAction_->setEnabled(selected);
    addAction_->setEnabled(editable);
    addButton_->setEnabled(editable);
    deleteButton_->setEnabled(selected);
    insertButton_->setEnabled(selected);
    renameButton_->setEnabled(selected);
    // The arrows move the selected item, not while its name is being edited.
    const bool move = selected && !tabEdit_->hasFocus();
    upButton_->setEnabled(move);
    downButton_->setEnabled(move);
    moveUpAction_->setEnabled(move);
    moveDownAction_->setEnabled(move);
}

bool TKListDialog::NameExists(const std::string& name) const
{
    return List && ListNameExists(*List, GetItemIndex(), name);
}

void TKListDialog::ShowCannotDeleteMessage()
{
    if (!CannotDeleteText.empty()) ShowMessageDialog(CannotDeleteText, TMsgDlgType::mtError, mbOK, 0);
}

// ---- Items ---------------------------------------------------------------------------

bool TKListDialog::RefuseItemPastLimit()
{
    // The caller has checked List. No limit object means no limit; with a Max of 10 the tenth item
    // is still accepted and the eleventh is refused, with 11 passed to the message.
    const TKCountLimit* limit = List->CountLimit();
    if (limit == nullptr || List->Count() < limit->Max) return false;
    ShowMessageDialog(TooManyText(*limit, List->Count() + 1), TMsgDlgType::mtWarning, mbOK, 0);
    return true;
}

// The new item is taken to be the last one in the list. Its row is added with an empty text first,
// so that SelectIndex finds it, and gets its name once MakeNameUnique has settled it.
void TKListDialog::AddNewItem()
{
    if (!List || !IsListEditable() || RefuseItemPastLimit()) return;
    List->AddNew(GetItemIndex());
    const int index = List->Count() - 1;
    listBox_->addItem(QString());
    SelectIndex(index);
    List->MakeNameUnique(index);
    listBox_->item(index)->setText(Q(List->GetItem(index)->GetName()));
    UpdateNameEdit();
    ShowSelectedName();
    // Set before the editor opens: Escape in it then removes the new item instead of just dropping
    // the typed name.
    newItemPending_ = true;
    StartRename();
}

void TKListDialog::InsertNewItem()
{
    if (!List || !IsListEditable()) return;
    // Without a selection the copy goes to the top. With row 2 selected, the new row becomes 2 and
    // the old one moves to 3.
    const int index = std::max(GetItemIndex(), 0);
    if (List->Count() == 0) {
        AddNewItem();
        return;
    }
    if (RefuseItemPastLimit()) return;
    List->InsertCopy(index);
    listBox_->insertItem(index, QString());
    SelectIndex(index);
    List->MakeNameUnique(index);
    listBox_->item(index)->setText(Q(List->GetItem(index)->GetName()));
    ShowSelectedName();
    newItemPending_ = true;
    StartRename();
}

// index comes back as the row to select next: deleting 0 of three leaves 0, deleting 2 of three
// gives 1, and deleting the sole item gives -1.
void TKListDialog::DeleteItemAt(int& index)
{
    if (!List || index < 0 || index >= List->Count()) return;
    List->DeleteItem(index);  // the item is freed here
    delete listBox_->takeItem(index);
    if (index >= List->Count()) index = List->Count() - 1;
}

void TKListDialog::DeleteCurrentItem()
{
    int index = GetItemIndex();
    if (index < 0 || !IsListEditable()) return;
    if (!CanDelete(index)) {
        ShowCannotDeleteMessage();
        return;
    }
    DeleteItemAt(index);
    SelectIndex(index);
    listBox_->setFocus();
    ShowSelectedName();
    UpdateNameEdit();
    UpdateButtons();
}

void TKListDialog::MoveUp()
{
    const int i = GetItemIndex();
    if (!List || i <= 0 || !IsListEditable()) return;
    // The rows stay where they are and their texts are read again from the list, so the current
    // row does not change until SelectIndex follows the moved item.
    List->Move(i, i - 1);
    listBox_->item(i)->setText(Q(List->GetItem(i)->GetName()));
    listBox_->item(i - 1)->setText(Q(List->GetItem(i - 1)->GetName()));
    SelectIndex(i - 1);
}

void TKListDialog::MoveDown()
{
    const int i = GetItemIndex();
    if (!List || i < 0 || i >= List->Count() - 1 || !IsListEditable()) return;
    List->Move(i, i + 1);
    listBox_->item(i)->setText(Q(List->GetItem(i)->GetName()));
    listBox_->item(i + 1)->setText(Q(List->GetItem(i + 1)->GetName()));
    SelectIndex(i + 1);
}

// ---- Renaming in place ---------------------------------------------------------------

void TKListDialog::StartRename()
{
    const int index = GetItemIndex();
    if (!List || index < 0 || !IsListEditable()) return;
    QListWidgetItem* item = listBox_->item(index);
    tabEdit_->setText(Q(List->GetItem(index)->GetName()));
    const QRect r = listBox_->visualItemRect(item);
    // The editor spans the viewport and is at least as high as it needs to be: over a row 16 high,
    // a size hint of 21 gives 21.
    tabEdit_->setGeometry(0, r.top(), listBox_->viewport()->width(), std::max(r.height(), tabEdit_->sizeHint().height()));
    escapePressed_ = false;
    tabEdit_->show();
    tabEdit_->setFocus(Qt::OtherFocusReason);
    tabEdit_->selectAll();
    // Escape and Enter belong to the editor now.
    SetCancelRole(nullptr);
    OkButton()->setDefault(false);
}

void TKListDialog::GiveRolesBack()
{
    SetCancelRole(CancelButton());
    OkButton()->setDefault(WindowsStyleEnterKey());
}

// Closes the editor without checking or taking its text. It does nothing when no editor is open,
// so callers need not ask first.
void TKListDialog::HideEditor()
{
    if (!tabEdit_->isVisible()) return;
    hidingEditor_ = true;
    tabEdit_->hide();
    hidingEditor_ = false;
    GiveRolesBack();
}

// Called when the editor loses the focus. A hide by the dialog itself, an Escape or a missing item
// drops the text; an accepted name goes into the list; a refused one leaves the editor open with
// the focus back in it.
void TKListDialog::DoEditExit(bool hideAfter)
{
    if (!tabEdit_->isVisible()) return;
    const int index = GetItemIndex();
    if (hidingEditor_ || escapePressed_ || !List || index < 0) {
        if (hideAfter) {
            hidingEditor_ = true;
            tabEdit_->hide();
            hidingEditor_ = false;
        }
        GiveRolesBack();
        return;
    }
    // While the box of a refusal is on its way or open, the editor only keeps the focus: every
    // focus change until the user has read it (the box itself, a click on OK) is the same refusal.
    if (refusing_) {
        tabEdit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::string name;
    const TKRenameCheck check = CheckListRename(*List, index, tabEdit_->text().toStdString(), maxNameLength_, name);
    if (check != TKRenameCheck::Accepted) {
        // The editor keeps the focus until the name is valid or Escape gives the edit up.
        tabEdit_->setText(Q(name));
        tabEdit_->setFocus(Qt::OtherFocusReason);
        tabEdit_->selectAll();
        refusing_ = true;
        const TSL& message = check == TKRenameCheck::Empty ? SKListEmptyName : SKListNameNotUnique;
        // The box is opened from the event loop, after the current focus change has been dealt
        // with. refusing_ is set before that, so focus changes in between do not queue a second
        // box. Qt drops the call if the dialog is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, &message] {
                ShowMessageDialog(UIText(message), TMsgDlgType::mtError, mbOK, 0);
                refusing_ = false;
                if (tabEdit_->isVisible()) {
                    tabEdit_->setFocus(Qt::OtherFocusReason);
                    tabEdit_->selectAll();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    List->GetItem(index)->SetName(name);
    listBox_->item(index)->setText(Q(List->GetItem(index)->GetName()));
    if (hideAfter) {
        hidingEditor_ = true;
        tabEdit_->hide();
        hidingEditor_ = false;
    }
    GiveRolesBack();
}

// Runs when the focus reaches the list, as after Enter or Escape in the editor. An Escape in a new
// item's first edit deletes that item here, once the editor has closed; an existing item just
// keeps its old name.
void TKListDialog::ListEntered()
{
    if (newItemEscaped_) DeleteCurrentItem();
    newItemEscaped_ = false;
    escapePressed_ = false;
    newItemPending_ = false;
}

// Runs after the press has already moved the row. With item 1 shown, a click on row 3 shows 3 and
// stores it in previousIndex_; another click on 3 finds both equal and starts a rename.
void TKListDialog::ListClicked()
{
    // The press of this click was refused and the old row put back; without this exit the click
    // would count as one on the selected line and start a rename.
    if (moveRefused_) {
        moveRefused_ = false;
        KeepRow(previousIndex_);
        return;
    }
    const int index = GetItemIndex();
    if (!CanLeaveItem() && previousIndex_ >= 0 && index != previousIndex_) {
        listBox_->setCurrentRow(previousIndex_);
        return;
    }
    if (index == previousIndex_ && index >= 0 && renameButton_->isEnabled()) {
        StartRename();
        return;
    }
    SelectedIndex = index;
    ShowSelectedName();
    UpdateNameEdit();
    previousIndex_ = index;
}

bool TKListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabEdit_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                // Both flags must be set before setFocus, which can run DoEditExit and then
                // ListEntered before it returns.
                escapePressed_ = true;
                if (newItemPending_) newItemEscaped_ = true;
                if (List && GetItemIndex() >= 0) tabEdit_->setText(Q(List->GetItem(GetItemIndex())->GetName()));
                listBox_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                listBox_->setFocus(Qt::OtherFocusReason);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A window taking the activation for a while (a message box, a menu) does not end the
            // edit; the focus comes back to the editor.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Moving the focus to Cancel skips the check as well, so that an invalid name cannot
            // keep the user from cancelling.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                QApplication::focusWidget() != CancelButton())
                DoEditExit(true);
            if (!tabEdit_->isVisible() || escapePressed_) {
                escapePressed_ = false;
            }
            UpdateButtons();
        } else if (event->type() == QEvent::FocusIn) {
            UpdateButtons();
        }
    } else if (watched == listBox_ && event->type() == QEvent::FocusIn) {
        ListEntered();
    } else if (watched == listBox_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A press whose release a message box took left its refusal behind: a new click starts.
        moveRefused_ = false;
    }
    return TKDialog::eventFilter(watched, event);
}

// ---- Keys, OK and Cancel -------------------------------------------------------------

bool TKListDialog::FormKeyDown(QKeyEvent* event)
{
    if (TKDialog::FormKeyDown(event)) return true;
    if (tabEdit_->hasFocus()) return false;
    const QWidget* focus = QApplication::focusWidget();
    switch (event->key()) {
    case Qt::Key_F2:
        if (focus == listBox_ && renameButton_->isEnabled()) StartRename();
        return focus == listBox_;
    case Qt::Key_F11:
        if (focus == listBox_) {
            // F11 returns to the control it last came from; if there is none, or it is disabled or
            // hidden, it goes to the widget after the data panel in the focus chain.
            QWidget* target = rememberedControl_ && rememberedControl_->isEnabled() && rememberedControl_->isVisible()
                                  ? rememberedControl_
                                  : dataPanel_->nextInFocusChain();
            if (target) target->setFocus(Qt::OtherFocusReason);
        } else {
            rememberedControl_ = QApplication::focusWidget();
            listBox_->setFocus(Qt::OtherFocusReason);
        }
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int i = GetItemIndex() + (event->key() == Qt::Key_PageUp ? -1 : 1);
        if (List && i >= 0 && i < List->Count() && CanLeaveItem()) {
            SelectIndex(i);
            listBox_->setFocus();
            ShowSelectedName();
        }
        return true;
    }
    default: return false;
    }
}

bool TKListDialog::FormKeyPress(QKeyEvent* event)
{
    if (tabEdit_->hasFocus()) return false;  // the editor takes Enter, Escape and every character
    if (event->text() == "<") {
        MoveUp();
        return true;
    }
    if (event->text() == ">") {
        MoveDown();
        return true;
    }
    return TKDialog::FormKeyPress(event);
}

void TKListDialog::OkButtonClick()
{
    // The changes are in the list already, so there is nothing to copy back; the click has no
    // effect while the item shown cannot be left.
    if (!CanLeaveItem()) return;
    TKDialog::OkButtonClick();
}

void TKListDialog::RestoreList()
{
    if (snapshot_ && List) snapshot_->Restore(*List);
}

void TKListDialog::CancelButtonClick()
{
    // An edit still open is given up; the list goes back to what it was when shown.
    hidingEditor_ = true;
    // Hiding under the flag makes DoEditExit drop the text, so no name is checked or written while
    // cancelling.
    tabEdit_->hide();
    hidingEditor_ = false;
    RestoreList();
    TKDialog::CancelButtonClick();
}

void TKListDialog::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    addAction_->setText(Q(UIText(SKListAdd)));
    insertAction_->setText(Q(UIText(SKListInsert)));
    deleteAction_->setText(Q(UIText(SKListDelete)));
    renameAction_->setText(Q(UIText(SKListRename)));
    moveUpAction_->setText(Q(UIText(SKListMoveUp)));
    moveDownAction_->setText(Q(UIText(SKListMoveDown)));
    addButton_->setText(Q(UIText(SKListAdd)));
    insertButton_->setText(Q(UIText(SKListInsert)));
    deleteButton_->setText(Q(UIText(SKListDelete)));
    renameButton_->setText(Q(UIText(SKListRename)));
    upButton_->setToolTip(Q(UIText(SKListMoveUp)));
    downButton_->setToolTip(Q(UIText(SKListMoveDown)));
    if (IsButtonPanelVisible()) itemNameLabel_->setText(Q(UIText(SKListItemName)));
}

void TKListDialog::FormShow()
{
    TKDialog::FormShow();
    // Taken before FillList, whose overridable calls could already touch the items. A snapshot
    // once taken is kept: showing the dialog again does not replace it.
    if (List && !snapshot_) snapshot_ = std::make_unique<TKListSnapshot>(*List);
    FillList();
    UpdateButtons();
}
