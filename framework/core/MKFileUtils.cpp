/*
 * Writes and reads the ASCII header at the top of the program's text files, finds and probes
 * folders and files, and tells the versions of the program and its loaded libraries. Header writer
 * and readers share one fixed layout, with the creator on line eight and the data marker on line
 * nine, so a change to one side needs the same change to the other. Readers pass through
 * ParseCreatedByLine, which takes the creator line apart and checks the version text. The folder
 * functions build on the environment and fall back step by step to a default. Nothing is kept
 * between calls, though EnsureCurrentDirectory may change the current folder of the whole process.
 */
#include "MKFileUtils.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <link.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "MKDllErrors.h"
#include "MKLanguage.h"
#include "MKLockFiles.h"
#include "MKNumbers.h"
#include "MKRegistry.h"
#include "MKStorableText.h"
#include "MKStrings.h"
#include "MKTempFiles.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "MKVersionConfig.h"

namespace fs = std::filesystem;

namespace {

// Works byte by byte and changes only a to z, so the bytes of a multi-byte UTF-8 character pass
// through untouched, whatever the locale.
std::string UpperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Fmt(const TSL& text, const std::string& arg)
{
    return FormatPoint(UIText(text), {arg});
}

// Major, minor, release and build of a dotted version; -1 for a missing part.
std::array<int, 4> ParseVersionParts(const std::string& Version)
{
    std::array<int, 4> parts{};
    ParseVersion(Version, parts[0], parts[1], parts[2], parts[3]);
    return parts;
}

// Pads to two places for dates and times: 7 gives "07", 12 stays "12".
std::string TwoDigits(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// An empty HOME counts as unset; the root folder then stands in, so callers get an absolute
// default.
fs::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    return "/";
}

// Takes the variable only when it holds an absolute path; a relative or empty value is passed over
// for the fallback.
fs::path XdgFolder(const char* variable, const fs::path& fallback)
{
    if (const char* v = std::getenv(variable); v && *v == '/') return v;
    return fallback;
}

// A folder of ~/.config/user-dirs.dirs ("XDG_DOCUMENTS_DIR"), else HOME/Fallback when it
// exists, else HOME.
fs::path UserDir(const std::string& key, const char* fallback)
{
    fs::path home = HomeFolder();
    fs::path dirsFile = XdgFolder("XDG_CONFIG_HOME", home / ".config") / "user-dirs.dirs";
    std::error_code ec;
    // A missing file is normal and leads to the defaults below without an exception.
    if (fs::is_regular_file(dirsFile, ec)) {
        try {
            TKTextReader r = OpenTextFile(dirsFile, file_kinds::DataFile);
            while (!r.Eof()) {
                std::string line = Trim(r.ReadLine());
                // The name must stand at the very start of the trimmed line with "=" right behind
                // it, so commented lines and longer names that merely contain the key do not
                // match.
                if (line.rfind(key + "=", 0) != 0) continue;
                std::string value = line.substr(key.size() + 1);
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                // With HOME at /home/x, the line XDG_DOCUMENTS_DIR="$HOME/Docs" loses its quotes
                // first and then its five characters "$HOME", giving /home/x/Docs.
                if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
                // A value that is still not absolute is ignored and the search goes on with the
                // next line, so a later usable entry for the same key can still win.
                if (!value.empty() && value.front() == '/') return fs::path(value).lexically_normal();
            }
        } catch (const Exception&) {
            // An unreadable user-dirs file: take the default folder.
        }
    }
    if (fs::is_directory(home / fallback, ec)) return home / fallback;
    return home;
}

// A lone "/" is kept, since removing it would turn the root folder into an empty path.
std::string WithoutTrailingSlash(std::string s)
{
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// An empty text stays empty: an unknown folder must not become "/", the root.
std::string WithTrailingSlash(std::string s)
{
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

// The mount point of the file system that holds Path (which must exist).
std::string MountPointOf(const fs::path& Path)
{
    std::error_code ec;
    fs::path p = fs::absolute(Path, ec).lexically_normal();
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return p.string();
    dev_t dev = st.st_dev;
    // Climbs as long as the parent lies on the same device. For /mnt/disk/a/b with a disk mounted
    // at /mnt/disk, the step to /mnt meets another device number and the result is /mnt/disk. The
    // second condition ends the loop at the root, which is its own parent.
    while (p.has_parent_path() && p != p.parent_path()) {
        fs::path parent = p.parent_path();
        struct stat pst {};
        if (::stat(parent.c_str(), &pst) != 0 || pst.st_dev != dev) break;
        p = parent;
    }
    return p.string();
}

// Takes the f_type that statfs reports for the folder.
bool IsCDRomFileSystem(long type)
{
    return type == 0x9660 || type == 0x15013346;
}

bool IsNetworkFileSystem(long type)
{
    // Only the low 32 bits are compared: where the type is held in a signed number, values with
    // the top bit set, such as 0xFF534D42, could arrive sign-extended and would match no case.
    switch (static_cast<unsigned long>(type) & 0xFFFFFFFFul) {
    case 0x6969:     // NFS
    case 0x517B:     // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x564C:     // NCP
    case 0x5346414F: // AFS
    case 0x73757245: // CODA
        return true;
    default:
        return false;
    }
}

// Makes and removes a file in Dir; the errno of the failure, 0 on success. A folder without any
// write bit is read-only for every user, root too (EACCES), as the file writer holds it.
int TryCreateTempFileIn(const fs::path& Dir)
{
    struct stat st {};
    if (::stat(Dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) == 0) return EACCES;
    // Nothing of the probe stays, whatever ends it.
    return ProbeFolderWritable(Dir);
}

} // namespace

// ---- The ASCII file header ------------------------------------------------------------------

void WriteFileHeader(TKTextWriter& F, const std::string& FileName, const std::string& Title,
                     const std::string& Company, const std::string& ProgramName, const std::string& Version)
{
    // The clock is read once, so that the date and time lines describe the same moment even around
    // midnight.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // Day-month-year and a 24-hour clock, the same on every system.
    std::string date = TwoDigits(local.tm_mday) + "-" + TwoDigits(local.tm_mon + 1) + "-" +
                       std::to_string(local.tm_year + 1900);
    std::string time =
        TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min) + ":" + TwoDigits(local.tm_sec);
    // These 26 signs frame the data marker on the ninth line; ReadFileHeaderInfo looks for the
    // same run to know where the header ends, so both lengths must stay equal.
    const std::string rule(26, '=');
    // The order and number of the lines are part of the format: ReadFileHeaderFromFile takes the
    // creator from the eighth line by position alone.
    F.WriteLine(Title);
    F.WriteLine(std::string(78, '='));
    F.WriteLine("COMPANY    : " + Company);
    F.WriteLine();
    F.WriteLine("DATE       : " + date);
    F.WriteLine("TIME       : " + time);
    // A name the file cannot store is written as the other outside texts are (MKStorableText.h).
    std::string name = FileName;
    if (!F.IsMemory()) MakeStorable(name);
    F.WriteLine("FILENAME   : " + name);
    F.WriteLine("CREATED BY : " + ProgramName + " " + "version " + Version);
    F.WriteLine(rule + kBeginningOfDataMarker + rule);
}

// Leaves the reader just behind the line with the rule, ready for the data. LineCount is added to,
// not reset, so a caller can go on counting from its own start; a complete header adds nine. True
// needs a valid version text and something after the header.
bool ReadFileHeaderInfo(TKTextReader& F, std::string& ProgramName, std::string& VersionText, int& LineCount)
{
    ProgramName = "Unknown";
    VersionText.clear();
    bool result = false;
    const std::string rule(26, '=');
    try {
        std::string line;
        // Passes title, rule, company, blank line, date, time and file name. The second line is
        // itself a long run of "=", which the search below would take for the end of the header if
        // it started earlier.
        for (int i = 0; i < 7; ++i) {
            line = F.ReadLine();
            ++LineCount;
        }
        // Each round parses the line already held and then reads the next, so when the rule is met
        // the result belongs to the line directly before it. In a regular header the first round
        // parses the file name line, the second the creator line, and then line nine ends the
        // loop.
        do {
            result = ParseCreatedByLine(line, ProgramName, VersionText);
            line = F.ReadLine();
            ++LineCount;
            if (line.find(rule) != std::string::npos) break;
        } while (!F.Eof());
        // A header with nothing behind it is not accepted, even when its version was valid.
        if (F.Eof()) result = false;
    } catch (const ETextFileError&) {
        // A short file: the values reached so far stand.
    }
    return result;
}

// Adds to ReadFileHeaderInfo the forms used for comparing: the program name in capitals and the
// version as one number. Both are set even when the result is false, so the result must be looked
// at first.
bool ReadFileHeaderVersion(TKTextReader& F, std::string& ProgramName, int& VersionNumber, int& LineCount)
{
    std::string versionText;
    bool result = ReadFileHeaderInfo(F, ProgramName, versionText, LineCount);
    ProgramName = UpperAscii(ProgramName);
    VersionNumber = VersionTextToNumber(versionText);
    return result;
}

bool ReadFileHeader(TKTextReader& F, std::string& ProgramName, int& VersionNumber)
{
    int lineCount = 0;
    return ReadFileHeaderVersion(F, ProgramName, VersionNumber, lineCount);
}

// A quick look that leaves no reader open: unlike ReadFileHeaderInfo it neither searches for the
// data marker nor asks for data behind it. A file with fewer than eight lines gives false and
// empty texts; a file that is refused at the open raises the opener's exception.
bool ReadFileHeaderFromFile(const std::string& FileName, std::string& ProgramName, std::string& VersionText,
                            const TKFileKind& Kind)
{
    // The first eight lines, not the file.
    const std::vector<std::string> lines = TKBoundedFile::ReadHeadLines(FileName, 8, Kind);
    if (lines.size() < 8) {
        ProgramName.clear();
        VersionText.clear();
        return false;
    }
    return ParseCreatedByLine(lines[7], ProgramName, VersionText);
}

bool ParseCreatedByLine(const std::string& Line, std::string& ProgramName, std::string& VersionText)
{
    ProgramName.clear();
    VersionText.clear();
    std::size_t start = std::string::npos;
    // The exact form that WriteFileHeader writes is tried first, and 13 is its length. The looser
    // form without the colon is 11 characters long and is matched in either case; the position
    // found in the lower-case copy is used on the original line.
    if (std::size_t p = Line.find("CREATED BY : "); p != std::string::npos)
        start = p + 13;
    else if (std::size_t q = LowerCaseAscii(Line).find("created by "); q != std::string::npos)
        start = q + 11;
    if (start != std::string::npos) {
        std::string rest = Line.substr(std::min(start, Line.size()));
        std::size_t v = rest.find("version ");
        if (v != std::string::npos) {
            ProgramName = Trim(rest.substr(0, v));
            VersionText = Trim(rest.substr(v + 8));
        } else {
            // Without the word "version " the program name stays empty, and what follows the first
            // seven characters is tried as the version.
            VersionText = Trim(rest.size() > 7 ? rest.substr(7) : std::string());
        }
    }
    return IsValidVersionText(VersionText);
}

// Accepts one to four parts separated by dots. Each part followed by a dot must consist of digits;
// the last part is taken as it stands, so "4.2b" passes while "4b.2" does not.
bool IsValidVersionText(const std::string& Text)
{
    if (Text.empty() || std::count(Text.begin(), Text.end(), '.') > 3 || Text.back() == '.') return false;
    std::string t = Text;
    bool result = true;
    // Each call takes one part off the front of the copy: "4.2.10" becomes "2.10", then "10", then
    // empty. A failed part ends the loop at once.
    while (!t.empty() && result)
        result = TakeVersionNumberPart(t);
    return result;
}

// Removes the first part together with its dot and tells whether it was a number. Text gets
// shorter with each call on a text that is not empty, which is what lets the caller's loop end.
bool TakeVersionNumberPart(std::string& Text)
{
    std::size_t dot = Text.find('.');
    if (dot == std::string::npos) {
        Text.clear();
        return true;
    }
    // An empty part, as in ".5" or "1..2", is no number; clearing the text ends the caller's work.
    if (dot == 0) {
        Text.clear();
        return false;
    }
    bool digits = std::all_of(Text.begin(), Text.begin() + static_cast<std::ptrdiff_t>(dot),
                              [](char c) { return c >= '0' && c <= '9'; });
    Text.erase(0, dot + 1);
    return digits;
}

int VersionTextToNumber(const std::string& VersionText)
{
    auto parts = ParseVersionParts(VersionText);
    int number = 0;
    if (parts[0] != -1) number += 100 * parts[0];
    if (parts[1] != -1) number += 10 * parts[1];
    return number;
}

// The marker line itself stays as the first line, so a caller still has to step over it. Without a
// marker the list is unchanged and the result is false.
bool RemoveLinesBeforeData(std::vector<std::string>& Lines)
{
    auto it = std::find_if(Lines.begin(), Lines.end(), [](const std::string& l) {
        return l.find(kBeginningOfDataMarker) != std::string::npos;
    });
    if (it == Lines.end()) return false;
    Lines.erase(Lines.begin(), it);
    return true;
}

// Keeps everything up to and including the end line. When that line is absent the list is emptied,
// so an empty list is the sign that no complete input part was found.
void RemoveLinesAfterInputData(std::vector<std::string>& Lines)
{
    auto it = std::find_if(Lines.begin(), Lines.end(),
                           [](const std::string& l) { return SameTextAscii(l, kEndOfInputDataLine); });
    if (it == Lines.end())
        Lines.clear();
    else
        Lines.erase(it + 1, Lines.end());
}

// ---- Folders and files ----------------------------------------------------------------------

std::string GetShellFolderPath(int Csidl)
{
    fs::path home = HomeFolder();
    // The results carry no slash at the end, except for the root itself; an identifier not listed
    // here gives an empty text, not an exception. Personal and common documents lead to the same
    // folder.
    switch (Csidl) {
    case CSIDL_DESKTOP:
        return WithoutTrailingSlash(UserDir("XDG_DESKTOP_DIR", "Desktop").string());
    case CSIDL_PERSONAL:
    case CSIDL_COMMON_DOCUMENTS:
        return WithoutTrailingSlash(UserDir("XDG_DOCUMENTS_DIR", "Documents").string());
    case CSIDL_APPDATA:
        return WithoutTrailingSlash(XdgFolder("XDG_CONFIG_HOME", home / ".config").string());
    case CSIDL_LOCAL_APPDATA:
        return WithoutTrailingSlash(XdgFolder("XDG_DATA_HOME", home / ".local" / "share").string());
    case CSIDL_COMMON_APPDATA:
        return WithoutTrailingSlash(GetProgramDataFolder().string());
    default:
        return {};
    }
}

std::string GetPersonalFolder()
{
    return GetShellFolderPath(CSIDL_PERSONAL);
}

// The same folder ready to have a file name appended; an empty result stays empty.
std::string GetSpecialFolderPath(int Csidl)
{
    return WithTrailingSlash(GetShellFolderPath(Csidl));
}

std::string GetCommonDocumentsFolder()
{
    return GetSpecialFolderPath(CSIDL_COMMON_DOCUMENTS);
}

std::string GetTempDirectory()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = (tmp && *tmp) ? tmp : "/tmp";
    return WithTrailingSlash(dir);
}

