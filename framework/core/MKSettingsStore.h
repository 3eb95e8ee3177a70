// The settings store: our own hierarchical key/value store in place of the Windows registry.
//
// Every registry root is one INI-style text file (UTF-8, LF line ends):
//   the current user's root    $PYLORA_SETTINGS_DIR/CurrentUser.ini, else
//                              $XDG_CONFIG_HOME/Quenlar/CurrentUser.ini, else
//                              ~/.config/Quenlar/CurrentUser.ini
//   the machine-wide root      MachineSettings.ini in $PYLORA_MACHINE_SETTINGS_DIR, else in the
//                              program's data folder (read-only)
//   the classes root           ClassesRoot.ini in the same folder (read-only)
//
// A section is a key, named by its full path with "\" between the key names, exactly as the
// callers spell it ("Software\Quenlar\Pylora\Preferences"); key paths and value names compare
// ignoring letter case and keep the case they were created with. A value line is
//   name=type:data
// with the types string (the text), integer (a 32-bit decimal), float (the 16 hexadecimal
// digits of the IEEE-754 bit pattern, most significant first, so that a double comes back
// bit-exact) and binary (two hexadecimal digits per byte). In names, texts and section names
// "%", control characters, "=" (names), "]" (sections) and blanks at either end are written as
// "%" and two hexadecimal digits. Lines starting with ";" or "#" are comments.
//
// Writing reads the file afresh under an exclusive lock, applies the changes, writes the whole
// file to a private temporary file in the same folder, syncs it and renames it into place: a
// second running instance or a crash never leaves a truncated file, and the changes of two
// instances to different values both survive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"

// Every failure of the settings store: unreadable or malformed settings file, a value of
// another type than asked for, a missing value read without default, a failed write.
PYLORA_EXCEPTION(ERegistryException, Exception);

enum class TKRegistryRoot {
    CurrentUser,  // HKEY_CURRENT_USER
    LocalMachine, // HKEY_LOCAL_MACHINE (read-only)
    ClassesRoot,  // HKEY_CLASSES_ROOT (read-only)
};

// The type of a stored value as the registry reports it; floats are binary values of 8 bytes.
enum class TKRegDataType { rdUnknown, rdString, rdInteger, rdBinary };

struct TKSettingsValue {
    enum class Kind { String, Integer, Float, Binary };
    std::string Name;
    Kind ValueKind = Kind::String;
    std::string Text;                // String
    std::int32_t Integer = 0;        // Integer
    std::uint64_t FloatBits = 0;     // Float: the IEEE-754 bit pattern
    std::vector<std::uint8_t> Bytes; // Binary

    TKRegDataType DataType() const;
    // The bytes as the registry holds them (floats: 8 bytes, least significant first).
    std::vector<std::uint8_t> AsBytes() const;
};

// The content of one settings file: keys in file order, each with its values in order.
class TKSettingsFile {
public:
    // Parses the text of a settings file; ERegistryException naming FileName and the line for
    // anything that is not a comment, a section line or a well-formed value line.
    static TKSettingsFile Parse(std::string_view Text, const std::string& FileName);
    std::string Format(std::string_view Comment = {}) const;

    // Key paths: "\" separated, leading and trailing "\" and empty names ignored.
    static std::string NormalizePath(std::string_view Path);

    bool KeyExists(std::string_view Path) const;
    void CreateKey(std::string_view Path);
    // Removes the key with all its subkeys and values; False when it did not exist.
    bool DeleteKey(std::string_view Path);
    // Names of the direct subkeys, in file order.
    std::vector<std::string> SubKeyNames(std::string_view Path) const;

    const TKSettingsValue* FindValue(std::string_view Path, std::string_view Name) const;
    std::vector<std::string> ValueNames(std::string_view Path) const;
    // Stores the value under its name (replacing one of the same name); creates the key.
    void SetValue(std::string_view Path, TKSettingsValue Value);
    bool DeleteValue(std::string_view Path, std::string_view Name);

