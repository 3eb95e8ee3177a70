// The calculation page's windows offscreen: docking per model, the pile control (list moves, the
// main and sub type radios, the trajectory fit on showing, the checks of Start), the shallow-
// foundation control, the two options pages and the additional profile data page.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "MKCommandLine.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProgramSettings.h"
#include "MKSettingsStore.h"
#include "MKShellStartup.h"
#include "MKSoilSingletons.h"
#include "PLBearingPileTypeList.h"
#include "PLCalcControlBPandTPDlg.h"
#include "PLTypeTPList.h"
#include "PLCalcControlSFDlg.h"
#include "PLCalculationControl.h"
#include "PLCalculationForm.h"
#include "PLCalculationOptions.h"
#include "PLCalculationOptionsCURDlg.h"
#include "PLCalculationOptionsDlg.h"
#include "PLCalculationPages.h"
#include "PLCPTViewDlg.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLMainForm.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLProjectTreeViewForm.h"
#include "PLRadioGroup.h"
#include "PLSoilProfilesForm.h"
#include "UIGraphForm.h"
#include "UIPrintDialog.h"
#include "PyloraQtTest.h"
#include "PyloraWindowsTest.h"
#include "PyloraLayoutCheck.h"
#include "PyloraTest.h"

// Drives the calculation page and the additional profile data page through their widgets and reads
// the outcome back from the project, the controls and a recorder of message boxes. The
// CalculationPage fixture loads an example and builds a page on it: Open comes before Show, and
// values the page should load are put into the project between the two. Afterwards the tests act
// on edits and buttons, and FormToData or a Start button carries the values back. Two further
// fixtures reach the pages through the project tree of a main window. Program-wide state such as
// GlobalProjectRoot, the view factory, the profile chooser and the printer hooks is reset once a
// test is through with it.
PYLORA_QT_TEST_APPLICATION("pylora_calcpages_ui_tests");

namespace fs = std::filesystem;

