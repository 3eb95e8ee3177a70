// The framed drawing window: a drawing shown as it will be printed, on a sheet with the page
// frame (MKPageFrame.h: border, title and subtitle legends, title block with the company block),
// with a collapsible tool pane on the left ("Edit" and "Tools" groups) and the outputs: print
// (through the print dialog and the printer helper), print preview, the framed sheet on the
// clipboard and as a Windows metafile file, followed by the "Export complete" dialog.
//
// A descendant (or an owner) draws the content:
//
//   class TSoilRulesChartForm : public TKFrameForm {
//       void DrawContent(QPainter& p, const QRectF& area) override { chart->RenderInto(p, r); }
//   };
//   form->SetTitle("Soil rules for method \"NEN\"");
//   form->RefreshFrame();
//
// The title block comes from the project settings and the company data of the process (or the
// ones given in Settings / Company), the frame labels in the output language, the group captions
// in the interface language.
#pragma once

#include <functional>
#include <string>

#include <QImage>

#include "MKForm.h"
#include "MKPageFrame.h"
#include "UIPrintDialog.h"

class QAction;
class QLabel;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class TKCompanyData;
class TKPrintPreviewDlg;
class TKProjectSettings;

// The sheet of a page frame on screen: the frame drawn to fit the widget at the paper's
// proportions, on a grey ground.
class TKPageFrameView : public QWidget {
public:
    explicit TKPageFrameView(TKPageFrame& frame, QWidget* parent = nullptr);
    // The paper [mm] in the orientation shown.
    double PaperWidthMM = 297, PaperHeightMM = 210;
    // Where the sheet stands in the widget.
    QRect SheetRect() const;
    QSize sizeHint() const override { return {640, 460}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TKPageFrame& frame_;
};

class TKFrameForm : public TKForm {
public:
    explicit TKFrameForm(QWidget* parent = nullptr);
    ~TKFrameForm() override;

    // ---- Components ----------------------------------------------------------------------------
    QTabWidget* DrawingTabControl = nullptr;
    QWidget* DrawingPanel = nullptr;
    QSplitter* MainRzSplitter = nullptr;
    QWidget* ToolRzGroupBar = nullptr;
    QWidget* GroupRzToolbar = nullptr;
    QToolButton* CollapseButton = nullptr;
    QToolButton* ExpandButton = nullptr;
    QWidget* EditRzGroup = nullptr;
    QWidget* ToolsRzGroup = nullptr;
    QToolBar* EditRzToolbar = nullptr;
    QToolBar* ToolsRzToolbar = nullptr;
    QWidget* DrawingFramePanel = nullptr;
    TKPageFrameView* DrawingFrameView = nullptr;
    QAction* PreviewAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* ExportClipboardAction = nullptr;
    QAction* ExportWMFAction = nullptr;
    TUIPrintDialog UIPrintDialog;
    // The page frame (the window's sheet).
    TKPageFrame DrawingFrame;

    // ---- Fields --------------------------------------------------------------------------------
    std::string TitleText, SubTitleText;
    std::function<void(TKFrameForm&, bool& close)> OnCloseRequest;
    bool AllowPrintFromPreview = true;
    bool UsePrintDialogPreview = true;
    std::function<void(TKPrintPreviewDlg&)> OnPreviewPageSetup;
    std::function<void(TUIPrintDialog&)> OnPrintDialogPreview;
    bool AskExportFileName = true;
    std::string ExportFileName;
    bool WMFExportOption = true;
    // The page layouts and the company data; null: the process's (or defaults without them).
    const TKProjectSettings* Settings = nullptr;
    const TKCompanyData* Company = nullptr;
    // Draws the content when set (an owner that is not a descendant); DrawContent calls it.
    std::function<void(QPainter&, const QRectF&)> OnDrawContent;

    // ---- Virtual operations --------------------------------------------------------------------
    virtual void PreviewActionExecute();
    virtual void PrintActionExecute();
    virtual void ExportClipboardActionExecute();
    virtual void ExportWMFActionExecute();
    virtual void SetProgramLine();
    virtual void FillCompanyBlock();
    virtual void SetTitle(const std::string& title);
    virtual void SetSubTitle(const std::string& subTitle);
    virtual void SetTabMode(bool value);
    virtual void CustomizeFrame() {}
    virtual void CustomizeTitleBlock() {}
    // EKFrameFormError without a printer; the printer's orientation and the rims from page 1;
    // the paper size field.
    virtual void PreparePrinter();
    virtual void RefreshFrame();
    virtual void InitFrameForm() {}
    virtual void AdjustToolGroupHeights();
    virtual void FillTitleBlock();
    virtual void ExpandToolGroups();
    virtual void CollapseToolGroups();
    // The drawing inside the frame's drawing area (device pixels of the painter).
    virtual void DrawContent(QPainter& painter, const QRectF& area);

