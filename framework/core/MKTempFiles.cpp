#include "MKTempFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const long nameMax = ::pathconf(Folder.c_str(), _PC_NAME_MAX);
    return nameMax > 0 ? static_cast<std::size_t>(nameMax) : 255;
}

fs::path FolderOf(const fs::path& Target)
{
    return Target.has_parent_path() ? Target.parent_path() : fs::path(".");
}

// The part of Target's name a temporary name holds: all of it where the temporary's name fits
// the folder's name limit, else its start (cut at a character boundary).
std::string FittedName(const fs::path& Target)
{
    std::string name = Target.filename().string();
    const std::size_t limit = NameLimit(FolderOf(Target));
    if (name.size() + kTempNameReserve <= limit) return name;
    std::size_t cut = limit > kTempNameReserve + 1 ? limit - kTempNameReserve : 1;
    while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    name.resize(cut);
    return name;
}

std::string Quoted(const fs::path& Name)
{
    return "\"" + Name.string() + "\"";
}

std::string ErrnoText(int Err)
{
    return std::system_category().message(Err);
}

void SyncFolder(const fs::path& Folder)
{
    const int fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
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

// A copy of From as the new file To, synced; for folders that hold no hard links.
bool CopyToNewFile(const fs::path& From, const fs::path& To)
{
    const int in = ::open(From.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return false;
    const int out = ::open(To.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t n = ::write(out, chunk + done, static_cast<std::size_t>(got - done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            else done += n;
        }
        if (!ok) break;
    }
    if (ok && ::fsync(out) != 0) ok = false;
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (!ok) ::unlink(To.c_str());
    return ok;
}

bool IsTagCharacter(char C)
{
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z');
}

bool SameFile(const fs::path& A, const fs::path& B)
{
    struct stat a {}, b {};
    return ::lstat(A.c_str(), &a) == 0 && ::lstat(B.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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

// Whether the writer named in a temporary file's name is gone from this machine. A name without
// an id, or with this process's own, leaves the answer to the file's lock.
bool WriterGone(long Pid)
{
    if (Pid <= 0 || Pid == static_cast<long>(::getpid())) return true;
    if (Pid > static_cast<long>(std::numeric_limits<pid_t>::max())) return true;
    return ::kill(static_cast<pid_t>(Pid), 0) != 0 && errno == ESRCH;
}

// Opens and locks a temporary file whose writer is gone; -1 for a file in use or anything but a
// regular file.
int LockStale(const TFoundTemp& Temp)
{
    if (!WriterGone(Temp.Pid)) return -1;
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

int Unlink(const fs::path& Path)
{
    return ::unlink(Path.c_str()) == 0 ? 1 : 0;
}

// Finishes or undoes one set of the targets whose writer is gone (see the header).
int ResolveSet(const std::vector<const TFoundTemp*>& Files, const std::vector<fs::path>& Targets)
{
    int count = 0;
    // The set's main file is the one its "N" link names (whatever order the caller gave the
    // targets in); a set without that link is taken as one of the caller's main file.
    const TFoundTemp* mainLink = nullptr;
    for (const TFoundTemp* f : Files)
        if (f->Kind == 'N') mainLink = f;
    const std::size_t main = mainLink ? mainLink->Target : 0;
    const TFoundTemp* mainSuccessor = nullptr;
    for (const TFoundTemp* f : Files)
        if (f->Kind == 'S' && f->Target == main) mainSuccessor = f;
    bool putBack = false, rollForward = false;
    if (mainSuccessor)
        putBack = SameFile(Targets[main], mainSuccessor->Path);
    else
        rollForward = !mainLink || SameFile(Targets[main], mainLink->Path);
    // An undo cut short after the main file was new: the file the set made goes again.
    if (putBack && std::none_of(Files.begin(), Files.end(),
                                [main](const TFoundTemp* f) { return f->Kind == 'B' && f->Target == main; }))
        count += Unlink(Targets[main]);
    // A committed set that replaces its files whole: an old file without a successor that its
    // "B" link still names was to go after the renames.
    if (rollForward)
        for (const TFoundTemp* f : Files)
            if (f->Kind == 'B' &&
                std::none_of(Files.begin(), Files.end(),
                             [f](const TFoundTemp* s) { return s->Kind == 'S' && s->Target == f->Target; }) &&
                SameFile(Targets[f->Target], f->Path))
                count += Unlink(Targets[f->Target]);
    std::vector<const TFoundTemp*> left;
    for (const TFoundTemp* f : Files) {
        const bool moved = (putBack && f->Kind == 'B') || (rollForward && f->Kind == 'S');
        if (moved && ::rename(f->Path.c_str(), Targets[f->Target].c_str()) == 0)
            ++count;
        else
            left.push_back(f);
    }
    SyncFolder(FolderOf(Targets[0]));
    // The marks last: the others' successors, the main successor, its link, the old files.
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
        if (f->TargetName.size() + kTempNameReserve > NameLimit(folder)) return false;
        struct stat st {};
        if (::lstat((folder / f->TargetName).c_str(), &st) == 0 || errno != ENOENT) return false;
    }
    return true;
}

} // namespace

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

void TKFileSet::Adopt(const fs::path& Target, const fs::path& Temp, int Fd)
{
    TMember* m = Find(Target);
    if (!m) return;
    if (!m->Temp.empty()) {
        Remove(m->Temp);
        if (m->Fd >= 0) ::close(m->Fd);
    }
    m->Temp = Temp;
    m->Fd = Fd;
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
    if (isMain && newLink_.empty()) {
        const fs::path link = TempFileNameFor(Target, "N" + tag_);
        if (Faulted(TKFileStep::Link, link) == 0 && ::link(File.c_str(), link.c_str()) == 0) newLink_ = link;
    }
    const fs::path temp = TempFileNameFor(Target, "S" + tag_);
    if (Rename(File, temp) != 0) {
        err = errno;
        ::close(fd);
        if (isMain) {
            Remove(newLink_);
            newLink_.clear();
        }
        throw failed(err);
    }
    Adopt(Target, temp, fd);
}

void TKFileSet::Commit()
{
    if (done_) return;
    TMember& main = members_.front();
    if (main.Temp.empty())
        throw ETextFileWriteError("Cannot replace file " + Quoted(main.Target) + ": the file was not written");
    // The old files stay reachable under a second name until the set is through.
    for (TMember& m : members_) {
        if (m.Temp.empty() && !removeUnwritten_) continue;
        struct stat st {};
        m.Existed = ::lstat(m.Target.c_str(), &st) == 0;
        if (!m.Existed || !S_ISREG(st.st_mode)) continue;
        m.RemoveOld = m.Temp.empty();
        const fs::path backup = TempFileNameFor(m.Target, "B" + tag_);
        int err = Faulted(TKFileStep::Link, backup);
        if (err == 0 && ::link(m.Target.c_str(), backup.c_str()) != 0) err = errno;
        if (err != 0 && !CopyToNewFile(m.Target, backup)) {
            const std::string name = Quoted(m.Target);
            Drop();
            throw ETextFileWriteError("Cannot replace file " + name + ": " + ErrnoText(err));
        }
        m.Backup = backup;
    }
    // A second name of the main file's successor: after a kill it tells whether the main file
    // that stands is still this set's. Without it (no hard links here) the set is finished as
    // its files show.
    if (newLink_.empty()) {
        const fs::path link = TempFileNameFor(main.Target, "N" + tag_);
        if (Faulted(TKFileStep::Link, link) == 0 && ::link(main.Temp.c_str(), link.c_str()) == 0) newLink_ = link;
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
    // The old files without successor go once the new ones stand (their links go below). One
    // that cannot be removed now keeps its link: the next clean-up removes it.
    for (TMember& m : members_)
        if (m.RemoveOld &&
            (Faulted(TKFileStep::Remove, m.Target) != 0 || (::unlink(m.Target.c_str()) != 0 && errno != ENOENT)))
            m.Backup.clear();
    SyncFolder(folder);
    Remove(newLink_);
    newLink_.clear();
    for (TMember& m : members_) {
        m.Temp.clear();
        Remove(m.Backup);
        m.Backup.clear();
        if (m.Fd >= 0) ::close(m.Fd);
        m.Fd = -1;
    }
    done_ = true;
}

void TKFileSet::Undo() noexcept
{
    TMember& main = members_.front();
    // The main file's successor name again marks the set as not committed, so that a kill from
    // here on is undone when the files are next cleaned up.
    if (main.Renamed && !Faulted(TKFileStep::Link, main.Temp)) (void)::link(main.Target.c_str(), main.Temp.c_str());
    bool restored = true;
    for (auto m = members_.rbegin(); m != members_.rend(); ++m) {
        if (!m->Renamed) continue;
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
    // An old file that could not be put back keeps its link and the mark: the next clean-up
    // puts it back.
    for (auto m = members_.rbegin(); m + 1 != members_.rend(); ++m)
        Remove(m->Temp);
    for (TMember& m : members_)
        if (m.Fd >= 0) ::close(m.Fd);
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
    Remove(newLink_);
    newLink_.clear();
    for (TMember& m : members_) {
        Remove(m.Backup);
        m.Backup.clear();
        if (m.Fd >= 0) ::close(m.Fd);
        m.Fd = -1;
    }
    done_ = true;
}
