// The memory of a calculation: the desktop program's road (the main window's core calculating the
// open project with the stand-in kernel, as Start on the calculation page does, without the
// window) against the batch program's run of the same project, each with the kernel's process
// beside it.
//
// Counters of the desktop road: "above_open_MB" the program's own peak above the open project
// (its high-water mark reset before the run, the heap's free memory given back first),
// "kernel_MB" the kernel process's peak (sampled), "together_MB" the largest sum of both
// (sampled); "open_MB" what the open project holds, "pli_MB" the project file. The batch road
// ("pylora /b" on a copy of the project in a folder of its own): "program_MB" and "kernel_MB" the
// peaks of either process and "together_MB" the largest sum (sampled every 10 ms).
//
// Argument 0 is the bearing-pile example itself (the small case of a smoke run), 1 the largest
// project the program accepts with every CPT selected ("All": 350 CPTs of 25,000 rows, 361 MiB;
// PYLORA_BENCH_CPTS and PYLORA_BENCH_CPT_ROWS make a smaller one of the same kind). One project is
// made per process: run one argument at a time.
//
//   build/release/bench/bench_calculation --benchmark_filter='/1$'
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchLargest.h"
#include "MKScriptedUserInterface.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLProjectValidation.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A field of /proc/<Pid>/status in MB; -1 when the process is gone.
double StatusMB(const std::string& Pid, const char* Field)
{
    std::ifstream status("/proc/" + Pid + "/status");
    std::string line;
    const std::string key = std::string(Field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0; // kB
    return -1.0;
}

// The processes started by Pid, and theirs.
void Descendants(pid_t Pid, std::vector<pid_t>& Out)
{
    std::error_code ec;
    for (const fs::directory_entry& task :
         fs::directory_iterator("/proc/" + std::to_string(Pid) + "/task", ec)) {
        std::ifstream children(task.path() / "children");
        pid_t child = 0;
        while (children >> child) {
            Out.push_back(child);
            Descendants(child, Out);
        }
    }
}

// The peaks of a process and of the processes it started, sampled every 10 ms while it lives.
class TSampler {
public:
    explicit TSampler(pid_t Root) : root_(Root)
    {
        thread_ = std::thread([this] {
            while (!stop_) {
                Sample();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~TSampler() { Stop(); }
    void Stop()
    {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
    }
    double RootMB = 0, ChildrenMB = 0, TogetherMB = 0;

private:
    void Sample()
    {
        const double own = std::max(0.0, StatusMB(std::to_string(root_), "VmRSS"));
        std::vector<pid_t> children;
        Descendants(root_, children);
        double others = 0;
        for (pid_t c : children)
            others += std::max(0.0, StatusMB(std::to_string(c), "VmRSS"));
        RootMB = std::max(RootMB, own);
        ChildrenMB = std::max(ChildrenMB, others);
        TogetherMB = std::max(TogetherMB, own + others);
    }

    pid_t root_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

fs::path BenchFolder()
{
    static const fs::path folder = [] {
        std::string templ = (fs::temp_directory_path() / "bench-calculation-XXXXXX").string();
        if (!::mkdtemp(templ.data())) return fs::path();
        return fs::path(templ);
    }();
    return folder;
}

struct TCleanUp {
    ~TCleanUp()
    {
        std::error_code ec;
        if (!BenchFolder().empty()) fs::remove_all(BenchFolder(), ec);
    }
} cleanUp;

// The program's user interface as the desktop's run uses it, which notes the longest stretch
// between two turns of its wait window (from the window's showing to its going). The desktop's
// wait window processes its events on a new text and a new position of its bar too: those are
// turns as well.
class TGapUserInterface : public TKScriptedUserInterface {
public:
    using TClock = std::chrono::steady_clock;
    void BeginWait(const std::string& Caption) override
    {
        TKScriptedUserInterface::BeginWait(Caption);
        Turn();
    }
    void EndWait() override
    {
        Turn();
        TKScriptedUserInterface::EndWait();
    }
    void ProcessEvents() override
    {
        TKScriptedUserInterface::ProcessEvents();
        if (IsWaitShown()) Turn();
    }
    void SetWaitText(const std::string& Text) override
    {
        TKScriptedUserInterface::SetWaitText(Text);
        if (IsWaitShown()) Turn();
    }
    void SetWaitProgress(int Percent) override
    {
        TKScriptedUserInterface::SetWaitProgress(Percent);
        if (IsWaitShown()) Turn();
    }
    void Reset() { last_.reset(), longest_ = 0, longestText_.clear(), longestOfStep_.clear(); }
    // The longest stretch that began under each text of the wait window.
    const std::map<std::string, double>& LongestOfStep() const { return longestOfStep_; }
    double LongestSeconds() const { return longest_; }
    const std::string& LongestText() const { return longestText_; }

private:
    void Turn()
    {
        const TClock::time_point now = TClock::now();
        if (last_) {
            const double gap = std::chrono::duration<double>(now - *last_).count();
            if (gap > longest_) longest_ = gap, longestText_ = lastText_ + "\" to \"" + WaitText();
            double& step = longestOfStep_[lastText_];
            step = std::max(step, gap);
        }
        last_ = now;
        lastText_ = WaitText();
    }
    std::optional<TClock::time_point> last_;
    double longest_ = 0;
    std::string longestText_, lastText_;
    std::map<std::string, double> longestOfStep_;
};

// The project of a kind, made once, saved in a folder of its own.
class TProject {
public:
    explicit TProject(int Kind)
    {
        const fs::path folder = BenchFolder() / ("desktop" + std::to_string(Kind));
        fs::create_directories(folder);
        File = (folder / (Kind == 0 ? "BearingPiles.pli" : "LargestAll.pli")).string();
        fs::copy_file(fs::path(PYLORA_SOURCE_DIR) / "examples" / "BearingPiles.pli", File,
                      fs::copy_options::overwrite_existing);
        Core.KernelLibraryPath = PYLORA_STANDIN_KERNEL;
        if (!Core.OpenProject(File)) {
            Error = "the example did not open";
            return;
        }
        if (Kind > 0) {
            bench_largest::MakeLargestProject(*Core.Project(), true);
            std::string messages;
            if (!ValidateProject(*Core.Project(), std::string(), messages))
                Error = "the largest project does not validate: " + messages;
            if (!Core.SaveProjectFileAs(File)) Error = "the largest project was not saved";
            if (!Core.CloseProject()) Error = "the largest project did not close";
            if (!Core.OpenProject(File)) Error = "the largest project did not open again";
        }
        // The batch's copy, alone in its folder.
        const fs::path batch = BenchFolder() / ("batch" + std::to_string(Kind));
        fs::create_directories(batch);
        BatchFolder = batch.string();
        fs::copy_file(File, batch / fs::path(File).filename(), fs::copy_options::overwrite_existing);
    }

    TPLProgramStartup Modules;
    TGapUserInterface UI;
    TPLMainFormCore Core{UI};
    std::string File, BatchFolder, Error;
};

std::map<int, std::unique_ptr<TProject>> projects;

TProject& Project(int Kind)
{
    std::unique_ptr<TProject>& p = projects[Kind];
    if (!p) p = std::make_unique<TProject>(Kind);
    return *p;
}

double FileMB(const std::string& File)
{
    std::error_code ec;
    const auto size = fs::file_size(File, ec);
    return ec ? 0.0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

void BM_DesktopRun(benchmark::State& State)
{
    TProject& p = Project(static_cast<int>(State.range(0)));
    if (!p.Error.empty()) return State.SkipWithError(p.Error.c_str());
    double above = 0, kernel = 0, together = 0, open = 0, gap = 0;
    for (auto _ : State) {
        ::malloc_trim(0);
        {
            std::ofstream clear("/proc/self/clear_refs");
            clear << "5";
        }
        const double before = StatusMB("self", "VmRSS");
        TSampler sampler(::getpid());
        p.UI.Reset();
        const TPLRunOutcome run = p.Core.RunCalculation();
        sampler.Stop();
        gap = std::max(gap, p.UI.LongestSeconds());
        std::fprintf(stderr, "longest stretch without a turn: %.2f s from \"%s\"\n", p.UI.LongestSeconds(),
                     p.UI.LongestText().c_str());
        for (const auto& [text, seconds] : p.UI.LongestOfStep())
            std::fprintf(stderr, "  from \"%s\": %.2f s\n", text.c_str(), seconds);
        if (run.Failed || run.Refused) {
            State.SkipWithError(("the calculation failed: " + run.ErrorText).c_str());
            break;
        }
        above += StatusMB("self", "VmHWM") - before;
        open += before;
        kernel += sampler.ChildrenMB;
        together += sampler.TogetherMB;
    }
    State.counters["above_open_MB"] = benchmark::Counter(above, benchmark::Counter::kAvgIterations);
    State.counters["kernel_MB"] = benchmark::Counter(kernel, benchmark::Counter::kAvgIterations);
    State.counters["together_MB"] = benchmark::Counter(together, benchmark::Counter::kAvgIterations);
    State.counters["open_MB"] = benchmark::Counter(open, benchmark::Counter::kAvgIterations);
    State.counters["pli_MB"] = FileMB(p.File);
    // The longest the wait window went without a turn (no repaint, no Cancel) during the run.
    State.counters["longest_gap_s"] = gap;
}
BENCHMARK(BM_DesktopRun)->ArgName("project")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BatchRun(benchmark::State& State)
{
    TProject& p = Project(static_cast<int>(State.range(0)));
    if (!p.Error.empty()) return State.SkipWithError(p.Error.c_str());
    double program = 0, kernel = 0, together = 0;
    for (auto _ : State) {
        std::string exe = PYLORA_PROGRAM, b = "/b", folder = p.BatchFolder;
        char* argv[] = {exe.data(), b.data(), folder.data(), nullptr};
        pid_t pid = -1;
        if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
            State.SkipWithError("the batch program did not start");
            break;
        }
        TSampler sampler(pid);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        sampler.Stop();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            State.SkipWithError(("the batch run ended with status " + std::to_string(status)).c_str());
            break;
        }
        program += sampler.RootMB;
        kernel += sampler.ChildrenMB;
        together += sampler.TogetherMB;
    }
    State.counters["program_MB"] = benchmark::Counter(program, benchmark::Counter::kAvgIterations);
    State.counters["kernel_MB"] = benchmark::Counter(kernel, benchmark::Counter::kAvgIterations);
    State.counters["together_MB"] = benchmark::Counter(together, benchmark::Counter::kAvgIterations);
    State.counters["pli_MB"] = FileMB(p.File);
}
BENCHMARK(BM_BatchRun)->ArgName("project")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The projects and the program's modules go before the process's own statics do.
    projects.clear();
    return 0;
}
