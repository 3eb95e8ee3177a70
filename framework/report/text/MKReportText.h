// The plain-text output of a laid-out report: every page on a character grid of 12 characters
// per inch and 8 lines per inch, with CR LF line ends, pages separated by a form feed. The file
// is Windows-1252 when every character of the report has a place in it; a report that holds
// other characters (Greek letters, for one) is written as UTF-8 with a byte-order mark, so that
// no character is lost and every reader can tell the encoding. Pictures, lines, boxes and the
// page decoration (headers, footers, watermark) are left out: a text export holds only the
// report's text, each page headed by the decoration's notice when there is one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "MKReportPages.h"

inline constexpr int kTextCharsPerInch = 12;
inline constexpr int kTextLinesPerInch = 8;

// The file's bytes.
std::string RenderReportText(const TReportPages& report);

// Writes them through a temporary file in the target folder.
void WriteReportText(const TReportPages& report, const std::filesystem::path& path);

// The text file of a report as its pages come: each page is kept as its text only (both
// encodings while Windows-1252 still holds every character), not as laid-out items.
class TKReportTextStream : public TReportPageSink {
public:
    void AddPage(const TReportPages& report, const TReportPage& page) override;
    // The file's bytes; `report` as the layout returns it.
    std::string Finish(const TReportPages& report);

private:
    bool utf8_ = false;
    std::vector<std::string> utf8Pages_;
    std::vector<std::string> windows1252_;
};
