// The framework's MDI main window: the project file commands (New, Open, Save, Save As, Close),
// recent files, the Window menu, printing, export and report commands, project properties,
// the batch runs, dropped files and the deferred start-up. The product main window derives
// from it; the project logic is the shell core's (TKMainFormCore, MKMainFormCore.h), which this
// window owns and which reaches the user through real dialogs (TKDialogUserInterface).
//
//   TKCommandLine cl = TKCommandLine::FromMain(argc, argv);
//   auto* form = new TKMainForm(cl, TKMainForm::MakeCore<TPLMainFormCore>());
//   form->show();                          // hidden in batch mode
//   return app.exec();
//
// The constructor is FormCreate: it parses the command line, runs the prerequisite check,
// reads the program settings, loads the recent files, applies the view options, registers the
// companion extensions and posts the start-up event (WM_USER + 100, QEvent::User + 100). A
// descendant's constructor runs after it, as its own FormCreate; the virtual operations that
// the window calls later (everything from WMStartup on) reach the descendant.
//
// Events of the window: kWMStartupEvent (WM_USER + 100, 1124): WMStartup, the single-instance
// guard, at a first start the agreement (when the window is shown), company data, the settings
// warning, the build-stage notice, then the batch run or the start-up project;
// TKCustomMainForm::kAfterShowEvent (WM_USER + 102): AfterShow, the agreement (when the start-up
// has not asked it) and "Status.rtf", after the start-up has run.
// Files dropped on the window arrive in WMDropFiles.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKCommandLine.h"
#include "MKCustomMainForm.h"
#include "MKHeading.h"
#include "MKMainFormCore.h"
#include "MKReportPreparation.h"

class QMdiArea;
class QMdiSubWindow;
class TKChildActivationGate;
class TKDialogUserInterface;
class TKDumpFileForm;
class TKForm;
class TKLogMessagesForm;
class TKReportForm;
class TKViewInputFileForm;
class TKProgressDlg;
class TKReportDumpFile;
class TKStatusDlg;
class TKUserInterfaceScope;

class TKMainForm : public TKCustomMainForm {
public:
    static constexpr int kWMStartupEvent = 1000 + 100; // WM_USER + 100 (1124): WMStartup

    // Makes the window's core; Form and UI outlive it.
    using TCoreFactory = std::function<std::unique_ptr<TKMainFormCore>(TKMainForm& Form, TKUserInterface& UI)>;
    // A factory of Core (a TKMainFormCore or descendant taking the user interface) whose window
    // hooks reach this window.
    template <class Core>
    static TCoreFactory MakeCore();

    explicit TKMainForm(const TKCommandLine& CommandLine, const TCoreFactory& Factory = {}, QWidget* parent = nullptr);
    ~TKMainForm() override;

