// The CPT view and the profile pages driven offscreen on the shipped examples: the excavation page
// through the project tree (its check, the method switch, the table per profile), the
// construction sequence page, the CPT value tables (an edit that is cancelled changes nothing),
// the view's reduced values and the copy profile data dialog.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QButtonGroup>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "MKCPTData.h"
#include "MKDialogTypes.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKScriptedUserInterface.h"
#include "MKSettingsStore.h"
#include "MKSoilList.h"
#include "MKUserInterface.h"
#include "PLCPTClassificationMethodDialog.h"
#include "PLCPTEditDlg.h"
#include "PLCPTForm.h"
#include "PLCPTPages.h"
#include "PLCPTShowReducedValuesDlg.h"
#include "PLCPTViewDlg.h"
#include "PLCPTViewPicture.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTViewRules.h"
#include "PLCalculationPageRules.h"
#include "PLDataModule.h"
#include "PLCopyProfileDataDlg.h"
#include "PLExcavationForm.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLMainForm.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLProjectTreeViewForm.h"
#include "PLQcReductionTableDlg.h"
#include "PyloraQtTest.h"
#include "UIGraphCanvas.h"
#include "PyloraWindowsTest.h"
#include "PyloraTest.h"

PYLORA_QT_TEST_APPLICATION("pylora_cptpages_ui_tests");

namespace {

// Each test opens one of the two examples named here and works on Project(). Messages that the
// pages would show are collected in boxes_, where the tests read them.
class CPTPages : public pylora::testing::TTreeInputTest {
protected:
    CPTPages() : TTreeInputTest({"BearingPiles.pli", "TensionPiles.pli"}) {}
    void SetUp() override
    {
        TTreeInputTest::SetUp();
        // The tests cast the current page to the types registered here, so this has to happen
        // before a node is selected.
        RegisterCPTPages();
    }
    // Selects the node in the project tree, as a user would, and hands back the page that opens.
    // The result is null when there is no such node, no input editor or another page, so each test
    // asserts it before use.
    TPLExcavationForm* ShowExcavation()
    {
        QTreeWidgetItem* node = Node("Excavation");
        EXPECT_NE(node, nullptr);
        if (!node) return nullptr;
        tree_.SelectNode(node);
        // Lets events queued by the selection run before the current page is read.
        QCoreApplication::processEvents();
        return input_ ? dynamic_cast<TPLExcavationForm*>(input_->CurrentPage()) : nullptr;
    }

    // Holds the decimal separator at a point while the fixture lives, so that cell texts such as
    // "25.00" mean the same under each locale.
    TDecimalSeparatorScope point_{'.'};
};

} // namespace

