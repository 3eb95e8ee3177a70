/*
 * Edits the points of one borderline in a grid and writes them back into a borrowed rule. SetRule
 * only stores the pointer, so FillTable has to follow before the grid shows that rule. A finished
 * cell edit writes a single point, while FocusChanged notices when the focus leaves the grid and
 * lets GridLeft check and store all rows. OnChange is called only after that check has passed.
 */
#include "MKCPTSoilTypeTableDlg.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include "MKCPTSoilType.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKSondixParameters.h"
#include "MKStrings.h"
#include "MKWindowUtils.h"

namespace {

// Grid columns count from 1, so the empty first entry lets a column number serve directly as the
// index.
const char* const kParameter[3] = {"", "FrictionRatio", "CPTResistance"};

}  // namespace

TKCPTSoilTypeTableDlg::TKCPTSoilTypeTableDlg(QWidget* parent) : TKTableDlg(parent)
{
    setObjectName("KCPTSoilTypeTableDlg");
    SetButtonPanelVisible(false);
    setSizeGripEnabled(false);
    SetToolbarVisible(true);
    SetEditButtonsVisible(false);
    SetMinRows(2);
    SetMaxRows(10);
    AutoWidth = false;
    StretchEnabled = false;
    SetupColumns();
    // This has to follow SetupColumns, because the minimum size is measured from the captions set
    // there.
    KeepRowsAndColumnsInView();
    // An open cell editor is a child widget with its own focus, so the application-wide signal is
    // used to tell a move within the grid from leaving it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
}

TKCPTSoilTypeTableDlg::~TKCPTSoilTypeTableDlg()
{
    // The handler reads this object's members, and the focus can still move while the child
    // widgets are destroyed.
    disconnect(qApp, nullptr, this, nullptr);
}

void TKCPTSoilTypeTableDlg::SetupColumns()
{
    TKTableGrid& g = Grid();
    g.SetColumnCount(2);
    if (!SondixParametersCreated()) return;
    const TKSondixParameters& p = SondixParameters();
    const int language = GetInterfaceLanguage();
    for (int c = 1; c <= 2; ++c) {
        g.SetColumnFromParameter(c, p, kParameter[c], true, true, false, false);
        g.Column(c).Decimals = 3;
        g.Column(c).Caption = p.GetDisplayCaption(kParameter[c], language) + "\n" + p.GetUnitInBrackets(kParameter[c], language);
        SetColumnWidth(c, 110);
    }
}

void TKCPTSoilTypeTableDlg::SetRule(TKCPTSoilType* rule)
{
    rule_ = rule;
}

void TKCPTSoilTypeTableDlg::FormShow()
{
    TKTableDlg::FormShow();
    SetEditButtonsVisible(false);
}

int TKCPTSoilTypeTableDlg::HeadingWidth(int column) const
{
    // The caption is measured line by line, as the unit stands on a line of its own. With a widest
    // line of 80 pixels the column needs 94.
    const QFontMetrics metrics = TableTopGrid()->horizontalHeader()->fontMetrics();
    int w = 0;
    for (const QString& line : QString::fromStdString(Grid().Column(column).Caption).split('\n'))
        w = std::max(w, metrics.horizontalAdvance(line) + 14);
    return w;
}

void TKCPTSoilTypeTableDlg::KeepRowsAndColumnsInView()
{
    QTableView* view = TableTopGrid();
    const int frame = 2 * view->frameWidth();
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int headingLines = 2;
    const int heading = headingLines * view->horizontalHeader()->fontMetrics().height() + 10;
    const int rows = 3 * view->verticalHeader()->defaultSectionSize();
    view->setMinimumSize(frame + HeadingWidth(1) + HeadingWidth(2) + scrollBar, frame + heading + rows);
}

void TKCPTSoilTypeTableDlg::AfterShow()
{
    TKTableDlg::AfterShow();
    // Four tenths of the grid for the friction ratio, the rest for qc; never narrower than a heading.
    auto heading = [this](int c) { return HeadingWidth(c); };
    const int width = std::max(heading(1) + heading(2), TableTopGrid()->viewport()->width());
    // With a width of 300 and headings of 90 and 110, the columns become 120 and 180. With a width
    // of 200, four tenths would be 80, so the first heading's 90 wins and 110 is left.
    const int first = std::max(heading(1), static_cast<int>(0.4 * width + 0.5));
    SetColumnWidth(1, first);
    SetColumnWidth(2, std::max(heading(2), width - first));
}

