// The one opener of the files the program reads, kind by kind: a file at its kind's limit is
// opened, one byte more is refused before anything is read with the limit named, a pipe and a
// device are refused without waiting, and a link is not followed for a file the program writes
// back; the readers of headers and lines read what they need, not the file.
#include "MKFileLimits.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "MKFileUtils.h"
#include "MKRegistry.h"
#include "MKSettingsStore.h"
#include "PyloraTest.h"

namespace {

namespace fs = std::filesystem;
using pylora::testing::TempDir;

// The bytes this process has read so far (every read call, through the opener or not).
std::uint64_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

void WriteSparse(const fs::path& File, const std::string& Head, std::uint64_t Size)
{
    std::ofstream(File, std::ios::binary) << Head;
    ASSERT_EQ(::truncate(File.c_str(), static_cast<off_t>(Size)), 0);
}

std::string Refusal(const fs::path& File, const std::string& Why)
{
    return "Cannot open file \"" + File.string() + "\": " + Why;
}

const TKFileKind kKinds[] = {
    file_kinds::Settings, file_kinds::BatchSettings, file_kinds::SideFile,  file_kinds::MapSideFile,
    file_kinds::Log,      file_kinds::BatchLog,      file_kinds::PileTypeFile, file_kinds::CPTFile,
    file_kinds::DataFile, file_kinds::Text,          file_kinds::Picture,   file_kinds::Font,
    file_kinds::ReportSnapshot, file_kinds::KernelXml, file_kinds::ReplacedFile, InputFileKind(), ResultsFileKind(),
};

class BoundedFile : public ::testing::Test {
protected:
    TempDir dir_;
};

} // namespace

TEST_F(BoundedFile, EveryKindReadsAtItsLimitAndRefusesOneByteMoreUnread)
{
    for (const TKFileKind& kind : kKinds) {
        SCOPED_TRACE(kind.Name);
        const fs::path at = dir_ / "at.txt";
        const fs::path over = dir_ / "over.txt";
        WriteSparse(at, "first line\r\nsecond line\r\n", kind.MaxBytes);
        WriteSparse(over, "first line\r\n", kind.MaxBytes + 1);

        std::uint64_t before = BytesRead();
        {
            TKBoundedFile f = TKBoundedFile::Open(at, kind);
            EXPECT_EQ(f.Size(), kind.MaxBytes);
            EXPECT_EQ(TKBoundedFile::ReadHeadLines(at, 2, kind), (std::vector<std::string>{"first line", "second line"}));
        }
        // A header is read without the file.
        EXPECT_LT(BytesRead() - before, std::uint64_t(2) << 20);
        if (kind.MaxBytes <= kMaxDataFileBytes) {
            // Read whole at the limit.
            EXPECT_EQ(TKBoundedFile::Open(at, kind).ReadAll().size(), kind.MaxBytes);
        }

        before = BytesRead();
        for (int how = 0; how < 3; ++how) {
            try {
                if (how == 0) (void)TKBoundedFile::Open(over, kind);
                if (how == 1) (void)TKBoundedFile::ReadHeadLines(over, 1, kind);
                if (how == 2) (void)OpenTextFile(over, kind);
                ADD_FAILURE() << "opened, way " << how;
            } catch (const ETextFileOpenError& e) {
                EXPECT_EQ(e.Message(), Refusal(over, FileLimitText(kind.MaxBytes)));
            }
        }
        EXPECT_LT(BytesRead() - before, std::uint64_t(64) << 10) << "read before it was refused";
        fs::remove(at);
        fs::remove(over);
    }
}

TEST_F(BoundedFile, PipesDevicesAndFoldersAreRefusedWithoutWaiting)
{
    const fs::path pipe = dir_ / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path folder = dir_ / "folder.txt";
    fs::create_directories(folder);
    for (const TKFileKind& kind : kKinds) {
        SCOPED_TRACE(kind.Name);
        for (const fs::path& p : {pipe, fs::path("/dev/zero"), folder}) {
            try {
                (void)TKBoundedFile::OpenIfExists(p, kind);
                ADD_FAILURE() << p << " opened";
            } catch (const ETextFileOpenError& e) {
                EXPECT_EQ(e.Message(), Refusal(p, p == folder  ? "it is a folder, not a regular file"
                                                 : p == pipe ? "it is a pipe, not a regular file"
                                                             : "it is a device, not a regular file"));
            }
        }
        EXPECT_FALSE(TKBoundedFile::OpenIfExists(dir_ / "missing.txt", kind).has_value());
    }
}

