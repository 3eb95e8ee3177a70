// The one preparation of the calculation report before every output. The desktop's export,
// print, preview, clipboard and results window and the batch's /rp and /rt all call it, and
// their outputs draw what it prepared:
//
//   TPLReportDumpFile report;
//   PrepareCalculationReport(report, {"case.pli", {}}, TReportRoad::BatchPdf).ExportToFile();
//
// What it sets: the report settings and the page setup of the project, the release-stage mark of
// the running build, the road's export mode, and the project and results the report reads. What
// the build then takes from those results alone: the stand-in notice, the title block and the
// calculation's date.
#pragma once

#include <string>

#include "MKReportPreparation.h"

class TKReportSettings;
class TPLReportDumpFile;

struct TPLReportSource {
    // The project the report is of (its ".pld" holds the results); empty: the open project.
    std::string InputFileName;
    // The results dump read instead of the one beside the input (a run's own dump before it
    // takes its place); empty: the input's.
    std::string DumpFile;
    // The report settings of this report in place of the process-wide ones (a batch run's own);
    // null: the process-wide ones.
    TKReportSettings* Settings = nullptr;
};

// Prepares Doc for one output on Road and returns it.
TPLReportDumpFile& PrepareCalculationReport(TPLReportDumpFile& Doc, const TPLReportSource& Source, TReportRoad Road);
