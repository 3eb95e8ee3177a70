/*
 * Describes chart lines as data and shows them in a read-only table, with tabs when there are
 * several. A description points to a chart and a line index in it, or carries points of its own;
 * the dialog borrows the list of them. FormShow builds the tabs, CurrentLine turns the selected
 * tab into a description, and the format, heading and fill methods ask it afresh. FillTable runs
 * the chart line first, then the headings, then the description's own points, which replace the
 * rows. Charts and list are held by plain pointers and must outlive their use here.
 */
#include "UIChartDataTable.h"
#include "MKCommandTable.h"

#include <climits>
#include <exception>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

#include "MKNumbers.h"
#include "MKTransferGrid.h"
#include "UIChartFormStrings.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// ---- Line descriptions -------------------------------------------------------------------------

std::unique_ptr<TKObject> TKChartLineDataDescription::NewInstance() const
{
    return std::make_unique<TKChartLineDataDescription>();
}

// The constructor calls this too, so these are the values a new description starts with; FormatX
// and FormatY have no initializer in the class and rely on it.
void TKChartLineDataDescription::Clear()
{
    SetName("");
    LineIndex = 0;
    Chart = nullptr;
    SwapAxes = false;
    UseChartCaptions = true;
    UseChartDecimals = true;
    CaptionX = {"X", "X", "X", "X", "X"};
    CaptionY = {"Y", "Y", "Y", "Y", "Y"};
    FormatX = FormatY = "%.2f";
    Points.clear();
}

void TKChartLineDataDescription::Assign(const TKObject& source)
{
    // The type test comes before the base Assign, so a source of another type changes nothing, not
    // even the name.
    const auto* other = dynamic_cast<const TKChartLineDataDescription*>(&source);
    if (!other)
        return;
    TKObject::Assign(source);
    LineIndex = other->LineIndex;
    // Only the pointer is copied: both descriptions then refer to the same chart, while Points
    // becomes a separate copy.
    Chart = other->Chart;
    SwapAxes = other->SwapAxes;
    UseChartCaptions = other->UseChartCaptions;
    UseChartDecimals = other->UseChartDecimals;
    CaptionX = other->CaptionX;
    CaptionY = other->CaptionY;
    FormatX = other->FormatX;
    FormatY = other->FormatY;
    Points = other->Points;
}

TKChartLineDataDescriptionList::TKChartLineDataDescriptionList()
{
    // Line() reads the items as TKChartLineDataDescription, so the factory has to make that type.
    ItemClass = [] { return std::make_unique<TKChartLineDataDescription>(); };
}

void TKChartLineDataDescriptionList::AddNew(int SourceIndex)
{
    AddNewThroughItemClass(SourceIndex);
}

void TKChartLineDataDescriptionList::InsertCopy(int Index)
{
    InsertCopyThroughItemClass(Index);
}

TKChartLineDataDescription& TKChartLineDataDescriptionList::AddLine(const TCustomUIChart* chart,
                                                                    const std::string& name, int lineIndex)
{
    auto line = std::make_unique<TKChartLineDataDescription>();
    line->SetName(name);
    line->Chart = chart;
    line->LineIndex = lineIndex;
    // Taken before the move, which leaves `line` empty; the reference is good only as long as the
    // list keeps the item.
    TKChartLineDataDescription& ref = *line;
    AddItem(std::move(line));
    return ref;
}

// ---- The table dialog --------------------------------------------------------------------------

