// The calculation run of the main window core: the one road of every calculation request, from
// the menu, the calculation page or a batch run, through the kernel binding and back.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <functional>
#include <system_error>

#include "MKCalculation.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKLockedTempFiles.h"
#include "MKLogFile.h"
#include "MKProjectFiles.h"
#include "MKProgramWork.h"
#include "MKProjectLock.h"
#include "MKTempFiles.h"
#include "MKTextFile.h"
#include "MKUserInterface.h"
#include "MPLDumpFile.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLCalculationPageRules.h"
#include "PLCalculationType.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProjectValidation.h"
#include "PLReportExport.h"

namespace fs = std::filesystem;

namespace {

bool FileExists(const std::string& Name)
{
    std::error_code ec;
    return !Name.empty() && fs::is_regular_file(Name, ec);
}

// Shows the wait dialog (UI given) until the run leaves or Reset, also on an exception.
class TWaitScope {
public:
    explicit TWaitScope(TKUserInterface* UI) : ui_(UI)
    {
        if (ui_) ui_->BeginWait("Calculating, please wait");
    }
    ~TWaitScope() { Reset(); }
    void Reset()
    {
        if (ui_) ui_->EndWait();
        ui_ = nullptr;
    }
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;

private:
    TKUserInterface* ui_;
};

// Removes the run's own files when the run leaves before they were renamed into place, and at its
// start what a killed run left under their names (their temporary files too: the run holds the
// project's lock, so no other writer of them runs).
class TRunFilesScope {
public:
    explicit TRunFilesScope(const TKProjectFiles& Project) : project_(Project) { RemoveRunFiles(project_); }
    ~TRunFilesScope() { RemoveRunFiles(project_); }
    TRunFilesScope(const TRunFilesScope&) = delete;
    TRunFilesScope& operator=(const TRunFilesScope&) = delete;

private:
    const TKProjectFiles& project_;
};

// Whether a failure of the kernel binding is one of writing the results: the binding's own, or
// the kernel's report of a file system without room (which names the system's reason).
bool IsResultsWriteFailure(const EPLFoundationCalcDllWrapper& E)
{
    if (dynamic_cast<const EPLResultsNotWritten*>(&E)) return true;
    const std::string text = E.what();
    for (const int err : {ENOSPC, EDQUOT})
        if (text.find(std::system_category().message(err)) != std::string::npos) return true;
    return false;
}

} // namespace

void TPLMainFormCore::Calculate()
{
    TKMainFormCore::Calculate();
    if (IsBatchProcessing())
        RunCalculation();
    else
        SelectCalculationNode();
}

void TPLMainFormCore::RunBatch(const std::string& Arg)
{
    batchForAbort_ = IsBatchProcessing();
    TKMainFormCore::RunBatch(Arg);
}

void TPLMainFormCore::DeleteResultFiles()
{
    TKGlobals& g = Globals();
    if (g.InputFileName.empty()) return;
    // Every report goes with the results it was made of, of either kind, whichever run exported
    // it: no earlier report stands beside a project whose results are gone.
    TKProjectFiles(g.InputFileName).RemoveResults();
}

void TPLMainFormCore::RunTurn()
{
    if (IsBatchProcessing() || !UI().IsWaitShown()) return;
    UI().ProcessEvents();
    if (UI().IsWaitCancelled()) throw EKCalculationAbort();
}

void TPLMainFormCore::NoteRunAborted(TPLRunOutcome& Outcome, const std::string& LogFile,
                                     const std::string& Text)
{
    Outcome.Aborted = true;
    Outcome.Failed = true;
    Outcome.ErrorText = Text;
    try {
        TKLogFile::WriteLogFile(LogFile, Text, std::string(), false, false);
        LogWritten = true;
    } catch (const ELogFileWriteError& e) {
        BatchLog.Add(e.what());
    }
    if (IsBatchProcessing()) {
        // Stopped by the user (not a kernel that gave up by itself): the earlier results stay.
        if (BatchAbort) CalculationAborted = true;
        CalculationFailed = true;
        ExitCode = kExitCalculationFailed;
    } else {
        UI().ShowError(Text);
    }
}

