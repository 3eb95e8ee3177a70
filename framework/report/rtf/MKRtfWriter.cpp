/*
 * Builds RTF by appending control words and escaped text to one growing body string, while the
 * font and colour tables fill up on the side. Text() enters a run's colour in the table as it
 * writes the run, so Head() gives complete tables only after the last text. A table row is a
 * sequence of BeginRow(), BeginCell() for each cell and EndRow(), which share the row's
 * definition, its height and the count of cells begun. Finish() joins head, body and tail in
 * memory; a caller that uses TakeBody() has to join them itself.
 */
#include "MKRtfWriter.h"

#include <algorithm>
#include <cmath>

#include "MKTextFile.h"

namespace {

void AppendInt(std::string& out, long v)
{
    out += std::to_string(v);
}

} // namespace

// Rounds to the nearest twip, halves away from zero: a width of 595.28 points is 11905.6 twips and
// becomes 11906.
long RtfTwips(double points)
{
    return std::lround(points * 20.0);
}

// The order of the tests matters: a tab lies below 0x20 and would be dropped as a control
// character if it were not caught first.
std::string RtfEscape(std::string_view utf8)
{
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size() + 8);
    for (char32_t cp : TKTextEncoding::DecodeMixed(utf8)) {
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            // The blank ends the control word and is not printed; without it a letter that follows
            // would be read as part of the word.
            out += "\\tab ";
        } else if (cp < 0x20 || cp == 0x7F) {
            continue;
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (const int b = TKTextEncoding::Windows1252Byte(cp); b >= 0) {
            // Two hex digits of the code page byte: the euro sign, U+20AC, is byte 0x80 and
            // becomes \'80.
            out += "\\'";
            out += hex[(b >> 4) & 0xF];
            out += hex[b & 0xF];
        } else {
            auto unit = [&](unsigned u) {
                out += "\\u";
                AppendInt(out, static_cast<long>(static_cast<int16_t>(static_cast<uint16_t>(u))));
                out += '?';
            };
            // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its lower ten bits
            // 0xDE00.
            if (cp >= 0x10000) {
                unit(0xD800 + ((cp - 0x10000) >> 10));
                unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                unit(cp);
            }
        }
    }
    return out;
}

// Arial must be the first font, since \deff0 in Head() refers to index 0, and black the first
// colour, so that it gets number 1. The paper starts as A4 with margins of about 20 mm.
TKRtfDocument::TKRtfDocument()
{
    fonts_.push_back("Arial");
    colors_.push_back(0x000000);
    SetPaper(595.28, 841.89, 56.7, 56.7, 56.7, 56.7, false);
}

void TKRtfDocument::SetPaper(double width, double height, double left, double right, double top,
                             double bottom, bool landscape)
{
    header_ = "\\paperw" + std::to_string(RtfTwips(width)) + "\\paperh" + std::to_string(RtfTwips(height)) +
              "\\margl" + std::to_string(RtfTwips(left)) + "\\margr" + std::to_string(RtfTwips(right)) +
              "\\margt" + std::to_string(RtfTwips(top)) + "\\margb" + std::to_string(RtfTwips(bottom)) +
              (landscape ? "\\landscape" : "");
}

int TKRtfDocument::Font(const std::string& name)
{
    for (size_t k = 0; k < fonts_.size(); ++k)
        if (fonts_[k] == name) return static_cast<int>(k);
    fonts_.push_back(name);
    return static_cast<int>(fonts_.size()) - 1;
}

// The top byte is masked off first, so colours that differ only there share an entry. Numbers are
// one higher than the position, because Head() opens the table with an empty entry 0; the first
// colour after black gets number 2.
int TKRtfDocument::Color(uint32_t rgb)
{
    rgb &= 0xFFFFFF;
    for (size_t k = 0; k < colors_.size(); ++k)
        if (colors_[k] == rgb) return static_cast<int>(k) + 1;
    colors_.push_back(rgb);
    return static_cast<int>(colors_.size());
}

