/*
 * Derives the names of a project's files from its input path, finds other projects that would
 * share those names, and removes, renames and copies files through POSIX calls. The constructor
 * splits the input into a base and a lower-cased extension, from which the result, lock and run
 * names are put together without touching the files. Removing by project goes through the list of
 * own files, so a path outside it is refused before anything is unlinked. Copies are written to a
 * temporary name first and synced; the rename onto the final name comes after, here or through the
 * file set that adopts them. The low-level operations report failure by errno or by a returned
 * errno, so the order of cleanup calls matters.
 */
#include "MKProjectFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MKFileLimits.h"
#include "MKFileVersion.h"
#include "MKFileUtils.h"
#include "MKUtils.h"
#include "MKTempFiles.h"
#include "MKTextFile.h"

namespace fs = std::filesystem;

namespace {

// FitFileName writes this many digits and IsShortenedFileName looks for the same number. Twelve
// hex digits carry the low 48 bits of the 64-bit hash.
constexpr std::size_t kDigestDigits = 12;

// A 64-bit FNV-1a hash of the name's bytes, written lowest four bits first. It depends on nothing
// but those bytes, so two processes that shorten the same long name arrive at the same lock file;
// changing the hash or the digit order would part them.
std::string DigestText(const std::string& Name)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : Name) {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and the
        // digest of a non-ASCII name would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < kDigestDigits; ++i, h >>= 4)
        text += digits[h & 15];
    return text;
}

fs::path FolderOf(const fs::path& File)
{
    // A bare file name has an empty parent path, which can be neither listed nor asked for its
    // name limit; "." stands for the same folder.
    return File.has_parent_path() ? File.parent_path() : fs::path(".");
}

std::string Quoted(const fs::path& Name)
{
    return "\"" + Name.string() + "\"";
}

// Writes Length bytes of In from Offset into Out at the same offset; 0 or the errno.
int CopyRange(int In, int Out, off_t Offset, off_t Length)
{
    char chunk[65536];
    while (Length > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<off_t>(Length, sizeof chunk));
        const ssize_t got = ::pread(In, chunk, want, Offset);
        // A signal may interrupt the call before anything is read; the same range is simply asked
        // for again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0; // the file shrank meanwhile
        // pwrite may take fewer bytes than it was given, so the rest of the chunk is written from
        // where it stopped.
        for (ssize_t done = 0; done < got;) {
            const ssize_t n = ::pwrite(Out, chunk + done, static_cast<std::size_t>(got - done), Offset + done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            done += n;
        }
        Offset += got;
        Length -= got;
    }
    return 0;
}

} // namespace

// ---- Names -----------------------------------------------------------------------------------

std::size_t FileNameLimit(const fs::path& Folder)
{
    // pathconf gives -1 both for an error and for a file system without a limit; both end in 255.
    const long nameMax = ::pathconf(Folder.empty() ? "." : Folder.c_str(), _PC_NAME_MAX);
    return nameMax > 0 ? static_cast<std::size_t>(nameMax) : 255;
}

// The tail is 13 bytes, "~" and twelve digits. With a Limit of 255 a longer name keeps its first
// 242 bytes and comes out at 255; a name that fits is returned unchanged.
std::string FitFileName(const std::string& Name, std::size_t Limit)
{
    if (Name.size() <= Limit) return Name;
    const std::string tail = "~" + DigestText(Name);
    std::size_t cut = Limit > tail.size() + 1 ? Limit - tail.size() : 1;
    // Name[cut] is the first byte dropped. When it is a UTF-8 continuation byte the cut lies
    // inside a character and moves back to its start: with a two-byte character at 241 and 242,
    // cut goes from 242 to 241 and the name ends up at 254 bytes.
    while (cut > 1 && (static_cast<unsigned char>(Name[cut]) & 0xC0) == 0x80)
        --cut;
    return Name.substr(0, cut) + tail;
}

bool IsShortenedFileName(const std::string& Name)
{
    // The shortest match is 14 bytes: one of the start, "~" and the digits. The length is tested
    // first because the unsigned subtraction after it would wrap on a shorter name.
    if (Name.size() < kDigestDigits + 2 || Name[Name.size() - kDigestDigits - 1] != '~') return false;
    for (std::size_t i = Name.size() - kDigestDigits; i < Name.size(); ++i)
        if (!((Name[i] >= '0' && Name[i] <= '9') || (Name[i] >= 'a' && Name[i] <= 'f'))) return false;
    return true;
}

