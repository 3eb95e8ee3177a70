/*
 * Builds PDF files: content objects collect drawing operators as text, and the document gathers
 * pages, JPEG pictures and the glyphs used of embedded fonts. The result leaves in one of two
 * ways. Save numbers and assembles everything in memory, while BeginStream makes AddJpeg and
 * AddPage hand their objects to a callback at once, until FinishStream writes the shared objects
 * and the cross-reference table. Both ways give objects 1 to 8 the same fixed numbers, so a page
 * can refer to the page tree and resources before these are written. Resource names are an index
 * plus one, and the content operators and the resource dictionary must agree on them.
 */
#include "MKPdfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <set>

#include <zlib.h>

#include "MKReportErrors.h"
#include "MKTextFile.h"
#include "MKTrueTypeFont.h"

namespace {

// Appends a number with at most three decimals and no trailing zeros, "." as separator.
void AppendNumber(std::string& out, double v)
{
    // PDF has no notation for NaN or infinity, so these become 0.
    if (!std::isfinite(v)) v = 0;
    if (std::abs(v) >= 1e12) { // far beyond any page; keep it valid all the same
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, std::round(v), std::chars_format::fixed, 0);
        out.append(buf, res.ptr);
        return;
    }
    // Working in whole thousandths settles the rounding once: 12.3456 becomes 12346 and prints as
    // 12.346. A tiny negative such as -0.0004 becomes 0 and so gets no minus sign.
    long long m = std::llround(v * 1000.0);
    if (m < 0) {
        out += '-';
        m = -m;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, m / 1000);
    out.append(buf, res.ptr);
    int frac = static_cast<int>(m % 1000);
    if (frac != 0) {
        char digits[4] = {static_cast<char>('0' + frac / 100), static_cast<char>('0' + frac / 10 % 10),
                          static_cast<char>('0' + frac % 10), 0};
        int n = 3;
        // Cannot run off the front, because frac is not zero and one digit therefore stays: 500
        // leaves "5".
        while (digits[n - 1] == '0')
            --n;
        out += '.';
        out.append(digits, static_cast<size_t>(n));
    }
}

void AppendInt(std::string& out, long long v)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, each scaled to 0 to 1.
// 0xFF8000 gives "1 0.502 0 ", and the last space separates the operator the caller adds.
void AppendColor(std::string& out, uint32_t rgb)
{
    for (int shift : {16, 8, 0}) {
        AppendNumber(out, static_cast<double>((rgb >> shift) & 0xFF) / 255.0);
        out += ' ';
    }
}

// A text string for the information dictionary: a literal when plain ASCII, else UTF-16BE.
std::string InfoString(std::string_view utf8)
{
    // Control characters count as not plain here, so a title with a line break takes the UTF-16
    // form.
    bool ascii = true;
    for (unsigned char c : utf8)
        if (c >= 0x80 || c < 0x20) ascii = false;
    if (ascii) return PdfLiteral(utf8);
    static const char* hex = "0123456789ABCDEF";
    // FEFF is the byte order mark by which a reader recognises UTF-16BE in a text string.
    std::string out = "<FEFF";
    auto unit = [&](unsigned v) {
        for (int shift : {12, 8, 4, 0})
            out += hex[(v >> shift) & 0xF];
    };
    for (char32_t cp : TKTextEncoding::DecodeMixed(utf8)) {
        // Characters above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600 after the
        // subtraction and is written as D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    out += '>';
    return out;
}

// The cross-reference table of objects 1..ObjectCount at their Offsets, the trailer and the
// end of the file, the table itself standing at Xref.
void AppendCrossReference(std::string& out, const std::vector<size_t>& Offsets, int ObjectCount, size_t Xref)
{
    out += "xref\n0 ";
    AppendInt(out, ObjectCount + 1);
    // Object 0 is the head of the free list that the format requires. It is also why the table's
    // size is ObjectCount + 1.
    out += "\n0000000000 65535 f \n";
    for (int id = 1; id <= ObjectCount; ++id) {
        std::string digits;
        AppendInt(digits, static_cast<long long>(Offsets[static_cast<size_t>(id)]));
        // Entries must be exactly 20 bytes, since readers find an entry by multiplying its number.
        // Offset 1234 becomes 0000001234, and the fixed tail supplies the other ten bytes.
        out.append(digits.size() < 10 ? 10 - digits.size() : 0, '0');
        out += digits;
        out += " 00000 n \n";
    }
    out += "trailer\n<< /Size ";
    AppendInt(out, ObjectCount + 1);
    // Relies on the catalog being object 1 and the information dictionary object 3, as both Save
    // and FinishStream number them.
    out += " /Root 1 0 R /Info 3 0 R >>\nstartxref\n";
    AppendInt(out, static_cast<long long>(Xref));
    out += "\n%%EOF\n";
}

} // namespace

