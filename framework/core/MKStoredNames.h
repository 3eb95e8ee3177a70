// File names written into the system's Windows-1252 files, and text files that keep every letter.
//
// A file name written into a Windows-1252 file (a picture's path in the project file, a header's
// file name) is made storable like any other text that enters from outside (MKStorableText.h):
// each letter the code page lacks becomes one "?". The reading side finds the file again by that
// name, with one letter for every "?".
//
//   std::string picture = FindStoredFileName(map.FileName);   // '' when no file matches
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The file a stored name stands for: Name itself when it exists or holds no "?"; otherwise the
// first file, folder by folder in name order, whose name has one letter for every "?" and the
// other characters as they stand; '' when nothing matches.
std::string FindStoredFileName(const std::string& Name);

// Writes Lines (CR LF) to a file through a temporary file: in Windows-1252 when every character
// fits, else as UTF-8 (which the text layer's reader recognises), so that no name or message of a
// log loses a letter. ETextFileWriteError when that fails (the old file stays as it was), and
// when the file would be larger than MaxBytes (0: no limit), its reader's limit.
void WriteTextLinesToFile(const std::filesystem::path& path, const std::vector<std::string>& Lines,
                          std::uint64_t MaxBytes = 0);
