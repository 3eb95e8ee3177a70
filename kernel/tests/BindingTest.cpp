// The kernel binding against the stand-in kernel of the build: every result code of every export
// through the stand-in's test switch, warnings and errors of the validation, progress and abort,
// the library and export failures, and what reading the result must leave alone.
#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "KernelDocProjects.h"
#include "MKCalculation.h"
#include "MKDllErrors.h"
#include "MKLanguage.h"
#include "MKLibraryHost.h"
#include "MKSoilSingletons.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGlobalsXMLSerializer.h"
#include "PLRunIdentification.h"
#include "PyloraTest.h"
#include "StandinKernelScope.h"

namespace {

// The size a library is cut to so that it is damaged in every build type: half-way through the
// file bytes of its last loadable segment (the debug information of a build with it lies after
// the segments, so that half the file can hold every segment whole), and no further than the
// start of the page that holds the segment's end, which the loader writes as it clears the rest
// of that page.
std::uintmax_t DamagingSize(const std::filesystem::path& Library)
{
    std::ifstream in(Library, std::ios::binary);
    Elf64_Ehdr header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    if (!in || std::string(reinterpret_cast<const char*>(header.e_ident), SELFMAG) != ELFMAG ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize < sizeof(Elf64_Phdr))
        throw std::runtime_error(Library.string() + " is no 64-bit ELF file");
    std::uint64_t offset = 0, size = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        in.seekg(std::streamoff(header.e_phoff + std::uint64_t(i) * header.e_phentsize));
        in.read(reinterpret_cast<char*>(&segment), sizeof segment);
        if (!in) throw std::runtime_error(Library.string() + ": program header " + std::to_string(i) + " cannot be read");
        if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > offset + size) {
            offset = segment.p_offset;
            size = segment.p_filesz;
        }
    }
    if (size == 0) throw std::runtime_error(Library.string() + " has no loadable segment");
    const std::uint64_t page = std::uint64_t(::sysconf(_SC_PAGESIZE));
    const std::uint64_t endPage = (offset + size) / page * page;
    std::uint64_t cut = offset + size / 2;
    if (endPage > offset && endPage < cut) cut = endPage;
    return cut;
}

class StandinFault {
public:
    explicit StandinFault(const std::string& Value)
    {
        if (Value.empty())
            ::unsetenv("PYLORA_STANDIN_FAULT");
        else
            ::setenv("PYLORA_STANDIN_FAULT", Value.c_str(), 1);
    }
    ~StandinFault() { ::unsetenv("PYLORA_STANDIN_FAULT"); }
    StandinFault(const StandinFault&) = delete;
    StandinFault& operator=(const StandinFault&) = delete;
};

