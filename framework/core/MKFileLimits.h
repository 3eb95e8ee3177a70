// Reads with a bound: the largest files the system reads, pictures that are read only when they
// are regular files of a picture's size, and text files read up to a limit or only in part.
//
//   TKTextReader F = OpenTextFileLimited("case.plm", kMaxSideFileBytes);    // refused when larger
//   TKTextReader H = OpenTextFileLimited("case.pli", kVersionBlockSearchBytes, true); // its start
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "MKTextFile.h"

// The limits of the files the system reads, each above the largest file its own writer writes
// (the project file and the results dump derive theirs from the validation's limits beside the
// model, PLFileLimits.h). A limit is a whole number of MB, as the refusal names it.
//
// Settings files of ini form (a project's ".pls", the batch settings, the company data, the
// report settings) and the user's settings file: the program writes a fixed set of keys, a few
// hundred at most, each key with one value: a number, a flag, a name or a folder (at most 4096
// bytes, PATH_MAX), or a list of folders joined by "|" (the batch folders; each kept list
// holds at most a few dozen entries). 300 keys x (64 + 64 x 4096) bytes = 78.7 MB would be a
// list of 64 folders in every key; the real files hold a few KB. 128 MB lies above both.
inline constexpr std::uint64_t kMaxSettingsFileBytes = std::uint64_t(128) << 20;
// Small side files: the pile grid's ".plm" (16 value lines of at most 330 + 40 bytes, a number
// in fixed notation and its label, and one profile name) and a location map's ".vmx" (four
// co-ordinates; the rest is not read). 16 x 370 bytes and a name of 1 MB lie below 2 MB.
inline constexpr std::uint64_t kMaxSideFileBytes = std::uint64_t(2) << 20;
// How far into a file its version block is looked for (the block stands at the top).
inline constexpr std::uint64_t kVersionBlockSearchBytes = std::uint64_t(1) << 20;
// Files larger than this are not read as pictures.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t(256) << 20;

// TKTextReader::OpenFile for at most MaxBytes: a larger file raises ETextFileOpenError ("Cannot
// open file "x": the file is larger than N MB") before anything is read; with StartOnly only its
// first MaxBytes are read. A pipe or device is refused without waiting on it.
TKTextReader OpenTextFileLimited(const std::filesystem::path& Path, std::uint64_t MaxBytes, bool StartOnly = false);
// The bytes of a regular file of at most MaxBytes, read the same way (nothing is decoded);
// nullopt when the file does not exist. ETextFileOpenError names the file and the limit.
std::optional<std::string> ReadFileBytesLimited(const std::filesystem::path& Path, std::uint64_t MaxBytes);
// "the file is larger than N MB": how a refusal names a limit.
std::string FileLimitText(std::uint64_t MaxBytes);

// '' when FileName is a regular file no larger than kMaxPictureFileBytes; else why it is not
// read as a picture ("The file cannot be read", "The file is no regular file", "... larger ...").
std::string PictureFileProblem(const std::string& FileName);
// The bytes of a picture file under the same rules; nullopt and Why when it is refused or cannot
// be read.
std::optional<std::string> ReadPictureFileBytes(const std::string& FileName, std::string* Why = nullptr);
