// The framework main window offscreen: start-up, placement, the menu-state rules, dropped
// files, the single-instance question, batch mode and the dialog user interface.
#include <filesystem>
#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QCheckBox>
#include <QTimer>
#include <QToolBar>
#include <map>

#include "MKChildWindowOutput.h"
#include "MKDialogUserInterface.h"
#include "MKEulaForm.h"
#include "MKFrameForm.h"
#include "MKReportTextViews.h"
#include "MKTextView.h"
#include "MKFileVersion.h"
#include <QPlainTextEdit>
#include "MKForm.h"
#include "MKGlobals.h"
#include "MKMainForm.h"
#include "MKMessageDialog.h"
#include "MKProgramSettings.h"
#include "MKRegistry.h"
#include "MKSettingsStore.h"
#include "MKProgressDlg.h"
#include "MKProjectSettings.h"
#include "MKSetUp.h"
#include "MKDllErrors.h"
#include "MKReportDumpFile.h"
#include "MKReportViewForm.h"
#include "MKVersionInfo.h"
#include "MKWaitDlg.h"
#include "MKWindowUtils.h"
#include "MKCursors.h"
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QUrl>
#include "MKFileLimits.h"
#include "PyloraBadFiles.h"
#include "PyloraCoreSingletons.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

// The core singletons and the project settings the main window reads.
class Singletons : public pylora::testing::TCoreSingletons {
public:
    Singletons() { CreateProjectSettings(); }
    ~Singletons() { FreeProjectSettings(); }
};

// The singletons of a program whose agreement is accepted and that opens no project at start-up.
class AcceptedProgram : public Singletons {
public:
    AcceptedProgram()
    {
        ProgramSettings().IsEulaAccepted = true;
        ProgramSettings().ProjectOnStartup = 0;
    }
};

// A core that records what the window asks of it instead of reading files.
class RecordingCore : public TKMainFormCore {
public:
    explicit RecordingCore(TKUserInterface& UI) : TKMainFormCore(UI) { DefaultExtension = ".pli"; }
    std::vector<std::string> Opened;
    bool OpenProject(const std::string& FileName) override
    {
        Opened.push_back(FileName);
        return true;
    }
    bool QuerySaveProject() override { return true; }
};

class TestForm : public TKMainForm {
public:
    explicit TestForm(std::vector<std::string> Args)
        : TKMainForm(TKCommandLine(std::move(Args)), TKMainForm::MakeCore<RecordingCore>())
    {
    }
    RecordingCore& Recording() { return static_cast<RecordingCore&>(Core()); }
    void TerminateApplication(int ExitCode) override
    {
        Terminated = true;
        Core().ExitCode = ExitCode;
    }
    bool ShowAgreement() override
    {
        ++AgreementShown;
        return RealAgreement ? TKMainForm::ShowAgreement() : AcceptAgreement;
    }
    bool IsAnotherInstanceRunning() override { return OtherInstance; }
    bool Terminated = false;
    int AgreementShown = 0;
    bool AcceptAgreement = true;
    bool RealAgreement = false; // the agreement window itself
    bool OtherInstance = false;
};

// A child window that offers some of the active-window commands.
class ChildForm : public TKForm {
public:
    ChildForm(bool Copy, bool Print, bool Preview, bool Export)
        : copy_(Copy), print_(Print), preview_(Preview), export_(Export)
    {
        resize(200, 120);
    }
    bool CanCopyToClipboard() override { return copy_; }
    bool CanPrint() override { return print_; }
    bool CanPrintPreview() override { return preview_; }
    bool CanExport() override { return export_; }
    int Commits = 0;
    void FormToData() override { ++Commits; }

private:
    bool copy_, print_, preview_, export_;
};

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(MainForm, StartsWithMenusCaptionAndDeferredStartup)
{
    Singletons s;
    TKMessageDialogRecorder boxes;
    TestForm form({});
    ProgramSettings().IsEulaAccepted = true;
    ProgramSettings().ProjectOnStartup = 0;
    form.show();
    Settle();
    EXPECT_EQ(form.windowTitle().toStdString(), form.ProductName);
    EXPECT_EQ(form.FileNewItem->text().toStdString(), "New");
    EXPECT_EQ(form.FileSaveAsItem->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(form.HelpAboutItem->text().toStdString(), "&About " + form.ProductName);
    EXPECT_EQ(form.SaveButton->toolTip().toStdString(), "Save");
    EXPECT_EQ(form.SaveButton->statusTip().toStdString(), "Save current file");
    EXPECT_FALSE(form.FilePrintSetupItem->isVisible());
    // The menu bar order: File, Project, Tools, Window, Help.
    QStringList menus;
    for (QAction* a : form.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus.join(","), "File,Project,Tools,Window,Help");
    // The companion extensions, newest first.
    EXPECT_EQ(form.Core().CompanionExtensions(), (std::vector<std::string>{".log", ".plo", ".pli"}));
    EXPECT_FALSE(form.Terminated);
    EXPECT_TRUE(form.Recording().Opened.empty());
    EXPECT_EQ(form.AgreementShown, 0);
    EXPECT_TRUE(boxes.Requests.empty());
}

TEST(MainForm, OpensTheCommandLineFileAtStartup)
{
    Singletons s;
    pylora::testing::TempDir dir;
    const fs::path file = dir / "Site.pli";
    std::ofstream(file) << "x";
    TestForm form({file.string()});
    ProgramSettings().IsEulaAccepted = true;
    ProgramSettings().ProjectOnStartup = 0;
    form.show();
    Settle();
    EXPECT_EQ(form.Recording().Opened, (std::vector<std::string>{file.string()}));
}

TEST(MainForm, FirstStartOfANewVersionOpensTheTutorialAndTheOpenDialogStartsBesideIt)
{
    Singletons s;
    pylora::testing::TempDir dir;
    fs::create_directories(dir / "Examples" / "Tutorials");
    const fs::path tutorial = dir / "Examples" / "Tutorials" / "demo-1.pli";
    std::ofstream(tutorial) << "x";
    std::ofstream(dir / "Examples" / "Tutorials" / "demo-2.pli") << "x";
    const fs::path before = fs::current_path();
    TestForm form({});
    ProgramSettings().IsEulaAccepted = true;
    ProgramSettings().ProjectOnStartup = 0;
    ProgramSettings().IsNewProgramVersion = true;
    ProgramSettings().WorkingDirectory = (dir / "Work").string(); // the current folder stays
    ProgramSettings().ExamplesDirectory = (dir / "Examples").string();
    form.show();
    Settle();
    EXPECT_EQ(form.Recording().Opened, (std::vector<std::string>{tutorial.string()}));
    EXPECT_EQ(fs::current_path(), before);
    // File > Open starts in the tutorial's folder.
    QString shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<QFileDialog*>(w); dlg && dlg->isVisible()) {
                shown = dlg->directory().absolutePath();
                dlg->reject();
            }
    });
    form.FileOpenItem->trigger();
    EXPECT_EQ(fs::path(shown.toStdString()), tutorial.parent_path());
    fs::current_path(before);
}

