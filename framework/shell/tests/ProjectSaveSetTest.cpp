// Save and Save As replace the project's input file and its settings file together: a kill or a
// failure at any file operation leaves the old pair or the new pair, and a Save As that did not
// finish leaves the window on the old file.
#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MKIniFile.h"
#include "MKProjectLock.h"
#include "MKTempFiles.h"
#include "ShellTestSupport.h"

namespace fs = std::filesystem;
using namespace shelltest;

namespace {

int countdown = 0;

int KillAtStep(TKFileStep, const fs::path&)
{
    if (--countdown == 0) ::_exit(9);
    return 0;
}

std::string killTarget;

// Ends the process just before the rename onto killTarget.
int KillBeforeRenameOf(TKFileStep Step, const fs::path& Path)
{
    if (Step == TKFileStep::Rename && Path.filename().string() == killTarget) ::_exit(9);
    return 0;
}

// The temporary and lock files in Folder.
std::vector<std::string> HiddenFiles(const fs::path& Folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Folder))
        if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
    return names;
}

// A full disk when the settings file's temporary file is made.
int NoRoomForSettings(TKFileStep Step, const fs::path& Path)
{
    return Step == TKFileStep::CreateTemp && Path.string().find(".pls.tmp") != std::string::npos ? ENOSPC : 0;
}

const char* kSettings = "[Project]\r\nTitle1=Quay wall\r\n\r\n";

// A core with one project setting, the title, in its settings file.
struct SettingsCore : TestCore {
    using TestCore::TestCore;
    std::string Title = "Quay wall";
    void WriteSettingsToIni(TKIniFile& Ini) override
    {
        Ini.WriteString("Project", "Title1", Title);
        TestCore::WriteSettingsToIni(Ini);
    }
};

class ProjectSaveSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = fs::current_path();
        fs::current_path(dir_.path());
        WriteProject(dir_ / "Site.pli", {"a = 1", "b = 2"});
        std::ofstream(dir_ / "Site.pls", std::ios::binary) << kSettings;
    }
    void TearDown() override
    {
        SetFileStepHook(nullptr);
        fs::current_path(saved_);
    }

    Singletons singletons_;
    pylora::testing::TempDir dir_;
    fs::path saved_;
    TKScriptedUserInterface ui_;
};

} // namespace

// The settings file was deleted before its successor was written: a kill there lost it. Now a
// kill at each step of Save leaves it, and the input file is the old or the new one.
TEST_F(ProjectSaveSet, KillAtEveryStepOfSaveKeepsTheSettingsFile)
{
    const std::string oldInput = ReadAll(dir_ / "Site.pli");
    bool sawNew = false;
    for (int step = 1;; ++step) {
        WriteProject(dir_ / "Site.pli", {"a = 1", "b = 2"});
        std::ofstream(dir_ / "Site.pls", std::ios::binary) << kSettings;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsCore core(ui_);
            if (!core.OpenProject("Site.pli")) ::_exit(3);
            core.Data[0] = "a = 5";
            core.Title = "Harbour";
            countdown = step;
            SetFileStepHook(KillAtStep);
            try {
                ::_exit(core.SaveProjectFile() ? 0 : 4);
            } catch (...) {
                ::_exit(5);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 9) << WEXITSTATUS(status);
        // The next open of the project, at once, finishes or undoes what the kill cut short.
        SettingsCore core(ui_);
        ASSERT_TRUE(core.OpenProject("Site.pli")) << "step " << step;
        const std::string settings = ReadAll(dir_ / "Site.pls");
        const bool isOld = core.Data == (std::vector<std::string>{"a = 1", "b = 2"}) && settings == kSettings;
        const bool isNew = core.Data == (std::vector<std::string>{"a = 5", "b = 2"}) &&
                           settings == "[Project]\r\nTitle1=Harbour\r\n\r\n";
        EXPECT_TRUE(isOld || isNew) << "step " << step << ": " << core.Data[0] << " / " << settings;
        sawNew = sawNew || isNew;
        std::size_t files = 0;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            files += e.path().filename().string()[0] == '.';
        EXPECT_EQ(files, 0u) << "step " << step << ": a temporary file stayed";
        EXPECT_TRUE(core.CloseProject());
        if (WEXITSTATUS(status) == 0) break;
        ASSERT_LT(step, 100);
    }
    EXPECT_TRUE(sawNew);
    EXPECT_NE(oldInput, "");
}

