// The classification windows offscreen: the rule table, the rules chart, the settings editor and
// the method dialog with its borderline checks and the user-defined rules taken over on OK only.
#include <cmath>
#include <filesystem>
#include <string>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "MKCPTClassification.h"
#include "MKCPTClassificationMethodDialog.h"
#include "MKCPTClassificationSettingsListDlg.h"
#include "MKCPTRuleCheck.h"
#include "MKCPTSoilType.h"
#include "MKCPTSoilTypeChart.h"
#include "MKCPTSoilTypeList.h"
#include "MKCPTSoilTypeTableDlg.h"
#include "MKMessageDialog.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKWindowUtils.h"
#include "PyloraTest.h"
#include "UIPrintDialog.h"
#include "SiteDataUiTestSupport.h"

namespace {

// Gives a rule its borderline as pairs of friction ratio and qc. In SetPoint the first argument
// picks the coordinate, 1 for the ratio and 2 for qc, and the second the point, counted from 1.
// {{1, 2}, {3, 20}} thus makes GetPoint(1, 2) equal 3 and GetPoint(2, 2) equal 20.
void SetPoints(TKCPTSoilType& rule, std::initializer_list<std::pair<double, double>> points)
{
    rule.PointsCount = static_cast<int>(points.size());
    int i = 1;
    for (const auto& [f, q] : points) {
        rule.SetPoint(1, i, f);
        rule.SetPoint(2, i, q);
        ++i;
    }
}

// Two user rules whose borderlines cross.
void CrossingUserRules()
{
    TKCPTSoilTypeList& user = CPTClassification().UserRules();
    // Clearing first makes sure that indexes 0 and 1 below are the two rules just added.
    user.ClearRules();
    user.AddNewRule(-1);
    user.AddNewRule(-1);
    // At ratio 0 this line lies above the other, 5 against 1; at ratio 10 it lies below, 6 against
    // 60. They therefore cross in between.
    SetPoints(*user.GetRule(0), {{0.0, 5.0}, {10.0, 6.0}});
    SetPoints(*user.GetRule(1), {{0.0, 1.0}, {10.0, 60.0}});
}

// The user rules belong to the process-wide classification, so they are emptied before each test;
// a test that needs some adds them before it shows its dialog.
class ClassificationDialogsTest : public sitedataui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        CPTClassification().UserRules().ClearRules();
    }
};

TEST_F(ClassificationDialogsTest, TheRuleTableBeepsAtTextAndCopiesTheLastRowWhenOneIsAdded)
{
    TKCPTSoilType rule;
    SetPoints(rule, {{1.0, 2.0}, {3.0, 20.0}});
    TKCPTSoilTypeTableDlg table;
    table.SetRule(&rule);
    sitedataui::Show(table);
    table.FillTable();
    ASSERT_EQ(table.Grid().RowCount(), 2);
    // The beep counter is a running total, so the test compares it with its value from before the
    // edit.
    const int beeps = TKWindowUtils::BeepCount();
    QAbstractItemModel* model = table.TableTopGrid()->model();
    // The Qt model counts rows and columns from 0 and takes the row first; Grid().Cell counts from
    // 1 and takes the column first. index(0, 0) is therefore Cell(1, 1).
    model->setData(model->index(0, 0), "abc", Qt::EditRole);
    EXPECT_EQ(TKWindowUtils::BeepCount(), beeps + 1);
    // Text that is no number leaves the cell empty, while the rule keeps its last valid value.
    EXPECT_EQ(table.Grid().Cell(1, 1), "");
    EXPECT_DOUBLE_EQ(rule.GetPoint(1, 1), 1.0);
    model->setData(model->index(0, 0), "1.5", Qt::EditRole);
    EXPECT_DOUBLE_EQ(rule.GetPoint(1, 1), 1.5);

    table.SetCurrentCell(1, 2);
    // The new row 3 starts as a copy of row 2. That can't stay, since each column must strictly
    // increase, and the next steps use it as the invalid case.
    table.AddRowAction()->trigger();
    ASSERT_EQ(table.Grid().RowCount(), 3);
    EXPECT_EQ(table.Grid().Cell(1, 3), table.Grid().Cell(1, 2));
    EXPECT_EQ(table.Grid().Cell(2, 3), table.Grid().Cell(2, 2));

    // Leaving with equal values in consecutive rows: the table's message, no OnChange.
    int changes = 0;
    table.OnChange = [&](TKCPTSoilTypeTableDlg&) { ++changes; };
    TKMessageDialogRecorder recorder;
    // Leaving the grid is what triggers the check. A refused table sets TableValid to false and
    // doesn't call OnChange.
    table.GridLeft();
    EXPECT_FALSE(table.TableValid);
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].rfind("Value not strictly increasing in column ", 0), 0u) << recorder.Messages()[0];
    // Both columns of the third row must rise above the second: 5 over 3 and 50 over 20.
    model->setData(model->index(2, 0), "5", Qt::EditRole);
    model->setData(model->index(2, 1), "50", Qt::EditRole);
    table.GridLeft();
    EXPECT_TRUE(table.TableValid);
    EXPECT_EQ(changes, 1);
    // The accepted table reaches the rule with its third point.
    EXPECT_EQ(rule.PointsCount, 3);
    EXPECT_DOUBLE_EQ(rule.GetPoint(2, 3), 50.0);
}

