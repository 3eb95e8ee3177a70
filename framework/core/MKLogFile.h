// The project log file (the input file name with ".log") that records the problems of reading,
// calculating and reporting a project, and three helpers used around results and reports.
//
//   <the file header, title "LOG FILE FOR PYLORA">
//   [LOG FILE]
//                                          only with report warnings or errors:
//   WARNINGS/ERRORS IN REPORT:
//   There are warnings, see Report.
//                                          only with errors:
//   ERRORS:
//   <the error text, one line per line>
//                                          only with input warnings:
//   INPUT WARNINGS:
//   <the warning text>
//
//   [END OF LOG FILE]
//
// With no errors, no input warnings and neither report flag nothing is written (an existing log
// stays). Otherwise the file is written through a temporary file and replaces the old one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MKException.h"

// The log file could not be written; the old file (if any) is unchanged.
PYLORA_EXCEPTION(ELogFileWriteError, Exception);

class TKLogFile {
public:
    // Writes FileName as above. Texts may hold CR LF, CR or LF line ends. ELogFileWriteError
    // when the file cannot be written.
    static void WriteLogFile(const std::string& FileName, const std::string& Errors,
                             const std::string& InputWarnings, bool HasReportWarnings, bool HasReportErrors);
    // The first error of the log file FileName: the first line of its errors, led by the headings
    // and introductions before it (lines in capitals, lines ending in ":"), so that it names both
    // where and what ("POSITIONS: 1: Pile head level (5000 m) is outside its limits (-1000 -
    // 1000)", "The next errors were encountered: <message>"); '' when it holds none or cannot be
    // read.
    static std::string FirstError(const std::string& FileName);
    // The lines the file would hold after the header (empty when nothing would be written).
    static std::vector<std::string> BodyLines(const std::string& Errors, const std::string& InputWarnings,
                                              bool HasReportWarnings, bool HasReportErrors);
    // Adds the lines of Line to the errors of an existing log file, inside its frame: at the end
    // of its "ERRORS:" block, or as that block where the log has none (through a temporary file;
    // a file of another layout gets them at its end). ELogFileWriteError when that fails.
    static void AppendLine(const std::string& FileName, const std::string& Line);
    // Where the header's COMPANY line comes from (the program sets it to the company data's
    // name); null: no company.
    static std::function<std::string()> CompanyName;
    // The line of the report flags: "There are warnings and errors, see Report.", "There are
    // warnings, see Report.", "There are errors, see Report." or ''.
    static std::string ReportWarningText(bool HasWarnings, bool HasErrors);
};

// The lines of a message text: CR LF, CR and LF each end a line; a last empty line is dropped.
std::vector<std::string> SplitMessageLines(const std::string& Text);
