/*
 * Opens regular files for reading under the byte limit of a TKFileKind and turns failures into
 * exceptions that name the file. OpenChecked does the open, and the status of that same descriptor
 * gives the stamp kept in TKBoundedFile. Read, ReadLine, ReadStart and ReadAll share buffer_, at_
 * and taken_, so each goes on where the last one stopped; ReadAt, ReadTail and Map work by offset
 * and leave that position alone. The sequential calls close the descriptor at the end of the file,
 * so calls by offset must come before that. Limits, piece size and read observer are shared by the
 * whole process.
 */
#include "MKFileLimits.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

// Set by the product as it makes a project, on any thread; read by every open.
std::atomic<std::uint64_t> gInputFileBytes{std::uint64_t(2) << 30};
// The limits are loaded and stored relaxed: each is a number on its own and no other data is
// published through it.
std::atomic<std::uint64_t> gResultsFileBytes{std::uint64_t(2) << 30};

std::string Quoted(const std::string& Name)
{
    return "\"" + Name + "\"";
}

ETextFileOpenError OpenFailure(const std::string& Name, const std::string& Why)
{
    return ETextFileOpenError("Cannot open file " + Quoted(Name) + ": " + Why);
}

// Why a name that is no regular file is not read: what it is instead.
std::string NotRegularText(mode_t Mode)
{
    if (S_ISDIR(Mode)) return "it is a folder, not a regular file";
    if (S_ISFIFO(Mode)) return "it is a pipe, not a regular file";
    if (S_ISCHR(Mode) || S_ISBLK(Mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(Mode)) return "it is a socket, not a regular file";
    return "not a regular file";
}

// Opens Path for TKBoundedFile: the descriptor and its status, or -1 with Missing set when
// there is no such file (and Missing is asked for).
int OpenChecked(const std::filesystem::path& Path, const TKFileKind& Kind, struct stat& St, bool* Missing)
{
    const std::string name = Path.string();
    // Not blocking: a pipe is refused below, not waited on for a writer.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    // Refuses a link only as the last name of the path; links among its folders are still
    // followed.
    if (Kind.Links == TKLinkRule::Refuse) flags |= O_NOFOLLOW;
    const int fd = ::open(Path.c_str(), flags);
    if (fd < 0) {
        const int err = errno;
        // ELOOP also comes from too many links among the folders of the path, so lstat confirms
        // that the name itself is a link before the message says so.
        if (err == ELOOP && Kind.Links == TKLinkRule::Refuse) {
            struct stat lst {};
            if (::lstat(Path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode))
                throw OpenFailure(name, "the file is a symbolic link, which is not followed");
        }
        // ENOTDIR means that a name used as a folder in the path is something else, so the file
        // cannot exist either. Without Missing both cases raise like other failures.
        if (Missing && (err == ENOENT || err == ENOTDIR)) {
            *Missing = true;
            return -1;
        }
        throw OpenFailure(name, std::system_category().message(err));
    }
    // The status is taken from the open descriptor, not from the path, so the type and size
    // checked belong to the very file that is read later, even when the name is replaced in
    // between.
    const bool statted = ::fstat(fd, &St) == 0;
    if (!statted || !S_ISREG(St.st_mode)) {
        // errno is saved before close can change it. 0 stands for a status that was read but shows
        // no regular file, which picks the other wording below.
        const int err = !statted ? errno : 0;
        ::close(fd);
        throw OpenFailure(name, err != 0 ? std::system_category().message(err) : NotRegularText(St.st_mode));
    }
    const std::uint64_t size = St.st_size > 0 ? static_cast<std::uint64_t>(St.st_size) : 0;
    // A file of exactly MaxBytes passes; one byte more is refused before anything is read.
    if (size > Kind.MaxBytes) {
        ::close(fd);
        throw OpenFailure(name, FileLimitText(Kind.MaxBytes));
    }
    return fd;
}

} // namespace

