// The project file commands of the main window core as a user goes through them: open, edit,
// edit back, save, save as, close with the question, recent files, outdated results.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MKIniFile.h"
#include "ShellTestSupport.h"

namespace fs = std::filesystem;
using namespace shelltest;

namespace {

class ProjectCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = fs::current_path();
        fs::current_path(dir_.path());
        WriteProject(dir_ / "Site.pli", {"a = 1", "b = 2"});
    }
    void TearDown() override { fs::current_path(saved_); }

    // A results dump whose echo is the given project lines.
    void WriteDump(const std::vector<std::string>& Echo, bool EndMarker)
    {
        TKTextWriter F = TKTextWriter::CreateFile(dir_ / "Site.pld");
        WriteFileHeader(F, "Site.pld", "PYLORA DUMP FILE", "", "Pylora", "1.0.0.1");
        F.WriteLine("[DUMPFILE]");
        F.WriteLine("[VERSION]");
        F.WriteLine("Test=1");
        F.WriteLine("[END OF VERSION]");
        F.WriteLine("[INPUT DATA]");
        for (const std::string& l : Echo)
            F.WriteLine(l);
        if (EndMarker) F.WriteLine("[END OF INPUT DATA]");
        F.WriteLine("[RESULTS]");
        F.WriteLine("[END OF DUMPFILE]");
        F.Commit();
    }

    Singletons singletons_;
    pylora::testing::TempDir dir_;
    fs::path saved_;
    TKScriptedUserInterface ui_;
};

} // namespace

TEST_F(ProjectCommands, AValueTypedAndTypedBackLeavesTheProjectUnmodified)
{
    TestCore core(ui_);
    ASSERT_TRUE(core.OpenProject("Site.pli"));
    EXPECT_EQ(core.Data, (std::vector<std::string>{"a = 1", "b = 2"}));
    EXPECT_FALSE(core.IsProjectModified());
    core.Data[0] = "a = 7";
    EXPECT_TRUE(core.IsProjectModified());
    core.Data[0] = "a = 1";
    EXPECT_FALSE(core.IsProjectModified());
    EXPECT_TRUE(core.CloseProject());
    EXPECT_TRUE(ui_.Questions().empty()); // nothing to save, nothing asked
}

TEST_F(ProjectCommands, TheSaveQuestionOnCloseSavesDropsOrCancels)
{
    TestCore core(ui_);
    ASSERT_TRUE(core.OpenProject("Site.pli"));
    core.Data.push_back("c = 3");
    ui_.ScriptAnswer(TKAnswer::Cancel);
    EXPECT_FALSE(core.CloseProject());
    EXPECT_TRUE(core.ProjectOpen);
    ui_.ScriptAnswer(TKAnswer::Yes);
    EXPECT_TRUE(core.CloseProject());
    ASSERT_EQ(ui_.Questions().size(), 2u);
    EXPECT_EQ(ui_.Questions()[0].Text, "Save changes to \"Site\"?");
    EXPECT_NE(ReadAll(dir_ / "Site.pli").find("c = 3"), std::string::npos);

    ASSERT_TRUE(core.OpenProject("Site.pli"));
    core.Data.push_back("d = 4");
    ui_.ScriptAnswer(TKAnswer::No);
    EXPECT_TRUE(core.CloseProject());
    EXPECT_EQ(ReadAll(dir_ / "Site.pli").find("d = 4"), std::string::npos);
    EXPECT_EQ(ui_.UnscriptedQuestions(), 0);
}

namespace {

// A core whose window refuses while Refuse is set (a page holding a value out of range).
class TRefusingWindowCore : public TestCore {
public:
    using TestCore::TestCore;
    bool Refuse = false;
    int Asked = 0;
    bool CommitChildEdits() override
    {
        ++Asked;
        return !Refuse;
    }
};

} // namespace

