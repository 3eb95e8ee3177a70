// The project tree and the page it shows, driven as a user does on copies of the examples: a page
// that refuses to be left keeps the tree on its own node and the project without the refused
// value, one refusal shows one box, Escape ends a rename without renaming, Del selects without
// starting another command, a result window leaves the title block as typed, looking at every
// page leaves the project unchanged, the top view follows a model change, and the summary of an
// import is in front when the import ends.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "EndToEndOpenedExample.h"
#include "MKCommandTable.h"
#include "MKGeometry1DTableDlg.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKProjectSettings.h"
#include "MKTextLinesView.h"
#include "MKTextView.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLEndToEndRoad.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DInputGraph.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoadSettlementCurveGraph.h"
#include "PLLoads.h"
#include "PLMainGraph.h"
#include "PLModelDlg.h"
#include "PLPositionList.h"
#include "PLProductPages.h"
#include "PLProjectTreeViewForm.h"
#include "PLTreeActions.h"
#include "PLTypeTPList.h"
#include "PyloraMessageBoxes.h"
#include "PyloraTest.h"
#include "UIGraphCanvas.h"

namespace fs = std::filesystem;

namespace {

using M = TPLEndToEndModel;
using TOpened = TOpenedExample;

void SettleAll() { TPLEndToEndMainForm::Settle(); }

class TreeAndPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
    void SetUp() override
    {
        previousHook_ = TPLMainForm::FileDialogHook;
        // Every file dialog is counted and answered with Files (none: cancelled).
        TPLMainForm::FileDialogHook = [this](const TPLFileRequest& Request) {
            Requests.push_back(Request.Title);
            Folders.push_back(Request.Folder);
            return Files;
        };
    }
    void TearDown() override { TPLMainForm::FileDialogHook = previousHook_; }

    std::vector<std::string> Files;
    std::vector<std::string> Requests;
    std::vector<std::string> Folders; // the folder each dialog opened in

private:
    TPLMainForm::TFileDialogHook previousHook_;
};

using pylora::testing::ReadAll;

std::string Section(const std::string& Text, const std::string& Name)
{
    const std::size_t from = Text.find("[" + Name + "]");
    const std::size_t to = Text.find("[END OF " + Name + "]");
    return from == std::string::npos || to == std::string::npos ? std::string() : Text.substr(from, to - from);
}

} // namespace

