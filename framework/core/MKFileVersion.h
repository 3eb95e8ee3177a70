// The version block at the head of input files: one "module=version" line for every module that
// wrote part of the file.
//
//   [VERSION]
//   Soil=1010
//   Pylora=3
//   [END OF VERSION]
//   (an empty line, written only)
//
// One process-wide instance (ProgramFileVersion()) holds the versions of the running program;
// the product fills it at start-up and the project writer puts it at the head of every input
// file. Legacy module names of old files are renamed on reading ("Pylorix=3" reads "Pylora=3").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKException.h"

class TKTextReader;
class TKTextWriter;

// A version block without lines (and its other read failures).
PYLORA_EXCEPTION(EFileVersionError, Exception);

struct TAlias {
    std::string Module; // the legacy identifier
    std::string Alias;  // the name that replaces it
};
using TAliases = std::vector<TAlias>;

class TKFileVersion {
public:
    TKFileVersion();

    // The module=version lines in file order, kept as they stand (with their blanks).
    std::vector<std::string> Lines;
    std::string Header = "[VERSION]";
    std::string Footer = "[END OF VERSION]";
    TAliases Aliases;

    void Clear() { Lines.clear(); }
    int GetCount() const { return static_cast<int>(Lines.size()); }

    // The module's value as a decimal integer (name compared ignoring case); -1 without a line;
    // EConvertError for a value that is no integer.
    int GetVersion(const std::string& Module) const;
    // The module's value as it stands; '' without a line.
    std::string GetVersionText(const std::string& Module) const;
    bool HasModule(const std::string& Module) const;
    void SetVersion(const std::string& Module, int Number);
    // Replaces the module's value or appends a line; the empty text removes the module's line.
    void SetVersionText(const std::string& Module, const std::string& Text);

    // Reads the lines after a header already read, up to the footer; EFileVersionError
    // "Error in reading Fileversion section" when no line was read.
    void ReadBlock(TKTextReader& F);
    // Header, every line, footer and an empty line.
    void WriteToFile(TKTextWriter& F) const;
    // Header, the single line of Module, footer and an empty line; EFileVersionError when
    // Module has no line.
    void WriteModuleToFile(TKTextWriter& F, const std::string& Module) const;
    // Reads the block of a file; ETextFileOpenError when it cannot be opened. A file without
    // the header (or whose header is its last line) leaves Lines empty.
    void LoadFromFile(const std::string& FileName);
    // The same on an open text, which is first rewound.
    void ReadFromFile(TKTextReader& F);

    // 1 when Other was written by a newer version of some module of this block, otherwise -1
    // when some module is newer here (or missing in Other), otherwise 0.
    int Compare(const TKFileVersion& Other) const;

    // Sets the line named FileName to the version of that program file: the running program's
    // product version, a library's file version; removes the line for any other file or a
    // file without version.
    void AddFileVersion(const std::string& FileName);
    // The same for the line named Module, with the version of the file at FileName (a library
    // is read only from its full path).
    void AddFileVersion(const std::string& Module, const std::string& FileName);

    void AddAlias(const std::string& Module, const std::string& Alias);
    void InitAliases();
    // The alias of Module (ignoring case; the last matching pair wins); '' when none.
    std::string GetAlias(const std::string& Module) const;
    void ApplyAliases();

private:
    int IndexOf(const std::string& Module) const;
};

// The process-wide version block of the running program.
void CreateProgramFileVersion();
void FreeProgramFileVersion();
bool HasProgramFileVersion();
// Raises Exception when it has not been created.
TKFileVersion& ProgramFileVersion();
