// The borehole code table: the file "QVBortekNL.dat" held in memory by one process-wide object,
// and FindDataFile, the search for a shared data file in three folders.
//
//   CreateBortekDefinition();                 // at start-up (after the geometry parameters)
//   if (BortekDefinition->HasCodes) ...       // the table was found and has a "[Codes]" line
//   FreeBortekDefinition();                   // at shutdown
//
//   std::string path;
//   FindDataFile("GEFBORENL.DAT", path);      // the first of the three folders that has it
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The folders FindDataFile searches, in this order:
// 1. the maker's shared data folder: the program's data folder (GetProgramDataFolder);
// 2. the system-wide folder "/usr/share/pylora/";
// 3. the folder of the running program.
std::vector<std::filesystem::path> GetDataFileFolders();
// Replaces the three folders (for tests and special installations); an empty list restores them.
void SetDataFileFolders(const std::vector<std::filesystem::path>& Folders);

// The full path of the first of the folders that has a file of the bare name FileName; Path is
// empty when none has it. Returns whether one was found.
bool FindDataFile(const std::string& FileName, std::string& Path);

class TKBortekDefinition {
public:
    static constexpr const char* kFileName = "QVBortekNL.dat";

    // Loads "QVBortekNL.dat" when FindDataFile finds it; a file that is found but cannot be read
    // raises ETextFileError. A missing file is no error: Codes stays empty.
    TKBortekDefinition();
    // The same from a given file (an empty path: no file).
    explicit TKBortekDefinition(const std::string& Path);

    // The lines of the code table, sorted without regard to letter case.
    std::vector<std::string> Codes;
    // Codes holds a line "[Codes]" (letter case ignored, no blanks around it).
    bool HasCodes = false;

    // Whether a line equal to Line (letter case ignored) is in Codes (a sorted search).
    bool Contains(const std::string& Line) const;

private:
    void Load(const std::string& Path);
};

// The process-wide instance; null before CreateBortekDefinition and after FreeBortekDefinition.
extern TKBortekDefinition* BortekDefinition;
void CreateBortekDefinition();
void FreeBortekDefinition();
