// The user's preferences of the program, kept in the settings store under
// "Software\Quenlar\" + product name + "\Preferences" (the current user's root), and the
// examples folder under the machine-wide "Software\Quenlar\" + product name and version +
// "\Path". Keeps the process-wide interface and output language cells in step.
//
// One instance exists for the process (ProgramSettings()); the product replaces it by its own
// descendant (ReplaceProgramSettings), which overrides the virtual operations, calls the
// inherited ones first and adds values of its own under the same key. A class applies its own
// defaults in its constructor (a C++ constructor does not reach the overrides).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MKFileVersion.h"

class TKRegistry;

class TKProgramSettings {
public:
    TKProgramSettings();
    virtual ~TKProgramSettings();

    // The defaults of every preference (English only); leaves IsEulaAccepted,
    // IsNewProgramVersion, the batch folders, ExamplesDirectory and DecimalSeparatorOption.
    virtual void SetDefaults();
    // SetDefaults, then an empty batch folder list.
    virtual void Reset();
    // Reads the preferences; Right, Bottom, Left and Top bound the screen's work area, which
    // the window is clamped to. A missing key leaves every value. A preference that cannot be
    // read (stored with another type) keeps its default, a settings file that cannot be read
    // keeps them all; each is noted in ReadProblems, as is a settings file too large to be
    // written back.
    virtual void ReadFromRegistry(int Right, int Bottom, int Left, int Top);
    // What the last ReadFromRegistry could not read or will not be able to store, one line each;
    // empty when there is nothing to say.
    const std::vector<std::string>& ReadProblems() const { return readProblems_; }
    // The one message of the start that says so ('' when there is nothing to say).
    std::string ReadProblemsText(const std::string& LineBreak = "\n") const;
    // Writes the preferences (creating the key); nothing is written when the key cannot be
    // created; ERegistryException when saving the settings file fails (the file keeps its old
    // content).
    virtual void WriteToRegistry();
    // Adds the "  name = value" lines of the support information.
    virtual void WriteToStrings(std::vector<std::string>& Strings, const std::string& Prefix) const;

    // "Software\Quenlar\<product>\Preferences" and "Software\Quenlar\<product> <version>\Path".
    static std::string PreferencesKey();
    static std::string MachinePathKey();

    bool IsInterfaceLanguageEnabled(int Index) const;
    bool IsOutputLanguageEnabled(int Index) const;
    void SetInterfaceLanguageEnabled(int Index, bool Value);
    void SetOutputLanguageEnabled(int Index, bool Value);
    void SetAllInterfaceLanguagesEnabled(bool Value);
    void SetAllOutputLanguagesEnabled(bool Value);
    // Stores Index here and in the interface language cell and sets the program's locale id
    // (Dutch 1043, English 1033, German 1031, French 1036, else 2048).
    void SetInterfaceLanguage(int Index);
    // Stores Index here and in the output language cell.
    void SetOutputLanguage(int Index);
    // An interface or output language that is not enabled becomes the lowest enabled one.
    void EnsureEnabledLanguages();
    // The name of language slot Index in the interface language; '' outside 0..4.
    std::string GetInterfaceLanguageName(int Index) const;
    std::string GetOutputLanguageName(int Index) const;
    void SetEulaAccepted(bool Value) { IsEulaAccepted = Value; }
    // '.' for option 1, ',' for option 2, else the user's locale's decimal separator.
    char GetDecimalSeparator() const;
    // ExamplesDirectory when it names a folder, else the common documents folder +
    // product name and version + "/".
    std::string GetExamplesDirectory() const;
    const std::string& GetRegisteredExamplesDirectory() const { return ExamplesDirectory; }

    // The batch folder list as stored: items joined by "|", quoted where needed.
    std::string GetBatchDirectoriesText() const;
    void SetBatchDirectoriesText(const std::string& Text);

    bool IsEulaAccepted = false;
    bool IsNewProgramVersion = true;
    std::array<bool, 5> OutputLanguageEnabled{};
    std::array<bool, 5> InterfaceLanguageEnabled{};
    int OutputLanguage = 1;
    int InterfaceLanguage = 1;
    bool ShowToolbar = true;
    bool ShowStatusbar = true;
    bool ShowTitlepanel = false;
    std::uint8_t ProjectOnStartup = 1; // 0 no project, 1 last used project, 2 new project
    int WindowLeft = 0;
    int WindowWidth = 0;
    int WindowTop = 0;
    int WindowHeight = 0;
    bool WindowsStyleEnterKey = true;
    std::uint8_t SaveOnCalculation = 0; // 0 always Save, 1 always Save As
    bool ShowWarningWhenPrintAreaTooSmall = true;
    bool SaveCurrentDirAsWorkingDir = true;
    std::string WorkingDirectory;
    bool RecursiveBatch = false;
    std::string BatchDirectory;
    std::vector<std::string> BatchDirectories;
    std::string ProgramVersion;
    bool HaltOnWarningsOffered = false;
    bool HaltOnWarnings = true;
    TKFileVersion ExternalsVersion;
    std::string ExamplesDirectory;
    std::uint8_t DecimalSeparatorOption = 0; // 0 system, 1 '.', 2 ','

protected:
    // The reads of ReadFromRegistry: a value that cannot be read keeps Default and is noted.
    bool ReadBoolPreference(TKRegistry& Reg, const std::string& Name, bool Default);
    std::int32_t ReadIntegerPreference(TKRegistry& Reg, const std::string& Name, std::int32_t Default);
    std::string ReadStringPreference(TKRegistry& Reg, const std::string& Name, const std::string& Default);
    // Opens Key of the settings store for reading; false, noted, when its file cannot be read.
    bool OpenPreferences(TKRegistry& Reg, const std::string& Key);
    void NoteReadProblem(const std::string& Line);

private:
    std::vector<std::string> readProblems_;
    void ApplyDefaults();
};

// The locale id last set by SetInterfaceLanguage (the system default 2048 before).
int GetProgramLocaleId();

// Splits a delimited list text: Delimiter and unquoted blanks separate items, an item may be
// enclosed in double quotes (inner quotes doubled).
std::vector<std::string> SplitDelimitedText(const std::string& Text, char Delimiter);
// Joins items with Delimiter, quoting those that hold a blank, a control character, a double
// quote or the delimiter.
std::string JoinDelimitedText(const std::vector<std::string>& Items, char Delimiter);

// The process-wide settings: created with defaults at start-up, replaced by the product's.
void CreateProgramSettings();
void FreeProgramSettings();
bool HasProgramSettings();
// Puts Settings in place and hands back the previous object.
std::unique_ptr<TKProgramSettings> ReplaceProgramSettings(std::unique_ptr<TKProgramSettings> Settings);
// Raises Exception when no settings object exists.
TKProgramSettings& ProgramSettings();
