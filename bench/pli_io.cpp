// Reading and writing a ".pli" project with 100 pile types and 300 loads, next to reading and
// writing the same bytes line by line through the text-file layer (the floor).
#include <benchmark/benchmark.h>

#include "BenchCold.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "PLBearingPileTypeList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "MKFileLimits.h"

namespace {

// One fixture prepares a project file, its lines in memory and a soil list, and all four
// benchmarks draw on it. Fill supplies the same content to the project written here and to the one
// BM_WritePli writes repeatedly. Projects refer to the soil list by pointer, so the fixture has to
// outlive those it fills. It also depends on the soil modules that main starts, which is why it is
// created on demand after them and released explicitly before they end.
struct Fixture {
    std::filesystem::path folder;
    std::string project; // written by the project writer
    std::string scratch; // rewritten by the benchmarks
    std::vector<std::string> lines;
    TKSoilList soils;

    Fixture()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "pylora-bench-XXXXXX").string();
        if (!::mkdtemp(templ.data())) throw std::runtime_error("no temporary folder");
        folder = templ;
        project = (folder / "bench.pli").string();
        scratch = (folder / "scratch.pli").string();
        soils.AddNew(-1);
        soils.GetSoil(0).SetName("Clay");
        TPLGlobals p;
        Fill(p);
        if (!p.WriteInputFileNamed(project)) throw std::runtime_error(p.WriteErrorText);
        TKTextReader r = OpenTextFile(project, file_kinds::Text);
        while (!r.Eof())
            lines.push_back(r.ReadLine());
    }
    ~Fixture()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Expects a project with empty lists: the index i finds the entry just added only if nothing
    // was there before. Calling it twice on one project would rename the first entries and leave
    // the new ones unnamed.
    void Fill(TPLGlobals& p)
    {
        p.SoilList = &soils;
        for (int i = 0; i < 100; ++i) {
            p.BearingPileTypes->AddNew(-1);
            p.BearingPileTypes->GetType(i).SetName("Type " + std::to_string(i + 1));
        }
        p.BearingPileTypes->SetMainGraphType(0);
        for (int i = 0; i < 300; ++i) {
            p.Loads->AddNew(-1);
            TPLLoad& load = p.Loads->GetLoad(i);
            load.SetName("Load " + std::to_string(i + 1));
            // Each load gets its own values, so the lines differ: the last one, i = 299, has 847.5
            // here and an eccentricity of 2.99.
            load.VerticalLoadULS = 100.0 + i * 2.5;
            load.EccentricityLatitudinalSLS = 0.01 * i;
        }
    }
};

std::unique_ptr<Fixture> gFixture; // made after the soil modules, freed before them

Fixture& Data()
{
    // Creation waits for the first call because a global object would be built before main starts
    // the soil modules, and a function-local static would be destroyed after they are gone.
    if (!gFixture) gFixture = std::make_unique<Fixture>();
    return *gFixture;
}

void BM_ReadPli(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        // Declared before the project that points to it, so it is destroyed after it. A new list
        // per iteration also keeps the fixture's soils out of the reading.
        TKSoilList soils;
        TPLGlobals p;
        p.SoilList = &soils;
        if (!p.ReadInputFileNamed(f.project)) state.SkipWithError(p.ReadErrorText.c_str());
        // These counts must match the loops in Fill.
        if (p.Loads->Count() != 300 || p.BearingPileTypes->Count() != 100) state.SkipWithError("incomplete read");
        benchmark::DoNotOptimize(p.Loads->Count());
    }
}
BENCHMARK(BM_ReadPli)->Unit(benchmark::kMillisecond);

void BM_ReadLinesFloor(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TKTextReader r = OpenTextFile(f.project, file_kinds::Text);
        std::size_t n = 0;
        while (!r.Eof())
            n += r.ReadLine().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReadLinesFloor)->Unit(benchmark::kMillisecond);

void BM_WritePli(benchmark::State& state)
{
    Fixture& f = Data();
    TPLGlobals p;
    // Filled once outside the loop, so the timing covers the writing and not the building of the
    // project.
    f.Fill(p);
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        if (!p.WriteInputFileNamed(f.scratch)) state.SkipWithError(p.WriteErrorText.c_str());
    }
}
BENCHMARK(BM_WritePli)->Unit(benchmark::kMillisecond);

void BM_WriteLinesFloor(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        TColdIteration cold(state, __func__);
        TKTextWriter w = TKTextWriter::CreateFile(f.scratch);
        for (const std::string& line : f.lines)
            w.WriteLine(line);
        w.Commit();
    }
}
BENCHMARK(BM_WriteLinesFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Lives until main returns, and so spans all benchmark runs and the release of the fixture.
    TKSoilStartup soilModules;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Without this the global pointer would free the fixture after main has returned, when
    // soilModules no longer exists.
    gFixture.reset();
    return 0;
}