// Creates the file and leaves it there, empty: its existence is what reserves the name. The caller
// owns it and has to remove it.
std::string GetTempFileNameWithPrefix(const std::string& Prefix)
{
    // A prefix taken from a long file name is shortened (at a character boundary) so that the
    // name fits wherever the file's own name fits.
    std::string prefix = Prefix;
    constexpr std::size_t kMaxPrefix = 200;
    if (prefix.size() > kMaxPrefix) {
        std::size_t cut = kMaxPrefix;
        // Steps back while the first byte to be dropped is a continuation byte. With a two-byte
        // character at positions 199 and 200, byte 200 is one, so the cut moves to 199 and the
        // whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(prefix[cut]) & 0xC0) == 0x80)
            --cut;
        prefix.resize(cut);
    }
    std::string templ = GetTempDirectory() + prefix + "XXXXXX";
    // Replaces the six X in the string's own memory and opens the new file in one step, so two
    // processes cannot get the same name. The close-on-exec flag keeps the descriptor out of
    // programs started meanwhile.
    int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0)
        throw ETempFileError("Cannot create a temporary file in \"" + GetTempDirectory() +
                             "\": " + std::generic_category().message(errno));
    ::close(fd);
    return templ;
}

// Answers by really creating a file in the folder, because permission bits alone do not show a
// full or read-only file system.
bool IsDirectoryWritable(const std::string& Dir)
{
    std::error_code ec;
    if (!fs::is_directory(Dir, ec)) return false;
    return TryCreateTempFileIn(Dir) == 0;
}

