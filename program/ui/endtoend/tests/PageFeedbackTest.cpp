// What a user sees when a value is changed or refused, and whether the windows agree with the
// tree, driven through the main window on copies of the examples: a numeric edit that takes its
// bound says so (after a click in the tree or a Tab) and keeps the page, a refused cell of the
// materials table names its column by its caption and Escape puts back what it held, a report on
// view is marked when the project changes under it, and the window of the node clicked comes to
// the front.
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "EndToEndOpenedExample.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKReportOutputs.h"
#include "MKReportPageView.h"
#include "MKReportViewForm.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "PLDesignResultsDlg.h"
#include "PLEndToEndRoad.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoadDlg.h"
#include "PLLoads.h"
#include "PLProductPages.h"
#include "PLProjectTreeViewForm.h"
#include "PLResultWindowStrings.h"
#include "PLSoilProfilesForm.h"
#include "PLSoilTableDlg.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

using M = TPLEndToEndModel;
using TOpened = TOpenedExample;

void SettleAll() { TPLEndToEndMainForm::Settle(); }

// Numbers of a text with the program's decimal separator (a point between digits replaced).
std::string Num(std::string Text)
{
    for (std::size_t i = 1; i + 1 < Text.size(); ++i)
        if (Text[i] == '.' && std::isdigit(static_cast<unsigned char>(Text[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(Text[i + 1])))
            Text[i] = GetDecimalSeparator();
    return Text;
}

class PageFeedback : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
    void SetUp() override
    {
        previousHook_ = TPLMainForm::FileDialogHook;
        TPLMainForm::FileDialogHook = [this](const TPLFileRequest&) { return Files; };
    }
    void TearDown() override { TPLMainForm::FileDialogHook = previousHook_; }
    std::vector<std::string> Files;

private:
    TPLMainForm::TFileDialogHook previousHook_;
};

// Types Text into the edit as a user does (a click into it, the old text selected).
void TypeInto(TNumEdit* Edit, const char* Text)
{
    Edit->setFocus(Qt::MouseFocusReason);
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
}

} // namespace

// 5000 as phreatic level and a click in the tree; 5000 as pile tip level and Tab: the bound is
// taken and said (the field, the value typed, the range, the value taken); the click is refused
// once, so the user stays with the value to look at, and the next click goes on.
TEST_F(PageFeedback, AnAdditionalDataValueBeyondItsRangeIsSaidAndKeepsThePage)
{
    TOpened o(M::BearingPiles);
    TPLGlobals& p = o.Form.Project();
    o.Click(o.Node("CPT-01", "Profiles"));
    auto* tabs = o.Form.InputForm()->findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    tabs->setCurrentIndex(1);
    SettleAll();
    auto* page = o.Page<TPLSoilProfilesForm>();
    ASSERT_TRUE(page);
    o.Form.Boxes().Requests.clear();

    TypeInto(page->PhreaticLevelBPNumEdit, "5000");
    o.Click(o.Node("CPT-02", "Profiles"));
    EXPECT_EQ(o.Messages(), std::vector<std::string>{Num("The value 5000 of Phreatic level lies outside the range "
                                                         "-1000.00 to 1000.00 and has been changed to 1000.00.")});
    EXPECT_EQ(o.Selected(), "CPT-01");
    EXPECT_EQ(o.Page<TPLSoilProfilesForm>(), page);
    EXPECT_EQ(QApplication::focusWidget(), page->PhreaticLevelBPNumEdit);
    EXPECT_EQ(page->PhreaticLevelBPNumEdit->text().toStdString(), Num("1000.00"));
    EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(0)->PhreaticLevel, 1000.0);
    // The bound, now seen, goes with the next click.
    o.Click(o.Node("CPT-02", "Profiles"));
    EXPECT_EQ(o.Selected(), "CPT-02");
    EXPECT_EQ(o.Messages().size(), 1u);
    EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(0)->PhreaticLevel, 1000.0);

    // Tab out of the pile tip level: the same word, the focus kept.
    ASSERT_EQ(o.Page<TPLSoilProfilesForm>(), page);
    const double tip = p.Profiles->GetProfile(1)->PileTipLevel;
    TypeInto(page->PileTipLevelBPNumEdit, "-5000");
    QTest::keyClick(page->PileTipLevelBPNumEdit, Qt::Key_Tab);
    SettleAll();
    ASSERT_EQ(o.Messages().size(), 2u);
    EXPECT_EQ(o.Messages().back(), Num("The value -5000 of Pile tip level lies outside the range -1000.00 to 1000.00 "
                                       "and has been changed to -1000.00."));
    EXPECT_EQ(QApplication::focusWidget(), page->PileTipLevelBPNumEdit);
    EXPECT_NE(tip, -1000.0);
    EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(1)->PileTipLevel, -1000.0);
    SettleAll();

    // A menu opened over a typed value takes nothing and changes nothing; the command chosen
    // then says what its check did.
    o.Form.Boxes().Requests.clear();
    TypeInto(page->PhreaticLevelBPNumEdit, "-2500");
    o.Form.FileMenu->popup(o.Form.mapToGlobal(QPoint(10, 10)));
    SettleAll();
    EXPECT_EQ(page->PhreaticLevelBPNumEdit->text().toStdString(), "-2500");
    EXPECT_TRUE(o.Messages().empty()) << ::testing::PrintToString(o.Messages());
    o.Form.FileMenu->hide();
    o.Form.FileSaveItem->trigger();
    SettleAll();
    ASSERT_FALSE(o.Messages().empty());
    EXPECT_EQ(o.Messages().front(), Num("The value -2500 of Phreatic level lies outside the range -1000.00 to 1000.00 "
                                        "and has been changed to -1000.00."));
}