// Compares the page with the trajectory rules it should follow: the expected message and the
// proposed level are both computed here through ExcavationTrajectory, not written down as numbers.
TEST_F(CPTPages, TheExcavationPageShowsTheViewAndRefusesATooLowLevel)
{
    Open("BearingPiles.pli");
    TPLExcavationForm* page = ShowExcavation();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ProfilesListBox->count(), Project().Profiles->Count());
    ASSERT_NE(page->CPTView(), nullptr);
    EXPECT_EQ(page->CPTView()->ViewKind(), 2);
    EXPECT_EQ(page->CPTView()->ProfileItem(), Project().Profiles->GetItem(0));
    // The main window's print, preview, copy and export reach the view through the input editor.
    EXPECT_EQ(input_->GetPrintableGraph(), page->CPTView());
    EXPECT_TRUE(page->ExcavationDepthNumEdit->isEnabled());
    EXPECT_FALSE(page->DistanceEdgePileNumEdit->isEnabled()); // only with Begemann

    // Below the lowest level: refused, and the level proposed is one that leaves a trajectory
    // below it (the example's piles need five diameters under the excavation), not the lowest
    // level alone, which would leave none.
    const double lowest = page->LowestLevel();
    EXPECT_LT(lowest, 0.0);
    const double diameter = Project().BearingPileTypes->GetMaxEquivalentDiameter();
    const TPLExcavationTrajectory atLowest = ExcavationTrajectory(Project(), CorrectedExcavationLevel(lowest), diameter);
    // The example must be one where the lowest level leaves no trajectory. Otherwise the later
    // refusal of that very level could not be expected.
    ASSERT_FALSE(atLowest.Leaves);
    page->ExcavationDepthNumEdit->SetValue(lowest - 1.0);
    EXPECT_FALSE(page->ValidateInput());
    ASSERT_FALSE(boxes_.Messages().empty());
    // The message names the level as typed, one metre below the lowest, and not the level proposed
    // in its place.
    EXPECT_EQ(boxes_.Messages().back(),
              ExcavationLeavesNoTrajectoryMessage(lowest - 1.0, ExcavationTrajectory(Project(), lowest - 1.0, diameter)));
    // A refusal also replaces the value in the edit, which is why the next ValidateInput can pass
    // without anything being typed.
    EXPECT_DOUBLE_EQ(page->ExcavationDepthNumEdit->Value(), atLowest.LowestLevel);
    // At the proposed level the highest begin lies above the lowest end, so a stretch for the
    // trajectory remains.
    EXPECT_GT(ExcavationTrajectory(Project(), atLowest.LowestLevel, diameter).HighestBegin, atLowest.LowestEnd);
    EXPECT_TRUE(page->ValidateInput()); // the proposed level passes
    // The lowest level itself, typed: refused the same way.
    page->ExcavationDepthNumEdit->SetValue(CorrectedExcavationLevel(lowest));
    EXPECT_FALSE(page->ValidateInput());
    EXPECT_DOUBLE_EQ(page->ExcavationDepthNumEdit->Value(), atLowest.LowestLevel);

    // Leaving the edit stores the level into every profile and draws the view again.
    page->ExcavationDepthNumEdit->SetValue(-3.0);
    // Called directly, since setting the value does not move the focus and so does not count as
    // leaving the edit.
    page->ExcavationDepthNumEditExit();
    for (int i = 0; i < Project().Profiles->Count(); ++i)
        EXPECT_DOUBLE_EQ(Project().Profiles->GetProfile(i)->ExcavationLevel, -3.0) << i;
    ASSERT_NE(page->CPTView()->Drawing().ReducedCPT, nullptr);
}

// The three buttons store 2 for manual, 1 for Begemann and 0 for safe. The method is common to all
// profiles, while the percentages belong to one profile each.
TEST_F(CPTPages, TheReductionMethodIsStoredIntoEveryProfileAndTheTableKeepsPercentagesPerProfile)
{
    Open("BearingPiles.pli");
    TPLExcavationForm* page = ShowExcavation();
    ASSERT_NE(page, nullptr);
    // The second half moves from the first profile to the second, so one profile would not do.
    ASSERT_GE(Project().Profiles->Count(), 2);
    page->QcReductionManualRadioButton->click();
    EXPECT_EQ(page->ReductionType(), 2);
    EXPECT_TRUE(page->QcReductionPanel->isVisible());
    for (int i = 0; i < Project().Profiles->Count(); ++i)
        EXPECT_EQ(Project().Profiles->GetProfile(i)->QcReductionType, 2) << i;

    TPLQcReductionTableDlg* table = page->QcReductionTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Grid().RowCount(), Project().Profiles->GetProfile(0)->GetLayerCount());
    // Column 2 of row 1 is the reduction of the profile's layer 0.
    table->Grid().SetCell(2, 1, "25.00");
    page->ProfilesListBox->setCurrentRow(1); // the first profile's rows are stored first
    EXPECT_DOUBLE_EQ(Project().Profiles->GetProfile(0)->GetQcReduction(0), 25.0);
    // After the move the table has to hold the second profile. Its reduction is still 0, which
    // shows that the 25 percent did not travel along with the selection.
    EXPECT_EQ(table->Profile(), Project().Profiles->GetProfile(1));
    EXPECT_DOUBLE_EQ(Project().Profiles->GetProfile(1)->GetQcReduction(0), 0.0);
    EXPECT_EQ(page->CPTView()->ProfileItem(), Project().Profiles->GetItem(1));

    page->QcReductionBegemannRadioButton->click();
    EXPECT_FALSE(page->QcReductionPanel->isVisible());
    // The distance to the pile's edge can be entered now, as it is used by this method alone.
    EXPECT_TRUE(page->DistanceEdgePileNumEdit->isEnabled());
    for (int i = 0; i < Project().Profiles->Count(); ++i)
        EXPECT_EQ(Project().Profiles->GetProfile(i)->QcReductionType, 1) << i;
    // Twice the upper limit of 1000.00 that the message names.
    page->DistanceEdgePileNumEdit->SetValue(2000.0);
    EXPECT_FALSE(page->ValidateInput());
    ASSERT_FALSE(boxes_.Messages().empty());
    EXPECT_NE(boxes_.Messages().back().find("can not be larger than 1000.00!"), std::string::npos);
    page->QcReductionSafeRadioButton->click();
    EXPECT_EQ(Project().Profiles->GetProfile(0)->QcReductionType, 0);
}

