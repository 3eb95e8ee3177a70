#include "MKDllErrors.h"

#include "MKLibraryHost.h"
#include "MKStartupThreads.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string NotFound(const std::string& name, const std::string& why)
{
    return "The dll could not be found.: " + name + (why.empty() ? std::string() : " (" + why + ")");
}

// How long the probe may be silent: loading the library, and each question of its version
// export, may take this long (the default; tests set a shorter one).
std::atomic<int> probeMilliseconds{kLibraryProbeMilliseconds};
// How long the main thread looks for the answer of a probe started ahead before it waits asleep.
constexpr int kProbeAwakeMilliseconds = 20;

// The answer of the probing child: a status byte ('v' values follow, 'n' not loadable with the
// loader's reason, 'x' no version export), then zero-terminated texts.
const char* const kVersionKeys[] = {"CompanyName", "FileVersion", "LegalCopyright", "LegalTrademarks", "ProductName"};

bool WriteAll(int Fd, const std::string& Data)
{
    const char* p = Data.data();
    std::size_t n = Data.size();
    while (n > 0) {
        const ssize_t w = ::write(Fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// A fault in the library ends the probing process by its signal, whatever handlers it runs with (a
// memory checker's or a sanitizer's would turn it into an exit code).
void DefaultFaultSignals()
{
    for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP})
        ::signal(fault, SIG_DFL);
}

[[noreturn]] void ProbeChild(int Fd, const std::string& Path)
{
    // Each part of the answer is written as soon as it is known: the status once the library is
    // loaded, then each value as its export gives it, so that the program's time limit is one
    // of each step.
    ::dlerror();
    void* library = ::dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        WriteAll(Fd, std::string("n") + (why ? why : "cannot be loaded") + '\0');
    } else {
        auto getValue = reinterpret_cast<TPyloraGetVersionValue>(::dlsym(library, kVersionExportName));
        if (!getValue) {
            WriteAll(Fd, "x");
        } else if (WriteAll(Fd, "v")) {
            for (const char* key : kVersionKeys) {
                const char* value = getValue(key);
                // A value the library lacks is a lone 0x01 byte, so that '' stays a value.
                std::string part = value ? std::string(value) : std::string("\x01");
                part += '\0';
                if (!WriteAll(Fd, part)) break;
            }
        }
    }
    // No destructors, no exit handlers, no unloading: in a copy of the program they are the
    // program's, and the library's own may be what is damaged.
    ::_exit(0);
}

std::string ChildEnd(int Status)
{
    if (WIFSIGNALED(Status)) {
        const char* name = ::strsignal(WTERMSIG(Status));
        return "signal " + std::to_string(WTERMSIG(Status)) + (name ? std::string(", ") + name : std::string());
    }
    if (WIFEXITED(Status)) return "exit code " + std::to_string(WEXITSTATUS(Status));
    return "status " + std::to_string(Status);
}

} // namespace

bool IsCompleteProbeAnswer(const std::string& Answer)
{
    if (Answer.empty()) return false;
    std::size_t texts = 0;
    for (std::size_t i = 1; i < Answer.size(); ++i)
        if (Answer[i] == '\0') ++texts;
    const bool ended = Answer.size() == 1 || Answer.back() == '\0';
    switch (Answer[0]) {
    case 'v':
        return ended && texts == std::size(kVersionKeys);
    case 'n':
        return ended && texts == 1;
    case 'x':
        return Answer.size() == 1;
    default:
        return false;
    }
}

std::string ProbeVerdict(const std::string& Path, int Status, const std::string& Answer)
{
    // A signal ended the child while it loaded the library or asked it: the library is damaged.
    // A child that ended by itself is judged by what it answered, whatever its exit code (a tool
    // the program runs under, a memory checker, may give its own).
    if (WIFSIGNALED(Status))
        throw EDllDamagedError("The library " + Path + " is damaged: loading it and reading its version ended with " +
                               ChildEnd(Status) + ".");
    if (!IsCompleteProbeAnswer(Answer))
        throw EDllWindowsError("The library " + Path + " could not be examined: the process that read its version " +
                               "ended with " + ChildEnd(Status) + " before it answered.");
    return Answer;
}

