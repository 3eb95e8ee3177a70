/*
 * Shows and edits a table in a dialog: grid_ holds the cell texts, and a model and delegate
 * present them in a QTableView under an optional tab bar and beside a toolbar. Code outside the
 * model counts rows and columns from 1, Qt's indexes from 0, and the clipboard code counts visible
 * columns. Changes go straight into grid_, so they are followed by a model reset or a change
 * signal, then by row numbering and UpdateToolButtons where the rows changed. FormShow and
 * TabChanged fill the table and refresh the view; ValidateInput and a tab change run the table
 * check, and a failure keeps the user at the refused cell.
 */
#include "MKTableDlg.h"
#include "MKCommandTable.h"

#include <algorithm>
#include <climits>
#include <set>

#include <QAction>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKShellUIStrings.h"
#include "MKStrings.h"
#include "MKTableModel.h"
#include "MKTransferGrid.h"
#include "MKUtils.h"
#include "MKWindowUtils.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// Runs a handler; a failure it raises is shown and the dialog stays open.
template <class F> void TKTableDlg::Guarded(F&& action)
{
    // The handlers are called from Qt signals and events, and Qt does not support an exception
    // passing through its event loop. Only std::exception and types derived from it stop here.
    try {
        action();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

// The widgets are built before the three setters at the end run, because SetReadOnly and
// SetEditButtonsVisible reach the view, the actions and, through UpdateToolButtons, the selection
// model.
TKTableDlg::TKTableDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("KTableDlg");
    setSizeGripEnabled(true);
    // Cells show numbers with the program's decimal separator.
    if (HasProgramSettings()) SetDecimalSeparator(ProgramSettings().GetDecimalSeparator());

    auto* main = new QVBoxLayout(ClientPanel());
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    tabs_ = new QTabBar(ClientPanel());
    tabs_->setObjectName("TableTabControl");
    tabs_->setVisible(false);
    tabs_->setDrawBase(true);
    main->addWidget(tabs_);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { TabChanged(index); });

    auto* tablePanel = new QWidget(ClientPanel());
    tablePanel->setObjectName("TablePanel");
    auto* row = new QHBoxLayout(tablePanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    toolbar_ = new QToolBar(tablePanel);
    toolbar_->setObjectName("TableToolbar");
    toolbar_->setOrientation(Qt::Vertical);
    toolbar_->setIconSize(QSize(16, 16));
    // The table's commands change the table alone; the page stores it when it is left.
    TKCommandTable& commands = TKCommandTable::Own(this);
    // The stored command outlives this constructor, so it holds copies of the handler and of this.
    // The reference to commands is used only while the actions are being created.
    auto action = [this, &commands](TKTableIcon icon, const char* name, auto handler) {
        QAction* a = toolbar_->addAction(TableToolIcon(icon), QString());
        a->setObjectName(name);
        commands.Add(a, name, TKPageEffect::None, [this, handler] { Guarded([&] { handler(); }); });
        return a;
    };
    // The row commands change the number of rows, on which the enabled state of the row buttons
    // depends, so each refreshes the buttons after its work. A refused deletion throws past that
    // refresh.
    insertRow_ = action(TKTableIcon::InsertRow, "InsertRowToolButton", [this] { InsertRow(); UpdateToolButtons(); });
    addRow_ = action(TKTableIcon::AddRow, "AddRowToolButton", [this] { AddRow(); UpdateToolButtons(); });
    deleteRow_ = action(TKTableIcon::DeleteRow, "DeleteRowToolButton", [this] { DeleteRows(); UpdateToolButtons(); });
    spacer_ = toolbar_->addSeparator();
    cut_ = action(TKTableIcon::Cut, "CutToolButton", [this] { Cut(); });
    copy_ = action(TKTableIcon::Copy, "CopyToolButton", [this] { CopyToClipboard(GetSelectionRect(), false); });
    copyWithHeaders_ = action(TKTableIcon::CopyWithHeaders, "CopyWithHeadersToolButton",
                              [this] { CopyToClipboard(GetSelectionRect(), true); });
    paste_ = action(TKTableIcon::Paste, "PasteToolButton", [this] { Paste(); });
    row->addWidget(toolbar_);

    view_ = new QTableView(tablePanel);
    view_->setObjectName("TableTopGrid");
    model_ = new TKTableModel(*this, grid_);
    view_->setModel(model_);
    view_->setItemDelegate(new TKTableDelegate(grid_, view_));
    // One contiguous block is all the user can select, which lets GetSelectionRect describe the
    // selection by its outer corners.
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Tab moves the focus out of the table instead of to the next cell.
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    view_->setAlternatingRowColors(false);
    view_->horizontalHeader()->setDefaultSectionSize(128);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view_->verticalHeader()->setVisible(false);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The context menu is made of the view's own actions, so adding copyItem to the view is what
    // puts it in the menu.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copyItem = new QAction(this);
    copyItem->setObjectName("CopyItem");
    commands.Add(copyItem, "CopyItem", TKPageEffect::None,
                 [this] { Guarded([this] { CopyToClipboard(GetSelectionRect(), false); }); });
    view_->addAction(copyItem);
    row->addWidget(view_, 1);
    main->addWidget(tablePanel, 1);
    // setModel gives the view a new selection model, so these connections have to come after it;
    // another setModel call would leave them on the old one.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateToolButtons(); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateToolButtons(); });
    // focusChanged reports every focus change in the program. Only a move from the view or one of
    // its children to a widget outside it counts as leaving the table; going from a cell to its
    // editor in the viewport does not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!view_) return;
        auto inGrid = [this](QWidget* w) { return w && (w == view_ || view_->isAncestorOf(w)); };
        if (inGrid(old) && !inGrid(now) && isVisible()) Guarded([this] { TableTopGridExit(); });
    });

    SetEditButtonsVisible(false);
    SetCopyWithHeadersVisible(false);
    SetReadOnly(false);
    resize(663, 381);
}