TKChartTableDlg::TKChartTableDlg(const TKChartLineDataDescriptionList* lines, QWidget* parent)
    : TKTableDlg(parent), lines_(lines)
{
    setObjectName("KChartTableDlg");
    AutoWidth = true;
    SetupColumns();
    SetToolbarVisible(true);
    SetRowNumberColumn(true);
    SetMaxRows(INT_MAX);
    SetMinRows(0);
    SetCopyWithHeadersVisible(true);
    tabMenu_ = new QMenu(this);
    multiLineItem_ = tabMenu_->addAction(Q(UIText(SKChartTableMultiLine)));
    multiLineItem_->setCheckable(true);
    TKCommandTable::Own(this).Add(multiLineItem_, "ChartDataMultiLineItem", TKPageEffect::None, [this] { SetMultiLine(!multiLine_); });
    TableTabControl()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(TableTabControl(), &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& pos) { tabMenu_->popup(TableTabControl()->mapToGlobal(pos)); });
    // The signal also comes while tabs are removed and added; the test skips the headings as long
    // as the dialog is hidden. This handler renews captions and widths, not the rows.
    QObject::connect(TableTabControl(), &QTabBar::currentChanged, this, [this](int) {
        if (isVisible())
            SetHeadings();
    });
}

void TKChartTableDlg::SetupColumns()
{
    TKTableGrid& g = Grid();
    g.SetColumnCount(3);
    // Columns count from 1, and column 1 is left to the row numbers. The cells receive finished
    // strings with their decimals already applied, hence text columns.
    for (int c = 2; c <= 3; ++c) {
        g.Column(c).Caption.clear();
        g.Column(c).ReadOnly = true;
        g.Column(c).IsTextColumn = true;
        g.Column(c).Mask = TKColumnMask::Float;  // numbers stand right-aligned
        g.Column(c).Width = 120;
    }
    TableTopGrid()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void TKChartTableDlg::SetMultiLine(bool value)
{
    multiLine_ = value;
    // The method is public, so the menu mark is set here and follows the mode whoever changes it.
    multiLineItem_->setChecked(value);
    // A tab bar keeps one row: with several lines wanted, all tabs share the width (no scrolling).
    TableTabControl()->setUsesScrollButtons(!value);
    TableTabControl()->setExpanding(value);
}

void TKChartTableDlg::SetLanguageTexts()
{
    TKTableDlg::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKChartTableCaption)));
    if (multiLineItem_)
        multiLineItem_->setText(Q(UIText(SKChartTableMultiLine)));
}

void TKChartTableDlg::FormShow()
{
    const int count = lines_ ? lines_->Count() : 0;
    QTabBar* tabs = TableTabControl();
    // The tabs are rebuilt from nothing, so a list changed since the last showing is taken over. A
    // null list, an empty one and one with a single line all end without tabs.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    if (count > 1) {
        for (int i = 0; i < count; ++i)
            tabs->addTab(Q(lines_->Line(i).GetName()));
        SetTabsVisible(true);
    } else {
        SetTabsVisible(false);
    }
    SetReadOnly(true);
    SetEditButtonsVisible(true);
    TKTableDlg::FormShow();
    HelpButton()->hide();
}

const TKChartLineDataDescription* TKChartTableDlg::CurrentLine() const
{
    if (!lines_ || lines_->Count() == 0)
        return nullptr;
    // currentIndex is -1 when no tab is selected; that, and an index beyond the list, falls back
    // to the first line.
    const int tab = TableTabControl()->count() > 0 ? TableTabControl()->currentIndex() : 0;
    return &lines_->Line(tab >= 0 && tab < lines_->Count() ? tab : 0);
}

std::string TKChartTableDlg::ColumnFormat(int column) const
{
    const TKChartLineDataDescription* line = CurrentLine();
    if (!line)
        return "%.2f";
    const bool first = column == 2;
    // The description's own formats go by column, not by axis: FormatX belongs to column 2 even
    // with SwapAxes set.
    if (!line->UseChartDecimals || !line->Chart)
        return first ? line->FormatX : line->FormatY;
    // Column 2 shows X, or Y with swapped axes; column 3 the other one.
    const bool showsY = first == line->SwapAxes;
    // Two digits more than the chart's decimal places: 1 gives "%.3f", while -3 gives -1, which is
    // raised to 0 and yields "%.0f".
    const int decimals = (showsY ? line->Chart->DecPlaceY() : line->Chart->DecPlaceX()) + 2;
    return "%." + std::to_string(std::max(0, decimals)) + "f";
}

