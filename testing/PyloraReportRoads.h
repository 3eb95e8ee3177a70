// A test's report document prepared for an output as the program prepares every output
// (PrepareReportForOutput), keeping the stage mark and the export mode the test gave it: the
// outputs refuse a document that was not prepared for their road.
//
//   ForOutput(report, TReportRoad::DesktopPreview).Preview();
//   ForExport(report).ExportToFile(file);     // the road of the export mode the test set
#pragma once

#include "MKReportDumpFile.h"
#include "MKReportPreparation.h"

template <class TDoc> TDoc& ForOutput(TDoc& Doc, TReportRoad Road)
{
    const int mark = Doc.WatermarkKind;
    const int mode = Doc.ExportMode;
    PrepareReportForOutput(Doc, Road);
    Doc.WatermarkKind = mark;
    Doc.ExportMode = mode;
    return Doc;
}

template <class TDoc> TDoc& ForExport(TDoc& Doc)
{
    return ForOutput(Doc, Doc.ExportMode == 1   ? TReportRoad::BatchText
                          : Doc.ExportMode == 2 ? TReportRoad::BatchPdf
                                                : TReportRoad::DesktopExport);
}
