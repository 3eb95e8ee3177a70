// The shell's editors driven offscreen: the numeric edit, the table dialog with its clipboard
// and checks, the list dialog and the page tab form.
#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QToolBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "MKApplicationStyle.h"
#include "MKDialog.h"
#include "MKList.h"
#include "MKListDialog.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKObject.h"
#include "MKPageTabForm.h"
#include "MKStandardIcons.h"
#include "MKTableDlg.h"
#include "MKTextFile.h"
#include "MKTransferGrid.h"
#include "MKWindowUtils.h"
#include "PyloraMessageBoxes.h"
#include "PyloraQtTest.h"

PYLORA_QT_TEST_APPLICATION("pylora_shell_ui_tests");

namespace {

void Activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QCoreApplication::processEvents();
}

// A dialog with two numeric edits, the first of range 0..10.
class EditDialog : public TKDialog {
public:
    EditDialog()
    {
        auto* layout = new QVBoxLayout(ClientPanel());
        First = new TNumEdit(ClientPanel());
        First->setObjectName("DepthNumEdit");
        First->SetRange(AsFixed, 0, 10, 12, 2);
        auto* label = new QLabel("&Depth [m]:", ClientPanel());
        label->setBuddy(First);
        layout->addWidget(label);
        Second = new TNumEdit(ClientPanel());
        Second->SetRange(AsInt, 1, 100, 3, 0);
        layout->addWidget(First);
        layout->addWidget(Second);
    }
    TNumEdit* First;
    TNumEdit* Second;
};

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void Retype(QLineEdit* edit, const char* text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(TNumEdit, TypingKeepsTheTextValid)
{
    TDecimalSeparatorScope point('.');
    EditDialog dialog;
    Activate(&dialog);
    struct Case {
        TValueTypeSet type;
        const char* typed;
        const char* kept;
        int beeps;
    };
    const Case cases[] = {
        {AsFixed, "1.2.3", "1.23", 1},   {AsFixed, "1a5", "15", 1},          {AsFixed, "-2-", "-2", 1},
        {AsExpo, "1.5E-3", "1.5E-3", 0}, {AsExpo, "1.5E-3.2", "1.5E-32", 1}, {AsInt, "12.5", "125", 1},
    };
    for (const auto& c : cases) {
        dialog.First->SetRange(c.type, -1e9, 1e9, 12, 2);
        const int before = TKWindowUtils::BeepCount();
        Retype(dialog.First, c.typed);
        EXPECT_EQ(dialog.First->text().toStdString(), c.kept) << c.typed;
        EXPECT_EQ(TKWindowUtils::BeepCount() - before, c.beeps) << c.typed;
    }
    EXPECT_EQ(dialog.First->GetQuantityName(), "Depth");
}

TEST(TNumEdit, LeavingOutOfRangeClampsBeepsAndKeepsTheFocus)
{
    TDecimalSeparatorScope point('.');
    TKMessageDialogRecorder boxes;
    EditDialog dialog;
    Activate(&dialog);
    Retype(dialog.First, "12");
    const int before = TKWindowUtils::BeepCount();
    QTest::keyClick(dialog.First, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.First);
    EXPECT_EQ(dialog.First->text(), "10.00");
    EXPECT_DOUBLE_EQ(dialog.First->Value(), 10);
    EXPECT_GE(TKWindowUtils::BeepCount() - before, 1);
    // Heard and seen: the field by its label, the value typed, the range and the value taken.
    EXPECT_EQ(boxes.Messages(), std::vector<std::string>{"The value 12 of Depth lies outside the range 0.00 to "
                                                         "10.00 and has been changed to 10.00."});
    // A further check of the same gesture (a command the click started) is refused too, without
    // a second box.
    EXPECT_FALSE(dialog.ValidateInput());
    EXPECT_EQ(boxes.Requests.size(), 1u) << boxes.Messages().back();
    Settle();
    QTest::keyClick(dialog.First, Qt::Key_Tab); // the next gesture finds the bound
    EXPECT_EQ(QApplication::focusWidget(), dialog.Second);
    EXPECT_EQ(boxes.Requests.size(), 1u) << boxes.Messages().back();

    // Enter clamps in the same way and says so; an edit without a label is named by nothing.
    Retype(dialog.Second, "500");
    QTest::keyClick(dialog.Second, Qt::Key_Return);
    EXPECT_EQ(dialog.Second->text(), "100");
    ASSERT_EQ(boxes.Requests.size(), 2u);
    EXPECT_EQ(boxes.Messages().back(), "The value 500 lies outside the range 1 to 100 and has been changed to 100.");
    Settle();

    // An empty edit becomes "0", and then its minimum.
    Retype(dialog.Second, "");
    dialog.First->setFocus();
    EXPECT_EQ(dialog.Second->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), dialog.Second);
}