// A refused layer value: the click on another profile is refused with one box, the tree keeps
// highlight and current node on the page's profile, the page names it, and the profile keeps its
// level until the value is mended; the same for a layer-order error, with a real message box.
TEST_F(TreeAndPages, ARefusingLayersPageKeepsTheTreeOnItsProfile)
{
    TOpened o(M::BearingPiles);
    TPLGlobals& p = o.Form.Project();
    o.Click(o.Node("CPT-01", "Profiles"));
    TPLGeometry1DInputGraph* page = o.LayersPage();
    ASSERT_TRUE(page && page->Table());
    EXPECT_EQ(page->GeometryGroup->title().toStdString(), "Profile: CPT-01");
    // The unit is named once, by the label.
    const QLabel* unit = page->findChild<QLabel*>("MinLayerThicknessUnitLabel");
    ASSERT_TRUE(unit);
    EXPECT_FALSE(unit->isVisibleTo(page));
    const double top = p.Profiles->GetProfile(0)->GetTopLevel(0);
    const double x2 = p.Profiles->GetProfile(1)->X;

    ASSERT_TRUE(TypeIntoCell(*page->Table(), TKGeometry1DTableDlg::kTopColumn, 1, "99999"));
    o.Click(o.Node("CPT-02", "Profiles"));
    ASSERT_EQ(o.Form.Boxes().Messages().size(), 1u) << ::testing::PrintToString(o.Form.Boxes().Messages());
    EXPECT_NE(o.Form.Boxes().Messages()[0].find("The value 99999 in column"), std::string::npos);
    EXPECT_EQ(o.Selected(), "CPT-01");
    EXPECT_EQ(o.Current(), "CPT-01");
    EXPECT_EQ(o.LayersPage(), page);
    EXPECT_EQ(page->GetItem(), p.Profiles->GetItem(0));
    EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(0)->GetTopLevel(0), top);
    // A second try is refused again, with its one box.
    o.Click(o.Node("CPT-02", "Profiles"));
    EXPECT_EQ(o.Form.Boxes().Messages().size(), 2u);
    EXPECT_EQ(o.Selected(), "CPT-01");

    // X typed now goes to the profile the tree highlights.
    TypeIntoCell(*page->Table(), TKGeometry1DTableDlg::kTopColumn, 1, "-0.40");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    page->XNumEdit->setFocus(Qt::MouseFocusReason);
    page->XNumEdit->selectAll();
    QTest::keyClicks(page->XNumEdit, "5");
    o.Click(o.Node("CPT-02", "Profiles"));
    EXPECT_EQ(o.Selected(), "CPT-02");
    EXPECT_EQ(o.Current(), "CPT-02");
    EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(0)->GetTopLevel(0), -0.40);
    EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(0)->X, 5.0);
    EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(1)->X, x2);
    EXPECT_EQ(page->GeometryGroup->title().toStdString(), "Profile: CPT-02");
    EXPECT_EQ(o.Form.InputForm()->windowTitle().toStdString(), "Soil - Profiles - CPT-02");

    // Layer 2 above layer 1, and a real box: it takes the focus from the page while it shows.
    o.Form.Boxes().Requests.clear();
    TKMessageDialogHook recorder = SetMessageDialogHook(nullptr);
    std::vector<std::string> shown;
    {
        pylora::testing::RealMessageBoxes boxes;
        const double above = p.Profiles->GetProfile(1)->GetTopLevel(0) + 1.0;
        ASSERT_TRUE(TypeIntoCell(*page->Table(), TKGeometry1DTableDlg::kTopColumn, 2,
                                 QString::number(above, 'f', 2)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        SettleAll();
        o.Click(o.Node("CPT-03", "Profiles"));
        shown = boxes.Texts;
    }
    SetMessageDialogHook(std::move(recorder));
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[0].find("Layer 2"), std::string::npos) << shown[0];
    EXPECT_EQ(o.Selected(), "CPT-02");
    EXPECT_EQ(o.Current(), "CPT-02");
    EXPECT_EQ(page->GetItem(), p.Profiles->GetItem(1));
    EXPECT_TRUE(o.Form.Boxes().Requests.empty());
}

// Over a page that refuses a typed value, a right click on another profile and Delete in the tree
// each say the refusal once, and leave the tree on the page's profile.
TEST_F(TreeAndPages, ARightClickAndDeleteOverARefusingPageSayTheRefusalOnce)
{
    TOpened o(M::BearingPiles);
    o.Click(o.Node("CPT-01", "Profiles"));
    TPLGeometry1DInputGraph* page = o.LayersPage();
    ASSERT_TRUE(page && page->Table());
    ASSERT_TRUE(TypeIntoCell(*page->Table(), TKGeometry1DTableDlg::kTopColumn, 1, "99999"));
    QTreeWidget* view = o.Tree().ProjectTreeView();
    QTreeWidgetItem* other = o.Node("CPT-02", "Profiles");
    const QPoint at = view->visualItemRect(other).center();
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
    {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menu);
    }
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
    SettleAll();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    SettleAll();
    EXPECT_EQ(o.Form.Boxes().Messages().size(), 1u) << ::testing::PrintToString(o.Form.Boxes().Messages());
    EXPECT_EQ(o.Selected(), "CPT-01");
    o.Form.Boxes().Requests.clear();
    view->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(view, Qt::Key_Delete);
    SettleAll();
    EXPECT_EQ(o.Form.Boxes().Messages().size(), 1u) << ::testing::PrintToString(o.Form.Boxes().Messages());
    EXPECT_EQ(o.Form.Project().Profiles->Count(), 3);
}