namespace {

// A child that loads the library and asks its version export, with the pipe of its answer.
struct TProbe {
    std::string Path;
    int Fd = -1;
    pid_t Pid = -1;
};

// Starts the child for the library at Path; EDllWindowsError when it cannot be started.
TProbe StartProbe(const std::string& Path)
{
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw EDllWindowsError("The library " + Path + " cannot be examined: " + std::strerror(errno), errno);
    // The program's helper runs the probe where there is one; else (a program without it) a
    // copy of this process does.
    const pid_t pid = StartLibraryProcess("probe", Path, fds[1], fds[0], &ServeLibraryProbe);
    const int err = pid < 0 ? static_cast<int>(-pid) : 0;
    if (err != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw EDllWindowsError("The library " + Path + " cannot be examined: " + std::strerror(err), err);
    }
    ::close(fds[1]);
    return TProbe{Path, fds[0], pid};
}

// What the probe had not answered when it fell silent, from the part of its answer it gave.
std::string SilentStep(const std::string& Answer)
{
    if (Answer.empty()) return "loading it did not end";
    std::size_t texts = 0;
    for (std::size_t i = 1; i < Answer.size(); ++i)
        if (Answer[i] == '\0') ++texts;
    const std::string key = Answer[0] == 'v' && texts < std::size(kVersionKeys) ? kVersionKeys[texts] : "";
    return "it did not answer its version export" + (key.empty() ? std::string() : " for \"" + key + "\"");
}

std::string DurationText(int Milliseconds)
{
    if (Milliseconds % 1000 == 0) return std::to_string(Milliseconds / 1000) + " seconds";
    return std::to_string(Milliseconds) + " milliseconds";
}

// Reads what Fd holds now without waiting; false at its end or an error.
bool ReadWaiting(int Fd, std::string& Answer)
{
    for (;;) {
        pollfd ready{Fd, POLLIN, 0};
        const int n = ::poll(&ready, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        char buffer[4096];
        const ssize_t r = ::read(Fd, buffer, sizeof buffer);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        Answer.append(buffer, static_cast<std::size_t>(r));
        if (Answer.size() > (1u << 20)) return false; // no version answer is that long
    }
}

// The answer of a started child, or EDllWindowsError naming the damage. The child may be silent
// for the time limit at each step (loading the library, each value of its version export): a
// slow library that answers is not damaged, only one that stays silent for a whole step is.
// BeforeReap is called once the answer is complete (or given up), before the child is waited for.
std::string FinishProbe(const TProbe& Probe, const std::function<void()>& BeforeReap = {})
{
    const std::string& Path = Probe.Path;
    const int limit = probeMilliseconds;
    std::string answer;
    bool timedOut = false;
    for (;;) {
        pollfd ready{Probe.Fd, POLLIN, 0};
        const int n = ::poll(&ready, 1, limit);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {
            timedOut = true;
            break;
        }
        char buffer[4096];
        const ssize_t r = ::read(Probe.Fd, buffer, sizeof buffer);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(r));
        if (answer.size() > (1u << 20)) break; // no version answer is that long
    }
    // A child that stopped answering is ended; one that answers more than a version answer holds
    // finds the pipe closed.
    if (timedOut)
        ::kill(Probe.Pid, SIGKILL);
    else
        ::close(Probe.Fd);
    if (BeforeReap) BeforeReap();
    int status = 0;
    while (::waitpid(Probe.Pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        // What it wrote as the limit passed is its answer all the same.
        (void)ReadWaiting(Probe.Fd, answer);
        ::close(Probe.Fd);
        if (IsCompleteProbeAnswer(answer)) return answer;
        throw EDllDamagedError("The library " + Path + " is damaged: " + SilentStep(answer) + " within " +
                               DurationText(limit) + ".");
    }
    return ProbeVerdict(Path, status, answer);
}

// The probe StartLibraryVersionProbe started, until its library is asked for; a probe never
// asked for is ended with the program.
//
// Where the program's helper runs the probe, a thread of its own starts it and waits for its
// answer: starting a process holds its starter until the new process runs, which on a loaded or
// virtual machine can take milliseconds, and the program goes on with its windows meanwhile. A
// probe made by copying this process is started on the main thread, before there is another.
class TStartedProbe {
public:
    TStartedProbe() = default;
    TStartedProbe(const TStartedProbe&) = delete;
    TStartedProbe& operator=(const TStartedProbe&) = delete;
    ~TStartedProbe() { End(); }

    bool IsStarted() const { return Probe.Pid > 0 || running_; }

    // The copy of this process, started here.
    void StartHere(const std::string& Path) { Probe = StartProbe(Path); }

    // The helper, started and asked on a thread; false when there is no thread for it.
    bool StartOnThread(const std::string& Path)
    {
        path_ = Path;
        spawned_ = false;
        ending_ = false;
        pid_ = -1;
        answer_.clear();
        failure_ = nullptr;
        running_ = StartThreadBeside(thread_, &TStartedProbe::Run, this);
        return running_;
    }

    // Whether the started probe is that of the library at Path.
    bool Holds(const std::string& Path) const { return IsStarted() && (running_ ? path_ : Probe.Path) == Path; }

    // The answer of the started probe (that of the library at Path), or its error; the probe is
    // then no longer started.
    std::string Take(const std::string& Path)
    {
        if (!running_) {
            const TProbe probe = Probe;
            Probe = TProbe{};
            return FinishProbe(probe);
        }
        Join();
        if (!spawned_) return FinishProbe(StartProbe(Path)); // as asked afresh: its reason told
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        return std::exchange(answer_, std::string());
    }

private:
    static void* Run(void* Self)
    {
        auto& self = *static_cast<TStartedProbe*>(Self);
        try {
            const TProbe probe = StartProbe(self.path_);
            {
                const std::lock_guard<std::mutex> lock(self.mutex_);
                self.spawned_ = true;
                self.pid_ = probe.Pid;
                if (self.ending_) ::kill(probe.Pid, SIGKILL);
            }
            // Once the child is waited for its number may be another process's: it is no longer
            // there to be ended.
            self.answer_ = FinishProbe(probe, [&self] {
                const std::lock_guard<std::mutex> lock(self.mutex_);
                self.pid_ = -1;
            });
        } catch (...) {
            self.failure_ = std::current_exception();
        }
        return nullptr;
    }

    // Waits for the thread, which has mostly answered by now.
    void Join()
    {
        running_ = false;
        JoinAwake(thread_, std::chrono::milliseconds(kProbeAwakeMilliseconds));
    }

    void End()
    {
        if (running_) {
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                ending_ = true;
                if (pid_ > 0) ::kill(pid_, SIGKILL);
            }
            running_ = false;
            ::pthread_join(thread_, nullptr);
            return;
        }
        if (Probe.Pid <= 0) return;
        ::close(Probe.Fd);
        ::kill(Probe.Pid, SIGKILL);
        int status = 0;
        while (::waitpid(Probe.Pid, &status, 0) < 0 && errno == EINTR) {
        }
    }

    TProbe Probe;
    // The probe on a thread: what the thread was given, what it answered.
    std::string path_;
    pthread_t thread_{};
    bool running_ = false; // started and not yet joined
    std::mutex mutex_;
    bool spawned_ = false;
    bool ending_ = false;
    pid_t pid_ = -1;
    std::string answer_;
    std::exception_ptr failure_;
};

TStartedProbe& StartedProbe()
{
    static TStartedProbe started;
    return started;
}

// The answers of libraries read before, with the file each was read from: the program asks its
// kernel's version at its start and again for the files it writes, and a library that takes its
// time to answer is not asked twice. A library file replaced since is read again; a failure is
// never kept.
struct TKeptAnswer {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    timespec Changed{};
    std::string Answer;
    bool Holds(const struct stat& St) const
    {
        return Device == St.st_dev && Inode == St.st_ino && Size == St.st_size &&
               Modified.tv_sec == St.st_mtim.tv_sec && Modified.tv_nsec == St.st_mtim.tv_nsec &&
               Changed.tv_sec == St.st_ctim.tv_sec && Changed.tv_nsec == St.st_ctim.tv_nsec;
    }
};
std::mutex keptMutex;
std::map<std::string, TKeptAnswer> keptAnswers;

// Loads the library in a child process of its own and asks its version export there: a damaged
// library (a truncated file that faults while it is mapped, an export that crashes or hangs) ends
// or stops that child only. The child's answer, or EDllWindowsError naming the damage. A child
// started ahead for the same library gives its answer; else one kept for the same file does.
std::string ProbeLibrary(const std::string& Path, const struct stat& St)
{
    TStartedProbe& started = StartedProbe();
    std::string answer;
    if (started.Holds(Path)) {
        answer = started.Take(Path);
    } else {
        {
            const std::lock_guard<std::mutex> lock(keptMutex);
            const auto kept = keptAnswers.find(Path);
            if (kept != keptAnswers.end() && kept->second.Holds(St)) return kept->second.Answer;
        }
        answer = FinishProbe(StartProbe(Path));
    }
    // What the library itself says is kept; that it cannot be loaded may change with its
    // surroundings.
    if (answer[0] == 'v' || answer[0] == 'x') {
        const std::lock_guard<std::mutex> lock(keptMutex);
        keptAnswers[Path] = TKeptAnswer{St.st_dev, St.st_ino, St.st_size, St.st_mtim, St.st_ctim, answer};
    }
    return answer;
}

std::vector<std::string> SplitAnswer(const std::string& Answer)
{
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 1; i < Answer.size(); ++i) {
        if (Answer[i] == '\0') {
            parts.push_back(part);
            part.clear();
        } else {
            part += Answer[i];
        }
    }
    return parts;
}

} // namespace

