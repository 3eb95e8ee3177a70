/*
 * Builds the frame shared by the main windows: menus, tool bar, bottom panel and the command table
 * that joins them to their handlers. The constructor makes the controls without captions; each
 * show that the program itself causes runs FormShow, which fills in the texts and enabled states,
 * and then posts one event that leads to AfterShow from the event loop. Menu items and buttons
 * reach the click handlers through the names declared in the table, not through direct
 * connections. The status line is made late, so the view options are also kept in a flag that it
 * reads when it is made.
 */
#include "MKCustomMainForm.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "MKAboutDlg.h"
#include "MKCommandTable.h"
#include "MKDialogTypes.h"
#include "MKManual.h"
#include "MKMessageDialog.h"
#include "MKProgramOptionsDlg.h"
#include "MKProgramSettings.h"
#include "MKStandardIcons.h"
#include "MKSupportDlg.h"
#include "MKSystemFonts.h"
#include "MKVerificationReport.h"
#include "MKVersionInfo.h"
#include "MKWindowUtils.h"

#ifndef PYLORA_WEBSITE_URL
// Stands in only when the build defines no address of its own. A definition from the build must be
// a quoted string, because WebsiteAddress returns it as a std::string.
#define PYLORA_WEBSITE_URL "https://www.quenlar.example/software"
#endif
#ifndef PYLORA_DOWNLOAD_URL
#define PYLORA_DOWNLOAD_URL "https://www.quenlar.example/download"
#endif

namespace {

// Reads the bytes as UTF-8, so the texts, paths and addresses passed through here must be in that
// encoding.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TKCustomMainForm::TKCustomMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MainForm");
    // Taken once, before anything needs it: UpdateMenuState and the help handlers look for the
    // manual and the report under this name.
    ProductName = HasVersionInfo() ? VersionInfo().GetProductName() : TKVersionInfo().GetProductName();

    // Menus: File (Exit), Tools (Program Options), Help.
    FileMenu = menuBar()->addMenu(QString());
    FileMenu->setObjectName("FileMenu");
    FileExitItem = new QAction(this);
    FileExitItem->setObjectName("FileExitItem");
    // On macOS this role moves the item to the application menu, whatever its caption is.
    FileExitItem->setMenuRole(QAction::QuitRole);
    FileMenu->addAction(FileExitItem);
    ToolsMenu = menuBar()->addMenu(QString());
    ToolsMenu->setObjectName("ToolsMenu");
    ToolsOptionsItem = new QAction(this);
    ToolsOptionsItem->setObjectName("ToolsOptionsItem");
    ToolsMenu->addAction(ToolsOptionsItem);
    HelpMenu = menuBar()->addMenu(QString());
    HelpMenu->setObjectName("HelpMenu");
    HelpManualItem = new QAction(this);
    HelpManualItem->setObjectName("HelpManualItem");
    // Only the menu item carries F1. The tool button runs the same command but has no key, since
    // the same shortcut on two actions of one window would be ambiguous and trigger neither.
    HelpManualItem->setShortcut(QKeySequence(Qt::Key_F1));
    HelpVerificationReportItem = new QAction(this);
    HelpVerificationReportItem->setObjectName("HelpVerificationReportItem");
    HelpWebsiteItem = new QAction(this);
    HelpWebsiteItem->setObjectName("HelpWebsiteItem");
    HelpSupportItem = new QAction(this);
    HelpSupportItem->setObjectName("HelpSupportItem");
    HelpAboutItem = new QAction(this);
    HelpAboutItem->setObjectName("HelpAboutItem");
    HelpMenu->addAction(HelpManualItem);
    HelpMenu->addAction(HelpVerificationReportItem);
    HelpMenu->addSeparator();
    HelpMenu->addAction(HelpWebsiteItem);
    HelpMenu->addSeparator();
    HelpMenu->addAction(HelpSupportItem);
    HelpMenu->addSeparator();
    HelpMenu->addAction(HelpAboutItem);

