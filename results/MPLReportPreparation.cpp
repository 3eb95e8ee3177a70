/*
 * Readies a report document for one road, then hands it the source's settings, input name and dump
 * path, leaving output to the caller.
 */
#include "MPLReportPreparation.h"

#include "MPLReportDumpFile.h"

TPLReportDumpFile& PrepareCalculationReport(TPLReportDumpFile& Doc, const TPLReportSource& Source, TReportRoad Road)
{
    PrepareReportForOutput(Doc, Road);
    if (Source.Settings) Doc.SetReportSettings(Source.Settings);
    Doc.InputFileName = Source.InputFileName;
    Doc.DumpFileOverride = Source.DumpFile;
    return Doc;
}