std::string GetKernelStatusText(int Code)
{
    switch (Code) {
    case 0:
        return "No errors found.";
    case 2:
        return "User has aborted the dll.";
    case 3:
        return "The input XML has the wrong format.";
    case 4:
        return "The data in the input XML is incorrect.";
    case 5:
        return "The dll is halted, the error is handled.";
    case 6:
        return "The dll is halted, the error is NOT handled.";
    case 7:
        return "The provided handle is invalid.";
    case 8:
        return "The output buffer is too small.";
    case 9:
        return "The results could not be read.";
    case 10:
        return "The results could not be copied from string to PChar.";
    default:
        return "Unknown Error";
    }
}

void GetKernelStatusText(int Code, std::string& Text)
{
    Text = GetKernelStatusText(Code);
}

void ReadDllVersionInfo(const std::string& DllName, std::string& FileName, std::string& CompanyName,
                        std::string& FileVersion, std::string& LegalCopyright, std::string& LegalTrademarks,
                        std::string& ProductName)
{
    const std::filesystem::path path(DllName);
    if (DllName.empty() || !path.is_absolute()) throw EDllGeneralError(NotFound(DllName, "no absolute path"));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        throw EDllGeneralError(
            NotFound(DllName, err == ENOENT ? std::string() : std::system_category().message(err)));
    }
    if (!S_ISREG(st.st_mode)) throw EDllGeneralError(NotFound(DllName, "not a file"));

    const std::string answer = ProbeLibrary(path.string(), st);
    if (answer[0] == 'n') {
        // The system's reason begins with the path itself: the message names it once.
        const auto parts = SplitAnswer(answer);
        std::string why = parts.empty() || parts[0].empty() ? std::string("cannot be loaded") : parts[0];
        if (why.rfind(path.string() + ": ", 0) == 0) why.erase(0, path.string().size() + 2);
        throw EDllGeneralError(NotFound(DllName, why));
    }

    std::error_code ec;
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, ec);
    FileName = ec ? path.string() : full.string();

    if (answer[0] != 'v')
        throw EDllWindowsError("The library " + FileName + " has no version information (no export " +
                               kVersionExportName + ")");

    const std::vector<std::string> values = SplitAnswer(answer);
    std::string* outputs[] = {&CompanyName, &FileVersion, &LegalCopyright, &LegalTrademarks, &ProductName};
    for (std::size_t i = 0; i < std::size(outputs) && i < values.size(); ++i)
        if (values[i] != "\x01") *outputs[i] = values[i];
}