// The limit is copied into the kind at the call, so a later SetProjectFileLimits does not reach
// kinds already handed out or files opened with them.
TKFileKind InputFileKind()
{
    return {"project input file", gInputFileBytes.load(std::memory_order_relaxed), TKLinkRule::Refuse};
}

TKFileKind ResultsFileKind()
{
    return {"results dump", gResultsFileBytes.load(std::memory_order_relaxed), TKLinkRule::Refuse};
}

void SetProjectFileLimits(std::uint64_t InputFileBytes, std::uint64_t ResultsFileBytes)
{
    gInputFileBytes.store(InputFileBytes, std::memory_order_relaxed);
    gResultsFileBytes.store(ResultsFileBytes, std::memory_order_relaxed);
}

namespace {

// Guards gReadObserver, both while it is replaced and while it runs.
std::mutex gReadObserverMutex;
TKFileReadObserver gReadObserver;
// Lets reads skip the mutex while no observer is set.
std::atomic<bool> gReadObserved{false};

void TellRead(const std::string& Name)
{
    if (!gReadObserved.load(std::memory_order_acquire)) return;
    const std::lock_guard<std::mutex> lock(gReadObserverMutex);
    // The observer runs with the mutex held, which is not recursive: it must not call
    // SetFileReadObserver, ReadAll or OpenTextFileInPieces itself. In return, once
    // SetFileReadObserver has returned, the old observer is no longer running.
    if (gReadObserver) gReadObserver(Name);
}

} // namespace

void SetFileReadObserver(TKFileReadObserver Observer)
{
    const std::lock_guard<std::mutex> lock(gReadObserverMutex);
    gReadObserver = std::move(Observer);
    // Stored after the observer and still under the lock, so the flag and the observer agree for
    // whoever takes the mutex next. An empty function switches the telling off.
    gReadObserved.store(static_cast<bool>(gReadObserver), std::memory_order_release);
}

