#include "MKTempFiles.h"

#include <charconv>
#include <map>
#include <optional>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MKTextFile.h"
#include "PyloraTest.h"

namespace {

namespace fs = std::filesystem;
using pylora::testing::ReadAll;
using pylora::testing::TempDir;
using pylora::testing::WriteAll;

int countdown = 0;
int faultErrno = 0;
// A file system without hard links: every link is refused as FAT refuses it.
bool noLinks = false;

int RefusedLink(TKFileStep Step)
{
    return noLinks && Step == TKFileStep::Link ? EPERM : 0;
}

// Ends the process at the countdown's file operation, as a kill there would.
int KillAtStep(TKFileStep Step, const fs::path&)
{
    if (--countdown == 0) ::_exit(9);
    return RefusedLink(Step);
}

std::string killTarget;

// Ends the process just before the rename onto killTarget.
int KillBeforeRenameOf(TKFileStep Step, const fs::path& Path)
{
    if (Step == TKFileStep::Rename && Path.string() == killTarget) ::_exit(9);
    return RefusedLink(Step);
}

std::string Base36(long Value)
{
    char text[16];
    auto [end, ec] = std::to_chars(text, text + sizeof text, Value, 36);
    (void)ec;
    return std::string(text, end);
}

// A process id no process has: one above the system's limit.
long DeadPid()
{
    long limit = 4194304;
    const std::string text = fs::exists("/proc/sys/kernel/pid_max") ? ReadAll("/proc/sys/kernel/pid_max") : "";
    std::from_chars(text.data(), text.data() + text.size(), limit);
    return limit + 1;
}

// Fails the countdown's file operation with faultErrno.
int FailAtStep(TKFileStep, const fs::path&)
{
    return --countdown == 0 ? faultErrno : 0;
}

std::optional<std::string> Content(const fs::path& p)
{
    if (!fs::exists(p)) return std::nullopt;
    return ReadAll(p);
}

std::set<std::string> Entries(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// A save of a project and its settings file, as the program's Save makes it.
void SaveBoth(const fs::path& Main, const fs::path& Settings, const std::string& Tag)
{
    TKFileSet set({Main, Settings});
    {
        TKTextWriter w = TKTextWriter::CreateFile(Main);
        for (int i = 0; i < 3000; ++i) // more than one buffer: several writes
            w.WriteLine("project " + Tag + " line " + std::to_string(i));
        w.Commit();
    }
    {
        TKTextWriter w = TKTextWriter::CreateFile(Settings);
        w.WriteLine("settings " + Tag);
        w.Commit();
    }
    set.Commit();
}

// A save of the "killed" texts in a child process that ends just before the rename onto Target,
// as a kill there would.
void SaveKilledBeforeRenameOf(const fs::path& Main, const fs::path& Settings, const fs::path& Target)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        killTarget = Target.string();
        SetFileStepHook(KillBeforeRenameOf);
        try {
            SaveBoth(Main, Settings, "killed");
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
}

struct TSetCase {
    const char* Name;
    bool OldFilesExist;
    bool NoLinks = false;
};

class FileSetInterrupted : public ::testing::TestWithParam<TSetCase> {};

// A save killed at each of its file operations: after the next clean-up the folder holds the
// old pair or the new pair, whole, and nothing else.
TEST_P(FileSetInterrupted, KillAtEveryStepLeavesOldOrNewSet)
{
    const TSetCase c = GetParam();
    int newSets = 0, oldSets = 0;
    for (int step = 1;; ++step) {
        TempDir dir;
        const fs::path pli = dir / "p.pli", pls = dir / "p.pls";
        // Each save writes its own text so that the contents tell the sets apart.
        SaveBoth(pli, pls, "old");
        const std::optional<std::string> oldPli = Content(pli), oldPls = Content(pls);
        if (!c.OldFilesExist) {
            fs::remove(pli);
            fs::remove(pls);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            countdown = step;
            noLinks = c.NoLinks;
            SetFileStepHook(KillAtStep);
            try {
                SaveBoth(pli, pls, "new");
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 3) << "step " << step;
        const bool finished = WEXITSTATUS(status) == 0;
        CleanUpTempFiles(pli, {pls});
        EXPECT_EQ(Entries(dir.path()).size(), fs::exists(pli) + fs::exists(pls)) << "step " << step;
        const std::optional<std::string> nowPli = Content(pli), nowPls = Content(pls);
        const bool isOld = c.OldFilesExist ? nowPli == oldPli && nowPls == oldPls : !nowPli && !nowPls;
        const bool isNew = nowPli && nowPls && nowPli->find("project new") == 0 && *nowPls == "settings new\r\n" &&
                           nowPli->size() == oldPli->size();
        EXPECT_TRUE(isOld || isNew) << "step " << step;
        oldSets += isOld;
        newSets += isNew;
        if (finished) {
            EXPECT_TRUE(isNew);
            break;
        }
        ASSERT_LT(step, 200);
    }
    // A kill between the two renames finishes the save: both outcomes occur.
    EXPECT_GT(oldSets, 3);
    EXPECT_GT(newSets, 1);
}

INSTANTIATE_TEST_SUITE_P(MKTempFiles, FileSetInterrupted,
                         ::testing::Values(TSetCase{"Replace", true}, TSetCase{"NewName", false},
                                           TSetCase{"ReplaceWithoutLinks", true, true},
                                           TSetCase{"NewNameWithoutLinks", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A file operation that fails (a full disk at a write or sync, a refused link or rename) leaves
// the old pair in place and says so; nothing stays behind.
TEST(MKTempFiles, FailureAtEveryStepKeepsOldSet)
{
    for (const int err : {ENOSPC, EIO}) {
        for (int step = 1;; ++step) {
            TempDir dir;
            const fs::path pli = dir / "p.pli", pls = dir / "p.pls";
            SaveBoth(pli, pls, "old");
            const std::string oldPli = ReadAll(pli), oldPls = ReadAll(pls);
            countdown = step;
            faultErrno = err;
            SetFileStepHook(FailAtStep);
            bool failed = false;
            try {
                SaveBoth(pli, pls, "new");
            } catch (const ETextFileWriteError& e) {
                failed = true;
                EXPECT_NE(e.Message().find(std::system_category().message(err)), std::string::npos) << e.Message();
            }
            SetFileStepHook(nullptr);
            const bool reached = countdown <= 0;
            if (failed) {
                EXPECT_EQ(ReadAll(pli), oldPli) << "step " << step;
                EXPECT_EQ(ReadAll(pls), oldPls) << "step " << step;
            } else {
                EXPECT_EQ(ReadAll(pls), "settings new\r\n") << "step " << step;
            }
            // A removal that failed leaves a temporary file; the next clean-up takes it.
                CleanUpTempFiles(pli, {pls});
            EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"p.pli", "p.pls"})) << "step " << step;
            if (!reached) break;
            ASSERT_LT(step, 200);
        }
    }
}

namespace {

// The settings file's rename fails (and with failPutBack every rename onto the input file after
// it, so that the old input file cannot be put back); the countdown's file operation after that
// first failure ends the process.
bool failPutBack = false;
bool renameFailed = false;

int FailSettingsRenameThenKill(TKFileStep Step, const fs::path& Path)
{
    if (renameFailed && --countdown == 0) ::_exit(9);
    if (Step == TKFileStep::Rename && Path.extension() == ".pls" && !renameFailed) {
        renameFailed = true;
        return EIO;
    }
    if (Step == TKFileStep::Rename && Path.extension() == ".pli" && renameFailed && failPutBack) return EIO;
    return RefusedLink(Step);
}

} // namespace

// A save whose settings file cannot be renamed undoes the rename of its input file; a kill at
// each step of that undo, or an undo that cannot put the old settings file back, leaves the old
// pair after the next clean-up (the new one where the kill came before the undo began), with or
// without hard links, and nothing else.
TEST(MKTempFiles, AnUndoCutShortIsFinishedByTheNextCleanUp)
{
    for (const bool withoutLinks : {false, true}) {
        for (const bool putBackFails : {false, true}) {
            const std::string where = std::string(putBackFails ? "the old input file not put back" : "undone") +
                                      (withoutLinks ? ", without hard links" : "");
            for (int step = 1;; ++step) {
                TempDir dir;
                const fs::path pli = dir / "p.pli", pls = dir / "p.pls";
                SaveBoth(pli, pls, "old");
                const std::string oldPli = ReadAll(pli), oldPls = ReadAll(pls);
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    countdown = step;
                    noLinks = withoutLinks;
                    failPutBack = putBackFails;
                    SetFileStepHook(FailSettingsRenameThenKill);
                    try {
                        SaveBoth(pli, pls, "new");
                    } catch (const ETextFileWriteError&) {
                        ::_exit(0);
                    }
                    ::_exit(3);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 9))
                    << where << ", step " << step;
                CleanUpTempFiles(pli, {pls});
                const std::string nowPli = ReadAll(pli), nowPls = ReadAll(pls);
                const bool isOld = nowPli == oldPli && nowPls == oldPls;
                // A kill before the undo began: the set is finished instead.
                const bool isNew = nowPli.find("project new") == 0 && nowPli.size() == oldPli.size() &&
                                   nowPls == "settings new\r\n";
                EXPECT_TRUE(isOld || (isNew && step == 1)) << where << ", step " << step;
                EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"p.pli", "p.pls"})) << where << ", step " << step;
                if (WEXITSTATUS(status) == 0) break;
                ASSERT_LT(step, 100);
            }
        }
    }
}