// \pard\plain clears what the paragraph before had set. The minus in \sl- makes the line height
// exact instead of a minimum: 11.5 points give \sl-230.
void TKRtfDocument::BeginParagraph(const std::vector<TKRtfTab>& tabs, double spaceBefore, double lineHeight,
                                   double leftIndent)
{
    body_ += "\\pard\\plain";
    if (leftIndent > 0) body_ += "\\li" + std::to_string(RtfTwips(leftIndent));
    if (spaceBefore > 0) body_ += "\\sb" + std::to_string(RtfTwips(spaceBefore));
    if (lineHeight > 0) body_ += "\\sl-" + std::to_string(RtfTwips(lineHeight)) + "\\slmult0";
    for (const TKRtfTab& t : tabs) {
        // The alignment word applies to the \tx after it, so it has to come first; a left tab
        // needs none.
        if (t.Kind == TKRtfTabKind::Right) body_ += "\\tqr";
        if (t.Kind == TKRtfTabKind::Centre) body_ += "\\tqc";
        body_ += "\\tx" + std::to_string(RtfTwips(t.Position));
    }
    body_ += ' ';
}

// The braces keep the run's formatting from reaching the text after it. \fs counts half points, so
// size 9 becomes \fs18.
void TKRtfDocument::Text(std::string_view utf8, const TKRtfStyle& s)
{
    body_ += "{";
    if (s.Bold) body_ += "\\b";
    if (s.Italic) body_ += "\\i";
    if (s.Underline) body_ += "\\ul";
    if (s.StrikeOut) body_ += "\\strike";
    body_ += "\\cf" + std::to_string(Color(s.Color));
    body_ += "\\fs" + std::to_string(std::lround(s.Size * 2));
    body_ += ' ';
    body_ += RtfEscape(utf8);
    body_ += '}';
}

// The whole row is defined before its first cell is filled. The cells are copied, as BeginCell()
// still needs their alignment and EndRow() their number.
void TKRtfDocument::BeginRow(const std::vector<TKRtfCell>& cells, double left, double height)
{
    row_ = cells;
    rowHeight_ = height;
    cellsBegun_ = 0;
    body_ += "\\trowd\\trgaph0\\trleft" + std::to_string(RtfTwips(left));
    if (height > 0) body_ += "\\trrh-" + std::to_string(RtfTwips(height));
    for (const TKRtfCell& c : cells) {
        // A pen is at least one twip wide, so a border asked for does not get width 0. \cellx
        // closes a cell's definition, so borders, shading and padding must stand before it.
        const std::string pen = "\\brdrs\\brdrw" + std::to_string(std::max(1L, RtfTwips(c.Pen)));
        if (c.Borders & kRtfBorderTop) body_ += "\\clbrdrt" + pen;
        if (c.Borders & kRtfBorderLeft) body_ += "\\clbrdrl" + pen;
        if (c.Borders & kRtfBorderBottom) body_ += "\\clbrdrb" + pen;
        if (c.Borders & kRtfBorderRight) body_ += "\\clbrdrr" + pen;
        // Shading counts in hundredths of a percent: 25 becomes 2500, and more than 100 is held at
        // 10000.
        if (c.Shade > 0) body_ += "\\clshdng" + std::to_string(std::min(c.Shade, 100) * 100);
        if (c.PadLeft > 0) body_ += "\\clpadl" + std::to_string(RtfTwips(c.PadLeft)) + "\\clpadfl3";
        if (c.PadRight > 0) body_ += "\\clpadr" + std::to_string(RtfTwips(c.PadRight)) + "\\clpadfr3";
        body_ += "\\cellx" + std::to_string(RtfTwips(c.Right));
    }
    body_ += "\r\n";
}