TEST_F(ClassificationDialogsTest, TheChartPlacesEachSoilNameOnItsBorderlineInsideTheChart)
{
    TKCPTSoilTypeList rules;
    rules.AddNewRule(-1);
    rules.AddNewRule(-1);
    // The line rises to 5000 MPa, but the expected mean below uses 100 as its upper end.
    SetPoints(*rules.GetRule(0), {{0.0, 0.5}, {10.0, 5000.0}});
    rules.GetRule(0)->SoilName = "Sand";
    // This line ends at ratio 0.05, so a long name centred on it would stick out at the left.
    SetPoints(*rules.GetRule(1), {{0.0, 0.2}, {0.05, 0.3}});
    rules.GetRule(1)->SoilName = "A rather long soil name";
    TKCPTSoilTypeChart chart;
    chart.Rules = &rules;
    chart.MethodName = "User defined";
    chart.resize(600, 300);
    sitedataui::Show(chart);
    chart.DrawRules();
    ASSERT_EQ(chart.Labels().size(), 2u);
    // The label sits at the geometric mean of the line's qc range, raised by a fifth: 1.2 * 7.07 =
    // 8.49. Its X is taken at the mean itself, before the raise.
    const double mean = std::sqrt(0.5 * 100.0);  // 7.07 MPa
    EXPECT_NEAR(chart.Labels()[0].Y, 1.2 * mean, 1e-9);
    EXPECT_NEAR(chart.Labels()[0].X, rules.GetRule(0)->FrictionRatioAtQc(mean), 1e-9);
    // Near the left edge: shifted inwards to keep 1 % of the range.
    const auto& shifted = chart.Labels()[1];
    // The width is in units of the ratio axis, so half of it can be taken from X. The left end
    // must be at 0.1, which is 1 % of a range of 10.
    const double w = chart.LabelWidth(shifted.Text);
    EXPECT_NEAR(shifted.X - w / 2, 0.1, 1e-9);
}

TEST_F(ClassificationDialogsTest, ABuiltInMethodIsViewOnlyAndCopiesToUserDefinedOnlyOnOK)
{
    TKCPTClassificationMethodDialog dialog;
    dialog.ModelIndex = 0;
    sitedataui::Show(dialog);
    TKCPTClassificationSettingsListDlg* editor = dialog.Editor();
    const int nen = CPTClassification().GetRuleList(0).Count();
    EXPECT_EQ(nen, 14);
    EXPECT_EQ(editor->GetRules().Count(), nen);
    EXPECT_FALSE(editor->TabAddButton()->isEnabled());
    EXPECT_TRUE(editor->Table()->IsReadOnly());
    ASSERT_TRUE(editor->CopyToUserDefinedButton->isEnabled());

    // The copy switches the editor to the user-defined method and enables editing, but the rules
    // go to a pending list inside the editor.
    editor->CopyToUserDefinedButton->click();
    EXPECT_EQ(editor->Model, TKCPTClassification::kUserDefined);
    EXPECT_EQ(editor->ModelComboBox->currentIndex(), 4);
    EXPECT_TRUE(editor->TabAddButton()->isEnabled());
    EXPECT_EQ(editor->PendingUserRules().Count(), nen);
    // The classification keeps its user rules until OK.
    EXPECT_EQ(CPTClassification().UserRules().Count(), 0);
    // OK hands the pending rules to the classification, and the dialog reports the method and
    // rules chosen through ModelIndex and Rules.
    dialog.OkButtonClick();
    EXPECT_EQ(CPTClassification().UserRules().Count(), nen);
    EXPECT_EQ(dialog.ModelIndex, 4);
    ASSERT_NE(dialog.Rules, nullptr);
    EXPECT_EQ(dialog.Rules->Count(), nen);
    // And the settings store holds them.
    TKCPTSoilTypeList stored;
    // A fresh list reads the store, so the count can't come from rules still in memory.
    stored.ReadFromRegistry();
    EXPECT_EQ(stored.Count(), nen);
}