// Follows the order type from the button through the input editor's FormToData into the project
// and into the CPT of each profile.
TEST_F(CPTPages, TheConstructionSequenceGoesToTheProjectAndItsCPTs)
{
    Open("BearingPiles.pli");
    tree_.SelectNode(Node("Construction Sequence"));
    ASSERT_NE(input_, nullptr);
    auto* page = dynamic_cast<TPLCPTForm*>(input_->CurrentPage());
    ASSERT_NE(page, nullptr);
    // The button ids are the type numbers themselves, so the checked id can be compared with the
    // stored type.
    EXPECT_EQ(page->TimeOrderButtons->checkedId(), Project().CPTTimeOrderType);
    EXPECT_FALSE(page->BPTimePanel->isVisible());
    page->TimeOrderButtons->button(4)->click();
    // The click alone is not taken as stored; the values are read after the input editor has
    // written its page to the project.
    input_->FormToData();
    EXPECT_EQ(Project().CPTTimeOrderType, 4);
    for (int i = 0; i < Project().Profiles->Count(); ++i)
        EXPECT_EQ(Project().Profiles->GetCPT(i)->TimeOrderType, 4) << i;
    // Type 4 is among those that count as installed before the excavation.
    EXPECT_TRUE(IsInstalledBeforeExcavation(Project().Profiles->GetCPT(0)->TimeOrderType));
}

