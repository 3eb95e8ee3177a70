// Feeds arbitrary bytes to the GEF reader and asks it everything the imports ask: the tests,
// the messages, every header item, every value and text field of every scan. Input that reads as
// a GEF file also goes through the CPT and borehole imports (from a temporary file).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "GEFFile.h"
#include "MKBoring.h"
#include "MKCPTData.h"

namespace {

void Import(std::string_view bytes)
{
    // The temporary file and the ".log" an import may leave beside it go when the run ends.
    static const struct TempFile {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("pylora-fuzz-gef-" + std::to_string(::getpid()) + ".gef");
        ~TempFile()
        {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            std::filesystem::remove(std::filesystem::path(path).replace_extension(".log"), ec);
        }
    } temp;
    const std::filesystem::path& file = temp.path;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    TKCPTData cpt;
    if (cpt.IsGEFFileAcceptable(file.string(), true)) cpt.ReadGEFFile(file.string());
    TKCPTData any;
    any.ReadGEFFile(file.string());
    TKBoring boring;
    boring.ReadGEFBoreFile(file.string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TGefFile g;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int read = g.read_gef_bytes(bytes, "fuzz.gef");
    g.test_gef("Header");
    g.test_gef("Data");
    g.test_gef("GEF-CPT-Report");
    (void)g.get_error_level_all();
    std::size_t total = 0;
    while (int code = g.get_error_code())
        total += g.get_error_text(code).size();
    for (int n = 0; n <= 20; ++n) {
        total += g.get_measurementtext_tekst(n).size() + g.get_measurementvar_eenheid(n).size();
        total += g.get_columninfo_grootheid(n).size() + static_cast<std::size_t>(g.get_columnvoid_flag(n));
    }
    total += g.get_testid().size() + g.get_companyid_naam().size() + g.get_projectid_subproject().size();
    const int columns = g.get_column();
    const int scans = g.get_nr_scans();
    double sum = 0.0;
    for (int s = g.get_firstscan(); s <= scans && s <= 2000; ++s) {
        for (int c = 0; c <= columns + 1 && c <= 300; ++c) {
            try {
                sum += g.get_data(c, s);
            } catch (const EGefError&) {
            }
        }
        for (int f = 1; f <= g.get_columntext_nr_fields(s) + 1 && f <= 50; ++f) {
            std::string text = g.get_columntext_text_field(s, f);
            total += g.gbr_code2text(text, ", ").size() + TGefFile::gbr_NEN5104_splits(text).size();
            total += TGefFile::get_columntext_text_field_item(text, 1, "' ").size();
        }
        for (int k = 1; k <= g.gbr_get_nr_additional_strings(s) && k <= 50; ++k)
            total += g.gbr_get_additional_string(s, k).size();
    }
    (void)sum;
    (void)total;
    if (read == 1) Import(bytes);
    return 0;
}
