// The non-visual core of the framework main window: the life of the one open project (new,
// open, save, save as, close with the save question), change tracking and recent files, the
// frame around a calculation, the command line and the batch runner. The main window of the
// program calls the same core; a batch run needs nothing else. The core reaches the user only
// through TKUserInterface (MKUserInterface.h).
//
// What a project is and how it is read, written and calculated belongs to the product, which
// derives from this class and overrides the virtual operations (ReadInputFile, WriteInputFile,
// Calculate, ...). The framework fixes the order of the steps, the file names, the questions,
// the flags, the batch log lines and the exit codes.
//
//   TPLMainFormCore core(ui);                 // the product's subclass
//   core.ParseCommandLine(TKCommandLine::FromMain(argc, argv));
//   if (core.IsBatchProcessing()) { core.RunBatchMode(); return core.ExitCode; }
//
// Files of a project "C:/Work/Site.pli" (names from the process globals): settings "Site.pls",
// results dump "Site.pld", output "Site.plo", project log "Site.log".
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKBatchLog.h"
#include "MKCommandLine.h"
#include "MKException.h"
#include "MKFileLimits.h"
#include "MKProjectFiles.h"

class TKIniFile;
class TKTextWriter;
class TKUserInterface;

// A misuse of the main window core, and the "/rt" with "/rp" error of a batch run.
PYLORA_EXCEPTION(EKMainFormException, Exception);

// The process exit codes of a batch run (negative; a shell sees 256 + code).
enum : int {
    kExitOk = 0,
    kExitIniFileMissing = -1,
    kExitIniPathMissing = -3,
    kExitFolderReadOnly = -4,
    kExitNoFiles = -5,
    kExitReadFailed = -6,
    kExitSupportFilesMissing = -7,
    kExitCalculationFailed = -8,
    kExitReportOptions = -10,
    kExitSecondInstance = -20,
};

// The number of recent files kept.
inline constexpr int kRecentFileCount = 5;

class TKMainFormCore {
public:
    explicit TKMainFormCore(TKUserInterface& UI);
    virtual ~TKMainFormCore();
    TKMainFormCore(const TKMainFormCore&) = delete;
    TKMainFormCore& operator=(const TKMainFormCore&) = delete;

    TKUserInterface& UI() const { return ui_; }

    // ---- Start-up ------------------------------------------------------------------------------
    // Batch flags, progress and report switches, the decimal-separator option (into the program
    // settings when they exist), save-before-calculation (off for a batch run with argument).
    void ParseCommandLine(const TKCommandLine& CommandLine);
    const TKCommandLine& CommandLine() const { return commandLine_; }
    bool IsBatchProcessing() const { return batchWithoutArgument_ || batchWithArgument_; }
    // Only False is allowed (it leaves batch mode); True raises EKMainFormException.
    void SetBatchProcessing(bool Value);
    // The companion extensions of the framework (".pli" form of the default extension, its "o"
    // form, ".log"), each put at the front.
    void RegisterCompanionExtensions();
    // Taken when it is "." and three identifier characters (lower-cased); moved to the front.
    void AddCompanionExtension(const std::string& Ext);
    bool IsCompanionFile(const std::string& FileName) const;
    const std::vector<std::string>& CompanionExtensions() const { return companionExtensions_; }

