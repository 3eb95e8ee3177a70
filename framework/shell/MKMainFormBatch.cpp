// The batch runner of the main window core: a file, a folder or a batch settings file is
// calculated file by file without a question; every outcome becomes a line of "Batch.log" and
// the process exit code.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKIniFile.h"
#include "MKLogFile.h"
#include "MKMainFormCore.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKProjectFiles.h"
#include "MKProjectLock.h"
#include "MKReportDate.h"
#include "MKShellStrings.h"
#include "MKTempFiles.h"
#include "MKTextFile.h"
#include "MKUserInterface.h"
#include "MKUtils.h"

namespace fs = std::filesystem;

namespace {

bool IsFile(const std::string& Name)
{
    std::error_code ec;
    return !Name.empty() && fs::is_regular_file(Name, ec);
}

bool IsFolder(const std::string& Name)
{
    std::error_code ec;
    return !Name.empty() && fs::is_directory(Name, ec);
}

std::string WithoutTrailingSlash(std::string Folder)
{
    while (Folder.size() > 1 && (Folder.back() == '/' || Folder.back() == '\\'))
        Folder.pop_back();
    return Folder;
}

std::string FolderOf(const std::string& FileName)
{
    return fs::path(FileName).parent_path().string();
}

// Why nothing can be written into Folder (an errno value), 0 when a file can be made there. A
// folder without any write bit is read-only for every user, also for one whom the system would
// let write (root): its mode is the read-only attribute it stands for.
int FolderWriteError(const std::string& Folder)
{
    const std::string folder = Folder.empty() ? std::string(".") : Folder;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if ((st.st_mode & 0222) == 0) return EACCES;
    return ProbeFolderWritable(folder);
}

bool IsReadOnlyError(int Error)
{
    return Error == EACCES || Error == EPERM || Error == EROFS;
}

// The current folder, put back when the object goes.
class TCurrentFolderScope {
public:
    TCurrentFolderScope()
    {
        std::error_code ec;
        saved_ = fs::current_path(ec);
    }
    ~TCurrentFolderScope()
    {
        std::error_code ec;
        if (!saved_.empty()) fs::current_path(saved_, ec);
    }
    TCurrentFolderScope(const TCurrentFolderScope&) = delete;
    TCurrentFolderScope& operator=(const TCurrentFolderScope&) = delete;
    const fs::path& Saved() const { return saved_; }

private:
    fs::path saved_;
};

// A file pattern with "*" and "?" against a name, ignoring letter case as the batch files of
// other systems expect ("*.pli" finds "CASE.PLI").
bool MatchesPattern(std::string_view Pattern, std::string_view Name)
{
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < Name.size()) {
        if (p < Pattern.size() && (Pattern[p] == '?' || same(Pattern[p], Name[n]))) {
            ++p;
            ++n;
        } else if (p < Pattern.size() && Pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < Pattern.size() && Pattern[p] == '*')
        ++p;
    return p == Pattern.size();
}

} // namespace

void TKMainFormCore::RunBatchMode()
{
    // Every report of a run prints its dates in one fixed form, whatever the run's environment.
    SetReportDatesFollowLocale(false);
    PrepareBatchLogFile();
    // Settings that could not be read took their defaults: the log says so before the run.
    if (HasProgramSettings() && !ProgramSettings().ReadProblems().empty())
        BatchLog.Add(ProgramSettings().ReadProblemsText("\r\n"));
    try {
        if (commandLine_.ExportText() && commandLine_.ExportPdf()) {
            ExitCode = kExitReportOptions;
            throw EKMainFormException(UIText(SKReportOptionsTogether));
        }
        if (ExitCode != kExitOk) {
            if (!SetupMessages.empty()) {
                std::string line;
                for (const std::string& m : SetupMessages)
                    line += (line.empty() ? "" : "\r\n") + m;
                BatchLog.Add(line);
            }
        } else {
            RunBatch(commandLine_.GetFileName());
        }
    } catch (const std::exception& e) {
        BatchLog.Add(e.what());
    }
    SaveBatchLog();
    // A run whose verdicts could not be written has failed, whatever its files did.
    if (!batchLogError_.empty()) ExitCode = kExitFolderReadOnly;
    FlushBatchFailures();
    ui_.ProcessEvents();
}

