#include "MPLReportExport.h"

#include "MKProjectSettings.h"
#include "MKReportErrors.h"
#include "MKReportSettings.h"
#include "MPLReportDumpFile.h"

std::string ExportCalculationReport(const std::string& InputFileName, int ExportMode, TKReportSettings* Settings,
                                    const std::string& TargetFile, const TReportPictureProvider& Pictures,
                                    const std::function<bool()>& AbortQuery, const std::string& DumpFile)
{
    if (ExportMode != kReportExportText && ExportMode != kReportExportPdf)
        throw EReportError("Unknown report export mode " + std::to_string(ExportMode));
    TPLReportDumpFile report;
    report.InputFileName = InputFileName;
    report.DumpFileOverride = DumpFile;
    report.ExportMode = ExportMode;
    if (!Settings && HasGlobalReportSettings()) Settings = &GlobalReportSettings();
    report.SetReportSettings(Settings);
    // The project's own page layout, read with the project from its settings file, as the
    // desktop's outputs use it.
    if (HasProjectSettings()) report.UseProjectPageSetup(ProjectSettings());
    if (Pictures) report.OnPictureRequest = Pictures;
    if (AbortQuery) report.OnAbortQuery = [&AbortQuery](TKReportDumpFile&, bool& Abort) { Abort = AbortQuery(); };
    return report.ExportToFile(TargetFile);
}