class Binding : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetKernelRunsApart(false);
        project_ = kdoc::MakeProject(0, soils_);
        project_->CalculationOptions->WriteIntermediateResults = false;
    }
    void TearDown() override { SetKernelRunsApart(true); }

    void Prepare(TPLFoundationCalcDllWrapper& Dll)
    {
        Dll.SetInputGlobals(project_.get());
        Dll.SetBaseFileName((dir_ / "case").string());
        Dll.IsWriteDumpfile = false;
    }

    // A library that does not load, one named by bare name, and an export that is missing: the
    // binding's texts, inside the program or apart.
    void ExpectLibraryFailures()
    {
        SetKernelLibraryPath("/nonexistent/folder/libZentraFoundationCalc.so");
        try {
            TPLFoundationCalcDllWrapper dll;
            ADD_FAILURE() << "loaded";
        } catch (const EPLFoundationCalcDllWrapper& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("library /nonexistent/folder/libZentraFoundationCalc.so is not found: it must lie in the "
                             "program's folder."),
                      std::string::npos)
                << m;
        }
        EXPECT_FALSE(IsKernelLibraryLoaded());

        // A file that is no library: its path named once.
        const std::string text = (dir_ / "libZentraFoundationCalc.so").string();
        std::ofstream(text) << "no library";
        SetKernelLibraryPath(text);
        try {
            TPLFoundationCalcDllWrapper dll;
            ADD_FAILURE() << "loaded";
        } catch (const EPLFoundationCalcDllWrapper& e) {
            const std::string m = e.what();
            const std::size_t at = m.find(text);
            EXPECT_NE(at, std::string::npos) << m;
            EXPECT_EQ(m.find(text, at + text.size()), std::string::npos) << m;
        }
        EXPECT_FALSE(IsKernelLibraryLoaded());

        // Never by bare name through the search path.
        SetKernelLibraryPath("libZentraFoundationCalc.so");
        EXPECT_THROW(TPLFoundationCalcDllWrapper(), EPLFoundationCalcDllWrapper);

        SetKernelLibraryPath(PYLORA_STANDIN_KERNEL_NOVALIDATE);
        TPLFoundationCalcDllWrapper dll;
        Prepare(dll);
        dll.Load();
        try {
            dll.Validate();
            ADD_FAILURE() << "validated";
        } catch (const EPLFoundationCalcDllWrapper& e) {
            // The library's name, not where it lies.
            EXPECT_EQ(std::string(e.what()),
                      std::string("Cannot locate function Validate in module ") +
                          std::filesystem::path(PYLORA_STANDIN_KERNEL_NOVALIDATE).filename().string());
        }
    }

    kdoc::VersionScope version_;
    TKSoilStartup soilModules_;
    TKSoilList soils_;
    std::unique_ptr<TPLGlobals> project_;
    pylora::testing::TempDir dir_;
    kdoc::StandinKernelScope standin_{PYLORA_STANDIN_KERNEL};
};

// The tests that hold whether the kernel runs inside the program or in a process of its own.
class BindingBothWays : public Binding, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        Binding::SetUp();
        SetKernelRunsApart(GetParam());
    }
};

enum Step { sCallbacks, sLoad, sValidate, sRun, sRead, sDestroy, sNone };

struct Case {
    const char* fault;
    Step failsAt;
    const char* message; // the exception text expected there
    bool abort = false;  // EKCalculationAbort instead of the binding's own failure
};

const Case kCases[] = {
    {"", sNone, ""},
    {"callback", sCallbacks, "Cannot attach callback function"},
    {"load", sLoad, "Load of XML input failed; The input XML has the wrong format."},
    {"load-data", sLoad, "Load of XML input failed; The data in the input XML is incorrect."},
    {"validate-code", sValidate, "Validation failed; The data in the input XML is incorrect."},
    {"validate-error", sValidate,
     "The next errors were encountered: \rStand-in kernel: an error requested through PYLORA_STANDIN_FAULT."},
    {"run-error", sRun,
     "Run of calculation failed; Stand-in kernel: a run failure requested through PYLORA_STANDIN_FAULT."},
    {"run-halted", sRun, "The dll is halted, the error is handled."},
    {"run-unknown", sRun, "Unknown Error"},
    {"abort", sRun, "Calculation aborted by user", true},
    // The reason why the result document could not be read stays in the message.
    {"results-code", sValidate,
     "Read of output for validation warnings failed; Read of result XML failed; The results could not be read."},
    {"results-negative", sValidate,
     "Read of output for validation warnings failed; Read of result XML failed; Range check error: the kernel "
     "asked for -1 bytes"},
    // A size beyond the frame limit is refused before either process allocates it.
    {"results-huge", sValidate,
     "Read of output for validation warnings failed; Read of result XML failed; the kernel asked for a result "
     "buffer of 2147483646 bytes, more than the limit of 1073741824 bytes (1 GiB)."},
    {"destroy", sDestroy, "Cannot destroy calculation handle; The provided handle is invalid."},
};

} // namespace

