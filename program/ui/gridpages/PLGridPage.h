// The base of the input editor's grid pages: a table dialog embedded as a page (no button row,
// no frame, no automatic width, no stretched column), bound to the project before every load.
//
// DataToForm fills the table (FillTable) and applies the rule for the current row; CheckTable
// checks the cells and stores them into the model (derived pages: StoreTable); FormToData stores
// unless the cells fail a check, which ValidateInput has shown to the user already. The current
// cell moving to another row runs ShowCurrentCell; a cell the user changed runs CellEdited.
#pragma once

#include "MKTableDlg.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class TPLGlobals;

// A table dialog made a page of the input editor: no button row, no frame, no size grip, no
// automatic width, no stretched column, headings centred and wrapped.
void EmbedTableAsPage(TKTableDlg& Table);

class TPLGridPage : public TKTableDlg, public TPLInputPageBinding {
public:
    explicit TPLGridPage(QWidget* Parent = nullptr);
    ~TPLGridPage() override;

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    TPLGlobals* Project() const { return project_; }

    void DataToForm() override;
    void FormToData() override;
    void CheckTable() override;
    void FormShow() override;

protected:
    // The model into the cells (columns set up by the derived page).
    virtual void StoreTable() = 0;
    // Before the table checks: rows the page drops rather than checks (blank rows); the number
    // of rows dropped.
    virtual int DropEmptyRows() { return 0; }
    // The current cell is on a row it was not on before (the new-row rule).
    virtual void ShowCurrentCell() {}
    // The user changed a cell (an edit ended, a drop-down value was chosen).
    virtual void CellEdited(int /*Column*/, int /*Row*/) {}
    // The table redrawn from the grid's cells, keeping the current cell.
    void Redraw();
    // Adds a tool button after the table tool bar's own.
    QAction* AddToolButton(const QIcon& Icon, const char* Name);
    bool Loading() const { return loading_ > 0; }
    // The row's cells were changed in the grid: the view shows them again.
    void RowChanged(int Row);
    // The column as wide as its heading lines and cells (with a margin), at least MinWidth.
    void FitColumn(int Column, int MinWidth);
    // Columns together wider than the view give up width, each as far as its longest heading word
    // or cell allows and in proportion to what it can spare, so that every column stands in view
    // (the headings wrap); the widths the page gave are kept in the grid for when there is room.
    void FitColumnsToView();
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    // Small pictures drawn for the extra tool buttons: 0 a grid of piles, 1 a pile with its values.
    static QIcon DrawnIcon(int Kind);

    TPLGlobals* project_ = nullptr;
    TPLModel model_ = TPLModel::BearingPiles;

private:
    void CurrentChanged(int Row);
    int loading_ = 0;
    int lastRow_ = 0;
    bool inRule_ = false;
};