TEST(MainForm, AgreementNotAcceptedEndsTheProgram)
{
    Singletons s;
    TestForm form({});
    ProgramSettings().IsEulaAccepted = false;
    ProgramSettings().ProjectOnStartup = 0;
    form.AcceptAgreement = false;
    form.show();
    Settle();
    EXPECT_EQ(form.AgreementShown, 1);
    EXPECT_TRUE(form.Terminated);
    EXPECT_FALSE(ProgramSettings().IsEulaAccepted);
}

TEST(MainForm, StoredWidthOf200CentresAndOf201Restores)
{
    Singletons s;
    {
        TestForm form({});
        ProgramSettings().WindowWidth = 200;
        ProgramSettings().WindowLeft = 5;
        ProgramSettings().WindowTop = 7;
        ProgramSettings().WindowHeight = 300;
        form.PlaceWindow();
        const QRect screen = form.screen()->geometry();
        EXPECT_EQ(form.x(), screen.left() + (screen.width() - form.width()) / 2);
        EXPECT_EQ(form.y(), screen.top() + (screen.height() - form.height()) / 2);
        EXPECT_NE(form.width(), 200);
    }
    {
        TestForm form({});
        ProgramSettings().WindowWidth = 201;
        ProgramSettings().WindowLeft = 5;
        ProgramSettings().WindowTop = 7;
        ProgramSettings().WindowHeight = 300;
        form.PlaceWindow();
        EXPECT_EQ(form.geometry(), QRect(5, 7, 201, 300));
    }
}

TEST(MainForm, WindowSizeLimitsFromTheCommandLine)
{
    Singletons s;
    ProgramSettings().IsEulaAccepted = true;
    TestForm form({"/MW=800", "/MH=abc"});
    form.ApplyWindowSizeLimits();
    EXPECT_EQ(form.maximumWidth(), 800);
    EXPECT_EQ(form.maximumHeight(), QWIDGETSIZE_MAX); // "/MH=abc" is ignored
}

TEST(MainForm, MenuStateRules)
{
    Singletons s;
    TestForm form({});
    ProgramSettings().IsEulaAccepted = true;
    ProgramSettings().ProjectOnStartup = 0;
    form.show();
    Settle();

    // No project.
    form.UpdateMenuState();
    for (QAction* a : {form.FileSaveItem, form.FileSaveAsItem, form.FileCloseItem, form.FilePageSetupItem,
                       form.SaveButton, form.PropertiesButton})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(form.ProjectMenu->menuAction()->isEnabled());
    // Without a report document the report items are hidden.
    EXPECT_FALSE(form.FilePrintReportItem->isVisible());
    EXPECT_FALSE(form.FileExportReportItem->isVisible());
    // Without a child window the active-window commands and their buttons are off.
    for (QAction* a : {form.FileCopyActiveWindowToClipboardItem, form.FilePrintActiveWindowItem,
                       form.FilePreviewActiveWindowItem, form.FileExportItem, form.PrintWindowButton,
                       form.PreviewWindowButton})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // A project open, with a report document.
    form.Core().ProjectOpen = true;
    form.Core().HasReportDocument = true;
    form.UpdateMenuState();
    EXPECT_TRUE(form.FileSaveItem->isEnabled());
    EXPECT_TRUE(form.PropertiesButton->isEnabled());
    EXPECT_TRUE(form.ProjectMenu->menuAction()->isEnabled());
    EXPECT_TRUE(form.FilePrintReportItem->isVisible());
    EXPECT_FALSE(form.FilePrintReportItem->isEnabled()); // the framework core has no report
    // A new project has no input file to view.
    Globals().IsNewFile = true;
    form.UpdateMenuState();
    EXPECT_FALSE(form.ProjectViewInputFileItem->isEnabled());

    // Each kind of active window enables what it offers.
    struct Case {
        bool Copy, Print, Preview, Export;
    };
    for (const Case c : {Case{true, false, false, false}, Case{false, true, true, false}, Case{false, false, false, true}}) {
        auto* child = new ChildForm(c.Copy, c.Print, c.Preview, c.Export);
        QMdiSubWindow* sub = form.AddChildWindow(child);
        form.MdiArea()->setActiveSubWindow(sub);
        form.UpdateMenuState();
        EXPECT_EQ(form.FileCopyActiveWindowToClipboardItem->isEnabled(), c.Copy);
        EXPECT_EQ(form.FilePrintActiveWindowItem->isEnabled(), c.Print);
        EXPECT_EQ(form.PrintWindowButton->isEnabled(), c.Print);
        EXPECT_EQ(form.FilePreviewActiveWindowItem->isEnabled(), c.Preview);
        EXPECT_EQ(form.PreviewWindowButton->isEnabled(), c.Preview);
        EXPECT_EQ(form.FileExportItem->isEnabled(), c.Export);
    }
    // The Window menu lists the three children.
    form.WindowMenuClick();
    EXPECT_TRUE(form.WindowTileItem->isEnabled());
    EXPECT_TRUE(form.WindowItems[2]->isVisible());
    EXPECT_FALSE(form.WindowItems[3]->isVisible());
    EXPECT_EQ(form.WindowItems[0]->text().left(3).toStdString(), "&1 ");
    // Every file command first stores the children's edits.
    EXPECT_TRUE(form.CommitChildEdits());
    for (TKForm* f : form.ChildForms())
        EXPECT_EQ(static_cast<ChildForm*>(f)->Commits, 1);
    form.CloseChildWindows();
    Settle();
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
    form.Core().ProjectOpen = false;
}

