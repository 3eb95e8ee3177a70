/*
 * Finds what dead writers left beside a target by rebuilding the fixed start of its temporary
 * names and checking the rest of each name strictly. RemoveRunFiles applies this to each hidden
 * file of a project, after removing the file itself.
 */
#include "MKLockedTempFiles.h"

#include <string>

#include "MKProjectFiles.h"
#include "MKTempFiles.h"

namespace fs = std::filesystem;

namespace {

bool IsTagCharacter(char C)
{
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

} // namespace

int RemoveTempFilesUnderLock(const fs::path& Target)
{
    int count = 0;
    try {
        // "." + name + ".tmp" + tag + "-" + writer + "~" (earlier builds: without "-" + writer):
        // the name with an empty tag, up to its writer, gives the frame.
        std::string prefix = TempFileNameFor(Target, "").filename().string();
        // The last dash is taken because the target's own name may hold dashes.
        const std::size_t writer = prefix.rfind('-');
        if (writer == std::string::npos) return 0;
        prefix.erase(writer);
        const fs::path folder = Target.has_parent_path() ? Target.parent_path() : fs::path(".");
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // The two extra characters are one of the tag and the closing "~"; this also keeps the
            // length below from wrapping round.
            if (name.size() < prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0 || name.back() != '~')
                continue;
            // For ".Batch.log.tmpa1-77~" the middle is "a1-77", the tag "a1" and the id "77".
            const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 1);
            const std::size_t dash = middle.find('-');
            const std::string tag = middle.substr(0, dash);
            const std::string id = dash == std::string::npos ? std::string() : middle.substr(dash + 1);
            bool ok = !tag.empty() && tag.size() <= 8 && id.size() <= 14 && (dash == std::string::npos || !id.empty());
            for (const char c : tag + id)
                ok = ok && IsTagCharacter(c);
            std::error_code kind;
            // symlink_status does not follow links, so a symbolic link is left alone.
            if (!ok || !fs::is_regular_file(fs::symlink_status(it->path(), kind))) continue;
            if (RemoveFile(it->path())) ++count;
        }
    } catch (...) {
    }
    // After an exception this is still the number removed so far.
    return count;
}

void RemoveRunFiles(const TKProjectFiles& Project) noexcept
{
    try {
        for (const fs::path& f : Project.RunFiles()) {
            RemoveFile(f);
            RemoveTempFilesUnderLock(f);
        }
    } catch (...) {
    }
}
