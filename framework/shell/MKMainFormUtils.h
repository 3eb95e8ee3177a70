// Class functions used around results and reports: whether a results file was made by this
// version of the program, the report watermark of a build, the report flags' line and the advice
// for a report too wide for its paper.
#pragma once

#include <cstdint>
#include <string>

#include "MKUtils.h" // IsDebuggerAttached

class TKMainFormUtils {
public:
    // True when ResultsFile exists, is not locked by another process and its header's
    // "CREATED BY" version has the major, minor and release number of ProgramVersion (the build
    // number is not compared).
    static bool IsResultFileVersionCurrent(const std::string& ResultsFile, const std::string& ProgramVersion);
    // The report watermark of a build: 0 none (also under a debugger), 2 development (major,
    // minor or release 0), 5 evaluation (release div 100 = 3), 4 alpha (= 5), 3 pre-alpha (= 4).
    static std::uint8_t GetWatermarkKind(int Major, int Minor, int Release);
    // "There are warnings and errors, see Report.", "There are warnings, see Report.",
    // "There are errors, see Report." or ''.
    static std::string GetReportWarningText(bool HasWarnings, bool HasErrors);
    // What resolves a report too wide for its paper, from the message of the width check
    // ("... required print width (184 mm)."): the A4 margins 30 and 10 mm when they leave enough
    // room (170 mm), else the A4 margins that do, else A4 landscape; the 30/10 mm text when the
    // message names no width.
    static std::string GetPrintAreaAdvice(const std::string& WidthMessage);
};