    // ---- State ---------------------------------------------------------------------------------
    int ExitCode = kExitOk;
    std::string ProductName;            // from the version information
    std::string DefaultExtension = ".XXX"; // the product sets ".pli"
    bool ProjectOpen = false;
    bool ClosingAll = false;
    // Counts the projects the window has held: it rises by one when a project is opened, made new
    // or closed (an open over an open project: the close and the open), and only then; a refused
    // close leaves it as it was. Whoever asks whether the project was replaced compares it, never
    // a root's address (the allocator hands a freed root's address out again).
    std::uint64_t ProjectGeneration() const { return projectGeneration_; }
    bool SaveBeforeCalculationAllowed = true;
    bool ChangeTrackingByComparison = false;
    bool AskOverwrite = true;
    bool SkipOutdatedQuestion = false;
    bool ShowProgressWindow = false;
    bool RecursiveBatch = false;
    std::uint8_t ReportExportKind = 0; // 0 none, 1 text, 2 PDF
    bool ResultsOutdated = false;
    bool HasReportDocument = false; // the product attaches its report document
    bool LogWritten = false;
    bool HasReportWarnings = false;
    bool HasReportErrors = false;
    bool BatchAbort = false;
    // The product's calculation of the current batch file was stopped by the user (an abort, not
    // a failure of its input): the results that stood beside the project before it stay.
    bool CalculationAborted = false;
    // The product's calculation of the current batch file failed without a fault of its input
    // (its results could not be written, a full disk; the kernel could not be started): the
    // earlier results still belong to the input beside them and stay, and its log says so.
    bool EarlierResultsKept = false;
    std::string ReadMessages; // lines joined by CR LF
    std::string SettingsReadError; // why ReadSettingsFile() failed, when it did
    std::string CaptionModelText;
    std::vector<std::string> RecentFiles;
    std::vector<std::string> BatchFiles;
    TKBatchLog BatchLog;
    std::string BatchLogFileName;

    // ---- Project file commands -----------------------------------------------------------------
    // The product writes the input file (process globals' input file name); True on success.
    virtual bool WriteInputFile();
    // The same input file into F (a file image, for change tracking); False when the product
    // writes its input file only to disk.
    virtual bool WriteInputFileTo(TKTextWriter& F);
    // The settings file (project settings, report settings "Report") as an ini file.
    virtual bool WriteSettingsFile();
    // The same settings of now into FileName (a copy that a command hands on; the project's own
    // settings file is written by a save alone, with its input file, under the project's lock).
    void WriteSettingsFileTo(const std::string& FileName);
    virtual bool SaveProject();
    // Writes the input file and its settings file together (both replaced, or neither);
    // False when the product writes no input file, ETextFileWriteError and the writers' errors
    // when a file cannot be written (the old files then stand). CopiedFrom, the project's former
    // input (Save As to another name): in the same set its companions (SaveAsCompanions) are
    // copied onto the new name's, and the new name's results and companions that have no copy
    // go, so that no file of another input stands beside the new one.
    bool WriteProjectFiles(const std::string& CopiedFrom = std::string());
    // A Save As has just copied From's results and companions onto To's (the project's lock still
    // held): what the product knows of From's files holds for the copies. Empty here.
    virtual void AfterCompanionsCopied(const TKProjectFiles& From, const TKProjectFiles& To);
    // Clears the stale temporary files that killed writers left beside the project's files.
    void CleanUpProjectTempFiles() const;
    virtual void GetProjectExtensions(std::vector<std::string>& List) const;
    // Whether FileName, which has no project extension, is imported by a reader of its own that
    // needs no version block (OpenProject then checks none); False here.
    virtual bool ImportsWithoutVersionBlock(const std::string& FileName) const;
    virtual bool QuerySaveProject();
    virtual bool FileNew();
    // The save question, then every child window closes and the project goes. It first asks the
    // window's gate (CommitChildEdits): false, with the project open, when a page refused or the
    // user cancelled the question.
    [[nodiscard]] virtual bool CloseProject();
    virtual bool ResetProject();
    virtual void ClearProjectData() {}
    virtual void ResetProjectSettings();
    virtual void OpenProjectFile(const std::string& FileName);
    virtual bool CheckInputFileVersion(const std::string& FileName, bool Interactive);
    virtual bool ReadInputFile() { return true; }
    virtual bool ReadSettingsFile();
    virtual void AfterProjectOpened() {}
    // The open's own changes to the project as read (a choice put to the user, a batch run's
    // default for it): made after the saved state is taken, so that they count as changes.
    virtual void AfterProjectRead() {}
    virtual bool CanSaveInPlace();
    // Save As under NewName (the window's save dialog chose it and confirmed any overwrite);
    // an empty NewName asks AskSaveFileName. False when cancelled or when nothing was written.
    virtual bool SaveProjectFileAs(const std::string& NewName = std::string());
    virtual bool OpenProject(const std::string& FileName);
    virtual void CloseResultWindows() {}
    virtual void CreateNewProject();
    virtual bool SaveProjectFile();
    virtual void WriteSettingsToIni(TKIniFile& Ini);
    // The save dialog of the window (starting at CurrentName, its overwrite question through
    // ConfirmOverwrite); '' when cancelled. The core has no dialog: ''.
    virtual std::string AskSaveFileName(const std::string& CurrentName);