bool TPLMainFormCore::CalcAbortQuery()
{
    if (batchForAbort_) return HandleCalculationAbortCheck();
    if (UI().IsWaitShown()) {
        UI().ProcessEvents();
        return UI().IsWaitCancelled();
    }
    return false;
}

int TPLMainFormCore::RunPhaseStart(TRunPhase Phase)
{
    // The shares of the steps in a run of the largest project the program accepts (350 CPTs of
    // 25,000 rows, all selected: 68 s on a loaded machine): the echo 5 s, the kernel document
    // 17 s, the validation 17 s and the kernel's answer 24 s (each carries the whole input back),
    // the calculation 4 s. The echo and the documents grow with the measured rows, which is
    // where a large project's time goes.
    switch (Phase) {
    case TRunPhase::Echo:
        return 0;
    case TRunPhase::Load:
        return 7;
    case TRunPhase::Validate:
        return 33;
    case TRunPhase::Calculate:
        return 58;
    case TRunPhase::Answer:
        return 65;
    case TRunPhase::Commit:
        return 98;
    case TRunPhase::Done:
        break;
    }
    return 100;
}

void TPLMainFormCore::SetRunPhase(TRunPhase Phase)
{
    runPhase_ = Phase;
    if (UI().IsWaitShown()) {
        switch (Phase) {
        case TRunPhase::Echo: UI().SetWaitText("Writing the input"); break;
        case TRunPhase::Load: UI().SetWaitText("Preparing the calculation"); break;
        case TRunPhase::Validate: UI().SetWaitText("Checking the input"); break;
        case TRunPhase::Calculate: UI().SetWaitText("Calculating"); break;
        case TRunPhase::Answer: UI().SetWaitText("Reading the calculation's answer"); break;
        case TRunPhase::Commit: UI().SetWaitText("Storing the results"); break;
        case TRunPhase::Done: break;
        }
    }
    ShowRunProgress(RunPhaseStart(Phase));
}

void TPLMainFormCore::CalcProgress(int Percent)
{
    // The kernel speaks of its own work; outside its calculation (validation, its answer) the
    // bar stays where the step began.
    if (runPhase_ != TRunPhase::Calculate) return;
    const int start = RunPhaseStart(TRunPhase::Calculate);
    const int end = RunPhaseStart(TRunPhase::Answer);
    ShowRunProgress(start + (end - start) * std::clamp(Percent, 0, 100) / 100);
}

void TPLMainFormCore::ShowRunProgress(int Percent)
{
    // The desktop's wait window, or the batch's progress window.
    if (UI().IsWaitShown()) UI().SetWaitProgress(Percent);
    if (UI().IsBatchProgressShown()) SetCalculationProgress(Percent * 0.01);
}

void TPLMainFormCore::ReportCalculationWarning(const std::string& Text)
{
    if (IsBatchProcessing())
        CalculationWarnings = true;
    else
        UI().ShowWarning(Text);
}

