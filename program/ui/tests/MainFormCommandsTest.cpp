// The product main window's commands with their file dialogs, offscreen: the new-project wizard
// importing a real GEF file, the tree's CPT import, the pile-type file exported and imported again,
// the tree-view layout kept between two windows, the printable graph of a page, the system colours
// and the product's options dialog on the framework's pages.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "MKCommandLine.h"
#include "MKFrameForm.h"
#include "MKGlobals.h"
#include "MKGraphSettings.h"
#include "MKMainFormCore.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKPrinterHelper.h"
#include "MKProgramSettings.h"
#include "MKProjectSettings.h"
#include "MKRegistry.h"
#include "MKTextView.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLCalculationControl.h"
#include "PLDataModule.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGraphSettings.h"
#include "PLInputForm.h"
#include "PLMainFormCore.h"
#include "PLModelDlg.h"
#include "PLPositionList.h"
#include "PLProgramOptionsDlg.h"
#include "PLProgramSettings.h"
#include "PLProjectDescriptionForm.h"
#include "PLProjectSettingsPagedDlg.h"
#include "PLProjectTreeViewForm.h"
#include "PLToolboxForm.h"
#include "PLTreeActions.h"
#include "PLTypeTPList.h"
#include "PyloraTest.h"
#include "PyloraWindowsTest.h"
#include "MainFormTestAnswers.h"
#include "UIGraphForm.h"

using pylora::testing::ReadAll;

namespace fs = std::filesystem;

namespace {

using pylora::testing::Settle;
using TestMainForm = pylora::testing::TTestMainForm;

class MainFormCommands : public pylora::testing::TMainFormTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the copy goes into the test's own folder. The tests
        // then open it as root_ / "Site.pli", so what they save never touches the example itself.
        TMainFormTest::SetUp();
        CopyExample("BearingPiles.pli", "Site.pli");
    }
};

} // namespace

// Runs the wizard twice in one window. The first run goes through a refused file to a finished
// project with a profile, pile types and a position; the second is cancelled at the file dialog
// and must leave none of the first run's data behind.
TEST_F(MainFormCommands, WizardImportsARealGEFFileWithItsReadMessagesAndAddsTypesAndAPosition)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    const std::string gef = (pylora::testing::SharedDir() / "testdata/gef/pygef/cpt2.gef").string();
    const std::string notes = (root_ / "notes.txt").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // wizard reads a complete file.
    std::ofstream(notes) << "no CPT here\n";
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Settle();
    {
        // A file without CPTs first: the wizard asks again (Yes), then the GEF file.
        FileAnswers files({{notes}, {gef}}, boxes);
        // The wizard blocks while its dialogs are open, so the answers to the file dialog and the
        // model dialog must both be in place before RunNewWizard is called.
        AnswerModelDialog(TPLModel::BearingPiles);
        ASSERT_TRUE(form.RunNewWizard());
        Settle();
        // Two requests prove that the refused text file led to a second file dialog. The entries
        // of Requests are read below, so a wrong count has to end the test here.
        ASSERT_EQ(files.Requests.size(), 2u) << ::testing::PrintToString(boxes.Messages());
        EXPECT_EQ(files.Requests[0].Title, "Import CPTs from file");
        EXPECT_TRUE(files.Requests[0].MultiSelect);
    }
    // The messages are copied now because the recorder's requests are cleared before the second
    // run.
    const std::vector<std::string> shown = boxes.Messages();
    EXPECT_TRUE(Contains(shown, "To continue this wizard, you must select at least one valid cpt.\r\rDo you want to "
                                "import a (other) cpt?"));
    EXPECT_FALSE(Contains(shown, "There are no CPTS's added")) << ::testing::PrintToString(shown);
    // What the reader noticed in the file reaches the user with the result, in the import's
    // summary window (the last import's: the GEF file).
    ASSERT_TRUE(form.LogMessagesForm());
    const std::vector<std::string> summary = form.LogMessagesForm()->Lines();
    EXPECT_TRUE(Contains(summary, "cpt2.gef: imported as "));
    EXPECT_TRUE(Contains(summary, "Warning: #LASTSCAN= says 1035 scans, but the data block holds 1039; all of them "
                                  "are read."))
        << ::testing::PrintToString(summary);

    TPLGlobals& p = *form.ProductCore().Project();
    // Two files were offered, but only the GEF file may leave a profile. The asserted count also
    // guards GetProfile(0) on the next line.
    ASSERT_EQ(p.Profiles->Count(), 1);
    EXPECT_GE(p.Profiles->GetProfile(0)->GetLayerCount(), 2);
    EXPECT_GT(p.BearingPileTypes->Count(), 0);
    EXPECT_EQ(p.BearingPilePositions->Count(), 1);
    const TPLCalcControlBPandTP& c = *p.CalcControl;
    // A level equal to its own truncation is a whole number: -12.0 would pass and -12.5 would
    // fail. Begin must also lie above End, since the trajectory runs downwards.
    EXPECT_EQ(c.TrajectoryBegin, std::trunc(c.TrajectoryBegin));
    EXPECT_EQ(c.TrajectoryEnd, std::trunc(c.TrajectoryEnd));
    EXPECT_GT(c.TrajectoryBegin, c.TrajectoryEnd);
    EXPECT_NE(c.GetBearingPileType(), nullptr);
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(form.ProjectTree()->SelectedNode()), "Calculation");
    EXPECT_FALSE(form.Toolbox()->findChildren<QWidget*>().isEmpty());

    // Cancelling the import and answering No leaves a new project without profiles and types
    // (the wizard's project is not saved first).
    boxes.Requests.clear();
    // The single No answers the question whether to import another CPT, which follows the
    // cancelled file dialog. With Yes the wizard would ask for files again.
    boxes.Answers = {mrNo};
    {
        FileAnswers files({}, boxes);
        AnswerModelDialog(TPLModel::TensionPiles);
        ASSERT_TRUE(form.RunNewWizard());
        Settle();
    }
    // The project is fetched again instead of using p, because the second wizard run has started a
    // new project and p was bound to the one before it.
    TPLGlobals& q = *form.ProductCore().Project();
    EXPECT_EQ(q.FoundationModel->GetModel(), TPLModel::TensionPiles);
    EXPECT_EQ(q.Profiles->Count(), 0);
    EXPECT_EQ(q.TensionPileTypes->Count(), 0);
    // The list was cleared before this run, so a request found here belongs to the cancelled
    // import. The check also keeps back() off an empty list.
    ASSERT_FALSE(boxes.Requests.empty());
    EXPECT_EQ(boxes.Requests.back().DlgType, TMsgDlgType::mtWarning);
}

