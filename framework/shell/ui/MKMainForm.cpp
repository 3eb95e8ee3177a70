// Construction, start-up, shutdown, menus and the window-level services of the main window.
// The print, export and report commands are in MKMainFormCommands.cpp.
#include "MKMainForm.h"

#include <algorithm>
#include <filesystem>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QUrl>

#include <unistd.h>

#include "MKChildActivationGate.h"
#include "MKChildWindowOutput.h"
#include "MKCompanyData.h"
#include "MKCommandTable.h"
#include "MKCursors.h"
#include "MKDialogTypes.h"
#include "MKDialogUserInterface.h"
#include "MKProgramWork.h"
#include "MKWorkInputGuard.h"
#include "MKEulaForm.h"
#include "MKFileUtils.h"
#include "MKForm.h"
#include "MKFrameForm.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKProgramSettings.h"
#include "MKProgressDlg.h"
#include "MKProjectSettings.h"
#include "MKProjectSettingsPagedDlg.h"
#include "MKReportOutputs.h"
#include "MKReportTextViews.h"
#include "MKReportViewForm.h"
#include "MKSetUp.h"
#include "MKStandardIcons.h"
#include "MKStartBatchDlg.h"
#include "MKTextView.h"
#include "MKUserInterface.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"
#include "MKWinUtils.h"
#include "MKWindowUtils.h"

namespace fs = std::filesystem;

namespace {

// Whether anything stands under Name (a file, a folder, a pipe, a link, also one that leads
// nowhere).
bool SomethingStandsAt(const std::string& Name)
{
    // With ec passed in, a file system error is recorded here instead of being thrown, so menu
    // updates can ask this freely. symlink_status looks at the link itself rather than at its
    // target, which is why a link whose target is gone still counts.
    std::error_code ec;
    return !Name.empty() && fs::exists(fs::symlink_status(Name, ec));
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

bool FileExists(const std::string& Name)
{
    std::error_code ec;
    // Unlike SomethingStandsAt this follows links: a link to an ordinary file counts, while a
    // folder or a link to nothing does not. An empty name or a failed query gives false, so
    // callers can pass a name they never filled.
    return !Name.empty() && fs::is_regular_file(Name, ec);
}

} // namespace

TKMainForm::TKMainForm(const TKCommandLine& CommandLine, const TCoreFactory& Factory, QWidget* parent)
    : TKCustomMainForm(parent)
{
    // While long work owns the program only its window takes input.
    TKWorkInputGuard::Install();
    // The order matters: the core is built on *ui_, so the dialogs' interface must exist first. An
    // empty Factory falls back to the core made by MakeCore<TKMainFormCore>.
    ui_ = std::make_unique<TKDialogUserInterface>(this);
    uiScope_ = std::make_unique<TKUserInterfaceScope>(*ui_);
    core_ = Factory ? Factory(*this, *ui_) : MakeCore<TKMainFormCore>()(*this, *ui_);
    // The callback holds this, so it refuses once destroyed_ is set: a log asked for during
    // shutdown then gets false instead of a new child window.
    ui_->OnShowLog = [this](const std::vector<std::string>& Lines, const std::string& LogFileName,
                            const std::string& Caption) {
        return !destroyed_ && ShowLogWindow(Lines, LogFileName, Caption);
    };

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("MdiArea");
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // The gate works on the MDI area and the command table, so it is made after the one and before
    // CreateActions declares its three commands in the other.
    activationGate_ = new TKChildActivationGate(*this, *mdiArea_, Commands());
    // While the window closes or the core closes the children together, the answer is no for
    // whatever child is asked about, so a page has no say in the activations that closing causes.
    activationGate_->HoldsPage = [this](QMdiSubWindow* Child) { return !closing_ && !core_->ClosingAll && ChildHoldsPage(Child); };
    CreateActions();
    CreateMenus();
    CreateToolbar();
    // Closing child windows activates others in turn. The closing_ test keeps those late signals
    // from refreshing menus of a window that is going away.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        if (!closing_) ActiveFormChanged();
    });

    // InitializeMainForm.
    core_->SetBatchProcessing(false);
    core_->ProjectOpen = false;
    core_->ClosingAll = false;
    core_->AskOverwrite = true;
    ProductName = core_->ProductName;
    UpdateCaption();

    core_->ParseCommandLine(CommandLine);
    // This can decide that the program must end. No event loop runs yet, so then terminating_ is
    // set and the constructor still finishes; StartupSteps later returns at once on that flag.
    RunPrerequisiteCheck();
    TKCursors::Load();
    if (HasProgramSettings()) {
        // Without a screen a work area of 1920 by 1080 at the origin is assumed. QRect::right()
        // and bottom() name the last pixel inside, so 1 is added: for that area right() is 1919
        // and 1920 is passed on.
        const QRect work = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                            : QRect(0, 0, 1920, 1080);
        ProgramSettings().ReadFromRegistry(work.right() + 1, work.bottom() + 1, work.left(), work.top());
    }
    Heading.Lines = {ProductName};
    core_->LoadRecentFiles();
    UpdateRecentFilesMenu();
    BuildStageText.clear();
    ApplyViewOptions();
    if (!IsBatchProcessing() && HasProgramSettings() && !ProgramSettings().WorkingDirectory.empty()) {
        // A stored working folder may have been removed since. It is tested first, and the forms
        // taking ec keep a failure from leaving the constructor as an exception; the current
        // folder then stays what it was.
        std::error_code ec;
        if (fs::is_directory(ProgramSettings().WorkingDirectory, ec))
            fs::current_path(ProgramSettings().WorkingDirectory, ec);
    }
    core_->RegisterCompanionExtensions();
    // Start-up is posted rather than called, so it runs from the event loop when the constructor
    // is done. Its dialogs then have a complete window as parent. Qt owns the event and deletes it
    // once delivered.
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kWMStartupEvent)));
    core_->ChangeTrackingByComparison = false;
    core_->SkipOutdatedQuestion = false;
    setAcceptDrops(true);
    resize(1024, 720);
    TKWindowUtils::SetMainWindow(this);
}

TKMainForm::~TKMainForm()
{
    // FormDestroy may have run already; its destroyed_ flag makes this second call do nothing.
    FormDestroy();
    // The registration is taken back just when it still names this window, so another window
    // registered in the meantime keeps its place.
    if (TKWindowUtils::MainWindow() == this) TKWindowUtils::SetMainWindow(nullptr);
}

void TKMainForm::FormDestroy() noexcept
{
    // The flag is set before any work, so the stores below run once however often the method is
    // called. It also shuts the log callback set in the constructor.
    if (destroyed_) return;
    destroyed_ = true;
    // The method is noexcept, so an exception leaving it would end the process. The two stores are
    // tried separately: when writing the settings fails, the failure is shown and the recent files
    // are still saved.
    try {
        // Also after a batch run: the Start Batch dialog's folder, history and sub-folder choice.
        if (HasProgramSettings()) ProgramSettings().WriteToRegistry();
    } catch (const std::exception& failure) {
        TKWindowUtils::ShowException(failure);
    }
    try {
        core_->SaveRecentFiles();
    } catch (...) {
        // The recent files stay as they were stored.
    }
    closing_ = true;
    // The MDI area is a child widget and is deleted by the Qt base class, after the members of
    // this class are gone. Its activation signals are cut here so that none reaches a half
    // destroyed form.
    disconnect(mdiArea_, nullptr, this, nullptr);
    TKCursors::Free();
}

// ---- Actions, menus, tool bar ------------------------------------------------------------------

