// The product's main window core as a user goes through a project: open, edit and edit back,
// calculate, outdated results, Save As with the companion files, the refused and the failed
// interactive run; and the rules of the menus and result nodes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "MKCalculation.h"
#include "MKCompanyData.h"
#include "MKGeometry.h"
#include "MKGlobals.h"
#include "MKLocationMap.h"
#include "MKProgramSettings.h"
#include "MKProjectLock.h"
#include "MKProjectSettings.h"
#include "MKReportSettings.h"
#include "MKScriptedUserInterface.h"
#include "MKTempFiles.h"
#include "MPLDumpFile.h"
#include "PLCalculationControl.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLMenuState.h"
#include "PLProgramSettings.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

namespace fs = std::filesystem;

namespace {

class ProjectRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::canonical(dir_.path());
        fs::copy_file(pylora::testing::SourceDir() / "examples" / "BearingPiles.pli", root_ / "Site.pli");
        core_.KernelLibraryPath = PYLORA_STANDIN_KERNEL;
    }
    void TearDown() override
    {
        ::unsetenv("PYLORA_STANDIN_FAULT");
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
    }

    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    fs::path root_;
    TKScriptedUserInterface ui_;
    TPLMainFormCore core_{ui_};
};

} // namespace

TEST_F(ProjectRun, EditCalculateOutdateAndSaveAsCarryTheResults)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    EXPECT_EQ(ProjectSettings().Title3, "Pylora Site");
    EXPECT_FALSE(core_.IsProjectModified());
    TPLCalcControlBPandTP& control = *core_.Project()->CalcControl;
    const double interval = control.TrajectoryInterval;
    control.SetTrajectoryInterval(interval * 2);
    EXPECT_TRUE(core_.IsProjectModified());
    control.SetTrajectoryInterval(interval);
    EXPECT_FALSE(core_.IsProjectModified());

    const TPLRunOutcome run = core_.RunCalculation();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    EXPECT_FALSE(fs::exists(root_ / "Site.log"));
    EXPECT_TRUE(core_.AreResultsAvailable());
    EXPECT_FALSE(core_.AreResultsOutdated());
    ASSERT_GE(ui_.RequestsOf(TKUIRequestKind::WaitBegin).size(), 1u);
    EXPECT_EQ(ui_.RequestsOf(TKUIRequestKind::WaitBegin)[0].Text, "Calculating, please wait");
    EXPECT_FALSE(ui_.IsWaitShown());
    // The bar moves through every step of the run, never back, the kernel's own progress within
    // its calculation's span.
    std::vector<int> shown;
    for (const TKUIRequest& r : ui_.RequestsOf(TKUIRequestKind::WaitProgress))
        shown.push_back(r.Number);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);
    using P = TPLMainFormCore::TRunPhase;
    for (P phase : {P::Echo, P::Load, P::Validate, P::Calculate, P::Answer})
        EXPECT_NE(std::find(shown.begin(), shown.end(), TPLMainFormCore::RunPhaseStart(phase)), shown.end())
            << TPLMainFormCore::RunPhaseStart(phase) << " in " << ::testing::PrintToString(shown);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int p) {
        return p > TPLMainFormCore::RunPhaseStart(P::Calculate) && p < TPLMainFormCore::RunPhaseStart(P::Answer);
    })) << ::testing::PrintToString(shown);

    control.SetTrajectoryInterval(interval * 2);
    EXPECT_TRUE(core_.AreResultsOutdated());
    control.SetTrajectoryInterval(interval);
    EXPECT_FALSE(core_.AreResultsOutdated());

    // Save As: the results come along and stay current under the new name.
    { std::ofstream(root_ / "Site.plm") << "grid"; }
    ASSERT_TRUE(core_.SaveProjectFileAs((root_ / "Copy").string()));
    EXPECT_EQ(Globals().InputFileName, (root_ / "Copy.pli").string());
    EXPECT_EQ(ProjectSettings().Title3, "Pylora Copy");
    EXPECT_EQ(ReadAll(root_ / "Copy.pld"), ReadAll(root_ / "Site.pld"));
    EXPECT_EQ(ReadAll(root_ / "Copy.plm"), "grid");
    EXPECT_TRUE(fs::exists(root_ / "Copy.pls"));
    EXPECT_FALSE(core_.AreResultsOutdated());
    EXPECT_FALSE(core_.IsProjectModified());
    EXPECT_EQ(ui_.UnscriptedQuestions(), 0);
}

