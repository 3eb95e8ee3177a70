// The chart window: up to three chart controls stacked or side by side, a tool bar that switches
// their mouse mode (show values, pan, zoom in, zoom out, zoom rectangle, zoom to the limits) and
// a pop-up menu that can offer the chart's data table and view preferences. Descendants fill the
// charts and say what "the limits" are (ZoomChartToLimits).
//
// The window draws its charts on screen; printing and page frames render each chart control
// with TUIChartControl::RenderInto (see UIChartPaint.h for the continuation protocol).
#pragma once

#include <array>
#include <functional>

#include "MKChildWindowOutput.h"
#include "MKForm.h"
#include "UIChartControl.h"
#include "UIChartDataTable.h"

class QAction;
class QActionGroup;
class QBoxLayout;
class QMenu;
class QToolBar;
class QDialog;
class TKPrintPreviewDlg;
class TKProjectSettings;

class TKChartForm : public TKForm, public TKChildWindowOutput {
public:
    // Grid on or off and the legend position, applied to the three charts.
    struct TViewSettings {
        bool Grid = false;
        TLegend Legend = lpNone;
    };
    // The tools of the tool bar.
    enum TTool : int { toolSelect = 0, toolPan = 1, toolZoomIn = 2, toolZoomOut = 3, toolZoomArea = 4 };

    explicit TKChartForm(QWidget* parent = nullptr);
    ~TKChartForm() override;

    // ---- Components ----------------------------------------------------------------------
    QWidget* DrawingFrame = nullptr;
    TUIChartControl* Chart1 = nullptr;
    TUIChartControl* Chart2 = nullptr;
    TUIChartControl* Chart3 = nullptr;
    QToolBar* EditToolBar = nullptr;
    QToolBar* ToolsToolBar = nullptr;
    QAction* SelectButton = nullptr;
    QAction* PanButton = nullptr;
    QAction* ZoomInButton = nullptr;
    QAction* ZoomOutButton = nullptr;
    QAction* ZoomAreaButton = nullptr;
    QAction* ZoomUndoButton = nullptr;
    QAction* ZoomLimitsButton = nullptr;
    QMenu* ChartPopupMenu = nullptr;
    QAction* ViewPreferencesItem = nullptr;
    QAction* ViewDataItem = nullptr;

    // ---- Fields ------------------------------------------------------------------------
    std::function<void(TKChartForm*)> OnViewPreferences;
    const TViewSettings* ViewSettings = nullptr;
    TUIChartControl* ChartUnderMouse = nullptr;
    bool ViewPreferencesEnabled = false;
    bool ViewDataEnabled = false;
    bool DataSwapAxes = false;
    TKChartLineDataDescriptionList ChartLines;
    int DataTableFirstTab = -1;

    // Chart 1..3 (null otherwise).
    TUIChartControl* Chart(int n) const;
    int Orientation() const { return orientation_; }
    void SetOrientation(int value);  // 0 stacked, 1 side by side
    void SetChartVisible(int n, bool visible);
    bool IsChartVisible(int n) const;
    int VisibleChartCount() const;
    void SetSelectsRectangle(int n, bool value);
    int Tool() const { return tool_; }

    // ---- Operations (descendants override) ---------------------------------------------
    // Shows the whole data of chart n.
    virtual void ZoomChartToLimits(int n) = 0;
    virtual void ZoomAllToLimits();
    virtual void ViewData();
    virtual void BuildChartLines();
    virtual void SetTool(int tool);
    virtual void ApplyViewSettings();
    virtual void ArrangeCharts();

    void SetLanguageTexts() override;
    void FormShow() override;

    // ---- Outputs (UIChartFormPrint.cpp) --------------------------------------------------
    // The visible charts printed and previewed on one sheet inside the page frame (title block
    // from the project settings and company data, the window's caption as the title), and the
    // framed sheet copied to the clipboard as a picture and written as a metafile. Without an
    // installed printer the sheet has the paper of the PDF printer.
    void PrintActionExecute() override;
    void PreviewActionExecute() override;
    void ExportClipboardActionExecute() override;
    // File > Export: the framed sheet of the charts as a Windows metafile (the file name from
    // the save dialog), then the "Export complete" dialog.
    void ExportActionExecute() override;
    bool CanExport() override { return true; }
    bool CanCopyToClipboard() override { return true; }
    bool CanPrint() override { return true; }
    bool CanPrintPreview() override { return true; }
    // Page 1 of these settings (null: the process's) gives orientation and margins.
    const TKProjectSettings* PageSettings = nullptr;
    // Handed to the preview as its Page setup button.
    std::function<void(TKPrintPreviewDlg&)> OnPreviewPageSetup;
    // The main window's page setup as that button.
    void SetPrintFromPreview(bool allowed) override { AllowPrintFromPreview = allowed; }
    void SetPreviewPageSetup(std::function<void()> pageSetup) override
    {
        OnPreviewPageSetup = nullptr;
        if (pageSetup) OnPreviewPageSetup = [setup = std::move(pageSetup)](TKPrintPreviewDlg&) { setup(); };
    }
    // The print dialog's Preview button shows the print preview, from which printing is then
    // not offered; the preview offers printing when AllowPrintFromPreview is set.
    bool PreviewInPrintDialog = false;
    bool AllowPrintFromPreview = true;
    // Runs the print preview and the "Export complete" dialog instead of exec() (tests); null:
    // exec(). Returns the previous hook.
    static std::function<int(QDialog&)> SetPreviewHook(std::function<int(QDialog&)> hook);

    // ---- Handlers ----------------------------------------------------------------------
    void ChartMouseUp(TUIChartControl* chart, QMouseEvent* event);
    void UIChartMouseMove(TUIChartControl* chart);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<TUIChartControl*, 3> charts_{};
    std::array<bool, 3> visible_{true, false, false};
    std::array<bool, 3> selectsRectangle_{false, false, false};
    int orientation_ = 0;
    int tool_ = toolSelect;
    QBoxLayout* frameLayout_ = nullptr;
    QActionGroup* toolGroup_ = nullptr;
};

// Applies the program's chart look to a chart (fonts, colours and rims of the chart window).
void SetDefaultChartLook(TUIChart& chart);
