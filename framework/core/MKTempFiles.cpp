#include "MKTempFiles.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <map>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MKTextFile.h"

namespace fs = std::filesystem;

namespace {

TKFileStepHook stepHook = nullptr;
thread_local TKFileSet* activeSet = nullptr;

// Room a temporary name needs beyond its target's name: "." + ".tmp" + a tag of up to eight
// characters + "~".
constexpr std::size_t kTempNameReserve = 1 + 4 + 8 + 1;

fs::path FolderOf(const fs::path& Target)
{
    return Target.has_parent_path() ? Target.parent_path() : fs::path(".");
}

// The part of Target's name a temporary name holds: all of it where the temporary's name fits
// the folder's name limit, else its start (cut at a character boundary).
std::string FittedName(const fs::path& Target)
{
    std::string name = Target.filename().string();
    long nameMax = ::pathconf(FolderOf(Target).c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = 255;
    const std::size_t limit = static_cast<std::size_t>(nameMax);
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

// One temporary file found beside a target.
struct TFoundTemp {
    fs::path Path;
    std::size_t Target = 0; // index into the targets
    char Kind = 0;          // 0 for a single writer's, 'S' a set's successor, 'B' a set's old file
    std::string Id;
};

bool IsTagCharacter(char C)
{
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z');
}

// The temporary files of the targets, by their names: one pass over each folder.
void FindTemps(const std::vector<fs::path>& Targets, std::vector<TFoundTemp>& Found)
{
    std::map<fs::path, std::vector<std::pair<std::string, std::size_t>>> byFolder;
    for (std::size_t i = 0; i < Targets.size(); ++i)
        if (!Targets[i].filename().empty())
            byFolder[FolderOf(Targets[i])].emplace_back("." + FittedName(Targets[i]) + ".tmp", i);
    for (const auto& [folder, prefixes] : byFolder) {
        std::error_code ec;
        fs::directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.size() < 7 || name[0] != '.' || name.back() != '~') continue;
            for (const auto& [prefix, index] : prefixes) {
                if (name.size() < prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0) continue;
                std::string tag = name.substr(prefix.size(), name.size() - prefix.size() - 1);
                char kind = 0;
                if (!tag.empty() && (tag[0] == 'S' || tag[0] == 'B')) {
                    kind = tag[0];
                    tag.erase(0, 1);
                }
                if (tag.empty() || tag.size() > 7) continue;
                bool ok = true;
                for (const char c : tag)
                    ok = ok && IsTagCharacter(c);
                if (ok) Found.push_back({it->path(), index, kind, tag});
            }
        }
    }
}

// Opens and locks a temporary file that no running writer holds; -1 for a file in use, a young
// one or anything but a regular file.
int LockStale(const fs::path& Path, bool CheckAge)
{
    const int fd = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    const bool young = CheckAge && ::fstat(fd, &st) == 0 && st.st_mtime > std::time(nullptr) - kStaleTempFileSeconds;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || young || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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
    return FolderOf(Target) / ("." + FittedName(Target) + ".tmp" + std::string(Tag) + "~");
}

std::string NewTempTag()
{
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const unsigned r = rd() ^ (counter.fetch_add(1) * 2654435761u);
    char text[16];
    auto [end, ec] = std::to_chars(text, text + sizeof text, r, 36);
    (void)ec;
    return std::string(text, end);
}

int CleanUpTempFiles(const fs::path& Main, const std::vector<fs::path>& Others)
{
    int count = 0;
    try {
        std::vector<fs::path> targets{Main};
        targets.insert(targets.end(), Others.begin(), Others.end());
        std::vector<TFoundTemp> found;
        FindTemps(targets, found);
        // A temporary file of two targets (a shortened name) is taken once.
        std::map<fs::path, const TFoundTemp*> unique;
        for (const TFoundTemp& f : found)
            unique.emplace(f.Path, &f);

        std::map<std::string, std::vector<const TFoundTemp*>> sets;
        for (const auto& [path, f] : unique) {
            if (f->Kind == 0) {
                const int fd = LockStale(path, true);
                if (fd < 0) continue;
                if (::unlink(path.c_str()) == 0) ++count;
                ::close(fd);
            } else {
                sets[f->Id].push_back(f);
            }
        }
        for (const auto& [id, files] : sets) {
            // A set is left alone while any of its files is held or young.
            std::vector<int> locks;
            bool busy = false;
            for (const TFoundTemp* f : files) {
                const int fd = LockStale(f->Path, f->Kind == 'S');
                if (fd < 0) {
                    busy = true;
                    break;
                }
                locks.push_back(fd);
            }
            if (!busy) {
                bool committed = true;
                for (const TFoundTemp* f : files)
                    if (f->Kind == 'S' && f->Target == 0) committed = false;
                if (committed) {
                    // The main file was replaced: the others follow.
                    for (const TFoundTemp* f : files)
                        if (f->Kind == 'S' && ::rename(f->Path.c_str(), targets[f->Target].c_str()) == 0) ++count;
                } else {
                    for (const TFoundTemp* f : files)
                        if (f->Kind == 'B' && ::rename(f->Path.c_str(), targets[f->Target].c_str()) == 0) ++count;
                    for (const TFoundTemp* f : files)
                        if (f->Kind == 'S' && f->Target != 0 && ::unlink(f->Path.c_str()) == 0) ++count;
                    for (const TFoundTemp* f : files)
                        if (f->Kind == 'S' && f->Target == 0 && ::unlink(f->Path.c_str()) == 0) ++count;
                }
                SyncFolder(FolderOf(Main));
                for (const TFoundTemp* f : files)
                    if (f->Kind == 'B' && ::unlink(f->Path.c_str()) == 0) ++count;
            }
            for (const int fd : locks)
                ::close(fd);
        }
    } catch (const std::exception&) {
        // What cannot be listed stays; it harms nothing.
    }
    return count;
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

void TKFileSet::Commit()
{
    if (done_) return;
    TMember& main = members_.front();
    if (main.Temp.empty())
        throw ETextFileWriteError("Cannot replace file " + Quoted(main.Target) + ": the file was not written");
    // The old files stay reachable under a second name until the set is through.
    for (TMember& m : members_) {
        if (m.Temp.empty()) continue;
        struct stat st {};
        m.Existed = ::lstat(m.Target.c_str(), &st) == 0;
        if (!m.Existed || !S_ISREG(st.st_mode)) continue;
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
    SyncFolder(folder);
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
    for (TMember& m : members_) {
        Remove(m.Backup);
        m.Backup.clear();
        if (m.Fd >= 0) ::close(m.Fd);
        m.Fd = -1;
    }
    done_ = true;
}
