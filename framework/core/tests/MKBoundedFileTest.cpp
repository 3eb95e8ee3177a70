// The one opener of the files the program reads, kind by kind: a file at its kind's limit is
// opened, one byte more is refused before anything is read with the limit named, a pipe and a
// device are refused without waiting, and a link is not followed for a file the program writes
// back; the readers of headers and lines read what they need, not the file.
#include "MKFileLimits.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "MKFileUtils.h"
#include "MKRegistry.h"
#include "MKSettingsStore.h"
#include "PyloraBadFiles.h"
#include "PyloraTest.h"

namespace {

namespace fs = std::filesystem;
using pylora::testing::TempDir;
using pylora::testing::WriteSparseFile;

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
        WriteSparseFile(at, "first line\r\nsecond line\r\n", kind.MaxBytes);
        WriteSparseFile(over, "first line\r\n", kind.MaxBytes + 1);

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
        for (int how = 0; how < 4; ++how) {
            try {
                if (how == 0) (void)TKBoundedFile::Open(over, kind);
                if (how == 1) (void)TKBoundedFile::ReadHeadLines(over, 1, kind);
                if (how == 2) (void)OpenTextFile(over, kind);
                if (how == 3) (void)OpenTextFileInPieces(over, kind);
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
    EXPECT_FALSE(g.LineIsContinuation());
    ASSERT_TRUE(g.ReadLine(line));
    EXPECT_EQ(line.size(), 65523u - 101u); // the rest of the line, left unread before
    EXPECT_TRUE(g.LineIsContinuation());    // and said to be so
    ASSERT_TRUE(g.ReadLine(line, 100));
    EXPECT_EQ(line, "after the border");
    EXPECT_FALSE(g.LineIsContinuation());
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
        WriteSparseFile(other, "swapped in\r\n", kMaxSideFileBytes + 1);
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

// A read at an offset gives what the file holds there up to the size asked, also when the file
// grew after it was opened (past the room made for the size it had then).
TEST_F(BoundedFile, AReadAtAnOffsetGivesWhatTheFileHoldsAlsoWhenItGrew)
{
    const fs::path file = dir_ / "grows.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "0123456789";
    TKBoundedFile f = TKBoundedFile::Open(file, file_kinds::SideFile);
    EXPECT_EQ(f.ReadAt(0, 4), "0123");
    EXPECT_EQ(f.ReadAt(6, 100), "6789");
    EXPECT_EQ(f.ReadAt(20, 100), "");
    const std::string more(200000, 'x');
    std::ofstream(file, std::ios::binary | std::ios::app) << more;
    EXPECT_EQ(f.ReadAt(8, 1 << 20), "89" + more);
    EXPECT_EQ(f.ReadAt(8, 5), "89xxx");
}

namespace {

// What a reader gives, step by step: every line with its number and mark, every line again read
// after going back to its mark (last first, so that earlier pieces are read again), every
// number or refusal of the text read again from its start, and the encoding.
std::string Trace(TKTextReader& F)
{
    std::string out;
    std::vector<std::pair<TKTextReader::Mark, std::string>> lines;
    while (!F.Eof()) {
        const TKTextReader::Mark at = F.Tell();
        out += std::to_string(F.LineNumber()) + "@" + std::to_string(at.Pos) + ":";
        lines.emplace_back(at, F.ReadLine());
        out += lines.back().second + "\n";
    }
    out += "end at line " + std::to_string(F.LineNumber()) + "\n";
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        F.Seek(it->first);
        const std::size_t line = F.LineNumber();
        if (F.ReadLine() != it->second || line != it->first.Line) out += "not the same again: " + it->second + "\n";
    }
    F.Rewind();
    while (!F.SeekEof()) {
        try {
            out += std::to_string(F.ReadDouble()) + " ";
        } catch (const ETextFileError& e) {
            out += std::string("[") + e.what() + "] ";
        }
    }
    return out + (F.Encoding() == TKTextEncoding::Kind::Utf8 ? "UTF-8" : "Windows-1252");
}

} // namespace

// A file read in pieces reads exactly as the whole file does, whatever the size of a piece:
// line ends of every kind at and across the borders (a CR LF is one line end, a lone CR ends
// a line), lines longer than a piece, blank lines between numbers, no line end at the end, and
// the encoding decided for the whole file (valid UTF-8 until a Windows-1252 byte far behind).
TEST_F(BoundedFile, AFileReadInPiecesReadsAsTheWholeFile)
{
    const std::string longLine(300, 'L');
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"empty", ""},
        {"line ends", "1\r\n2\n3\r4\r\n\r\n\n\r\r5 6\r\n7"},
        {"numbers across blank lines", "  1.5\r\n\r\n\r\n   -2 \t 3e2\r\n\r\n x 4\r\n"},
        {"long lines", longLine + "\r\n1\r\n" + longLine + "\r" + longLine + "\n"},
        {"ends in CR", "8\r\n9\r"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n10\r\n\xCF\x86\r\n"},
        {"UTF-8 then a Windows-1252 byte", "caf\xC3\xA9 1\r\n" + std::string(200, 'x') + "\r\n\xE9t\xE9 2\r\n"},
        {"Windows-1252 first", "\xB0" "C 3\r\n" + std::string(100, 'y') + "\r\ncaf\xC3\xA9\r\n"},
    };
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        const fs::path file = dir_ / "pieces.txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        TKTextReader whole = OpenTextFile(file, file_kinds::Text);
        const std::string expected = Trace(whole);
        for (std::size_t size : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(64),
                                 std::size_t(0)}) {
            SCOPED_TRACE(size);
            TKTextReader pieces = OpenTextFileInPieces(file, file_kinds::Text, size);
            EXPECT_EQ(Trace(pieces), expected);
        }
    }
}

