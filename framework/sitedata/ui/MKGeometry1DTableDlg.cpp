/*
 * Shows a soil profile as a grid, one row per layer (row r is layer r - 1), and keeps grid and
 * profile in step. The bottom level lives in a separate edit and counts as the boundary after the
 * last row. A user's edit lands in its cell, goes to the owner's notification, then to the profile
 * when ApplyEditsToProfile is on, and ends in Changed. Calls from the owner such as SetTopInTable
 * and InsertTableRow touch only the table, and filling_ keeps such updates from being reported as
 * edits. The layer order is checked on validation and when focus leaves the table, with
 * skipOrderCheck_ letting one leave pass after a failure.
 */
#include "MKGeometry1DTableDlg.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "MKDragDrop.h"
#include "MKGeometry1DBase.h"
#include "MKGeometryParameters.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumEditSetup.h"
#include "MKNumbers.h"
#include "MKProfileEdits.h"
#include "MKSiteDataUIStrings.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKStrings.h"
#include "MKWindowUtils.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The drag-and-drop service when the graph start-up made one (window tests may run without).
TKDragDrop* DragContext()
{
    // An exception becomes null, and eventFilter then treats the drag as one without a material.
    try {
        return &DragDrop();
    } catch (...) {
        return nullptr;
    }
}

// A row per layer: as many as a profile holds.
constexpr int kRowsMax = kMaxProfileLayers;

}  // namespace

