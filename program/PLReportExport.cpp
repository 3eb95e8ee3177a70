/*
 * Maps a numeric export kind to a format and calls the report exporter with the two process-wide
 * picture hooks. Install both hooks before exporting, because they are read at the moment of the
 * call and are passed on as they then stand.
 */
#include "PLReportExport.h"

#include "MPLReportExport.h"

std::string ExportProjectReport(const std::string& InputFileName, std::uint8_t Kind,
                                const std::function<bool()>& AbortQuery, const std::string& TargetFile,
                                const std::string& DumpFile)
{
    if (Kind != 1 && Kind != 2) throw EPLReportExportError("Unknown report export kind " + std::to_string(Kind));
    return ExportCalculationReport(InputFileName, Kind == 1 ? kReportExportText : kReportExportPdf, nullptr,
                                   TargetFile, GetReportPictureProvider(), AbortQuery, DumpFile, GetReportPictureAhead());
}

namespace {
// The process's one provider of each kind, set by the program that draws the pictures.
template <typename T> T& Slot()
{
    // One static per type T, created on first use, so both hooks start out empty and later setter
    // calls replace them.
    static T slot;
    return slot;
}
} // namespace

void SetReportPictureProvider(TReportPictureProvider P)
{
    Slot<TReportPictureProvider>() = std::move(P);
}

const TReportPictureProvider& GetReportPictureProvider()
{
    return Slot<TReportPictureProvider>();
}

void SetReportPictureAhead(TReportPictureAhead A)
{
    Slot<TReportPictureAhead>() = std::move(A);
}

const TReportPictureAhead& GetReportPictureAhead()
{
    return Slot<TReportPictureAhead>();
}