// Ctrl+W belongs to File > New Wizard alone: beside an open child window (whose platform close
// keys hold Ctrl+W too) the key starts the wizard, and no other action of the window takes it.
TEST_F(MainFormCommands, CtrlWStartsTheWizardBesideAChildWindow)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    form.HandleProjectViewInputFile();
    Settle();
    // Without this child window the test would prove nothing, since the clash it looks for comes
    // from the short cuts a child window brings along.
    ASSERT_NE(form.InputFileForm(), nullptr);
    form.activateWindow();
    Settle();
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    // Qt triggers neither of two enabled actions that share a short cut in the same context; it
    // reports the key as ambiguous. One more holder of Ctrl+W would therefore silence the wizard.
    // shortcuts() is used because shortcut() gives only the first key of an action.
    for (QAction* a : form.findChildren<QAction*>()) {
        if (a == form.NewWizardItem) continue;
        EXPECT_FALSE(a->shortcuts().contains(ctrlW)) << a->objectName().toStdString() << " " << a->text().toStdString();
    }
    int started = 0;
    // Counting the signal tells a wizard started by the key from one that never started, and also
    // shows a double start.
    QObject::connect(form.NewWizardItem, &QAction::triggered, &form, [&started] { ++started; });
    {
        FileAnswers files({}, boxes);
        AnswerModelDialog(TPLModel::BearingPiles);
        // The key goes to the widget that has the focus, as it would for a user. When no widget
        // has the focus, offscreen for instance, the window itself receives it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&form);
        QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
        Settle();
    }
    EXPECT_EQ(started, 1);
}

namespace {

// The search is limited to position 0, so a text that holds Start further on does not count and
// the rest is not scanned. "cpt2.gef: imported" does not start with "cpt.gef: ", and an empty
// Start fits every text.
bool StartsWith(const std::string& Text, const std::string& Start)
{
    return Text.rfind(Start, 0) == 0;
}

} // namespace

