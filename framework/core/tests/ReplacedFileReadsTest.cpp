// The file set reads back the files it replaces (the check value of the main file, and a copy of
// the old file where the folder holds no hard links) through the opener, in chunks: a standing
// file over the limit is refused before it is read, nothing of it is copied, and it stands.
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "MKFileLimits.h"
#include "MKTempFiles.h"
#include "MKTextFile.h"
#include "PyloraBadFiles.h"
#include "PyloraTest.h"

namespace {

namespace fs = std::filesystem;
using namespace pylora::testing;

int NoLinks(TKFileStep Step, const fs::path&)
{
    return Step == TKFileStep::Link ? EPERM : 0;
}

std::set<std::string> Entries(const fs::path& Dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir))
        names.insert(e.path().filename().string());
    return names;
}

} // namespace

TEST(ReplacedFiles, AStandingFileOverTheLimitIsNeitherReadNorCopiedWhereLinksFail)
{
    TempDir dir;
    const fs::path main = dir / "case.pld";
    MakeBadFile(main, TBadFile::OneByteOver, file_kinds::ReplacedFile, "old dump\n");
    SetFileStepHook(NoLinks);
    const std::uint64_t before = BytesRead();
    {
        TKFileSet set({main});
        TKTextWriter w = TKTextWriter::CreateFile(main);
        w.WriteLine("new dump");
        w.Commit();
        EXPECT_THROW(set.Commit(), ETextFileWriteError);
    }
    SetFileStepHook(nullptr);
    EXPECT_LT(BytesRead() - before, kReadWhileRefused);
    EXPECT_EQ(fs::file_size(main), file_kinds::ReplacedFile.MaxBytes + 1);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"case.pld"});

    // A file within the limit is copied in chunks and replaced.
    fs::resize_file(main, 3u << 20);
    SetFileStepHook(NoLinks);
    {
        TKFileSet set({main});
        TKTextWriter w = TKTextWriter::CreateFile(main);
        w.WriteLine("new dump");
        w.Commit();
        set.Commit();
    }
    SetFileStepHook(nullptr);
    EXPECT_EQ(ReadTextFileLines(main, file_kinds::Text), std::vector<std::string>{"new dump"});
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"case.pld"});
}
