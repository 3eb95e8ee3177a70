// The base of every modal dialog that edits a list of records as a grid.
//
// The grid (a QTableView over the dialog's TKTableGrid) has a vertical tool bar (insert, add and
// delete row; cut, copy, copy with headers, paste), optional tabs that switch it between pages,
// a description per column of what a cell may hold (TKTableGrid), row limits, a view-only mode,
// an optional row-number column and name column, and the checks of TKTableGrid after every edit
// or paste and before OK and a tab change. A derived dialog sets its columns and fills the cells
// in FillTable, and stores them in its CheckTable override (after the inherited checks) or its
// FormToData.
#pragma once

#include <string>
#include <vector>

#include "MKDialog.h"
#include "MKDialogTypes.h"
#include "MKTableGrid.h"
#include "MKUtils.h"

class QAction;
class QTabBar;
class QTableView;
class QToolBar;
class TKTableModel;

class TKTableDlg : public TKDialog {
public:
    explicit TKTableDlg(QWidget* parent = nullptr);
    ~TKTableDlg() override;

    TKTableGrid& Grid() { return grid_; }
    const TKTableGrid& Grid() const { return grid_; }
    QTableView* TableTopGrid() const { return view_; }
    QTabBar* TableTabControl() const { return tabs_; }
    QToolBar* TableToolbar() const { return toolbar_; }
    QAction* InsertRowAction() const { return insertRow_; }
    QAction* AddRowAction() const { return addRow_; }
    QAction* DeleteRowAction() const { return deleteRow_; }
    QAction* CutAction() const { return cut_; }
    QAction* CopyAction() const { return copy_; }
    QAction* CopyWithHeadersAction() const { return copyWithHeaders_; }
    QAction* PasteAction() const { return paste_; }

    // ---- Settings ------------------------------------------------------------------------
    bool AutoWidth = true;
    bool DescendingRowNumbers = false;
    bool StretchEnabled = true;
    int StretchTarget = 0;  // 0: the last visible column
    std::string DeleteRefusalMessage;
    int SelectedTab = -1;
    int PastedRowCount = 0;
    bool Pasting = false;
    bool PasteSkipsFirstField = false;

    int MinRows() const { return minRows_; }
    int MaxRows() const { return maxRows_; }
    void SetMinRows(int value);
    void SetMaxRows(int value);  // -1: no row can be added
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    void SetRowNumberColumn(bool value) { grid_.RowNumberColumn = value; }
    void SetTabsVisible(bool value);
    void SetToolbarVisible(bool value);
    void SetTableEnabled(bool value);
    void SetEditButtonsVisible(bool value);
    void SetCopyButtonVisible(bool value);
    void SetCopyWithHeadersVisible(bool value);
    bool RowButtonsVisible() const;

    // Caption split at "@" into up to three lines, Lines of them shown (the unit line counted);
    // the width fits Digits digits, every line and the unit, at least MinWidth.
    void SetColumnHeading(int column, const std::string& caption, const std::string& unit, int digits, int minWidth,
                          int lines);
    void SetColumnWidth(int column, int width);
    void SetColumnVisible(int column, bool visible);
    // Columns and rows changed in the grid: the view follows.
    void RefreshTable();

    int GetTabIndex() const;
    void SetTabIndex(int index);
    int GetTableWidth() const;

    // ---- Rows --------------------------------------------------------------------------
    int CurrentRow() const;     // from 1, 0 for none
    int CurrentColumn() const;  // grid column, 0 for none
    void SetCurrentCell(int column, int row);
    virtual void AddRow();
    virtual void InsertRowAt(int row);
    virtual void InsertRow();
    virtual void DeleteRows();
    virtual void BeforeDeleteRows(const std::vector<int>&) {}
    virtual void AfterDeleteRows(const std::vector<int>&) {}
    virtual bool CanDeleteRow(int row);
    virtual void InitNewRow() {}
    virtual void NumberRows();
    virtual void UpdateToolButtons();
    // Leaving the grid deletes a blank current row while there are more rows than MinRows.
    void TableTopGridExit();

