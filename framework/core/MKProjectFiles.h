// The names of a project's files, and the one home of removing, renaming and copying files.
//
//   TKProjectFiles files("/data/site/Case 1.PLI");
//   files.Dump()        "/data/site/Case 1.pld"   (extension lower-cased, its fourth character 'd')
//   files.Output()      "/data/site/Case 1.plo"
//   files.Intermediate()"/data/site/Case 1.plr"
//   files.Log()         "/data/site/Case 1.log"
//   files.TextReport()  "/data/site/Case 1.txt",  files.PdfReport() "/data/site/Case 1.pdf"
//   files.Lock()        "/data/site/.Case 1.pli.lock"
//   files.RunBase()     "/data/site/.~Case 1.run"  (the hidden base name of a running calculation)
//
// Every name comes from one key, the input's folder and base name with its extension in lower
// case: two inputs that differ only in the letter case of their extension ("A.pli", "A.PLI") have
// the same results and the same lock. Key() compares without letter case altogether, so that two
// inputs whose results one file system would hold as one file are found before either is run.
//
// A hidden name that would not fit the folder's name limit keeps the start of its name and ends
// in "~" and a digest of the whole name: two long names that share their start stay apart.
//
// Outside this module and the writers that replace a file by rename (MKTempFiles, MKTextFile)
// no source removes, renames or copies a file itself (scripts/check-file-ops fails on one): they
// call the functions below.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class TKFileSet;

// What a file is to its project: its name follows from the role (TKProjectFiles::Of), never from
// a caller's extension.
enum class TKFileRole {
    Dump,         // the results dump
    Output,       // the kernel's output file
    Intermediate, // the intermediate results
    ReportText,   // the plain-text report a batch run exports
    ReportPdf,    // the PDF report a batch run exports
    ReportRtf,    // the RTF report of an export
    Log,          // the project log
    Settings,     // the project settings file
    PileTypes,    // the pile-type file
    PileGrid,     // the pile-grid settings
};

class TKProjectFiles {
public:
    // InputFile as the user names it (relative names stay relative). EFileNameError (MKFileUtils.h)
    // when its extension has fewer than three letters.
    explicit TKProjectFiles(const std::filesystem::path& InputFile);

    const std::filesystem::path& Input() const { return input_; }
    // The input without its extension.
    std::filesystem::path Base() const { return base_; }
    std::filesystem::path Dump() const { return Derived('d'); }
    std::filesystem::path Output() const { return Derived('o'); }
    std::filesystem::path Intermediate() const { return WithSuffix(".plr"); }
    std::filesystem::path Log() const { return WithSuffix(".log"); }
    std::filesystem::path TextReport() const { return WithSuffix(".txt"); }
    std::filesystem::path PdfReport() const { return WithSuffix(".pdf"); }
    std::filesystem::path Settings() const;
    std::filesystem::path RtfReport() const { return WithSuffix(".rtf"); }
    std::filesystem::path PileTypes() const { return WithSuffix(".plp"); }
    std::filesystem::path PileGrid() const { return WithSuffix(".plm"); }
    std::filesystem::path ImportSummary() const { return WithSuffix(".import.log"); }
    // The project's file of Role.
    std::filesystem::path Of(TKFileRole Role) const;
    std::filesystem::path Lock() const;
    std::filesystem::path RunBase() const;
    // The file of Role that a running calculation makes under RunBase(), before it takes Of(Role)
    // with the other results (a role of Results() only; EFileNameError for any other).
    std::filesystem::path RunFile(TKFileRole Role) const;
    // The files a running calculation makes under RunBase(), one of each of Results().
    std::vector<std::filesystem::path> RunFiles() const;
    // Every file of this project beside its input, the hidden ones excepted: the results, the
    // settings file, the RTF report and the companions.
    std::vector<std::filesystem::path> OwnFiles() const;

    // The results a calculation replaces as one set, the dump first: dump, output, intermediate
    // results, both reports and the log.
    std::vector<std::filesystem::path> Results() const;
    // The lower-cased absolute name of the dump: inputs with one key share their results.
    const std::string& Key() const { return key_; }
    bool SharesResultsWith(const TKProjectFiles& Other) const { return key_ == Other.key_; }