TEST_P(BindingBothWays, EveryResultCodeGivesItsText)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("fault '") + c.fault + "'");
        StandinFault fault(c.fault);
        TPLFoundationCalcDllWrapper dll;
        Prepare(dll);
        std::vector<int> progress;
        Step reached = sNone;
        std::string message;
        bool aborted = false;
        const std::vector<std::pair<Step, std::function<void()>>> steps = {
            {sCallbacks,
             [&] { dll.RegisterCallBacks([] { return false; }, [&](int p) { progress.push_back(p); }); }},
            {sLoad, [&] { dll.Load(); }},
            {sValidate, [&] { dll.Validate(); }},
            {sRun, [&] { dll.Run(); }},
            {sRead, [&] { dll.ReadResults(); }},
            {sDestroy, [&] { dll.Destroy(); }},
        };
        for (const auto& [step, run] : steps) {
            try {
                run();
            } catch (const EPLFoundationCalcDllWrapper& e) {
                reached = step;
                message = e.what();
                break;
            } catch (const EKCalculationAbort& e) {
                reached = step;
                message = e.what();
                aborted = true;
                break;
            }
        }
        EXPECT_EQ(reached, c.failsAt);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(aborted, c.abort);
        // Validation errors stop before the kernel is asked to run: no progress at all.
        if (c.failsAt <= sValidate) {
            EXPECT_TRUE(progress.empty());
        }
        if (c.failsAt == sNone) {
            ASSERT_FALSE(progress.empty());
            EXPECT_EQ(progress.front(), 0);
            EXPECT_EQ(progress.back(), 100);
            EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
            EXPECT_EQ(dll.RunStatus, "Succeeded");
        }
    }
}