    // Hooks of the window (empty in the core).
    virtual void UpdateMenuState() {}
    virtual void UpdateCaption() {}
    virtual void UpdateProjectLabels() {}
    virtual void RefreshInputFileView() {}
    // The window's gate: the pending edits of every child window are checked and stored; false
    // when a window refused (the command that asked must stop). True in the core (no windows).
    [[nodiscard]] virtual bool CommitChildEdits() { return true; }
    // Closes every child window, from the last to the first.
    virtual void CloseChildWindows() {}

    // "Project" + n + default extension, the first n without such a file in the current folder.
    std::string MakeNewProjectFileName() const;
    // The save dialog's may-close check for FileName.
    bool ConfirmOverwrite(const std::string& FileName);
    void ReportReadProblem(const std::string& FileName, bool Interactive, const std::string& Warning,
                           const std::string& Error);
    // "Save changes to "%s"?" for the open input file.
    std::string SaveQuestionText() const;
    // Product name [+ " *" model text "*"] + " - " + the shortened input file name.
    std::string GetCaption() const;

    // Module names of the version check of opened files (the product sets "Pylora").
    std::string VersionModule;
    std::string VersionAlternativeModule;
    bool VersionAllowAlternative = false;
    bool UsedAlternativeModule = false;

    // ---- Calculation frame ---------------------------------------------------------------------
    bool PrepareCalculation();
    bool SaveBeforeCalculation();
    // The product's calculation of the open project.
    virtual void Calculate() {}
    void AddReadMessage(const std::string& Line);

    // ---- Change tracking and recent files -------------------------------------------------------
    virtual void AddRecentFile(const std::string& FileName);
    virtual void SaveRecentFiles();
    virtual void LoadRecentFiles();
    virtual bool IsProjectModified();
    virtual bool AreResultsOutdated();
    virtual bool IsResultFileVersionCurrent();
    virtual std::string GetResultsFileName() const;
    virtual void StoreSavedState();
    virtual void StoreSavedStateLines();
    // Takes the input's fingerprint and the settings as the saved state; false (nothing taken)
    // where the product writes no fingerprint.
    bool StoreSavedFingerprint();
    // The project as opened differs from its file (the read repaired values): it counts as
    // changed until it is saved.
    void MarkOpenedStateChanged();
    bool IsInputChangedSinceSave();
    bool AreSettingsChangedSinceSave();
    bool IsResultInputCurrent();
    // The results just put in place are of the input as it is now (the run that made them wrote
    // its echo from it, and nothing changed it since): IsResultInputCurrent knows it without
    // reading the input echo back (seconds for a large project, right after its run). Where the
    // product makes no fingerprint the check reads it as before.
    void NoteResultsOfCurrentInput();
    // A fingerprint of the input as its file would hold it now, from the data marker on, made
    // without writing its bulky data (TKTextWriter::ForFingerprint); nullopt when the product
    // writes no input into a writer (WriteInputFileTo). Equal while the input is unchanged.
    std::optional<std::uint64_t> InputFingerprint();
    // Outdated, when given, receives whether the results were outdated.
    bool ConfirmOutdatedResults(bool* Outdated = nullptr);
    // What opening the File menu does: entries whose files are gone drop out, five entries stay.
    void PruneRecentFiles();
    // The File menu's entries: "&1 " + name ("&" doubled) for each entry whose file exists, ''
    // for the others.
    std::vector<std::string> RecentFileCaptions() const;
    // The settings-store key of the recent files: "Software\Quenlar\" + product + "\MRU".
    std::string RecentFilesKey() const;

