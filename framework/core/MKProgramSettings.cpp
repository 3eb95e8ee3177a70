/*
 * Holds the user's preferences in one process-wide object and moves them between that object and
 * the settings store. Values start from ApplyDefaults, are overlaid by ReadFromRegistry, which
 * notes what it cannot read and carries on, and go back through WriteToRegistry under the same
 * value names. The batch folders travel as one delimited text, made and taken apart by
 * JoinDelimitedText and SplitDelimitedText. Language changes must go through the setters, because
 * they also update state outside the object: the language cells and the locale id.
 */
#include "MKProgramSettings.h"

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>
#include <system_error>

#include "MKFileUtils.h"
#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKRegistry.h"
#include "MKSettingsStore.h"
#include "MKStrings.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"

namespace {

// Lives outside the settings object, so freeing or replacing that object leaves the locale id as
// it was last set.
int gLocaleId = 2048;

std::unique_ptr<TKProgramSettings>& Instance()
{
    // Made on the first call, so the holder exists however early in the start-up it is asked for.
    static std::unique_ptr<TKProgramSettings> instance;
    return instance;
}

bool NeedsQuotes(const std::string& item, char delimiter)
{
    return std::any_of(item.begin(), item.end(), [&](char c) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // count as control characters.
        return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == delimiter;
    });
}

bool IsBlank(char c)
{
    // A NUL is no blank here, so it does not separate items, although NeedsQuotes has it quoted.
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

} // namespace

// ---- Delimited list text --------------------------------------------------------------------