TEST(TNumEdit, AStoreChecksWhatWasTypedAndSaysWhatItChanged)
{
    TDecimalSeparatorScope point('.');
    TKMessageDialogRecorder boxes;
    EditDialog dialog;
    Activate(&dialog);
    // A value set by the program and never touched is the program's: the store leaves it.
    dialog.Second->setFocus();
    dialog.First->SetValue(25);
    dialog.FormToData();
    EXPECT_TRUE(boxes.Requests.empty());
    EXPECT_DOUBLE_EQ(dialog.First->Value(), 25);
    // Typed and stored before any check saw it: the bound, and a word about it.
    dialog.Second->selectAll();
    QTest::keyClicks(dialog.Second, "500");
    dialog.FormToData();
    EXPECT_DOUBLE_EQ(dialog.Second->Value(), 100);
    EXPECT_EQ(boxes.Requests.size(), 1u);
    Settle();
    dialog.FormToData();  // checked once: nothing more to say
    EXPECT_EQ(boxes.Requests.size(), 1u);
}

TEST(TNumEdit, OkKeepsTheDialogOpenWithTheBadEditFocused)
{
    TDecimalSeparatorScope point('.');
    TKMessageDialogRecorder boxes;
    EditDialog dialog;
    Activate(&dialog);
    // With the mouse: the press on OK takes the focus, the edit refuses 12 and takes it back.
    Retype(dialog.First, "12");
    const int beeps = TKWindowUtils::BeepCount();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.First);
    EXPECT_EQ(dialog.First->text(), "10.00");
    EXPECT_GT(TKWindowUtils::BeepCount(), beeps);
    EXPECT_EQ(boxes.Requests.size(), 1u);
    Settle();
    // With the keyboard (OK pressed while the edit has the focus) the same.
    Retype(dialog.First, "11");
    dialog.OkButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.First);
    EXPECT_EQ(boxes.Requests.size(), 2u);
    Settle();
    // The shown bound is a value the user can accept with a second click.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_DOUBLE_EQ(dialog.First->Value(), 10);

    // A value set in code but never visited is caught by ValidateInput.
    EditDialog other;
    Activate(&other);
    other.Second->SetValue(500);
    Settle();
    EXPECT_FALSE(other.ValidateInput());
    EXPECT_EQ(QApplication::focusWidget(), other.Second);
    EXPECT_EQ(other.Second->text(), "100");
}

TEST(TNumEdit, BlankStateAndTheKeypadSeparator)
{
    TKMessageDialogRecorder boxes;
    EditDialog dialog;
    Activate(&dialog);
    dialog.First->BlankAllowed = true;
    Retype(dialog.First, "");
    dialog.Second->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), dialog.Second);
    EXPECT_TRUE(dialog.First->Blank());
    EXPECT_EQ(dialog.First->echoMode(), QLineEdit::NoEcho);
    dialog.First->setFocus(); // entering leaves the blank state
    EXPECT_FALSE(dialog.First->Blank());
    // A number out of range is refused in a blank-allowed edit too: the list dialog writes what it
    // holds into every selected item. It shows the bound and keeps the focus; leaving again passes.
    {
        TDecimalSeparatorScope point('.');
        Retype(dialog.First, "12");
        dialog.Second->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), dialog.First);
        EXPECT_EQ(dialog.First->text(), "10.00");
        EXPECT_FALSE(dialog.First->Blank());
        Settle();
        dialog.Second->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), dialog.Second);
    }

    TDecimalSeparatorScope comma(',');
    dialog.First->SetRange(AsFixed, 0, 100, 12, 2);
    Retype(dialog.First, "1");
    QTest::keyClick(dialog.First, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(dialog.First, "5");
    EXPECT_EQ(dialog.First->text(), "1,5");
    EXPECT_DOUBLE_EQ(dialog.First->Value(), 1.5);
}