// Goes from the cheapest reason to the most costly: empty name, missing folder, optical medium,
// the state of an existing file, and last a trial file in the folder. The first stage that fails
// supplies the reason. FileName is trimmed before use, and the file itself is neither opened nor
// changed.
bool CheckFileWritable(const std::string& FileName, std::string& Reason)
{
    const std::string name = Trim(FileName);
    fs::path path(name);
    std::error_code ec;
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = fs::current_path(ec);
    Reason.clear();
    // Filled only for a missing folder or a failed trial file; the end of the method uses it to
    // recognise the failures that are reported without a reason.
    int errorCode = 0;
    bool result = false;

    struct stat st {};
    // lstat looks at the name itself and not at what it leads to. A symbolic link therefore counts
    // as existing even when its target is gone, and, being neither file nor folder, it is refused
    // below.
    const bool fileExists = !path.filename().empty() && ::lstat(name.c_str(), &st) == 0;
    if (path.filename().empty()) {
        Reason = UIText(SKFilenameEmpty);
    } else if (!fs::is_directory(folder, ec)) {
        errorCode = ENOENT;
        Reason = Fmt(SKDirectoryDoesNotExist, folder.string());
    } else {
        std::string drive = MountPointOf(folder);
        struct statfs fsInfo {};
        bool haveFs = ::statfs(folder.c_str(), &fsInfo) == 0;
        if (haveFs && IsCDRomFileSystem(static_cast<long>(fsInfo.f_type))) {
            Reason = Fmt(SKDriveIsCdRom, drive);
        } else if (fileExists && (((st.st_mode & 0222) == 0 || ::access(name.c_str(), W_OK) != 0) ||
                                  path.filename().string().front() == '.' ||
                                  (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) || S_ISDIR(st.st_mode))) {
            // Several properties can hold at once, so each one adds its own line. The mode bits
            // are tested besides access because root passes access even for a file without any
            // write bit.
            Reason = Fmt(SKFileIs, name);
            if ((st.st_mode & 0222) == 0 || ::access(name.c_str(), W_OK) != 0)
                Reason += "\r" + UIText(SKReadOnlyFile);
            if (path.filename().string().front() == '.') Reason += "\r" + UIText(SKHiddenFile);
            if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) Reason += "\r" + UIText(SKSystemFile);
            if (S_ISDIR(st.st_mode)) Reason += "\r" + UIText(SKDirectoryFile);
        } else if ((errorCode = TryCreateTempFileIn(folder)) == 0) {
            // The folder must accept a new file even when the file already exists and is writable.
            result = true;
        } else {
            if (haveFs && IsNetworkFileSystem(static_cast<long>(fsInfo.f_type)))
                Reason = Fmt(SKDriveIsNetwork, drive);
            Reason += "\r" + UIText(SKNoWritePermission);
        }
    }
    // A write-protected medium or a device that is not ready gives no reason.
    if (result || errorCode == EROFS || errorCode == ENOMEDIUM)
        Reason.clear();
    else
        Reason = Fmt(SKUnableToWriteFile, "'" + name + "'") + "\r" + Reason;
    return result;
}