namespace {

using pylora::testing::Settle;

// The texts keep their row order, so a comparison with an expected list also checks the order in
// which moved entries arrive.
QStringList Entries(const QListWidget* Box)
{
    QStringList l;
    for (int i = 0; i < Box->count(); ++i)
        l << Box->item(i)->text();
    return l;
}

// One example project and the calculation page on it.
class CalculationPage : public ::testing::Test {
protected:
    // project_ owns the loaded project, while GlobalProjectRoot merely borrows it and has to be
    // renewed or cleared whenever project_ changes. A form bound to the previous project must be
    // gone before a second call, because the assignment to project_ destroys that project.
    void Open(const char* Example)
    {
        std::string error;
        project_ = TPLGlobals::ReadProjectFile((pylora::testing::SourceDir() / "examples" / Example).string(),
                                               SoilCollection(), error);
        ASSERT_TRUE(project_) << error;
        GlobalProjectRoot = project_.get();
    }
    // Builds a fresh form on the project as it stands now and fills it before it is shown. The
    // returned reference is good until form_ is reset or Show is called again.
    TPLCalculationForm& Show()
    {
        form_ = std::make_unique<TPLCalculationForm>();
        form_->BindToProject(project_.get(), nullptr, project_->FoundationModel->GetModel());
        // Takes the place of a calculation run: starts_ counts the clicks on Start that got past
        // the page's checks, so a refused Start leaves it unchanged.
        form_->OnStartCalculation = [this] { ++starts_; };
        form_->DataToForm();
        form_->resize(900, 700);
        form_->show();
        Settle();
        return *form_;
    }
    // The order matters: the form is bound to the project and goes first, then the global pointer
    // is cleared, and the project it pointed to is destroyed last.
    void TearDown() override
    {
        form_.reset();
        GlobalProjectRoot = nullptr;
        project_.reset();
    }
    // Declared first, so it is constructed before the other members of this fixture and destroyed
    // after them.
    TPLProgramStartup modules_;
    TKMessageDialogRecorder boxes_;
    std::unique_ptr<TPLGlobals> project_;
    // Declared after project_, so that even without TearDown the form would be destroyed before
    // the project it is bound to.
    std::unique_ptr<TPLCalculationForm> form_;
    int starts_ = 0;
};

// At 800 x 600 the page of every model stands whole: what does not fit scrolls, nothing is cut.
TEST_F(CalculationPage, OpensWholeAt800By600)
{
    for (const char* example : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"}) {
        Open(example);
        TPLCalculationForm& form = Show();
        form.resize(800, 600);
        // The new size reaches the nested layouts through events, so they are processed before
        // positions are measured.
        Settle();
        // Comparing with an empty vector instead of asking for emptiness makes a failure print the
        // names of the clipped controls.
        EXPECT_EQ(pylora::testing::ClippedControls(form), std::vector<std::string>{}) << example;
        EXPECT_EQ(pylora::testing::TablesWithHiddenColumns(form), std::vector<std::string>{}) << example;
        // The next round's Open replaces project_, to which this form is still bound.
        form_.reset();
    }
}

// The same in the main window as an engineer meets it: the example open in the main window at
// 800 x 600, "Calculation" clicked in the project tree; the page shown stands whole within the
// window and what does not fit scrolls.
class CalculationPageInTheMainWindow : public pylora::testing::TMainFormTest {};

TEST_F(CalculationPageInTheMainWindow, OpensWholeAt800By600)
{
    RegisterCalculationPages();
    for (const char* example : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"}) {
        SCOPED_TRACE(example);
        const fs::path file = CopyExample(example);
        TKMessageDialogRecorder boxes;
        // A new window for every example, so that no size, scroll position or page left by one
        // model influences the next.
        pylora::testing::TTestMainForm form;
        form.show();
        Settle();
        form.resize(800, 600);
        Settle();
        // A minimum size above 800 x 600 would silently keep the window larger, and the checks
        // below would then pass without testing the small window.
        ASSERT_EQ(form.size(), QSize(800, 600));
        ASSERT_TRUE(form.Core().OpenProject(file.string())) << ::testing::PrintToString(boxes.Messages());
        Settle();

        QTreeWidget* tree = form.ProjectTree()->ProjectTreeView();
        QTreeWidgetItem* node = form.ProjectTree()->FindNode("Calculation");
        ASSERT_NE(node, nullptr);
        // visualItemRect gives viewport coordinates; for a node scrolled out of sight they lie
        // outside the viewport and the click would miss it.
        tree->scrollToItem(node);
        // The click goes to the viewport because that is the widget of an item view that receives
        // the mouse events.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        Settle();
        ASSERT_EQ(tree->currentItem(), node);
        TPLInputForm* input = form.InputForm();
        ASSERT_NE(input, nullptr);
        auto* page = dynamic_cast<TPLCalculationForm*>(input->CurrentPage());
        ASSERT_NE(page, nullptr) << "\"Calculation\" shows no calculation page";
        ASSERT_TRUE(page->isVisible());

        // The editor's window in the main window's working area, and everything in it, whole.
        auto* sub = qobject_cast<QMdiSubWindow*>(input->parentWidget());
        // The input form sits inside an MDI sub window, its direct parent. That outer window, with
        // its frame, is what has to fit.
        ASSERT_NE(sub, nullptr);
        // Sub windows are children of the MDI area's viewport, so this rectangle and the sub
        // window's geometry share one coordinate system.
        const QRect area = form.MdiArea()->viewport()->rect();
        EXPECT_TRUE(area.contains(sub->geometry()))
            << pylora::testing::Describe(*sub) << " in a working area of " << area.width() << "x" << area.height();
        EXPECT_EQ(pylora::testing::ClippedControls(*sub), std::vector<std::string>{});
        EXPECT_EQ(pylora::testing::TablesWithHiddenColumns(*sub), std::vector<std::string>{});
        // What the window cannot hold scrolls: a scroll area whose contents exceed its view shows
        // the scroll bar of that direction.
        for (const QScrollArea* scroll : sub->findChildren<QScrollArea*>()) {
            // Scroll areas on hidden pages have no meaningful layout, and one without a widget has
            // no contents to compare.
            if (!scroll->isVisible() || !scroll->widget()) continue;
            const QSize contents = scroll->widget()->size(), view = scroll->viewport()->size();
            // Each direction is judged on its own: contents of 500 x 700 in a view of 520 x 400
            // need the vertical bar but not the horizontal one.
            if (contents.height() > view.height()) {
                EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << pylora::testing::Describe(*scroll);
            }
            if (contents.width() > view.width()) {
                EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible()) << pylora::testing::Describe(*scroll);
            }
        }
        EXPECT_TRUE(boxes.Requests.empty()) << ::testing::PrintToString(boxes.Messages());
        // Closed while the window still exists; a close that is refused fails the test here
        // instead of showing up during destruction.
        ASSERT_TRUE(form.Core().CloseProject());
    }
}