// At its opening size the dialog shows the point table whole: both columns side by side and
// more than the two rows of a new rule, without scrolling.
TEST_F(ClassificationDialogsTest, TheRuleTableShowsItsColumnsAndRowsAtTheOpeningSize)
{
    TKCPTClassificationMethodDialog dialog;
    dialog.ModelIndex = 0;
    sitedataui::Show(dialog);
    TKCPTClassificationSettingsListDlg* editor = dialog.Editor();
    // Selecting the index and then showing the selection brings the first rule's points into the
    // table that is measured.
    editor->SelectIndex(0);
    editor->ShowSelectedName();
    // Pending layout events have to run before sizes are read.
    QCoreApplication::processEvents();
    QTableView* view = editor->Table()->TableTopGrid();
    ASSERT_GE(view->model()->rowCount(), 2);
    // A scroll bar maximum of 0 means that both columns fit without scrolling.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(view->viewport()->height(), 2 * view->rowHeight(0));
    // One pixel of tolerance on the summed column widths.
    EXPECT_GE(view->viewport()->width(), view->columnWidth(0) + view->columnWidth(1) - 1);
}

// A built-in method, and every method in a view-only dialog, is a list the user can look through
// but not change: no way in (menu, buttons, arrows, keys) deletes, renames or moves a rule.
TEST_F(ClassificationDialogsTest, AViewOnlyRuleListCannotBeChangedByAnyWayIn)
{
    // The first pass uses a built-in method in a normal dialog. The second uses the user-defined
    // method, which can otherwise be edited, so there ReadOnly alone has to block the changes.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "view-only dialog" : "built-in method");
        TKCPTClassificationMethodDialog dialog;
        dialog.ModelIndex = readOnly ? 4 : 0;
        dialog.ReadOnly = readOnly;
        // The user-defined method starts empty here, and the test needs at least two rules before
        // the dialog is shown.
        if (readOnly) CrossingUserRules();
        sitedataui::Show(dialog);
        TKCPTClassificationSettingsListDlg* editor = dialog.Editor();
        QListWidget* list = editor->TabListBox();
        auto names = [editor] {
            std::vector<std::string> v;
            for (int i = 0; i < editor->GetRules().Count(); ++i) v.push_back(editor->GetRules().GetItem(i)->GetName());
            return v;
        };
        // The names in their order serve as the fingerprint of the list: a deletion, a rename or a
        // move would each alter it.
        const auto before = names();
        ASSERT_GE(before.size(), 2u);
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Down);  // selecting still works
        EXPECT_EQ(editor->GetItemIndex(), 1);

        for (QAction* action : list->actions()) {
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
            // Triggering a disabled QAction does nothing in Qt; it is tried anyway, as a shortcut
            // would.
            action->trigger();
        }
        // The arrow buttons are found by object name, so these names must stay as they are in the
        // editor.
        for (const char* arrow : {"UpButton", "DownButton"})
            QTest::mouseClick(editor->findChild<QToolButton*>(arrow), Qt::LeftButton);
        for (const char* key : {"<", ">"}) QTest::keyClicks(list, key);
        QTest::keyClick(list, Qt::Key_F2);
        // A click on the row that is already selected, then a double click; neither may open the
        // name edit.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(editor->TabEdit()->isVisible());
        EXPECT_EQ(names(), before);
        for (QPushButton* b : {editor->TabAddButton(), editor->TabInsertButton(), editor->TabDeleteButton(),
                               editor->TabRenameButton()})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
}

TEST_F(ClassificationDialogsTest, CancelLeavesTheUserRulesAsTheyWere)
{
    {
        // The inner block destroys the dialog before the check, so a write on closing would show
        // up as well.
        TKCPTClassificationMethodDialog dialog;
        dialog.ModelIndex = 1;
        sitedataui::Show(dialog);
        dialog.Editor()->CopyToUserDefinedButton->click();
        dialog.CancelButtonClick();
    }
    EXPECT_EQ(CPTClassification().UserRules().Count(), 0);
}

