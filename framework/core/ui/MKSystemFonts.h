// The system's fonts, made known on a thread of their own while the program's data and first
// windows are made: the system's font configuration (many small files, read once per process)
// from the start, then the application's font database from it, once the application exists.
//
// A second reader would read the whole configuration again. Windows made meanwhile therefore
// measure no text until WaitForSystemFonts() has returned: the window that is about to measure or
// draw its first text calls it (the splash screen before it is shown, the main window before its
// status line, whose making measures the font). Without a warm-up running it returns at once.
#pragma once

#include <condition_variable>
#include <mutex>

#include <pthread.h>

#include "MKStartupThreads.h"

class TKSystemFontsWarmUp {
public:
    // Starts the thread; without one the fonts are read where they are first needed. One
    // warm-up at a time per process.
    TKSystemFontsWarmUp();
    ~TKSystemFontsWarmUp();
    TKSystemFontsWarmUp(const TKSystemFontsWarmUp&) = delete;
    TKSystemFontsWarmUp& operator=(const TKSystemFontsWarmUp&) = delete;

    // While a scope lives the application exists: the thread may fill its font database. The
    // scope ends before the application does and waits for the thread.
    class TApplicationScope {
    public:
        explicit TApplicationScope(TKSystemFontsWarmUp& WarmUp);
        ~TApplicationScope();
        TApplicationScope(const TApplicationScope&) = delete;
        TApplicationScope& operator=(const TApplicationScope&) = delete;

    private:
        TKSystemFontsWarmUp& warmUp_;
    };

    // Until the system's font configuration has been read.
    void WaitForConfiguration();

    // Waits for the thread (once); it fills no database after this.
    void Finish();

private:
    void Decide(bool Application);
    void Run();
    static void* Start(void* WarmUp);

    std::mutex mutex_;
    std::condition_variable changed_;
    bool configured_ = false;
    bool decided_ = false;
    bool application_ = false;
    TKStartedThread thread_;
};

// Until the running warm-up, if any, has read the system's font configuration.
void WaitForSystemFonts();