// For "/data/site/Case 1.PLI", base_ is "/data/site/Case 1" and ext_ is ".pli", while key_ is
// "/data/site/case 1.pli". Only the key loses the letter case of the folder and base name; the
// file names keep it.
TKProjectFiles::TKProjectFiles(const fs::path& InputFile) : input_(InputFile)
{
    const std::string name = InputFile.string();
    const std::string ext = ExtractFileExt(name);
    base_ = fs::path(name.substr(0, name.size() - ext.size()));
    ext_ = LowerCaseAscii(ext);
    std::error_code ec;
    fs::path absolute = fs::absolute(base_, ec);
    // Making the path absolute can fail, for instance when the current folder is gone; the key is
    // then built from the name as given. The normalizing after it works on the text alone, so
    // "a/../b" and "b" agree but links are not resolved.
    if (ec) absolute = base_;
    key_ = LowerCaseAscii(absolute.lexically_normal().string() + ext_);
}

fs::path TKProjectFiles::Derived(char Letter) const
{
    return fs::path(ReplaceExtensionLetter(base_.string() + ext_, Letter));
}

fs::path TKProjectFiles::WithSuffix(const std::string& Suffix) const
{
    return fs::path(base_.string() + Suffix);
}

fs::path TKProjectFiles::Lock() const
{
    const fs::path folder = FolderOf(base_);
    const std::string name = "." + base_.filename().string() + ext_ + ".lock";
    return base_.has_parent_path() ? folder / FitFileName(name, FileNameLimit(folder)) : fs::path(FitFileName(name, 255));
}

// The name is shortened before any extension is added, so all run files of one calculation share
// one base. With a limit of 255 the base takes at most 251 bytes, and ".pld" brings it to 255; a
// run extension of more than four bytes would need more room kept here.
fs::path TKProjectFiles::RunBase() const
{
    const fs::path folder = FolderOf(base_);
    // Room for the extension of each run file (".pld").
    const std::size_t limit = FileNameLimit(folder) - 4;
    const std::string name = FitFileName(".~" + base_.filename().string() + ".run", limit);
    return base_.has_parent_path() ? folder / name : fs::path(name);
}

fs::path TKProjectFiles::Of(TKFileRole Role) const
{
    switch (Role) {
    case TKFileRole::Dump:
        return Dump();
    case TKFileRole::Output:
        return Output();
    case TKFileRole::Intermediate:
        return Intermediate();
    case TKFileRole::ReportText:
        return TextReport();
    case TKFileRole::ReportPdf:
        return PdfReport();
    case TKFileRole::ReportRtf:
        return RtfReport();
    case TKFileRole::Log:
        return Log();
    case TKFileRole::Settings:
        return Settings();
    case TKFileRole::PileTypes:
        return PileTypes();
    case TKFileRole::PileGrid:
        return PileGrid();
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new role is not handled.
    throw EFileNameError("No project file has role " + std::to_string(static_cast<int>(Role)) + ".");
}

fs::path TKProjectFiles::RunFile(TKFileRole Role) const
{
    const std::string base = RunBase().string();
    switch (Role) {
    case TKFileRole::Dump:
        return DumpOfBase(base);
    case TKFileRole::Output:
        return fs::path(base + ".plo");
    case TKFileRole::Intermediate:
        return IntermediateOfBase(base);
    case TKFileRole::ReportText:
        return fs::path(base + ".txt");
    case TKFileRole::ReportPdf:
        return fs::path(base + ".pdf");
    case TKFileRole::Log:
        return fs::path(base + ".log");
    default:
        break;
    }
    throw EFileNameError("A calculation makes no file of role " + std::to_string(static_cast<int>(Role)) +
                         ".");
}

// The roles stand in the same order as the files of Results(), so entry i here is the run file of
// entry i there. Keep both lists in step.
std::vector<fs::path> TKProjectFiles::RunFiles() const
{
    std::vector<fs::path> files;
    for (TKFileRole role : {TKFileRole::Dump, TKFileRole::Output, TKFileRole::Intermediate,
                            TKFileRole::ReportText, TKFileRole::ReportPdf, TKFileRole::Log})
        files.push_back(RunFile(role));
    return files;
}

// Starts from the input as the user named it, not from base_ and the lower-cased ext_ as Derived
// does.
fs::path TKProjectFiles::Settings() const
{
    return fs::path(ReplaceExtensionLetter(input_.string(), 's'));
}

std::vector<fs::path> TKProjectFiles::OwnFiles() const
{
    std::vector<fs::path> files = Results();
    for (const fs::path& f : {Settings(), RtfReport(), PileTypes(), PileGrid(), ImportSummary()})
        files.push_back(f);
    return files;
}

std::string TKProjectFiles::ClashingProject(const std::vector<std::string>* Names, bool CaseOnly) const
{
    const fs::path folder = FolderOf(input_);
    std::vector<std::string> listed;
    if (!Names) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) listed.push_back(it->path().filename().string());
        Names = &listed;
    }
    const std::string name = input_.filename().string();
    const std::string stem = LowerCaseAscii(base_.filename().string());
    std::vector<std::string> own;
    for (const fs::path& f : OwnFiles())
        own.push_back(f.filename().string());
    // Names that differ in letter case only first: they share their results on any file system.
    for (const std::string& other : *Names)
        if (other != name && LowerCaseAscii(other) == LowerCaseAscii(name)) return other;
    if (CaseOnly) return {};
    std::vector<std::string> found;
    for (const std::string& other : *Names) {
        // Own names are compared with their exact letter case. Beside "Case 1.pli", the file "Case
        // 1.pld" is skipped as its own dump, but "case 1.pld" stays a candidate.
        if (other == name || std::find(own.begin(), own.end(), other) != own.end()) continue;
        const std::string ext = ExtractFileExt(other);
        if (LowerCaseAscii(other.substr(0, other.size() - ext.size())) != stem) continue;
        // This test opens the file, so it comes after the tests on the name alone.
        if (IsProjectFile(folder / other)) found.push_back(other);
    }
    if (found.empty()) return {};
    // Of several, an input before the results dump of another (which holds the same version
    // block), then the first by name: the line that names it is the same on every run.
    auto isDumpOfAnother = [&found](const std::string& Name) {
        return std::any_of(found.begin(), found.end(), [&](const std::string& f) {
            // A file whose extension already has the dump's letter, such as "a.pld", would
            // otherwise count as its own dump.
            if (f == Name) return false;
            try {
                return TKProjectFiles(f).Dump().filename().string() == Name;
            } catch (const std::exception&) {
                return false;
            }
        });
    };
    std::sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
        const bool da = isDumpOfAnother(a), db = isDumpOfAnother(b);
        return da != db ? db : a < b;
    });
    return found.front();
}