    // The other project in the input's folder whose files would be this one's: a file whose name
    // differs from the input's in letter case only, or one of the same base name (without letter
    // case, any extension) that is none of this project's own files and holds a version block.
    // Names lists the folder's file names (read from the folder when null). Empty when there is
    // none. Every road that writes or removes a project's files asks this first.
    // CaseOnly: only the first kind (the files a save in place writes, the input and its settings
    // file, are another project's only then).
    std::string ClashingProject(const std::vector<std::string>* Names = nullptr, bool CaseOnly = false) const;

    // Removes the results (not the log); the dump first, so that nothing left looks like a whole
    // set. The names of those that could not be removed (a protected file, a folder).
    std::vector<std::filesystem::path> RemoveResults() const;
    // Removes one of this project's own files (OwnFiles: never its input, never a name of another
    // project); false when it still stands or is none of them.
    bool Remove(const std::filesystem::path& File) const;

    // Within Set (which writes Target's input and names Target's files as its members), copies
    // this project's companions onto Target's names: the dump and the output, and the file of
    // each of Roles. A companion that is a link is not followed and not copied; a copy
    // shares its blocks with its original where the file system can (a clone), else holds only
    // the original's data (holes stay holes). ETextFileWriteError when a copy cannot be made: the
    // set then replaces nothing.
    void CopyCompanionsInto(TKFileSet& Set, const TKProjectFiles& Target,
                            const std::vector<TKFileRole>& Roles) const;

private:
    std::filesystem::path WithSuffix(const std::string& Suffix) const;
    std::filesystem::path Derived(char Letter) const;
    std::filesystem::path input_;
    std::filesystem::path base_;
    std::string ext_; // the input's extension in lower case, with its dot
    std::string key_;
};

// Name shortened to at most Limit bytes when it is longer: its start (cut at a character
// boundary) + "~" + a digest of the whole name, so that two names with one start stay apart.
std::string FitFileName(const std::string& Name, std::size_t Limit);
// Whether Name has the form FitFileName gives a shortened name.
bool IsShortenedFileName(const std::string& Name);
// The longest file name the file system of Folder allows (255 where it does not say).
std::size_t FileNameLimit(const std::filesystem::path& Folder);

// The project log of Input: TKProjectFiles(Input).Log(), and for an input whose extension is too
// short to derive the other names from, its name without extension with ".log" (its read errors
// are written there).
std::filesystem::path ProjectLogOf(const std::filesystem::path& Input);

// The results the kernel writes under a base name it is handed (the project's hidden run base).
std::filesystem::path DumpOfBase(const std::string& Base);
std::filesystem::path IntermediateOfBase(const std::string& Base);

// The name (without extension) that an export of the report of Input proposes: the input's base
// name + " report", which no run of the project takes (a run replaces the project's ".txt" and
// ".pdf" reports and removes those of earlier results).
std::filesystem::path ExportProposalFor(const std::filesystem::path& Input);

// Whether File holds a version block at its head: a project (or its results dump), not a report,
// a log or a file of another program. False for a file that cannot be read.
bool IsProjectFile(const std::filesystem::path& File);

// ---- The file operations of every other source ------------------------------------------------

// Removes the file (or link) at Path, never a folder; true when nothing stands there any more.
bool RemoveFile(const std::filesystem::path& Path) noexcept;
// Removes a folder of temporary files whole (a tool's or a test's work folder).
void RemoveFolderTree(const std::filesystem::path& Folder) noexcept;
// Renames From onto To (replacing To); false with errno set when that fails.
bool RenameFile(const std::filesystem::path& From, const std::filesystem::path& To) noexcept;
// Copies the regular file From (never through a link) into the open, empty file To; 0, or the
// errno that failed. A clone where the file system can make one; else only the data (holes stay
// holes). Synced.
int CopyFileContent(const std::filesystem::path& From, int To) noexcept;
// Copies From as the new file To (which must not exist), made as a temporary file and renamed;
// false when that fails (nothing is left under To then).
bool CopyToNewName(const std::filesystem::path& From, const std::filesystem::path& To) noexcept;