    // ---- Clipboard ---------------------------------------------------------------------
    struct TBlock {
        int FirstColumn = 0, FirstRow = 0, LastColumn = 0, LastRow = 0;  // visible column numbers
    };
    TBlock GetSelectionRect() const;
    bool HasSelection() const;
    virtual void CopyToClipboard(const TBlock& block, bool withHeadings);
    virtual void Cut();
    virtual void Paste();
    virtual void PasteAt(int column, int row);
    virtual void GetColumnHeading(int column, std::string& text) const;
    virtual void GetCellText(int row, int column, std::string& text) const;
    virtual void SetCellText(int row, int column, const std::string& text);

    // ---- Checks ------------------------------------------------------------------------
    // Fills the grid for the current tab (columns, headings, rows).
    virtual void FillTable() = 0;
    // The table checks; EKTableError at the first problem. Derived dialogs run the inherited
    // checks first and then store the cells.
    virtual void CheckTable();
    // The numeric edits, then (unless read-only) CheckTable with its message as a warning.
    bool ValidateInput() override;
    // A cell's edit has ended: the cell check and the mask, errors shown.
    virtual void TableTopGridEndCellEdit(int column, int row);
    // Whether the last ended cell edit was refused (its value is kept in the cell only).
    bool CellEditRefused() const { return cellRefused_; }
    // The current cell holds a typed or pasted value that was refused: it takes the value it
    // held before (an open editor is closed without storing). Escape in the grid does this;
    // false when the current cell holds no refused value.
    virtual bool RestoreRefusedCell();
    // A cell's own background colour ($00BBGGRR; the cell then shows no text) and hint, where a
    // dialog gives them.
    virtual bool GetCellColor(int /*column*/, int /*row*/, TColor& /*color*/) const { return false; }
    virtual std::string GetCellHint(int /*column*/, int /*row*/) const { return {}; }
    // The view shows the cell afresh (after a colour or text set from outside the grid).
    void RefreshCell(int column, int row);

    void SetLanguageTexts() override;
    void FormShow() override;
    // Return and Enter in a cell's editor end the edit (the value stored, the editor closed, the
    // cell current), in a drop-down cell as in a text cell; they do not move on or press the
    // default button then. In an open drop-down list the list takes the key first.
    bool FormKeyDown(QKeyEvent* event) override;
    bool FormKeyPress(QKeyEvent* event) override;
    void OkButtonClick() override;

protected:
    void changeEvent(QEvent* event) override;
    // A refusal of the user's edit, shown at once as an error (a cell's value, the layer order
    // when the table is left).
    void ShowRefusal(const std::exception& e);
    // A failed check before OK, a tab change or leaving the page: the failed cell focused and
    // the message shown, unless it repeats the refusal the same gesture has just shown.
    void ShowCheckFailure(const std::exception& e, TMsgDlgType type);

private:
    friend class TKTableModel;
    void TabChanged(int index);
    void ResetModel();
    void FocusFailedCell();
    void AdjustWidthToColumns();
    void ApplyStretch();
    template <class F> void Guarded(F&& action);
    // The cell editor the key being previewed goes to (or the focus, outside a preview), also
    // from its open drop-down list, else null; Popup tells whether it goes to the open list.
    QWidget* FocusedCellEditor(bool& Popup) const;
    void EndCellEdit(QWidget* Editor);

    TKTableGrid grid_;
    TKTableModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QAction* insertRow_ = nullptr;
    QAction* addRow_ = nullptr;
    QAction* deleteRow_ = nullptr;
    QAction* spacer_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* copyWithHeaders_ = nullptr;
    QAction* paste_ = nullptr;
    int minRows_ = 0;
    int maxRows_ = -1;
    bool readOnly_ = false;
    bool editButtonsVisible_ = false;
    bool copyWithHeadersVisible_ = false;
    int currentTab_ = -1;
    bool cellRefused_ = false;
    std::string shownRefusal_;
    bool changingTab_ = false;
};
