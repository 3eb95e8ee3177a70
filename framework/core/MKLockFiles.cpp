/*
 * Opens or creates files for flock, and tests by a brief lock attempt whether one is held.
 */
#include "MKLockFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenLockFile(const std::filesystem::path& Path, int Mode)
{
    // The file may appear or vanish between two opens; each such race starts over, eight tries at
    // most.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(Path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) return fd;
        if (errno == ENOENT) {
            fd = ::open(Path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, Mode);
            // The umask cuts the mode given to open; fchmod sets it in full.
            if (fd >= 0) {
                (void)::fchmod(fd, static_cast<mode_t>(Mode));
                return fd;
            }
            if (errno == EEXIST) continue;
            return -1;
        }
        if (errno != EACCES && errno != EPERM && errno != EROFS) return -1;
        const int denied = errno;
        // flock works on a read-only descriptor too.
        fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) return fd;
        if (errno == ENOENT) continue;
        errno = denied;
        return -1;
    }
    errno = EAGAIN;
    return -1;
}

bool IsFileLockHeld(const std::filesystem::path& Path)
{
    std::error_code ec;
    if (!std::filesystem::exists(Path, ec)) return false;
    const int fd = ::open(Path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return true;
    // A fresh open locks separately, so a lock held elsewhere in this process counts as well.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!locked) ::flock(fd, LOCK_UN);
    ::close(fd);
    return locked;
}