// A full disk at the settings file: Save keeps both old files and says why.
TEST_F(ProjectSaveSet, FullDiskAtTheSettingsFileKeepsBothOldFiles)
{
    SettingsCore core(ui_);
    ASSERT_TRUE(core.OpenProject("Site.pli"));
    const std::string oldInput = ReadAll(dir_ / "Site.pli");
    core.Data[0] = "a = 5";
    SetFileStepHook(NoRoomForSettings);
    EXPECT_THROW(core.SaveProjectFile(), ETextFileWriteError);
    SetFileStepHook(nullptr);
    EXPECT_EQ(ReadAll(dir_ / "Site.pli"), oldInput);
    EXPECT_EQ(ReadAll(dir_ / "Site.pls"), kSettings);
    EXPECT_TRUE(core.IsProjectModified());
    EXPECT_EQ(Globals().InputFileName, (dir_ / "Site.pli").string());
    // With room again the save goes through.
    EXPECT_TRUE(core.SaveProjectFile());
    EXPECT_FALSE(core.IsProjectModified());
    EXPECT_NE(ReadAll(dir_ / "Site.pli").find("a = 5"), std::string::npos);
    EXPECT_EQ(ReadAll(dir_ / "Site.pls"), kSettings);
}

// A Save As that wrote the input file but not the settings file left the window on the old
// name while the next Save wrote the half-made copy. Now nothing is left under the new name, the
// window keeps the old file and Save writes it.
TEST_F(ProjectSaveSet, SaveAsIsAllOrNothing)
{
    SettingsCore core(ui_);
    ASSERT_TRUE(core.OpenProject("Site.pli"));
    const std::string before = Globals().InputFileName;
    core.Data[0] = "a = 5";
    SetFileStepHook(NoRoomForSettings);
    EXPECT_FALSE(core.SaveProjectFileAs((dir_ / "Other.pli").string()));
    SetFileStepHook(nullptr);
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_NE(ui_.Messages().back().Text.find(std::system_category().message(ENOSPC)), std::string::npos)
        << ui_.Messages().back().Text;
    EXPECT_FALSE(fs::exists(dir_ / "Other.pli"));
    EXPECT_FALSE(fs::exists(dir_ / "Other.pls"));
    EXPECT_EQ(Globals().InputFileName, before);
    EXPECT_EQ(Globals().SettingsFileName, (dir_ / "Site.pls").string());
    EXPECT_NE(core.GetCaption().find("Site"), std::string::npos);
    EXPECT_TRUE(core.SaveProjectFile());
    EXPECT_NE(ReadAll(dir_ / "Site.pli").find("a = 5"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "Other.pli"));
    // Save As with room writes both files under the new name, and the window names it.
    EXPECT_TRUE(core.SaveProjectFileAs((dir_ / "Other.pli").string()));
    EXPECT_EQ(ReadAll(dir_ / "Other.pls"), kSettings);
    EXPECT_NE(core.GetCaption().find("Other"), std::string::npos);
}

// A core whose input file is also written into memory, as the product's is.
struct ImageCore : TestCore {
    using TestCore::TestCore;
    bool WriteInputFileTo(TKTextWriter& F) override
    {
        WriteFileHeader(F, Globals().InputFileName, "TEST INPUT FILE", "", "Pylora", "1.0.0.1");
        for (const char* line : {"[VERSION]", "Test=1", "[END OF VERSION]", "[INPUT DATA]"})
            F.WriteLine(line);
        for (const std::string& l : Data)
            F.WriteLine(l);
        F.WriteLine("[END OF INPUT DATA]");
        return true;
    }
};

