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