// One form goes through all three models without being bound again. The model handed to
// BindToProject is therefore out of date after the first part, and the page has to follow the one
// in the project.
TEST_F(CalculationPage, DocksTheDialogsOfTheModel)
{
    Open("BearingPiles.pli");
    TPLCalculationForm& f = Show();
    EXPECT_EQ(f.CalculationOptionsDlg->parentWidget(), f.OptionsPanel);
    EXPECT_TRUE(f.CalculationOptionsDlg->isVisible());
    EXPECT_TRUE(f.CalculationOptionsDlg->BPBottomPanel->isVisible());
    EXPECT_FALSE(f.CalculationOptionsDlg->SFBottomPanel->isVisible());
    EXPECT_EQ(f.CalcControlBPandTPDlg->parentWidget(), f.BottomPanel);
    EXPECT_TRUE(f.CalcControlBPandTPDlg->isVisible());
    EXPECT_FALSE(f.CalculationOptionsCURDlg->isVisible());
    EXPECT_EQ(f.CalcControlBPandTPDlg->PreliminaryDesignGroupBox->title(), "Bearing Piles (EC7-NL)");

    // Tension piles the next time the page is shown: their options above the same pile control.
    project_->FoundationModel->Model = TPLModel::TensionPiles;
    // The model was changed behind the page's back, so the page is hidden, refilled and shown
    // again, as happens when a user returns to it.
    f.hide();
    f.DataToForm();
    f.show();
    Settle();
    EXPECT_EQ(f.CalculationOptionsCURDlg->parentWidget(), f.OptionsPanel);
    EXPECT_TRUE(f.CalculationOptionsCURDlg->isVisible());
    EXPECT_FALSE(f.CalculationOptionsDlg->isVisible());
    EXPECT_TRUE(f.CalcControlBPandTPDlg->isVisible());
    EXPECT_EQ(f.CalcControlBPandTPDlg->PreliminaryDesignGroupBox->title(), "Tension Piles (EC7-NL)");

    // Shallow foundations: no pile control; the shallow control below the options, "Deformation".
    project_->FoundationModel->Model = TPLModel::ShallowFoundations;
    f.hide();
    f.DataToForm();
    f.show();
    Settle();
    EXPECT_FALSE(f.CalcControlBPandTPDlg->isVisible());
    EXPECT_FALSE(f.BottomPanel->isVisible());
    EXPECT_EQ(f.CalcControlSFDlg->parentWidget(), f.OptionsPanel);
    EXPECT_TRUE(f.CalcControlSFDlg->isVisible());
    // Both dialogs are docked in OptionsPanel, so their y values compare directly. A gap between
    // them is allowed, an overlap is not.
    EXPECT_GE(f.CalcControlSFDlg->y(), f.CalculationOptionsDlg->y() + f.CalculationOptionsDlg->height());
    EXPECT_EQ(f.CalculationOptionsDlg->Limits.LimitingStateGroupBox->title(), "Deformation");
    EXPECT_TRUE(f.CalculationOptionsDlg->SFBottomPanel->isVisible());
    EXPECT_FALSE(f.CalculationOptionsDlg->BPBottomPanel->isVisible());
}

TEST_F(CalculationPage, EmptySelectionsBecomeAllAvailableAndHighlightedMovesComeLastFirst)
{
    Open("BearingPiles.pli");
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    // A fourth profile, available only.
    project_->Profiles->AddCopyOf(*project_->Profiles->GetItem(0));
    project_->Profiles->GetItem(3)->SetName("CPT-04");
    // The control keeps lists of its own beside the project's profiles, so the new profile has to
    // be added to its available list as well.
    c.UnselectedProfiles->AddCopyOf(*project_->Profiles->GetItem(3));
    c.UnselectedProfiles->GetItem(0)->SetName("CPT-04");
    // Moves from the first list to the second. CPT-04 is already there, so CPT-01 to CPT-03 line
    // up behind it. Loading the page then finds an empty selection and selects everything in
    // exactly this order.
    MoveAllItems(*c.SelectedProfiles, *c.UnselectedProfiles);
    MoveAllItems(*c.SelectedBearingPileTypes, *c.UnselectedBearingPileTypes);

    TPLCalcControlBPandTPDlg& d = *Show().CalcControlBPandTPDlg;
    EXPECT_EQ(Entries(d.SelectedCPTListBox), (QStringList{"CPT-04", "CPT-01", "CPT-02", "CPT-03"}));
    EXPECT_EQ(d.AvailableCPTListBox->count(), 0);
    EXPECT_EQ(d.SelectedPileTypeListBox->count(), 4);
    EXPECT_EQ(d.AvailablePileTypeListBox->count(), 0);

    // ">>" then the 2nd and 4th highlighted and "<": the 4th arrives first.
    d.DeselectAllCPTButton->click();
    EXPECT_EQ(c.SelectedProfiles->Count(), 0);
    // The available list now reads CPT-04, CPT-01, CPT-02, CPT-03, so rows 1 and 3 are CPT-01 and
    // CPT-03. The highlighted entries are taken from the bottom up, which puts CPT-03 ahead of
    // CPT-01 in the selection.
    d.AvailableCPTListBox->item(1)->setSelected(true);
    d.AvailableCPTListBox->item(3)->setSelected(true);
    d.SelectCPTButton->click();
    EXPECT_EQ(Entries(d.SelectedCPTListBox), (QStringList{"CPT-03", "CPT-01"}));
    EXPECT_EQ(Entries(d.AvailableCPTListBox), (QStringList{"CPT-04", "CPT-02"}));
    EXPECT_EQ(c.SelectedProfiles->GetItem(0)->GetName(), "CPT-03") << "the control changes at once";

    // Pile types the other way.
    d.SelectedPileTypeListBox->item(0)->setSelected(true);
    d.SelectedPileTypeListBox->item(2)->setSelected(true);
    // The texts are read before the click, since the rows shift as soon as entries leave the list.
    const QString first = d.SelectedPileTypeListBox->item(0)->text(), third = d.SelectedPileTypeListBox->item(2)->text();
    d.DeselectPileTypeButton->click();
    EXPECT_EQ(Entries(d.AvailablePileTypeListBox), (QStringList{third, first}));
    // Looks at the calculation control itself, not the list box: two of the four types have moved
    // without FormToData being called.
    EXPECT_EQ(c.UnselectedBearingPileTypes->Count(), 2);
}

