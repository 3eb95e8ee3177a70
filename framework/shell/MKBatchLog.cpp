#include "MKBatchLog.h"

#include <filesystem>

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

void TKBatchLog::AddSuccess(const std::string& InputFileName, bool WithWarnings)
{
    if (WithWarnings)
        Add("Succeeded with warnings/errors: " + Relative(InputFileName) + ", see " + LogName(InputFileName));
    else
        Add("Succeeded: " + Relative(InputFileName));
}

void TKBatchLog::AddFailure(const std::string& InputFileName)
{
    Add("Failed: " + Relative(InputFileName) + ", see " + LogName(InputFileName));
}

void TKBatchLog::AddFileFailure(const std::string& FileName, bool WithLog)
{
    if (WithLog)
        Add("Failed: " + Relative(FileName) + ", see " + LogName(FileName));
    else
        Add("Failed: " + Relative(FileName));
}

void TKBatchLog::AddAborted()
{
    Add("Batch calculation aborted by user");
}

void TKBatchLog::SaveToFile(const std::string& FileName) const
{
    TKTextWriter F = TKTextWriter::CreateFile(FileName, TKEncodingPolicy::Replace);
    for (const std::string& line : Lines)
        F.WriteLine(line);
    F.Commit();
}
