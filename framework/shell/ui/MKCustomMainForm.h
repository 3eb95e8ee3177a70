// The common base of the program's main windows: the tool bar with its Help and website
// buttons and the version label, the bottom panel with the status line and the title panel
// (two project labels), and the File > Exit, Tools > Program Options and Help commands (Manual,
// Verification Report, Website, Support, About). TKMainForm (MKMainForm.h) adds the MDI frame
// and the project commands.
//
// A window's life follows TKForm's steps, on a QMainWindow: the constructor is FormCreate;
// every show runs FormShow (language texts, then the after-show event QEvent::User + 102 is
// posted) and the event loop then runs AfterShow once the window is visible.
//
// Tool-button hints hold "tool tip|status line": the text before "|" is the tool tip, the text
// after it goes to the status line while the mouse is over the button.
#pragma once

#include <string>
#include <vector>

#include <QMainWindow>

#include "MKMainFormStrings.h"

class QAction;
class QLabel;
class TKCommandTable;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

class TKCustomMainForm : public QMainWindow {
public:
    static constexpr int kAfterShowEvent = 1000 + 102; // QEvent::User + 102
    // The size of the tool bar's icons, in pixels square.
    static constexpr int kToolbarIconSize = 20;

    explicit TKCustomMainForm(QWidget* parent = nullptr);
    ~TKCustomMainForm() override;

    // ---- Components -------------------------------------------------------------------------
    QWidget* BottomAlignPanel = nullptr;
    // The status line below the title panel. Making it measures the window's font, so it is
    // made as the window is first shown (or when it is asked for before): the rest of the window
    // is made while the system's fonts are still being read.
    QStatusBar* StatusLine();
    QWidget* TitlePanel = nullptr;
    QLabel* ProjectLabel1 = nullptr;
    QLabel* ProjectLabel2 = nullptr;
    QToolBar* MainToolbar = nullptr;
    QAction* HelpButton = nullptr;
    QToolButton* HelpWebsiteSpeedButton = nullptr;
    QLabel* VersionLabel = nullptr;
    QWidget* ProjectSizePanel = nullptr; // hidden side panel
    QMenu* FileMenu = nullptr;
    QMenu* ToolsMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* FileExitItem = nullptr;
    QAction* ToolsOptionsItem = nullptr;
    QAction* HelpManualItem = nullptr;
    QAction* HelpVerificationReportItem = nullptr;
    QAction* HelpWebsiteItem = nullptr;
    QAction* HelpSupportItem = nullptr;
    QAction* HelpAboutItem = nullptr;

    std::string ProductName;

    // The window's commands: every menu item, tool button and key of the window reaches its
    // handler through this table (MKCommandTable.h), whose gate is CommitChildEdits.
    TKCommandTable& Commands() const { return *commands_; }
    // The gate of every command that leaves the page on view, changes the project or closes it;
    // false when a window refused (it said why) and the command must stop. Nothing to ask here.
    [[nodiscard]] virtual bool CommitChildEdits() { return true; }

    // ---- Virtual operations (in their table order) -------------------------------------------
    // Runs after the options dialog closed (OK or not).
    virtual void OptionsDialogClosed() {}
    // Tool bar, status line and title panel visibility from the program settings.
    virtual void ApplyViewOptions();
    // The interface language changed in the options dialog.
    virtual void LanguageChanged();
    // Help > Manual and the Help button when the manual exists; Verification Report when the
    // report exists.
    virtual void UpdateMenuState();
    // The extra program files whose versions the support dialog reports (cleared here).
    virtual void GetSupportFileList(std::vector<std::string>& List);
    virtual void SetLanguageTexts();

    // ---- Steps and handlers ------------------------------------------------------------------
    virtual void FormShow();
    virtual void AfterShow() {}
    void FileExitItemClick();
    void ToolsOptionsItemClick();
    void HelpManualItemClick();
    void HelpVerificationReportItemClick();
    void HelpWebsiteItemClick();
    void HelpSupportItemClick();
    void HelpAbout();
    void ShowProjectSizePanel(bool Value);

    void setVisible(bool Visible) override;

    // The program options dialog on the process settings; true on OK. The product shows its own.
    virtual bool ExecuteOptionsDialog();

    // The maker's web page (Help > Website) and download page (prerequisite check), set by the
    // build.
    static std::string WebsiteAddress();
    static std::string DownloadAddress();

    // Sets an action's status-line text and tool tip from a "tip|status" hint.
    static void SetActionHint(QAction* Action, const std::string& Hint);
    // Caption and hint of a menu item in the interface language.
    static void SetMenuText(QAction* Action, const TKMenuText& Text);
    static void SetMenuText(QMenu* Menu, const TKMenuText& Text);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Places the website button and the version label at the right end of the tool bar.
    void PlaceToolbarExtras();

private:
    TKCommandTable* commands_ = nullptr;
    QStatusBar* statusLine_ = nullptr;
    bool statusLineShown_ = true;
    bool afterShowPosted_ = false;
};
