// One run per project at a time. A calculation (a batch run's file, the desktop's Calculate) holds
// the lock of its project from before it touches the project's results until it has written them
// all: a second run of the same project, in this program or another copy of it, finds the project
// busy and leaves it alone.
//
//   TKProjectLock lock;
//   if (!lock.Acquire("/data/site/BearingPiles.pli")) ... lock.BusyMessage() ...
//   ... the run ...
//   // the destructor (or Release) gives the project free again
//
// The lock is an flock(2) on a hidden file beside the project (".BearingPiles.pli.lock"). The
// system drops it when its holder ends, however it ends, so a killed run never keeps a project
// locked; the file itself is removed when the lock is given up (a killed run's file is taken over
// by the next run).
#pragma once

#include <string>

class TKProjectLock {
public:
    TKProjectLock() = default;
    ~TKProjectLock();
    TKProjectLock(const TKProjectLock&) = delete;
    TKProjectLock& operator=(const TKProjectLock&) = delete;

    // Takes the lock of the project ProjectFile without waiting. False when another run holds it
    // (BusyMessage says so) or when the lock file cannot be made (BusyMessage gives the system's
    // reason); the project must not be calculated then.
    bool Acquire(const std::string& ProjectFile);
    void Release() noexcept;
    bool Held() const { return fd_ >= 0; }
    const std::string& BusyMessage() const { return message_; }

    // The lock file of a project (in its folder; a name that would not fit the folder's name
    // limit is shortened).
    static std::string LockFileName(const std::string& ProjectFile);

private:
    int fd_ = -1;
    std::string path_;
    std::string message_;
};