TKTableDlg::~TKTableDlg()
{
    // The view asks the model for cells and headings while it goes; both go before the grid.
    disconnect(qApp, nullptr, this, nullptr);
    // view_ is null before the widget is deleted, so a handler that tests it does nothing while
    // the view is going.
    QTableView* view = view_;
    view_ = nullptr;
    delete view;
    delete model_;
}

// ---- Settings ----------------------------------------------------------------------------

void TKTableDlg::SetMinRows(int value)
{
    // The lower limit holds back the Delete button and the removal of an empty row in
    // TableTopGridExit. Setting it adds no rows.
    minRows_ = value;
    UpdateToolButtons();
}

void TKTableDlg::SetMaxRows(int value)
{
    // A limit below the present number of rows removes none of them; it only stops the table from
    // growing.
    maxRows_ = value;
    UpdateToolButtons();
}

// In read-only mode the OK button goes and Cancel becomes the default Close button, so Enter
// closes the dialog. Otherwise OK is the default only where WindowsStyleEnterKey says so. The tool
// buttons are updated at the end because their state and visibility depend on readOnly_.
void TKTableDlg::SetReadOnly(bool value)
{
    readOnly_ = value;
    OkButton()->setVisible(!value);
    CancelButton()->setText(Q(UIText(value ? SKTableClose : SKButtonCancel)));
    OkButton()->setDefault(!value && WindowsStyleEnterKey());
    CancelButton()->setDefault(value);
    view_->setEditTriggers(value ? QAbstractItemView::NoEditTriggers
                                 : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    UpdateToolButtons();
}

void TKTableDlg::SetTabsVisible(bool value)
{
    tabs_->setVisible(value);
}

void TKTableDlg::SetToolbarVisible(bool value)
{
    toolbar_->setVisible(value);
}

void TKTableDlg::SetTableEnabled(bool value)
{
    view_->setEnabled(value);
    toolbar_->setEnabled(value);
    UpdateToolButtons();
}

// Copy With Headers follows its own flag and not this one. The Copy button is set here too, so a
// different choice through SetCopyButtonVisible has to come after this call.
void TKTableDlg::SetEditButtonsVisible(bool value)
{
    editButtonsVisible_ = value;
    for (QAction* a : {spacer_, cut_, copy_, paste_}) a->setVisible(value);
    copyWithHeaders_->setVisible(copyWithHeadersVisible_);
}

void TKTableDlg::SetCopyButtonVisible(bool value)
{
    copy_->setVisible(value);
}

void TKTableDlg::SetCopyWithHeadersVisible(bool value)
{
    copyWithHeadersVisible_ = value;
    copyWithHeaders_->setVisible(value);
}

bool TKTableDlg::RowButtonsVisible() const
{
    // Equal limits mean a fixed number of rows: with both at 5 the row buttons are hidden. Two
    // limits of -1 do not count as fixed, so the buttons stay visible, although adding and
    // inserting are then disabled.
    return !readOnly_ && !(maxRows_ == minRows_ && maxRows_ >= 0);
}

void TKTableDlg::SetColumnHeading(int column, const std::string& caption, const std::string& unit, int digits,
                                  int minWidth, int lines)
{
    const std::string heading = ColumnHeadingText(caption, unit, lines);
    grid_.Column(column).Caption = heading;
    const QFontMetrics metrics = view_->horizontalHeader()->fontMetrics();
    // The column fits the wider of its digits and its longest heading line, plus a margin. With 8
    // digits of 7 pixels (56), a heading line of 70 and a space of 4, the width is 70 + 10 + 8 =
    // 88; a minWidth of 100 would win over it.
    int width = digits * metrics.horizontalAdvance('0');
    for (const QString& line : Q(heading).split('\n')) width = std::max(width, metrics.horizontalAdvance(line));
    SetColumnWidth(column, std::max(width + 10 + 2 * metrics.horizontalAdvance(' '), minWidth));
}

void TKTableDlg::SetColumnWidth(int column, int width)
{
    // The width is kept in the grid even when the model does not have the column yet; RefreshTable
    // passes it to the view later. SetColumnVisible works the same way.
    grid_.Column(column).Width = width;
    if (column <= model_->columnCount()) view_->setColumnWidth(column - 1, width);
}

void TKTableDlg::SetColumnVisible(int column, bool visible)
{
    grid_.Column(column).Visible = visible;
    if (column <= model_->columnCount()) view_->setColumnHidden(column - 1, !visible);
}

void TKTableDlg::ResetModel()
{
    // A model reset makes the view forget its current cell and selection. The current cell is read
    // first and set again if it still exists; the selection is not brought back.
    const int column = CurrentColumn(), row = CurrentRow();
    model_->Reset();
    if (row > 0 && row <= grid_.RowCount() && column > 0 && column <= grid_.ColumnCount())
        view_->setCurrentIndex(model_->index(row - 1, column - 1));
}

void TKTableDlg::RefreshTable()
{
    ResetModel();
    // The number of columns may have changed with the reset, so visibility and width are set again
    // for each of them. The row number column has a fixed 33 pixels, whatever its Width says;
    // GetTableWidth counts it the same way.
    for (int c = 1; c <= grid_.ColumnCount(); ++c) {
        view_->setColumnHidden(c - 1, !grid_.Column(c).Visible);
        view_->setColumnWidth(c - 1, grid_.RowNumberColumn && c == 1 ? 33 : grid_.Column(c).Width);
    }
    UpdateToolButtons();
}

int TKTableDlg::GetTabIndex() const
{
    return tabs_->currentIndex();
}

void TKTableDlg::SetTabIndex(int index)
{
    tabs_->setCurrentIndex(index);
}

int TKTableDlg::GetTableWidth() const
{
    // With a frame of 1 pixel, a row number column and two columns of 128, and no scroll bar
    // shown, this gives 2 + 2 + 33 + 128 + 128 = 293.
    int width = view_->frameWidth() * 2 + 2;
    if (view_->verticalScrollBar()->isVisible()) width += view_->verticalScrollBar()->sizeHint().width();
    // The widths the columns were given (a stretched column counts with its own width).
    for (int c = 1; c <= grid_.ColumnCount(); ++c)
        if (grid_.Column(c).Visible) width += grid_.RowNumberColumn && c == 1 ? 33 : grid_.Column(c).Width;
    return width;
}

void TKTableDlg::AdjustWidthToColumns()
{
    if (!AutoWidth) return;
    // Room for every column and a vertical scroll bar; the dialog grows to it.
    view_->setMinimumWidth(GetTableWidth() + view_->verticalScrollBar()->sizeHint().width());
    // The layout has to take in the new minimum width now, because the resize below reads it from
    // minimumSizeHint.
    if (layout()) layout()->activate();
    resize(minimumSizeHint().width(), height());
}

void TKTableDlg::ApplyStretch()
{
    QHeaderView* header = view_->horizontalHeader();
    // All columns lose their earlier mode first, so a column stretched before does not go on
    // stretching beside the new one.
    for (int c = 0; c < model_->columnCount(); ++c) header->setSectionResizeMode(c, QHeaderView::Interactive);
    if (grid_.RowNumberColumn && model_->columnCount() > 0) header->setSectionResizeMode(0, QHeaderView::Fixed);
    if (!StretchEnabled || grid_.ColumnCount() == 0) return;
    int target = StretchTarget;
    // A target that is out of range or hidden is replaced by the last visible column: of five
    // columns with the fifth hidden, the fourth stretches. With no visible column nothing does.
    if (target < 1 || target > grid_.ColumnCount() || !grid_.Column(target).Visible) {
        target = 0;
        for (int c = grid_.ColumnCount(); c >= 1 && !target; --c)
            if (grid_.Column(c).Visible) target = c;
    }
    if (target) header->setSectionResizeMode(target - 1, QHeaderView::Stretch);
}

// ---- Rows --------------------------------------------------------------------------------

int TKTableDlg::CurrentRow() const
{
    // Rows count from 1 here, and 0 means that there is no current cell; CurrentColumn does the
    // same. Callers rely on the 0 to recognise an empty table or a view without a position.
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int TKTableDlg::CurrentColumn() const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

void TKTableDlg::SetCurrentCell(int column, int row)
{
    const QModelIndex i = model_->index(row - 1, column - 1);
    view_->setCurrentIndex(i);
    view_->scrollTo(i);
}

// The new row starts as a copy of the current one, from the first data column on, so that the row
// number is not copied. In a table of three rows with the third current, row 4 repeats row 3. Only
// the first row of an empty table goes through InitNewRow. The limit maxRows_ is kept by the
// button's state and is not tested here.
void TKTableDlg::AddRow()
{
    const int current = CurrentRow();
    const int column = std::max(CurrentColumn(), grid_.GetFirstDataColumn());
    grid_.SetRowCount(grid_.RowCount() + 1);
    const int added = grid_.RowCount();
    if (current > 0) grid_.CopyRow(current, added, grid_.GetFirstDataColumn());
    model_->Reset();
    NumberRows();
    if (added == 1) InitNewRow();
    SetCurrentCell(column, added);
    view_->setFocus();
}

void TKTableDlg::InsertRowAt(int row)
{
    // Without a current cell InsertRow passes 0, and nothing happens.
    if (row < 1 || row > grid_.RowCount()) return;
    const int column = std::max(CurrentColumn(), grid_.GetFirstDataColumn());
    // The row is checked silently before it is copied; a value outside its range stays as typed
    // (the table check names it).
    for (int c = grid_.GetFirstDataColumn(); c <= grid_.ColumnCount(); ++c)
        if (!grid_.IsOutOfRange(c, row)) grid_.CheckCellValue(c, row, true);
    // The copy goes below the row and the current cell stays on the upper one, so the user sees a
    // row inserted above the old one. From A, B, C with row 2 current comes A, B, B, C, still on
    // row 2.
    grid_.InsertRow(row + 1);
    grid_.CopyRow(row, row + 1, grid_.GetFirstDataColumn());
    model_->Reset();
    NumberRows();
    SetCurrentCell(column, row);
}

void TKTableDlg::InsertRow()
{
    InsertRowAt(CurrentRow());
    view_->setFocus();
}

bool TKTableDlg::CanDeleteRow(int row)
{
    // The message is prepared although every row is allowed here, because DeleteRows throws
    // DeleteRefusalMessage as soon as the answer for a row is no.
    DeleteRefusalMessage = FormatPoint(UIText(SKTableCannotDeleteRow), {row});
    return true;
}

// Takes the rows that are selected whole, or the current row if there are none. The set puts them
// in ascending order without duplicates, which the deletion loop and rows.front() rely on.
void TKTableDlg::DeleteRows()
{
    std::set<int> chosen;
    for (const QModelIndex& i : view_->selectionModel()->selectedRows()) chosen.insert(i.row() + 1);
    if (chosen.empty() && CurrentRow() > 0) chosen.insert(CurrentRow());
    const std::vector<int> rows(chosen.begin(), chosen.end());
    if (rows.empty()) return;
    // Every row is asked about before the first one is deleted, so a refusal leaves all of them in
    // place.
    for (int r : rows)
        if (!CanDeleteRow(r)) throw EKTableError(DeleteRefusalMessage);
    BeforeDeleteRows(rows);
    const int column = std::max(CurrentColumn(), 1);
    // Deleting from the bottom up keeps the remaining numbers valid. For rows 2 and 4, removing 2
    // first would turn the old row 4 into row 3, and the wrong row would go next.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) grid_.DeleteRow(*it);
    model_->Reset();
    NumberRows();
    // The row that moved into the first gap becomes current, or the last row if the end was
    // deleted: after removing rows 4 and 5 of 5 it is row 3.
    if (grid_.RowCount() > 0) SetCurrentCell(column, std::min(rows.front(), grid_.RowCount()));
    AfterDeleteRows(rows);
}

// Drops the current row when the focus leaves the table and all its visible data cells are blank,
// spaces included. Text in a hidden column does not keep the row. With minRows_ at 1, an empty
// third row goes; with minRows_ at 3 it stays.
void TKTableDlg::TableTopGridExit()
{
    const int row = CurrentRow();
    if (row < 1 || grid_.RowCount() <= minRows_) return;
    for (int c = grid_.GetFirstDataColumn(); c <= grid_.ColumnCount(); ++c)
        if (grid_.Column(c).Visible && !Trim(grid_.Cell(c, row)).empty()) return;
    grid_.DeleteRow(row);
    ResetModel();
    NumberRows();
    UpdateToolButtons();
}

void TKTableDlg::NumberRows()
{
    // While Pasting is set the numbers are left alone; the Cleanup in PasteAt clears the flag
    // first and then numbers all rows once.
    if (Pasting || !grid_.RowNumberColumn || grid_.ColumnCount() < 1) return;
    const int rows = grid_.RowCount();
    // With three rows, descending numbers come out as 3, 2, 1, since row 1 gets 3 - 1 + 1.
    for (int r = 1; r <= rows; ++r) grid_.SetCell(1, r, std::to_string(DescendingRowNumbers ? rows - r + 1 : r));
    // The numbers were written past the model, so the view has to be told to draw the first column
    // again.
    if (rows > 0) emit model_->dataChanged(model_->index(0, 0), model_->index(rows - 1, 0));
}

// Derives the state of all tool buttons from the table, the selection and the limits. Whatever
// changes one of these has to call it, as the buttons keep their old state otherwise.
void TKTableDlg::UpdateToolButtons()
{
    const bool enabled = view_->isEnabled();
    const int rows = grid_.RowCount();
    const int current = CurrentRow();
    const bool belowMax = rows < maxRows_;  // never while MaxRows is -1
    // AddRow appends at the end, so it is offered only on the last row or in an empty table.
    const bool onLast = current == rows || rows == 0;
    addRow_->setEnabled(enabled && onLast && belowMax);
    insertRow_->setEnabled(enabled && belowMax && current >= 1);  // on any row
    const int selectedRows = static_cast<int>(view_->selectionModel()->selectedRows().size());
    // What remains must not fall below minRows_. With 5 rows and a minimum of 2, three selected
    // rows may go (2 remain) but four may not. Without whole rows selected, the question is about
    // the current row alone.
    deleteRow_->setEnabled(enabled && (selectedRows > 0 ? rows - selectedRows >= minRows_ : rows > minRows_ && current > 0));
    const bool block = HasSelection();
    cut_->setEnabled(block && !readOnly_);
    copy_->setEnabled(block);
    copyWithHeaders_->setEnabled(block);
    paste_->setEnabled(enabled && !readOnly_);
    const bool rowButtons = RowButtonsVisible();
    for (QAction* a : {insertRow_, addRow_, deleteRow_}) a->setVisible(rowButtons);
}

// ---- Clipboard ---------------------------------------------------------------------------

TKTableDlg::TBlock TKTableDlg::GetSelectionRect() const
{
    // The block stays as constructed when nothing visible is selected, and HasSelection recognises
    // that by its zeros.
    TBlock block;
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return block;
    int c0 = INT_MAX, c1 = 0, r0 = INT_MAX, r1 = 0;
    for (const QModelIndex& i : selected) {
        // Cells in hidden columns may belong to the selection but must not widen the block. If
        // columns 2 to 4 are selected and 2 is hidden, c0 is 3 and c1 is 4.
        if (view_->isColumnHidden(i.column())) continue;
        c0 = std::min(c0, i.column() + 1);
        c1 = std::max(c1, i.column() + 1);
        r0 = std::min(r0, i.row() + 1);
        r1 = std::max(r1, i.row() + 1);
    }
    if (c1 == 0) return block;
    // From here the columns are visible numbers, not grid columns. Users of the block turn them
    // back with GetColumnOfVisibleNumber before they touch a cell.
    block.FirstColumn = grid_.GetVisibleColumnNumber(c0);
    block.LastColumn = grid_.GetVisibleColumnNumber(c1);
    block.FirstRow = r0;
    block.LastRow = r1;
    return block;
}

bool TKTableDlg::HasSelection() const
{
    const TBlock b = GetSelectionRect();
    return b.FirstColumn || b.FirstRow || b.LastColumn || b.LastRow;
}

void TKTableDlg::GetColumnHeading(int column, std::string& text) const
{
    const int c = grid_.GetColumnOfVisibleNumber(column);
    text = c > 0 ? grid_.Column(c).Caption : std::string();
}

void TKTableDlg::GetCellText(int row, int column, std::string& text) const
{
    const int c = grid_.GetColumnOfVisibleNumber(column);
    // A position outside the table gives an empty text instead of reaching into the grid.
    text = c > 0 && row >= 1 && row <= grid_.RowCount() ? grid_.Cell(c, row) : std::string();
}

void TKTableDlg::SetCellText(int row, int column, const std::string& text)
{
    const int c = grid_.GetColumnOfVisibleNumber(column);
    if (c < 1 || row < 1) return;
    // The table grows to the row, but never beyond MaxRows (no row at all while it is -1).
    while (row > grid_.RowCount() && grid_.RowCount() < maxRows_) grid_.SetRowCount(grid_.RowCount() + 1);
    if (row > grid_.RowCount()) return;
    const auto& col = grid_.Column(c);
    if (col.ControlType == TKControlType::Check) {
        int v = 0;
        // A check cell holds only 1 or 0: "2" is stored as 1, while "0" and text that is not a
        // number become 0.
        grid_.SetCell(c, row, TryStrToInt(text, v) && v != 0 ? "1" : "0");
        return;
    }
    grid_.SetCell(c, row, text);
    // Text that is not among the combo's entries is replaced by the first entry. With an empty
    // list there is nothing to compare with, and the text stays as it is.
    if (col.ButtonType == TKButtonType::Combo) {
        if (std::find(col.ComboItems.begin(), col.ComboItems.end(), text) == col.ComboItems.end() &&
            !col.ComboItems.empty())
            grid_.SetCell(c, row, col.ComboItems.front());
        return;
    }
    // A pasted value outside its range stays as it came (the table check names it).
    if (grid_.IsOutOfRange(c, row)) {
        grid_.KeepOutOfRange(c, row);
        return;
    }
    grid_.CheckCellValue(c, row, true);
    grid_.FormatCellByMask(c, row);
}

void TKTableDlg::CopyToClipboard(const TBlock& block, bool withHeadings)
{
    TKTransferGrid transfer;
    // BuildText fetches headings and cells through these callbacks, which take the visible column
    // numbers of the block.
    transfer.OnGetHeading = [this](int column, std::string& text) { GetColumnHeading(column, text); };
    transfer.OnGetCell = [this](int row, int column, std::string& text) { GetCellText(row, column, text); };
    transfer.UseBlock = true;
    transfer.FirstRow = block.FirstRow;
    transfer.LastRow = block.LastRow;
    transfer.FirstCol = block.FirstColumn;
    transfer.LastCol = block.LastColumn;
    transfer.IncludeHeadings = withHeadings;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string text = transfer.BuildText();
    QGuiApplication::restoreOverrideCursor();
    QGuiApplication::clipboard()->setText(Q(text));
}

void TKTableDlg::Cut()
{
    // The block is read before the cells change and serves both the copy and the clearing.
    const TBlock block = GetSelectionRect();
    CopyToClipboard(block, false);
    if (!HasSelection()) return;
    for (int v = block.FirstColumn; v <= block.LastColumn; ++v) {
        const int c = grid_.GetColumnOfVisibleNumber(v);
        // Read-only columns and the row numbers are copied with the rest of the block but not
        // emptied.
        if (c < 1 || grid_.Column(c).ReadOnly || (grid_.RowNumberColumn && c == 1)) continue;
        for (int r = block.FirstRow; r <= block.LastRow; ++r) grid_.SetCell(c, r, "");
    }
    ResetModel();
}

// Pastes at the top left corner of the selection, or at the current cell when nothing is selected.
// An empty table without a current cell starts at row 1.
void TKTableDlg::Paste()
{
    int column = 0, row = 0;
    const TBlock block = GetSelectionRect();
    if (HasSelection()) {
        column = std::min(block.FirstColumn, block.LastColumn);
        row = std::min(block.FirstRow, block.LastRow);
    } else {
        column = CurrentColumn() > 0 ? grid_.GetVisibleColumnNumber(CurrentColumn()) : 1;
        row = CurrentRow();
    }
    bool skipFirst = false;
    if (grid_.RowNumberColumn) {
        if (column == 1) skipFirst = true;
        column = std::max(column, 2);
    } else {
        column = std::max(column, 1);
    }
    row = std::max(row, 1);
    PasteSkipsFirstField = skipFirst;
    PasteAt(column, row);
}

namespace {

// The rows a pasted text fills: one per line, a final line break ending the last row.
int PastedLineCount(const std::string& Text)
{
    // Both "a\nb" and "a\nb\n" count as two rows, one from a break and an open end, the other from
    // two breaks. Empty text counts as none.
    const auto breaks = std::count(Text.begin(), Text.end(), '\n');
    const bool open = !Text.empty() && Text.back() != '\n';
    return static_cast<int>(std::min<std::ptrdiff_t>(breaks + (open ? 1 : 0), INT_MAX));
}

} // namespace

void TKTableDlg::PasteAt(int column, int row)
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    // A paste that would take the table past its largest number of rows is refused whole, with
    // the limit named, instead of losing the rows beyond it.
    const int lines = PastedLineCount(text);
    // Three lines pasted at row 4 end at row 6. The sum is taken in long long so that a very large
    // line count cannot overflow it.
    const long long last = static_cast<long long>(row) + lines - 1;
    // Rows that already exist may be filled even when they exceed the limit. With maxRows_ at -1
    // and 10 rows, a paste may reach row 10 but add nothing.
    const int most = std::max(maxRows_, grid_.RowCount());
    if (lines > 0 && last > most)
        throw EKTransferGridError(FormatPoint(UIText(SKTablePasteTooManyRows), {lines, row, last, most}));
    Pasting = true;
    // The destructor runs on success and on an exception alike, so cells written before a failure
    // are shown and numbered as well. Pasting has to be cleared first, or NumberRows would return
    // at once.
    struct Cleanup {
        TKTableDlg& dialog;
        ~Cleanup()
        {
            dialog.Pasting = false;
            dialog.ResetModel();
            dialog.NumberRows();
            dialog.UpdateToolButtons();
        }
    } cleanup{*this};
    TKTransferGrid transfer;
    transfer.OnSetCell = [this](int r, int c, const std::string& text) { SetCellText(r, c, text); };
    transfer.OnGetColumnFlags = [this](int visible, int& flags) {
        const int c = grid_.GetColumnOfVisibleNumber(visible);
        flags = 0;
        // The row number column is reported as read-only whatever its own flag says, since
        // NumberRows owns its contents.
        if (c > 0 && (grid_.Column(c).ReadOnly || (grid_.RowNumberColumn && c == 1)))
            flags |= TKTransferGrid::kColumnReadOnly;
    };
    transfer.UseBlock = true;
    transfer.FirstRow = row;
    transfer.FirstCol = column;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        transfer.PasteText(text, PasteSkipsFirstField);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        // The count is set on the failing path too, before the exception goes on to the caller.
        PastedRowCount = transfer.LastRow - row + 1;
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    PastedRowCount = transfer.LastRow - row + 1;
}

// ---- Checks ------------------------------------------------------------------------------

void TKTableDlg::CheckTable()
{
    grid_.CheckTable();
}

void TKTableDlg::FocusFailedCell()
{
    // The row may have been deleted since the check that recorded it, hence the comparison with
    // the present number of rows.
    if (grid_.FailedColumn > 0 && grid_.FailedRow > 0 && grid_.FailedRow <= grid_.RowCount()) {
        SetCurrentCell(grid_.FailedColumn, grid_.FailedRow);
        if (view_->isEnabled() && view_->isVisible()) view_->setFocus();
    }
}

void TKTableDlg::ShowCheckFailure(const std::exception& e, TMsgDlgType type)
{
    FocusFailedCell();
    // The refusal the user has just been shown, met again by the check of the same gesture (a
    // click elsewhere ends the cell's edit and then asks the page to be left): one box.
    if (!shownRefusal_.empty() && shownRefusal_ == e.what()) {
        // The text is used up by this one match, so the same refusal met later is shown again.
        shownRefusal_.clear();
        return;
    }
    ShowMessageDialog(e.what(), type, mbOK, 0);
}

void TKTableDlg::ShowRefusal(const std::exception& e)
{
    // The box comes before the text is remembered and the timer is started; an event loop run by
    // the box would otherwise let the timer clear the text too early.
    TKWindowUtils::ShowException(e);
    // Remembered until the gesture that caused it is over.
    shownRefusal_ = e.what();
    QTimer::singleShot(0, this, [this] { shownRefusal_.clear(); });
}

bool TKTableDlg::ValidateInput()
{
    // The table is checked even if the base class has already answered no; the result is true only
    // when both agree. A read-only table is left out of the check.
    const bool edits = TKDialog::ValidateInput();
    if (readOnly_) return edits;
    try {
        CheckTable();
    } catch (const EKTableError& e) {
        ShowCheckFailure(e, TMsgDlgType::mtWarning);
        return false;
    }
    return edits;
}

void TKTableDlg::TableTopGridEndCellEdit(int column, int row)
{
    // Each end of an edit starts afresh, so the flag tells only about the latest one. The refusal
    // is shown here and does not travel on to the caller.
    cellRefused_ = false;
    try {
        if (grid_.EndCellEdit(column, row).Beep) TKWindowUtils::Beep();
    } catch (const EKTableError& e) {
        cellRefused_ = true;
        ShowRefusal(e);
    }
}

void TKTableDlg::RefreshCell(int column, int row)
{
    if (column >= 1 && column <= grid_.ColumnCount() && row >= 1 && row <= grid_.RowCount()) model_->CellChanged(column, row);
}

// currentTab_ is the tab whose rows are in the grid, and index is the one just chosen. The old
// table has to pass its check before the grid is filled for the new tab.
void TKTableDlg::TabChanged(int index)
{
    if (changingTab_) return;
    if (currentTab_ >= 0 && currentTab_ != index && isVisible()) {
        try {
            CheckTable();
        } catch (const EKTableError& e) {
            // Setting the tab back raises currentChanged again; the flag makes that nested call
            // return at once. The old tab is in front again before the failed cell is focused and
            // the message appears.
            changingTab_ = true;
            tabs_->setCurrentIndex(currentTab_);
            changingTab_ = false;
            ShowCheckFailure(e, TMsgDlgType::mtError);
            return;
        }
    }
    currentTab_ = index;
    // A tab chosen before the dialog is visible is only noted, since FormShow does the filling.
    if (isVisible()) Guarded([this] {
        FillTable();
        RefreshTable();
        NumberRows();
    });
}

void TKTableDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    // Set after the base class, so that the caption matching readOnly_ is the one that stands.
    CancelButton()->setText(Q(UIText(readOnly_ ? SKTableClose : SKButtonCancel)));
    cut_->setToolTip(Q(UIText(SKTableCut)));
    copy_->setToolTip(Q(UIText(SKTableCopy)));
    copyWithHeaders_->setToolTip(Q(UIText(SKTableCopyWithHeaders)));
    paste_->setToolTip(Q(UIText(SKTablePaste)));
    insertRow_->setToolTip(Q(UIText(SKTableInsertRow)));
    deleteRow_->setToolTip(Q(UIText(SKTableDeleteRow)));
    addRow_->setToolTip(Q(UIText(SKTableAddRow)));
    // Every action of the view gets the text for Copy, which fits as long as copyItem is the only
    // one there; another menu entry would need its own text.
    for (QAction* a : view_->actions()) a->setText(Q(UIText(SKTableCopy)));
}

