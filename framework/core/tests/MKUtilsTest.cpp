/*
 * Checks the free text, version, colour, error text and CRC helpers, with no files and no state
 * shared between tests. Many tests walk a table of cases, so a new rule usually means a new row.
 * Helpers that write into a caller's variable often get one that already holds a value, which
 * shows whether it is overwritten or left alone. The version tests build on one another: first the
 * split into numeric parts, then the comparison of those parts.
 */
#include "MKUtils.h"

#include "MKNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRoutines, CleanUpCaptionsAndColumns)
{
    // The calls run while the table is built, so actual already holds the result. The comparison
    // is by content, because one side is a std::string.
    struct Case {
        std::string actual;
        const char* expected;
    };
    // FitToWidth gives the last two places to dots when it cuts. For "a   bcdef" at width 6 the
    // first four characters are "a   ", their trailing blanks go, and the result "a.." is shorter
    // than the width. A text that fits is padded instead, and one of exactly the width stays as it
    // is.
    const Case cases[] = {
        {RemoveChar("&Soil @name&", '&'), "Soil @name"},
        {LowerFirstChar("Soil Name"), "soil Name"},
        {LowerFirstChar(""), ""},
        {CapitalizeFirst("sOIL NAME"), "Soil name"},
        {CapitalizeFirst("\xc9TAT"), "\xc9tat"}, // only A-Z and a-z change case
        {CapitalizeFirst(""), ""},
        {RemoveSpaces(" a b\tc "), "ab\tc"},
        {TrimSpaces("   "), ""},
        {TrimSpaces("\tx "), "\tx"},
        {TrimSpaces("  a b  "), "a b"},
        {Trim("\t a \r\n"), "a"},
        {PadRight("ab", 4), "ab  "},
        {PadRight("abcde", 4), "abcde"},
        {FitToWidth("Gravel, coarse", 8), "Gravel.."},
        {FitToWidth("Clay", 8), "Clay    "},
        {FitToWidth("a   bcdef", 6), "a.."},
        {FitToWidth("exactly8", 8), "exactly8"},
        {DoubleAmpersands("Sand & Clay&"), "Sand && Clay&&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);

    // ReplaceChar changes the string in place, unlike RemoveChar above, which returns its result.
    std::string s = "Top@level";
    ReplaceChar(s, '@', '\n');
    EXPECT_EQ(s, "Top\nlevel");
    EXPECT_TRUE(IntToBool(-1));
    EXPECT_FALSE(IntToBool(0));
    EXPECT_EQ(TKUtils::CountChar("a=b=c", '='), 2);
}

TEST(TakeFirstToken, SplitsCaptionPartsOneByOne)
{
    // Outer blanks and the ampersand disappear with the first call: the rest is "Name@x", not
    // "&Name@x ". Every call shortens s, and once no separator is left the whole rest becomes the
    // token and s ends empty, which a caller's loop can stop on.
    std::string s = " Soil@&Name@x ";
    std::string token;
    TakeFirstToken("@", s, token);
    EXPECT_EQ(token, "Soil");
    EXPECT_EQ(s, "Name@x");
    TakeFirstToken("@", s, token);
    EXPECT_EQ(token, "Name");
    EXPECT_EQ(s, "x");
    TakeFirstToken("@", s, token);
    EXPECT_EQ(token, "x");
    EXPECT_EQ(s, "");
}

TEST(SplitNameValue, SplitsAtTheFirstEqualsUntrimmed)
{
    std::string name, value;
    TKUtils::SplitNameValue(" a = b=c", name, value);
    EXPECT_EQ(name, " a ");
    EXPECT_EQ(value, " b=c");
    // Without an equals sign the whole text is the value and the name is emptied, so the name of
    // the previous call does not linger.
    TKUtils::SplitNameValue("abc", name, value);
    EXPECT_EQ(name, "");
    EXPECT_EQ(value, "abc");
}

TEST(SplitWords, RunsOfBlanksSeparateOnce)
{
    EXPECT_EQ(SplitWords("  -1.50   2.25 x\ty  "), (std::vector<std::string>{"-1.50", "2.25", "x\ty"}));
    EXPECT_TRUE(SplitWords("   ").empty());
    // The overload with a list replaces what the list held and does not append to it.
    std::vector<std::string> list{"old"};
    SplitWords("one", list);
    EXPECT_EQ(list, std::vector<std::string>{"one"});
}

TEST(QuoteEscaped, RoundTripsThroughSplitEscapedList)
{
    EXPECT_EQ(TKUtils::QuoteEscaped("It's"), "'It\\q s'");
    // An apostrophe becomes \q, a double quote \d and a backslash \b, each followed by a blank
    // that belongs to the code. Thus a, backslash, b, double quote, c turns into a\b b\d c between
    // apostrophes.
    EXPECT_EQ(TKUtils::QuoteEscaped("a\\b\"c"), "'a\\b b\\d c'");

    std::vector<std::string> items;
    // The two enclosing apostrophes act as delimiters, so an empty item stands on either side. The
    // one inside the text does not split, because it travels as \q and is decoded after the cut.
    SplitEscapedList(TKUtils::QuoteEscaped("It's"), '\'', items);
    EXPECT_EQ(items, (std::vector<std::string>{"", "It's", ""}));

    // Texts that hold the escape codes themselves come back as written.
    const char* texts[] = {"It's", "say \"hi\"", "C:\\data\\", "a\\d b", "x\\q y", "\\b x", "plain"};
    for (const char* t : texts) {
        // Here the quoted text sits between further apostrophes, giving 1, empty, text, empty, 2.
        // The size is asserted before items are indexed, since a wrong split would otherwise read
        // past the end.
        SplitEscapedList(" 1 '" + TKUtils::QuoteEscaped(t) + "' 2", '\'', items);
        ASSERT_EQ(items.size(), 5u) << t;
        EXPECT_EQ(items[2], t);
        EXPECT_EQ(items[0], "1");
        EXPECT_EQ(items[4], "2");
    }
}

TEST(SplitEscapedList, StrictDelimitersAndQuotedItems)
{
    struct Case {
        const char* text;
        char delimiter;
        std::vector<std::string> items;
    };
    // An empty text gives no items at all, while a delimiter at the start or end does give an
    // empty item. Inside a quoted item a doubled quote stands for one quote.
    const Case cases[] = {
        {"a;b;c", ';', {"a", "b", "c"}},
        {"a b;c", ';', {"a b", "c"}}, // blanks do not separate
        {" a ; b ", ';', {"a", "b"}}, // items trimmed
        {"a;", ';', {"a", ""}},
        {";a", ';', {"", "a"}},
        {"", ';', {}},
        {"\"x;y\";z", ';', {"x;y", "z"}}, // a quoted item keeps its delimiter
        {"\"say \"\"hi\"\"\"", ';', {"say \"hi\""}},
        {"A\\Q B", ';', {"A'B"}}, // codes ignore letter case
    };
    for (const Case& c : cases) {
        std::vector<std::string> items{"stale"};
        SplitEscapedList(c.text, c.delimiter, items);
        EXPECT_EQ(items, c.items) << c.text;
    }
}

TEST(NameSuffix, FindsOnlyABlankParenthesisDigitsSuffix)
{
    struct Case {
        const char* name;
        int openPos;
        int number;
        const char* withoutSuffix;
    };
    // openPos counts from 1: in "Soil (12)" the parenthesis is the sixth character. It is -1 when
    // there is no suffix. Only the last suffix counts, so "Soil (1) (3)" keeps its "(1)".
    const Case cases[] = {
        {"Soil (12)", 6, 12, "Soil"},
        {"Soil (1) (3)", 10, 3, "Soil (1)"},
        {"Soil(12)", -1, 0, "Soil(12)"},
        {"(12)", -1, 0, "(12)"},
        {"Soil ()", -1, 0, "Soil ()"},
        {"Soil (1a)", -1, 0, "Soil (1a)"},
        {"Soil (12", -1, 0, "Soil (12"},
        {" (7)", 2, 7, ""},
        {"", -1, 0, ""},
        {"Soil (99999999999)", 6, 0, "Soil"}, // a number beyond 32 bits counts as 0
    };
    for (const Case& c : cases) {
        // length receives the length of the whole name, not of the suffix, and is set even when no
        // suffix is found.
        int openPos = 0, length = 0;
        FindNameSuffix(c.name, openPos, length);
        EXPECT_EQ(openPos, c.openPos) << c.name;
        EXPECT_EQ(length, static_cast<int>(std::string_view(c.name).size()));
        EXPECT_EQ(GetNameSuffixNumber(c.name), c.number) << c.name;
        EXPECT_EQ(RemoveNameSuffix(c.name), c.withoutSuffix) << c.name;
    }
}

TEST(Version, ParsesDottedParts)
{
    struct Case {
        const char* version;
        int major, minor, release, build;
    };
    // A missing part is -1, which keeps it apart from a real 0. An empty part ends the parsing:
    // "23..4.5" yields 23 and then -1 three times, although digits follow. A fifth part is
    // ignored.
    const Case cases[] = {
        {"23.1", 23, 1, -1, -1}, {"23..4.5", 23, -1, -1, -1}, {"23.1.0.40358", 23, 1, 0, 40358},
        {"4", 4, -1, -1, -1},    {"", -1, -1, -1, -1},        {"1.2.3.4.5", 1, 2, 3, 4},
    };
    for (const Case& c : cases) {
        int major = 0, minor = 0, release = 0, build = 0;
        ParseVersion(c.version, major, minor, release, build);
        EXPECT_EQ(major, c.major) << c.version;
        EXPECT_EQ(minor, c.minor) << c.version;
        EXPECT_EQ(release, c.release) << c.version;
        EXPECT_EQ(build, c.build) << c.version;
    }
    int a, b, r, bl;
    EXPECT_THROW(ParseVersion("23.x", a, b, r, bl), EConvertError);

    // A successful call removes the number together with its dot. When it returns -1 the string is
    // unchanged, so a loop must stop on -1 and not wait for an empty string.
    std::string s = "3.2";
    EXPECT_EQ(TakeVersionPart(s), 3);
    EXPECT_EQ(s, "2");
    EXPECT_EQ(TakeVersionPart(s), -1); // no dot left
    EXPECT_EQ(s, "2");
    s = ".2.";
    EXPECT_EQ(TakeVersionPart(s), -1); // dot at position 1
    EXPECT_EQ(s, ".2.");
}

TEST(Version, ComparesPartByPart)
{
    struct Case {
        const char* v1;
        const char* v2;
        bool orEqual;
        bool lower;
    };
    // Parts compare as numbers, so 3.10 is above 3.9 and 999 below 1002. A missing part ranks
    // below a present one, which makes 3.2 lower than 3.2.1. With orEqual, equal versions count as
    // lower too. An empty version on either side gives false, even with orEqual.
    const Case cases[] = {
        {"3.2", "3.2.1", false, true},
        {"3.2.1", "3.2", false, false},
        {"3.2.1", "3.2", true, true},
        {"4", "4.1", false, true},
        {"4.1", "4", true, false},
        {"3.1.2.1002", "3.1.2.1002", true, true},
        {"3.1.2.1002", "3.1.2.1002", false, false},
        {"3.1.2.999", "3.1.2.1002", false, true},
        {"3.10", "3.9", false, false},
        {"2.9", "3.0", false, true},
        {"", "1.0", true, false},
        {"1.0", "", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVersionLower(c.v1, c.v2, c.orEqual), c.lower)
            << c.v1 << " vs " << c.v2 << " " << c.orEqual;
    EXPECT_TRUE(IsVersionOlder("1.3.4.0", "1.3.6.2"));
    EXPECT_EQ(GetMajorMinorVersion("23.1.0.40358"), "23.1");
    EXPECT_EQ(GetMajorMinorVersion("7"), "7");
}

TEST(GetDefaultColor, PaletteByRemainderWithTheSignOfIndex)
{
    // The palette repeats every 16 entries: 17 leaves remainder 1 and -16 leaves 0. In C++ the
    // remainder of -3 is -3, which is no palette entry, hence clNone.
    EXPECT_EQ(GetDefaultColor(0), RGBColor(125, 182, 116));
    EXPECT_EQ(GetDefaultColor(15), RGBColor(175, 175, 95));
    EXPECT_EQ(GetDefaultColor(17), RGBColor(245, 255, 148));
    EXPECT_EQ(GetDefaultColor(-16), RGBColor(125, 182, 116));
    EXPECT_EQ(GetDefaultColor(-3), clNone);
    // Red is the lowest byte and blue the highest of the three.
    EXPECT_EQ(RGBColor(1, 2, 3), 0x030201u);
}

TEST(GetWin32ErrorText, SystemTextOrUnknown)
{
    // A code without a system text still appears in the message, sign included.
    EXPECT_EQ(GetWin32ErrorText(-5), "An unknown error has occurred (error: -5).");
    EXPECT_EQ(GetWin32ErrorText(987654), "An unknown error has occurred (error: 987654).");
    std::string text = GetWin32ErrorText(2);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("unknown error"), std::string::npos);
    EXPECT_LE(text.size(), 512u);
}

TEST(UpdateCrc16, IsCrc16Kermit)
{
    // The running value starts at 0 and goes back in with each byte. 0x2189 is the well-known
    // check result of this CRC variant for the digits 1 to 9, so a change of polynomial, bit order
    // or start value shows here.
    std::uint16_t crc = 0;
    for (char c : std::string("123456789"))
        crc = UpdateCrc16(crc, static_cast<std::uint8_t>(c));
    EXPECT_EQ(crc, 0x2189);
    EXPECT_EQ(UpdateCrc16(0, 0), 0);
}

} // namespace
