#include "MKSettingsStore.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MKFileLimits.h"
#include "MKFileUtils.h"
#include "MKLockFiles.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "MKProjectFiles.h"
#include "MKTempFiles.h"

namespace {

// The changes of the current user's settings kept by the open batches, with the file they
// were made to.
struct TBatchState {
    int Depth = 0;
    std::filesystem::path File;
    std::vector<std::function<void(TKSettingsFile&)>> Changes;
};

TBatchState& Batch()
{
    static TBatchState state;
    return state;
}

// The keys a TKSettingsRun keeps for the current user's file (reads may come from other threads).
struct TKeptKeys {
    std::mutex Mutex;
    int Depth = 0;
    std::filesystem::path File;
    std::vector<std::string> Paths;
};

TKeptKeys& KeptKeys()
{
    static TKeptKeys kept;
    return kept;
}

// Creates the keys kept for File in Content.
void AddKeptKeys(const std::filesystem::path& File, TKSettingsFile& Content)
{
    TKeptKeys& kept = KeptKeys();
    const std::lock_guard<std::mutex> lock(kept.Mutex);
    if (kept.Paths.empty() || kept.File != File) return;
    for (const std::string& path : kept.Paths)
        Content.CreateKey(path);
}

// The keys kept for File are in it now.
void ForgetKeptKeys(const std::filesystem::path& File)
{
    TKeptKeys& kept = KeptKeys();
    const std::lock_guard<std::mutex> lock(kept.Mutex);
    if (kept.File == File) kept.Paths.clear();
}

std::optional<std::filesystem::path>& UserOverride()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::optional<std::filesystem::path>& MachineOverride()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// True when Path is Parent itself or lies below it.
bool IsAtOrBelow(std::string_view Path, std::string_view Parent)
{
    if (Parent.empty()) return true;
    if (Path.size() < Parent.size() || !SameTextAscii(Path.substr(0, Parent.size()), Parent)) return false;
    return Path.size() == Parent.size() || Path[Parent.size()] == '\\';
}

const char* const HexDigits = "0123456789ABCDEF";

std::string Escape(std::string_view text, std::string_view special)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        bool edgeBlank = c == ' ' && (i == 0 || i + 1 == text.size());
        if (c == '%' || c < 0x20 || c == 0x7F || edgeBlank ||
            special.find(static_cast<char>(c)) != std::string_view::npos) {
            out += '%';
            out += HexDigits[c >> 4];
            out += HexDigits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// nullopt for a "%" not followed by two hexadecimal digits.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string ErrnoText(int err)
{
    return std::generic_category().message(err);
}

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    throw ERegistryException("Cannot find the home folder for the settings file (HOME is not set).");
}

// The reason of a refusal of the file layer ("Cannot open file "x": reason").
std::string ReasonOf(const ETextFileOpenError& Error, const std::filesystem::path& File)
{
    const std::string text = Error.Message();
    const std::string lead = "\"" + File.string() + "\": ";
    const std::size_t at = text.find(lead);
    return at == std::string::npos ? text : text.substr(at + lead.size());
}

// The settings file's bytes, read as its kind (file_kinds::Settings: a regular file no larger than
// kMaxSettingsFileBytes, never through a link), without waiting on a pipe; nothing (exists
// false) when there is none yet.
std::string ReadWholeFile(const std::filesystem::path& file, bool& exists)
{
    exists = false;
    try {
        // The file is written back: a link in its place is refused, never followed.
        std::optional<std::string> bytes =
            ReadFileBytesLimited(file, file_kinds::Settings.MaxBytes, file_kinds::Settings.Links);
        if (!bytes) return {}; // no settings yet
        exists = true;
        return std::move(*bytes);
    } catch (const ETextFileOpenError& e) {
        throw ERegistryException("Cannot read the settings file \"" + file.string() +
                                 "\": " + ReasonOf(e, file));
    }
}

// Writes Text to a private temporary file beside Target, syncs it (Durable) and renames it onto
// Target.
void WriteAtomically(const std::filesystem::path& Target, const std::string& Text, bool Durable)
{
    const std::string where = "Cannot save the settings file \"" + Target.string() + "\": ";
    std::string hidden = ".";
    hidden += Target.filename().string();
    hidden += ".XXXXXX";
    std::string templ = (Target.parent_path() / hidden).string();
    int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0)
        throw ERegistryException(where + "cannot create a temporary file in its folder: " + ErrnoText(errno));
    auto fail = [&](const std::string& what, int err) {
        if (fd >= 0) ::close(fd);
        RemoveFile(templ);
        throw ERegistryException(where + what + ": " + ErrnoText(err));
    };
    std::size_t done = 0;
    while (done < Text.size()) {
        ssize_t n = ::write(fd, Text.data() + done, Text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("writing the temporary file failed", errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (Durable && ::fsync(fd) != 0) fail("syncing the temporary file failed", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail("closing the temporary file failed", errno);
    if (!RenameFile(templ, Target))
        fail("renaming the temporary file into place failed", errno);
    // Make the rename itself durable.
    if (Durable) SyncFolder(Target.parent_path());
}

// An exclusive lock on the settings folder's lock file for the duration of one update.
class TFolderLock {
public:
    explicit TFolderLock(const std::filesystem::path& lockFile)
    {
        fd_ = OpenLockFile(lockFile, 0600);
        if (fd_ < 0)
            throw ERegistryException("Cannot lock the settings file \"" + lockFile.string() +
                                     "\": " + ErrnoText(errno));
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                int err = errno;
                ::close(fd_);
                throw ERegistryException("Cannot lock the settings file \"" + lockFile.string() +
                                         "\": " + ErrnoText(err));
            }
        }
    }
    ~TFolderLock()
    {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

private:
    int fd_ = -1;
};

const char* KindTag(TKSettingsValue::Kind kind)
{
    switch (kind) {
    case TKSettingsValue::Kind::String:
        return "string";
    case TKSettingsValue::Kind::Integer:
        return "integer";
    case TKSettingsValue::Kind::Float:
        return "float";
    case TKSettingsValue::Kind::Binary:
        return "binary";
    }
    return "string";
}

} // namespace

// ---------------------------------------------------------------------------------------------

TKRegDataType TKSettingsValue::DataType() const
{
    switch (ValueKind) {
    case Kind::String:
        return TKRegDataType::rdString;
    case Kind::Integer:
        return TKRegDataType::rdInteger;
    case Kind::Float:
    case Kind::Binary:
        return TKRegDataType::rdBinary;
    }
    return TKRegDataType::rdUnknown;
}

std::vector<std::uint8_t> TKSettingsValue::AsBytes() const
{
    switch (ValueKind) {
    case Kind::String:
        return {Text.begin(), Text.end()};
    case Kind::Integer: {
        auto u = static_cast<std::uint32_t>(Integer);
        return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    }
    case Kind::Float: {
        std::vector<std::uint8_t> bytes(8);
        for (int i = 0; i < 8; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(FloatBits >> (8 * i));
        return bytes;
    }
    case Kind::Binary:
        return Bytes;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------

std::string TKSettingsFile::NormalizePath(std::string_view Path)
{
    std::string out;
    std::size_t i = 0;
    while (i < Path.size()) {
        std::size_t j = Path.find('\\', i);
        if (j == std::string_view::npos) j = Path.size();
        if (j > i) {
            if (!out.empty()) out += '\\';
            out.append(Path.substr(i, j - i));
        }
        i = j + 1;
    }
    return out;
}

TKSettingsFile::Section* TKSettingsFile::FindSection(std::string_view Path)
{
    for (auto& s : Sections)
        if (SameTextAscii(s.Path, Path)) return &s;
    return nullptr;
}

const TKSettingsFile::Section* TKSettingsFile::FindSection(std::string_view Path) const
{
    for (const auto& s : Sections)
        if (SameTextAscii(s.Path, Path)) return &s;
    return nullptr;
}

bool TKSettingsFile::KeyExists(std::string_view Path) const
{
    std::string p = NormalizePath(Path);
    if (p.empty()) return true; // the root always exists
    return std::any_of(Sections.begin(), Sections.end(),
                       [&](const Section& s) { return IsAtOrBelow(s.Path, p); });
}

void TKSettingsFile::CreateKey(std::string_view Path)
{
    std::string p = NormalizePath(Path);
    if (!FindSection(p)) Sections.push_back(Section{p, {}});
}

bool TKSettingsFile::DeleteKey(std::string_view Path)
{
    std::string p = NormalizePath(Path);
    if (p.empty() || !KeyExists(p)) return false;
    std::erase_if(Sections, [&](const Section& s) { return IsAtOrBelow(s.Path, p); });
    return true;
}

std::vector<std::string> TKSettingsFile::SubKeyNames(std::string_view Path) const
{
    std::string p = NormalizePath(Path);
    std::vector<std::string> names;
    for (const auto& s : Sections) {
        if (!IsAtOrBelow(s.Path, p) || s.Path.size() == p.size()) continue;
        std::string_view rest = std::string_view(s.Path).substr(p.empty() ? 0 : p.size() + 1);
        std::string_view child = rest.substr(0, rest.find('\\'));
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& n) { return SameTextAscii(n, child); }))
            names.emplace_back(child);
    }
    return names;
}

const TKSettingsValue* TKSettingsFile::FindValue(std::string_view Path, std::string_view Name) const
{
    const Section* s = FindSection(NormalizePath(Path));
    if (!s) return nullptr;
    for (const auto& v : s->Values)
        if (SameTextAscii(v.Name, Name)) return &v;
    return nullptr;
}

std::vector<std::string> TKSettingsFile::ValueNames(std::string_view Path) const
{
    std::vector<std::string> names;
    if (const Section* s = FindSection(NormalizePath(Path)))
        for (const auto& v : s->Values)
            names.push_back(v.Name);
    return names;
}

void TKSettingsFile::SetValue(std::string_view Path, TKSettingsValue Value)
{
    std::string p = NormalizePath(Path);
    Section* s = FindSection(p);
    if (!s) {
        Sections.push_back(Section{p, {}});
        s = &Sections.back();
    }
    for (auto& v : s->Values)
        if (SameTextAscii(v.Name, Value.Name)) {
            std::string keepName = v.Name; // the name keeps the case it was created with
            v = std::move(Value);
            v.Name = std::move(keepName);
            return;
        }
    s->Values.push_back(std::move(Value));
}

bool TKSettingsFile::DeleteValue(std::string_view Path, std::string_view Name)
{
    Section* s = FindSection(NormalizePath(Path));
    if (!s) return false;
    return std::erase_if(s->Values, [&](const TKSettingsValue& v) { return SameTextAscii(v.Name, Name); }) >
           0;
}

TKSettingsFile TKSettingsFile::Parse(std::string_view Text, const std::string& FileName)
{
    TKSettingsFile file;
    // The sections and their values by their names in lower case (the settings compare ASCII
    // letters in either case as the same), so that a file of many keys and values is
    // read in one pass: a repeated key or name finds the first at once.
    std::unordered_map<std::string, std::size_t> sectionAt;
    std::vector<std::unordered_map<std::string, std::size_t>> valueAt;
    std::size_t current = 0;
    bool inSection = false;
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    auto fail = [&](const std::string& what) -> void {
        throw ERegistryException("Error in settings file \"" + FileName + "\", line " +
                                 std::to_string(lineNo) + ": " + what + ".");
    };
    while (pos < Text.size()) {
        std::size_t end = Text.find('\n', pos);
        if (end == std::string_view::npos) end = Text.size();
        std::string_view line = Text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 2) fail("a section line must end with \"]\"");
            auto path = Unescape(line.substr(1, line.size() - 2));
            if (!path) fail("bad \"%\" escape in the key name");
            std::string p = NormalizePath(*path);
            const auto [at, added] = sectionAt.try_emplace(LowerCaseAscii(p), file.Sections.size());
            if (added) {
                file.Sections.push_back(Section{std::move(p), {}});
                valueAt.emplace_back();
            }
            current = at->second;
            inSection = true;
            continue;
        }
        if (!inSection) fail("a value stands before the first key");
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) fail("\"=\" expected");
        auto name = Unescape(line.substr(0, eq));
        if (!name) fail("bad \"%\" escape in the value name");
        std::string_view rest = line.substr(eq + 1);
        std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos)
            fail("value \"" + *name + "\" has no type (string:, integer:, float: or binary:)");
        std::string_view tag = rest.substr(0, colon);
        std::string_view data = rest.substr(colon + 1);
        TKSettingsValue value;
        value.Name = *name;
        if (tag == "string") {
            auto text = Unescape(data);
            if (!text) fail("bad \"%\" escape in the text of \"" + *name + "\"");
            value.ValueKind = TKSettingsValue::Kind::String;
            value.Text = std::move(*text);
        } else if (tag == "integer") {
            std::int32_t n = 0;
            auto [ptr, ec] = std::from_chars(data.data(), data.data() + data.size(), n);
            if (data.empty() || ec != std::errc() || ptr != data.data() + data.size())
                fail("value \"" + *name + "\" is no 32-bit integer: \"" + std::string(data) + "\"");
            value.ValueKind = TKSettingsValue::Kind::Integer;
            value.Integer = n;
        } else if (tag == "float") {
            std::uint64_t bits = 0;
            auto [ptr, ec] = std::from_chars(data.data(), data.data() + data.size(), bits, 16);
            if (data.size() != 16 || ec != std::errc() || ptr != data.data() + data.size())
                fail("value \"" + *name + "\" is no float (16 hexadecimal digits): \"" + std::string(data) +
                     "\"");
            value.ValueKind = TKSettingsValue::Kind::Float;
            value.FloatBits = bits;
        } else if (tag == "binary") {
            if (data.size() % 2 != 0) fail("value \"" + *name + "\" has an odd number of hexadecimal digits");
            value.ValueKind = TKSettingsValue::Kind::Binary;
            for (std::size_t i = 0; i < data.size(); i += 2) {
                int hi = HexValue(data[i]);
                int lo = HexValue(data[i + 1]);
                if (hi < 0 || lo < 0)
                    fail("value \"" + *name + "\" holds a character that is no hexadecimal digit");
                value.Bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
            }
        } else {
            fail("value \"" + *name + "\" has the unknown type \"" + std::string(tag) + "\"");
        }
        // A repeated name: the last line wins, as in the registry a later write would; the name
        // keeps the case it first had.
        std::vector<TKSettingsValue>& values = file.Sections[current].Values;
        const auto [at, added] = valueAt[current].try_emplace(LowerCaseAscii(value.Name), values.size());
        if (added) {
            values.push_back(std::move(value));
        } else {
            TKSettingsValue& kept = values[at->second];
            std::string keepName = std::move(kept.Name);
            kept = std::move(value);
            kept.Name = std::move(keepName);
        }
    }
    return file;
}

