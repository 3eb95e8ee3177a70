// Feeds arbitrary bytes, behind a valid dump header, to the results-dump reader and asks it for
// what the result views ask: every section reader runs on whatever follows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include <unistd.h>

#include "MPLDumpFile.h"

namespace {

const std::string& DumpPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/fuzz-results-dump-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        return std::string(name) + ".pld";
    }();
    return path;
}

const char* const kHeader =
    "Pylora DUMP FILE\r\n"
    "==============================================================================\r\n"
    "COMPANY    : Fuzz\r\n"
    "\r\n"
    "DATE       : 16-12-2026\r\n"
    "TIME       : 12:00:00\r\n"
    "FILENAME   : fuzz.pld\r\n"
    "CREATED BY : Pylora version 1.0.0.1\r\n"
    "==========================    BEGINNING OF DATA     ==========================\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Inputs that start with "!" are taken whole, header included, so the header checks run too.
    std::string text =
        (!bytes.empty() && bytes[0] == '!') ? std::string(bytes.substr(1)) : kHeader + std::string(bytes);
    if (std::FILE* f = std::fopen(DumpPath().c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    auto dump = std::make_unique<TPLDumpFile>();
    dump->FileName = DumpPath();
    try {
        const bool ok = dump->ReadResults();
        (void)ok;
    } catch (const EDumpFileError&) {
        return 0;
    }
    // What the result views read next.
    (void)dump->FindPileTypeIndex("A");
    // A few pile types are enough to run every branch of the summaries.
    TResultsSummaryAr summary;
    dump->BuildFixedResultsSummary(1, 3, summary);
    dump->BuildIterationResultsSummary(1, 3, false, summary);
    ResultRecBP level;
    for (int i = 1; i <= dump->LevelCount && i <= kDumpMaxLevels; ++i)
        dump->GetLevelResult(i, level);
    try {
        TensionCURResultsRec r;
        dump->GetTensionCURResult(1, 1, 1, 1, r);
    } catch (const EDumpRangeError&) {
    }
    return 0;
}
