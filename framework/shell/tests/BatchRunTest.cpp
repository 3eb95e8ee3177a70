// Batch runs of the main window core: what each kind of argument calculates, the lines of
// Batch.log and the exit code.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ShellTestSupport.h"

namespace fs = std::filesystem;
using namespace shelltest;

namespace {

struct Scenario {
    const char* name;
    std::vector<std::string> args;      // "@" stands for the test folder
    std::function<void(const fs::path&)> setUp;
    int exitCode;
    std::vector<std::string> log;       // Batch.log in the test folder ("@" the folder); empty: none
    std::vector<std::string> calculated; // relative to the test folder, in order
    std::vector<std::string> failures;   // the lines for standard error ("@" the folder), in order
    int abortDuringFile = -1;
    bool calculationAsksAbort = true; // the calculation notices an abort itself (as the kernel does)
};

void Projects(const fs::path& Dir, std::initializer_list<const char*> Names)
{
    for (const char* n : Names) {
        fs::create_directories((Dir / n).parent_path());
        WriteProject(Dir / n, {std::string("name = ") + n});
    }
}

void Ini(const fs::path& File, const std::string& Body)
{
    std::ofstream(File, std::ios::binary) << "[Pylora batch processing]\r\n" << Body;
}

const Scenario kScenarios[] = {
    {"FolderSortedByName", {"/b", "@"}, [](const fs::path& d) { Projects(d, {"b.pli", "A.pli", "c.PLI", "x.txt"}); },
     0, {"Succeeded: A.pli", "Succeeded: b.pli", "Succeeded: c.PLI"}, {"A.pli", "b.pli", "c.PLI"}, {}},
    {"FolderWithoutProjects", {"/b", "@"}, [](const fs::path& d) { Projects(d, {"x.txt"}); }, -5,
     {"Could not find any file in folder @ with extension *.pli."}, {},
     {"Could not find any file in folder @ with extension *.pli."}},
    {"ArgumentNotFound", {"/b", "@/missing"}, nullptr, -5, {"The given batch file/folder @/missing could not be found."}, {},
     {"The given batch file/folder @/missing could not be found."}},
    // A settings file that is not there is no settings file: nothing to calculate, as the README says.
    {"SettingsFileMissing", {"/b", "@/gone.ini"}, nullptr, -5,
     {"The given batch file/folder @/gone.ini could not be found."}, {},
     {"The given batch file/folder @/gone.ini could not be found."}},
    {"OneFile", {"/b", "@/b.pli"}, [](const fs::path& d) { Projects(d, {"a.pli", "b.pli"}); }, 0, {"Succeeded: b.pli"},
     {"b.pli"}, {}},
    {"ReportOptionsTogether", {"/b", "/rt", "/rp", "@"}, [](const fs::path& d) { Projects(d, {"a.pli"}); }, -10,
     {"Error: Report options '/rt' and '/rp' cannot be used simultaneously. Please remove one of them."}, {},
     {"Error: Report options '/rt' and '/rp' cannot be used simultaneously. Please remove one of them."}},
    {"IniWithMissingPath", {"/b", "@/run.ini"}, [](const fs::path& d) { Ini(d / "run.ini", "path=" + (d / "gone").string() + "\r\n"); },
     -3, {"The path (@/gone) in the ini-file does not exist."}, {}, {"The path (@/gone) in the ini-file does not exist."}},
    {"IniWithoutPathOrInputFile", {"/b", "@/run.ini"}, [](const fs::path& d) { Ini(d / "run.ini", "filespec=*.pli\r\n"); },
     -5, {"The ini-file (@/run.ini) is not correct for use in this application."}, {},
     {"The ini-file (@/run.ini) is not correct for use in this application."}},
    {"IniWithInputFile", {"/b", "@/run.ini"},
     [](const fs::path& d) {
         Projects(d, {"sub/one.pli", "two.pli"});
         Ini(d / "run.ini", "InputFileName=" + (d / "sub/one.pli").string() + "\r\n");
     },
     0, {"Succeeded: one.pli"}, {"sub/one.pli"}, {}},
    // The default pattern of a settings file is "*.gbs": a folder of projects needs "filespec".
    {"IniDefaultPatternFindsNoProject", {"/b", "@/run.ini"},
     [](const fs::path& d) {
         Projects(d, {"a.pli"});
         Ini(d / "run.ini", "path=" + d.string() + "\r\n");
     },
     -5, {"Could not find any file in folder @ with extension *.gbs."}, {},
     {"Could not find any file in folder @ with extension *.gbs."}},
    {"IniRecursiveSortedByFullPath", {"/b", "@/run.ini"},
     [](const fs::path& d) {
         Projects(d, {"m.pli", "B/z.pli", "a/y.pli", ".hidden/h.pli", "a/deeper/x.pli"});
         Ini(d / "run.ini", "path=" + d.string() + "\r\nfilespec=*.pli\r\nrecursive=1\r\nprogressdialog=0\r\n");
     },
     0, {"Succeeded: a/deeper/x.pli", "Succeeded: a/y.pli", "Succeeded: B/z.pli", "Succeeded: m.pli"},
     {"a/deeper/x.pli", "a/y.pli", "B/z.pli", "m.pli"}, {}},
    // Only ".ini" in lower case makes a settings file; "run.INI" is an input file that cannot be read.
    {"UpperCaseIniIsAnInputFile", {"/b", "@/run.INI"}, [](const fs::path& d) { Ini(d / "run.INI", "path=.\r\n"); },
     -6, {"Failed: run.INI, see run.log"}, {}, {"Failed: run.INI: The input file can't be read because the required version information block [VERSION] is "
      "missing. The input file \"run.INI\" is not valid. It might be from another application or it is too old. "
      "When you want to read an old file you can use version 17.1 (if not available use 16.x) and save it with a "
      "different name."}},
    {"AbortDuringTheSecondOfFive", {"/b", "/p", "@"},
     [](const fs::path& d) { Projects(d, {"1.pli", "2.pli", "3.pli", "4.pli", "5.pli"}); }, -8,
     {"Succeeded: 1.pli", "Failed: 2.pli, see 2.log", "Batch calculation aborted by user"}, {"1.pli", "2.pli"},
     {"Failed: 2.pli, see 2.log", "Batch calculation aborted by user"}, 1},
    // An abort that no calculation asks about (Ctrl+C during a report, between two files) ends
    // the run after the current file as a failed one.
    {"AbortOutsideTheCalculation", {"/b", "@"}, [](const fs::path& d) { Projects(d, {"1.pli", "2.pli", "3.pli"}); },
     -8, {"Succeeded: 1.pli", "Batch calculation aborted by user"}, {"1.pli"}, {"Batch calculation aborted by user"},
     0, false},
};

std::string Expand(const std::string& Text, const fs::path& Dir)
{
    std::string s = Text;
    for (std::size_t p; (p = s.find('@')) != std::string::npos;)
        s.replace(p, 1, Dir.string());
    return s;
}

class BatchRun : public ::testing::TestWithParam<Scenario> {};

} // namespace

