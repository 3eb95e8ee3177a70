#include "MKLibraryHost.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MKFileUtils.h"

extern char** environ;

const char* const kLibraryHostFileName = "pylora-library-host";

namespace {

constexpr int kHostFd = 3;

bool IsExecutableFile(const std::filesystem::path& Path)
{
    struct stat st {};
    return ::stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(Path.c_str(), X_OK) == 0;
}

// The helper for the library at LibraryPath; '' when there is none.
std::string FindLibraryHost(const std::string& LibraryPath)
{
    const std::filesystem::path own = GetProgramFolder() / kLibraryHostFileName;
    if (IsExecutableFile(own)) return own.string();
    const std::filesystem::path library(LibraryPath);
    if (library.is_absolute()) {
        const std::filesystem::path beside = library.parent_path() / kLibraryHostFileName;
        if (IsExecutableFile(beside)) return beside.string();
    }
    return {};
}

// Host started in Mode with ChildFd as its descriptor 3; the pid or -errno.
pid_t SpawnLibraryHost(const std::string& Host, const char* Mode, const std::string& LibraryPath, int ChildFd)
{
    // The descriptor becomes the child's 3 by a dup2, which clears its close-on-exec flag; one
    // that is 3 already is moved first (a dup2 onto itself would keep the flag).
    int fd = ChildFd;
    int moved = -1;
    if (fd == kHostFd) {
        moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kHostFd + 1);
        if (moved < 0) return -errno;
        fd = moved;
    }
    const std::string parent = std::to_string(::getpid());
    char* argv[] = {const_cast<char*>(Host.c_str()), const_cast<char*>(Mode), const_cast<char*>(parent.c_str()),
                    const_cast<char*>(LibraryPath.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    int err = ::posix_spawn_file_actions_init(&actions);
    if (err == 0) {
        err = ::posix_spawnattr_init(&attributes);
        if (err != 0) ::posix_spawn_file_actions_destroy(&actions);
    }
    if (err != 0) {
        if (moved >= 0) ::close(moved);
        return -err;
    }
    sigset_t mask;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    ::sigaddset(&mask, SIGINT);
    pid_t pid = -1;
    err = ::posix_spawn_file_actions_adddup2(&actions, fd, kHostFd);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The helper gets its standard streams and the program's descriptor, nothing else the
    // program holds open without close-on-exec.
    if (err == 0) err = ::posix_spawn_file_actions_addclosefrom_np(&actions, kHostFd + 1);
#endif
    if (err == 0) err = ::posix_spawnattr_setsigmask(&attributes, &mask);
    if (err == 0) err = ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    if (err == 0) err = ::posix_spawn(&pid, Host.c_str(), &actions, &attributes, argv, environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (moved >= 0) ::close(moved);
    return err == 0 ? pid : -err;
}

} // namespace

bool HasLibraryHost(const std::string& LibraryPath)
{
    return !FindLibraryHost(LibraryPath).empty();
}

pid_t StartLibraryProcess(const char* Mode, const std::string& LibraryPath, int ChildFd, int ParentFd,
                          TLibraryProcessBody Copy)
{
    const std::string host = FindLibraryHost(LibraryPath);
    if (!host.empty()) return SpawnLibraryHost(host, Mode, LibraryPath, ChildFd);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return -errno;
    if (pid == 0) {
        ::close(ParentFd);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::signal(SIGINT, SIG_IGN);
        if (::getppid() != parent) ::_exit(0);
        Copy(ChildFd, LibraryPath);
        ::_exit(0);
    }
    return pid;
}

int AttachLibraryHost(int Argc, char** Argv)
{
    if (Argc != 4) return -1;
    char* end = nullptr;
    errno = 0;
    const long parent = std::strtol(Argv[2], &end, 10);
    if (errno != 0 || end == Argv[2] || *end != '\0' || parent <= 1) return -1;
    if (::fcntl(kHostFd, F_GETFD) < 0) return -1;
    // An interrupt is the program's: it reached this process blocked, and is ignored before it
    // is let through.
    ::signal(SIGINT, SIG_IGN);
    sigset_t interrupt;
    ::sigemptyset(&interrupt);
    ::sigaddset(&interrupt, SIGINT);
    ::pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
    // The helper does not outlive the program; a program that ended before this was said leaves
    // it with another parent.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != static_cast<pid_t>(parent)) ::_exit(0);
    ::fcntl(kHostFd, F_SETFD, FD_CLOEXEC);
    return kHostFd;
}