// The dialog edits a copy and writes the CPT only on an accepted OK. The first round checks that a
// refused OK followed by Cancel leaves the CPT alone, the second that an accepted OK does write.
TEST_F(CPTPages, EditingCPTValuesAndCancellingChangesNothing)
{
    Open("BearingPiles.pli");
    TKCPTData& cpt = *Project().Profiles->GetCPT(0);
    const int rows = cpt.GetRowCount();
    const double level1 = cpt.GetLevel(1), qc2 = cpt.GetQc(2);
    cpt.GroundLevel = level1 + 0.5; // the ground-level panel shows
    {
        // The block destroys the dialog before the CPT is compared, so a write on closing would be
        // noticed as well.
        TPLCPTEditDlg dialog;
        dialog.SetCPT(&cpt);
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.Grid().RowCount(), rows);
        EXPECT_FALSE(dialog.Grid().Column(dialog.FrictionColumn()).Visible);
        ASSERT_TRUE(dialog.GroundLevelPanel->isVisibleTo(&dialog));
        EXPECT_DOUBLE_EQ(dialog.GroundLevelNumEdit->Value(), level1 + 0.5);
        // A value edited, then the first row put above the ground level: OK is refused.
        dialog.Grid().SetCell(dialog.QcColumn(), 2, "77.000");
        // The ground level is level1 + 0.5, so a first row at level1 + 1.0 stands half a metre
        // above it.
        dialog.Grid().SetCell(dialog.LevelColumn(), 1, FloatToStrFPoint(level1 + 1.0, ffFixed, 15, 3));
        dialog.OkButtonClick();
        EXPECT_NE(dialog.ModalResult(), mrOk);
        ASSERT_FALSE(boxes_.Messages().empty());
        EXPECT_EQ(boxes_.Messages().back(), "Groundlevel may not be lower than first height in CPT!");
        // A refused OK keeps the edits in the copy, so the user can correct the one wrong row
        // without typing the others again.
        EXPECT_DOUBLE_EQ(dialog.EditedCPT()->GetQc(2), 77.0); // the copy holds the rows
        dialog.CancelButtonClick();
        EXPECT_EQ(dialog.ModalResult(), mrCancel);
    }
    EXPECT_EQ(cpt.GetRowCount(), rows);
    EXPECT_DOUBLE_EQ(cpt.GetLevel(1), level1);
    EXPECT_DOUBLE_EQ(cpt.GetQc(2), qc2);
    EXPECT_DOUBLE_EQ(cpt.GroundLevel, level1 + 0.5);
    {
        // Without this round a dialog that never stores anything would pass the test.
        TPLCPTEditDlg dialog;
        dialog.SetCPT(&cpt);
        dialog.show();
        QCoreApplication::processEvents();
        dialog.Grid().SetCell(dialog.QcColumn(), 2, "7.500");
        dialog.OkButtonClick();
        EXPECT_EQ(dialog.ModalResult(), mrOk);
    }
    EXPECT_DOUBLE_EQ(cpt.GetQc(2), 7.5);
    EXPECT_EQ(cpt.GetRowCount(), rows);
    // The ground level was not edited here, so OK must give back the value it was shown with.
    EXPECT_DOUBLE_EQ(cpt.GroundLevel, level1 + 0.5);
}

// The import leaves out scans that repeat the level above them. The editor, which checks the
// levels again, must then accept the CPT without a message and without losing a row.
TEST_F(CPTPages, ACPTAsImportedIsAcceptedByItsEditorUnchanged)
{
    // Register exports end with two scans at one level: by hand, and a real file ended so.
    Open("BearingPiles.pli");
    // The data end at lengths 0.06, 0.0604 and 0.06. The middle one differs by 0.0004, which a
    // level of three decimals does not show, so the last scans fall together with the one above
    // them.
    const std::string byHand = "#GEFID= 1, 1, 0\r\n#FILEOWNER= Register\r\n#FILEDATE= 2026, 12, 17\r\n"
                               "#PROJECTID= CPT, 4714\r\n#COMPANYID= Register, 1, 31\r\n#TESTID= REPEATED\r\n"
                               "#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2, -\r\n#COLUMN= 2\r\n"
                               "#COLUMNINFO= 1, m, sondeerlengte, 1\r\n#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
                               "#ZID= 31000, -1.10, 0.01\r\n#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n"
                               "#COLUMNSEPARATOR= ;\r\n#EOH=\r\n"
                               "0.00;1.0\r\n0.02;2.0\r\n0.04;3.0\r\n0.06;4.0\r\n0.0604;5.0\r\n0.06;6.0\r\n";
    std::vector<std::filesystem::path> files = {root_ / "REPEATED.gef"};
    std::ofstream(files[0], std::ios::binary) << byHand;
    // The real file is optional: where it is not found, the loop runs on the handwritten file
    // alone.
    const std::filesystem::path real = pylora::testing::SharedDir() / "testdata/gef/pygef/cpt2.gef";
    if (std::filesystem::exists(real)) {
        std::ifstream in(real, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Trailing line ends are removed first, because otherwise the last line found below would
        // be an empty one.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        files.push_back(root_ / "CPT000000063044.gef");
        // Writes the file with its last data line repeated: a text ending in "a;b" becomes one
        // ending in "a;b", line end, "a;b", line end.
        std::ofstream(files.back(), std::ios::binary) << text << "\n" << text.substr(text.rfind('\n') + 1) << "\n";
    }
    TPLDataModule& module = DataModule();
    // The module imports into this project, so the project is set before the first file is read.
    module.SetProject(&Project());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        TPLCPTFileReport report;
        ASSERT_EQ(module.ImportCPTFile(file.string(), report), 1) << ::testing::PrintToString(report.Reasons);
        EXPECT_TRUE(std::any_of(report.Remarks.begin(), report.Remarks.end(), [](const std::string& r) {
            return r.find("scans at the level of the scan above them are left out") != std::string::npos;
        })) << ::testing::PrintToString(report.Remarks);
        // The imported CPT is looked up as the last one of the list, where the import adds it.
        TKCPTData& cpt = *Project().Profiles->GetCPT(Project().Profiles->Count() - 1);
        // Counted after the import, when the repeated scans are already gone; the editor may not
        // remove more.
        const int rows = cpt.GetRowCount();
        // Emptied for each file, so that messages printed on a failure belong to the dialog of
        // this file.
        boxes_.Requests.clear();
        TPLCPTEditDlg dialog;
        dialog.SetCPT(&cpt);
        dialog.show();
        QCoreApplication::processEvents();
        dialog.OkButtonClick();
        EXPECT_EQ(dialog.ModalResult(), mrOk) << ::testing::PrintToString(boxes_.Messages());
        EXPECT_EQ(cpt.GetRowCount(), rows);
    }
}