TEST_F(Binding, ResultReadFailures)
{
    struct ReadCase {
        const char* fault;
        const char* message;
    } cases[] = {
        {"results-code", "Read of result XML failed; The results could not be read."},
        {"results-negative", "Read of result XML failed; Range check error: the kernel asked for -1 bytes"},
        {"results-huge", "Read of result XML failed; the kernel asked for a result buffer of 2147483646 bytes, "
                         "more than the limit of 1073741824 bytes (1 GiB)."},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.fault);
        TPLFoundationCalcDllWrapper dll;
        Prepare(dll);
        dll.Load();
        StandinFault fault(c.fault);
        try {
            dll.ReadResults();
            ADD_FAILURE() << "no failure";
        } catch (const EPLFoundationCalcDllWrapper& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A run failure whose result cannot be read either.
    TPLFoundationCalcDllWrapper dll;
    Prepare(dll);
    dll.Load();
    dll.Validate();
    StandinFault fault("run-error,results-code");
    try {
        dll.Run();
        ADD_FAILURE() << "no failure";
    } catch (const EPLFoundationCalcDllWrapper& e) {
        EXPECT_EQ(std::string(e.what()), "Run of calculation failed; \rRead of output failed too.");
    }
}

// The kernel's answer (for a large project the whole input echoed back) is read once per kernel
// call: the warnings question after a validation takes the answer the validation read, and the
// one after the run reads the run's answer anew.
TEST_F(Binding, TheKernelsAnswerIsReadOncePerKernelCall)
{
    TPLFoundationCalcDllWrapper dll;
    Prepare(dll);
    dll.Load();
    dll.Validate();
    {
        // Any read from here on fails: the question must not read again.
        StandinFault fault("results-code");
        EXPECT_NO_THROW(EXPECT_FALSE(dll.HasValidationWarnings()));
    }
    dll.Run();
    StandinFault fault("results-code");
    try {
        dll.HasCalculationWarnings();
        ADD_FAILURE() << "the run's answer was not read";
    } catch (const EPLFoundationCalcDllWrapper& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Read of output for calculation warnings failed; Read of result XML failed; The results could not be read.");
    }
}

TEST_P(BindingBothWays, WarningsAreWarnings)
{
    {
        StandinFault fault("validate-warning");
        TPLFoundationCalcDllWrapper dll;
        Prepare(dll);
        dll.Load();
        dll.Validate();
        EXPECT_TRUE(dll.HasValidationWarnings());
        EXPECT_EQ(dll.GetValidationMessagesText(),
                  "Stand-in kernel: a warning requested through PYLORA_STANDIN_FAULT.\r");
        dll.Run();
        EXPECT_FALSE(dll.HasCalculationWarnings());
        // Read three times: each message once.
        dll.ReadResults();
        dll.ReadResults();
        EXPECT_EQ(dll.ValidationMessages->Count(), 1);
    }
    {
        StandinFault fault("run-warning");
        TPLFoundationCalcDllWrapper dll;
        Prepare(dll);
        dll.Load();
        dll.Validate();
        EXPECT_FALSE(dll.HasValidationWarnings());
        dll.Run();
        EXPECT_TRUE(dll.HasCalculationWarnings());
        EXPECT_EQ(dll.GetCalculationMessagesText(),
                  "Stand-in kernel: a run-time warning requested through PYLORA_STANDIN_FAULT.\r");
    }
    {
        // A warning next to an error: no warnings, the run is refused without asking the kernel.
        StandinFault fault("validate-warning,validate-error");
        TPLFoundationCalcDllWrapper dll;
        Prepare(dll);
        dll.Load();
        EXPECT_THROW(dll.Validate(), EPLFoundationCalcDllWrapper);
        EXPECT_FALSE(dll.HasValidationWarnings());
        int calls = 0;
        dll.RegisterCallBacks([] { return false; }, [&](int) { ++calls; });
        EXPECT_THROW(dll.Run(), EPLFoundationCalcDllWrapper);
        EXPECT_EQ(calls, 0);
    }
}

TEST_P(BindingBothWays, TheAbortQueryStopsTheRun)
{
    TPLFoundationCalcDllWrapper dll;
    Prepare(dll);
    int last = -1, queries = 0;
    dll.RegisterCallBacks(
        [&] {
            ++queries;
            return last >= 30;
        },
        [&](int p) { last = p; });
    dll.Load();
    dll.Validate();
    EXPECT_THROW(dll.Run(), EKCalculationAbort);
    EXPECT_GE(queries, 1);
    EXPECT_LT(last, 100);
    // An abort query that fails counts as a request to stop and never reaches the kernel: the
    // document's Load, which asks it too, stops.
    TPLFoundationCalcDllWrapper other;
    Prepare(other);
    other.RegisterCallBacks([]() -> bool { throw std::runtime_error("window gone"); }, nullptr);
    EXPECT_THROW(other.Load(), EKCalculationAbort);
    // The program's own work in the exchange asks the query as it goes: a stop in the Load (the
    // document built), in the Validate (its answer read) or in reading the run's answer stops
    // there, and the binding is released as after any abort.
    for (const int step : {0, 1, 2}) {
        SCOPED_TRACE(step);
        TPLFoundationCalcDllWrapper d;
        Prepare(d);
        int now = -1; // the step under way; -1 while the kernel runs
        d.RegisterCallBacks([&] { return now == step; }, nullptr);
        now = 0;
        if (step == 0) {
            EXPECT_THROW(d.Load(), EKCalculationAbort);
        } else {
            d.Load();
            now = 1;
            if (step == 1) {
                EXPECT_THROW(d.Validate(), EKCalculationAbort);
            } else {
                d.Validate();
                now = -1;
                d.Run();
                now = 2;
                EXPECT_THROW(d.ReadResults(), EKCalculationAbort);
            }
        }
        EXPECT_NO_THROW(d.Destroy());
    }
}

TEST_F(Binding, LibraryAndExportFailures)
{
    ExpectLibraryFailures();
    EXPECT_FALSE(IsKernelExportResolved(5));
    EXPECT_TRUE(IsKernelExportResolved(4));
}

TEST_P(BindingBothWays, LoadNeedsAProject)
{
    TPLFoundationCalcDllWrapper dll;
    try {
        dll.Load();
        ADD_FAILURE() << "loaded";
    } catch (const EPLFoundationCalcDllWrapper& e) {
        EXPECT_EQ(std::string(e.what()), "No PYLORA Globals assigned");
    }
}

TEST_P(BindingBothWays, ReadingTheResultLeavesTheProgramAlone)
{
    TPLRunIdentification::SetTitle1("Sent title");
    TPLFoundationCalcDllWrapper dll;
    Prepare(dll);
    dll.Load();
    TPLRunIdentification::SetTitle1("Title of the open project");
    const int soils = soils_.Count();
    dll.Validate();
    dll.Run();
    dll.ReadResults();
    EXPECT_EQ(TPLRunIdentification::GetTitle1(), "Title of the open project");
    EXPECT_EQ(soils_.Count(), soils);
    ASSERT_TRUE(dll.ResultGlobals);
    EXPECT_NE(dll.ResultGlobals->SoilList, &soils_);
    // The echo of the input is left out as the answer is read: nothing of it is read back.
    EXPECT_EQ(dll.ResultGlobals->Profiles->Count(), 0);
    EXPECT_GT(dll.GetResultText().size(), 10u); // larger than the first buffer: read in two calls
    TPLRunIdentification::SetTitle1("");
}

TEST_F(Binding, EveryHandleIsReleased)
{
    {
        TPLFoundationCalcDllWrapper first, second;
        EXPECT_NE(first.Handle, second.Handle);
    }
    {
        StandinFault fault("run-error");
        const TPLKernelRunReport report =
            RunKernelCalculation(*project_, (dir_ / "case").string(), nullptr, nullptr);
        EXPECT_FALSE(report.Succeeded);
    }
    void* module = ::dlopen(PYLORA_STANDIN_KERNEL, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr);
    auto count = reinterpret_cast<TKernelGetActiveHandleCount>(::dlsym(module, "GetActiveHandleCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count(), 0);
    ::dlclose(module);
}

INSTANTIATE_TEST_SUITE_P(InsideAndApart, BindingBothWays, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             return Info.param ? std::string("Apart") : std::string("Inside");
                         });

// A kernel that breaks down ends its own process only: the binding raises EAbortedMain with the
// message the user reads, the child is gone (no process left behind), and the next calculation
// runs as if nothing happened.
TEST_F(Binding, AKernelThatBreaksDownLeavesTheProgramRunning)
{
    SetKernelRunsApart(true);
    {
        StandinFault fault("crash");
        TPLFoundationCalcDllWrapper dll;
        Prepare(dll);
        std::vector<int> progress;
        dll.RegisterCallBacks([] { return false; }, [&](int p) { progress.push_back(p); });
        dll.Load();
        dll.Validate();
        try {
            dll.Run();
            ADD_FAILURE() << "ran";
        } catch (const EAbortedMain& e) {
            EXPECT_EQ(std::string(e.what()), "The program was shut down during calculation. No results are "
                                             "available.\r\rPlease restart the program and recalculate to "
                                             "obtain results.");
        }
        // Every later call says the same; Destroy has nothing left to release.
        EXPECT_THROW(dll.ReadResults(), EAbortedMain);
        EXPECT_NO_THROW(dll.Destroy());
        EXPECT_FALSE(IsKernelLibraryLoaded()); // the library was loaded in the child only
    }
    {
        StandinFault fault("crash");
        const TPLKernelRunReport report = RunKernelCalculation(*project_, (dir_ / "case").string(), nullptr, nullptr);
        EXPECT_FALSE(report.Succeeded);
        EXPECT_EQ(report.ErrorText.rfind("The program was shut down during calculation.", 0), 0u) << report.ErrorText;
    }
    // No child left: every one was waited for.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    const TPLKernelRunReport report = RunKernelCalculation(*project_, (dir_ / "case").string(), nullptr, nullptr);
    EXPECT_TRUE(report.Succeeded) << report.ErrorText;
}

// The kernel's process is the library host beside the library, started afresh, never a copy of
// the program: a copy made while another thread of the program is inside the memory allocator (as
// the toolkit's painting threads are) may wait on the allocator's lock for ever, in a build with
// a memory checker. Every process started while threads allocate answers.
TEST_F(Binding, TheKernelProcessIsTheLibraryHostStartedAfresh)
{
    namespace fs = std::filesystem;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&stop] {
            while (!stop) {
                std::vector<std::string> texts;
                for (std::size_t k = 0; k < 64; ++k)
                    texts.emplace_back(64 + 48 * k, 'x');
                delete[] new char[1 << 18];
            }
        });
    SetKernelAnswerMilliseconds(5000);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        TPLKernelProcess process;
        if (i == 0) {
            std::error_code ec;
            EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(process.ProcessId()) + "/exe", ec),
                      fs::canonical(PYLORA_LIBRARY_HOST));
        }
        std::int32_t handle = 0;
        ASSERT_NO_THROW(handle = process.CreateHandle());
        EXPECT_NO_THROW(process.DestroyHandle(handle));
    }
    SetKernelAnswerMilliseconds(0);
    stop = true;
    for (std::thread& t : threads)
        t.join();
    // A library with no host beside it, in a program without one: a copy of the program holds it.
    const fs::path alone = dir_ / "alone" / "libZentraFoundationCalc.so";
    fs::create_directories(alone.parent_path());
    fs::copy_file(PYLORA_STANDIN_KERNEL, alone);
    SetKernelLibraryPath(alone.string());
    {
        TPLKernelProcess process;
        std::error_code ec;
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(process.ProcessId()) + "/exe", ec),
                  fs::read_symlink("/proc/self/exe", ec));
        std::int32_t handle = 0;
        ASSERT_NO_THROW(handle = process.CreateHandle());
        EXPECT_NO_THROW(process.DestroyHandle(handle));
    }
    SetKernelLibraryPath(PYLORA_STANDIN_KERNEL);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

