// The plain-text output of a laid-out report: every page on a character grid of 12 characters
// per inch and 8 lines per inch, with CR LF line ends, pages separated by a form feed. The file
// is Windows-1252 when every character of the report has a place in it; a report that holds
// other characters (Greek letters, for one) is written as UTF-8 with a byte-order mark, so that
// no character is lost and every reader can tell the encoding. Pictures, lines, boxes and the
// page decoration (headers, footers, watermark) are left out: a text export holds only the
// report's text, each page headed by the decoration's notice when there is one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MKReportPages.h"

inline constexpr int kTextCharsPerInch = 12;
inline constexpr int kTextLinesPerInch = 8;

// The file's bytes.
std::string RenderReportText(const TReportPages& report);

// Writes them through a temporary file in the target folder.
void WriteReportText(const TReportPages& report, const std::filesystem::path& path);

// The text file of a report as its pages come: each page is written as its text when it comes
// (in both encodings while Windows-1252 still holds every character), not kept as laid-out
// items. The notice that heads the pages is the one of the decoration the first page comes with.
class TKReportTextStream : public TReportPageSink {
public:
    // The file's bytes kept in memory, for Finish().
    TKReportTextStream();
    // The file `path` written as the pages come, through temporary files in its folder (one per
    // encoding), for Commit(); ETextFileWriteError when they cannot be made.
    explicit TKReportTextStream(const std::filesystem::path& path);
    ~TKReportTextStream() override;
    TKReportTextStream(const TKReportTextStream&) = delete;
    TKReportTextStream& operator=(const TKReportTextStream&) = delete;

    void AddPage(const TReportPages& report, const TReportPage& page) override;
    // In memory: the file's bytes; `report` as the layout returns it.
    std::string Finish(const TReportPages& report);
    // To a file: renames the temporary file of the encoding that applies onto the file and
    // removes the other; ETextFileWriteError when a write fails (the file then stands as before).
    void Commit(const TReportPages& report);

private:
    struct TOutput;
    void Start(const TReportPages& report);
    void UseUtf8();
    std::unique_ptr<TOutput> utf8Out_;
    std::unique_ptr<TOutput> windows1252Out_; // null once a character needs UTF-8
    bool started_ = false;
    std::size_t pages_ = 0;
    std::string headUtf8_, head1252_;
};