// Every road of the core that closes or replaces the project asks the window's gate first; a
// refusal keeps the project open and unsaved, and asks no question.
TEST_F(ProjectCommands, AWindowThatRefusesKeepsTheProjectThroughCloseNewOpenAndCalculate)
{
    WriteProject(dir_ / "Other.pli", {"z = 9"});
    struct Case {
        const char* Name;
        std::function<bool(TRefusingWindowCore&)> Run;
    };
    const Case cases[] = {
        {"CloseProject", [](TRefusingWindowCore& C) { return C.CloseProject(); }},
        {"FileNew", [](TRefusingWindowCore& C) { return C.FileNew(); }},
        {"OpenProject", [](TRefusingWindowCore& C) { return C.OpenProject("Other.pli"); }},
        {"PrepareCalculation", [](TRefusingWindowCore& C) { return C.PrepareCalculation(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRefusingWindowCore core(ui_);
        ASSERT_TRUE(core.OpenProject("Site.pli"));
        core.Data.push_back("c = 3");
        const std::string file = ReadAll(dir_ / "Site.pli");
        core.Refuse = true;
        core.Asked = 0;
        EXPECT_FALSE(c.Run(core));
        EXPECT_GE(core.Asked, 1);
        EXPECT_TRUE(core.ProjectOpen);
        EXPECT_EQ(fs::path(Globals().InputFileName).filename(), "Site.pli");
        EXPECT_EQ(core.Data.back(), "c = 3");
        EXPECT_EQ(ReadAll(dir_ / "Site.pli"), file);
        EXPECT_TRUE(ui_.Questions().empty());
        // Once the window stores, the command goes on (to its save question, answered No).
        core.Refuse = false;
        ui_.ScriptAnswer(TKAnswer::No);
        EXPECT_TRUE(c.Run(core));
        ui_.Clear();
    }
}

TEST_F(ProjectCommands, ResultsAreOutdatedWhenTheEchoDiffersOrIsCutOrMissing)
{
    TestCore core(ui_);
    ASSERT_TRUE(core.OpenProject("Site.pli"));
    EXPECT_TRUE(core.AreResultsOutdated()); // no results file
    WriteDump({"a = 1", "b = 2"}, true);
    EXPECT_FALSE(core.AreResultsOutdated());
    core.Data[1] = "b = 5";
    EXPECT_TRUE(core.AreResultsOutdated());
    core.Data[1] = "b = 2";
    WriteDump({"a = 1", "b = 2"}, false);
    EXPECT_TRUE(core.AreResultsOutdated());
    // The outdated question: No keeps the user from the results.
    ui_.ScriptAnswer(TKAnswer::No);
    EXPECT_FALSE(core.ConfirmOutdatedResults());
    EXPECT_EQ(ui_.Questions().back().Text,
              "The input data has been changed and a recalculation may be needed. Do you want to continue?");
}

// The input echo is read line by line and the results after it are not: a dump with a sparse
// gigabyte of results is told current after a few KB are read, and again as often as asked; a
// change of the input or of the dump is seen.
TEST_F(ProjectCommands, TheEchoIsComparedWithoutReadingTheResults)
{
    auto bytesRead = [] {
        std::ifstream io("/proc/self/io");
        std::string key;
        std::uint64_t value = 0;
        while (io >> key >> value)
            if (key == "rchar:") return value;
        return std::uint64_t(0);
    };
    TestCore core(ui_);
    ASSERT_TRUE(core.OpenProject("Site.pli"));
    WriteDump({"a = 1", "b = 2"}, true);
    fs::resize_file(dir_ / "Site.pld", std::uint64_t(1) << 30);
    const std::uint64_t before = bytesRead();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(core.AreResultsOutdated());
    EXPECT_LT(bytesRead() - before, std::uint64_t(1) << 20);
    core.Data[1] = "b = 5";
    EXPECT_TRUE(core.AreResultsOutdated());
    core.Data[1] = "b = 2";
    EXPECT_FALSE(core.AreResultsOutdated());
    WriteDump({"a = 1", "b = 3"}, true);
    EXPECT_TRUE(core.AreResultsOutdated());
    // An echo cut by a line longer than any the writer writes is no echo of this input.
    WriteDump({"a = 1", std::string(100000, 'b')}, true);
    EXPECT_TRUE(core.AreResultsOutdated());
}

TEST_F(ProjectCommands, NewProjectsTakeTheFirstFreeNumberAndSaveRunsSaveAs)
{
    WriteProject(dir_ / "Project1.pli", {});
    WriteProject(dir_ / "Project2.pli", {});
    struct AskingCore : TestCore {
        using TestCore::TestCore;
        std::string answer;
        std::string AskSaveFileName(const std::string&) override { return answer; }
    } core(ui_);
    ASSERT_TRUE(core.FileNew());
    EXPECT_EQ(Globals().InputFileName, "Project3.pli");
    core.Data = {"x = 1"};
    core.answer = (dir_ / "Named").string(); // the extension is added
    EXPECT_TRUE(core.SaveProjectFile());
    EXPECT_EQ(Globals().InputFileName, (dir_ / "Named.pli").string());
    EXPECT_TRUE(fs::exists(dir_ / "Named.pli"));
    EXPECT_TRUE(fs::exists(dir_ / "Named.pls"));
    EXPECT_FALSE(fs::exists(dir_ / "Project3.pli"));
    EXPECT_FALSE(core.IsProjectModified());
    EXPECT_EQ(core.RecentFiles.front(), (dir_ / "Named.pli").string());
}

TEST_F(ProjectCommands, SaveAsThatCannotWriteReturnsFalseAndKeepsTheOldName)
{
    struct FailingCore : TestCore {
        using TestCore::TestCore;
        bool full = false;
        bool WriteInputFile() override
        {
            if (full) throw Exception("disk full");
            return TestCore::WriteInputFile();
        }
    } core(ui_);
    ASSERT_TRUE(core.OpenProject("Site.pli"));
    core.full = true;
    const std::string before = Globals().InputFileName;
    EXPECT_FALSE(core.SaveProjectFileAs((dir_ / "Other.pli").string()));
    EXPECT_EQ(Globals().InputFileName, before);
    EXPECT_FALSE(fs::exists(dir_ / "Other.pli"));
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_EQ(ui_.Messages().back().Text, "disk full");
}

TEST_F(ProjectCommands, SaveInPlaceIsRefusedForAProtectedCompanionFile)
{
    TestCore core(ui_);
    ASSERT_TRUE(core.OpenProject("Site.pli"));
    EXPECT_TRUE(core.CanSaveInPlace());
    { std::ofstream(dir_ / "Site.plo") << "x"; }
    fs::permissions(dir_ / "Site.plo", fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_FALSE(core.CanSaveInPlace());
}

TEST_F(ProjectCommands, ReplaceQuestionForTheFileThenForItsSettingsFile)
{
    TestCore core(ui_);
    { std::ofstream(dir_ / "Other.pls") << "[Frame]"; }
    ui_.ScriptAnswer(TKAnswer::No);
    EXPECT_FALSE(core.ConfirmOverwrite((dir_ / "Other").string()));
    EXPECT_EQ(ui_.Questions().back().Text, (dir_ / "Other.pls").string() + " already exists. Do you want to replace it?");
    ui_.ScriptAnswer(TKAnswer::Yes);
    EXPECT_TRUE(core.ConfirmOverwrite((dir_ / "Site.pli").string()));
    EXPECT_EQ(ui_.Questions().back().Text, (dir_ / "Site.pli").string() + " already exists. Do you want to replace it?");
    EXPECT_TRUE(core.ConfirmOverwrite((dir_ / "Free.pli").string()));
    EXPECT_EQ(ui_.Questions().size(), 2u);
}

TEST_F(ProjectCommands, RecentFiles)
{
    TestCore core(ui_);
    std::vector<std::string> files;
    for (int i = 1; i <= 6; ++i) {
        files.push_back((dir_ / ("P" + std::to_string(i) + ".pli")).string());
        WriteProject(files.back(), {});
        core.AddRecentFile(files.back());
    }
    // A sixth drops the oldest.
    EXPECT_EQ(core.RecentFiles, (std::vector<std::string>{files[5], files[4], files[3], files[2], files[1]}));
    // A file already in the list moves to the top without a duplicate (letter case ignored).
    core.AddRecentFile(files[2]);
    EXPECT_EQ(core.RecentFiles, (std::vector<std::string>{files[2], files[5], files[4], files[3], files[1]}));
    // A file that is gone drops out when the File menu opens; five entries stay.
    fs::remove(files[4]);
    core.PruneRecentFiles();
    EXPECT_EQ(core.RecentFiles, (std::vector<std::string>{files[2], files[5], files[3], files[1], ""}));
    EXPECT_EQ(core.RecentFileCaptions()[0], "&1 " + files[2]);
    EXPECT_EQ(core.RecentFileCaptions()[4], "");
    // A missing file is not added; stored and loaded through the settings store.
    core.AddRecentFile((dir_ / "none.pli").string());
    EXPECT_EQ(core.RecentFiles.front(), files[2]);
    core.SaveRecentFiles();
    TestCore other(ui_);
    other.LoadRecentFiles();
    EXPECT_EQ(other.RecentFiles, core.RecentFiles);
}

TEST_F(ProjectCommands, CompanionExtensionsAndBatchFlag)
{
    TestCore core(ui_);
    EXPECT_EQ(core.CompanionExtensions(), (std::vector<std::string>{".log", ".plo", ".pli"}));
    core.AddCompanionExtension(".CPT");
    core.AddCompanionExtension(".plr");
    core.AddCompanionExtension(".toolong");
    core.AddCompanionExtension(".1ab");
    core.AddCompanionExtension(".LOG");
    EXPECT_EQ(core.CompanionExtensions(), (std::vector<std::string>{".log", ".plr", ".cpt", ".plo", ".pli"}));
    EXPECT_TRUE(core.IsCompanionFile("x.PLR"));
    EXPECT_FALSE(core.IsCompanionFile("x.txt"));
    EXPECT_THROW(core.SetBatchProcessing(true), EKMainFormException);
    core.ParseCommandLine(TKCommandLine({"/b", "folder"}));
    EXPECT_TRUE(core.IsBatchProcessing());
    EXPECT_FALSE(core.SaveBeforeCalculationAllowed);
    core.SetBatchProcessing(false);
    EXPECT_FALSE(core.IsBatchProcessing());
}