TEST_F(ClassificationDialogsTest, CrossingUserRulesBlockOkUpdateChartAndSwitchingTheMethod)
{
    CrossingUserRules();
    // Makes sure the rules really fail the check; otherwise the messages expected below would mean
    // nothing.
    ASSERT_FALSE(ValidateRules(CPTClassification().UserRules()));
    TKCPTClassificationMethodDialog dialog;
    dialog.ModelIndex = 4;
    sitedataui::Show(dialog);
    TKCPTClassificationSettingsListDlg* editor = dialog.Editor();
    TKMessageDialogRecorder recorder;
    const std::string borderline = UIText(kBorderlineMessage);

    editor->UpdateChartButton->click();
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0], borderline);

    // The combo is moved and activated by hand, as a user's choice would do. The refused switch
    // must put the combo back to 4 and leave Model unchanged.
    editor->ModelComboBox->setCurrentIndex(0);
    emit editor->ModelComboBox->activated(0);
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[1], borderline);
    EXPECT_EQ(editor->ModelComboBox->currentIndex(), 4);
    EXPECT_EQ(editor->Model, 4);

    // The third refusal: OK shows the same message and the dialog stays open.
    dialog.OkButtonClick();
    ASSERT_EQ(recorder.Messages().size(), 3u);
    EXPECT_EQ(recorder.Messages()[2], borderline);
    EXPECT_TRUE(dialog.isVisible());
}

// A method at its limit of rules: the rule list's Add and Insert say the limit and add nothing.
TEST_F(ClassificationDialogsTest, TheRuleListAtTheLimitOfAMethodSaysItInsteadOfAdding)
{
    TKCPTSoilTypeList& user = CPTClassification().UserRules();
    // Fills the method up to kMaxRules, so that one more rule is too many.
    for (int i = 0; i < TKCPTSoilTypeList::kMaxRules; ++i) {
        TKCPTSoilType& rule = *user.GetRule(user.AddNewRule(-1));
        rule.SetName("Rule " + std::to_string(i + 1));
        // The starting qc falls from 10000 for the first rule to about 0.11 for the hundredth.
        // Neighbours differ by a factor of 1.12 while a line rises only by 1.01, so no borderlines
        // cross.
        const double q = std::pow(10.0, 4.0 - 0.05 * i);
        SetPoints(rule, {{0.0, q}, {10.0, 1.01 * q}});
    }
    TKCPTClassificationMethodDialog dialog;
    dialog.ModelIndex = 4;
    sitedataui::Show(dialog);
    TKCPTClassificationSettingsListDlg* editor = dialog.Editor();
    ASSERT_EQ(editor->GetRules().Count(), 100);
    TKMessageDialogRecorder recorder;
    // The buttons stay enabled at the limit; the attempt itself is refused, and neither the rules
    // nor the list box grow.
    for (QPushButton* button : {editor->TabAddButton(), editor->TabInsertButton()}) {
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(editor->GetRules().Count(), 100);
        EXPECT_EQ(editor->TabListBox()->count(), 100);
    }
    // One message per button, naming the count that the addition would have given, 101.
    EXPECT_EQ(recorder.Messages(),
              std::vector<std::string>(2, "The number of rules of a classification method (101) is over its limit of 100."));
}

TEST_F(ClassificationDialogsTest, ANewUserRuleGetsTheChartCorners)
{
    TKCPTClassificationMethodDialog dialog;
    dialog.ModelIndex = 4;
    sitedataui::Show(dialog);
    TKCPTClassificationSettingsListDlg* editor = dialog.Editor();
    // The rule goes straight into the list behind the editor's back, so the list box has to be
    // refilled before it can be selected.
    editor->GetRules().AddNewRule(-1);
    editor->FillList();
    editor->SelectIndex(0);
    editor->ShowSelectedName();
    const TKCPTSoilType* rule = editor->GetRules().GetRule(0);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->SoilName, "Undetermined");
    ASSERT_EQ(rule->PointsCount, 2);
    // The two points are opposite corners: ratio 0 with qc 0.001, and ratio 10 with qc 100000000.
    EXPECT_DOUBLE_EQ(rule->GetPoint(1, 1), 0.0);
    EXPECT_DOUBLE_EQ(rule->GetPoint(2, 1), 0.001);
    EXPECT_DOUBLE_EQ(rule->GetPoint(1, 2), 10.0);
    EXPECT_DOUBLE_EQ(rule->GetPoint(2, 2), 100000000.0);
}

