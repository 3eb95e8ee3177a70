// Where the program's manual is: a PDF file beside the program (or in its "Manual" sub-folder)
// whose name is the product name followed by "-Manual" and anything, ".pdf". Blanks and hyphens
// of the product name match any characters, so "Pylora-Manual.pdf" and "Pylora-Manual-EN.pdf"
// both belong to Pylora. Names are compared ignoring letter case.
#pragma once

#include <string>

// One instance serves the process (CreateManual, made and freed by the framework's start-up
// object); it holds no state, so its look-ups may also be called without it.
class TKManual {
public:
    // The product name with every '-' and ' ' replaced by '*'.
    static std::string GetManualPattern(const std::string& ProductName);
    // The first file (in name order) of Folder matching the pattern + "-Manual*.pdf"; Path is
    // its full name, '' when nothing matches. The result tells whether one was found.
    static bool FindManualInFolder(const std::string& Folder, const std::string& ProductName, std::string& Path);
    // FindManualInFolder in Folder, else in Folder/Manual.
    static std::string FindManualFileIn(const std::string& Folder, const std::string& ProductName);
    // FindManualFileIn the program's folder.
    static std::string FindManualFile(const std::string& ProductName);
    // The manual of the running program ('' when there is none).
    static std::string FindProgramManual();
};

void CreateManual();
void FreeManual();
bool HasManual();
// Raises Exception when the instance has not been made.
TKManual& Manual();
