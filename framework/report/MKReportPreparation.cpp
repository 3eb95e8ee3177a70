/*
 * Applies process-wide state to a report document just before it is output. Report settings and
 * page setup are passed on when their global objects exist; otherwise those calls are skipped. The
 * watermark kind, export mode and road are overwritten on each call, so a document can be prepared
 * again for another road.
 */
#include "MKReportPreparation.h"

#include <exception>

#include "MKFrameTexts.h"
#include "MKProjectSettings.h"
#include "MKReportDumpFile.h"
#include "MKReportSettings.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"

int ReportExportModeOf(TReportRoad Road)
{
    switch (Road) {
    case TReportRoad::BatchPdf:
        return 2;
    case TReportRoad::BatchText:
        return 1;
    default:
        return 0;
    }
}

int RunningBuildWatermarkKind()
{
    if (!HasVersionInfo()) return 0;
    try {
        const TKVersionInfo& v = VersionInfo();
        return FrameWatermarkKind(v.GetMajorVersion(), v.GetMinorVersion(), v.GetReleaseNumber(),
                                  IsDebuggerAttached());
    } catch (const std::exception&) {
        // A version that cannot be read counts as no mark, so the exception does not stop the
        // output.
        return 0;
    }
}

int PrepareReportForOutput(TKReportDumpFile& Doc, TReportRoad Road)
{
    if (HasGlobalReportSettings()) Doc.SetReportSettings(&GlobalReportSettings());
    // The report is laid out as page 2 ("Reports") of File > Page Setup says, on every road.
    if (HasProjectSettings()) Doc.UseProjectPageSetup(ProjectSettings());
    Doc.WatermarkKind = RunningBuildWatermarkKind();
    Doc.ExportMode = ReportExportModeOf(Road);
    Doc.preparedRoad_ = Road;
    return Doc.WatermarkKind;
}