TEST_F(ProjectRun, AnUnsavedProjectThatCannotBeSavedIsNotCalculated)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    core_.Project()->CalcControl->SetTrajectoryInterval(1.0);
    ProgramSettings().SaveOnCalculation = 1; // always Save As: the core has no dialog, so it is cancelled
    const TPLRunOutcome run = core_.RunCalculation();
    EXPECT_TRUE(run.Refused);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Text, "No calculation may be performed because files were not saved!");
    EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Error);
    EXPECT_FALSE(fs::exists(root_ / "Site.pld"));
}

// One run per project: while another process (a batch run) holds the project's lock, Calculate
// says so and leaves the results that stand alone; once it is free, the project is calculated
// and nothing of the run stays beside it but its results.
TEST_F(ProjectRun, AProjectAnotherRunCalculatesIsNotCalculated)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    { std::ofstream(root_ / "Site.pld") << "the other run's dump"; }
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        TKProjectLock lock;
        const char held = lock.Acquire((root_ / "Site.pli").string()) ? 1 : 0;
        [[maybe_unused]] auto w = ::write(ready[1], &held, 1);
        char c = 0;
        [[maybe_unused]] auto r = ::read(release[0], &c, 1);
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    const TPLRunOutcome refused = core_.RunCalculation();
    EXPECT_TRUE(refused.Refused);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Text, "The project Site.pli is being calculated by another run; it is not calculated now.");
    EXPECT_EQ(ReadAll(root_ / "Site.pld"), "the other run's dump");

    [[maybe_unused]] auto w = ::write(release[1], "x", 1);
    ::waitpid(other, nullptr, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
    const TPLRunOutcome run = core_.RunCalculation();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    EXPECT_TRUE(core_.AreResultsAvailable());
    const std::string dump = ReadAll(root_ / "Site.pld");
    EXPECT_EQ(dump.find("[END OF DUMPFILE]"), dump.rfind("[END OF DUMPFILE]"));
    for (const auto& entry : fs::directory_iterator(root_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path(); // no lock, no run file
}

TEST_F(ProjectRun, AnInteractiveKernelErrorGoesToTheLogWindowAndLeavesNoResults)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    ::setenv("PYLORA_STANDIN_FAULT", "validate-error", 1);
    const TPLRunOutcome run = core_.RunCalculation();
    EXPECT_TRUE(run.Failed);
    EXPECT_EQ(run.ErrorText.rfind("The next errors were encountered: ", 0), 0u) << run.ErrorText;
    EXPECT_TRUE(ui_.Messages().empty()); // not shown in a box: the log window opens
    const auto logs = ui_.RequestsOf(TKUIRequestKind::ShowLog);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].FileName, (root_ / "Site.log").string());
    for (const char* ext : {".pld", ".plo", ".plr"})
        EXPECT_FALSE(fs::exists(root_ / (std::string("Site") + ext))) << ext;
    EXPECT_EQ(ui_.RequestsOf(TKUIRequestKind::WaitBegin).size(), ui_.RequestsOf(TKUIRequestKind::WaitEnd).size());
}

TEST_F(ProjectRun, AUserAbortIsShownAsAnErrorAndLogged)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    ui_.CancelWaitAfterQueries(2);
    const TPLRunOutcome run = core_.RunCalculation();
    EXPECT_TRUE(run.Aborted);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Error);
    EXPECT_NE(ReadAll(root_ / "Site.log").find(ui_.Messages()[0].Text), std::string::npos);
    EXPECT_FALSE(fs::exists(root_ / "Site.pld"));
}

