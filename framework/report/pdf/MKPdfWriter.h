// A small PDF 1.4 file writer: pages with content streams, the four standard Helvetica fonts
// with WinAnsiEncoding (not embedded), embedded TrueType font subsets for the characters those
// cannot show (Type0 fonts with Identity-H encoding over a CIDFontType2 font, a glyph subset of
// the font file and a ToUnicode map), JPEG pictures (DCTDecode) and an information dictionary.
// Content streams are compressed with zlib (FlateDecode) when compression is on. The output
// holds no time-dependent bytes except the creation date, which the caller may fix.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"

PYLORA_EXCEPTION(EPdfError, Exception);

class TKTrueTypeFont;

// The standard fonts the writer uses; the order is that of the font resources /F1 to /F4.
enum class TKPdfFont { Helvetica, HelveticaBold, HelveticaOblique, HelveticaBoldOblique };

// The PostScript name of a standard font ("Helvetica-BoldOblique").
const char* PdfFontName(TKPdfFont font);
TKPdfFont PdfFontFor(bool bold, bool italic);

// The content stream of one page. Coordinates are PDF points with the origin at the page's
// bottom-left corner; colours are 0xRRGGBB.
class TKPdfContent {
public:
    void SaveState() { ops_ += "q\n"; }
    void RestoreState() { ops_ += "Q\n"; }
    void SetFillColor(uint32_t rgb);
    void SetStrokeColor(uint32_t rgb);
    void SetLineWidth(double width);
    void Line(double x1, double y1, double x2, double y2);
    void Rectangle(double x, double y, double width, double height, bool fill, bool stroke);
    // Text at the baseline point (x, y); `text` is UTF-8 and is written in WinAnsiEncoding
    // (characters outside it become "?"). Draws in the current fill colour.
    void Text(double x, double y, TKPdfFont font, double size, std::string_view text);
    // Text whose baseline starts at (x, y) and runs in the direction (cosA, sinA).
    void RotatedText(double x, double y, double cosA, double sinA, TKPdfFont font, double size,
                     std::string_view text);
    // Glyphs of embedded font `font` (from TKPdfDocument::AddEmbeddedFont) at the baseline
    // point (x, y), as two-byte glyph numbers.
    void GlyphText(double x, double y, int font, double size, const std::vector<std::uint16_t>& glyphs);
    // Draws picture `image` (from TKPdfDocument::AddJpeg) into the box with bottom-left (x, y).
    void Image(int image, double x, double y, double width, double height);

    const std::string& Operators() const { return ops_; }

private:
    void Number(double v);
    std::string ops_;
};

class TKPdfDocument {
public:
    TKPdfDocument();

    void SetCompression(bool on) { compress_ = on; }
    bool Compression() const { return compress_; }
    void SetTitle(std::string utf8) { title_ = std::move(utf8); }
    void SetProducer(std::string utf8) { producer_ = std::move(utf8); }
    // "D:YYYYMMDDHHmmSS+00'00'" form; default: the time the document was created.
    void SetCreationDate(std::string pdfDate) { creationDate_ = std::move(pdfDate); }
    static std::string PdfDateNow();

    // Adds a baseline JPEG file (its bytes) as a picture; returns its index for
    // TKPdfContent::Image. Raises EPdfError when the bytes are not a JPEG file.
    int AddJpeg(std::string jpegBytes);
    size_t ImageCount() const { return images_.size(); }

    // Registers a TrueType font to embed (font resource /E1, /E2, ...); returns its index for
    // TKPdfContent::GlyphText. The font must outlive the document. Only the glyphs marked with
    // UseGlyph are embedded; a font without any is left out.
    int AddEmbeddedFont(const TKTrueTypeFont& font);
    // Marks a glyph of an embedded font as drawn: its advance in 1/1000 em (the width the
    // viewer moves by) and the character it shows (for text extraction).
    void UseGlyph(int font, std::uint16_t glyph, int width1000, char32_t character);
    size_t EmbeddedFontCount() const { return embedded_.size(); }

    // Adds a page of the given size in points.
    void AddPage(double widthPt, double heightPt, const TKPdfContent& content);
    size_t PageCount() const { return pageCount_; }

    // Streaming: from BeginStream on, every picture and page goes out through `write` as it is
    // added and is not kept (object numbers follow the order of adding); FinishStream writes
    // the rest of the file (information, page tree, resources, fonts, cross-reference table).
    // Save and SaveToFile are for documents that do not stream.
    void BeginStream(std::function<void(std::string_view)> write);
    void FinishStream();
    bool Streaming() const { return static_cast<bool>(write_); }

    // The complete file.
    std::string Save() const;
    // Writes the file through a temporary file in the target folder.
    void SaveToFile(const std::filesystem::path& path) const;

    // The bytes of all page content streams before compression (for measuring the writer).
    size_t RawContentBytes() const;

private:
    struct Image {
        std::string data;
        int width = 0, height = 0, components = 3;
    };
    struct Page {
        double width = 0, height = 0;
        std::string stream; // compressed when `compressed`
        bool compressed = false;
        size_t rawSize = 0;
    };
    struct EmbeddedFont {
        const TKTrueTypeFont* Font = nullptr;
        std::map<std::uint16_t, std::pair<int, char32_t>> Glyphs; // glyph -> width, character
    };
    // The five objects of an embedded font (Type0 font, CIDFont, descriptor, font file, ToUnicode)
    // from object number `first` on.
    void AppendEmbeddedFont(std::string& out, const EmbeddedFont& font, int first,
                            const std::function<void(int)>& begin) const;
    // Streaming: writes `bytes`, which begin with object `id` when id > 0.
    void StreamOut(const std::string& bytes, int id = 0);
    int StreamObjectId();
    bool compress_ = false;
    std::function<void(std::string_view)> write_;
    size_t written_ = 0;
    std::vector<size_t> offsets_; // by object number (streaming)
    std::vector<int> imageIds_, pageIds_;
    size_t pageCount_ = 0;
    size_t rawContentBytes_ = 0;
    std::string title_, producer_, creationDate_;
    std::vector<EmbeddedFont> embedded_;
    std::vector<Image> images_;
    std::vector<Page> pages_;
};

// zlib stream (header and checksum) of `data` at the default compression level.
std::string ZlibCompress(std::string_view data);

// A PDF text string "(...)" of UTF-8 text in WinAnsiEncoding, with the needed escapes.
std::string PdfLiteral(std::string_view utf8);