// A reader in pieces gives its turn at each new piece, and what the turn throws reaches its caller.
TEST_F(BoundedFile, AReaderInPiecesTurnsAtEachPiece)
{
    const fs::path file = dir_ / "turns.txt";
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += std::to_string(i) + " a line of the file\r\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    int turns = 0;
    {
        TKTextReader pieces = OpenTextFileInPieces(file, file_kinds::Text, 64);
        pieces.SetTurn([&] { ++turns; });
        int lines = 0;
        while (!pieces.Eof()) {
            (void)pieces.ReadLine();
            ++lines;
        }
        EXPECT_EQ(lines, 100);
    }
    EXPECT_GE(turns, static_cast<int>(text.size() / 64) - 1);
    struct TStop {};
    TKTextReader pieces = OpenTextFileInPieces(file, file_kinds::Text, 64);
    pieces.SetTurn([] { throw TStop(); });
    const auto readAll = [&] {
        while (!pieces.Eof())
            (void)pieces.ReadLine();
    };
    EXPECT_THROW(readAll(), TStop);
}

// The views of lines stay valid while a TKeepViews lives, over every piece they come from, and
// the view given last stays valid until the next read without one; the file read in pieces is
// told as one whole read, going back included.
TEST_F(BoundedFile, TheViewsOfAReaderInPiecesStayWhileTheyAreKept)
{
    const fs::path file = dir_ / "views.txt";
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "row " + std::to_string(i) + "\r\n";
    std::ofstream(file, std::ios::binary) << text;
    int reads = 0;
    SetFileReadObserver([&](const std::string& Name) { reads += Name == file.string(); });
    TKTextReader F = OpenTextFileInPieces(file, file_kinds::Text, 16);
    {
        const TKTextReader::TKeepViews keep(F);
        std::vector<std::string_view> rows;
        while (!F.Eof())
            rows.push_back(F.ReadLineView());
        ASSERT_EQ(rows.size(), 200u);
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(rows[static_cast<std::size_t>(i)], "row " + std::to_string(i));
    }
    F.Rewind();
    for (int i = 0; i < 200; ++i) {
        const std::string_view row = F.ReadLineView(); // the next piece is read behind it
        EXPECT_EQ(row, "row " + std::to_string(i));
    }
    SetFileReadObserver({});
    EXPECT_EQ(reads, 1);
}

// A file rewritten in place while it is read on, piece after piece, never going back: the part
// not read yet is the new file's, the part read the old one's. The reader refuses it, whether the
// new file has the same size or not, rather than give one text of two files.
TEST_F(BoundedFile, AFileRewrittenBetweenTwoPiecesIsNotReadAsOneText)
{
    const fs::path file = dir_ / "rewritten.pli";
    const std::string changed = "Cannot read file \"" + file.string() + "\": the file changed while it was read";
    for (const std::string& rewrite : {std::string("old 1\r\nNEW 2\r\nNEW 3\r\n"), std::string("old 1\r\nN\r\n")}) {
        SCOPED_TRACE(rewrite);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "old 1\r\nold 2\r\nold 3\r\n";
        // Written long ago: the rewrite cannot fall within the tick of the clock that wrote it.
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24));
        TKTextReader F = OpenTextFileInPieces(file, file_kinds::SideFile, 8);
        EXPECT_EQ(F.ReadLine(), "old 1");
        std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << rewrite;
        if (rewrite.size() < 21) {
            ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(rewrite.size())), 0);
        }
        try {
            while (!F.Eof())
                F.ReadLine();
            ADD_FAILURE() << "read as one text";
        } catch (const ETextFileOpenError& e) {
            EXPECT_EQ(e.Message(), changed);
        }
    }
}

