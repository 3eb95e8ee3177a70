/*
 * Checks text reading, text writing and Windows-1252/UTF-8 conversion against small literals, data
 * files and files made in temporary folders. The reading tests build a reader from a file, a
 * string or a list of lines and follow its position through numbers, lines and the end. The
 * writing tests depend on one order of calls: a writer is created, filled and then committed, and
 * the target changes only at the commit. So they compare the target's bytes after a commit, a
 * dropped writer or a failure, and count the folder's entries to see that no temporary file stays
 * behind.
 */
#include "MKTextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MKFileLimits.h"
#include "MKTempFiles.h"
#include "PyloraTest.h"

namespace {

using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

using pylora::testing::DataDir;
using pylora::testing::TempDir;

// Absolute tolerance for values of ordinary size; NumberTokens scales it by the value, because
// doubles near 987000000 lie about 1.2e-7 apart.
constexpr double kValueTol = 1e-12;

// Counts the direct entries of a folder, whatever they are called, so a leftover temporary file
// shows up without its name being known. The empty braces become a default-constructed
// directory_iterator, which is the end iterator.
std::size_t CountEntries(const std::filesystem::path& dir)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(MKTextFile, ReadsFileWithoutFinalLineEnd)
{
    // The three numbers read after "Clay" share the third line: ReadDouble and ReadInteger stop
    // behind their token, and only ReadlnDouble goes on to the next line. That is why the line
    // number, which counts from 1, is 4 afterwards.
    TKTextReader f = OpenTextFile(DataDir() / "MKTextFile_nofinal.txt", file_kinds::Text);
    EXPECT_EQ(f.ReadlnInteger(), 3);
    EXPECT_EQ(f.ReadLine(), "Clay");
    EXPECT_NEAR(f.ReadDouble(), 12.75, kValueTol);
    EXPECT_EQ(f.ReadInteger(), -3);
    EXPECT_NEAR(f.ReadlnDouble(), 100.0, kValueTol);
    // Standing before an unended last line is not yet the end; reading that line reaches it.
    EXPECT_FALSE(f.Eof());
    EXPECT_EQ(f.LineNumber(), 4u);
    EXPECT_EQ(f.ReadLine(), "last line");
    EXPECT_TRUE(f.Eof());
    // Running out of text has its own exception type, for lines and numbers alike, distinct from
    // the format error for a malformed token.
    EXPECT_THROW(f.ReadLine(), ETextFileEndError);
    EXPECT_THROW(f.ReadInteger(), ETextFileEndError);
    f.SkipLine(); // nothing at the end
}

TEST(MKTextFile, ReadsLfOnlyFileAndSkipsLineEndsBeforeNumbers)
{
    TKTextReader f = OpenTextFile(DataDir() / "MKTextFile_lf.txt", file_kinds::Text);
    EXPECT_EQ(f.ReadlnInteger(), 2);
    EXPECT_EQ(f.ReadLine(), "Sand");
    // The empty line and the blanks before 7 are passed over; the label is skipped.
    EXPECT_EQ(f.ReadlnInteger(), 7);
    EXPECT_TRUE(f.Eof());
}

TEST(MKTextFile, LineEndsOfEveryKind)
{
    // CR LF, a lone LF and a lone CR each end one line. The pair must count once: "d\r\n\r\ne"
    // gives "d", one empty line and "e".
    TKTextReader f = TKTextReader::FromString("a\r\nb\nc\rd\r\n\r\ne");
    std::vector<std::string> lines;
    while (!f.Eof())
        lines.push_back(f.ReadLine());
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));

    TKTextReader empty = TKTextReader::FromString("");
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Eoln());
    EXPECT_TRUE(empty.SeekEof());

    // Eof looks only at the current position, while SeekEof first passes over blanks and line
    // ends. A loop that reads numbers therefore needs SeekEof, or trailing white space would look
    // like more data.
    TKTextReader blanks = TKTextReader::FromString("  \r\n\t\n");
    EXPECT_FALSE(blanks.Eof());
    EXPECT_TRUE(blanks.SeekEof());
}

