// The print preview of a calculation report: the pages in a scroll box, paged and zoomed by
// tool bar, menu, actions and keys; Save As writes the snapshot again or exports it (PDF, RTF,
// text as the report offers), Open shows another snapshot file.
//
// The host hands over the pages, a page provider (which lays out each page as it is shown) or a
// snapshot file name, calls SetSaveEnabled, StartPreview and shows the dialog.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "MKForm.h"
#include "MKReportExport.h"
#include "MKReportPages.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class TKReportPageView;
class TKReportToolbar;

class TKReportPreviewDlg : public TKForm {
public:
    explicit TKReportPreviewDlg(QWidget* owner = nullptr);
    ~TKReportPreviewDlg() override;

    // The snapshot file to show; empty when the pages are handed over (PageProvider or Pages).
    std::string FileName;
    // The report's pages on demand (it must outlive the dialog); nullptr: Pages.
    TReportPageProvider* PageProvider = nullptr;
    TReportPages Pages;
    // The formats Save As offers besides the snapshot.
    TKExportFormats ExportFormats;
    TKPdfExportSettings PdfSettings;
    // Called after the preview printed (the host's after-preview-print event).
    std::function<void()> AfterPreviewPrint;

    // Shows FileName when set (EReportSnapshotError when it cannot be read), else the
    // PageProvider's pages, else Pages.
    void StartPreview();
    // Shows another snapshot file; the caption names it.
    void LoadFile(const std::string& fileName);
    void SetSaveEnabled(bool value);
    // The Save As filter: the snapshot entry, then the export formats offered ("|"-separated).
    std::string SaveFilter() const;
    // Writes the shown report as the filter entry `index` (1 the snapshot, 2.. the export
    // formats in the order of SaveFilter) into `fileName`.
    void SaveAs(const std::string& fileName, int index);
    void AfterPreviewPrintEvent();
    void UpdateNavigation();

    // Go to Page with an answer (-1 when the text was no number).
    void GoToPageAnswer(int page);

    void WheelScrollUp(int lines);
    void WheelScrollDown(int lines);

    void SetLanguageTexts() override;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    bool FormKeyPress(QKeyEvent* event) override;

    TKReportPageView* View() const { return view_; }
    TKReportToolbar* Toolbar() const { return toolbar_; }
    QStatusBar* StatusBar() const { return status_; }
    QMenuBar* MainMenu() const { return menu_; }
    QAction* SaveAction() const { return actSave_; }

    // For tests: answers the save, open and go-to-page questions in place of the dialogs
    // (empty name: cancelled; the int is the filter index or the page).
    static std::function<bool(std::string& fileName, int& filterIndex)> SaveDialogHook;
    static std::function<bool(std::string& fileName)> OpenDialogHook;
    static std::function<bool(int& page)> GoToPageHook;

private:
    void ActSave();
    void ActOpen();
    void ActGoToPage();
    void PageNumEditExit();
    void PageChanged();
    void Step(void (TKReportPageView::*op)());
    // The snapshot file shown, read page by page.
    std::unique_ptr<TReportPageProvider> file_;

    TKReportPageView* view_ = nullptr;
    TKReportToolbar* toolbar_ = nullptr;
    QStatusBar* status_ = nullptr;
    QMenuBar* menu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* pageMenu_ = nullptr;
    QMenu* zoomMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* actSave_ = nullptr;
    QAction* actExit_ = nullptr;
    QAction* actOpen_ = nullptr;
    QAction* actFirst_ = nullptr;
    QAction* actPrevious_ = nullptr;
    QAction* actNext_ = nullptr;
    QAction* actLast_ = nullptr;
    QAction* actGoTo_ = nullptr;
    QAction* actZoomIn_ = nullptr;
    QAction* actZoomOut_ = nullptr;
    QAction* actFitWidth_ = nullptr;
    QAction* actFitPage_ = nullptr;
    QAction* actAbout_ = nullptr;
};