TEST(MKTempFiles, SettingsWrittenBeforeMainFileIsNoPartOfTheSet)
{
    TempDir dir;
    const fs::path pli = dir / "p.pli", pls = dir / "p.pls";
    TKFileSet set({pli, pls});
    EXPECT_EQ(TKFileSet::Claiming(pls), nullptr);
    EXPECT_EQ(TKFileSet::Claiming(pli), &set);
    EXPECT_EQ(TKFileSet::Claiming(dir / "other.txt"), nullptr);
    // Committing a set whose main file was not written is refused; nothing is touched.
    WriteAll(pli, "kept");
    EXPECT_THROW(set.Commit(), ETextFileWriteError);
    EXPECT_EQ(ReadAll(pli), "kept");
}

// A legal name of 255 bytes is written: the temporary file's name is shortened to fit.
TEST(MKTempFiles, LongestLegalNameIsWritten)
{
    TempDir dir;
    for (const std::string& name : {std::string(251, 'x') + ".pli", std::string(125, 'x') + "\xC3\xA9" + std::string(124, 'y') + ".pli"}) {
        ASSERT_EQ(name.size(), 255u);
        const fs::path target = dir / name;
        const fs::path temp = TempFileNameFor(target, "S" + std::string(7, 'z'));
        EXPECT_LE(temp.filename().string().size(), 255u);
        EXPECT_TRUE(TKTextEncoding::IsValidUtf8(temp.filename().string()));
        TKTextWriter w = TKTextWriter::CreateFile(target);
        w.WriteLine("data");
        w.Commit();
        EXPECT_EQ(ReadAll(target), "data\r\n");
    }
    EXPECT_EQ(Entries(dir.path()).size(), 2u);
    // A short name keeps its whole name in the temporary's, which names its writer.
    EXPECT_EQ(TempFileNameFor(dir / "a.pli", "k3").filename(), ".a.pli.tmpk3-" + Base36(::getpid()) + "~");
}