// Checks both directions: a void is shown as an empty cell, and an empty cell is stored as the
// void of its own column.
TEST_F(CPTPages, VoidCellsShowEmptyAndGoBackAsTheirColumnsVoid)
{
    // A CPT of five columns without a pore pressure column (its cells hold the void), a row whose
    // friction is void (no friction number either) and a friction number with its own void.
    Open("BearingPiles.pli");
    TKCPTData& cpt = *Project().Profiles->GetCPT(0);
    ASSERT_GE(cpt.GetRowCount(), 4);
    cpt.SetColumnCount(5);
    cpt.WaterPressurePresent = false;
    // A value of its own for this column, so that a void written back from another column would be
    // noticed.
    cpt.FrictionNumberVoid = 999.9;
    // Makes every friction number void first. Row 4 then gets a stored number, row 3 loses its
    // friction too, and row 2 keeps a friction from which a number can be shown.
    for (int r = 1; r <= cpt.GetRowCount(); ++r) {
        cpt.SetWaterPressure(r, cpt.WaterPressureVoid);
        cpt.SetFrictionNumber(r, cpt.FrictionNumberVoid);
    }
    cpt.SetFriction(3, cpt.FrictionVoid);
    cpt.SetFrictionNumber(4, 1.25);
    const double qc3 = cpt.GetQc(3);
    {
        TPLCPTEditDlg dialog;
        dialog.SetCPT(&cpt);
        dialog.show();
        QCoreApplication::processEvents();
        const TKTableGrid& g = dialog.Grid();
        EXPECT_EQ(g.Cell(dialog.WaterPressureColumn(), 1), "");
        EXPECT_EQ(g.Cell(dialog.FrictionColumn(), 3), "");
        EXPECT_EQ(g.Cell(dialog.FrictionNumberColumn(), 3), "");
        EXPECT_DOUBLE_EQ(g.GetCellFloat(dialog.FrictionNumberColumn(), 4), 1.25);
        EXPECT_NE(g.Cell(dialog.FrictionNumberColumn(), 2), ""); // friction / qc where none is stored
        // OK without an edit: whatever differs afterwards was changed by the way through the
        // table.
        dialog.OkButtonClick();
        EXPECT_EQ(dialog.ModalResult(), mrOk) << ::testing::PrintToString(boxes_.Messages());
    }
    // Compared exactly, without the tolerance of EXPECT_DOUBLE_EQ, as a void has to come back as
    // the very same number.
    EXPECT_EQ(cpt.GetWaterPressure(1), cpt.WaterPressureVoid);
    EXPECT_EQ(cpt.GetFriction(3), cpt.FrictionVoid);
    EXPECT_EQ(cpt.GetFrictionNumber(3), cpt.FrictionNumberVoid);
    EXPECT_DOUBLE_EQ(cpt.GetFrictionNumber(4), 1.25);
    EXPECT_DOUBLE_EQ(cpt.GetQc(3), qc3);
    // A level is a measurement the table cannot do without.
    {
        TPLCPTEditDlg dialog;
        dialog.SetCPT(&cpt);
        dialog.show();
        QCoreApplication::processEvents();
        // An empty cell is allowed in the other columns checked above, but in the level column OK
        // has to refuse it.
        dialog.Grid().SetCell(dialog.LevelColumn(), 2, "");
        dialog.OkButtonClick();
        EXPECT_NE(dialog.ModalResult(), mrOk);
        dialog.CancelButtonClick();
    }
}

