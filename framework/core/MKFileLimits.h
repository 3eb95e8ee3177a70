// Reads with a bound: the largest files the system reads, pictures that are read only when they
// are regular files of a picture's size, and text files read up to a limit or only in part.
//
//   TKTextReader F = OpenTextFileLimited("case.pli", kMaxProjectFileBytes);  // refused when larger
//   TKTextReader H = OpenTextFileLimited("case.pli", kVersionBlockSearchBytes, true); // its start
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "MKTextFile.h"

// The largest project input file that is read (the largest real projects hold a few MB).
inline constexpr std::uint64_t kMaxProjectFileBytes = std::uint64_t(256) << 20;
// How far into a file its version block is looked for (the block stands at the top).
inline constexpr std::uint64_t kVersionBlockSearchBytes = std::uint64_t(1) << 20;
// Files larger than this are not read as pictures.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t(256) << 20;

// TKTextReader::OpenFile for at most MaxBytes: a larger file raises ETextFileOpenError ("Cannot
// open file "x": the file is larger than N MB") before anything is read; with StartOnly only its
// first MaxBytes are read. A pipe or device is refused without waiting on it.
TKTextReader OpenTextFileLimited(const std::filesystem::path& Path, std::uint64_t MaxBytes, bool StartOnly = false);

// '' when FileName is a regular file no larger than kMaxPictureFileBytes; else why it is not
// read as a picture ("The file cannot be read", "The file is no regular file", "... larger ...").
std::string PictureFileProblem(const std::string& FileName);
// The bytes of a picture file under the same rules; nullopt and Why when it is refused or cannot
// be read.
std::optional<std::string> ReadPictureFileBytes(const std::string& FileName, std::string* Why = nullptr);