void TKMainFormCore::PrepareBatchLogFile()
{
    BatchLogFileName = BatchLogFileFor(commandLine_.GetFileName());
}

std::string TKMainFormCore::BatchLogFileFor(const std::string& Arg)
{
    std::string folder = IsFolder(Arg) ? Arg : FolderOf(Arg);
    std::error_code ec;
    if ((IsFolder(Arg) || IsFile(Arg)) && FolderWriteError(folder) != 0) {
        // A batch folder that cannot be written gets no Batch.log, and none is written anywhere
        // else: its lines reach standard error only. (An argument that names nothing has no
        // batch folder: its line goes to the current folder's Batch.log.)
        return {};
    }
    if (folder.empty() || !IsFolder(folder) || FolderWriteError(folder) != 0) folder = fs::current_path(ec).string();
    // The lines of earlier runs stay: this run adds its own after them (TKBatchLog::SaveToFile).
    return (fs::absolute(folder, ec) / "Batch.log").lexically_normal().string();
}

void TKMainFormCore::RunBatch(const std::string& Arg)
{
    TCurrentFolderScope folderScope;
    const bool settings = IsFile(Arg) && fs::path(Arg).extension().string() == ".ini";
    const bool folder = Arg.empty() || IsFolder(Arg);
    const bool input = IsFile(Arg) && !settings;
    const std::string argFolder = fs::path(Arg).has_extension() ? FolderOf(Arg) : Arg;
    const bool missingInFolder = !settings && !folder && !input && (argFolder.empty() || IsFolder(argFolder));

    if (ExitCode == kExitOk && !settings && !folder && !input && !Arg.empty()) {
        BatchLog.Add("The given batch file/folder " + TKBatchLog::EscapeName(Arg) + " could not be found.");
        ExitCode = kExitNoFiles;
    }
    std::string logFolder;
    if (input) {
        RunBatchOnFile(Arg);
        logFolder = FolderOf(Arg);
    } else if (folder) {
        // An empty argument opens the Start Batch dialog, which checks the folder chosen there.
        const int error = Arg.empty() ? 0 : FolderWriteError(Arg);
        if (error == 0) {
            RunBatchOnFolder(Arg);
            logFolder = WithoutTrailingSlash(Arg);
        } else {
            // Read-only is what the folder's mode or the system says; any other cause is named as
            // the system names it (a file system without a free inode is not read-only).
            if (IsReadOnlyError(error))
                BatchLog.Add("The given batch folder \"" + TKBatchLog::EscapeName(Arg) + "\" is read only.");
            else
                BatchLog.Add("The given batch folder \"" + TKBatchLog::EscapeName(Arg) + "\" cannot be written: " +
                             std::strerror(error) + ".");
            ExitCode = kExitFolderReadOnly;
            logFolder = folderScope.Saved().string();
        }
    } else if (settings) {
        RunBatchIniFile(Arg, logFolder);
    } else if (missingInFolder) {
        logFolder = FolderOf(Arg);
    }
}

void TKMainFormCore::RunBatchOnFile(const std::string& FileName)
{
    const fs::path parent = fs::path(FileName).parent_path();
    ProcessBatchFolder(parent.empty() ? fs::path(".").string() : parent.string(),
                       fs::path(FileName).filename().string(), false);
}

void TKMainFormCore::RunBatchOnFolder(const std::string& Folder)
{
    std::string folder = WithoutTrailingSlash(Folder);
    const std::string pattern = "*" + DefaultExtension;
    bool recursive = false;
    if (folder.empty()) {
        for (;;) {
            std::string chosen;
            bool sub = false;
            if (!AskBatchFolder(chosen, sub)) {
                SetBatchProcessing(false);
                return;
            }
            recursive = sub;
            folder = WithoutTrailingSlash(chosen);
            BatchLogFileName = (fs::path(folder) / "Batch.log").string();
            ShowProgressWindow = true;
            if (IsDirectoryWritable(folder)) break;
            ui_.ShowInformation(FormatPoint(UIText(SKDirectoryNotWritable), {folder}));
        }
    }
    if (IsBatchProcessing()) ProcessBatchFolder(folder, pattern, recursive);
}

bool TKMainFormCore::AskBatchFolder(std::string&, bool&)
{
    return false;
}