TEST_F(CPTPages, TheMainWindowsInterpretationModelCommandOpensTheDialogOnTheProjectsMaterials)
{
    // The main window's Tools item reaches the dialog through the hook the pages install.
    Open("BearingPiles.pli");
    ASSERT_TRUE(TPLMainForm::OnEditCPTInterpretationModel);
    TKSoilList& soils = *Project().SoilList;
    std::string caption;
    std::vector<std::string> names;
    // The call below does not return while its modal dialog is open. The timer is therefore set
    // beforehand and fires in the dialog's own event loop, where it reads the values and closes
    // the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TPLCPTClassificationMethodDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        caption = dialog->windowTitle().toStdString();
        names = dialog->SoilNames;
        // Called through QDialog, where reject is public whatever access an override gives it.
        static_cast<QDialog*>(dialog)->reject();
    });
    // A rejected dialog makes the hook return false.
    EXPECT_FALSE(TPLMainForm::OnEditCPTInterpretationModel(nullptr, soils, TPLModel::BearingPiles));
    EXPECT_EQ(caption, "CPT Interpretation Model ");
    // The dialog offers the project's materials, the table's standard ones among them.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(soils.Count()));
    EXPECT_FALSE(names.empty());
}

// Uses a view of its own instead of the page in the tree, and compares the listed values with the
// reduced CPT that the view draws.
TEST_F(CPTPages, TheReducedValuesStartAtTheExcavationLevel)
{
    Open("BearingPiles.pli");
    TPLGeometry1DWithCPT& item = *Project().Profiles->GetItem(0);
    item.Profile->ExcavationLevel = -3.0;
    TPLCPTViewDlg view(nullptr, Project().Profiles.get());
    view.SetProject(&Project());
    // Kind 2 is the one the excavation page shows.
    view.SetViewKind(2);
    view.resize(600, 600);
    view.show();
    view.SetProfileItem(&item);
    view.RefreshExcavationView();
    ASSERT_NE(view.Drawing().ReducedCPT, nullptr);
    int listed = 0;
    // Takes the place of the modal run: the view hands its dialog to this function, which shows
    // it, reads it and returns at once.
    view.RunReducedValuesDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<TPLCPTShowReducedValuesDlg&>(d);
        dialog.show();
        QCoreApplication::processEvents();
        listed = dialog.Grid().RowCount();
        // An ASSERT inside the function leaves only the function, not the test; the count is
        // compared again below.
        ASSERT_GT(listed, 0);
        // The cells follow the program's decimal separator.
        EXPECT_DOUBLE_EQ(dialog.Grid().GetCellFloat(1, 1), -3.0);
        // Compares lengths, not texts, so it checks the three decimals whichever character
        // separates them: "-3.000" has six.
        EXPECT_EQ(dialog.Grid().Cell(1, 1).size(), std::string("-3.000").size());
        EXPECT_DOUBLE_EQ(dialog.Grid().GetCellFloat(3, 1), 0.0); // qc 0 at the excavation level
        EXPECT_TRUE(dialog.IsReadOnly());
    };
    view.ViewCPTValuesMenuItemClick();
    const TKCPTData& reduced = *view.Drawing().ReducedCPT;
    // Both ends are listed: with 100 rows and a first listed row 41 the table has 60.
    EXPECT_EQ(listed, reduced.GetRowCount() - TPLCPTShowReducedValuesDlg::FirstListedRow(reduced) + 1);
    // The hint shows the reduced qc at and below the excavation level.
    EXPECT_NE(view.Drawing().MouseHint(1.0, -5.0).find("; qc_red: "), std::string::npos);
    // The level -1.0 lies above the excavation at -3.0, so there is no reduced value to show
    // there.
    EXPECT_EQ(view.Drawing().MouseHint(1.0, -1.0).find("; qc_red: "), std::string::npos);
}

