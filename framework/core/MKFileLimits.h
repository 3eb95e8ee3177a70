// Reads with a bound: every file the program reads is opened here, by its kind (its limit and
// whether a link is followed), pictures only when they are regular files of a picture's size,
// text files whole within their limit, or only their first lines.
//
//   TKTextReader F = OpenTextFile("case.plm", file_kinds::SideFile);       // refused when larger
//   auto H = TKBoundedFile::ReadHeadLines("case.pld", 9, ResultsFileKind()); // its header only
//   TKTextReader V = OpenTextFileLimited("case.pli", kVersionBlockSearchBytes, true); // its start
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// How the opener treats a file name whose last part is a symbolic link. A file the program
// reads and then writes back (a project's files, the user's settings, a log) is never read
// through a link: what a link leads to lies outside the folder the program writes, and its
// bytes would come back into that folder with the next write. The writers replace such a link
// by a file of their own.
enum class TKLinkRule { Follow, Refuse };

// A kind of file the program reads: its limit and how a link is treated. Every read of a file
// goes through TKBoundedFile with one of these.
struct TKFileKind {
    const char* Name;   // how the kind is named in the tests' tables
    std::uint64_t MaxBytes;
    TKLinkRule Links;
};

// A log the program writes and appends to (a project's ".log", the CPT import's summary beside
// the project): the messages of one calculation or import, at most a few lines per position,
// CPT, pile type and load of the largest project (3 x 350 + 350 + 300 + 200 items x 40 lines
// x 200 bytes = 15.2 MB). 64 MB lies above it.
inline constexpr std::uint64_t kMaxLogFileBytes = std::uint64_t(64) << 20;
// A batch run's "Batch.log": the earlier runs are kept up to 1 MiB, a run adds one line of at
// most a path's length (4096 bytes) and a verdict per file; 16 MB is some four thousand files
// of the longest paths.
inline constexpr std::uint64_t kMaxBatchLogBytes = std::uint64_t(16) << 20;
// A pile-type file: at most 100 pile types of each of the three kinds, each some 60 value lines
// of at most 330 bytes and a name: 300 x 60 x 330 bytes = 5.7 MB; 16 MB lies above it.
inline constexpr std::uint64_t kMaxPileTypeFileBytes = std::uint64_t(16) << 20;
// A multi-CPT ".cpt" file or a ".SON" file: the CPTs of the largest project (350 CPTs of 25,000
// rows of 75 bytes, and 64 KB beside the rows of each: 678 MB); 1,024 MB lies above it, and a
// file of 2 GB is refused before it is read.
inline constexpr std::uint64_t kMaxCPTFileBytes = std::uint64_t(1024) << 20;
// The data files that come with the program or the system (code texts, tables, the agreement
// text, the user's folder list, the process's own status): a few KB each.
inline constexpr std::uint64_t kMaxDataFileBytes = std::uint64_t(16) << 20;
// Whatever else is read as text (the tests' and benchmarks' readers): no text file of this
// program is larger.
inline constexpr std::uint64_t kMaxTextFileBytes = std::uint64_t(2) << 30;

namespace file_kinds {
// A project's ".pls", the user's settings file, the company data and report settings.
inline constexpr TKFileKind Settings{"settings file", kMaxSettingsFileBytes, TKLinkRule::Refuse};
// A batch run's settings file: read, never written.
inline constexpr TKFileKind BatchSettings{"batch settings file", kMaxSettingsFileBytes, TKLinkRule::Follow};
// The pile grid's ".plm" beside the project.
inline constexpr TKFileKind SideFile{"side file", kMaxSideFileBytes, TKLinkRule::Refuse};
// The location map's ".vmx": read, never written.
inline constexpr TKFileKind MapSideFile{"map side file", kMaxSideFileBytes, TKLinkRule::Follow};
inline constexpr TKFileKind Log{"log file", kMaxLogFileBytes, TKLinkRule::Refuse};
inline constexpr TKFileKind BatchLog{"batch log", kMaxBatchLogBytes, TKLinkRule::Refuse};
inline constexpr TKFileKind PileTypeFile{"pile-type file", kMaxPileTypeFileBytes, TKLinkRule::Refuse};
inline constexpr TKFileKind CPTFile{"CPT file", kMaxCPTFileBytes, TKLinkRule::Follow};
inline constexpr TKFileKind DataFile{"data file", kMaxDataFileBytes, TKLinkRule::Follow};
inline constexpr TKFileKind Text{"text file", kMaxTextFileBytes, TKLinkRule::Follow};
// A picture (a logo, a location map), a font, a report's page store, a calculation's XML.
inline constexpr TKFileKind Picture{"picture", kMaxPictureFileBytes, TKLinkRule::Follow};
inline constexpr TKFileKind Font{"font", kMaxPictureFileBytes, TKLinkRule::Follow};
inline constexpr TKFileKind ReportSnapshot{"report snapshot", kMaxTextFileBytes, TKLinkRule::Follow};
inline constexpr TKFileKind KernelXml{"calculation XML", kMaxTextFileBytes, TKLinkRule::Follow};
// A file the program replaces (TKFileSet): its check value and its copy are read back by the
// program itself, never through a link.
inline constexpr TKFileKind ReplacedFile{"replaced file", kMaxTextFileBytes, TKLinkRule::Refuse};
} // namespace file_kinds

