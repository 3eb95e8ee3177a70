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

#include "MKBatchLog.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNameLimit = NAME_MAX;

std::string Hex(std::size_t Value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i, Value >>= 4)
        text.insert(text.begin(), digits[Value & 15]);
    return text;
}

} // namespace

TKProjectLock::~TKProjectLock()
{
    Release();
}

std::string TKProjectLock::LockFileName(const std::string& ProjectFile)
{
    const fs::path project = fs::absolute(ProjectFile).lexically_normal();
    std::string name = "." + project.filename().string() + ".lock";
    if (name.size() > kNameLimit) {
        // A name at the folder's limit: a shorter one of its own, the same for every run.
        const std::string tail = "." + Hex(std::hash<std::string>{}(project.filename().string())) + ".lock";
        name = project.filename().string().substr(0, kNameLimit - tail.size() - 1);
        name = "." + name + tail;
    }
    return (project.parent_path() / name).string();
}

bool TKProjectLock::Acquire(const std::string& ProjectFile)
{
    Release();
    message_.clear();
    const std::string path = LockFileName(ProjectFile);
    const std::string project = TKBatchLog::EscapeName(fs::path(ProjectFile).filename().string());
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            message_ = "The project " + project + " cannot be locked for its calculation (" + path +
                       "): " + std::strerror(errno) + ".";
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) {
                message_ = "The project " + project +
                           " is being calculated by another run; it is not calculated now.";
            } else {
                message_ = "The project " + project + " cannot be locked for its calculation (" + path +
                           "): " + std::strerror(err) + ".";
            }
            return false;
        }
        // The holder before us may have removed the file just before giving up its lock: the lock
        // counts only on the file that stands under the name now.
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            fd_ = fd;
            path_ = path;
            return true;
        }
        ::close(fd);
    }
    message_ = "The project " + project + " cannot be locked for its calculation: its lock file " + path +
               " keeps changing.";
    return false;
}

void TKProjectLock::Release() noexcept
{
    if (fd_ < 0) return;
    // Removed while still held: a run that opens the name after this makes a new file.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}