void TKTableDlg::FormShow()
{
    TKDialog::FormShow();
    // A SelectedTab outside the existing tabs falls back to the first one.
    const int tab = SelectedTab >= 0 && SelectedTab < tabs_->count() ? SelectedTab : 0;
    // Without the flag, choosing the tab could start the check and the filling in TabChanged; here
    // the filling follows below, once.
    changingTab_ = true;
    if (tabs_->count() > 0) tabs_->setCurrentIndex(tab);
    changingTab_ = false;
    // With -1, for a dialog without tabs, TabChanged has no earlier table to check.
    currentTab_ = tabs_->count() > 0 ? tab : -1;
    Guarded([this] {
        // A table shown again (its window brought forward again, its page back in front) over a
        // refused value it keeps keeps what was typed: filling it from its data would put the
        // stored values back without a word. The value waits for its page's check.
        if (!grid_.HasKeptCells()) FillTable();
        // The order matters: the refresh gives the model its columns, and only then can one of
        // them be stretched and the dialog's width be measured.
        RefreshTable();
        NumberRows();
        ApplyStretch();
        AdjustWidthToColumns();
        if (grid_.RowCount() > 0 && !view_->currentIndex().isValid())
            SetCurrentCell(grid_.GetFirstDataColumn(), 1);
        UpdateToolButtons();
    });
}

