/*
 * Finds a manual by turning a product name into a file name pattern and matching it against the
 * files of a folder. The look-ups chain from FindProgramManual down to FindManualInFolder and hand
 * back an empty path when nothing matches. gManual carries no data for them; it matters to callers
 * of Manual(), which throws before CreateManual and after FreeManual.
 */
#include "MKManual.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include <fnmatch.h>

#include "MKException.h"
#include "MKFileUtils.h"
#include "MKVersionInfo.h"

namespace fs = std::filesystem;

std::string TKManual::GetManualPattern(const std::string& ProductName)
{
    std::string pattern = ProductName;
    std::replace(pattern.begin(), pattern.end(), '-', '*');
    std::replace(pattern.begin(), pattern.end(), ' ', '*');
    return pattern;
}

bool TKManual::FindManualInFolder(const std::string& Folder, const std::string& ProductName, std::string& Path)
{
    Path.clear();
    // Characters that fnmatch would read as pattern syntax stand for themselves in a name.
    std::string name;
    // The '*' from GetManualPattern stays unescaped, as it has to match any run of characters.
    for (char c : GetManualPattern(ProductName)) {
        if (c == '?' || c == '[' || c == ']' || c == '\\') name += '\\';
        name += c;
    }
    const std::string pattern = name + "-Manual*.pdf";
    std::vector<fs::path> matches;
    std::error_code ec;
    // A folder that cannot be opened gives an end iterator here, so it counts as one without a
    // manual.
    for (const auto& entry : fs::directory_iterator(Folder, ec)) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        const std::string file = entry.path().filename().string();
        if (::fnmatch(pattern.c_str(), file.c_str(), FNM_CASEFOLD) == 0) matches.push_back(entry.path());
    }
    if (matches.empty()) return false;
    // Directory order is unspecified; taking the smallest path makes the choice repeatable.
    Path = std::min_element(matches.begin(), matches.end())->string();
    return true;
}

std::string TKManual::FindManualFileIn(const std::string& Folder, const std::string& ProductName)
{
    std::string path;
    if (FindManualInFolder(Folder, ProductName, path)) return path;
    // The result can be ignored, because a miss leaves path empty.
    FindManualInFolder((fs::path(Folder) / "Manual").string(), ProductName, path);
    return path;
}

std::string TKManual::FindManualFile(const std::string& ProductName)
{
    return FindManualFileIn(GetProgramFolder().string(), ProductName);
}

std::string TKManual::FindProgramManual()
{
    return FindManualFile(HasVersionInfo() ? VersionInfo().GetProductName() : TKVersionInfo().GetProductName());
}

namespace {

std::unique_ptr<TKManual> gManual;

} // namespace

void CreateManual()
{
    gManual = std::make_unique<TKManual>();
}

void FreeManual()
{
    gManual.reset();
}

bool HasManual()
{
    return gManual != nullptr;
}

TKManual& Manual()
{
    if (!gManual) throw Exception("The manual look-up has not been created");
    return *gManual;
}