// Follows symbolic links and opens nothing, so a stamp can be had for a name that Open would
// refuse. Both times are nanoseconds in one number: 5 s and 20 ns give 5000000020.
std::optional<TKFileStamp> TKBoundedFile::StampOf(const std::filesystem::path& Path)
{
    struct stat st {};
    if (::stat(Path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return TKFileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                       st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0,
                       static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                       static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

std::optional<TKBoundedFile> TKBoundedFile::OpenIfExists(const std::filesystem::path& Path, const TKFileKind& Kind)
{
    struct stat st {};
    bool missing = false;
    const int fd = OpenChecked(Path, Kind, st, &missing);
    // OpenChecked gives -1 only for a missing file, since the other failures raise.
    if (fd < 0) return std::nullopt;
    TKBoundedFile f;
    f.name_ = Path.string();
    f.kind_ = Kind;
    f.fd_ = fd;
    // Built from the status OpenChecked took, field by field as in StampOf, so that the two stamps
    // can be compared.
    f.stamp_ = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0,
                static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    return f;
}

TKBoundedFile TKBoundedFile::Open(const std::filesystem::path& Path, const TKFileKind& Kind)
{
    std::optional<TKBoundedFile> f = OpenIfExists(Path, Kind);
    // The message is that of ENOENT also when the open failed with ENOTDIR, because OpenIfExists
    // reports both as no file.
    if (!f) throw OpenFailure(Path.string(), std::system_category().message(ENOENT));
    return std::move(*f);
}

TKBoundedFile::TKBoundedFile(TKBoundedFile&& Other) noexcept
    : name_(std::move(Other.name_)), kind_(Other.kind_), stamp_(Other.stamp_), fd_(Other.fd_), taken_(Other.taken_),
      buffer_(std::move(Other.buffer_)), at_(Other.at_), end_(Other.end_)
{
    // The descriptor has one owner: without this the destructor of Other would close the one now
    // held here.
    Other.fd_ = -1;
}

TKBoundedFile& TKBoundedFile::operator=(TKBoundedFile&& Other) noexcept
{
    if (this != &Other) {
        // The file held so far is closed first, as its descriptor would be lost when fd_ is
        // overwritten.
        Close();
        name_ = std::move(Other.name_);
        kind_ = Other.kind_;
        stamp_ = Other.stamp_;
        fd_ = Other.fd_;
        taken_ = Other.taken_;
        buffer_ = std::move(Other.buffer_);
        at_ = Other.at_;
        end_ = Other.end_;
        Other.fd_ = -1;
    }
    return *this;
}

TKBoundedFile::~TKBoundedFile()
{
    Close();
}

void TKBoundedFile::Close() noexcept
{
    if (fd_ >= 0) ::close(fd_);
    // Makes a second call harmless and tells the reading methods that there is no file behind the
    // object any more.
    fd_ = -1;
}

// Reads the next chunk behind what buffer_ holds; false at the end of the file.
bool TKBoundedFile::Fill()
{
    if (end_ || fd_ < 0) return false;
    // Bytes already handed out are dropped only once they make up half of the buffer, which keeps
    // the moving of the rest cheap. With 65536 bytes held and at_ at 40000, 25536 are kept and at_
    // becomes 0. Pointers into buffer_ do not survive a call.
    if (at_ > 0 && at_ >= buffer_.size() / 2) {
        buffer_.erase(0, at_);
        at_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kChunkBytes);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + old, kChunkBytes);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            // Takes back the room added for the chunk, so that the buffer holds only bytes that
            // came from the file.
            buffer_.resize(old);
            throw ETextFileOpenError("Cannot read file " + Quoted(name_) + ": " + std::system_category().message(err));
        }
        // A read may give less than a chunk; the buffer is cut to what arrived, or to its old size
        // at the end of the file.
        buffer_.resize(old + static_cast<std::size_t>(got));
        if (got == 0) {
            end_ = true;
            Close();
            return false;
        }
        taken_ += static_cast<std::uint64_t>(got);
        // A file that grew past its limit while it was read is refused as if it had been so.
        if (taken_ > kind_.MaxBytes) {
            Close();
            end_ = true;
            throw OpenFailure(name_, FileLimitText(kind_.MaxBytes));
        }
        return true;
    }
}

