/*
 * Puts a whole file in place in one step: the bytes go to a uniquely named neighbour of the
 * target, are flushed to disk, and a rename then swaps them in. Both public functions get their
 * file from one helper around mkstemps. Failures surface as EReportFileError carrying the system's
 * reason.
 */
#include "MKAtomicFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pylora {

namespace {

std::string SystemError()
{
    return std::strerror(errno);
}

// Opens a fresh file "<folder>/<prefix>XXXXXX<extension>" exclusively.
int OpenUnique(const std::filesystem::path& folder, std::string_view prefix, std::string_view extension,
               std::string& name)
{
    // mkstemps needs the six X's directly before the suffix and is told the suffix length, 4 for
    // ".tmp"; it overwrites the X's in templ, which is how the caller learns the name.
    std::string templ = (folder / (std::string(prefix) + "XXXXXX" + std::string(extension))).string();
    const int fd = ::mkstemps(templ.data(), static_cast<int>(extension.size()));
    name = templ;
    return fd;
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    std::filesystem::path folder = target.parent_path();
    // A bare name such as "report.rtf" has an empty parent, so the current folder is used.
    if (folder.empty()) folder = ".";
    std::string temp;
    // A hidden name beside the target: ".<name>.XXXXXX.tmp".
    std::string prefix(1, '.');
    prefix.append(target.filename().string());
    prefix.push_back('.');
    const int fd = OpenUnique(folder, prefix, ".tmp", temp);
    if (fd < 0)
        throw EReportFileError("Cannot create a file in \"" + folder.string() + "\": " + SystemError());
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes at done; a call interrupted by a
    // signal is simply retried.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before the clean-up, since close and unlink may change errno.
            const std::string why = SystemError();
            ::close(fd);
            ::unlink(temp.c_str());
            throw EReportFileError("Cannot write \"" + target.string() + "\": " + why);
        }
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename, so the target's name does not come to point at data still
    // unwritten.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string why = SystemError();
        ::unlink(temp.c_str());
        throw EReportFileError("Cannot write \"" + target.string() + "\": " + why);
    }
    // mkstemps creates the file with mode 0600; an export is an ordinary user document.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), 0666 & ~mask);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string why = SystemError();
        ::unlink(temp.c_str());
        throw EReportFileError("Cannot write \"" + target.string() + "\": " + why);
    }
}

std::filesystem::path MakeTempFile(const std::filesystem::path& folder, std::string_view prefix,
                                   std::string_view extension)
{
    std::string name;
    const int fd = OpenUnique(folder, prefix, extension, name);
    if (fd < 0)
        throw EReportFileError("Cannot create a temporary file in \"" + folder.string() +
                               "\": " + SystemError());
    ::close(fd);
    return name;
}

} // namespace pylora