std::vector<fs::path> TKProjectFiles::Results() const
{
    return {Dump(), Output(), Intermediate(), TextReport(), PdfReport(), Log()};
}

// One failure does not stop the rest from being removed. A result that was never there is not
// reported, since RemoveFile counts a missing file as removed.
std::vector<fs::path> TKProjectFiles::RemoveResults() const
{
    std::vector<fs::path> left;
    for (const fs::path& f : Results())
        if (f != Log() && !Remove(f)) left.push_back(f);
    return left;
}

bool TKProjectFiles::Remove(const fs::path& File) const
{
    // One of the project's own files by role, never another name a caller hands in.
    const std::vector<fs::path> own = OwnFiles();
    // The paths must match as they are spelled: "./a.pld" is refused when the project was opened
    // as "a.pli".
    if (File.empty() || std::find(own.begin(), own.end(), File) == own.end()) return false;
    return RemoveFile(File);
}

void TKProjectFiles::CopyCompanionsInto(TKFileSet& Set, const TKProjectFiles& Target,
                                        const std::vector<TKFileRole>& Roles) const
{
    std::vector<std::pair<fs::path, fs::path>> pairs{{Dump(), Target.Dump()}, {Output(), Target.Output()}};
    for (const TKFileRole role : Roles)
        pairs.emplace_back(Of(role), Target.Of(role));
    for (const auto& [from, to] : pairs) {
        struct stat st {};
        // A link is not followed: what it leads to may lie outside the project's folder.
        if (::lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        struct stat target {};
        // Source and target can be one file, for example when both projects share a base name;
        // device and inode tell, whatever the spelling.
        if (::stat(to.c_str(), &target) == 0 && target.st_dev == st.st_dev && target.st_ino == st.st_ino) continue;
        fs::path temp;
        const int fd = OpenTempFile(to, "S" + Set.Tag(), temp, 0666);
        // errno is read at once, before another call can change it.
        int err = fd < 0 ? errno : FileStepFault(TKFileStep::Write, temp);
        if (err == 0) err = CopyFileContent(from, fd);
        if (err != 0) {
            if (fd >= 0) {
                RemoveFile(temp);
                ::close(fd);
            }
            throw ETextFileWriteError("Cannot copy file " + Quoted(from) + " to " + Quoted(to) + ": " +
                                      std::system_category().message(err));
        }
        // From here the set has the temporary file and its descriptor, so neither is removed nor
        // closed here, even if a later companion fails.
        Set.Adopt(to, temp, fd);
    }
}

fs::path ProjectLogOf(const fs::path& Input)
{
    try {
        return TKProjectFiles(Input).Log();
    } catch (const EFileNameError&) {
        const std::string name = Input.string();
        return fs::path(name.substr(0, name.size() - ExtractFileExt(name).size()) + ".log");
    }
}

fs::path DumpOfBase(const std::string& Base)
{
    return fs::path(Base + ".pld");
}

fs::path IntermediateOfBase(const std::string& Base)
{
    return fs::path(Base + ".plr");
}

// Only the last extension goes and the folder stays: "/data/site/Case 1.2.pli" gives
// "/data/site/Case 1.2 report".
fs::path ExportProposalFor(const fs::path& Input)
{
    fs::path base = Input;
    base.replace_extension();
    return fs::path(base.string() + " report");
}

bool IsProjectFile(const fs::path& File)
{
    try {
        TKFileVersion version;
        version.LoadFromFile(File.string());
        return version.GetCount() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- File operations -------------------------------------------------------------------------

bool RemoveFile(const fs::path& Path) noexcept
{
    if (Path.empty()) return false;
    // A nonzero result stands for the errno of the step, which is then not carried out.
    if (const int err = FileStepFault(TKFileStep::Remove, Path)) {
        errno = err;
        return false;
    }
    if (::unlink(Path.c_str()) == 0) return true;
    return errno == ENOENT;
}

void RemoveFolderTree(const fs::path& Folder) noexcept
{
    std::error_code ec;
    if (!Folder.empty()) fs::remove_all(Folder, ec);
}

bool RenameFile(const fs::path& From, const fs::path& To) noexcept
{
    if (const int err = FileStepFault(TKFileStep::Rename, To)) {
        errno = err;
        return false;
    }
    return ::rename(From.c_str(), To.c_str()) == 0;
}

int CopyFileContent(const fs::path& From, int To) noexcept
{
    // Through the opener: a regular file, never through a link, within the largest file's limit.
    std::optional<TKBoundedFile> from;
    // Cleared so that the handler below can tell a failed system call, which leaves its errno,
    // from a refusal by the opener's own checks, which becomes EINVAL.
    errno = 0;
    try {
        from.emplace(TKBoundedFile::Open(From, file_kinds::ReplacedFile));
    } catch (const ETextFileError&) {
        return errno != 0 ? errno : EINVAL;
    } catch (...) {
        return EIO;
    }
    const int in = from->Descriptor();
    int err = 0;
    // A clone shares the blocks: no byte is copied.
    if (err == 0 && ::ioctl(To, FICLONE, in) != 0) {
        // Without a clone, the loop copies from one data range to the next. For a 1 MiB file with
        // data in its first 64 KiB only, the first round copies bytes 0 to 65536, the next finds
        // no more data and stops, and ftruncate sets the full length. The skipped ranges are never
        // written, which is why To must start empty.
        const off_t size = static_cast<off_t>(from->Size());
        for (off_t at = 0; err == 0 && at < size;) {
            off_t data = ::lseek(in, at, SEEK_DATA);
            if (data < 0 && errno == ENXIO) break; // a hole to the end
            if (data < 0) data = at;              // no holes known here: all data
            off_t hole = ::lseek(in, data, SEEK_HOLE);
            if (hole < 0 || hole > size) hole = size;
            err = CopyRange(in, To, data, hole - data);
            at = hole;
        }
        if (err == 0 && ::ftruncate(To, size) != 0) err = errno;
    }
    // Synced before the caller renames it, so that the final name does not come to stand for
    // content that has not reached the disk.
    if (err == 0 && ::fsync(To) != 0) err = errno;
    return err;
}

bool CopyToNewName(const fs::path& From, const fs::path& To) noexcept
{
    fs::path temp;
    const int fd = OpenTempFile(To, std::string(), temp, 0666);
    if (fd < 0) return false;
    int err = CopyFileContent(From, fd);
    if (err == 0 && !RenameFile(temp, To)) err = errno;
    if (err != 0) RemoveFile(temp);
    ::close(fd);
    // Removing the temporary file and closing it may both change errno, so the first failure is
    // put back last.
    if (err != 0) errno = err;
    return err == 0;
}
