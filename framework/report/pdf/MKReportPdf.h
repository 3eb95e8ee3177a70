// Draws a laid-out report (TReportPages) as a PDF file: the page content, the header and
// footer decoration and, under the content, the watermark. Pictures are written as JPEG at the
// resolution and quality of the export settings.
#pragma once

#include <filesystem>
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
