/*
 * Finds shared data files in an ordered list of folders and keeps the borehole code table in
 * memory. Load sorts the lines with CompareText and Contains searches them with the same
 * comparison, so the two must change together. The global pointer merely mirrors the object that
 * Instance owns.
 */
#include "MKBortekDefinition.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "MKFileUtils.h"
#include "MKFileLimits.h"
#include "MKTextFile.h"

namespace {

// A function-local static is built at first use, so code that runs during static initialisation
// can call this too.
std::vector<std::filesystem::path>& OverriddenFolders()
{
    static std::vector<std::filesystem::path> folders;
    return folders;
}

std::unique_ptr<TKBortekDefinition>& Instance()
{
    static std::unique_ptr<TKBortekDefinition> instance;
    return instance;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares without regard to letter case, as the sorted code list does.
int CompareText(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = LowerAscii(a[i]), y = LowerAscii(b[i]);
        // Compared as unsigned, so bytes above 127 sort after the ASCII letters whether or not
        // char is signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

TKBortekDefinition* BortekDefinition = nullptr;

std::vector<std::filesystem::path> GetDataFileFolders()
{
    if (!OverriddenFolders().empty()) return OverriddenFolders();
    return {GetProgramDataFolder(), std::filesystem::path("/usr/share/pylora"), GetProgramFolder()};
}

void SetDataFileFolders(const std::vector<std::filesystem::path>& Folders)
{
    OverriddenFolders() = Folders;
}

bool FindDataFile(const std::string& FileName, std::string& Path)
{
    Path.clear();
    for (const std::filesystem::path& folder : GetDataFileFolders()) {
        // With an error code, a folder that cannot be examined counts as not having the file,
        // instead of throwing.
        std::error_code ec;
        const std::filesystem::path candidate = folder / FileName;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            Path = candidate.string();
            return true;
        }
    }
    return false;
}

TKBortekDefinition::TKBortekDefinition()
{
    std::string path;
    if (FindDataFile(kFileName, path)) Load(path);
}

TKBortekDefinition::TKBortekDefinition(const std::string& Path)
{
    if (!Path.empty()) Load(Path);
}

void TKBortekDefinition::Load(const std::string& Path)
{
    std::vector<std::string> lines;
    TKTextReader reader = OpenTextFile(Path, file_kinds::DataFile);
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    Codes = std::move(lines);
    // Contains does a binary search, so this has to follow the sorting and the move into Codes.
    HasCodes = Contains("[Codes]");
}

bool TKBortekDefinition::Contains(const std::string& Line) const
{
    auto it =
        std::lower_bound(Codes.begin(), Codes.end(), Line,
                         [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return it != Codes.end() && CompareText(*it, Line) == 0;
}

void CreateBortekDefinition()
{
    // The new table is complete before the old one is destroyed; if loading throws, the old table
    // and pointer stay in use.
    Instance() = std::make_unique<TKBortekDefinition>();
    BortekDefinition = Instance().get();
}

void FreeBortekDefinition()
{
    // Cleared first, so the global pointer does not outlive its object.
    BortekDefinition = nullptr;
    Instance().reset();
}
