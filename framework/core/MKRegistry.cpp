/*
 * Keeps a working copy of one root's settings beside a list of the edits made to it, so reads see
 * this object's own writes before they are stored. An edit is applied twice: at once to the
 * Snapshot, which Content() loads on demand, and again to the store's content when Flush() hands
 * the Pending list to TKSettingsStore::Update. Reads go through Content(), the typed ones also
 * through the type check in Get(). Resetting the Snapshot is how a method asks for a fresh load at
 * the next access.
 */
#include "MKRegistry.h"

#include <bit>
#include <cstring>

// One recorded edit. It carries the full key path, so it can still be replayed after the open key
// has been closed or changed.
struct TKRegistry::Change {
    enum class Kind { SetValue, DeleteValue, CreateKey, DeleteKey };
    Kind What;
    std::string Path;
    TKSettingsValue Value; // SetValue: the value; DeleteValue: Value.Name

    // The results of the deletes are ignored: if another program has removed the key or value
    // meanwhile, the replay simply changes nothing.
    void ApplyTo(TKSettingsFile& file) const
    {
        switch (What) {
        case Kind::SetValue:
            file.SetValue(Path, Value);
            break;
        case Kind::DeleteValue:
            file.DeleteValue(Path, Value.Name);
            break;
        case Kind::CreateKey:
            file.CreateKey(Path);
            break;
        case Kind::DeleteKey:
            file.DeleteKey(Path);
            break;
        }
    }
};

namespace {

// Names the kind for error messages from ValueKind, because DataType() gives floats and binary
// data the same type.
const char* TypeName(const TKSettingsValue& v)
{
    switch (v.ValueKind) {
    case TKSettingsValue::Kind::String:
        return "a string";
    case TKSettingsValue::Kind::Integer:
        return "an integer";
    case TKSettingsValue::Kind::Float:
        return "a float";
    case TKSettingsValue::Kind::Binary:
        return "binary data";
    }
    return "unknown data";
}

} // namespace

TKRegistry::TKRegistry(TKRegistryRoot Root) : Root(Root) {}

TKRegistry::~TKRegistry()
{
    try {
        Flush();
    } catch (...) {
        // A destructor cannot report the failure; CloseKey() does.
    }
}

void TKRegistry::SetRootKey(TKRegistryRoot Value)
{
    // Must run while Root is still the old one, since the flush writes to Root. If it throws, the
    // root stays unchanged.
    CloseKey();
    Root = Value;
    // CloseKey() keeps the Snapshot when no key was open, and that one would belong to the old
    // root.
    Snapshot.reset();
}

// With "Software\A" open, "B" gives "Software\A\B" and "\B" gives "B". An empty Key gives the open
// key itself.
std::string TKRegistry::Resolve(const std::string& Key) const
{
    if (!Key.empty() && Key.front() == '\\') return TKSettingsFile::NormalizePath(Key);
    if (CurrentPath && !CurrentPath->empty()) return TKSettingsFile::NormalizePath(*CurrentPath + "\\" + Key);
    return TKSettingsFile::NormalizePath(Key);
}

// Replaying Pending after a load keeps unsaved edits visible. References into the result end with
// the next reset of the Snapshot.
TKSettingsFile& TKRegistry::Content()
{
    if (!Snapshot) {
        Snapshot = std::make_unique<TKSettingsFile>(TKSettingsStore::Load(Root));
        for (const auto& c : Pending)
            c.ApplyTo(*Snapshot);
    }
    return *Snapshot;
}

void TKRegistry::Flush()
{
    if (Pending.empty()) return;
    auto changes = std::make_shared<std::vector<Change>>();
    // Pending is emptied before the write, so a failed update is not tried again by a later flush
    // or by the destructor.
    changes->swap(Pending);
    Snapshot.reset();
    // The change holds its values: a settings batch applies it later.
    TKSettingsStore::Update(Root, [changes](TKSettingsFile& file) {
        for (const auto& c : *changes)
            c.ApplyTo(file);
    });
}

bool TKRegistry::OpenKey(const std::string& Key, bool CanCreate)
{
    std::string path = Resolve(Key);
    // Outside any try block: a failure to write earlier changes leaves as an exception, not as
    // false, and the old key stays open.
    Flush();
    Snapshot.reset(); // see the store as it is now
    bool exists = Content().KeyExists(path);
    if (!exists) {
        if (!CanCreate || !TKSettingsStore::IsWritable(Root)) return false;
        try {
            // Goes to the store directly instead of through Pending, so that a failure is known
            // here and can be returned as false.
            TKSettingsStore::CreateKey(Root, path);
        } catch (const ERegistryException&) {
            return false;
        }
        // The Snapshot was loaded before the key existed.
        Snapshot.reset();
    }
    CurrentPath = path;
    ReadOnly = !TKSettingsStore::IsWritable(Root);
    return true;
}