// The save loops cast 0 to 3 to TKPdfFont and name the results /F1 to /F4, while Text writes the
// enum value plus one. The enum's values must therefore stay 0 to 3 without gaps.
const char* PdfFontName(TKPdfFont font)
{
    switch (font) {
    case TKPdfFont::Helvetica:
        return "Helvetica";
    case TKPdfFont::HelveticaBold:
        return "Helvetica-Bold";
    case TKPdfFont::HelveticaOblique:
        return "Helvetica-Oblique";
    case TKPdfFont::HelveticaBoldOblique:
        return "Helvetica-BoldOblique";
    }
    return "Helvetica";
}

TKPdfFont PdfFontFor(bool bold, bool italic)
{
    if (bold) return italic ? TKPdfFont::HelveticaBoldOblique : TKPdfFont::HelveticaBold;
    return italic ? TKPdfFont::HelveticaOblique : TKPdfFont::Helvetica;
}

namespace {

// Text outside ASCII is converted to Windows-1252 to match the /WinAnsiEncoding given to the four
// standard fonts. Embedded fonts do not pass through here, as GlyphText writes glyph numbers.
void AppendLiteral(std::string& out, std::string_view utf8)
{
    // Plain ASCII, the common case, needs no conversion.
    bool ascii = true;
    for (unsigned char c : utf8)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    std::string converted;
    if (!ascii) converted = TKTextEncoding::MixedToWindows1252(utf8);
    const std::string_view bytes = ascii ? utf8 : std::string_view(converted);
    out += '(';
    for (unsigned char c : bytes) {
        // An unescaped parenthesis could end the string early or leave it open, and a backslash
        // would start an escape.
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // Always three octal digits, so that a digit following in the text is not taken into
            // the escape. Byte 0xE9 becomes \351, which also keeps the operators plain ASCII.
            out += '\\';
            out += static_cast<char>('0' + ((c >> 6) & 7));
            out += static_cast<char>('0' + ((c >> 3) & 7));
            out += static_cast<char>('0' + (c & 7));
        } else {
            out += static_cast<char>(c);
        }
    }
    out += ')';
}

} // namespace

std::string PdfLiteral(std::string_view utf8)
{
    std::string out;
    AppendLiteral(out, utf8);
    return out;
}

std::string ZlibCompress(std::string_view data)
{
    // size goes in as the worst-case capacity and comes back from compress2 as the length really
    // used. The resize below then cuts the string to it.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    const int rc =
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw EPdfError("Compressing a PDF stream failed (zlib error " + std::to_string(rc) + ")");
    out.resize(size);
    return out;
}

// --- TKPdfContent ---------------------------------------------------------------------------

void TKPdfContent::Number(double v)
{
    // Every operand carries its own trailing space, so callers can append the next operand or
    // operator directly.
    AppendNumber(ops_, v);
    ops_ += ' ';
}

// The colour stays in force for later fills and text on the page until it is set again or a
// surrounding graphics state is restored.
void TKPdfContent::SetFillColor(uint32_t rgb)
{
    AppendColor(ops_, rgb);
    ops_ += "rg\n";
}

void TKPdfContent::SetStrokeColor(uint32_t rgb)
{
    AppendColor(ops_, rgb);
    ops_ += "RG\n";
}

void TKPdfContent::SetLineWidth(double width)
{
    Number(width);
    ops_ += "w\n";
}

void TKPdfContent::Line(double x1, double y1, double x2, double y2)
{
    Number(x1);
    Number(y1);
    ops_ += "m ";
    Number(x2);
    Number(y2);
    ops_ += "l S\n";
}

void TKPdfContent::Rectangle(double x, double y, double width, double height, bool fill, bool stroke)
{
    // Without a painting operator the rectangle would remain an open path and be joined to
    // whatever is drawn next.
    if (!fill && !stroke) return;
    Number(x);
    Number(y);
    Number(width);
    Number(height);
    ops_ += fill && stroke ? "re B\n" : fill ? "re f\n" : "re S\n";
}