TPLRunOutcome TPLMainFormCore::RunCalculation()
{
    TPLRunOutcome outcome;
    if (!project_) return outcome;
    const bool batch = IsBatchProcessing();
    // The desktop's run owns the program until its results are shown: no command but its Cancel
    // runs meanwhile, and a second Start (of this project or another) is refused without a word.
    // A batch run is the program's work already.
    std::optional<TKProgramWork> work;
    if (!batch) {
        work.emplace(TKWorkKind::Calculation, Globals().InputFileName);
        if (work->Refused()) {
            outcome.Refused = true;
            return outcome;
        }
    }
    CalculationFailed = false;
    CalculationAborted = false;
    CalculationWarnings = false;
    CloseResultWindows();
    if (!batch && !PrepareCalculation()) {
        UI().ShowError("No calculation may be performed because files were not saved!");
        outcome.Refused = true;
        UpdateMenuState();
        UpdateCaption();
        return outcome;
    }
    // Saving may have given an untitled project its name: the run's files are the new name's. They
    // are named once, here, from the project as the run takes it; nothing the run writes is named
    // from the globals later.
    const std::string input = Globals().InputFileName;
    const std::string logFile = Globals().GetLogFileName();
    // One run per project: a batch run holds the project's lock already; the desktop takes it
    // here, and a project another run calculates now is not calculated.
    TKProjectLock lock;
    if (!batch && !Globals().InputFileName.empty() &&
        !lock.Acquire(Globals().InputFileName, TKLockPurpose::Calculation, static_cast<TKMainFormCore*>(this))) {
        UI().ShowError(lock.BusyMessage());
        outcome.Refused = true;
        UpdateMenuState();
        UpdateCaption();
        return outcome;
    }
    // Another input in the folder whose results would be this one's: no run (a batch run has
    // refused the project before it opened it).
    if (!batch && !Globals().InputFileName.empty()) {
        if (const std::string clash = ResultsClash(Globals().InputFileName); !clash.empty()) {
            UI().ShowError(clash);
            outcome.Refused = true;
            UpdateMenuState();
            UpdateCaption();
            return outcome;
        }
    }
    // Results the user protected are neither deleted nor replaced: no run.
    if (!batch) {
        const std::vector<std::string> locked = ProtectedFiles(Globals().InputFileName, false);
        if (!locked.empty()) {
            UI().ShowError(ProtectedFilesMessage(locked));
            outcome.Refused = true;
            UpdateMenuState();
            UpdateCaption();
            return outcome;
        }
    }
    // The wait window shows from the run's start (writing the input echo of a large project takes
    // a while before the kernel starts) until its results are shown.
    TWaitScope wait(batch ? nullptr : &UI());
    if (!batch) UI().SetWaitText("Checking the project");
    // The calculation control holds copies of the selected profiles: they take the profiles as
    // they are now, whichever editor changed them, so that what is validated and calculated is
    // the project the user sees and saves.
    std::string messages;
    bool valid = false;
    try {
        RunTurn();
        project_->SyncCalcControlProfiles();
        RunTurn();
        valid = ValidateProject(*project_, std::string(), messages);
        RunTurn();
    } catch (const EKCalculationAbort& e) {
        NoteRunAborted(outcome, logFile, e.what());
    }
    if (outcome.Aborted) {
        CalculationFailed = true;
    } else if (!valid) {
        outcome.ValidationFailed = true;
        outcome.Failed = true;
        outcome.ErrorText = messages;
        CalculationFailed = true;
        try {
            TKLogFile::WriteLogFile(logFile, messages, std::string(), false, false);
            LogWritten = true;
        } catch (const ELogFileWriteError& e) {
            BatchLog.Add(e.what());
        }
        // A project that cannot be calculated is a failed calculation of the batch.
        if (batch) ExitCode = kExitCalculationFailed;
    } else {
        // A Start of a preliminary design of piles that runs takes away the kernel's test file of
        // an earlier one; a Start that is refused leaves it.
        if (!batch && project_->MainCalculationType == ctPreliminaryDesign && project_->FoundationModel &&
            IsPileModel(project_->FoundationModel->GetModel()))
            DeleteStaleTestKof(input);
        try {
            CalculateProject(outcome, input);
        } catch (...) {
            // A run that did not end (the kernel library missing, Load refused, results that
            // could not be written) committed nothing: its own files go with the run. The
            // desktop's earlier results go now, as the input may have changed; a batch run's
            // stay, as they are the results of the same input.
            if (batch)
                EarlierResultsKept = true;
            else
                DeleteResultFiles();
            throw;
        }
        CalculationFailed = outcome.Failed;
    }
    UpdateMenuState();
    UpdateCaption();
    if (batch) {
        UI().ProcessEvents();
        if (CalculationFailed) {
            // A run the user stopped leaves the earlier results of this same input as they were;
            // a run that failed on its input takes them away, so that none looks current.
            if (!CalculationAborted && !EarlierResultsKept) DeleteResultFiles();
            LogBatchFailure();
        } else {
            // The run's log took its place with its results (CommitRunResults).
            LogBatchSuccess(FileExists(logFile));
        }
    } else if (outcome.Failed) {
        // The project's log says why; the earlier results went, as the input may have changed.
        wait.Reset();
        DeleteResultFiles();
        UI().ShowLog({}, logFile, std::string());
    } else {
        if (!removedReportsNote_.empty()) UI().ShowInformation(removedReportsNote_);
        // Reading the results for their window is part of the run: the wait window stays.
        UI().SetWaitText("Reading the results");
        ShowRunResults();
        // The wait window goes; the window that shows the results is the active one.
        wait.Reset();
        RunResultsShown();
    }
    removedReportsNote_.clear();
    return outcome;
}

