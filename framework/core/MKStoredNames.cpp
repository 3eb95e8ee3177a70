/*
 * Turns a stored name, in which letters became "?", back into the name of a file on disk, and
 * writes lists of lines without losing letters. The lookup walks the path from its root, part by
 * part: a part that exists is taken as it stands, and just a missing one is compared with the
 * names in its folder. No state is kept between calls.
 */
#include "MKStoredNames.h"

#include <algorithm>

#include "MKTextFile.h"

namespace {

// Pattern against Name, where every "?" of the pattern stands for one character of Name (a UTF-8
// sequence, or one byte that starts none) and everything else must be equal.
bool MatchesStoredName(std::string_view Pattern, std::string_view Name)
{
    std::size_t p = 0, n = 0;
    while (p < Pattern.size() && n < Name.size()) {
        if (Pattern[p] == '?') {
            char32_t cp = 0;
            const std::size_t len = TKTextEncoding::DecodeUtf8At(Name, n, cp);
            // Steps over a whole letter: "ł", two bytes long, uses up one "?". A byte that starts
            // no sequence counts as one, so the loop still advances.
            n += len == 0 ? 1 : len;
            ++p;
        } else if (Pattern[p] == Name[n]) {
            ++p;
            ++n;
        } else {
            return false;
        }
    }
    return p == Pattern.size() && n == Name.size();
}

} // namespace

std::string FindStoredFileName(const std::string& Name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (Name.empty() || fs::exists(Name, ec)) return Name;
    if (Name.find('?') == std::string::npos) return Name;
    const fs::path path(Name);
    fs::path found = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        const fs::path direct = found / part;
        if (fs::exists(direct, ec)) {
            found = direct;
            continue;
        }
        const std::string pattern = part.string();
        if (pattern.find('?') == std::string::npos) return std::string();
        std::vector<std::string> matches;
        const fs::path folder = found.empty() ? fs::path(".") : found;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (MatchesStoredName(pattern, name)) matches.push_back(name);
        }
        if (matches.empty()) return std::string();
        // A directory is listed in no fixed order; sorting makes the pick repeatable.
        std::sort(matches.begin(), matches.end());
        found = found / matches.front();
    }
    return found.string();
}

void WriteTextLinesToFile(const std::filesystem::path& path, const std::vector<std::string>& Lines,
                          std::uint64_t MaxBytes)
{
    bool fits = true;
    for (const std::string& line : Lines)
        if (!TKTextEncoding::CanEncodeWindows1252(line)) fits = false;
    TKTextWriter F = TKTextWriter::CreateFile(path);
    F.SetMaxBytes(MaxBytes);
    for (const std::string& line : Lines) {
        if (fits) {
            F.WriteLine(line);
        } else {
            // The line goes out as the UTF-8 bytes it holds. One unfit line switches the whole
            // file, so encodings do not mix.
            F.WriteBytes(line);
            F.WriteBytes("\r\n");
        }
    }
    F.Commit();
}