// A file that changes while it is read in pieces: bytes read before that are not the same when
// they are read again (changed in place, cut shorter) are refused by name, not read as a mixed
// text, and so is a file that grows (within its kind's limit or past it); another file put under
// its name is not read.
TEST_F(BoundedFile, AFileThatChangesWhileItIsReadInPiecesIsRefusedWhereItIsReadAgain)
{
    const fs::path file = dir_ / "changing.pld";
    const std::string text = "first line\r\nsecond line\r\nthird line\r\n";
    const std::string changed = "Cannot read file \"" + file.string() + "\": the file changed while it was read";
    for (int how = 0; how < 5; ++how) {
        SCOPED_TRACE(how);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        const TKFileKind kind{"side file", 64, TKLinkRule::Refuse};
        TKTextReader F = OpenTextFileInPieces(file, kind, 12);
        EXPECT_EQ(F.ReadLine(), "first line");
        const TKTextReader::Mark second = F.Tell();
        EXPECT_EQ(F.ReadLine(), "second line");
        std::string expected;
        if (how == 0) {
            std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << "FIRST"; // same size
            expected = changed;
        } else if (how == 1) {
            ASSERT_EQ(::truncate(file.c_str(), 20), 0);
            expected = changed;
        } else if (how == 2) {
            std::ofstream(file, std::ios::binary | std::ios::app) << "fourth line\r\n";
            expected = changed; // the bytes read stand, but the file is no longer the one opened
        } else if (how == 3) {
            std::ofstream(file, std::ios::binary | std::ios::app) << std::string(40, 'x') << "\r\n";
            expected = changed; // before it reaches the kind's limit
        } else {
            const fs::path other = dir_ / "other.pld";
            std::ofstream(other, std::ios::binary) << "swapped in\r\n";
            fs::rename(other, file);
        }
        std::vector<std::string> lines;
        try {
            F.Rewind();
            while (!F.Eof())
                lines.push_back(F.ReadLine());
            EXPECT_EQ(expected, "") << "read";
        } catch (const ETextFileOpenError& e) {
            EXPECT_EQ(e.Message(), expected);
            continue;
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"first line", "second line", "third line"}));
        F.Seek(second);
        EXPECT_EQ(F.ReadLine(), "second line");
    }
}

namespace {

// Bytes in memory that a test may change between two reads, with nothing else to tell it.
class TChangingSource final : public TKTextSource {
public:
    explicit TChangingSource(std::string* Bytes) : bytes_(Bytes) {}
    std::string ReadAt(std::uint64_t Offset, std::size_t Size) override
    {
        return Offset >= bytes_->size() ? std::string()
                                        : bytes_->substr(static_cast<std::size_t>(Offset), Size);
    }

private:
    std::string* bytes_;
};

} // namespace

// A piece the reader has left is told by its text when it is read again: bytes changed in it
// (plain, Windows-1252 or UTF-8 text) are refused, unchanged bytes read as before.
TEST(TextReaderInPieces, APieceReadAgainMustHoldTheTextReadBefore)
{
    struct TCase {
        const char* Name;
        std::string Text;
        std::size_t At;    // the byte changed, in the first piece
        std::string First; // the first line as read
    };
    const TCase cases[] = {
        {"ascii", "alpha beta\r\nsecond line\r\nthird line\r\n", 2, "alpha beta"},
        {"windows-1252", "caf\xE9 au lait\r\nsecond line\r\nthird line\r\n", 1, "caf\xC3\xA9 au lait"},
        {"utf-8", "caf\xC3\xA9 au lait\r\nsecond line\r\nthird line\r\n", 1, "caf\xC3\xA9 au lait"},
    };
    for (const TCase& c : cases) {
        for (const bool change : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (change ? " changed" : " unchanged"));
            std::string bytes = c.Text;
            TKTextReader F =
                TKTextReader::InPieces(std::make_unique<TChangingSource>(&bytes), "memory.txt", 8);
            EXPECT_EQ(F.ReadLine(), c.First);
            EXPECT_EQ(F.ReadLine(), "second line");
            EXPECT_EQ(F.ReadLine(), "third line");
            if (change) bytes[c.At] = 'X';
            try {
                F.Rewind();
                EXPECT_FALSE(change) << "a changed piece was read";
                EXPECT_EQ(F.ReadLine(), c.First);
            } catch (const ETextFileOpenError& e) {
                EXPECT_TRUE(change);
                EXPECT_EQ(e.Message(), "Cannot read file \"memory.txt\": the file changed while it was read");
            }
        }
    }
}

// A file of one piece is read as a whole file is, also going back to its start.
TEST(TextReaderInPieces, AFileOfOnePieceGoesBackWithinIt)
{
    std::string bytes = "one\r\ntwo\r\n";
    TKTextReader F = TKTextReader::InPieces(std::make_unique<TChangingSource>(&bytes), "memory.txt");
    EXPECT_EQ(F.ReadLine(), "one");
    EXPECT_EQ(F.ReadLine(), "two");
    EXPECT_TRUE(F.Eof());
    F.Rewind();
    EXPECT_EQ(F.ReadLine(), "one");
}
