/*
 * Finds a product's report PDF by turning the product name into a wildcard pattern and comparing
 * it with the file names in a folder. The program's folder is searched first, its "Manual"
 * sub-folder only when that gives nothing. A folder that cannot be opened counts as one without a
 * match, so the search goes on.
 */
#include "MKVerificationReport.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <fnmatch.h>

#include "MKFileUtils.h"

namespace fs = std::filesystem;

std::string TKVerificationReport::GetSearchPattern(const std::string& ProductName)
{
    std::string pattern = ProductName;
    std::replace(pattern.begin(), pattern.end(), '-', '*');
    std::replace(pattern.begin(), pattern.end(), ' ', '*');
    return pattern;
}

std::string TKVerificationReport::FindReportFileIn(const std::string& Folder, const std::string& ProductName)
{
    std::string name;
    for (char c : GetSearchPattern(ProductName)) {
        // Without the backslash fnmatch would read these as wildcards; '*' stays one: "A-B [x]"
        // becomes "A*B*\[x\]".
        if (c == '?' || c == '[' || c == ']' || c == '\\') name += '\\';
        name += c;
    }
    const std::string pattern = name + "-Verification-Report*.pdf";
    std::vector<fs::path> matches;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder, ec)) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        if (::fnmatch(pattern.c_str(), entry.path().filename().string().c_str(), FNM_CASEFOLD) == 0)
            matches.push_back(entry.path());
    }
    if (matches.empty()) return std::string();
    // Directory iteration has no set order; taking the smallest path makes the choice repeatable.
    return std::min_element(matches.begin(), matches.end())->string();
}

std::string TKVerificationReport::FindReportFileBelow(const std::string& Folder, const std::string& ProductName)
{
    std::string found = FindReportFileIn(Folder, ProductName);
    if (found.empty()) found = FindReportFileIn((fs::path(Folder) / "Manual").string(), ProductName);
    return found;
}

std::string TKVerificationReport::FindReportFile(const std::string& ProductName)
{
    return FindReportFileBelow(GetProgramFolder().string(), ProductName);
}
