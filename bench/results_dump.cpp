// Reading a results dump with the design results of 151 pile-tip levels x 350 CPTs, against
// reading the same bytes and parsing the same numbers with std::from_chars alone (the floor).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchCold.h"
#include "MKTextFile.h"
#include "MPLDumpFile.h"
#include "MPLDumpSectionWriter.h"

namespace {

// Both benchmarks read one dump file, which DumpPath writes on its first call and keeps until the
// program exits. The file grows in order: header and input echo through TPLDumpFile, the levels
// through an appending text writer, then the end marker. BenchEcho supplies a minimal input block
// for the echo. Both benchmarks count the same file size as bytes processed, so their rates
// compare directly.
class BenchEcho : public TPLDumpInputEcho {
public:
    void WriteInputFile(TKTextWriter& F) override
    {
        F.WriteLine("[INPUT DATA]");
        F.WriteLine("[VERSION]");
        F.WriteLine("Pylora=1024");
        F.WriteLine("[END OF VERSION]");
        F.WriteLine("[END OF INPUT DATA]");
    }
};

// A private folder, removed at exit.
struct TBenchFolder {
    std::filesystem::path path;
    TBenchFolder()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "bench-results-dump-XXXXXX").string();
        // mkdtemp replaces the X's in templ itself, hence a writable string; on failure path stays
        // empty and the destructor removes nothing.
        if (::mkdtemp(templ.data())) path = templ;
    }
    ~TBenchFolder()
    {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// The dump, written once.
const std::string& DumpPath()
{
    // Declared before path because the initializer of path writes into this folder.
    static TBenchFolder folder;
    // Runs only on the first call; both benchmarks call DumpPath before their loops, so writing
    // the dump is not timed.
    static const std::string path = [] {
        const std::string name = (folder.path / "design.pld").string();
        TPLDumpFile d;
        d.FileName = name;
        BenchEcho echo;
        d.Open(TKDumpOpenMode::Rewrite);
        d.WriteHeader();
        d.WriteInputEcho(echo);
        d.Close();
        TPLDumpDesignLevels levels;
        levels.PileTypeName = "Prefab 290x290";
        levels.Levels.resize(kDumpMaxLevels);
        // Levels go down by 0.25 from -5.0, so i = 4 gives -6.0.
        for (int i = 0; i < kDumpMaxLevels; ++i) {
            ResultRecBP& r = levels.Levels[static_cast<std::size_t>(i)];
            r.Level = -5.0 - 0.25 * i;
            r.MaxBearingCapacity = 900 + 7 * i;
            r.SettlementSTRGEO = "12.4 = settlement";
            r.SettlementSLS = "6.1";
            r.CPTCount = kDumpMaxCPTs;
            // Forces is filled from index 1, leaving element 0 at its default, while Levels above
            // counts from 0.
            for (int j = 1; j <= kDumpMaxCPTs; ++j) {
                ResForceRec& f = r.Forces[static_cast<std::size_t>(j)];
                f.NameLS1B = f.NameLS2 = "CPT " + std::to_string(j);
                // For i = 2 and j = 3 this gives 414.443, and with 819.369 for RbdLS1B the sum
                // RcdLS1B is 1233.812.
                f.RsdLS1B = 410.25 + 0.731 * j + i;
                f.RbdLS1B = 820.5 - 0.377 * j;
                f.RcdLS1B = f.RsdLS1B + f.RbdLS1B;
                f.RsdLS2 = 500.125 + 0.25 * j;
                f.RbdLS2 = 1000.0625 - 0.5 * i;
                f.RcdLS2 = f.RsdLS2 + f.RbdLS2;
                f.Xi3Used = j % 3 == 0;
            }
        }
        TKTextWriter A = TKTextWriter::AppendFile(name);
        TPLDumpSectionWriter w(A, 1024);
        w.WritePreliminaryDesignLevels(levels);
        // Committed before the end marker, which d writes to the same file and which has to follow
        // the levels.
        A.Commit();
        d.WriteEndMarker();
        return name;
    }();
    return path;
}

void BM_ReadResults(benchmark::State& state)
{
    const std::string& path = DumpPath();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        // A new object each time, so nothing from an earlier read carries over.
        auto dump = std::make_unique<TPLDumpFile>();
        dump->FileName = path;
        // The level count is checked as well, so a short read is reported as an error and not as a
        // fast time.
        if (!dump->ReadResults() || dump->LevelCount != kDumpMaxLevels) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(dump->LevelResults[kDumpMaxLevels].Forces[kDumpMaxCPTs].RcdLS2);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// The floor: the file's bytes read, every blank-separated word that is a number parsed.
void BM_FromCharsFloor(benchmark::State& state)
{
    const std::string& path = DumpPath();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        std::string bytes;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            bytes.resize(std::filesystem::file_size(path));
            // Shrinks the buffer to what fread delivered, so the scan never runs over unread
            // bytes.
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
            std::fclose(f);
        }
        double sum = 0.0;
        std::size_t numbers = 0;
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        while (p < end) {
            while (p < end && (*p == ' ' || *p == '\r' || *p == '\n'))
                ++p;
            const char* start = p;
            while (p < end && *p != ' ' && *p != '\r' && *p != '\n')
                ++p;
            double v = 0.0;
            const auto r = std::from_chars(start, p, v);
            // The number must fill the whole word: 6.1 counts, but 290x290 stops at the x and is
            // left out. An empty word after trailing blanks fails too.
            if (r.ec == std::errc() && r.ptr == p) {
                sum += v;
                ++numbers;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(numbers);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

BENCHMARK(BM_ReadResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
