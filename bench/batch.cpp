// A batch run through the stand-in kernel: one example project, and 50 copies of it in one
// folder. Time per file is reported as items per second; the 50-file run must cost no more per
// file than the 1-file run (nothing that grows with the folder). The stages of one file are timed
// on their own: read, kernel document, kernel (Load, Validate, Run), dump read, report, PDF.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchCold.h"
#include "MKBatchUserInterface.h"
#include "MKSoilList.h"
#include "MPLDumpFile.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGlobals.h"
#include "PLGlobalsXMLSerializer.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLReportExport.h"

namespace fs = std::filesystem;

namespace {

const char* kExample = "BearingPiles.pli";

struct TBenchFolder {
    fs::path path;
    TBenchFolder()
    {
        std::string templ = (fs::temp_directory_path() / "bench-batch-XXXXXX").string();
        if (::mkdtemp(templ.data())) path = templ;
    }
    ~TBenchFolder()
    {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

TPLProgramStartup& Modules()
{
    static TPLProgramStartup modules;
    SetKernelLibraryPath(PYLORA_STANDIN_KERNEL);
    return modules;
}

// A folder with Count copies of the example.
fs::path Folder(int Count)
{
    static TBenchFolder root;
    const fs::path dir = root.path / std::to_string(Count);
    if (!fs::exists(dir)) {
        fs::create_directories(dir);
        for (int i = 0; i < Count; ++i)
            fs::copy_file(fs::path(PYLORA_SOURCE_DIR) / "examples" / kExample,
                          dir / ("Case" + std::to_string(i) + ".pli"));
    }
    return dir;
}

void RunBatch(benchmark::State& state, int Count, std::uint8_t Report)
{
    Modules();
    const fs::path dir = Folder(Count);
    std::ostringstream sink;
    TKBatchUserInterface ui(sink);
    for (auto _ : state) {
        TColdIteration cold(state, "RunBatch/" + std::to_string(Count) + "/" + std::to_string(Report));
        TPLMainFormCore core(ui);
        std::vector<std::string> args = {"/b", dir.string()};
        if (Report == 2) args.insert(args.begin() + 1, "/rp");
        core.ParseCommandLine(TKCommandLine(args));
        core.RunBatchMode();
        if (core.ExitCode != 0) {
            state.SkipWithError(("exit code " + std::to_string(core.ExitCode)).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_Batch1(benchmark::State& state)
{
    RunBatch(state, 1, 0);
}
void BM_Batch50(benchmark::State& state)
{
    RunBatch(state, 50, 0);
}
BENCHMARK(BM_Batch1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batch50)->Unit(benchmark::kMillisecond);

// ---- The stages of one file ----

std::unique_ptr<TPLGlobals> ReadExample(TKSoilList& Soils)
{
    std::string error;
    auto root = TPLGlobals::ReadProjectFile((Folder(1) / "Case0.pli").string(), Soils, error);
    if (!root) throw std::runtime_error(error);
    return root;
}

void BM_StageRead(benchmark::State& state)
{
    Modules();
    TKSoilList soils;
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        benchmark::DoNotOptimize(ReadExample(soils));
    }
}
BENCHMARK(BM_StageRead)->Unit(benchmark::kMillisecond);

void BM_StageDocument(benchmark::State& state)
{
    Modules();
    TKSoilList soils;
    auto root = ReadExample(soils);
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TPLGlobalsXMLSerializer builder;
        builder.SetGlobals(root.get());
        builder.SetBaseFileName((Folder(1) / "Case0").string());
        std::string xml;
        builder.BuildXml(xml);
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(BM_StageDocument)->Unit(benchmark::kMillisecond);

void BM_StageKernel(benchmark::State& state)
{
    Modules();
    TKSoilList soils;
    auto root = ReadExample(soils);
    const std::string base = (Folder(1) / "Stage").string();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        const TPLKernelRunReport r = RunKernelCalculation(*root, base, [] { return false; }, [](int) {});
        if (!r.Succeeded) state.SkipWithError(r.ErrorText.c_str());
    }
}
BENCHMARK(BM_StageKernel)->Unit(benchmark::kMillisecond);

// A dump of the example, written once by a batch run.
std::string DumpOfExample()
{
    static const std::string name = [] {
        Modules();
        std::ostringstream sink;
        TKBatchUserInterface ui(sink);
        TPLMainFormCore core(ui);
        core.ParseCommandLine(TKCommandLine({"/b", Folder(1).string()}));
        core.RunBatchMode();
        return (Folder(1) / "Case0.pld").string();
    }();
    return name;
}

void BM_StageDumpRead(benchmark::State& state)
{
    const std::string dump = DumpOfExample();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        auto results = std::make_unique<TPLDumpFile>();
        results->FileName = dump;
        if (!results->ReadResults()) state.SkipWithError((dump + ": " + results->GetErrorMessage()).c_str());
    }
}
BENCHMARK(BM_StageDumpRead)->Unit(benchmark::kMillisecond);

void ExportStage(benchmark::State& state, std::uint8_t Kind)
{
    const std::string dump = DumpOfExample();
    const std::string input = fs::path(dump).replace_extension(".pli").string();
    for (auto _ : state) {
        TColdIteration cold(state, "ExportStage/" + std::to_string(Kind));
        try {
            ExportProjectReport(input, Kind);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
// The report as text: building and laying out the report. As PDF: the same and the PDF writer.
void BM_StageReportText(benchmark::State& state)
{
    ExportStage(state, 1);
}
void BM_StageReportPdf(benchmark::State& state)
{
    ExportStage(state, 2);
}
BENCHMARK(BM_StageReportText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageReportPdf)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