// Gives what is still unread, not the file from its start: first the rest of the buffer, then
// everything behind it. The observer is told even when nothing is left to read.
std::string TKBoundedFile::ReadAll()
{
    TellRead(name_);
    std::string bytes = buffer_.substr(at_);
    buffer_.clear();
    at_ = 0;
    if (end_ || fd_ < 0) return bytes;
    // Straight into the string: the size from fstat is a hint, the file may change meanwhile.
    const std::uint64_t cap = std::min<std::uint64_t>(kind_.MaxBytes - std::min<std::uint64_t>(kind_.MaxBytes, taken_),
                                                      std::uint64_t(1) << 62);
    std::size_t used = bytes.size();
    const std::uint64_t left = stamp_.Size > taken_ ? stamp_.Size - taken_ : 0;
    // One byte more than expected, so that an unchanged file needs no growth to find its end: 1000
    // bytes left give room for 1001, the first read can fill 1000 and the next returns 0. cap is
    // what the limit still allows, held to 2^62 so that adding 1 cannot overflow.
    bytes.resize(used + static_cast<std::size_t>(std::min<std::uint64_t>(left + 1, cap + 1)));
    std::uint64_t read = 0;
    for (;;) {
        // A full string means the file is longer than its status said. It grows to about double,
        // but never beyond one byte over the limit. That is always at least one byte more, because
        // a read of no bytes would return 0 and look like the end.
        if (used == bytes.size()) {
            if (read > cap) break;
            bytes.resize(std::min<std::size_t>(bytes.size() * 2 + kChunkBytes, used + static_cast<std::size_t>(cap - read + 1)));
        }
        const ssize_t got = ::read(fd_, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            Close();
            throw ETextFileOpenError("Cannot read file " + Quoted(name_) + ": " + std::system_category().message(err));
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
        read += static_cast<std::uint64_t>(got);
        if (read > cap) break;
    }
    taken_ += read;
    Close();
    end_ = true;
    // Only the extra byte can bring read above cap, so a file that ends exactly at the limit is
    // accepted.
    if (read > cap) throw OpenFailure(name_, FileLimitText(kind_.MaxBytes));
    bytes.resize(used);
    return bytes;
}

std::size_t TKBoundedFile::Read(char* Into, std::size_t MaxBytes)
{
    // Bytes that ReadLine or ReadStart left in the buffer come first and are returned alone, so a
    // count below MaxBytes does not mean the end of the file; only 0 for a nonzero MaxBytes does.
    if (at_ < buffer_.size()) {
        const std::size_t n = std::min(MaxBytes, buffer_.size() - at_);
        std::copy_n(buffer_.data() + at_, n, Into);
        at_ += n;
        return n;
    }
    if (end_ || fd_ < 0 || MaxBytes == 0) return 0;
    // Straight into the caller's memory; at most one byte past the limit is asked for, which
    // tells a file that grew past it.
    const std::uint64_t room = kind_.MaxBytes - std::min(kind_.MaxBytes, taken_) + 1;
    const std::size_t ask = static_cast<std::size_t>(std::min<std::uint64_t>(MaxBytes, room));
    for (;;) {
        const ssize_t got = ::read(fd_, Into, ask);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            Close();
            end_ = true;
            throw ETextFileOpenError("Cannot read file " + Quoted(name_) + ": " + std::system_category().message(err));
        }
        if (got == 0) {
            end_ = true;
            Close();
            return 0;
        }
        // Counted here as in Fill, so that the limit covers the file as a whole however the
        // sequential calls are mixed.
        taken_ += static_cast<std::uint64_t>(got);
        if (taken_ > kind_.MaxBytes) {
            Close();
            end_ = true;
            throw OpenFailure(name_, FileLimitText(kind_.MaxBytes));
        }
        return static_cast<std::size_t>(got);
    }
}

// Returns fewer bytes only when the file ends sooner. Fill reads whole chunks, so more than
// MaxBytes may be read from the file; the surplus stays in the buffer for the next sequential
// call.
std::string TKBoundedFile::ReadStart(std::uint64_t MaxBytes)
{
    while (buffer_.size() - at_ < MaxBytes && Fill()) {
    }
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(MaxBytes, buffer_.size() - at_));
    std::string bytes = buffer_.substr(at_, n);
    at_ += n;
    return bytes;
}

std::string TKBoundedFile::ReadTail(std::uint64_t MaxBytes)
{
    // Counts back from the size at the open: of 1000 bytes the last 300 start at offset 700, and a
    // MaxBytes of 5000 gives the whole file from offset 0.
    const std::uint64_t n = std::min(MaxBytes, stamp_.Size);
    return ReadAt(stamp_.Size - n, static_cast<std::size_t>(n));
}

TKMappedBytes::TKMappedBytes(TKMappedBytes&& Other) noexcept
    : map_(Other.map_), size_(Other.size_), released_(Other.released_)
{
    // Only one object may unmap the pages, so the source is left empty.
    Other.map_ = nullptr;
    Other.size_ = 0;
}

TKMappedBytes& TKMappedBytes::operator=(TKMappedBytes&& Other) noexcept
{
    if (this != &Other) {
        if (map_) ::munmap(map_, size_);
        map_ = Other.map_;
        size_ = Other.size_;
        released_ = Other.released_;
        Other.map_ = nullptr;
        Other.size_ = 0;
    }
    return *this;
}

TKMappedBytes::~TKMappedBytes()
{
    if (map_) ::munmap(map_, size_);
}

