// A batch run of 50 copies of one example project through the stand-in kernel with a report of
// each: as PDF (/rp) against the floor, the same run with the report as text (/rt). Both run the
// same calculations; the difference is the PDF report: its pictures and the PDF writer. As in the
// program's batch run, a PDF run draws the report's pictures offscreen.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchCold.h"
#include "MKBatchUserInterface.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLReportPictures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 50;

struct TBenchFolder {
    fs::path path;
    TBenchFolder()
    {
        std::string templ = (fs::temp_directory_path() / "bench-batch-report-XXXXXX").string();
        if (::mkdtemp(templ.data())) path = templ;
        for (int i = 0; i < kFiles; ++i)
            fs::copy_file(fs::path(PYLORA_SOURCE_DIR) / "examples" / "BearingPiles.pli",
                          path / ("Case" + std::to_string(i) + ".pli"));
    }
    ~TBenchFolder()
    {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

const fs::path& Folder()
{
    static TPLProgramStartup modules;
    SetKernelLibraryPath(PYLORA_STANDIN_KERNEL);
    static TBenchFolder folder;
    return folder.path;
}

void RunBatch(benchmark::State& state, const char* Switch, const char* Key)
{
    const fs::path& dir = Folder();
    std::ostringstream sink;
    TKBatchUserInterface ui(sink);
    std::unique_ptr<TPLBatchReportPictures> pictures;
    if (std::string(Switch) == "/rp") pictures = std::make_unique<TPLBatchReportPictures>();
    for (auto _ : state) {
        TColdIteration cold(state, Key);
        TPLMainFormCore core(ui);
        core.ParseCommandLine(TKCommandLine({"/b", Switch, dir.string()}));
        core.RunBatchMode();
        if (core.ExitCode != 0) {
            state.SkipWithError(("exit code " + std::to_string(core.ExitCode)).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// The floor: the reports as text.
void BM_BatchTextReports(benchmark::State& state)
{
    RunBatch(state, "/rt", __func__);
}
void BM_BatchPdfReports(benchmark::State& state)
{
    RunBatch(state, "/rp", __func__);
}
BENCHMARK(BM_BatchTextReports)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchPdfReports)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