TEST_F(ProjectRun, ACancelInEveryStepOfTheRunStopsItAsDuringTheCalculation)
{
    // The program's own stretches of a run (the project's validation, the input echo, the
    // document as it is built, the answers as they are read, the dump's end marker, the commit)
    // give the wait window its turns: a Cancel there stops the run as one during the calculation
    // does, and nothing of the run is committed.
    const std::string input = ReadAll(root_ / "Site.pli");
    const std::string aborted = EKCalculationAbort().what();
    for (const char* phase :
         {"Checking the project", "Writing the input", "Preparing the calculation", "Checking the input",
          "Calculating", "Reading the calculation's answer", "Storing the results"}) {
        SCOPED_TRACE(phase);
        ui_.Clear();
        ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
        ui_.CancelWaitDuring(phase);
        const TPLRunOutcome run = core_.RunCalculation();
        ui_.CancelWaitDuring(std::string());
        EXPECT_TRUE(run.Aborted);
        EXPECT_GT(ui_.ProcessEventsDuring(phase), 0);
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Error);
        EXPECT_EQ(ui_.Messages()[0].Text, aborted);
        EXPECT_NE(ReadAll(root_ / "Site.log").find(aborted), std::string::npos);
        EXPECT_EQ(ReadAll(root_ / "Site.pli"), input);
        for (const char* ext : {".pld", ".plo", ".plr"})
            EXPECT_FALSE(fs::exists(root_ / (std::string("Site") + ext))) << ext;
        for (const auto& entry : fs::directory_iterator(root_))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path(); // no lock, no run file
        EXPECT_EQ(ui_.RequestsOf(TKUIRequestKind::WaitBegin).size(),
                  ui_.RequestsOf(TKUIRequestKind::WaitEnd).size());
        EXPECT_FALSE(ui_.IsWaitShown());
        ASSERT_TRUE(core_.CloseProject());
    }
    // Untouched, the same project calculates.
    ui_.Clear();
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    const TPLRunOutcome run = core_.RunCalculation();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    EXPECT_TRUE(core_.AreResultsAvailable());
}

TEST_F(ProjectRun, AProjectInAFolderNamedOutsideTheCodePageSavesCalculatesAndReopens)
{
    // Folder and file names the project's Windows-1252 files cannot hold: the header's file name
    // and Title 3 become storable, a location map picture beside the project is found again.
    for (const std::string name : {"\u0141\u00F3d\u017A/plan", "\u57FA\u7840/\u57FA\u7840"}) {
        const fs::path input = root_ / (name + ".pli");
        fs::create_directories(input.parent_path());
        fs::copy_file(root_ / "Site.pli", input);
        const fs::path picture = input.parent_path() / "kaart.png";
        { std::ofstream(picture) << "png"; }
        ASSERT_TRUE(core_.OpenProject(input.string())) << name;
        core_.Project()->LocationMap->FileName = picture.string();
        const double interval = core_.Project()->CalcControl->TrajectoryInterval;
        core_.Project()->CalcControl->SetTrajectoryInterval(interval * 2);
        ASSERT_TRUE(core_.SaveProjectFile()) << name;
        EXPECT_TRUE(ui_.Messages().empty()) << ui_.Texts().front();
        const TPLRunOutcome run = core_.RunCalculation();
        ASSERT_FALSE(run.Failed) << run.ErrorText;
        EXPECT_TRUE(core_.AreResultsAvailable()) << name;
        ASSERT_TRUE(core_.CloseProject());

        ASSERT_TRUE(core_.OpenProject(input.string())) << name;
        EXPECT_FALSE(core_.IsProjectModified()) << name;
        EXPECT_FALSE(core_.AreResultsOutdated()) << name;
        EXPECT_DOUBLE_EQ(core_.Project()->CalcControl->TrajectoryInterval, interval * 2);
        ASSERT_TRUE(core_.Project()->FindLocationMapPicture()) << core_.Project()->LocationMap->FileName;
        EXPECT_EQ(core_.Project()->LocationMap->FileName, picture.string());
        ASSERT_TRUE(core_.CloseProject());
    }
    EXPECT_EQ(ui_.UnscriptedQuestions(), 0);
}