// Kappa 95 on a load's page and a click on the other load: said, and the page stays until the
// bound is seen; the load keeps what the page shows.
TEST_F(PageFeedback, AKappaBeyondItsRangeIsSaidBeforeTheTreeMovesOn)
{
    TOpened o(M::ShallowFoundations);
    TPLGlobals& p = o.Form.Project();
    o.Click(o.Node("Column load", "Loads"));
    auto* page = o.Page<TPLLoadDlg>();
    ASSERT_TRUE(page);
    o.Form.Boxes().Requests.clear();
    TypeInto(page->KappaNumEdit, "95");
    o.Click(o.Node("Wall load", "Loads"));
    ASSERT_EQ(o.Messages().size(), 1u);
    EXPECT_EQ(o.Messages()[0], Num("The value 95 of Angle between load and longitudinal axis (kappa) lies outside the "
                                   "range 0.00 to 90.00 and has been changed to 90.00."));
    EXPECT_EQ(o.Selected(), "Column load");
    EXPECT_EQ(page->Load(), p.Loads->FindByName("Column load"));
    o.Click(o.Node("Wall load", "Loads"));
    EXPECT_EQ(o.Selected(), "Wall load");
    EXPECT_DOUBLE_EQ(dynamic_cast<TPLLoad*>(p.Loads->FindByName("Column load"))->AngleOfLoad, 90.0);
    EXPECT_EQ(o.Messages().size(), 1u);
}

// "-3" as the unsaturated weight of row 4 and Return: refused with the column's caption; Escape
// puts back what the cell held, and the tree moves on without another word.
TEST_F(PageFeedback, EscapeInARefusedMaterialCellPutsBackItsValue)
{
    TOpened o(M::BearingPiles);
    o.Click(o.Node("Materials"));
    auto* page = o.Page<TPLSoilTableDlg>();
    ASSERT_TRUE(page);
    const int column = page->ColumnOf("SoilGamDry");
    ASSERT_GT(column, 0);
    ASSERT_GE(page->Grid().RowCount(), 4);
    const std::string held = page->Grid().Cell(column, 4);
    const std::string material = page->Grid().Cell(page->Grid().NameColumn, 4);
    const double weight = o.Form.Project().SoilList->FindSoil(material)->SoilGamDry;
    o.Form.Boxes().Requests.clear();

    QTableView* view = page->TableTopGrid();
    page->SetCurrentCell(column, 4);
    view->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "-3");
    QTest::keyClick(editor, Qt::Key_Return);
    SettleAll();
    ASSERT_EQ(o.Messages().size(), 1u);
    EXPECT_EQ(o.Messages()[0],
              Num("The value -3 in column \"Gamma-unsat\" row 4 lies outside the range 0.01 to 100.00."));
    EXPECT_EQ(page->Grid().Cell(column, 4), "-3");

    QTest::keyClick(view, Qt::Key_Escape);
    SettleAll();
    EXPECT_EQ(page->Grid().Cell(column, 4), held);
    EXPECT_EQ(view->model()->index(3, column - 1).data().toString().toStdString(), held);
    o.Click(o.Node("Top View Foundation"));
    EXPECT_EQ(o.Selected(), "Top View Foundation");
    EXPECT_EQ(o.Messages().size(), 1u) << ::testing::PrintToString(o.Messages());
    EXPECT_DOUBLE_EQ(o.Form.Project().SoilList->FindSoil(material)->SoilGamDry, weight);
}

