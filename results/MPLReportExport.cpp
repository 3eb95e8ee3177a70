/*
 * Runs one report from input file name to written file. It prepares a report that lives only for
 * this call, attaches the caller's optional callbacks to it and then exports it.
 */
#include "MPLReportExport.h"

#include "MKReportErrors.h"
#include "MPLReportDumpFile.h"
#include "MPLReportPreparation.h"

std::string ExportCalculationReport(const std::string& InputFileName, int ExportMode, TKReportSettings* Settings,
                                    const std::string& TargetFile, const TReportPictureProvider& Pictures,
                                    const std::function<bool()>& AbortQuery, const std::string& DumpFile,
                                    const TReportPictureAhead& PicturesAhead)
{
    // Checked before the report is prepared, and also when TargetFile is given.
    if (ExportMode != kReportExportText && ExportMode != kReportExportPdf)
        throw EReportError("Unknown report export mode " + std::to_string(ExportMode));
    TPLReportDumpFile report;
    PrepareCalculationReport(report, {InputFileName, DumpFile, Settings},
                             ExportMode == kReportExportText ? TReportRoad::BatchText : TReportRoad::BatchPdf);
    if (Pictures) report.OnPictureRequest = Pictures;
    if (Pictures && PicturesAhead) report.OnPictureAhead = PicturesAhead;
    // Capturing by reference is enough, because the export ends before this function returns.
    if (AbortQuery) report.OnAbortQuery = [&AbortQuery](TKReportDumpFile&, bool& Abort) { Abort = AbortQuery(); };
    return report.ExportToFile(TargetFile);
}
