// File-system routines of the framework: the ASCII file header at the top of the system's own
// text files, writable checks with their reasons, the user's folders, private temporary files,
// display paths, version information of program files and loaded libraries, and where the
// program's data files lie.
//
// Paths use "/" and the native file system. Folders that Windows programs take from the shell
// are the XDG folders here (see GetShellFolderPath).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MKException.h"
#include "MKFileLimits.h"

class TKTextReader;
class TKTextWriter;

// A loaded library is older than the version the program needs.
PYLORA_EXCEPTION(EDllError, Exception);
// A file name that the derived-name routines cannot work on (no extension of three letters).
PYLORA_EXCEPTION(EFileNameError, Exception);
// A temporary file could not be created.
PYLORA_EXCEPTION(ETempFileError, Exception);

// ---- The ASCII file header ------------------------------------------------------------------
//
//   Title
//   ==============================================================================   (78 '=')
//   COMPANY    : company
//
//   DATE       : 16-12-2026
//   TIME       : 14:05:09
//   FILENAME   : file name
//   CREATED BY : program version 1.0.0.1
//   ==========================    BEGINNING OF DATA     ==========================

// The marker that the line before the data holds (4 blanks before, 5 after).
inline constexpr const char* kBeginningOfDataMarker = "    BEGINNING OF DATA     ";
inline constexpr const char* kEndOfInputDataLine = "[END OF INPUT DATA]";

// Writes the nine header lines; the caller continues with its data.
void WriteFileHeader(TKTextWriter& F, const std::string& FileName, const std::string& Title,
                     const std::string& Company, const std::string& ProgramName, const std::string& Version);
// Reads the header up to its closing rule line; ProgramName and VersionText of the last line
// parsed before the rule line. False for a short or foreign file (and when the file ends right
// after the rule line). LineCount grows by one per line read. Never raises.
bool ReadFileHeaderInfo(TKTextReader& F, std::string& ProgramName, std::string& VersionText, int& LineCount);
// The same with the program name upper-cased and the version as a number (VersionTextToNumber);
// EConvertError when the version text has a non-numeric major or minor part.
bool ReadFileHeaderVersion(TKTextReader& F, std::string& ProgramName, int& VersionNumber, int& LineCount);
bool ReadFileHeader(TKTextReader& F, std::string& ProgramName, int& VersionNumber);
// Program name and version text of the eighth line of the named file; ETextFileOpenError when
// the file cannot be read.
bool ReadFileHeaderFromFile(const std::string& FileName, std::string& ProgramName, std::string& VersionText,
                            const TKFileKind& Kind = file_kinds::Text);

// Splits a "CREATED BY : name version 1.2.3.4" line; the result is IsValidVersionText(VersionText).
bool ParseCreatedByLine(const std::string& Line, std::string& ProgramName, std::string& VersionText);
// Up to four dot-separated parts of digits; the last part is not examined.
bool IsValidVersionText(const std::string& Text);
bool TakeVersionNumberPart(std::string& Text);
// 100 x major + 10 x minor ("7.2" gives 720, "12" 1200).
int VersionTextToNumber(const std::string& VersionText);

// Deletes the lines before the first line holding the beginning-of-data marker (that line
// stays). A list without the marker is left as it is and the result is False.
bool RemoveLinesBeforeData(std::vector<std::string>& Lines);
// Deletes every line after the first "[END OF INPUT DATA]" (ignoring case); a list without
// such a line is emptied.
void RemoveLinesAfterInputData(std::vector<std::string>& Lines);

// ---- Folders and files ----------------------------------------------------------------------

// The shell folder numbers the framework asks for.
enum : int {
    CSIDL_DESKTOP = 0,
    CSIDL_PERSONAL = 5,
    CSIDL_APPDATA = 26,
    CSIDL_LOCAL_APPDATA = 28,
    CSIDL_COMMON_APPDATA = 35,
    CSIDL_COMMON_DOCUMENTS = 46,
};

// The folder without a trailing "/": desktop and documents from the XDG user folders
// (~/.config/user-dirs.dirs, else ~/Desktop and ~/Documents when they exist, else the home
// folder), the common documents folder is the user's documents folder, application data is
// $XDG_CONFIG_HOME, local application data $XDG_DATA_HOME, common application data the
// program's data folder; '' for any other number.
std::string GetShellFolderPath(int Csidl);
std::string GetPersonalFolder();
// The same with a trailing "/"; '' when there is none. Nothing is created.
std::string GetSpecialFolderPath(int Csidl);
std::string GetCommonDocumentsFolder();