// A message box opened in the middle of a paint could cause another paint. The test draws several
// times and expects the message once in total.
TEST_F(CPTPages, TheVoidCPTMessageIsShownOnceAfterThePaint)
{
    Open("BearingPiles.pli");
    TPLGeometry1DWithCPT& item = *Project().Profiles->GetItem(0);
    // Every qc is void, so the CPT has nothing to draw.
    for (int r = 1; r <= item.CPT->GetRowCount(); ++r)
        item.CPT->SetQc(r, item.CPT->QcVoid);
    TPLCPTViewDlg view(nullptr, Project().Profiles.get());
    view.SetProject(&Project());
    view.resize(600, 600);
    view.SetProfileItem(&item);
    view.show();
    for (int i = 0; i < 3; ++i) {
        view.RefreshDrawing();
        view.Canvas()->repaint();
        // Gives a message put off until after the paint the chance to appear, in each of the three
        // rounds.
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(boxes_.Messages().size(), 1u);
    EXPECT_EQ(boxes_.Messages()[0], kCPTVoidDataMessage);
}

// Draws on a bare surface, so what would be a message box in the view has to come back as a
// returned text.
TEST_F(CPTPages, TheViewPictureIsDrawnWithoutAWindow)
{
    Open("BearingPiles.pli");
    TKGraphSurface surface;
    surface.SetCanvasSize(kCPTViewPictureWidth, kCPTViewPictureHeight);
    TPLGeometry1DWithCPT& item = *Project().Profiles->GetItem(1);
    // Kind 0 has nothing to report for the unchanged example.
    EXPECT_TRUE(DrawCPTViewPicture(surface, Project(), item, 0).empty());
    bool title = false;
    for (const TKPrimitive& p : surface.Primitives())
        title = title || (p.Kind == TKPrimitiveKind::Text && p.Text == "Profile: " + item.GetName());
    EXPECT_TRUE(title);
    // The excavation below the CPT: the message is handed back, not shown.
    item.Profile->ExcavationLevel = -60.0;
    // The excavation at -60 lies below the CPT, so kind 2 has no reduced values to draw; the same
    // surface is used again.
    const std::vector<std::string> messages = DrawCPTViewPicture(surface, Project(), item, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("The reduced values can not be displayed!"), std::string::npos);
    // Confirms that the text was handed back only, with no box opened beside it.
    EXPECT_TRUE(boxes_.Messages().empty());
}

// The scales of a profile's picture are those of all CPTs of the project: a change of another CPT
// between two pictures changes them, and its undoing gives the first picture back.
TEST_F(CPTPages, TheViewPictureTakesTheScalesOfEveryCPTAsTheyAreNow)
{
    Open("BearingPiles.pli");
    TPLGeometry1DWithCPT& shown = *Project().Profiles->GetItem(0);
    TKCPTData& other = *Project().Profiles->GetItem(1)->CPT;
    // The picture shows its pore-pressure scale when its own CPT measured a pore pressure.
    if (shown.CPT->GetMaxWaterPressure() <= 0.001) shown.CPT->SetWaterPressure(1, 0.1);
    // Draws on a new surface each time, so nothing is left over from the picture before. The
    // limits and the texts together stand for the picture's scales.
    auto drawn = [&] {
        TKGraphSurface surface;
        surface.SetCanvasSize(kCPTViewPictureWidth, kCPTViewPictureHeight);
        DrawCPTViewPicture(surface, Project(), shown, 0);
        std::vector<std::string> texts;
        for (const TKPrimitive& p : surface.Primitives())
            if (p.Kind == TKPrimitiveKind::Text) texts.push_back(p.Text);
        return std::make_pair(surface.Limits, texts);
    };
    // One change of the other CPT: how to read the value, how to set it, and what to set.
    struct TChange {
        const char* Name;
        std::function<double()> Get;
        std::function<void(double)> Set;
        double Value;
    };
    // Each new value goes beyond the present extreme of the project, so the scale has to follow.
    // The added 1.0 keeps the pore pressure change real when the maximum is 0: 3 * 0 + 1 = 1. The
    // values are computed once, before any change is made.
    const std::vector<TChange> changes = {
        {"qc", [&] { return other.GetQc(1); }, [&](double v) { other.SetQc(1, v); }, 3.0 * Project().Profiles->GetMaxQc()},
        {"pore pressure", [&] { return other.GetWaterPressure(1); }, [&](double v) { other.SetWaterPressure(1, v); },
         3.0 * Project().Profiles->GetMaxWaterPressure() + 1.0},
        {"level", [&] { return other.GetLevel(other.GetRowCount()); },
         [&](double v) { other.SetLevel(other.GetRowCount(), v); }, other.GetBottomLevel() - 40.0},
    };
    for (const TChange& c : changes) {
        SCOPED_TRACE(c.Name);
        const auto first = drawn();
        const double was = c.Get();
        c.Set(c.Value);
        // Would fail if the scales were kept from the first picture.
        EXPECT_NE(drawn(), first);
        c.Set(was);
        // Would fail if the scales could only grow. Each change is undone before the next, so the
        // three do not depend on their order.
        EXPECT_EQ(drawn(), first);
    }
}

// Runs the dialog once with other profiles to choose from and once with none.
TEST_F(CPTPages, CopyProfileDataChoosesOtherProfiles)
{
    Open("BearingPiles.pli");
    TPLGeometry1DWithCPTList& profiles = *Project().Profiles;
    std::vector<TPLGeometry1DWithCPT*> chosen;
    {
        TPLCopyProfileDataDlg dialog;
        dialog.Profiles = &profiles;
        dialog.Current = profiles.GetItem(0);
        dialog.Selection = &chosen;
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), "Additional Data - Copy to Profiles");
        ASSERT_EQ(dialog.ProfilesListBox->count(), profiles.Count() - 1);
        // All the other profiles are selected at the start, so inverting must leave none selected
        // and selecting all must bring them back.
        EXPECT_EQ(dialog.ProfilesListBox->selectedItems().size(), profiles.Count() - 1);
        dialog.InvertSelectionItemClick();
        EXPECT_TRUE(dialog.ProfilesListBox->selectedItems().isEmpty());
        dialog.SelectAllItemClick();
        dialog.OkButtonClick();
    }
    ASSERT_EQ(static_cast<int>(chosen.size()), profiles.Count() - 1);
    // The current profile, item 0, is not offered, so the first one chosen is item 1.
    EXPECT_EQ(chosen[0], profiles.GetItem(1));
    // Emptied so that the last check sees only what the second dialog chose.
    chosen.clear();
    // A list with one profile, which is also the current one, leaves nothing to offer.
    TPLGeometry1DWithCPTList single;
    single.AddCopyOf(*profiles.GetItem(0));
    {
        TPLCopyProfileDataDlg dialog;
        dialog.Profiles = &single;
        dialog.Current = single.GetItem(0);
        dialog.Selection = &chosen;
        // Direction 1 copies from other profiles to the current one; the first dialog, with its
        // direction left as it was, copies to them.
        dialog.Direction = 1;
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), "Additional Data - Copy from Profiles");
        EXPECT_EQ(dialog.ProfilesListBox->count(), 0);
        dialog.OkButtonClick();
    }
    EXPECT_TRUE(chosen.empty());
}