// Apart, a library that does not load and an export that is missing give the texts they give
// inside the program.
TEST_F(Binding, LibraryFailuresApart)
{
    SetKernelRunsApart(true);
    ExpectLibraryFailures();
}

// A kernel that goes quiet: the program asks its own abort question meanwhile, and a stop ends the
// kernel's process at once with the abort the user asked for.
TEST_F(Binding, AStuckKernelCanBeStopped)
{
    SetKernelRunsApart(true);
    StandinFault fault("hang");
    TPLFoundationCalcDllWrapper dll;
    Prepare(dll);
    dll.Load();
    dll.Validate();
    int queries = 0;
    dll.RegisterCallBacks([&] { return ++queries >= 2; }, nullptr);
    EXPECT_THROW(dll.Run(), EKCalculationAbort);
    EXPECT_EQ(queries, 2);
    EXPECT_THROW(dll.Run(), EAbortedMain); // the stopped kernel is gone
    EXPECT_NO_THROW(dll.Destroy());
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

// A version export that never returns (asked before the run, for the results dump's kernel
// section): the call ends at the abort query, or without one at the time limit of an export that
// only answers, with a message that names the library; the kernel's process is gone either way.
TEST_F(Binding, AVersionExportThatNeverReturnsEnds)
{
    SetKernelRunsApart(true);
    StandinFault fault("version-hang");
    SetKernelAnswerMilliseconds(300);
    struct Case {
        const char* name;
        bool abort;
    };
    for (const Case c : {Case{"at the abort", true}, Case{"at the time limit", false}}) {
        SCOPED_TRACE(c.name);
        TPLFoundationCalcDllWrapper dll;
        Prepare(dll);
        dll.IsWriteDumpfile = true;
        { std::ofstream((dir_ / "case.pld").string()) << "head\n"; }
        // Stopped while the version is asked: the Load and the Validate ask the query too.
        int queries = 0;
        bool running = false;
        dll.RegisterCallBacks([&] { return c.abort && running && ++queries >= 2; }, nullptr);
        dll.Load();
        dll.Validate();
        running = true;
        if (c.abort) {
            EXPECT_THROW(dll.Run(), EKCalculationAbort);
        } else {
            try {
                dll.Run();
                ADD_FAILURE() << "ran";
            } catch (const EPLFoundationCalcDllWrapper& e) {
                EXPECT_EQ(std::string(e.what()).rfind("The calculation kernel library " + GetKernelLibraryPath() +
                                                          " did not answer its version information within ",
                                                      0),
                          0u)
                    << e.what();
            }
        }
        EXPECT_THROW(dll.ReadResults(), EAbortedMain);
        EXPECT_NO_THROW(dll.Destroy());
    }
    SetKernelAnswerMilliseconds(0);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

// A damaged kernel library never takes the program down: a file cut inside its loaded part (which
// faults while it is mapped) and a library whose version export crashes end the process that loads or asks them,
// and the program gets a message that names the library.
// The desktop program asks its kernel's version ahead, as it starts: beside the library host the
// probe runs on a thread of its own, and answers (a version, a damage) as a probe made when asked.
TEST_F(Binding, AVersionProbedAheadAnswersAsOneProbedWhenAsked)
{
    namespace fs = std::filesystem;
    fs::copy_file(PYLORA_LIBRARY_HOST, dir_ / kLibraryHostFileName);
    const fs::path good = dir_ / "libgood.so";
    const fs::path cut = dir_ / "libcut.so";
    fs::copy_file(PYLORA_STANDIN_KERNEL, good);
    fs::copy_file(PYLORA_STANDIN_KERNEL, cut);
    fs::resize_file(cut, DamagingSize(cut));
    ASSERT_TRUE(HasLibraryHost(good.string()));
    auto failure = [](const fs::path& Library) -> std::string {
        std::string file, company, version, copyright, trademarks, product;
        try {
            ReadDllVersionInfo(Library.string(), file, company, version, copyright, trademarks, product);
        } catch (const EDllDamagedError& e) {
            return "damaged: " + e.Message();
        } catch (const Exception& e) {
            return "other: " + e.Message();
        }
        return "no failure";
    };
    const std::string version = GetDllFileVersion(good.string());
    EXPECT_EQ(version, "1.0.0.0");
    const std::string damaged = failure(cut);
    EXPECT_NE(damaged, "no failure");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        StartLibraryVersionProbe(good.string());
        EXPECT_EQ(GetDllFileVersion(good.string()), version);
        StartLibraryVersionProbe(cut.string());
        EXPECT_EQ(failure(cut), damaged);
    }
    // Another library asked meanwhile is probed apart; the probe started ahead still answers, and
    // a second start before it is asked starts nothing more.
    StartLibraryVersionProbe(good.string());
    StartLibraryVersionProbe(cut.string());
    EXPECT_EQ(failure(cut), damaged);
    EXPECT_EQ(GetDllFileVersion(good.string()), version);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

// A slow kernel is not a damaged one: the time limit of its version probe is one of each step
// (loading the library, each value), so a kernel that answers every value within it is read
// however long the five take together; one that stays silent for a whole step is damaged, and
// the message names the value it did not answer.
TEST_F(Binding, AVersionProbeWaitsForEachValueNotForAllTogether)
{
    namespace fs = std::filesystem;
    // Copies of their own: a library read before is not asked again.
    const fs::path slow = dir_ / "libslow.so", silent = dir_ / "libsilent.so";
    fs::copy_file(PYLORA_STANDIN_KERNEL, slow);
    fs::copy_file(PYLORA_STANDIN_KERNEL, silent);
    SetLibraryProbeMilliseconds(3000);
    {
        SCOPED_TRACE("each value after 1 s, 5 s in all");
        StandinFault fault("version-slow:1000");
        std::string file, company, version, copyright, trademarks, product;
        EXPECT_NO_THROW(ReadDllVersionInfo(slow.string(), file, company, version, copyright, trademarks, product));
        EXPECT_EQ(company, "Quenlar");
        EXPECT_EQ(version, "1.0.0.0");
        EXPECT_EQ(product, "Pylora stand-in calculation kernel");
    }
    {
        SCOPED_TRACE("a value that comes after the limit");
        StandinFault fault("version-slow:60000");
        std::string file, company, version, copyright, trademarks, product;
        try {
            ReadDllVersionInfo(silent.string(), file, company, version, copyright, trademarks, product);
            ADD_FAILURE() << "read a version";
        } catch (const EDllDamagedError& e) {
            EXPECT_EQ(e.Message(), "The library " + silent.string() +
                                       " is damaged: it did not answer its version export for \"CompanyName\" "
                                       "within 3 seconds.");
        }
    }
    SetLibraryProbeMilliseconds(0);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(Binding, ADamagedKernelLibraryLeavesTheProgramRunning)
{
    SetKernelRunsApart(true);
    namespace fs = std::filesystem;
    const fs::path cut = dir_ / "libcut.so";
    fs::copy_file(PYLORA_STANDIN_KERNEL, cut);
    // The program's library host lies beside the library, as the program's does beside it.
    fs::copy_file(PYLORA_LIBRARY_HOST, dir_ / kLibraryHostFileName);
    const std::uintmax_t whole = fs::file_size(cut);
    fs::resize_file(cut, DamagingSize(cut));
    ASSERT_LT(fs::file_size(cut), whole);
    {
        SCOPED_TRACE("a cut library");
        std::string file, company, version, copyright, trademarks, product;
        try {
            ReadDllVersionInfo(cut.string(), file, company, version, copyright, trademarks, product);
            ADD_FAILURE() << "read a version of a cut library";
        } catch (const EDllGeneralError& e) {
            EXPECT_NE(e.Message().find(cut.string()), std::string::npos) << e.Message();
        } catch (const EDllDamagedError& e) {
            EXPECT_NE(e.Message().find("The library " + cut.string() + " is damaged: "), std::string::npos)
                << e.Message();
        }
        SetKernelLibraryPath(cut.string());
        try {
            TPLFoundationCalcDllWrapper dll;
            ADD_FAILURE() << "loaded a cut library";
        } catch (const EPLFoundationCalcDllWrapper& e) {
            EXPECT_NE(std::string(e.what()).find(cut.string()), std::string::npos) << e.what();
        }
    }
    {
        SCOPED_TRACE("a version export that crashes");
        std::string file, company, version, copyright, trademarks, product;
        try {
            ReadDllVersionInfo(PYLORA_STANDIN_KERNEL_CRASHVERSION, file, company, version, copyright, trademarks,
                               product);
            ADD_FAILURE() << "read a version";
        } catch (const EDllDamagedError& e) {
            // How the child ended: the signal, or the exit code a sanitizer gives it.
            EXPECT_EQ(e.Message().rfind(std::string("The library ") + PYLORA_STANDIN_KERNEL_CRASHVERSION +
                                            " is damaged: loading it and reading its version ended with ",
                                        0),
                      0u)
                << e.Message();
        }
        // The version section of the results dump asks the kernel's process, before the run.
        SetKernelLibraryPath(PYLORA_STANDIN_KERNEL_CRASHVERSION);
        TPLFoundationCalcDllWrapper dll;
        Prepare(dll);
        dll.IsWriteDumpfile = true;
        { std::ofstream((dir_ / "case.pld").string()) << "head\n"; }
        dll.Load();
        dll.Validate();
        try {
            dll.Run();
            ADD_FAILURE() << "ran";
        } catch (const EPLFoundationCalcDllWrapper& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string("The calculation kernel library ") +
                                                      PYLORA_STANDIN_KERNEL_CRASHVERSION +
                                                      " is damaged: asking its version ended the calculation process (",
                                                  0),
                      0u)
                << e.what();
        }
        EXPECT_NO_THROW(dll.Destroy());
    }
    EXPECT_FALSE(IsKernelLibraryLoaded());
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}