// $TMPDIR (or /tmp) with a trailing "/".
std::string GetTempDirectory();
// Creates a new, empty, private (0600) file with a unique name starting with Prefix in the
// temporary folder and returns its name; ETempFileError when that fails.
std::string GetTempFileNameWithPrefix(const std::string& Prefix);

// True when a new private file can be created (and is removed again) in Dir.
bool IsDirectoryWritable(const std::string& Dir);
// Whether FileName can be written; otherwise Reason tells why ("Unable to write file ...").
bool CheckFileWritable(const std::string& FileName, std::string& Reason);

// Adds Dir, then every sub-folder (not starting with "."), depth first; symbolic links to
// folders are not followed.
void ListDirectoriesRecursive(const std::string& Dir, std::vector<std::string>& List);

// The extension of FileName with its dot (".pli"); '' when it has none.
std::string ExtractFileExt(const std::string& FileName);
// FileName with the fourth character of its extension (the dot counted) replaced by Letter;
// EFileNameError when the extension has fewer than three letters after the dot.
std::string ReplaceExtensionLetter(const std::string& FileName, char Letter);
// '' for ''; else ReplaceExtensionLetter(FileName, 's') (".pli" gives ".pls").
std::string MakeSettingsFileName(const std::string& FileName);

// Number of CPTs a CPT file holds: 1 for ".gef" and ".cpt", for ".son" the integer that starts
// its ninth line, 0 for any other extension.
int GetCPTCountOfFile(const std::string& FileName);
// FileName + "." + Ext unless its extension already is "." + Ext (compared with case).
std::string EnsureExtension(const std::string& FileName, const std::string& Ext);
// True when the current folder exists; otherwise makes the folder of FileName current, False.
bool EnsureCurrentDirectory(const std::string& FileName);
// Size of the first file matching FileName (which may hold "*" and "?" in its name); 0 for none.
std::int64_t GetFileSize64(const std::string& FileName);
// True when the file exists and cannot be opened for reading and writing with an exclusive
// lock (another process holds one, or access is denied).
bool IsFileLocked(const std::string& FileName);
// Path = the first Dirs[i] + "/" + FileName that exists (letter case of FileName ignored,
// FindFileIgnoringCase); '' when none, when Dirs is empty or FileName is blank. True when found.
bool FindFileInDirectories(const std::string& FileName, const std::vector<std::string>& Dirs,
                           std::string& Path);
// The file Name in Folder: the exact name when it exists, else the first entry (in name order)
// whose name equals Name ignoring letter case; nullopt when there is none.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& Folder,
                                                          const std::string& Name);
// A display form of Path no longer than MaxLength where possible: folders after the first "/"
// are replaced by "..".
std::string ShortenPath(const std::string& Path, int MaxLength);

// ---- The program's folders ------------------------------------------------------------------

// The folder of the running program.
std::filesystem::path GetProgramFolder();
// The folder of the program's data files: $PYLORA_DATA_DIR, else "data" beside the program or
// one level up, else "../share/pylora/data" beside it, else the data folder of the source tree.
std::filesystem::path GetProgramDataFolder();

// ---- Versions of program files and loaded libraries -----------------------------------------

// Kind 1: the file version, Kind 2: the product version of FileName ("19.1.2.30"); only the
// running program carries one (from its build); '' for any other file or Kind.
void GetVersionResourceText(const std::string& FileName, int Kind, std::string& Text);
std::string GetFileVersionText(const std::string& FileName);
std::string GetProductVersionText(const std::string& FileName);
// The registered server file of a component class: the default value of the classes root key
// "CLSID\" + ClassId + "\InprocServer32"; '' when the key does not open.
std::string GetComServerPath(const std::string& ClassId);
// When a library of that name (file name compared ignoring case; "x.dll" also matches
// "libx.so", "x.so" and their versioned forms) is loaded in the process: True and its version
// from the file name's ".so.1.2.3" suffix (missing parts 0); otherwise all 0 and False.
bool GetLoadedModuleVersion(const std::string& ModuleName, int& Major, int& Minor, int& Release, int& Build);
// EDllError "Version %s or higher of %s required, while version %s is installed" when DllName
// is loaded with a version lower than RequiredVersion; a library that is not loaded is left alone.
void CheckDllVersion(const std::string& DllName, const std::string& RequiredVersion);
