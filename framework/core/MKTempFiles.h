// The temporary files through which every file is replaced, replacing several files together,
// and clearing away what a killed writer left behind.
//
//   TKFileSet set({"a.pli", "a.pls"});         // the first file is the set's main file
//   ... TKTextWriter writers of "a.pli", then "a.pls", each Commit() ...   // only synced, not renamed
//   set.Commit();                               // all renamed, or none (the old files stand)
//
//   CleanUpTempFiles("a.pli", {"a.pls", "a.log"});   // before a project is read or saved
//
// A writer of any file of its own (a text file, a printed PDF, a copy, a run's results) names its
// temporary file with TempFileNameFor and makes it with OpenTempFile; the next CleanUpTempFiles of
// the same target removes what a killed writer left. The rule that tells a killed writer's file
// from one still being written lives here alone:
//
// A temporary file lies in the folder of its target and is named "." + name + ".tmp" + tag + "-" +
// the writer's process id + "~" (the id in base 36), the name shortened where the temporary's
// name would not fit (a 255-byte name stays legal): its start and a digest of the whole name
// (FitFileName, MKProjectFiles.h), so that files whose names share a long start keep apart. Its writer holds a lock (flock) on it from
// before the name can be seen until the file has its target's name. A temporary file is its
// writer's as long as that lock is held; once it is not, it is stale (its age plays no part, and
// neither does the id in its name, which only names the writer: after a restart, in a container
// or beside another user's programs it may be any live process's). A file whose lock cannot be
// taken at all (a file system without locks) is left alone.
//
// A set's files carry one tag: "S..." for the successors, "B..." for second names (hard links, or
// copies where the file system has none) that keep the old files until the set is through, and
// "N..." for the set's record, written and synced before the first rename and locked till the set
// is through: the size, modification time and a check value of the content of the main file's
// successor, and the size and time of each other file it replaces (or that there was none). The
// main file is renamed first; that rename is the set's commit point. A later rename that fails
// undoes the earlier ones from the second names. After a kill the files on disk tell what was
// done, and nothing is moved unless the main file that stands holds what the record says (an
// inode tells nothing: a copy over the file in place keeps it):
// - a successor of the main file still standing: the set was not committed. Its old files are put
//   back only when the main file is the set's successor by its record (an undo that was cut
//   short); otherwise the set's files are removed and whatever stands now stays.
// - no successor of the main file: the set was committed. When the main file is still the set's
//   by its record, each successor still standing (complete and synced before the first rename) is
//   renamed into place while its target is still the file the record names (or still missing);
//   when a later save or another program replaced the main file, or the other file, the
//   successors belong to nothing and are removed.
//   A set that replaces its files whole (RemoveUnwritten) names in its record the old files that
//   have no successor; rolled forward, each that still stands as the record found it goes too.
// - no whole record: the set did not reach its first rename, or was through; its files go.
// The same holds on a file system without hard links.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The name of the temporary file of Target with Tag (a kind letter and up to seven lower-case
// letters and digits), in Target's folder: ".tmp", "-", this process's id and "~" added.
std::filesystem::path TempFileNameFor(const std::filesystem::path& Target, std::string_view Tag);
// A new random tag of up to seven letters and digits.
std::string NewTempTag();

// Makes the temporary file of Target named by Tag (a new random one when Tag is empty) for
// writing, locked from before its name can be seen; the process umask applies to Mode. The
// descriptor (keep it open until the file has its name, then close it), or -1 with errno set.
int OpenTempFile(const std::filesystem::path& Target, const std::string& Tag, std::filesystem::path& Temp,
                 int Mode = 0666);

// Makes a new temporary file beside Target for reading and writing (mode 0600, not locked: its
// writer removes its name once it is open). The descriptor, or -1 with errno set.
int OpenScratchFile(const std::filesystem::path& Target, std::filesystem::path& Temp);
// Opens for writing from its start a file whose name its writer has made its own (a printer's
// part-file, which replaces the chosen file once complete). The descriptor, or -1 with errno set.
int OpenPartFile(const std::filesystem::path& Part);
// Syncs the folder (the current one when empty), so that a rename into it is on the disk.
void SyncFolder(const std::filesystem::path& Folder) noexcept;

// Removes the stale temporary files of Main and of Others (only names of their own pattern,
// only regular files that no writer holds) and finishes or undoes a file set that a killed writer
// left, when Main and Others name all of the set's files (in any order). In the same pass it removes, anywhere in their folders, the stale temporary
// files whose writer named itself (see above) and sets that never replaced a file (a Save As to a
// new name killed before its first rename). Never throws; the number of files removed or renamed.
int CleanUpTempFiles(const std::filesystem::path& Main, const std::vector<std::filesystem::path>& Others);

