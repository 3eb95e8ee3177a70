// The roads on which a project's files could be lost to another's: inputs of one base name in a
// batch folder, a file that is no project, the Start Batch dialog, an open, an import, a name that
// differs in letter case only, a killed run's hidden files and an exported report. Each test
// keeps the other project's files and compares them byte for byte.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "MKGlobals.h"
#include "MKProjectFiles.h"
#include "MKScriptedUserInterface.h"
#include "PLCalculationControl.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

using pylora::testing::ExampleFile;
using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

namespace fs = std::filesystem;

namespace {


using TFolderFiles = std::map<std::string, std::string>;

// Every file of Folder whose name starts with Stem, with its bytes.
TFolderFiles FilesOf(const fs::path& Folder, const std::string& Stem)
{
    TFolderFiles files;
    for (const auto& e : fs::directory_iterator(Folder)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.rfind(Stem, 0) == 0) files[name] = ReadAll(e.path());
    }
    return files;
}

// A core whose Start Batch dialog answers with a folder.
class TDialogBatchCore : public TPLMainFormCore {
public:
    using TPLMainFormCore::TPLMainFormCore;
    bool AskBatchFolder(std::string& Folder, bool& Recursive) override
    {
        if (Answer.empty()) return false;
        Folder = Answer;
        Recursive = false;
        Answer.clear();
        return true;
    }
    std::string Answer;
};

class ProjectFileRoads : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::canonical(dir_.path());
        saved_ = fs::current_path();
        ui_.SetInteractive(false);
    }
    void TearDown() override
    {
        fs::current_path(saved_);
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
    }
    int Run(std::vector<std::string> Args, const std::string& DialogFolder = std::string())
    {
        TDialogBatchCore core(ui_);
        core.KernelLibraryPath = PYLORA_STANDIN_KERNEL;
        core.Answer = DialogFolder;
        core.ParseCommandLine(TKCommandLine(std::move(Args)));
        core.RunBatchMode();
        lastBatchLog_ = core.BatchLog.Lines;
        fs::current_path(saved_);
        return core.ExitCode;
    }
    // A.pli calculated with both reports and a log beside it.
    void CalculatedProject(const fs::path& Folder, const std::string& Name = "A")
    {
        fs::create_directories(Folder);
        fs::copy_file(ExampleFile("BearingPiles.pli"), Folder / (Name + ".pli"));
        ASSERT_EQ(Run({"/b", "/rp", (Folder / (Name + ".pli")).string()}), 0);
        ASSERT_EQ(Run({"/b", "/rt", (Folder / (Name + ".pli")).string()}), 0);
        WriteAll(Folder / (Name + ".log"), "The user's notes of the last run\r\n");
        ASSERT_TRUE(fs::exists(Folder / (Name + ".pdf")));
        ASSERT_TRUE(fs::exists(Folder / (Name + ".txt")));
    }
    bool Logged(const std::string& Line) const
    {
        return std::find(lastBatchLog_.begin(), lastBatchLog_.end(), Line) != lastBatchLog_.end();
    }

    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    fs::path root_, saved_;
    TKScriptedUserInterface ui_;
    std::vector<std::string> lastBatchLog_;
};

} // namespace