// Dir comes first and each folder stands before its subfolders; neighbours come in the order the
// system lists them. A folder that cannot be opened is still in the list, without anything below
// it.
void ListDirectoriesRecursive(const std::string& Dir, std::vector<std::string>& List)
{
    List.push_back(Dir);
    std::error_code ec;
    fs::directory_iterator it(Dir, ec);
    if (ec) return;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        std::error_code sec;
        // Symbolic links are skipped because one that leads back to a parent folder would make the
        // recursion endless. Hidden folders are left out with everything in them.
        if (name.empty() || name.front() == '.' || entry.is_symlink(sec) || !entry.is_directory(sec))
            continue;
        ListDirectoriesRecursive(WithoutTrailingSlash(Dir) + "/" + name, List);
    }
}

// The result includes the dot: "run.tar.gz" gives ".gz". A dot that stands before the last slash
// belongs to a folder, so "a.b/case" has no extension.
std::string ExtractFileExt(const std::string& FileName)
{
    std::size_t slash = FileName.find_last_of('/');
    std::size_t dot = FileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return FileName.substr(dot);
}

std::string ReplaceExtensionLetter(const std::string& FileName, char Letter)
{
    std::string ext = ExtractFileExt(FileName);
    if (ext.size() < 4)
        throw EFileNameError("Cannot derive a file name from \"" + FileName +
                             "\": its extension has fewer than three letters.");
    std::string result = FileName;
    // Counts from the start of the extension: "case.pli" has 8 characters and an extension of 4,
    // so index 8 - 4 + 3 = 7 is its third letter, and 's' gives "case.pls". The length check above
    // keeps this index inside the name.
    result[FileName.size() - ext.size() + 3] = Letter;
    return result;
}

