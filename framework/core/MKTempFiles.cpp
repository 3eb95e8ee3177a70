#include "MKTempFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MKFileLimits.h"
#include "MKProjectFiles.h"
#include "MKTextFile.h"

namespace fs = std::filesystem;

namespace {

TKFileStepHook stepHook = nullptr;
thread_local TKFileSet* activeSet = nullptr;

// Room a temporary name needs beyond its target's name: "." + ".tmp" + a kind letter and a tag
// of up to seven characters + "-" + a process id of up to six base-36 digits + "~".
constexpr std::size_t kTempNameReserve = 1 + 4 + 8 + 1 + 6 + 1;

std::size_t NameLimit(const fs::path& Folder)
{
    return FileNameLimit(Folder);
}

fs::path FolderOf(const fs::path& Target)
{
    return Target.has_parent_path() ? Target.parent_path() : fs::path(".");
}

// The part of Target's name a temporary name holds: all of it where the temporary's name fits
// the folder's name limit, else its start and a digest of the whole name (FitFileName): the
// members of one set whose names share a long start keep names of their own.
std::string FittedName(const fs::path& Target)
{
    const std::size_t limit = NameLimit(FolderOf(Target));
    return FitFileName(Target.filename().string(), limit > kTempNameReserve + 14 ? limit - kTempNameReserve : 14);
}

std::string Quoted(const fs::path& Name)
{
    return "\"" + Name.string() + "\"";
}

std::string ErrnoText(int Err)
{
    return std::system_category().message(Err);
}

int Faulted(TKFileStep Step, const fs::path& Path)
{
    const int err = FileStepFault(Step, Path);
    if (err != 0) errno = err;
    return err;
}

int Rename(const fs::path& From, const fs::path& To)
{
    if (Faulted(TKFileStep::Rename, To)) return -1;
    return ::rename(From.c_str(), To.c_str());
}

void Remove(const fs::path& Path) noexcept
{
    if (Path.empty() || Faulted(TKFileStep::Remove, Path)) return;
    ::unlink(Path.c_str());
}

// A copy of From as the new file To, synced; for folders that hold no hard links. From is read
// through the opener (a regular file, never through a link, within the largest file's limit) in
// chunks, never whole.
bool CopyToNewFile(const fs::path& From, const fs::path& To)
{
    std::optional<TKBoundedFile> in;
    try {
        in.emplace(TKBoundedFile::Open(From, file_kinds::ReplacedFile));
    } catch (const ETextFileError&) {
        if (errno == 0) errno = EIO;
        return false;
    }
    const int out = ::open(To.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return false;
    bool ok = true;
    int err = 0;
    std::vector<char> chunk(std::size_t(1) << 16);
    try {
        for (;;) {
            const std::size_t got = in->Read(chunk.data(), chunk.size());
            if (got == 0) break;
            for (std::size_t done = 0; ok && done < got;) {
                const ssize_t n = ::write(out, chunk.data() + done, got - done);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    err = errno;
                    ok = false;
                } else {
                    done += static_cast<std::size_t>(n);
                }
            }
            if (!ok) break;
        }
    } catch (const ETextFileError&) {
        err = EIO;
        ok = false;
    }
    if (ok && ::fsync(out) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(out) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(To.c_str());
        errno = err;
    }
    return ok;
}

bool IsTagCharacter(char C)
{
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z');
}

// One temporary file found in a folder.
struct TFoundTemp {
    fs::path Path;
    std::string TargetName;     // the (perhaps shortened) name of its target
    std::size_t Target = 0;     // index into the targets; kForeign for a file of another target
    char Kind = 0;              // 0 for a single writer's, 'S' a set's successor, 'B' a set's old file,
                                // 'N' a set's link to its main successor
    std::string Id;             // the tag without its kind, and the writer's id
    long Pid = 0;               // the writer's process id, 0 for a name without one
};

constexpr std::size_t kForeign = static_cast<std::size_t>(-1);

// The parts of a temporary file's name; false for any other name.
bool ParseTempName(const std::string& Name, TFoundTemp& Out)
{
    if (Name.size() < 7 || Name[0] != '.' || Name.back() != '~') return false;
    const std::size_t at = Name.rfind(".tmp");
    if (at == std::string::npos || at < 2) return false;
    std::string tag = Name.substr(at + 4, Name.size() - at - 5);
    long pid = 0;
    if (const std::size_t dash = tag.rfind('-'); dash != std::string::npos) {
        const std::string digits = tag.substr(dash + 1);
        if (digits.empty() || digits.size() > 6) return false;
        for (const char c : digits)
            if (!IsTagCharacter(c)) return false;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid, 36);
        if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return false;
        tag.resize(dash);
    }
    char kind = 0;
    if (!tag.empty() && (tag[0] == 'S' || tag[0] == 'B' || tag[0] == 'N')) {
        kind = tag[0];
        tag.erase(0, 1);
    }
    if (tag.empty() || tag.size() > 7) return false;
    for (const char c : tag)
        if (!IsTagCharacter(c)) return false;
    Out.TargetName = Name.substr(1, at - 1);
    Out.Kind = kind;
    Out.Pid = pid;
    Out.Id = tag + "-" + std::to_string(pid);
    return true;
}