// \cell ends a cell, so each call closes the cell before it; the first has none to close, and the
// last is closed by EndRow().
void TKRtfDocument::BeginCell()
{
    const std::size_t index = cellsBegun_++;
    if (index > 0) body_ += "\\cell";
    body_ += "\\pard\\plain\\intbl";
    if (index < row_.size()) {
        if (row_[index].Align == TKRtfTabKind::Right) body_ += "\\qr";
        if (row_[index].Align == TKRtfTabKind::Centre) body_ += "\\qc";
    }
    if (rowHeight_ > 0) body_ += "\\sl-" + std::to_string(RtfTwips(rowHeight_)) + "\\slmult0";
    body_ += ' ';
}

void TKRtfDocument::EndRow()
{
    // A row holds as many cells as its definition.
    while (cellsBegun_ < std::max<std::size_t>(row_.size(), 1))
        BeginCell();
    body_ += "\\cell\\row\r\n";
    cellsBegun_ = 0;
    row_.clear();
}

// At least one twip, because a line height of 0 would mean automatic height.
void TKRtfDocument::Spacer(double height)
{
    body_ += "\\pard\\plain\\sl-" + std::to_string(std::max(1L, RtfTwips(height))) + "\\slmult0\\fs2\\par\r\n";
}

// Text() writes to the body only, so the body is set aside, the run is written into an empty one,
// and the real body is put back.
void TKRtfDocument::SetHeaderText(std::string_view utf8, const TKRtfStyle& style, double distanceFromTop)
{
    pageHeader_.clear();
    if (utf8.empty()) return;
    const std::string saved = std::move(body_);
    body_.clear();
    Text(utf8, style);
    pageHeader_ = "\\headery" + std::to_string(RtfTwips(distanceFromTop)) +
                  "{\\header\\pard\\plain\\qc " + body_ + "\\par}\r\n";
    body_ = saved;
}

void TKRtfDocument::Picture(TKRtfPictureKind kind, std::string_view bytes, int pixelWidth, int pixelHeight,
                            double width, double height)
{
    static const char* hex = "0123456789abcdef";
    body_ += "{\\pict";
    body_ += kind == TKRtfPictureKind::Jpeg ? "\\jpegblip" : "\\pngblip";
    body_ += "\\picw" + std::to_string(pixelWidth) + "\\pich" + std::to_string(pixelHeight);
    body_ += "\\picwgoal" + std::to_string(RtfTwips(width)) + "\\pichgoal" + std::to_string(RtfTwips(height));
    body_ += "\r\n";
    // Two digits a byte, plus a two-character line break after every 64 bytes, which is the size /
    // 32.
    body_.reserve(body_.size() + bytes.size() * 2 + bytes.size() / 32 + 8);
    size_t col = 0;
    // Unsigned, because a negative char would index outside the digits.
    for (unsigned char c : bytes) {
        body_ += hex[c >> 4];
        body_ += hex[c & 0xF];
        if (++col == 64) {
            body_ += "\r\n";
            col = 0;
        }
    }
    body_ += "}";
}

std::string TKRtfDocument::Head() const
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (size_t k = 0; k < fonts_.size(); ++k)
        out += "{\\f" + std::to_string(k) + "\\fswiss\\fcharset0 " + RtfEscape(fonts_[k]) + ";}";
    out += "}\r\n{\\colortbl;";
    for (uint32_t c : colors_)
        out += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
               "\\blue" + std::to_string(c & 0xFF) + ";";
    out += "}\r\n" + header_ + "\r\n";
    out += pageHeader_;
    return out;
}

// The bytes handed over are counted in taken_, so Size() does not drop when the body leaves.
std::string TKRtfDocument::TakeBody()
{
    std::string body = std::move(body_);
    body_.clear();
    taken_ += body.size();
    return body;
}

std::string TKRtfDocument::Finish() const
{
    std::string out = Head();
    out += body_;
    out += Tail();
    return out;
}
