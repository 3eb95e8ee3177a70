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
    const std::string oldInput = ReadFile(dir_ / "Site.pli");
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
        // The next open of the project finishes or undoes what the kill cut short.
        for (const auto& e : fs::directory_iterator(dir_.path())) {
            const timespec old[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
            ::utimensat(AT_FDCWD, e.path().c_str(), old, 0);
        }
        SettingsCore core(ui_);
        ASSERT_TRUE(core.OpenProject("Site.pli")) << "step " << step;
        const std::string settings = ReadFile(dir_ / "Site.pls");
        const bool isOld = core.Data == (std::vector<std::string>{"a = 1", "b = 2"}) && settings == kSettings;
        const bool isNew = core.Data == (std::vector<std::string>{"a = 5", "b = 2"}) &&
                           settings == "[Project]\r\nTitle1=Harbour\r\n\r\n";
        EXPECT_TRUE(isOld || isNew) << "step " << step << ": " << core.Data[0] << " / " << settings;
        sawNew = sawNew || isNew;
        std::size_t files = 0;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            files += e.path().filename().string()[0] == '.';
        EXPECT_EQ(files, 0u) << "step " << step << ": a temporary file stayed";
        core.CloseProject();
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
    const std::string oldInput = ReadFile(dir_ / "Site.pli");
    core.Data[0] = "a = 5";
    SetFileStepHook(NoRoomForSettings);
    EXPECT_THROW(core.SaveProjectFile(), ETextFileWriteError);
    SetFileStepHook(nullptr);
    EXPECT_EQ(ReadFile(dir_ / "Site.pli"), oldInput);
    EXPECT_EQ(ReadFile(dir_ / "Site.pls"), kSettings);
    EXPECT_TRUE(core.IsProjectModified());
    EXPECT_EQ(Globals().InputFileName, (dir_ / "Site.pli").string());
    // With room again the save goes through.
    EXPECT_TRUE(core.SaveProjectFile());
    EXPECT_FALSE(core.IsProjectModified());
    EXPECT_NE(ReadFile(dir_ / "Site.pli").find("a = 5"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / "Site.pls"), kSettings);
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
    EXPECT_NE(ReadFile(dir_ / "Site.pli").find("a = 5"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "Other.pli"));
    // Save As with room writes both files under the new name, and the window names it.
    EXPECT_TRUE(core.SaveProjectFileAs((dir_ / "Other.pli").string()));
    EXPECT_EQ(ReadFile(dir_ / "Other.pls"), kSettings);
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
        core.CloseProject();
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