// The bottom edit, its label and the tabs must exist before SetLanguageTexts runs, since it writes
// to the label without a test; that is why it comes last.
TKGeometry1DTableDlg::TKGeometry1DTableDlg(QWidget* parent) : TKTableDlg(parent)
{
    setObjectName("KGeometry1DTableDlg");
    SetButtonPanelVisible(false);
    setSizeGripEnabled(false);
    SetToolbarVisible(true);
    SetEditButtonsVisible(false);
    SetRowNumberColumn(true);
    SetupColumns();
    Grid().SetRowCount(1);
    SetMinRows(1);
    SetMaxRows(kRowsMax);
    StretchTarget = kMaterialColumn;
    AutoWidth = false;

    bottomPanel_ = new QWidget(ClientPanel());
    bottomPanel_->setObjectName("BottomPanel");
    auto* row = new QHBoxLayout(bottomPanel_);
    row->setContentsMargins(4, 4, 4, 4);
    bottomLabel_ = new QLabel(bottomPanel_);
    bottomLabel_->setObjectName("BottomLevelLabel");
    bottomEdit_ = new TNumEdit(bottomPanel_);
    bottomEdit_->setObjectName("BottomLevelNumEdit");
    bottomEdit_->SetRange(TValueTypeSet::AsFixed, -10000, 10000, 13, decimals_);
    bottomEdit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottomEdit_->setMaximumWidth(110);
    bottomLabel_->setBuddy(bottomEdit_);
    row->addWidget(bottomLabel_);
    row->addWidget(bottomEdit_);
    row->addStretch(1);
    if (auto* main = qobject_cast<QVBoxLayout*>(ClientPanel()->layout())) main->addWidget(bottomPanel_);
    // An exception must not travel through Qt's signal delivery, so it is shown here.
    connect(bottomEdit_, &QLineEdit::editingFinished, this, [this] {
        try {
            BottomEditDone();
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    });

    // An item view receives its drag events on the viewport, so both the drop flag and the filter
    // belong there and not on the view itself.
    TableTopGrid()->viewport()->setAcceptDrops(true);
    TableTopGrid()->viewport()->installEventFilter(this);
    TableTopGrid()->setMouseTracking(true);
    connect(TableTopGrid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { CurrentCellMoved(); });
    // This signal reports focus moves of the whole application; FocusChanged picks out those that
    // cross the edge of this table.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
    RebuildTabs();
    SetLanguageTexts();
}

// The child widgets are destroyed later, in the base destructors, and may still emit signals then.
// Without these disconnects the lambdas would call into an object whose own part is already gone.
TKGeometry1DTableDlg::~TKGeometry1DTableDlg()
{
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(TableTopGrid()->selectionModel(), nullptr, this, nullptr);
    disconnect(bottomEdit_, nullptr, this, nullptr);
}

// ---- Set-up --------------------------------------------------------------------------------------

void TKGeometry1DTableDlg::SetupColumns()
{
    TKTableGrid& g = Grid();
    // Columns count from 1 and the OCR column is the last, so its number is also the column count.
    // Qt's sections count from 0, hence the - 1 and + 1 wherever the two meet.
    g.SetColumnCount(kOCRColumn);
    g.Column(1).ReadOnly = true;
    g.SetTextColumn(kSwatchColumn, 2, false, false, false, true);
    g.Column(kSwatchColumn).ReadOnly = true;
    g.SetFloatColumn(kTopColumn, 12, decimals_, -10000, 10000, false, false, false, false);
    g.SetTextColumn(kMaterialColumn, 0, false, false, false, false);  // names are never cut
    g.SetComboColumn(kMaterialColumn, {});
    for (int c : {kPorePressureTopColumn, kPorePressureBottomColumn})
        g.SetFloatColumn(c, 12, 2, -1000, 1000, false, false, false, false);
    g.SetFloatColumn(kOCRColumn, 12, 2, 1.0, 15.0, false, false, false, false);
}

void TKGeometry1DTableDlg::SetShowPorePressureTab(bool on)
{
    showPorePressureTab_ = on;
    RebuildTabs();
}

void TKGeometry1DTableDlg::RebuildTabs()
{
    QTabBar* tabs = TableTabControl();
    // Removing and adding tabs can emit currentChanged; blocking it keeps listeners from reacting
    // to a half-built tab bar.
    const QSignalBlocker block(tabs);
    while (tabs->count() > 0) tabs->removeTab(0);
    tabs->addTab(Q(UIText(SGeo1DTabMaterials)));
    if (showPorePressureTab_) tabs->addTab(Q(UIText(SGeo1DTabPorePressure)));
    SetTabsVisible(true);
}

void TKGeometry1DTableDlg::SetBottomPanelVisible(bool on)
{
    bottomPanel_->setVisible(on);
}

bool TKGeometry1DTableDlg::BottomPanelVisible() const
{
    // isHidden tells whether the panel itself was switched off. isVisible would also be false
    // while the dialog is not yet shown, and CheckLayerOrder would then take the wrong branch.
    return !bottomPanel_->isHidden();
}

void TKGeometry1DTableDlg::SetDecimals(int decimals)
{
    // Out-of-range requests are limited, so 12 decimals become 9.
    decimals_ = std::clamp(decimals, 0, 9);
    Grid().SetFloatColumn(kTopColumn, 12, decimals_, -10000, 10000, false, false, false, false);
    // The value is read before the range is set anew and put back afterwards, so changing the
    // decimals does not change the level.
    const double value = bottomEdit_->Value();
    bottomEdit_->SetRange(TValueTypeSet::AsFixed, bottomEdit_->MinValue(), bottomEdit_->MaxValue(), 13, decimals_);
    bottomEdit_->SetValue(value);
}

void TKGeometry1DTableDlg::SetLanguageTexts()
{
    TKTableDlg::SetLanguageTexts();
    SetColumnHeading(kSwatchColumn, "", "", 2, 22, 3);
    SetColumnHeading(kTopColumn, UIText(SGeo1DTopLevel), "m", 6, 55, 3);
    SetColumnHeading(kMaterialColumn, UIText(SGeo1DMaterial), "", 20, 85, 3);
    SetColumnHeading(kPorePressureTopColumn, UIText(SGeo1DPorePressureTop), "kN/m\xc2\xb2", 12, 70, 3);
    SetColumnHeading(kPorePressureBottomColumn, UIText(SGeo1DPorePressureBottom), "kN/m\xc2\xb2", 12, 70, 3);
    SetColumnHeading(kOCRColumn, UIText(SGeo1DOCR), "-", 12, 70, 3);
    bottomLabel_->setText(Q(UIText(SGeo1DBottomLevel) + " [m]"));
    QTabBar* tabs = TableTabControl();
    // Tabs are found by position, so this order must match the one in RebuildTabs.
    if (tabs->count() > 0) tabs->setTabText(0, Q(UIText(SGeo1DTabMaterials)));
    if (tabs->count() > 1) tabs->setTabText(1, Q(UIText(SGeo1DTabPorePressure)));
}

void TKGeometry1DTableDlg::FormShow()
{
    if (GeometryParametersCreated()) {
        // The limits that the parameter set-up leaves in the edit are kept, but the decimals are
        // put back to decimals_ and the value is restored.
        const double value = bottomEdit_->Value();
        SetupNumEditFromParameter(GeometryParameters(), *bottomEdit_, "1DBottomLevel");
        bottomEdit_->SetRange(TValueTypeSet::AsFixed, bottomEdit_->MinValue(), bottomEdit_->MaxValue(), 13, decimals_);
        bottomEdit_->SetValue(value);
    }
    TKTableDlg::FormShow();
    ApplyColumnVisibility();
}

void TKGeometry1DTableDlg::AfterShow()
{
    TKTableDlg::AfterShow();
    ApplyColumnVisibility();
}

void TKGeometry1DTableDlg::ApplyColumnVisibility()
{
    // The first tab shows levels and materials, the second pore pressures and OCR; the row number
    // and swatch columns are left alone and serve both.
    const bool second = showPorePressureTab_ && GetTabIndex() == 1;
    SetColumnVisible(kTopColumn, !second);
    SetColumnVisible(kMaterialColumn, !second);
    for (int c : {kPorePressureTopColumn, kPorePressureBottomColumn, kOCRColumn}) SetColumnVisible(c, second);
    QHeaderView* header = TableTopGrid()->horizontalHeader();
    // Until the header has a section for each grid column, the section numbers below would be out
    // of range.
    if (header->count() < Grid().ColumnCount()) return;
    // All columns are reset first, because the column stretched for the other tab would otherwise
    // keep its stretch mode.
    for (int c = 1; c <= Grid().ColumnCount(); ++c) header->setSectionResizeMode(c - 1, QHeaderView::Interactive);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode((second ? kOCRColumn : kMaterialColumn) - 1, QHeaderView::Stretch);
    // Room for three lines of heading: a font height of 15 pixels gives at least 53.
    header->setMinimumHeight(3 * header->fontMetrics().height() + 8);
}

// ---- Showing and storing ---------------------------------------------------------------------------

std::string TKGeometry1DTableDlg::FormatLevel(double level) const
{
    // The cell holds rounded text, and CellLevel reads that text back: 1.23456 shown with three
    // decimals returns as 1.235.
    return Trim(FloatToStrF(level, ffFixed, 13, decimals_, GetDecimalSeparator()));
}

std::string TKGeometry1DTableDlg::FormatValue(double value) const
{
    return Trim(FloatToStrF(value, ffFixed, 12, 2, GetDecimalSeparator()));
}

// Reads either decimal separator, so text survives a change of that setting. Empty or unreadable
// text counts as 0, both in the order check and when the grid is stored.
double TKGeometry1DTableDlg::CellLevel(int column, int row) const
{
    double value = 0;
    return TryStrToFloatAnySeparator(Trim(Grid().Cell(column, row)), value) ? value : 0.0;
}

double TKGeometry1DTableDlg::BottomLevelValue() const
{
    return bottomEdit_->Value();
}

void TKGeometry1DTableDlg::FillTable()
{
    // While this is set, CurrentCellMoved, TableTopGridEndCellEdit and BottomEditDone return
    // early, so filling the table neither notifies the owner nor writes to the profile.
    filling_ = true;
    TKTableGrid& g = Grid();
    const int rows = profile_ ? profile_->GetLayerCount() : 0;
    g.SetRowCount(rows);
    for (int i = 0; i < rows; ++i) {
        const int r = i + 1;
        g.SetCell(kTopColumn, r, FormatLevel(profile_->GetTopLevel(i)));
        g.SetCell(kMaterialColumn, r, profile_->GetMaterialName(i));
        g.SetCell(kOCRColumn, r, FormatValue(profile_->GetOCRValue(i)));
        g.SetCell(kPorePressureTopColumn, r, FormatValue(profile_->GetExcessPorePressureAtTop(i)));
        g.SetCell(kPorePressureBottomColumn, r, FormatValue(profile_->GetExcessPorePressureAtBottom(i)));
    }
    RefreshTable();
    ApplyColumnVisibility();
    NumberRows();
    // Without a profile the grid has no rows and the bottom edit keeps its value.
    if (profile_) bottomEdit_->SetValue(profile_->BottomLevel);
    filling_ = false;
}

void TKGeometry1DTableDlg::FillMaterialList()
{
    // The soil list's names come first, then those found only in the profile, each once. With Clay
    // and Sand in the list and layers of Peat, Sand and Peat, the choices are Clay, Sand, Peat.
    std::vector<std::string> names;
    if (soilList_) {
        // The collection keeps its order (the project's materials are numbered by it).
        for (const TKSoil* soil : soilList_->SortedByName()) names.push_back(soil->GetName());
    }
    // A material of the profile that the list lacks stays choosable.
    if (profile_)
        for (int i = 0; i < profile_->GetLayerCount(); ++i) {
            const std::string name = profile_->GetMaterialName(i);
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    Grid().SetComboColumn(kMaterialColumn, names);
}

void TKGeometry1DTableDlg::DataToForm()
{
    TKTableDlg::DataToForm();
    FillTable();
    FillMaterialList();
    defaultMaterial_ = TKSoilList::UndeterminedSoilName();
    // The first soil by name is what AddRow gives to the first row of an empty table; later rows
    // copy the row above.
    if (soilList_ && soilList_->Count() > 0) defaultMaterial_ = soilList_->SortedByName().front()->GetName();
    // A cell is chosen only when none is current, so refilling does not move the user's place.
    if (Grid().RowCount() > 0 && !TableTopGrid()->currentIndex().isValid()) SetCurrentCell(kTopColumn, 1);
    lastSelectedRow_ = CurrentRow();
    UpdateToolButtons();
}

void TKGeometry1DTableDlg::StoreGridInProfile()
{
    // The grid wins: each layer is overwritten from the text of its row, at the precision shown
    // there.
    if (!profile_) return;
    const TKTableGrid& g = Grid();
    // The layer count follows the grid through the notifications; a profile without a listener
    // that applied them still gets one layer per row.
    if (profile_->GetLayerCount() != g.RowCount()) profile_->SetLayerCount(g.RowCount());
    for (int r = 1; r <= g.RowCount(); ++r) {
        const int i = r - 1;
        profile_->SetTopLevel(i, CellLevel(kTopColumn, r));
        profile_->SetMaterialName(i, g.Cell(kMaterialColumn, r));
        profile_->SetOCRValue(i, CellLevel(kOCRColumn, r));
        profile_->SetExcessPorePressureAtTop(i, CellLevel(kPorePressureTopColumn, r));
        profile_->SetExcessPorePressureAtBottom(i, CellLevel(kPorePressureBottomColumn, r));
    }
    profile_->BottomLevel = bottomEdit_->Value();
}

void TKGeometry1DTableDlg::CheckTable()
{
    // The base check goes first; if it throws, the profile is left as it was.
    TKTableDlg::CheckTable();
    StoreGridInProfile();
}

void TKGeometry1DTableDlg::FormToData()
{
    TKTableDlg::FormToData();
    CheckTable();
}

bool TKGeometry1DTableDlg::ValidateInput()
{
    if (!TKTableDlg::ValidateInput()) return false;
    // Only a table error becomes a warning and a refusal; other exceptions pass on to the caller.
    try {
        CheckLayerOrder();
    } catch (const EKTableError& e) {
        ShowCheckFailure(e, TMsgDlgType::mtWarning);
        return false;
    }
    return true;
}

void TKGeometry1DTableDlg::CheckLayerOrder()
{
    const TKTableGrid& g = Grid();
    // The loop runs on, so the last offending row is reported, and equal tops count as wrong. With
    // tops 0, -2, -1, -3, -3 rows 3 and 5 fail, and row 5 is named.
    int wrong = 0;
    for (int r = 2; r <= g.RowCount(); ++r)
        if (CellLevel(kTopColumn, r) >= CellLevel(kTopColumn, r - 1)) wrong = r;
    if (wrong > 0) {
        TableTopGrid()->setFocus();
        SetCurrentCell(kTopColumn, wrong);
        // Set after the focus move on purpose: when focus enters the table, FocusChanged clears
        // this flag. While set, it lets focus leave once without a second check and makes
        // SelectLayer keep the wrong row current.
        skipOrderCheck_ = true;
        throw EKTableError(UIText(SGeo1DOrderError) + "(" + UIText(SGeo1DLayer) + " " + std::to_string(wrong) + ")");
    }
    if (g.RowCount() == 0) return;
    const double lastTop = CellLevel(kTopColumn, g.RowCount());
    if (bottomEdit_->Value() >= lastTop) {
        if (BottomPanelVisible()) {
            bottomEdit_->setFocus();
            skipOrderCheck_ = true;
            throw EKTableError(UIText(SGeo1DBottomError));
        }
        // With the panel hidden the user cannot reach the edit, so the bottom is corrected instead
        // of refused. A last top of -5 in a table of three rows gives a bottom of -6, reported as
        // boundary 3.
        bottomEdit_->SetValue(lastTop - 1.0);
        if (OnBoundaryChanged) OnBoundaryChanged(*this, g.RowCount(), lastTop - 1.0);
        if (ApplyEditsToProfile && profile_) profile_->BottomLevel = lastTop - 1.0;
        Changed();
    }
}

void TKGeometry1DTableDlg::FocusChanged(QWidget* old, QWidget* now)
{
    // A null widget counts as outside, so losing the focus to another application is a leave as
    // well.
    auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    if (!isVisible()) return;
    if (inside(now) && !inside(old)) {
        skipOrderCheck_ = false;
        return;
    }
    if (!(inside(old) && !inside(now))) return;
    // Leaving the table: the order is checked, unless a failed check asked to be left alone once.
    if (skipOrderCheck_) {
        skipOrderCheck_ = false;
        return;
    }
    // This runs from a Qt signal, so the failed check is shown here and not thrown further.
    try {
        CheckLayerOrder();
    } catch (const std::exception& e) {
        ShowRefusal(e);
    }
}

// ---- Notifications ------------------------------------------------------------------------------------

void TKGeometry1DTableDlg::Changed()
{
    if (OnChanged) OnChanged();
}

void TKGeometry1DTableDlg::CurrentCellMoved()
{
    const int row = CurrentRow();
    // Moving sideways within a row is not a new selection. During filling the remembered row stays
    // as it is, so code that sets filling_ must update it where needed.
    if (filling_ || row == lastSelectedRow_) return;
    lastSelectedRow_ = row;
    if (row > 0 && OnLayerSelected) OnLayerSelected(*this, row - 1);
}

void TKGeometry1DTableDlg::TableTopGridEndCellEdit(int column, int row)
{
    TKTableDlg::TableTopGridEndCellEdit(column, row);
    // A refused value stays in its cell; the profile keeps what it had until it is mended.
    if (filling_ || CellEditRefused() || row < 1 || row > Grid().RowCount()) return;
    const int index = row - 1;
    if (column == kTopColumn) {
        const double level = CellLevel(kTopColumn, row);
        // The owner is told before the profile changes, so it can still copy the old state, for
        // instance for undo. The same order holds in the other edits here.
        if (OnBoundaryChanged) OnBoundaryChanged(*this, index, level);
        if (ApplyEditsToProfile && profile_) ApplyBoundaryChange(*profile_, index, level);
    } else if (column == kMaterialColumn) {
        // The swatch colour is derived from the material name in the row, so it has to be redrawn
        // with it.
        RefreshCell(kSwatchColumn, row);
        const std::string name = Grid().Cell(kMaterialColumn, row);
        if (OnMaterialChanged) OnMaterialChanged(*this, index, name);
        if (ApplyEditsToProfile && profile_ && index < profile_->GetLayerCount()) profile_->SetMaterialName(index, name);
    } else if (column >= kPorePressureTopColumn && column <= kOCRColumn) {
        // Pore pressures and OCR have no notification of their own; the owner hears of them only
        // through Changed. The index test covers a profile with fewer layers than the grid has
        // rows.
        if (ApplyEditsToProfile && profile_ && index < profile_->GetLayerCount()) {
            const double value = CellLevel(column, row);
            if (column == kPorePressureTopColumn) profile_->SetExcessPorePressureAtTop(index, value);
            if (column == kPorePressureBottomColumn) profile_->SetExcessPorePressureAtBottom(index, value);
            if (column == kOCRColumn) profile_->SetOCRValue(index, value);
        }
    } else {
        return;
    }
    Changed();
}

void TKGeometry1DTableDlg::BottomEditDone()
{
    if (filling_) return;
    double value = std::clamp(bottomEdit_->Value(), bottomEdit_->MinValue(), bottomEdit_->MaxValue());
    if (value != bottomEdit_->Value()) bottomEdit_->SetValue(value);
    // editingFinished also comes when the edit merely loses focus, so an unchanged level is
    // dropped. When the table does not write to the profile itself, the level is reported in any
    // case.
    if (profile_ && std::fabs(profile_->BottomLevel - value) < 1e-12 && ApplyEditsToProfile) return;
    // The bottom takes the index after the last layer: with 4 rows the tops are boundaries 0 to 3
    // and the bottom is 4.
    if (OnBoundaryChanged) OnBoundaryChanged(*this, Grid().RowCount(), value);
    if (ApplyEditsToProfile && profile_) profile_->BottomLevel = value;
    Changed();
}

// ---- Rows ---------------------------------------------------------------------------------------------

void TKGeometry1DTableDlg::AddRow()
{
    TKTableDlg::AddRow();
    TKTableGrid& g = Grid();
    // The base has already added the row, so n is the new one and n - 1 its model. Below a last
    // top of -3 the new layer starts at -4 with the same material and pressures; a first row
    // starts at 0 with OCR 1.
    const int n = g.RowCount();
    std::string material = defaultMaterial_.empty() ? TKSoilList::UndeterminedSoilName() : defaultMaterial_;
    double top = 0, ppTop = 0, ppBottom = 0, ocr = 1;
    if (n > 1) {
        top = CellLevel(kTopColumn, n - 1) - 1.0;
        material = g.Cell(kMaterialColumn, n - 1);
        ppTop = CellLevel(kPorePressureTopColumn, n - 1);
        ppBottom = CellLevel(kPorePressureBottomColumn, n - 1);
        ocr = CellLevel(kOCRColumn, n - 1);
    }
    g.SetCell(kTopColumn, n, FormatLevel(top));
    g.SetCell(kMaterialColumn, n, material);
    g.SetCell(kPorePressureTopColumn, n, FormatValue(ppTop));
    g.SetCell(kPorePressureBottomColumn, n, FormatValue(ppBottom));
    g.SetCell(kOCRColumn, n, FormatValue(ocr));
    RefreshTable();
    if (OnLayerInserted) OnLayerInserted(*this, n - 1, material, top, ppTop, ppBottom, ocr);
    if (ApplyEditsToProfile && profile_) ApplyLayerInsertion(*profile_, n - 1, material, top, ppTop, ppBottom, ocr);
    // The insertion may have given the profile another bottom, so the edit is read from it again.
    if (profile_) bottomEdit_->SetValue(profile_->BottomLevel);
    Changed();
}

void TKGeometry1DTableDlg::InsertRow()
{
    const int r = CurrentRow();
    if (r < 1) return;
    TKTableGrid& g = Grid();
    double top = CellLevel(kTopColumn, r);
    // These are the limits of the level column. The cell is corrected too, so the current row and
    // the new layer use the same level: 12000 becomes 10000 in both.
    const double clamped = std::clamp(top, -10000.0, 10000.0);
    if (clamped != top) {
        TKWindowUtils::Beep();
        top = clamped;
        g.SetCell(kTopColumn, r, FormatLevel(top));
    }
    const std::string material = g.Cell(kMaterialColumn, r);
    const double ppTop = CellLevel(kPorePressureTopColumn, r), ppBottom = CellLevel(kPorePressureBottomColumn, r),
                 ocr = CellLevel(kOCRColumn, r);
    // The new layer repeats the current row, top included, and takes its index: from row 3 it is
    // inserted at index 2. Unlike in AddRow, owner and profile are served before the grid gets its
    // row, so the values must be read beforehand.
    if (OnLayerInserted) OnLayerInserted(*this, r - 1, material, top, ppTop, ppBottom, ocr);
    if (ApplyEditsToProfile && profile_) ApplyLayerInsertion(*profile_, r - 1, material, top, ppTop, ppBottom, ocr);
    TKTableDlg::InsertRow();
    RefreshTable();
    Changed();
}

void TKGeometry1DTableDlg::BeforeDeleteRows(const std::vector<int>& rows)
{
    // Expects ascending row numbers and works from the last one up, so earlier indices stay valid.
    // Rows 2 and 4 delete layers 3 and then 1; the other way round, index 3 would by then mean the
    // layer of row 5.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (OnLayerDeleted) OnLayerDeleted(*this, *it - 1);
        if (ApplyEditsToProfile && profile_) ApplyLayerDeletion(*profile_, *it - 1);
    }
    // The grid deletes the rows after this; the owner hears of it at once.
    QMetaObject::invokeMethod(this, [this] { Changed(); }, Qt::QueuedConnection);
}

void TKGeometry1DTableDlg::UpdateToolButtons()
{
    TKTableDlg::UpdateToolButtons();
    // A profile keeps at least one layer: all rows selected cannot be deleted.
    const int selected = static_cast<int>(TableTopGrid()->selectionModel()->selectedRows().size());
    // This only switches the action off, after the base has set it. In an empty table 0 >= 0 holds
    // too, so it is off there as well.
    if (selected >= Grid().RowCount()) DeleteRowAction()->setEnabled(false);
}

void TKGeometry1DTableDlg::PasteAt(int column, int row)
{
    // The work sits in a destructor so that it also runs when the base paste throws halfway: the
    // rows pasted by then still reach the profile, and the owner still hears of the change.
    struct Store {
        TKGeometry1DTableDlg& dialog;
        ~Store()
        {
            // An exception leaving a destructor would end the program, so none may get out.
            try {
                dialog.RefreshTable();
                dialog.NumberRows();
                if (dialog.profile_) {
                    dialog.profile_->SetLayerCount(dialog.Grid().RowCount());
                    dialog.StoreGridInProfile();
                }
                dialog.Changed();
            } catch (...) {
            }
        }
    } store{*this};
    TKTableDlg::PasteAt(column, row);
}

// ---- Operations from the owner -------------------------------------------------------------------------

void TKGeometry1DTableDlg::SelectLayer(int index)
{
    // After a failed order check the selection stays on the row to be mended, whatever layer the
    // owner asks for.
    if (index < 0 || skipOrderCheck_ || index >= Grid().RowCount()) return;
    filling_ = true;
    // The current column is kept unless it lies before the level column.
    SetCurrentCell(std::max(CurrentColumn(), kTopColumn), index + 1);
    // CurrentCellMoved skips its work while filling_ is set, so the row is remembered by hand; the
    // owner is not told of a selection it made itself.
    lastSelectedRow_ = index + 1;
    filling_ = false;
}

void TKGeometry1DTableDlg::SetTopInTable(int index, double level)
{
    if (index < 0) return;
    // Any index past the last row means the bottom: with 4 rows, index 3 is the last top and index
    // 4 goes to the edit.
    if (index >= Grid().RowCount()) {
        bottomEdit_->SetValue(level);
        return;
    }
    Grid().SetCell(kTopColumn, index + 1, FormatLevel(level));
    RefreshCell(kTopColumn, index + 1);
}

void TKGeometry1DTableDlg::SetRowMaterial(int index, const std::string& name)
{
    if (index < 0 || index >= Grid().RowCount()) return;
    Grid().SetCell(kMaterialColumn, index + 1, name);
    RefreshCell(kMaterialColumn, index + 1);
    RefreshCell(kSwatchColumn, index + 1);
}

void TKGeometry1DTableDlg::InsertTableRow(int index, const std::string& material, double top, double porePressureTop,
                                          double porePressureBottom, double ocr)
{
    TKTableGrid& g = Grid();
    // An index equal to the row count is allowed and appends a row.
    if (index < 0 || index > g.RowCount()) return;
    filling_ = true;
    g.InsertRow(index + 1);
    // A bottom above the new top moves down to it; the row takes the old bottom.
    if (bottomEdit_->Value() > top) {
        // A boundary added at -12 under a bottom of -10 gives a row with top -10 and a new bottom
        // of -12, so the bottom stays below the last top.
        const double old = bottomEdit_->Value();
        bottomEdit_->SetValue(top);
        top = old;
    }
    g.SetCell(kTopColumn, index + 1, FormatLevel(top));
    g.SetCell(kMaterialColumn, index + 1, material);
    g.SetCell(kPorePressureTopColumn, index + 1, FormatValue(porePressureTop));
    g.SetCell(kPorePressureBottomColumn, index + 1, FormatValue(porePressureBottom));
    g.SetCell(kOCRColumn, index + 1, FormatValue(ocr));
    RefreshTable();
    NumberRows();
    filling_ = false;
}

// ---- Cells ------------------------------------------------------------------------------------------

bool TKGeometry1DTableDlg::GetCellColor(int column, int row, TColor& color) const
{
    if (column != kSwatchColumn || !profile_ || row < 1 || row > Grid().RowCount()) return false;
    // The name comes from the cell and not from the profile's layer, so the colour follows the
    // grid even when edits are not applied to the profile.
    color = profile_->MaterialColor(Grid().Cell(kMaterialColumn, row));
    return true;
}

std::string TKGeometry1DTableDlg::GetCellHint(int column, int row) const
{
    if (column != kMaterialColumn || !soilList_ || row < 1 || row > Grid().RowCount()) return {};
    // A name that the soil list does not know gives an empty hint.
    const TKSoil* soil = soilList_->FindSoil(Grid().Cell(kMaterialColumn, row));
    return soil ? soil->GetParameterSummary(false) : std::string();
}

bool TKGeometry1DTableDlg::CanDropMaterial(int column, int row) const
{
    // The whole row from the swatch on is a target, whichever column is hit; only the row number
    // column refuses.
    return column >= kSwatchColumn && column <= Grid().ColumnCount() && row >= 1 && row <= Grid().RowCount();
}

bool TKGeometry1DTableDlg::DropMaterial(int column, int row, const std::string& name)
{
    if (!CanDropMaterial(column, row) || IsReadOnly()) return false;
    SetRowMaterial(row - 1, name);
    if (OnMaterialChanged) OnMaterialChanged(*this, row - 1, name);
    if (ApplyEditsToProfile && profile_ && row - 1 < profile_->GetLayerCount()) profile_->SetMaterialName(row - 1, name);
    Changed();
    return true;
}

bool TKGeometry1DTableDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TableTopGrid()->viewport()) {
        const auto type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
            // Drag enter and drag move events derive from QDropEvent, so one cast serves all
            // three. The position is relative to the viewport, as indexAt expects.
            auto* drop = static_cast<QDropEvent*>(event);
            const QModelIndex i = TableTopGrid()->indexAt(drop->position().toPoint());
            TKDragDrop* dd = DragContext();
            const bool material = dd && dd->Kind == "Material";
            const bool accept = material && i.isValid() && CanDropMaterial(i.column() + 1, i.row() + 1);
            // Entering is accepted for a material over any spot, because Qt sends moves and the
            // drop only to a widget that accepted the enter. The cell itself is judged on each
            // later move.
            if (type == QEvent::DragEnter) {
                if (material) drop->acceptProposedAction();
                else drop->ignore();
                return true;
            }
            if (!accept) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            if (type == QEvent::Drop) {
                // An accepted drop implies that dd is not null. The name is copied before
                // DropMaterial, whose notifications run the owner's code, so the drop does not
                // depend on the service staying unchanged meanwhile.
                const std::string name = dd->Name;
                DropMaterial(i.column() + 1, i.row() + 1, name);
                dd->Clear();
            }
            return true;
        }
    }
    return TKTableDlg::eventFilter(watched, event);
}