// The project's input file (".pli") and its results dump (".pld"): their limits derive from the
// product's validation (PLFileLimits.h), which hands them to the framework as a project is made
// (SetProjectFileLimits); until then both are 2 GB.
TKFileKind InputFileKind();
TKFileKind ResultsFileKind();
void SetProjectFileLimits(std::uint64_t InputFileBytes, std::uint64_t ResultsFileBytes);

// What identifies a file's content without reading it: a change of any of these is a new file.
struct TKFileStamp {
    std::uint64_t Device = 0, Inode = 0, Size = 0;
    std::int64_t ModifiedNs = 0, ChangedNs = 0;
    bool operator==(const TKFileStamp&) const = default;
};

// A read-only mapping of a file opened by TKBoundedFile, as large as the file was when it was
// opened; unmapped when it goes. For a reader that looks at a large file of its own making more
// than once (a report's page store): Release lets go of the pages read so far.
class TKMappedBytes {
public:
    TKMappedBytes() = default;
    TKMappedBytes(TKMappedBytes&& Other) noexcept;
    TKMappedBytes& operator=(TKMappedBytes&& Other) noexcept;
    TKMappedBytes(const TKMappedBytes&) = delete;
    TKMappedBytes& operator=(const TKMappedBytes&) = delete;
    ~TKMappedBytes();

    std::string_view Bytes() const { return {static_cast<const char*>(map_), size_}; }
    // The memory of the bytes before UpTo is given back (they are read from the file again
    // when looked at once more).
    void Release(std::size_t UpTo);

private:
    friend class TKBoundedFile;
    void* map_ = nullptr;
    std::size_t size_ = 0;
    std::size_t released_ = 0;
};

// The one way into a file the program reads. Open() takes a regular file only (a pipe, device
// or folder is refused without waiting on it), refuses a link where its kind says so, and
// checks the file's size against its kind's limit before anything is read; each refusal is an
// ETextFileOpenError "Cannot open file "x": reason" that names the limit ("the file is larger
// than N MB") or what the name is instead of a file ("it is a folder, not a regular file", "it
// is a pipe, not a regular file"). The reads after it stay within the limit, also for a file
// that grows meanwhile, and keep to the file that was opened when another one is put in its
// place.
//
//   TKBoundedFile F = TKBoundedFile::Open(name, file_kinds::Log);
//   TKTextReader R = F.TextReader();                    // the whole file as text
//   std::vector<std::string> H = TKBoundedFile::ReadHeadLines(name, 9, kind); // its first lines
class TKBoundedFile {
public:
    static TKBoundedFile Open(const std::filesystem::path& Path, const TKFileKind& Kind);
    // The same; nullopt when there is no file of that name (a link refused is no missing file).
    static std::optional<TKBoundedFile> OpenIfExists(const std::filesystem::path& Path, const TKFileKind& Kind);
    // The stamp the file would be opened with, without opening it (the link followed); nullopt
    // when there is no regular file of that name.
    static std::optional<TKFileStamp> StampOf(const std::filesystem::path& Path);
    // The first Count lines of a file (fewer when it has fewer), without their line ends, each
    // decoded as a text line is; at most kVersionBlockSearchBytes are read, whatever the file's
    // size: a header is read without the file.
    static std::vector<std::string> ReadHeadLines(const std::filesystem::path& Path, std::size_t Count,
                                                  const TKFileKind& Kind);

    TKBoundedFile(TKBoundedFile&& Other) noexcept;
    TKBoundedFile& operator=(TKBoundedFile&& Other) noexcept;
    TKBoundedFile(const TKBoundedFile&) = delete;
    TKBoundedFile& operator=(const TKBoundedFile&) = delete;
    ~TKBoundedFile();

    const std::string& Name() const { return name_; }
    const TKFileKind& Kind() const { return kind_; }
    std::uint64_t Size() const { return stamp_.Size; }
    const TKFileStamp& Stamp() const { return stamp_; }
    // The bytes read from the file so far.
    std::uint64_t BytesTaken() const { return taken_; }