TEST_F(ProjectRun, AFailedSaveNamesItsReason)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    // The project's place taken by a folder (which even root cannot write over as a file).
    std::filesystem::remove(root_ / "Site.pli");
    std::filesystem::create_directory(root_ / "Site.pli");
    try {
        core_.SaveProject();
        FAIL() << "the save did not fail";
    } catch (const EInOutError& e) {
        const std::string text = e.what();
        const std::string head = "Error writing file: " + (root_ / "Site.pli").string() + ": ";
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_GT(text.size(), head.size() + 3) << text;
    }
}

TEST_F(ProjectRun, DifferentExcavationLevelsBecomeOne)
{
    struct ChoosingCore : TPLMainFormCore {
        using TPLMainFormCore::TPLMainFormCore;
        std::vector<double> offered;
        std::optional<double> ChooseExcavationLevel(const std::vector<double>& Levels) override
        {
            offered = Levels;
            return Levels.back();
        }
    } core(ui_);
    ASSERT_TRUE(core.OpenProject((root_ / "Site.pli").string()));
    TPLGeometry1DWithCPTList& profiles = *core.Project()->Profiles;
    ASSERT_GE(profiles.Count(), 2);
    core.SelectExcavationLevel();
    EXPECT_TRUE(core.offered.empty()); // the example's levels are all the same: nothing is asked
    profiles.GetProfile(0)->SetExcavationLevel(-1.0);
    profiles.GetProfile(1)->SetExcavationLevel(-2.5);
    core.SelectExcavationLevel();
    ASSERT_EQ(core.offered.size(), static_cast<std::size_t>(profiles.Count()));
    const double chosen = core.offered.back();
    for (int i = 0; i < profiles.Count(); ++i)
        EXPECT_EQ(profiles.GetProfile(i)->ExcavationLevel, chosen);
    EXPECT_TRUE(Globals().Modified);

}

