// Measuring text with the width tables of MKFontMetrics.cpp.
#include "MKFontMetrics.h"

#include "MKTextFile.h"
#include "MKTrueTypeFont.h"

std::string Utf8ToWinAnsi(std::string_view s)
{
    return TKTextEncoding::MixedToWindows1252(s);
}

// The table starts at code 32, so the early return for lower codes also keeps the index from going
// negative. "A" is code 65 and reads entry 33.
int CharWidth1000(TFontFace face, unsigned char c)
{
    if (c < 32) return 0;
    return FontMetricsWidthTable(face)[c - 32];
}

// A null font means that no glyph was found. The width of "?" then stands in, so the character
// still takes up space in the layout.
int ExtendedCharWidth1000(TFontFace face, char32_t cp)
{
    std::uint16_t glyph = 0;
    if (const TKTrueTypeFont* font = ReportGlyphFont(face, cp, glyph)) return font->Advance1000(glyph);
    return FontMetricsWidthTable(face)['?' - 32];
}

namespace {
// Both values belong to the running thread, so a grid set on one thread leaves measuring on
// another unchanged. A pitch of 0 means that no grid is in force.
thread_local double gGridPitch = 0.0;
thread_local double gGridLineHeight = 0.0;

// Counts characters, not bytes, and skips control characters. With a pitch of 6, "abc" gives (3 +
// 1) x 6 = 24 points, while a text without printable characters gives 0, without the extra blank.
double GridWidth(std::string_view s)
{
    long count = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c >= 32) ++count;
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t n = TKTextEncoding::DecodeUtf8At(s, i, cp);
        ++count;
        // DecodeUtf8At gives 0 for an invalid byte. Stepping over one byte then keeps the loop
        // moving.
        i += n ? n : 1;
    }
    return count == 0 ? 0.0 : static_cast<double>(count + 1) * gGridPitch;
}
} // namespace

// The initialisers save the outer grid before the body overwrites it. Nested scopes must therefore
// end in reverse order, on the thread that opened them.
TKCharacterGridScope::TKCharacterGridScope(double pitch, double lineHeight)
    : savedPitch_(gGridPitch), savedLineHeight_(gGridLineHeight)
{
    gGridPitch = pitch;
    gGridLineHeight = lineHeight;
}

TKCharacterGridScope::~TKCharacterGridScope()
{
    gGridPitch = savedPitch_;
    gGridLineHeight = savedLineHeight_;
}

double GridLineHeight()
{
    return gGridPitch > 0.0 ? gGridLineHeight : 0.0;
}

double TextWidth(std::string_view s, TFontFace face, double size)
{
    if (gGridPitch > 0.0) return GridWidth(s);
    const unsigned short* table = FontMetricsWidthTable(face);
    long total = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c >= 32) total += table[c - 32];
            ++i;
            continue;
        }
        // A multi-byte character, converted as Utf8ToWinAnsi does, without building a string.
        char32_t cp = 0;
        const std::size_t n = TKTextEncoding::DecodeUtf8At(s, i, cp);
        // An invalid byte stands for its own code. A negative code marks a character outside
        // Windows-1252, which has no entry in the table.
        const int code = n ? TKTextEncoding::Windows1252Byte(cp) : c;
        if (code < 0) {
            total += ExtendedCharWidth1000(face, cp);
        } else if (code >= 32) {
            total += table[code - 32];
        }
        i += n ? n : 1;
    }
    // The sum is in 1/1000 em, so a total of 1500 at size 10 gives 15 points.
    return static_cast<double>(total) * size / 1000.0;
}
