// Reading a multi-CPT ".cpt" file of 100 CPTs with 2,000 rows each, next to the floor: reading the
// same bytes and converting the same row numbers with std::from_chars alone.
#include <benchmark/benchmark.h>

#include "BenchCold.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

#include "MKCPTDataList.h"
#include "MKFileUtils.h"

namespace {

// The file is generated through the program's own CPT list and writer, then read back in two ways.
// BM_ReadCPTFile goes through TKCPTDataList, while the floor splits the bytes into lines itself
// and converts the numbers between the data markers. Both report bytes processed from the same
// file size, so their throughputs can be compared directly. The constants serve the writing as
// well as the checks after reading, so the two sides change together.
constexpr int kCPTs = 100;
constexpr int kRows = 2000;

// The generated file, written once and removed at exit.
class TMultiCPTFile {
public:
    TMultiCPTFile()
    {
        path_ = std::filesystem::temp_directory_path() /
                ("bench-cpt-multi-" + std::to_string(::getpid()) + ".cpt");
        TKCPTDataList list;
        for (int k = 0; k < kCPTs; ++k) {
            list.AddNew(-1);
            TKCPTData* cpt = list.GetCPT(k);
            cpt->SetName("CPT " + std::to_string(k + 1));
            cpt->GroundLevel = 1.0 + 0.01 * k;
            cpt->WaterLevel = -0.5;
            cpt->SetColumnCount(4);
            for (int i = 0; i < kRows; ++i) {
                double level = cpt->GroundLevel - 0.02 * i;
                // Since 37 and 1000 share no factor, the remainder takes 1,000 different values
                // before it repeats: row 28 gives 36 and a qc of 1.2668. The range is 0.5 to about
                // 21.78.
                double qc = 0.5 + (i * 37 % 1000) * 0.0213;
                cpt->AddRow(level, qc, qc * 0.012 + 0.0001 * (i % 7), 0.001 * (i % 113) - 0.02, 0.0);
            }
        }
        TKTextWriter w = TKTextWriter::CreateFile(path_);
        WriteFileHeader(w, path_.filename().string(), "CPT file", "Benchmark", "Pylora", "10.3");
        // A failed block throws before Commit is reached.
        if (!list.WriteCPTBlock(w)) throw std::runtime_error("the benchmark file could not be written");
        w.Commit();
    }
    ~TMultiCPTFile()
    {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const TMultiCPTFile& File()
{
    static const TMultiCPTFile file;
    return file;
}

void BM_ReadCPTFile(benchmark::State& state)
{
    // Taking the name here creates the file before the loop, so its generation is not timed.
    const std::string name = File().Path().string();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TKCPTDataList list;
        list.FileName = name;
        // The count is checked too, as a partly read file would otherwise pass for a fast one.
        if (!list.ReadCPTFile() || list.Count() != kCPTs)
            state.SkipWithError("the multi-CPT file was not read");
        benchmark::DoNotOptimize(list.GetCPT(kCPTs - 1)->GetQc(kRows));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(File().Path())));
}
BENCHMARK(BM_ReadCPTFile)->Unit(benchmark::kMillisecond);

// The floor: the file's bytes read into memory and every number of the data rows converted.
void BM_FromCharsFloor(benchmark::State& state)
{
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        std::ifstream in(File().Path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        double sum = 0.0;
        std::size_t count = 0;
        bool inData = false;
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            std::size_t end = bytes.find('\n', pos);
            // A last line without a line break runs to the end of the bytes; pos then passes the
            // size and the loop ends.
            if (end == std::string::npos) end = bytes.size();
            std::string_view line(bytes.data() + pos, end - pos);
            // The carriage return has to go before the exact comparisons with the markers below.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            pos = end + 1;
            if (line == "[DATA]") {
                inData = true;
                continue;
            }
            if (line == "[END OF DATA]") {
                inData = false;
                continue;
            }
            if (!inData) continue;
            const char* p = line.data();
            const char* e = p + line.size();
            while (p < e) {
                while (p < e && *p == ' ')
                    ++p;
                // Trailing spaces end here, so they do not count as another value.
                if (p == e) break;
                double v = 0.0;
                // from_chars does not skip leading spaces, which is why the loop above does.
                auto r = std::from_chars(p, e, v);
                p = r.ptr;
                sum += v;
                ++count;
                // Skips whatever is left of the token, so the loop moves on even when nothing was
                // converted.
                while (p < e && *p != ' ')
                    ++p;
            }
        }
        // 100 CPTs of 2,000 rows with 4 columns make 800,000 values; any other count means the
        // floor did different work from what was intended.
        if (count != static_cast<std::size_t>(kCPTs) * kRows * 4)
            state.SkipWithError("unexpected number of values");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(File().Path())));
}
BENCHMARK(BM_FromCharsFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