// An unnamed project has no settings file: the empty name is returned before the extension check
// could throw.
std::string MakeSettingsFileName(const std::string& FileName)
{
    if (FileName.empty()) return {};
    return ReplaceExtensionLetter(FileName, 's');
}

// The extension decides first, and only a ".son" file is opened; an unknown extension gives 0.
int GetCPTCountOfFile(const std::string& FileName)
{
    std::string ext = LowerCaseAscii(ExtractFileExt(FileName));
    if (ext == ".gef" || ext == ".cpt") return 1;
    if (ext != ".son") return 0;
    // The count at the start of the ninth line: nine lines are read, not the file.
    const std::vector<std::string> lines = TKBoundedFile::ReadHeadLines(FileName, 9, file_kinds::CPTFile);
    if (lines.size() < 9) throw ETextFileEndError("Read beyond end of file \"" + FileName + "\", line " +
                                                  std::to_string(lines.size() + 1));
    // The line is wrapped in a reader of its own so that the number is parsed by the same rules as
    // in a file; the file name goes along with it.
    TKTextReader F = TKTextReader::FromString(lines[8], FileName);
    return F.ReadInteger();
}

// Ext comes without its dot and is compared with case. Another extension is kept, not replaced:
// "a.txt" with "pli" becomes "a.txt.pli", and so "a.PLI" becomes "a.PLI.pli".
std::string EnsureExtension(const std::string& FileName, const std::string& Ext)
{
    if (ExtractFileExt(FileName) == "." + Ext) return FileName;
    return FileName + "." + Ext;
}