TEST_F(ClassificationDialogsTest, ReadOnlyDisablesEveryEditAndPrintingNeedsAPrinter)
{
    TKCPTClassificationMethodDialog dialog;
    dialog.ModelIndex = 0;
    dialog.ReadOnly = true;
    sitedataui::Show(dialog);
    EXPECT_FALSE(dialog.DefaultModelComboBox->isEnabled());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_FALSE(dialog.Editor()->CopyToUserDefinedButton->isEnabled());
    EXPECT_FALSE(dialog.Editor()->TabAddButton()->isEnabled());

    // PrinterAvailable is a static function pointer shared by all dialogs, so it is saved here and
    // put back before the checks.
    auto* const previous = TKCPTClassificationMethodDialog::PrinterAvailable;
    TKCPTClassificationMethodDialog::PrinterAvailable = [] { return false; };
    TKMessageDialogRecorder recorder;
    // The button still responds in a view-only dialog: it gets as far as the printer check.
    dialog.PrintButton->click();
    TKCPTClassificationMethodDialog::PrinterAvailable = previous;
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0], "No printer attached");
}

TEST_F(ClassificationDialogsTest, PrintChartPrintsTheFramedChartAndItsDialogPreviewsWithoutPrinting)
{
    TKCPTClassificationMethodDialog dialog;
    dialog.ModelIndex = 0;
    sitedataui::Show(dialog);
    pylora::testing::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "chart.pdf";
    // Output goes to a PDF file, so no real printer is needed. The printer is a local object, and
    // the helper must get its previous one back before this test ends.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    QPrinter* previousPrinter = TKPrinterHelper::SetPrinter(&printer);
    auto* const previous = TKCPTClassificationMethodDialog::PrinterAvailable;
    TKCPTClassificationMethodDialog::PrinterAvailable = [] { return true; };
    // printOffered starts as true, so the later check passes only if the preview hook has run and
    // found no OnPrint.
    bool previewed = false, printOffered = true, disabledWhilePrinting = false;
    // Stands in for running the preview window. It returns Rejected, as if the user had closed the
    // preview.
    auto previewHook = TKChartForm::SetPreviewHook([&](QDialog& d) {
        previewed = true;
        printOffered = bool(dynamic_cast<TKPrintPreviewDlg&>(d).OnPrint);
        return int(QDialog::Rejected);
    });
    auto execHook = TUIPrintDialog::SetExecHook([&](QDialog& d) {
        // Read while the print dialog is up, the moment at which the method dialog must be
        // disabled.
        disabledWhilePrinting = !dialog.isEnabled();
        if (auto* window = dynamic_cast<TUIPrintDialogWindow*>(&d)) {
            EXPECT_TRUE(window->PreviewButton->isEnabled());
            // Clicking Preview from within the print hook leads to the preview hook above, so the
            // hooks run nested.
            window->PreviewButton->click();
        }
        // Accepting the print dialog lets the actual printing go on to the PDF.
        return int(QDialog::Accepted);
    });
    TKMessageDialogRecorder recorder;
    dialog.PrintButton->click();
    // The hooks, printer and pointer are restored before the expectations, so a failing check
    // can't leave them set for later tests.
    TUIPrintDialog::SetExecHook(execHook);
    TKChartForm::SetPreviewHook(previewHook);
    TKPrinterHelper::SetPrinter(previousPrinter);
    TKCPTClassificationMethodDialog::PrinterAvailable = previous;
    EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front();
    EXPECT_TRUE(previewed);
    EXPECT_FALSE(printOffered);
    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_TRUE(dialog.isEnabled());
    // A missing file counts as size 0, so the check fails cleanly instead of throwing.
    EXPECT_GT(std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) : 0u, 1000u);
}

}  // namespace

