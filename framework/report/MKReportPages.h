// The laid-out report: a device-independent list of pages of drawing primitives.
//
// The layout engine (TKReportDataModule) lays a report out once into a TReportPages; every
// output (PDF, RTF, plain text, snapshot file, screen and printer) draws those pages, so
// layout and pagination are the same everywhere.
//
// Units and coordinates
//   - All lengths are points (1/72 inch) as double.
//   - The origin is the top-left corner of the page; x grows to the right, y grows DOWNWARD.
//   - A text run is positioned by the LEFT end of its BASELINE (X, Y).
//   - Rectangles and picture boxes are given by their top-left corner, width and height.
//
// Fonts
//   Every text is "Arial" (drawn as Helvetica where the output has only the standard fonts;
//   both have the same metrics). A run names its size and the four style attributes; the face
//   (regular, bold, italic, bold-italic) follows from Bold and Italic. Underline and strike-out
//   are attributes of the run: an output that has no such text attribute draws a line itself,
//   using kUnderlineOffset / kStrikeOutOffset / kDecorationThickness below (fractions of the
//   font size) and the run's Width.
//
// Drawing order
//   Items of a page are drawn in list order (shading first, then box lines, then text, as the
//   engine emits them). The page decoration (header and footer lines, rules, logo, watermark,
//   page frame) is NOT part of the item list: the outputs draw it from TReportDecoration and
//   the page's PageNumber, with the geometry given here.
//
// Everything here is plain data (no pointers, no ownership beyond std containers), so the page
// list can be copied, compared and written to the snapshot file field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// Colour as 0xRRGGBB.
using TReportColor = std::uint32_t;
inline constexpr TReportColor kReportBlack = 0x000000;
inline constexpr TReportColor kReportRed = 0xFF0000;

// Points per inch and per millimetre.
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kPointsPerMM = 72.0 / 25.4;

// Underline and strike-out lines of a text run, as fractions of the font size: the line's centre
// lies kUnderlineOffset BELOW the baseline, or kStrikeOutOffset ABOVE it; its thickness is
// kDecorationThickness x size (the font's own underline metrics).
inline constexpr double kUnderlineOffset = 0.125;
inline constexpr double kStrikeOutOffset = 0.26;
inline constexpr double kDecorationThickness = 0.05;

// A rectangle in points (top-left corner, size).
struct TReportRect {
    double X = 0.0;
    double Y = 0.0;
    double Width = 0.0;
    double Height = 0.0;
    bool operator==(const TReportRect&) const = default;
};

// A font as the report uses it: one of the eight numbered fonts of the report (Slot 1..8; 0 for
// a font that is no slot), its size in points and its style. Family is always "Arial".
struct TReportFont {
    int Slot = 6;
    double Size = 9.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TReportColor Color = kReportBlack;
    bool operator==(const TReportFont&) const = default;
};

// A run of text in one font. Y is the BASELINE. Width is the run's advance width in points,
// computed from the font metrics (kerning not applied); an output that measures differently
// must still start the run at X.
struct TReportTextItem {
    double X = 0.0;
    double Y = 0.0;
    double Width = 0.0;
    TReportFont Font;
    std::string Text; // UTF-8, no control characters, no style tags
    bool operator==(const TReportTextItem&) const = default;
};

// A straight line from (X1, Y1) to (X2, Y2) with the given pen width in points.
struct TReportLineItem {
    double X1 = 0.0;
    double Y1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    double PenWidth = 0.5;
    TReportColor Color = kReportBlack;
    bool operator==(const TReportLineItem&) const = default;
};

// A rectangle: filled with FillColor when Filled, outlined with the pen when Stroked. Table cell
// shading is a filled, unstroked box whose grey is given both as Shade (percent of grey, 1..100,
// as the report format says) and as the FillColor that percentage gives (100 % = black).
struct TReportBoxItem {
    TReportRect Box;
    bool Filled = false;
    TReportColor FillColor = 0xFFFFFF;
    int Shade = 0;
    bool Stroked = false;
    double PenWidth = 0.5;
    TReportColor PenColor = kReportBlack;
    bool operator==(const TReportBoxItem&) const = default;
};

// A picture stretched into Box. Picture is an index into TReportPages::Pictures.
struct TReportPictureItem {
    TReportRect Box;
    int Picture = -1;
    bool operator==(const TReportPictureItem&) const = default;
};

using TReportItem = std::variant<TReportTextItem, TReportLineItem, TReportBoxItem, TReportPictureItem>;

