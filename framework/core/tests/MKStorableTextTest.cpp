// Text made storable in Windows-1252 where it enters the model, and the names of list items
// compared with one case rule.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "MKCharacters.h"
#include "MKLanguage.h"
#include "MKStorableText.h"
#include "MKStoredNames.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "PyloraTest.h"
#include "MKFileLimits.h"

TEST(StorableText, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    // One "?" stands for one character, not one byte: the four-byte character in the "site" case
    // gives a single mark, and "Łódź" becomes "?ód?" because ó is in the code page.
    struct Case {
        std::string In;
        std::string Out;
        bool Changed;
    } const cases[] = {
        {"Havenkwartier", "Havenkwartier", false},
        {"Caf\u00E9 \u20AC 5 \u2013 \u0160", "Caf\u00E9 \u20AC 5 \u2013 \u0160", false}, // all in the code page
        {"\u0141\u00F3d\u017A", "?\u00F3d?", true},                                    // Ł and ź are not
        {"a\uFFFDb", "a?b", true},                    // the mark of an earlier lossy conversion
        {"x\xFFy", "x?y", true},                      // a byte that is no UTF-8
        {"\xF0\x9F\x8F\x97 site", "? site", true},    // a character outside the basic plane
        {"", "", false},
    };
    for (const Case& c : cases) {
        // MakeStorable edits its argument in place and returns whether it replaced anything, so it
        // works on a copy and c.In stays whole for the failure message.
        std::string text = c.In;
        EXPECT_EQ(MakeStorable(text), c.Changed) << c.In;
        EXPECT_EQ(text, c.Out);
        EXPECT_TRUE(TKTextEncoding::CanEncodeWindows1252(text));
    }
    // The expected message is the English one, so the language is set before the text is built.
    SetInterfaceLanguageCell(lnEnglish);
    EXPECT_EQ(StorableTextMessage("Location name", "\"a.gef\""),
              "Field \"Location name\" of \"a.gef\": characters a project file cannot store were replaced by \"?\".");
}