TEST(MainForm, DroppedFiles)
{
    Singletons s;
    ProgramSettings().IsEulaAccepted = true;
    TestForm form({});
    form.WMDropFiles({"/data/site/Site.log", "/data/site/Other.pli"});
    form.WMDropFiles({"/data/site/Notes.txt"});
    form.WMDropFiles({"/data/site/SITE.PLI"});
    form.WMDropFiles({});
    EXPECT_EQ(form.Recording().Opened, (std::vector<std::string>{"/data/site/Site.log", "/data/site/SITE.PLI"}));
}

TEST(MainForm, SecondInstanceQuestion)
{
    Singletons s;
    {
        // No other instance: no question.
        TKMessageDialogRecorder boxes;
        TestForm form({"/cmi"});
        ProgramSettings().ProjectOnStartup = 0;
        Settle();
        EXPECT_TRUE(boxes.Requests.empty());
        EXPECT_FALSE(form.Terminated);
    }
    {
        // Another instance, the user declines: exit code -20 before any project is opened.
        TKMessageDialogRecorder boxes;
        boxes.Answers = {mrNo};
        TestForm form({"/cmi", "/data/Site.pli"});
        form.OtherInstance = true;
        Settle();
        ASSERT_EQ(boxes.Requests.size(), 1u);
        EXPECT_EQ(boxes.Requests[0].Msg,
                  "Another instance of this application is already running. Do you want to continue?");
        EXPECT_TRUE(form.Terminated);
        EXPECT_EQ(form.Core().ExitCode, -20);
        EXPECT_TRUE(form.Recording().Opened.empty());
    }
    {
        // Without "/cmi" nothing is asked even with another instance.
        TKMessageDialogRecorder boxes;
        TestForm form({});
        form.OtherInstance = true;
        Settle();
        EXPECT_TRUE(boxes.Requests.empty());
    }
}

TEST(MainForm, AnyRunningCopyOfTheProgramIsAnotherInstance)
{
    Singletons s;
    class InstanceForm : public TKMainForm {
    public:
        InstanceForm() : TKMainForm(TKCommandLine({"/b"}), TKMainForm::MakeCore<RecordingCore>()) {}
        void TerminateApplication(int) override {}
    };
    // Another copy of this program, started without "/cmi" and not by this process: a process
    // of the same executable whose parent has gone (so it is no child of this one).
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t middle = ::fork();
    ASSERT_GE(middle, 0);
    if (middle == 0) {
        const pid_t copy = ::fork();
        if (copy == 0) {
            for (;;)
                ::pause();
        }
        (void)!::write(fds[1], &copy, sizeof copy);
        ::_exit(0);
    }
    pid_t copy = 0;
    ASSERT_EQ(::read(fds[0], &copy, sizeof copy), static_cast<ssize_t>(sizeof copy));
    ::close(fds[0]);
    ::close(fds[1]);
    ::waitpid(middle, nullptr, 0);
    {
        InstanceForm form;
        EXPECT_TRUE(form.IsAnotherInstanceRunning());
    }
    ::kill(copy, SIGKILL);
}

TEST(MainForm, BatchModeShowsNoAgreementAndRunsTheBatch)
{
    Singletons s;
    pylora::testing::TempDir dir;
    TestForm form({"/b", dir.path().string()});
    EXPECT_TRUE(form.IsBatchProcessing());
    Settle();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.AgreementShown, 0);
    EXPECT_TRUE(form.Terminated);
    EXPECT_EQ(form.Core().ExitCode, kExitNoFiles);
    EXPECT_THROW(form.Core().SetBatchProcessing(true), EKMainFormException);
}

TEST(DialogUserInterface, QuestionsGoThroughTheMessageBox)
{
    TKMessageDialogRecorder boxes;
    boxes.Answers = {mrNo, mrCancel};
    TKDialogUserInterface ui;
    EXPECT_EQ(ui.Ask("Save?", TKMessageKind::Confirmation, TKAnswers::YesNoCancel, TKAnswer::Yes), TKAnswer::No);
    EXPECT_EQ(ui.Ask("Go on?", TKMessageKind::Warning, TKAnswers::YesNo, TKAnswer::Yes), TKAnswer::Yes);
    ui.ShowError("Broken");
    ASSERT_EQ(boxes.Requests.size(), 3u);
    EXPECT_EQ(boxes.Requests[0].Buttons, mbYesNoCancel);
    EXPECT_EQ(boxes.Requests[1].DlgType, TMsgDlgType::mtWarning);
    EXPECT_EQ(boxes.Requests[2].Msg, "Broken");
}

TEST(DialogUserInterface, WaitWindowAndBatchProgress)
{
    TKMessageDialogRecorder boxes;
    boxes.Answers = {mrNo, mrYes};
    // A main window off the middle of the screen.
    QWidget main;
    main.setGeometry(10, 10, 300, 200);
    main.show();
    TKDialogUserInterface ui(&main);
    ui.BeginWait("");
    ASSERT_TRUE(ui.IsWaitShown());
    EXPECT_EQ(ui.WaitWindow()->windowTitle().toStdString(), "Calculating, please wait");
    {
        // In the middle of the screen, not over the main window.
        const QWidget* w = ui.WaitWindow();
        const QPoint off = w->screen()->availableGeometry().center() - w->frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
    }
    ui.SetWaitProgress(40);
    EXPECT_EQ(ui.WaitWindow()->CalculationProgressBar->value(), 40);
    EXPECT_FALSE(ui.IsWaitCancelled());
    QTest::mouseClick(ui.WaitWindow()->CancelButton, Qt::LeftButton);
    EXPECT_TRUE(ui.IsWaitCancelled());
    ui.EndWait();
    EXPECT_FALSE(ui.IsWaitShown());

    ui.BeginBatchProgress("Pylora Batch Processing Progress", "/data", 2);
    TKProgressDlg* p = ui.ProgressWindow();
    QApplication::processEvents();
    // The run's caption stays once the window is shown; its log starts with the folder; it opens
    // in the middle of the screen.
    EXPECT_EQ(p->windowTitle().toStdString(), "Pylora Batch Processing Progress");
    EXPECT_EQ(p->LogRichEdit->toPlainText().toStdString(), "Batch processing files in folder: \n/data\n");
    const QPoint centre = p->screen()->availableGeometry().center() - p->frameGeometry().center();
    EXPECT_LE(centre.manhattanLength(), 2) << centre.x() << "," << centre.y();
    ui.SetBatchFile("/data/A.pli", 0);
    EXPECT_EQ(p->MajorProgressbarLabel->text().toStdString(), "Processed: 0 of 2 files.");
    EXPECT_EQ(p->MinorProgressbarLabel->text().toStdString(), "Current file: A.pli");
    EXPECT_FALSE(p->CloseButton->isVisibleTo(p));
    // Abort asks; No goes on, Yes stops and disables Abort.
    QTest::mouseClick(p->AbortButton, Qt::LeftButton);
    EXPECT_FALSE(ui.IsBatchAbortRequested());
    QTest::mouseClick(p->AbortButton, Qt::LeftButton);
    EXPECT_TRUE(ui.IsBatchAbortRequested());
    EXPECT_FALSE(p->AbortButton->isEnabled());
    ui.EndBatchProgress(true);
    EXPECT_TRUE(p->CloseButton->isVisibleTo(p));
    ASSERT_EQ(boxes.Requests.size(), 2u);
    EXPECT_EQ(boxes.Requests[0].DlgType, TMsgDlgType::mtWarning);
    p->close();
}