void TKMainFormCore::RunBatchIniFile(const std::string& IniFile, std::string& LogFolder)
{
    std::error_code ec;
    const std::string cwd = fs::current_path(ec).string();
    const std::string full = fs::path(IniFile).parent_path().empty() ? (fs::path(cwd) / IniFile).string() : IniFile;
    std::string path, logFile, fileSpec, inputFileName;
    ReadBatchSettings(full, path, logFile, fileSpec, inputFileName);
    if (ExitCode == kExitNoFiles) { // the settings file was refused, and said so
        LogFolder = cwd;
        return;
    }
    if (path.empty() || ExitCode != kExitOk) {
        LogFolder = cwd;
        if (!IsFile(inputFileName) && !inputFileName.empty()) inputFileName = (fs::path(cwd) / inputFileName).string();
        if (IsFile(inputFileName)) {
            LogFolder = FolderOf(full);
            RunBatchOnFile(inputFileName);
        } else {
            BatchLog.Add("The ini-file (" + TKBatchLog::EscapeName(full) +
                         ") is not correct for use in this application.");
            ExitCode = kExitNoFiles;
        }
        return;
    }
    if (fs::path(path).parent_path().empty()) path = (fs::path(cwd) / path).string();
    if (IsFolder(path)) {
        ProcessBatchFolder(path, fileSpec, RecursiveBatch);
    } else {
        BatchLog.Add("The path (" + TKBatchLog::EscapeName(path) + ") in the ini-file does not exist.");
        ExitCode = kExitIniPathMissing;
    }
    LogFolder = path;
}

void TKMainFormCore::ReadBatchSettings(const std::string& FileName, std::string& Path, std::string& LogFile,
                                       std::string& FileSpec, std::string& InputFileName)
{
    if (!IsFile(FileName)) {
        ExitCode = kExitIniFileMissing;
        return;
    }
    std::optional<TKIniFile> read;
    try {
        read.emplace(FileName, file_kinds::BatchSettings);
    } catch (const ETextFileError& e) {
        // Too large or no file: refused unread, and said.
        BatchLog.Add("The ini-file (" + TKBatchLog::EscapeName(FileName) + ") cannot be read: " + e.Message());
        ExitCode = kExitNoFiles;
        return;
    }
    const TKIniFile& ini = *read;
    const std::string section = ProductName + " batch processing";
    Path = ini.ReadString(section, "path", "");
    FileSpec = ini.ReadString(section, "filespec", "*.gbs");
    InputFileName = ini.ReadString(section, "InputFileName", "");
    LogFile = ini.ReadString(section, "logfile", "");
    RecursiveBatch = ini.ReadBool(section, "recursive", false);
    ShowProgressWindow = ini.ReadBool(section, "progressdialog", true);
}

void TKMainFormCore::CollectBatchFiles(const std::string& Folder, bool Recursive, const std::string& FileSpec)
{
    BatchFiles.clear();
    std::error_code ec;
    const std::string root = fs::absolute(Folder, ec).lexically_normal().string();
    std::vector<std::string> folders;
    if (Recursive)
        ListDirectoriesRecursive(WithoutTrailingSlash(root), folders);
    else
        folders.push_back(WithoutTrailingSlash(root));
    for (const std::string& folder : folders) {
        if (!IsFolder(folder)) continue;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (it->is_regular_file(ec) && MatchesPattern(FileSpec, name))
                BatchFiles.push_back((fs::path(folder) / name).string());
        }
    }
    std::sort(BatchFiles.begin(), BatchFiles.end(),
              [](const std::string& a, const std::string& b) { return LowerCaseAscii(a) < LowerCaseAscii(b); });
}

