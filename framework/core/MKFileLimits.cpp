#include "MKFileLimits.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes of the regular file Path: at most MaxBytes, or its first MaxBytes with StartOnly.
// With Missing given, a file that does not exist sets it and gives nothing.
std::string ReadRegularFile(const std::filesystem::path& Path, std::uint64_t MaxBytes, bool StartOnly,
                            bool* Missing = nullptr)
{
    const std::string name = Path.string();
    auto fail = [&](const std::string& Why) {
        return ETextFileOpenError("Cannot open file \"" + name + "\": " + Why);
    };
    // Not blocking: a pipe is refused below, not waited on for a writer.
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (Missing && (err == ENOENT || err == ENOTDIR)) {
            *Missing = true;
            return {};
        }
        throw fail(std::system_category().message(err));
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        const int err = !statted ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
        ::close(fd);
        throw fail(err != 0 ? std::system_category().message(err) : std::string("not a regular file"));
    }
    const std::uint64_t size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (!StartOnly && size > MaxBytes) {
        ::close(fd);
        throw fail(FileLimitText(MaxBytes));
    }
    // One byte more than the limit tells a file that grew past it while it was read.
    const std::uint64_t cap = MaxBytes < std::numeric_limits<std::uint64_t>::max() ? MaxBytes + 1 : MaxBytes;
    std::string bytes;
    std::size_t used = 0;
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size > 0 ? size + 1 : 65536, cap)));
    for (;;) {
        if (used == bytes.size()) {
            if (used >= cap) break;
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(2 * bytes.size(), cap)));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            throw ETextFileOpenError("Cannot read file \"" + name + "\": " + std::system_category().message(err));
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (used > MaxBytes) {
        if (!StartOnly) throw fail(FileLimitText(MaxBytes));
        used = static_cast<std::size_t>(MaxBytes);
    }
    bytes.resize(used);
    return bytes;
}

} // namespace

std::string FileLimitText(std::uint64_t MaxBytes)
{
    return "the file is larger than " + std::to_string(MaxBytes >> 20) + " MB";
}

TKTextReader OpenTextFileLimited(const std::filesystem::path& Path, std::uint64_t MaxBytes, bool StartOnly)
{
    return TKTextReader::FromBytes(ReadRegularFile(Path, MaxBytes, StartOnly), Path.string());
}

std::optional<std::string> ReadFileBytesLimited(const std::filesystem::path& Path, std::uint64_t MaxBytes)
{
    bool missing = false;
    std::string bytes = ReadRegularFile(Path, MaxBytes, false, &missing);
    if (missing) return std::nullopt;
    return bytes;
}

namespace {

std::string PictureStatProblem(const struct stat& St)
{
    if (!S_ISREG(St.st_mode)) return "The file is no regular file";
    if (static_cast<std::uint64_t>(St.st_size) > kMaxPictureFileBytes)
        return "The file is larger than a picture may be (" + std::to_string(kMaxPictureFileBytes >> 20) + " MB)";
    return {};
}

} // namespace

std::string PictureFileProblem(const std::string& FileName)
{
    struct stat st {};
    if (FileName.empty() || ::stat(FileName.c_str(), &st) != 0) return "The file cannot be read";
    return PictureStatProblem(st);
}

std::optional<std::string> ReadPictureFileBytes(const std::string& FileName, std::string* Why)
{
    auto fail = [&](const std::string& Text) -> std::optional<std::string> {
        if (Why) *Why = Text;
        return std::nullopt;
    };
    const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail("The file cannot be read");
    struct stat st {};
    std::string problem = ::fstat(fd, &st) != 0 ? std::string("The file cannot be read") : PictureStatProblem(st);
    std::string bytes;
    if (problem.empty()) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t used = 0;
        while (used < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            used += static_cast<std::size_t>(got);
        }
        if (used != bytes.size()) problem = "The file cannot be read";
    }
    ::close(fd);
    if (!problem.empty()) return fail(problem);
    return bytes;
}
