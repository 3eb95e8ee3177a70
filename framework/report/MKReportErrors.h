// Failures of the report engine.
#pragma once

#include "MKException.h"

// A paragraph number that is not a legal number ("0 is not a legal paragraph number", ...).
PYLORA_EXCEPTION(EReportSectionNumberingError, Exception);
// A report format that cannot be laid out (overlapping merged header cells).
PYLORA_EXCEPTION(EReportFormatError, Exception);
// The report document cannot be built or prepared (duplicate numbers, unreadable results).
PYLORA_EXCEPTION(EReportDumpFileError, Exception);
// The rendering refuses the report (nothing selected, unknown export format).
PYLORA_EXCEPTION(EReportError, Exception);
// An index or level outside its range.
PYLORA_EXCEPTION(EReportRangeError, Exception);
