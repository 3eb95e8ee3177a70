// A small PDF 1.4 file writer: pages with content streams, the four standard Helvetica fonts
// with WinAnsiEncoding (not embedded), JPEG pictures (DCTDecode) and an information dictionary.
// Content streams are compressed with zlib (FlateDecode) when compression is on. The output
// holds no time-dependent bytes except the creation date, which the caller may fix.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"

PYLORA_EXCEPTION(EPdfError, Exception);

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

    // Adds a page of the given size in points.
    void AddPage(double widthPt, double heightPt, const TKPdfContent& content);
    size_t PageCount() const { return pages_.size(); }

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
    bool compress_ = false;
    std::string title_, producer_, creationDate_;
    std::vector<Image> images_;
    std::vector<Page> pages_;
};

// zlib stream (header and checksum) of `data` at the default compression level.
std::string ZlibCompress(std::string_view data);

// A PDF text string "(...)" of UTF-8 text in WinAnsiEncoding, with the needed escapes.
std::string PdfLiteral(std::string_view utf8);