TEST(ProgressDlg, CloseAppearsWhenTheLastFileIsDone)
{
    TKProgressDlg p;
    p.SetFileCount(2);
    p.SetMajorPosition(1);
    EXPECT_FALSE(p.CloseButton->isVisibleTo(&p));
    p.SetMajorPosition(2);
    EXPECT_TRUE(p.CloseButton->isVisibleTo(&p));
    EXPECT_EQ(p.MajorProgressbarLabel->text().toStdString(), "Processed: 2 of 2 files.");
}

TEST(MainForm, ReportCommands)
{
    Singletons s;
    TestForm form({});
    // Without a report document the report commands do nothing.
    TKMessageDialogRecorder boxes;
    form.PrintPreviewReport();
    form.PrintReport();
    form.HandleFileExportReport();
    EXPECT_TRUE(boxes.Requests.empty());

    // The print-area question: off asks nothing; "Do not show again" with Yes turns it off.
    bool abort = true;
    ProgramSettings().ShowWarningWhenPrintAreaTooSmall = false;
    form.ConfirmReportPrintArea("The report is too wide.", abort);
    EXPECT_FALSE(abort);
    EXPECT_TRUE(boxes.Requests.empty());
    ProgramSettings().ShowWarningWhenPrintAreaTooSmall = true;
    boxes.Answers = {mrYes};
    boxes.CheckBoxAnswer = true;
    form.ConfirmReportPrintArea("The report is too wide.", abort);
    EXPECT_FALSE(abort);
    EXPECT_FALSE(ProgramSettings().ShowWarningWhenPrintAreaTooSmall);
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Msg,
              "The report is too wide.\r\nPrinting on A4 with left margin = 30 mm and right margin = 10 mm can "
              "resolve this (see File-Page Setup-Report).\r\nDo you still want to continue generating the report?");
    ProgramSettings().ShowWarningWhenPrintAreaTooSmall = true;
    boxes.Answers = {mrNo};
    boxes.CheckBoxAnswer = false;
    form.ConfirmReportPrintArea("Too wide.", abort);
    EXPECT_TRUE(abort);

    // While the content is prepared the main window is disabled and the status window exists.
    TKReportDumpFile doc;
    form.SetReportDocument(&doc);
    EXPECT_TRUE(form.Core().HasReportDocument);
    doc.OnBuildStart(doc);
    EXPECT_FALSE(form.isEnabled());
    ASSERT_NE(form.StatusWindow(), nullptr);
    ASSERT_TRUE(doc.OnAbortQuery);
    bool stop = false;
    doc.OnAbortQuery(doc, stop);
    EXPECT_FALSE(stop);
    doc.OnBuildEnd(doc);
    EXPECT_EQ(form.StatusWindow(), nullptr);
    EXPECT_FALSE(doc.OnAbortQuery);
    doc.OnFinished(doc);
    EXPECT_TRUE(form.isEnabled());
    form.SetReportDocument(nullptr);
}

TEST(MainForm, HelpCommandsAndHints)
{
    Singletons s;
    TestForm form({});
    EXPECT_TRUE(TKCursors::IsLoaded());
    EXPECT_EQ(TKCursors::Cursor(crPiPan).shape(), Qt::OpenHandCursor);
    EXPECT_EQ(TKCursors::Cursor(crPiZoomIn).shape(), Qt::BitmapCursor);
    form.show();
    Settle();
    // The website that cannot be opened.
    std::vector<std::string> opened;
    auto previous = TKWindowUtils::SetOpenUrlHook([&](const QUrl& Url) {
        opened.push_back(Url.toString().toStdString());
        return false;
    });
    TKMessageDialogRecorder boxes;
    form.HelpWebsiteItemClick();
    TKWindowUtils::SetOpenUrlHook(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], TKCustomMainForm::WebsiteAddress());
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].Msg, "Failed to open Quenlar Systems");
    // Without a manual the Manual item and the Help button are off.
    EXPECT_FALSE(form.HelpManualItem->isEnabled());
    EXPECT_FALSE(form.HelpButton->isEnabled());
    // A hint reaches the status line.
    QStatusTipEvent tip("Create a new file");
    QCoreApplication::sendEvent(&form, &tip);
    EXPECT_EQ(form.StatusLine()->currentMessage().toStdString(), "Create a new file");
    // The view options: status line hidden, title panel shown.
    ProgramSettings().ShowStatusbar = false;
    ProgramSettings().ShowTitlepanel = true;
    form.ApplyViewOptions();
    EXPECT_FALSE(form.StatusLine()->isVisibleTo(&form));
    EXPECT_TRUE(form.TitlePanel->isVisibleTo(&form));
}

