#include "MKBatchLog.h"

#include <filesystem>

#include "MKStoredNames.h"
#include "MKTextFile.h"

namespace fs = std::filesystem;

std::string TKBatchLog::Relative(const std::string& FileName) const
{
    if (RootFolder.empty()) return FileName;
    std::error_code ec;
    const fs::path file = fs::absolute(FileName, ec).lexically_normal();
    const fs::path root = fs::absolute(RootFolder, ec).lexically_normal();
    const fs::path rel = file.lexically_relative(root);
    return rel.empty() ? FileName : rel.generic_string();
}

std::string TKBatchLog::LogName(const std::string& InputFileName)
{
    return fs::path(InputFileName).filename().replace_extension(".log").string();
}

void TKBatchLog::AddLine(const std::string& Line, const std::string& InputFileName)
{
    Lines.push_back(Line);
    if (OnFailure) OnFailure(Line, InputFileName);
}

void TKBatchLog::AddSuccess(const std::string& InputFileName, bool WithWarnings)
{
    if (WithWarnings)
        Lines.push_back("Succeeded with warnings/errors: " + Relative(InputFileName) + ", see " + LogName(InputFileName));
    else
        Lines.push_back("Succeeded: " + Relative(InputFileName));
}

void TKBatchLog::AddFailure(const std::string& InputFileName)
{
    AddLine("Failed: " + Relative(InputFileName) + ", see " + LogName(InputFileName), InputFileName);
}

void TKBatchLog::AddFileFailure(const std::string& FileName, bool WithLog)
{
    if (WithLog)
        AddLine("Failed: " + Relative(FileName) + ", see " + LogName(FileName), FileName);
    else
        AddLine("Failed: " + Relative(FileName), std::string());
}

void TKBatchLog::AddAborted()
{
    AddLine("Batch calculation aborted by user", std::string());
}

void TKBatchLog::SaveToFile(const std::string& FileName) const
{
    WriteTextLinesToFile(FileName, Lines);
}
