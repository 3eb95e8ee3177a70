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
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::function<std::string()> TKLogFile::CompanyName;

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
    if (Errors.empty() && InputWarnings.empty() && !HasReportWarnings && !HasReportErrors) return body;
    body.push_back("[LOG FILE]");
    if (HasReportWarnings || HasReportErrors) {
        body.push_back("");
        body.push_back("WARNINGS/ERRORS IN REPORT:");
        body.push_back(ReportWarningText(HasReportWarnings, HasReportErrors));
    }
    auto block = [&](const char* Title, const std::string& Text) {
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

std::string TKLogFile::ReportWarningText(bool HasWarnings, bool HasErrors)
{
    if (HasWarnings && HasErrors) return "There are warnings and errors, see Report.";
    if (HasWarnings) return "There are warnings, see Report.";
    if (HasErrors) return "There are errors, see Report.";
    return std::string();
}