void TKCPTSoilTypeTableDlg::FillTable()
{
    TKTableGrid& g = Grid();
    if (!rule_) {
        g.SetRowCount(0);
    } else {
        // The stored count is limited to what a rule can hold before it is used as an index.
        const int rows = std::clamp(static_cast<int>(rule_->PointsCount), 0, TKCPTSoilType::kMaxPoints);
        g.SetRowCount(rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 2; ++c)
                g.SetCell(c, r, SondixParametersCreated() ? Trim(SondixParameters().FormatValue(kParameter[c], rule_->GetPoint(c, r)))
                                                          : FloatToStrF(rule_->GetPoint(c, r), ffFixed, 12, 3, GetDecimalSeparator()));
    }
    RefreshTable();
    UpdateToolButtons();
}

void TKCPTSoilTypeTableDlg::CheckTable()
{
    TableValid = true;
    try {
        TKTableDlg::CheckTable();
    } catch (const EKTableError& e) {
        // The rule is left untouched by a failed check, and GridLeft reads this flag to decide
        // whether to report a change.
        TableValid = false;
        ShowMessageDialog(e.what(), TMsgDlgType::mtWarning, mbOK, 0);
        return;
    }
    if (!rule_) return;
    const TKTableGrid& g = Grid();
    rule_->PointsCount = std::min(g.RowCount(), TKCPTSoilType::kMaxPoints);
    for (int r = 1; r <= rule_->PointsCount; ++r)
        for (int c = 1; c <= 2; ++c) rule_->SetPoint(c, r, g.GetCellFloat(c, r));
}

bool TKCPTSoilTypeTableDlg::Passes()
{
    try {
        // The base version is called by name, since this class's own CheckTable would show a
        // message and store the rows.
        TKTableDlg::CheckTable();
    } catch (const EKTableError&) {
        return false;
    }
    return true;
}

void TKCPTSoilTypeTableDlg::TableTopGridEndCellEdit(int column, int row)
{
    TKTableGrid& g = Grid();
    double value = 0;
    if (!TryStrToFloatAnySeparator(Trim(g.Cell(column, row)), value)) {
        // Text that is no number: a beep and an empty cell; the rule keeps its value.
        TKWindowUtils::Beep();
        g.SetCell(column, row, "");
        RefreshCell(column, row);
        return;
    }
    if (SondixParametersCreated()) {
        const TKSondixParameters& p = SondixParameters();
        // With a maximum of 10, an entry of 12 becomes 10 in both the cell and the rule.
        value = std::clamp(value, p.GetMinimumFloat(kParameter[column]), p.GetMaximumFloat(kParameter[column]));
        g.SetCell(column, row, Trim(p.FormatValue(kParameter[column], value)));
    }
    RefreshCell(column, row);
    if (rule_ && row <= TKCPTSoilType::kMaxPoints) rule_->SetPoint(column, row, value);
}

void TKCPTSoilTypeTableDlg::AddRow()
{
    TKTableDlg::AddRow();
    TKTableGrid& g = Grid();
    const int n = g.RowCount();
    // The new last row starts as a copy of the row above it; a first row has none to copy.
    if (n >= 2)
        for (int c = 1; c <= 2; ++c) g.SetCell(c, n, g.Cell(c, n - 1));
    RefreshTable();
}

void TKCPTSoilTypeTableDlg::GridLeft()
{
    // The exit handling runs first, so that the check sees the rows as they are after it.
    TableTopGridExit();
    CheckTable();
    if (TableValid) {
        if (OnChange) OnChange(*this);
    } else if (TableTopGrid()->isVisible()) {
        TableTopGrid()->setFocus();
    }
}

void TKCPTSoilTypeTableDlg::FocusChanged(QWidget* old, QWidget* now)
{
    QTableView* view = TableTopGrid();
    auto inGrid = [view](QWidget* w) { return w && (w == view || view->isAncestorOf(w)); };
    // When another application takes the focus, now is null. That counts as leaving the grid, so
    // the rows are stored then too.
    if (!isVisible() || IsReadOnly() || !inGrid(old) || inGrid(now)) return;
    // A message box of the check itself takes the focus: no second check for it.
    if (now && now->window() != window()) return;
    try {
        GridLeft();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}