TEST(MainForm, TheStatusLineIsMadeAsTheWindowIsFirstShownAndKeepsTheViewOption)
{
    Singletons s;
    // The options of the last session, read before the window exists: no status line.
    ProgramSettings().ShowStatusbar = false;
    ProgramSettings().ShowTitlepanel = true;
    TestForm form({});
    EXPECT_EQ(form.findChild<QStatusBar*>("StatusLine"), nullptr);
    form.show();
    Settle();
    auto* line = form.findChild<QStatusBar*>("StatusLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line, form.StatusLine());
    EXPECT_EQ(line->parentWidget(), form.BottomAlignPanel);
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(form.TitlePanel->isVisible());
    // Shown again by the options: below the title panel and as wide.
    ProgramSettings().ShowStatusbar = true;
    form.ApplyViewOptions();
    Settle();
    EXPECT_TRUE(line->isVisible());
    EXPECT_GT(line->height(), 0);
    EXPECT_GE(line->geometry().top(), form.TitlePanel->geometry().bottom());
    EXPECT_EQ(line->width(), form.TitlePanel->width());
    EXPECT_EQ(form.findChildren<QStatusBar*>().size(), 1);
    // The pointer over a tool button puts its hint there, and takes it away as it leaves.
    QWidget* button = form.MainToolbar->widgetForAction(form.NewButton);
    ASSERT_NE(button, nullptr);
    QTest::mouseMove(button, button->rect().center());
    Settle();
    EXPECT_EQ(line->currentMessage().toStdString(), "Create a new file");
    QTest::mouseMove(form.TitlePanel, form.TitlePanel->rect().center());
    Settle();
    EXPECT_EQ(line->currentMessage().toStdString(), "");
}

TEST(MainForm, BatchWithoutArgumentAsksForTheFolder)
{
    Singletons s;
    pylora::testing::TempDir dir;
    class AskingForm : public TestForm {
    public:
        AskingForm() : TestForm({"/b"}) {}
        bool AskBatchFolder(std::string& Folder, bool& Recursive) override
        {
            ++Asked;
            if (!Answer) return false;
            Folder = Chosen;
            Recursive = false;
            return true;
        }
        int Asked = 0;
        bool Answer = true;
        std::string Chosen;
    };
    {
        // Cancelled: batch mode ends, nothing is calculated, exit code 0.
        AskingForm form;
        form.Answer = false;
        Settle();
        EXPECT_EQ(form.Asked, 1);
        EXPECT_TRUE(form.Terminated);
        EXPECT_EQ(form.Core().ExitCode, 0);
        EXPECT_FALSE(form.IsBatchProcessing());
    }
    {
        // A folder without projects: the no-files message and its exit code.
        TKMessageDialogRecorder boxes;
        AskingForm form;
        form.Chosen = dir.path().string();
        Settle();
        EXPECT_EQ(form.Asked, 1);
        EXPECT_TRUE(form.Terminated);
        EXPECT_EQ(form.Core().ExitCode, kExitNoFiles);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(MainForm, LogMessagesInAChildWindow)
{
    Singletons s;
    TestForm form({});
    form.show();
    Settle();
    // The core's "show the log" reaches the main window's child window, made once.
    UserInterface().ShowLog({"Error: pile type 2 has no tip level.", "Warning: CPT S-03 is short."}, "", "");
    UserInterface().ShowLog({"Second run."}, "", "Calculation log");
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 1);
    TKLogMessagesForm* view = form.LogMessagesForm();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Lines(), (std::vector<std::string>{"Second run."}));
    EXPECT_EQ(form.MdiArea()->subWindowList().front()->windowTitle().toStdString(), "Calculation log");
    // It copies, prints and exports its text.
    form.UpdateMenuState();
    EXPECT_TRUE(form.FileCopyActiveWindowToClipboardItem->isEnabled());
    EXPECT_TRUE(form.FilePrintActiveWindowItem->isEnabled());
    EXPECT_TRUE(form.FileExportItem->isEnabled());
    // Without lines: the project's log file, and no caption given is "Log Messages".
    pylora::testing::TempDir dir;
    std::ofstream(dir / "Site.log") << "[LOG FILE]\nERRORS:\nNo CPT.\n";
    Globals().InputFileName = (dir / "Site.pli").string();
    form.HandleLogMessages();
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(view->Lines(), (std::vector<std::string>{"[LOG FILE]", "ERRORS:", "No CPT."}));
    EXPECT_EQ(form.MdiArea()->subWindowList().front()->windowTitle().toStdString(), "Log Messages");
    // A log that is gone leaves the window empty, not the old text.
    fs::remove(dir / "Site.log");
    form.HandleLogMessages();
    EXPECT_TRUE(view->Lines().empty() || view->Lines() == std::vector<std::string>{""});
    form.CloseChildWindows();
    Settle();
    Globals().InputFileName.clear();
}

namespace {

// Answers the modal agreement window from the event loop: Tick ticks the acceptance box, then
// OK or Cancel; what the window showed is kept.
struct TAgreementAnswer {
    bool Tick = true;
    bool Ok = true;
    bool Seen = false;
    bool OkEnabledBeforeTick = true;
    std::vector<std::string> Lines;
    int Tries = 0;
    void Post()
    {
        QTimer::singleShot(0, [this] {
            auto* eula = dynamic_cast<TTKEulaForm*>(QApplication::activeModalWidget());
            if (!eula) {
                if (++Tries < 100) Post();
                return;
            }
            Seen = true;
            Lines = eula->Lines();
            OkEnabledBeforeTick = eula->OkButton()->isEnabled();
            if (Tick) eula->AcceptCheckBox()->click();
            (Ok ? eula->OkButton() : eula->CancelButton())->click();
        });
    }
};

} // namespace

TEST(MainForm, TheAgreementWindowIsAcceptedOnlyWithTheBoxTickedAndOk)
{
    Singletons s;
    TKMessageDialogRecorder boxes;
    struct Case {
        bool Tick, Ok, Accepted;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "tick " << c.Tick << " ok " << c.Ok);
        // The window reads the stored preferences when it is made.
        TestForm form({});
        ProgramSettings().IsEulaAccepted = false;
        ProgramSettings().ProjectOnStartup = 0;
        form.RealAgreement = true;
        TAgreementAnswer answer;
        answer.Tick = c.Tick;
        answer.Ok = c.Ok;
        answer.Post();
        form.show();
        Settle();
        ASSERT_TRUE(answer.Seen);
        // The shipped agreement, with OK only once the box is ticked.
        EXPECT_FALSE(answer.OkEnabledBeforeTick);
        ASSERT_FALSE(answer.Lines.empty());
        EXPECT_EQ(answer.Lines.front(), "LICENCE AGREEMENT FOR PYLORA");
        EXPECT_EQ(ProgramSettings().IsEulaAccepted, c.Accepted);
        EXPECT_EQ(form.Terminated, !c.Accepted);
    }
    EXPECT_TRUE(boxes.Requests.empty());
}

