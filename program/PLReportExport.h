// The report step of a batch run: the calculation report of a project exported as text (kind 1,
// the input file name with ".txt") or PDF (kind 2, ".pdf"), built from the results dump beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "MKException.h"
#include "MPLReportExport.h"

PYLORA_EXCEPTION(EPLReportExportError, Exception);

// Returns the file written; raises when the report cannot be built or written (no file is left).
// AbortQuery, when given, can stop the export between sections (EKCalculationAbort). TargetFile
// and DumpFile, when given, are the file written and the results dump read instead of those
// beside the input (a run's own files, before they replace the project's).
std::string ExportProjectReport(const std::string& InputFileName, std::uint8_t Kind,
                                const std::function<bool()>& AbortQuery = {}, const std::string& TargetFile = {},
                                const std::string& DumpFile = {});

// Where the report step's pictures come from (the product's windows install it; without one the
// picture sections stay empty). An empty provider removes it.
void SetReportPictureProvider(TReportPictureProvider Provider);
const TReportPictureProvider& GetReportPictureProvider();
// What draws the report step's pictures ahead of their sections beside its thread (installed
// with the provider, the same pictures); an empty one: each is drawn when its section asks.
void SetReportPictureAhead(TReportPictureAhead Ahead);
const TReportPictureAhead& GetReportPictureAhead();
