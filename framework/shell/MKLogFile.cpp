/*
 * Builds a run's log as framed lines, extends it and reads its first cause back. WriteLogFile puts
 * the lines of BodyLines under a file header, AppendLine adds later lines at the end of the file,
 * and FirstError searches for the marker texts that BodyLines writes, so both must change
 * together. A failed write surfaces as ELogFileWriteError, whereas a failed read in FirstError
 * gives an empty string. The remaining functions are separate decisions on results versions,
 * watermarks, report warnings and print margins.
 */
#include "MKLogFile.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "MKFileUtils.h"
#include "MKStoredNames.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"

namespace {

std::string ProductName()
{
    return HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
}

std::string UpperAscii(std::string s)
{
    // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// May stay unset; WriteLogFile then uses an empty company name.
std::function<std::string()> TKLogFile::CompanyName;

// Accepts CR, LF and CR LF. Empty lines inside the text are kept, but a final break adds none:
// "a\r\n\r\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitMessageLines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> TKLogFile::BodyLines(const std::string& Errors, const std::string& InputWarnings,
                                              bool HasReportWarnings, bool HasReportErrors)
{
    std::vector<std::string> body;
    // An empty body is the sign for WriteLogFile that there is nothing to log.
    if (Errors.empty() && InputWarnings.empty() && !HasReportWarnings && !HasReportErrors) return body;
    body.push_back("[LOG FILE]");
    if (HasReportWarnings || HasReportErrors) {
        body.push_back("");
        body.push_back("WARNINGS/ERRORS IN REPORT:");
        body.push_back(TKMainFormUtils::GetReportWarningText(HasReportWarnings, HasReportErrors));
    }
    auto block = [&](const char* Title, const std::string& Text) {
        // An empty block loses its title too, so "ERRORS:" stands in the log only when errors
        // follow it.
        if (Text.empty()) return;
        body.push_back("");
        body.push_back(Title);
        for (const std::string& line : SplitMessageLines(Text))
            body.push_back(line);
    };
    block("ERRORS:", Errors);
    block("INPUT WARNINGS:", InputWarnings);
    body.push_back("");
    body.push_back("[END OF LOG FILE]");
    return body;
}

void TKLogFile::WriteLogFile(const std::string& FileName, const std::string& Errors,
                             const std::string& InputWarnings, bool HasReportWarnings, bool HasReportErrors)
{
    const std::vector<std::string> body = BodyLines(Errors, InputWarnings, HasReportWarnings, HasReportErrors);
    // Returns before the file is touched, so a log that already stands stays as it is.
    if (body.empty()) return;
    try {
        const std::string product = ProductName();
        const std::string version = HasVersionInfo() ? VersionInfo().GetFileVersion() : std::string();
        const std::string company = CompanyName ? CompanyName() : std::string();
        // Built in memory first: a log whose names or messages hold letters that Windows-1252
        // lacks is written as UTF-8 rather than losing them.
        TKTextWriter header = TKTextWriter::ToMemory(FileName);
        WriteFileHeader(header, FileName, "LOG FILE FOR " + UpperAscii(product), company, product, version);
        std::vector<std::string> lines = header.Lines();
        lines.insert(lines.end(), body.begin(), body.end());
        WriteTextLinesToFile(FileName, lines);
    } catch (const std::exception& e) {
        throw ELogFileWriteError(e.what());
    }
}

void TKLogFile::AppendLine(const std::string& FileName, const std::string& Line)
{
    try {
        std::vector<std::string> lines;
        std::error_code ec;
        // The whole file is read and written again with the new lines last. A missing file simply
        // starts with these lines, without header or frame.
        if (std::filesystem::exists(FileName, ec)) {
            TKTextReader F = TKTextReader::OpenFile(FileName);
            while (!F.Eof())
                lines.push_back(F.ReadLine());
        }
        for (const std::string& line : SplitMessageLines(Line))
            lines.push_back(line);
        WriteTextLinesToFile(FileName, lines);
    } catch (const std::exception& e) {
        throw ELogFileWriteError(e.what());
    }
}

std::string TKLogFile::FirstError(const std::string& FileName)
{
    try {
        TKTextReader F = TKTextReader::OpenFile(FileName);
        bool inErrors = false;
        while (!F.Eof()) {
            const std::string line = F.ReadLine();
            // Tested before the markers, so that a marker is not taken for its own cause. With
            // "ERRORS:" followed by "No piles", the second line is returned.
            if (inErrors && !line.empty()) return line;
            if (line == "ERRORS:") inErrors = true;
            // A line added after the log's end (a failure of a later step) names its cause too.
            if (line == "[END OF LOG FILE]") inErrors = true;
        }
        return std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}

bool TKMainFormUtils::IsResultFileVersionCurrent(const std::string& ResultsFile, const std::string& ProgramVersion)
{
    std::error_code ec;
    if (ResultsFile.empty() || !std::filesystem::is_regular_file(ResultsFile, ec)) return false;
    // A locked file counts as not current, and its header is not read.
    if (IsFileLocked(ResultsFile)) return false;
    std::string program, version;
    try {
        ReadFileHeaderFromFile(ResultsFile, program, version);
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
    // The order counts: an attached debugger gives 0 even when a version part is zero.
    if (IsDebuggerAttached()) return 0;
    if (Major == 0 || Minor == 0 || Release == 0) return 2;
    // Integer division drops the last two digits: release 350 gives 3 and so kind 5, while 1350
    // gives 13 and falls to the default.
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
    if (HasWarnings && HasErrors) return "There are warnings and errors, see Report.";
    if (HasWarnings) return "There are warnings, see Report.";
    if (HasErrors) return "There are errors, see Report.";
    return std::string();
}

namespace {

// The required width the width check's message names ("... print width (184 mm)."); 0 when none.
int RequiredPrintWidth(const std::string& Message)
{
    // Searches from the end, so an earlier " mm)" in the message is passed over.
    const std::size_t end = Message.rfind(" mm)");
    if (end == std::string::npos) return 0;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(Message[begin - 1])))
        --begin;
    // At most six digits are accepted, which keeps stoi within the range of int.
    if (begin == end || end - begin > 6) return 0;
    return std::stoi(Message.substr(begin, end - begin));
}

std::string MarginAdvice(const std::string& Paper, int Left, int Right)
{
    return "Printing on " + Paper + " with left margin = " + std::to_string(Left) +
           " mm and right margin = " + std::to_string(Right) + " mm can resolve this (see File-Page Setup-Report).";
}

} // namespace

// Tries the layouts from the roomiest margins on upright A4 to the narrowest in landscape; the
// first that fits wins, so the order of the tests must stay.
std::string TKMainFormUtils::GetPrintAreaAdvice(const std::string& WidthMessage)
{
    // A4 is 210 mm wide (297 mm in landscape); 10 mm is the narrowest margin suggested.
    const int required = RequiredPrintWidth(WidthMessage);
    // A message without a width counts as 0 and so ends here too.
    if (required <= 210 - 40) return MarginAdvice("A4", 30, 10);
    // The left margin takes what is left over: for 184 mm it is 210 - 10 - 184 = 16 mm. This
    // branch covers 171 to 190 mm, so it lies between 29 and 10 mm.
    if (required <= 210 - 20) return MarginAdvice("A4", 210 - 10 - required, 10);
    if (required <= 297 - 40) return MarginAdvice("A4 landscape", 30, 10);
    // The same sum in landscape: 270 mm leaves 297 - 10 - 270 = 17 mm on the left.
    if (required <= 297 - 20) return MarginAdvice("A4 landscape", 297 - 10 - required, 10);
    return "Not even A4 landscape with left and right margins of 10 mm leaves the " + std::to_string(required) +
           " mm needed: select fewer sections or columns (see the report selection).";
}

bool IsDebuggerAttached()
{
    // Linux names the tracing process in this file. Where it cannot be opened, the loop reads
    // nothing and the answer is false.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) {
            // The scan starts behind the ten characters of "TracerPid:". The first digit is
            // enough, as a process number has no leading zero: "0" means no tracer, "4312" means
            // one.
            for (std::size_t i = 10; i < line.size(); ++i)
                if (std::isdigit(static_cast<unsigned char>(line[i]))) return line[i] != '0';
            return false;
        }
    return false;
}