TEST(MainForm, WithoutTheAgreementFileTheProgramSaysSoAndEnds)
{
    Singletons s;
    TKMessageDialogRecorder boxes;
    pylora::testing::TempDir empty;
    const char* old = std::getenv("PYLORA_DATA_DIR");
    const std::string saved = old ? old : "";
    ::setenv("PYLORA_DATA_DIR", empty.path().c_str(), 1);
    {
        TestForm form({});
        ProgramSettings().IsEulaAccepted = false;
        ProgramSettings().ProjectOnStartup = 0;
        form.RealAgreement = true;
        form.show();
        Settle();
        EXPECT_TRUE(form.Terminated);
        EXPECT_FALSE(ProgramSettings().IsEulaAccepted);
    }
    if (old)
        ::setenv("PYLORA_DATA_DIR", saved.c_str(), 1);
    else
        ::unsetenv("PYLORA_DATA_DIR");
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0], TTKEulaForm::MissingAgreementMessage());
}

// Project > View Input File and the log window read their file through the opener, each by its
// kind: what they refuse (too large, a pipe, a folder, a link) is said at once in a message that
// names the limit or what the name is instead, nothing of it is read and no copy is made beside it.
TEST(MainForm, TheInputFileAndLogViewsRefuseABadFileAtOnceAndCopyNothing)
{
    using namespace pylora::testing;
    AcceptedProgram s;
    TestForm form({});
    form.show();
    Settle();
    TempDir dir;
    const fs::path input = dir / "Site.pli";
    const fs::path log = dir / "Site.log";
    Globals().InputFileName = input.string();
    form.Core().ProjectOpen = true;
    for (const TBadFileCase& c : kBadFiles) {
        for (bool ofLog : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (ofLog ? " as the log" : " as the input file"));
            const fs::path file = ofLog ? log : input;
            if (ofLog) std::ofstream(input) << "[VERSION]\n1\n";
            const std::string why = MakeBadFile(file, c.Made, ofLog ? file_kinds::Log : InputFileKind());
            TKMessageDialogRecorder boxes;
            const std::uint64_t before = BytesRead();
            if (ofLog) {
                form.HandleLogMessages();
            } else {
                form.UpdateMenuState();
                ASSERT_TRUE(form.ProjectViewInputFileItem->isEnabled());
                form.ProjectViewInputFileItem->trigger();
            }
            Settle();
            EXPECT_LT(BytesRead() - before, kReadWhileRefused);
            EXPECT_EQ(boxes.Messages(), (std::vector<std::string>{"Cannot open file \"" + file.string() + "\": " + why}));
            TKTextView* view = ofLog ? static_cast<TKTextView*>(form.LogMessagesForm()) : form.InputFileForm();
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->Lines().empty());
            EXPECT_FALSE(fs::exists(file.string() + ".$tp"));
            form.CloseChildWindows();
            Settle();
            fs::remove_all(file);
            fs::remove_all(dir / ("target-of-" + file.filename().string()));
        }
    }
    form.Core().ProjectOpen = false;
    Globals().InputFileName.clear();
}

// The desktop starts whatever its settings file holds: a preference of the wrong type takes its
// default, a file too large to be written back keeps what it holds; each is said once, in one
// message, as the program starts.
TEST(MainForm, SettingsThatCannotBeReadOrStoredAreSaidOnceAsTheProgramStarts)
{
    using namespace pylora::testing;
    TempDir dir;
    TKSettingsStore::SetFolders(dir.path(), dir / "machine");
    const fs::path file = TKSettingsStore::FileName(TKRegistryRoot::CurrentUser);
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "a settings file of 128 MB" : "a preference of the wrong type");
        Singletons s;
        const std::string preferences = "[" + TKProgramSettings::PreferencesKey() + "]\n";
        {
            std::ofstream out(file, std::ios::trunc);
            out << (preferences + "Toolbar=string:yes\nStatusbar=integer:0\n");
            if (large) {
                out << "Padding=string:";
                const std::uint64_t at = static_cast<std::uint64_t>(out.tellp());
                out << std::string(kMaxSettingsFileBytes - at - 1, 'x') << "\n";
            }
        }
        if (large) {
            ASSERT_EQ(fs::file_size(file), kMaxSettingsFileBytes);
        }
        TKMessageDialogRecorder boxes;
        auto form = std::make_unique<TestForm>(std::vector<std::string>{});
        form->show();
        Settle();
        EXPECT_FALSE(form->Terminated);
        EXPECT_TRUE(ProgramSettings().ShowToolbar); // its default
        EXPECT_FALSE(ProgramSettings().ShowStatusbar);
        ASSERT_EQ(boxes.Requests.size(), 1u);
        EXPECT_EQ(boxes.Requests[0].DlgType, TMsgDlgType::mtWarning);
        const std::string& said = boxes.Requests[0].Msg;
        EXPECT_NE(said.find("\"" + file.string() + "\""), std::string::npos) << said;
        EXPECT_NE(said.find("Invalid data type for 'Toolbar'"), std::string::npos) << said;
        EXPECT_EQ(said.find("so no setting changed from now on") != std::string::npos, large) << said;
        // As the program ends: a file that can be written takes the sound values, one that cannot
        // keeps what it holds.
        TKSettingsBatch settings;
        form.reset();
        if (large) {
            EXPECT_THROW(settings.Commit(), ERegistryException);
            EXPECT_EQ(fs::file_size(file), kMaxSettingsFileBytes);
        } else {
            settings.Commit();
            TKRegistry reg;
            ASSERT_TRUE(reg.OpenKey(TKProgramSettings::PreferencesKey(), false));
            EXPECT_TRUE(reg.ReadBool("Toolbar"));
        }
        EXPECT_EQ(boxes.Requests.size(), 1u);
    }
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
}

TEST(MainForm, ViewInputFileShowsOneWindowThatFollowsTheSavedFile)
{
    AcceptedProgram s;
    TestForm form({});
    form.show();
    Settle();
    pylora::testing::TempDir dir;
    const fs::path input = dir / "Site.pli";
    std::ofstream(input) << "[VERSION]\n1\n";
    Globals().InputFileName = input.string();
    form.Core().ProjectOpen = true;
    form.UpdateMenuState();
    ASSERT_TRUE(form.ProjectViewInputFileItem->isEnabled());
    form.ProjectViewInputFileItem->trigger();
    form.ProjectViewInputFileItem->trigger();
    Settle();
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 1);
    TKViewInputFileForm* view = form.InputFileForm();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Lines(), (std::vector<std::string>{"[VERSION]", "1"}));
    EXPECT_EQ(form.ActiveChildForm(), view);
    // A save refreshes it.
    std::ofstream(input) << "[VERSION]\n2\n";
    form.RefreshInputFileView();
    EXPECT_EQ(view->Lines(), (std::vector<std::string>{"[VERSION]", "2"}));
    // The report and dump windows are made once each as well.
    TKReportForm* report = form.ShowReportForm();
    EXPECT_EQ(form.ShowReportForm(), report);
    TKDumpFileForm* dump = form.ShowDumpFileForm();
    EXPECT_EQ(form.ShowDumpFileForm(), dump);
    EXPECT_EQ(form.MdiArea()->subWindowList().size(), 3);
    form.CloseChildWindows();
    Settle();
    form.Core().ProjectOpen = false;
    Globals().InputFileName.clear();
}

