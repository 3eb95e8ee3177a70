// Page decoration: what every page of a report carries besides its content. The header and
// footer code lines (split into left, centre and right parts at "@C" and "@R", codes expanded
// per page), the company logo in place of a "%LOGO%" part, the header and footer rules, the
// page frame and the release-stage watermark.
//
// Every output draws the same decoration: BuildPageDecoration turns the report's
// TReportDecoration and a page into drawing items (and a watermark description), which the
// PDF writer, the snapshot preview and the QPainter back end draw like page content. The
// watermark lies under the content in PDF and over it in the other outputs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "MKReportPages.h"

// The three parts of a header or footer line.
struct TKHeaderFooterParts {
    std::string Left;
    std::string Centre;
    std::string Right;
    bool operator==(const TKHeaderFooterParts&) const = default;
};

// Splits a code line: the text before "@C" is the left part, the text after "@C" up to "@R" the
// centre part, the text after "@R" the right part; either marker may be missing. "@@" is an
// escaped "@" and never starts a marker.
TKHeaderFooterParts SplitHeaderFooterLine(std::string_view line);

// Expands the codes of one part for the page numbered `pageNumber` ("%PAGE%", "%FILENAME%",
// "%DATE%", ..., "@@" becomes "@"). The values put in are not scanned again, so a file name
// that contains a code prints as it stands. With ShowDate off the date codes stay as they are.
std::string ExpandDecorationCodes(std::string_view part, const TReportDecoration& decoration, int pageNumber);

// The text of the release-stage watermark of a kind (2 development, 3 pre-alpha, 4 alpha,
// 5 evaluation build); empty for 0 and any other kind.
std::string WatermarkText(int kind);

// The marks a page carries as text where an output has no watermark picture (the text file's
// head, the RTF page header): the release-stage mark, then the notice on the results' origin;
// each only when there is one.
std::vector<std::string> ReportTextMarks(const TReportDecoration& decoration);

// A watermark: its text centred on the body, rotated along the body's diagonal (rising to the
// right) and sized to fill it. Angle is in degrees counter-clockwise as seen on the page.
struct TKWatermark {
    bool On = false;
    std::string Text;
    TReportRect Area; // the body area it is stretched over
    double CentreX = 0, CentreY = 0;
    double Angle = 0;
    TReportFont Font;
    double TextWidth = 0; // advance width of Text in Font, points
    double CapHeight = 0; // height of the capitals, points
};

struct TKPageDecoration {
    // Header and footer texts, logos, rules and the page frame.
    std::vector<TReportItem> Items;
    TKWatermark Watermark;
};

// The decoration of one page; for the front page and for undecorated pages only the notice.
TKPageDecoration BuildPageDecoration(const TReportPages& report, const TReportPage& page);

// Where the notice of a page stands: its baseline, centred on the page, in the bottom margin.
double NoticeBaseline(const TReportPages& report);
inline constexpr double kNoticeFontSize = 9.0;
inline constexpr TReportColor kNoticeColor = kReportRed;

// The watermark colour: a light grey, drawn opaque under the content or translucent over it.
inline constexpr TReportColor kWatermarkColor = 0xC8C8C8;