    // Tool bar: the Help button; the website button and the version label at its right end.
    MainToolbar = addToolBar(QString());
    MainToolbar->setObjectName("MainRzToolbar");
    MainToolbar->setMovable(false);
    MainToolbar->setFloatable(false);
    MainToolbar->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
    HelpButton = new QAction(StandardToolIcon(*style(), QStyle::SP_DialogHelpButton), QString(), this);
    HelpButton->setObjectName("HelpButton");
    MainToolbar->addAction(HelpButton);
    // An empty widget that takes all the spare width. What is added to the bar before it stays at
    // the left, what is added after it goes to the right end, so the order of these calls is the
    // layout.
    auto* spacer = new QWidget(MainToolbar);
    spacer->setObjectName("ToolbarSpacer");
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    MainToolbar->addWidget(spacer);
    VersionLabel = new QLabel(MainToolbar);
    VersionLabel->setObjectName("VersionLabel");
    // In the window's own font: a face of its own (a bold one) would be loaded and laid out for
    // this label alone while the window first shows.
    VersionLabel->setContentsMargins(4, 0, 8, 0);
    VersionLabel->setVisible(false);
    MainToolbar->addWidget(VersionLabel)->setObjectName("VersionLabelAction");
    HelpWebsiteSpeedButton = new QToolButton(MainToolbar);
    HelpWebsiteSpeedButton->setObjectName("HelpWebsiteSpeedButton");
    HelpWebsiteSpeedButton->setIcon(StandardToolIcon(*style(), QStyle::SP_DriveNetIcon));
    HelpWebsiteSpeedButton->setAutoRaise(true);
    MainToolbar->addWidget(HelpWebsiteSpeedButton);

    // Bottom panel: the title panel with the two project labels above the status line.
    BottomAlignPanel = new QWidget(this);
    BottomAlignPanel->setObjectName("BottomAlignPanel");
    auto* bottom = new QVBoxLayout(BottomAlignPanel);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    TitlePanel = new QWidget(BottomAlignPanel);
    TitlePanel->setObjectName("TitlePanel");
    auto* titles = new QVBoxLayout(TitlePanel);
    titles->setContentsMargins(6, 2, 6, 2);
    titles->setSpacing(0);
    ProjectLabel1 = new QLabel(TitlePanel);
    ProjectLabel1->setObjectName("ProjectLabel1");
    ProjectLabel2 = new QLabel(TitlePanel);
    ProjectLabel2->setObjectName("ProjectLabel2");
    titles->addWidget(ProjectLabel1);
    titles->addWidget(ProjectLabel2);
    bottom->addWidget(TitlePanel);
    // The main window's own status bar place stays empty; the status line is a child of
    // BottomAlignPanel instead, made by StatusLine.
    setStatusBar(nullptr);
    auto* bottomBar = new QToolBar(this);
    bottomBar->setObjectName("BottomAlignBar");
    bottomBar->setMovable(false);
    bottomBar->setFloatable(false);
    // Keeps the bar out of the context menu in which QMainWindow lists its tool bars, so the user
    // can't switch it off there. The main tool bar gets the same below; ApplyViewOptions decides
    // on both.
    bottomBar->toggleViewAction()->setVisible(false);
    bottomBar->setContentsMargins(0, 0, 0, 0);
    bottomBar->layout()->setContentsMargins(0, 0, 0, 0);
    bottomBar->setStyleSheet("QToolBar { border: 0px; padding: 0px; spacing: 0px; }");
    // The bar becomes the panel's parent here, although the panel was made as a child of the
    // window. ApplyViewOptions relies on this when it hides the whole bar through parentWidget().
    bottomBar->addWidget(BottomAlignPanel);
    addToolBar(Qt::BottomToolBarArea, bottomBar);
    MainToolbar->toggleViewAction()->setVisible(false);

    ProjectSizePanel = new QWidget(this);
    ProjectSizePanel->setObjectName("ProjectSizePanel");
    ProjectSizePanel->setVisible(false);

