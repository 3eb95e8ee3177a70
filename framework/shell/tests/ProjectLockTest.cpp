// One run per project: the lock beside the project between two holders, a lock file a killed run
// left, and names at the folder's name limit.
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "MKProjectLock.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

TEST(ProjectLock, OneHolderAtATime)
{
    pylora::testing::TempDir dir;
    const std::string project = (dir / "a.pli").string();
    const std::string lockFile = TKProjectLock::LockFileName(project);
    EXPECT_EQ(fs::path(lockFile).filename(), ".a.pli.lock");
    // A lock file that a killed run left behind binds no one.
    { std::ofstream(lockFile) << "stale"; }
    TKProjectLock first, second;
    ASSERT_TRUE(first.Acquire(project)) << first.BusyMessage();
    EXPECT_FALSE(second.Acquire(project));
    EXPECT_EQ(second.BusyMessage(), "The project a.pli is being calculated by another run; it is not calculated now.");
    // Another project of the folder is free.
    TKProjectLock other;
    EXPECT_TRUE(other.Acquire((dir / "b.pli").string()));
    first.Release();
    EXPECT_FALSE(fs::exists(lockFile)); // given up: nothing stays beside the project
    EXPECT_TRUE(second.Acquire(project));
    EXPECT_TRUE(fs::exists(lockFile));
}

TEST(ProjectLock, NamesAtTheLimitAndFoldersThatRefuse)
{
    pylora::testing::TempDir dir;
    const std::string longName(251, 'p');
    const std::string project = (dir / (longName + ".pli")).string();
    const std::string lockFile = TKProjectLock::LockFileName(project);
    EXPECT_LE(fs::path(lockFile).filename().string().size(), 255u);
    EXPECT_EQ(fs::path(lockFile).parent_path(), dir.path());
    EXPECT_EQ(lockFile, TKProjectLock::LockFileName(project)); // the same for every run
    TKProjectLock a, b;
    ASSERT_TRUE(a.Acquire(project)) << a.BusyMessage();
    EXPECT_FALSE(b.Acquire(project));

    TKProjectLock missing;
    EXPECT_FALSE(missing.Acquire((dir / "no" / "such" / "c.pli").string()));
    EXPECT_NE(missing.BusyMessage().find("cannot be locked"), std::string::npos) << missing.BusyMessage();
}

// A batch run saves the project it calculates: the same owner shares its lock for the save; a
// second calculation of that owner and anyone else in this process find the project busy, in the
// words of what it wanted to do.
TEST(ProjectLock, TheOwnerSharesItsLock)
{
    pylora::testing::TempDir dir;
    const std::string project = (dir / "a.pli").string();
    int owner = 0, other = 0;
    TKProjectLock run;
    ASSERT_TRUE(run.Acquire(project, TKLockPurpose::Calculation, &owner));
    {
        TKProjectLock save;
        EXPECT_TRUE(save.Acquire(project, TKLockPurpose::Save, &owner)) << save.BusyMessage();
    }
    EXPECT_TRUE(fs::exists(TKProjectLock::LockFileName(project))); // the run's lock stands
    // A second calculation of the same owner would run inside the first: refused.
    TKProjectLock again;
    EXPECT_FALSE(again.Acquire(project, TKLockPurpose::Calculation, &owner));
    EXPECT_EQ(again.BusyMessage(), "The project a.pli is being calculated by another run; it is not calculated now.");
    TKProjectLock foreign, anonymous;
    EXPECT_FALSE(foreign.Acquire(project, TKLockPurpose::Save, &other));
    EXPECT_EQ(foreign.BusyMessage(), "The project a.pli is being saved or calculated by another program; it is not "
                                     "saved now. Save it again when the other program is done.");
    EXPECT_FALSE(anonymous.Acquire(project));
    EXPECT_EQ(anonymous.BusyMessage(), "The project a.pli is being calculated by another run; it is not calculated now.");
    run.Release();
    EXPECT_TRUE(foreign.Acquire(project, TKLockPurpose::Save, &other));
}

// A lock file another user's killed run left in a shared folder: the lock is the flock, not the
// file, so this user takes it over (the file opened for reading), and while that user's run
// holds it the project is busy, not "Permission denied". Needs root to act as two users.
TEST(ProjectLock, AnotherUsersLockFileIsTakenOverOrNamedBusy)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody";
    pylora::testing::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string project = (dir / "a.pli").string();
    const std::string lockFile = TKProjectLock::LockFileName(project);
    { std::ofstream(lockFile) << ""; }
    ::chmod(lockFile.c_str(), 0644); // root's file: others may read it, not write it
    // The lock as user nobody, in a child: 0 taken, 1 busy, 2 any other refusal.
    auto tryAsNobody = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(3);
            TKProjectLock lock;
            if (lock.Acquire(project)) ::_exit(0);
            ::_exit(lock.BusyMessage() == "The project a.pli is being calculated by another run; it is not calculated now."
                        ? 1
                        : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(tryAsNobody(), 0); // stale: taken over
    const int held = ::open(lockFile.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0); // the other user's run, alive
    EXPECT_EQ(tryAsNobody(), 1);
    ::close(held);
    EXPECT_EQ(tryAsNobody(), 0);
}