    TKMainFormCore& Core() const { return *core_; }
    TKDialogUserInterface& DialogUI() const { return *ui_; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    bool IsBatchProcessing() const { return core_->IsBatchProcessing(); }

    // ---- Components (besides those of TKCustomMainForm) ---------------------------------------
    QAction* NewButton = nullptr;
    QAction* OpenButton = nullptr;
    QAction* SaveButton = nullptr;
    QAction* PrintWindowButton = nullptr;
    QAction* PreviewWindowButton = nullptr;
    QAction* PropertiesButton = nullptr;
    QAction* FileNewItem = nullptr;
    QAction* FileOpenItem = nullptr;
    QAction* FileSaveItem = nullptr;
    QAction* FileSaveAsItem = nullptr;
    QAction* FileCloseItem = nullptr;
    QAction* FileCopyActiveWindowToClipboardItem = nullptr;
    QAction* FileExportItem = nullptr;
    QAction* FileExportReportItem = nullptr;
    QAction* FilePageSetupItem = nullptr;
    QAction* FilePrintSetupItem = nullptr; // hidden
    QAction* FilePreviewActiveWindowItem = nullptr;
    QAction* FilePrintActiveWindowItem = nullptr;
    QAction* FilePrintPreviewReportItem = nullptr;
    QAction* FilePrintReportItem = nullptr;
    QAction* FileMRUItems[kRecentFileCount] = {};
    QAction* FileMRUseparator = nullptr;
    QMenu* ProjectMenu = nullptr;
    QAction* ProjectPropertiesItem = nullptr;
    QAction* ProjectViewInputFileItem = nullptr;
    QMenu* WindowMenu = nullptr;
    QAction* WindowTileItem = nullptr;
    QAction* WindowCascadeItem = nullptr;
    QAction* WindowArrangeItem = nullptr;
    QAction* WindowMenuSeparator = nullptr;
    QAction* WindowItems[9] = {};
    QAction* HelpLogMessagesItem = nullptr;
    // Ctrl+Tab and Ctrl+Shift+Tab: the next and the previous child window.
    QAction* WindowNextItem = nullptr;
    QAction* WindowPreviousItem = nullptr;
    // Where a product puts its own menus: before the Window menu.
    QAction* WindowMenuAction() const;

    // The heading lines of stored files (the product name first).
    TKHeading Heading;
    // The build-stage text of the version label ('' for a released version).
    std::string BuildStageText;

    // ---- Child windows -----------------------------------------------------------------------
    // Adds Form as an MDI child (the area owns it) and shows it.
    QMdiSubWindow* AddChildWindow(TKForm* Form);
    // A child window closes with Ctrl+F4 alone, whatever close keys the platform gave it (Ctrl+W
    // among them on every platform, Ctrl+W alone on some): Ctrl+W is the main window's.
    static void SetChildWindowCloseKeys(QMdiSubWindow* Sub);
    // Whether the child window holds the page on view, which is asked before another child window
    // comes forward (MKChildActivationGate.h); the framework's windows hold none.
    virtual bool ChildHoldsPage(QMdiSubWindow* Child) const;
    // The active child window's form; null without one or when it is no TKForm.
    TKForm* ActiveChildForm() const;
    std::vector<TKForm*> ChildForms() const;

    // ---- Start-up and shutdown ---------------------------------------------------------------
    void WMStartup();
    bool CheckSingleInstance();
    // The agreement, asked once a run while it is not accepted; false when the program ends.
    bool ConfirmAgreement();
    virtual bool ConfirmSecondInstance();
    // True when another interactive instance of the program runs for this user.
    virtual bool IsAnotherInstanceRunning();
    virtual void LoadCompanyData();
    void ShowBuildStageNotice();
    void UpdateVersionLabel();
    virtual void OpenStartupProject();
    // The examples folder's tutorial project ('' when none).
    virtual std::string FindTutorialProject();
    // The agreement window; true when accepted.
    virtual bool ShowAgreement();
    virtual void ShowProgramStatusText();
    void ApplyWindowSizeLimits();
    // Centres the window (stored width 200 or less) or restores the stored rectangle.
    void PlaceWindow();
    void AfterShow() override;
    void FormShow() override;
    // Ends the program with ExitCode (the application's event loop ends).
    virtual void TerminateApplication(int ExitCode);
    bool IsTerminating() const { return terminating_; }

    // ---- Window-level services ---------------------------------------------------------------
    void ShowHint(const QString& Hint);
    void WindowMenuClick();
    void WindowItemClick(int Tag);
    // Ctrl+Tab (Step 1) and Ctrl+Shift+Tab (-1), once the page let go: the next or the previous
    // child window comes forward. The product steps through a page's own tabs first.
    virtual void StepChildWindow(int Step);
    void WindowTile();
    void WindowCascade();
    void WindowArrange();
    // The files dropped on the window: the first one is opened when it is a companion file.
    void WMDropFiles(const QStringList& Files);
    void LanguageChanged() override;
    // The system colours changed (a palette change of the application): every child window
    // takes them again (ApplySystemColours).
    void WMSysColorChange();
    // One child window takes the system colours: a child deriving TKChildWindowOutput gets its
    // ApplySystemColours; the product adds its graph windows.
    virtual void ApplySystemColours(TKForm& Child);
    void SetLanguageTexts() override;
    void UpdateMenuState() override;
    void ApplyViewOptions() override;

    // ---- Window hooks of the core ------------------------------------------------------------
    virtual void UpdateCaption();
    virtual void UpdateProjectLabels();
    // Every child frame window fills its title block again from the project settings.
    void RefillTitleBlocks();
    // The "Input File" window, when open, reads the input file again.
    virtual void RefreshInputFileView();
    // The one gate of every command that leaves the page on view, changes the project or closes
    // it: an open cell editor of a child window ends (its text goes to its cell), the windows
    // that check their input are asked, and every child window that is a TKForm stores its
    // input (FormToData, in child order). False when a window refused: it said why, in at most
    // one box, its typed values stay as typed, nothing of them was stored, and the command must
    // stop. The framework's windows never refuse.
    [[nodiscard]] bool CommitChildEdits() override;
    // Ends the cell editor open in a table inside Within (the focus child of its window): its
    // text goes to its cell as when the user leaves the cell. Nothing without one.
    static void EndOpenCellEditor(QWidget* Within);
    // Closes every child window, from the last to the first.
    virtual void CloseChildWindows();
    virtual void CloseResultWindows() {}
    virtual void ActiveFormChanged();
    // The save dialog (starting at CurrentName; '' when cancelled).
    virtual std::string AskSaveFileName(const std::string& CurrentName);
    // The open dialog ('' when cancelled). It starts in OpenDialogFolder when that is set (the
    // tutorial's folder on the first start of a new version), else in the current folder.
    virtual std::string AskOpenFileName();
    const std::string& OpenDialogFolder() const { return openDialogFolder_; }
    // The Start Batch dialog of "/b" without argument.
    virtual bool AskBatchFolder(std::string& Folder, bool& Recursive);

    // ---- Commands (menu handlers call these; the product overrides them) ---------------------
    virtual void HandleFileNew();
    virtual void HandleFileOpen();
    virtual void HandleFileSave();
    virtual void HandleFileSaveAs();
    virtual void HandleFileClose();
    virtual void HandleFileCopyActiveWindowToClipboard();
    virtual void HandleFileExport();
    virtual void HandleFileExportReport();
    virtual void HandleFilePrintPreviewReport();
    virtual void HandleFilePrintReport();
    virtual void HandleFilePageSetup();
    virtual void HandleFilePrintSetup() {}
    // The hidden "Print Setup..." item: HandleFilePrintSetup, then the printer setup dialog.
    void FilePrintSetupItemClick();
    // The printer setup dialog over the main window (the no-printer message without a printer);
    // true on OK.
    virtual bool ExecutePrinterSetupDialog();
    virtual void HandleFilePreviewActiveWindow();
    virtual void HandleFilePrintActiveWindow();
    virtual void HandleProjectProperties();
    // The "Input File" window (it reads the input file when shown), brought forward or made.
    virtual void HandleProjectViewInputFile();
    TKViewInputFileForm* InputFileForm() const;
    // The "Report" (output file) and "Dumpfile" (results dump) windows, brought forward or made.
    TKReportForm* ShowReportForm();
    TKDumpFileForm* ShowDumpFileForm();
    // The report selection dialog (a printer must exist); on OK the project is modified and an
    // open results window closes.
    virtual void HandleReportSelection();
    virtual void HandleReportOptions();
    virtual void HandleLogMessages();
    // The "Log Messages" child window, brought forward or made: Lines, or else the project's
    // log file; a non-empty Caption replaces the caption.
    bool ShowLogMessages(const std::vector<std::string>& Lines, const std::string& Caption);
    bool ShowLogWindow(const std::vector<std::string>& Lines, const std::string& LogFileName,
                       const std::string& Caption);
    TKLogMessagesForm* LogMessagesForm() const;
    // The installation check (TKSetUp) with HandleSetupDownloadSiteMessage as its callback; a
    // failure of its data-file check leaves exit code -7 and its messages for the batch log.
    void RunPrerequisiteCheck();
    virtual void HandleSetupErrorMessageExit(const std::string& Msg);
    virtual void HandleSetupDownloadSiteMessage(const std::string& Msg);
    // The recent file of this index (from 0), through its command.
    void RecentFileItemClick(int Tag);
    void UpdateRecentFilesMenu();

    // Printing of the active child: a frame window (its preview hook is the main window's
    // preview, its page setup the main window's), a text view, a window that offers the
    // command (TKChildWindowOutput). The product adds its own windows.
    virtual void PrintActiveWindow();
    virtual void PreviewActiveWindow();
    // The page setup of the project's two pages; raises EKFrameFormError without a printer.
    virtual void ShowPageSetup();
    // Whether a printer is installed (tests answer instead).
    virtual bool IsPrinterAvailable();

    // ---- Report commands ---------------------------------------------------------------------
    // The product's report document (not owned); null in the framework: every report command
    // then does nothing.
    void SetReportDocument(TKReportDumpFile* Doc);
    TKReportDumpFile* ReportDocument() const { return reportDocument_; }
    // Prepares the document for one output on Road (PrepareReportForOutput: report settings,
    // page setup, the running build's stage mark, the road's export mode); a product prepares
    // its own report here. Returns the stage mark's kind.
    virtual int PrepareReportDocument(TReportRoad Road);
    void PrintPreviewReport();
    void PrintReport();
    void ShowReport(const std::string& Section, const std::string& Caption);
    // The report document's width warning: asks whether to go on (Abort when not).
    void ConfirmReportPrintArea(const std::string& Msg, bool& Abort);
    // The status window of a report output; nested calls keep the outer one's window.
    void ShowReportStatus();
    void RefreshReportStatus();
    void HideReportStatus();
    // The step the report output is at, in its status window.
    void SetReportStatusText(const std::string& Text);
    // The report window becomes the active child and the main window the active window.
    void ActivateReportWindow();
    void EnableMainWindow();
    void DisableMainWindow();
    TKStatusDlg* StatusWindow() const { return statusDlg_; }
    // After the report selection or options changed: project modified, results window closed.
    void ReportSettingsChanged();

    // The project settings dialog (start page 0); true on OK.
    virtual bool ExecuteProjectPropertiesDialog();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

    // FormCloseQuery: true when the window may close.
    virtual bool FormCloseQuery();
    // FormClose: window rectangle into the settings.
    virtual void FormClose();
    // Runs a command, showing a failure in an error box (no exception leaves a handler).
    void RunCommand(const std::function<void()>& Command);

private:
    // WMStartup's steps; the steps of the window's first show (the agreement, "Status.rtf").
    void StartupSteps();
    void ShownSteps();

    // The child text window of kind TView, brought forward, or made as a child window.
    template <class TView> TView* ShowTextWindow();
    void CreateActions();
    // Every command of the window into its table (MKCommandTable.h), bound to its items.
    void DeclareCommands();
    void OpenRecentFile(int Tag);
    void CreateMenus();
    void CreateToolbar();
    void FormDestroy() noexcept;

    std::unique_ptr<TKDialogUserInterface> ui_;
    std::unique_ptr<TKUserInterfaceScope> uiScope_;
    std::unique_ptr<TKMainFormCore> core_;
    QMdiArea* mdiArea_ = nullptr;
    TKChildActivationGate* activationGate_ = nullptr;
    TKReportDumpFile* reportDocument_ = nullptr;
    TKStatusDlg* statusDlg_ = nullptr;
    int statusDepth_ = 0;
    bool closing_ = false;
    bool terminating_ = false;
    bool destroyed_ = false;
    // Start-up and the first show: the steps of the show wait for the start-up's end.
    bool startupDone_ = false;
    bool shownStepsPending_ = false;
    std::optional<bool> agreementAnswer_;
    std::string openDialogFolder_;
    std::string droppedFile_;
};

// The window hooks of a core, forwarded to its main window. The product's window derives its
// own link from TKMainFormCoreLink<TPLMainFormCore> for the hooks of the product core.
template <class Core>
class TKMainFormCoreLink : public Core {
public:
    TKMainFormCoreLink(TKMainForm& Form, TKUserInterface& UI) : Core(UI), form_(Form) {}
    TKMainForm& Form() const { return form_; }

    void UpdateMenuState() override { form_.UpdateMenuState(); }
    void UpdateCaption() override { form_.UpdateCaption(); }
    void UpdateProjectLabels() override { form_.UpdateProjectLabels(); }
    void RefreshInputFileView() override { form_.RefreshInputFileView(); }
    [[nodiscard]] bool CommitChildEdits() override { return form_.CommitChildEdits(); }
    void CloseChildWindows() override { form_.CloseChildWindows(); }
    void CloseResultWindows() override { form_.CloseResultWindows(); }
    std::string AskSaveFileName(const std::string& CurrentName) override { return form_.AskSaveFileName(CurrentName); }
    bool AskBatchFolder(std::string& Folder, bool& Recursive) override { return form_.AskBatchFolder(Folder, Recursive); }

private:
    TKMainForm& form_;
};

template <class Core>
TKMainForm::TCoreFactory TKMainForm::MakeCore()
{
    return [](TKMainForm& Form, TKUserInterface& UI) -> std::unique_ptr<TKMainFormCore> {
        return std::make_unique<TKMainFormCoreLink<Core>>(Form, UI);
    };
}