// A file the program writes back is never read through a link: what the link leads to (a file
// outside the folder) is neither read nor opened. The kinds the program only reads follow it.
TEST_F(BoundedFile, ALinkOutOfTheFolderIsNotFollowedForAFileWrittenBack)
{
    const fs::path outside = dir_ / "elsewhere";
    fs::create_directories(outside);
    const fs::path secret = outside / "id_rsa";
    std::ofstream(secret, std::ios::binary) << "PRIVATE KEY\r\n";
    const fs::path folder = dir_ / "project";
    fs::create_directories(folder);
    const fs::path link = folder / "file.txt";
    fs::create_symlink(secret, link);
    for (const TKFileKind& kind : kKinds) {
        SCOPED_TRACE(kind.Name);
        if (kind.Links == TKLinkRule::Follow) {
            EXPECT_EQ(TKBoundedFile::Open(link, kind).ReadAll(), "PRIVATE KEY\r\n");
            continue;
        }
        for (int how = 0; how < 3; ++how) {
            try {
                if (how == 0) (void)TKBoundedFile::OpenIfExists(link, kind);
                if (how == 1) (void)TKBoundedFile::ReadHeadLines(link, 1, kind);
                if (how == 2) (void)ReadTextFileLines(link, kind);
                ADD_FAILURE() << "followed, way " << how;
            } catch (const ETextFileOpenError& e) {
                EXPECT_EQ(e.Message(), Refusal(link, "the file is a symbolic link, which is not followed"));
            }
        }
    }
    // A file appended to is one the program writes back: the link's target is not taken in.
    try {
        TKTextWriter w = TKTextWriter::AppendFile(link);
        ADD_FAILURE() << "appended through the link";
    } catch (const ETextFileWriteError& e) {
        EXPECT_NE(e.Message().find("symbolic link"), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(fs::is_symlink(link));
}

// The line reader gives what the text reader gives, line ends of every kind and at the chunk
// borders included, and cuts a line longer than asked for.
TEST_F(BoundedFile, LinesAreReadAsTheTextReaderReadsThem)
{
    std::string text = "a\r\nb\nc\rd\r\n\r\n";
    text += std::string(65535 - text.size(), 'x') + "\r\nafter the border\r"; // CR LF across 64 KB
    text += "\nlast";
    const fs::path file = dir_ / "lines.txt";
    std::ofstream(file, std::ios::binary) << text;
    std::vector<std::string> lines;
    TKBoundedFile f = TKBoundedFile::Open(file, file_kinds::Text);
    for (std::string line; f.ReadLine(line);)
        lines.push_back(line);
    EXPECT_EQ(lines, ReadTextFileLines(file, file_kinds::Text));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6], "after the border");

    TKBoundedFile g = TKBoundedFile::Open(file, file_kinds::Text);
    std::string line;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(g.ReadLine(line, 100));
    EXPECT_EQ(line.size(), 101u); // cut: one byte more than asked tells it is longer
    ASSERT_TRUE(g.ReadLine(line));
    EXPECT_EQ(line.size(), 65523u - 101u); // the rest of the line, left unread before
    ASSERT_TRUE(g.ReadLine(line, 100));
    EXPECT_EQ(line, "after the border");
}

// The user's settings file at its limit is read; a change that would make it larger than that
// is refused and leaves the file as it was, which this and every later run still reads.
TEST_F(BoundedFile, TheSettingsFileAtItsLimitIsNotWrittenPastIt)
{
    const fs::path user = dir_ / "user";
    fs::create_directories(user);
    const fs::path file = user / "CurrentUser.ini";
    std::string head = "[Software\\Quenlar\\Pylora\\Preferences]\r\nToolbar=integer:1\r\nWorking directory=string:";
    head += std::string(kMaxSettingsFileBytes - head.size() - 2, 'a') + "\r\n"; // a long text
    std::ofstream(file, std::ios::binary) << head;
    ASSERT_EQ(fs::file_size(file), kMaxSettingsFileBytes);
    TKSettingsStore::SetFolders(user, dir_ / "machine");
    EXPECT_NO_THROW((void)TKSettingsStore::Load(TKRegistryRoot::CurrentUser));
    try {
        TKSettingsStore::Update(TKRegistryRoot::CurrentUser, [](TKSettingsFile& F) {
            F.CreateKey("Software\\Quenlar\\Pylora\\Preferences\\A key of some length");
        });
        ADD_FAILURE() << "written past the limit: " << fs::file_size(file);
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Cannot save the settings file \"" + file.string() +
                                   "\": it would be larger than 128 MB, more than the program reads");
    }
    EXPECT_EQ(fs::file_size(file), kMaxSettingsFileBytes);
    EXPECT_NO_THROW((void)TKSettingsStore::Load(TKRegistryRoot::CurrentUser));
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
}

// What is read is the file that was opened and checked: another file put under its name since
// (a larger one, a link) is not read, by any of the ways to read it.
TEST_F(BoundedFile, AFileSwappedAfterTheOpenIsNotWhatIsRead)
{
    const fs::path file = dir_ / "case.gef";
    const fs::path other = dir_ / "other.gef";
    for (int how = 0; how < 4; ++how) {
        SCOPED_TRACE(how);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "opened line\r\n";
        TKBoundedFile f = TKBoundedFile::Open(file, file_kinds::SideFile);
        WriteSparse(other, "swapped in\r\n", kMaxSideFileBytes + 1);
        fs::rename(other, file);
        std::string got;
        if (how == 0) got = f.ReadAll();
        if (how == 1) {
            char chunk[4];
            for (std::size_t n; (n = f.Read(chunk, sizeof chunk)) != 0;)
                got.append(chunk, n);
        }
        if (how == 2) got = f.ReadAt(0, 64);
        if (how == 3) got = std::string(f.Map().Bytes());
        EXPECT_EQ(got, "opened line\r\n");
    }
}