namespace {

// A table of a row-number column, a name column, a level column (0..100, strictly increasing)
// and a count column.
class LevelTable : public TKTableDlg {
public:
    LevelTable()
    {
        SetRowNumberColumn(true);
        Grid().NameColumn = 2;
        SetEditButtonsVisible(true);
    }
    void FillTable() override
    {
        auto& g = Grid();
        g.SetColumnCount(4);
        g.SetTextColumn(2, 25, false, false, false, false);
        g.SetFloatColumn(3, 6, 2, 0, 100, true, false, false, false);
        g.SetIntColumn(4, 3, 0, 999, false, false, false, false);
        SetColumnHeading(1, "Nr", "", 3, 0, 1);
        SetColumnHeading(2, "Name", "", 10, 0, 1);
        SetColumnHeading(3, "Top@level", "m", 7, 0, 2);
        SetColumnHeading(4, "Count", "", 4, 0, 1);
        g.SetRowCount(static_cast<int>(Rows.size()));
        for (int r = 1; r <= g.RowCount(); ++r)
            for (int c = 2; c <= 4; ++c)
                g.SetCell(c, r, Rows[r - 1][c - 2]);
    }
    bool CanDeleteRow(int row) override { return TKTableDlg::CanDeleteRow(row) && row != RefusedRow; }
    std::vector<std::vector<std::string>> Rows = {
        {"Sand", "1.00", "1"}, {"Clay", "2.00", "2"}, {"Peat", "3.00", "3"}};
    int RefusedRow = -1;
};

std::vector<std::string> Column(const TKTableDlg& t, int column)
{
    std::vector<std::string> cells;
    for (int r = 1; r <= t.Grid().RowCount(); ++r)
        cells.push_back(t.Grid().Cell(column, r));
    return cells;
}

void SelectRows(TKTableDlg& t, int first, int last)
{
    auto* view = t.TableTopGrid();
    view->clearSelection();
    view->setCurrentIndex(view->model()->index(first - 1, 1));
    view->selectionModel()->select(
        QItemSelection(view->model()->index(first - 1, 0),
                       view->model()->index(last - 1, view->model()->columnCount() - 1)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    t.UpdateToolButtons();
}

} // namespace

TEST(TKTableDlg, RowLimitsDecideTheRowButtons)
{
    LevelTable t;
    t.show();
    EXPECT_FALSE(t.AddRowAction()->isEnabled()); // MaxRows -1: never a new row
    t.SetCurrentCell(2, 3);
    t.UpdateToolButtons();
    EXPECT_FALSE(t.AddRowAction()->isEnabled());
    EXPECT_FALSE(t.InsertRowAction()->isEnabled());
    EXPECT_TRUE(t.AddRowAction()->isVisible());
    QGuiApplication::clipboard()->setText("A\t5\t1\r\nB\t6\t1\r\nC\t7\t1\r\nD\t8\t1\r\n");
    // A paste past the table's last row is refused whole, naming the limit, not cut off unsaid.
    try {
        t.PasteAt(2, 3);
        ADD_FAILURE() << "the paste was taken";
    } catch (const EKTransferGridError& e) {
        EXPECT_STREQ(e.what(), "The pasted text holds 4 rows: from row 3 the table would hold 6 rows, where 3 is "
                               "the maximum. Nothing is pasted.");
    }
    EXPECT_EQ(t.Grid().RowCount(), 3); // the paste adds no rows either
    EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"Sand", "Clay", "Peat"}));
    t.SetMaxRows(6);
    t.PasteAt(2, 3);
    EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"Sand", "Clay", "A", "B", "C", "D"}));
    t.FillTable();
    t.RefreshTable();
    t.SetMaxRows(5);
    EXPECT_THROW(t.PasteAt(2, 3), EKTransferGridError);
    EXPECT_EQ(t.Grid().RowCount(), 3);

    t.SetMaxRows(10);
    t.UpdateToolButtons();
    EXPECT_TRUE(t.AddRowAction()->isEnabled());
    t.SetMinRows(3);
    t.SetMaxRows(3);
    EXPECT_FALSE(t.AddRowAction()->isVisible());
    EXPECT_FALSE(t.DeleteRowAction()->isVisible());

    t.Rows.push_back({"Loam", "4.00", "4"});
    t.Rows.push_back({"Silt", "5.00", "5"});
    t.SetMaxRows(-1);
    t.SetMinRows(4);
    t.FillTable();
    t.RefreshTable();
    SelectRows(t, 2, 3);
    EXPECT_FALSE(t.DeleteRowAction()->isEnabled());
    t.SetMinRows(3);
    SelectRows(t, 2, 3);
    EXPECT_TRUE(t.DeleteRowAction()->isEnabled());
    t.DeleteRowAction()->trigger();
    EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"Sand", "Loam", "Silt"}));
    EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"1", "2", "3"})); // renumbered
}

TEST(TKTableDlg, AddInsertAndRefusedDelete)
{
    LevelTable t;
    t.show();
    t.SetCurrentCell(3, 2);
    t.AddRow();
    EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"Sand", "Clay", "Peat", "Clay"}));
    EXPECT_EQ(t.CurrentRow(), 4);
    t.SetCurrentCell(3, 2);
    t.InsertRow();
    EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"Sand", "Clay", "Clay", "Peat", "Clay"}));

    TKMessageDialogRecorder messages;
    t.RefusedRow = 2;
    t.SetCurrentCell(2, 2);
    t.TableTopGrid()->clearSelection();
    t.UpdateToolButtons();
    t.DeleteRowAction()->trigger();
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{"Cannot delete row 2"}));
    EXPECT_EQ(t.Grid().RowCount(), 5);
}