namespace {

// A frame window and a text view that count what the main window asks of them.
class CountingFrame : public TKFrameForm {
public:
    std::map<std::string, int> Calls;
    bool AllowedAtPreview = false, AllowedAtPrint = true;
    bool HasPageSetupHook = false, HasPrintPreviewHook = false;
    void PreviewActionExecute() override
    {
        ++Calls["preview"];
        AllowedAtPreview = AllowPrintFromPreview;
        HasPageSetupHook = static_cast<bool>(OnPreviewPageSetup);
    }
    void PrintActionExecute() override
    {
        ++Calls["print"];
        AllowedAtPrint = AllowPrintFromPreview;
        HasPrintPreviewHook = static_cast<bool>(OnPrintDialogPreview);
    }
    void ExportClipboardActionExecute() override { ++Calls["copy"]; }
    void ExportWMFActionExecute() override { ++Calls["export"]; }
    void FillTitleBlock() override { ++Calls["title"]; }
};

// A main window whose project properties dialog answers OK.
class PropertiesForm : public TestForm {
public:
    PropertiesForm() : TestForm({}) {}
    bool ExecuteProjectPropertiesDialog() override { return true; }
};

class CountingText : public TKTextView {
public:
    std::map<std::string, int> Calls;
    void PrintActionExecute() override { ++Calls["print"]; }
    void ExportClipboardActionExecute() override { ++Calls["copy"]; }
    void ExportActionExecute() override { ++Calls["export"]; }
};

} // namespace

TEST(MainForm, ActiveWindowCommandsReachFrameWindowsAndTextViews)
{
    AcceptedProgram s;
    TKMessageDialogRecorder boxes;
    TestForm form({});
    form.show();
    Settle();
    auto run = [&](TKForm* child) {
        QMdiSubWindow* sub = form.AddChildWindow(child);
        for (QAction* item : {form.FileCopyActiveWindowToClipboardItem, form.FilePrintActiveWindowItem,
                              form.FilePreviewActiveWindowItem, form.FileExportItem}) {
            form.MdiArea()->setActiveSubWindow(sub);
            form.UpdateMenuState();
            if (item->isEnabled()) item->trigger();
        }
    };
    auto* frame = new CountingFrame;
    run(frame);
    frame->Calls.erase("title"); // filled when shown
    EXPECT_EQ(frame->Calls, (std::map<std::string, int>{{"copy", 1}, {"export", 1}, {"preview", 1}, {"print", 1}}));
    // Printing from the preview only when the preview was asked for; the page setup and the
    // print dialog's preview go through the main window.
    EXPECT_TRUE(frame->AllowedAtPreview);
    EXPECT_FALSE(frame->AllowedAtPrint);
    EXPECT_TRUE(frame->HasPageSetupHook);
    EXPECT_TRUE(frame->HasPrintPreviewHook);
    frame->OnPrintDialogPreview(frame->UIPrintDialog);
    EXPECT_EQ(frame->Calls["preview"], 2);

    auto* text = new CountingText;
    run(text);
    // A text view has no preview.
    EXPECT_EQ(text->Calls, (std::map<std::string, int>{{"copy", 1}, {"export", 1}, {"print", 1}}));
    EXPECT_FALSE(text->CanPrintPreview());
    EXPECT_TRUE(boxes.Requests.empty()) << ::testing::PrintToString(boxes.Messages());
    form.CloseChildWindows();
    Settle();
}

namespace {

// A child that takes the system colours when they change.
class ColouredChild : public TKForm, public TKChildWindowOutput {
public:
    int Recoloured = 0;
    void ApplySystemColours() override { ++Recoloured; }
};

class NoPrinterForm : public TestForm {
public:
    NoPrinterForm() : TestForm({}) {}
    bool IsPrinterAvailable() override { return false; }
};

} // namespace

TEST(MainForm, ResultsWindowCommandsGoToTheReportDocument)
{
    AcceptedProgram s;
    TKMessageDialogRecorder boxes;
    TestForm form({});
    form.show();
    Settle();
    TKReportDumpFile doc;
    form.SetReportDocument(&doc);
    int copied = 0, printed = 0, previewed = 0;
    doc.Outputs.CopyToClipboard = [&](const TReportPageSource&) { ++copied; };
    doc.Outputs.Print = [&](const TReportPageSource&, const TKPdfExportSettings&) { ++printed; };
    doc.Outputs.Preview = [&](TReportPageProvider&) { ++previewed; };
    auto* view = new TKReportViewForm;
    view->ReportCaption = "Results";
    QMdiSubWindow* sub = form.AddChildWindow(view);
    form.MdiArea()->setActiveSubWindow(sub);
    Settle();
    ASSERT_EQ(form.ActiveChildForm(), view);
    form.UpdateMenuState();
    EXPECT_TRUE(form.FileCopyActiveWindowToClipboardItem->isEnabled());
    EXPECT_TRUE(form.FilePrintActiveWindowItem->isEnabled());
    // Each command as the user gives it: with the results window active (the status window of
    // the report's preparation takes the activation away for a moment).
    for (QAction* item : {form.FileCopyActiveWindowToClipboardItem, form.FilePrintActiveWindowItem,
                          form.FilePreviewActiveWindowItem}) {
        form.activateWindow();
        form.MdiArea()->setActiveSubWindow(sub);
        Settle();
        item->trigger();
        Settle();
    }
    EXPECT_EQ(copied, 1) << ::testing::PrintToString(boxes.Messages());
    EXPECT_EQ(printed, 1) << ::testing::PrintToString(boxes.Messages());
    EXPECT_EQ(previewed, 1);
    form.CloseChildWindows();
    Settle();
    form.SetReportDocument(nullptr);
}

