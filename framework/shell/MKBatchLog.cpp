#include "MKBatchLog.h"

#include <filesystem>

#include "MKStoredNames.h"
#include "MKTextFile.h"

namespace fs = std::filesystem;

namespace {

std::string Escaped(const std::string& Text, bool KeepLineEnds)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(Text.size());
    for (const char ch : Text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
        } else if (KeepLineEnds && (c == '\r' || c == '\n')) {
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

} // namespace

std::string TKBatchLog::EscapeName(const std::string& Name)
{
    return Escaped(Name, false);
}

std::string TKBatchLog::EscapeControls(const std::string& Text)
{
    return Escaped(Text, true);
}

std::string TKBatchLog::Relative(const std::string& FileName) const
{
    if (RootFolder.empty()) return EscapeName(FileName);
    std::error_code ec;
    const fs::path file = fs::absolute(FileName, ec).lexically_normal();
    const fs::path root = fs::absolute(RootFolder, ec).lexically_normal();
    const fs::path rel = file.lexically_relative(root);
    return EscapeName(rel.empty() ? FileName : rel.generic_string());
}

std::string TKBatchLog::LogName(const std::string& InputFileName)
{
    return EscapeName(fs::path(InputFileName).filename().replace_extension(".log").string());
}

void TKBatchLog::AddLine(const std::string& Line, const std::string& InputFileName)
{
    Lines.push_back(EscapeControls(Line));
    if (OnFailure) OnFailure(Lines.back(), InputFileName);
}

bool TKBatchLog::TakeVerdict(const std::string& File)
{
    if (verdictFile_ != File || verdictIndex_ >= Lines.size()) {
        verdictFile_ = File;
        verdictFailed_ = true;
        verdictIndex_ = Lines.size();
        return true;
    }
    if (verdictFailed_) return false;
    // The file had succeeded: its later failure is its verdict.
    Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(verdictIndex_));
    verdictFailed_ = true;
    verdictIndex_ = Lines.size();
    return true;
}

void TKBatchLog::AddSuccess(const std::string& InputFileName, bool WithWarnings)
{
    const std::string rel = Relative(InputFileName);
    verdictFile_ = rel;
    verdictFailed_ = false;
    verdictIndex_ = Lines.size();
    if (WithWarnings)
        Lines.push_back("Succeeded with warnings/errors: " + rel + ", see " + LogName(InputFileName));
    else
        Lines.push_back("Succeeded: " + rel);
}

void TKBatchLog::AddFailure(const std::string& InputFileName)
{
    const std::string rel = Relative(InputFileName);
    if (!TakeVerdict(rel)) return;
    AddLine("Failed: " + rel + ", see " + LogName(InputFileName), InputFileName);
}

void TKBatchLog::AddFileFailure(const std::string& FileName, bool WithLog)
{
    const std::string rel = Relative(FileName);
    if (!TakeVerdict(rel)) return;
    if (WithLog)
        AddLine("Failed: " + rel + ", see " + LogName(FileName), FileName);
    else
        AddLine("Failed: " + rel, std::string());
}

void TKBatchLog::AddAborted()
{
    AddLine("Batch calculation aborted by user", std::string());
}

void TKBatchLog::SaveToFile(const std::string& FileName) const
{
    WriteTextLinesToFile(FileName, Lines);
}
