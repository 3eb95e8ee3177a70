// The modal dialog that edits a named list of model objects: the names in a list box at the
// left with buttons to add, insert, delete and rename items (and to move them up and down), and
// at the right an empty data panel in which a descendant puts the editors of the selected item.
//
// Names are kept trimmed, non-empty, at most 25 characters and unique; an item is renamed in
// place, in an edit laid over its line (F2, the Rename button, a double click or a click on the
// selected line). The list is changed in place while the dialog is open; Cancel gives it back as
// it was when the dialog was shown. A descendant can show its list for viewing only
// (IsListEditable).
#pragma once

#include <memory>
#include <string>

#include "MKDialog.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class TKList;
class TKListSnapshot;

class TKListDialog : public TKDialog {
public:
    explicit TKListDialog(QWidget* parent = nullptr);
    ~TKListDialog() override;

    // The list being edited (not owned); set by the descendant before the dialog is shown.
    TKList* List = nullptr;
    // The item selected when the list box is filled.
    int SelectedIndex = 0;
    // Message shown when CanDelete refuses (nothing shown when empty).
    std::string CannotDeleteText;

    QWidget* DataPanel() const { return dataPanel_; }
    QListWidget* TabListBox() const { return listBox_; }
    QLineEdit* TabEdit() const { return tabEdit_; }
    QPushButton* TabAddButton() const { return addButton_; }
    QPushButton* TabInsertButton() const { return insertButton_; }
    QPushButton* TabDeleteButton() const { return deleteButton_; }
    QPushButton* TabRenameButton() const { return renameButton_; }
    void SetMaxNameLength(int value);
    int MaxNameLength() const { return maxNameLength_; }

    // ---- Operations descendants may override ------------------------------------------
    virtual void ShowSelectedName() {}
    virtual void UpdateNameEdit() {}
    virtual void UpdateButtons();
    virtual void AddNewItem();
    virtual void InsertNewItem();
    virtual void DeleteItemAt(int& index);
    virtual void DeleteCurrentItem();
    virtual void FillList();
    virtual bool NameExists(const std::string& name) const;
    virtual bool CanDelete(int) { return true; }
    virtual void ShowCannotDeleteMessage();
    // Whether the item shown may be left (a table of it that refuses says why when its grid is
    // left, and answers false here without a second word). A click, a key or a current row
    // moved any other way is put back on the item shown while it answers false.
    virtual bool CanLeaveItem() { return true; }
    // Whether the list may be changed at all: a descendant that shows a list for viewing only
    // answers false, and then no action adds, inserts, deletes, renames or moves an item (the
    // buttons, the menu, F2, a click on the selected line, "<" and ">"); selecting still works.
    virtual bool IsListEditable() const { return true; }

    int GetItemIndex() const;
    void SelectIndex(int index);
    void StartRename();
    // Ends the in-place edit: the name is checked and taken, or an error box keeps the focus.
    void DoEditExit(bool hideAfter);
    void MoveUp();
    void MoveDown();

    void SetLanguageTexts() override;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    bool FormKeyPress(QKeyEvent* event) override;
    void OkButtonClick() override;
    void CancelButtonClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A list at its count limit takes no further item: the limit is said, true.
    bool RefuseItemPastLimit();
    void HideEditor();
    void GiveRolesBack();
    void ListClicked();
    void ListEntered();
    // The list's current row moved to Row: back to the item shown while it cannot be left.
    void CurrentRowMoved(int Row);
    // The current row and the highlight on Row, without telling the list's listeners.
    void KeepRow(int Row);
    void RestoreList();

    QWidget* dataPanel_ = nullptr;
    QGroupBox* tabGroupBox_ = nullptr;
    QLabel* itemNameLabel_ = nullptr;
    QListWidget* listBox_ = nullptr;
    QLineEdit* tabEdit_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QToolButton* upButton_ = nullptr;
    QToolButton* downButton_ = nullptr;
    QAction* addAction_ = nullptr;
    QAction* insertAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* renameAction_ = nullptr;
    QAction* moveUpAction_ = nullptr;
    QAction* moveDownAction_ = nullptr;
    std::unique_ptr<TKListSnapshot> snapshot_;
    int previousIndex_ = -1;
    int maxNameLength_ = 25;
    bool escapePressed_ = false;
    bool hidingEditor_ = false;
    bool newItemPending_ = false;
    bool newItemEscaped_ = false;
    bool refusing_ = false;
    // SelectIndex or FillList moves the row: no check.
    bool selecting_ = false;
    // A move was put back since the last press: the click that made it does nothing more.
    bool moveRefused_ = false;
    QWidget* rememberedControl_ = nullptr;
};
