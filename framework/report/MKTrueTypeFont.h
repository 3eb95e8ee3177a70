// A TrueType font file as the report needs it: character to glyph, advance widths, the metrics
// of a PDF font descriptor, and a subset of the file that holds only the glyphs a document
// draws (for embedding in a PDF file).
//
// The report's text is laid out with the Helvetica-metric widths of MKFontMetrics for the
// characters of Windows-1252; characters outside it are measured and drawn with Liberation
// Sans (ReportTrueTypeFont), whose glyphs cover Greek, Cyrillic and the common symbols.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"
#include "MKFontMetrics.h"

// A font file that cannot be read or used (named, with the reason).
PYLORA_EXCEPTION(ETrueTypeFontError, Exception);

class TKTrueTypeFont {
public:
    // Reads and checks a font file (".ttf"); ETrueTypeFontError when it is no usable TrueType
    // font (missing tables, offsets outside the file, no Unicode character map).
    static TKTrueTypeFont FromFile(const std::filesystem::path& file);
    static TKTrueTypeFont FromBytes(std::string bytes, std::string name);

    // The glyph of a character; 0 (the missing glyph) when the font has none.
    std::uint16_t GlyphOf(char32_t cp) const;
    // Advance width of a glyph in font units, and in 1/1000 em rounded to a whole number.
    int AdvanceUnits(std::uint16_t glyph) const;
    int Advance1000(std::uint16_t glyph) const;

    int UnitsPerEm() const { return unitsPerEm_; }
    int GlyphCount() const { return glyphCount_; }
    // The PostScript name ("LiberationSans-Bold").
    const std::string& PostScriptName() const { return postScriptName_; }
    // Font descriptor values in 1/1000 em: bounding box, ascent, descent (negative), capital
    // height; the italic angle in degrees; whether the font is italic and bold.
    int BBox1000(int index) const { return bbox1000_[index]; }
    int Ascent1000() const { return ascent1000_; }
    int Descent1000() const { return descent1000_; }
    int CapHeight1000() const { return capHeight1000_; }
    double ItalicAngle() const { return italicAngle_; }
    bool IsBold() const { return bold_; }
    bool IsItalic() const { return italicAngle_ != 0.0; }

    // A TrueType file with the same glyph numbers that holds the outlines of `glyphs` (and of the
    // glyphs they are composed of, and glyph 0) only: every other glyph is empty. It carries the
    // tables a PDF viewer needs to draw the glyphs (head, hhea, maxp, hmtx, loca, glyf and the
    // hinting tables cvt, fpgm, prep when present).
    std::string Subset(const std::set<std::uint16_t>& glyphs) const;

private:
    struct Table {
        std::uint32_t Offset = 0;
        std::uint32_t Length = 0;
    };
    std::string_view TableData(const char* tag) const;
    void Parse();
    void ParseCmap();
    std::uint32_t GlyphOffset(std::uint16_t glyph) const;
    std::uint32_t GlyphEnd(std::uint16_t glyph) const;

    std::string name_;
    std::string bytes_;
    std::vector<std::pair<std::string, Table>> tables_;
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    int metricCount_ = 0;
    bool longLoca_ = false;
    std::string postScriptName_;
    int bbox1000_[4] = {0, 0, 0, 0};
    int ascent1000_ = 0, descent1000_ = 0, capHeight1000_ = 0;
    double italicAngle_ = 0.0;
    bool bold_ = false;
    // Character map: ranges of code points with their first glyph (format 12) or a glyph per
    // code point of the Basic Multilingual Plane (format 4), sorted by first code point.
    enum class RangeKind : std::uint8_t {
        Sequential, // the glyph of cp is Glyph + (cp - First)
        Delta,      // (cp + Glyph) modulo 65536
        Listed,     // glyphs_[Glyph + (cp - First)]
    };
    struct Range {
        char32_t First = 0, Last = 0;
        std::uint32_t Glyph = 0;
        RangeKind Kind = RangeKind::Sequential;
    };
    std::vector<Range> ranges_;
    std::vector<std::uint16_t> glyphs_;
};

// The Liberation Sans face of the report's fonts, read once from the first folder that holds it:
// "fonts" beside the program, then the system's Liberation 2 and Liberation font folders.
// nullptr when no such file can be read (the characters outside Windows-1252 then print as "?").
const TKTrueTypeFont* ReportTrueTypeFont(TFontFace face);
// The file name of a face ("LiberationSans-BoldItalic.ttf").
std::string ReportTrueTypeFontFileName(TFontFace face);
// The font that draws the letters Liberation Sans lacks (Chinese, Japanese, Korean), read once:
// "fonts/ReportFallback.ttf" beside the program, else the first system fallback font found
// (Droid Sans Fallback, then the Noto and WenQuanYi TrueType files); nullptr when there is none.
const TKTrueTypeFont* ReportFallbackFont();
// The font and glyph that draw character Cp in Face: the face's own when it has the glyph, else
// the fallback font's; nullptr (glyph 0) when neither has it.
const TKTrueTypeFont* ReportGlyphFont(TFontFace Face, char32_t Cp, std::uint16_t& Glyph);