std::string TKChartTableDlg::ColumnHeading(int column) const
{
    const TKChartLineDataDescription* line = CurrentLine();
    if (!line)
        return {};
    const bool first = column == 2;
    if (!line->UseChartCaptions || !line->Chart)
        return UIText(first ? line->CaptionX : line->CaptionY);
    // The same test as in ColumnFormat, so heading and digits of a column belong to one axis. With
    // SwapAxes set, column 2 compares true with true and gets the ordinate, column 3 false with
    // true and gets the abscissa.
    const bool showsY = first == line->SwapAxes;
    return showsY ? line->Chart->IdOrdinate() : line->Chart->IdAbscissa();
}

void TKChartTableDlg::SetHeadings()
{
    const QFontMetrics metrics = TableTopGrid()->horizontalHeader()->fontMetrics();
    for (int c = 2; c <= 3; ++c) {
        const std::string heading = ColumnHeading(c);
        Grid().Column(c).Caption = heading;
        const int w = metrics.horizontalAdvance(Q(heading));
        // 120 is the least width, and longer headings get 10 pixels to spare: 80 gives 120, 110
        // gives 120, 150 gives 160.
        SetColumnWidth(c, w >= 110 ? w + 10 : 120);
    }
}

void TKChartTableDlg::SetCellText(int row, int column, const std::string& text)
{
    TKTableGrid& g = Grid();
    if (row < 1 || column < 1 || column > g.ColumnCount())
        return;
    // Rows are added on demand, since FillFromChartLine passes cells on one at a time without
    // setting a row count first.
    if (g.RowCount() < row)
        g.SetRowCount(row);
    g.SetCell(column, row, text);
}

void TKChartTableDlg::FillFromChartLine()
{
    const TKChartLineDataDescription* line = CurrentLine();
    if (!line || !line->Chart)
        return;
    TKTransferGrid transfer;
    transfer.OnSetCell = [this](int row, int column, const std::string& text) { SetCellText(row, column, text); };
    transfer.ChartStartRow = 1;
    // The swap moves the values to the other column, and each format is asked for by the column it
    // will stand in, so X values in column 3 use ColumnFormat(3).
    if (line->SwapAxes) {
        transfer.XColumn = 3;
        transfer.XFormat = ColumnFormat(3);
        transfer.YColumn = 2;
        transfer.YFormat = ColumnFormat(2);
    } else {
        transfer.XColumn = 2;
        transfer.XFormat = ColumnFormat(2);
        transfer.YColumn = 3;
        transfer.YFormat = ColumnFormat(3);
    }
    transfer.FillFromChartLine(*line->Chart, line->LineIndex);
}

void TKChartTableDlg::FillFromPoints()
{
    const TKChartLineDataDescription* line = CurrentLine();
    if (!line)
        return;
    const char sep = GetDecimalSeparator();
    const std::string fx = ColumnFormat(2), fy = ColumnFormat(3);
    // Sets the exact number of points, which also drops rows left by a longer chart line: 200
    // chart rows and 12 points leave 12.
    Grid().SetRowCount(int(line->Points.size()));
    int row = 1;
    for (const TChartDataXY& p : line->Points) {
        // SetCell takes the column before the row, the reverse of SetCellText.
        Grid().SetCell(2, row, FormatSep(sep, fx, {p.X}));
        Grid().SetCell(3, row, FormatSep(sep, fy, {p.Y}));
        ++row;
    }
}

void TKChartTableDlg::FillTable()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Emptied first because SetCellText only adds rows; a shorter line would otherwise keep
        // the end of the previous one.
        Grid().SetRowCount(0);
        FillFromChartLine();
        SetHeadings();
        if (const TKChartLineDataDescription* line = CurrentLine(); line && !line->Points.empty())
            FillFromPoints();
    } catch (...) {
        // Qt stacks override cursors, so the one set above needs its own restore on the exception
        // path too, or the wait cursor would stay.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}