// Lets the system take back the memory of the pages before UpTo. The mapping itself stays: a
// released byte touched again is read from the file again.
void TKMappedBytes::Release(std::size_t UpTo)
{
    static const std::size_t pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounded down to whole pages, so the page that holds UpTo stays: with pages of 4096 bytes,
    // 10000 gives 8192.
    const std::size_t end = std::min(UpTo, size_) / pageSize * pageSize;
    // released_ only moves forward, so repeated calls with a growing UpTo pass each page to the
    // system once.
    if (!map_ || end <= released_) return;
    ::madvise(static_cast<char*>(map_) + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}

TKMappedBytes TKBoundedFile::Map()
{
    TKMappedBytes m;
    // mmap refuses a length of 0, so an empty file gives an empty object without a mapping.
    if (stamp_.Size == 0) return m;
    if (fd_ < 0 || stamp_.Size > std::numeric_limits<std::size_t>::max())
        throw ETextFileOpenError("Cannot read file " + Quoted(name_) + ": it is closed");
    const std::size_t size = static_cast<std::size_t>(stamp_.Size);
    // The mapping does not depend on the descriptor afterwards: it stays valid when this object
    // closes the file, until the TKMappedBytes unmaps it.
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (map == MAP_FAILED) {
        const int err = errno;
        throw ETextFileOpenError("Cannot read file " + Quoted(name_) + ": " + std::system_category().message(err));
    }
    m.map_ = map;
    m.size_ = size;
    return m;
}

// Reads by offset without moving the position of the sequential calls or adding to taken_, and
// does not check the limit; TFilePieces does that for its pieces. A result shorter than Size means
// the file ended there; a closed file gives an empty string.
std::string TKBoundedFile::ReadAt(std::uint64_t Offset, std::size_t Size)
{
    // Room for what the file held when opened and a byte more (which tells a file that grew):
    // a small file read in large pieces clears no more memory than it fills. A file that grew
    // gets more room as it is read.
    const std::uint64_t expected = stamp_.Size > Offset ? stamp_.Size - Offset : 0;
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(Size, expected + 1)), '\0');
    std::size_t used = 0;
    while (fd_ >= 0 && used < Size) {
        // Reached only when the file holds more than at its open. The room at least doubles or
        // becomes one chunk, whichever is more, but never exceeds Size.
        if (used == bytes.size()) bytes.resize(std::min(Size, std::max(bytes.size() * 2, kChunkBytes)));
        const ssize_t got =
            ::pread(fd_, bytes.data() + used, bytes.size() - used, static_cast<off_t>(Offset + used));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            throw ETextFileOpenError("Cannot read file " + Quoted(name_) + ": " + std::system_category().message(err));
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    return bytes;
}

TKTextReader TKBoundedFile::TextReader()
{
    return TKTextReader::FromBytes(ReadAll(), name_);
}

// Ends a line at LF, CR or CR LF and leaves the end out. False means nothing was left; a last line
// without an end still counts, while an end at the very end of the file adds no empty line.
bool TKBoundedFile::ReadLine(std::string& Line, std::size_t MaxLine)
{
    // Carries the cut of the previous call over, so LineIsContinuation can tell a further piece of
    // a long line from a new line.
    continuation_ = cut_;
    cut_ = false;
    Line.clear();
    bool any = false;
    for (;;) {
        if (at_ >= buffer_.size() && !Fill()) return any;
        any = true;
        // Taken anew in each pass, because Fill may move or reallocate the buffer. What was found
        // so far is already copied to Line.
        const char* const begin = buffer_.data() + at_;
        const std::size_t avail = buffer_.size() - at_;
        std::size_t n = 0;
        while (n < avail && begin[n] != '\n' && begin[n] != '\r')
            ++n;
        if (MaxLine != std::size_t(-1) && Line.size() + n > MaxLine) {
            // Cut: the rest of the line is left unread.
            const std::size_t room = MaxLine + 1 - Line.size();
            Line.append(begin, room);
            at_ += room;
            cut_ = true;
            return true;
        }
        Line.append(begin, n);
        at_ += n;
        if (n == avail) continue; // the line goes on in the next chunk
        const char end = buffer_[at_++];
        if (end == '\r') {
            // The LF of a CR LF pair may be the first byte of the next chunk; without this look
            // ahead it would be taken for an empty line. At the end of the file Fill adds nothing,
            // hence the second check of at_.
            if (at_ >= buffer_.size()) Fill();
            if (at_ < buffer_.size() && buffer_[at_] == '\n') ++at_;
        }
        return true;
    }
}

