// The files a reader must refuse at once, as a table: a sparse file of 2 GB, a pipe, a folder, a
// link to a file over the limit and a file one byte over the limit, each made under a name and
// with the reason the program's opener gives for it for a kind of file; and what this process
// has read so far, to show that nothing of a refused file was read.
//
//   for (const TBadFileCase& c : kBadFiles) {
//       const std::string why = MakeBadFile(dir / "case.log", c.Made, file_kinds::Log);
//       ... the reader refuses it, saying why, and BytesRead() grew by less than 1 MB ...
//   }
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "MKFileLimits.h"

namespace pylora::testing {

enum class TBadFile { Sparse2GB, Pipe, Folder, LinkOverLimit, OneByteOver };

struct TBadFileCase {
    const char* What;
    TBadFile Made;
};

inline constexpr TBadFileCase kBadFiles[] = {
    {"a sparse file of 2 GB", TBadFile::Sparse2GB},
    {"a pipe", TBadFile::Pipe},
    {"a folder", TBadFile::Folder},
    {"a link to a file over the limit", TBadFile::LinkOverLimit},
    {"a file one byte over the limit", TBadFile::OneByteOver},
};

// A sparse file of Size bytes that starts with Head.
inline void WriteSparseFile(const std::filesystem::path& File, const std::string& Head, std::uint64_t Size)
{
    std::ofstream(File, std::ios::binary) << Head;
    if (::truncate(File.c_str(), static_cast<off_t>(Size)) != 0) throw std::runtime_error("cannot size " + File.string());
}

// Makes Path as the case says (Head starts the files that have content) and returns the reason
// the opener refuses it with for files of Kind.
inline std::string MakeBadFile(const std::filesystem::path& Path, TBadFile Made, const TKFileKind& Kind,
                               const std::string& Head = "#GEFID= 1, 1, 0\r\n")
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(Path, ec);
    // Beyond 2 GB where the kind's limit is 2 GB: a file of 2 GB is one of this kind's then.
    const std::uint64_t huge = std::max<std::uint64_t>(std::uint64_t(2) << 30, Kind.MaxBytes + 1);
    switch (Made) {
    case TBadFile::Sparse2GB:
        WriteSparseFile(Path, Head, huge);
        return FileLimitText(Kind.MaxBytes);
    case TBadFile::Pipe:
        if (::mkfifo(Path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe");
        return "it is a pipe, not a regular file";
    case TBadFile::Folder:
        fs::create_directories(Path);
        return "it is a folder, not a regular file";
    case TBadFile::LinkOverLimit: {
        const fs::path target = Path.parent_path() / ("target-of-" + Path.filename().string());
        WriteSparseFile(target, Head, huge);
        fs::create_symlink(target, Path);
        return Kind.Links == TKLinkRule::Refuse ? "the file is a symbolic link, which is not followed"
                                                : FileLimitText(Kind.MaxBytes);
    }
    case TBadFile::OneByteOver:
        WriteSparseFile(Path, Head, Kind.MaxBytes + 1);
        return FileLimitText(Kind.MaxBytes);
    }
    return {};
}

// The bytes this process has read so far (every read call, through the opener or not).
inline std::uint64_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// Nothing of a refused file is read: less than this goes by while it is refused (the test's own
// reads of small files, the program's of its data).
inline constexpr std::uint64_t kReadWhileRefused = std::uint64_t(1) << 20;

} // namespace pylora::testing
