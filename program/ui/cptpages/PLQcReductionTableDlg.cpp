/*
 * Shows a profile's layers as rows of top level and qc reduction and writes edited cells back.
 * SetProfile only keeps the reference, so Reload has to follow to fill the rows. An edit runs from
 * the grid model's dataChanged through CellEdited and FormToData to CheckTable, which stores every
 * row, and ends in OnChange.
 */
#include "PLQcReductionTableDlg.h"

#include <cmath>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

#include "MKNumbers.h"
#include "PLGeometry1D.h"
#include "PLParameters.h"

TPLQcReductionTableDlg::TPLQcReductionTableDlg(QWidget* parent) : TKTableDlg(parent)
{
    setObjectName("QcReductionTableDlg");
    Grid().CheckEmptyCells = true;
    StretchEnabled = false;
    SetToolbarVisible(false);
    SetMaxRows(-1);
    SetButtonPanelVisible(false);
    TKTableGrid& g = Grid();
    const TPLParameters& p = ProductParameters();
    g.SetColumnCount(2);
    g.SetColumnFromParameter(1, p, "TopLevel", false, false, false, false);
    g.SetColumnFromParameter(2, p, "QcReduction", false, false, false, false);
    // Caption and unit on three lines ("Top", "Level", "[m R.L.]"), each column at least as wide
    // as its heading and its numbers.
    const auto twoLines = [](std::string Caption) {
        // "Top Level" becomes "Top@Level". Only the first blank is replaced, and a caption of one
        // word stays as it is.
        const std::size_t blank = Caption.find(' ');
        if (blank != std::string::npos)
            Caption[blank] = '@';
        return Caption;
    };
    SetColumnHeading(1, twoLines(p.GetCaption("TopLevel", 1)), p.GetUnit("TopLevel", 1), 8, 55, 3);
    SetColumnHeading(2, twoLines(p.GetCaption("QcReduction", 1)), p.GetUnit("QcReduction", 1), 6, 70, 3);
    g.Column(1).ReadOnly = true;
    TableTopGrid()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(TableTopGrid()->model(), &QAbstractItemModel::dataChanged, this, [this] { CellEdited(); });
}

void TPLQcReductionTableDlg::SetProfile(TPLGeometry1D* Profile)
{
    profile_ = Profile;
}

void TPLQcReductionTableDlg::Reload()
{
    FillTable();
    RefreshTable();
}

void TPLQcReductionTableDlg::FillTable()
{
    TKTableGrid& g = Grid();
    if (!profile_) {
        g.SetRowCount(0);
        return;
    }
    const TPLParameters& p = ProductParameters();
    const int n = profile_->GetLayerCount();
    g.SetRowCount(n);
    const char sep = GetDecimalSeparator();
    for (int i = 0; i < n; ++i) {
        // Grid columns and rows count from 1, the profile's layers from 0.
        g.SetCell(1, i + 1, FloatToStrF(profile_->GetTopLevel(i), ffFixed, 18, p.GetDecimals("TopLevel"), sep));
        g.SetCell(2, i + 1, FloatToStrF(profile_->GetQcReduction(i), ffFixed, 18, p.GetDecimals("QcReduction"), sep));
        g.SetCellEditable(1, i + 1, false);
    }
}

void TPLQcReductionTableDlg::CheckTable()
{
    TKTableDlg::CheckTable();
    if (!profile_)
        return;
    TKTableGrid& g = Grid();
    if (profile_->GetLayerCount() != g.RowCount())
        profile_->SetLayerCount(g.RowCount());
    for (int r = 1; r <= g.RowCount(); ++r) {
        g.CheckCellValue(1, r, true);
        g.CheckCellValue(2, r, true);
        // A level of -1.2344 is shown and read back as -1.234, so it is replaced; a level of
        // -1.234 differs by less than the tolerance and is not set again.
        const double top = g.GetCellFloat(1, r);
        // The shown three decimals; a level that rounds to itself stays untouched.
        if (std::fabs(profile_->GetTopLevel(r - 1) - top) > 1e-9)
            profile_->SetTopLevel(r - 1, top);
        profile_->SetQcReduction(r - 1, g.GetCellFloat(2, r));
    }
}

void TPLQcReductionTableDlg::FormToData()
{
    TKTableDlg::FormToData();
    CheckTable();
}

// Without an OnChange handler an edit is not stored here; it waits for a call of FormToData. While
// storing_ is set, changes that the checks themselves make in the grid do not start a second
// round.
void TPLQcReductionTableDlg::CellEdited()
{
    if (storing_ || !OnChange)
        return;
    storing_ = true;
    try {
        FormToData();
    } catch (const EKTableError&) {
        // An empty cell stays until the user fills it; the page's check reports it.
    }
    // Reached after a table error too, so the next edit is handled again and OnChange is called in
    // both cases.
    storing_ = false;
    OnChange(*this);
}
