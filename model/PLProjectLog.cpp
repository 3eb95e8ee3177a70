/*
 * Writes a project's errors and input warnings to a text log. Messages are first split into single
 * lines, so that each goes through WriteLine separately. Failures derived from std::exception come
 * back as false with a text in ErrorText.
 */
#include "PLProjectLog.h"

#include <cctype>
#include <exception>

#include "MKCompanyData.h"
#include "MKFileUtils.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"

// CR, LF and CR LF each end a line, and blank lines inside the text are kept: "a", CR, LF, LF, "b"
// gives "a", "" and "b".
std::vector<std::string> TPLProjectLog::SplitMessageLines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // A final break adds no empty line, and empty text gives no lines.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool TPLProjectLog::WriteLogFile(const std::string& FileName, const std::string& Errors,
                                 const std::vector<std::string>& InputWarnings, std::string& ErrorText)
{
    ErrorText.clear();
    try {
        std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
        const std::string version = HasVersionInfo() ? VersionInfo().GetFileVersion() : std::string();
        std::string upper = product;
        // The cast to unsigned char matters because toupper is undefined for negative values other
        // than EOF.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string company = HasCompanyData() ? CompanyData().GetCompanyName() : std::string();
        TKTextWriter F = TKTextWriter::CreateFile(FileName, TKEncodingPolicy::Replace);
        WriteFileHeader(F, FileName, "LOG FILE FOR " + upper, company, product, version);
        F.WriteLine("[LOG FILE]");
        if (!Errors.empty()) {
            F.WriteLine("ERRORS:");
            for (const std::string& line : SplitMessageLines(Errors))
                F.WriteLine(line);
        }
        if (!InputWarnings.empty()) {
            F.WriteLine("INPUT WARNINGS:");
            for (const std::string& warning : InputWarnings)
                for (const std::string& line : SplitMessageLines(warning))
                    F.WriteLine(line);
        }
        F.WriteLine("[END OF LOG FILE]");
        // Success is reported only once Commit has returned; an exception before that leads to the
        // handler below.
        F.Commit();
        return true;
    } catch (const std::exception& e) {
        ErrorText = std::string("The log file could not be written: ") + e.what();
        return false;
    }
}