TEST(MKTextFile, NumberTokens)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The whole token up to the next blank must be a decimal number; a valid beginning is not
    // enough, so "1.2.3" and "12=3" fail instead of giving 1.2 and 12. "inf", "nan" and "0x10" are
    // refused too, although strtod would take them.
    const Case cases[] = {
        {"12.75", true, 12.75},
        {"-0.5", true, -0.5},
        {"+3", true, 3.0},
        {"1e-3", true, 0.001},
        {"2.5E+2", true, 250.0},
        {".5", true, 0.5},
        {"7.", true, 7.0},
        {"12,75", false, 0},
        {"abc", false, 0},
        {"1.2.3", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1e", false, 0},
        {"-", false, 0},
        {"12=3", false, 0},
        {"0x10", false, 0},
        {"987000000.0", true, 987000000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The blanks in front, the word behind and the second line show in one go that a number is
        // found after blanks, that the rest of its line is dropped and that reading resumes at
        // "next".
        TKTextReader f = TKTextReader::FromString(std::string("  ") + c.text + " rest\r\nnext");
        if (c.ok) {
            // The tolerance grows with the value: for 987000000 it is about 0.001, for 0.5 it is
            // 1.5e-12.
            EXPECT_NEAR(f.ReadlnDouble(), c.value, kValueTol * (1 + std::abs(c.value)));
            EXPECT_EQ(f.ReadLine(), "next");
        } else {
            EXPECT_THROW(f.ReadlnDouble(), ETextFileFormatError);
        }
    }
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    // 2147483647 is the largest 32-bit int; one more must be an error, not a wrapped value. "12.5"
    // and "1e3" have forms that ReadDouble accepts but an integer may not have.
    const IntCase ints[] = {{"42", true, 42},
                            {"-7", true, -7},
                            {"+5", true, 5},
                            {"12.5", false, 0},
                            {"2147483647", true, 2147483647},
                            {"2147483648", false, 0},
                            {"1e3", false, 0},
                            {"x1", false, 0}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        // Here the token is the whole text, so the end of the text has to close it as a blank
        // would.
        TKTextReader f = TKTextReader::FromString(c.text);
        if (c.ok)
            EXPECT_EQ(f.ReadInteger(), c.value);
        else
            EXPECT_THROW(f.ReadInteger(), ETextFileFormatError);
    }
}

TEST(MKTextFile, SeveralNumbersOnOneLineAndErrorsNameFileAndLine)
{
    // The second argument is the name that error messages give for text that comes from no file.
    TKTextReader f = TKTextReader::FromString("1 2\t3\r\nfour", "input.pli");
    EXPECT_EQ(f.ReadInteger(), 1);
    EXPECT_EQ(f.ReadInteger(), 2);
    // SeekEoln passes over blanks but not over a line end: here it skips the tab and stops before
    // 3, and after the 3 it stops at the CR LF.
    EXPECT_FALSE(f.SeekEoln());
    EXPECT_EQ(f.ReadInteger(), 3);
    EXPECT_TRUE(f.SeekEoln());
    try {
        f.ReadInteger();
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below sees only the reader's own exception.
        FAIL() << "no error";
    } catch (const ETextFileFormatError& e) {
        EXPECT_NE(e.Message().find("input.pli"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("line 2"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("four"), std::string::npos) << e.Message();
    }
}

TEST(MKTextFile, MarkAndSeek)
{
    TKTextReader f = TKTextReader::FromString("a\nb\nc");
    f.ReadLine();
    const auto mark = f.Tell();
    EXPECT_EQ(f.ReadLine(), "b");
    EXPECT_EQ(f.LineNumber(), 3u);
    f.Seek(mark);
    EXPECT_EQ(f.LineNumber(), 2u);
    EXPECT_EQ(f.ReadLine(), "b");
    f.Rewind();
    EXPECT_EQ(f.ReadLine(), "a");
}

TEST(MKTextFile, DecodesWindows1252WithoutLosingBytes)
{
    TKTextReader f = OpenTextFile(DataDir() / "MKTextFile_cp1252.txt", file_kinds::Text);
    EXPECT_EQ(f.Encoding(), TKTextEncoding::Kind::Windows1252);
    // The reader hands out UTF-8 whatever the file holds. Byte 0x81 has no character in
    // Windows-1252 and comes out as code point U+0081, which keeps it recoverable.
    EXPECT_EQ(f.ReadLine(), "Caf\xC3\xA9 \xE2\x82\xAC \xC2\x81");
    EXPECT_EQ(f.ReadLine(), "Zand \xE2\x80\x93 grof");

    // Every byte survives a round trip through UTF-8.
    std::string all;
    // The counter is an int because an unsigned char would wrap at 255 and the loop would not end.
    // The string starts with a zero byte, so its length must travel with it.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = TKTextEncoding::Windows1252ToUtf8(all);
    EXPECT_TRUE(TKTextEncoding::IsValidUtf8(utf8));
    EXPECT_EQ(TKTextEncoding::Utf8ToWindows1252(utf8), all);
}

TEST(MKTextFile, TakesValidUtf8AsUtf8AndDropsByteOrderMark)
{
    TKTextReader f = OpenTextFile(DataDir() / "MKTextFile_utf8bom.txt", file_kinds::Text);
    EXPECT_EQ(f.Encoding(), TKTextEncoding::Kind::Utf8);
    EXPECT_EQ(f.ReadLine(), "Caf\xC3\xA9");

    struct Case {
        const char* bytes;
        bool valid;
    };
    // The refused cases are a lead byte without its continuation, an overlong form, a surrogate
    // (U+D800), a value above U+10FFFF (F4 90 80 80 is 0x110000) and Windows-1252 bytes followed
    // by plain letters.
    const Case cases[] = {
        {"plain", true},     {"\xC3\xA9", true},  {"\xE2\x82\xAC", true},  {"\xF0\x9F\x98\x80", true},
        {"\xC3", false},     {"\xC0\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"\xE9t\xE9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(TKTextEncoding::IsValidUtf8(c.bytes), c.valid);
    }
}

TEST(MKTextFile, ReportsCharactersWindows1252CannotHold)
{
    EXPECT_TRUE(TKTextEncoding::CanEncodeWindows1252("Zand \xE2\x80\x93 \xC3\xA9\xE2\x82\xAC"));
    const auto bad = TKTextEncoding::FindUnencodable("ab\xCF\x86x"); // Greek phi
    ASSERT_TRUE(bad.has_value());
    // The offset counts bytes: "ab" takes 0 and 1. CF 86 decodes to 0xF * 64 + 6 = 0x3C6.
    EXPECT_EQ(bad->Offset, 2u);
    EXPECT_EQ(bad->CodePoint, 0x3C6u);
    EXPECT_EQ(TKTextEncoding::Describe(*bad), "U+03C6 '\xCF\x86'");
    // A byte that is not valid UTF-8 is reported like a character without a Windows-1252 byte, at
    // its own offset.
    const auto invalid = TKTextEncoding::FindUnencodable("a\xFF");
    ASSERT_TRUE(invalid.has_value());
    EXPECT_EQ(invalid->Offset, 1u);
    // A C1 control code point other than the five undefined bytes has no Windows-1252 byte.
    EXPECT_FALSE(TKTextEncoding::CanEncodeWindows1252("\xC2\x80"));
    // The literal is split because "\x86b" would be read as one longer hex escape. With true as
    // the last argument the two-byte phi becomes a single '?'; without it the same character
    // throws.
    EXPECT_EQ(TKTextEncoding::Utf8ToWindows1252("a\xCF\x86"
                                                "b",
                                                true),
              "a?b");
    EXPECT_THROW(TKTextEncoding::Utf8ToWindows1252("a\xCF\x86"), ETextFileEncodingError);
}

TEST(MKTextFile, MixedTextKeepsStrayBytesAndReplacesTheRest)
{
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"}, // UTF-8 that the code page holds
        {"\xE9t\xE9", "\xE9t\xE9"},                   // Windows-1252 already: kept
        {"\xC3", "\xC3"},                             // a cut-off sequence: the byte as it is
        {"\xC0\x80", "\xC0\x80"},                     // an overlong form is no character
        {"a\xCF\x86"
         "b \xF0\x9F\x98\x80",
         "a?b ?"}, // not in the code page: '?'
    };
    for (const Case& c : cases)
        EXPECT_EQ(TKTextEncoding::MixedToWindows1252(c.text), c.bytes) << c.text;
    // Decoded from the left: E9 does not start a valid sequence here, so it is read as
    // Windows-1252 (U+00E9); C3 A9 is UTF-8 for the same character; the stray 80 is the euro sign
    // in Windows-1252; CF 86 is U+03C6.
    EXPECT_EQ(TKTextEncoding::DecodeMixed("\xE9\xC3\xA9\x80\xCF\x86"),
              (std::vector<char32_t>{0xE9, 0xE9, 0x20AC, 0x3C6}));
    char32_t cp = 0;
    // The result is the number of bytes used, so a caller can step on by it. 0 means no character
    // there, both for a cut-off sequence and for an offset past the end.
    EXPECT_EQ(TKTextEncoding::DecodeUtf8At("a\xE2\x82\xAC", 1, cp), 3u);
    EXPECT_EQ(cp, 0x20ACu);
    EXPECT_EQ(TKTextEncoding::DecodeUtf8At("a\xE2\x82", 1, cp), 0u);
    EXPECT_EQ(TKTextEncoding::DecodeUtf8At("a", 5, cp), 0u);
    EXPECT_EQ(TKTextEncoding::Windows1252Byte(0x20AC), 0x80);
    // -1 lies outside the byte range, so it cannot be mistaken for a converted byte.
    EXPECT_EQ(TKTextEncoding::Windows1252Byte(0x3C6), -1);
}

TEST(MKTextFile, WritesBytesAsTheyStand)
{
    TempDir dir;
    const auto path = dir / "out.pdf";
    // The length is given because the literal holds a zero byte, at which the plain constructor
    // would stop. The lone LF and the FF byte would show any line-end or encoding conversion.
    const std::string bytes("%PDF\n\x00\xFF\xCF\r\n", 10);
    TKTextWriter w = TKTextWriter::CreateFile(path);
    w.WriteBytes(bytes);
    w.Commit();
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(CountEntries(dir.path()), 1u);
}

TEST(MKTextFile, WritesWindows1252WithCrLfThroughTemporaryFile)
{
    TempDir dir;
    const auto path = dir / "out.pli";
    {
        TKTextWriter w = TKTextWriter::CreateFile(path);
        w.WriteLine("[TABLE]");
        w.Write("Caf\xC3\xA9 ");
        w.Write("\xE2\x82\xAC");
        w.WriteLine();
        EXPECT_FALSE(std::filesystem::exists(path)); // nothing in place before the commit
        // Two Write calls and an empty WriteLine make up the second line; the count follows line
        // ends, not calls.
        EXPECT_EQ(w.LineCount(), 2u);
        w.Commit();
        // A commit closes the writer for good: later text is refused instead of being lost without
        // notice.
        EXPECT_THROW(w.WriteLine("late"), ETextFileWriteError);
    }
    EXPECT_EQ(ReadAll(path), "[TABLE]\r\nCaf\xE9 \x80\r\n");
    EXPECT_EQ(CountEntries(dir.path()), 1u); // no temporary file left

    TKTextReader r = OpenTextFile(path, file_kinds::Text);
    EXPECT_EQ(r.ReadLine(), "[TABLE]");
    EXPECT_EQ(r.ReadLine(), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(MKTextFile, FailedWriteLeavesOldFileIntact)
{
    TempDir dir;
    const auto path = dir / "project.pli";
    // The 0640 set next differs from the 0644 a new file gets under the usual umask, so the
    // permission check at the end can tell kept permissions from default ones.
    WriteAll(path, "old content\r\n");
    ::chmod(path.c_str(), 0640);
    {
        // An unencodable character: the write fails with the file name and line.
        TKTextWriter w = TKTextWriter::CreateFile(path);
        w.WriteLine("first");
        try {
            w.WriteLine("Soil \xCF\x86");
            FAIL() << "no error";
        } catch (const ETextFileEncodingError& e) {
            EXPECT_NE(e.Message().find("project.pli"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("line 2"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("U+03C6"), std::string::npos) << e.Message();
        }
    }
    {
        // A writer dropped without commit (as when an exception leaves the writing code).
        TKTextWriter w = TKTextWriter::CreateFile(path);
        w.WriteLine("half");
    }
    EXPECT_EQ(ReadAll(path), "old content\r\n");
    EXPECT_EQ(CountEntries(dir.path()), 1u);

    {
        // With the Replace policy the same line is written with '?' and can be committed, where
        // the default policy threw above.
        TKTextWriter w = TKTextWriter::CreateFile(path, TKEncodingPolicy::Replace);
        w.WriteLine("Soil \xCF\x86");
        w.Commit();
    }
    EXPECT_EQ(ReadAll(path), "Soil ?\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask removes the file-type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the replaced file keeps its permissions
}

TEST(MKTextFile, OpenAndCreateErrorsNameTheFile)
{
    TempDir dir;
    try {
        OpenTextFile(dir / "missing.son", file_kinds::Text);
        FAIL() << "no error";
    } catch (const ETextFileOpenError& e) {
        EXPECT_NE(e.Message().find("missing.son"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(OpenTextFile(dir.path(), file_kinds::Text), ETextFileOpenError);
    // An unusable target is refused when the writer is created, before any text has been produced.
    EXPECT_THROW(TKTextWriter::CreateFile(dir / "no-such-folder" / "x.pli"), ETextFileWriteError);
    EXPECT_THROW(TKTextWriter::CreateFile(dir.path()), ETextFileWriteError);
    // All of them are the text-file failure family.
    EXPECT_THROW(OpenTextFile(dir / "missing.son", file_kinds::Text), ETextFileError);
}

TEST(MKTextFile, MemoryWriterAndReaderShareTheForm)
{
    TKTextWriter w = TKTextWriter::ToMemory();
    w.WriteLine("    2 = number of items");
    w.WriteLine("\xCF\x86 stays"); // no encoding limit in memory
    w.Write("tail");
    EXPECT_EQ(w.Text(), "    2 = number of items\r\n\xCF\x86 stays\r\ntail");
    // Lines also returns the text after the last line end, so the unended "tail" is an item of its
    // own.
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{"    2 = number of items", "\xCF\x86 stays", "tail"}));
    w.Commit();

    // Reading the number skips the indent before 2 and drops the label behind it, so lines made by
    // the writer can go straight to a reader.
    TKTextReader r = TKTextReader::FromLines(w.Lines());
    EXPECT_EQ(r.ReadlnInteger(), 2);
    EXPECT_EQ(r.ReadLine(), "\xCF\x86 stays");
    EXPECT_EQ(r.ReadLine(), "tail");
    EXPECT_TRUE(r.Eof());
}

TEST(MKTextFile, LargeFileIsWrittenCompletely)
{
    TempDir dir;
    const auto path = dir / "big.txt";
    TKTextWriter w = TKTextWriter::CreateFile(path);
    for (int i = 0; i < 20000; ++i)
        w.WriteLine(std::to_string(i) + " = row");
    w.Commit();
    TKTextReader r = OpenTextFile(path, file_kinds::Text);
    int n = 0;
    while (!r.SeekEof()) {
        // ASSERT stops at the first wrong row; once one row is missing, the later ones would fail
        // as well.
        ASSERT_EQ(r.ReadlnInteger(), n);
        ++n;
    }
    EXPECT_EQ(n, 20000);
}

} // namespace

namespace {

TEST(MKTextFile, AppendKeepsTheOldContentAndIsAtomic)
{
    pylora::testing::TempDir dir;
    const auto path = dir / "run.pld";
    {
        TKTextWriter w = TKTextWriter::AppendFile(path); // no file yet: starts empty
        w.WriteLine("PYLORA DUMP FILE");
        w.Commit();
    }
    {
        // The E9 byte is not valid UTF-8, so appending has to carry the old content over as bytes
        // and not pass it through the encoder.
        std::ofstream raw(path, std::ios::binary | std::ios::app);
        raw << "kernel results \xE9\r\n"; // written by another program meanwhile
    }
    {
        TKTextWriter w = TKTextWriter::AppendFile(path);
        w.WriteLine("lost");
    } // not committed
    EXPECT_EQ(ReadAll(path), "PYLORA DUMP FILE\r\nkernel results \xE9\r\n");
    {
        TKTextWriter w = TKTextWriter::AppendFile(path);
        // The count starts with the lines already in the file, so line numbers in messages about
        // appended text refer to the whole file.
        EXPECT_EQ(w.LineCount(), 2u);
        w.WriteLine("[END OF DUMPFILE]");
        w.Commit();
    }
    EXPECT_EQ(ReadAll(path), "PYLORA DUMP FILE\r\nkernel results \xE9\r\n[END OF DUMPFILE]\r\n");
    EXPECT_EQ(CountEntries(dir.path()), 1u);
}

TEST(MKTextFile, AWriterWithATurnWritesTheSameBytesAndStopsWhereItsTurnThrows)
{
    // A file of some MiB (past the write-behind's steps), written with and without a turn, then
    // appended to with one; a turn that throws leaves the file as it was and no temporary file.
    TempDir dir;
    const auto plain = dir / "plain.txt";
    const auto turned = dir / "turned.txt";
    // Each row ends in a two-byte character that takes one byte in the file. The rows come to
    // 11,888,890 bytes, above the 10 MiB asserted below.
    const auto write = [](TKTextWriter& W) {
        for (int i = 0; i < 400000; ++i)
            W.WriteLine(std::to_string(i) + " = a row of the file \xC3\xA9");
    };
    {
        TKTextWriter w = TKTextWriter::CreateFile(plain);
        write(w);
        w.Commit();
    }
    int turns = 0;
    {
        TKTextWriter w = TKTextWriter::CreateFile(turned);
        w.SetTurn([&] { ++turns; });
        write(w);
        w.Commit();
    }
    const std::string text = ReadAll(plain);
    ASSERT_GT(text.size(), 10u << 20);
    EXPECT_EQ(ReadAll(turned), text);
    // The shift counts whole pieces of 64 KB, 181 for this text, so the turn is expected at least
    // once per piece.
    EXPECT_GE(turns, static_cast<int>(text.size() >> 16));

    turns = 0;
    {
        TKTextWriter w = TKTextWriter::AppendFile(turned, TKEncodingPolicy::Strict, [&] { ++turns; });
        EXPECT_GE(turns, static_cast<int>(text.size() >> 16)); // the copy of what the file holds
        w.WriteLine("[END]");
        w.Commit();
    }
    EXPECT_EQ(ReadAll(turned), text + "[END]\r\n");

    // A type outside the text-file error family shows that what a turn throws reaches the caller
    // unchanged.
    struct TStop {};
    // The first turn and the hundredth stop the work at its start and in its middle. Copying the
    // old content alone takes at least 181 turns, so both stops fall inside AppendFile, before the
    // writer is handed over.
    for (int at : {1, 100}) {
        SCOPED_TRACE(at);
        turns = 0;
        const auto stop = [&] {
            // The comparison is for equality, so the turn throws once; any call after that passes.
            if (++turns == at) throw TStop();
        };
        EXPECT_THROW(
            {
                TKTextWriter w = TKTextWriter::AppendFile(turned, TKEncodingPolicy::Strict, stop);
                w.WriteLine("lost");
                w.Commit();
            },
            TStop);
        // Without this reset the count would already stand at the stop value and the second writer
        // would never be stopped.
        turns = 0;
        EXPECT_THROW(
            {
                TKTextWriter w = TKTextWriter::CreateFile(plain);
                w.SetTurn(stop);
                write(w);
                w.Commit();
            },
            TStop);
        EXPECT_EQ(ReadAll(turned), text + "[END]\r\n");
        EXPECT_EQ(ReadAll(plain), text);
        EXPECT_EQ(CountEntries(dir.path()), 2u);
    }
}

} // namespace

namespace {

TEST(MKTextFile, CommitFailureIsReported)
{
    pylora::testing::TempDir dir;
    const auto folder = dir / "gone";
    std::filesystem::create_directory(folder);
    TKTextWriter w = TKTextWriter::CreateFile(folder / "x.pli");
    w.WriteLine("data");
    std::filesystem::remove_all(folder); // the folder disappears while the file is written
    try {
        w.Commit();
        FAIL() << "no error";
    } catch (const ETextFileWriteError& e) {
        EXPECT_NE(e.Message().find("x.pli"), std::string::npos) << e.Message();
    }
    // A failed commit must not mark the writer as committed.
    EXPECT_FALSE(w.Committed());
    EXPECT_FALSE(std::filesystem::exists(folder / "x.pli"));
}

} // namespace

TEST(MKTextFile, AFileTheUserMayNotWriteIsNotReplaced)
{
    // Renaming a temporary file onto the target would ignore the target's mode. The check runs
    // as a user whom the mode binds: a child process that drops root for "nobody".
    TempDir dir;
    const auto path = dir / "r.pld";
    WriteAll(path, "kept\r\n");
    ::chmod(dir.path().c_str(), 0777);
    ::chmod(path.c_str(), 0444);
    // The folder is open to everybody, so the other user could create a temporary file there; only
    // the target's own mode stands in the way. Dropping root in a child leaves the test process
    // with its rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. A run that is not root keeps its user, whom the mode binds already.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        // The exit code carries the result to the parent: 0 for the expected message, 1 if a
        // writer was created, 2 for another message, 3 if the user could not be changed, 4 for any
        // other exception. _exit ends the child without running destructors or exit handlers on
        // its copy of the test's state.
        try {
            TKTextWriter w = TKTextWriter::CreateFile(path);
            ::_exit(1);
        } catch (const ETextFileWriteError& e) {
            ::_exit(e.Message() == "Cannot replace file \"" + path.string() + "\": the file is read-only" ? 0 : 2);
        } catch (...) {
            ::_exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot run as another user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(path), "kept\r\n");
    EXPECT_EQ(CountEntries(dir.path()), 1u);
}

namespace {

// Bytes written as they stand are counted for their line feeds wherever these fall (a picture's
// pixels hold them at any place, sixteen bytes to a block or not).
TEST(MKTextFile, WrittenBytesCountTheirLineFeeds)
{
    // The sizes lie at and around multiples of sixteen, so that a remainder of no bytes, one byte
    // or fifteen bytes is counted too.
    for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 33u, 1000u}) {
        SCOPED_TRACE(size);
        std::string bytes(size, 'x');
        std::size_t feeds = 0;
        // The step varies, so the line ends fall at uneven places: 0, 1, 3, 7, 8, 10, 14, 15, 17
        // and so on. Positions divisible by 3 get a CR, which must not be counted; size 16 has
        // feeds at 1, 7, 8, 10 and 14, thus 5.
        for (std::size_t i = 0; i < size; i += 1 + i % 7) {
            bytes[i] = i % 3 == 0 ? '\r' : '\n';
            if (bytes[i] == '\n') ++feeds;
        }
        TKTextWriter w = TKTextWriter::ToMemory();
        w.WriteBytes(bytes);
        // A separate write of one LF adds exactly one, also when the bytes before it end in a CR,
        // as they do for sizes 1 and 16.
        w.WriteBytes("\n");
        EXPECT_EQ(w.LineCount(), feeds + 1);
    }
}

} // namespace

namespace {

// The first 4 MB go in 64 writes of 64 KB each, made in line: the 70th write is the second thread's.
int gLargeWrites = 0;
int FailASeventiethWrite(TKFileStep Step, const std::filesystem::path&)
{
    // Only write steps advance the counter, since the step is tested first. Just the 70th fails
    // and later ones succeed, so the writer has to remember the error until it can report it.
    return Step == TKFileStep::Write && ++gLargeWrites == 70 ? ENOSPC : 0;
}

} // namespace

// A large file is written by a second thread while its next piece is made: the bytes are the same,
// and a write that fails there fails the writer by name, before or at its commit, and leaves the
// old file and no temporary one.
TEST(MKTextFile, LargeFileWrittenBehindFailsAsOneWrittenInLine)
{
    TempDir dir;
    const auto path = dir / "large.pli";
    std::string expected;
    {
        TKTextWriter w = TKTextWriter::CreateFile(path);
        for (int i = 0; i < 400000; ++i) {
            const std::string line = std::to_string(i) + " = a row of a large file";
            w.WriteLine(line);
            expected += line + "\r\n";
        }
        EXPECT_EQ(w.LineCount(), 400000u);
        w.Commit();
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of many megabytes.
    EXPECT_TRUE(ReadAll(path) == expected);

    gLargeWrites = 0;
    SetFileStepHook(FailASeventiethWrite);
    // The error may surface in a WriteLine or in the commit, so a flag records that it came at
    // all.
    bool failed = false;
    try {
        TKTextWriter w = TKTextWriter::CreateFile(path);
        // With its CR LF each row takes 48 bytes, 19.2 million in all, well beyond the 4 MB that
        // are written in line.
        for (int i = 0; i < 400000; ++i)
            w.WriteLine("another row of the same size as the first ones");
        w.Commit();
    } catch (const ETextFileWriteError& e) {
        failed = true;
        EXPECT_NE(e.Message().find("large.pli"), std::string::npos) << e.Message();
        // The system's own text for a full disk, in the locale the suite runs in.
        EXPECT_NE(e.Message().find(std::strerror(ENOSPC)), std::string::npos) << e.Message();
    }
    // The hook is shared by the whole process and has to go before other tests write files.
    SetFileStepHook(nullptr);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(ReadAll(path) == expected);
    EXPECT_EQ(CountEntries(dir.path()), 1u);
}
