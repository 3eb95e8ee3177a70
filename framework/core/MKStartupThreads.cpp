#include "MKStartupThreads.h"

#include <cerrno>

#include <sched.h>

bool StartThreadBeside(pthread_t& Thread, void* (*Body)(void*), void* Argument)
{
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) == 0) {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        const int here = ::sched_getcpu();
        bool started = false;
        if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && here >= 0 && here < CPU_SETSIZE &&
            CPU_ISSET(here, &allowed) && CPU_COUNT(&allowed) > 1) {
            CPU_CLR(here, &allowed);
            started = ::pthread_attr_setaffinity_np(&attributes, sizeof allowed, &allowed) == 0 &&
                      ::pthread_create(&Thread, &attributes, Body, Argument) == 0;
        }
        ::pthread_attr_destroy(&attributes);
        if (started) return true;
    }
    return ::pthread_create(&Thread, nullptr, Body, Argument) == 0;
}

void JoinAwake(pthread_t Thread, std::chrono::milliseconds AwakeFor)
{
    const auto until = std::chrono::steady_clock::now() + AwakeFor;
    while (::pthread_tryjoin_np(Thread, nullptr) == EBUSY) {
        if (std::chrono::steady_clock::now() >= until) {
            ::pthread_join(Thread, nullptr);
            return;
        }
        ::sched_yield();
    }
}