// Each call is a complete text object. BT resets the text position, so x and y are page
// coordinates and do not add up from call to call.
void TKPdfContent::Text(double x, double y, TKPdfFont font, double size, std::string_view text)
{
    ops_ += "BT /F";
    AppendInt(ops_, static_cast<int>(font) + 1);
    ops_ += ' ';
    Number(size);
    ops_ += "Tf ";
    Number(x);
    Number(y);
    ops_ += "Td ";
    AppendLiteral(ops_, text);
    ops_ += " Tj ET\n";
}

// Works like Text, but sets the whole text matrix with Tm instead of a plain offset. The caller
// passes the cosine and sine of the angle: 0 and 1 write "0 1 -1 0 x y Tm", which runs the text
// upwards.
void TKPdfContent::RotatedText(double x, double y, double cosA, double sinA, TKPdfFont font, double size,
                               std::string_view text)
{
    ops_ += "BT /F";
    AppendInt(ops_, static_cast<int>(font) + 1);
    ops_ += ' ';
    Number(size);
    ops_ += "Tf ";
    Number(cosA);
    Number(sinA);
    Number(-sinA);
    Number(cosA);
    Number(x);
    Number(y);
    ops_ += "Tm ";
    AppendLiteral(ops_, text);
    ops_ += " Tj ET\n";
}

// Each glyph number becomes four hexadecimal digits, the two-byte codes that the /Identity-H
// encoding of embedded fonts expects. The font is an index from AddEmbeddedFont, and the glyphs
// must also be reported through UseGlyph, because only those get widths and are requested for the
// subset.
void TKPdfContent::GlyphText(double x, double y, int font, double size, const std::vector<std::uint16_t>& glyphs)
{
    static const char* hex = "0123456789ABCDEF";
    ops_ += "BT /E";
    AppendInt(ops_, font + 1);
    ops_ += ' ';
    Number(size);
    ops_ += "Tf ";
    Number(x);
    Number(y);
    ops_ += "Td <";
    for (std::uint16_t g : glyphs)
        for (int shift : {12, 8, 4, 0})
            ops_ += hex[(g >> shift) & 0xF];
    ops_ += "> Tj ET\n";
}

void TKPdfContent::Image(int image, double x, double y, double width, double height)
{
    // A picture fills the unit square, so the matrix scales it to width by height and moves its
    // corner to x, y. Since cm multiplies into the current matrix, q and Q confine it to this
    // picture.
    ops_ += "q ";
    Number(width);
    ops_ += "0 0 ";
    Number(height);
    Number(x);
    Number(y);
    ops_ += "cm /Im";
    AppendInt(ops_, image + 1);
    ops_ += " Do Q\n";
}

// --- TKPdfDocument --------------------------------------------------------------------------

TKPdfDocument::TKPdfDocument() : producer_("Pylora"), creationDate_(PdfDateNow()) {}

// gmtime_r yields UTC, which is why the zone offset can be a fixed +00'00'.
std::string TKPdfDocument::PdfDateNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "D:%Y%m%d%H%M%S+00'00'", &tm);
    return buf;
}

namespace {

void AppendObjectStart(std::string& out, int id)
{
    AppendInt(out, id);
    out += " 0 obj\n";
}

void AppendRef(std::string& out, int id)
{
    AppendInt(out, id);
    out += " 0 R";
}

// The JPEG bytes go in unchanged, because /DCTDecode makes the viewer decode them. The component
// count only selects the colour space.
void AppendImageObject(std::string& out, int id, int width, int height, int components, const std::string& data)
{
    AppendObjectStart(out, id);
    out += "<< /Type /XObject /Subtype /Image /Width ";
    AppendInt(out, width);
    out += " /Height ";
    AppendInt(out, height);
    out += components == 1   ? " /ColorSpace /DeviceGray"
           : components == 4 ? " /ColorSpace /DeviceCMYK"
                             : " /ColorSpace /DeviceRGB";
    out += " /BitsPerComponent 8 /Filter /DCTDecode /Length ";
    AppendInt(out, static_cast<long long>(data.size()));
    out += " >>\nstream\n";
    out += data;
    out += "\nendstream\nendobj\n";
}

} // namespace

