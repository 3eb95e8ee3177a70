/*
 * Shows the soil rows of a characteristic-value table in a read-only grid and turns the rows
 * chosen there into materials. Model and TableFileName steer both the display and the adding, so
 * they must be set before the table is filled and stay the same until OK. Row numbers from 1 link
 * the parts: FillTable puts table row r in grid row r, the mouse filter and the menu commands pass
 * such numbers to SelectRows, and OkButtonClick hands SelectedRows to AddMaterialTableRows. The
 * selection lives in the view's selection model; the dialog itself keeps just the anchor for
 * Shift+click.
 */
#include "PLNEN9997TableDlg.h"
#include "MKCommandTable.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKNumbers.h"
#include "MKSoilList.h"
#include "MKSoilParameters.h"
#include "MKTableGrid.h"
#include "MKUtils.h"
#include "PLGridPagesStrings.h"
#include "PLMaterialTable.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

constexpr int kColumns = 10;
const char* const kHeadings[kColumns] = {"Main type",     "Sub type",     "Consistency", "Gamma- unsat\n[kN/m3]",
                                         "Gamma-sat\n[kN/m3]", "Phi\n[deg]", "c\n[kPa]",    "f-undr\n[kPa]",
                                         "Cc\n[-]",       "Ca\n[-]"};
// Parallel to kHeadings and kWidths, so a column's entries must stay at the same index in the
// three arrays. The undrained strength borrows the cohesion parameter for its column setup, but
// FillTable formats its values separately.
const char* const kParameters[kColumns] = {"",        "",        "", "SoilGamDry", "SoilGamWet", "SoilPhi",
                                           "SoilCohesion", "SoilCohesion", "SoilCcIndex", "SoilCa"};
// Lower limits in pixels: FormShow widens a column whose heading or values need more.
const int kWidths[kColumns] = {60, 124, 71, 52, 60, 60, 60, 60, 60, 60};

std::string Formatted(const char* Parameter, double Value)
{
    // Blanks around the number are cut, so that FormShow measures the value alone.
    return Trim(SoilParameters().FormatValue(Parameter, Value));
}

} // namespace

TPLNEN9997TableDlg::TPLNEN9997TableDlg(QWidget* Parent) : TKTableDlg(Parent)
{
    setObjectName("PLNEN9997TableDlg");
    header_ = new QLabel(ClientPanel());
    header_->setObjectName("HeaderLabel");
    // Without a vertical box layout the cast gives null and the label is not placed in a layout.
    if (auto* box = qobject_cast<QVBoxLayout*>(ClientPanel()->layout())) {
        box->insertWidget(0, header_);
        box->setContentsMargins(6, 6, 6, 0);
    }
    SetToolbarVisible(false);
    SetReadOnly(true);
    OkButton()->setVisible(true);
    AutoWidth = false;
    StretchEnabled = false;
    Grid().SetColumnCount(kColumns);
    for (int c = 1; c <= kColumns; ++c) {
        // Grid columns count from 1 and the arrays from 0, hence c - 1: column 4 takes
        // kParameters[3], "SoilGamDry".
        if (*kParameters[c - 1]) {
            Grid().SetColumnFromParameter(c, SoilParameters(), kParameters[c - 1], false, false, false, true);
        } else {
            Grid().SetTextColumn(c, 40, false, false, false, true);
        }
        // Set after the column setup, so that this caption and width stand whatever the setup
        // chose.
        Grid().Column(c).Caption = kHeadings[c - 1];
        Grid().Column(c).Width = kWidths[c - 1];
        Grid().Column(c).ReadOnly = true;
    }
    QTableView* view = TableTopGrid();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setCursor(Qt::ArrowCursor);
    // Mouse selection follows the dialog's own rule, not the view's (a Shift+click there keeps
    // the rows chosen with Ctrl before it).
    view->viewport()->installEventFilter(this);
    view->horizontalHeader()->setMinimumHeight(40);
    // The pop-up menu: the two selection commands, no Copy.
    for (QAction* a : view->actions())
        a->setVisible(false);
    // The new actions are added after the loop above; added before it, they would be hidden too.
    selectAll_ = new QAction(this);
    selectAll_->setObjectName("SelectAllItem");
    selectAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    invert_ = new QAction(this);
    invert_->setObjectName("InvertSelectionItem");
    view->addAction(selectAll_);
    view->addAction(invert_);
    TKCommandTable::Own(this).Add(selectAll_, "NEN9997TableSelectAll", TKPageEffect::None, [this] { SelectAllItemClick(); });
    TKCommandTable::Own(this).Add(invert_, "NEN9997TableInvert", TKPageEffect::None, [this] { InvertSelectionItemClick(); });
    resize(845, 600);
    // Comes last because it writes to the label and the two actions, which must exist by then.
    SetLanguageTexts();
}