// False means that the current folder had gone, for instance deleted meanwhile, not that the
// repair failed. The folder of FileName is then made current for the whole process; an error in
// doing so is not reported.
bool EnsureCurrentDirectory(const std::string& FileName)
{
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (!ec && fs::is_directory(cwd, ec)) return true;
    fs::path folder = fs::path(FileName).parent_path();
    if (!folder.empty()) fs::current_path(folder, ec);
    return false;
}

// 0 stands for an empty file as well as for a missing or unreadable one, so it is no test of
// existence. A name with "*" or "?" is a pattern, matched without regard to case, and gives the
// size of the first regular file the folder listing happens to return.
std::int64_t GetFileSize64(const std::string& FileName)
{
    fs::path path(FileName);
    std::string pattern = path.filename().string();
    std::error_code ec;
    if (pattern.find_first_of("*?") == std::string::npos) {
        if (!fs::is_regular_file(path, ec)) return 0;
        auto size = fs::file_size(path, ec);
        return ec ? 0 : static_cast<std::int64_t>(size);
    }
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    for (const auto& entry : it) {
        std::error_code sec;
        if (::fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_CASEFOLD) == 0 &&
            entry.is_regular_file(sec)) {
            auto size = entry.file_size(sec);
            return sec ? 0 : static_cast<std::int64_t>(size);
        }
    }
    return 0;
}

bool IsFileLocked(const std::string& FileName)
{
    return IsFileLockHeld(FileName);
}

