// A test's report document prepared for an output as the program prepares every output
// (PrepareReportForOutput), keeping the stage mark and the export mode the test gave it: the
// outputs refuse a document that was not prepared for their road.
//
//   ForOutput(report, TReportRoad::DesktopPreview).Preview();
//   ForExport(report).ExportToFile(file);     // the road of the export mode the test set
#pragma once

#include "MKReportDumpFile.h"
#include "MKReportPreparation.h"

// What the preparation sets, set by hand as a test needs (the program's code sets none of it),
// and the layout the outputs draw:
//
//   TestDoc::ExportMode(report) = 2;
//   const TReportPages pages = TestDoc::RenderPages(report);
struct TKReportDocumentForTests {
    static int& WatermarkKind(TKReportDumpFile& D) { return D.WatermarkKind; }
    static int& ExportMode(TKReportDumpFile& D) { return D.ExportMode; }
    static TKReportSettings*& ReportSettings(TKReportDumpFile& D) { return D.ReportSettings; }
    static TReportPageSetup& PageSetup(TKReportDumpFile& D) { return D.PageSetup; }
    static std::string& InputFileName(TKReportDumpFile& D) { return D.InputFileName; }
    static std::string& ReportDate(TKReportDumpFile& D) { return D.ReportDate; }
    static std::string& ReportTime(TKReportDumpFile& D) { return D.ReportTime; }
    // The report laid out without an output's preparation (what every output draws).
    static TReportPages RenderPages(TKReportDumpFile& D) { return D.RenderPages(); }
    static TReportPages RenderSnapshotPages(TKReportDumpFile& D) { return D.RenderSnapshotPages(); }
};
using TestDoc = TKReportDocumentForTests;

template <class TDoc> TDoc& ForOutput(TDoc& Doc, TReportRoad Road)
{
    const int mark = Doc.GetWatermarkKind();
    const int mode = Doc.GetExportMode();
    PrepareReportForOutput(Doc, Road);
    TestDoc::WatermarkKind(Doc) = mark;
    TestDoc::ExportMode(Doc) = mode;
    return Doc;
}

template <class TDoc> TDoc& ForExport(TDoc& Doc)
{
    return ForOutput(Doc, Doc.GetExportMode() == 1   ? TReportRoad::BatchText
                          : Doc.GetExportMode() == 2 ? TReportRoad::BatchPdf
                                                : TReportRoad::DesktopExport);
}