bool TKRegistry::OpenKeyReadOnly(const std::string& Key)
{
    std::string path = Resolve(Key);
    Flush();
    Snapshot.reset();
    if (!Content().KeyExists(path)) return false;
    CurrentPath = path;
    ReadOnly = true;
    return true;
}

bool TKRegistry::CreateKey(const std::string& Key)
{
    std::string path = Resolve(Key);
    if (!TKSettingsStore::IsWritable(Root)) return false;
    Flush();
    try {
        // The path is captured by value because an open settings batch runs the change after this
        // method has returned.
        TKSettingsStore::Update(Root, [path](TKSettingsFile& file) { file.CreateKey(path); });
    } catch (const ERegistryException&) {
        return false;
    }
    Snapshot.reset();
    return true;
}

void TKRegistry::CloseKey()
{
    bool wasOpen = CurrentPath.has_value();
    // Cleared before the flush so that the key is closed even if the write throws; the pending
    // changes hold their own paths.
    CurrentPath.reset();
    ReadOnly = false;
    try {
        Flush();
    } catch (...) {
        Snapshot.reset();
        throw;
    }
    if (wasOpen) Snapshot.reset();
}

bool TKRegistry::KeyExists(const std::string& Key)
{
    return Content().KeyExists(Resolve(Key));
}

bool TKRegistry::DeleteKey(const std::string& Key)
{
    std::string path = Resolve(Key);
    // An empty path is the root, which cannot be deleted.
    if (path.empty() || !Content().KeyExists(path)) return false;
    if (ReadOnly || !TKSettingsStore::IsWritable(Root)) return false; // read-only settings or key
    // CurrentPath is left alone even if the open key is deleted; a later write to it creates the
    // key again.
    Change c{Change::Kind::DeleteKey, path, {}};
    c.ApplyTo(Content());
    Pending.push_back(std::move(c));
    return true;
}

const TKSettingsValue* TKRegistry::Find(const std::string& Name)
{
    // Without an open key this looks among the root's own values. The pointer leads into the
    // Snapshot, so it must not be kept across an edit or a flush.
    return Content().FindValue(CurrentPath.value_or(std::string()), Name);
}

bool TKRegistry::ValueExists(const std::string& Name)
{
    return Find(Name) != nullptr;
}

bool TKRegistry::DeleteValue(const std::string& Name)
{
    if (!Find(Name)) return false;
    if (ReadOnly || !TKSettingsStore::IsWritable(Root)) return false; // open for reading only
    Change c{Change::Kind::DeleteValue, CurrentPath.value_or(std::string()), {}};
    c.Value.Name = Name;
    c.ApplyTo(Content());
    Pending.push_back(std::move(c));
    return true;
}

std::vector<std::string> TKRegistry::GetKeyNames()
{
    return Content().SubKeyNames(CurrentPath.value_or(std::string()));
}

std::vector<std::string> TKRegistry::GetValueNames()
{
    return Content().ValueNames(CurrentPath.value_or(std::string()));
}

bool TKRegistry::HasSubKeys()
{
    return !GetKeyNames().empty();
}

TKRegDataType TKRegistry::GetDataType(const std::string& Name)
{
    const TKSettingsValue* v = Find(Name);
    return v ? v->DataType() : TKRegDataType::rdUnknown;
}

// The text "abc" gives 4, a float 8. Empty binary data gives 0, which differs from the -1 of a
// missing value.
int TKRegistry::GetDataSize(const std::string& Name)
{
    const TKSettingsValue* v = Find(Name);
    if (!v) return -1;
    if (v->ValueKind == TKSettingsValue::Kind::String) return static_cast<int>(v->Text.size()) + 1;
    return static_cast<int>(v->AsBytes().size());
}

void TKRegistry::TypeError(const std::string& Name, const char* expected, const TKSettingsValue& found) const
{
    throw ERegistryException("Invalid data type for '" + Name + "' (key \"" +
                             CurrentPath.value_or(std::string()) + "\": " + expected + " was expected, " +
                             TypeName(found) + " is stored)");
}