// Refusals that say why: a row can be inserted on any row, and a cell of an ordered column that
// holds no number is named when OK is clicked.
TEST(TKTableDlg, InsertOnAnyRowAndABlankInAnOrderedColumnIsNamed)
{
    LevelTable t;
    t.SetMaxRows(10);
    Activate(&t);
    t.SetCurrentCell(3, 2);
    t.UpdateToolButtons();
    EXPECT_FALSE(t.AddRowAction()->isEnabled()); // only on the last row
    ASSERT_TRUE(t.InsertRowAction()->isEnabled());
    QTest::mouseClick(t.TableToolbar()->widgetForAction(t.InsertRowAction()), Qt::LeftButton);
    EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"Sand", "Clay", "Clay", "Peat"}));
    EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"1", "2", "3", "4"}));

    pylora::testing::RealMessageBoxes boxes;
    LevelTable blank;
    blank.Rows[0][1] = ""; // 0 would keep the order 0, 2, 3
    Activate(&blank);
    QTest::mouseClick(blank.OkButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(boxes.Texts, (std::vector<std::string>{"Value missing or not a number in column 2 row 1."}));
    EXPECT_TRUE(blank.isVisible());
    EXPECT_EQ(blank.CurrentRow(), 1);
    EXPECT_EQ(blank.CurrentColumn(), 3);
}

TEST(TKTableDlg, OkWithTheCellEditorOpenShowsOneBoxPerClick)
{
    TDecimalSeparatorScope point('.');
    TKMessageDialogRecorder messages;
    LevelTable t;
    Activate(&t);
    auto* view = t.TableTopGrid();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 2));
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, view);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    QTest::keyClicks(editor, "150");
    // The click ends the edit (refused) and checks the table (the same refusal): one box.
    QTest::mouseClick(t.OkButton(), Qt::LeftButton);
    Settle();
    // The column is named as its heading shows it, without its unit.
    const std::string outside = "The value 150 in column \"Top\" row 1 lies outside the range 0.00 to 100.00.";
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{outside}));
    EXPECT_TRUE(t.isVisible());
    QTest::mouseClick(t.OkButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{outside, outside}));
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.Grid().Cell(3, 1), "150");
}

