// Every reader of the core refuses, before it reads, a file larger than its limit and anything
// that is no regular file (a pipe, a link to a device); the file writer keeps the read-only rule
// for every user and makes no file larger than its reader takes.
#include "MKFileLimits.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "MKFileUtils.h"
#include "MKIniFile.h"
#include "MKRegistry.h"
#include "MKTextFile.h"
#include "PyloraBadFiles.h"
#include "PyloraTest.h"

namespace {

namespace fs = std::filesystem;
using pylora::testing::TempDir;
using pylora::testing::WriteSparseFile;

// The files a reader must refuse at once, with the reason named.
struct Refused {
    const char* What;
    std::function<void(const fs::path&)> Make;
    const char* Reason;
};

const Refused kRefused[] = {
    {"a sparse file of 2 GB",
     [](const fs::path& f) { WriteSparseFile(f, "[Section]\r\nKey=1\r\n", std::uint64_t(2) << 30); },
     "the file is larger than 128 MB"},
    {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     "it is a pipe, not a regular file"},
    // Both files are written back: a link in their place is not followed.
    {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
     "the file is a symbolic link, which is not followed"},
};

class FileLimits : public ::testing::Test {
protected:
    void TearDown() override { TKSettingsStore::SetFolders(std::nullopt, std::nullopt); }
    TempDir dir_;
};

} // namespace

// An ini file (a project's settings, the batch settings) and the user's settings file.
TEST_F(FileLimits, SettingsFilesThatAreTooLargeOrNoFilesAreRefusedBeforeTheyAreRead)
{
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(r.What);
        const fs::path ini = dir_ / (std::string("p") + std::to_string(&r - kRefused) + ".pls");
        r.Make(ini);
        try {
            TKIniFile read(ini);
            ADD_FAILURE() << "read";
        } catch (const ETextFileOpenError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file \"" + ini.string() + "\": " + r.Reason);
        }

        const fs::path user = dir_ / ("user" + std::to_string(&r - kRefused));
        fs::create_directories(user);
        r.Make(user / "CurrentUser.ini");
        TKSettingsStore::SetFolders(user, dir_ / "machine");
        // The user's file is not read: it reads as an empty store (every setting at its default),
        // the reason names the limit, and nothing is written over it.
        EXPECT_EQ(TKSettingsStore::ReadProblem(TKRegistryRoot::CurrentUser),
                  "Cannot read the settings file \"" + (user / "CurrentUser.ini").string() + "\": " + r.Reason);
        EXPECT_FALSE(TKSettingsStore::Load(TKRegistryRoot::CurrentUser).KeyExists("Section"));
        EXPECT_THROW(TKSettingsStore::Update(TKRegistryRoot::CurrentUser, [](TKSettingsFile& f) { f.CreateKey("A"); }),
                     ERegistryException);
    }
    // A missing file is an empty one, as before; a file at the limit is read.
    EXPECT_FALSE(TKIniFile(dir_ / "none.pls").SectionExists("Section"));
    const fs::path atLimit = dir_ / "limit.ini";
    WriteSparseFile(atLimit, "[Section]\r\nKey=1\r\n", kMaxSettingsFileBytes);
    EXPECT_TRUE(TKIniFile(atLimit).SectionExists("Section"));
}

// Read-only is a mode without any write bit, for root as well: no file is made in such a folder,
// and such a file is not replaced.
TEST_F(FileLimits, TheFileWriterKeepsReadOnlyForEveryUser)
{
    const fs::path folder = dir_ / "locked";
    fs::create_directories(folder);
    const fs::path kept = dir_ / "kept.txt";
    std::ofstream(kept, std::ios::binary) << "old";
    fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    try {
        TKTextWriter w = TKTextWriter::CreateFile(folder / "report.txt");
        ADD_FAILURE() << "a file made in a read-only folder";
    } catch (const ETextFileWriteError& e) {
        EXPECT_NE(e.Message().find("the folder \"" + folder.string() + "\" is read-only"), std::string::npos)
            << e.Message();
    }
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(IsDirectoryWritable(folder.string()));
    std::string reason;
    EXPECT_FALSE(CheckFileWritable((folder / "a.pli").string(), reason));
    EXPECT_THROW(TKTextWriter::CreateFile(kept), ETextFileWriteError);
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    fs::permissions(folder, fs::perms::owner_all);
}

// A writer given its reader's limit fails when it passes it: the old file stays and no temporary
// file is left.
TEST_F(FileLimits, AWriterPastItsReadersLimitMakesNoFile)
{
    const fs::path file = dir_ / "big.txt";
    std::ofstream(file, std::ios::binary) << "old";
    {
        TKTextWriter w = TKTextWriter::CreateFile(file);
        w.SetMaxBytes(std::uint64_t(1) << 20);
        const std::string line(1000, 'x');
        try {
            for (int i = 0; i < 2000; ++i)
                w.WriteLine(line);
            w.Commit();
            ADD_FAILURE() << "written";
        } catch (const ETextFileWriteError& e) {
            EXPECT_EQ(e.Message(), "Cannot write file \"" + file.string() +
                                       "\": it would be larger than 1 MB, more than the program reads");
        }
    }
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
    // At the limit it is written.
    TKTextWriter w = TKTextWriter::CreateFile(file);
    w.SetMaxBytes(1000);
    w.Write(std::string(1000, 'y'));
    w.Commit();
    EXPECT_EQ(fs::file_size(file), 1000u);
}