    // The commands of the frame. The table is made once with the window; its gate asks the
    // pages (CommitChildEdits, which a descendant gives its pages).
    commands_ = new TKCommandTable(this);
    // The call is made when a command asks, not now, so it reaches the CommitChildEdits of the
    // descendant. Called directly in this constructor it would reach only the one of this class,
    // which always agrees.
    commands_->Gate = [this] { return CommitChildEdits(); };
    commands_->ShowFailure = [](const std::exception& Failure) { TKWindowUtils::ShowException(Failure); };
    TKCommandTable& c = *commands_;
    // Exit closes the window, whose close query asks the pages and the save question.
    c.Declare("FileExit", TKPageEffect::Frees, [this] { FileExitItemClick(); });
    // Declared as leaving the page, unlike the help commands below, which open beside the page and
    // have no effect on it.
    c.Declare("ToolsOptions", TKPageEffect::Leaves, [this] { ToolsOptionsItemClick(); });
    c.Declare("HelpManual", TKPageEffect::None, [this] { HelpManualItemClick(); });
    c.Declare("HelpVerificationReport", TKPageEffect::None, [this] { HelpVerificationReportItemClick(); });
    c.Declare("HelpWebsite", TKPageEffect::None, [this] { HelpWebsiteItemClick(); });
    c.Declare("HelpSupport", TKPageEffect::None, [this] { HelpSupportItemClick(); });
    c.Declare("HelpAbout", TKPageEffect::None, [this] { HelpAbout(); });
    // The names must match those declared above letter for letter. Two controls may share one
    // name: the Help button and the Manual item both run HelpManual, and so stay the same in what
    // they do.
    c.Bind(FileExitItem, "FileExit");
    c.Bind(ToolsOptionsItem, "ToolsOptions");
    c.Bind(HelpManualItem, "HelpManual");
    c.Bind(HelpButton, "HelpManual");
    c.Bind(HelpVerificationReportItem, "HelpVerificationReport");
    c.Bind(HelpWebsiteItem, "HelpWebsite");
    c.Bind(HelpWebsiteSpeedButton, "HelpWebsite");
    c.Bind(HelpSupportItem, "HelpSupport");
    c.Bind(HelpAboutItem, "HelpAbout");
}

// The menus, bars, labels and panels are children of the window or of widgets in it, so Qt deletes
// them with the window.
TKCustomMainForm::~TKCustomMainForm() = default;

// Makes the status line at the first call and returns the same one afterwards. It lands below the
// title panel because the constructor put that panel into the layout first.
QStatusBar* TKCustomMainForm::StatusLine()
{
    if (statusLine_) return statusLine_;
    // Must come before the QStatusBar is made, as making it measures a font that may still be
    // loading.
    WaitForSystemFonts();
    statusLine_ = new QStatusBar(BottomAlignPanel);
    statusLine_->setObjectName("StatusLine");
    statusLine_->setSizeGripEnabled(true);
    BottomAlignPanel->layout()->addWidget(statusLine_);
    // ApplyViewOptions may have run before the line existed; its choice was kept in the flag and
    // takes effect here.
    statusLine_->setVisible(statusLineShown_);
    BottomAlignPanel->adjustSize();
    return statusLine_;
}

// QWidget's show() also comes through here, so the line exists before the first layout by either
// way. Hiding a window that was never shown doesn't make it.
void TKCustomMainForm::setVisible(bool Visible)
{
    // The window is laid out with its status line.
    if (Visible) StatusLine();
    QMainWindow::setVisible(Visible);
}

// Splits at the first bar only: "Open|Opens a project" gives the tool tip "Open" and the status
// text "Opens a project", while "a|b|c" gives "a" and "b|c". Without a bar both get the whole
// hint.
void TKCustomMainForm::SetActionHint(QAction* Action, const std::string& Hint)
{
    const auto bar = Hint.find('|');
    const std::string tip = bar == std::string::npos ? Hint : Hint.substr(0, bar);
    const std::string status = bar == std::string::npos ? Hint : Hint.substr(bar + 1);
    Action->setToolTip(Q(tip));
    Action->setStatusTip(Q(status));
}

// The hint goes to the status line whole; a "|" in it is not split here, as SetActionHint would
// do.
void TKCustomMainForm::SetMenuText(QAction* Action, const TKMenuText& Text)
{
    Action->setText(Q(UIText(Text.Caption)));
    Action->setStatusTip(Q(UIText(Text.Hint)));
}

void TKCustomMainForm::SetMenuText(QMenu* Menu, const TKMenuText& Text)
{
    Menu->setTitle(Q(UIText(Text.Caption)));
}