// Returns the index to pass to TKPdfContent::Image. The picture is not decoded: its segments are
// walked up to the frame header, and EPdfError is raised if none with usable values is found.
int TKPdfDocument::AddJpeg(std::string jpeg)
{
    // Find the frame header (SOF0..SOF15 except DHT, JPG and DAC) for size and components.
    const auto* p = reinterpret_cast<const unsigned char*>(jpeg.data());
    const size_t n = jpeg.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        throw EPdfError("A picture for the PDF file is not a JPEG image");
    size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) throw EPdfError("A picture for the PDF file is a damaged JPEG image");
        const unsigned char marker = p[i + 1];
        // A marker may be preceded by any number of FF fill bytes, so move on by one and look
        // again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // The big-endian length counts its own two bytes but not the marker's, so the next segment
        // begins at i + 2 + len. A segment reaching past the data ends the search.
        const size_t len = (static_cast<size_t>(p[i + 2]) << 8) | p[i + 3];
        if (len < 2 || i + 2 + len > n) break;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // Eight bytes cover the length, precision, height, width and component count, the last
            // of these at p[i + 9].
            if (len < 8) break;
            Image img;
            // Height comes before width, both high byte first: 02 58 is 2 * 256 + 88 = 600.
            img.height = (p[i + 5] << 8) | p[i + 6];
            img.width = (p[i + 7] << 8) | p[i + 8];
            img.components = p[i + 9];
            if (img.width <= 0 || img.height <= 0 ||
                (img.components != 1 && img.components != 3 && img.components != 4))
                break;
            // From here on p must not be used, as the string it points into has been moved.
            img.data = std::move(jpeg);
            if (Streaming()) {
                // Written now; the document keeps its object number only.
                const int id = StreamObjectId();
                std::string out;
                AppendImageObject(out, id, img.width, img.height, img.components, img.data);
                StreamOut(out, id);
                imageIds_.push_back(id);
                // The entry itself stays in images_ although its bytes are gone, because the
                // returned index is counted from that list and has to match the position in
                // imageIds_.
                img.data = std::string();
            }
            images_.push_back(std::move(img));
            return static_cast<int>(images_.size()) - 1;
        }
        i += 2 + len;
    }
    throw EPdfError("A picture for the PDF file is a damaged JPEG image");
}

int TKPdfDocument::AddEmbeddedFont(const TKTrueTypeFont& font)
{
    // Only the address is kept, so the font must outlive the last Save or FinishStream. The glyph
    // list starts empty, and a font that never gets a glyph is left out of the file.
    embedded_.push_back({&font, {}});
    return static_cast<int>(embedded_.size()) - 1;
}

void TKPdfDocument::UseGlyph(int font, std::uint16_t glyph, int width1000, char32_t character)
{
    if (font < 0 || font >= static_cast<int>(embedded_.size()))
        throw EPdfError("No embedded font " + std::to_string(font) + " in the PDF document");
    // The first report of a glyph wins; later ones with another width or character change nothing.
    embedded_[static_cast<size_t>(font)].Glyphs.try_emplace(glyph, width1000, character);
}

namespace {

void AppendHex4(std::string& out, unsigned v)
{
    static const char* hex = "0123456789ABCDEF";
    for (int shift : {12, 8, 4, 0})
        out += hex[(v >> shift) & 0xF];
}

// The character as UTF-16BE hexadecimal digits.
void AppendUtf16Hex(std::string& out, char32_t cp)
{
    // Surrogates are split as in InfoString. Any other value is cut to its low 16 bits.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        AppendHex4(out, 0xD800 + ((cp - 0x10000) >> 10));
        AppendHex4(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        AppendHex4(out, cp & 0xFFFF);
    }
}

// Six capital letters that name a subset: the same glyphs give the same tag.
std::string SubsetTag(const std::string& fontName, const std::map<std::uint16_t, std::pair<int, char32_t>>& glyphs)
{
    std::uint32_t h = 2166136261u;
    auto mix = [&](std::uint32_t v) {
        h ^= v;
        h *= 16777619u;
    };
    for (char c : fontName)
        mix(static_cast<unsigned char>(c));
    // The map is sorted by glyph number, so the order in which the glyphs were used does not
    // affect the tag.
    for (const auto& [g, info] : glyphs)
        mix(g);
    std::string tag;
    for (int k = 0; k < 6; ++k) {
        tag += static_cast<char>('A' + h % 26);
        h /= 26;
        // Dividing by 26 uses the hash up, so the round number is mixed in to keep it varied for
        // all six letters.
        mix(static_cast<std::uint32_t>(k));
    }
    return tag;
}

} // namespace