// 0 when a file can be made in Folder, else the errno value that refused it. The file it makes
// has no name where the file system allows that; elsewhere it is a temporary file of this module
// that a kill leaves to the next clean-up in that folder.
int ProbeFolderWritable(const std::filesystem::path& Folder);

// Replaces its files together. While it lives, CreateFile and Commit of a TKTextWriter whose
// target is one of its files make and sync the temporary file and leave the renaming to this set.
// The main file is written first. A set destroyed without Commit removes its temporary files.
// The check value of a file's content that a set's record keeps: its 8-byte words in file order,
// the bytes after the last whole word, and its size. Made as the bytes go by, so that the writer
// of a set's main file tells it for what it wrote and the file is not read back.
class TKContentDigest {
public:
    void Add(std::string_view Bytes);
    std::uint64_t Finish() const;
    std::uint64_t Size() const { return size_; }

private:
    void Mix(std::uint64_t Word)
    {
        h_ ^= Word * 0x9E3779B97F4A7C15ull;
        h_ = ((h_ << 27) | (h_ >> 37)) * 0xC2B2AE3D27D4EB4Full;
    }
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
    std::uint64_t size_ = 0;
    unsigned char pending_[8] = {};
    std::size_t pendingBytes_ = 0;
};

class TKFileSet {
public:
    explicit TKFileSet(std::vector<std::filesystem::path> Files);
    ~TKFileSet();
    TKFileSet(const TKFileSet&) = delete;
    TKFileSet& operator=(const TKFileSet&) = delete;

    // Renames every written successor into place, the main file first; ETextFileWriteError
    // when any of that fails (the old files then stand again) or when the main file was not
    // written. Files of the set that were not written stay as they are.
    void Commit();

    // The set of this thread that takes the writer of Target; nullptr when none does (also for
    // a file other than the main one while the main file has not been written).
    static TKFileSet* Claiming(const std::filesystem::path& Target);
    const std::string& Tag() const { return tag_; }
    // Takes over a synced temporary file (and its open, locked descriptor).
    // Digested: the set was told every byte of Temp as it was written (Writing, Wrote), so that
    // its record takes that check value and the file is not read back.
    void Adopt(const std::filesystem::path& Target, const std::filesystem::path& Temp, int Fd, bool Digested = false);
    // A writer of Target begins, and writes Bytes: the check value of what it writes.
    void Writing(const std::filesystem::path& Target);
    void Wrote(const std::filesystem::path& Target, std::string_view Bytes);
    // Takes a whole file written under a name of its own (by another process, or a writer
    // outside the set) as the successor of Target: synced, locked and renamed to the set's name
    // for it; the main file's comes first. A kill before the commit leaves successors without a
    // record, which the next clean-up removes. ETextFileWriteError when that fails (File then
    // stands as it was). Synced true: the caller vouches that File is on disk already (a
    // TKTextWriter's committed file is).
    void AdoptFile(const std::filesystem::path& Target, const std::filesystem::path& File, bool Synced = false);
    // The files of the set that were not written go with the commit (after the new ones stand;
    // a kill after the commit point takes them at the next clean-up): the set replaces the old
    // set whole, as the results of a run replace the earlier ones.
    void RemoveUnwritten() { removeUnwritten_ = true; }

private:
    struct TMember {
        std::filesystem::path Target;
        std::filesystem::path Key;
        std::filesystem::path Temp;
        std::filesystem::path Backup;
        int Fd = -1;
        TKContentDigest Digest; // of what its writer wrote, while Digesting
        bool Digesting = false;
        bool Digested = false;
        bool Existed = false;
        bool Renamed = false;
        bool RemoveOld = false; // an old file without successor, removed after the renames
        bool RemoveLink = false; // a link without successor, removed after the renames
    };
    TMember* Find(const std::filesystem::path& Target);
    void Undo() noexcept;
    void Drop() noexcept;
    void CloseAll() noexcept;

    std::vector<TMember> members_;
    std::string tag_;
    std::filesystem::path newLink_; // the "N" record of the set
    int recordFd_ = -1;             // its descriptor, locked till the set is through
    TKFileSet* outer_ = nullptr;
    bool done_ = false;
    bool removeUnwritten_ = false;
};

// ---- For tests: a fault at a chosen file operation -------------------------------------------

enum class TKFileStep { CreateTemp, Write, Sync, Link, Rename, Remove };
// Called before each of these operations of the writers and sets; a result other than 0 makes
// the operation fail with that errno. The hook may also end the process there.
using TKFileStepHook = int (*)(TKFileStep Step, const std::filesystem::path& Path);
void SetFileStepHook(TKFileStepHook Hook);
// 0, or the errno the hook gives for this step.
int FileStepFault(TKFileStep Step, const std::filesystem::path& Path);