// A picture. Either encoded bytes of a file format (PNG, JPEG, BMP) or raw pixels (Rgb8: Width x
// Height pixels, 3 bytes each, rows top to bottom, no padding). Width and Height are the pixel
// size in both cases (the aspect ratio the layout used).
enum class TReportPictureFormat : std::uint8_t { None = 0, Rgb8 = 1, Png = 2, Jpeg = 3, Bmp = 4 };

struct TReportPicture {
    TReportPictureFormat Format = TReportPictureFormat::None;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Data;
    // The pixels (Rgb8) as a JPEG file of quality JpegQuality, encoded beside the report's
    // thread where the picture was drawn: a PDF writer that would encode them whole at that
    // quality takes these bytes (the same it would make). Empty: there is none.
    std::string Jpeg;
    int JpegQuality = 0;
    bool Empty() const { return Format == TReportPictureFormat::None || Width <= 0 || Height <= 0; }
    // The same picture: its JPEG is only another form of its pixels.
    bool operator==(const TReportPicture& Other) const
    {
        return Format == Other.Format && Width == Other.Width && Height == Other.Height && Data == Other.Data;
    }
    // Lets the picture's bytes go; it keeps its size (what a layout needs of it).
    void ReleaseBytes()
    {
        std::vector<std::uint8_t>().swap(Data);
        std::string().swap(Jpeg);
        JpegQuality = 0;
    }
};

// A picture of Width x Height pixels without its pixels: what a pass that keeps none of its
// pictures needs of one (it lays out as the picture itself does).
inline TReportPicture SizedPicture(int Width, int Height)
{
    TReportPicture p;
    p.Format = TReportPictureFormat::Rgb8;
    p.Width = Width;
    p.Height = Height;
    return p;
}

// What the outputs need to draw the page header and footer, the logo, the watermark and the
// page frame. The engine fills it once per report; each decorated page adds its PageNumber.
//
// Header and footer lines are the code lines of the report ("%LOGO%@C%COMPANY%@R%PROGRAM%"),
// not expanded: each line splits at "@C" and "@R" into left, centre and right parts, and each
// part's codes are expanded per page with the values below (%PAGE% = the page's PageNumber;
// %DATE%, %TIME%, %DATETIME%, %REPORTDATE% only when ShowDate). A part that is exactly
// "%LOGO%" draws the logo picture instead of text.
struct TReportDecoration {
    bool HeaderOn = true;
    bool FooterOn = true;
    std::vector<std::string> HeaderLines;
    std::vector<std::string> FooterLines;
    // Baselines of the header and footer lines (same count and order as the lines), in page
    // coordinates; parts are aligned left at Body.X, centred on the body, right at the body's
    // right edge.
    std::vector<double> HeaderBaselines;
    std::vector<double> FooterBaselines;
    TReportFont HeaderFont{7, 9.0, true};
    TReportFont FooterFont{8, 9.0, true};
    // Rule under the header (at Body top) / above the footer (at Body bottom), across the body
    // width: 0 none, 1 single, 2 double (second line 0.5 mm below the first), 3 thick (four
    // times the pen width). RulePenWidth is the single pen width in points.
    int HeaderRule = 0;
    int FooterRule = 0;
    double RulePenWidth = 0.5;
    // Boxes around HeaderArea, Body and FooterArea on every decorated page.
    bool PageFrame = false;
    // Watermark: 0 none; 2 development, 3 pre-alpha, 4 alpha, 5 evaluation build. Stretched over
    // the body; under the content in PDF, over it in the other outputs.
    int WatermarkKind = 0;
    // A notice about the origin of the report's results ("" none): every page carries it, the
    // front page and undecorated pages too, in every output, whatever else is switched off.
    std::string Notice;
    // The company logo (index into TReportPages::Pictures, -1 when none). In the header it has
    // the header area's height with its bottom on the body top; in the footer the footer area's
    // height with its bottom at the footer area's bottom; width from its aspect ratio.
    int LogoPicture = -1;
    // Values of the codes.
    bool ShowDate = true;
    std::string FileNameText;   // %FILENAME%
    std::string ProgramText;    // %PROGRAM%  product name + " " + major.minor
    std::string DateText;       // %DATE%     short date of the report run
    std::string TimeText;       // %TIME%     long time of the report run
    std::string ReportDateText; // %REPORTDATE% the project settings' date text
    std::string Title1;         // %TITLE1%
    std::string Title2;         // %TITLE2%
    std::string Title3;         // %TITLE3%
    std::string CompanyText;    // %COMPANY%
    bool operator==(const TReportDecoration&) const = default;
};

