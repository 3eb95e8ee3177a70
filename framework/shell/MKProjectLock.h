// One run or save per project at a time. A calculation (a batch run's file, the desktop's
// Calculate) holds the lock of its project from before it touches the project's results until it
// has written them all, and a save holds it while it replaces the project's files: a second run
// or save of the same project, in this program or another copy of it, finds the project busy and
// leaves its files alone.
//
//   TKProjectLock lock;
//   if (!lock.Acquire("/data/site/BearingPiles.pli")) ... lock.BusyMessage() ...
//   ... the run ...
//   // the destructor (or Release) gives the project free again
//
// The lock is an flock(2) on a hidden file beside the project (".BearingPiles.pli.lock", named
// from the project's results: "A.PLI" and "A.pli" have one), not the file itself. The system drops it when its holder ends, however it ends, so a killed run never
// keeps a project locked: the file it leaves is taken over by the next run, whoever made it (a
// file another user made is locked through a read-only descriptor). The file is removed when the
// lock is given up.
//
// Within one process a holder may name its owner: a second Acquire for a save by the same owner
// (a batch run that saves the project it calculates) shares the lock; a second calculation, by
// the same owner too, and any other holder in this process or another find the project busy.
#pragma once

#include <string>

#include "MKException.h"

// A save refused because another program saves or calculates the project now.
PYLORA_EXCEPTION(EProjectLockError, Exception);

enum class TKLockPurpose { Calculation, Save };

class TKProjectLock {
public:
    TKProjectLock() = default;
    ~TKProjectLock();
    TKProjectLock(const TKProjectLock&) = delete;
    TKProjectLock& operator=(const TKProjectLock&) = delete;

    // Takes the lock of the project ProjectFile without waiting. False when another holder has it
    // (BusyMessage says so, in the words of Purpose) or when the lock file can be neither made nor
    // opened (BusyMessage gives the system's reason); the project must not be calculated or saved
    // then.
    bool Acquire(const std::string& ProjectFile, TKLockPurpose Purpose = TKLockPurpose::Calculation,
                 const void* Owner = nullptr);
    void Release() noexcept;
    bool Held() const { return fd_ >= 0 || shared_; }
    const std::string& BusyMessage() const { return message_; }

    // The lock file of a project (in its folder; a name that would not fit the folder's name
    // limit is shortened).
    static std::string LockFileName(const std::string& ProjectFile);

private:
    int fd_ = -1;
    bool shared_ = false; // a second hold of the owner's lock
    unsigned long long device_ = 0, inode_ = 0;
    std::string path_;
    std::string message_;
};