void TKMainForm::CreateActions()
{
    // Makes an action owned by this window, with an object name and perhaps a key but no text. The
    // texts come from SetLanguageTexts, so a new action needs an entry there as well.
    auto make = [this](QAction*& Action, const char* Name, const QKeySequence& Key = QKeySequence()) {
        Action = new QAction(this);
        Action->setObjectName(Name);
        if (!Key.isEmpty()) Action->setShortcut(Key);
    };
    make(FileNewItem, "FileNewItem", QKeySequence(Qt::CTRL | Qt::Key_N));
    make(FileOpenItem, "FileOpenItem", QKeySequence(Qt::CTRL | Qt::Key_O));
    make(FileSaveItem, "FileSaveItem", QKeySequence(Qt::CTRL | Qt::Key_S));
    make(FileSaveAsItem, "FileSaveAsItem", QKeySequence(Qt::Key_F12));
    make(FileCloseItem, "FileCloseItem");
    make(FileCopyActiveWindowToClipboardItem, "FileCopyActiveWindowToClipboardItem",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    make(FileExportItem, "FileExportItem");
    make(FileExportReportItem, "FileExportReportItem");
    make(FilePageSetupItem, "FilePageSetupItem");
    make(FilePrintSetupItem, "FilePrintSetupItem");
    // The item is still declared as a command and inserted in the File menu; it is just not shown.
    FilePrintSetupItem->setVisible(false);
    make(FilePreviewActiveWindowItem, "FilePreviewActiveWindowItem");
    make(FilePrintActiveWindowItem, "FilePrintActiveWindowItem");
    make(FilePrintPreviewReportItem, "FilePrintPreviewReportItem");
    make(FilePrintReportItem, "FilePrintReportItem", QKeySequence(Qt::CTRL | Qt::Key_P));
    for (int i = 0; i < kRecentFileCount; ++i) {
        make(FileMRUItems[i], "FileMRUItem");
        // The object name counts from 1 and the data from 0: FileMRUItem1 carries 0, its command
        // is "FileMRU1", and that command calls OpenRecentFile(0).
        FileMRUItems[i]->setObjectName(QString("FileMRUItem%1").arg(i + 1));
        FileMRUItems[i]->setData(i);
    }
    make(ProjectPropertiesItem, "ProjectPropertiesItem");
    make(ProjectViewInputFileItem, "ProjectViewInputFileItem");
    make(WindowTileItem, "WindowTileItem");
    make(WindowCascadeItem, "WindowCascadeItem");
    make(WindowArrangeItem, "WindowArrangeItem");
    // Nine items, because each takes one digit from 1 to 9 as its mnemonic in WindowMenuClick.
    // Here the data counts from 1, unlike the recent file items. They stay hidden until the menu
    // opens and finds windows for them.
    for (int i = 0; i < 9; ++i) {
        make(WindowItems[i], "WindowItem");
        WindowItems[i]->setObjectName(QString("WindowItem%1").arg(i + 1));
        WindowItems[i]->setData(i + 1);
        WindowItems[i]->setVisible(false);
    }
    make(HelpLogMessagesItem, "HelpLogMessagesItem");
    // The next and the previous child window, as the keys of the window (the MDI area's own
    // switching goes through the same commands).
    make(WindowNextItem, "WindowNextItem", QKeySequence(Qt::CTRL | Qt::Key_Tab));
    make(WindowPreviousItem, "WindowPreviousItem");
    // Qt usually reports Tab pressed with Shift as Key_Backtab, so both spellings are registered;
    // with Key_Tab alone the shortcut could fail to match.
    WindowPreviousItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    // CreateMenus puts these two actions in no menu. An action's shortcut works through a widget
    // the action belongs to, so they are added to the window itself.
    addAction(WindowNextItem);
    addAction(WindowPreviousItem);

    QStyle* s = style();
    // The tool buttons are actions of their own beside the menu items. DeclareCommands binds both
    // to the same command, and UpdateMenuState has to set the enabled state of both.
    NewButton = new QAction(StandardToolIcon(*s, QStyle::SP_FileIcon), QString(), this);
    NewButton->setObjectName("NewButton");
    OpenButton = new QAction(StandardToolIcon(*s, QStyle::SP_DialogOpenButton), QString(), this);
    OpenButton->setObjectName("OpenButton");
    SaveButton = new QAction(StandardToolIcon(*s, QStyle::SP_DialogSaveButton), QString(), this);
    SaveButton->setObjectName("SaveButton");
    PrintWindowButton = new QAction(StandardToolIcon(*s, QStyle::SP_ComputerIcon), QString(), this);
    PrintWindowButton->setObjectName("PrintWindowButton");
    PreviewWindowButton =
        new QAction(StandardToolIcon(*s, QStyle::SP_FileDialogContentsView), QString(), this);
    PreviewWindowButton->setObjectName("PreviewWindowButton");
    PropertiesButton = new QAction(StandardToolIcon(*s, QStyle::SP_FileDialogDetailedView), QString(), this);
    PropertiesButton->setObjectName("PropertiesButton");

    // This comes last because it binds the action pointers set above; an action made after it
    // would not be bound to a command.
    DeclareCommands();
}

void TKMainForm::DeclareCommands()
{
    TKCommandTable& c = Commands();
    // The menu state is refreshed after a command from one place, so a handler does not have to do
    // it for its own changes.
    c.AfterCommand = [this] { UpdateMenuState(); };
    using E = TKPageEffect;
    // Ties an id, its effect on the page on view and a member function together, then binds the
    // triggers. Frees goes to commands that replace or close the project, Writes to saving, page
    // setup and properties, Leaves to output and to bringing up another window, None to print
    // setup and window layout.
    auto declare = [this, &c](const char* Id, E Effect, void (TKMainForm::*Handler)(), std::initializer_list<QAction*> Triggers) {
        // The stored lambda holds this and the member pointer by value, not the references of the
        // enclosing lambda, because it outlives DeclareCommands.
        c.Declare(Id, Effect, [this, Handler] { (this->*Handler)(); });
        for (QAction* a : Triggers) c.Bind(a, Id);
    };
    declare("FileNew", E::Frees, &TKMainForm::HandleFileNew, {FileNewItem, NewButton});
    declare("FileOpen", E::Frees, &TKMainForm::HandleFileOpen, {FileOpenItem, OpenButton});
    declare("FileSave", E::Writes, &TKMainForm::HandleFileSave, {FileSaveItem, SaveButton});
    declare("FileSaveAs", E::Writes, &TKMainForm::HandleFileSaveAs, {FileSaveAsItem});
    declare("FileClose", E::Frees, &TKMainForm::HandleFileClose, {FileCloseItem});
    declare("FileCopyActiveWindowToClipboard", E::Leaves, &TKMainForm::HandleFileCopyActiveWindowToClipboard,
            {FileCopyActiveWindowToClipboardItem});
    declare("FileExport", E::Leaves, &TKMainForm::HandleFileExport, {FileExportItem});
    declare("FileExportReport", E::Leaves, &TKMainForm::HandleFileExportReport, {FileExportReportItem});
    declare("FilePageSetup", E::Writes, &TKMainForm::HandleFilePageSetup, {FilePageSetupItem});
    declare("FilePrintSetup", E::None, &TKMainForm::FilePrintSetupItemClick, {FilePrintSetupItem});
    declare("FilePreviewActiveWindow", E::Leaves, &TKMainForm::HandleFilePreviewActiveWindow,
            {FilePreviewActiveWindowItem, PreviewWindowButton});
    declare("FilePrintActiveWindow", E::Leaves, &TKMainForm::HandleFilePrintActiveWindow,
            {FilePrintActiveWindowItem, PrintWindowButton});
    declare("FilePrintPreviewReport", E::Leaves, &TKMainForm::HandleFilePrintPreviewReport, {FilePrintPreviewReportItem});
    declare("FilePrintReport", E::Leaves, &TKMainForm::HandleFilePrintReport, {FilePrintReportItem});
    declare("ProjectProperties", E::Writes, &TKMainForm::HandleProjectProperties, {ProjectPropertiesItem, PropertiesButton});
    // The input file window shows what was saved: the page stores first (its check says no to a
    // refused value before the window covers it).
    declare("ProjectViewInputFile", E::Leaves, &TKMainForm::HandleProjectViewInputFile, {ProjectViewInputFileItem});
    declare("HelpLogMessages", E::Leaves, &TKMainForm::HandleLogMessages, {HelpLogMessagesItem});
    declare("WindowTile", E::None, &TKMainForm::WindowTile, {WindowTileItem});
    declare("WindowCascade", E::None, &TKMainForm::WindowCascade, {WindowCascadeItem});
    declare("WindowArrange", E::None, &TKMainForm::WindowArrange, {WindowArrangeItem});
    for (int i = 0; i < kRecentFileCount; ++i) {
        const std::string id = "FileMRU" + std::to_string(i + 1);
        // The index is captured by value, so each command keeps its own slot: "FileMRU3" opens
        // index 2 of the recent files as they are when the command runs, not as they were when it
        // was declared.
        c.Declare(id, E::Frees, [this, i] { OpenRecentFile(i); });
        c.Bind(FileMRUItems[i], id);
    }
    // Another window in front: the page on view is left.
    for (int i = 0; i < 9; ++i) {
        const std::string id = "Window" + std::to_string(i + 1);
        c.Declare(id, E::Leaves, [this, i] { WindowItemClick(i + 1); });
        c.Bind(WindowItems[i], id);
    }
    // Another child window in front by the mouse (its frame or its contents) or by Ctrl+Tab and
    // Ctrl+Shift+Tab: the page on view is left (MKChildActivationGate.h).
    c.Declare(TKChildActivationGate::kActivateCommand, E::Leaves, [this] { activationGate_->ActivatePending(); });
    c.Declare(TKChildActivationGate::kNextCommand, E::Leaves, [this] { StepChildWindow(1); });
    c.Bind(WindowNextItem, TKChildActivationGate::kNextCommand);
    c.Declare(TKChildActivationGate::kPreviousCommand, E::Leaves, [this] { StepChildWindow(-1); });
    c.Bind(WindowPreviousItem, TKChildActivationGate::kPreviousCommand);
    // A file dropped on the window opens in place of the project.
    c.Declare("DropFiles", E::Frees, [this] {
        // WMDropFiles leaves the name in droppedFile_ before it runs this command. The name is
        // taken out and the member cleared before opening, so neither a failure nor a later run
        // can open the same file again.
        const std::string file = droppedFile_;
        droppedFile_.clear();
        if (!file.empty()) core_->OpenProject(file);
    });
}

void TKMainForm::CreateMenus()
{
    // File: the project commands before Exit.
    const QList<QAction*> file{FileNewItem, FileOpenItem, FileSaveItem, FileSaveAsItem, FileCloseItem};
    // Exit is the fixed point: everything here is inserted in front of it, one after another, so
    // the order of the calls is the order in the menu.
    FileMenu->insertActions(FileExitItem, file);
    FileMenu->insertSeparator(FileExitItem);
    FileMenu->insertAction(FileExitItem, FileCopyActiveWindowToClipboardItem);
    FileMenu->insertSeparator(FileExitItem);
    FileMenu->insertActions(FileExitItem, {FileExportItem, FileExportReportItem});
    FileMenu->insertSeparator(FileExitItem);
    FileMenu->insertActions(FileExitItem, {FilePageSetupItem, FilePrintSetupItem, FilePreviewActiveWindowItem,
                                           FilePrintActiveWindowItem, FilePrintPreviewReportItem,
                                           FilePrintReportItem});
    FileMenu->insertSeparator(FileExitItem);
    // The slots for recent files stay in the menu for good; UpdateRecentFilesMenu sets their texts
    // and hides the empty ones.
    for (QAction* mru : FileMRUItems)
        FileMenu->insertAction(FileExitItem, mru);
    FileMRUseparator = FileMenu->insertSeparator(FileExitItem);
    FileMRUseparator->setObjectName("FileMRUseparator");
    // The list is pruned before the captions are taken from it, so the menu that is about to open
    // shows the list as pruned.
    connect(FileMenu, &QMenu::aboutToShow, this, [this] {
        core_->PruneRecentFiles();
        UpdateRecentFilesMenu();
        // What the active window offers may have changed inside it (a page of its own).
        UpdateMenuState();
    });

    ProjectMenu = new QMenu(this);
    ProjectMenu->setObjectName("ProjectMenu");
    ProjectMenu->addAction(ProjectPropertiesItem);
    ProjectMenu->addAction(ProjectViewInputFileItem);
    menuBar()->insertMenu(ToolsMenu->menuAction(), ProjectMenu);

    WindowMenu = new QMenu(this);
    WindowMenu->setObjectName("WindowMenu");
    WindowMenu->addAction(WindowTileItem);
    WindowMenu->addAction(WindowCascadeItem);
    WindowMenu->addAction(WindowArrangeItem);
    WindowMenuSeparator = WindowMenu->addSeparator();
    WindowMenuSeparator->setObjectName("WindowMenuSeparator");
    WindowMenuSeparator->setVisible(false);
    for (QAction* item : WindowItems)
        WindowMenu->addAction(item);
    menuBar()->insertMenu(HelpMenu->menuAction(), WindowMenu);
    // The window list is built as the menu opens, so opened, closed or renamed children need no
    // update of the menu in between.
    connect(WindowMenu, &QMenu::aboutToShow, this, [this] { WindowMenuClick(); });

    HelpMenu->addSeparator();
    HelpMenu->addAction(HelpLogMessagesItem);
}

void TKMainForm::CreateToolbar()
{
    // New, Open, Save | Print Window, Preview Window | Properties | Help.
    MainToolbar->insertActions(HelpButton, {NewButton, OpenButton, SaveButton});
    MainToolbar->insertSeparator(HelpButton);
    MainToolbar->insertActions(HelpButton, {PrintWindowButton, PreviewWindowButton});
    MainToolbar->insertSeparator(HelpButton);
    MainToolbar->insertAction(HelpButton, PropertiesButton);
    MainToolbar->insertSeparator(HelpButton);
}

QAction* TKMainForm::WindowMenuAction() const
{
    return WindowMenu->menuAction();
}

// Runs again on a language change through LanguageChanged, so it must set texts without adding or
// creating anything.
void TKMainForm::SetLanguageTexts()
{
    TKCustomMainForm::SetLanguageTexts();
    SetMenuText(FileNewItem, SKFileNewItem);
    SetMenuText(FileOpenItem, SKFileOpenItem);
    SetMenuText(FileSaveItem, SKFileSaveItem);
    SetMenuText(FileSaveAsItem, SKFileSaveAsItem);
    SetMenuText(FileCloseItem, SKFileCloseItem);
    SetMenuText(FileCopyActiveWindowToClipboardItem, SKFileCopyActiveWindowToClipboardItem);
    SetMenuText(FileExportItem, SKFileExportItem);
    SetMenuText(FileExportReportItem, SKFileExportReportItem);
    SetMenuText(FilePageSetupItem, SKFilePageSetupItem);
    SetMenuText(FilePrintSetupItem, SKFilePrintSetupItem);
    SetMenuText(FilePreviewActiveWindowItem, SKFilePreviewActiveWindowItem);
    SetMenuText(FilePrintActiveWindowItem, SKFilePrintActiveWindowItem);
    SetMenuText(FilePrintPreviewReportItem, SKFilePrintPreviewReportItem);
    SetMenuText(FilePrintReportItem, SKFilePrintReportItem);
    SetMenuText(ProjectMenu, SKProjectMenu);
    SetMenuText(ProjectPropertiesItem, SKProjectPropertiesItem);
    SetMenuText(ProjectViewInputFileItem, SKProjectViewInputFileItem);
    SetMenuText(WindowMenu, SKWindowMenu);
    SetMenuText(WindowTileItem, SKWindowTileItem);
    SetMenuText(WindowCascadeItem, SKWindowCascadeItem);
    SetMenuText(WindowArrangeItem, SKWindowArrangeItem);
    SetMenuText(HelpLogMessagesItem, SKHelpLogMessagesItem);
    // The two parts are joined with nothing between them, so a space before the product name has
    // to come from the translated text.
    HelpAboutItem->setText(Q(UIText(SKAboutItemCaption) + ProductName));
    SetActionHint(NewButton, UIText(SKNewButtonHint));
    SetActionHint(OpenButton, UIText(SKOpenButtonHint));
    SetActionHint(SaveButton, UIText(SKSaveButtonHint));
    SetActionHint(PreviewWindowButton, UIText(SKPreviewWindowButtonHint));
    SetActionHint(PrintWindowButton, UIText(SKPrintWindowButtonHint));
    SetActionHint(PropertiesButton, UIText(SKPropertiesButtonHint));
    // The captions of the recent files are fetched anew here as well, so the File menu is complete
    // after a change of language.
    UpdateRecentFilesMenu();
}

// ---- Child windows -----------------------------------------------------------------------------

QMdiSubWindow* TKMainForm::AddChildWindow(TKForm* Form)
{
    // A form may have been made as a window of its own. Plain widget flags let the MDI area take
    // it in as the contents of a sub-window.
    Form->setWindowFlags(Qt::Widget);
    QMdiSubWindow* sub = mdiArea_->addSubWindow(Form);
    // Closing the child deletes the sub-window and the form inside it. So the form belongs to the
    // MDI area from here on, and the main window looks children up through ChildForms each time
    // instead of keeping pointers.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    SetChildWindowCloseKeys(sub);
    Form->show();
    sub->show();
    return sub;
}

void TKMainForm::SetChildWindowCloseKeys(QMdiSubWindow* Sub)
{
    // Which keys the platform gives a child window's Close differs between platforms: every
    // action of the child window holding a close key is given Ctrl+F4 alone.
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    closeKeys << QKeySequence(Qt::CTRL | Qt::Key_W) << QKeySequence(Qt::CTRL | Qt::Key_F4);
    for (QAction* action : Sub->actions()) {
        const QList<QKeySequence> keys = action->shortcuts();
        if (std::any_of(keys.begin(), keys.end(), [&](const QKeySequence& k) { return closeKeys.contains(k); }))
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
}

bool TKMainForm::ChildHoldsPage(QMdiSubWindow*) const
{
    // The activation gate asks this through HoldsPage. Here the answer is no for whatever child is
    // given.
    return false;
}

TKForm* TKMainForm::ActiveChildForm() const
{
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    // Null both when no child is active and when the active one holds something other than a
    // TKForm, so callers test the result before using it.
    return sub ? dynamic_cast<TKForm*>(sub->widget()) : nullptr;
}

std::vector<TKForm*> TKMainForm::ChildForms() const
{
    std::vector<TKForm*> forms;
    // The list is a snapshot in order of creation, whatever window is in front. Sub-windows whose
    // contents are no TKForm are left out.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (auto* f = dynamic_cast<TKForm*>(sub->widget())) forms.push_back(f);
    return forms;
}

bool TKMainForm::CommitChildEdits()
{
    // Two passes: first the open cell editors hand their text to their views, then the forms pass
    // their values to the data. In one step a cell still being edited would be missed. The forms
    // are listed anew for the second pass, since ending an editor runs other code.
    for (TKForm* f : ChildForms())
        EndOpenCellEditor(f);
    for (TKForm* f : ChildForms())
        f->FormToData();
    // Nothing refuses here, so the answer is true. The callers treat false as a refusal and stop
    // before saving, closing or opening.
    return true;
}

void TKMainForm::EndOpenCellEditor(QWidget* Within)
{
    if (!Within) return;
    // The focus child of the window, also while the window is not active (a command's key or
    // tool button leaves the focus where it was).
    QWidget* focus = Within->window()->focusWidget();
    // No focus, or a focus outside Within, means there is no editor of this form to end.
    if (!focus || !Within->isAncestorOf(focus)) return;
    // Climbs from the focus widget towards Within until it meets a direct child of an item view's
    // viewport, which is where cell editors live. The climb is needed for compound editors: with
    // the focus in the line edit of a spin box, the line edit does not match, and its parent, the
    // spin box, does.
    for (QWidget* w = focus; w && w != Within; w = w->parentWidget()) {
        QWidget* viewport = w->parentWidget();
        auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        if (!view || view->viewport() != viewport) continue;
        // w is the editor of the view's current cell: the view takes its text as when the cell
        // is left, and the editor closes.
        QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
        if (!delegate) return;
        // Taking the focus away often makes the standard delegate commit and close by itself. The
        // signals below are for an editor that is still visible, for instance when the window is
        // inactive and no focus event is sent.
        view->setFocus(Qt::OtherFocusReason);
        if (QPointer<QWidget> editor(w); editor && editor->isVisible()) {
            emit delegate->commitData(editor);
            // Handling commitData can delete the editor, so the QPointer is asked again before
            // closing. NoHint closes it without moving on to edit another cell.
            if (editor) emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        return;
    }
}

void TKMainForm::CloseChildWindows()
{
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    // Goes from the newest to the oldest over a copy of the list, since closing changes the MDI
    // area's own list.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        (*it)->close();
    }
    // Closed sub-windows are normally deleted on a later turn of the event loop. Forcing the
    // deletion here means they are gone on return, which FormCloseQuery relies on before it clears
    // the project.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TKMainForm::ActiveFormChanged()
{
    UpdateMenuState();
}

// ---- Start-up ----------------------------------------------------------------------------------

bool TKMainForm::event(QEvent* e)
{
    if (e->type() == static_cast<QEvent::Type>(kWMStartupEvent)) {
        // An exception must not travel through Qt's event delivery, so it is caught and shown
        // here, as it is for the colour change below.
        try {
            WMStartup();
        } catch (const std::exception& failure) {
            TKWindowUtils::ShowException(failure);
        }
        return true;
    }
    if (e->type() == QEvent::ApplicationPaletteChange) {
        // The base class handles the palette change first, then the children take their colours;
        // the base's answer is what gets returned.
        const bool handled = TKCustomMainForm::event(e);
        try {
            WMSysColorChange();
        } catch (const std::exception& failure) {
            TKWindowUtils::ShowException(failure);
        }
        return handled;
    }
    return TKCustomMainForm::event(e);
}

void TKMainForm::WMSysColorChange()
{
    for (TKForm* child : ChildForms())
        if (child) ApplySystemColours(*child);
}

void TKMainForm::ApplySystemColours(TKForm& Child)
{
    // Just children that are output windows have colours to renew here; others are passed over.
    if (auto* output = dynamic_cast<TKChildWindowOutput*>(&Child)) output->ApplySystemColours();
}

void TKMainForm::WMStartup()
{
    // The steps of the window's first show wait for the start-up: a message of the start-up
    // (the settings warning) then never lies behind the agreement or the status text.
    try {
        StartupSteps();
    } catch (const std::exception& failure) {
        TKWindowUtils::ShowException(failure);
    }
    startupDone_ = true;
    // AfterShow may come before or after this point. If it came before, it left the flag and its
    // steps run now; if it comes later, it finds startupDone_ set and runs them itself.
    if (shownStepsPending_) {
        shownStepsPending_ = false;
        ShownSteps();
    }
}

void TKMainForm::StartupSteps()
{
    // True when the prerequisite check in the constructor has already decided to end the program.
    if (terminating_) return;
    if (!CheckSingleInstance()) {
        core_->ExitCode = kExitSecondInstance;
        ui_->ProcessEvents();
        TerminateApplication(kExitSecondInstance);
        return;
    }
    // At a first start the licence agreement comes before what the start-up has to say.
    if (!IsBatchProcessing() && isVisible() && !ConfirmAgreement()) return;
    LoadCompanyData();
    // Settings that could not be read took their defaults: said once, as the program starts (a
    // batch run writes it to its log).
    if (!IsBatchProcessing() && HasProgramSettings() && !ProgramSettings().ReadProblems().empty())
        ShowMessageDialog(ProgramSettings().ReadProblemsText(), TMsgDlgType::mtWarning, mbOK);
    ShowBuildStageNotice();
    UpdateVersionLabel();
    if (IsBatchProcessing()) {
        core_->RunBatchMode();
        // The progress window stays until the user has read its log and closed it.
        if (ui_->IsBatchProgressShown()) {
            // The exit code is read when the user closes the progress window, not when the signal
            // is connected, so the value current at that moment is the one returned.
            connect(ui_->ProgressWindow(), &QDialog::finished, this,
                    [this] { TerminateApplication(core_->ExitCode); });
            return;
        }
        TerminateApplication(core_->ExitCode);
        return;
    }
    OpenStartupProject();
}

bool TKMainForm::CheckSingleInstance()
{
    // A batch run never stops for this question, and an interactive start asks it just when the
    // command line calls for it.
    if (IsBatchProcessing() || !core_->CommandLine().AskSecondInstance()) return true;
    return ConfirmSecondInstance();
}

bool TKMainForm::ConfirmSecondInstance()
{
    if (!IsAnotherInstanceRunning()) return true;
    // Yes means to go on beside the other instance. Any other answer gives false, and StartupSteps
    // then ends with kExitSecondInstance.
    return ShowMessageDialog(UIText(SKAnotherInstance), TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes;
}

bool TKMainForm::IsAnotherInstanceRunning()
{
    // Any copy of the program that this user runs counts, with or without "/cmi".
    return ::IsAnotherInstanceRunning();
}

void TKMainForm::LoadCompanyData()
{
    if (!HasCompanyData()) return;
    // A failed Load skips the logo. Company data errors are told to the user and start-up goes on;
    // any other exception leaves this method and cuts the remaining start-up steps short.
    try {
        CompanyData().Load();
        CompanyData().LoadLogo();
    } catch (const ECompanyDataError& e) {
        ShowMessageDialog(e.what(), TMsgDlgType::mtInformation, mbOK);
    }
}

void TKMainForm::ShowBuildStageNotice()
{
    const TKVersionInfo info = HasVersionInfo() ? VersionInfo() : TKVersionInfo();
    const TSL* notice = nullptr;
    BuildStageText.clear();
    // The tests are not exclusive and a later one overrides an earlier one: a version that is both
    // alpha and evaluation gets the evaluation label and notice. Development comes last and clears
    // the notice, so it shows a label without a message.
    if (info.IsPreAlphaVersion()) {
        BuildStageText = UIText(SKPreAlphaLabel);
        notice = &SKPreAlphaNotice;
    }
    if (info.IsAlphaVersion()) {
        BuildStageText = UIText(SKAlphaLabel);
        notice = &SKAlphaNotice;
    }
    if (info.IsEvaluationVersion()) {
        BuildStageText = UIText(SKEvaluationLabel);
        notice = &SKEvaluationNotice;
    }
    if (info.IsDevelopmentVersion()) {
        BuildStageText = UIText(SKDevelopmentLabel);
        notice = nullptr;
    }
    // The message is held back in a batch run, but BuildStageText is set either way and
    // UpdateVersionLabel can use it.
    if (notice && !IsBatchProcessing()) ShowMessageDialog(UIText(*notice), TMsgDlgType::mtWarning, mbOK);
}

void TKMainForm::UpdateVersionLabel()
{
    const std::string text = Trim(BuildStageText);
    VersionLabel->setText(Q(text));
    VersionLabel->setVisible(!text.empty());
    // A widget placed in a tool bar is shown or hidden through its action. Hiding the label alone
    // would not be enough, so the action is found by name and follows it.
    for (QAction* a : MainToolbar->actions())
        if (a->objectName() == "VersionLabelAction") a->setVisible(!text.empty());
}

std::string TKMainForm::FindTutorialProject()
{
    if (!HasProgramSettings()) return std::string();
    // "demo-1." + the extension: the default extension is kept with its dot (".pli").
    std::string extension = core_->DefaultExtension;
    // The dot is taken off for the lookup, so ".pli" becomes "pli"; an extension without a dot
    // passes unchanged.
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    return TKGlobals::FindTutorialFile(ProgramSettings().GetExamplesDirectory(), extension);
}

void TKMainForm::OpenStartupProject()
{
    const std::string file = core_->CommandLine().GetFileName();
    // A file named on the command line comes first. The settings are consulted just when no
    // project is open afterwards, which also covers a named file that did not open.
    if (!file.empty()) core_->OpenProject(file);
    if (!core_->ProjectOpen && HasProgramSettings()) {
        TKProgramSettings& s = ProgramSettings();
        // The values 2 and 3 both begin a new project, and 1 reopens the most recent file. With
        // other values nothing opens, except at the first start of a new program version: if the
        // most recent file is not on disk, the tutorial is tried whatever the value.
        if (s.ProjectOnStartup == 2 || s.ProjectOnStartup == 3) {
            core_->FileNew();
        } else {
            std::string name;
            const std::string first = core_->RecentFiles.empty() ? std::string() : core_->RecentFiles.front();
            if (s.IsNewProgramVersion) {
                if (FileExists(first)) {
                    if (s.ProjectOnStartup == 1) name = first;
                } else {
                    // Without a chosen working folder the program moves to the examples; a folder
                    // set by the user is left alone.
                    if (s.WorkingDirectory.empty()) {
                        std::error_code ec;
                        fs::current_path(s.GetExamplesDirectory(), ec);
                    }
                    name = FindTutorialProject();
                    // The open dialog starts where the tutorial lies.
                    if (FileExists(name)) openDialogFolder_ = fs::path(name).parent_path().string();
                }
            } else if (s.ProjectOnStartup == 1) {
                name = first;
            }
            // The name may be empty or the file gone, and FileExists is false for both. The
            // program then starts without a project and without an error message.
            if (FileExists(name)) core_->OpenProject(name);
        }
    }
    // Runs on each path, so menus, caption and label are right also when nothing was opened.
    UpdateMenuState();
    UpdateCaption();
    UpdateVersionLabel();
}

void TKMainForm::FormShow()
{
    TKCustomMainForm::FormShow();
    // The limits go in before PlaceWindow, so that the stored size is already held to them when it
    // is applied.
    ApplyWindowSizeLimits();
    UpdateProjectLabels();
    PlaceWindow();
}

void TKMainForm::ApplyWindowSizeLimits()
{
    // "/MW=n" and "/MH=n" (pixels); a value that is no whole number is ignored.
    auto limit = [this](const char* Name) -> int {
        const auto value = core_->CommandLine().GetValue(Name);
        // -1 stands for no limit. "/MW=800" gives 800 and caps the width, while "/MW=abc" and
        // "/MW=-5" both give -1 and change nothing. Width and height are independent.
        if (!value) return -1;
        int n = 0;
        return TryStrToInt(*value, n) && n >= 0 ? n : -1;
    };
    const int w = limit("/MW");
    const int h = limit("/MH");
    if (w >= 0) setMaximumWidth(w);
    if (h >= 0) setMaximumHeight(h);
}

void TKMainForm::PlaceWindow()
{
    if (!HasProgramSettings()) return;
    const TKProgramSettings& s = ProgramSettings();
    // A stored width of 200 or less is not taken as a usable place, and the window is centred at
    // its present size. On a 1920 by 1080 screen at the origin a window of 1024 by 720 goes to
    // 448, 180.
    if (s.WindowWidth <= 200) {
        QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    } else {
        // The counterpart of FormClose, which stores geometry(). Both leave out the window frame,
        // so the window does not creep from one run to the next.
        setGeometry(s.WindowLeft, s.WindowTop, s.WindowWidth, s.WindowHeight);
    }
}

void TKMainForm::AfterShow()
{
    TKCustomMainForm::AfterShow();
    if (IsBatchProcessing() || terminating_) return;
    if (!startupDone_) {
        // The start-up has yet to run or shows a message now: these steps follow it.
        shownStepsPending_ = true;
        return;
    }
    ShownSteps();
}

void TKMainForm::ShownSteps()
{
    if (IsBatchProcessing() || terminating_) return;
    // A refusal has already set the program to end, so the status text is not shown after it.
    if (!ConfirmAgreement()) return;
    ShowProgramStatusText();
}

bool TKMainForm::ConfirmAgreement()
{
    // The answer is kept for this run, because both StartupSteps and ShownSteps ask. The second
    // call returns the first answer without another dialog, and a refusal ends the program once.
    if (!agreementAnswer_) {
        if (!HasProgramSettings() || ProgramSettings().IsEulaAccepted) return true;
        agreementAnswer_ = ShowAgreement();
        // The answer is stored whichever it is. After an acceptance later starts return early
        // above; after a refusal the question comes again.
        ProgramSettings().SetEulaAccepted(*agreementAnswer_);
        if (!*agreementAnswer_) TerminateApplication(core_->ExitCode);
    }
    return *agreementAnswer_;
}

bool TKMainForm::ShowAgreement()
{
    TTKEulaForm eula(this);
    // Without the agreement file the program cannot run: the user is told so and the program
    // ends through its event loop (the agreement counts as not accepted).
    if (eula.AgreementFileName.empty()) {
        ShowMessageDialog(TTKEulaForm::MissingAgreementMessage(), TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    TKWindowUtils::CenterWindowOnWindow(this, &eula);
    return eula.exec() == mrOk;
}

void TKMainForm::ShowProgramStatusText()
{
    // "Status.rtf" beside the program: what this version does and does not do yet.
    const std::string file = (GetProgramFolder() / "Status.rtf").string();
    // Without the file there is nothing to tell and start-up goes on silently.
    if (!FileExists(file)) return;
    TKProgramStatusTextView view(this);
    view.StatusFileName = file;
    view.exec();
}

void TKMainForm::TerminateApplication(int ExitCode)
{
    // The flag goes up before the loop test, so it holds even when no exit can be posted yet. From
    // then on closeEvent asks no questions and the start-up steps return early.
    terminating_ = true;
    core_->ExitCode = ExitCode;
    // Before the application's event loop runs (a failed installation check while the window is
    // made) the program's entry sees IsTerminating and ends without it: a request to end a loop
    // that does not run yet would be lost, or would end the next dialog's loop at once.
    if (QThread::currentThread()->loopLevel() == 0) return;
    // The exit is queued, so the handler that asked for it finishes first. The code is copied into
    // the lambda; a later call can queue another exit with its own code, as closeEvent does.
    QMetaObject::invokeMethod(qApp, [ExitCode] { QCoreApplication::exit(ExitCode); }, Qt::QueuedConnection);
}

// ---- Closing -----------------------------------------------------------------------------------

bool TKMainForm::FormCloseQuery()
{
    // A page that refuses its input keeps the program open, with its typed values.
    if (!CommitChildEdits()) return false;
    if (!core_->QuerySaveProject()) return false;
    // The windows go before the project they show: no page or view reaches a freed project while
    // the program ends.
    core_->ClosingAll = true;
    // The flag is put back before the exception goes on. closeEvent then shows the failure and
    // keeps the window open, and the activation gate works normally again.
    try {
        CloseChildWindows();
    } catch (...) {
        core_->ClosingAll = false;
        throw;
    }
    core_->ClosingAll = false;
    core_->ClearProjectData();
    return true;
}

void TKMainForm::FormClose()
{
    // The place is just put into the settings here; FormDestroy writes them out later.
    if (HasProgramSettings()) {
        TKProgramSettings& s = ProgramSettings();
        const QRect r = geometry();
        s.WindowLeft = r.left();
        s.WindowWidth = r.width();
        s.WindowTop = r.top();
        s.WindowHeight = r.height();
    }
    if (TKReportViewForm* view = FindReportViewForm(this)) view->close();
    // From here on activations of child windows no longer refresh the menus.
    closing_ = true;
}

void TKMainForm::closeEvent(QCloseEvent* e)
{
    // The program's work ends first: its Cancel stops it.
    if (TKProgramWork::IsBusy() && !terminating_) {
        e->ignore();
        return;
    }
    bool allowed = true;
    // A program that is already ending is not asked about pages or saving, so neither can hold it
    // back.
    if (!terminating_) {
        try {
            allowed = FormCloseQuery();
        } catch (const std::exception& failure) {
            TKWindowUtils::ShowException(failure);
            // A failure while asking or closing the children counts as a no: the window stays and
            // the user can try again.
            allowed = false;
        }
    }
    if (!allowed) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
    // The main window gone, the program ends, also when it was ending already (its event loop
    // may not have taken that request).
    TerminateApplication(core_->ExitCode);
}

// ---- Window-level services ---------------------------------------------------------------------

void TKMainForm::ShowHint(const QString& Hint)
{
    StatusLine()->showMessage(Hint);
}

void TKMainForm::WindowMenuClick()
{
    // In order of creation, the same order WindowItemClick uses, so the number on an item leads to
    // that window. Windows after the ninth are not listed.
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    const int n = static_cast<int>(subs.size());
    WindowTileItem->setEnabled(n > 1);
    WindowCascadeItem->setEnabled(n > 1);
    WindowArrangeItem->setEnabled(n > 1);
    WindowMenuSeparator->setVisible(n > 0);
    for (int tag = 1; tag <= 9; ++tag) {
        QAction* item = WindowItems[tag - 1];
        if (tag > n) {
            item->setVisible(false);
        } else {
            QString caption = subs[tag - 1]->windowTitle();
            // A single & would be taken as a mnemonic mark, so it is doubled: the title "A&B" as
            // first window gives "&1 A&&B", shown as "1 A&B" with 1 as the key.
            caption.replace("&", "&&");
            // The number is filled in first and the title last, so a title that itself contains
            // "%1" or "%2" is left as it is.
            item->setText(QString("&%1 %2").arg(tag).arg(caption));
            item->setVisible(true);
        }
    }
}

void TKMainForm::WindowItemClick(int Tag)
{
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    // The windows are listed anew, and one may have closed since the menu was built; a number past
    // the end does nothing.
    if (Tag < 1 || Tag > subs.size()) return;
    QMdiSubWindow* sub = subs[Tag - 1];
    // Activation alone would leave a minimised window as an icon, so it is restored first.
    if (sub->isMinimized())
        sub->showNormal();
    else
        sub->show();
    mdiArea_->setActiveSubWindow(sub);
}

void TKMainForm::StepChildWindow(int Step)
{
    // Just the sign of Step counts: a positive value goes one window forward, any other value one
    // back.
    if (Step > 0)
        mdiArea_->activateNextSubWindow();
    else
        mdiArea_->activatePreviousSubWindow();
}

void TKMainForm::WindowTile()
{
    mdiArea_->tileSubWindows();
}

void TKMainForm::WindowCascade()
{
    mdiArea_->cascadeSubWindows();
}

void TKMainForm::WindowArrange()
{
    // Minimised windows go in a row along the bottom of the area.
    int x = 0;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        // Windows that are not minimised stay where they are. Each icon starts where the last one
        // ended: with widths of 200 they stand at 0, 200, 400. Their bottom edges meet the bottom
        // of the viewport.
        sub->move(x, mdiArea_->viewport()->height() - sub->height());
        x += sub->width();
    }
}

void TKMainForm::WMDropFiles(const QStringList& Files)
{
    // One project is open at a time, so just the first of the dropped files is looked at.
    if (Files.isEmpty()) return;
    const std::string file = Files.front().left(260).toStdString();
    if (!core_->IsCompanionFile(file)) return;
    droppedFile_ = file;
    // The name travels in droppedFile_, since a command takes no argument. When the command does
    // not run, the name is cleared so that it does not linger.
    if (!Commands().Run("DropFiles")) droppedFile_.clear();
}

void TKMainForm::dragEnterEvent(QDragEnterEvent* e)
{
    // Anything with URLs is accepted while it hovers; whether it is a local file of the right kind
    // is decided at the drop.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TKMainForm::dropEvent(QDropEvent* e)
{
    QStringList files;
    // URLs that do not name a local file are left out. If none is left, WMDropFiles gets an empty
    // list and does nothing.
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    e->acceptProposedAction();
    WMDropFiles(files);
}

void TKMainForm::LanguageChanged()
{
    // The window's own texts come first, then the caption, then the children from the newest to
    // the oldest. Each child sets its own texts.
    SetLanguageTexts();
    UpdateCaption();
    const std::vector<TKForm*> forms = ChildForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        (*it)->SetLanguageTexts();
}

void TKMainForm::ApplyViewOptions()
{
    TKCustomMainForm::ApplyViewOptions();
}

void TKMainForm::UpdateCaption()
{
    setWindowTitle(Q(core_->GetCaption()));
}

void TKMainForm::UpdateProjectLabels()
{
    if (!HasProjectSettings()) return;
    ProjectLabel1->setText(Q(ProjectSettings().Title1));
    ProjectLabel2->setText(Q(ProjectSettings().Title2));
}

void TKMainForm::UpdateMenuState()
{
    // Runs after each command, on a change of the active child and as the File menu opens, so it
    // just reads state and can be repeated at will.
    TKCustomMainForm::UpdateMenuState();
    const bool open = core_->ProjectOpen;
    for (QAction* a : {FileSaveItem, FileSaveAsItem, FileCloseItem, FilePageSetupItem, SaveButton, PropertiesButton})
        a->setEnabled(open);
    ProjectMenu->menuAction()->setEnabled(open);
    ProjectMenu->setEnabled(open);

    // Two conditions are kept apart: hasReport decides whether the report items are shown at all,
    // and report, which also needs an open project and an available report, decides whether they
    // can be used.
    const bool hasReport = reportDocument_ != nullptr || core_->HasReportDocument;
    const bool report = open && hasReport && core_->IsReportAvailable();
    for (QAction* a : {FilePrintReportItem, FilePrintPreviewReportItem, FileExportReportItem}) {
        a->setEnabled(report);
        a->setVisible(hasReport);
    }

    TKForm* active = ActiveChildForm();
    // The active form says what it supports. With no active form the pointer is null and the four
    // items are disabled.
    FileCopyActiveWindowToClipboardItem->setEnabled(active && active->CanCopyToClipboard());
    FilePrintActiveWindowItem->setEnabled(active && active->CanPrint());
    FilePreviewActiveWindowItem->setEnabled(active && active->CanPrintPreview());
    FileExportItem->setEnabled(active && active->CanExport());

    const bool isNew = HasGlobals() && Globals().IsNewFile;
    // A new project is ruled out even if something stands under its name. Otherwise a mere
    // presence is enough, because HandleProjectViewInputFile also opens the view for what it
    // cannot read.
    ProjectViewInputFileItem->setEnabled(!isNew && HasGlobals() && SomethingStandsAt(Globals().InputFileName));
    // The two tool buttons copy the state of their menu items, so these lines must stay below the
    // ones that set it.
    PrintWindowButton->setEnabled(FilePrintActiveWindowItem->isEnabled());
    PreviewWindowButton->setEnabled(FilePreviewActiveWindowItem->isEnabled());
}

void TKMainForm::UpdateRecentFilesMenu()
{
    const std::vector<std::string> captions = core_->RecentFileCaptions();
    bool any = false;
    for (int i = 0; i < kRecentFileCount; ++i) {
        // There may be fewer captions than slots. A slot without one gets an empty text and is
        // hidden, and the separator shows just when at least one slot does.
        const std::string caption = i < static_cast<int>(captions.size()) ? captions[i] : std::string();
        FileMRUItems[i]->setText(Q(caption));
        FileMRUItems[i]->setVisible(!caption.empty());
        any = any || !caption.empty();
    }
    if (FileMRUseparator) FileMRUseparator->setVisible(any);
}

void TKMainForm::RecentFileItemClick(int Tag)
{
    if (Tag < 0 || Tag >= kRecentFileCount) return;
    // Goes through the command table instead of opening directly, so the command's effect on the
    // page and the refresh afterwards apply. Tag 0 runs "FileMRU1".
    Commands().Run("FileMRU" + std::to_string(Tag + 1));
}

void TKMainForm::OpenRecentFile(int Tag)
{
    if (Tag < 0 || Tag >= static_cast<int>(core_->RecentFiles.size())) return;
    // A copy, not a reference: opening a project can change the list of recent files, and a
    // reference into it could then dangle.
    const std::string file = core_->RecentFiles[Tag];
    core_->OpenProject(file);
}

void TKMainForm::RunCommand(const std::function<void()>& Command)
{
    // Runs work that is not in the command table with the same care: a failure is shown instead of
    // passed on, and the menus are refreshed either way.
    try {
        Command();
    } catch (const std::exception& failure) {
        TKWindowUtils::ShowException(failure);
    }
    UpdateMenuState();
}

// ---- Project file commands ---------------------------------------------------------------------

std::string TKMainForm::AskSaveFileName(const std::string& CurrentName)
{
    const std::string ext = core_->DefaultExtension;
    const QString filter = Q(FormatPoint(UIText(SKProjectFilesFilter), {ProductName, ext}) + ";;" + UIText(SKAllFilesFilter));
    QFileDialog dlg(this, Q(UIText(SKSaveDialogTitle)), Q(CurrentName), filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // The default extension carries its dot and the dialog is given the suffix without it: ".pli"
    // becomes "pli". A string of one character or none is passed unchanged.
    dlg.setDefaultSuffix(Q(ext.size() > 1 ? ext.substr(1) : ext));
    // The core asks before replacing a file (ConfirmOverwrite).
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Declining to replace a file brings the same dialog back for another name. Cancelling is the
    // way out and returns an empty string, so callers take empty as no choice.
    for (;;) {
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::string();
        const std::string name = dlg.selectedFiles().front().toStdString();
        if (core_->ConfirmOverwrite(name)) return name;
    }
}

std::string TKMainForm::AskOpenFileName()
{
    std::vector<std::string> exts;
    core_->GetProjectExtensions(exts);
    QString patterns;
    // Builds the pattern list with spaces between: ".pli" and ".abc" give "*.pli *.abc". The dot
    // has to come with the extension, since none is added here.
    for (const std::string& e : exts)
        patterns += (patterns.isEmpty() ? "*" : " *") + Q(e);
    // The filter text is filled with an empty extension, and where that leaves "(*)" the whole
    // pattern list takes its place. Qt separates the filters with ";;".
    const QString filter = Q(FormatPoint(UIText(SKProjectFilesFilter), {ProductName, std::string()})).replace("(*)", "(" + patterns + ")") +
                           ";;" + Q(UIText(SKAllFilesFilter));
    // OpenStartupProject sets this folder when it finds the tutorial; otherwise the dialog starts
    // in the current folder.
    const QString folder = openDialogFolder_.empty() ? QDir::currentPath() : Q(openDialogFolder_);
    QFileDialog dlg(this, Q(UIText(SKOpenDialogTitle)), folder, filter);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::string();
    return dlg.selectedFiles().front().toStdString();
}

bool TKMainForm::AskBatchFolder(std::string& Folder, bool& Recursive)
{
    if (!HasProgramSettings()) return false;
    TKStartBatchDlg dlg(ProgramSettings(), this);
    dlg.setWindowTitle(Q(FormatPoint(UIText(SKStartBatchCaption), {ProductName})));
    dlg.ClearDescription();
    dlg.AddDescriptionLine(UIText(SKStartBatchLine1));
    dlg.AddDescriptionLine(FormatPoint(UIText(SKStartBatchLine2), {ProductName, core_->DefaultExtension}));
    if (dlg.exec() != QDialog::Accepted) return false;
    // The two results are written just after an acceptance, so on false the caller's variables are
    // unchanged.
    Folder = dlg.GetFolder();
    Recursive = dlg.GetIncludeSubfolders();
    return true;
}

void TKMainForm::HandleFileNew()
{
    // The typed values reach the project before the core replaces it, so they are not lost
    // unnoticed. The open, save and close handlers begin the same way.
    if (!CommitChildEdits()) return;
    core_->FileNew();
}

void TKMainForm::HandleFileOpen()
{
    if (!CommitChildEdits()) return;
    const std::string name = AskOpenFileName();
    if (!name.empty()) core_->OpenProject(name);
}

void TKMainForm::HandleFileSave()
{
    // A window that refuses its input (and said why) is not saved past.
    if (!CommitChildEdits()) return;
    core_->SaveProjectFile();
}

void TKMainForm::HandleFileSaveAs()
{
    if (!CommitChildEdits()) return;
    core_->SaveProjectFileAs();
}

void TKMainForm::HandleFileClose()
{
    if (!CommitChildEdits()) return;
    // Cancelled at the save question: the project stays open as it was.
    if (!core_->CloseProject()) return;
}

namespace {

// The child window of kind TView among Forms; null when there is none.
template <class TView> TView* FindChild(const std::vector<TKForm*>& Forms)
{
    for (TKForm* f : Forms)
        if (auto* view = dynamic_cast<TView*>(f)) return view;
    return nullptr;
}

} // namespace

template <class TView> TView* TKMainForm::ShowTextWindow()
{
    // Keeps one window per kind: an existing one is restored if minimised and brought to the
    // front, and a new one is made just when there is none. Its contents are not reloaded here;
    // the caller gets the view and can fill it.
    auto* view = FindChild<TView>(ChildForms());
    if (!view) {
        view = new TView;
        AddChildWindow(view);
    } else if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
        mdiArea_->setActiveSubWindow(sub);
    }
    UpdateMenuState();
    return view;
}

void TKMainForm::HandleProjectViewInputFile()
{
    // Whatever stands under the input file's name is looked at: the view says why it refuses
    // what is no file it reads (a folder, a pipe, a link, a file over the limit).
    if (!HasGlobals() || !SomethingStandsAt(Globals().InputFileName)) return;
    ShowTextWindow<TKViewInputFileForm>();
}

TKViewInputFileForm* TKMainForm::InputFileForm() const
{
    return FindChild<TKViewInputFileForm>(ChildForms());
}

void TKMainForm::RefreshInputFileView()
{
    // Refreshes a view that is open and never opens one. Without globals it gets an empty name.
    if (TKViewInputFileForm* view = InputFileForm()) view->LoadFile(HasGlobals() ? Globals().GetInputFileName() : "");
}

TKReportForm* TKMainForm::ShowReportForm()
{
    return ShowTextWindow<TKReportForm>();
}

TKDumpFileForm* TKMainForm::ShowDumpFileForm()
{
    return ShowTextWindow<TKDumpFileForm>();
}

void TKMainForm::HandleLogMessages()
{
    // No lines and no caption: the window then loads the log file of the project, under the
    // standard title.
    ShowLogMessages({}, std::string());
}

bool TKMainForm::ShowLogMessages(const std::vector<std::string>& Lines, const std::string& Caption)
{
    // Stays empty while no input file is named, since there is no project file to derive a log
    // name from. ShowLogWindow then clears the view unless it was given lines.
    std::string log;
    if (HasGlobals() && !Globals().InputFileName.empty())
        log = Globals().GetLogFileName();
    return ShowLogWindow(Lines, log, Caption);
}

bool TKMainForm::ShowLogWindow(const std::vector<std::string>& Lines, const std::string& LogFileName,
                               const std::string& Caption)
{
    ui_->ProcessEvents();
    TKLogMessagesForm* view = LogMessagesForm();
    if (!view) {
        view = new TKLogMessagesForm;
        AddChildWindow(view);
    }
    // Lines handed over take precedence over the log file. If there are none and the file is
    // unnamed or cannot be loaded, the view is cleared so that it does not go on showing an older
    // log.
    if (!Lines.empty())
        view->LoadLines(Lines);
    else if (LogFileName.empty() || !view->LoadFile(LogFileName))
        view->Clear();
    view->setWindowTitle(Q(Caption.empty() ? UIText(SKLogCaption) : Caption));
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget())) {
        // The title is set on the sub-window too, since the Window menu takes its captions from
        // there.
        sub->setWindowTitle(view->windowTitle());
        if (sub->isMinimized()) sub->showNormal();
        mdiArea_->setActiveSubWindow(sub);
    }
    UpdateMenuState();
    return true;
}

TKLogMessagesForm* TKMainForm::LogMessagesForm() const
{
    return FindChild<TKLogMessagesForm>(ChildForms());
}

void TKMainForm::HandleProjectProperties()
{
    if (!core_->ProjectOpen) return;
    // Typed values go to the data before the dialog opens, so it starts from the current state.
    if (!CommitChildEdits()) return;
    if (ExecuteProjectPropertiesDialog()) {
        // Just an accepted dialog marks the project as modified; then the labels, the caption and
        // the title blocks of open frame windows take up the new titles. Cancelling touches none
        // of them.
        if (HasGlobals()) Globals().SetModified(true);
        UpdateProjectLabels();
        UpdateCaption();
        RefillTitleBlocks();
    }
}

void TKMainForm::RefillTitleBlocks()
{
    // Frame windows show the new titles in their title blocks.
    for (TKForm* child : ChildForms())
        if (auto* frame = dynamic_cast<TKFrameForm*>(child)) {
            frame->FillTitleBlock();
            // Filling the block changes its contents alone; update() asks for the repaint that
            // makes them visible.
            frame->update();
        }
}

bool TKMainForm::ExecuteProjectPropertiesDialog()
{
    if (!HasProjectSettings()) return false;
    TKProjectSettingsPagedDlg dlg(ProjectSettings(), this);
    dlg.StartPage = 0;
    return dlg.exec() == QDialog::Accepted;
}

// ---- Prerequisite check ------------------------------------------------------------------------

void TKMainForm::RunPrerequisiteCheck()
{
    if (!HasSetUp()) return;
    TKSetUp& setup = SetUp();
    // The set-up object is shared, so the results of an earlier check are cleared before it runs.
    setup.Messages.clear();
    setup.ExitCode = 0;
    setup.OnMessage = [this](const std::string& Msg) { HandleSetupDownloadSiteMessage(Msg); };
    try {
        setup.Execute();
    } catch (...) {
        // The callback captures this, so it is taken off the shared object on both paths, after a
        // failure and after a normal end.
        setup.OnMessage = nullptr;
        throw;
    }
    setup.OnMessage = nullptr;
    // A code from the check replaces one that the message handler may have set while Execute ran.
    // With 0 the core keeps its code and no messages are copied.
    if (setup.ExitCode != 0) {
        core_->ExitCode = setup.ExitCode;
        core_->SetupMessages = setup.Messages;
    }
}

void TKMainForm::HandleSetupDownloadSiteMessage(const std::string& Msg)
{
    // A batch run with an argument has nobody to answer, so it neither asks nor ends the program
    // here; the result still reaches the core through setup.ExitCode.
    if (Msg.empty() || core_->CommandLine().IsBatchWithArgument()) return;
    if (ShowMessageDialog(Msg, TMsgDlgType::mtError, mbYes | mbNo) == mrYes)
        TKWindowUtils::OpenUrl(QUrl(Q(DownloadAddress())));
    // A code that is already set is more specific and is kept; the general one fills in just for
    // 0.
    if (core_->ExitCode == 0) core_->ExitCode = kExitSupportFilesMissing;
    terminating_ = true;
    // Called during the constructor this finds no running event loop, so it records the code and
    // posts no exit; the program ends whichever button the user chose.
    TerminateApplication(core_->ExitCode);
    ui_->ProcessEvents();
}

void TKMainForm::HandleSetupErrorMessageExit(const std::string& Msg)
{
    // Unlike the handler above this offers no download and leaves the exit code as it is. A batch
    // run is spared the message but ends all the same.
    if (!IsBatchProcessing()) ShowMessageDialog(Msg, TMsgDlgType::mtError, mbOK);
    terminating_ = true;
    TerminateApplication(core_->ExitCode);
    ui_->ProcessEvents();
}