// Builds a folder of eight files, gives them all to the wizard in one answer and compares the
// summary with the project and the tree. The same summary is then followed through the menu item,
// two saves under different names, closing and opening again, and must stay equal line by line.
TEST_F(MainFormCommands, WizardOnAFolderOfGEFFilesTellsEveryFileAndTheSummaryStaysWithTheSavedProject)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    // A folder as an engineer receives it: real GEF files (one of them a borehole), a register
    // CPT whose last two scans share one level, a file cut in its header and a text that is no GEF.
    const fs::path shared = pylora::testing::SharedDir() / "testdata/gef/pygef";
    const fs::path folder = root_ / "register";
    fs::create_directories(folder);
    for (const char* name : {"cpt.gef", "cpt2.gef", "cpt4.gef", "example.gef", "example_bore.gef"})
        fs::copy_file(shared / name, folder / name);
    std::string cpt = ReadAll(shared / "cpt2.gef");
    // The searched text is 15 characters long, which is the length replaced. Both must change
    // together, or part of the old name would remain in the header line.
    cpt.replace(cpt.find("#TESTID= N04-25"), 15, "#TESTID= CPT000000063044");
    // Trailing line ends are removed so that the last line break left is the one before the last
    // scan. "a\nb\n" becomes "a\nb", the last scan is "b", and the file is written as "a\nb\nb\n",
    // with the scan twice at the same level.
    while (!cpt.empty() && (cpt.back() == '\n' || cpt.back() == '\r'))
        cpt.pop_back();
    const std::string lastScan = cpt.substr(cpt.rfind('\n') + 1);
    std::ofstream(folder / "CPT000000063044.gef", std::ios::binary) << cpt << "\n" << lastScan << "\n";
    // Binary mode keeps the "\r\n" as written on every platform. The text stops in the middle of a
    // header value, so no end of header and no data follow.
    std::ofstream(folder / "cut.gef", std::ios::binary) << "#GEFID= 1, 1, 0\r\n#FILEOWNER= Regis";
    std::ofstream(folder / "notes.gef", std::ios::binary) << "no CPT here\r\n";
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        files.push_back(e.path().string());
    // A directory iterator gives its entries in no fixed order. Sorting makes the order of the
    // selected files the same on every machine.
    std::sort(files.begin(), files.end());
    const std::vector<std::string> refused = {"cut.gef", "example_bore.gef", "notes.gef"};

    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Settle();
    {
        FileAnswers answers({files}, boxes);
        AnswerModelDialog(TPLModel::BearingPiles);
        // The menu action is triggered here instead of calling RunNewWizard, so the link between
        // the item and the wizard is tested too.
        form.NewWizardItem->trigger();
        Settle();
        // The eight files are one answer to one dialog. A second request would mean that the
        // wizard asked again although valid CPTs were among them.
        ASSERT_EQ(answers.Requests.size(), 1u) << ::testing::PrintToString(boxes.Messages());
    }
    TPLGlobals& p = *form.ProductCore().Project();
    // Five shared files and three written ones make eight; with three refused, five profiles
    // remain. The first line of the summary must give the same numbers.
    ASSERT_EQ(p.Profiles->Count(), static_cast<int>(files.size() - refused.size()))
        << ::testing::PrintToString(boxes.Messages());
    // The summary is the one answer: no message box speaks of the refused files instead.
    EXPECT_TRUE(boxes.Messages().empty()) << ::testing::PrintToString(boxes.Messages());
    ASSERT_TRUE(form.LogMessagesForm());
    const std::vector<std::string> summary = form.LogMessagesForm()->Lines();
    SCOPED_TRACE(::testing::PrintToString(summary));
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(summary.front(), "5 of the 8 selected files imported, 5 profiles added.");
    // One line per file; every refusal with its reason on the next line.
    for (const std::string& file : files) {
        const std::string name = fs::path(file).filename().string();
        SCOPED_TRACE(name);
        // The colon and space after the name keep one file from being counted for another whose
        // name begins the same way. Exactly one match means that no file is passed over or told
        // twice.
        EXPECT_EQ(std::count_if(summary.begin(), summary.end(),
                                [&](const std::string& l) { return StartsWith(l, name + ": "); }),
                  1);
        const bool isRefused = std::find(refused.begin(), refused.end(), name) != refused.end();
        const auto at = std::find(summary.begin(), summary.end(), name + (isRefused ? ": not imported." : ""));
        if (!isRefused) {
            EXPECT_TRUE(std::any_of(summary.begin(), summary.end(),
                                    [&](const std::string& l) { return StartsWith(l, name + ": imported as "); }));
            continue;
        }
        ASSERT_NE(at, summary.end());
        // The reason is read from the line after the refusal, so that line has to exist before it
        // is dereferenced.
        ASSERT_NE(at + 1, summary.end());
        EXPECT_TRUE(StartsWith(*(at + 1), "    Reason: ")) << *(at + 1);
        // The prefix alone does not do: the line must be longer than "    Reason: ", so that an
        // actual reason follows it.
        EXPECT_GT((at + 1)->size(), std::string("    Reason: ").size());
    }
    // Whole names, in the summary and in the tree; the repeated level is told.
    EXPECT_TRUE(Contains(summary, "CPT000000063044.gef: imported as CPT000000063044."));
    // The profile takes its name from inside the GEF file and not from the file name, and the
    // blanks and the plus sign in it must come through unchanged.
    EXPECT_TRUE(Contains(summary, "cpt.gef: imported as CPTU17.8 + 83BITE."));
    EXPECT_TRUE(Contains(summary, "CPT CPT000000063044: 1 scans at the level of the scan above them are left out"));
    TPLProjectTreeViewForm& tree = *form.ProjectTree();
    EXPECT_TRUE(tree.FindChild(tree.FindNode("Profiles"), "CPT000000063044"));
    EXPECT_TRUE(tree.FindChild(tree.FindNode("Profiles"), "CPTU17.8 + 83BITE"));

    // Log Messages shows the summary again while the project has no file yet.
    form.LogMessagesForm()->Clear();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form.LogMessagesForm()->parentWidget()))
        sub->close();
    Settle();
    // The summary was cleared and its window closed before this, so the lines compared after the
    // trigger can only come from what the program kept.
    form.UpdateMenuState();
    ASSERT_TRUE(form.HelpLogMessagesItem->isEnabled());
    form.HelpLogMessagesItem->trigger();
    Settle();
    ASSERT_TRUE(form.LogMessagesForm());
    EXPECT_EQ(form.LogMessagesForm()->Lines(), summary);

    // Saved, the project has it beside its file, and it is there when the project opens again.
    const fs::path pli = root_ / "Wizard.pli";
    ASSERT_TRUE(form.Core().SaveProjectFileAs(pli.string()));
    const fs::path log = root_ / "Wizard.import.log";
    ASSERT_TRUE(fs::exists(log));
    // The log's name is made from the project's: Wizard.pli gives Wizard.import.log in the same
    // folder. Its lines must equal those of the window, with nothing added or lost.
    EXPECT_EQ(ReadTextLines(log.string()), summary);
    // Saved under another name, the summary goes along.
    ASSERT_TRUE(form.Core().SaveProjectFileAs((root_ / "Renamed.pli").string()));
    EXPECT_EQ(ReadTextLines((root_ / "Renamed.import.log").string()), summary);
    // Saving under the new name copies the summary; the log beside the first project file must
    // still be there with the same lines.
    EXPECT_EQ(ReadTextLines(log.string()), summary);
    // Saved under the first name again, so that the project closed here and the one opened below
    // are the same file.
    ASSERT_TRUE(form.Core().SaveProjectFileAs(pli.string()));
    ASSERT_TRUE(form.Core().CloseProject());
    Settle();
    form.UpdateMenuState();
    EXPECT_FALSE(form.HelpLogMessagesItem->isEnabled());
    ASSERT_TRUE(form.Core().OpenProject(pli.string()));
    Settle();
    // Whatever the window still holds from before is emptied, so the lines compared at the end
    // must have been read for the project just opened.
    if (form.LogMessagesForm())
        form.LogMessagesForm()->Clear();
    form.UpdateMenuState();
    ASSERT_TRUE(form.HelpLogMessagesItem->isEnabled());
    form.HelpLogMessagesItem->trigger();
    Settle();
    ASSERT_TRUE(form.LogMessagesForm());
    EXPECT_EQ(form.LogMessagesForm()->Lines(), summary);
    EXPECT_TRUE(boxes.Messages().empty()) << ::testing::PrintToString(boxes.Messages());
}