TEST(TKTableDlg, ValuesOutOfRangeAreKeptAndNamedUntilOkFindsThemMended)
{
    TDecimalSeparatorScope point('.');
    TKMessageDialogRecorder messages;
    LevelTable t;
    Activate(&t);
    auto* view = t.TableTopGrid();
    // The column is named as its heading shows it, without its unit.
    const std::string outside = "The value 150 in column \"Top\" row 1 lies outside the range 0.00 to 100.00.";
    // Typed with the keyboard: the edit ends, the value stays as typed and the user is told.
    auto type = [&](int row, const char* text) {
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row - 1, 2));
        QTest::keyClick(view, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, view);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    type(1, "150");
    EXPECT_EQ(t.Grid().Cell(3, 1), "150");
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{outside}));

    // One click on OK stores nothing: the cell is named and selected, the value still there.
    QTest::mouseClick(t.OkButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(messages.Messages().back(), outside);
    EXPECT_EQ(t.Grid().Cell(3, 1), "150");
    EXPECT_EQ(t.CurrentRow(), 1);
    EXPECT_EQ(t.CurrentColumn(), 3);
    QTest::mouseClick(t.OkButton(), Qt::LeftButton); // nor does a second one
    Settle();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.Grid().Cell(3, 1), "150");
    // Escape in the refused cell puts back the value it held before (also after a second
    // refusal of the same cell); the dialog stays open.
    type(1, "-7");
    EXPECT_EQ(t.Grid().Cell(3, 1), "-7");
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(t.Grid().Cell(3, 1), "1.00");
    EXPECT_FALSE(t.Grid().IsKeptOutOfRange(3, 1));
    EXPECT_TRUE(t.isVisible());

    // A pasted value outside the range is kept as it came, and named by OK as well.
    QGuiApplication::clipboard()->setText("-5\r\n");
    t.PasteAt(3, 3);
    EXPECT_EQ(t.Grid().Cell(3, 3), "-5");

    type(1, "0.5");
    EXPECT_EQ(t.Grid().Cell(3, 1), "0.50");
    const std::size_t shown = messages.Messages().size();
    QTest::mouseClick(t.OkButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(t.isVisible());
    ASSERT_EQ(messages.Messages().size(), shown + 1);
    EXPECT_EQ(messages.Messages().back(),
              "The value -5 in column \"Top\" row 3 lies outside the range 0.00 to 100.00.");
    // A pasted value gives way to what the cell held in the same way.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(2, 2));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(t.Grid().Cell(3, 3), "3.00");
    QTest::mouseClick(t.OkButton(), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(t.result(), mrOk);

    // From the row-number column the first field of every line is dropped.
    LevelTable p;
    Activate(&p);
    QGuiApplication::clipboard()->setText("9\tGravel\t0.5\t7\r\n8\tRock\t0.7\t8\r\n");
    p.SetCurrentCell(1, 2);
    p.TableTopGrid()->clearSelection();
    p.Paste();
    EXPECT_EQ(Column(p, 2), (std::vector<std::string>{"Sand", "Gravel", "Rock"}));
    EXPECT_EQ(Column(p, 3), (std::vector<std::string>{"1.00", "0.50", "0.70"}));
    EXPECT_EQ(Column(p, 1), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(p.PastedRowCount, 2);
}

TEST(TKTableDlg, CopyGivesTheBlockAsText)
{
    LevelTable t;
    t.show();
    auto* view = t.TableTopGrid();
    view->selectionModel()->select(QItemSelection(view->model()->index(0, 1), view->model()->index(1, 2)),
                                   QItemSelectionModel::ClearAndSelect);
    t.CopyToClipboard(t.GetSelectionRect(), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Name\tTop [m]\r\nSand\t1.00\r\nClay\t2.00\r\n");
    t.Cut();
    EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"", "", "Peat"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Sand\t1.00\r\nClay\t2.00\r\n");
}

TEST(TKTableDlg, OkRunsTheTableChecksUnlessReadOnly)
{
    TKMessageDialogRecorder messages;
    LevelTable t;
    t.Rows[2][1] = "2.00"; // 1, 2, 2 is not strictly increasing
    Activate(&t);
    t.OkButton()->click();
    EXPECT_TRUE(t.isVisible());
    ASSERT_EQ(messages.Requests.size(), 1u);
    EXPECT_EQ(messages.Requests[0].Msg, "Value not strictly increasing in column 2 row 3.");
    EXPECT_EQ(messages.Requests[0].DlgType, TMsgDlgType::mtWarning);
    EXPECT_EQ(t.CurrentRow(), 3);
    EXPECT_EQ(t.CurrentColumn(), 3);

    t.SetReadOnly(true);
    EXPECT_FALSE(t.OkButton()->isVisible());
    EXPECT_EQ(t.CancelButton()->text(), "Close");
    EXPECT_TRUE(t.ValidateInput());
    EXPECT_EQ(messages.Requests.size(), 1u);
}

TEST(TKTableDlg, ATabChangeRunsTheChecksFirst)
{
    class TabTable : public LevelTable {
    public:
        TabTable()
        {
            SetTabsVisible(true);
            TableTabControl()->addTab("Layers");
            TableTabControl()->addTab("Reductions");
        }
        void FillTable() override
        {
            LevelTable::FillTable();
            Filled.push_back(GetTabIndex());
        }
        std::vector<int> Filled;
    };
    TKMessageDialogRecorder messages;
    TabTable t;
    t.Rows[2][1] = "2.00";
    t.show();
    EXPECT_EQ(t.Filled, (std::vector<int>{0}));
    t.SetTabIndex(1);
    EXPECT_EQ(t.GetTabIndex(), 0); // refused
    ASSERT_EQ(messages.Requests.size(), 1u);
    EXPECT_EQ(messages.Requests[0].DlgType, TMsgDlgType::mtError);
    t.Grid().SetCell(3, 3, "3.00");
    t.SetTabIndex(1);
    EXPECT_EQ(t.GetTabIndex(), 1);
    EXPECT_EQ(t.Filled, (std::vector<int>{0, 1}));
}

TEST(TKTableDlg, LeavingTheGridDropsABlankCurrentRow)
{
    LevelTable t;
    t.Rows.push_back({"", "", ""});
    t.SetMinRows(3);
    Activate(&t);
    t.TableTopGrid()->setFocus();
    t.SetCurrentCell(2, 4);
    t.OkButton()->setFocus();
    EXPECT_EQ(t.Grid().RowCount(), 3);
}

// Return and Enter end a cell's edit, in a drop-down cell (from the closed list or from the open
// one) as in a text cell: the value is stored and the editor closes, and the dialog's default
// button does not take the key. Escape keeps the old value.
TEST(TKTableDlg, ReturnEndsTheEditOfADropDownCell)
{
    class MaterialTable : public TKTableDlg {
    public:
        MaterialTable() { SetEditButtonsVisible(true); }
        void FillTable() override
        {
            auto& g = Grid();
            g.SetColumnCount(2);
            g.SetTextColumn(1, 25, false, false, false, false);
            g.SetComboColumn(2, {"Sand", "Clay", "Peat"});
            SetColumnHeading(1, "Layer", "", 8, 0, 1);
            SetColumnHeading(2, "Material", "", 10, 0, 1);
            g.SetRowCount(2);
            g.SetCell(1, 1, "Top");
            g.SetCell(2, 1, "Sand");
            g.SetCell(1, 2, "Bottom");
            g.SetCell(2, 2, "Sand");
        }
    };
    struct Case {
        const char* Name;
        int Column;
        Qt::Key Key;
        bool OpenList;
        const char* Expected;
    };
    const Case cases[] = {
        {"Return", 2, Qt::Key_Return, false, "Clay"},
        {"Enter", 2, Qt::Key_Enter, false, "Clay"},
        {"Return in the open list", 2, Qt::Key_Return, true, "Clay"},
        {"Escape", 2, Qt::Key_Escape, false, "Sand"},
        {"Return in a text cell", 1, Qt::Key_Return, false, "Upper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MaterialTable t;
        Activate(&t);
        QTableView* view = t.TableTopGrid();
        t.SetCurrentCell(c.Column, 1);
        view->setFocus();
        view->edit(view->currentIndex());
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (c.Column == 1) {
            auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(edit);
            edit->selectAll();
            QTest::keyClicks(edit, "Upper");
            QTest::keyClick(edit, c.Key);
        } else if (!combo) {
            ADD_FAILURE() << "no drop-down opens";
        } else if (c.OpenList) {
            combo->showPopup();
            QWidget* list = combo->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, c.Key);
        } else {
            QTest::keyClick(combo, Qt::Key_Down);
            QTest::keyClick(combo, c.Key);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(t.Grid().Cell(c.Column, 1), c.Expected);
        EXPECT_EQ(view->indexWidget(view->currentIndex()), nullptr);
        EXPECT_TRUE(t.isVisible()); // the dialog's default button did not take the key
        EXPECT_EQ(t.result(), 0);
    }
}

namespace {

class Item : public TKObject {
public:
    std::unique_ptr<TKObject> NewInstance() const override { return std::make_unique<Item>(); }
};

class ItemList : public TKList {
public:
    ItemList()
    {
        ItemClass = [] { return std::make_unique<Item>(); };
        for (const char* name : {"Sand", "Clay", "Peat"}) {
            auto item = std::make_unique<Item>();
            item->SetName(name);
            AddItem(std::move(item));
        }
    }
    void AddNew(int SourceIndex) override { AddNewThroughItemClass(SourceIndex); }
    void InsertCopy(int Index) override { InsertCopyThroughItemClass(Index); }
};

std::vector<std::string> Names(const TKList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.GetItem(i)->GetName());
    return names;
}

void Rename(TKListDialog& dialog, int index, const char* text)
{
    dialog.SelectIndex(index);
    dialog.StartRename();
    dialog.TabEdit()->setText(text);
    QTest::keyClick(dialog.TabEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace

TEST(TKListDialog, RenameRules)
{
    TKMessageDialogRecorder messages;
    ItemList list;
    TKListDialog dialog;
    dialog.List = &list;
    Activate(&dialog);
    Rename(dialog, 1, "Clay"); // its own name
    Rename(dialog, 1, "sand"); // only the letter case differs from another
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sand", "sand", "Peat"}));
    EXPECT_EQ(dialog.TabListBox()->item(1)->text(), "sand");
    EXPECT_TRUE(messages.Requests.empty());

    Rename(dialog, 2, "Sand");
    EXPECT_EQ(messages.Messages(), (std::vector<std::string>{"Cannot rename item: names must be unique."}));
    EXPECT_TRUE(dialog.TabEdit()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.TabEdit());
    QTest::keyClick(dialog.TabEdit(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.TabEdit()->isVisible());
    EXPECT_EQ(Names(list)[2], "Peat");

    Rename(dialog, 2, "   ");
    EXPECT_EQ(messages.Messages().back(), "Empty names are not allowed.");
    QTest::keyClick(dialog.TabEdit(), Qt::Key_Escape);
    Rename(dialog, 2, "  Loam  ");
    EXPECT_EQ(Names(list)[2], "Loam");
}

TEST(TKListDialog, DeleteMoveAndCancelGivesTheListBack)
{
    ItemList list;
    TKListDialog dialog;
    dialog.List = &list;
    Activate(&dialog);
    dialog.SelectIndex(0);
    dialog.MoveUp(); // nothing at the top
    dialog.SelectIndex(2);
    dialog.MoveDown(); // nor at the bottom
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sand", "Clay", "Peat"}));
    dialog.MoveUp();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sand", "Peat", "Clay"}));
    EXPECT_EQ(dialog.GetItemIndex(), 1);

    dialog.SelectIndex(2);
    dialog.TabDeleteButton()->click();
    EXPECT_EQ(dialog.GetItemIndex(), 1); // the new last line
    dialog.TabDeleteButton()->click();
    dialog.TabDeleteButton()->click();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(dialog.GetItemIndex(), -1);

    dialog.CancelButton()->click();
    EXPECT_EQ(dialog.result(), mrCancel);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sand", "Clay", "Peat"}));
}

TEST(TKListDialog, EscapeWhileNamingANewItemRemovesIt)
{
    ItemList list;
    TKListDialog dialog;
    dialog.List = &list;
    Activate(&dialog);
    dialog.SelectIndex(2);
    dialog.TabAddButton()->click();
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(Names(list)[3], "Peat (1)");
    EXPECT_EQ(QApplication::focusWidget(), dialog.TabEdit());
    QTest::keyClick(dialog.TabEdit(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sand", "Clay", "Peat"}));

    dialog.TabAddButton()->click();
    QTest::keyClicks(dialog.TabEdit(), "Gravel");
    QTest::keyClick(dialog.TabEdit(), Qt::Key_Return);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sand", "Clay", "Peat", "Gravel"}));
}

namespace {

// Types Text key by key; letters the test keyboard has no key for come as their characters.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(widget, ch.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

TEST(TKListDialog, OneBoxForEachRefusedNameAlsoWhenOkIsClicked)
{
    pylora::testing::RealMessageBoxes boxes;
    ItemList list;
    TKListDialog dialog;
    dialog.List = &list;
    Activate(&dialog);
    dialog.SelectIndex(2);
    dialog.TabListBox()->setFocus();
    QTest::keyClick(dialog.TabListBox(), Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), dialog.TabEdit());
    QTest::keyClicks(dialog.TabEdit(), "Sand");
    QTest::keyClick(dialog.TabEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(boxes.Texts, (std::vector<std::string>{"Cannot rename item: names must be unique."}));
    Activate(&dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.TabEdit());

    // The mouse on OK ends the edit: the same refusal, once, and the dialog stays open.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(boxes.Texts.size(), 2u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), mrOk);
    EXPECT_EQ(Names(list)[2], "Peat");

    Activate(&dialog);
    dialog.TabEdit()->setFocus();
    dialog.TabEdit()->selectAll();
    QTest::keyClick(dialog.TabEdit(), Qt::Key_Delete);
    QTest::keyClick(dialog.TabEdit(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(boxes.Texts.size(), 3u);
    EXPECT_EQ(boxes.Texts[2], "Empty names are not allowed.");
}

TEST(TKListDialog, TheNameLimitCountsCharacters)
{
    TKMessageDialogRecorder messages;
    ItemList list;
    TKListDialog dialog;
    dialog.List = &list;
    Activate(&dialog);
    std::string accents;
    for (int i = 0; i < 26; ++i)
        accents += "\u00E9";
    struct Case {
        std::string typed, stored;
    };
    const Case cases[] = {
        {"Klei\u00EFg zand, zeer stijf en nat", "Klei\u00EFg zand, zeer stijf e"},
        {accents, accents.substr(0, 50)},
    };
    for (const Case& c : cases) {
        dialog.SelectIndex(0);
        dialog.TabListBox()->setFocus();
        QTest::keyClick(dialog.TabListBox(), Qt::Key_F2);
        Type(dialog.TabEdit(), QString::fromStdString(c.typed));
        QTest::keyClick(dialog.TabEdit(), Qt::Key_Return);
        Settle();
        EXPECT_EQ(Names(list)[0], c.stored);
        EXPECT_TRUE(TKTextEncoding::IsValidUtf8(Names(list)[0]));
    }
    EXPECT_TRUE(messages.Requests.empty());
}

TEST(TKPageTabForm, CloseCallbackAndFreeing)
{
    QPointer<TKPageTabForm> plain = new TKPageTabForm;
    plain->show();
    plain->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plain.isNull());

    int calls = 0;
    QPointer<TKPageTabForm> owned = new TKPageTabForm;
    owned->OnCloseQuery = [&](TKPageTabForm& form, bool&) {
        ++calls;
        form.Close(); // the owner closes it itself
    };
    owned->show();
    owned->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(owned.isNull());

    TKPageTabForm vetoed;
    vetoed.setAttribute(Qt::WA_DeleteOnClose, false);
    vetoed.OnCloseQuery = [](TKPageTabForm&, bool& accept) { accept = false; };
    int preferences = 0;
    vetoed.SetViewPreferencesCallback([&](TKPageTabForm&) { ++preferences; });
    vetoed.show();
    EXPECT_FALSE(vetoed.close());
    EXPECT_TRUE(vetoed.isVisible());
    vetoed.ViewPreferencesItem()->trigger();
    EXPECT_EQ(preferences, 1);
}

// The program's style draws a main window, its menu bar and its tool bar, as Fusion does.
TEST(ApplicationStyle, DrawsTheMainWindowAsFusion)
{
    const auto grab = [] {
        QMainWindow window;
        window.menuBar()->addMenu("File")->addAction("Open");
        window.menuBar()->addMenu("Help");
        QToolBar* bar = window.addToolBar("Main");
        bar->setIconSize(QSize(20, 20));
        bar->addAction(StandardToolIcon(*window.style(), QStyle::SP_DialogOpenButton), "Open");
        bar->addAction(StandardToolIcon(*window.style(), QStyle::SP_DialogSaveButton), "Save");
        auto* bottom = new QToolBar("Bottom");
        bottom->addAction("Status");
        window.addToolBar(Qt::BottomToolBarArea, bottom);
        window.setCentralWidget(new QLabel("centre"));
        window.resize(640, 240);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window.grab().toImage();
    };
    const QPalette palette = QApplication::palette();
    QApplication::setStyle(new TKApplicationStyle);
    QApplication::setPalette(palette);
    const QImage ours = grab();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(palette);
    const QImage fusion = grab();
    EXPECT_EQ(ours, fusion) << pylora::testing::PictureMismatch(ours, fusion);
}

// The program's style draws scroll bars as Fusion does (a text view's as large as the licence
// agreement's, scrolled to their middle, and a disabled one), and leaves the toolkit's thread pool
// as it found it.
TEST(ApplicationStyle, DrawsScrollBarsAsFusion)
{
    const auto grab = [] {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QPlainTextEdit;
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QString(10 + i % 7 * 40, QLatin1Char('x'));
        edit->setPlainText(lines.join(QLatin1Char('\n')));
        layout->addWidget(edit);
        auto* disabled = new QScrollBar(Qt::Horizontal);
        disabled->setEnabled(false);
        layout->addWidget(disabled);
        window.resize(760, 560);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum() / 2);
        edit->horizontalScrollBar()->setValue(edit->horizontalScrollBar()->maximum() / 3);
        return window.grab().toImage();
    };
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    const QPalette palette = QApplication::palette();
    QApplication::setStyle(new TKApplicationStyle);
    QApplication::setPalette(palette);
    const QImage ours = grab();
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), threads);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(palette);
    const QImage fusion = grab();
    EXPECT_EQ(ours, fusion) << pylora::testing::PictureMismatch(ours, fusion);
}

// The tool bar's icons read their pictures one size at a time, and draw what the style's own
// icons draw, in every mode and size, the sizes between and beyond the pictures' too.
TEST(StandardToolIcon, DrawsAsTheStylesIcon)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(fusion);
    // Read by each icon, then with the tool bar's pictures decoded ahead on a thread (a second
    // set beside the first does nothing).
    for (const bool ahead : {false, true}) {
        std::optional<TKStandardPicturesAhead> pictures, beside;
        if (ahead) {
            pictures.emplace(QSize(20, 20));
            beside.emplace(QSize(128, 128));
        }
        for (QStyle::StandardPixmap sp :
             {QStyle::SP_DialogHelpButton, QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton,
              QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogContentsView,
              QStyle::SP_FileDialogDetailedView, QStyle::SP_ComputerIcon, QStyle::SP_DriveNetIcon,
              QStyle::SP_MediaPlay, QStyle::SP_ToolBarHorizontalExtensionButton,
              QStyle::SP_ToolBarVerticalExtensionButton}) {
            // Asked for in an order that reads a larger picture before a smaller one.
            const QIcon lazy = StandardToolIcon(*fusion, sp);
            const QIcon style = fusion->standardIcon(sp);
            EXPECT_EQ(lazy.availableSizes(), style.availableSizes()) << sp;
            for (int size : {20, 128, 16, 24, 300, 32, 17, 8}) {
                EXPECT_EQ(lazy.actualSize(QSize(size, size)), style.actualSize(QSize(size, size)))
                    << sp << " " << size;
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                    const QImage a = lazy.pixmap(QSize(size, size), 1.0, mode).toImage();
                    const QImage b = style.pixmap(QSize(size, size), 1.0, mode).toImage();
                    EXPECT_EQ(a, b) << sp << " " << size << " mode " << mode;
                }
            }
            QImage painted(24, 24, QImage::Format_ARGB32_Premultiplied), expected = painted;
            painted.fill(Qt::transparent);
            expected.fill(Qt::transparent);
            {
                QPainter p(&painted);
                lazy.paint(&p, QRect(2, 2, 20, 20));
                QPainter q(&expected);
                style.paint(&q, QRect(2, 2, 20, 20));
            }
            EXPECT_EQ(painted, expected) << sp;
        }
    }
    // The extension button from right to left points the other way.
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QIcon lazy =
        StandardToolIcon(*fusion, QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft);
    const QIcon style = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft);
    for (int size : {16, 8, 32})
        EXPECT_EQ(lazy.pixmap(QSize(size, size)).toImage(), style.pixmap(QSize(size, size)).toImage())
            << size;
    EXPECT_NE(lazy.pixmap(QSize(16, 16)).toImage(),
              StandardToolIcon(*fusion, QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight)
                  .pixmap(QSize(16, 16))
                  .toImage());
}
