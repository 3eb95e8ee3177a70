/*
 * Shows a CPT's rows and ground level in an editable grid and hands them back on OK. SetCPT makes
 * the working copy and has to run before the dialog is shown; FormShow then lays out the columns
 * to suit that copy and FillTable writes its rows into the grid. CheckTable goes the other way and
 * rebuilds the copy from the cells, ValidateInput judges the copy, and OkButtonClick moves its
 * contents to the caller's CPT. The grid column numbers from the small column methods tie these
 * steps together.
 */
#include "PLCPTEditDlg.h"

#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "MKCPTData.h"
#include "MKDialogTypes.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "PLCPTPagesStrings.h"
#include "PLParameters.h"

namespace {

// A value equal to its column's void is no measurement: its cell stays empty.
std::string CellText(double Value, double Void, int Decimals)
{
    if (!TKCPTData::IsValidValue(Value, Void)) return {};
    return FloatToStrF(Value, ffFixed, 18, Decimals, GetDecimalSeparator());
}

} // namespace

TPLCPTEditDlg::TPLCPTEditDlg(QWidget* parent) : TKTableDlg(parent)
{
    setObjectName("CPTEditDlg");
    setWindowTitle(QString::fromStdString(UIText(SPLEditCPTValuesCaption)));
    resize(662, 404);
    Grid().CheckEmptyCells = true;
    StretchEnabled = false;
    SetMinRows(2);
    SetMaxRows(0);
    SetRowNumberColumn(true);

    GroundLevelPanel = new QWidget(ClientPanel());
    GroundLevelPanel->setObjectName("GroundLevelPanel");
    auto* row = new QHBoxLayout(GroundLevelPanel);
    row->setContentsMargins(0, 0, 0, 4);
    groundLabel_ = new QLabel(QString::fromStdString(UIText(SPLGroundlevelLabel)), GroundLevelPanel);
    GroundLevelNumEdit = new TNumEdit(GroundLevelPanel);
    GroundLevelNumEdit->setObjectName("GroundLevelNumEdit");
    GroundLevelNumEdit->SetRange(AsFixed, -99999999.999, 99999999.999, 13, 3);
    groundLabel_->setBuddy(GroundLevelNumEdit);
    groundUnit_ = new QLabel("[m]", GroundLevelPanel);
    row->addWidget(groundLabel_);
    row->addWidget(GroundLevelNumEdit);
    row->addWidget(groundUnit_);
    row->addStretch(1);
    if (auto* box = qobject_cast<QBoxLayout*>(ClientPanel()->layout()))
        box->insertWidget(0, GroundLevelPanel);
    // Stays hidden until FormShow finds a ground level that differs from the first row; its
    // visibility later tells CheckTable where the ground level comes from.
    GroundLevelPanel->hide();
}

TPLCPTEditDlg::~TPLCPTEditDlg() = default;

void TPLCPTEditDlg::SetCPT(TKCPTData* CPT)
{
    // The caller's CPT is only pointed at and must outlive the dialog, while the copy belongs to
    // the dialog. With null there is no copy, and the other methods then skip their work on the
    // data.
    cpt_ = CPT;
    copy_ = CPT ? TKCPTData::CreateCopy(CPT) : nullptr;
}

int TPLCPTEditDlg::FrictionColumn() const
{
    // The grid number is the data column plus one, because grid column 1 holds the row numbers:
    // friction is data column 3 and so grid column 4. 0 means absent, which FillTable and
    // CheckTable test before they touch a cell.
    return copy_ && copy_->GetColumnCount() > 2 ? 4 : 0;
}

int TPLCPTEditDlg::WaterPressureColumn() const
{
    return copy_ && copy_->GetColumnCount() > 3 ? 5 : 0;
}

int TPLCPTEditDlg::FrictionNumberColumn() const
{
    return copy_ && copy_->GetColumnCount() > 4 ? 6 : 0;
}