// Floats and binary data both pass as rdBinary here, so ReadFloat() has to tell them apart itself.
const TKSettingsValue& TKRegistry::Get(const std::string& Name, TKRegDataType Type)
{
    const TKSettingsValue* v = Find(Name);
    if (!v)
        throw ERegistryException("Failed to get data for '" + Name + "' (key \"" +
                                 CurrentPath.value_or(std::string()) + "\" has no such value)");
    if (v->DataType() != Type) {
        const char* expected = Type == TKRegDataType::rdString    ? "a string"
                               : Type == TKRegDataType::rdInteger ? "an integer"
                                                                  : "binary data";
        TypeError(Name, expected, *v);
    }
    return *v;
}

std::string TKRegistry::ReadString(const std::string& Name)
{
    if (!Find(Name)) return {};
    return Get(Name, TKRegDataType::rdString).Text;
}

std::int32_t TKRegistry::ReadInteger(const std::string& Name)
{
    return Get(Name, TKRegDataType::rdInteger).Integer;
}

bool TKRegistry::ReadBool(const std::string& Name)
{
    // Any integer other than 0 reads as true, not just the 1 that WriteBool() stores.
    return ReadInteger(Name) != 0;
}

double TKRegistry::ReadFloat(const std::string& Name)
{
    const TKSettingsValue& v = Get(Name, TKRegDataType::rdBinary);
    if (v.ValueKind == TKSettingsValue::Kind::Float) return std::bit_cast<double>(v.FloatBits);
    // Plain binary data is accepted as a float if it has exactly 8 bytes.
    if (v.Bytes.size() != sizeof(double)) TypeError(Name, "a float (8 bytes)", v);
    std::uint64_t bits = 0;
    // The lowest byte is stored first, as AsBytes() writes it, so the loop starts at the last one:
    // 00 00 00 00 00 00 F0 3F becomes 0x3FF0000000000000, which is 1.0.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | v.Bytes[static_cast<std::size_t>(i)];
    return std::bit_cast<double>(bits);
}

std::vector<std::uint8_t> TKRegistry::ReadBinaryData(const std::string& Name)
{
    return Get(Name, TKRegDataType::rdBinary).AsBytes();
}

void TKRegistry::Put(TKSettingsValue Value)
{
    if (ReadOnly || !TKSettingsStore::IsWritable(Root))
        throw ERegistryException("Failed to set data for '" + Value.Name + "' (key \"" +
                                 CurrentPath.value_or(std::string()) + "\" is open for reading only)");
    Change c{Change::Kind::SetValue, CurrentPath.value_or(std::string()), std::move(Value)};
    // Applied before it is recorded: Content() may load the Snapshot here and replay Pending,
    // which would otherwise apply this change twice.
    c.ApplyTo(Content());
    Pending.push_back(std::move(c));
}

void TKRegistry::WriteString(const std::string& Name, const std::string& Value)
{
    TKSettingsValue v;
    v.Name = Name;
    v.ValueKind = TKSettingsValue::Kind::String;
    v.Text = Value;
    Put(std::move(v));
}

void TKRegistry::WriteInteger(const std::string& Name, std::int32_t Value)
{
    TKSettingsValue v;
    v.Name = Name;
    v.ValueKind = TKSettingsValue::Kind::Integer;
    v.Integer = Value;
    Put(std::move(v));
}

void TKRegistry::WriteBool(const std::string& Name, bool Value)
{
    WriteInteger(Name, Value ? 1 : 0);
}

void TKRegistry::WriteFloat(const std::string& Name, double Value)
{
    TKSettingsValue v;
    v.Name = Name;
    v.ValueKind = TKSettingsValue::Kind::Float;
    // The bit pattern is kept instead of a decimal text, so the value reads back without rounding.
    v.FloatBits = std::bit_cast<std::uint64_t>(Value);
    Put(std::move(v));
}

void TKRegistry::WriteBinaryData(const std::string& Name, const std::vector<std::uint8_t>& Value)
{
    TKSettingsValue v;
    v.Name = Name;
    v.ValueKind = TKSettingsValue::Kind::Binary;
    v.Bytes = Value;
    Put(std::move(v));
}

bool TKRegistry::ReadBoolDefault(const std::string& Name, bool Default)
{
    return ValueExists(Name) ? ReadBool(Name) : Default;
}

double TKRegistry::ReadFloatDefault(const std::string& Name, double Default)
{
    return ValueExists(Name) ? ReadFloat(Name) : Default;
}

std::int32_t TKRegistry::ReadIntegerDefault(const std::string& Name, std::int32_t Default)
{
    return ValueExists(Name) ? ReadInteger(Name) : Default;
}

std::string TKRegistry::ReadStringDefault(const std::string& Name, const std::string& Default)
{
    // ReadString() gives an empty text for a missing value, so only this check tells that case
    // from a stored empty text, which is returned as it is.
    return ValueExists(Name) ? ReadString(Name) : Default;
}