// The clean-up takes only stale temporary files: of the named files, and in their folder those
// whose writer named itself; never those whose writer still holds its lock, never other names.
// The id in a name is no sign of life: a file no writer holds is stale whoever has that id now
// (this process, its parent, the first process), as after a restart or in a container.
TEST(MKTempFiles, CleanUpRemovesOnlyStaleTemporaries)
{
    TempDir dir;
    const fs::path pli = dir / "p.pli", pld = dir / "p.pld";
    WriteAll(pli, "project");
    const std::string gone = Base36(DeadPid());
    const std::vector<std::string> stale = {
        ".p.pli.tmp1x9k~", ".p.pld.tmpzz~", ".p.pli.tmp1x9k-" + gone + "~",
        // Of other files, in the same folder: a killed writer's, and a Save As to a new name that
        // never renamed anything.
        ".notes.txt.tmpab-" + gone + "~", ".Copy.pli.tmpSq7-" + gone + "~", ".Copy.pls.tmpSq7-" + gone + "~",
        ".Copy.pli.tmpNq7-" + gone + "~",
        // Named after live processes that hold no lock on them.
        ".p.pli.tmpw1-" + Base36(::getppid()) + "~", ".p.pld.tmpw2-" + Base36(::getpid()) + "~", ".p.pli.tmpw3-1~",
        ".notes.txt.tmpcd-1~"};
    const std::vector<std::string> kept = {
        ".q.pli.tmp1x9k~", ".p.pli.tmp~", ".p.pli.tmpAB~", "p.pli.tmp1~", ".p.pli.tmp12345678~",
        ".p.pli.tmp1x~x", ".p.pli.tmp1x-~",
        // Another file's temporary that does not name its writer.
        ".notes.txt.tmpab~",
        // A set of another project that replaced its main file: that project's next open finishes it.
        ".q.pls.tmpSr2-" + gone + "~", ".q.pli.tmpNr2-" + gone + "~"};
    WriteAll(dir / "q.pli", "other project");
    for (const std::string& n : stale)
        WriteAll(dir / n, "half");
    for (const std::string& n : kept)
        WriteAll(dir / n, "other");
    fs::create_directory(dir / ".p.pli.tmpdir~");
    // A writer of the project that is still at work.
    TKTextWriter running = TKTextWriter::CreateFile(pli);
    running.WriteLine("new");

    EXPECT_EQ(CleanUpTempFiles(pli, {pld}), static_cast<int>(stale.size()));
    const std::set<std::string> left = Entries(dir.path());
    for (const std::string& n : stale)
        EXPECT_EQ(left.count(n), 0u) << n;
    for (const std::string& n : kept)
        EXPECT_EQ(left.count(n), 1u) << n;
    EXPECT_EQ(left.count(".p.pli.tmpdir~"), 1u);
    running.Commit(); // its file was left alone
    EXPECT_EQ(ReadAll(pli), "new\r\n");
}

