/*
 * Hands a report export on to ExportCalculationReport, adding the picture provider and the
 * picture-ahead hook that the program has set. Both hooks are shared by the whole process and are
 * read at each export, so they have to be set before the export that needs them.
 */
#include "PLReportExport.h"

#include "MPLReportExport.h"

std::string ExportProjectReport(const std::string& InputFileName, std::uint8_t Kind,
                                const std::function<bool()>& AbortQuery, const std::string& TargetFile,
                                const std::string& DumpFile)
{
    // Kind 1 is text and 2 is PDF; another value throws before the export starts.
    if (Kind != 1 && Kind != 2) throw EPLReportExportError("Unknown report export kind " + std::to_string(Kind));
    return ExportCalculationReport(InputFileName, Kind == 1 ? kReportExportText : kReportExportPdf, nullptr,
                                   TargetFile, GetReportPictureProvider(), AbortQuery, DumpFile, GetReportPictureAhead());
}

namespace {
// A static inside the function is built on first use, so a setter can run before this file's own
// globals would be ready.
TReportPictureProvider& Provider()
{
    static TReportPictureProvider provider;
    return provider;
}
} // namespace

void SetReportPictureProvider(TReportPictureProvider P)
{
    Provider() = std::move(P);
}

const TReportPictureProvider& GetReportPictureProvider()
{
    return Provider();
}

namespace {
TReportPictureAhead& Ahead()
{
    static TReportPictureAhead ahead;
    return ahead;
}
} // namespace

void SetReportPictureAhead(TReportPictureAhead A)
{
    Ahead() = std::move(A);
}

const TReportPictureAhead& GetReportPictureAhead()
{
    return Ahead();
}
