// The report's parameter definitions: the start page number that the report options dialog
// edits ("StartPageNumber": 0 to 2147483647, default 1, format "6d").
#pragma once

#include "MKParameters.h"

class TKReportParameters : public TKParameters {
public:
    TKReportParameters();
};

// The process-wide instance, created and freed by the start-up object.
void CreateGlobalReportParameters();
void FreeGlobalReportParameters();
bool HasGlobalReportParameters();
// Raises EParameterError when it has not been created.
TKReportParameters& GlobalReportParameters();
