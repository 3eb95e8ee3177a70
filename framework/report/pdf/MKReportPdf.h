// Draws a laid-out report (TReportPages) as a PDF file: the page content, the header and
// footer decoration and, under the content, the watermark. Pictures are written as JPEG at the
// resolution and quality of the export settings.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "MKReportPages.h"

// The PDF export options of the report settings. Presets: 0 High (300 dpi, 100 %),
// 1 Medium (150 dpi, 70 %), 2 Low (75 dpi, 40 %), 3 Custom (the values as entered).
struct TKPdfExportSettings {
    int PictureQuality = 0;
    int ImageQuality = 100;    // 1..100
    int ImageResolution = 300; // dpi, > 0
    bool Compression = false;
    // The information dictionary's creation date ("D:YYYYMMDDHHmmSS+00'00'"); empty: now.
    std::string CreationDate;
};

// Sets resolution and quality from the preset (presets 0..2); Custom and unknown presets keep
// the values.
void ApplyPdfPreset(TKPdfExportSettings& settings);

// The PDF file of the report. Raises EReportError for an image quality outside 1..100 or a
// resolution below 1, EPdfError for a picture that cannot be read.
std::string RenderReportPdf(const TReportPages& report, const TKPdfExportSettings& settings);

// Writes it through a temporary file: a failure leaves the target as it was.
void WriteReportPdf(const TReportPages& report, const TKPdfExportSettings& settings,
                    const std::filesystem::path& path);

// The content stream of every page, uncompressed (what zlib gets when compression is on);
// for measuring the writer against zlib alone.
std::vector<std::string> ReportPdfContentStreams(const TReportPages& report,
                                                 const TKPdfExportSettings& settings);

// The PDF file of a report written out as its pages come, so that neither the pages nor the
// file are held whole: the bytes go through `write` in order, each page as it is added;
// Finish writes the rest. A picture is written with the first page that shows it. Raises as
// RenderReportPdf.
class TKReportPdfStream : public TReportPageSink {
public:
    TKReportPdfStream(const TKPdfExportSettings& settings, std::function<void(std::string_view)> write);
    ~TKReportPdfStream() override;
    TKReportPdfStream(const TKReportPdfStream&) = delete;
    TKReportPdfStream& operator=(const TKReportPdfStream&) = delete;

    void AddPage(const TReportPages& report, const TReportPage& page) override;
    // A page's pictures are in the file once it is added.
    bool ReleasesPictures() const override { return true; }
    // `report` as the layout returns it (its title goes into the file's information).
    void Finish(const TReportPages& report);
    size_t PageCount() const;

private:
    void NoteBoxesOfDecoration(const TReportPages& report, const TReportPage& page);
    struct TState;
    std::unique_ptr<TState> s_;
};
