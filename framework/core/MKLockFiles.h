// The lock files: a hidden file beside what it guards, held with flock(2) while its holder works.
//
//   const int fd = OpenLockFile(".~Site.pli.lock");   // then flock(fd, LOCK_EX | LOCK_NB)
#pragma once

#include <filesystem>

// Opens the lock file Path, made when missing (never through a link), for an flock; a file this
// user may not write (another user's) is opened for reading, which is all a lock needs. A file it
// makes gets Mode whatever the umask. The descriptor, or -1 with errno set.
int OpenLockFile(const std::filesystem::path& Path, int Mode = 0644);

// Whether another holder has an flock on the existing file Path; a file that cannot be opened for
// writing counts as locked, a missing one does not.
bool IsFileLockHeld(const std::filesystem::path& Path);
