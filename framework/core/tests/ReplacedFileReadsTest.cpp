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

// The check value a writer tells the set is the one its file's content gives, however the bytes
// came in pieces; a set's commit then reads nothing of the main file back, and the next
// clean-up finds the committed set as its record says (the set stands, nothing is undone).
TEST(ReplacedFiles, TheWritersCheckValueIsTheFilesAndNothingIsReadBack)
{
    std::string bytes;
    for (int i = 0; bytes.size() < (std::size_t(8) << 20) + 5; ++i)
        bytes += "line " + std::to_string(i) + (i % 7 ? "\r\n" : "\xE9\r\n");
    TKContentDigest whole;
    whole.Add(bytes);
    for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(8), std::size_t(65537)}) {
        TKContentDigest pieces;
        for (std::size_t at = 0; at < std::min<std::size_t>(bytes.size(), 300000); at += piece)
            pieces.Add(std::string_view(bytes).substr(at, std::min(piece, std::min<std::size_t>(bytes.size(), 300000) - at)));
        TKContentDigest start;
        start.Add(std::string_view(bytes).substr(0, 300000));
        EXPECT_EQ(pieces.Finish(), start.Finish()) << piece;
    }
    TempDir dir;
    const fs::path main = dir / "case.pli";
    const std::uint64_t before = BytesRead();
    {
        TKFileSet set({main, dir / "case.pls"});
        TKTextWriter w = TKTextWriter::CreateFile(main);
        w.WriteBytes(bytes);
        w.Commit();
        set.Commit();
    }
    EXPECT_LT(BytesRead() - before, std::uint64_t(1) << 20);
    EXPECT_EQ(ReadFileBytes(main, file_kinds::ReplacedFile), bytes);
    CleanUpTempFiles(main.string(), {dir / "case.pls"});
    EXPECT_EQ(fs::file_size(main), bytes.size());
}
