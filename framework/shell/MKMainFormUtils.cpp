/*
 * Judges whether a results file fits the running program, picks a report watermark, words advice
 * for reports too wide for their paper and looks for an attached debugger. The advice reads its
 * width back out of the message text, so it depends on that wording. The debugger test also steers
 * the watermark choice.
 */
#include "MKMainFormUtils.h"

#include <cctype>
#include <filesystem>
#include <sstream>

#include "MKFileLimits.h"
#include "MKFileUtils.h"
#include "MKLogFile.h"
#include "MKUtils.h"

bool TKMainFormUtils::IsResultFileVersionCurrent(const std::string& ResultsFile, const std::string& ProgramVersion)
{
    std::error_code ec;
    // The error_code overload keeps a failing file query from throwing; it counts as no regular
    // file.
    if (ResultsFile.empty() || !std::filesystem::is_regular_file(ResultsFile, ec)) return false;
    if (IsFileLocked(ResultsFile)) return false;
    std::string program, version;
    try {
        ReadFileHeaderFromFile(ResultsFile, program, version, ResultsFileKind());
    } catch (const std::exception&) {
        return false;
    }
    int a[4], b[4];
    ParseVersion(version, a[0], a[1], a[2], a[3]);
    ParseVersion(ProgramVersion, b[0], b[1], b[2], b[3]);
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

std::uint8_t TKMainFormUtils::GetWatermarkKind(int Major, int Minor, int Release)
{
    if (IsDebuggerAttached()) return 0;
    // Tested before the release hundreds, so 4.0.312 gives 2 while 4.1.312 gives 5 (312 / 100 =
    // 3).
    if (Major == 0 || Minor == 0 || Release == 0) return 2;
    switch (Release / 100) {
    case 3:
        return 5;
    case 5:
        return 4;
    case 4:
        return 3;
    default:
        return 0;
    }
}

std::string TKMainFormUtils::GetReportWarningText(bool HasWarnings, bool HasErrors)
{
    return TKLogFile::ReportWarningText(HasWarnings, HasErrors);
}

namespace {

// The required width the width check's message names ("... print width (184 mm)."); 0 when none.
int RequiredPrintWidth(const std::string& Message)
{
    const std::size_t end = Message.rfind(" mm)");
    if (end == std::string::npos) return 0;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(Message[begin - 1])))
        --begin;
    // No digit before the unit means no width, and the cap of six digits keeps std::stoi within
    // range.
    if (begin == end || end - begin > 6) return 0;
    return std::stoi(Message.substr(begin, end - begin));
}

std::string MarginAdvice(const std::string& Paper, int Left, int Right)
{
    return "Printing on " + Paper + " with left margin = " + std::to_string(Left) +
           " mm and right margin = " + std::to_string(Right) + " mm can resolve this (see File-Page Setup-Report).";
}

} // namespace

std::string TKMainFormUtils::GetPrintAreaAdvice(const std::string& WidthMessage)
{
    // A4 is 210 mm wide (297 mm in landscape); 10 mm is the narrowest margin suggested.
    const int required = RequiredPrintWidth(WidthMessage);
    if (required <= 210 - 40) return MarginAdvice("A4", 30, 10);
    // The right margin stays at 10 mm and the left takes the rest: 184 mm gives 210 - 10 - 184 =
    // 16 mm.
    if (required <= 210 - 20) return MarginAdvice("A4", 210 - 10 - required, 10);
    if (required <= 297 - 40) return MarginAdvice("A4 landscape", 30, 10);
    if (required <= 297 - 20) return MarginAdvice("A4 landscape", 297 - 10 - required, 10);
    return "Not even A4 landscape with left and right margins of 10 mm leaves the " + std::to_string(required) +
           " mm needed: select fewer sections or columns (see the report selection).";
}

bool IsDebuggerAttached()
{
    std::istringstream status;
    try {
        status.str(ReadFileBytes("/proc/self/status", file_kinds::DataFile));
    } catch (const ETextFileError&) {
        return false;
    }
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) {
            // Index 10 is just past "TracerPid:". The first digit decides, as the kernel writes 0
            // for no tracer and ids without leading zeros.
            for (std::size_t i = 10; i < line.size(); ++i)
                if (std::isdigit(static_cast<unsigned char>(line[i]))) return line[i] != '0';
            return false;
        }
    return false;
}