std::vector<std::string> TKBoundedFile::ReadHeadLines(const std::filesystem::path& Path, std::size_t Count,
                                                      const TKFileKind& Kind)
{
    // A file larger than its kind's limit is no file of that kind: its header is not read either.
    TKBoundedFile f = Open(Path, Kind);
    std::vector<std::string> lines;
    std::string line;
    // taken_ counts the chunks read from the file, not the bytes handed out, and is checked before
    // each line, so the search stops soon after that many bytes even when Count lines were not
    // found.
    while (lines.size() < Count && f.taken_ <= kVersionBlockSearchBytes && f.ReadLine(line, kVersionBlockSearchBytes))
        if (!f.LineIsContinuation()) lines.push_back(TKTextEncoding::DecodeText(std::move(line)));
    return lines;
}

std::string ReadFileBytes(const std::filesystem::path& Path, const TKFileKind& Kind)
{
    return TKBoundedFile::Open(Path, Kind).ReadAll();
}

TKTextReader OpenTextFile(const std::filesystem::path& Path, const TKFileKind& Kind)
{
    return TKBoundedFile::Open(Path, Kind).TextReader();
}

namespace {

// The pieces of a text reader in pieces: read at their places from the file that was opened, each
// within the kind's limit.
//
// The file is one text only while nobody writes it: after every piece its size, modification and
// change time are compared with those of the open, so that a file rewritten in place between two
// pieces is refused, not read as one text of two files. A change time moved by the file's link
// count alone (the file renamed over, or kept by a hard link, while its bytes stand) is no change
// of its bytes.
class TFilePieces final : public TKTextSource {
public:
    explicit TFilePieces(TKBoundedFile&& File) : file_(std::move(File))
    {
        struct stat st {};
        // The link count is not part of the stamp, so it is taken here, before the first piece,
        // for Changed to compare with.
        if (file_.Descriptor() >= 0 && ::fstat(file_.Descriptor(), &st) == 0) links_ = st.st_nlink;
    }
    std::string ReadAt(std::uint64_t Offset, std::size_t Size) override
    {
        const std::uint64_t limit = file_.Kind().MaxBytes;
        // One byte more than the limit allows tells a file that grew past it.
        if (Offset > limit) throw OpenFailure(file_.Name(), FileLimitText(limit));
        const std::uint64_t room = limit - Offset;
        // With a limit of 100, an offset of 90 and a Size of 50, room is 10 and 11 bytes are asked
        // for; if all 11 arrive, the piece ends at 101 and is refused below.
        const std::size_t ask = room >= Size ? Size : static_cast<std::size_t>(room) + 1;
        std::string bytes = file_.ReadAt(Offset, ask);
        if (Offset + bytes.size() > limit) throw OpenFailure(file_.Name(), FileLimitText(limit));
        // Checked after the read, so that a change made during it is noticed before the bytes are
        // handed out.
        if (Changed())
            throw ETextFileOpenError("Cannot read file " + Quoted(file_.Name()) +
                                     ": the file changed while it was read");
        return bytes;
    }

private:
    bool Changed() const
    {
        struct stat st {};
        if (file_.Descriptor() < 0 || ::fstat(file_.Descriptor(), &st) != 0) return false;
        const TKFileStamp& was = file_.Stamp();
        const std::uint64_t size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
        const std::int64_t modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        const std::int64_t changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        if (size != was.Size || modified != was.ModifiedNs) return true;
        // At this point size and modification time are the same. A new change time counts only
        // with an unchanged link count: going from 1 link to 2 is accepted, while a new change
        // time at 1 link is refused.
        return changed != was.ChangedNs && st.st_nlink == links_;
    }