QWidget* TKTableDlg::FocusedCellEditor(bool& Popup) const
{
    Popup = false;
    // Up from the key's receiver (the focus) to the child of the view's viewport: that is the
    // editor. A drop-down's list is a window of its own below the editor.
    QWidget* from = TKForm::KeyPreviewReceiver();
    if (!from) from = QApplication::focusWidget();
    // From a drop-down's list the way up passes the list's window, which sets Popup, and ends at
    // the combo box in the viewport. From a plain editor it reaches the viewport directly and
    // Popup stays false. A separate window without a parent has no cell above it, so the answer is
    // null.
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (w->parentWidget() == view_->viewport()) return w;
        if (w->isWindow() && w != this) {
            if (!w->parentWidget()) return nullptr;
            Popup = true;
        }
    }
    return nullptr;
}

void TKTableDlg::EndCellEdit(QWidget* Editor)
{
    QAbstractItemDelegate* delegate = view_->itemDelegate();
    if (!Editor || !delegate) return;
    // The value has to be stored before the editor is closed, because closing alone would drop it.
    // NoHint keeps the view from opening the editor of a neighbouring cell.
    emit delegate->commitData(Editor);
    emit delegate->closeEditor(Editor, QAbstractItemDelegate::NoHint);
}

bool TKTableDlg::RestoreRefusedCell()
{
    const int column = CurrentColumn(), row = CurrentRow();
    // The position is tested first, so that the grid is asked only about a cell that exists. False
    // tells FormKeyDown that Escape has nothing to restore here and goes its usual way.
    if (column < 1 || row < 1 || row > grid_.RowCount() || column > grid_.ColumnCount() ||
        !grid_.IsKeptOutOfRange(column, row))
        return false;
    // The editor goes without storing what it holds; the cell takes the value it held.
    bool popup = false;
    if (QWidget* editor = FocusedCellEditor(popup))
        if (QAbstractItemDelegate* delegate = view_->itemDelegate())
            emit delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    grid_.RestoreHeldText(column, row);
    cellRefused_ = false;
    shownRefusal_.clear();
    model_->CellChanged(column, row);
    UpdateToolButtons();
    return true;
}

