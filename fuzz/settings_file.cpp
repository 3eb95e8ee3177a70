// Feeds arbitrary text to the settings store's file parser, then walks every key and value it
// read, formats the content and parses that again: the store reads what it writes. A clear error
// (ERegistryException) is the answer to a malformed file; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MKSettingsStore.h"

namespace {

void Walk(const TKSettingsFile& file, const std::string& path, int depth, std::size_t& total)
{
    if (depth > 32) return;
    for (const std::string& name : file.ValueNames(path))
        if (const TKSettingsValue* v = file.FindValue(path, name))
            total += v->AsBytes().size() + v->Text.size();
    for (const std::string& sub : file.SubKeyNames(path))
        Walk(file, path.empty() ? sub : path + "\\" + sub, depth + 1, total);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TKSettingsFile file;
    try {
        file = TKSettingsFile::Parse(text, "fuzz.ini");
    } catch (const ERegistryException&) {
        return 0;
    }
    std::size_t total = 0;
    Walk(file, "", 0, total);
    (void)total;
    const std::string formatted = file.Format();
    // Formatting is canonical: what it wrote parses and formats to the same text.
    const TKSettingsFile back = TKSettingsFile::Parse(formatted, "fuzz.ini (formatted)");
    if (back.Format() != formatted) std::abort();
    return 0;
}
