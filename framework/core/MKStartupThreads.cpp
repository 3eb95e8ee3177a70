/*
 * Starts helper threads, waits for them by polling before blocking, and uses one to bring the
 * program's code pages into memory early. TKStartedThread owns at most one unjoined thread, with
 * running_ telling whether thread_ still has to be joined. TKProgramPagesAhead sets mapped_ on its
 * thread, so the value is read only after the join in Finish.
 */
#include "MKStartupThreads.h"

#include <cerrno>
#include <cstdint>

#include <link.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif

bool StartThreadBeside(pthread_t& Thread, void* (*Body)(void*), void* Argument)
{
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) == 0) {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        const int here = ::sched_getcpu();
        bool started = false;
        // A lone allowed processor is not cleared, since an empty set leaves the thread nowhere to
        // run. With 0 to 3 allowed and the caller on 2, the thread gets 0, 1 and 3.
        if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && here >= 0 && here < CPU_SETSIZE &&
            CPU_ISSET(here, &allowed) && CPU_COUNT(&allowed) > 1) {
            CPU_CLR(here, &allowed);
            started = ::pthread_attr_setaffinity_np(&attributes, sizeof allowed, &allowed) == 0 &&
                      ::pthread_create(&Thread, &attributes, Body, Argument) == 0;
        }
        ::pthread_attr_destroy(&attributes);
        if (started) return true;
    }
    // Placement is only a preference: when any step above fails, the thread starts with default
    // attributes.
    return ::pthread_create(&Thread, nullptr, Body, Argument) == 0;
}

void JoinAwake(pthread_t Thread, std::chrono::milliseconds AwakeFor)
{
    const auto until = std::chrono::steady_clock::now() + AwakeFor;
    // Only EBUSY means still running; 0 means this call has joined the thread, which must not be
    // joined twice.
    while (::pthread_tryjoin_np(Thread, nullptr) == EBUSY) {
        if (std::chrono::steady_clock::now() >= until) {
            ::pthread_join(Thread, nullptr);
            return;
        }
        ::sched_yield();
    }
}

namespace {

// The program's own code segments, mapped.
int MapProgramSegments(struct dl_phdr_info* Info, std::size_t, void* Mapped)
{
    // The first object is the program itself.
    bool& all = *static_cast<bool*>(Mapped);
    const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    for (int i = 0; i < Info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = Info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X) || segment.p_memsz == 0) continue;
        // madvise needs a page-aligned start, so the range grows outwards to whole pages: with
        // 4096-byte pages, 0x401234 to 0x4025F0 becomes 0x401000 to 0x403000.
        const std::uintptr_t begin = (Info->dlpi_addr + segment.p_vaddr) & ~(page - 1);
        const std::uintptr_t end = (Info->dlpi_addr + segment.p_vaddr + segment.p_memsz + page - 1) & ~(page - 1);
        if (::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_READ) != 0) all = false;
    }
    return 1; // the program only
}

} // namespace

bool TKStartedThread::Start(void* (*Body)(void*), void* Argument, bool Beside)
{
    // An earlier thread is joined first, because overwriting thread_ would lose its handle.
    Join();
    running_ = Beside ? StartThreadBeside(thread_, Body, Argument)
                      : ::pthread_create(&thread_, nullptr, Body, Argument) == 0;
    return running_;
}

void TKStartedThread::Join()
{
    if (!running_) return;
    // Cleared so that a later Join, as from the destructor after Finish, does nothing.
    running_ = false;
    JoinAwake(thread_, std::chrono::milliseconds(20));
}

TKProgramPagesAhead::TKProgramPagesAhead()
{
    // Where the system places it: on an idle processor it would start only once that processor
    // has woken, after the main thread has taken most of the faults (measured).
    thread_.Start(&TKProgramPagesAhead::Run, this, /*Beside=*/false);
}

TKProgramPagesAhead::~TKProgramPagesAhead()
{
    Finish();
}

void* TKProgramPagesAhead::Run(void* Self)
{
    auto& self = *static_cast<TKProgramPagesAhead*>(Self);
    bool all = true;
    ::dl_iterate_phdr(&MapProgramSegments, &all);
    self.mapped_ = all;
    return nullptr;
}

bool TKProgramPagesAhead::Finish()
{
    thread_.Join();
    return mapped_;
}