    // ---- Batch runs ----------------------------------------------------------------------------
    void RunBatchMode();
    void PrepareBatchLogFile();
    // The Batch.log of a batch run on Arg (a folder, a project or a settings file): in its folder,
    // else in the current folder; '' when the batch folder cannot be written.
    static std::string BatchLogFileFor(const std::string& Arg);
    virtual void RunBatch(const std::string& Arg);
    void RunBatchOnFile(const std::string& FileName);
    void RunBatchOnFolder(const std::string& Folder);
    void RunBatchIniFile(const std::string& IniFile, std::string& LogFolder);
    void ReadBatchSettings(const std::string& FileName, std::string& Path, std::string& LogFile,
                           std::string& FileSpec, std::string& InputFileName);
    void ProcessBatchFolder(const std::string& Folder, const std::string& FileSpec, bool Recursive);
    void ProcessBatchFile(const std::string& FileName);
    void CollectBatchFiles(const std::string& Folder, bool Recursive, const std::string& FileSpec);
    void SaveBatchLog();
    bool AppendErrorToLogFile(const std::string& LogFile, const std::string& Msg);
    // The Start Batch dialog of a batch run without argument: the chosen folder and whether
    // sub-folders are included; False when cancelled. The core has no dialog: False.
    virtual bool AskBatchFolder(std::string& Folder, bool& Recursive);
    // Whether the open project has a report to export (the product: its results dump exists).
    virtual bool IsReportAvailable() { return false; }
    // Exports the report of the open project: kind 1 text (input name with ".txt"), 2 PDF
    // (".pdf"). Raises on failure. A batch run's report is part of its results: the product's
    // calculation (Calculate) writes it with them and commits them together; a core whose
    // calculation writes no report has it exported after a calculation that succeeded.
    virtual void ExportReport(std::uint8_t Kind);
    // Whether Calculate writes the report of the batch run's kind with the results.
    virtual bool CalculationExportsReport() const { return false; }
    // The prerequisite check's messages of a failed check (exit code -7).
    std::vector<std::string> SetupMessages;

    void LogBatchSuccess(bool WithWarnings);
    void LogBatchFailure();
    void LogBatchFileFailure(const std::string& FileName, bool WithLog);
    void LogBatchAborted();
    void LogNoBatchFiles(const std::string& Folder, const std::string& FileSpec);
    // The abort query of a calculation in a batch run: the batch-abort flag, after asking the
    // progress window (which processes pending events).
    bool HandleCalculationAbortCheck();
    void SetCalculationProgress(double Fraction);