TEST_F(CalculationPage, TheSubTypeOfEachMainTypeComesBack)
{
    Open("BearingPiles.pli");
    // Set before Show, because the page picks its radio buttons from the project while it loads.
    project_->MainCalculationType = 0;
    project_->SubCalculationType = 2;
    TPLCalcControlBPandTPDlg& d = *Show().CalcControlBPandTPDlg;
    d.CalcTypeRadioGroup->Button(2)->click(); // "Pile tip levels and net bearing capacity"
    // This entry works over a trajectory and asks for a net bearing capacity, so those edits open
    // while the single CPT test level stays closed.
    EXPECT_TRUE(d.NetBearCapBeginNumEdit->isEnabled());
    EXPECT_TRUE(d.TrajectBeginNumEdit->isEnabled());
    EXPECT_FALSE(d.CPTTestLevelNumEdit->isEnabled());

    // Switching the main type swaps the whole set of controls: another sub type group, another
    // pile type box, and the test level in place of the trajectory.
    d.CalculationMainTypeRadioGroup->Button(1)->click();
    EXPECT_TRUE(d.CalcTypeVerificRadioGroup->isVisible());
    EXPECT_FALSE(d.CalcTypeRadioGroup->isVisible());
    EXPECT_TRUE(d.PileTypeGroupBoxVerification->isVisible());
    EXPECT_FALSE(d.PileTypeGroupBox->isVisible());
    EXPECT_EQ(d.CalcTypeVerificRadioGroup->ItemIndex(), 1) << "first shows Complete calculation";
    EXPECT_FALSE(d.TrajectBeginNumEdit->isEnabled());
    EXPECT_TRUE(d.CPTTestLevelNumEdit->isEnabled());
    EXPECT_EQ(d.PileTypeComboBox->currentIndex(), 0) << "the model's first type becomes the verification type";

    d.CalculationMainTypeRadioGroup->Button(0)->click();
    // Each main type has its own radio group. Entry 2 chosen above has to survive the detour
    // through verification, in which the other group stood at entry 1.
    EXPECT_EQ(d.CalcTypeRadioGroup->ItemIndex(), 2);
    d.FormToData();
    EXPECT_EQ(project_->MainCalculationType, 0);
    // The stored number is not the radio index: entry 2 of this group is stored as 4.
    EXPECT_EQ(project_->SubCalculationType, 4);
}