    bool Empty() const { return Sections.empty(); }

private:
    struct Section {
        std::string Path;
        std::vector<TKSettingsValue> Values;
    };
    Section* FindSection(std::string_view Path);
    const Section* FindSection(std::string_view Path) const;
    std::vector<Section> Sections;
};

class TKSettingsStore {
public:
    // The folder of the current user's settings file (not created here).
    static std::filesystem::path UserFolder();
    // The folder of the machine-wide (read-only) settings files.
    static std::filesystem::path MachineFolder();
    static std::filesystem::path FileName(TKRegistryRoot Root);
    static bool IsWritable(TKRegistryRoot Root);

    // Puts the stores into other folders, before any environment variable (tests and tools);
    // std::nullopt goes back to the environment.
    static void SetFolders(std::optional<std::filesystem::path> User,
                           std::optional<std::filesystem::path> Machine);

    // The current content of the root's file; a missing file is an empty store. The user's file
    // that cannot be read (no regular file, a link, larger than its reader takes) reads as an
    // empty store too, so that every setting takes its default; ReadProblem says why, and an
    // Update still fails, so that the file is left as it is.
    static TKSettingsFile Load(TKRegistryRoot Root);
    // Why the root's file cannot be read; '' when it can (or when there is none yet).
    static std::string ReadProblem(TKRegistryRoot Root);
    // Applies Change to the current content under an exclusive lock and writes the result
    // atomically; ERegistryException (the file keeps its old content) when that fails. Inside a
    // TKSettingsBatch the change is kept (Change must hold what it needs) and applied with the
    // batch's others when the batch ends.
    static void Update(TKRegistryRoot Root, const std::function<void(TKSettingsFile&)>& Change);
    // Why the root's file could be read but not written back with what the program stores (it
    // lies too close to the limit of its reader); '' when it can, or when it cannot be read.
    static std::string WriteBackProblem(TKRegistryRoot Root);
    // Creates the key Path in the root's file, as Update would. Inside a TKSettingsRun a key of the
    // current user's file is kept instead (reads see it) and written with the next write to the
    // file, or when the run ends.
    static void CreateKey(TKRegistryRoot Root, const std::string& Path);

private:
    friend class TKSettingsBatch;
    friend class TKSettingsRun;
    // Applies Changes in order to the current content of File under the lock, writes atomically.
    static void WriteChanges(const std::filesystem::path& File,
                             const std::vector<std::function<void(TKSettingsFile&)>>& Changes);
};

// While a batch lives, the changes to the current user's settings are collected and written
// in one go when the outermost batch ends: one locked read of the file, the changes applied in
// their order, one atomic write, as if each had been written then. Reads meanwhile see them.
// For a run of writes that belong together, as what the program stores when it ends.
class TKSettingsBatch {
public:
    TKSettingsBatch();
    // Writes the collected changes unless Commit did; a failure is dropped (Commit reports it).
    ~TKSettingsBatch();
    TKSettingsBatch(const TKSettingsBatch&) = delete;
    TKSettingsBatch& operator=(const TKSettingsBatch&) = delete;

    // Writes the changes collected so far; ERegistryException (the changes are dropped, the
    // file keeps its old content) when that fails.
    void Commit();
};

// A run of the program that reads settings as it starts: a key that a read creates (a missing key
// is created as it is opened) holds no value yet, and is kept until the run writes the file, so
// that a first start, which finds no file, writes it once as it ends, not once more as it starts
// (each write waits for the disk).
class TKSettingsRun {
public:
    TKSettingsRun();
    // Writes the keys still kept; a failure is dropped (the keys are created again when read).
    ~TKSettingsRun();
    TKSettingsRun(const TKSettingsRun&) = delete;
    TKSettingsRun& operator=(const TKSettingsRun&) = delete;
};
