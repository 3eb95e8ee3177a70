// Font metrics of the report's one font family ("Arial", metric-compatible with Helvetica).
//
// Text widths come from these tables, so that layout needs no display and every output
// (the PDF writer with its standard Helvetica fonts included) measures exactly alike. Widths
// are held for the Windows-1252 code points 32..255 in 1/1000 em; text is UTF-8 and is mapped
// to Windows-1252 first. A character outside Windows-1252 is measured with the advance of its
// glyph in the Liberation Sans face (MKTrueTypeFont.h) that the PDF writer embeds for it, and as
// "?" when no such glyph can be had.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class TFontFace : std::uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

inline TFontFace FontFaceOf(bool bold, bool italic)
{
    if (bold) return italic ? TFontFace::BoldItalic : TFontFace::Bold;
    return italic ? TFontFace::Italic : TFontFace::Regular;
}

// The 224 widths (code points 32..255) of a face, 1/1000 em.
const unsigned short* FontMetricsWidthTable(TFontFace face);

// Vertical metrics of the family, as fractions of the font size: the ascent above the baseline,
// the descent below it and the line height (ascent + descent + external leading) that text
// lines advance by.
inline constexpr double kFontAscent = 0.905;
inline constexpr double kFontDescent = 0.212;
inline constexpr double kFontLineSpacing = 1.15;

// UTF-8 to Windows-1252; characters that have no Windows-1252 code become '?', invalid bytes
// are taken as Windows-1252 bytes as they stand.
std::string Utf8ToWinAnsi(std::string_view utf8);

// Advance width of one Windows-1252 byte in 1/1000 em (control characters count 0).
int CharWidth1000(TFontFace face, unsigned char c);

// Advance width in 1/1000 em of a character outside Windows-1252: its glyph's in the embedded
// face, else that of "?".
int ExtendedCharWidth1000(TFontFace face, char32_t cp);

// Advance width of a UTF-8 text in points for the given face and size (no kerning).
double TextWidth(std::string_view utf8, TFontFace face, double size);

// While one lives, the report is measured on the character grid of the plain-text output on this
// thread: TextWidth gives every text of n characters (n + 1) x `pitch` points, one character for
// the blank that keeps it apart from the next on the grid, whatever its face and size, and
// GridLineHeight() gives the grid's line height, which report lines then advance by. Scopes
// nest; the outer grid (or none) holds again when a scope ends.
class TKCharacterGridScope {
public:
    TKCharacterGridScope(double pitch, double lineHeight);
    ~TKCharacterGridScope();
    TKCharacterGridScope(const TKCharacterGridScope&) = delete;
    TKCharacterGridScope& operator=(const TKCharacterGridScope&) = delete;

private:
    double savedPitch_;
    double savedLineHeight_;
};

// The line height of the character grid in force, 0 when the report is measured in its font.
double GridLineHeight();