std::string TKSettingsFile::Format(std::string_view Comment) const
{
    std::string out;
    if (!Comment.empty()) {
        out += "; ";
        out += Comment;
        out += '\n';
    }
    for (const auto& s : Sections) {
        out += '\n';
        out += '[';
        out += Escape(s.Path, "]");
        out += "]\n";
        for (const auto& v : s.Values) {
            std::string name = Escape(v.Name, "=");
            if (!name.empty() && (name.front() == '[' || name.front() == ';' || name.front() == '#')) {
                const auto first = static_cast<unsigned char>(name.front());
                std::string escaped = "%";
                escaped += HexDigits[first >> 4];
                escaped += HexDigits[first & 15];
                escaped.append(name, 1, std::string::npos);
                name = std::move(escaped);
            }
            out += name;
            out += '=';
            out += KindTag(v.ValueKind);
            out += ':';
            switch (v.ValueKind) {
            case TKSettingsValue::Kind::String:
                out += Escape(v.Text, {});
                break;
            case TKSettingsValue::Kind::Integer:
                out += std::to_string(v.Integer);
                break;
            case TKSettingsValue::Kind::Float:
                for (int shift = 60; shift >= 0; shift -= 4)
                    out += HexDigits[(v.FloatBits >> shift) & 15];
                break;
            case TKSettingsValue::Kind::Binary:
                for (std::uint8_t b : v.Bytes) {
                    out += HexDigits[b >> 4];
                    out += HexDigits[b & 15];
                }
                break;
            }
            out += '\n';
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

std::filesystem::path TKSettingsStore::UserFolder()
{
    if (UserOverride()) return *UserOverride();
    if (const char* dir = std::getenv("PYLORA_SETTINGS_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "Quenlar";
    return HomeFolder() / ".config" / "Quenlar";
}

std::filesystem::path TKSettingsStore::MachineFolder()
{
    if (MachineOverride()) return *MachineOverride();
    if (const char* dir = std::getenv("PYLORA_MACHINE_SETTINGS_DIR"); dir && *dir) return dir;
    return GetProgramDataFolder();
}

std::filesystem::path TKSettingsStore::FileName(TKRegistryRoot Root)
{
    switch (Root) {
    case TKRegistryRoot::CurrentUser:
        return UserFolder() / "CurrentUser.ini";
    case TKRegistryRoot::LocalMachine:
        return MachineFolder() / "MachineSettings.ini";
    case TKRegistryRoot::ClassesRoot:
        return MachineFolder() / "ClassesRoot.ini";
    }
    return {};
}

bool TKSettingsStore::IsWritable(TKRegistryRoot Root)
{
    return Root == TKRegistryRoot::CurrentUser;
}

void TKSettingsStore::SetFolders(std::optional<std::filesystem::path> User,
                                 std::optional<std::filesystem::path> Machine)
{
    UserOverride() = std::move(User);
    MachineOverride() = std::move(Machine);
}

namespace {

// The file is read each time a key is opened (another copy of the program may have written it
// meanwhile), many times as the program starts; the last file read is parsed again only when its
// text differs from the one parsed.
struct TParsedFile {
    std::mutex Mutex;
    std::filesystem::path File;
    std::string Text;
    std::optional<TKSettingsFile> Parsed;
};

TParsedFile& LastParsed()
{
    static TParsedFile last;
    return last;
}

constexpr const char* kUserFileHeader = "Quenlar settings of the current user; written by the program, "
                                        "one section per key (name=type:value).";

// What one run of the program may add to the user's settings file: its preferences, recent
// files, window places and the tree's layout are a few KB, the batch folder lists a few dozen
// folders of at most 4096 bytes each. 1 MB lies far above it.
constexpr std::uint64_t kSettingsWriteRoom = std::uint64_t(1) << 20;

TKSettingsFile LoadFile(const std::filesystem::path& File)
{
    if (File.parent_path().empty()) return {};
    bool exists = false;
    std::string text = ReadWholeFile(File, exists);
    TParsedFile& last = LastParsed();
    {
        const std::lock_guard<std::mutex> lock(last.Mutex);
        if (last.Parsed && last.File == File && last.Text == text) return *last.Parsed;
    }
    TKSettingsFile parsed = TKSettingsFile::Parse(text, File.string());
    const std::lock_guard<std::mutex> lock(last.Mutex);
    last.File = File;
    last.Text = std::move(text);
    last.Parsed = parsed;
    return parsed;
}

} // namespace

TKSettingsFile TKSettingsStore::Load(TKRegistryRoot Root)
{
    std::filesystem::path file = FileName(Root);
    TKSettingsFile content;
    try {
        content = LoadFile(file);
    } catch (const ERegistryException&) {
        // The program's own machine-wide file is part of the installation: it must be read.
        if (Root != TKRegistryRoot::CurrentUser) throw;
    }
    if (Root == TKRegistryRoot::CurrentUser) AddKeptKeys(file, content);
    const TBatchState& batch = Batch();
    if (Root == TKRegistryRoot::CurrentUser && !batch.Changes.empty() && batch.File == file)
        for (const auto& change : batch.Changes)
            change(content);
    return content;
}

void TKSettingsStore::Update(TKRegistryRoot Root, const std::function<void(TKSettingsFile&)>& Change)
{
    std::filesystem::path file = FileName(Root);
    if (!IsWritable(Root))
        throw ERegistryException("The settings file \"" + file.string() + "\" is read-only.");
    TBatchState& batch = Batch();
    if (batch.Depth > 0) {
        // Another file (the folders were moved meanwhile): what was kept goes to its own file.
        if (!batch.Changes.empty() && batch.File != file) {
            std::vector<std::function<void(TKSettingsFile&)>> kept;
            kept.swap(batch.Changes);
            WriteChanges(batch.File, kept);
        }
        batch.File = file;
        batch.Changes.push_back(Change);
        return;
    }
    WriteChanges(file, {Change});
}

void TKSettingsStore::CreateKey(TKRegistryRoot Root, const std::string& Path)
{
    if (Root == TKRegistryRoot::CurrentUser && IsWritable(Root)) {
        TKeptKeys& kept = KeptKeys();
        const std::lock_guard<std::mutex> lock(kept.Mutex);
        if (kept.Depth > 0) {
            const std::filesystem::path file = FileName(Root);
            // Keys of another file (the folders were moved meanwhile) are created as they come.
            if (kept.Paths.empty() || kept.File == file) {
                kept.File = file;
                if (std::find(kept.Paths.begin(), kept.Paths.end(), Path) == kept.Paths.end())
                    kept.Paths.push_back(Path);
                return;
            }
        }
    }
    Update(Root, [Path](TKSettingsFile& file) { file.CreateKey(Path); });
}

void TKSettingsStore::WriteChanges(const std::filesystem::path& File,
                                   const std::vector<std::function<void(TKSettingsFile&)>>& Changes)
{
    std::filesystem::path folder = File.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder))
            throw ERegistryException("Cannot create the settings folder \"" + folder.string() +
                                     "\": " + (ec ? ec.message() : std::string("it is not a folder")));
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    TFolderLock lock(folder / ".CurrentUser.lock");
    TKSettingsFile content = LoadFile(File);
    const std::string before = content.Format(kUserFileHeader);
    // The keys a run kept go first, as when they were created.
    AddKeptKeys(File, content);
    for (const auto& change : Changes)
        change(content);
    std::string after = content.Format(kUserFileHeader);
    // Changes that store what the file holds already (a program closed as it was opened) leave
    // the file alone: no write and no wait for the disk.
    if (after == before && std::filesystem::is_regular_file(File, ec)) {
        ForgetKeptKeys(File);
        return;
    }
    // A file its own reader would refuse is not written: the file keeps what it holds, which
    // this and every later run reads.
    if (after.size() > kMaxSettingsFileBytes)
        throw ERegistryException("Cannot save the settings file \"" + File.string() + "\": it would be larger than " +
                                 std::to_string(kMaxSettingsFileBytes >> 20) + " MB, more than the program reads");
    // The sync keeps a file that stands from being replaced by one the system has not written
    // yet (a crash would leave the user's settings empty). A first file replaces nothing: a crash
    // before the system writes it loses only what this run stored, and the next start finds no
    // settings, as this one did. It is not waited for (on a busy disk the wait is most of a first
    // start).
    const bool replaces =
        std::filesystem::symlink_status(File, ec).type() != std::filesystem::file_type::not_found;
    WriteAtomically(File, after, replaces);
    ForgetKeptKeys(File);
}

std::string TKSettingsStore::ReadProblem(TKRegistryRoot Root)
{
    try {
        LoadFile(FileName(Root));
    } catch (const ERegistryException& e) {
        return e.what();
    }
    return {};
}

std::string TKSettingsStore::WriteBackProblem(TKRegistryRoot Root)
{
    if (!IsWritable(Root)) return {};
    const std::filesystem::path file = FileName(Root);
    std::uint64_t size = 0;
    try {
        size = LoadFile(file).Format(kUserFileHeader).size();
    } catch (const ERegistryException&) {
        return {}; // a file that cannot be read is said by its reader
    }
    if (size + kSettingsWriteRoom <= kMaxSettingsFileBytes) return {};
    return "The settings file \"" + file.string() + "\" is " + std::to_string(size >> 20) +
           " MB: with what the program stores it would be larger than the " + std::to_string(kMaxSettingsFileBytes >> 20) +
           " MB the program reads, so no setting changed from now on (window places, recent files, options) can be "
           "stored. Remove what does not belong in it, or the file itself";
}

TKSettingsBatch::TKSettingsBatch()
{
    ++Batch().Depth;
}

TKSettingsBatch::~TKSettingsBatch()
{
    TBatchState& batch = Batch();
    if (batch.Depth == 1) {
        try {
            Commit();
        } catch (...) {
            // The settings stay as they were stored.
        }
    }
    --batch.Depth;
}

void TKSettingsBatch::Commit()
{
    TBatchState& batch = Batch();
    if (batch.Changes.empty()) return;
    std::vector<std::function<void(TKSettingsFile&)>> changes;
    changes.swap(batch.Changes);
    TKSettingsStore::WriteChanges(batch.File, changes);
}

TKSettingsRun::TKSettingsRun()
{
    TKeptKeys& kept = KeptKeys();
    const std::lock_guard<std::mutex> lock(kept.Mutex);
    ++kept.Depth;
}

TKSettingsRun::~TKSettingsRun()
{
    TKeptKeys& kept = KeptKeys();
    std::filesystem::path file;
    {
        const std::lock_guard<std::mutex> lock(kept.Mutex);
        if (--kept.Depth > 0 || kept.Paths.empty()) return;
        file = kept.File;
    }
    try {
        TKSettingsStore::WriteChanges(file, {});
    } catch (...) {
        // The keys are created again as they are read.
    }
    ForgetKeptKeys(file);
}
