#include "MKLogFile.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "MKFileUtils.h"
#include "MKStoredNames.h"
#include "MKFileLimits.h"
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
        WriteTextLinesToFile(FileName, lines, kMaxLogFileBytes);
    } catch (const std::exception& e) {
        throw ELogFileWriteError(e.what());
    }
}

namespace {

// Where lines added to the errors of a log go: inside its frame, at the end of its "ERRORS:"
// block, or as a new "ERRORS:" block where the layout puts one (after the report block, before
// the input warnings). Lines is the whole file; false when it is no log of this layout.
bool InsertErrors(std::vector<std::string>& Lines, const std::vector<std::string>& Added)
{
    std::size_t start = 0;
    while (start < Lines.size() && Lines[start] != "[LOG FILE]")
        ++start;
    std::size_t end = Lines.size();
    while (end > start + 1 && Lines[end - 1] != "[END OF LOG FILE]")
        --end;
    if (start >= Lines.size() || end <= start + 1) return false;
    const std::size_t marker = end - 1; // the end marker's index
    std::size_t p = start + 1;
    if (p + 2 < marker && Lines[p].empty() && Lines[p + 1] == "WARNINGS/ERRORS IN REPORT:") p += 3;
    auto blockStartsAt = [&](std::size_t i, const char* Title) {
        return i + 1 < marker && Lines[i].empty() && Lines[i + 1] == Title;
    };
    if (!blockStartsAt(p, "ERRORS:")) {
        std::vector<std::string> block{"", "ERRORS:"};
        block.insert(block.end(), Added.begin(), Added.end());
        Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(p), block.begin(), block.end());
        return true;
    }
    // The errors end at the blank line before the input warnings or before the end marker.
    std::size_t q = p + 2;
    while (q < marker && !(Lines[q].empty() && (q + 1 == marker || blockStartsAt(q, "INPUT WARNINGS:"))))
        ++q;
    // After the errors' own text, before the blank lines it may end with.
    while (q > p + 2 && Lines[q - 1].empty())
        --q;
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(q), Added.begin(), Added.end());
    return true;
}

bool HasLowerCase(const std::string& Text)
{
    for (const char c : Text)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

bool HasLetter(const std::string& Text)
{
    for (const char c : Text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

} // namespace

void TKLogFile::AppendLine(const std::string& FileName, const std::string& Line)
{
    try {
        std::vector<std::string> lines;
        // The log is written back: a link in its place is refused, not read.
        if (std::optional<TKBoundedFile> file = TKBoundedFile::OpenIfExists(FileName, file_kinds::Log)) {
            TKTextReader F = file->TextReader();
            while (!F.Eof())
                lines.push_back(F.ReadLine());
        }
        const std::vector<std::string> added = SplitMessageLines(Line);
        // A file of another layout keeps its lines; the new ones follow them.
        if (!InsertErrors(lines, added)) lines.insert(lines.end(), added.begin(), added.end());
        WriteTextLinesToFile(FileName, lines, kMaxLogFileBytes);
    } catch (const std::exception& e) {
        throw ELogFileWriteError(e.what());
    }
}

std::string TKLogFile::FirstError(const std::string& FileName)
{
    try {
        TKTextReader F = OpenTextFile(FileName, file_kinds::Log);
        bool inErrors = false;
        // Headings ("POSITIONS", the item "1 :") and introductions ("The next errors were
        // encountered:") name no error themselves: they lead to the message after them.
        std::string lead;
        int leading = 0;
        auto joined = [&](std::string Message) {
            if (Message.rfind("- ", 0) == 0) Message.erase(0, 2);
            return lead.empty() ? Message : lead + ": " + Message;
        };
        while (!F.Eof()) {
            const std::string line = Trim(F.ReadLine());
            if (inErrors && !line.empty()) {
                if (line == "[END OF LOG FILE]" || line == "INPUT WARNINGS:") break;
                const bool heading = (HasLetter(line) && !HasLowerCase(line)) || line.back() == ':';
                if (!heading || leading == 3) return joined(line);
                std::string part = line;
                while (!part.empty() && (part.back() == ':' || part.back() == ' '))
                    part.pop_back();
                lead += (lead.empty() ? "" : ": ") + part;
                ++leading;
                continue;
            }
            if (line == "ERRORS:") inErrors = true;
            // A line added after the end of an older log names its cause too.
            if (line == "[END OF LOG FILE]") inErrors = true;
        }
        return lead;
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
