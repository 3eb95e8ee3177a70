// Classification of a 10,000-row CPT into layers by the NEN rule, with and without the
// stress-dependent second pass.
#include <benchmark/benchmark.h>

#include "BenchCold.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "MKCPTClassification.h"
#include "MKCPTData.h"
#include "MKCPTLayers.h"
#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSettingsStore.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilSingletons.h"

namespace {

// Two benchmarks time the same InterpretCPT call and differ in the StressDependent flag they hand
// to Interpret. One environment, built on first use and shared by both, holds the generated CPT,
// the soils and the engine, so building them stays outside the timed loop. Each iteration fills a
// new layers object, and the last layer count is reported as a counter.
constexpr int kRows = 10000;

// Levels 0 to -100 m every 0.01 m: alternating 4 m sand and 2.5 m clay packages with a gentle
// variation, water level 1 m below ground.
std::unique_ptr<TKCPTData> MakeCPT()
{
    auto cpt = std::make_unique<TKCPTData>();
    cpt->SetColumnCount(5);
    for (int i = 0; i < kRows; ++i) {
        const double z = -0.01 * i;
        // The remainder within a 6.5 m cycle picks the soil: at 5 m depth it is 5.0, so clay; at 7
        // m it is 0.5, so sand again.
        const bool sand = std::fmod(-z, 6.5) < 4.0;
        const double qc = (sand ? 12.0 : 0.8) * (1.0 + 0.2 * std::sin(i * 0.013));
        const double fr = sand ? 0.6 : 4.0;
        // The friction column follows from qc and the ratio in percent, so the two agree: 12.0
        // with 0.6 gives 0.072.
        cpt->AddRow(z, qc, qc * fr / 100.0, 0.0, fr);
    }
    cpt->GroundLevel = 0.0;
    cpt->WaterLevel = -1.0;
    cpt->DepthRange = 0.1;
    cpt->BuildAveragedLayers(cpt->DepthRange);
    return cpt;
}

// The process-wide objects the soils need, a private settings store and the standard soils.
struct TBenchEnvironment {
    TBenchEnvironment()
        : store(std::filesystem::temp_directory_path() / ("pylora-bench-class-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(store);
        TKSettingsStore::SetFolders(store, store / "machine");
        // The optional delays this construction until the settings folders point to the private
        // store; a plain member would be built before the constructor body runs.
        soil.emplace();
        const std::string table = TKNEN9997TableCharacValuesSoilProperties::FindTableFile(
            std::filesystem::path(PYLORA_SOURCE_DIR) / "data");
        engine = std::make_unique<TKCPTClassification>(table);
        TKSoilNenTableHelper::AddTableSoilsFromFile(soils, table, false);
        engine->SetMethod(0);
        cpt = MakeCPT();
    }
    ~TBenchEnvironment()
    {
        // Released by hand because members are otherwise destroyed after this body, when the
        // private folder is already gone.
        engine.reset();
        soils.ClearAll();
        soil.reset();
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(store, ec);
    }
    std::filesystem::path store;
    std::optional<TKSoilStartup> soil;
    std::unique_ptr<TKCPTClassification> engine;
    TKSoilList soils;
    std::unique_ptr<TKCPTData> cpt;
};

TBenchEnvironment& Environment()
{
    static TBenchEnvironment environment;
    return environment;
}

void Interpret(benchmark::State& state, bool stressDependent)
{
    TBenchEnvironment& env = Environment();
    // Set on every call, since the shared engine still carries the value of the benchmark that ran
    // before.
    env.engine->StressDependent = stressDependent;
    int layerCount = 0;
    for (auto _ : state) {
        TColdIteration cold(state, stressDependent ? "Interpret/stress" : "Interpret");
        TKCPTLayers layers;
        layers.CPT = env.cpt.get();
        env.engine->InterpretCPT(*env.cpt, layers, env.soils);
        layerCount = layers.GetLayerCount();
        benchmark::DoNotOptimize(layerCount);
    }
    state.counters["layers"] = layerCount;
    state.counters["rows"] = kRows;
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ClassifyCPT(benchmark::State& state)
{
    Interpret(state, false);
}

void BM_ClassifyCPTStressDependent(benchmark::State& state)
{
    Interpret(state, true);
}

} // namespace

BENCHMARK(BM_ClassifyCPT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyCPTStressDependent)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