TEST_P(BatchRun, LogLinesExitCodeAndFilesCalculated)
{
    const Scenario& s = GetParam();
    Singletons singletons;
    pylora::testing::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    if (s.setUp) s.setUp(root);
    const fs::path saved = fs::current_path();
    fs::current_path(root);

    TKScriptedUserInterface ui;
    ui.SetInteractive(false);
    ui.AbortBatchDuringFile(s.abortDuringFile);
    TestCore core(ui);
    core.AskAbortWhileCalculating = s.abortDuringFile >= 0 && s.calculationAsksAbort;
    std::vector<std::string> args;
    for (const std::string& a : s.args)
        args.push_back(Expand(a, root));
    core.ParseCommandLine(TKCommandLine(args));
    core.RunBatchMode();
    fs::current_path(saved);

    EXPECT_EQ(core.ExitCode, s.exitCode);
    std::vector<std::string> expected;
    for (const std::string& l : s.log)
        expected.push_back(Expand(l, root));
    if (expected.empty()) {
        EXPECT_FALSE(fs::exists(root / "Batch.log"));
    } else {
        ASSERT_TRUE(fs::exists(root / "Batch.log"));
        EXPECT_EQ(ReadTextLines((root / "Batch.log").string()), expected);
    }
    std::vector<std::string> calculated;
    for (const std::string& f : core.Calculated)
        calculated.push_back(fs::path(f).lexically_relative(root).generic_string());
    EXPECT_EQ(calculated, s.calculated);
    // Every failure once on standard error, naming its cause.
    std::vector<std::string> failures, reported;
    for (const std::string& l : s.failures)
        failures.push_back(Expand(l, root));
    for (const TKUIRequest& r : ui.RequestsOf(TKUIRequestKind::BatchFailure))
        reported.push_back(r.Text);
    EXPECT_EQ(reported, failures);
    EXPECT_FALSE(core.ProjectOpen);
    EXPECT_EQ(fs::current_path(), saved);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BatchRun, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// A read-only batch folder (no write bit: read-only for root as well) is refused; nothing is
// written outside it, so no Batch.log is written at all and the current folder's own stays as it
// was. The line reaches standard error.
TEST(BatchRunFolder, AReadOnlyFolderWritesNoBatchLogAnywhere)
{
    Singletons singletons;
    pylora::testing::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    Projects(root / "ro", {"a.pli"});
    { std::ofstream(root / "Batch.log") << "mine\r\n"; }
    fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    const fs::path saved = fs::current_path();
    fs::current_path(root);
    TKScriptedUserInterface ui;
    TestCore core(ui);
    core.ParseCommandLine(TKCommandLine({"/b", (root / "ro").string()}));
    core.RunBatchMode();
    fs::current_path(saved);
    fs::permissions(root / "ro", fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(core.ExitCode, -4);
    EXPECT_EQ(ReadTextLines((root / "Batch.log").string()), (std::vector<std::string>{"mine"}));
    EXPECT_FALSE(fs::exists(root / "ro" / "Batch.log"));
    EXPECT_FALSE(fs::exists(root / "ro" / "a.pld"));
    const auto failures = ui.RequestsOf(TKUIRequestKind::BatchFailure);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Text, "The given batch folder \"" + (root / "ro").string() + "\" is read only.");
}

TEST(BatchRunFolder, BatchWithoutArgumentAndNoFolderChosenEndsWithoutLog)
{
    Singletons singletons;
    pylora::testing::TempDir dir;
    const fs::path saved = fs::current_path();
    fs::current_path(dir.path());
    TKScriptedUserInterface ui;
    TestCore core(ui);
    core.ParseCommandLine(TKCommandLine({"/b"}));
    core.RunBatchMode();
    fs::current_path(saved);
    EXPECT_EQ(core.ExitCode, 0);
    EXPECT_FALSE(core.IsBatchProcessing());
    EXPECT_FALSE(fs::exists(dir / "Batch.log"));
}

TEST(BatchRunFolder, ASettingsFileGoneWhenReadGivesMinusOne)
{
    Singletons singletons;
    pylora::testing::TempDir dir;
    TKScriptedUserInterface ui;
    TestCore core(ui);
    std::string logFolder;
    core.RunBatchIniFile((dir / "gone.ini").string(), logFolder);
    // Nothing is read, so the file cannot be used either: the last code set wins.
    EXPECT_EQ(core.BatchLog.Lines,
              (std::vector<std::string>{"The ini-file (" + (dir / "gone.ini").string() +
                                        ") is not correct for use in this application."}));
    EXPECT_EQ(core.ExitCode, -5);
    core.ExitCode = 0;
    std::string path, logFile, filespec, input;
    core.ReadBatchSettings((dir / "gone.ini").string(), path, logFile, filespec, input);
    EXPECT_EQ(core.ExitCode, -1);
}

namespace {

// A batch run over Dir with Args before it; the core, its user interface and its batch log lines.
struct FolderRun {
    TKScriptedUserInterface ui;
    std::unique_ptr<TestCore> core;
    std::vector<std::string> log;
    std::vector<std::string> failures;

    FolderRun(const fs::path& Dir, std::vector<std::string> Args)
    {
        ui.SetInteractive(false);
        core = std::make_unique<TestCore>(ui);
        Args.push_back(Dir.string());
        const fs::path saved = fs::current_path();
        core->ParseCommandLine(TKCommandLine(Args));
        core->RunBatchMode();
        fs::current_path(saved);
        // This run's lines: those after the earlier runs' (which end with an empty line).
        if (fs::is_regular_file(Dir / "Batch.log")) log = ReadTextLines((Dir / "Batch.log").string());
        const auto blank = std::find(log.rbegin(), log.rend(), std::string());
        if (blank != log.rend()) log.erase(log.begin(), blank.base());
        for (const TKUIRequest& r : ui.RequestsOf(TKUIRequestKind::BatchFailure))
            failures.push_back(r.Text);
    }
};

} // namespace

TEST(BatchRunFolder, AFileTheRunMayNotReplaceFailsAndStaysAsItWas)
{
    // A results dump that is a folder stands for every file the run may not replace (read-only
    // files bind only a user who is not root; the batch program's cases run as one).
    Singletons singletons;
    pylora::testing::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    Projects(root, {"a.pli", "r.pli"});
    fs::create_directory(root / "r.pld");
    FolderRun run(root, {"/b"});
    EXPECT_EQ(run.core->ExitCode, -8);
    EXPECT_EQ(run.log, (std::vector<std::string>{"Succeeded: a.pli", "Failed: r.pli, see r.log"}));
    const std::string reason =
        "The folder \"r.pld\" stands where a results file belongs and is not replaced: the project is not calculated.";
    EXPECT_EQ(run.failures, (std::vector<std::string>{"Failed: r.pli: " + reason}));
    EXPECT_EQ(run.core->Calculated, (std::vector<std::string>{(root / "a.pli").string()}));
    EXPECT_TRUE(fs::is_directory(root / "r.pld"));
    const std::vector<std::string> lines = ReadTextLines((root / "r.log").string());
    EXPECT_NE(std::find(lines.begin(), lines.end(), reason), lines.end());

    // Its log protected too: the reason goes into the batch log.
    fs::remove(root / "r.log");
    fs::create_directory(root / "r.log");
    FolderRun again(root, {"/b"});
    const std::string both = "The folders \"r.pld\", \"r.log\" stand where results files belong and are not "
                             "replaced: the project is not calculated.";
    EXPECT_EQ(again.log, (std::vector<std::string>{"Succeeded: a.pli", "Failed: r.pli",
                                                   "Could not write the following error to r.log:", both}));
    EXPECT_EQ(again.failures, (std::vector<std::string>{"Failed: r.pli: " + both}));
}

// A run whose verdicts cannot be written (here Batch.log's name is taken by a folder; a full disk
// does the same) has failed, though every project succeeded: exit code -4, the cause told.
TEST(BatchRunFolder, ABatchLogThatCannotBeWrittenFailsTheRun)
{
    Singletons singletons;
    pylora::testing::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    Projects(root, {"a.pli"});
    fs::create_directory(root / "Batch.log");
    FolderRun run(root, {"/b"});
    EXPECT_EQ(run.core->ExitCode, -4);
    EXPECT_EQ(run.core->Calculated, (std::vector<std::string>{(root / "a.pli").string()}));
    const auto errors = run.ui.RequestsOf(TKUIRequestKind::Message);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().Text.find("Batch.log"), std::string::npos) << errors.back().Text;
}