// Imports one file with three CPTs through the tree, as the context menu of the Profiles node
// would. The count taken beforehand is also the index of the first new profile: with 2 profiles
// before, the new ones are 2, 3 and 4, and item 2 must be selected.
TEST_F(MainFormCommands, TreeImportOnProfilesAddsCompletedProfilesAndSelectsTheFirst)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    TPLGlobals& p = *form.ProductCore().Project();
    const int before = p.Profiles->Count();
    TPLProjectTreeViewForm& tree = *form.ProjectTree();
    QTreeWidgetItem* profiles = tree.FindNode("Profiles");
    tree.SelectNode(profiles);
    {
        FileAnswers files({{(pylora::testing::SourceDir() / "program/tests/data/three.cpt").string()}},
                          boxes);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Import, "", profiles));
        Settle();
    }
    ASSERT_EQ(p.Profiles->Count(), before + 3) << ::testing::PrintToString(boxes.Messages());
    QTreeWidgetItem* selected = tree.SelectedNode();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(selected), p.Profiles->GetItem(before)->GetName());
    // Every profile, old and new, has the first profile's excavation level.
    for (int i = 1; i < p.Profiles->Count(); ++i)
        EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(i)->ExcavationLevel, p.Profiles->GetProfile(0)->ExcavationLevel);

    // A cancelled dialog adds nothing and says nothing.
    boxes.Requests.clear();
    {
        // An empty answer list stands for the cancelled dialog. RequestAction still returns true,
        // so its result says that the action was handled and not that something was imported.
        FileAnswers files({}, boxes);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Import, "", tree.FindNode("Profiles")));
    }
    EXPECT_EQ(p.Profiles->Count(), before + 3);
    EXPECT_TRUE(boxes.Requests.empty());
}

// Imports two real files in one selection and checks the remarks in the summary against the
// profiles themselves, so that the told levels are the stored ones.
TEST_F(MainFormCommands, TreeImportOfRealGEFFilesTellsTheAssumedPhreaticLevelsTheThinLayerAndTheDistance)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    TPLGlobals& p = *form.ProductCore().Project();
    const int before = p.Profiles->Count();
    TPLProjectTreeViewForm& tree = *form.ProjectTree();
    const fs::path shared = pylora::testing::SharedDir() / "testdata/gef/pygef";
    {
        FileAnswers files({{(shared / "cpt.gef").string(), (shared / "cpt4.gef").string()}}, boxes);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Import, "", tree.FindNode("Profiles")));
        Settle();
    }
    ASSERT_EQ(p.Profiles->Count(), before + 2) << ::testing::PrintToString(boxes.Messages());
    ASSERT_TRUE(form.LogMessagesForm());
    const std::vector<std::string> summary = form.LogMessagesForm()->Lines();
    SCOPED_TRACE(::testing::PrintToString(summary));
    // Neither file gives a water level: each assumed level is named with its value.
    for (int i = before; i < p.Profiles->Count(); ++i) {
        // The expected text is built from the profile's own level with three decimals. The level
        // lies 0.5 m below the top of the first layer: for cpt.gef, with its top at -0.090 m, that
        // is -0.590 m.
        const TPLGeometry1D& profile = *p.Profiles->GetProfile(i);
        EXPECT_TRUE(
            Contains(summary, "Profile " + p.Profiles->GetItem(i)->GetName() +
                                  ": the file gives no water level; the phreatic level is assumed at " +
                                  FloatToStrFPoint(profile.PhreaticLevel, ffFixed, 15, 3) + " m"));
        EXPECT_NEAR(profile.PhreaticLevel, profile.GetTopLevel(0) - 0.5, 1e-6);
    }
    // cpt.gef's first scan lies 0.01 m below its ground level.
    const TPLGeometry1D& first = *p.Profiles->GetProfile(before);
    // Layer 1 in the message is index 0 here. Its thickness is the difference between the first
    // two top levels: -0.090 minus -0.100 gives 0.010 m, which is less than the 0.100 m minimum.
    EXPECT_NEAR(first.GetTopLevel(0) - first.GetTopLevel(1), 0.01, 1e-6);
    EXPECT_TRUE(Contains(summary,
                         "layer 1 (-0.090 m to -0.100 m) is 0.010 m thick, thinner than the CPT's minimum "
                         "layer thickness of 0.100 m"));
    // The two lie some 38 km apart; the tree's import places no pile.
    EXPECT_TRUE(Contains(summary, "from the nearest other CPT of this import"));
    EXPECT_FALSE(Contains(summary, "The wizard places pile"));
    EXPECT_TRUE(boxes.Messages().empty()) << ::testing::PrintToString(boxes.Messages());
}

