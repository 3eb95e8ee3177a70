// The registry class of the framework: keys and typed values of the settings store
// (MKSettingsStore.h), with read operations that return a default for a missing value.
//
//   TKRegistry Reg;                                    // root: the current user
//   if (Reg.OpenKey("Software\\Quenlar\\Pylora\\Preferences", false)) {
//       int left = Reg.ReadIntegerDefault("Window left", 0);
//       Reg.WriteBool("Toolbar", true);
//       Reg.CloseKey();                                // writes the changes to disk
//   }
//
// Key paths are relative to the open key unless they start with "\"; without an open key they
// are relative to the root. Reads see the store as it was when the key was opened, with this
// object's own changes applied. Changes are written when the key is closed (or another key is
// opened, the root changes, Flush() is called or the object goes); a failed write raises
// ERegistryException from CloseKey/Flush and leaves the file as it was. The destructor writes
// too but cannot report a failure: close the key to see it.
//
// Typed reads fail like the registry: a value of another type raises ERegistryException
// ("Invalid data type for 'Name'"); ReadInteger/ReadBool/ReadFloat/ReadBinaryData of a missing
// value raise it too ("Failed to get data for 'Name'"), while ReadString of a missing value
// gives ''. Booleans are integers 0 and 1; floats are 8-byte binary values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKSettingsStore.h"

class TKRegistry {
public:
    explicit TKRegistry(TKRegistryRoot Root = TKRegistryRoot::CurrentUser);
    ~TKRegistry();
    TKRegistry(const TKRegistry&) = delete;
    TKRegistry& operator=(const TKRegistry&) = delete;

    TKRegistryRoot GetRootKey() const { return Root; }
    // Closes the open key (writing its changes) and changes the root.
    void SetRootKey(TKRegistryRoot Value);

    // Opens Key; with CanCreate a missing key is created (on disk at once: False when that
    // fails or the root is read-only). False when the key does not exist and may not be
    // created; the key open before stays open then.
    bool OpenKey(const std::string& Key, bool CanCreate);
    // Opens an existing key for reading only; writes to it raise ERegistryException.
    bool OpenKeyReadOnly(const std::string& Key);
    // Creates Key (relative like OpenKey) without opening it; False when that fails.
    bool CreateKey(const std::string& Key);
    // Writes pending changes, then closes the key (also when the write fails, after which
    // ERegistryException is raised).
    void CloseKey();
    // Writes pending changes; ERegistryException when that fails (the changes are dropped).
    void Flush();

    bool HasCurrentKey() const { return CurrentPath.has_value(); }
    // Full path of the open key; '' when none is open.
    std::string GetCurrentPath() const { return CurrentPath.value_or(std::string()); }
    bool IsReadOnly() const { return ReadOnly; }

    bool KeyExists(const std::string& Key);
    // Deletes Key with its subkeys and values; False when it did not exist or the settings are
    // read-only (DeleteValue likewise).
    bool DeleteKey(const std::string& Key);
    bool ValueExists(const std::string& Name);
    bool DeleteValue(const std::string& Name);
    std::vector<std::string> GetKeyNames();
    std::vector<std::string> GetValueNames();
    bool HasSubKeys();
    // rdUnknown for a missing value.
    TKRegDataType GetDataType(const std::string& Name);
    // Size in bytes as the registry gives it (text + terminator, 4 for integers); -1 when missing.
    int GetDataSize(const std::string& Name);

    std::string ReadString(const std::string& Name);
    std::int32_t ReadInteger(const std::string& Name);
    bool ReadBool(const std::string& Name);
    double ReadFloat(const std::string& Name);
    std::vector<std::uint8_t> ReadBinaryData(const std::string& Name);

    void WriteString(const std::string& Name, const std::string& Value);
    void WriteInteger(const std::string& Name, std::int32_t Value);
    void WriteBool(const std::string& Name, bool Value);
    void WriteFloat(const std::string& Name, double Value);
    void WriteBinaryData(const std::string& Name, const std::vector<std::uint8_t>& Value);

    // The stored value, or Default when the open key has no value Name; a value of another
    // type raises ERegistryException.
    bool ReadBoolDefault(const std::string& Name, bool Default);
    double ReadFloatDefault(const std::string& Name, double Default);
    std::int32_t ReadIntegerDefault(const std::string& Name, std::int32_t Default);
    std::string ReadStringDefault(const std::string& Name, const std::string& Default);

private:
    std::string Resolve(const std::string& Key) const;
    TKSettingsFile& Content();
    const TKSettingsValue* Find(const std::string& Name);
    const TKSettingsValue& Get(const std::string& Name, TKRegDataType Type);
    void Put(TKSettingsValue Value);
    [[noreturn]] void TypeError(const std::string& Name, const char* expected,
                                const TKSettingsValue& found) const;

    TKRegistryRoot Root;
    std::optional<std::string> CurrentPath;
    bool ReadOnly = false;
    std::unique_ptr<TKSettingsFile> Snapshot;
    struct Change;
    std::vector<Change> Pending;
};