    TKBoundedFile file_;
    nlink_t links_ = 0;
};

} // namespace

namespace {
std::atomic<std::size_t> gTextPieceBytes{TKTextReader::kPieceBytes};
} // namespace

std::size_t TextPieceBytes()
{
    return gTextPieceBytes.load(std::memory_order_relaxed);
}

void SetTextPieceBytes(std::size_t Bytes)
{
    // 0 brings back the default. Only readers opened later without a piece size of their own are
    // affected.
    gTextPieceBytes.store(Bytes == 0 ? TKTextReader::kPieceBytes : Bytes, std::memory_order_relaxed);
}

TKTextReader OpenTextFileInPieces(const std::filesystem::path& Path, const TKFileKind& Kind, std::size_t PieceBytes)
{
    TKBoundedFile file = TKBoundedFile::Open(Path, Kind);
    // Copied before the file is moved into the TFilePieces, since the name is needed afterwards
    // for the reader.
    std::string name = file.Name();
    // Told here once for the whole file, because ReadAt, which fetches the pieces, does not tell
    // the observer.
    TellRead(name);
    return TKTextReader::InPieces(std::make_unique<TFilePieces>(std::move(file)), std::move(name),
                                  PieceBytes == 0 ? TextPieceBytes() : PieceBytes);
}

std::vector<std::string> ReadTextFileLines(const std::filesystem::path& Path, const TKFileKind& Kind)
{
    TKTextReader F = OpenTextFile(Path, Kind);
    std::vector<std::string> lines;
    while (!F.Eof())
        lines.push_back(F.ReadLine());
    return lines;
}

std::string FileLimitText(std::uint64_t MaxBytes)
{
    // Whole units of 2^20 bytes, rounded down: 2147483648 gives 2048 MB.
    return "the file is larger than " + std::to_string(MaxBytes >> 20) + " MB";
}

TKTextReader OpenTextFileLimited(const std::filesystem::path& Path, std::uint64_t MaxBytes, bool StartOnly,
                                 TKLinkRule Links)
{
    if (!StartOnly) return OpenTextFile(Path, TKFileKind{"text file", MaxBytes, Links});
    // With StartOnly the size of the file must not matter, so it is opened with the largest
    // possible limit and ReadStart does the limiting. Otherwise a file above MaxBytes is refused.
    TKBoundedFile f = TKBoundedFile::Open(Path, TKFileKind{"text file", std::numeric_limits<std::uint64_t>::max(), Links});
    return TKTextReader::FromBytes(f.ReadStart(MaxBytes), Path.string());
}

std::optional<std::string> ReadFileBytesLimited(const std::filesystem::path& Path, std::uint64_t MaxBytes,
                                                TKLinkRule Links)
{
    std::optional<TKBoundedFile> f = TKBoundedFile::OpenIfExists(Path, TKFileKind{"file", MaxBytes, Links});
    // Only a missing file gives no value; one that is too large or cannot be read raises
    // ETextFileOpenError.
    if (!f) return std::nullopt;
    return f->ReadAll();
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

// Judges by the status alone, without opening the file, and follows links. An empty result means
// no problem was found, which does not promise that the file can be opened.
std::string PictureFileProblem(const std::string& FileName)
{
    struct stat st {};
    if (FileName.empty() || ::stat(FileName.c_str(), &st) != 0) return "The file cannot be read";
    return PictureStatProblem(st);
}

std::optional<std::string> ReadPictureFileBytes(const std::string& FileName, std::string* Why)
{
    try {
        return ReadFileBytes(FileName, file_kinds::Picture);
    } catch (const ETextFileOpenError&) {
        if (Why) {
            *Why = PictureFileProblem(FileName);
            if (Why->empty()) *Why = "The file cannot be read";
        }
        return std::nullopt;
    }
}