// Replaces the CPT editor by a function that shortens the CPT, first cancelled and then accepted,
// and checks that the profile belonging to it takes over the new bottom only when the edit is
// accepted.
TEST_F(MainFormCommands, AProfileFollowsItsEditedCPT)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    TPLGlobals& p = *form.ProductCore().Project();
    TPLGeometry1DWithCPT& item = *p.Profiles->GetItem(0);
    const double oldBottom = item.CPT->GetBottomLevel();
    const double profileBottom = item.Profile->GetBottomLevel();
    // The editor raises the CPT's bottom by two metres; a cancelled editor changes nothing.
    bool accept = false;
    // The hook outlives this test and the function put in its place refers to local variables, so
    // the previous one is kept and put back after the second request.
    const auto previous = DataModule().OnEditCPTValues;
    DataModule().OnEditCPTValues = [&](TPLGeometry1DWithCPT& Edited) {
        if (!accept) return false;
        // Rows are taken from the end, the deepest first, until the bottom has come up two metres.
        // The row count is itself the index of the last row, and at least two rows remain, so a
        // short CPT cannot be emptied.
        while (Edited.CPT->GetRowCount() > 2 && Edited.CPT->GetBottomLevel() < oldBottom + 2.0)
            Edited.CPT->DeleteRow(Edited.CPT->GetRowCount());
        return true;
    };
    TPLProjectTreeViewForm& tree = *form.ProjectTree();
    ASSERT_TRUE(tree.RequestAction(TPLTreeAction::EditCPTValues, "", tree.FindNode("Profiles")->child(0)));
    EXPECT_NEAR(item.Profile->GetBottomLevel(), profileBottom, 1e-9);
    accept = true;
    ASSERT_TRUE(tree.RequestAction(TPLTreeAction::EditCPTValues, "", tree.FindNode("Profiles")->child(0)));
    DataModule().OnEditCPTValues = previous;
    // The limit is one metre and not two, which leaves room for a CPT that reaches the two-row
    // minimum early.
    EXPECT_GT(item.CPT->GetBottomLevel(), oldBottom + 1.0);
    EXPECT_NEAR(item.Profile->GetBottomLevel(), item.CPT->GetBottomLevel(), 1e-9);
    // A layer whose top lay below the raised bottom must have gone. If it stayed, its top would be
    // at or under the profile's bottom.
    for (int i = 0; i < item.Profile->GetLayerCount(); ++i)
        EXPECT_GT(item.Profile->GetTopLevel(i), item.Profile->GetBottomLevel());
}

// Takes the pile types through a file and back into the same project. All names are in use at the
// import, so each type read meets a clash, and the originals must keep both their places and their
// names.
TEST_F(MainFormCommands, PileTypesExportedAndImportedAgainThroughTheDialogs)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    TPLGlobals& p = *form.ProductCore().Project();
    TPLProjectTreeViewForm& tree = *form.ProjectTree();
    const int count = p.BearingPileTypes->Count();
    ASSERT_GT(count, 0);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(p.BearingPileTypes->GetItem(i)->GetName());

    const std::string file = (root_ / "Types.plp").string();
    {
        // The same path answers both the save dialog here and the open dialog below; Mode tells
        // which of the two the program asked for.
        FileAnswers files({{file}}, boxes);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Export, "", tree.FindNode("Pile Types")));
        ASSERT_EQ(files.Requests.size(), 1u);
        EXPECT_EQ(files.Requests[0].Mode, TPLFileRequest::TMode::Save);
        EXPECT_TRUE(files.Requests[0].AskOverwrite);
    }
    ASSERT_TRUE(fs::exists(file)) << ::testing::PrintToString(boxes.Messages());

    // Imported again: every type once more, renamed for the clash, the tree shows them.
    {
        FileAnswers files({{file}}, boxes);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Import, "", tree.FindNode("Pile Types")));
        Settle();
    }
    ASSERT_EQ(p.BearingPileTypes->Count(), 2 * count) << ::testing::PrintToString(boxes.Messages());
    // The imported types come after the existing ones: with 3 types, indexes 0 to 2 keep their
    // names and 3 to 5 hold the renamed copies.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(p.BearingPileTypes->GetItem(i)->GetName(), names[static_cast<std::size_t>(i)]);
    EXPECT_EQ(tree.FindNode("Pile Types")->childCount(), 2 * count);

    // A file of another program: the version check refuses it before anything is read.
    const std::string other = (root_ / "Other.plp").string();
    std::ofstream(other) << "Some other file\n[VERSION]\nOther=1000\n[END OF VERSION]\n\n";
    boxes.Requests.clear();
    {
        FileAnswers files({{other}}, boxes);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Import, "", tree.FindNode("Pile Types")));
    }
    EXPECT_EQ(p.BearingPileTypes->Count(), 2 * count);
    // Exactly one message is expected, so a refused file does not bring a second box about missing
    // types. The text is compared at its start only, which leaves the rest of the message free.
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].DlgType, TMsgDlgType::mtError);
    EXPECT_EQ(boxes.Requests[0].Msg.rfind("The pile type file \"" + other + "\" is not valid.", 0), 0u)
        << boxes.Requests[0].Msg;
}

