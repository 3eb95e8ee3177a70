// A small RTF writer: paper and margins, a font table, a colour table, paragraphs with tab
// stops, styled text runs (bold, italic, underline, strike-out, colour, size), page breaks and
// JPEG or PNG pictures. Text is UTF-8 inside; the file is Windows-1252 with \'xx escapes for
// the upper half of the code page and \uN escapes for everything else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// RTF escape of UTF-8 text: "\", "{" and "}" escaped, a tab as \tab, Windows-1252 characters
// above 127 as \'xx, other characters as \uN? (UTF-16 code units, surrogate pairs above U+FFFF).
// Other control characters are dropped.
std::string RtfEscape(std::string_view utf8);

enum class TKRtfTabKind { Left, Centre, Right };

struct TKRtfTab {
    double Position = 0; // points from the left margin
    TKRtfTabKind Kind = TKRtfTabKind::Left;
};

struct TKRtfStyle {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint32_t Color = 0; // 0xRRGGBB
    double Size = 9;    // points
};

enum class TKRtfPictureKind { Jpeg, Png };

// Box lines of a table cell (the report formats' bits: 1 left, 2 right, 4 top, 8 bottom).
inline constexpr int kRtfBorderLeft = 1;
inline constexpr int kRtfBorderRight = 2;
inline constexpr int kRtfBorderTop = 4;
inline constexpr int kRtfBorderBottom = 8;

// One cell of a table row.
struct TKRtfCell {
    double Right = 0;   // right edge, points from the left margin
    int Borders = 0;    // kRtfBorder... bits
    double Pen = 0.5;   // width of the box lines, points
    int Shade = 0;      // percent of grey, 0 none
    TKRtfTabKind Align = TKRtfTabKind::Left;
    double PadLeft = 0; // inner margins, points
    double PadRight = 0;
};

class TKRtfDocument {
public:
    TKRtfDocument();

    // Paper size and margins in points.
    void SetPaper(double width, double height, double left, double right, double top, double bottom,
                  bool landscape);

    // Index of a font in the font table (0 is Arial, the document's default).
    int Font(const std::string& name);
    // Index of a colour in the colour table (1 and up; black is entry 1).
    int Color(uint32_t rgb);

    // Starts a paragraph: tab stops, the space before it and its exact line height (points),
    // and a left indent (points).
    void BeginParagraph(const std::vector<TKRtfTab>& tabs, double spaceBefore, double lineHeight,
                        double leftIndent = 0);
    void Text(std::string_view utf8, const TKRtfStyle& style);
    void Tab() { body_ += "\\tab"; }
    void EndParagraph() { body_ += "\\par\r\n"; }
    void PageBreak() { body_ += "\\page\r\n"; }
    // A table row of exactly `height` points whose first cell starts `left` points from the
    // left margin: BeginRow, then for each cell in turn BeginCell and its text, then EndRow
    // (which leaves the cells not begun empty).
    void BeginRow(const std::vector<TKRtfCell>& cells, double left, double height);
    void BeginCell();
    void EndRow();
    // An empty paragraph of exactly `height` points (space between blocks).
    void Spacer(double height);
    // A centred line of text in the page header of every page (empty: no header).
    void SetHeaderText(std::string_view utf8, const TKRtfStyle& style, double distanceFromTop);
    // A picture file (its bytes) of pixelWidth x pixelHeight pixels shown width x height points.
    void Picture(TKRtfPictureKind kind, std::string_view bytes, int pixelWidth, int pixelHeight, double width,
                 double height);

    // The complete file: Head(), the body, Tail().
    std::string Finish() const;
    // What comes before the body: the font and colour tables (as far as the text so far uses
    // them), paper and page header.
    std::string Head() const;
    // What ends the file after the body.
    static std::string_view Tail() { return "}\r\n"; }
    // The body written since the last call, which no longer belongs to the document (the
    // caller keeps it, in a file for one); Finish() then holds only the rest.
    std::string TakeBody();
    // The bytes written so far (about the size of the file), taken body included.
    std::size_t Size() const { return header_.size() + pageHeader_.size() + taken_ + body_.size(); }
    // The body not taken yet.
    std::size_t BodySize() const { return body_.size(); }

private:
    std::string header_;
    std::string pageHeader_;
    std::vector<TKRtfCell> row_;
    double rowHeight_ = 0;
    std::size_t cellsBegun_ = 0;
    std::vector<std::string> fonts_;
    std::vector<uint32_t> colors_;
    std::string body_;
    std::size_t taken_ = 0;
};

// Twips (1/20 point) of a length in points, rounded.
long RtfTwips(double points);
