// The ways a laid-out report leaves the program as a file: PDF, RTF and plain text exports
// (chosen by the file's extension), the snapshot file, and the texts of the export save
// dialog. Also picture files as report pictures.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "MKException.h"
#include "MKReportPages.h"
#include "MKReportPdf.h"

enum class TKExportFormat { Pdf, Rtf, Text };

// The formats offered in the save dialog and accepted for export (all three by default).
struct TKExportFormats {
    bool Pdf = true;
    bool Rtf = true;
    bool Text = true;
};

// ".txt" for export mode 1, ".pdf" for mode 2, otherwise empty (batch exports).
std::string GetExportExtension(int exportMode);

// The format of an export file by its extension, compared in lower case (".PDF" is a PDF).
// Any other extension, or a format that is not enabled, raises EReportError "Unknown export
// format" in the interface language.
TKExportFormat ExportFormatOf(const std::filesystem::path& file, const TKExportFormats& formats = {});

// The export save dialog's title ("Export Report") and filter (the enabled formats' rows and
// "All files", without the leading "|"), in the interface language.
std::string ExportDialogTitle();
std::string ExportDialogFilter(const TKExportFormats& formats = {});

// Writes the pages as a file of the format, through a temporary file in the target folder:
// a failure leaves the target as it was. The caller has laid the pages out for the format
// (header and footer off for RTF and text, pictures off for text); the text output leaves out
// pictures and decoration in any case.
void WriteReportExport(const TReportPages& report, TKExportFormat format, const std::filesystem::path& file,
                       const TKPdfExportSettings& pdf = {});

// Writes a file of the format from the pages `layOut` lays out into the sink it is given, as
// they come, so that the laid-out report is never held whole; `layOut` returns the report
// without its pages. Through a temporary file as WriteReportExport, with the same errors.
void StreamReportExport(TKExportFormat format, const std::filesystem::path& file, const TKPdfExportSettings& pdf,
                        const std::function<TReportPages(TReportPageSink&)>& layOut);

// The format by the extension, then WriteReportExport.
void ExportReportToFile(const TReportPages& report, const std::filesystem::path& file,
                        const TKPdfExportSettings& pdf = {}, const TKExportFormats& formats = {});

// A picture file (PNG, JPEG or BMP, recognised by its contents) as a report picture.
// Raises EPdfError when the file is no picture this system reads.
TReportPicture ReadReportPictureFile(const std::filesystem::path& file);