// One page.
struct TReportPage {
    // The number printed on the page (writer page + start page number - 1).
    int PageNumber = 1;
    // The front page carries no header, footer, watermark or page frame.
    bool IsFrontPage = false;
    // Header, footer, watermark and page frame are drawn on this page.
    bool Decorated = true;
    std::vector<TReportItem> Items;
    bool operator==(const TReportPage&) const = default;
};

// A laid-out report.
struct TReportPages {
    // Page size in points (A4 portrait 595.28 x 841.89 by default).
    double PageWidth = 210.0 * kPointsPerMM;
    double PageHeight = 297.0 * kPointsPerMM;
    bool Landscape = false;
    // The body (content) area, and the header and footer areas above and below it.
    TReportRect Body;
    TReportRect HeaderArea;
    TReportRect FooterArea;
    // Page margins in points, as the report used them (left, right incl. extra right, top,
    // bottom, without header and footer).
    double MarginLeft = 0.0;
    double MarginRight = 0.0;
    double MarginTop = 0.0;
    double MarginBottom = 0.0;
    // Line height of the body font (slot 6) in points: the row height of text and table lines.
    double LineHeight = 0.0;
    // Title for printer jobs and windows (product name + " Report of " + file name).
    std::string Title;
    TReportDecoration Decoration;
    std::vector<TReportPicture> Pictures;
    std::vector<TReportPage> Pages;
    bool operator==(const TReportPages&) const = default;
};

// Takes a report's pages one at a time as the layout finishes them, so that a long report is
// not held whole: `report` is the report so far (geometry, decoration and the pictures laid out
// up to this page; its Pages are empty), `page` the finished page. Pages come in order.
class TReportPageSink {
public:
    virtual ~TReportPageSink() = default;
    virtual void AddPage(const TReportPages& report, const TReportPage& page) = 0;
    // Whether the sink is done with the pictures of a page once AddPage returns (it has drawn or
    // written them): the layout then lets their pixels go, keeping their size, so that the
    // pictures of a long report are never held at once.
    virtual bool ReleasesPictures() const { return false; }
    // Whether the sink draws or writes the pictures of a page: a sink that does not (one that
    // writes the pages' items alone) may get them with their size alone.
    virtual bool WantsPictures() const { return true; }
};

// Lays a report out into `sink` page by page and returns the report without its pages. It may be
// called again: every call lays the report out anew, page for page the same.
using TReportPageSource = std::function<TReportPages(TReportPageSink& sink)>;

// A laid-out report that holds of its pages only their numbers: a page's items are laid out
// again when it is asked for, so that a long report is never held whole. Nor are its pictures:
// the outline holds each picture's format and size without its pixels, and a picture's pixels
// come only through Picture(), one picture at a time.
class TReportPageProvider {
public:
    virtual ~TReportPageProvider() = default;
    // The report with every page, each without its items (number, front page, decorated), and
    // with the geometry and decoration of the whole report; its pictures hold their format and
    // size alone (no Data).
    virtual const TReportPages& Outline() const = 0;
    // Page `index` (0-based, below Outline().Pages.size()) whole, as the full layout gives it.
    virtual TReportPage Page(std::size_t index) = 0;
    // Picture `index` (below Outline().Pictures.size()) with its pixels, as the full layout
    // gives it.
    virtual TReportPicture Picture(std::size_t index) = 0;
    // The whole report laid out again into `sink`, page after page; each page comes with its own
    // pictures and the logo with their pixels (unless the sink wants no pictures), the other
    // pictures may hold their size alone. What is returned holds no pictures.
    virtual TReportPages LayOut(TReportPageSink& sink) = 0;
};

// Hands each page to `target` with the pictures it shows and the logo taken from `pictures`
// with their pixels (the pass underneath lays out with pictures of their size alone); the pixels
// go again once the target has the page.
class TPicturedPageSink : public TReportPageSink {
public:
    TPicturedPageSink(TReportPageProvider& pictures, TReportPageSink& target) : pictures_(pictures), target_(target) {}
    void AddPage(const TReportPages& report, const TReportPage& page) override;
    bool ReleasesPictures() const override { return true; }

private:
    TReportPageProvider& pictures_;
    TReportPageSink& target_;
    // The logo, kept for every page once it is read.
    int logoIndex_ = -1;
    TReportPicture logo_;
};
