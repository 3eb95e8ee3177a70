// The results window: the finished calculation report read inside the program, page by page,
// from a snapshot file that the window deletes when it closes.
//
// The creator sets SnapshotFileName and ReportCaption and calls LoadReport; the report
// document then calls GoToPage with the position of the requested section. Positions count
// the pages of the list from 1; the page edit shows and takes printed page numbers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "MKForm.h"
#include "MKReportPages.h"

class QAction;
class QLabel;
class QPushButton;
class QKeyEvent;
class QToolButton;
class TKReportPageView;
class TKReportToolbar;

class TKReportViewForm : public TKForm {
public:
    // The object name the main window looks the window up by.
    static constexpr const char* kComponentName = "KReportViewForm";

    explicit TKReportViewForm(QWidget* owner = nullptr);
    ~TKReportViewForm() override;

    std::string SnapshotFileName;
    std::string ReportCaption;

    // Reads the snapshot file (when set) and takes the caption (when set). A snapshot that
    // cannot be read raises EReportSnapshotError; the window stays empty. The pages are read
    // from the file as they are shown.
    void LoadReport();
    bool IsLoaded() const { return loaded_; }
    // The window is closing (its snapshot is gone; a new request makes a new window).
    bool IsClosing() const { return closing_; }
    // Shows the page at `position` (0 .. 65535, else EReportRangeError; clamped to the report).
    void GoToPage(int position);
    void FocusPageNumber();
    void UpdateNavigation();

    void AfterShow() override;
    void SetLanguageTexts() override;
    bool CanCopyToClipboard() override { return true; }
    bool CanPrint() override { return true; }
    bool CanPrintPreview() override { return true; }
    void FormClose() override;
    bool FormKeyDown(QKeyEvent* event) override;
    // The key table of the window; true when the key was handled (and is consumed).
    bool DoKeyDown(QKeyEvent* event);

    // The mark above the pages when the report no longer agrees with the project: Text says
    // why (an empty text takes the mark away); its Refresh button builds the report again
    // (OnRefresh). StaleCheck, set by the window's creator, gives the text afresh; the window asks
    // it whenever it becomes the active window, and CheckStale asks it on request (after every
    // change the main window makes).
    void SetStale(const std::string& Text);
    std::string StaleText() const;
    bool IsStale() const;
    void CheckStale();
    std::function<std::string()> StaleCheck;
    std::function<void()> OnRefresh;
    QWidget* StaleBanner() const { return staleBanner_; }
    QPushButton* RefreshButton() const { return refreshButton_; }

    TKReportPageView* View() const { return view_; }
    TKReportToolbar* Toolbar() const { return toolbar_; }
    // The window's close command (the button beside the tool bar, Ctrl+F4).
    QToolButton* CloseButton() const { return closeButton_; }
    QAction* CloseAction() const { return closeAction_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PageNumEditExit();
    void DeleteSnapshot();
    TKReportPageView* view_ = nullptr;
    TKReportToolbar* toolbar_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QAction* closeAction_ = nullptr;
    QWidget* staleBanner_ = nullptr;
    QLabel* staleLabel_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    std::unique_ptr<TReportPageProvider> snapshot_;
    bool loaded_ = false;
    bool closing_ = false;
};
