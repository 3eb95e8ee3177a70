#include "MKStartupThreads.h"

#include <atomic>
#include <chrono>
#include <thread>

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