    // The rest of the file's bytes (ETextFileOpenError when it grew past the limit meanwhile).
    std::string ReadAll();
    // At most MaxBytes of what follows.
    std::string ReadStart(std::uint64_t MaxBytes);
    // Up to MaxBytes of what follows into Into (what a single read gives, at least one byte
    // before the end); 0 at the end. A file that grew past its limit meanwhile raises
    // ETextFileOpenError. For readers that stream a file through memory of their own.
    std::size_t Read(char* Into, std::size_t MaxBytes);
    // The last MaxBytes of the file as its size was at the open (before anything else is read).
    std::string ReadTail(std::uint64_t MaxBytes);
    // The rest of the file as a text reader.
    TKTextReader TextReader();
    // The file's bytes as it was opened (Size() bytes), mapped; ETextFileOpenError when it
    // cannot be mapped. The descriptor stays open for ReadAt.
    TKMappedBytes Map();
    // Size bytes from Offset, read again from the file that was opened (fewer where it ends).
    std::string ReadAt(std::uint64_t Offset, std::size_t Size);
    // The descriptor of the file that was opened and checked, for a copy that the system makes
    // from it (a clone of its blocks); -1 once the file has been read to its end.
    int Descriptor() const { return fd_; }
    // The next line's bytes without its line end (CR LF, LF or a lone CR), as they stand; false
    // at the end. A line longer than MaxLine gives its first MaxLine + 1 bytes; the rest of it
    // is left unread (the next call goes on from there).
    bool ReadLine(std::string& Line, std::size_t MaxLine = std::size_t(-1));
    // Whether the line the last ReadLine gave is the rest of a line cut before: a reader that
    // looks for whole lines (a marker, a header's key) passes such pieces over.
    bool LineIsContinuation() const { return continuation_; }

private:
    TKBoundedFile() = default;
    bool Fill();
    void Close() noexcept;

    std::string name_;
    TKFileKind kind_{};
    TKFileStamp stamp_{};
    int fd_ = -1;
    std::uint64_t taken_ = 0; // bytes read from the file so far
    std::string buffer_;      // read, not yet given out
    std::size_t at_ = 0;      // first byte of buffer_ not given out
    bool end_ = false;
    bool cut_ = false;          // the last line given was cut: the next one goes on with it
    bool continuation_ = false; // the last line given went on with a cut one
};

// Told the name of every file read whole through TKBoundedFile (ReadAll, TextReader and the
// functions below that read a file whole), as the read begins: a test counts a file's whole reads
// through it (a look at its first or last lines is no such read). An empty observer removes it;
// one observer at a time.
using TKFileReadObserver = std::function<void(const std::string& FileName)>;
void SetFileReadObserver(TKFileReadObserver Observer);

// The bytes of a file of the kind, whole (TKBoundedFile::Open and ReadAll).
std::string ReadFileBytes(const std::filesystem::path& Path, const TKFileKind& Kind);
// A text file of the kind, whole (TKBoundedFile::Open and TextReader).
TKTextReader OpenTextFile(const std::filesystem::path& Path, const TKFileKind& Kind);
// The same text read a piece of PieceBytes at a time (TKTextReader::InPieces): a reader that goes
// once or twice through a large file (the results dump) holds a few MB of it, not the whole. The
// open is checked as Open checks it, the whole read is told as one, and every piece stays within
// the kind's limit also for a file that grows meanwhile.
TKTextReader OpenTextFileInPieces(const std::filesystem::path& Path, const TKFileKind& Kind, std::size_t PieceBytes = 0);
// The size of a piece where none is given (TKTextReader::kPieceBytes); a test makes it small so
// that every reader of such a file meets the pieces' borders. 0 sets the default again.
std::size_t TextPieceBytes();
void SetTextPieceBytes(std::size_t Bytes);
// The lines of a text file of the kind, whole.
std::vector<std::string> ReadTextFileLines(const std::filesystem::path& Path, const TKFileKind& Kind);

// OpenTextFile for at most MaxBytes: a larger file raises ETextFileOpenError ("Cannot
// open file "x": the file is larger than N MB") before anything is read; with StartOnly only its
// first MaxBytes are read. A pipe or device is refused without waiting on it; with Links Refuse
// a symbolic link is refused as well.
TKTextReader OpenTextFileLimited(const std::filesystem::path& Path, std::uint64_t MaxBytes, bool StartOnly = false,
                                 TKLinkRule Links = TKLinkRule::Follow);
// The bytes of a regular file of at most MaxBytes, read the same way (nothing is decoded);
// nullopt when the file does not exist. ETextFileOpenError names the file and the limit.
std::optional<std::string> ReadFileBytesLimited(const std::filesystem::path& Path, std::uint64_t MaxBytes,
                                                TKLinkRule Links = TKLinkRule::Follow);
// "the file is larger than N MB": how a refusal names a limit.
std::string FileLimitText(std::uint64_t MaxBytes);

// '' when FileName is a regular file no larger than kMaxPictureFileBytes; else why it is not
// read as a picture ("The file cannot be read", "The file is no regular file", "... larger ...").
std::string PictureFileProblem(const std::string& FileName);
// The bytes of a picture file under the same rules; nullopt and Why when it is refused or cannot
// be read.
std::optional<std::string> ReadPictureFileBytes(const std::string& FileName, std::string* Why = nullptr);