// Where a save was killed (just before the rename of its main file, or of its settings file) and
// the project was saved again at once, by the same program started again or by another: the later
// save stands after the next open, whether or not that save cleaned up first, and nothing stays.
TEST(MKTempFiles, ALaterSaveStandsAfterAKilledOne)
{
    struct Case {
        const char* KilledBefore;
        bool LaterCleansUp;
    };
    for (const Case c : {Case{".pli", true}, Case{".pls", true}, Case{".pli", false}, Case{".pls", false}}) {
        TempDir dir;
        const fs::path pli = dir / "p.pli", pls = dir / "p.pls";
        SaveBoth(pli, pls, "first");
        ASSERT_NO_FATAL_FAILURE(SaveKilledBeforeRenameOf(pli, pls, dir / ("p" + std::string(c.KilledBefore))));
        if (c.LaterCleansUp) CleanUpTempFiles(pli, {pls});
        SaveBoth(pli, pls, "later");
        CleanUpTempFiles(pli, {pls}); // the next open
        const std::string where =
            std::string("killed before ") + c.KilledBefore + (c.LaterCleansUp ? "" : ", no clean-up");
        EXPECT_EQ(ReadAll(pli).substr(0, 19), "project later line ") << where;
        EXPECT_EQ(ReadAll(pls), "settings later\r\n") << where;
        EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"p.pli", "p.pls"})) << where;
    }
}

// A clean-up for one file of a set (a print, a run's own files) leaves the set alone; one that
// names all of its files finishes it, whatever order it names them in.
TEST(MKTempFiles, ASetIsFinishedOnlyByACleanUpOfAllItsFiles)
{
    TempDir dir;
    const fs::path pli = dir / "p.pli", pls = dir / "p.pls";
    SaveBoth(pli, pls, "first");
    ASSERT_NO_FATAL_FAILURE(SaveKilledBeforeRenameOf(pli, pls, pls));
    EXPECT_EQ(CleanUpTempFiles(pls, {}), 0);
    EXPECT_EQ(ReadAll(pls), "settings first\r\n");
    CleanUpTempFiles(pls, {pli});
    EXPECT_EQ(ReadAll(pli).substr(0, 20), "project killed line ");
    EXPECT_EQ(ReadAll(pls), "settings killed\r\n");
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"p.pli", "p.pls"}));
}