// The first window writes the layout and the second reads it. The first lives in a block of its
// own, so it is closed and destroyed before the stored values are read.
TEST_F(MainFormCommands, TreeViewLayoutIsStoredAndRestored)
{
    TKMessageDialogRecorder boxes;
    {
        TestMainForm form;
        form.resize(1000, 700);
        form.show();
        Settle();
        // With the toolbox collapsed a moved splitter is not remembered.
        emit form.ProjectSplitter()->splitterMoved(120, 1);
        // -1 means that no position is remembered. The signal is sent by hand because QSplitter
        // emits it only when a user drags the handle, not from setSizes.
        EXPECT_EQ(form.ToolboxSplitterPosition(), -1);
        ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
        Settle();
        TPLProjectTreeViewForm& tree = *form.ProjectTree();
        // Selecting a profile is what gives the toolbox its height. Only then does the same
        // signal, now with 150, count as a position to remember.
        tree.SelectNode(tree.FindNode("Profiles")->child(0));
        Settle();
        ASSERT_GT(form.Toolbox()->height(), 0) << "the layers page opens the toolbox";
        emit form.ProjectSplitter()->splitterMoved(150, 1);
        EXPECT_EQ(form.ToolboxSplitterPosition(), 150);
        form.MainSplitter()->setSizes({260, 700});
        Settle();
        ASSERT_TRUE(form.Core().CloseProject());
    }
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Quenlar\\Pylora\\Tree View"));
    EXPECT_EQ(reg.ReadInteger("Project splitter position"), 150);
    EXPECT_EQ(reg.ReadInteger("Width"), 260);
    reg.CloseKey();

    TestMainForm again;
    again.resize(1000, 700);
    again.show();
    Settle();
    // No project is open in the second window and its toolbox was not used, so 150 can only come
    // from the stored layout.
    EXPECT_EQ(again.ToolboxSplitterPosition(), 150);
    EXPECT_EQ(again.PanelWidth(), 260);
}

namespace {

// The smallest graph that draws something: fixed limits of 40 by 20 and one line from corner to
// corner. The base class paints first, so the line lies on top of its background.
class TTestGraph : public TKGraphForm {
public:
    void CalculateLimits() override { Limits = {0, -20, 40, 0}; }
    void DrawingAreaPaint(TKGraphSurface& g) override
    {
        TKGraphForm::DrawingAreaPaint(g);
        g.MoveTo(0, 0);
        g.LineTo(40, -20);
    }
};

// A page with a drawing of its own.
class GraphPage : public TKForm, public TPLPrintableGraphPage {
public:
    // Adding the graph to the layout makes it a child of the page, which then owns and deletes it.
    // The Qt::Widget flag makes the form an embedded part of the page instead of a window of its
    // own.
    explicit GraphPage(QWidget* Parent) : TKForm(Parent)
    {
        auto* layout = new QVBoxLayout(this);
        Graph = new TTestGraph;
        Graph->setWindowFlags(Qt::Widget);
        Graph->Settings = &Settings;
        layout->addWidget(Graph);
    }
    // Clearing Offered lets a test withdraw the drawing while the page stays open; the null result
    // means that there is nothing to print.
    TKGraphForm* GetPrintableGraph() override { return Offered ? Graph : nullptr; }
    TKGraphSettings Settings;
    TTestGraph* Graph = nullptr;
    bool Offered = true;
};

} // namespace

// Puts a page with a known drawing into the input window and drives it by the main window's own
// commands, so it is the route from window to page to graph that is tested, not the graph's
// contents.
TEST_F(MainFormCommands, ThePagesDrawingIsCopiedPreviewedAndRecolouredByTheMainWindow)
{
    GraphPage* page = nullptr;
    // The factory must be set before the window makes its pages. It also hands the new page out
    // through the captured pointer, which is how the test reaches the drawing.
    TPLInputForm::SetPageFactory(TPLInputPageKind::TopView, [&page](QWidget* Parent) {
        page = new GraphPage(Parent);
        return page;
    });
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(form.ActivePrintableGraph(), page->Graph);
    form.UpdateMenuState();
    EXPECT_TRUE(form.FilePrintActiveWindowItem->isEnabled());
    EXPECT_TRUE(form.FileExportItem->isEnabled());

    // Emptied first, so that an image found afterwards was put there by the copy command.
    QApplication::clipboard()->clear();
    form.HandleFileCopyActiveWindowToClipboard();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());

    bool previewed = false;
    // The frame preview measures the page on a printer: a PDF printer stands in for one.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((root_ / "preview.pdf").string()));
    // The printer is a local object. The previous one is put back below, before this one goes out
    // of scope, so the helper does not keep a pointer to it.
    QPrinter* previousPrinter = TKPrinterHelper::SetPrinter(&printer);
    // The hook takes the place of the user: it notes whether the graph is in preview at that
    // moment and answers Rejected, so the preview ends without waiting for input.
    const TKGraphForm::TDialogHook previous = TKGraphForm::SetDialogHook([&](QDialog&) {
        previewed = page->Graph->IsPreviewing();
        return int(QDialog::Rejected);
    });
    form.HandleFilePreviewActiveWindow();
    TKGraphForm::SetDialogHook(previous);
    TKPrinterHelper::SetPrinter(previousPrinter);
    EXPECT_TRUE(previewed);

    // A change of the system colours gives the drawing its colours again.
    page->Graph->Surface().ColorCanvasBackground = 0x000000;
    const QPalette palette = QApplication::palette();
    QPalette changed = palette;
    changed.setColor(QPalette::Base, QColor(250, 250, 240));
    QApplication::setPalette(changed);
    Settle();
    // The application's palette is shared by all tests in the process, so the old one is set
    // again. Events are handled after each change so that the open windows take notice of it.
    QApplication::setPalette(palette);
    Settle();
    EXPECT_EQ(page->Graph->Surface().ColorCanvasBackground, 0xE6FFFAu);

    // A page without a drawing offers nothing to print.
    page->Offered = false;
    // The menu follows the page only when its state is updated, so the call has to come after
    // Offered is cleared.
    form.UpdateMenuState();
    EXPECT_FALSE(form.FilePrintActiveWindowItem->isEnabled());
    EXPECT_TRUE(boxes.Requests.empty()) << boxes.Messages().front();
    ASSERT_TRUE(form.Core().CloseProject());
}

