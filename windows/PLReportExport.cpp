#include "PLReportExport.h"

#ifdef PYLORA_HAS_REPORT_BUILDER
#include "MPLReportExport.h"
#endif

std::string ExportProjectReport(const std::string& InputFileName, std::uint8_t Kind)
{
    if (Kind != 1 && Kind != 2) throw EPLReportExportError("Unknown report export kind " + std::to_string(Kind));
#ifdef PYLORA_HAS_REPORT_BUILDER
    return ExportCalculationReport(InputFileName, Kind == 1 ? kReportExportText : kReportExportPdf);
#else
    throw EPLReportExportError("The report of " + InputFileName + " cannot be made: this build has no report builder.");
#endif
}
