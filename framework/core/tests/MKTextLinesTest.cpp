// A file's lines through its line index read as the whole-file reader reads them: the same line
// ends, the same encoding decided once for the file (also where a UTF-8 sequence or a CR LF lies
// across a border of the index's reads), any range of lines asked for, and an index that stays
// small beside the file.
#include "MKTextLines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PyloraTest.h"

namespace {

namespace fs = std::filesystem;
using pylora::testing::TempDir;

std::vector<std::string> WholeReaderLines(const std::string& Bytes)
{
    TKTextReader r = TKTextReader::FromBytes(std::string(Bytes));
    std::vector<std::string> lines;
    while (!r.Eof())
        lines.push_back(r.ReadLine());
    return lines;
}

// Lines of every length up to past an index entry, with a CR LF and a two-byte character placed
// across the borders of the index's 4 MB reads and of its 64 KB entries.
std::string LargeText(const std::string& Tail)
{
    std::string text;
    for (int i = 0; text.size() < (std::size_t(4) << 20) - 1; ++i)
        text += std::string(static_cast<std::size_t>(i * 37 % 300), 'a' + i % 26) + (i % 3 ? "\r\n" : "\n");
    text.resize((std::size_t(4) << 20) - 1);
    text += "\xC3\xA9 across\r";              // the character's first byte ends the first read
    text += std::string(200 * 1024, 'x');      // a line longer than three index entries
    text += "\r\n\r\rend" + Tail;
    return text;
}

TEST(FileTextLines, ReadAsTheWholeReaderReadsThem)
{
    TempDir temp;
    const fs::path dir = temp.path();
    struct Case {
        const char* Name;
        std::string Bytes;
        TKTextEncoding::Kind Encoding;
    };
    const std::vector<Case> cases{
        {"empty", "", TKTextEncoding::Kind::Utf8},
        {"CR LF", "a\r\nb\r\n", TKTextEncoding::Kind::Utf8},
        {"last line without its end", "a\nb", TKTextEncoding::Kind::Utf8},
        {"lone CR and empty lines", "a\r\rb\r\n\n\n", TKTextEncoding::Kind::Utf8},
        {"byte-order mark", "\xEF\xBB\xBF" "caf\xC3\xA9\r\nx", TKTextEncoding::Kind::Utf8},
        {"Windows-1252", "caf\xE9\r\nna\xEFve", TKTextEncoding::Kind::Windows1252},
        {"mark before Windows-1252", "\xEF\xBB\xBFx\xE9\r\n", TKTextEncoding::Kind::Windows1252},
        {"large UTF-8", LargeText("\r\n"), TKTextEncoding::Kind::Utf8},
        // One byte that is no UTF-8 at the very end decides for the whole file.
        {"large, Windows-1252 at its end", LargeText("\xE9"), TKTextEncoding::Kind::Windows1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = dir / "case.txt";
        std::ofstream(file, std::ios::binary) << c.Bytes;
        const std::unique_ptr<TKFileTextLines> lines = TKFileTextLines::OpenIfExists(file, file_kinds::Text);
        ASSERT_TRUE(lines);
        const std::vector<std::string> expected = WholeReaderLines(c.Bytes);
        EXPECT_EQ(lines->Encoding(), c.Encoding);
        ASSERT_EQ(lines->Count(), expected.size());
        EXPECT_EQ(lines->Lines(0, expected.size() + 5), expected);
        // Ranges from anywhere, the last lines too; nothing past the end.
        for (std::size_t first : {std::size_t(1), expected.size() / 3, expected.size() / 2 + 7, expected.size() - 2})
            if (first < expected.size()) {
                const std::vector<std::string> got = lines->Lines(first, 40);
                const std::size_t n = std::min<std::size_t>(40, expected.size() - first);
                EXPECT_EQ(got, std::vector<std::string>(expected.begin() + static_cast<long>(first),
                                                        expected.begin() + static_cast<long>(first + n)));
            }
        EXPECT_TRUE(lines->Lines(expected.size(), 3).empty());
        // The longest line's bytes bound its characters (the view's width).
        std::size_t longest = 0;
        for (const std::string& l : expected)
            longest = std::max<std::size_t>(longest, std::count_if(l.begin(), l.end(), [](char ch) {
                                                return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
                                            }));
        EXPECT_GE(lines->LongestLineBytes(), longest);
        // An entry per 64 KB of the file, whatever its lines.
        EXPECT_LE(lines->IndexBytes(), (c.Bytes.size() / TKFileTextLines::kEntryBytes + 2) * 16);
    }
    EXPECT_FALSE(TKFileTextLines::OpenIfExists(dir / "missing.txt", file_kinds::Text));
}

TEST(FileTextLines, AFileLargerThanItsKindIsRefused)
{
    TempDir temp;
    const fs::path dir = temp.path();
    const fs::path file = dir / "big.log";
    std::ofstream(file, std::ios::binary) << std::string(100, 'x');
    const TKFileKind small{"small file", 10, TKLinkRule::Follow};
    EXPECT_THROW(TKFileTextLines::OpenIfExists(file, small), ETextFileOpenError);
}

} // namespace