// File > Save with a refused cell: one box, and the refused value is not saved.
TEST_F(TreeAndPages, SaveWithARefusedCellShowsOneBoxAndSavesNothingOfIt)
{
    TOpened o(M::BearingPiles);
    o.Click(o.Node("CPT-01", "Profiles"));
    TPLGeometry1DInputGraph* page = o.LayersPage();
    ASSERT_TRUE(page && page->Table());
    const std::string before = ReadAll(o.Form.Folder() / "BearingPiles.pli");
    ASSERT_TRUE(TypeIntoCell(*page->Table(), TKGeometry1DTableDlg::kTopColumn, 1, "99999"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    SettleAll();
    ASSERT_EQ(o.Form.Boxes().Messages().size(), 1u);
    o.Form.FileSaveItem->trigger();
    SettleAll();
    EXPECT_EQ(o.Form.Boxes().Messages().size(), 2u) << ::testing::PrintToString(o.Form.Boxes().Messages());
    EXPECT_EQ(ReadAll(o.Form.Folder() / "BearingPiles.pli"), before);
    EXPECT_DOUBLE_EQ(o.Form.Project().Profiles->GetProfile(0)->GetTopLevel(0), -0.5);
}

namespace {

struct RenameCase {
    M Model;
    const char* Group;
    bool Load;
};

// F2 on the selected node, Text typed into the tree's editor, then Key in the editor. F2 is the
// tree's Rename command, run by the table (its gate first), as the context menu's item is.
void RenameByKeys(TOpened& O, QTreeWidgetItem* Node, const QString& Text, Qt::Key Key)
{
    O.Click(Node);
    QTreeWidget* view = O.Tree().ProjectTreeView();
    view->setFocus(Qt::MouseFocusReason);
    std::vector<std::string> ran;
    TKCommandTable::Observer = [&ran](const std::string& Id, TKPageEffect, bool Ran) {
        if (Ran) ran.push_back(Id);
    };
    QTest::keyClick(view, Qt::Key_F2);
    TKCommandTable::Observer = nullptr;
    EXPECT_EQ(ran, std::vector<std::string>{"TreeRename"});
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no editor after F2";
    editor->selectAll();
    QTest::keyClicks(editor, Text);
    QTest::keyClick(editor, Key);
    SettleAll();
}

} // namespace

// Escape ends an in-place rename with the old caption and renames nothing; Return renames.
TEST_F(TreeAndPages, EscapeCancelsARenameAndReturnEndsIt)
{
    const RenameCase cases[] = {
        {M::BearingPiles, "Profiles", false},
        {M::BearingPiles, "Pile Types", false},
        {M::ShallowFoundations, "Loads", true},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.Group);
        TOpened o(c.Model);
        TPLGlobals& p = o.Form.Project();
        TKList& list = c.Load ? static_cast<TKList&>(*p.Loads)
                       : std::string(c.Group) == "Profiles" ? static_cast<TKList&>(*p.Profiles)
                                                            : static_cast<TKList&>(*p.BearingPileTypes);
        const std::string name = list.GetItem(0)->GetName();
        const std::string calcBefore = p.CalcControl ? p.CalcControl->SelectedProfiles->GetItem(0)->GetName() : "";
        RenameByKeys(o, o.Node(name, c.Group), "Cancelled name", Qt::Key_Escape);
        EXPECT_EQ(list.GetItem(0)->GetName(), name);
        EXPECT_TRUE(o.Node(name, c.Group));
        EXPECT_FALSE(o.Node("Cancelled name"));
        if (p.CalcControl) {
            EXPECT_EQ(p.CalcControl->SelectedProfiles->GetItem(0)->GetName(), calcBefore);
        }
        EXPECT_TRUE(o.Form.Boxes().Requests.empty()) << ::testing::PrintToString(o.Form.Boxes().Messages());

        // A type's and a load's page names its item above it.
        auto* caption = o.Form.InputForm()->findChild<QLabel*>("PageCaptionLabel");
        ASSERT_TRUE(caption);
        const bool named = std::string(c.Group) != "Profiles";
        EXPECT_EQ(caption->isVisibleTo(o.Form.InputForm()), named);
        if (named) {
            EXPECT_EQ(caption->text().toStdString(), name);
        }

        RenameByKeys(o, o.Node(name, c.Group), "Renamed", Qt::Key_Return);
        EXPECT_EQ(list.GetItem(0)->GetName(), "Renamed");
        EXPECT_TRUE(o.Node("Renamed", c.Group));
        if (named) {
            EXPECT_EQ(caption->text().toStdString(), "Renamed");
        }
    }
}

// Del on each profile in turn and on the last load: the node before is selected and shown, the
// captions name it, and no other command starts (no file dialog, no new load).
TEST_F(TreeAndPages, DelSelectsTheNodeBeforeAndStartsNothing)
{
    {
        TOpened o(M::BearingPiles);
        TPLGlobals& p = o.Form.Project();
        for (const char* name : {"CPT-03", "CPT-02", "CPT-01"}) {
            SCOPED_TRACE(name);
            o.Click(o.Node(name, "Profiles"));
            QTest::keyClick(o.Tree().ProjectTreeView(), Qt::Key_Delete);
            SettleAll();
            EXPECT_FALSE(p.Profiles->FindByName(name));
            const std::string expected = p.Profiles->Empty() ? "Profiles" : p.Profiles->GetItem(p.Profiles->Count() - 1)->GetName();
            EXPECT_EQ(o.Selected(), expected);
            const std::string path = p.Profiles->Empty() ? "Soil - Profiles" : "Soil - Profiles - " + expected;
            EXPECT_EQ(o.Form.InputForm()->windowTitle().toStdString(), path);
            EXPECT_NE(o.Form.windowTitle().toStdString().find("[" + path + "]"), std::string::npos)
                << o.Form.windowTitle().toStdString();
        }
        EXPECT_TRUE(Requests.empty()) << ::testing::PrintToString(Requests);
        EXPECT_EQ(p.Profiles->Count(), 0);
    }
    {
        TOpened o(M::ShallowFoundations);
        TPLGlobals& p = o.Form.Project();
        // The foundation plan uses the loads: free them first.
        while (p.ShallowFoundationPositions->Count() > 0) p.ShallowFoundationPositions->RemoveAndFreeItem(p.ShallowFoundationPositions->GetItem(0));
        o.Form.TreeActions().RebuildTree();
        SettleAll();
        while (!p.Loads->Empty()) {
            const std::string name = p.Loads->GetItem(p.Loads->Count() - 1)->GetName();
            o.Click(o.Node(name, "Loads"));
            QTest::keyClick(o.Tree().ProjectTreeView(), Qt::Key_Delete);
            SettleAll();
            ASSERT_FALSE(p.Loads->FindByName(name)) << o.Form.Boxes().Messages().back();
        }
        EXPECT_EQ(p.Loads->Count(), 0);
        EXPECT_EQ(o.Selected(), "Loads");
        EXPECT_EQ(o.Form.InputForm()->windowTitle().toStdString(), "Foundation - Loads");
    }
}

// The curve window reads the input echo of the last run privately: the title block typed since
// stays, in the editor, the project settings and the saved file.
TEST_F(TreeAndPages, TheCurveWindowLeavesTheTypedTitleBlock)
{
    TOpened o(M::BearingPiles);
    o.Form.ChooseVerification(o.Form.Project().CalcControl->SelectedBearingPileTypes->GetItem(0)->GetName());
    ASSERT_FALSE(o.Form.CalculateProject().Failed);
    o.Click(o.Node("Description"));
    auto* title = o.Form.InputForm()->findChild<QLineEdit*>("ProjectTitle1Edit");
    auto* id = o.Form.InputForm()->findChild<QLineEdit*>("ProjectIDEdit");
    ASSERT_TRUE(title && id);
    for (auto [edit, text] : {std::pair{title, "Block B revised"}, std::pair{id, "P-2032"}}) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    o.Form.Boxes().Answers = {mrYes}; // on with the results as they are
    o.Click(o.Node("Load-Settlement Curve", "Results"));
    ASSERT_TRUE(o.Form.ResultWindow<TPLLoadSettlementCurveGraph>()) << ::testing::PrintToString(o.Form.Boxes().Messages());
    o.Form.Boxes().Answers.clear();
    EXPECT_EQ(ProjectSettings().Title1, "Block B revised");
    EXPECT_EQ(ProjectSettings().ProjectId, "P-2032");
    o.Click(o.Node("Description"));
    EXPECT_EQ(title->text().toStdString(), "Block B revised");
    EXPECT_EQ(id->text().toStdString(), "P-2032");
    o.Form.FileSaveItem->trigger();
    SettleAll();
    const std::string run = Section(ReadAll(o.Form.Folder() / "BearingPiles.pli"), "RUN IDENTIFICATION");
    EXPECT_NE(run.find("Block B revised"), std::string::npos) << run;
    EXPECT_NE(run.find("P-2032"), std::string::npos) << run;
}

// File > Save by its key with the load-settlement window active saves the project, whichever
// window is active: the typed title is in the file, and Close then asks nothing.
TEST_F(TreeAndPages, SaveByItsKeyOverTheCurveWindowSavesTheProject)
{
    TOpened o(M::BearingPiles);
    o.Form.ChooseVerification(o.Form.Project().CalcControl->SelectedBearingPileTypes->GetItem(0)->GetName());
    ASSERT_FALSE(o.Form.CalculateProject().Failed);
    o.Form.Boxes().Answers = {mrYes}; // on with the results as they are
    o.Click(o.Node("Load-Settlement Curve", "Results"));
    TPLLoadSettlementCurveGraph* curve = o.Form.ResultWindow<TPLLoadSettlementCurveGraph>();
    ASSERT_TRUE(curve) << ::testing::PrintToString(o.Form.Boxes().Messages());
    o.Form.Boxes().Answers.clear();
    ProjectSettings().Title1 = "Block C";
    Globals().SetModified(true);
    ASSERT_EQ(o.Form.ActiveChildForm(), curve);
    o.Form.Boxes().Requests.clear();
    // A click into the curve, then Save's key where the focus is.
    QTest::mouseClick(curve->Canvas(), Qt::LeftButton, {}, curve->Canvas()->rect().center());
    SettleAll();
    ASSERT_EQ(o.Form.ActiveChildForm(), curve);
    QWidget* focus =
        QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(curve->Canvas());
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    SettleAll();
    EXPECT_FALSE(o.Form.Core().IsProjectModified());
    std::string run = Section(ReadAll(o.Form.Folder() / "BearingPiles.pli"), "RUN IDENTIFICATION");
    EXPECT_NE(run.find("Block C"), std::string::npos) << run;
    // And through the menu item.
    ProjectSettings().Title1 = "Block D";
    Globals().SetModified(true);
    o.Form.FileSaveItem->trigger();
    SettleAll();
    EXPECT_FALSE(o.Form.Core().IsProjectModified());
    run = Section(ReadAll(o.Form.Folder() / "BearingPiles.pli"), "RUN IDENTIFICATION");
    EXPECT_NE(run.find("Block D"), std::string::npos) << run;
    EXPECT_TRUE(o.Form.Core().CloseProject());
    EXPECT_TRUE(o.Form.Boxes().Requests.empty()) << ::testing::PrintToString(o.Form.Boxes().Messages());
}

// Every page of every example looked at by a click, none typed into: the project is unchanged.
TEST_F(TreeAndPages, LookingAtEveryPageLeavesTheExamplesUnchanged)
{
    for (M model : {M::BearingPiles, M::TensionPiles, M::ShallowFoundations}) {
        SCOPED_TRACE(EndToEndModelName(model));
        TOpened o(model);
        ASSERT_FALSE(o.Form.Core().IsProjectModified());
        for (int i = 0; i < o.Tree().NodeCount(); ++i) {
            QTreeWidgetItem* node = o.Tree().NodeAt(i);
            const std::string caption = TPLProjectTreeViewForm::Caption(node);
            if (node->parent() && TPLProjectTreeViewForm::Caption(node->parent()) == "Results") continue;
            o.Click(node);
            EXPECT_EQ(o.Selected(), caption);
            EXPECT_FALSE(o.Form.Core().IsProjectModified()) << "after " << caption;
        }
        o.Click(o.Node("Description"));
        EXPECT_FALSE(o.Form.Core().IsProjectModified());
        EXPECT_TRUE(o.Form.Boxes().Requests.empty()) << ::testing::PrintToString(o.Form.Boxes().Messages());
        EXPECT_TRUE(Requests.empty()) << ::testing::PrintToString(Requests);
    }
}

// Project > Model, tension piles, with the top view on view: the view draws the converted piles
// with a pile type chosen.
TEST_F(TreeAndPages, TheTopViewFollowsAModelChange)
{
    TOpened o(M::BearingPiles);
    o.Click(o.Node("Top View Foundation"));
    o.Form.Boxes().Answers = {mrYes}; // adapt the standard materials
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = dynamic_cast<TPLModelDlg*>(w); dlg && dlg->isVisible()) {
                answer.stop();
                QRadioButton* radio = dlg->TensionPilesNLRadioButton();
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
                QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
                return;
            }
    });
    answer.start();
    o.Form.ProjectModelItem->trigger();
    answer.stop();
    SettleAll();
    TPLGlobals& p = o.Form.Project();
    ASSERT_EQ(p.FoundationModel->GetModel(), TPLModel::TensionPiles);
    ASSERT_GT(p.TensionPileTypes->Count(), 0);
    o.Click(o.Node("Top View Foundation"));
    auto* view = dynamic_cast<TPLMainGraph*>(o.Form.InputForm()->CurrentPage());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->PileTypeComboBox->count(), p.TensionPileTypes->Count());
    EXPECT_GE(view->PileTypeComboBox->currentIndex(), 0);
    EXPECT_EQ(p.TensionPileTypes->MainGraphType, view->PileTypeComboBox->currentIndex());
    EXPECT_FALSE(view->PileTypeComboBox->currentText().isEmpty());
}