// Rule 1's points made to fall back (a refused table), then Rule 2 clicked in the list or the key
// Down pressed there: the table says why once, the list stays on Rule 1 and the table shows it.
// Mended, the click moves list and table together, and a soil name then chosen goes to the rule
// on view.
TEST_F(ClassificationDialogsTest, ARuleTableThatRefusesKeepsTheListOnItsRule)
{
    TKCPTClassificationMethodDialog dialog;
    dialog.ModelIndex = 0;
    dialog.SoilNames = {"Sand", "Clay", "Peat"};
    sitedataui::Show(dialog);
    dialog.activateWindow();
    // The table's check hangs on focus leaving the grid, and focus moves are delivered only in an
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    TKCPTClassificationSettingsListDlg* editor = dialog.Editor();
    // The built-in rules, copied to the user-defined method, which can be edited.
    QTest::mouseClick(editor->CopyToUserDefinedButton, Qt::LeftButton);
    ASSERT_EQ(editor->Model, TKCPTClassification::kUserDefined);
    ASSERT_GE(editor->GetRules().Count(), 2);
    // A known name on rule 1, so the end of the test can tell whether the later choice went to the
    // wrong rule.
    editor->GetRules().GetRule(0)->SoilName = "Sand";
    QListWidget* list = editor->TabListBox();
    TKCPTSoilTypeTableDlg* table = editor->Table();
    ASSERT_EQ(list->currentRow(), 0);
    ASSERT_EQ(table->Rule(), editor->GetRules().GetRule(0));
    TKMessageDialogRecorder recorder;
    const auto clickRule = [list](int Row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(Row)).center());
        QCoreApplication::processEvents();
    };

    QAbstractItemModel* model = table->TableTopGrid()->model();
    // The ratios are kept as the grid's own text, so writing them back gives the cell exactly what
    // it showed.
    const QString firstRatio = QString::fromStdString(table->Grid().Cell(1, 1));
    const QString secondRatio = QString::fromStdString(table->Grid().Cell(1, 2));
    const double second = table->Rule()->GetPoint(1, 2);
    // Both ways of leaving the rule start from the same state: rule 1 on view and its second ratio
    // made invalid again.
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "the key Down in the list" : "a click on Rule 2");
        recorder.Requests.clear();
        table->TableTopGrid()->setFocus(Qt::MouseFocusReason);
        // Row 2 gets the ratio of row 1. Equal values are not strictly increasing, so the table
        // refuses when focus leaves it.
        model->setData(model->index(1, 0), firstRatio, Qt::EditRole);
        if (key) {
            list->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(list, Qt::Key_Down);
        } else {
            clickRule(1);
        }
        // Exactly one message, though the focus change and the selection change both come from the
        // one action.
        ASSERT_EQ(recorder.Messages().size(), 1u) << ::testing::PrintToString(recorder.Messages());
        EXPECT_EQ(recorder.Messages()[0].rfind("Value not strictly increasing in column 1 row 2", 0), 0u)
            << recorder.Messages()[0];
        // Events still queued run first, so a selection that moves late would be caught by the
        // checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(table->Rule(), editor->GetRules().GetRule(0));
        EXPECT_FALSE(editor->TabEdit()->isVisible());
        // The highlight names the rule on view, whose table takes the edits.
        ASSERT_EQ(list->selectedItems().size(), 1);
        // Current row and highlighted row are separate things in a QListWidget, so both are
        // checked.
        EXPECT_EQ(list->row(list->selectedItems().front()), 0);
    }
    // Mended, before any other click: the highlight still names rule 1, whose table is shown.
    table->TableTopGrid()->setFocus(Qt::MouseFocusReason);
    // The original ratio makes the column increase again; mending the table must not move the
    // selection by itself.
    model->setData(model->index(1, 0), secondRatio, Qt::EditRole);
    QCoreApplication::processEvents();
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems().front()), 0);
    EXPECT_EQ(table->Rule(), editor->GetRules().GetRule(0));

    // Mended: the list and the table move together; the soil name goes to the rule on view.
    table->TableTopGrid()->setFocus(Qt::MouseFocusReason);
    model->setData(model->index(1, 0), secondRatio, Qt::EditRole);
    // Messages of the failing passes are dropped, so the check after the click sees new ones
    // alone.
    recorder.Requests.clear();
    clickRule(1);
    EXPECT_TRUE(recorder.Messages().empty()) << ::testing::PrintToString(recorder.Messages());
    ASSERT_EQ(list->currentRow(), 1);
    EXPECT_EQ(table->Rule(), editor->GetRules().GetRule(1));
    // Index 2 is "Peat" in the SoilNames given above. Again the signal is emitted by hand, since
    // setCurrentIndex doesn't send it.
    editor->SoilNameComboBox->setCurrentIndex(2);
    emit editor->SoilNameComboBox->activated(2);
    EXPECT_EQ(editor->GetRules().GetRule(1)->SoilName, "Peat");
    EXPECT_EQ(editor->GetRules().GetRule(0)->SoilName, "Sand");
    // Rule 1 has its old ratio back, so the refused edits left no trace in it.
    EXPECT_DOUBLE_EQ(editor->GetRules().GetRule(0)->GetPoint(1, 2), second);
}
