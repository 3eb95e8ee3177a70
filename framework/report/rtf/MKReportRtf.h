// The RTF output of a laid-out report: every text line of a page becomes a paragraph whose tab
// stops lie where the line's cells start (so table rows become tabbed lines), runs keep their
// bold, italic, underline, strike-out, colour and size, pictures become JPEG or PNG \pict
// groups, and pages end with a page break. Box lines, shading and the page decoration (header,
// footer, watermark) are not part of the RTF text.
#pragma once

#include <filesystem>
#include <string>

#include "MKReportPages.h"

std::string RenderReportRtf(const TReportPages& report);

// Writes the file through a temporary file in the target folder.
void WriteReportRtf(const TReportPages& report, const std::filesystem::path& path);