// The CPT import's dialog opens in the folder of the last import: the first where it opens by
// itself, the next where the files of the first came from, and so on.
TEST_F(TreeAndPages, TheCPTImportDialogOpensInTheFolderOfTheLastImport)
{
    TOpened o(M::BearingPiles);
    const fs::path first = o.Form.Folder() / "site A", second = o.Form.Folder() / "site B";
    for (const fs::path& folder : {first, second}) {
        fs::create_directories(folder);
        fs::copy_file(pylora::testing::SourceDir() / "program/tests/data/three.cpt", folder / "three.cpt");
    }
    const auto importFrom = [&](const fs::path& Folder) {
        Files = {(Folder / "three.cpt").string()};
        QAction* import = o.ContextAction(o.Node("Profiles"), "&Import");
        ASSERT_TRUE(import);
        import->trigger();
        SettleAll();
    };
    importFrom(first);
    importFrom(second);
    importFrom(second);
    ASSERT_EQ(Folders.size(), 3u);
    EXPECT_EQ(Folders[0], "");
    EXPECT_EQ(Folders[1], first.string());
    EXPECT_EQ(Folders[2], second.string());
}

// The import summary comes to the front when an import ends: the tree's import into "Profiles"
// and the New Wizard.
TEST_F(TreeAndPages, TheImportSummaryIsInFrontWhenTheImportEnds)
{
    Files = {(pylora::testing::SourceDir() / "program/tests/data/three.cpt").string()};
    auto inFront = [](TPLEndToEndMainForm& Form) {
        QMdiSubWindow* active = Form.MdiArea()->activeSubWindow();
        return Form.LogMessagesForm() && active && active->widget() == Form.LogMessagesForm();
    };
    {
        TOpened o(M::BearingPiles);
        QAction* import = o.ContextAction(o.Node("Profiles"), "&Import");
        ASSERT_TRUE(import);
        import->trigger();
        SettleAll();
        ASSERT_EQ(o.Form.Project().Profiles->Count(), 6);
        EXPECT_TRUE(inFront(o.Form));
        // Its lines wrap at the window's width: each line's advice is on view, none past the
        // right edge.
        TKTextLinesView* lines = o.Form.LogMessagesForm()->RichEdit();
        EXPECT_GT(lines->RowCount(), o.Form.LogMessagesForm()->Lines().size());
        EXPECT_EQ(lines->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(o.Selected(), o.Form.Project().Profiles->GetItem(3)->GetName());
    }
    {
        TPLEndToEndMainForm form(M::TensionPiles, PYLORA_STANDIN_KERNEL);
        form.show();
        SettleAll();
        form.NewProjectThroughWizard(Files);
        SettleAll();
        EXPECT_TRUE(inFront(form));
        EXPECT_EQ(TPLProjectTreeViewForm::Caption(form.ProjectTree()->SelectedNode()), "Calculation");
    }
}