TEST(MenuState, EnablingFollowsTheModelAndTheResults)
{
    TPLAvailability none;
    TPLMenuState m = ComputeMenuState(none);
    EXPECT_FALSE(m.SoilMenu || m.CalculationMenu || m.ResultsMenu || m.Design || m.Report);
    EXPECT_EQ(m.ModelNameText, "");

    struct Case {
        int model;
        bool results;
        bool intermediate;
        bool loadSettlement, design, report, slopes, loads, cpts;
    } cases[] = {
        {0, false, false, false, true, false, false, false, true},
        {0, true, true, true, true, true, false, false, true},
        {1, true, false, false, true, true, false, false, true},
        {2, true, false, false, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        TPLAvailability a;
        a.ProjectOpen = true;
        if (c.model >= 0) a.Model = ModelFromDigit(c.model);
        a.ResultsAvailable = a.DumpExists = c.results;
        a.IntermediatePresent = c.intermediate;
        m = ComputeMenuState(a);
        SCOPED_TRACE(c.model);
        EXPECT_TRUE(m.SoilMenu && m.CalculationMenu && m.ResultsMenu && m.WindowMenu);
        EXPECT_EQ(m.LoadSettlementCurve, c.loadSettlement);
        EXPECT_EQ(m.Design, c.design);
        EXPECT_EQ(m.Intermediate, c.intermediate);
        EXPECT_EQ(m.Report, c.report);
        EXPECT_EQ(m.SlopesVisible, c.slopes);
        EXPECT_EQ(m.LoadsVisible, c.loads);
        EXPECT_EQ(m.CPTsVisible, c.cpts);
    }
}

TEST(MenuState, ResultNodes)
{
    using A = TPLResultNodeAction;
    struct Case {
        TPLResultNode node;
        int model;
        bool dump, current, design;
        A action;
        const char* text;
    } cases[] = {
        {TPLResultNode::Design, 0, false, false, false, A::Information, "No Design Results available."},
        {TPLResultNode::Design, 0, true, true, false, A::Information, "No Design Results available."},
        {TPLResultNode::Design, 0, true, true, true, A::OpenDesign, ""},
        {TPLResultNode::Design, 0, true, false, true, A::NotCurrent, ""},
        {TPLResultNode::Design, 2, true, true, true, A::Information, "No Design Results available."},
        {TPLResultNode::LoadSettlementCurve, 1, false, false, false, A::Information, "No Load-Rise Curve data available."},
        {TPLResultNode::LoadSettlementCurve, 0, false, false, false, A::Information,
         "No Load-Settlement Curve data available."},
        {TPLResultNode::LoadSettlementCurve, 1, true, true, false, A::OpenLoadSettlementCurve, ""},
        {TPLResultNode::LoadSettlementCurve, 0, true, false, false, A::NotCurrent, ""},
        {TPLResultNode::Intermediate, 0, true, true, false, A::Information, "No Intermediate Results available."},
        {TPLResultNode::Report, 0, true, true, false, A::OpenReport, ""},
        {TPLResultNode::Report, 0, true, false, false, A::NotCurrent, ""},
        {TPLResultNode::Report, 0, false, false, false, A::Information, "No Report available."},
    };
    for (const Case& c : cases) {
        TPLAvailability a;
        a.ProjectOpen = true;
        if (c.model >= 0) a.Model = ModelFromDigit(c.model);
        a.DumpExists = c.dump;
        a.ResultsAvailable = c.dump && c.current;
        a.DesignResults = c.design;
        const TPLResultNodeDecision d = DecideResultNode(c.node, a, ComputeMenuState(a));
        EXPECT_EQ(d.Action, c.action) << static_cast<int>(c.node) << " model " << c.model;
        EXPECT_EQ(d.Text, c.text);
    }
}

TEST(MenuState, DesignResultsNeedTheExactMarkerLine)
{
    pylora::testing::TempDir dir;
    // A long line whose end is the marker's text is no marker (the line is read whole).
    const std::string longLine = "header\r\n" + std::string(65, 'x') + "[PRELIMINARY DESIGN RESULTS]\r\n";
    struct {
        const char* text;
        bool design;
    } cases[] = {
        {"", false},
        {"header\r\n[PRELIMINARY DESIGN RESULTS]\r\n", true},
        {"header\r\n[VERIFICATION DESIGN RESULTS]", true},
        {"header\r\n  [PRELIMINARY DESIGN RESULTS]\r\n", false},
        {"[VERIFICATION RESULTS]\r\n", false},
        {longLine.c_str(), false},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / "Case.pld";
        // A finished dump: one that a run did not finish shows no results.
        std::ofstream(file, std::ios::binary) << c.text << (*c.text ? "\r\n[END OF DUMPFILE]\r\n" : "");
        EXPECT_EQ(HasDesignResults(file.string()), c.design) << c.text;
    }
    {
        const fs::path file = dir / "Cut.pld";
        std::ofstream(file, std::ios::binary) << "header\r\n[PRELIMINARY DESIGN RESULTS]\r\n";
        EXPECT_FALSE(HasDesignResults(file.string()));
    }
    EXPECT_FALSE(HasDesignResults((dir / "missing.pld").string()));
}

// Save As copies the dump: the copy takes the answer of the dump it was made from, but only when
// that dump is as it was when it was read and the copy is as large; else the copy is read.
TEST(MenuState, ACopiedDumpTakesTheAnswerOfItsSourceOnlyWhileBothAgree)
{
    pylora::testing::TempDir dir;
    const fs::path from = dir / "From.pld", copy = dir / "Copy.pld";
    const std::string results = "header\r\n[PRELIMINARY DESIGN RESULTS]\r\n[END OF DUMPFILE]\r\n";
    const std::string none = "header\r\n[PRELIMINARY DESIGN RESULTZ]\r\n[END OF DUMPFILE]\r\n";
    std::ofstream(from, std::ios::binary) << results;
    ASSERT_TRUE(HasDesignResults(from.string()));
    fs::copy_file(from, copy);
    NoteDesignResultsCopy(from.string(), copy.string());
    EXPECT_TRUE(HasDesignResults(copy.string()));

    // Not the same size: no copy of it.
    ASSERT_TRUE(HasDesignResults(from.string()));
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << "header\r\n[END OF DUMPFILE]\r\n";
    NoteDesignResultsCopy(from.string(), copy.string());
    EXPECT_FALSE(HasDesignResults(copy.string()));

    // The source changed after it was read (to as many bytes): the copy of it is read.
    ASSERT_TRUE(HasDesignResults(from.string()));
    std::ofstream(from, std::ios::binary | std::ios::trunc) << none;
    fs::remove(copy);
    fs::copy_file(from, copy);
    NoteDesignResultsCopy(from.string(), copy.string());
    EXPECT_FALSE(HasDesignResults(copy.string()));
}

TEST(ProgramStartup, CreatesTheProcessObjectsAndFreesThemAgain)
{
    {
        TPLProgramStartup modules;
        EXPECT_TRUE(HasProjectSettings());
        EXPECT_TRUE(HasCompanyData());
        EXPECT_TRUE(HasGlobalReportSettings());
        EXPECT_NE(dynamic_cast<TPLProgramSettings*>(&ProgramSettings()), nullptr);
        EXPECT_TRUE(PlanarGeometryCreated());
        // A second start-up object while the first lives is refused.
        EXPECT_THROW(TPLProgramStartup(), std::exception);
        EXPECT_TRUE(HasProjectSettings());
    }
    EXPECT_FALSE(HasProjectSettings());
    EXPECT_FALSE(HasCompanyData());
    EXPECT_FALSE(HasGlobalReportSettings());
    EXPECT_FALSE(HasProgramSettings());
    EXPECT_FALSE(PlanarGeometryCreated());
}

namespace {

// The example with another trajectory interval.
std::string NewInput(const std::string& Input)
{
    std::string text = Input;
    const std::string from = "    0.50 : Trajectory interval [m]";
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), "    0.25 : Trajectory interval [m]");
    return text;
}

