/*
 * Makes a table dialog serve as an editor page that loads rows from the bound project, reacts to
 * the user's moves and edits, and stores the rows again. Two guards run through the code: loading_
 * counts nested stretches in which the table is being filled or redrawn, and inRule_ marks a
 * derived page's rule at work. While either holds, signals from the view and model are not taken
 * for user actions. BindToProject has to come before DataToForm, since without a project no rows
 * are loaded or stored.
 */
#include "PLGridPage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QTableView>
#include <QToolBar>

#include "MKTableGrid.h"
#include "MKWindowUtils.h"

void EmbedTableAsPage(TKTableDlg& Table)
{
    // A dialog is normally a window of its own even with a parent; the plain widget flag lets it
    // sit inside the editor.
    Table.setWindowFlags(Qt::Widget);
    Table.SetButtonPanelVisible(false);
    Table.setSizeGripEnabled(false);
    Table.AutoWidth = false;
    Table.StretchEnabled = false;
    Table.TableTopGrid()->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) |
                                                                  Qt::Alignment(Qt::TextWordWrap));
}

TPLGridPage::TPLGridPage(QWidget* Parent) : TKTableDlg(Parent)
{
    EmbedTableAsPage(*this);
    SetMaxRows(1 << 30);
    SetEditButtonsVisible(true);
    connect(TableTopGrid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (now.isValid())
                    CurrentChanged(now.row() + 1);
            });
    connect(TableTopGrid()->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // RowChanged reports a whole row, so in a table of several columns from and to
                // differ and it is not mistaken for an edit. Cells that CellEdited itself writes
                // arrive here with inRule_ set and are skipped, so a rule can't set itself off
                // again.
                if (Loading() || inRule_ || !from.isValid() || from != to)
                    return;
                inRule_ = true;
                try {
                    CellEdited(from.column() + 1, from.row() + 1);
                } catch (const std::exception& e) {
                    TKWindowUtils::ShowException(e);
                }
                inRule_ = false;
            });
}

TPLGridPage::~TPLGridPage()
{
    // The table dialog frees its view and model after this part of the page is gone.
    disconnect(TableTopGrid()->selectionModel(), nullptr, this, nullptr);
    disconnect(TableTopGrid()->model(), nullptr, this, nullptr);
}

void TPLGridPage::BindToProject(TPLGlobals* Project, TKObject*, TPLModel Model)
{
    project_ = Project;
    model_ = Model;
}

void TPLGridPage::FormShow()
{
    ++loading_;
    TKTableDlg::FormShow();
    --loading_;
}

void TPLGridPage::DataToForm()
{
    TKTableDlg::DataToForm();
    if (!project_)
        return;
    ++loading_;
    // Forgetting the last row lets the CurrentChanged at the end run the row rule even when the
    // same row is current as before the load.
    lastRow_ = 0;
    try {
        FillTable();
        RefreshTable();
        NumberRows();
        if (Grid().RowCount() > 0 && CurrentRow() == 0)
            SetCurrentCell(Grid().GetFirstDataColumn(), 1);
    } catch (...) {
        --loading_;
        throw;
    }
    --loading_;
    FitColumnsToView();
    // The cell set during the load ran no rule, so the rule is run here, after loading_ has gone
    // down. A current row of 0 does nothing.
    CurrentChanged(CurrentRow());
}

void TPLGridPage::CheckTable()
{
    const int rows = Grid().RowCount();
    if (project_)
        DropEmptyRows();
    // The view follows the rows dropped also when a check below refuses.
    if (Grid().RowCount() != rows)
        Redraw();
    // A failed check leaves by an exception, so StoreTable is reached only with cells that passed.
    TKTableDlg::CheckTable();
    if (!project_)
        return;
    const int kept = Grid().RowCount();
    StoreTable();
    if (Grid().RowCount() != kept)
        Redraw();
}

void TPLGridPage::FormToData()
{
    TKTableDlg::FormToData();
    if (!project_)
        return;
    try {
        CheckTable();
    } catch (const EKTableError&) {
        // Shown by ValidateInput, which the host runs first; the model keeps what it had.
    }
}

void TPLGridPage::Redraw()
{
    ++loading_;
    RefreshTable();
    --loading_;
}

QAction* TPLGridPage::AddToolButton(const QIcon& Icon, const char* Name)
{
    TableToolbar()->addSeparator();
    QAction* a = TableToolbar()->addAction(Icon, QString());
    a->setObjectName(Name);
    return a;
}