namespace {

// Answers the project properties dialog as soon as it is on view.
void AnswerProjectProperties(std::function<void(TPLProjectSettingsPagedDlg&)> Answer)
{
    auto* timer = new QTimer;
    // The dialog runs its own event loop and blocks its caller, so the answer has to come from a
    // timer started beforehand. It looks every 10 ms until a visible dialog of the right type is
    // the active modal one. Answer is captured by value because this function has returned by
    // then.
    QObject::connect(timer, &QTimer::timeout, [timer, Answer] {
        auto* dlg = dynamic_cast<TPLProjectSettingsPagedDlg*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        // Stopped before answering, since the answer may run events and a further tick would
        // answer twice. The timer is deleted later because this code runs inside its own signal.
        timer->stop();
        timer->deleteLater();
        Answer(*dlg);
    });
    timer->start(10);
}

} // namespace

// Follows two kinds of changes to windows already open: a graph setting changed in a dialog, and
// texts typed on the description page. The last part closes the project while a field still has
// the focus.
TEST_F(MainFormCommands, ProjectPropertiesAndTheDescriptionReachTheOpenWindows)
{
    GraphPage* page = nullptr;
    TPLInputForm::SetPageFactory(TPLInputPageKind::TopView, [&page](QWidget* Parent) {
        page = new GraphPage(Parent);
        // The page's graph and the separate window point to the same settings object, so one
        // changed value has to show in both drawings.
        page->Graph->Settings = &PlanGraphSettings();
        return page;
    });
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    ASSERT_NE(page, nullptr);
    auto* window = new TTestGraph; // a graph window of its own on the top view's settings
    window->Settings = &PlanGraphSettings();
    form.AddChildWindow(window);
    auto* frame = new TKFrameForm;
    form.AddChildWindow(frame);
    Settle();
    // Starts with the grid off and passes that on to both surfaces. Otherwise a grid that was on
    // already would make the check after OK meaningless.
    PlanGraphSettings().Grid = false;
    window->ApplySettings();
    page->Graph->ApplySettings();
    ASSERT_FALSE(window->Surface().IsGridOn);

    // "Show grid" switched on in the project properties: the open drawings show it at once.
    AnswerProjectProperties([](TPLProjectSettingsPagedDlg& Dlg) {
        Dlg.Check("MainGridCheckBox")->setChecked(true);
        Dlg.OkButton()->click();
    });
    // This call returns only when the dialog has closed, which is why the answer was prepared
    // before it.
    form.HandleProjectProperties();
    EXPECT_TRUE(PlanGraphSettings().Grid);
    EXPECT_TRUE(window->Surface().IsGridOn);
    EXPECT_TRUE(page->Graph->Surface().IsGridOn);

    // Cancel leaves them as they are.
    AnswerProjectProperties([](TPLProjectSettingsPagedDlg& Dlg) {
        Dlg.Check("MainGridCheckBox")->setChecked(false);
        Dlg.CancelButton()->click();
    });
    form.HandleProjectProperties();
    // The box was unticked before Cancel, so a grid that is still on shows that the dialog's
    // values were dropped.
    EXPECT_TRUE(window->Surface().IsGridOn);

    // A title and a project number typed on the description page reach the title panel and the
    // title blocks of the open windows when the field is left.
    TPLInputForm* input = form.ShowInputForm();
    input->ShowDescription();
    Settle();
    TPLProjectDescriptionForm* description = input->Description();
    ASSERT_TRUE(description);
    form.activateWindow();
    // Keyboard focus works only in an active window. Without this wait the typed keys or the
    // leaving of the field could get lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const auto& [edit, text] : {std::pair{description->ProjectTitle1Edit(), "Quay wall 7"},
                                     std::pair{description->ProjectIDEdit(), "P-4711"}}) {
        edit->setFocus();
        // Selecting everything makes the typed text replace the old value instead of extending it.
        // The Tab afterwards moves the focus away, and that is the moment the field is stored.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    EXPECT_EQ(ProjectSettings().Title1, "Quay wall 7");
    EXPECT_EQ(form.ProjectLabel1->text(), "Quay wall 7");
    // The title and the project number go to different texts of the title block, 21a and 22a, so
    // an exchange of the two would show here.
    EXPECT_EQ(frame->DrawingFrame.Texts.Text21a, "Quay wall 7");
    EXPECT_EQ(frame->DrawingFrame.Texts.Text22a, "P-4711");
    EXPECT_TRUE(boxes.Requests.empty()) << boxes.Messages().front();

    // Closing the project with the cursor still in a field of the page: the save question is
    // asked once, and the page stores the field while the project is still there (under the
    // address checker a store into the freed project ends the test).
    description->PrincipalEdit()->setFocus();
    // No Tab follows this time: the text is still unsaved in the field when the project closes, so
    // the page has to store it during the closing.
    QTest::keyClicks(description->PrincipalEdit(), "Harbour board");
    boxes.Answers = {mrNo};
    ASSERT_TRUE(form.Core().CloseProject());
    EXPECT_EQ(boxes.Requests.size(), 1u) << ::testing::PrintToString(boxes.Messages());
}