    // The files that processing InputFileName in a batch run would replace (results dump, output,
    // intermediate results, log, the exported report; with Saving also the input, its settings
    // and every companion file) which exist and may not be replaced: read-only, hidden, a folder.
    std::vector<std::string> ProtectedFiles(const std::string& InputFileName, bool Saving) const;
    // 'The file "x.pld" is read-only and is not replaced: the project is not calculated.' (names
    // without folder).
    static std::string ProtectedFilesMessage(const std::vector<std::string>& Files);
    // One line per failure of the run so far, told to the user interface (standard error of the
    // batch program): the batch log's line, or for a file the cause its log names.
    void FlushBatchFailures();

protected:
    // The text of a file's lines from the data marker line on (lines above it dropped).
    static std::vector<std::string> LinesFromDataMarker(std::vector<std::string> Lines);
    // Writes the current input (or settings) to a private temporary file and reads it back.
    std::vector<std::string> CurrentInputLines();
    std::vector<std::string> CurrentSettingsLines();
    void ShowLastBatchLogLine();
    // After a failure of InputFileName: the results that stood beside it before (Existing) and
    // may be replaced are removed, so that none looks current; its log says which.
    // A batch file with protected files (Locked) fails without being opened: its log (or the
    // batch log, when the log is protected too) says why; exit code -8.
    void RefuseProtectedFile(const std::string& FileName, const std::vector<std::string>& Locked);
    // A batch file that is not calculated for Reason (its folder cannot be written, another run
    // calculates it): "Failed: " + the file + ": " + Reason, nothing of the project touched; exit -8.
    void RefuseProject(const std::string& FileName, const std::string& Reason);
    struct TKEarlierFile {
        std::string Name;
        std::filesystem::file_time_type Time;
    };
    void RemoveEarlierResults(const std::string& InputFileName, const std::vector<TKEarlierFile>& Existing);
    // After a calculation the user stopped: the earlier results (Existing) still stand as they
    // were, and the project's log says so.
    void NoteKeptResults(const std::string& InputFileName, const std::vector<TKEarlierFile>& Existing);
    // The result files of InputFileName that a failure removes (results dump, output,
    // intermediate results and the reports of both kinds).
    std::vector<std::string> ResultFilesOf(const std::string& InputFileName) const;
    // Why InputFileName may not be calculated (or, with Consequence, saved) because another
    // project in its folder would have the same files (TKProjectFiles::ClashingProject), naming
    // both; '' when none would. FolderNames: the names of the folder's files when listed already.
    // Consequence replaces "the project is not calculated.".
    std::string ResultsClash(const std::string& InputFileName, const std::vector<std::string>* FolderNames = nullptr,
                             const std::string& Consequence = std::string(), bool CaseOnly = false) const;

private:
    TKUserInterface& ui_;
    TKCommandLine commandLine_;
    std::uint64_t projectGeneration_ = 0;
    bool batchWithoutArgument_ = false;
    bool openingImport_ = false; // OpenProject reads a file it imports (a CPT file)
    bool batchWithArgument_ = false;
    std::vector<std::string> companionExtensions_;

protected:
    // The companions that Save As copies besides the dump and the output, by role (none unless
    // the product names them).
    std::vector<TKFileRole> SaveAsCompanions;
    bool progressInUse_ = false;
    struct TPendingFailure {
        std::string Line;
        std::string InputFileName;
    };
    std::vector<TPendingFailure> pendingFailures_;
    std::string batchLogError_; // the last failure to write Batch.log, said once
    // The last answer of IsResultInputCurrent, for the dump and the input it compared.
    struct TResultCheck {
        bool Known = false;
        std::string File;
        TKFileStamp Stamp;
        std::vector<std::string> Input;          // without a fingerprint
        std::optional<std::uint64_t> Print;      // the input's fingerprint
        bool Current = false;
    };
    TResultCheck resultCheck_;
    // The last answer of IsInputChangedSinceSave, for the input of that fingerprint and the saved
    // state it compared with (forgotten whenever the saved state is taken anew).
    struct TSavedCheck {
        bool Known = false;
        std::uint64_t Print = 0;
        bool Changed = true;
    };
    TSavedCheck savedCheck_;
    // The saved state compared by change tracking (from the data marker line on), taken only by
    // StoreSavedState and StoreSavedStateLines, which forget the last answer.
    std::vector<std::string> SavedInputLines;
    std::vector<std::string> SavedSettingsLines;
    // The saved input's fingerprint where the product writes one: then it alone is the saved
    // state of the input, and no line of the file is kept or read back.
    std::optional<std::uint64_t> savedPrint_;
};

// A file that exists and may not be replaced: read-only (no write bit in its mode, whoever runs
// the program, or not writable for this user), hidden (its name begins with "."), or a folder.
bool IsProtectedFile(const std::string& FileName);
// The lines of a text file of the kind (UTF-8 or Windows-1252); ETextFileOpenError when it
// cannot be read or lies beyond the kind's limit.
std::vector<std::string> ReadTextLines(const std::string& FileName, const TKFileKind& Kind = file_kinds::Text);
// Whether the input echo of an opened results dump, read line by line from its start, is what
// Current (a project's input lines from the data marker on) holds, beside the line after the
// marker; the read ends at the first line that differs.
bool DumpInputMatches(TKBoundedFile& Dump, const std::vector<std::string>& Current);