void TKMainFormCore::ProcessBatchFolder(const std::string& Folder, const std::string& FileSpec, bool Recursive)
{
    const std::string folder = WithoutTrailingSlash(Folder);
    std::error_code ec;
    BatchLog.RootFolder = fs::absolute(folder, ec).lexically_normal().string();
    TCurrentFolderScope folderScope;
    CollectBatchFiles(folder, Recursive, FileSpec);
    progressInUse_ = ShowProgressWindow;
    if (BatchFiles.empty()) {
        LogNoBatchFiles(folder, FileSpec);
        ExitCode = kExitNoFiles;
        if (progressInUse_) ui_.ShowInformation(FormatPoint(UIText(SKNoBatchFiles), {folder, FileSpec}));
        return;
    }
    if (progressInUse_) {
        ui_.BeginBatchProgress(FormatPoint(UIText(SKBatchProgressCaption), {ProductName}), folder,
                               static_cast<int>(BatchFiles.size()));
    }
    const std::vector<std::string> files = BatchFiles;
    // The files of each folder, listed once: an input whose results another would share is refused.
    std::map<std::string, std::vector<std::string>> folderNames;
    for (const std::string& f : files) {
        const std::string parent = fs::path(f).parent_path().string();
        if (folderNames.count(parent)) continue;
        std::vector<std::string>& names = folderNames[parent];
        for (fs::directory_iterator it(parent.empty() ? fs::path(".") : fs::path(parent), ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
        ec.clear();
    }
    for (std::size_t i = 0; i < files.size() && !BatchAbort; ++i) {
        const fs::path file(files[i]);
        fs::current_path(file.parent_path(), ec);
        ui_.SetBatchFile(file.string(), static_cast<int>(i));
        ui_.SetBatchCalculationProgress(0.0);
        // One run per project: a project another run calculates now is left to it, its files
        // untouched.
        TKProjectLock lock;
        const int folderError = FolderWriteError(file.parent_path().string());
        if (folderError != 0) {
            RefuseProject(file.string(), IsReadOnlyError(folderError)
                                             ? "The folder of the project is read-only: the project is not calculated."
                                             : "The folder of the project cannot be written (" +
                                                   std::string(std::strerror(folderError)) +
                                                   "): the project is not calculated.");
        } else if (const std::string clash = ResultsClash(file.string(), &folderNames[file.parent_path().string()]);
                   !clash.empty()) {
            RefuseProject(file.string(), clash);
        } else if (!lock.Acquire(file.string(), TKLockPurpose::Calculation, this)) {
            RefuseProject(file.string(), lock.BusyMessage());
        } else {
            // A file the run would replace but may not: nothing of this project is touched.
            const std::vector<std::string> locked = ProtectedFiles(file.string(), false);
            if (!locked.empty()) {
                RefuseProtectedFile(file.string(), locked);
            } else {
                // The project's log stays until this run writes its own: with the results it
                // belongs to, or in place of it when the run fails.
                ProcessBatchFile(file.filename().string());
            }
        }
        lock.Release();
        FlushBatchFailures();
        // Batch.log grows as the files finish: a run that is killed leaves the lines so far.
        SaveBatchLog();
        ui_.ProcessEvents();
        if (ui_.IsBatchAbortRequested()) BatchAbort = true;
    }
    if (BatchAbort) {
        LogBatchAborted();
        // An aborted run is a failed one, whatever step the abort met (the kernel, a report).
        ExitCode = kExitCalculationFailed;
    }
    FlushBatchFailures();
    if (progressInUse_) ui_.EndBatchProgress(BatchAbort);
    progressInUse_ = false;
}

void TKMainFormCore::RefuseProject(const std::string& FileName, const std::string& Reason)
{
    ExitCode = kExitCalculationFailed;
    // The cause is in the line itself: the project's log belongs to the project's own run.
    BatchLog.Add("Failed: " + BatchLog.Relative(FileName) + ": " + Reason);
    ShowLastBatchLogLine();
}

void TKMainFormCore::RefuseProtectedFile(const std::string& FileName, const std::vector<std::string>& Locked)
{
    std::string log;
    try {
        log = TKProjectFiles(FileName).Log().string();
    } catch (const EFileNameError&) {
    }
    const std::string message = ProtectedFilesMessage(Locked);
    ExitCode = kExitCalculationFailed;
    bool logged = false;
    if (!log.empty() && !IsProtectedFile(log)) {
        try {
            TKLogFile::WriteLogFile(log, message, std::string(), false, false);
            logged = true;
        } catch (const ELogFileWriteError&) {
        }
    }
    LogBatchFileFailure(FileName, logged);
    if (!logged) {
        // The log itself is protected: the cause goes into the batch log.
        const auto saved = BatchLog.OnFailure;
        BatchLog.OnFailure = nullptr;
        BatchLog.Add("Could not write the following error to " + fs::path(log).filename().string() + ":");
        BatchLog.Add(message);
        BatchLog.OnFailure = saved;
        pendingFailures_.back().Line = "Failed: " + BatchLog.Relative(FileName) + ": " + message;
    }
}

std::vector<std::string> TKMainFormCore::ResultFilesOf(const std::string& InputFileName) const
{
    std::vector<std::string> files;
    try {
        const TKProjectFiles project(InputFileName);
        for (const fs::path& f : project.Results())
            if (f != project.Log()) files.push_back(f.string());
    } catch (const EFileNameError&) {
        // An extension too short to derive names from has no results.
    }
    return files;
}

std::string TKMainFormCore::ResultsClash(const std::string& InputFileName,
                                         const std::vector<std::string>* FolderNames,
                                         const std::string& Consequence, bool CaseOnly) const
{
    // Another project in the folder whose files would be this one's (the owner's rule): letter
    // case only, or the same base name with another extension.
    std::string other, dump;
    try {
        const TKProjectFiles project(InputFileName);
        other = project.ClashingProject(FolderNames, CaseOnly);
        // The file both would write: the dump of names that differ in letter case only, else
        // the log of their one base name.
        const bool sameName = LowerCaseAscii(other) == LowerCaseAscii(fs::path(InputFileName).filename().string());
        dump = (sameName ? project.Dump() : project.Log()).filename().string();
    } catch (const EFileNameError&) {
        return {};
    }
    if (other.empty()) return {};
    const std::string name = fs::path(InputFileName).filename().string();
    return "The projects " + TKBatchLog::EscapeName(name) + " and " + TKBatchLog::EscapeName(other) +
           " would share their results (" + TKBatchLog::EscapeName(dump) + "): " +
           (Consequence.empty() ? std::string("the project is not calculated.") : Consequence) +
           " Rename one of them.";
}

std::vector<std::string> TKMainFormCore::ProtectedFiles(const std::string& InputFileName, bool Saving) const
{
    std::vector<std::string> candidates = ResultFilesOf(InputFileName);
    try {
        candidates.push_back(TKProjectFiles(InputFileName).Log().string());
    } catch (const EFileNameError&) {
    }
    if (Saving) {
        candidates.push_back(InputFileName);
        candidates.push_back(MakeSettingsFileName(InputFileName));
        for (const std::string& ext : companionExtensions_)
            candidates.push_back(fs::path(InputFileName).replace_extension(ext).string());
    }
    std::vector<std::string> locked;
    for (const std::string& name : candidates)
        if (IsProtectedFile(name) && std::find(locked.begin(), locked.end(), name) == locked.end())
            locked.push_back(name);
    return locked;
}

std::string TKMainFormCore::ProtectedFilesMessage(const std::vector<std::string>& Files)
{
    // A folder where a results file belongs is called a folder; the other files are read-only.
    std::vector<std::string> folders, locked;
    for (const std::string& f : Files) {
        std::error_code ec;
        (fs::is_directory(f, ec) ? folders : locked).push_back(f);
    }
    auto names = [](const std::vector<std::string>& List) {
        std::string text;
        for (const std::string& f : List)
            text += (text.empty() ? "\"" : ", \"") + TKBatchLog::EscapeName(fs::path(f).filename().string()) + "\"";
        return text;
    };
    std::string text;
    if (!locked.empty())
        text = locked.size() == 1 ? "The file " + names(locked) + " is read-only and is not replaced"
                                  : "The files " + names(locked) + " are read-only and are not replaced";
    if (!folders.empty())
        text += (text.empty() ? "" : "; ") +
                (folders.size() == 1
                     ? "The folder " + names(folders) + " stands where a results file belongs and is not replaced"
                     : "The folders " + names(folders) + " stand where results files belong and are not replaced");
    return text + ": the project is not calculated.";
}

namespace {

// Adds Line to the project's log, inside its frame, or starts the log with it (Append false: the
// log that stands is an earlier run's, which the new one replaces).
void NoteInProjectLog(const std::string& InputFileName, const std::string& Line, bool Append)
{
    const std::string log = TKProjectFiles(InputFileName).Log().string();
    try {
        if (Append && IsFile(log))
            TKLogFile::AppendLine(log, Line);
        else
            TKLogFile::WriteLogFile(log, Line, std::string(), false, false);
    } catch (const ELogFileWriteError&) {
        // The batch log names the failure already.
    }
}

} // namespace

void TKMainFormCore::RemoveEarlierResults(const std::string& InputFileName, const std::vector<TKEarlierFile>& Existing)
{
    // A file that is no project owns no results: nothing beside it goes.
    if (!IsProjectFile(InputFileName)) return;
    std::vector<std::string> removed;
    const TKProjectFiles project(InputFileName);
    for (const TKEarlierFile& file : Existing) {
        std::error_code ec;
        // A file the run wrote anew (a results dump before a failed export) is no earlier result.
        if (fs::exists(file.Name, ec) && fs::last_write_time(file.Name, ec) != file.Time) continue;
        if (!IsProtectedFile(file.Name)) project.Remove(file.Name);
        if (!fs::exists(file.Name, ec)) removed.push_back(fs::path(file.Name).filename().string());
    }
    // An earlier run's log that this run did not replace goes with them.
    if (!LogWritten && !IsProtectedFile(project.Log().string())) project.Remove(project.Log());
    if (removed.empty()) return;
    std::string list;
    for (const std::string& r : removed)
        list += (list.empty() ? "" : ", ") + r;
    const std::string line = "The earlier results of this project were removed: " + list + ".";
    NoteInProjectLog(InputFileName, line, LogWritten);
}

void TKMainFormCore::NoteKeptResults(const std::string& InputFileName, const std::vector<TKEarlierFile>& Existing)
{
    std::string list;
    for (const TKEarlierFile& file : Existing) {
        std::error_code ec;
        if (fs::exists(file.Name, ec) && fs::last_write_time(file.Name, ec) == file.Time)
            list += (list.empty() ? "" : ", ") + fs::path(file.Name).filename().string();
    }
    if (list.empty()) return;
    const std::string line = "The earlier results of this project were kept: " + list + ".";
    NoteInProjectLog(InputFileName, line, LogWritten);
}

void TKMainFormCore::FlushBatchFailures()
{
    std::vector<TPendingFailure> pending;
    pending.swap(pendingFailures_);
    for (const TPendingFailure& f : pending) {
        std::string line = f.Line;
        if (!f.InputFileName.empty()) {
            std::string cause;
            try {
                cause = TKLogFile::FirstError(TKProjectFiles(f.InputFileName).Log().string());
            } catch (const EFileNameError&) {
            }
            if (!cause.empty()) line = "Failed: " + BatchLog.Relative(f.InputFileName) + ": " + cause;
        }
        ui_.ReportBatchFailure(line);
    }
}

void TKMainFormCore::ProcessBatchFile(const std::string& FileName)
{
    std::error_code ec;
    const std::string fullName = fs::absolute(FileName, ec).string();
    // The results that stand beside the project now: a failure below removes them. A file that
    // is no project (a report, a log, another program's file) has none: its failure removes
    // nothing.
    std::vector<TKEarlierFile> earlier;
    if (IsProjectFile(fullName))
        for (const std::string& name : ResultFilesOf(fullName))
            if (IsFile(name)) earlier.push_back({name, fs::last_write_time(name, ec)});
    const std::size_t failuresBefore = pendingFailures_.size();
    CalculationAborted = false;
    EarlierResultsKept = false;
    bool opened = false;
    try {
        opened = OpenProject(FileName);
    } catch (const std::exception& e) {
        // A file that cannot even be opened is a read failure of this file; the run goes on.
        ReportReadProblem(fullName, false, std::string(), e.what());
        ClearProjectData();
        ProjectOpen = false;
        Globals().ClearInputFileName();
    }
    if (opened) {
        try {
            // Every batch road calculates the projects as they stand, without saving them.
            Calculate();
            // An interrupted calculation left the earlier results: their report is not made again.
            if (ReportExportKind != 0 && !CalculationExportsReport() && !CalculationAborted && IsReportAvailable())
                ExportReport(ReportExportKind);
        } catch (const std::exception& e) {
            // Beyond the table of exit codes: an exception that ends a file's calculation or export is a
            // failed calculation, so the exit code says so.
            ExitCode = kExitCalculationFailed;
            const std::size_t before = pendingFailures_.size();
            if (AppendErrorToLogFile(Globals().GetLogFileName(), e.what()) && pendingFailures_.size() > before) {
                // Standard error names the whole cause (a report's "OutputFile Write Error" and
                // the system's reason on the lines after it), not its first line only.
                std::string cause;
                for (const std::string& line : SplitMessageLines(e.what()))
                    if (!Trim(line).empty()) cause += (cause.empty() ? "" : ": ") + Trim(line);
                pendingFailures_.back() = {"Failed: " + BatchLog.Relative(fullName) + ": " +
                                               TKBatchLog::EscapeControls(cause),
                                           std::string()};
            }
        }
        // A batch run has no pages and asks nothing: its close is not refused. Were it refused,
        // the project goes all the same, so that the next file opens.
        if (!CloseProject()) {
            ClearProjectData();
            ProjectOpen = false;
            Globals().ClearInputFileName();
        }
    }
    // Stopped, or failed on writing: the earlier results are those of the same input.
    if (CalculationAborted || EarlierResultsKept)
        NoteKeptResults(fullName, earlier);
    else if (pendingFailures_.size() > failuresBefore)
        RemoveEarlierResults(fullName, earlier);
}

void TKMainFormCore::ExportReport(std::uint8_t)
{
}

void TKMainFormCore::SaveBatchLog()
{
    if (BatchLog.Empty() || BatchLogFileName.empty()) return;
    try {
        BatchLog.SaveToFile(BatchLogFileName);
        batchLogError_.clear();
    } catch (const std::exception& e) {
        // Said once, however often the log is written after each file.
        if (batchLogError_ != e.what()) ui_.ShowError(e.what());
        batchLogError_ = e.what();
    }
}

bool TKMainFormCore::AppendErrorToLogFile(const std::string& LogFile, const std::string& Msg)
{
    try {
        // The log of an earlier run is replaced, this run's own is added to.
        if (LogWritten && IsFile(LogFile))
            TKLogFile::AppendLine(LogFile, Msg);
        else
            TKLogFile::WriteLogFile(LogFile, Msg, std::string(), false, false);
        LogWritten = true;
        LogBatchFailure();
        return true;
    } catch (const ELogFileWriteError&) {
        const std::size_t before = pendingFailures_.size();
        LogBatchFailure();
        // One failure line for the user: the batch log's lines below belong to it.
        const auto saved = BatchLog.OnFailure;
        BatchLog.OnFailure = nullptr;
        BatchLog.Add("Could not write the following error to " + fs::path(LogFile).filename().string() + ":");
        for (const std::string& line : SplitMessageLines(Msg))
            BatchLog.Add(line);
        BatchLog.OnFailure = saved;
        if (pendingFailures_.size() > before)
            pendingFailures_.back() = {"Could not write the following error to " + fs::path(LogFile).filename().string() +
                                           ": " + Msg,
                                       std::string()};
        return false;
    }
}

void TKMainFormCore::ShowLastBatchLogLine()
{
    if (progressInUse_ && !BatchLog.Empty()) ui_.AddBatchLogLine(BatchLog.Lines.back());
}

void TKMainFormCore::LogBatchSuccess(bool WithWarnings)
{
    BatchLog.AddSuccess(Globals().InputFileName, WithWarnings);
    ShowLastBatchLogLine();
}

void TKMainFormCore::LogBatchFailure()
{
    BatchLog.AddFailure(Globals().InputFileName);
    ShowLastBatchLogLine();
}

void TKMainFormCore::LogBatchFileFailure(const std::string& FileName, bool WithLog)
{
    BatchLog.AddFileFailure(FileName, WithLog);
    ShowLastBatchLogLine();
}

void TKMainFormCore::LogBatchAborted()
{
    BatchLog.AddAborted();
    ShowLastBatchLogLine();
}

void TKMainFormCore::LogNoBatchFiles(const std::string& Folder, const std::string& FileSpec)
{
    BatchLog.Add(FormatPoint(UIText(SKNoBatchFiles), {TKBatchLog::EscapeName(Folder), TKBatchLog::EscapeName(FileSpec)}));
    ShowLastBatchLogLine();
}

bool TKMainFormCore::HandleCalculationAbortCheck()
{
    ui_.ProcessEvents();
    if (ui_.IsBatchAbortRequested()) BatchAbort = true;
    return BatchAbort;
}

void TKMainFormCore::SetCalculationProgress(double Fraction)
{
    if (progressInUse_) ui_.SetBatchCalculationProgress(Fraction);
    ui_.ProcessEvents();
}
