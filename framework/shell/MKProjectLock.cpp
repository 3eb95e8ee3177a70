#include "MKProjectLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "MKBatchLog.h"
#include "MKLockFiles.h"
#include "MKProjectFiles.h"

namespace fs = std::filesystem;


TKProjectLock::~TKProjectLock()
{
    Release();
}

std::string TKProjectLock::LockFileName(const std::string& ProjectFile)
{
    // The lock of the project's results: inputs that share them share it.
    return TKProjectFiles(fs::absolute(ProjectFile).lexically_normal()).Lock().string();
}

namespace {

// The locks this process holds, by their file: who holds each and how often.
struct THeldLock {
    unsigned long long Device = 0, Inode = 0;
    const void* Owner = nullptr;
    int Shares = 0;
};
std::vector<THeldLock> heldLocks;

THeldLock* HeldHere(const std::string& Path)
{
    struct stat st {};
    if (::stat(Path.c_str(), &st) != 0) return nullptr;
    for (THeldLock& h : heldLocks)
        if (h.Device == st.st_dev && h.Inode == st.st_ino) return &h;
    return nullptr;
}

std::string BusyText(const std::string& Project, TKLockPurpose Purpose)
{
    if (Purpose == TKLockPurpose::Save)
        return "The project " + Project +
               " is being saved or calculated by another program; it is not saved now. Save it again when "
               "the other program is done.";
    return "The project " + Project + " is being calculated by another run; it is not calculated now.";
}

std::string FailureText(const std::string& Project, const std::string& Path, TKLockPurpose Purpose, int Err)
{
    return "The project " + Project + " cannot be locked for its " +
           (Purpose == TKLockPurpose::Save ? "saving" : "calculation") + " (" + Path + "): " + std::strerror(Err) +
           ".";
}

} // namespace

bool TKProjectLock::Acquire(const std::string& ProjectFile, TKLockPurpose Purpose, const void* Owner)
{
    Release();
    message_.clear();
    const std::string path = LockFileName(ProjectFile);
    const std::string project = TKBatchLog::EscapeName(fs::path(ProjectFile).filename().string());
    if (THeldLock* held = HeldHere(path)) {
        // Only a save shares its owner's lock: a second calculation of the project, by the
        // same owner too, would calculate it inside the first.
        if (Owner == nullptr || held->Owner != Owner || Purpose != TKLockPurpose::Save) {
            message_ = BusyText(project, Purpose);
            return false;
        }
        ++held->Shares;
        shared_ = true;
        device_ = held->Device;
        inode_ = held->Inode;
        return true;
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = OpenLockFile(path);
        if (fd < 0) {
            message_ = FailureText(project, path, Purpose, errno);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            message_ = err == EWOULDBLOCK ? BusyText(project, Purpose) : FailureText(project, path, Purpose, err);
            return false;
        }
        // The holder before us may have removed the file just before giving up its lock: the lock
        // counts only on the file that stands under the name now.
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            fd_ = fd;
            path_ = path;
            device_ = held.st_dev;
            inode_ = held.st_ino;
            heldLocks.push_back({device_, inode_, Owner, 0});
            return true;
        }
        ::close(fd);
    }
    message_ = "The project " + project + " cannot be locked for its " +
               (Purpose == TKLockPurpose::Save ? "saving" : "calculation") + ": its lock file " + path +
               " keeps changing.";
    return false;
}

void TKProjectLock::Release() noexcept
{
    if (shared_) {
        for (THeldLock& h : heldLocks)
            if (h.Device == device_ && h.Inode == inode_ && h.Shares > 0) --h.Shares;
        shared_ = false;
        return;
    }
    if (fd_ < 0) return;
    std::erase_if(heldLocks, [&](const THeldLock& h) { return h.Device == device_ && h.Inode == inode_; });
    // Removed while still held: a run that opens the name after this makes a new file. A file
    // another user made may stay; it binds no one.
    RemoveFile(path_);
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}