TEST(BatchRunFolder, AFailedFileLosesItsEarlierResultsAndItsLogSaysSo)
{
    Singletons singletons;
    pylora::testing::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    // A project (its version block) that cannot be read.
    std::ofstream(root / "bad.pli") << "[VERSION]\r\nPylora=3\r\n[END OF VERSION]\r\n\r\nno project\r\n";
    for (const char* ext : {".pld", ".plo", ".plr", ".pdf", ".txt"})
        std::ofstream(root / (std::string("bad") + ext)) << "earlier\r\n";
    Projects(root, {"good.pli"});
    std::ofstream(root / "good.pdf") << "earlier\r\n";
    FolderRun run(root, {"/b", "/rp"});
    EXPECT_EQ(run.core->ExitCode, -6);
    // The reports of both kinds go: a text report of an earlier run stands beside no failure.
    for (const char* ext : {".pld", ".plo", ".plr", ".pdf", ".txt"})
        EXPECT_FALSE(fs::exists(root / (std::string("bad") + ext))) << ext;
    EXPECT_TRUE(fs::exists(root / "good.pdf")); // a file that did not fail keeps its results
    const std::vector<std::string> lines = ReadTextLines((root / "bad.log").string());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "The earlier results of this project were removed: bad.pld, bad.plo, bad.plr, bad.txt, "
                        "bad.pdf."),
              lines.end());
}
