// Threads that work beside the main thread while the program starts (the system's fonts, the
// kernel library's version), and the way the main thread waits for them.
//
// A thread started on the main thread's processor waits there for the main thread's time slice
// while other processors idle, so it is started on another one. A thread that sleeps waits for a
// wake-up as well, which on a loaded or virtual machine takes milliseconds; where the other thread
// has all but done, the main thread looks again for a while before it sleeps.
#pragma once

#include <chrono>

#include <pthread.h>

// Starts Body(Argument) on another processor than the caller's where there is one; false when no
// thread could be started.
bool StartThreadBeside(pthread_t& Thread, void* (*Body)(void*), void* Argument);

// Joins Thread: awake for AwakeFor at most, then asleep.
void JoinAwake(pthread_t Thread, std::chrono::milliseconds AwakeFor);

// A thread that works beside the main thread while the program starts, waited for once.
class TKStartedThread {
public:
    TKStartedThread() = default;
    ~TKStartedThread() { Join(); }
    TKStartedThread(const TKStartedThread&) = delete;
    TKStartedThread& operator=(const TKStartedThread&) = delete;

    // Starts Body(Argument): on another processor than the caller's (StartThreadBeside), or with
    // Beside false where the system places it; false when no thread could be started.
    bool Start(void* (*Body)(void*), void* Argument, bool Beside = true);
    // Waits for the thread's end, awake for 20 ms at most, then asleep; nothing when none runs.
    void Join();
    bool Running() const { return running_; }

private:
    pthread_t thread_{};
    bool running_ = false;
};

// Maps the program's own code into memory on a thread beside the main thread as the program
// starts. The main thread would otherwise take a page fault for every few pages of it that it
// first runs, all over a code segment of megabytes; the system's libraries are left to their own
// faults. The end waits for the thread. Where the system cannot map pages ahead (before Linux
// 5.14) nothing is mapped.
class TKProgramPagesAhead {
public:
    TKProgramPagesAhead();
    ~TKProgramPagesAhead();
    TKProgramPagesAhead(const TKProgramPagesAhead&) = delete;
    TKProgramPagesAhead& operator=(const TKProgramPagesAhead&) = delete;

    // Waits for the thread: whether every segment was mapped.
    bool Finish();

private:
    static void* Run(void* Self);
    bool mapped_ = false;
    TKStartedThread thread_; // last: it ends first
};