TPLNEN9997TableDlg::~TPLNEN9997TableDlg() = default;

void TPLNEN9997TableDlg::SetLanguageTexts()
{
    TKTableDlg::SetLanguageTexts();
    setWindowTitle(Q(UIText(SPLNENCaption)));
    OkButton()->setText(Q(UIText(SPLOk)));
    CancelButton()->setText(Q(UIText(SPLCancel)));
    header_->setText(Q(UIText(SPLNENHeader)));
    selectAll_->setText(Q(UIText(SPLSelectAll)));
    invert_->setText(Q(UIText(SPLInvertSelection)));
}

void TPLNEN9997TableDlg::FillTable()
{
    // The table file is read once for the whole table.
    const TKNEN9997TableCharacValuesSoilProperties table(TableFileName);
    Grid().SetRowCount(TPLMaterialTable::kRowCount);
    TPLMaterialTable m;
    for (int r = 1; r <= TPLMaterialTable::kRowCount; ++r) {
        // The same object is refilled for each row; Model decides which values it gets.
        m.SetRow(r, Model, table);
        Grid().SetCell(1, r, m.GetMainTypeName());
        Grid().SetCell(2, r, m.GetSubTypeName());
        Grid().SetCell(3, r, m.GetConsistencyName());
        Grid().SetCell(4, r, Formatted("SoilGamDry", m.GamDry));
        Grid().SetCell(5, r, Formatted("SoilGamWet", m.GamWet));
        Grid().SetCell(6, r, Formatted("SoilPhi", m.Phi));
        Grid().SetCell(7, r, Formatted("SoilCohesion", m.Cohesion));
        // General format with up to 15 significant digits, not the fixed format of a soil
        // parameter.
        Grid().SetCell(8, r, FloatToStrF(m.Fundrained, ffGeneral, 15, 0, GetDecimalSeparator()));
        Grid().SetCell(9, r, Formatted("SoilCcIndex", m.Cc));
        Grid().SetCell(10, r, Formatted("SoilCa", m.Ca));
    }
}

void TPLNEN9997TableDlg::FormShow()
{
    // Columns 7 to 10 are c, f-undr, Cc and Ca. The call also shows them again when the model has
    // changed since the last time.
    for (int c = 7; c <= kColumns; ++c)
        SetColumnVisible(c, Model == TPLModel::ShallowFoundations);
    TKTableDlg::FormShow();
    // Every heading line and value whole.
    const QFontMetrics header = TableTopGrid()->horizontalHeader()->fontMetrics();
    const QFontMetrics cells = TableTopGrid()->fontMetrics();
    for (int c = 1; c <= kColumns; ++c) {
        // Starts from the fixed width at each showing, so a column can also become narrower again.
        // The caption is measured line by line, since it is drawn on several lines.
        int width = kWidths[c - 1];
        for (const QString& line : Q(Grid().Column(c).Caption).split('\n'))
            width = std::max(width, header.horizontalAdvance(line) + 16);
        for (int r = 1; r <= Grid().RowCount(); ++r)
            width = std::max(width, cells.horizontalAdvance(Q(Grid().Cell(c, r))) + 16);
        SetColumnWidth(c, width);
    }
    TableTopGrid()->clearSelection();
    // Tall enough for every row.
    const int rows = TableTopGrid()->verticalHeader()->defaultSectionSize() * (TPLMaterialTable::kRowCount + 1) + 60;
    // With 26 rows of 24 pixels this is 27 * 24 + 60 = 708; with rows of 30 pixels the sum is 870
    // and the limit of 720 applies, leaving the rest to scrolling.
    TableTopGrid()->setMinimumHeight(std::min(rows, 720));
}

