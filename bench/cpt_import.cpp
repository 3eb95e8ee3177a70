// CPT import into profiles: GEF files of 2,000 rows read, checked, turned into profiles and
// completed from the CPT classification, against the floor: the same files read by the GEF
// reader alone. Run with 20 and 200 files: the time per file should not grow with the count.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchCold.h"
#include "MKCPTData.h"
#include "MKScriptedUserInterface.h"
#include "MKSoilSingletons.h"
#include "PLCPTImport.h"
#include "PLDataModule.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLProgramStartup.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 2000;
constexpr int kMaxFiles = 200;

// A CPT as site-investigation companies write it: penetration length, qc, sleeve friction, pore
// pressure; sand and clay zones of varying thickness, so that the interpretation finds layers.
std::string GefText(int Number)
{
    std::string text = "#GEFID= 1, 1, 0\r\n#FILEOWNER= bench\r\n#FILEDATE= 2026, 12, 16\r\n"
                       "#PROJECTID= CPT, 1\r\n#COMPANYID= Pylora, 1, 31\r\n#TESTID= CPT" +
                       std::to_string(Number) +
                       "\r\n#REPORTCODE= GEF-CPT-Report, 1, 1, 2, -\r\n#COLUMN= 4\r\n"
                       "#COLUMNINFO= 1, m, sondeerlengte, 1\r\n#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
                       "#COLUMNINFO= 3, MPa, plaatselijke wrijving, 3\r\n#COLUMNINFO= 4, MPa, waterspanning u2, 6\r\n"
                       "#COLUMNVOID= 2, -9999\r\n#COLUMNVOID= 3, -9999\r\n#COLUMNVOID= 4, -9999\r\n"
                       "#COLUMNSEPARATOR= ;\r\n#RECORDSEPARATOR= !\r\n#ZID= 31000, 1.25, 0.01\r\n"
                       "#XYID= 31000, " +
                       std::to_string(100000 + Number) +
                       ".00, 400000.00\r\n#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n#EOH=\r\n";
    char buf[64];
    auto put = [&](double v, int decimals) {
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        text.append(buf, r.ptr);
    };
    for (int i = 0; i < kRows; ++i) {
        const double depth = i * 0.02;
        const int zone = static_cast<int>(depth / (2.0 + (Number % 7) * 0.3));
        const bool sand = zone % 2 == 0;
        const double qc = (sand ? 9.0 : 0.7) + (i % 17) * 0.05;
        put(depth, 2);
        text += ';';
        put(qc, 3);
        text += ';';
        put(qc * (sand ? 0.006 : 0.045), 4);
        text += ';';
        put(0.01 + (i % 13) * 0.001, 4);
        text += ";!\r\n";
    }
    return text;
}

const std::vector<std::string>& Files()
{
    static const std::vector<std::string> files = [] {
        const fs::path dir = fs::temp_directory_path() / ("pylora-bench-cpt-import-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::vector<std::string> names;
        for (int i = 0; i < kMaxFiles; ++i) {
            const fs::path file = dir / ("cpt" + std::to_string(i) + ".gef");
            std::ofstream(file, std::ios::binary) << GefText(i);
            names.push_back(file.string());
        }
        return names;
    }();
    return files;
}

// The floor: every file read by the GEF reader.
void BM_GefReaderAlone(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string>& files = Files();
    for (auto _ : state) {
        TColdIteration cold(state, __func__, n);
        for (int i = 0; i < n; ++i) {
            TKCPTData cpt;
            if (!cpt.ReadGEFFile(files[static_cast<std::size_t>(i)])) state.SkipWithError("the read failed");
            benchmark::DoNotOptimize(cpt.GetRowCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The longest the import went between two turns of its wait window (a new text, bar position or
// Cancel query each count, as each lets the desktop's window paint or take the Cancel).
class TTurnTimingUI : public TKScriptedUserInterface {
public:
    void SetWaitText(const std::string& Text) override
    {
        Turn();
        TKScriptedUserInterface::SetWaitText(Text);
    }
    void SetWaitProgress(int Percent) override
    {
        Turn();
        TKScriptedUserInterface::SetWaitProgress(Percent);
    }
    bool IsWaitCancelled() override
    {
        Turn();
        return TKScriptedUserInterface::IsWaitCancelled();
    }
    void Start() { last_ = std::chrono::steady_clock::now(); }
    void Turn()
    {
        const auto now = std::chrono::steady_clock::now();
        Longest = std::max(Longest, std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    double Longest = 0;

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The import into a fresh project: check, read, profiles, classification, completion; the files
// read ahead on the import's threads (as the program imports), or with ReadAheadThreads 0 each in
// its turn on the importing thread.
void ImportIntoProfiles(benchmark::State& state, int ReadAheadThreads, const char* Name)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> files(Files().begin(), Files().begin() + n);
    TTurnTimingUI ui;
    for (auto _ : state) {
        TColdIteration cold(state, Name, n);
        TPLGlobals project;
        project.SoilList = &SoilCollection();
        TPLDataModule module(&ui);
        module.SetProject(&project);
        TPLCPTImport import(project, ui);
        import.ReadAheadThreads = ReadAheadThreads;
        ui.Start();
        if (import.ImportCPTs(module, files) != n) state.SkipWithError("the import failed");
        ui.Turn();
        if (project.Profiles->GetProfile(0)->GetLayerCount() < 2 || !ui.Messages().empty())
            state.SkipWithError("no layers interpreted, or a message");
        benchmark::DoNotOptimize(project.Profiles->Count());
    }
    state.SetItemsProcessed(state.iterations() * n);
    // From the import's start to its end, the wait window's end included.
    state.counters["longest_turn_gap_ms"] = ui.Longest * 1000.0;
}

void BM_ImportIntoProfiles(benchmark::State& state)
{
    ImportIntoProfiles(state, -1, __func__);
}

void BM_ImportIntoProfilesInTurn(benchmark::State& state)
{
    ImportIntoProfiles(state, 0, __func__);
}

BENCHMARK(BM_GefReaderAlone)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportIntoProfiles)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportIntoProfilesInTurn)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    TPLProgramStartup modules;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    if (!Files().empty()) fs::remove_all(fs::path(Files().front()).parent_path(), ec);
    return 0;
}