void TPLMainFormCore::CalculateProject(TPLRunOutcome& Outcome, const std::string& Input)
{
    const bool batch = IsBatchProcessing();
    const TKProjectFiles files(Input);
    const std::string logFile = files.Log().string();
    struct TPhaseEnd {
        TPLMainFormCore& Core;
        ~TPhaseEnd() { Core.runPhase_ = TRunPhase::Done; }
    } phaseEnd{*this};
    SetRunPhase(TRunPhase::Echo);
    // What a killed run left of its results set is finished or undone first (the run holds the
    // project's lock, which every writer of them holds).
    {
        std::vector<fs::path> results = files.Results();
        const fs::path dump = results.front();
        results.erase(results.begin());
        CleanUpTempFiles(dump, results);
    }
    // The results and the log beside the project stand until the new ones are whole: a run
    // stopped or killed half-way keeps them, and the commit of the new set takes them away.
    // The echo names the kernel that calculates it.
    if (!KernelLibraryPath.empty()) SetKernelLibraryPath(KernelLibraryPath);
    NoteKernelVersion();

    // The dump is made whole under the run's own name (the frame, the kernel's sections, the end
    // marker) and takes its place with the other results (CommitRunResults): no other run and no
    // reader meets it half-made.
    const std::string runBase = files.RunBase().string();
    TRunFilesScope runFiles(files);
    // The echo and the end marker of a large project are long writes: the wait window keeps its
    // turns, and a Cancel stops the run there as one in the kernel's steps does. The model's
    // writers take what the writer throws for a fault of their own item and say so: once stopped,
    // every later turn stops again, and whatever reaches the run is the user's stop.
    bool stopped = false;
    TPLDumpFile frame;
    frame.OnWriting = [this, &stopped] {
        try {
            if (!stopped) RunTurn();
        } catch (const EKCalculationAbort&) {
            stopped = true;
        }
        if (stopped) throw EKCalculationAbort();
    };
    // A dump that cannot be written (a full disk) is named as the user knows it, with the cause.
    auto dumpFailed = [&](const std::exception& e) {
        return EInOutError("The results dump " + files.Dump().string() + " could not be written: " + e.what());
    };
    // Writes the dump's frame: false when the user stopped the run meanwhile (noted as stopped).
    auto writeFrame = [&](const std::function<void()>& Write) {
        try {
            Write();
            return true;
        } catch (const std::exception& e) {
            if (!stopped) {
                if (dynamic_cast<const ETextFileWriteError*>(&e)) throw dumpFailed(e);
                throw;
            }
        }
        NoteRunAborted(Outcome, logFile, EKCalculationAbort().what());
        return false;
    };
    const bool echoed = writeFrame([&] {
        frame.FileName = files.RunFile(TKFileRole::Dump).string();
        frame.Open(TKDumpOpenMode::Rewrite);
        frame.FileName = files.Dump().string(); // the header names the dump as it will stand
        frame.WriteHeader();
        frame.WriteInputEcho(*project_);
        frame.Close();
    });
    if (!echoed) return;
    SetRunPhase(TRunPhase::Load);
    UI().ProcessEvents();

    auto fail = [&](const std::string& Text) {
        Outcome.Failed = true;
        Outcome.ErrorText = Text;
        try {
            TKLogFile::WriteLogFile(logFile, Text, std::string(), false, false);
            LogWritten = true;
        } catch (const ELogFileWriteError& e) {
            BatchLog.Add(e.what());
        }
        if (batch) {
            CalculationFailed = true;
            ExitCode = kExitCalculationFailed;
        }
    };
    {
        TPLFoundationCalcDllWrapper dll;
        dll.RegisterCallBacks([this] { return CalcAbortQuery(); }, [this](int Percent) { CalcProgress(Percent); });
        dll.SetInputGlobals(project_.get());
        dll.SetBaseFileName(runBase);
        dll.IsWriteDumpfile = true;
        try {
            dll.Load();
            try {
                SetRunPhase(TRunPhase::Validate);
                dll.Validate();
                if (dll.HasValidationWarnings()) {
                    const std::string text = dll.GetValidationMessagesText();
                    Outcome.Warnings.push_back(text);
                    ReportCalculationWarning(text);
                }
                SetRunPhase(TRunPhase::Calculate);
                dll.Run();
                SetRunPhase(TRunPhase::Answer);
                if (dll.HasCalculationWarnings()) {
                    const std::string text = dll.GetCalculationMessagesText();
                    Outcome.Warnings.push_back(text);
                    ReportCalculationWarning(text);
                }
            } catch (const EKCalculationAbort&) {
                throw;
            } catch (const EPLFoundationCalcDllWrapper& e) {
                try {
                    dll.ReadResults();
                } catch (const std::exception&) {
                }
                // Results that could not be written (a full disk, the binding's or the kernel's
                // own) are no fault of the input: a batch run keeps the earlier ones.
                if (batch && IsResultsWriteFailure(e)) EarlierResultsKept = true;
                fail(dll.GetErrorReport(e.what()));
            }
        } catch (const EKCalculationAbort& e) {
            NoteRunAborted(Outcome, logFile, e.what());
        }
        dll.Destroy();
    }
    UI().ProcessEvents();
    // Stopped: the run's own files go (TRunFilesScope), the earlier results stay; the run's dump
    // gets no end marker, as it is never used.
    if (Outcome.Aborted) return;
    frame.FileName = files.RunFile(TKFileRole::Dump).string();
    if (!writeFrame([&] { frame.WriteEndMarker(); })) return;
    // A run that failed on its input commits nothing; the batch removes the earlier results.
    if (Outcome.Failed) return;
    SetRunPhase(TRunPhase::Commit);
    // The last Cancel: nothing is replaced yet.
    try {
        RunTurn();
    } catch (const EKCalculationAbort& e) {
        NoteRunAborted(Outcome, logFile, e.what());
        return;
    }
    CommitRunResults(Input);
    // The results windows that open now need not read the echo back to know them current.
    NoteResultsOfCurrentInput();
    SetRunPhase(TRunPhase::Done);
}