int killCountdown = 0;

// Ends the process at the countdown's file operation, as a kill there would.
int KillAtStep(TKFileStep, const fs::path&)
{
    if (--killCountdown == 0) ::_exit(9);
    return 0;
}

int faultCountdown = 0;

// A full disk at the countdown's file operation (a removal needs no room).
int FullDiskAtStep(TKFileStep Step, const fs::path&)
{
    if (Step == TKFileStep::Remove) return 0;
    return --faultCountdown == 0 ? ENOSPC : 0;
}

std::vector<std::string> HiddenIn(const fs::path& Folder)
{
    std::vector<std::string> hidden;
    for (const auto& e : fs::directory_iterator(Folder))
        if (e.path().filename().string()[0] == '.') hidden.push_back(e.path().filename().string());
    return hidden;
}

} // namespace

// Start beside the results of an earlier batch run, killed at each of its file operations in
// turn: once the project is opened again it holds the earlier results with their report, or the
// new results alone; never a report beside results of other input, never no dump.
TEST_F(ProjectRun, AStartKilledAtAnyStepLeavesTheEarlierSetOrTheNewOne)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    ASSERT_FALSE(core_.RunCalculation().Failed);
    ASSERT_TRUE(core_.CloseProject());
    const std::string oldInput = ReadAll(root_ / "Site.pli"), oldDump = ReadAll(root_ / "Site.pld");
    const std::string report = "-interval [m] : 0.50\r\n", log = "the earlier run's log\r\n";
    const std::string newInput = NewInput(oldInput);
    ASSERT_NE(newInput, oldInput);
    auto prepare = [&] {
        for (const auto& e : fs::directory_iterator(root_))
            fs::remove(e.path());
        WriteAll(root_ / "Site.pli", newInput);
        WriteAll(root_ / "Site.pld", oldDump);
        WriteAll(root_ / "Site.txt", report);
        WriteAll(root_ / "Site.log", log);
    };
    int earlier = 0, newer = 0;
    for (int step = 1; step < 200; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        prepare();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!core_.OpenProject((root_ / "Site.pli").string())) ::_exit(2);
            killCountdown = step;
            SetFileStepHook(KillAtStep);
            const TPLRunOutcome run = core_.RunCalculation();
            ::_exit(run.Failed ? 3 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2);
        ASSERT_NE(WEXITSTATUS(status), 3);
        // Opening the project again finishes or undoes what the kill left.
        ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
        ASSERT_TRUE(core_.CloseProject());
        ASSERT_TRUE(fs::exists(root_ / "Site.pld"));
        if (ReadAll(root_ / "Site.pld") == oldDump) {
            EXPECT_EQ(ReadAll(root_ / "Site.txt"), report);
            ++earlier;
        } else {
            EXPECT_TRUE(IsDumpFileComplete((root_ / "Site.pld").string()));
            EXPECT_NE(ReadAll(root_ / "Site.pld").find("0.25"), std::string::npos);
            EXPECT_FALSE(fs::exists(root_ / "Site.txt"));
            EXPECT_FALSE(fs::exists(root_ / "Site.log"));
            ++newer;
        }
        // (the run's own files under its hidden name go at the next run's start)
        std::vector<std::string> hidden = HiddenIn(root_);
        std::erase_if(hidden, [](const std::string& h) { return h.rfind(".~Site.run.", 0) == 0; });
        EXPECT_EQ(hidden, std::vector<std::string>{});
        if (WEXITSTATUS(status) == 0) break; // the run got through without reaching the step
    }
    EXPECT_GT(earlier, 0);
    EXPECT_GT(newer, 0);
}

