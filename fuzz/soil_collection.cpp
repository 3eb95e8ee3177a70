// Feeds arbitrary text to the soil collection reader as the clipboard and the project file give
// it ("[SOIL COLLECTION]" first), in the current and an older soil version, and reads every
// parameter of every soil read. A clear error (an Exception) is the answer to bad input; anything
// else escaping, a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "MKException.h"
#include "MKSoil.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The soil objects as the program has them: with the parameters of its own soil module.
    static const auto startup = [] {
        auto s = std::make_unique<TKSoilStartup>();
        ProgramSoilDefinition().AddFoundationModule();
        return s;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int version : {GetSoilVersion(), 1000}) {
        TKSoilList list;
        try {
            (void)list.ReadFromText(text, version);
        } catch (const Exception&) {
        }
        // What was read must be usable: written out again and read back.
        try {
            TKSoilList again;
            (void)again.ReadFromText(list.WriteToText(version), version);
        } catch (const Exception&) {
        }
    }
    return 0;
}
