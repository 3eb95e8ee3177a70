// Feeds arbitrary text to the CPT readers of the site data: the CPT text block of the project
// file, the "[NUMBER OF CPTS]" block, the multi-CPT ".cpt" file (ASCII file header and block) and
// the ".SON" file with its sections, in memory where a reader takes a text and through a temporary
// file where it takes a file name. The readers answer bad input with False and a message, or a
// clear error (an Exception); anything else escaping, a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKException.h"
#include "MKFileUtils.h"
#include "MKTextFile.h"

namespace {

std::string TempFile(std::string_view bytes, const char* extension)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("pylora-fuzz-cpt-" + std::to_string(::getpid()) + extension);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}

template <class F> void Guarded(F f)
{
    try {
        f();
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int version : {1024, 1011}) {
        Guarded([&] {
            TKTextReader r = TKTextReader::FromString(text, "fuzz block");
            TKCPTData cpt;
            if (cpt.ReadFromTextFile(r, version)) {
                TKTextWriter w = TKTextWriter::ToMemory();
                (void)cpt.WriteToTextFile(w);
            }
        });
        Guarded([&] {
            TKTextReader r = TKTextReader::FromString(text, "fuzz list");
            TKCPTDataList list;
            if (list.ReadCPTBlock(r, version)) {
                TKTextWriter w = TKTextWriter::ToMemory();
                (void)list.WriteCPTBlock(w);
            }
        });
    }
    // The multi-CPT file: the file header gives the version of the block after it.
    Guarded([&] {
        TKCPTDataList list;
        list.FileName = TempFile(text, ".cpt");
        (void)list.ReadCPTFile();
    });
    // The ".SON" file: eight header lines, the number of sections, then the sections.
    Guarded([&] {
        TKCPTDataList list;
        (void)list.ReadSONFile(TempFile(text, ".son"));
    });
    Guarded([&] {
        TKTextReader r = TKTextReader::FromString(text, "fuzz son");
        TKCPTData cpt;
        for (int k = 0; k < 4 && !r.SeekEof(); ++k)
            (void)cpt.ReadSON(r);
    });
    return 0;
}