TEST(MainForm, PrinterSetupIsHiddenAndNeedsAPrinter)
{
    Singletons s;
    ProgramSettings().IsEulaAccepted = true;
    TKMessageDialogRecorder boxes;
    NoPrinterForm form;
    EXPECT_FALSE(form.FilePrintSetupItem->isVisible());
    form.FilePrintSetupItem->trigger();
    ASSERT_EQ(boxes.Requests.size(), 1u);
    EXPECT_EQ(boxes.Requests[0].DlgType, TMsgDlgType::mtError);
    EXPECT_EQ(boxes.Requests[0].Msg.rfind("No printer attached.", 0), 0u) << boxes.Requests[0].Msg;
}

TEST(MainForm, ASystemColourChangeReachesTheChildWindows)
{
    AcceptedProgram s;
    TestForm form({});
    form.show();
    Settle();
    auto* child = new ColouredChild;
    form.AddChildWindow(child);
    auto* plain = new ChildForm(false, false, false, false);
    form.AddChildWindow(plain);
    Settle();
    const QPalette palette = QApplication::palette();
    QPalette changed = palette;
    changed.setColor(QPalette::Window, QColor(200, 210, 220));
    QApplication::setPalette(changed);
    Settle();
    EXPECT_GE(child->Recoloured, 1);
    const int after = child->Recoloured;
    QApplication::setPalette(palette);
    Settle();
    EXPECT_GT(child->Recoloured, after);
    form.CloseChildWindows();
    Settle();
}

TEST(MainForm, ProjectPropertiesRefillTheTitleBlocksOfFrameWindows)
{
    AcceptedProgram s;
    PropertiesForm form;
    form.show();
    Settle();
    auto* frame = new CountingFrame;
    form.AddChildWindow(frame);
    Settle();
    const int before = frame->Calls["title"];
    form.Core().ProjectOpen = true;
    form.HandleProjectProperties();
    EXPECT_EQ(frame->Calls["title"], before + 1);
    EXPECT_TRUE(Globals().Modified);
    form.Core().ProjectOpen = false;
    Globals().SetModified(false);
    form.CloseChildWindows();
    Settle();
}

// A damaged kernel library at start-up: the box says that the program ends, and so it does:
// after No (as after Yes) the main window is ending before it was shown, with the exit code of a
// failed installation check.
TEST(MainForm, ADamagedKernelAtStartUpEndsTheProgramAsTheBoxSays)
{
    AcceptedProgram s;
    pylora::testing::TempDir dir;
    const fs::path kernel = dir / "libkernel.so";
    std::ofstream(kernel) << "cut";
    struct TSetUpScope {
        TSetUpScope() { CreateSetUp(); }
        ~TSetUpScope() { FreeSetUp(); }
    } setUpScope;
    ::SetUp().KernelLibrary = kernel.string();
    ::SetUp().RequiredKernelVersion = "1.0.0.0";
    ::SetUp().KernelVersionProbe = [](const std::string& Library) -> std::string {
        throw EDllDamagedError("The library " + Library + " is damaged: loading it and reading its version ended "
                               "with signal 11, Segmentation fault.");
    };
    for (const int answer : {mrNo, mrYes}) {
        TKMessageDialogRecorder boxes;
        boxes.Answers = {answer};
        std::vector<QUrl> opened;
        TKWindowUtils::SetOpenUrlHook([&](const QUrl& Url) {
            opened.push_back(Url);
            return true;
        });
        TestForm form({});
        TKWindowUtils::SetOpenUrlHook(nullptr);
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_NE(boxes.Messages()[0].find("is damaged"), std::string::npos) << boxes.Messages()[0];
        EXPECT_NE(boxes.Messages()[0].find("This application will be aborted."), std::string::npos);
        EXPECT_TRUE(form.IsTerminating()); // the program's entry ends here, showing no window
        EXPECT_EQ(form.Core().ExitCode, kExitSupportFilesMissing);
        EXPECT_EQ(opened.size(), answer == mrYes ? 1u : 0u);
        EXPECT_FALSE(form.isVisible());
        // Closing the window that a caller showed all the same ends the program too.
        form.Terminated = false;
        form.show();
        form.close();
        EXPECT_TRUE(form.Terminated);
    }
}

// A child window closes with Ctrl+F4 alone, whichever close keys the platform gave its Close:
// both (most platforms) or Ctrl+W alone (some): Ctrl+W stays the main window's.
TEST(MainForm, AChildWindowClosesWithCtrlF4AloneWhateverThePlatformGaveIt)
{
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W), ctrlF4(Qt::CTRL | Qt::Key_F4);
    const QList<QList<QKeySequence>> platforms = {{ctrlF4, ctrlW}, {ctrlW}, {ctrlW, ctrlF4}, {ctrlF4}};
    for (const QList<QKeySequence>& given : platforms) {
        SCOPED_TRACE(QKeySequence::listToString(given).toStdString());
        QMdiArea area;
        QMdiSubWindow* sub = area.addSubWindow(new QWidget);
        QAction* close = nullptr;
        for (QAction* action : sub->actions())
            if (!action->shortcuts().isEmpty()) close = action;
        ASSERT_TRUE(close);
        close->setShortcuts(given);
        TKMainForm::SetChildWindowCloseKeys(sub);
        EXPECT_EQ(close->shortcuts(), QList<QKeySequence>{ctrlF4});
        for (QAction* action : sub->actions())
            EXPECT_FALSE(action->shortcuts().contains(ctrlW)) << action->text().toStdString();
    }
}

TEST(MessageWindows, EscapeClosesTheExportCompleteAndTheFinishedBatchWindow)
{
    {
        TKExportCompleteForm done;
        done.ExportedFileName = "/tmp/Report.pdf";
        done.show();
        done.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&done));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &done, Qt::Key_Escape);
        EXPECT_FALSE(done.isVisible());
    }
    TKProgressDlg progress;
    int aborts = 0;
    progress.OnAbort = [&](bool& Abort) {
        ++aborts;
        Abort = false;  // the user was asked and went on
    };
    progress.SetFileCount(2);
    progress.show();
    progress.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&progress));
    // While the run goes, Escape is Abort (which asks); the window stays.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &progress, Qt::Key_Escape);
    EXPECT_EQ(aborts, 1);
    EXPECT_TRUE(progress.isVisible());
    progress.SetMajorPosition(2);
    ASSERT_TRUE(progress.CloseButton->isVisible());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &progress, Qt::Key_Escape);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(aborts, 1);
}
