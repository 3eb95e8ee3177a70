// The RTF output of a laid-out report: every text line of a page becomes a paragraph whose tab
// stops lie where the line's cells start; a line with box lines or shading (a table row)
// becomes an RTF table row whose cells carry those box lines and that shading. Runs keep their
// bold, italic, underline, strike-out, colour and size, pictures become JPEG or PNG \pict
// groups, and pages end with a page break. The watermark of a build that is no release is
// written as text: in the page header of every page and at the top of the front page. The
// page header and footer lines are not part of the RTF text.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "MKReportPages.h"

std::string RenderReportRtf(const TReportPages& report);

// Writes the file through a temporary file in the target folder.
void WriteReportRtf(const TReportPages& report, const std::filesystem::path& path);

// The RTF file of a report as its pages come: each page is written into the document's text
// as it is added; the pages themselves are not kept.
class TKReportRtfStream : public TReportPageSink {
public:
    // The file's bytes kept in memory, for Finish().
    TKReportRtfStream();
    // The file `path` written as the pages come, for Commit(): the font and colour tables that
    // head the file are known only at the end, so the body goes to a temporary file in the
    // target's folder (removed whatever happens) and at the end head and body go into the
    // target's temporary file, renamed onto it. ETextFileWriteError when a file cannot be made.
    explicit TKReportRtfStream(const std::filesystem::path& path);
    ~TKReportRtfStream() override;
    TKReportRtfStream(const TKReportRtfStream&) = delete;
    TKReportRtfStream& operator=(const TKReportRtfStream&) = delete;

    void AddPage(const TReportPages& report, const TReportPage& page) override;
    // A page's pictures are in the text once AddPage returns: the layout lets their pixels go.
    bool ReleasesPictures() const override { return true; }
    // In memory: the file's bytes; `report` as the layout returns it.
    std::string Finish(const TReportPages& report);
    // The same bytes written into the memory Allocate gives for their count (the text the stream
    // holds is let go as it is copied): the file is held once beside the stream's text, not twice.
    void FinishInto(const TReportPages& report, const std::function<char*(std::size_t)>& Allocate);
    // To a file: writes and renames it; ETextFileWriteError when that fails (the file then
    // stands as before).
    void Commit(const TReportPages& report);
    // The bytes of the text so far.
    std::size_t Size() const;

private:
    void Start(const TReportPages& report);
    struct TState;
    std::unique_ptr<TState> s_;
};