// Writes five objects numbered first to first + 4: the composite font, its descendant, the
// descriptor, the font file and the map back to characters. The caller's begin must record the
// offset and write the object header, and it runs when out ends exactly where that object starts.
void TKPdfDocument::AppendEmbeddedFont(std::string& out, const EmbeddedFont& e, int first,
                                       const std::function<void(int)>& begin) const
{
    const TKTrueTypeFont& font = *e.Font;
    const std::string name = SubsetTag(font.PostScriptName(), e.Glyphs) + "+" + font.PostScriptName();
    auto ref = [&](int id) {
        AppendInt(out, id);
        out += " 0 R";
    };

    begin(first);
    out += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [";
    ref(first + 1);
    out += "] /ToUnicode ";
    ref(first + 4);
    out += " >>\nendobj\n";

    begin(first + 1);
    out += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    ref(first + 2);
    out += " /DW 1000 /W [";
    // Each glyph gets its own width entry, such as " 36 [667]", in thousandths of the font size.
    // Glyphs not listed fall back to the 1000 set by /DW.
    for (const auto& [glyph, info] : e.Glyphs) {
        out += ' ';
        AppendInt(out, glyph);
        out += " [";
        AppendInt(out, info.first);
        out += ']';
    }
    // The identity map takes the codes written by GlyphText as glyph numbers in the embedded file,
    // so the subset has to keep the font's original numbering.
    out += " ] /CIDToGIDMap /Identity >>\nendobj\n";

    begin(first + 2);
    out += "<< /Type /FontDescriptor /FontName /" + name + " /Flags ";
    // 4 marks the font as symbolic and 64 as italic, so an italic font gets 68.
    AppendInt(out, 4 + (font.IsItalic() ? 64 : 0));
    out += " /FontBBox [";
    for (int k = 0; k < 4; ++k) {
        if (k) out += ' ';
        AppendInt(out, font.BBox1000(k));
    }
    out += "] /ItalicAngle ";
    AppendNumber(out, font.ItalicAngle());
    out += " /Ascent ";
    AppendInt(out, font.Ascent1000());
    out += " /Descent ";
    AppendInt(out, font.Descent1000());
    out += " /CapHeight ";
    AppendInt(out, font.CapHeight1000());
    out += " /StemV ";
    // The stem width is a rough value chosen by weight, not measured from the font.
    AppendInt(out, font.IsBold() ? 120 : 80);
    out += " /FontFile2 ";
    ref(first + 3);
    out += " >>\nendobj\n";

    std::set<std::uint16_t> glyphs;
    for (const auto& [glyph, info] : e.Glyphs)
        glyphs.insert(glyph);
    const std::string file = font.Subset(glyphs);
    // /Length needs the compressed size and /Length1 the size after unpacking, so both strings are
    // kept until the dictionary is written.
    const std::string packed = ZlibCompress(file);
    begin(first + 3);
    out += "<< /Length ";
    AppendInt(out, static_cast<long long>(packed.size()));
    out += " /Length1 ";
    AppendInt(out, static_cast<long long>(file.size()));
    out += " /Filter /FlateDecode >>\nstream\n";
    out += packed;
    out += "\nendstream\nendobj\n";

    // The character of every glyph, in blocks of at most 100.
    std::string cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<std::uint16_t, char32_t>> chars;
    for (const auto& [glyph, info] : e.Glyphs)
        chars.emplace_back(glyph, info.second);
    // The CMap format allows no more than 100 entries in a block: 250 glyphs give blocks of 100,
    // 100 and 50, each headed by its own count.
    for (size_t k = 0; k < chars.size(); k += 100) {
        const size_t n = std::min<size_t>(100, chars.size() - k);
        AppendInt(cmap, static_cast<long long>(n));
        cmap += " beginbfchar\n";
        for (size_t i = k; i < k + n; ++i) {
            cmap += '<';
            AppendHex4(cmap, chars[i].first);
            cmap += "> <";
            AppendUtf16Hex(cmap, chars[i].second);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMapResource defineresource pop\nend\nend\n";
    // Written uncompressed, so the length is that of the text itself and no filter is named.
    begin(first + 4);
    out += "<< /Length ";
    AppendInt(out, static_cast<long long>(cmap.size()));
    out += " >>\nstream\n";
    out += cmap;
    out += "\nendstream\nendobj\n";
}

void TKPdfDocument::AddPage(double widthPt, double heightPt, const TKPdfContent& content)
{
    Page page;
    page.width = widthPt;
    page.height = heightPt;
    // Taken before compression, so that RawContentBytes sums the operators themselves whatever
    // compress_ says.
    page.rawSize = content.Operators().size();
    page.compressed = compress_;
    page.stream = compress_ ? ZlibCompress(content.Operators()) : content.Operators();
    ++pageCount_;
    rawContentBytes_ += page.rawSize;
    if (!Streaming()) {
        pages_.push_back(std::move(page));
        return;
    }
    // The page object and its content stream, written now and not kept.
    const int id = StreamObjectId();
    // Both numbers are reserved first, since the page object names its content stream before that
    // stream is written.
    const int contentId = StreamObjectId();
    std::string out;
    out.reserve(page.stream.size() + 200);
    AppendObjectStart(out, id);
    out += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendNumber(out, page.width);
    out += ' ';
    AppendNumber(out, page.height);
    out += "] /Resources 4 0 R /Contents ";
    AppendRef(out, contentId);
    out += " >>\nendobj\n";
    StreamOut(out, id);
    out.clear();
    AppendObjectStart(out, contentId);
    out += "<< /Length ";
    AppendInt(out, static_cast<long long>(page.stream.size()));
    if (page.compressed) out += " /Filter /FlateDecode";
    out += " >>\nstream\n";
    out += page.stream;
    out += "\nendstream\nendobj\n";
    StreamOut(out, contentId);
    // Remembered for the page tree, because pictures added between pages take numbers too and the
    // page numbers need not be evenly spaced.
    pageIds_.push_back(id);
}

size_t TKPdfDocument::RawContentBytes() const
{
    return rawContentBytes_;
}

// Objects 1 to 8 (catalog, page tree, information, resources, the four fonts) are numbered
// before the stream begins and written at its end; pictures and pages take the numbers after.
void TKPdfDocument::BeginStream(std::function<void(std::string_view)> write)
{
    // Pages and pictures added earlier were kept in memory without object numbers, and the stream
    // would never write them. Embedded fonts may already be present, as they are written at the
    // end.
    if (Streaming() || pageCount_ > 0 || !images_.empty())
        throw EPdfError("A PDF document streams from its start only");
    write_ = std::move(write);
    written_ = 0;
    // Slot 0 is unused so that an object's number is its index. With slots 1 to 8 reserved, the
    // first StreamObjectId returns 9.
    offsets_.assign(9, 0);
    // The comment with bytes above 127 tells transfer programs that the file is binary.
    StreamOut("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int TKPdfDocument::StreamObjectId()
{
    // The offset stays 0 until the object is written, so each number taken here must be written
    // before FinishStream prints the table.
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size()) - 1;
}

void TKPdfDocument::StreamOut(const std::string& bytes, int id)
{
    // Offsets count from the start of the file, so the position is noted before the bytes go out.
    // Without a positive id the bytes are only counted, as for the file header.
    if (id > 0) offsets_[static_cast<size_t>(id)] = written_;
    write_(bytes);
    written_ += bytes.size();
}

void TKPdfDocument::FinishStream()
{
    if (!Streaming()) throw EPdfError("The PDF document does not stream");
    const int kFonts = 4;
    std::vector<const EmbeddedFont*> fonts;
    std::vector<int> fontIndex, fontIds;
    for (size_t k = 0; k < embedded_.size(); ++k)
        if (!embedded_[k].Glyphs.empty()) {
            fonts.push_back(&embedded_[k]);
            // Keeps the font's original index, because content streams already name it. If only
            // fonts 0 and 2 have glyphs, the resources list /E1 and /E3.
            fontIndex.push_back(static_cast<int>(k));
            // Takes five consecutive numbers, as AppendEmbeddedFont counts up from the first.
            const int first = StreamObjectId();
            for (int i = 1; i < 5; ++i)
                StreamObjectId();
            fontIds.push_back(first);
        }

    std::string out;
    AppendObjectStart(out, 1);
    out += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    // Objects 1 to 8 may follow the pages in the file, since readers locate them through the
    // cross-reference table and not by position.
    StreamOut(out, 1);

    out.clear();
    AppendObjectStart(out, 2);
    out += "<< /Type /Pages /Kids [";
    for (size_t k = 0; k < pageIds_.size(); ++k) {
        if (k) out += ' ';
        AppendRef(out, pageIds_[k]);
    }
    out += "] /Count ";
    AppendInt(out, static_cast<long long>(pageIds_.size()));
    out += " >>\nendobj\n";
    StreamOut(out, 2);

    out.clear();
    AppendObjectStart(out, 3);
    out += "<< /Producer " + InfoString(producer_);
    if (!title_.empty()) out += " /Title " + InfoString(title_);
    out += " /CreationDate " + PdfLiteral(creationDate_) + " >>\nendobj\n";
    StreamOut(out, 3);

    out.clear();
    AppendObjectStart(out, 4);
    out += "<< /ProcSet [/PDF /Text /ImageC /ImageB] /Font <<";
    // Maps /F1 to /F4 to objects 5 to 8, the numbers the font loop below writes.
    for (int f = 0; f < kFonts; ++f) {
        out += " /F";
        AppendInt(out, f + 1);
        out += ' ';
        AppendRef(out, 5 + f);
    }
    for (size_t k = 0; k < fonts.size(); ++k) {
        out += " /E";
        AppendInt(out, fontIndex[k] + 1);
        out += ' ';
        AppendRef(out, fontIds[k]);
    }
    out += " >>";
    if (!imageIds_.empty()) {
        out += " /XObject <<";
        // Follows the order of the AddJpeg calls, so the picture with index k is /Im followed by k
        // + 1, as Image writes it.
        for (size_t k = 0; k < imageIds_.size(); ++k) {
            out += " /Im";
            AppendInt(out, static_cast<long long>(k) + 1);
            out += ' ';
            AppendRef(out, imageIds_[k]);
        }
        out += " >>";
    }
    out += " >>\nendobj\n";
    StreamOut(out, 4);

    for (int f = 0; f < kFonts; ++f) {
        out.clear();
        AppendObjectStart(out, 5 + f);
        out += "<< /Type /Font /Subtype /Type1 /BaseFont /";
        out += PdfFontName(static_cast<TKPdfFont>(f));
        out += " /Encoding /WinAnsiEncoding >>\nendobj\n";
        StreamOut(out, 5 + f);
    }

    for (size_t k = 0; k < fonts.size(); ++k) {
        out.clear();
        // Five objects collect in out before anything is written, so each offset is the position
        // before the batch plus the length so far: base 50000 with 1200 bytes collected gives
        // 51200.
        const size_t base = written_;
        AppendEmbeddedFont(out, *fonts[k], fontIds[k], [&](int id) {
            offsets_[static_cast<size_t>(id)] = base + out.size();
            AppendObjectStart(out, id);
        });
        // StreamOut would note a single offset for the batch, so the write and the count are done
        // directly here.
        write_(out);
        written_ += out.size();
    }

    const int objectCount = static_cast<int>(offsets_.size()) - 1;
    // Taken before the table is appended, as startxref must point to the word xref itself.
    const size_t xref = written_;
    out.clear();
    AppendCrossReference(out, offsets_, objectCount, xref);
    write_(out);
    written_ += out.size();
    // Ends streaming and lets go of the callback with whatever it holds.
    write_ = nullptr;
}

// Changes nothing in the document, so it can be called again after more pages are added. All
// object numbers are worked out before the first byte is written, which lets early objects refer
// to later ones.
std::string TKPdfDocument::Save() const
{
    if (Streaming()) throw EPdfError("A PDF document that streams is finished with FinishStream");
    // Objects: 1 catalog, 2 page tree, 3 information, 4 resources, 5-8 fonts,
    // 9.. pictures, then a page object and its content stream for every page.
    const int kFonts = 4;
    const int firstImage = 5 + kFonts;
    const int firstPage = firstImage + static_cast<int>(images_.size());
    // Embedded fonts (those with glyphs) follow the pages, five objects each.
    std::vector<const EmbeddedFont*> fonts;
    std::vector<int> fontIndex;
    for (size_t k = 0; k < embedded_.size(); ++k)
        if (!embedded_[k].Glyphs.empty()) {
            fonts.push_back(&embedded_[k]);
            fontIndex.push_back(static_cast<int>(k));
        }
    // Pages take two numbers each. With 2 pictures, 3 pages and 1 font, pictures start at 9, pages
    // at 11 and the font at 17, and the last object is 21.
    const int firstFont = firstPage + 2 * static_cast<int>(pages_.size());
    const int objectCount = firstFont + 5 * static_cast<int>(fonts.size()) - 1;

    std::string out;
    // Only an estimate to avoid repeated copying; embedded fonts are not counted, and the string
    // grows if they need more.
    size_t reserve = 4096 + pages_.size() * 200;
    for (const Page& p : pages_)
        reserve += p.stream.size();
    for (const Image& img : images_)
        reserve += img.data.size() + 200;
    out.reserve(reserve);
    std::vector<size_t> offsets(static_cast<size_t>(objectCount) + 1, 0);

    out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // Must run exactly where the object starts, since the current length of out becomes its
    // offset. AppendEmbeddedFont receives the same function.
    auto begin = [&](int id) {
        offsets[static_cast<size_t>(id)] = out.size();
        AppendInt(out, id);
        out += " 0 obj\n";
    };
    auto ref = [&](int id) {
        AppendInt(out, id);
        out += " 0 R";
    };

    begin(1);
    out += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";

    begin(2);
    out += "<< /Type /Pages /Kids [";
    for (size_t k = 0; k < pages_.size(); ++k) {
        if (k) out += ' ';
        ref(firstPage + 2 * static_cast<int>(k));
    }
    out += "] /Count ";
    AppendInt(out, static_cast<long long>(pages_.size()));
    out += " >>\nendobj\n";

    begin(3);
    out += "<< /Producer " + InfoString(producer_);
    if (!title_.empty()) out += " /Title " + InfoString(title_);
    out += " /CreationDate " + PdfLiteral(creationDate_) + " >>\nendobj\n";

    begin(4);
    out += "<< /ProcSet [/PDF /Text /ImageC /ImageB] /Font <<";
    for (int f = 0; f < kFonts; ++f) {
        out += " /F";
        AppendInt(out, f + 1);
        out += ' ';
        ref(5 + f);
    }
    for (size_t k = 0; k < fonts.size(); ++k) {
        out += " /E";
        AppendInt(out, fontIndex[k] + 1);
        out += ' ';
        ref(firstFont + 5 * static_cast<int>(k));
    }
    out += " >>";
    if (!images_.empty()) {
        out += " /XObject <<";
        for (size_t k = 0; k < images_.size(); ++k) {
            out += " /Im";
            AppendInt(out, static_cast<long long>(k) + 1);
            out += ' ';
            ref(firstImage + static_cast<int>(k));
        }
        out += " >>";
    }
    out += " >>\nendobj\n";

    for (int f = 0; f < kFonts; ++f) {
        begin(5 + f);
        out += "<< /Type /Font /Subtype /Type1 /BaseFont /";
        out += PdfFontName(static_cast<TKPdfFont>(f));
        out += " /Encoding /WinAnsiEncoding >>\nendobj\n";
    }

    for (size_t k = 0; k < images_.size(); ++k) {
        const Image& img = images_[k];
        begin(firstImage + static_cast<int>(k));
        out += "<< /Type /XObject /Subtype /Image /Width ";
        AppendInt(out, img.width);
        out += " /Height ";
        AppendInt(out, img.height);
        out += img.components == 1   ? " /ColorSpace /DeviceGray"
               : img.components == 4 ? " /ColorSpace /DeviceCMYK"
                                     : " /ColorSpace /DeviceRGB";
        out += " /BitsPerComponent 8 /Filter /DCTDecode /Length ";
        AppendInt(out, static_cast<long long>(img.data.size()));
        out += " >>\nstream\n";
        out += img.data;
        out += "\nendstream\nendobj\n";
    }

    for (size_t k = 0; k < pages_.size(); ++k) {
        const Page& p = pages_[k];
        const int id = firstPage + 2 * static_cast<int>(k);
        begin(id);
        out += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        AppendNumber(out, p.width);
        out += ' ';
        AppendNumber(out, p.height);
        out += "] /Resources 4 0 R /Contents ";
        // The content stream always has the number after its page, the spacing on which the page
        // tree above relies.
        ref(id + 1);
        out += " >>\nendobj\n";
        begin(id + 1);
        out += "<< /Length ";
        AppendInt(out, static_cast<long long>(p.stream.size()));
        if (p.compressed) out += " /Filter /FlateDecode";
        out += " >>\nstream\n";
        out += p.stream;
        out += "\nendstream\nendobj\n";
    }

    for (size_t k = 0; k < fonts.size(); ++k)
        AppendEmbeddedFont(out, *fonts[k], firstFont + 5 * static_cast<int>(k), begin);

    const size_t xref = out.size();
    AppendCrossReference(out, offsets, objectCount, xref);
    return out;
}

void TKPdfDocument::SaveToFile(const std::filesystem::path& path) const
{
    // The whole file is built in memory first, so an error raised by Save comes before
    // WriteReportFile is called.
    WriteReportFile(path, Save());
}