// The temporary files in the targets' folders: those of the targets, and the others (of other
// targets, Target = kForeign). One pass over each folder.
void FindTemps(const std::vector<fs::path>& Targets, std::vector<TFoundTemp>& Found)
{
    std::map<fs::path, std::map<std::string, std::size_t>> byFolder;
    for (std::size_t i = 0; i < Targets.size(); ++i)
        if (!Targets[i].filename().empty()) byFolder[FolderOf(Targets[i])].emplace(FittedName(Targets[i]), i);
    for (const auto& [folder, names] : byFolder) {
        std::error_code ec;
        fs::directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            TFoundTemp f;
            if (!ParseTempName(it->path().filename().string(), f)) continue;
            f.Path = it->path();
            const auto target = names.find(f.TargetName);
            f.Target = target == names.end() ? kForeign : target->second;
            Found.push_back(std::move(f));
        }
    }
}

// Opens and locks a temporary file that no writer holds; -1 for a file in use (its writer holds
// its lock, whatever process now has the id in its name) or anything but a regular file. The id
// in the name only names the writer: after a restart, in a container or beside another user's
// programs it may be any live process's.
int LockStale(const TFoundTemp& Temp)
{
    const int fd = ::open(Temp.Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::lstat(Temp.Path.c_str(), &named) != 0 || named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// ---- The record of a set ------------------------------------------------------------------
//
// Written as the set's "N" file before its first rename, so that after a kill the repair can
// tell by what the files hold (not by their inode, which an in-place copy keeps, nor by a hard
// link, which some file systems cannot make) whether the main file that stands is still the
// set's, and whether each other file is still the one the set replaces:
//
//   pylora file set 1
//   main <size> <seconds> <nanoseconds> <digest>      the main file's successor
//   was <name> <size> <seconds> <nanoseconds>          an other file as it stood, or
//   was <name> none                                    an other file that did not exist
//
// (names in hexadecimal, the digest a 64-bit check value of the content in hexadecimal).

constexpr std::string_view kRecordHead = "pylora file set 1";
constexpr std::size_t kRecordLimit = 1 << 16;

struct TFileState {
    std::uint64_t Size = 0;
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
};

struct TSetRecord {
    TFileState Main;
    std::uint64_t Digest = 0;
    // By the file's name in hexadecimal; no value for a file that did not exist.
    std::map<std::string, std::optional<TFileState>> Was;
    // The old files without a successor that the set removes once its new files stand (by their
    // names in hexadecimal): a set that replaces a whole set of files, as a run's results do.
    std::set<std::string> Drop;
};

TFileState StateOf(const struct stat& St)
{
    return TFileState{static_cast<std::uint64_t>(St.st_size), static_cast<std::int64_t>(St.st_mtim.tv_sec),
                      static_cast<std::int64_t>(St.st_mtim.tv_nsec)};
}

bool operator==(const TFileState& A, const TFileState& B)
{
    return A.Size == B.Size && A.Seconds == B.Seconds && A.Nanoseconds == B.Nanoseconds;
}

std::string Hex(std::string_view Bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : Bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

std::string StateText(const TFileState& State)
{
    return std::to_string(State.Size) + " " + std::to_string(State.Seconds) + " " + std::to_string(State.Nanoseconds);
}

// The check value of the content of the opened File, read from its start to its end in chunks
// (its words in the machine's order: a record is read back where it was written, and one read
// elsewhere that does not match moves nothing); false when it cannot be read or does not hold
// Size bytes.
bool DigestOf(TKBoundedFile& File, std::uint64_t Size, std::uint64_t& Digest)
{
    TKContentDigest digest;
    std::vector<char> chunk(std::size_t(1) << 16);
    try {
        for (;;) {
            const std::size_t got = File.Read(chunk.data(), chunk.size());
            if (got == 0) break;
            digest.Add(std::string_view(chunk.data(), got));
            if (digest.Size() > Size) return false;
        }
    } catch (const ETextFileError&) {
        return false;
    }
    Digest = digest.Finish();
    return digest.Size() == Size;
}

// The state and check value of the regular file at Path, through the opener (never through a
// link; a file past the largest file's limit is refused before it is read).
bool ContentOf(const fs::path& Path, TFileState& State, std::uint64_t& Digest)
{
    std::optional<TKBoundedFile> file;
    try {
        file.emplace(TKBoundedFile::Open(Path, file_kinds::ReplacedFile));
    } catch (const ETextFileError&) {
        if (errno == 0) errno = EIO;
        return false;
    }
    const TKFileStamp& stamp = file->Stamp();
    std::int64_t seconds = stamp.ModifiedNs / 1000000000, nanoseconds = stamp.ModifiedNs % 1000000000;
    if (nanoseconds < 0) {
        nanoseconds += 1000000000;
        --seconds;
    }
    State = TFileState{stamp.Size, seconds, nanoseconds};
    return DigestOf(*file, State.Size, Digest);
}

bool ParseNumber(std::string_view Text, std::uint64_t& Value, int Base = 10)
{
    auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, Base);
    return !Text.empty() && ec == std::errc() && end == Text.data() + Text.size();
}

bool ParseState(const std::vector<std::string_view>& Words, std::size_t From, TFileState& State)
{
    std::uint64_t seconds = 0, nanoseconds = 0;
    if (Words.size() != From + 3 || !ParseNumber(Words[From], State.Size) || !ParseNumber(Words[From + 1], seconds) ||
        !ParseNumber(Words[From + 2], nanoseconds) || nanoseconds >= 1000000000u ||
        seconds > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return false;
    State.Seconds = static_cast<std::int64_t>(seconds);
    State.Nanoseconds = static_cast<std::int64_t>(nanoseconds);
    return true;
}

// The record in the set's "N" file; nothing for a file that is not a whole record (cut short by
// a kill, or a link that an earlier build made there).
std::optional<TSetRecord> ReadSetRecord(const fs::path& Path)
{
    const int fd = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= kRecordLimit;
    if (ok) {
        text.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t filled = 0;
        for (;;) {
            const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            filled += static_cast<std::size_t>(got);
            if (filled == text.size()) {
                ok = false; // grew past what it held
                break;
            }
        }
        text.resize(filled);
    }
    ::close(fd);
    if (!ok || text.empty() || text.back() != '\n') return std::nullopt;
    TSetRecord record;
    bool sawMain = false;
    std::size_t lineNo = 0;
    for (std::size_t at = 0; at < text.size(); ++lineNo) {
        const std::size_t end = text.find('\n', at);
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (lineNo == 0) {
            if (line != kRecordHead) return std::nullopt;
            continue;
        }
        std::vector<std::string_view> words;
        for (std::size_t w = 0; w <= line.size();) {
            const std::size_t blank = std::min(line.find(' ', w), line.size());
            words.push_back(line.substr(w, blank - w));
            w = blank + 1;
        }
        if (words[0] == "main" && !sawMain) {
            if (words.size() != 5 || !ParseState({words.begin(), words.end() - 1}, 1, record.Main) ||
                !ParseNumber(words[4], record.Digest, 16))
                return std::nullopt;
            sawMain = true;
        } else if (words[0] == "was" && words.size() >= 3 && !words[1].empty()) {
            std::optional<TFileState> was;
            if (words.size() != 3 || words[2] != "none") {
                TFileState state;
                if (!ParseState(words, 2, state)) return std::nullopt;
                was = state;
            }
            record.Was[std::string(words[1])] = was;
        } else if (words[0] == "drop" && words.size() == 2 && !words[1].empty()) {
            record.Drop.insert(std::string(words[1]));
        } else {
            return std::nullopt;
        }
    }
    if (!sawMain) return std::nullopt;
    return record;
}

// Whether the main file at Target is the one the record's set made: its size, time and content.
bool HoldsRecorded(const fs::path& Target, const TSetRecord& Record)
{
    struct stat st {};
    if (::lstat(Target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(StateOf(st) == Record.Main)) return false;
    TFileState state;
    std::uint64_t digest = 0;
    return ContentOf(Target, state, digest) && state == Record.Main && digest == Record.Digest;
}

// Whether the other file at Target still stands as the record's set found it: the file it
// replaces, or none where there was none.
bool StillAsRecorded(const fs::path& Target, const TSetRecord& Record)
{
    const auto was = Record.Was.find(Hex(Target.filename().string()));
    if (was == Record.Was.end()) return false;
    struct stat st {};
    if (::lstat(Target.c_str(), &st) != 0) return errno == ENOENT && !was->second;
    return was->second && S_ISREG(st.st_mode) && StateOf(st) == *was->second;
}

int Unlink(const fs::path& Path)
{
    return ::unlink(Path.c_str()) == 0 ? 1 : 0;
}

// Renames a file of a set onto its target; false when it stands where it was. An old file whose
// target was never replaced is that target's second name, which a rename leaves as it is.
bool MoveInto(const TFoundTemp& File, const fs::path& Target)
{
    if (::rename(File.Path.c_str(), Target.c_str()) != 0) return false;
    struct stat st {};
    return ::lstat(File.Path.c_str(), &st) != 0;
}

// Finishes or undoes one set of the targets whose writer is gone (see the header).
int ResolveSet(const std::vector<const TFoundTemp*>& Files, const std::vector<fs::path>& Targets)
{
    int count = 0;
    // The set's main file is the one its record names (whatever order the caller gave the
    // targets in). A set without a whole record did not reach its first rename, or is through.
    const TFoundTemp* recordFile = nullptr;
    for (const TFoundTemp* f : Files)
        if (f->Kind == 'N') recordFile = f;
    const std::size_t main = recordFile ? recordFile->Target : 0;
    const TFoundTemp* mainSuccessor = nullptr;
    for (const TFoundTemp* f : Files)
        if (f->Kind == 'S' && f->Target == main) mainSuccessor = f;
    const std::optional<TSetRecord> record = recordFile ? ReadSetRecord(recordFile->Path) : std::nullopt;
    // Only while the main file holds what the set made is anything moved: a file that another
    // program wrote there since (copied in place, renamed in) stands, and so do the others.
    const bool ours = record && HoldsRecorded(Targets[main], *record);
    const bool putBack = ours && mainSuccessor;
    const bool rollForward = ours && !mainSuccessor;
    std::vector<const TFoundTemp*> left;
    const TFoundTemp* mainOld = nullptr;
    for (const TFoundTemp* f : Files) {
        // The main file's old file goes back last: until then the main file is the set's.
        if (putBack && f->Kind == 'B' && f->Target == main) {
            mainOld = f;
            continue;
        }
        const bool moved = (putBack && f->Kind == 'B') ||
                           (rollForward && f->Kind == 'S' && StillAsRecorded(Targets[f->Target], *record));
        if (moved && MoveInto(*f, Targets[f->Target]))
            ++count;
        else
            left.push_back(f);
    }
    // A committed set that replaces its files whole: an old file without a successor that still
    // stands as the set found it was to go after the renames.
    if (rollForward)
        for (const fs::path& target : Targets)
            if (record->Drop.count(Hex(target.filename().string())) && StillAsRecorded(target, *record))
                count += Unlink(target);
    if (putBack) {
        if (!mainOld)
            count += Unlink(Targets[main]); // an undo cut short after the main file was new
        else if (MoveInto(*mainOld, Targets[main]))
            ++count;
        else
            left.push_back(mainOld);
    }
    SyncFolder(FolderOf(Targets[0]));
    // The marks last: the others' successors, the main successor, the record, the old files.
    for (const char kind : {'S', 'M', 'N', 'B'})
        for (const TFoundTemp* f : left) {
            const bool isMain = f == mainSuccessor;
            if ((kind == 'M' && isMain) || (kind != 'M' && f->Kind == kind && !isMain)) count += Unlink(f->Path);
        }
    return count;
}

// A set of other targets that never replaced a file: no old file kept, none of its targets there.
bool NeverReplacedAnything(const std::vector<const TFoundTemp*>& Files)
{
    for (const TFoundTemp* f : Files) {
        if (f->Kind == 'B' || f->Pid == 0) return false;
        const fs::path folder = FolderOf(f->Path);
        // A shortened name does not tell its target.
        if (IsShortenedFileName(f->TargetName)) return false;
        struct stat st {};
        if (::lstat((folder / f->TargetName).c_str(), &st) == 0 || errno != ENOENT) return false;
    }
    return true;
}

} // namespace

void SyncFolder(const fs::path& Folder) noexcept
{
    const int fd = ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

int OpenScratchFile(const fs::path& Target, fs::path& Temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        Temp = TempFileNameFor(Target, NewTempTag());
        if (const int err = FileStepFault(TKFileStep::CreateTemp, Temp)) {
            errno = err;
            return -1;
        }
        const int fd = ::open(Temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

int OpenPartFile(const fs::path& Part)
{
    return ::open(Part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}


void SetFileStepHook(TKFileStepHook Hook)
{
    stepHook = Hook;
}

int FileStepFault(TKFileStep Step, const fs::path& Path)
{
    return stepHook ? stepHook(Step, Path) : 0;
}

fs::path TempFileNameFor(const fs::path& Target, std::string_view Tag)
{
    char pid[16];
    auto [end, ec] = std::to_chars(pid, pid + sizeof pid, static_cast<long>(::getpid()), 36);
    (void)ec;
    const std::string writer(pid, end);
    return FolderOf(Target) / ("." + FittedName(Target) + ".tmp" + std::string(Tag) + "-" + writer + "~");
}

std::string NewTempTag()
{
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const std::uint32_t r = rd() ^ (counter.fetch_add(1) * 2654435761u); // seven base-36 digits at most
    char text[16];
    auto [end, ec] = std::to_chars(text, text + sizeof text, r, 36);
    (void)ec;
    return std::string(text, end);
}

int OpenTempFile(const fs::path& Target, const std::string& Tag, fs::path& Temp, int Mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        Temp = TempFileNameFor(Target, Tag.empty() ? NewTempTag() : Tag);
        if (const int err = FileStepFault(TKFileStep::CreateTemp, Temp)) {
            errno = err;
            return -1;
        }
        const int fd = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
        if (fd < 0) {
            if (errno != EEXIST || !Tag.empty()) return -1;
            continue;
        }
        // The file is ours once it is locked under its name: a clean-up elsewhere that took it
        // between its making and the lock has removed it, and a new one is made.
        struct stat held {}, named {};
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (locked && ::fstat(fd, &held) == 0 && ::lstat(Temp.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            return fd;
        const int err = locked ? 0 : errno;
        ::close(fd);
        // A file system without locks: the id in the name keeps the file its writer's.
        if (err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS) {
            const int again = ::open(Temp.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
            if (again >= 0) return again;
        }
    }
    errno = EEXIST;
    return -1;
}

int CleanUpTempFiles(const fs::path& Main, const std::vector<fs::path>& Others)
{
    int count = 0;
    try {
        std::vector<fs::path> targets{Main};
        targets.insert(targets.end(), Others.begin(), Others.end());
        std::vector<TFoundTemp> found;
        FindTemps(targets, found);

        std::map<std::string, std::vector<const TFoundTemp*>> sets;
        for (const TFoundTemp& f : found) {
            if (f.Kind != 0) {
                sets[f.Id].push_back(&f);
                continue;
            }
            // Another target's temporary file is taken only when its writer named itself.
            if (f.Target == kForeign && f.Pid == 0) continue;
            const int fd = LockStale(f);
            if (fd < 0) continue;
            count += Unlink(f.Path);
            ::close(fd);
        }
        {
            for (const auto& [id, files] : sets) {
                // A set of the named files and others is finished by a clean-up that names them
                // all (the set's own main file's).
                const std::size_t foreignFiles = static_cast<std::size_t>(std::count_if(
                    files.begin(), files.end(), [](const TFoundTemp* f) { return f->Target == kForeign; }));
                const bool foreign = foreignFiles == files.size();
                if (foreignFiles != 0 && !foreign) continue;
                // A set is left alone while any of its files is its writer's.
                std::vector<int> locks;
                std::vector<std::pair<dev_t, ino_t>> lockedFiles;
                bool busy = false;
                for (const TFoundTemp* f : files) {
                    // Two names of one file (a link) take one lock.
                    struct stat st {};
                    if (::lstat(f->Path.c_str(), &st) == 0 &&
                        std::find(lockedFiles.begin(), lockedFiles.end(), std::make_pair(st.st_dev, st.st_ino)) !=
                            lockedFiles.end())
                        continue;
                    const int fd = LockStale(*f);
                    if (fd < 0) {
                        busy = true;
                        break;
                    }
                    locks.push_back(fd);
                    if (::fstat(fd, &st) == 0) lockedFiles.emplace_back(st.st_dev, st.st_ino);
                }
                if (!busy) {
                    if (!foreign) {
                        count += ResolveSet(files, targets);
                    } else if (NeverReplacedAnything(files)) {
                        for (const TFoundTemp* f : files)
                            count += Unlink(f->Path);
                    }
                }
                for (const int fd : locks)
                    ::close(fd);
            }
        }
    } catch (const std::exception&) {
        // What cannot be listed stays; it harms nothing.
    }
    return count;
}

int ProbeFolderWritable(const fs::path& Folder)
{
    const fs::path folder = Folder.empty() ? fs::path(".") : Folder;
    // An unnamed file: nothing is left whatever ends the probe.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    fs::path temp;
    fd = OpenTempFile(folder / "chk", std::string(), temp, 0600);
    if (fd < 0) return errno;
    ::unlink(temp.c_str());
    ::close(fd);
    return 0;
}

// ---- TKFileSet -----------------------------------------------------------------------------

TKFileSet::TKFileSet(std::vector<fs::path> Files) : tag_(NewTempTag()), outer_(activeSet)
{
    for (fs::path& f : Files) {
        TMember m;
        std::error_code ec;
        m.Key = fs::absolute(f, ec).lexically_normal();
        if (ec) m.Key = f.lexically_normal();
        m.Target = std::move(f);
        members_.push_back(std::move(m));
    }
    activeSet = this;
}

TKFileSet::~TKFileSet()
{
    if (!done_) Drop();
    activeSet = outer_;
}

TKFileSet::TMember* TKFileSet::Find(const fs::path& Target)
{
    std::error_code ec;
    fs::path key = fs::absolute(Target, ec).lexically_normal();
    if (ec) key = Target.lexically_normal();
    for (TMember& m : members_)
        if (m.Key == key) return &m;
    return nullptr;
}

TKFileSet* TKFileSet::Claiming(const fs::path& Target)
{
    TKFileSet* set = activeSet;
    if (!set || set->done_ || set->members_.empty()) return nullptr;
    const TMember* m = set->Find(Target);
    if (!m) return nullptr;
    if (m != &set->members_.front() && set->members_.front().Temp.empty()) return nullptr;
    return set;
}

void TKFileSet::Adopt(const fs::path& Target, const fs::path& Temp, int Fd, bool Digested)
{
    TMember* m = Find(Target);
    if (!m) return;
    if (!m->Temp.empty()) {
        Remove(m->Temp);
        if (m->Fd >= 0) ::close(m->Fd);
    }
    m->Temp = Temp;
    m->Fd = Fd;
    m->Digested = Digested && m->Digesting;
    m->Digesting = false;
}

void TKFileSet::AdoptFile(const fs::path& Target, const fs::path& File, bool Synced)
{
    TMember* m = Find(Target);
    if (!m || done_) throw ETextFileWriteError("Cannot replace file " + Quoted(Target) + ": it is no file of the set");
    const bool isMain = m == &members_.front();
    if (!isMain && members_.front().Temp.empty())
        throw ETextFileWriteError("Cannot replace file " + Quoted(Target) + ": the main file was not written");
    auto failed = [&](int Err) {
        return ETextFileWriteError("Cannot replace file " + Quoted(Target) + ": " + ErrnoText(Err));
    };
    const int fd = ::open(File.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw failed(errno);
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;
    if (err == 0 && !Synced) err = Faulted(TKFileStep::Sync, File);
    if (err == 0 && !Synced && ::fsync(fd) != 0) err = errno;
    // The set's lock: a clean-up elsewhere leaves the file alone while this process holds it.
    if (err == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        err = errno;
    if (err != 0) {
        ::close(fd);
        throw failed(err);
    }
    // Until the set's record is written (at its commit) a kill leaves successors without a record,
    // which the next clean-up removes: the earlier files stand.
    const fs::path temp = TempFileNameFor(Target, "S" + tag_);
    if (Rename(File, temp) != 0) {
        err = errno;
        ::close(fd);
        throw failed(err);
    }
    Adopt(Target, temp, fd);
}

namespace {

// Writes Text to the new file Fd as the set's record and syncs it; 0, or the errno that failed.
int WriteRecord(int Fd, const fs::path& Path, const std::string& Text)
{
    if (const int err = FileStepFault(TKFileStep::Write, Path)) return err;
    for (std::size_t done = 0; done < Text.size();) {
        const ssize_t n = ::write(Fd, Text.data() + done, Text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<std::size_t>(n);
    }
    if (const int err = FileStepFault(TKFileStep::Sync, Path)) return err;
    return ::fsync(Fd) == 0 ? 0 : errno;
}

} // namespace

void TKFileSet::Commit()
{
    if (done_) return;
    TMember& main = members_.front();
    if (main.Temp.empty())
        throw ETextFileWriteError("Cannot replace file " + Quoted(main.Target) + ": the file was not written");
    auto fail = [this](const fs::path& Target, int Err) {
        const std::string name = Quoted(Target);
        Drop();
        throw ETextFileWriteError("Cannot replace file " + name + ": " + ErrnoText(Err));
    };
    // The set's record: what the main file's successor holds, and how each other file stands.
    std::string record(kRecordHead);
    record += "\n";
    {
        TFileState state;
        std::uint64_t digest = 0;
        // The writer's check value where it told one for every byte; else the file's, read back.
        struct stat written {};
        if (main.Digested && main.Fd >= 0 && ::fstat(main.Fd, &written) == 0 && S_ISREG(written.st_mode) &&
            static_cast<std::uint64_t>(written.st_size) == main.Digest.Size()) {
            state = StateOf(written);
            digest = main.Digest.Finish();
        } else if (!ContentOf(main.Temp, state, digest)) {
            fail(main.Target, errno != 0 ? errno : EIO);
        }
        record += "main " + StateText(state) + " ";
        char text[24];
        auto [end, ec] = std::to_chars(text, text + sizeof text, digest, 16);
        (void)ec;
        record.append(text, end);
        record += "\n";
    }
    // The old files stay reachable under a second name until the set is through: a hard link,
    // or where the file system has none a copy.
    for (TMember& m : members_) {
        if (m.Temp.empty() && !removeUnwritten_) continue;
        struct stat st {};
        m.Existed = ::lstat(m.Target.c_str(), &st) == 0;
        const bool regular = m.Existed && S_ISREG(st.st_mode);
        if (&m != &main)
            record += "was " + Hex(m.Target.filename().string()) + " " +
                      (regular ? StateText(StateOf(st)) : std::string("none")) + "\n";
        // A link in the place of a file the set replaces whole goes with the commit, unfollowed.
        if (!regular) {
            m.RemoveLink = m.Existed && S_ISLNK(st.st_mode) && m.Temp.empty() && removeUnwritten_;
            continue;
        }
        m.RemoveOld = m.Temp.empty();
        if (m.RemoveOld) record += "drop " + Hex(m.Target.filename().string()) + "\n";
        const fs::path backup = TempFileNameFor(m.Target, "B" + tag_);
        int err = Faulted(TKFileStep::Link, backup);
        if (err == 0 && ::link(m.Target.c_str(), backup.c_str()) != 0) err = errno;
        if (err != 0 && !CopyToNewFile(m.Target, backup)) fail(m.Target, err);
        m.Backup = backup;
    }
    // The record is whole on the disk before the first rename, and held locked till the set is
    // through, so that no clean-up takes the set meanwhile.
    {
        fs::path path;
        const int fd = OpenTempFile(main.Target, "N" + tag_, path, 0600);
        if (fd < 0) fail(main.Target, errno);
        newLink_ = path;
        recordFd_ = fd;
        if (const int err = WriteRecord(fd, path, record)) fail(main.Target, err);
    }
    const fs::path folder = FolderOf(main.Target);
    SyncFolder(folder);
    for (TMember* m = &main; m != members_.data() + members_.size(); ++m) {
        if (m->Temp.empty()) continue;
        if (Rename(m->Temp, m->Target) != 0) {
            const int err = errno;
            const std::string name = Quoted(m->Target);
            if (m == &main)
                Drop();
            else
                Undo();
            throw ETextFileWriteError("Cannot replace file " + name + ": " + ErrnoText(err));
        }
        m->Renamed = true;
        if (m == &main) SyncFolder(folder);
    }
    // The old files without successor go once the new ones stand. One that cannot be removed now
    // keeps the record, which names it: the next clean-up removes it.
    bool keepRecord = false;
    for (TMember& m : members_)
        if (m.RemoveLink) Remove(m.Target);
    for (TMember& m : members_)
        if (m.RemoveOld &&
            (Faulted(TKFileStep::Remove, m.Target) != 0 || (::unlink(m.Target.c_str()) != 0 && errno != ENOENT)))
            keepRecord = true;
    SyncFolder(folder);
    // The old files go before the record: a set that is only its record is through.
    for (TMember& m : members_) {
        m.Temp.clear();
        Remove(m.Backup);
        m.Backup.clear();
    }
    if (!keepRecord) Remove(newLink_);
    newLink_.clear();
    CloseAll();
    done_ = true;
}

void TKFileSet::CloseAll() noexcept
{
    for (TMember& m : members_) {
        if (m.Fd >= 0) ::close(m.Fd);
        m.Fd = -1;
    }
    if (recordFd_ >= 0) ::close(recordFd_);
    recordFd_ = -1;
}

void TKFileSet::Undo() noexcept
{
    TMember& main = members_.front();
    // A new file under the main file's successor name marks the set as not committed, so that a
    // kill from here on is undone when the files are next cleaned up (its record tells that the
    // main file is still the set's). Without that mark the set is left as it stands: the next
    // clean-up finishes it.
    bool marked = !main.Renamed;
    if (main.Renamed && !Faulted(TKFileStep::CreateTemp, main.Temp)) {
        const int fd = ::open(main.Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            marked = ::fsync(fd) == 0;
            ::close(fd);
            SyncFolder(FolderOf(main.Target));
        }
    }
    if (!marked) {
        CloseAll();
        members_.clear();
        done_ = true;
        return;
    }
    // The others first, the main file last; where another could not be put back, the main file
    // stays the set's, so that the next clean-up puts them all back.
    bool restored = true;
    for (auto m = members_.rbegin(); m != members_.rend(); ++m) {
        if (!m->Renamed) continue;
        if (&*m == &main && !restored) break;
        if (!m->Backup.empty()) {
            if (Rename(m->Backup, m->Target) == 0)
                m->Backup.clear();
            else
                restored = false;
        } else if (!m->Existed) {
            Remove(m->Target);
        }
        m->Renamed = false;
    }
    if (restored) {
        Drop();
        return;
    }
    // An old file that could not be put back keeps its second name, and the set its mark and its
    // record: the next clean-up puts it back.
    for (auto m = members_.rbegin(); m + 1 != members_.rend(); ++m)
        Remove(m->Temp);
    CloseAll();
    members_.clear();
    done_ = true;
}

void TKFileSet::Drop() noexcept
{
    // The others first: a successor of the main file standing alone means "not committed".
    for (auto m = members_.rbegin(); m != members_.rend(); ++m) {
        if (!m->Renamed) Remove(m->Temp);
        m->Temp.clear();
    }
    for (TMember& m : members_) {
        Remove(m.Backup);
        m.Backup.clear();
    }
    Remove(newLink_);
    newLink_.clear();
    CloseAll();
    done_ = true;
}

void TKContentDigest::Add(std::string_view Bytes)
{
    size_ += Bytes.size();
    std::size_t at = 0;
    if (pendingBytes_ > 0) {
        while (pendingBytes_ < 8 && at < Bytes.size())
            pending_[pendingBytes_++] = static_cast<unsigned char>(Bytes[at++]);
        if (pendingBytes_ < 8) return;
        std::uint64_t word = 0;
        std::memcpy(&word, pending_, sizeof word);
        Mix(word);
        pendingBytes_ = 0;
    }
    for (; at + 8 <= Bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, Bytes.data() + at, sizeof word);
        Mix(word);
    }
    for (; at < Bytes.size(); ++at)
        pending_[pendingBytes_++] = static_cast<unsigned char>(Bytes[at]);
}

std::uint64_t TKContentDigest::Finish() const
{
    TKContentDigest end = *this;
    std::uint64_t tail = 0;
    for (std::size_t k = pendingBytes_; k > 0; --k)
        tail = (tail << 8) | pending_[k - 1];
    end.Mix(tail ^ (static_cast<std::uint64_t>(pendingBytes_) << 56));
    end.Mix(size_);
    return end.h_ ^ (end.h_ >> 31);
}

void TKFileSet::Writing(const fs::path& Target)
{
    if (TMember* m = Find(Target)) {
        m->Digest = TKContentDigest{};
        m->Digesting = true;
    }
}

void TKFileSet::Wrote(const fs::path& Target, std::string_view Bytes)
{
    if (TMember* m = Find(Target); m && m->Digesting) m->Digest.Add(Bytes);
}
