// What a report document is set to before every output, whichever road it leaves by: the
// report settings, the page setup, the release-stage mark of the running build and the road's
// export mode. The outputs draw what was prepared and decide none of it themselves.
//
//   PrepareReportForOutput(doc, TReportRoad::BatchPdf);
//   doc.ExportToFile();
#pragma once

class TKReportDumpFile;

// Every way a report leaves the program.
enum class TReportRoad {
    DesktopExport,   // File > Export Report (the save dialog chooses PDF, RTF or text)
    DesktopPrint,    // File > Print Report, a printer or a PDF file as the printer
    DesktopPreview,  // File > Print Preview Report
    DesktopClipboard,
    ResultsWindow,   // Results > Report
    BatchPdf,        // batch /rp
    BatchText,       // batch /rt
};

// The export mode of a road: 2 (PDF on A4) for BatchPdf, 1 (text) for BatchText, else 0.
int ReportExportModeOf(TReportRoad Road);

// The release-stage mark of the running build: 2 development, 3 pre-alpha, 4 alpha,
// 5 evaluation, 0 for a released build, without version information or under a debugger.
int RunningBuildWatermarkKind();

// Doc gets the process-wide report settings (when they exist), the page setup of page 2
// ("Reports") of the project settings (when they exist), the stage mark of the running build
// and the road's export mode. Returns the stage mark's kind.
int PrepareReportForOutput(TKReportDumpFile& Doc, TReportRoad Road);