bool TKTableDlg::FormKeyDown(QKeyEvent* event)
{
    const int key = event->key();
    // Escape in a cell whose typed or pasted value was refused puts back the value it held (an
    // open drop-down list closes itself first).
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        bool popup = false;
        FocusedCellEditor(popup);
        const QWidget* to = TKForm::KeyPreviewReceiver();
        if (!to) to = QApplication::focusWidget();
        const bool inGrid = to && (to == view_ || view_->isAncestorOf(to));
        if (!popup && inGrid && RestoreRefusedCell()) return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        bool popup = false;
        if (QWidget* editor = FocusedCellEditor(popup)) {
            // With the list open the key must still reach it, so the event is not consumed and the
            // edit ends from the event queue. The editor may be gone by then, which the QPointer
            // reveals.
            if (popup) {
                // The list chooses its entry with this key; the edit ends right after.
                QMetaObject::invokeMethod(
                    this, [this, editor = QPointer<QWidget>(editor)] { if (editor) EndCellEdit(editor); },
                    Qt::QueuedConnection);
                return false;
            }
            // Return is consumed here, so it ends the edit and does not also reach the dialog's
            // own key handling.
            EndCellEdit(editor);
            return true;
        }
    }
    return TKDialog::FormKeyDown(event);
}

bool TKTableDlg::FormKeyPress(QKeyEvent* event)
{
    const int key = event->key();
    bool popup = false;
    // The open list of a drop-down cell takes Return itself (FormKeyDown ends the edit after it).
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FocusedCellEditor(popup)) return false;
    if (TKDialog::FormKeyPress(event)) return true;
    // While a cell is being edited, the cell's editor takes the clipboard keys.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != view_ && view_->isAncestorOf(focus)) return false;
    if (event->matches(QKeySequence::Paste)) {
        Guarded([this] { Paste(); });
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        // The key counts as handled even when nothing is selected; the clipboard then keeps its
        // contents.
        if (HasSelection()) Guarded([this] { CopyToClipboard(GetSelectionRect(), false); });
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (HasSelection()) Guarded([this] { Cut(); });
        return true;
    }
    return false;
}

void TKTableDlg::OkButtonClick()
{
    // Taking the focus away from a cell editor makes the view finish that edit, so the check below
    // sees the value just typed.
    OkButton()->setFocus(Qt::OtherFocusReason);
    // If the button did not get the focus, something held it back, and the dialog stays open. In
    // an inactive window the application reports no focus widget of this dialog, so the window's
    // own focusWidget is asked instead.
    const bool focused = QApplication::focusWidget() == OkButton() || (!isActiveWindow() && focusWidget() == OkButton());
    if (focused && ValidateInput()) SetModalResult(mrOk);
}

void TKTableDlg::changeEvent(QEvent* event)
{
    TKDialog::changeEvent(event);
    // The table and its toolbar take over the dialog's state explicitly, replacing whatever
    // SetTableEnabled set before.
    if (event->type() == QEvent::EnabledChange) {
        view_->setEnabled(isEnabled());
        toolbar_->setEnabled(isEnabled());
    }
}
