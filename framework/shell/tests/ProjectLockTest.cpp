// One run per project: the lock beside the project between two holders, a lock file a killed run
// left, and names at the folder's name limit.
#include <filesystem>
#include <fstream>
#include <string>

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
