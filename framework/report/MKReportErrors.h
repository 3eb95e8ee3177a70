// Failures of the report engine.
#pragma once

#include <filesystem>
#include <string_view>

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
// An output file (PDF, RTF, text, snapshot) cannot be written.
PYLORA_EXCEPTION(EReportFileError, Exception);

// Writes the bytes of an output file, encoded already, through the text layer's temporary file
// in the target folder, so that a failure never leaves a partial file in place of the target.
// An existing target that is read-only (or a folder) is refused and left as it is. Failures
// raise EReportFileError "OutputFile Write Error" (interface language) with the file and the
// reason on the lines after it.
void WriteReportFile(const std::filesystem::path& path, std::string_view bytes);
// The refusals of WriteReportFile (a read-only target, a folder), before anything is written.
void CheckReportFileTarget(const std::filesystem::path& path);