std::string JoinDelimitedText(const std::vector<std::string>& Items, char Delimiter)
{
    // A lone empty item would otherwise give an empty text, which SplitDelimitedText reads as no
    // items at all.
    if (Items.size() == 1 && Items.front().empty()) return "\"\"";
    std::string out;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (i > 0) out += Delimiter;
        const std::string& item = Items[i];
        if (!NeedsQuotes(item, Delimiter)) {
            out += item;
            continue;
        }
        out += '"';
        for (char c : item) {
            // An inner quote is doubled so that the splitter does not take it for the closing one:
            // a"b becomes "a""b".
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

std::vector<std::string> SplitDelimitedText(const std::string& Text, char Delimiter)
{
    std::vector<std::string> items;
    std::size_t p = 0;
    const std::size_t n = Text.size();
    while (p < n && IsBlank(Text[p]))
        ++p;
    // Each pass takes one item, then the blanks and at most one delimiter after it. With '|', the
    // text a b|c gives a, b and c, since an unquoted blank ends an item too; a||c gives a, an
    // empty item and c.
    while (p < n) {
        std::string item;
        if (Text[p] == '"') {
            ++p;
            // Blanks and delimiters are plain characters in here. Without a closing quote the item
            // runs to the end of the text.
            while (p < n) {
                if (Text[p] == '"') {
                    // Two quotes in a row stand for one quote of the item; a single one closes it.
                    if (p + 1 < n && Text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += Text[p++];
            }
        } else {
            while (p < n && !IsBlank(Text[p]) && Text[p] != Delimiter)
                item += Text[p++];
        }
        items.push_back(std::move(item));
        while (p < n && IsBlank(Text[p]))
            ++p;
        if (p < n && Text[p] == Delimiter) {
            // A delimiter as the very last character announces one more, empty item, which the
            // loop would not reach: a| gives a and an empty item, as JoinDelimitedText wrote them.
            if (p + 1 == n) items.emplace_back();
            ++p;
            while (p < n && IsBlank(Text[p]))
                ++p;
        }
    }
    return items;
}

// ---- TKProgramSettings ----------------------------------------------------------------------

TKProgramSettings::TKProgramSettings()
{
    // These are set here because ApplyDefaults leaves them alone; a later SetDefaults therefore
    // keeps their current values.
    IsNewProgramVersion = true;
    ExamplesDirectory.clear();
    DecimalSeparatorOption = 0;
    ApplyDefaults();
}

TKProgramSettings::~TKProgramSettings() = default;

void TKProgramSettings::SetDefaults()
{
    ApplyDefaults();
}

// Not virtual, so the constructor and SetDefaults can share it. It reaches beyond the object: the
// two language setters change the process-wide cells and the locale id, so merely constructing a
// settings object puts the process back to English.
void TKProgramSettings::ApplyDefaults()
{
    OutputLanguageEnabled = {false, true, false, false, false};
    InterfaceLanguageEnabled = {false, true, false, false, false};
    SetOutputLanguage(lnEnglish);
    SetInterfaceLanguage(lnEnglish);
    ShowToolbar = true;
    ShowStatusbar = true;
    ShowTitlepanel = false;
    ProjectOnStartup = 1;
    WindowLeft = 0;
    WindowWidth = 0;
    WindowTop = 0;
    WindowHeight = 0;
    WindowsStyleEnterKey = true;
    SaveOnCalculation = 0;
    ShowWarningWhenPrintAreaTooSmall = true;
    SaveCurrentDirAsWorkingDir = true;
    WorkingDirectory.clear();
    RecursiveBatch = false;
    ProgramVersion.clear();
    HaltOnWarningsOffered = false;
    HaltOnWarnings = true;
    ExternalsVersion.Header = "[VERSION EXTERNALS]";
    ExternalsVersion.Footer = "[END OF VERSION EXTERNALS]";
}

void TKProgramSettings::Reset()
{
    // Virtual, so a descendant's defaults are applied as well. Only the folder list is emptied
    // afterwards; BatchDirectory is not touched here.
    SetDefaults();
    BatchDirectories.clear();
}

std::string TKProgramSettings::PreferencesKey()
{
    // The key carries no version, so a new version finds the preferences of the one before; the
    // version test in ReadFromRegistry depends on that. MachinePathKey does include the version.
    return "Software\\Quenlar\\" + VersionInfo().GetProductName() + "\\Preferences";
}

std::string TKProgramSettings::MachinePathKey()
{
    return "Software\\Quenlar\\" + VersionInfo().GetProductNameAndVersion() + "\\Path";
}

void TKProgramSettings::NoteReadProblem(const std::string& Line)
{
    readProblems_.push_back(Line);
}

// Gives false both for a missing key and for a file that cannot be read, but only the latter
// leaves a note. The file is tested before the key is opened, because an unreadable one would
// otherwise look like an empty one.
bool TKProgramSettings::OpenPreferences(TKRegistry& Reg, const std::string& Key)
{
    if (Reg.GetRootKey() == TKRegistryRoot::CurrentUser) {
        // The store reads such a file as empty; the preferences say why they take their defaults.
        const std::string problem = TKSettingsStore::ReadProblem(TKRegistryRoot::CurrentUser);
        if (!problem.empty()) {
            NoteReadProblem(problem + "; every preference takes its default");
            return false;
        }
    }
    try {
        return Reg.OpenKey(Key, false);
    } catch (const ERegistryException& e) {
        NoteReadProblem(std::string(e.what()) + "; every preference takes its default");
        return false;
    }
}

namespace {

// Runs one read and turns an ERegistryException into a note plus Default, so that one bad value
// does not stop the reading of those after it. Other exceptions pass through.
template <typename T, typename TRead>
T ReadOrKeep(TRead Read, T Default, const std::function<void(const std::string&)>& Note)
{
    try {
        return Read();
    } catch (const ERegistryException& e) {
        Note(std::string(e.what()) + "; its default is used");
        return Default;
    }
}

} // namespace

bool TKProgramSettings::ReadBoolPreference(TKRegistry& Reg, const std::string& Name, bool Default)
{
    // Default is given twice on purpose: to the registry read for a value that is not there, and
    // to ReadOrKeep for a read that fails.
    return ReadOrKeep<bool>([&] { return Reg.ReadBoolDefault(Name, Default); }, Default,
                            [this](const std::string& Line) { NoteReadProblem(Line); });
}

std::int32_t TKProgramSettings::ReadIntegerPreference(TKRegistry& Reg, const std::string& Name, std::int32_t Default)
{
    return ReadOrKeep<std::int32_t>([&] { return Reg.ReadIntegerDefault(Name, Default); }, Default,
                                    [this](const std::string& Line) { NoteReadProblem(Line); });
}

std::string TKProgramSettings::ReadStringPreference(TKRegistry& Reg, const std::string& Name, const std::string& Default)
{
    return ReadOrKeep<std::string>([&] { return Reg.ReadStringDefault(Name, Default); }, Default,
                                   [this](const std::string& Line) { NoteReadProblem(Line); });
}

std::string TKProgramSettings::ReadProblemsText(const std::string& LineBreak) const
{
    if (readProblems_.empty()) return {};
    std::string text = "Some of the program's settings in \"" +
                       TKSettingsStore::FileName(TKRegistryRoot::CurrentUser).string() +
                       "\" cannot be read or cannot be stored:";
    for (const std::string& line : readProblems_)
        text += LineBreak + line + ".";
    return text;
}

void TKProgramSettings::ReadFromRegistry(int Right, int Bottom, int Left, int Top)
{
    // Notes of an earlier read are dropped, so the list describes this read only.
    readProblems_.clear();
    WindowLeft = 0;
    WindowTop = 0;
    // Without stored sizes the window starts as large as the work area's right and bottom edges
    // allow; the clamping at the end cuts that to the area itself.
    WindowWidth = Right;
    WindowHeight = Bottom;

    {
        // The examples folder has its own root and key, and its failure is caught here, so the
        // user's preferences are still read afterwards.
        TKRegistry machine(TKRegistryRoot::LocalMachine);
        try {
            if (machine.OpenKeyReadOnly(MachinePathKey())) {
                ExamplesDirectory = ReadStringPreference(machine, "Examples", ExamplesDirectory);
                machine.CloseKey();
            }
        } catch (const ERegistryException& e) {
            NoteReadProblem(std::string(e.what()) + "; the examples' folder takes its default");
        }
    }

    TKRegistry reg;
    if (OpenPreferences(reg, PreferencesKey())) {
        // Where a member's current value is passed as the fallback, a missing entry leaves the
        // member as it was. The object must therefore hold sensible defaults before this method
        // runs.
        IsEulaAccepted = ReadBoolPreference(reg, "IsEulaAccepted", IsEulaAccepted);
        ShowToolbar = ReadBoolPreference(reg, "Toolbar", ShowToolbar);
        ShowStatusbar = ReadBoolPreference(reg, "Statusbar", ShowStatusbar);
        ShowTitlepanel = ReadBoolPreference(reg, "Titlepanel", ShowTitlepanel);
        ProjectOnStartup = static_cast<std::uint8_t>(ReadIntegerPreference(reg, "Project on startup", 0));
        WindowLeft = ReadIntegerPreference(reg, "Window left", WindowLeft);
        WindowWidth = ReadIntegerPreference(reg, "Window width", WindowWidth);
        WindowTop = ReadIntegerPreference(reg, "Window top", WindowTop);
        WindowHeight = ReadIntegerPreference(reg, "Window height", WindowHeight);
        WindowsStyleEnterKey = ReadBoolPreference(reg, "Windows style Enter key", WindowsStyleEnterKey);
        SaveOnCalculation = static_cast<std::uint8_t>(ReadIntegerPreference(reg, "Save on calculation", 0));
        ShowWarningWhenPrintAreaTooSmall =
            ReadBoolPreference(reg, "ShowWarningWhenPrintAreaTooSmall", ShowWarningWhenPrintAreaTooSmall);
        SaveCurrentDirAsWorkingDir =
            ReadBoolPreference(reg, "Save current dir as working dir", SaveCurrentDirAsWorkingDir);
        WorkingDirectory = ReadStringPreference(reg, "Working directory", WorkingDirectory);
        RecursiveBatch = ReadBoolPreference(reg, "Recursive batch", RecursiveBatch);
        std::string listText = ReadStringPreference(reg, "Batch directory list", "");
        BatchDirectory = ReadStringPreference(reg, "Batch directory", BatchDirectory);
        // Replaces the whole list; a missing entry reads as an empty text and so empties it.
        SetBatchDirectoriesText(listText);
        ProgramVersion = ReadStringPreference(reg, "Program version", ProgramVersion);
        // A stored language outside the five slots is ignored: the current one stays.
        int interfaceLanguage = ReadIntegerPreference(reg, "Language Interface", InterfaceLanguage);
        // The range is tested here because SetInterfaceLanguage stores its argument without a test
        // of its own.
        if (IsValidLanguage(interfaceLanguage)) SetInterfaceLanguage(interfaceLanguage);
        int outputLanguage = ReadIntegerPreference(reg, "Language Output", OutputLanguage);
        if (IsValidLanguage(outputLanguage)) SetOutputLanguage(outputLanguage);
        HaltOnWarnings = ReadBoolPreference(reg, "Halt on warnings", HaltOnWarnings);
        // Has to follow both language reads: a stored slot can be within range and yet not be
        // enabled in this program.
        EnsureEnabledLanguages();

        // No stored version counts as a new program version. Otherwise only the major and minor
        // numbers decide: a step from 5.1 to 5.2 is new, a change in the later parts alone is not.
        bool newVersion = ProgramVersion.empty();
        if (!newVersion) {
            try {
                newVersion = IsVersionOlder(GetMajorMinorVersion(ProgramVersion),
                                            GetMajorMinorVersion(VersionInfo().GetFileVersion()));
            } catch (const EConvertError&) {
                newVersion = true; // an unreadable stored version counts as an older one
            }
        }
        IsNewProgramVersion = newVersion;
        // A new version asks for the licence again. This must stay after the read of
        // IsEulaAccepted, which would otherwise bring the old consent back.
        if (newVersion) IsEulaAccepted = false;
        reg.CloseKey();
    }
    // A file the program could read but not write back loses every change of this run: said now,
    // not found out when the program ends.
    const std::string back = TKSettingsStore::WriteBackProblem(TKRegistryRoot::CurrentUser);
    if (!back.empty()) NoteReadProblem(back);

    // The window within the work area: at least 200 x 200, at most the work area's size.
    const int areaWidth = Right - Left;
    const int areaHeight = Bottom - Top;
    // The upper limit is applied last, so it wins in a work area narrower than 200. For an area
    // from 0 to 1920, a stored width of 2500 becomes 1920, and a stored left of 100 then becomes
    // 1920 - 1920 = 0.
    WindowWidth = std::min(std::max(WindowWidth, 200), areaWidth);
    WindowHeight = std::min(std::max(WindowHeight, 200), areaHeight);
    if (WindowLeft + WindowWidth > Right) WindowLeft = Right - WindowWidth;
    if (WindowTop + WindowHeight > Bottom) WindowTop = Bottom - WindowHeight;
    // Catches a position left of the area, such as one stored for a screen that is gone. It cannot
    // push the window out on the right, since the width is at most the area's.
    WindowLeft = std::max(WindowLeft, Left);
    WindowTop = std::max(WindowTop, Top);
}

// Stores the values that ReadFromRegistry reads from the preferences key; a new preference needs
// the same name and type in both. The enabled languages and DecimalSeparatorOption are not
// written.
void TKProgramSettings::WriteToRegistry()
{
    TKRegistry reg;
    if (!reg.OpenKey(PreferencesKey(), true)) return;
    reg.WriteBool("IsEulaAccepted", IsEulaAccepted);
    reg.WriteBool("Toolbar", ShowToolbar);
    reg.WriteBool("Statusbar", ShowStatusbar);
    reg.WriteBool("Titlepanel", ShowTitlepanel);
    reg.WriteInteger("Project on startup", ProjectOnStartup);
    reg.WriteInteger("Window left", WindowLeft);
    reg.WriteInteger("Window width", WindowWidth);
    reg.WriteInteger("Window top", WindowTop);
    reg.WriteInteger("Window height", WindowHeight);
    reg.WriteBool("Windows style Enter key", WindowsStyleEnterKey);
    reg.WriteInteger("Save on calculation", SaveOnCalculation);
    reg.WriteBool("ShowWarningWhenPrintAreaTooSmall", ShowWarningWhenPrintAreaTooSmall);
    reg.WriteBool("Save current dir as working dir", SaveCurrentDirAsWorkingDir);
    if (SaveCurrentDirAsWorkingDir) {
        std::error_code ec;
        auto cwd = std::filesystem::current_path(ec);
        // When the current folder cannot be determined, the earlier WorkingDirectory is kept and
        // written.
        if (!ec) WorkingDirectory = cwd.string();
    }
    reg.WriteString("Working directory", WorkingDirectory);
    reg.WriteBool("Recursive batch", RecursiveBatch);
    reg.WriteString("Batch directory list", GetBatchDirectoriesText());
    reg.WriteString("Batch directory", BatchDirectory);
    // The running program's version is written, not the ProgramVersion member, which still holds
    // what was read. The next start compares against this value and then no longer sees a new
    // version.
    reg.WriteString("Program version", VersionInfo().GetFileVersion());
    reg.WriteInteger("Language Interface", InterfaceLanguage);
    reg.WriteInteger("Language Output", OutputLanguage);
    reg.WriteBool("Halt on warnings", HaltOnWarnings);
    reg.CloseKey();
}

// Appends to Strings without clearing it. Flags appear as 1 or 0, so a prefix of two blanks gives
// "  Toolbar = 1". Folders, the stored program version and the licence flag are left out.
void TKProgramSettings::WriteToStrings(std::vector<std::string>& Strings, const std::string& Prefix) const
{
    auto add = [&](const char* name, int value) {
        Strings.push_back(Prefix + FormatPoint("%s = %d", {name, value}));
    };
    add("Toolbar", ShowToolbar ? 1 : 0);
    add("Statusbar", ShowStatusbar ? 1 : 0);
    add("Titlepanel", ShowTitlepanel ? 1 : 0);
    add("Project on startup", ProjectOnStartup);
    add("Window left", WindowLeft);
    add("Window width", WindowWidth);
    add("Window top", WindowTop);
    add("Window height", WindowHeight);
    add("Windows style Enter key", WindowsStyleEnterKey ? 1 : 0);
    add("Save on calculation", SaveOnCalculation);
    add("ShowWarningWhenPrintAreaTooSmall", ShowWarningWhenPrintAreaTooSmall ? 1 : 0);
    add("Save current dir as working dir", SaveCurrentDirAsWorkingDir ? 1 : 0);
    add("Language Interface", InterfaceLanguage);
    add("Language Output", OutputLanguage);
}

bool TKProgramSettings::IsInterfaceLanguageEnabled(int Index) const
{
    // The range test guards the array access; a slot out of range simply counts as not enabled.
    return IsValidLanguage(Index) && InterfaceLanguageEnabled[static_cast<std::size_t>(Index)];
}

bool TKProgramSettings::IsOutputLanguageEnabled(int Index) const
{
    return IsValidLanguage(Index) && OutputLanguageEnabled[static_cast<std::size_t>(Index)];
}

void TKProgramSettings::SetInterfaceLanguageEnabled(int Index, bool Value)
{
    // Must come before the indexing, as operator[] of std::array does not check its range.
    CheckLanguage(Index);
    // Disabling the language in use does not switch to another; EnsureEnabledLanguages does that
    // when called afterwards.
    InterfaceLanguageEnabled[static_cast<std::size_t>(Index)] = Value;
}

void TKProgramSettings::SetOutputLanguageEnabled(int Index, bool Value)
{
    CheckLanguage(Index);
    OutputLanguageEnabled[static_cast<std::size_t>(Index)] = Value;
}

void TKProgramSettings::SetAllInterfaceLanguagesEnabled(bool Value)
{
    // Filling with false leaves EnsureEnabledLanguages nothing to choose from until a slot is
    // enabled again.
    InterfaceLanguageEnabled.fill(Value);
}

void TKProgramSettings::SetAllOutputLanguagesEnabled(bool Value)
{
    OutputLanguageEnabled.fill(Value);
}

// The member, the process-wide cell and the locale id change together here. Assigning
// InterfaceLanguage directly would leave the other two behind.
void TKProgramSettings::SetInterfaceLanguage(int Index)
{
    InterfaceLanguage = Index;
    SetInterfaceLanguageCell(Index);
    gLocaleId = LanguageLocaleId(Index);
}

void TKProgramSettings::SetOutputLanguage(int Index)
{
    OutputLanguage = Index;
    SetOutputLanguageCell(Index);
}

// Searches from slot 0 upwards: with only slot 1 enabled, a current language of 3 becomes 1. When
// no slot is enabled, the current language stays. The change goes through the setters so that the
// cells follow.
void TKProgramSettings::EnsureEnabledLanguages()
{
    if (!IsInterfaceLanguageEnabled(InterfaceLanguage))
        for (int i = 0; i < kLanguageCount; ++i)
            if (IsInterfaceLanguageEnabled(i)) {
                SetInterfaceLanguage(i);
                break;
            }
    if (!IsOutputLanguageEnabled(OutputLanguage))
        for (int i = 0; i < kLanguageCount; ++i)
            if (IsOutputLanguageEnabled(i)) {
                SetOutputLanguage(i);
                break;
            }
}

std::string TKProgramSettings::GetInterfaceLanguageName(int Index) const
{
    if (!IsValidLanguage(Index)) return {};
    return UIText(LanguageNameText(Index));
}

std::string TKProgramSettings::GetOutputLanguageName(int Index) const
{
    // Both kinds of language share the same slots, so the name is the same, and it too appears in
    // the interface language.
    return GetInterfaceLanguageName(Index);
}

char TKProgramSettings::GetDecimalSeparator() const
{
    if (DecimalSeparatorOption == 1) return '.';
    if (DecimalSeparatorOption == 2) return ',';
    // Reports the C locale in force, which is "C" with a '.' until the program calls setlocale. An
    // empty separator also falls back to '.'.
    const std::lconv* lc = std::localeconv();
    return (lc && lc->decimal_point && *lc->decimal_point) ? *lc->decimal_point : '.';
}

std::string TKProgramSettings::GetExamplesDirectory() const
{
    std::error_code ec;
    // The error_code overload returns false for a folder that cannot be examined instead of
    // throwing, so such a path leads to the common folder.
    if (!ExamplesDirectory.empty() && std::filesystem::is_directory(ExamplesDirectory, ec))
        return ExamplesDirectory;
    // No separator is inserted, so GetCommonDocumentsFolder has to end with one. This result ends
    // in "/", while a registered folder is returned just as it was stored.
    return GetCommonDocumentsFolder() + VersionInfo().GetProductNameAndVersion() + "/";
}

std::string TKProgramSettings::GetBatchDirectoriesText() const
{
    // A folder with a blank is quoted: "My Data" and Work are stored as "My Data"|Work, and
    // SetBatchDirectoriesText restores the two items.
    return JoinDelimitedText(BatchDirectories, '|');
}

void TKProgramSettings::SetBatchDirectoriesText(const std::string& Text)
{
    BatchDirectories = SplitDelimitedText(Text, '|');
}

int GetProgramLocaleId()
{
    return gLocaleId;
}

void CreateProgramSettings()
{
    auto settings = std::make_unique<TKProgramSettings>();
    settings->SetDefaults();
    // Put in place only once it is complete; an earlier object is destroyed here, and references
    // to it end.
    Instance() = std::move(settings);
}

void FreeProgramSettings()
{
    Instance().reset();
}

bool HasProgramSettings()
{
    return Instance() != nullptr;
}

// Ownership passes both ways, so references to the previous object stay valid while the caller
// keeps the result. A null Settings leaves the process without settings. Only the object is
// exchanged: the language cells and the locale id keep what was last set.
std::unique_ptr<TKProgramSettings> ReplaceProgramSettings(std::unique_ptr<TKProgramSettings> Settings)
{
    std::unique_ptr<TKProgramSettings> previous = std::move(Instance());
    Instance() = std::move(Settings);
    return previous;
}

TKProgramSettings& ProgramSettings()
{
    // Test with HasProgramSettings first where the settings may not exist yet or may be freed
    // already.
    if (!Instance()) throw Exception("The program settings have not been created.");
    return *Instance();
}