// An exact match wins without reading the folder. Whatever has the name counts, a subfolder too.
std::optional<fs::path> FindFileIgnoringCase(const fs::path& Folder, const std::string& Name)
{
    std::error_code ec;
    if (Name.empty()) return std::nullopt;
    if (fs::exists(Folder / Name, ec)) return Folder / Name;
    fs::directory_iterator it(Folder, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> matches;
    for (const auto& entry : it) {
        std::string entryName = entry.path().filename().string();
        if (SameTextAscii(entryName, Name)) matches.push_back(entryName);
    }
    if (matches.empty()) return std::nullopt;
    // The system lists a folder in no fixed order; sorting makes the choice repeatable. Between
    // "Data.txt" and "DATA.TXT" for the wanted "data.txt", the second is taken, since capitals
    // sort first.
    std::sort(matches.begin(), matches.end());
    return Folder / matches.front();
}

// The order of Dirs is the order of preference: the first folder with a match ends the search.
// Path is empty whenever the result is false.
bool FindFileInDirectories(const std::string& FileName, const std::vector<std::string>& Dirs,
                           std::string& Path)
{
    Path.clear();
    if (Trim(FileName).empty()) return false;
    for (const auto& dir : Dirs) {
        if (auto found = FindFileIgnoringCase(WithoutTrailingSlash(dir), FileName)) {
            Path = found->string();
            return true;
        }
    }
    return false;
}

// For display only, as the shortened text no longer leads to the file. The last part is never
// removed, so a long file name can still exceed MaxLength, which counts bytes.
std::string ShortenPath(const std::string& Path, int MaxLength)
{
    std::string p = Trim(Path);
    std::size_t first = p.find('/');
    if (first == std::string::npos) return p;
    bool removed = false;
    // Three characters are held back for the "../" put in at the end. With MaxLength 20,
    // "/home/data/proj/case.pli" (24) loses "home/" (19) and then "data/" (14), which is within
    // 17; the result is "/../proj/case.pli".
    while (static_cast<int>(p.size()) > MaxLength - 3) {
        std::size_t next = p.find('/', first + 1);
        if (next == std::string::npos) break;
        p.erase(first + 1, next - first);
        removed = true;
    }
    if (removed) p.insert(first + 1, "../");
    return p;
}

// ---- The program's folders ------------------------------------------------------------------

fs::path GetProgramFolder()
{
    std::error_code ec;
    // The link leads to the running program wherever it was started from, which the current folder
    // or the command name would not tell.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path GetProgramDataFolder()
{
    // The variable overrides everything and is not checked for existence, so a wrong value shows
    // up only when a data file is opened.
    if (const char* dir = std::getenv("PYLORA_DATA_DIR"); dir && *dir) return dir;
    fs::path program = GetProgramFolder();
    std::error_code ec;
    // Tried in this order: for a program in /opt/x/bin these are /opt/x/bin/data, /opt/x/data and
    // /opt/x/share/pylora/data. The folder fixed at build time is the last resort and is returned
    // unchecked.
    for (const fs::path& candidate : {program / "data", program.parent_path() / "data",
                                      program.parent_path() / "share" / "pylora" / "data"})
        if (fs::is_directory(candidate, ec)) return candidate;
    return PYLORA_SOURCE_DATA_DIR;
}

// ---- Versions of program files and loaded libraries -----------------------------------------

void GetVersionResourceText(const std::string& FileName, int Kind, std::string& Text)
{
    Text.clear();
    if (Kind != 1 && Kind != 2) return;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    fs::path file = fs::weakly_canonical(FileName, ec);
    // Both paths are resolved before they are compared, so the program is recognised through a
    // link or a relative name too. For a different file the text stays empty.
    if (ec || file != fs::weakly_canonical(self, ec)) return;
    Text = PYLORA_FILE_VERSION;
}

std::string GetFileVersionText(const std::string& FileName)
{
    std::string text;
    GetVersionResourceText(FileName, 1, text);
    return text;
}

std::string GetProductVersionText(const std::string& FileName)
{
    std::string text;
    GetVersionResourceText(FileName, 2, text);
    return text;
}

// An empty path means that the key could not be opened, as for a class that is not registered.
std::string GetComServerPath(const std::string& ClassId)
{
    TKRegistry reg(TKRegistryRoot::ClassesRoot);
    if (!reg.OpenKeyReadOnly("CLSID\\" + ClassId + "\\InprocServer32")) return {};
    std::string path = reg.ReadStringDefault("", "");
    reg.CloseKey();
    return path;
}

namespace {

// Carries the question into VisitModule and the answer back, since the system's callback has room
// for one pointer only. An empty Found means no match.
struct TModuleSearch {
    std::vector<std::string> Names; // lower-case file names that count as the module
    std::string Found;
    std::string FoundPath;
};

// Called once for each loaded object; a result other than 0 stops the walk, so the first match
// stands.
int VisitModule(dl_phdr_info* info, std::size_t, void* data)
{
    auto* search = static_cast<TModuleSearch*>(data);
    // The main program is listed with an empty name and cannot be the library looked for.
    if (!info->dlpi_name || !*info->dlpi_name) return 0;
    std::string file = LowerCaseAscii(fs::path(info->dlpi_name).filename().string());
    // "libx.so.1.2.3" counts as "libx.so".
    std::string base = file;
    if (std::size_t so = file.find(".so."); so != std::string::npos) base = file.substr(0, so + 3);
    for (const auto& n : search->Names)
        if (file == n || base == n) {
            search->Found = fs::path(info->dlpi_name).filename().string();
            search->FoundPath = info->dlpi_name;
            return 1;
        }
    return 0;
}

} // namespace

// True means that the library is loaded, not that its version is known: where no version can be
// found, all four numbers stay 0.
bool GetLoadedModuleVersion(const std::string& ModuleName, int& Major, int& Minor, int& Release, int& Build)
{
    Major = Minor = Release = Build = 0;
    TModuleSearch search;
    std::string name = LowerCaseAscii(fs::path(ModuleName).filename().string());
    std::string ext = ExtractFileExt(name);
    std::string stem = (ext == ".dll" || ext == ".so") ? name.substr(0, name.size() - ext.size()) : name;
    // "Foo.dll" is looked for as "foo.dll", "foo.so" and "libfoo.so", so callers can keep one name
    // for a library on either platform.
    search.Names = {name, stem + ".so", "lib" + stem + ".so"};
    dl_iterate_phdr(VisitModule, &search);
    if (search.Found.empty()) return false;
    // Our own libraries tell their version through their version export.
    std::string version;
    // RTLD_NOLOAD gives a handle only to what is already in memory, so asking never loads a
    // library. It still raises the reference count, which is why the handle is closed; the text is
    // copied into version before that.
    if (void* handle = ::dlopen(search.FoundPath.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
        if (auto get = reinterpret_cast<TPyloraGetVersionValue>(::dlsym(handle, kVersionExportName)))
            if (const char* text = get("FileVersion")) version = text;
        ::dlclose(handle);
    }
    // Others by the version suffix of their file name ("libx.so.1.2.3").
    if (version.empty()) {
        std::size_t so = LowerCaseAscii(search.Found).find(".so.");
        if (so != std::string::npos) version = search.Found.substr(so + 4);
    }
    int* parts[4] = {&Major, &Minor, &Release, &Build};
    std::string rest = version;
    // Takes up to four numbers from the left and stops at the first part that is none: "1.2.3"
    // leaves Build at 0, and "1.x.3" sets only Major.
    for (int i = 0; i < 4 && !rest.empty(); ++i) {
        std::size_t dot = rest.find('.');
        int value = 0;
        if (!TryStrToInt(rest.substr(0, dot), value)) break;
        *parts[i] = value;
        rest = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
    }
    return true;
}

// Call it after the library has been loaded: one that is not in memory passes without a check. A
// library whose version cannot be found is compared as 0.0.0.0.
void CheckDllVersion(const std::string& DllName, const std::string& RequiredVersion)
{
    int major = 0, minor = 0, release = 0, build = 0;
    if (!GetLoadedModuleVersion(DllName, major, minor, release, build)) return;
    std::string installed = FormatPoint("%d.%d.%d.%d", {major, minor, release, build});
    if (IsVersionOlder(installed, RequiredVersion))
        throw EDllError(FormatPoint(UIText(SKDllVersionRequired), {RequiredVersion, DllName, installed}));
}