TEST(StorableText, NamesCompareIgnoringCaseOfEveryCodePageLetter)
{
    EXPECT_TRUE(SameNameIgnoringCase("\u00C9b\u00E8ne", "\u00E9B\u00C8NE"));
    // In Windows-1252 these pairs do not lie the usual 0x20 apart: Œ and œ are 0x8C and 0x9C, Ÿ
    // and ÿ are 0x9F and 0xFF.
    EXPECT_TRUE(SameNameIgnoringCase("\u0152uvre \u0160 \u017D \u0178", "\u0153UVRE \u0161 \u017E \u00FF"));
    EXPECT_FALSE(SameNameIgnoringCase("Clay", "Clay "));
    // These signs are 0xD7 and 0xF7, as far apart as É and é, so a rule that only shifts by 0x20
    // would wrongly take them for one letter.
    EXPECT_FALSE(SameNameIgnoringCase("\u00D7", "\u00F7")); // multiplication and division signs
    // By plain bytes "P" (0x50) comes before "c" (0x63); the order holds only when case is
    // ignored.
    EXPECT_LT(CompareNamesIgnoringCase("clay", "Peat"), 0);
    EXPECT_GT(CompareNamesIgnoringCase("\u00E9", "E"), 0);
    EXPECT_EQ(CompareNamesIgnoringCase("x\xFF", "x\xFF"), 0);
    // The letter ÿ is the two bytes C3 BF in UTF-8, while the lone byte FF is its Windows-1252
    // code; the two must not be taken for each other.
    EXPECT_NE(CompareNamesIgnoringCase("x\xFF", "x\u00FF"), 0); // a stray byte is no letter

    auto repeat = [](const char* letter, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += letter;
        return text;
    };
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    // The last two cases use names of 25 two-byte letters, 50 bytes each. They match in either
    // case, and a 26th letter makes them differ, so the comparison may not stop after 25
    // characters.
    const Case cases[] = {
        {"\u00E9oliet", "\u00C9oliet", true},           // é, É
        {"klei\u00EFg zand", "KLEI\u00CFG ZAND", true}, // ï, Ï
        {"Stra\u00DFe", "STRA\u00DFE", true},           // ß has no capital in the code page
        {"Stra\u00DFe", "STRASSE", false},              // nor is it two letters
        {repeat("\u00C9", 25), repeat("\u00E9", 25), true},
        {repeat("\u00E9", 25), repeat("\u00E9", 25) + "\u00C9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SameNameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(StorableText, CharactersAreCountedAndCutWhole)
{
    // 26 letters of two bytes make 52 bytes, so the first 50 bytes are exactly 25 whole letters.
    std::string accents;
    for (int i = 0; i < 26; ++i) accents += "\u00E9";
    struct Case {
        std::string text;
        int characters;
        // What LeftCharacters keeps for a limit of 25; a text of 25 characters or fewer comes back
        // whole.
        std::string left25;
    };
    const Case cases[] = {
        {"Kleii\u0308", 6, "Kleii\u0308"},  // a combining mark counts as a character of its own
        {"Klei\u00EFg zand, zeer stijf en nat", 30, "Klei\u00EFg zand, zeer stijf e"},
        {accents, 26, accents.substr(0, 50)},
        {accents.substr(0, 50), 25, accents.substr(0, 50)},
        {"ab\xFF", 3, "ab\xFF"},  // a stray byte is one character
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterCount(c.text), c.characters) << c.text;
        EXPECT_EQ(LeftCharacters(c.text, 25), c.left25) << c.text;
        // A text that already holds a stray byte stays invalid when cut, so only valid input must
        // give a valid result.
        if (TKTextEncoding::IsValidUtf8(c.text)) {
            EXPECT_TRUE(TKTextEncoding::IsValidUtf8(LeftCharacters(c.text, 25)));
        }
    }
    EXPECT_EQ(LeftCharacters("\u00E9\u00E9", 1), "\u00E9");
    EXPECT_EQ(LeftCharacters("abc", 0), "");
}

TEST(StorableText, AFileNameStoredWithQuestionMarksFindsItsFileAgain)
{
    pylora::testing::TempDir dir;
    namespace fs = std::filesystem;
    const fs::path folder = dir / "\u0141\u00F3d\u017A";
    fs::create_directories(folder / "\u57FA\u7840");
    const fs::path picture = folder / "\u57FA\u7840" / "map.png";
    std::ofstream(picture) << "png";
    std::ofstream(folder / "pl\u00E1n.png") << "png";
    std::string stored = picture.string();
    ASSERT_TRUE(MakeStorable(stored));
    EXPECT_EQ(stored, (dir / "?\u00F3d?" / "??" / "map.png").string());
    struct Case {
        std::string Name;
        // Empty when a name with "?" matches nothing on disk; a name without "?" comes back as
        // given, even if its folder does not exist.
        std::string Found;
    } const cases[] = {
        {stored, picture.string()},
        {picture.string(), picture.string()},                                   // as it stands
        {(dir / "?\u00F3d?" / "pl?n.png").string(), (folder / "pl\u00E1n.png").string()}, // "?" for any letter
        {(dir / "?\u00F3d?" / "???" / "map.png").string(), ""},                  // one letter per "?"
        {(dir / "gone" / "map.png").string(), (dir / "gone" / "map.png").string()}, // no "?": unchanged
        {(dir / "?\u00F3d?" / "other.png").string(), ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindStoredFileName(c.Name), c.Found) << c.Name;
}

TEST(StorableText, LogLinesKeepEveryLetter)
{
    pylora::testing::TempDir dir;
    const std::filesystem::path plain = dir / "plain.log", wide = dir / "wide.log";
    WriteTextLinesToFile(plain, {"Failed: caf\u00E9.pli", ""});
    WriteTextLinesToFile(wide, {"Failed: \u0141\u00F3d\u017A/\u57FA\u7840.pli", "caf\u00E9"});
    // Reads in binary, so that the encoding and the CR LF line ends are compared byte for byte.
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(plain), "Failed: caf\xE9.pli\r\n\r\n"); // Windows-1252 when everything fits
    // The encoding is chosen for the file as a whole: "café" would fit Windows-1252, but is
    // written as UTF-8 because the line before it does not fit.
    EXPECT_EQ(bytes(wide), "Failed: \u0141\u00F3d\u017A/\u57FA\u7840.pli\r\ncaf\u00E9\r\n"); // else UTF-8
    TKTextReader F = OpenTextFile(wide, file_kinds::Text);
    // The reader has to recognise the UTF-8 by itself; read as Windows-1252, the é of the second
    // line would become two characters.
    EXPECT_EQ(F.ReadLine(), "Failed: \u0141\u00F3d\u017A/\u57FA\u7840.pli");
    EXPECT_EQ(F.ReadLine(), "caf\u00E9");
}