// Save As of A onto the name of B, which has results and a report of its own, while A's
// companions include links (one out of the folder, to a secret): B gets A's input, A's regular
// companions and nothing of B's earlier results; no link is followed. A write that fails at any
// step (a full disk) leaves B as it was.
TEST_F(ProjectRun, SaveAsOntoAProjectWithResultsReplacesItsSetWholeAndFollowsNoLink)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    ASSERT_FALSE(core_.RunCalculation().Failed);
    fs::create_directory(root_ / "outside");
    WriteAll(root_ / "outside" / "secret", "secret");
    fs::create_symlink(root_ / "outside" / "secret", root_ / "Site.plr");
    fs::create_symlink(root_ / "outside" / "secret", root_ / "Site.plm");
    WriteAll(root_ / "Site.plp", "pile types");
    const std::map<std::string, std::string> b{{"B.pli", "b input"}, {"B.pls", "b settings"}, {"B.pld", "b dump"},
                                               {"B.pdf", "b report"}, {"B.txt", "b text"}, {"B.plr", "b plr"},
                                               {"B.plm", "b grid"}};
    auto prepareB = [&] {
        for (const auto& [name, text] : b)
            WriteAll(root_ / name, text);
    };
    auto bAsItWas = [&] {
        for (const auto& [name, text] : b)
            if (ReadAll(root_ / name) != text) return false;
        return HiddenIn(root_).empty();
    };
    // A full disk at each step of the save in turn.
    for (int step = 1;; ++step) {
        SCOPED_TRACE("full disk at step " + std::to_string(step));
        prepareB();
        faultCountdown = step;
        SetFileStepHook(FullDiskAtStep);
        const bool saved = core_.SaveProjectFileAs((root_ / "B").string());
        SetFileStepHook(nullptr);
        // Saved whole: no step failed, or one the save gets round (a link made a copy).
        if (saved) {
            EXPECT_GT(step, 1);
            break;
        }
        EXPECT_TRUE(bAsItWas());
        EXPECT_EQ(Globals().InputFileName, (root_ / "Site.pli").string());
    }
    EXPECT_EQ(Globals().InputFileName, (root_ / "B.pli").string());
    EXPECT_EQ(ReadAll(root_ / "B.pld"), ReadAll(root_ / "Site.pld"));
    EXPECT_EQ(ReadAll(root_ / "B.plp"), "pile types");
    for (const char* gone : {"B.pdf", "B.txt", "B.plr", "B.plm"})
        EXPECT_FALSE(fs::exists(root_ / gone)) << gone;
    EXPECT_EQ(ReadAll(root_ / "outside" / "secret"), "secret");
    EXPECT_EQ(HiddenIn(root_), std::vector<std::string>{});
}

