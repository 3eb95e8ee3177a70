// The process globals: the current input file and the names derived from it, the modified
// flags, the loaded input, settings and dump lines, and a few facts about the installation.
//
// Derived names of an input file "Case 1.PLI":
//   GetOutputFileName   "Case 1.plo"   (extension lower-cased, its fourth character -> 'o')
//   GetDumpFileName     "Case 1.pld"   (the same with 'd')
//   SettingsFileName    "Case 1.PLs"   (letter case kept, 's'; while opening, an older
//                                       "Case 1.set" is taken when only that exists)
//   GetLogFileName      "Case 1.log"
// An extension of fewer than three letters raises EFileNameError (MKFileUtils.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKException.h"
#include "MKProjectFiles.h"

// What CheckVersionBlock is asked about a file.
struct TKVersionBlockInputRec {
    std::string FileName;
    std::string Module;            // the module whose line makes the file the program's own
    std::string AlternativeModule; // a module whose line makes it acceptable from another program
    bool AllowAlternative = false;
};

struct TKVersionBlockOutputRec {
    std::string ErrorText;
    std::string WarningText;
    bool IsNewer = false; // written by a newer program version
    bool UsedAlternative = false;
};

// A file whose lines are wanted from the data marker on has no such marker.
PYLORA_EXCEPTION(EGlobalsError, Exception);

class TKGlobals {
public:
    TKGlobals() = default;

    std::string InputFileName;
    std::string SettingsFileName;
    bool IsNewFile = false;
    bool Modified = false;
    bool ChangedSinceOpened = false;
    bool Opening = false;
    std::vector<std::string> InputLines;
    std::vector<std::string> SettingsLines;
    std::vector<std::string> DumpLines;

    const std::string& GetInputFileName() const { return InputFileName; }
    // Stores FileName unless its extension is ".geo" (ignoring case).
    void SetInputFileName(const std::string& FileName);
    void ClearInputFileName() { InputFileName.clear(); }
    // InputFileName without its extension; '' without input file.
    std::string GetBaseFileName() const;
    std::string GetOutputFileName() const;
    std::string GetDumpFileName() const;
    void UpdateSettingsFileName();
    std::string GetLogFileName() const;
    // The open project's file of Role (the owner's name, MKProjectFiles.h); "" without an input.
    std::string GetProjectFileName(TKFileRole Role) const;
    void SetModified(bool Value);

    // InputLines from the input file from the data marker on, SettingsLines from the settings
    // file; ETextFileOpenError when either cannot be read, EGlobalsError when the input file
    // has no data marker. Both lists stay as they were on failure.
    void LoadInputAndSettingsLines();

    // The first example file of Folder/Tutorials: "demo-1.<ext>", "tutorial-1.<ext>", else the
    // first (in name order) "demo*.<ext>", "tutorial*.<ext>", "*.<ext>"; '' when none.
    static std::string FindTutorialFile(const std::string& Folder, const std::string& Extension);
    // The maker's shared data folder: the machine-wide "Software\Quenlar\Path" value "Last Root
    // folder" followed by "Common Files"; '' when the key does not exist.
    static std::string GetCommonFilesFolder();
    // ExeName without its extension followed by "Splash.jpg".
    static std::string GetSplashFileName(const std::string& ExeName);
    // Whether the running program's product name starts with one of the maker's products.
    static bool IsKnownProduct();

    static bool CheckVersionBlock(const TKVersionBlockInputRec& Input, TKVersionBlockOutputRec& Output);
};

// The process-wide instance.
void CreateGlobals();
void FreeGlobals();
bool HasGlobals();
// Raises Exception when it has not been created.
TKGlobals& Globals();