void StartLibraryVersionProbe(const std::string& DllName)
{
    // Only where ReadDllVersionInfo would probe; else it finds the reason itself when asked.
    const std::filesystem::path path(DllName);
    if (DllName.empty() || !path.is_absolute() || StartedProbe().IsStarted()) return;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (HasLibraryHost(path.string()) && StartedProbe().StartOnThread(path.string())) return;
    try {
        StartedProbe().StartHere(path.string());
    } catch (const EDllWindowsError&) {
        // The probe is made, and its failure told, when the version is asked for.
    }
}

std::string GetDllFileName(const std::string& DllName)
{
    std::string fileName, company, version, copyright, trademarks, product;
    try {
        ReadDllVersionInfo(DllName, fileName, company, version, copyright, trademarks, product);
    } catch (const EDllGeneralError&) {
        return "";
    }
    return fileName;
}

std::string GetDllFileVersion(const std::string& DllName)
{
    std::string fileName, company, version, copyright, trademarks, product;
    try {
        ReadDllVersionInfo(DllName, fileName, company, version, copyright, trademarks, product);
    } catch (const EDllGeneralError&) {
        return "";
    }
    return version;
}

void SetLibraryProbeMilliseconds(int Milliseconds)
{
    probeMilliseconds = Milliseconds > 0 ? Milliseconds : kLibraryProbeMilliseconds;
}

void ServeLibraryProbe(int Fd, const std::string& Path)
{
    DefaultFaultSignals();
    ProbeChild(Fd, Path);
}