// Save As on a file system that is full before the copies are through: B stays as it was.
TEST_F(ProjectRun, SaveAsOnAFullFileSystemLeavesTheTargetAsItWas)
{
    const fs::path mount = root_ / "small";
    fs::create_directory(mount);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A small file system of its own, seen by this process only.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=1m") != 0)
            ::_exit(77);
        fs::copy_file(root_ / "Site.pli", mount / "A.pli");
        if (!core_.OpenProject((mount / "A.pli").string())) ::_exit(2);
        // A dump that leaves too little room for its copy, and B's files beside it.
        {
            std::ofstream out(mount / "A.pld", std::ios::binary);
            out << std::string(600 * 1024, 'd');
        }
        WriteAll(mount / "B.pli", "b input");
        WriteAll(mount / "B.pld", "b dump");
        WriteAll(mount / "B.txt", "b text");
        const bool saved = core_.SaveProjectFileAs((mount / "B").string());
        const bool asItWas = ReadAll(mount / "B.pli") == "b input" && ReadAll(mount / "B.pld") == "b dump" &&
                             ReadAll(mount / "B.txt") == "b text" && HiddenIn(mount).empty();
        ::_exit(saved ? 3 : asItWas ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: saved on a full disk, 4: B changed or temporary files left";
}

// Names of any length up to the file system's limit, of several-byte letters, with dots, and two
// that differ in letter case only: Save As, Save and Start give each its own results, or refuse
// the clash and say so.
TEST_F(ProjectRun, ProjectsOfAnyNameAreSavedAndCalculated)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    std::string longest(251, 'n'), multibyte;
    while (multibyte.size() + 5 <= 251)
        multibyte += "\xc3\xa9\xe2\x82\xac";
    for (const std::string& name : {std::string("x"), std::string("a.b.c"), longest, multibyte}) {
        SCOPED_TRACE(std::to_string(name.size() + 4) + " bytes");
        ASSERT_TRUE(core_.SaveProjectFileAs((root_ / name).string()));
        ASSERT_TRUE(core_.SaveProjectFile());
        const TPLRunOutcome run = core_.RunCalculation();
        ASSERT_FALSE(run.Failed || run.Refused) << run.ErrorText;
        EXPECT_TRUE(IsDumpFileComplete((root_ / (name + ".pld")).string()));
        EXPECT_EQ(HiddenIn(root_), std::vector<std::string>{});
    }
    // "x.PLI" beside "x.pli": their results would be one set.
    ASSERT_TRUE(core_.CloseProject());
    fs::copy_file(root_ / "x.pli", root_ / "x.PLI");
    const std::string dump = ReadAll(root_ / "x.pld");
    ASSERT_TRUE(core_.OpenProject((root_ / "x.PLI").string()));
    const TPLRunOutcome refused = core_.RunCalculation();
    EXPECT_TRUE(refused.Refused);
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_EQ(ui_.Messages().back().Text, "The projects x.PLI and x.pli would share their results (x.pld): the "
                                          "project is not calculated. Rename one of them.");
    EXPECT_EQ(ReadAll(root_ / "x.pld"), dump);
}