// Change tracking wrote the whole project into the temporary folder: a full one kept every
// project from opening and File > Exit from ending. Now the comparison is made in memory, and
// where it cannot be made the project counts as changed, so that the save question comes.
TEST_F(ProjectSaveSet, AnUnusableTemporaryFolderStillOpensAndTracksChanges)
{
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", (dir_ / "no such folder").c_str(), 1);
    struct TResult {
        bool Opened = false, AfterOpen = true, AfterEdit = false, AfterEditBack = true;
    };
    auto run = [&](TestCore& core) {
        TResult r;
        r.Opened = core.OpenProject("Site.pli");
        if (!r.Opened) return r;
        r.AfterOpen = core.IsProjectModified();
        core.Data[0] = "a = 5";
        r.AfterEdit = core.IsProjectModified();
        core.Data[0] = "a = 1";
        r.AfterEditBack = core.IsProjectModified();
        core.ClosingAll = true; // no question on closing
        EXPECT_TRUE(core.CloseProject());
        return r;
    };
    ImageCore inMemory(ui_);
    const TResult memory = run(inMemory);
    TestCore onDisk(ui_);
    const TResult disk = run(onDisk);
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_TRUE(memory.Opened);
    EXPECT_FALSE(memory.AfterOpen);
    EXPECT_TRUE(memory.AfterEdit);
    EXPECT_FALSE(memory.AfterEditBack);
    EXPECT_TRUE(disk.Opened);
    EXPECT_TRUE(disk.AfterEdit);
    EXPECT_TRUE(disk.AfterEditBack); // cannot tell: counts as changed
}

// A save killed just before the rename of the input file (or of the settings file), and the
// project saved again at once: by a program that had it open before, or by the program started
// again. The next open has the later save's files, and nothing else stays beside them.
TEST_F(ProjectSaveSet, ASaveAfterAKilledSaveStands)
{
    for (const char* killedBefore : {"Site.pli", "Site.pls"}) {
        for (const bool openedBefore : {true, false}) {
            const std::string where = std::string("killed before ") + killedBefore +
                                      (openedBefore ? ", saved by a program open before" : ", saved after a new open");
            WriteProject(dir_ / "Site.pli", {"a = 1", "b = 2"});
            std::ofstream(dir_ / "Site.pls", std::ios::binary) << kSettings;
            SettingsCore later(ui_);
            if (openedBefore) {
                ASSERT_TRUE(later.OpenProject("Site.pli"));
            }
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                SettingsCore killed(ui_);
                if (!killed.OpenProject("Site.pli")) ::_exit(3);
                killed.Data[0] = "a = 5";
                killed.Title = "Killed";
                killTarget = killedBefore;
                SetFileStepHook(KillBeforeRenameOf);
                try {
                    killed.SaveProjectFile();
                } catch (...) {
                }
                ::_exit(4);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << where;
            if (!openedBefore) {
                ASSERT_TRUE(later.OpenProject("Site.pli")) << where;
            }
            later.Data[0] = "a = 9";
            later.Title = "Later";
            ASSERT_TRUE(later.SaveProjectFile()) << where;
            EXPECT_TRUE(later.CloseProject());

            SettingsCore next(ui_);
            ASSERT_TRUE(next.OpenProject("Site.pli")) << where;
            EXPECT_EQ(next.Data, (std::vector<std::string>{"a = 9", "b = 2"})) << where;
            EXPECT_EQ(ReadAll(dir_ / "Site.pls"), "[Project]\r\nTitle1=Later\r\n\r\n") << where;
            EXPECT_EQ(HiddenFiles(dir_.path()), std::vector<std::string>{}) << where;
            EXPECT_TRUE(next.CloseProject());
        }
    }
}

// A save killed between its two renames, then a backup of the project copied back over both
// files in place, as cp does (the files keep their inodes): the next open has the backup's pair,
// byte for byte, and nothing else stays beside it.
TEST_F(ProjectSaveSet, ABackupCopiedOverAKilledSaveStands)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsCore killed(ui_);
        if (!killed.OpenProject("Site.pli")) ::_exit(3);
        killed.Data[0] = "a = 5";
        killed.Title = "Killed";
        killTarget = "Site.pls";
        SetFileStepHook(KillBeforeRenameOf);
        try {
            killed.SaveProjectFile();
        } catch (...) {
        }
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    ASSERT_NE(ReadAll(dir_ / "Site.pli").find("a = 5"), std::string::npos);
    fs::create_directory(dir_ / "backup");
    WriteProject(dir_ / "backup" / "Site.pli", {"a = 3", "b = 4"});
    std::ofstream(dir_ / "backup" / "Site.pls", std::ios::binary) << "[Project]\r\nTitle1=Backup\r\n\r\n";
    struct stat before {};
    ASSERT_EQ(::stat((dir_ / "Site.pli").c_str(), &before), 0);
    for (const char* name : {"Site.pli", "Site.pls"})
        fs::copy_file(dir_ / "backup" / name, dir_ / name, fs::copy_options::overwrite_existing);
    struct stat after {};
    ASSERT_EQ(::stat((dir_ / "Site.pli").c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino) << "the copy was not made in place";
    const std::string backupInput = ReadAll(dir_ / "backup" / "Site.pli");

    SettingsCore next(ui_);
    ASSERT_TRUE(next.OpenProject("Site.pli"));
    EXPECT_EQ(next.Data, (std::vector<std::string>{"a = 3", "b = 4"}));
    EXPECT_EQ(ReadAll(dir_ / "Site.pli"), backupInput);
    EXPECT_EQ(ReadAll(dir_ / "Site.pls"), "[Project]\r\nTitle1=Backup\r\n\r\n");
    EXPECT_EQ(HiddenFiles(dir_.path()), std::vector<std::string>{});
    EXPECT_TRUE(next.CloseProject());
}