    void SetLanguageTexts() override;
    bool CanCopyToClipboard() override { return true; }
    bool CanPrint() override { return true; }
    bool CanPrintPreview() override { return true; }
    bool CanExport() override { return true; }

    // ---- Operations ----------------------------------------------------------------------------
    void ClearUnusedTitleFields();
    bool HasNoDrawnBy() const;
    void ShowExportComplete(const std::string& fileName);
    void SetGroupToolbarVisible(bool value);
    void SetToolPanelVisible(bool value);
    int GetToolBarScrollPosition() const;
    void SetToolBarScrollPosition(int position);
    bool TabMode() const { return tabMode_; }
    // The framed sheet as a picture of the printer's paper at `dpi` (report pictures);
    // EKFrameFormError "No printer attached" without a printer.
    QImage MakePicture(double dpi);
    // The framed sheet written as a Windows metafile of vector and text records (WriteSheetMetafile);
    // EKFrameFormError "Could not create ..." when the file cannot be written (no file is left
    // behind).
    void WriteFrameMetafile(const std::string& fileName, double dpi = 600);
    const TKProjectSettings& PageSettings() const;
    const TKCompanyData& CompanyData() const;
    // The paper [mm] of the current printer in the orientation of page 1.
    void PaperSizeMM(double& width, double& height) const;

    // Runs every modal window of the form (preview, export complete) and the file dialog's
    // answer instead of the real windows (tests). Null: the real windows.
    using TDialogHook = std::function<int(QDialog&)>;
    static TDialogHook SetDialogHook(TDialogHook hook);
    using TFileNameHook = std::function<std::string(const std::string& proposal)>;
    static TFileNameHook SetFileNameHook(TFileNameHook hook);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    int ExecDialog(QDialog& dialog);
    bool tabMode_ = false;
    bool closeRequestRunning_ = false;
    bool toolPaneVisible_ = true;
    bool groupToolbarVisible_ = false;
};

// A framed sheet of the paper's size [mm] written as a Windows metafile: a placeable metafile of
// vector and text records, as the sheet prints (its logical units dpi to the inch, less for a
// sheet too large for the metafile's coordinates); EKFrameFormError "Could not create ..." when
// the file cannot be written (the file is written whole under a temporary name and renamed).
void WriteSheetMetafile(const TKPageFrame& frame, double widthMM, double heightMM, const std::string& fileName,
                        double dpi = 600);
// How every export ends: the export-complete dialog over Parent for the file written. Run, when
// given, runs the dialog in place of exec() (a window's own dialog hook); else the dialog's hook
// or exec().
void ShowExportComplete(QWidget* parent, const std::string& fileName, const std::function<int(QDialog&)>& run = {});

// The metafile's name from the save dialog (or the frame form's file-name hook), proposed as the
// given name, else the input file's name without its extension; empty when cancelled.
std::string AskMetafileName(QWidget* parent, std::string proposal);

// The dialog after an export: the file's name, and buttons to open it, open its folder, close.
class TKExportCompleteForm : public TKForm {
public:
    explicit TKExportCompleteForm(QWidget* parent = nullptr);
    // Runs the dialog instead of exec() where the caller gives no runner of its own (tests);
    // null: exec(). Returns the previous hook.
    using TExecHook = std::function<int(QDialog&)>;
    static TExecHook SetExecHook(TExecHook hook);
    std::string ExportedFileName;
    QLabel* FileNameLabel = nullptr;
    void SetLanguageTexts() override;
    void OpenButtonClick();
    void OpenFolderButtonClick();
    void CloseButtonClick() { accept(); }

protected:
    void FormShow() override;

private:
    QLabel* caption_ = nullptr;
    class QPushButton* open_ = nullptr;
    class QPushButton* openFolder_ = nullptr;
    class QPushButton* close_ = nullptr;
};