// Only overwrites texts, so it can run again at every show and after a change of language. A new
// item needs its line here, or it stays without a caption.
void TKCustomMainForm::SetLanguageTexts()
{
    SetMenuText(FileMenu, SKFileMenu);
    SetMenuText(FileExitItem, SKFileExitItem);
    SetMenuText(ToolsMenu, SKToolsMenu);
    SetMenuText(ToolsOptionsItem, SKToolsOptionsItem);
    SetMenuText(HelpMenu, SKHelpMenu);
    SetMenuText(HelpManualItem, SKHelpManualItem);
    SetMenuText(HelpVerificationReportItem, SKHelpVerificationReportItem);
    SetMenuText(HelpWebsiteItem, SKHelpWebsiteItem);
    SetMenuText(HelpSupportItem, SKHelpSupportItem);
    SetMenuText(HelpAboutItem, SKHelpAboutItem);
    SetActionHint(HelpButton, UIText(SKHelpButtonHint));
    // This is a QToolButton and not an action, so SetActionHint can't take it; the same text
    // serves as tool tip and status text.
    HelpWebsiteSpeedButton->setToolTip(Q(UIText(SKHelpWebsiteButtonHint)));
    HelpWebsiteSpeedButton->setStatusTip(Q(UIText(SKHelpWebsiteButtonHint)));
}

// Runs again at each show from showEvent, so nothing here may depend on being the first call.
void TKCustomMainForm::FormShow()
{
    SetLanguageTexts();
    PlaceToolbarExtras();
    UpdateMenuState();
}

void TKCustomMainForm::PlaceToolbarExtras()
{
    // The version label a shade darker than the tool bar (each channel 10 darker).
    const QColor panel = MainToolbar->palette().color(QPalette::Window);
    QPalette p = VersionLabel->palette();
    // Each channel stops at 0, because QColor takes only 0 to 255: 240 becomes 230, and 4 becomes
    // 0 instead of -6.
    p.setColor(QPalette::WindowText, QColor(std::max(panel.red() - 10, 0), std::max(panel.green() - 10, 0),
                                            std::max(panel.blue() - 10, 0)));
    VersionLabel->setPalette(p);
    VersionLabel->clear();
    VersionLabel->setVisible(false);
}

// Without program settings the window keeps the visibility it has. The status line is not made
// here if it doesn't exist yet; only the choice is noted for StatusLine.
void TKCustomMainForm::ApplyViewOptions()
{
    if (!HasProgramSettings()) return;
    const TKProgramSettings& s = ProgramSettings();
    MainToolbar->setVisible(s.ShowToolbar);
    statusLineShown_ = s.ShowStatusbar;
    if (statusLine_) statusLine_->setVisible(s.ShowStatusbar);
    TitlePanel->setVisible(s.ShowTitlepanel);
    // The bottom panel is as high as what it shows (nothing when both are hidden).
    BottomAlignPanel->parentWidget()->setVisible(s.ShowStatusbar || s.ShowTitlepanel);
    // Comes after the visibility changes, since a layout counts only the widgets that are not
    // hidden.
    BottomAlignPanel->adjustSize();
}

void TKCustomMainForm::LanguageChanged()
{
    SetLanguageTexts();
}

// Looks for the files at each call, so a manual or report that appears later enables its item only
// when this runs again.
void TKCustomMainForm::UpdateMenuState()
{
    const bool manual = !TKManual::FindManualFile(ProductName).empty();
    HelpManualItem->setEnabled(manual);
    HelpButton->setEnabled(manual);
    HelpVerificationReportItem->setEnabled(!TKVerificationReport::FindReportFile(ProductName).empty());
}

// A descendant that calls this one must do so before it adds its own files, or they are lost.
void TKCustomMainForm::GetSupportFileList(std::vector<std::string>& List)
{
    List.clear();
}

bool TKCustomMainForm::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        // The hints of menu items and tool buttons go to the status line.
        StatusLine()->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    if (e->type() == static_cast<QEvent::Type>(kAfterShowEvent)) {
        // Cleared before AfterShow runs, so that a new show made from inside it can post its own
        // event.
        afterShowPosted_ = false;
        // An exception must not pass through Qt's event delivery, so it is shown here and ends.
        try {
            AfterShow();
        } catch (const std::exception& failure) {
            TKWindowUtils::ShowException(failure);
        }
        return true;
    }
    return QMainWindow::event(e);
}

void TKCustomMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Spontaneous shows come from the window system, such as a restore from the minimised state;
    // they don't repeat the steps.
    if (e->spontaneous()) return;
    try {
        FormShow();
    } catch (const std::exception& failure) {
        TKWindowUtils::ShowException(failure);
    }
    // At most one event waits at a time: a show, a hide and a second show before the event loop
    // runs give two FormShow calls but one AfterShow. The queue owns the posted event and deletes
    // it.
    if (!afterShowPosted_) {
        afterShowPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kAfterShowEvent)));
    }
}

void TKCustomMainForm::FileExitItemClick()
{
    close();
}

bool TKCustomMainForm::ExecuteOptionsDialog()
{
    if (!HasProgramSettings()) return false;
    TKProgramOptionsDlg dlg(ProgramSettings(), this);
    return dlg.exec() == QDialog::Accepted;
}

void TKCustomMainForm::ToolsOptionsItemClick()
{
    try {
        // Read before the dialog can change it; -1 stands for having no settings.
        const int language = HasProgramSettings() ? ProgramSettings().InterfaceLanguage : -1;
        if (ExecuteOptionsDialog()) ApplyViewOptions();
        // Runs after a cancelled dialog too, and after the view options are applied. The language
        // is compared last and apart from the dialog's result, so a change from 0 to 1 calls
        // LanguageChanged however the dialog was closed.
        OptionsDialogClosed();
        if (HasProgramSettings() && ProgramSettings().InterfaceLanguage != language) LanguageChanged();
    } catch (const std::exception& failure) {
        TKWindowUtils::ShowException(failure);
    }
}

void TKCustomMainForm::HelpManualItemClick()
{
    // Asked again, because the file may have gone since UpdateMenuState enabled the item.
    if (TKManual::FindManualFile(ProductName).empty()) return;
    TKWindowUtils::OpenManual(this);
}

void TKCustomMainForm::HelpVerificationReportItemClick()
{
    const std::string report = TKVerificationReport::FindReportFile(ProductName);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty name stops the test before OpenUrl is called. The wait cursor is taken off before
    // any message box opens, so the box has the normal pointer.
    const bool opened = !report.empty() && TKWindowUtils::OpenUrl(QUrl::fromLocalFile(Q(report)));
    QApplication::restoreOverrideCursor();
    if (!opened)
        ShowMessageDialog(UIText(report.empty() ? SKNoPdfViewer : SKVerificationReportFailed),
                          TMsgDlgType::mtError, mbOK);
}

std::string TKCustomMainForm::WebsiteAddress()
{
    return PYLORA_WEBSITE_URL;
}

std::string TKCustomMainForm::DownloadAddress()
{
    return PYLORA_DOWNLOAD_URL;
}

void TKCustomMainForm::HelpWebsiteItemClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = TKWindowUtils::OpenUrl(QUrl(Q(WebsiteAddress())));
    QApplication::restoreOverrideCursor();
    if (!opened) ShowMessageDialog(UIText(SKWebsiteFailed), TMsgDlgType::mtError, mbOK);
}

void TKCustomMainForm::HelpSupportItemClick()
{
    try {
        TKSupportDlg dlg(this);
        // The callback holds this window and lives only as long as the local dialog. It calls the
        // virtual GetSupportFileList, so the files of a descendant are reported.
        dlg.OnGetSupportFiles = [this](std::vector<std::string>& Files) { GetSupportFileList(Files); };
        dlg.exec();
    } catch (const std::exception& failure) {
        TKWindowUtils::ShowException(failure);
    }
}

void TKCustomMainForm::HelpAbout()
{
    TKAboutDlg dlg(this);
    dlg.exec();
}

// The constructor leaves the panel hidden, and nothing else in this class shows it.
void TKCustomMainForm::ShowProjectSizePanel(bool Value)
{
    ProjectSizePanel->setVisible(Value);
}
