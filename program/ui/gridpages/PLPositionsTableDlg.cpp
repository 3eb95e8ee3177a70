/*
 * Edits the project's foundation plan, with the shared plan functions moving data between grid and
 * project. FillTable rebuilds columns and rows, whereas activating the window renews just the
 * drop-down lists, so unsaved cell edits are not reloaded.
 */
#include "PLPositionsTableDlg.h"

#include <QEvent>

#include "MKTableGrid.h"
#include "PLGlobals.h"
#include "PLGridPageRules.h"
#include "PLGridPagesStrings.h"

TPLPositionsTableDlg::TPLPositionsTableDlg(QWidget* Parent) : TPLGridPage(Parent)
{
    setObjectName("PLPositionsTableDlg");
    SetEditButtonsVisible(false);
    Grid().SetColumnCount(fpCount);
    SetLanguageTexts();
}

void TPLPositionsTableDlg::SetLanguageTexts()
{
    TPLGridPage::SetLanguageTexts();
    setWindowTitle(QString::fromStdString(UIText(SPLPositionsCaption)));
}

void TPLPositionsTableDlg::FillTable()
{
    if (!project_) {
        Grid().SetRowCount(0);
        return;
    }
    SetupFoundationPlanColumns(Grid(), *project_, GetInterfaceLanguage());
    FillFoundationPlanGrid(Grid(), *project_);
    const int w = 100;
    // The angle column gets 50, the others 75.
    for (int c = 1; c <= fpCount; ++c)
        FitColumn(c, c == fpAngle ? w / 2 : 3 * w / 4);
}

void TPLPositionsTableDlg::FormActivate()
{
    if (!project_)
        return;
    RefreshFoundationPlanLists(Grid(), *project_);
}

void TPLPositionsTableDlg::changeEvent(QEvent* Event)
{
    TPLGridPage::changeEvent(Event);
    // The event also comes when the window loses activation; only gaining it refreshes the lists.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TPLPositionsTableDlg::InitNewRow()
{
    // Only a sole row gets the starting values here.
    if (Grid().RowCount() == 1)
        InitFoundationPlanRow(Grid(), 1);
}

void TPLPositionsTableDlg::StoreTable()
{
    StoreFoundationPlanGrid(Grid(), *project_);
}

void TPLPositionsTableDlg::ShowCurrentCell()
{
    const int row = CurrentRow();
    // A lone row without a name is initialised; a lone named row stays as it is, having no other
    // name to clash with.
    if (row == 1 && Grid().RowCount() == 1 && Grid().Cell(fpName, 1).empty())
        InitFoundationPlanRow(Grid(), 1);
    else if (row > 1 || Grid().RowCount() > 1)
        Grid().MakeNameUnique(fpName, row);
    RowChanged(row);
}

void TPLPositionsTableDlg::CellEdited(int Column, int Row)
{
    if (Column == fpName)
        Grid().MakeNameUnique(fpName, Row);
    RowChanged(Row);
}