void TPLMainFormCore::CommitRunResults(const std::string& Input)
{
    const bool batch = IsBatchProcessing();
    // Every name below is the owner's, by role: the project's file and the run's own one.
    const TKProjectFiles files(Input);
    // The report a batch run exports is made of the run's own dump, whole under the run's name,
    // before anything is replaced.
    std::string report, runReport;
    if (batch && (ReportExportKind == 1 || ReportExportKind == 2)) {
        const TKFileRole role = ReportExportKind == 1 ? TKFileRole::ReportText : TKFileRole::ReportPdf;
        report = files.Of(role).string();
        runReport = files.RunFile(role).string();
        try {
            ExportProjectReport(
                Input, ReportExportKind, [this] { return HandleCalculationAbortCheck(); }, runReport,
                files.RunFile(TKFileRole::Dump).string());
        } catch (const EKCalculationAbort&) {
            // Stopped by the user: the earlier results stay.
            if (BatchAbort) CalculationAborted = true;
            throw;
        } catch (const std::exception& e) {
            // The cause names the report as the user knows it, not the run's hidden name.
            std::string text = e.what();
            for (const std::string& hidden : {runReport, fs::path(runReport).filename().string()})
                for (std::size_t at = text.find(hidden); at != std::string::npos; at = text.find(hidden, at))
                    text.replace(at, hidden.size(), hidden.find('/') == std::string::npos
                                                         ? fs::path(report).filename().string()
                                                         : report);
            throw EInOutError(text);
        }
    }
    // The results are one set with the dump as its main file: the new files take their names
    // together, and every earlier file the run has no successor for goes after them (an earlier
    // output, a report of either kind or a log beside a newer dump would look current). A kill at
    // any step leaves the earlier set or the new one once the next run has cleaned up.
    std::vector<fs::path> members = files.Results();
    // A batch run calculates the input as it stands: a report of the other kind made since the
    // input was last written is one of these same results and stays. The desktop's may have been
    // made of other input.
    if (batch) {
        std::error_code ec;
        const auto input = fs::last_write_time(Input, ec);
        std::erase_if(members, [&](const fs::path& f) {
            if (f.string() == report || (f != files.TextReport() && f != files.PdfReport())) return false;
            std::error_code fec;
            return !ec && fs::is_regular_file(fs::symlink_status(f, fec)) && fs::last_write_time(f, fec) >= input &&
                   !fec;
        });
    }
    // The desktop says which reports of the earlier results went with them, and why: one the
    // user exported under the project's name is gone after this run.
    std::vector<std::string> removedReports;
    if (!batch)
        for (const fs::path& f : {files.TextReport(), files.PdfReport()})
            if (FileExists(f.string())) removedReports.push_back(f.filename().string());
    try {
        TKFileSet set(members);
        set.RemoveUnwritten();
        // The dump's end marker and the report were written and synced by this process; the
        // output and the intermediate results are the kernel's, synced here.
        set.AdoptFile(files.Dump(), files.RunFile(TKFileRole::Dump).string(), true);
        for (const TKFileRole role : {TKFileRole::Output, TKFileRole::Intermediate})
            if (FileExists(files.RunFile(role).string()))
                set.AdoptFile(files.Of(role), files.RunFile(role).string());
        if (!report.empty()) set.AdoptFile(report, runReport, true);
        // A batch run's log is the set's: written here, it takes its place with the results.
        if (batch) {
            try {
                TKLogFile::WriteLogFile(files.Log().string(), std::string(), ReadMessages,
                                        CalculationWarnings || HasReportWarnings, HasReportErrors);
            } catch (const ELogFileWriteError& e) {
                BatchLog.Add(e.what());
            }
        }
        set.Commit();
    } catch (const ETextFileWriteError& e) {
        throw EInOutError("The results of " + fs::path(Input).filename().string() +
                          " could not be written: " + e.what());
    }
    std::erase_if(removedReports, [&](const std::string& name) { return FileExists((files.Base().parent_path() / name).string()); });
    if (!removedReports.empty()) {
        std::string list;
        for (const std::string& name : removedReports)
            list += (list.empty() ? "" : " and ") + name;
        const bool one = removedReports.size() == 1;
        removedReportsNote_ = (one ? "The report " + list + " was removed: it was" : "The reports " + list +
                                                                                        " were removed: they were") +
                              " made of the earlier results of this project, which this calculation replaced. "
                              "Export the report again to keep one of the new results.";
    }
}

bool TPLMainFormCore::IsReportAvailable()
{
    return IsDumpFileComplete(GetResultsFileName());
}