// A save killed between its two renames (the new input file in place, the settings file not yet),
// and then a pair put back over both files by another program: copied over them in place (which
// keeps the files' inodes; also a copy of the killed save's own size and time, which only the
// content tells apart), or renamed in. The next clean-up leaves that pair byte for byte, with or
// without hard links on the file system, and nothing else. A pair left alone is finished.
TEST(MKTempFiles, APairPutBackAfterAKilledSaveStands)
{
    enum class TPutBack { None, CopyInPlace, CopyInPlaceSameSizeAndTime, RenameIn };
    struct Case {
        const char* Name;
        TPutBack How;
    };
    const Case cases[] = {{"left alone", TPutBack::None},
                          {"copied in place", TPutBack::CopyInPlace},
                          {"copied in place, same size and time", TPutBack::CopyInPlaceSameSizeAndTime},
                          {"renamed in", TPutBack::RenameIn}};
    for (const bool withoutLinks : {false, true}) {
        for (const Case& c : cases) {
            const std::string where = std::string(c.Name) + (withoutLinks ? ", without hard links" : "");
            TempDir dir;
            const fs::path pli = dir / "p.pli", pls = dir / "p.pls";
            SaveBoth(pli, pls, "first");
            noLinks = withoutLinks;
            ASSERT_NO_FATAL_FAILURE(SaveKilledBeforeRenameOf(pli, pls, pls)) << where;
            noLinks = false;
            const std::string killedPli = ReadAll(pli);
            ASSERT_EQ(killedPli.substr(0, 20), "project killed line ") << where;
            ASSERT_EQ(ReadAll(pls), "settings first\r\n") << where;
            // The pair put back: of other content, and for the same size a backup of that length.
            std::string backupPli = "project backup\r\n", backupPls = "settings backup\r\n";
            if (c.How == TPutBack::CopyInPlaceSameSizeAndTime) {
                backupPli = killedPli;
                backupPli.replace(8, 6, "backup");
            }
            struct stat killed {};
            ASSERT_EQ(::stat(pli.c_str(), &killed), 0);
            switch (c.How) {
            case TPutBack::None:
                break;
            case TPutBack::CopyInPlace:
            case TPutBack::CopyInPlaceSameSizeAndTime:
                WriteAll(pli, backupPli);
                WriteAll(pls, backupPls);
                break;
            case TPutBack::RenameIn:
                WriteAll(dir / "new.pli", backupPli);
                WriteAll(dir / "new.pls", backupPls);
                fs::rename(dir / "new.pli", pli);
                fs::rename(dir / "new.pls", pls);
                break;
            }
            if (c.How == TPutBack::CopyInPlaceSameSizeAndTime) {
                const timespec times[2] = {killed.st_atim, killed.st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, pli.c_str(), times, 0), 0);
                struct stat now {};
                ASSERT_EQ(::stat(pli.c_str(), &now), 0);
                ASSERT_EQ(now.st_ino, killed.st_ino) << where;
                ASSERT_EQ(now.st_size, killed.st_size) << where;
            }
            CleanUpTempFiles(pli, {pls});
            if (c.How == TPutBack::None) {
                EXPECT_EQ(ReadAll(pli), killedPli) << where;
                EXPECT_EQ(ReadAll(pls), "settings killed\r\n") << where;
            } else {
                EXPECT_EQ(ReadAll(pli), backupPli) << where;
                EXPECT_EQ(ReadAll(pls), backupPls) << where;
            }
            EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"p.pli", "p.pls"})) << where;
        }
    }
}