// A report on view while CPTs are imported: marked as out of date, and still after Refresh (the
// results are those of the calculation before the import). Its pages, their pictures drawn
// from the window's own file as it is shown, stay as they were through the import and the Refresh.
TEST_F(PageFeedback, AReportOnViewIsMarkedWhenTheProjectChanges)
{
    TOpened o(M::BearingPiles);
    const TPLRunOutcome run = o.Form.CalculateProject();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    SettleAll();
    o.Click(o.Node("Report", "Results"));
    TKReportViewForm* view = FindReportViewForm(&o.Form);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->IsStale()) << view->StaleText();
    ASSERT_FALSE(view->View()->Report().Pictures.empty());
    const auto pagesShown = [&](TKReportViewForm& window) {
        std::vector<QImage> pages;
        for (int position = 1; position <= window.View()->PageCount(); ++position) {
            window.GoToPage(position);
            SettleAll();
            pages.push_back(window.View()->widget()->grab().toImage());
        }
        return pages;
    };
    const std::vector<QImage> before = pagesShown(*view);

    Files = {(pylora::testing::SourceDir() / "program/tests/data/three.cpt").string()};
    QAction* import = o.ContextAction(o.Node("Profiles"), "&Import");
    ASSERT_TRUE(import);
    import->trigger();
    SettleAll();
    ASSERT_EQ(o.Form.Project().Profiles->Count(), 6);
    ASSERT_EQ(FindReportViewForm(&o.Form), view);
    EXPECT_TRUE(view->IsStale());
    EXPECT_TRUE(view->StaleBanner()->isVisibleTo(view));
    EXPECT_EQ(view->StaleText(), UIText(SPLReportStaleInput));
    // The import's summary came forward; the report is brought back as Window > Report does, so
    // that its pages are shown in the same window as before.
    o.Form.ActivateReportWindow();
    SettleAll();
    const std::vector<QImage> marked = pagesShown(*view);
    ASSERT_EQ(marked.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(marked[i] == before[i]) << "page " << i + 1;

    // Refresh builds it again from the same results: still marked.
    o.Form.Boxes().Answers = {mrYes};  // the outdated-results question
    QTest::mouseClick(view->RefreshButton(), Qt::LeftButton);
    SettleAll();
    TKReportViewForm* again = FindReportViewForm(&o.Form);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsStale());
    EXPECT_EQ(again->StaleText(), UIText(SPLReportStaleInput));
    // The front page holds the time of the report, which the Refresh makes anew.
    const std::vector<QImage> refreshed = pagesShown(*again);
    ASSERT_EQ(refreshed.size(), before.size());
    for (std::size_t i = 1; i < before.size(); ++i)
        EXPECT_TRUE(refreshed[i] == before[i]) << "page " << i + 1;
}

// Design Results in front of the editor that the area still counts as active (a window that
// opened while the main window was not active): a click on "Top View Foundation" brings the
// editor to the front and makes it the active window.
TEST_F(PageFeedback, TheWindowOfTheNodeClickedComesToTheFront)
{
    TOpened o(M::BearingPiles);
    const TPLRunOutcome run = o.Form.CalculateProject();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    SettleAll();
    TPLDesignResultsDlg* design = o.Form.OpenDesignResults();
    ASSERT_TRUE(design);
    auto* designSub = qobject_cast<QMdiSubWindow*>(design->parentWidget());
    auto* inputSub = qobject_cast<QMdiSubWindow*>(o.Form.InputForm()->parentWidget());
    ASSERT_TRUE(designSub && inputSub);
    QMdiArea* area = o.Form.MdiArea();
    auto front = [area] {
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        return stack.isEmpty() ? nullptr : stack.last();
    };

    for (const char* node : {"Top View Foundation", "Calculation"}) {
        SCOPED_TRACE(node);
        // The editor is the active window, Design Results covers it.
        o.Click(o.Node("CPT-01", "Profiles"));
        area->setActiveSubWindow(inputSub);
        designSub->raise();
        ASSERT_EQ(front(), designSub);
        o.Click(o.Node(node));
        EXPECT_EQ(o.Selected(), node);
        EXPECT_EQ(area->activeSubWindow(), inputSub);
        EXPECT_EQ(front(), inputSub);
    }

    // A result node brings its own window forward in the same way.
    area->setActiveSubWindow(designSub);
    inputSub->raise();
    o.Click(o.Node("Design", "Results"));
    EXPECT_EQ(area->activeSubWindow(), designSub);
    EXPECT_EQ(front(), designSub);
}
