// Import of a 20 MB GEF CPT file against the floor: reading the same bytes and parsing the same
// numbers with std::from_chars alone. The import goes the way the program imports a CPT: into the
// CPT list, alone or with the acceptance check before it (one reading for both).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchCold.h"
#include "MKCPTDataList.h"

namespace {

constexpr std::size_t kTargetBytes = 20u * 1024u * 1024u;

// A CPT file as site-investigation companies write it: ";" between values, "!" after each scan.
const std::string& GefFile()
{
    static const std::string path = [] {
        std::string p =
            (std::filesystem::temp_directory_path() / ("pylora-bench-" + std::to_string(::getpid()) + ".gef"))
                .string();
        std::string text =
            "#GEFID= 1, 1, 0\r\n#FILEOWNER= bench\r\n#FILEDATE= 2026, 12, 16\r\n"
            "#PROJECTID= CPT, 1\r\n#COMPANYID= Pylora, 1, 31\r\n#TESTID= BENCH\r\n"
            "#REPORTCODE= GEF-CPT-Report, 1, 1, 2, -\r\n#COLUMN= 5\r\n"
            "#COLUMNINFO= 1, m, sondeerlengte, 1\r\n#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
            "#COLUMNINFO= 3, MPa, plaatselijke wrijving, 3\r\n#COLUMNINFO= 4, MPa, waterspanning u2, 6\r\n"
            "#COLUMNINFO= 5, %, wrijvingsgetal, 4\r\n#COLUMNVOID= 2, -9999\r\n#COLUMNVOID= 3, -9999\r\n"
            "#COLUMNVOID= 4, -9999\r\n#COLUMNVOID= 5, -9999\r\n#COLUMNSEPARATOR= ;\r\n"
            "#RECORDSEPARATOR= !\r\n#ZID= 31000, 1.25, 0.01\r\n#XYID= 31000, 100000.00, 400000.00\r\n"
            "#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n#EOH=\r\n";
        char buf[64];
        auto put = [&](double v, int decimals) {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
            text.append(buf, r.ptr);
        };
        for (long i = 0; text.size() < kTargetBytes; ++i) {
            const double depth = static_cast<double>(i) * 0.0002;
            put(depth, 4);
            text += ';';
            put(5.0 + static_cast<double>(i % 997) * 0.013, 4);
            text += ';';
            put(0.05 + static_cast<double>(i % 389) * 0.0007, 5);
            text += ';';
            put(0.01 + static_cast<double>(i % 131) * 0.002, 4);
            text += ';';
            put(1.0 + static_cast<double>(i % 53) * 0.05, 3);
            text += ";!\r\n";
        }
        std::ofstream out(p, std::ios::binary);
        out << text;
        return p;
    }();
    return path;
}

void BM_GefCptImport(benchmark::State& state)
{
    const std::string& path = GefFile();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TKCPTDataList cpts;
        if (!cpts.ReadGEFFile(path, true)) state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(cpts.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// The project's import: the acceptance check, then the read, of one reading of the file.
void BM_GefCptCheckAndImport(benchmark::State& state)
{
    const std::string& path = GefFile();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TKCPTDataList cpts;
        if (!cpts.CheckAndReadGEFFile(path, true, true)) state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(cpts.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// The floor: the bytes read into memory and every number of the data block parsed.
void BM_FromCharsFloor(benchmark::State& state)
{
    const std::string& path = GefFile();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        std::ifstream in(path, std::ios::binary);
        std::string bytes(std::filesystem::file_size(path), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const char* p = bytes.data() + bytes.find("#EOH=") + 5;
        const char* end = bytes.data() + bytes.size();
        double sum = 0.0;
        std::size_t count = 0;
        while (p < end) {
            if ((*p >= '0' && *p <= '9') || *p == '-') {
                double v = 0.0;
                auto r = std::from_chars(p, end, v);
                sum += v;
                ++count;
                p = r.ptr;
            } else {
                ++p;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// Each benchmark warms up on the same file before it is measured (the file in the page cache,
// the memory of a run taken once), so that the ratios hold from run to run.
BENCHMARK(BM_GefCptImport)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_GefCptCheckAndImport)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_FromCharsFloor)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove(GefFile(), ec);
    return 0;
}
