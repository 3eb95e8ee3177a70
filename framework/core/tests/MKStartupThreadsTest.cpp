#include "MKStartupThreads.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include <sched.h>

#include "PyloraTest.h"

namespace {

struct Seen {
    cpu_set_t Allowed;
    bool Read = false;
    std::atomic<bool> Go{false};
};

void* Record(void* Argument)
{
    auto& seen = *static_cast<Seen*>(Argument);
    CPU_ZERO(&seen.Allowed);
    seen.Read = ::pthread_getaffinity_np(::pthread_self(), sizeof seen.Allowed, &seen.Allowed) == 0;
    while (!seen.Go.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return nullptr;
}

// Runs on the one processor given for the scope, then on the ones it had.
class OneProcessor {
public:
    explicit OneProcessor(int Cpu)
    {
        CPU_ZERO(&before_);
        ::sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(Cpu, &one);
        ::sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { ::sched_setaffinity(0, sizeof before_, &before_); }

private:
    cpu_set_t before_;
};

} // namespace

TEST(StartupThreads, AThreadBesideStartsOffTheCallersProcessorAndIsJoined)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    {
        // The thread keeps the caller's other processors; it is joined though it ends late.
        Seen seen;
        pthread_t thread{};
        ASSERT_TRUE(StartThreadBeside(thread, &Record, &seen));
        std::thread later([&seen] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            seen.Go = true;
        });
        JoinAwake(thread, std::chrono::milliseconds(5));
        later.join();
        ASSERT_TRUE(seen.Read);
        // One processor fewer, the one the caller ran on as it started the thread.
        if (CPU_COUNT(&allowed) > 1) {
            EXPECT_EQ(CPU_COUNT(&seen.Allowed), CPU_COUNT(&allowed) - 1);
            cpu_set_t both;
            CPU_AND(&both, &seen.Allowed, &allowed);
            EXPECT_TRUE(CPU_EQUAL(&both, &seen.Allowed));
        }
    }
    {
        // A caller with one processor starts its thread there.
        const int here = ::sched_getcpu();
        ASSERT_GE(here, 0);
        const OneProcessor one(here);
        Seen seen;
        seen.Go = true;
        pthread_t thread{};
        ASSERT_TRUE(StartThreadBeside(thread, &Record, &seen));
        JoinAwake(thread, std::chrono::milliseconds(20));
        ASSERT_TRUE(seen.Read);
        EXPECT_EQ(CPU_COUNT(&seen.Allowed), 1);
        EXPECT_TRUE(CPU_ISSET(here, &seen.Allowed));
    }
}

namespace {

// The resident and the whole size, in kB, of the test program's own code mappings, from the
// system's account of this process's memory.
std::pair<long, long> ProgramCodeResidence()
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool ours = false;
    long rss = 0, size = 0;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.back() != ':') {
            // A mapping's line: range, permissions, offset, device, inode, path.
            std::string perms, offset, device, inode, path;
            fields >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, path);
            ours = path == self && perms.size() == 4 && perms[2] == 'x';
            continue;
        }
        long kb = 0;
        if (!ours || !(fields >> kb)) continue;
        if (first == "Size:") size += kb;
        if (first == "Rss:") rss += kb;
    }
    return {rss, size};
}

} // namespace

TEST(StartupThreads, TheProgramsPagesAreMappedAheadAndTheThreadIsWaitedFor)
{
    TKProgramPagesAhead pages;
    const bool mapped = pages.Finish();
    EXPECT_EQ(pages.Finish(), mapped); // a second wait finds the thread ended
    if (!mapped) GTEST_SKIP() << "this system cannot map pages ahead";
    const auto [rss, size] = ProgramCodeResidence();
    ASSERT_GT(size, 0);
    // All of the code is resident, not only what the tests ran so far.
    EXPECT_GE(rss, size * 95 / 100) << rss << " of " << size << " kB";
    // Ended without a wait: the end waits.
    { TKProgramPagesAhead unasked; }
}