TEST_F(CalculationPage, FitFitsTheTrajectoryAndStartChecksIt)
{
    Open("BearingPiles.pli");
    // The project's calculation control sets the program's separator; the texts below use ".".
    const TDecimalSeparatorScope point('.');
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    project_->MainCalculationType = 0;
    project_->SubCalculationType = 2;
    TPLCalcControlBPandTPDlg& d = *Show().CalcControlBPandTPDlg;
    // The example's limits: a begin above the highest allowed one is fitted below it.
    const TPLTrajectoryLimits l = GetTrajectoryLimits(*project_, 0);
    // Three above the limit is certain to be out of range. The fit goes one below the limit and
    // cuts the decimals: a highest begin of -4.3 would give trunc(-5.3), which is -5.
    d.TrajectBeginNumEdit->SetValue(l.HighestBegin + 3);
    d.FitTrajectory();
    EXPECT_EQ(d.TrajectBeginNumEdit->Value(), std::trunc(l.HighestBegin - 1));
    // Every pile type available only: the empty list's diameter (-1e9) lifts the limits, only the
    // 151 levels remain.
    d.DeselectAllPileTypeButton->click();
    // From 0 to -50 at 0.25 makes 200 steps, or 201 levels. With 151 levels there are 150 steps,
    // each at least 50 / 150 = 0.333, and the fit settles on 0.40. The begin of 0 stays because no
    // limit applies to it any more.
    d.TrajectBeginNumEdit->SetValue(0);
    d.TrajectEndNumEdit->SetValue(-50);
    d.TrajectIntervalNumEdit->SetValue(0.25);
    d.FitTrajectory();
    EXPECT_EQ(d.TrajectIntervalNumEdit->text(), "0.40");
    EXPECT_EQ(d.TrajectBeginNumEdit->Value(), 0.0);

    // -37.65: left by the fit, refused by Start with the least interval; nothing starts, the
    // values are stored; the kernel's "TestKof.txt" in the project's folder stays (only a run
    // takes it away).
    pylora::testing::TempDir dir;
    // Site.pli is not created; its path serves to make the temporary folder the project's folder,
    // where the stale kernel file lies.
    const fs::path file = dir.path() / "Site.pli";
    std::ofstream(dir.path() / "TestKof.txt") << "stale";
    Globals().InputFileName = file.string();
    // 37.65 / 0.25 gives 150.6 steps, a fraction over the 150 allowed. The fit tolerates that
    // fraction and leaves the interval alone, while Start does not.
    d.TrajectEndNumEdit->SetValue(-37.65);
    d.TrajectIntervalNumEdit->SetValue(0.25);
    d.FitTrajectory();
    EXPECT_EQ(d.TrajectIntervalNumEdit->Value(), 0.25);
    d.StartDesignButton->click();
    // Cleared ahead of the first ASSERT that follows, which could end the test early and leave
    // later tests with a path into a temporary folder.
    Globals().InputFileName.clear();
    ASSERT_EQ(boxes_.Requests.size(), 1u);
    EXPECT_EQ(boxes_.Requests[0].DlgType, TMsgDlgType::mtError);
    // Compares just the part with the least interval, so the rest of the wording may change
    // freely.
    EXPECT_NE(boxes_.Requests[0].Msg.find("at least 0.25)"), std::string::npos) << boxes_.Requests[0].Msg;
    EXPECT_EQ(starts_, 0);
    EXPECT_EQ(c.TrajectoryEnd, -37.65);
    std::ifstream kept(dir.path() / "TestKof.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "stale");

    // 37.5 / 0.25 is exactly 150 steps, or 151 levels, the largest trajectory Start accepts. The
    // message count stays at one, which shows that the second click raised none.
    d.TrajectEndNumEdit->SetValue(-37.5);
    d.StartDesignButton->click();
    EXPECT_EQ(boxes_.Requests.size(), 1u);
    EXPECT_EQ(starts_, 1);
}

TEST_F(CalculationPage, TensionPilesVerifyWithTheTestLevelOnly)
{
    Open("TensionPiles.pli");
    project_->MainCalculationType = 1;
    // Deliberately not the value expected at the end: tension piles have no choice of verification
    // sub type, and the page reports 2 whatever was stored.
    project_->SubCalculationType = 1;
    TPLCalcControlBPandTPDlg& d = *Show().CalcControlBPandTPDlg;
    // The radio group is empty for this model, so SubType cannot come from a chosen entry.
    EXPECT_EQ(d.CalcTypeVerificRadioGroup->Count(), 0);
    EXPECT_EQ(d.SubType(), 2);
    EXPECT_FALSE(d.TrajectBeginNumEdit->isEnabled());
    EXPECT_TRUE(d.CPTTestLevelNumEdit->isEnabled());
    const TPLTrajectoryLimits l = GetTrajectoryLimits(*project_, 1);
    d.TrajectBeginNumEdit->SetValue(-5);
    d.TrajectEndNumEdit->SetValue(10); // no trajectory check in a verification
    // The level is wrong as well, yet the first refusal below is about the pile type. This fixes
    // the order of the checks: pile type first, test level second.
    d.CPTTestLevelNumEdit->SetValue(l.HighestBegin + 1);
    // The project has no verification type: the page chooses none and says so, and Start refuses.
    EXPECT_EQ(d.PileTypeComboBox->currentIndex(), -1);
    EXPECT_TRUE(d.VerificationTypeLabel->isVisible());
    d.StartDesignButton->click();
    ASSERT_EQ(boxes_.Requests.size(), 1u);
    EXPECT_EQ(boxes_.Requests[0].Msg, "Please choose a pile type for the verification.");
    EXPECT_EQ(project_->CalcControl->GetTensionPileType(), nullptr);
    EXPECT_EQ(starts_, 0);
    // Emptied so that the next refusal is again the single entry at index 0.
    boxes_.Requests.clear();
    d.PileTypeComboBox->setCurrentIndex(0);
    // QComboBox sends activated for a user's choice but not for setCurrentIndex, so the test emits
    // it to make the page take over the type.
    emit d.PileTypeComboBox->activated(0);
    EXPECT_FALSE(d.VerificationTypeLabel->isVisible());
    // Compares addresses: the control refers to the project's own pile type, not to a copy of it.
    EXPECT_EQ(project_->CalcControl->GetTensionPileType(), &project_->TensionPileTypes->GetType(0));
    d.StartDesignButton->click();
    ASSERT_EQ(boxes_.Requests.size(), 1u);
    // The first 34 characters are the fixed part of the message; the level that follows depends on
    // the example.
    EXPECT_EQ(boxes_.Requests[0].Msg.substr(0, 34), "The CPT test level is too high (at");
    // The limit itself is allowed; one unit above it was refused.
    d.CPTTestLevelNumEdit->SetValue(l.HighestBegin);
    d.StartDesignButton->click();
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(project_->SubCalculationType, 2);
}

TEST_F(CalculationPage, ShallowFoundationsStoreTheirCalculationType)
{
    Open("ShallowFoundations.pli");
    const TDecimalSeparatorScope point('.');
    TPLCalculationOptions& o = *project_->CalculationOptions;
    // A stored factor of 0.0 appears in the edit as 0.8333, while the project keeps 0.0 until the
    // whole page is stored.
    o.LoadFactorULSToSLS = 0.0;
    project_->MainCalculationType = 1;
    project_->SubCalculationType = 1;
    TPLCalcControlSFDlg& d = *Show().CalcControlSFDlg;
    EXPECT_EQ(d.GT1GT2FactorNumEdit->text(), "0.8333");
    EXPECT_EQ(d.CalculationRadioGroup->ItemIndex(), scVerification);
    // The factor and the two check boxes do not apply to a verification, which is the type this
    // project loads with.
    EXPECT_FALSE(d.GT1GT2FactorNumEdit->isEnabled());
    EXPECT_FALSE(d.RectBothCheckBox->isEnabled());
    EXPECT_FALSE(d.GD5TestCheckBox->isEnabled());

    // Links each radio entry to the main and sub type that Start has to store. Verification stands
    // last because the page opens with it; by then another entry is chosen, so its click is a real
    // change.
    struct Case {
        int entry, main, sub;
    } cases[] = {{scOptimizeDimensions, 0, 5}, {scMaximizeVerticalLoads, 0, 6}, {scVerification, 1, 1}};
    for (const Case& c : cases) {
        d.CalculationRadioGroup->Button(c.entry)->click();
        d.StartButton->click();
        EXPECT_EQ(project_->MainCalculationType, c.main);
        EXPECT_EQ(project_->SubCalculationType, c.sub);
    }
    EXPECT_EQ(starts_, 3);
    EXPECT_EQ(o.LoadFactorULSToSLS, 0.0) << "Start stores the calculation type only";
    // With an entry other than verification the factor opens for input. The whole page is then
    // stored, and the project receives the displayed 0.8333 with its four decimals.
    d.CalculationRadioGroup->Button(scMaximizeVerticalLoads)->click();
    EXPECT_TRUE(d.GT1GT2FactorNumEdit->isEnabled());
    form_->FormToData();
    EXPECT_DOUBLE_EQ(o.LoadFactorULSToSLS, 0.8333);
}

TEST_F(CalculationPage, OptionsInThePageUnits)
{
    Open("BearingPiles.pli");
    // The project's calculation control sets the program's separator; the texts below use ".".
    const TDecimalSeparatorScope point('.');
    TPLCalculationOptions& o = *project_->CalculationOptions;
    // Held in metres but edited in whole millimetres: 0.1234 m is shown as 123, and storing the
    // page gives 0.123 m. The fourth decimal is lost in this round trip.
    o.MaxSettlementULS = 0.1234;
    o.IsQbMaxOverruled = true;
    o.QbMax = 17.5;
    TPLCalculationOptionsDlg& d = *Show().CalculationOptionsDlg;
    EXPECT_EQ(d.Limits.WReq1NumEdit->text(), "123");
    // These two are looked up by object name, so a changed name fails the ASSERT below instead of
    // crashing.
    QCheckBox* qb = d.findChild<QCheckBox*>("QbmaxCheckBox");
    TNumEdit* qbEdit = d.findChild<TNumEdit*>("QbmaxNumEdit");
    ASSERT_TRUE(qb && qbEdit);
    EXPECT_TRUE(qbEdit->isEnabled());
    // The box starts checked because IsQbMaxOverruled was set; this click clears it and closes the
    // edit without touching its value.
    qb->click();
    EXPECT_FALSE(qbEdit->isEnabled());
    EXPECT_FALSE(d.UseAlmereExtraRuleCheckBox->isEnabled());
    // The extra rule can be changed only while the main rule is on, but its check mark is
    // independent. It is set while open, the main rule is then switched off again, and the mark
    // has to survive being disabled.
    d.UseAlmereRulesCheckBox->click();
    EXPECT_TRUE(d.UseAlmereExtraRuleCheckBox->isEnabled());
    EXPECT_FALSE(d.UseAlmereExtraRuleCheckBox->isChecked());
    d.UseAlmereExtraRuleCheckBox->click();
    d.UseAlmereRulesCheckBox->click();
    EXPECT_FALSE(d.UseAlmereExtraRuleCheckBox->isEnabled());
    EXPECT_TRUE(d.UseAlmereExtraRuleCheckBox->isChecked());
    EXPECT_EQ(d.findChild<TNumEdit*>("GammaFNumEdit")->MinValue(), -100);
    form_->FormToData();
    EXPECT_DOUBLE_EQ(o.MaxSettlementULS, 0.123);
    EXPECT_FALSE(o.IsQbMaxOverruled);
    EXPECT_EQ(o.QbMax, 17.5) << "the value behind a clear box is stored";
    // The two flags are stored as the boxes stand, so the extra rule may be on while the main rule
    // is off.
    EXPECT_FALSE(o.UseAlmereRules);
    EXPECT_TRUE(o.UseExtraAlmereRules);
}

TEST_F(CalculationPage, TensionOptionsSetTheUnitWeightOfWaterInEveryProfile)
{
    Open("TensionPiles.pli");
    TPLCalculationOptionsCURDlg& d = *Show().CalculationOptionsCURDlg;
    EXPECT_TRUE(d.OverruleExcessPPCheckBox->isChecked());
    // One edit feeds many places: storing the page writes the value into the calculation options
    // and into every profile of the project.
    d.GammaWaterNumEdit->SetValue(10.0);
    form_->FormToData();
    // With a single profile the loop could not show that all of them are reached.
    ASSERT_GT(project_->Profiles->Count(), 1);
    for (int i = 0; i < project_->Profiles->Count(); ++i)
        EXPECT_DOUBLE_EQ(project_->Profiles->GetItem(i)->UnitWeightWater, 10.0) << i;
    EXPECT_DOUBLE_EQ(project_->CalculationOptions->UnitWeightWater, 10.0);
}

// The additional profile data page with a drawing that counts its refreshes.
class CountingView : public TPLProfileItemView {
public:
    // The widget belongs to its Qt parent, so the view does not delete it. Count refers to a
    // variable of the test, which has to outlive the view.
    explicit CountingView(QWidget* Parent, int& Count) : widget_(new QWidget(Parent)), count_(Count) {}
    QWidget* Widget() override { return widget_; }
    void SetProfiles(TPLGeometry1DWithCPTList*) override {}
    // The page redraws by passing its item again, so counting these calls counts the refreshes.
    void SetProfileItem(TPLGeometry1DWithCPT*, TPLModel) override { ++count_; }

private:
    QWidget* widget_;
    int& count_;
};

TEST_F(CalculationPage, ProfileDataPage)
{
    Open("BearingPiles.pli");
    int refreshes = 0;
    // Installed before the page is shown, since the page creates its drawing at the first showing
    // and would otherwise embed the real CPT view.
    TPLSoilProfilesForm::SetViewFactory(
        [&refreshes](QWidget* Parent) { return std::make_unique<CountingView>(Parent, refreshes); });
    // Brings the project to four profiles, which leaves three others as targets for the copy
    // further down.
    project_->Profiles->AddCopyOf(*project_->Profiles->GetItem(1));
    TPLGeometry1DWithCPT* own = project_->Profiles->GetItem(0);
    TPLSoilProfilesForm page;
    page.BindToProject(project_.get(), own, TPLModel::BearingPiles);
    page.DataToForm();
    page.show();
    Settle();
    EXPECT_TRUE(page.CharBPGroupBox->isVisible());
    EXPECT_FALSE(page.CharSFGroupBox->isVisible());

    // Leaving the phreatic level stores and redraws; leaving the OCR stores only.
    int before = refreshes;
    page.PhreaticLevelBPNumEdit->SetValue(-2.5);
    // SetValue changes the edit alone; the signal stands for the user leaving it, and that is when
    // the page stores the value.
    emit page.PhreaticLevelBPNumEdit->editingFinished();
    EXPECT_EQ(own->Profile->PhreaticLevel, -2.5);
    EXPECT_EQ(refreshes, before + 1);
    page.OCRNumEdit->SetValue(2.0);
    emit page.OCRNumEdit->editingFinished();
    EXPECT_EQ(own->Profile->OCRBearingLayer, 2.0);
    // The drawing does not depend on this value, so the count is still the one reached by the
    // phreatic level.
    EXPECT_EQ(refreshes, before + 1);

    // "Copy To..." writes the nine values into every chosen profile; the own one is never offered.
    std::vector<TPLGeometry1DWithCPT*> offered;
    // Plays the copy dialog: it collects every profile except the page's own, chooses them all and
    // returns true, where false would mean cancelled.
    TPLSoilProfilesForm::SetProfileChooser([&](TPLGeometry1DWithCPTList& Profiles, TPLGeometry1DWithCPT* Own, bool From,
                                               std::vector<TPLGeometry1DWithCPT*>& Chosen) {
        EXPECT_FALSE(From);
        for (int i = 0; i < Profiles.Count(); ++i)
            if (Profiles.GetItem(i) != Own) offered.push_back(Profiles.GetItem(i));
        Chosen = offered;
        return true;
    });
    // Set without leaving the edit, so the profile does not have the value yet. The copy has to
    // read the edits, not the stored data.
    page.PileTipLevelBPNumEdit->SetValue(-21.0);
    page.CopyToButton->click();
    // Four profiles less the page's own.
    ASSERT_EQ(offered.size(), 3u);
    for (TPLGeometry1DWithCPT* other : offered) {
        EXPECT_EQ(other->Profile->PhreaticLevel, -2.5);
        EXPECT_EQ(other->Profile->PileTipLevel, -21.0);
        EXPECT_EQ(other->Profile->OCRBearingLayer, 2.0);
    }
    EXPECT_NE(own->Profile->PileTipLevel, -21.0) << "the own profile takes it when the page is stored";

    // The concentration value (shallow foundations) accepts 3 and refuses 5.
    page.FrohlichNumEdit->SetValue(5);
    // A refusal also corrects the edit: 5 is brought back to 4, the nearest value allowed.
    EXPECT_FALSE(page.FrohlichNumEdit->ValidateValue());
    EXPECT_EQ(page.FrohlichNumEdit->Value(), 4);
    Settle();  // the next gesture
    page.FrohlichNumEdit->SetValue(3);
    EXPECT_TRUE(page.FrohlichNumEdit->ValidateValue());
    // Both hooks are static and their lambdas refer to variables of this test, so they must not
    // remain installed after it ends.
    TPLSoilProfilesForm::SetProfileChooser(nullptr);
    TPLSoilProfilesForm::SetViewFactory(nullptr);
}

class ProfileDataPageOutput : public pylora::testing::TMainFormTest {};

TEST_F(ProfileDataPageOutput, TheCPTViewIsCopiedPrintedAndPreviewedFromTheMainWindow)
{
    const fs::path root = root_;
    CopyExample("BearingPiles.pli");
    {
        RegisterCalculationPages();
        TKMessageDialogRecorder boxes;
        pylora::testing::TTestMainForm form;
        form.resize(1000, 700);
        form.show();
        ASSERT_TRUE(form.Core().OpenProject((root / "BearingPiles.pli").string()));
        Settle();
        // Read from the project rather than written out, so the test does not depend on how the
        // example names its first profile.
        const std::string name = form.ProductCore().Project()->Profiles->GetItem(0)->GetName();
        form.ProjectTree()->SelectNode(form.ProjectTree()->FindChild(form.ProjectTree()->FindNode("Profiles"), name));
        Settle();
        TPLInputForm* input = form.InputForm();
        ASSERT_NE(input, nullptr);
        // Tab 1 holds the additional data page; the cast below fails if the order of the tabs
        // changes.
        input->MainPageControl()->setCurrentIndex(1);
        Settle();
        auto* page = dynamic_cast<TPLSoilProfilesForm*>(input->CurrentPage());
        ASSERT_NE(page, nullptr);
        // The page has a CPT view only after it was shown with the standard drawing, so a view
        // factory left behind by another test would show up here.
        ASSERT_NE(page->CPTView(), nullptr);
        // The main window's commands act on the embedded drawing, not on the page around it.
        EXPECT_EQ(form.ActivePrintableGraph(), page->CPTView());
        form.UpdateMenuState();
        EXPECT_TRUE(form.FilePrintActiveWindowItem->isEnabled());
        EXPECT_TRUE(form.FileCopyActiveWindowToClipboardItem->isEnabled());

        // Emptied first, so that an image left from earlier cannot satisfy the check.
        QApplication::clipboard()->clear();
        form.HandleFileCopyActiveWindowToClipboard();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->hasImage());

        const fs::path pdf = root / "Profile.pdf";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        // The helper now points to a local printer and has to get the previous one back before
        // this block ends.
        QPrinter* previousPrinter = TKPrinterHelper::SetPrinter(&printer);
        bool previewed = false;
        int printDialogs = 0;
        // Answers the dialogs without a user. The preview is closed by Rejected, and it counts
        // only if this very view says it is previewing; other dialogs are accepted so that the
        // command goes on.
        const TKGraphForm::TDialogHook previous = TKGraphForm::SetDialogHook([&](QDialog& d) {
            if (dynamic_cast<TKPrintPreviewFrameDlg*>(&d) && page->CPTView()->IsPreviewing()) {
                previewed = true;
                return int(QDialog::Rejected);
            }
            return int(QDialog::Accepted);
        });
        // The program's print dialog prints to the PDF printer as it stands.
        const TUIPrintDialog::TExecHook previousPrint = TUIPrintDialog::SetExecHook([&](QDialog& d) {
            // Makes sure the command opens the program's own print dialog; Accepted then lets the
            // printing proceed.
            EXPECT_NE(dynamic_cast<TUIPrintDialogWindow*>(&d), nullptr);
            ++printDialogs;
            return int(QDialog::Accepted);
        });
        form.HandleFilePrintActiveWindow();
        form.HandleFilePreviewActiveWindow();
        // The hooks refer to local variables, so the previous ones return as soon as both commands
        // are done.
        TUIPrintDialog::SetExecHook(previousPrint);
        TKGraphForm::SetDialogHook(previous);
        TKPrinterHelper::SetPrinter(previousPrinter);
        // One dialog for two commands: printing asks, previewing does not.
        EXPECT_EQ(printDialogs, 1);
        // The existence test comes first because file_size throws for a missing file. The
        // threshold rules out an empty file; it says nothing about what the page shows.
        EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0u, 500u);
        EXPECT_TRUE(previewed);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(boxes.Messages().empty()) << boxes.Messages().front();
        ASSERT_TRUE(form.Core().CloseProject());
    }
}

} // namespace
