// The temporary files through which every file is replaced, replacing several files together,
// and clearing away what a killed writer left behind.
//
//   TKFileSet set({"a.pli", "a.pls"});         // the first file is the set's main file
//   ... TKTextWriter writers of "a.pli", then "a.pls", each Commit() ...   // only synced, not renamed
//   set.Commit();                               // all renamed, or none (the old files stand)
//
//   CleanUpTempFiles("a.pli", {"a.pls", "a.log"});   // before a project is read or saved
//
// A temporary file lies in the folder of its target and is named "." + name + ".tmp" + tag + "~",
// the name shortened where the temporary's name would not fit (a 255-byte name stays legal).
// While its writer runs, the temporary file holds a lock (flock); a killed writer's lock goes
// with its process, so that an unlocked temporary file older than a few seconds is stale.
//
// A set's files carry one tag: "S..." for the successors, "B..." for the links that keep the
// old files until the set is through. The main file is renamed first; that rename is the set's
// commit point. A later rename that fails undoes the earlier ones from the links. After a kill:
// a successor of the main file still standing means the set was not committed, and the old
// files are put back from the links; otherwise the set was committed and the successors still
// standing (complete and synced before the first rename) are renamed into place.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The name of the temporary file of Target with Tag ("tmp" and "~" added), in Target's folder.
std::filesystem::path TempFileNameFor(const std::filesystem::path& Target, std::string_view Tag);
// A new random tag of up to seven letters and digits.
std::string NewTempTag();

// Seconds after which an unlocked temporary file counts as stale.
inline constexpr int kStaleTempFileSeconds = 5;

// Removes the stale temporary files of Main and of Others (only names of their own pattern,
// only regular files no running writer holds) and finishes or undoes a file set of Main that a
// killed writer left. Never throws; the number of files removed or renamed.
int CleanUpTempFiles(const std::filesystem::path& Main, const std::vector<std::filesystem::path>& Others);

// Replaces its files together. While it lives, CreateFile and Commit of a TKTextWriter whose
// target is one of its files make and sync the temporary file and leave the renaming to this set.
// The main file is written first. A set destroyed without Commit removes its temporary files.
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
    void Adopt(const std::filesystem::path& Target, const std::filesystem::path& Temp, int Fd);

private:
    struct TMember {
        std::filesystem::path Target;
        std::filesystem::path Key;
        std::filesystem::path Temp;
        std::filesystem::path Backup;
        int Fd = -1;
        bool Existed = false;
        bool Renamed = false;
    };
    TMember* Find(const std::filesystem::path& Target);
    void Undo() noexcept;
    void Drop() noexcept;

    std::vector<TMember> members_;
    std::string tag_;
    TKFileSet* outer_ = nullptr;
    bool done_ = false;
};

// ---- For tests: a fault at a chosen file operation -------------------------------------------

enum class TKFileStep { CreateTemp, Write, Sync, Link, Rename, Remove };
// Called before each of these operations of the writers and sets; a result other than 0 makes
// the operation fail with that errno. The hook may also end the process there.
using TKFileStepHook = int (*)(TKFileStep Step, const std::filesystem::path& Path);
void SetFileStepHook(TKFileStepHook Hook);
// 0, or the errno the hook gives for this step.
int FileStepFault(TKFileStep Step, const std::filesystem::path& Path);