// An input whose results would be another input's (the same base name with another extension or
// letter case) is refused before anything is read or removed, and the line names both; the
// project's own set stands byte for byte. A file without a version block removes nothing.
TEST_F(ProjectFileRoads, InputsOfOneBaseNameAreRefusedAndNoProjectRemovesNothing)
{
    const fs::path p = root_ / "p";
    CalculatedProject(p);
    const TFolderFiles before = FilesOf(p, "A");
    const auto clash = [](const std::string& Input, const std::string& Other) {
        return "Failed: " + Input + ": The projects " + Input + " and " + Other +
               " would share their results (A.log" +
               "): the project is not calculated. Rename one of them.";
    };
    struct Case {
        const char* What;
        std::vector<std::string> Args;
        std::vector<std::string> Lines;
        std::function<void()> Setup, Undo;
    } cases[] = {
        {"a batch file beside the project, the default pattern",
         {"/b", (root_ / "run.ini").string()},
         {clash("A.gbs", "A.pli")},
         [&] {
             fs::copy_file(ExampleFile("TensionPiles.pli"), p / "A.gbs");
             WriteAll(root_ / "run.ini", "[Pylora batch processing]\r\npath=" + p.string() + "\r\nprogressdialog=0\r\n");
         },
         [&] { fs::remove(p / "A.gbs"); }},
        {"every file of the base name, a copy among them",
         {"/b", "/rp", (root_ / "run.ini").string()},
         {clash("A.pli", "A.zzz"), clash("A.zzz", "A.pli"), clash("A.pdf", "A.pli"), clash("A.txt", "A.pli"),
          clash("A.pld", "A.pli"), clash("A.log", "A.pli")},
         [&] {
             fs::copy_file(ExampleFile("BearingPiles.pli"), p / "A.zzz");
             WriteAll(root_ / "run.ini",
                       "[Pylora batch processing]\r\npath=" + p.string() + "\r\nfilespec=A.*\r\nprogressdialog=0\r\n");
         },
         [&] { fs::remove(p / "A.zzz"); }},
        {"a report named as the input", {"/b", "/rp", (p / "A.txt").string()}, {clash("A.txt", "A.pli")}, [] {}, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Setup();
        const TFolderFiles with = FilesOf(p, "A");
        EXPECT_EQ(Run(c.Args), -8);
        for (const std::string& line : c.Lines)
            EXPECT_TRUE(Logged(line)) << line << "\n" << ::testing::PrintToString(lastBatchLog_);
        EXPECT_EQ(FilesOf(p, "A"), with);
        c.Undo();
        EXPECT_EQ(FilesOf(p, "A"), before);
    }

    // A report, a dump and a log without their project: no project, nothing of theirs goes.
    fs::create_directory(root_ / "q");
    for (const char* ext : {".pld", ".pdf", ".txt"})
        fs::copy_file(p / (std::string("A") + ext), root_ / "q" / (std::string("B") + ext));
    const TFolderFiles orphans = FilesOf(root_ / "q", "B.p");
    EXPECT_NE(Run({"/b", "/rp", (root_ / "q" / "B.txt").string()}), 0);
    EXPECT_EQ(FilesOf(root_ / "q", "B.p"), orphans);
    EXPECT_EQ(ReadAll(root_ / "q" / "B.txt"), before.at("A.txt"));
}

// The Start Batch dialog takes the batch's one road: the projects are calculated as they stand,
// not saved (no new header, no settings file), and a report of the same input stays.
TEST_F(ProjectFileRoads, TheStartBatchDialogLeavesTheProjectsAsTheyAre)
{
    const fs::path p = root_ / "p";
    fs::create_directory(p);
    fs::copy_file(ExampleFile("BearingPiles.pli"), p / "A.pli");
    ASSERT_EQ(Run({"/b", "/rt", p.string()}), 0);
    const std::string input = ReadAll(p / "A.pli"), report = ReadAll(p / "A.txt");
    EXPECT_EQ(Run({"/b"}, p.string()), 0) << ::testing::PrintToString(lastBatchLog_);
    EXPECT_TRUE(Logged("Succeeded: A.pli")) << ::testing::PrintToString(lastBatchLog_);
    EXPECT_EQ(ReadAll(p / "A.pli"), input);
    EXPECT_FALSE(fs::exists(p / "A.pls"));
    EXPECT_EQ(ReadAll(p / "A.txt"), report);
}

// The desktop: an open keeps the log of the results it opens and takes away the hidden files of a
// run killed before its commit; opening a CPT file beside a calculated project of its name (a new
// project, unsaved) touches none of that project's files; a project is not saved over a name
// that differs from another's in letter case only.
TEST_F(ProjectFileRoads, AnOpenAnImportAndACaseOnlyNameLeaveTheOtherProjectsFiles)
{
    const fs::path p = root_ / "p";
    CalculatedProject(p);
    const TFolderFiles before = FilesOf(p, "A");
    ui_.SetInteractive(true);
    {
        // A Start killed before its commit left its hidden files.
        const TKProjectFiles files((p / "A.pli").string());
        for (const fs::path& f : files.RunFiles())
            WriteAll(f, "half a run\r\n");
        TPLMainFormCore core(ui_);
        ASSERT_TRUE(core.OpenProject((p / "A.pli").string())) << ::testing::PrintToString(ui_.Messages());
        EXPECT_EQ(FilesOf(p, "A"), before);
        for (const fs::path& f : files.RunFiles())
            EXPECT_FALSE(fs::exists(f)) << f;
        EXPECT_TRUE(core.CloseProject());
    }
    {
        fs::copy_file(pylora::testing::SourceDir() / "program" / "tests" / "data" / "three.cpt", p / "A.cpt");
        TPLMainFormCore core(ui_);
        ASSERT_TRUE(core.OpenProject((p / "A.cpt").string())) << ::testing::PrintToString(ui_.Messages());
        EXPECT_TRUE(Globals().IsNewFile);
        fs::remove(p / "A.cpt");
        EXPECT_EQ(FilesOf(p, "A"), before);
        ui_.ScriptAnswer(TKAnswer::No); // not saved
        EXPECT_TRUE(core.CloseProject());
        EXPECT_EQ(FilesOf(p, "A"), before);
    }
    {
        // Save As "a.pli" beside "A.pli", and a save of "A.pli" beside "A.PLI": refused, named.
        TPLMainFormCore core(ui_);
        ASSERT_TRUE(core.OpenProject((p / "A.pli").string()));
        ui_.Clear();
        EXPECT_FALSE(core.SaveProjectFileAs((p / "a.pli").string()));
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_EQ(ui_.Messages()[0].Text, "The projects a.pli and A.pli would share their results (a.pld): the "
                                          "project is not saved. Rename one of them.");
        EXPECT_FALSE(fs::exists(p / "a.pli"));
        EXPECT_EQ(Globals().InputFileName, (p / "A.pli").string());
        fs::copy_file(ExampleFile("TensionPiles.pli"), p / "A.PLI");
        WriteAll(p / "A.pls", "[Report]\r\n");
        const TFolderFiles withOther = FilesOf(p, "A");
        Globals().SetModified(true);
        EXPECT_THROW(core.SaveProject(), std::exception);
        EXPECT_EQ(FilesOf(p, "A"), withOther);
    }
}

// A Start of a preliminary design that runs takes the kernel's stale "TestKof.txt" away; one
// that its checks refuse leaves it. A run says which reports of the earlier results went, and
// the export proposes a name that the run does not take.
TEST_F(ProjectFileRoads, AStartThatRunsRemovesTestKofAndSaysWhichReportsWent)
{
    const fs::path p = root_ / "p";
    CalculatedProject(p);
    ui_.SetInteractive(true);
    TPLMainFormCore core(ui_);
    core.KernelLibraryPath = PYLORA_STANDIN_KERNEL;
    ASSERT_TRUE(core.OpenProject((p / "A.pli").string()));
    core.Project()->MainCalculationType = 0;
    WriteAll(p / "TestKof.txt", "stale");
    ui_.Clear();
    const TPLRunOutcome run = core.RunCalculation();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    EXPECT_FALSE(fs::exists(p / "TestKof.txt"));
    // Both reports were of the earlier results: the run says so, naming them.
    ASSERT_EQ(ui_.Messages().size(), 1u) << ::testing::PrintToString(ui_.Texts());
    EXPECT_EQ(ui_.Messages()[0].Text, "The reports A.txt and A.pdf were removed: they were made of the earlier "
                                      "results of this project, which this calculation replaced. Export the "
                                      "report again to keep one of the new results.");
    // Refused by its checks (an interval of 0): the file stays.
    WriteAll(p / "TestKof.txt", "stale");
    core.Project()->CalcControl->TrajectoryInterval = 0;
    const TPLRunOutcome refused = core.RunCalculation();
    EXPECT_TRUE(refused.Failed || refused.Refused);
    EXPECT_EQ(ReadAll(p / "TestKof.txt"), "stale");
    EXPECT_EQ(ExportProposalFor(p / "A.pli"), p / "A report");
}