// Walks the rows from top to bottom, so the result is ascending whatever the order of the clicks.
// The model counts from 0, the result from 1.
std::vector<int> TPLNEN9997TableDlg::SelectedRows() const
{
    std::vector<int> rows;
    const QItemSelectionModel* s = TableTopGrid()->selectionModel();
    for (int r = 0; r < Grid().RowCount(); ++r)
        if (s->isRowSelected(r, QModelIndex()))
            rows.push_back(r + 1);
    return rows;
}

// Replaces the selection in one step; an empty list clears it. Numbers outside the table are
// skipped. Rows 3 and 5 become model rows 2 and 4, each selected over its full width so that
// SelectedRows finds it.
void TPLNEN9997TableDlg::SelectRows(const std::vector<int>& Rows)
{
    QItemSelectionModel* s = TableTopGrid()->selectionModel();
    QAbstractItemModel* m = TableTopGrid()->model();
    QItemSelection selection;
    for (int r : Rows)
        if (r >= 1 && r <= m->rowCount())
            selection.select(m->index(r - 1, 0), m->index(r - 1, m->columnCount() - 1));
    s->select(selection, QItemSelectionModel::ClearAndSelect);
}

bool TPLNEN9997TableDlg::eventFilter(QObject* Watched, QEvent* Event)
{
    QTableView* view = TableTopGrid();
    if (Watched == view->viewport()) {
        const QEvent::Type type = Event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(Event);
            // Other buttons keep the inherited handling.
            if (mouse->button() != Qt::LeftButton) return TKTableDlg::eventFilter(Watched, Event);
            const QModelIndex at = view->indexAt(mouse->position().toPoint());
            if (at.isValid()) {
                view->setFocus(Qt::MouseFocusReason);
                // NoUpdate moves the current cell without touching the selection, which RowClicked
                // still has to read for a Ctrl+click.
                view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
                RowClicked(at.row() + 1, mouse->modifiers());
            }
            // The press is consumed even below the last row; otherwise the view would apply its
            // own selection rule.
            return true;
        }
        // No drag selection: a press chose the rows already.
        if (type == QEvent::MouseMove && (static_cast<QMouseEvent*>(Event)->buttons() & Qt::LeftButton)) return true;
    }
    return TKTableDlg::eventFilter(Watched, Event);
}

// Ctrl is tested first, so Ctrl+Shift toggles. Shift leaves the anchor alone: with anchor 5,
// Shift+click on 2 selects 2 to 5, and a next one on 8 selects 5 to 8. Before any other click the
// anchor is row 1.
void TPLNEN9997TableDlg::RowClicked(int Row, Qt::KeyboardModifiers Modifiers)
{
    std::vector<int> rows = SelectedRows();
    if (Modifiers & Qt::ControlModifier) {
        const auto at = std::find(rows.begin(), rows.end(), Row);
        if (at == rows.end())
            rows.push_back(Row);
        else
            rows.erase(at);
        anchor_ = Row;
    } else if (Modifiers & Qt::ShiftModifier) {
        rows.clear();
        for (int r = std::min(anchor_, Row); r <= std::max(anchor_, Row); ++r)
            rows.push_back(r);
    } else {
        rows = {Row};
        anchor_ = Row;
    }
    SelectRows(rows);
}

void TPLNEN9997TableDlg::SelectAllItemClick()
{
    std::vector<int> all;
    for (int r = 1; r <= Grid().RowCount(); ++r)
        all.push_back(r);
    SelectRows(all);
}

// With 26 rows and 1 to 24 selected, 25 and 26 remain; with the whole table selected, the
// selection becomes empty.
void TPLNEN9997TableDlg::InvertSelectionItemClick()
{
    const std::vector<int> chosen = SelectedRows();
    std::vector<int> rest;
    for (int r = 1; r <= Grid().RowCount(); ++r)
        if (std::find(chosen.begin(), chosen.end(), r) == chosen.end())
            rest.push_back(r);
    SelectRows(rest);
}

// The values are read again from the table file, not from the formatted cells. Without a Target
// nothing is added, but the opener is still notified and the dialog closes with mrOk.
void TPLNEN9997TableDlg::OkButtonClick()
{
    if (Target) {
        const TKNEN9997TableCharacValuesSoilProperties table(TableFileName);
        AddMaterialTableRows(SelectedRows(), Model, table, *Target);
    }
    if (OnAdded)
        OnAdded();
    SetModalResult(mrOk);
}
