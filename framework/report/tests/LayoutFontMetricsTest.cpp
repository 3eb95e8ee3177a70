// Text widths from the built-in Helvetica-metric tables.
#include "PyloraTest.h"

#include "MKFontMetrics.h"

namespace {

constexpr double kWidthTol = 1e-9; // points

TEST(LayoutFontMetrics, WidthsOfTheFourFaces)
{
    struct Case {
        const char* text;
        TFontFace face;
        double size;
        double expected;
    };
    const Case cases[] = {
        {"A", TFontFace::Regular, 10.0, 6.67},
        {"Aa", TFontFace::Bold, 10.0, 7.22 + 5.56},
        {"W", TFontFace::Italic, 10.0, 9.44},
        {"m", TFontFace::BoldItalic, 9.0, 8.89 * 0.9},
        {"'", TFontFace::Regular, 10.0, 1.91},            // quotesingle, not quoteright
        {"\xE2\x82\xAC", TFontFace::Regular, 10.0, 5.56}, // Euro sign (U+20AC, 0x80)
        {"\xC3\xA9", TFontFace::Regular, 10.0, 5.56},     // e acute
        {"\xF4\x8F\xBF\xBD", TFontFace::Regular, 10.0, 5.56}, // in no font (U+10FFFD): '?'
        {"", TFontFace::Regular, 10.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TextWidth(c.text, c.face, c.size), c.expected, kWidthTol) << c.text;
}

TEST(LayoutFontMetrics, Utf8ToWinAnsiKeepsStrayBytes)
{
    EXPECT_EQ(Utf8ToWinAnsi("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(Utf8ToWinAnsi("\xE9t\xE9"), "\xE9t\xE9"); // already Windows-1252
    EXPECT_EQ(Utf8ToWinAnsi("\xC3"), "\xC3");           // truncated sequence
}

} // namespace