void TPLCPTEditDlg::BuildColumns()
{
    // Between two and five data columns are laid out. A CPT with 4 gives a grid of 5: row number,
    // level, qc, friction and water pressure. The order of the names below must match the numbers
    // returned by LevelColumn, QcColumn and the others.
    const int columns = copy_ ? std::clamp(copy_->GetColumnCount(), 2, 5) : 2;
    TKTableGrid& g = Grid();
    g.SetColumnCount(1 + columns);
    g.Column(1).Caption = "";
    g.Column(1).Width = 40;
    const TPLParameters& p = ProductParameters();
    const char* names[] = {"CPTDepth", "sQc", "sRw", "sWs", "sFrict"};
    for (int k = 0; k < columns; ++k) {
        const int c = 2 + k;
        const bool level = k == 0;
        g.SetColumnFromParameter(c, p, names[k], level, level, level, k == 2);
        TKTableColumn& col = g.Column(c);
        col.Caption = level ? UIText(SPLLevelHeading) + "\n" + p.GetUnitInBrackets("Depth", 1)
                            : p.GetCaption(names[k], 1) + "\n" + p.GetUnitInBrackets(names[k], 1);
        col.Width = 92;
        // An empty value cell stands for no measurement (the column's void); a level is required.
        col.EmptyAllowed = !level;
        if (k == 2)
            col.Visible = false; // friction: kept for every row, never shown
    }
    TableTopGrid()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void TPLCPTEditDlg::FormShow()
{
    // The columns come before the base class's part. The width is noted before that part and put
    // back after it, so only the height can change there.
    BuildColumns();
    const QSize designed = size();
    TKTableDlg::FormShow();
    resize(designed.width(), height());
    // The ground level gets its own edit only if it is valid and lies more than 0.00001 from the
    // first level. With a ground level of 0.50 and a first level of 0.20 the panel shows; with
    // both at 0.50 it stays hidden and the ground level follows the first row.
    const bool differs = copy_ && copy_->GetRowCount() > 0 &&
                         TKCPTData::IsValidValue(copy_->GroundLevel, CPTVoidValue) &&
                         std::fabs(copy_->GroundLevel - copy_->GetLevel(1)) > 1e-5;
    GroundLevelPanel->setVisible(differs);
    if (differs)
        GroundLevelNumEdit->SetValue(copy_->GroundLevel);
    SetEditButtonsVisible(true);
    SetCopyButtonVisible(true);
}

void TPLCPTEditDlg::FillTable()
{
    if (!copy_)
        return;
    TKTableGrid& g = Grid();
    const TPLParameters& p = ProductParameters();
    const int rows = copy_->GetRowCount();
    g.SetRowCount(rows);
    const int decimals[] = {p.GetDecimals("CPTDepth"), p.GetDecimals("sQc"), p.GetDecimals("sRw"),
                            p.GetDecimals("sWs"), p.GetDecimals("sFrict")};
    for (int r = 1; r <= rows; ++r) {
        g.SetCell(LevelColumn(), r, CellText(copy_->GetLevel(r), copy_->LevelVoid, decimals[0]));
        g.SetCell(QcColumn(), r, CellText(copy_->GetQc(r), copy_->QcVoid, decimals[1]));
        if (FrictionColumn())
            g.SetCell(FrictionColumn(), r, CellText(copy_->GetFriction(r), copy_->FrictionVoid, decimals[2]));
        if (WaterPressureColumn())
            g.SetCell(WaterPressureColumn(), r,
                      CellText(copy_->GetWaterPressure(r), copy_->WaterPressureVoid, decimals[3]));
        // The friction number is calculated for each row here, not read from the stored value, and
        // it is this result that CheckTable later puts into the copy.
        if (FrictionNumberColumn())
            g.SetCell(FrictionNumberColumn(), r,
                      CellText(copy_->CalcFrictionNumber(r), copy_->FrictionNumberVoid, decimals[4]));
    }
}

void TPLCPTEditDlg::CheckTable()
{
    TKTableDlg::CheckTable();
    if (!copy_)
        return;
    const TKTableGrid& g = Grid();
    // A column the CPT does not have gives 0; an empty cell gives its column's void (a row the
    // user added has no friction: it gets the void friction).
    const auto value = [&](int column, int row, double Void) {
        if (column <= 0) return 0.0;
        return g.Cell(column, row).empty() ? Void : g.GetCellFloat(column, row);
    };
    // The copy is rebuilt from nothing, so rows added, removed or moved in the grid need no
    // tracking. The cells are the only source of the rows, which is why the hidden friction column
    // has to be filled as well.
    copy_->ClearRows();
    for (int r = 1; r <= g.RowCount(); ++r)
        copy_->AddRow(value(LevelColumn(), r, copy_->LevelVoid), value(QcColumn(), r, copy_->QcVoid),
                      value(FrictionColumn(), r, copy_->FrictionVoid),
                      value(WaterPressureColumn(), r, copy_->WaterPressureVoid),
                      value(FrictionNumberColumn(), r, copy_->FrictionNumberVoid));
    // isVisibleTo asks whether the panel itself was hidden, whether or not the dialog is on
    // screen. Without the panel the ground level moves along with an edited first level; with no
    // rows it keeps its value.
    if (GroundLevelPanel->isVisibleTo(this))
        copy_->GroundLevel = GroundLevelNumEdit->Value();
    else if (copy_->GetRowCount() > 0)
        copy_->GroundLevel = copy_->GetLevel(1);
}

bool TPLCPTEditDlg::ValidateInput()
{
    if (!TKTableDlg::ValidateInput())
        return false;
    // Reads the copy and not the grid, so CheckTable must have written the table before this. A
    // first level of 1.20 with a ground level of 1.00 is refused; equal levels pass.
    if (copy_ && copy_->GetRowCount() > 0 && copy_->GetLevel(1) > copy_->GroundLevel) {
        ShowMessageDialog(UIText(SPLGroundLevelTooLow), TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}

void TPLCPTEditDlg::OkButtonClick()
{
    // The base class decides first whether the dialog closes. Any result but mrOk returns before
    // the caller's CPT is touched, so a refused OK changes nothing there.
    TKTableDlg::OkButtonClick();
    if (ModalResult() != mrOk || !cpt_ || !copy_)
        return;
    // The rows are replaced inside the existing object, so pointers to the CPT held elsewhere stay
    // valid.
    cpt_->ClearRows();
    for (int r = 1; r <= copy_->GetRowCount(); ++r) {
        const TCPTRec& row = copy_->GetRow(r);
        cpt_->AddRow(row.Level, row.Qc, row.Friction, row.WaterPressure, row.FrictionNumber);
    }
    cpt_->GroundLevel = copy_->GroundLevel;
}