// A killed save's files whose writer id now belongs to a live process that does not hold them
// (this process, the first process) are a killed save's all the same: the next clean-up finishes
// the save at once.
TEST(MKTempFiles, AKilledSaveNamedAfterALiveProcessIsFinished)
{
    for (const long pid : {static_cast<long>(::getpid()), 1L}) {
        TempDir dir;
        const fs::path pli = dir / "p.pli", pls = dir / "p.pls";
        SaveBoth(pli, pls, "first");
        ASSERT_NO_FATAL_FAILURE(SaveKilledBeforeRenameOf(pli, pls, pls));
        for (const std::string& name : Entries(dir.path())) {
            if (name[0] != '.') continue;
            const std::size_t dash = name.rfind('-');
            ASSERT_NE(dash, std::string::npos) << name;
            fs::rename(dir / name, dir / (name.substr(0, dash + 1) + Base36(pid) + "~"));
        }
        CleanUpTempFiles(pli, {pls});
        EXPECT_EQ(ReadAll(pli).substr(0, 20), "project killed line ") << pid;
        EXPECT_EQ(ReadAll(pls), "settings killed\r\n") << pid;
        EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"p.pli", "p.pls"})) << pid;
    }
}

} // namespace

namespace {

// A run's results as a batch run commits them: the dump and the report written whole under
// names of their own first (another process writes the dump), then taken into the set; the
// earlier output has no successor and goes with the commit.
void CommitResults(const fs::path& Dir, const std::string& Tag)
{
    WriteAll(Dir / ".~r.run.pld", "dump " + Tag + "\r\n");
    WriteAll(Dir / ".~r.run.pdf", "report " + Tag + "\r\n");
    TKFileSet set({Dir / "r.pld", Dir / "r.plo", Dir / "r.pdf"});
    set.RemoveUnwritten();
    set.AdoptFile(Dir / "r.pld", Dir / ".~r.run.pld");
    set.AdoptFile(Dir / "r.pdf", Dir / ".~r.run.pdf");
    set.Commit();
}

std::map<std::string, std::string> Files(const fs::path& Dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(Dir))
        if (e.path().filename().string().rfind(".~", 0) != 0) files[e.path().filename().string()] = ReadAll(e.path());
    return files;
}

} // namespace

// Killed at each file operation, or failing at it (a full disk, a refused link or rename): after
// the next clean-up of the set the folder holds the earlier results whole (the output too) or
// the new ones without the earlier output, never a mix, and none of the set's temporary files.
TEST(MKTempFiles, AResultsSetReplacesTheEarlierSetWhole)
{
    const std::map<std::string, std::string> earlier{
        {"r.pld", "dump old\r\n"}, {"r.plo", "output old\r\n"}, {"r.pdf", "report old\r\n"}};
    const std::map<std::string, std::string> replaced{{"r.pld", "dump new\r\n"}, {"r.pdf", "report new\r\n"}};
    for (const bool kill : {true, false}) {
        int oldSets = 0, newSets = 0;
        for (int step = 1;; ++step) {
            TempDir dir;
            for (const auto& [name, text] : earlier)
                WriteAll(dir / name, text);
            bool finished = false;
            if (kill) {
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    countdown = step;
                    SetFileStepHook(KillAtStep);
                    try {
                        CommitResults(dir.path(), "new");
                    } catch (...) {
                        ::_exit(3);
                    }
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3) << "step " << step;
                finished = WEXITSTATUS(status) == 0;
            } else {
                countdown = step;
                faultErrno = ENOSPC;
                SetFileStepHook(FailAtStep);
                try {
                    CommitResults(dir.path(), "new");
                } catch (const ETextFileWriteError&) {
                }
                SetFileStepHook(nullptr);
                finished = countdown > 0;
            }
            for (const char* ext : {".pld", ".pdf"})
                fs::remove(dir / (std::string(".~r.run") + ext)); // the run's own files go with the run
            CleanUpTempFiles(dir / "r.pld", {dir / "r.plo", dir / "r.pdf"});
            const std::map<std::string, std::string> now = Files(dir.path());
            const bool isOld = now == earlier, isNew = now == replaced;
            EXPECT_TRUE(isOld || isNew) << (kill ? "kill" : "fault") << " at step " << step << ": "
                                        << ::testing::PrintToString(now);
            EXPECT_EQ(Entries(dir.path()).size(), now.size()) << "step " << step << ": a temporary file stayed";
            oldSets += isOld;
            newSets += isNew;
            if (finished) {
                EXPECT_TRUE(isNew);
                break;
            }
            ASSERT_LT(step, 200);
        }
        EXPECT_GT(oldSets, 3);
        // A kill after the dump's rename finishes the set.
        if (kill) {
            EXPECT_GT(newSets, 2);
        }
    }
}