// A Save As to a new name killed before its first rename: no file of the new name stands, and
// the next open of the project in that folder takes the half-made copy and its lock away.
TEST_F(ProjectSaveSet, AKilledSaveAsLeavesNothingAfterTheNextOpen)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsCore killed(ui_);
        if (!killed.OpenProject("Site.pli")) ::_exit(3);
        killTarget = "Copy.pli";
        SetFileStepHook(KillBeforeRenameOf);
        try {
            killed.SaveProjectFileAs((dir_ / "Copy.pli").string());
        } catch (...) {
        }
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    EXPECT_FALSE(HiddenFiles(dir_.path()).empty()); // the kill left its files
    SettingsCore next(ui_);
    ASSERT_TRUE(next.OpenProject("Site.pli"));
    EXPECT_EQ(HiddenFiles(dir_.path()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir_ / "Copy.pli"));
}

namespace {

SettingsCore* intruder = nullptr;
std::string intruderOutcome;

// The first program's rename is slow: the second program saves the project meanwhile.
int SecondProgramSavesMeanwhile(TKFileStep Step, const fs::path& Path)
{
    if (Step != TKFileStep::Rename || Path.filename() != "Site.pli" || !intruder) return 0;
    SettingsCore* second = intruder;
    intruder = nullptr;
    try {
        intruderOutcome = second->SaveProjectFile() ? "saved" : "not saved";
    } catch (const EProjectLockError& e) {
        intruderOutcome = e.what();
    } catch (const std::exception& e) {
        intruderOutcome = std::string("other failure: ") + e.what();
    }
    return 0;
}

} // namespace

// Two programs with one project open: while the first one saves, the second finds the project
// busy, says so and writes nothing; the first one's input and settings files stand together.
// Once the first is done the second saves.
TEST_F(ProjectSaveSet, TwoProgramsNeverSaveOneProjectAtOnce)
{
    SettingsCore first(ui_), second(ui_);
    ASSERT_TRUE(second.OpenProject("Site.pli"));
    ASSERT_TRUE(first.OpenProject("Site.pli"));
    first.Data[0] = "a = 5";
    first.Title = "First";
    second.Data[0] = "a = 7";
    second.Title = "Second";
    intruder = &second;
    intruderOutcome.clear();
    SetFileStepHook(SecondProgramSavesMeanwhile);
    EXPECT_TRUE(first.SaveProjectFile());
    SetFileStepHook(nullptr);
    EXPECT_EQ(intruderOutcome, "The project Site.pli is being saved or calculated by another program; it is not "
                               "saved now. Save it again when the other program is done.");
    EXPECT_NE(ReadAll(dir_ / "Site.pli").find("a = 5"), std::string::npos);
    EXPECT_EQ(ReadAll(dir_ / "Site.pls"), "[Project]\r\nTitle1=First\r\n\r\n");
    EXPECT_TRUE(second.IsProjectModified());

    EXPECT_TRUE(second.SaveProjectFile());
    EXPECT_NE(ReadAll(dir_ / "Site.pli").find("a = 7"), std::string::npos);
    EXPECT_EQ(ReadAll(dir_ / "Site.pls"), "[Project]\r\nTitle1=Second\r\n\r\n");
    EXPECT_EQ(HiddenFiles(dir_.path()), std::vector<std::string>{});
}