void TPLGridPage::CurrentChanged(int Row)
{
    if (Loading() || inRule_ || Row < 1 || Row == lastRow_)
        return;
    // Noted before the rule runs, so a rule that fails is not tried again while the same row stays
    // current. Moving from column 2 to column 5 of row 3 runs nothing either.
    lastRow_ = Row;
    inRule_ = true;
    try {
        ShowCurrentCell();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
    inRule_ = false;
}

void TPLGridPage::RowChanged(int Row)
{
    QAbstractItemModel* m = TableTopGrid()->model();
    if (Row < 1 || Row > m->rowCount() || m->columnCount() == 0)
        return;
    emit m->dataChanged(m->index(Row - 1, 0), m->index(Row - 1, m->columnCount() - 1));
}

void TPLGridPage::FitColumn(int Column, int MinWidth)
{
    const QFontMetrics header = TableTopGrid()->horizontalHeader()->fontMetrics();
    const QFontMetrics cells = TableTopGrid()->fontMetrics();
    int width = MinWidth;
    for (const QString& line : QString::fromStdString(Grid().Column(Column).Caption).split('\n'))
        width = std::max(width, header.horizontalAdvance(line) + 16);
    for (int r = 1; r <= Grid().RowCount(); ++r)
        width = std::max(width, cells.horizontalAdvance(QString::fromStdString(Grid().Cell(Column, r))) + 16);
    SetColumnWidth(Column, width);
}

void TPLGridPage::FitColumnsToView()
{
    QTableView* view = TableTopGrid();
    const int room = view->viewport()->width();
    const int n = std::min(Grid().ColumnCount(), view->model() ? view->model()->columnCount() : 0);
    if (room <= 0 || n <= 0)
        return;
    const QFontMetrics header = view->horizontalHeader()->fontMetrics();
    const QFontMetrics cells = view->fontMetrics();
    std::vector<int> natural(static_cast<std::size_t>(n) + 1, 0), least(natural);
    int total = 0, spare = 0;
    for (int c = 1; c <= n; ++c) {
        if (view->isColumnHidden(c - 1))
            continue;
        const std::size_t i = static_cast<std::size_t>(c);
        // Read from the grid and not from the view, whose widths this method narrows; otherwise
        // each call would shrink the columns further and they could not widen again.
        natural[i] = Grid().Column(c).Width;
        int w = 0;
        for (const QString& word : QString::fromStdString(Grid().Column(c).Caption).split(QRegularExpression("[\\s]+"), Qt::SkipEmptyParts))
            w = std::max(w, header.horizontalAdvance(word) + 16);
        for (int r = 1; r <= Grid().RowCount(); ++r)
            w = std::max(w, cells.horizontalAdvance(QString::fromStdString(Grid().Cell(c, r))) + 16);
        least[i] = std::min(natural[i], w);
        total += natural[i];
        spare += natural[i] - least[i];
    }
    // Columns of 200 and 100 that can go down to 120 and 80 have 100 to spare; in a view of 250
    // the cut is 50 / 100 = 0.5 and they become 160 and 90. In a view of 150 the cut stops at 1.0,
    // giving 120 and 80, which is wider than the view. Rounding each cut up keeps the sum within
    // the view when the spare width suffices.
    const double cut = total > room && spare > 0 ? std::min(1.0, double(total - room) / spare) : 0.0;
    for (int c = 1; c <= n; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (view->isColumnHidden(c - 1) || natural[i] <= 0)
            continue;
        view->setColumnWidth(c - 1, natural[i] - static_cast<int>(std::ceil(cut * (natural[i] - least[i]))));
    }
    // The heading row as high as the most wrapped heading needs.
    int high = 0;
    // Runs after the widths are set, because a narrower column wraps its heading into more lines;
    // 10000 leaves the height open.
    for (int c = 1; c <= n; ++c) {
        if (view->isColumnHidden(c - 1))
            continue;
        const QRect r = header.boundingRect(QRect(0, 0, std::max(1, view->columnWidth(c - 1) - 8), 10000),
                                            Qt::AlignCenter | Qt::TextWordWrap,
                                            QString::fromStdString(Grid().Column(c).Caption));
        high = std::max(high, r.height() + 8);
    }
    view->horizontalHeader()->setMinimumHeight(high);
    view->horizontalHeader()->updateGeometry();
}

void TPLGridPage::resizeEvent(QResizeEvent* Event)
{
    TKTableDlg::resizeEvent(Event);
    FitColumnsToView();
}

void TPLGridPage::showEvent(QShowEvent* Event)
{
    TKTableDlg::showEvent(Event);
    // A load while the page was hidden may have measured a viewport without its final size, so the
    // widths are worked out again.
    FitColumnsToView();
}

QIcon TPLGridPage::DrawnIcon(int Kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (Kind == 0) {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(70, 110, 180));
        // Centres at 3.5, 8 and 12.5 with radius 1.8 span 1.7 to 14.3, inside the 16 pixel
        // picture.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                p.drawEllipse(QPointF(3.5 + 4.5 * i, 3.5 + 4.5 * j), 1.8, 1.8);
    } else {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(2.5, 1.5, 4, 13));
        p.setPen(QPen(QColor(70, 110, 180), 1.5));
        for (int y : {4, 8, 12})
            p.drawLine(QPointF(9, y), QPointF(15, y));
    }
    return QIcon(pixmap);
}
