// The product's part of the main window core: the one project root, reading and writing the
// ".pli" file, the companion files of Save As, the excavation-level rule of opened files, the
// model change, the calculation run (PLMainFormRun.cpp) and the availability rules of the
// menus and result nodes (PLMenuState.h). The main window of the program and the batch run use
// this same object; it shows nothing itself (TKUserInterface).
//
//   TKBatchUserInterface ui(std::cerr);
//   TPLMainFormCore core(ui);
//   core.ParseCommandLine(TKCommandLine::FromMain(argc, argv));
//   core.RunBatchMode();
//   return core.ExitCode;
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKMainFormCore.h"
#include "PLFoundationModel.h"

class TPLGlobals;

// The project writer failed; the message is the writer's.
PYLORA_EXCEPTION(EInOutError, Exception);

// What one calculation run ended with (for the window and the tests).
struct TPLRunOutcome {
    bool Refused = false;          // saving before the run failed: nothing was calculated
    bool ValidationFailed = false; // the project's own checks failed: the log holds them
    bool Failed = false;           // validation, kernel error or abort
    bool Aborted = false;
    std::vector<std::string> Warnings; // kernel warning texts, validation first
    std::string ErrorText;             // what the log received as errors
};

class TPLMainFormCore : public TKMainFormCore {
public:
    explicit TPLMainFormCore(TKUserInterface& UI);
    ~TPLMainFormCore() override;

    // The open project; null while none is open.
    TPLGlobals* Project() const { return project_.get(); }

    // ---- Project files ----
    bool ResetProject() override;
    void ClearProjectData() override;
    void ResetProjectSettings() override;
    bool ReadInputFile() override;
    bool ReadSettingsFile() override;
    bool WriteInputFile() override;
    bool WriteInputFileTo(TKTextWriter& F) override;
    void WriteSettingsToIni(TKIniFile& Ini) override;
    void OpenProjectFile(const std::string& FileName) override;
    // ".cpt" (a CPT file, imported into a new project) and ".plr" (the intermediate results,
    // whose project beside them is taken as a new one).
    bool ImportsWithoutVersionBlock(const std::string& FileName) const override;
    bool QuerySaveProject() override;
    bool FileNew() override;
    // Save As, then the results, output, intermediate results, log, pile-type and pile-grid files
    // of the old name are copied to the new name (each only when it exists).
    bool SaveProjectFileAs(const std::string& NewName = std::string()) override;
    bool IsProjectModified() override;

    // Title 3 of the project settings: the product name, a blank and the input file's name
    // without folder and extension.
    void SetTitle3();
    // After a successful read: every profile gets one excavation level when they differ (in a
    // batch run the first profile's, said in the log, otherwise the one ChooseExcavationLevel
    // returns); the project counts as changed.
    void SelectExcavationLevel();
    void AfterProjectRead() override;
    void AfterCompanionsCopied(const TKProjectFiles& From, const TKProjectFiles& To) override;
    // The window's "Select Excavation Level" dialog: the chosen level, or nothing.
    virtual std::optional<double> ChooseExcavationLevel(const std::vector<double>& Levels);
    // The model choice changed on the project root.
    void ModelChanged(TPLModel NewModel, TPLModel OldModel, bool AdaptMaterials);