// Replaces the interpretation dialog by a function that records its arguments and returns a chosen
// answer. The item is triggered once for Cancel and once for OK, and only the project's modified
// flag may tell the two apart.
TEST_F(MainFormCommands, TheInterpretationModelItemEditsTheProjectsMaterialsAndModifiesOnOk)
{
    struct TCall {
        QWidget* Parent = nullptr;
        TKSoilList* Soils = nullptr;
        // The model is optional so that a record that was never filled differs from every real
        // model.
        std::optional<TPLModel> Model;
    };
    std::vector<TCall> calls;
    bool answer = false;
    // The hook is static and so shared by all main windows, and the function refers to locals of
    // this test. It is set to null again before the test ends.
    TPLMainForm::OnEditCPTInterpretationModel = [&](QWidget* Parent, TKSoilList& Soils, TPLModel Model) {
        calls.push_back({Parent, &Soils, Model});
        return answer;
    };
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Settle();
    // In the Tools menu, before the program options; only with a project.
    ASSERT_NE(form.CPTClassificationParametersItem, nullptr);
    EXPECT_EQ(form.CPTClassificationParametersItem->text().toStdString(), "&CPT Interpretation Model ...");
    const QList<QAction*> tools = form.ToolsMenu->actions();
    EXPECT_LT(tools.indexOf(form.CPTClassificationParametersItem), tools.indexOf(form.ToolsOptionsItem));
    form.UpdateMenuState();
    EXPECT_FALSE(form.CPTClassificationParametersItem->isEnabled());

    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    form.UpdateMenuState();
    ASSERT_TRUE(form.CPTClassificationParametersItem->isEnabled());
    // Cancelled: the project stays unmodified.
    form.CPTClassificationParametersItem->trigger();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Parent, &form);
    // The dialog must get the project's own list and not a copy, since what it changes has to end
    // up in the project.
    EXPECT_EQ(calls[0].Soils, form.ProductCore().Project()->SoilList);
    EXPECT_EQ(calls[0].Model, TPLModel::BearingPiles); // the bearing-pile example
    EXPECT_FALSE(Globals().Modified);
    // OK: the project is modified.
    answer = true;
    form.CPTClassificationParametersItem->trigger();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(Globals().Modified);
    EXPECT_TRUE(boxes.Requests.empty()) << ::testing::PrintToString(boxes.Messages());
    TPLMainForm::OnEditCPTInterpretationModel = nullptr;
    // The flag set by the second trigger is cleared, so that closing has no changes to ask about
    // and needs no prepared answer.
    Globals().SetModified(false);
    ASSERT_TRUE(form.Core().CloseProject());
}

TEST(ProductDialogs, ProgramOptionsAddTheInterpretationTabToTheFrameworkPages)
{
    pylora::testing::TempDir dir;
    // The folders are set before the startup object exists, so that the settings of this test stay
    // in its temporary directory. They are given back after the inner block, when the dialog and
    // the startup object are gone.
    TKSettingsStore::SetFolders(dir.path() / "user", dir.path() / "machine");
    {
        TPLProgramStartup modules;
        // The framework hands out its base type. The cast gives null if the settings made at
        // startup are not the product's, and then the test stops before it uses them.
        auto* settings = dynamic_cast<TPLProgramSettings*>(&ProgramSettings());
        ASSERT_NE(settings, nullptr);
        settings->AutomaticCopyOfInterpretation = true;
        settings->ShowToolbar = true;
        TPLProgramOptionsDlg dlg(*settings);
        dlg.SetProgramSettings(settings);
        // Called directly because the dialog is never shown here; it brings the settings into the
        // controls, which the ticked box below confirms.
        dlg.FormShow();
        QTabWidget* pages = dlg.PageControl();
        ASSERT_GE(pages->count(), 4);
        // The product's tab comes after the framework's pages and the view page keeps index 0, so
        // adding the tab leaves the existing order as it was.
        EXPECT_EQ(pages->tabText(pages->count() - 1).toStdString(), "CPT Interpretation");
        EXPECT_EQ(pages->indexOf(dlg.ViewPage), 0);
        EXPECT_TRUE(dlg.AutomaticInterpretationCheckBox()->isChecked());
        // One box of the product's tab and one of the framework's pages are changed together, so
        // that a single OK has to store both.
        dlg.AutomaticInterpretationCheckBox()->setChecked(false);
        dlg.ToolbarCheckBox->setChecked(false);
        dlg.OkButtonClick();
        EXPECT_FALSE(settings->AutomaticCopyOfInterpretation);
        EXPECT_FALSE(settings->ShowToolbar); // the framework's pages are stored too
    }
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
}

