// The report's parameter definitions: the start page number that the report options dialog
// edits ("StartPageNumber": 0 to 2147483647, default 1, format "6d").
#pragma once

#include "MKParameters.h"

class TKReportParameters : public TKParameters {
public:
    TKReportParameters();
};

// The start page numbers a report takes: the range of the definition "StartPageNumber" as the
// report options dialog's edit takes it (narrowed to what the edit's format can show: 0 to
// 999999). Every printed page number then fits an int, whatever the page count.
struct TKStartPageNumberRange {
    int Minimum = 0;
    int Maximum = 0;
};
TKStartPageNumberRange StartPageNumberRange();
// Value clamped to that range, as the dialog clamps a number outside it.
int ClampStartPageNumber(long long Value);

// The process-wide instance, created and freed by the start-up object.
void CreateGlobalReportParameters();
void FreeGlobalReportParameters();
bool HasGlobalReportParameters();
// Raises EParameterError when it has not been created.
TKReportParameters& GlobalReportParameters();