    // ---- The calculation run (PLMainFormRun.cpp) ----
    void Calculate() override;
    void RunBatch(const std::string& Arg) override;
    // The whole run of one calculation request: save (interactive), validate, calculate, log.
    TPLRunOutcome RunCalculation();
    // Old results deleted (desktop), dump header and echo, kernel Load/Validate/Run, warnings,
    // errors to the log, end marker, the batch report, and the results committed as one set.
    // The one road of every calculation. Every file it writes is named from Input, the project's
    // input file as the run took it.
    void CalculateProject(TPLRunOutcome& Outcome, const std::string& Input);
    // Deletes the output file, the intermediate results (base + ".plr") and the results dump.
    void DeleteResultFiles();
    // The kernel's abort query: the batch progress window's or the wait dialog's cancel flag.
    bool CalcAbortQuery();
    // The kernel's progress (0..100 of its own work) shown within the span of the run's bar that
    // the kernel's phase holds (SetRunPhase).
    void CalcProgress(int Percent);
    // The steps of one run on the progress bar, each a span of it, in the order they come: the
    // input echo, building and loading the kernel document, the kernel's validation, its
    // calculation, reading its answer, and the results taking their place. The bar starts each
    // step at its span's beginning; the kernel's own progress moves it within the span.
    enum class TRunPhase { Echo, Load, Validate, Calculate, Answer, Commit, Done };
    void SetRunPhase(TRunPhase Phase);
    // The part of the bar (0..100) where Phase begins.
    static int RunPhaseStart(TRunPhase Phase);
    void ReportCalculationWarning(const std::string& Text);
    // The window selects the project tree's "Calculation" node (interactive Calculate).
    virtual void SelectCalculationNode() {}
    // After an interactive run without a log: the window opens the design results or the report.
    virtual void ShowRunResults() {}
    // Told once the wait window has gone after ShowRunResults.
    virtual void RunResultsShown() {}

    // ---- Reports and results ----
    bool IsReportAvailable() override;
    // A batch run's report is written and committed with its results (CommitRunResults): the
    // framework's export after the calculation is not used.
    bool CalculationExportsReport() const override { return true; }
    // The results dump exists, was written by this program version and ends with its end marker
    // (a run that stopped half-way leaves the head of the dump without results).
    bool AreResultsAvailable();
    bool IsResultFileVersionCurrent() override;
    // "The results are not current and cannot be used. Please recalculate this project."
    void ShowResultsNotCurrent();

    bool CalculationFailed = false;
    bool CalculationWarnings = false;
    // The kernel library; empty: the program folder's.
    std::string KernelLibraryPath;

    // The kernel library's line of the externals version block, read from the library this
    // program loads (once for each library path) before a project or its input echo is written.
    void NoteKernelVersion();

private:
    std::string removedReportsNote_; // the desktop run's word on the earlier reports it removed
    void ShowRunProgress(int Percent);
    // A turn for the desktop's wait window in the program's own long steps of a run (the
    // project's validation, the input echo, the dump's end marker, the results' commit):
    // EKCalculationAbort when the user pressed Cancel. Nothing in a batch run.
    void RunTurn();
    // A run the user stopped: logged as a failed run is, the stop shown on the desktop.
    void NoteRunAborted(TPLRunOutcome& Outcome, const std::string& LogFile, const std::string& Text);
    TRunPhase runPhase_ = TRunPhase::Done;
    void CreateProjectRoot();
    // A ".cpt" file read as a project: its CPTs imported into the fresh project root; False with
    // the reasons in Error when none could be.
    bool ImportCPTFileAsProject(const std::string& FileName, std::string& Error);
    // The run's files under RunBase (its dump, the kernel's intermediate results and, in a batch
    // run that exports one, the report made of that dump) replace the project's results as one
    // set: all of them or none, the earlier files without successor removed after.
    void CommitRunResults(const std::string& Input);

    std::unique_ptr<TPLGlobals> project_;
    std::string versionedKernel_;
    bool batchForAbort_ = false;
};

// True when the file FileName exists and its last non-empty line is "[END OF DUMPFILE]": only a
// dump whose run went to the end holds results.
bool IsDumpFileComplete(const std::string& FileName);

// True when the results dump FileName exists, is not empty and one of its lines is exactly
// "[PRELIMINARY DESIGN RESULTS]" or "[VERIFICATION DESIGN RESULTS]".
bool HasDesignResults(const std::string& FileName);
// Copy, just made of the dump From (whose bytes are unchanged since HasDesignResults last read
// it), has the same answer: it is not read again.
void NoteDesignResultsCopy(const std::string& From, const std::string& Copy);
