// The graph window: the interactive two-dimensional drawing window that every graph view of the
// program stands on (the soil-profile graph, the CPT view, the top view of the foundation plan,
// the load-settlement window). It shows a drawing on its drawing area (TKGraphCanvas, which holds
// the graph surface) and adds:
//   - six input modes with tool buttons, cursors and a mode text: 1 edit, 2 pan, 3 zoom in,
//     4 zoom out, 5 zoom rectangle, 6 measure distance; the right button returns to mode 1,
//     Escape too;
//   - zooming about the mouse (Ctrl+click in, Ctrl+Shift+click out, Ctrl+wheel by the square root
//     of the zoom factor), panning by dragging (also Shift+drag in any mode) and by the wheel
//     (10 % of the view per notch; Shift: sideways);
//   - world limits computed from the drawing (CalculateLimits), widened by margins, and the view
//     and the limits never outside the extents (+-1e8);
//   - an info bar with the mouse's world coordinates and the mode;
//   - the view preferences (TKGraphSettings) pushed into the drawing area;
//   - the distance ruler, the background picture of a location map, printing, print preview,
//     copying to the clipboard and the WMF and DXF exports (UIGraphOutput.cpp). Printed and
//     previewed drawings stand in the page frame with the project's title block (MKPageFrame.h),
//     chosen through the program's print dialog (TUIPrintDialog: printer, rulers, raster grid,
//     page fit, nice scales or a round scale per axis) and shown in the frame preview
//     (TKPrintPreviewFrameDlg).
//
// What a product window does (a descendant):
//
//   class TCPTViewForm : public TKGraphForm {
//       void DrawingAreaPaint(TKGraphSurface& g) override {
//           TKGraphForm::DrawingAreaPaint(g);           // the origin marker
//           DrawCPTQcLine(g, cpt_, -1);                 // the model, in world units
//       }
//       void CalculateLimits() override { Limits = {0, -30, 20, 2}; }   // left, top, right, bottom
//       void DrawingAreaMouseUp(QMouseEvent* e) override {
//           TKGraphForm::DrawingAreaMouseUp(e);         // modes, zoom, ruler
//           if (InputMode() == 1) Select(Canvas()->MouseWorldX(), Canvas()->MouseWorldY());
//       }
//   };
//   form->Settings = &CPTGraphSettings();               // before ApplySettings
//   form->ApplySettings();
//
// World rectangles (Limits, Extents, the view) keep Top as the smaller and Bottom as the larger
// Y value, whatever the direction of Y on screen (IsYReversed).
//
// The hooks a descendant overrides (each documented below): DrawingAreaPaint (draw the model),
// CalculateLimits (the drawing's extent), SetInputMode (a mode change; call the inherited one),
// DrawingAreaMouseDown / MouseMove / MouseUp (mouse in world coordinates through Canvas()),
// EditClick (a left click in edit mode, in world coordinates), ZoomAtPoint (a zoom of its own,
// such as vertical only), PrepareOutputFrame (the titles of a printed sheet), PaintOutputDrawing
// (the drawing on a printed sheet).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "MKChildWindowOutput.h"
#include "MKForm.h"
#include "MKGraphLimits.h"
#include "MKGraphSettings.h"
#include "MKGraphSurface.h"

class QAction;
class QActionGroup;
class QGridLayout;
class QLabel;
class QMenu;
class QMouseEvent;
class QPainter;
class QPrinter;
class QWheelEvent;
class TKGraphCanvas;
class TKPageFrame;
class TKPrintPreviewDlg;
class TKProjectSettings;
class TKLocationMap;
class TUIPrintDialog;
class TUIPrintGraphControl;

class TKGraphForm : public TKForm, public TKChildWindowOutput {
public:
    explicit TKGraphForm(QWidget* parent = nullptr);
    ~TKGraphForm() override;

    // ---- State ----------------------------------------------------------------------------------
    // The view preferences; a descendant assigns one of the global settings objects before the
    // window is shown. Not owned; without one the window uses defaults of its own.
    TKGraphSettings* Settings = nullptr;
    TKGraphSettings& ActiveSettings();
    const TKGraphSettings& ActiveSettings() const { return Settings ? *Settings : defaultSettings_; }
    // The drawing's world limits as CalculateLimits leaves them (then widened by the margins).
    TKWorldRect Limits;
    double CentreX = 0, CentreY = 0;   // centre of the default limits
    double MarginX = 10, MarginY = 10; // percent
    TKWorldRect Extents = kDefaultGraphExtents;
    // How far the background picture is faded towards the canvas colour (the top view sets 25).
    int FadePercent = 50;
    // Prefixes of the coordinate panels and arguments of the same-scale hint.
    std::string AxisNameX = "X", AxisNameY = "Y";
    // Run by "View Preferences..." when set.
    std::function<void(TKGraphForm&)> OnViewPreferences;
    // The page layout of plots (page 1: print axes, orientation, margins); null: the defaults.
    const TKProjectSettings* PageSettings = nullptr;
    // The document's file name; the Export dialog proposes it without its extension.
    std::string DocumentFileName;

    int InputMode() const { return inputMode_; }
    bool IsMeasuring() const { return measuring_; }
    TKWorldPoint RulerStart() const { return rulerStart_; }
    TKWorldPoint RulerEnd() const { return rulerEnd_; }
    bool IsPreviewing() const { return previewing_; }
    bool IsDragging() const { return dragging_; }
    bool IsTemporaryPan() const { return temporaryPan_; }

    TKGraphCanvas* Canvas() const { return canvas_; }
    TKGraphSurface& Surface();

    // ---- Virtual operations ---------------------------------------------------------------------
    // Sets the input mode 1..6: leaves the zoom rectangle (from 5) or ends measuring (from 6),
    // puts the mode's button down, gives the drawing area the mode's cursor and shows the mode
    // text. Any other value only stores the value. Descendants call the inherited one.
    virtual void SetInputMode(int mode);
    // The Export dialog (WMF or DXF by the chosen extension).
    void ExportActionExecute() override;
    // The ruler's text ("Distance = 1.25 m") into the mode panel and the hint.
    virtual void ShowDistance();
    // The info bar's height when the InfoBar preference is on, else 0.
    virtual int GetInfoBarHeight() const;
    // Zoom buttons enabled; Zoom Undo only while the zoom history has a view.
    virtual void UpdateZoomButtons();
    // Limits: five grid distances around the centre.
    virtual void SetDefaultLimits();
    // Computes Limits from the model; the base form takes the default limits.
    virtual void CalculateLimits();
    // Shifts the view by world distances, clamped to the extents; the limits grow to hold it.
    virtual void PanBy(double dx, double dy);
    // "X: 12.500" and "Y: -3.000" of the world point under the mouse.
    virtual void UpdateCoordinatePanels();
    // Zooms by the surface's ZoomFactor about a world point (the profile graph zooms vertically).
    virtual void ZoomAtPoint(double x, double y);
    // The preferences into the drawing area and the info bar, then InitView.
    virtual void ApplySettings();
    virtual void ApplySettingsToControl(TKGraphCanvas& control);
    // The drawing is recorded and drawn again.
    virtual void RefreshDrawing();
    // The drawing area's colours: the system colours, then the light grid and canvas colours.
    virtual void ApplyControlColours();
    // UpdateLimits, then the view shows the limits.
    virtual void ZoomLimits();
    // CalculateLimits, margins, the limits extended to them, the view clamped again.
    virtual void InitView();

    // ---- Hooks for descendants ------------------------------------------------------------------
    // Records the drawing on the surface; runs on every full repaint and for every output (with
    // a surface of the output's size). The base draws the origin marker when the Origin
    // preference is on. Descendants call the inherited one first, then draw their model.
    virtual void DrawingAreaPaint(TKGraphSurface& g);
    // The drawing area's mouse events; the world point under the mouse is
    // Canvas()->MouseWorldX() and MouseWorldY(). Descendants call the inherited ones.
    virtual void DrawingAreaMouseDown(QMouseEvent* event);
    virtual void DrawingAreaMouseMove(QMouseEvent* event);
    virtual void DrawingAreaMouseUp(QMouseEvent* event);
    // A left click (button up of a press on the idle drawing area) in edit mode, in world units.
    virtual void EditClick(double x, double y, Qt::KeyboardModifiers modifiers);
    // After a zoom of the drawing area itself.
    virtual void DrawingAreaAfterZoom();
    // The wheel over the drawing area; true when handled.
    virtual bool FormMouseWheel(QWheelEvent* event);
    // The page frame of a printed, previewed or copied sheet: the title block from the page
    // settings and the company data, the rims of page 1, and the drawing through
    // PaintOutputDrawing. Descendants add to it (titles, a title line of their own) after calling
    // the inherited one.
    virtual void PrepareOutputFrame(TKPageFrame& frame);
    // Draws the drawing (the current view, with the chosen rulers, raster grid and scale) into
    // the frame's drawing area (device pixels of the painter).
    virtual void PaintOutputDrawing(QPainter& painter, const QRectF& area);
    // Runs as the print dialog shows (after it was centred over the main window).
    virtual void PrintDialogShow(QDialog& dialog);

    // ---- Operations -----------------------------------------------------------------------------
    // Back to mode 1 from modes 2 to 5 (6 stays), UpdateLimits, the view shows the limits.
    void ResetZoom();
    // CalculateLimits, margins, the surface's world limits (a wider view narrowed to them).
    void UpdateLimits();
    // The previous view.
    void UndoZoom();
    // Deform preference := not Down, then ApplySettings.
    void SetSameScale(bool down);
    // Sets the view as given (Top the smaller Y).
    void SetView(const TKWorldRect& view);
    // Zoom about the mouse: by z^Exponent in, (1/z)^Exponent out, the world point (X, Y) under the
    // mouse staying under it; window updates locked meanwhile (and unlocked also on failure).
    void ZoomAtMouse(bool zoomOut, double x, double y, double exponent);
    // The limits become the union of the limits and the view (clamped).
    void ExtendLimitsToView(const TKWorldRect& view);

    // ---- Ruler, background picture, outputs (UIGraphOutput.cpp) ---------------------------------
    void DistanceRulerButtonClick(bool down);
    // Loads the faded background picture of a map (the map is not owned; the window keeps its
    // rectangle). A missing file: "Location map file %s was not found.", no picture. Never throws.
    void SetLocationMap(const TKLocationMap* map);
    const TKLocationMap* LocationMap() const { return locationMap_; }
    void PrintActionExecute() override;
    void PreviewActionExecute() override;
    void ExportWMFActionExecute();
    // The framed sheet as a picture of the paper at 150 dpi, with the drawing as a metafile
    // beside it.
    void ExportClipboardActionExecute() override;
    // The main window's system colours: the drawing area's colours again, and a new drawing.
    void ApplySystemColours() override
    {
        ApplyControlColours();
        RefreshDrawing();
    }
    void SetPreviewPageSetup(std::function<void()> pageSetup) override;
    void SetPrintFromPreview(bool allowed) override { AllowPrintFromPreview = allowed; }
    // Writes the drawing by the extension of FileName (".wmf" or ".dxf", any case): a DXF file of
    // the view, or the metafile of the framed sheet as it prints (vector and text records); a
    // file written is followed by the "Export complete" dialog, a file not written by a message;
    // any other extension writes nothing and shows nothing. Returns whether a file was written.
    bool ExportToFile(const std::string& fileName);
    // The paper of the current printer [mm] in page 1's orientation.
    void OutputPaperMM(double& width, double& height) const;
    // "Scale 1 : 200" (both axes), or "Scale X 1 : 200, Y 1 : 150" when they differ.
    static std::string OutputScaleText(double scaleX, double scaleY);
    // The framed sheet of this window drawn on a page rectangle (device pixels of the painter,
    // the whole paper): the frame of PrepareOutputFrame with the drawing inside.
    void PaintOutputPage(QPainter& painter, const QRectF& page);
    // With AxesShareUnit, the scale of a printed drawing (1 : value per axis) in its lower left
    // corner.
    void PaintOutputScale(QPainter& painter, const QRectF& drawing, double scaleX, double scaleY);
    // The page layouts the window prints with: PageSettings, else the process's project settings,
    // else the defaults.
    const TKProjectSettings& OutputSettings() const;
    // The drawing recorded afresh on a surface of `canvas` pixels (screen pixels), with the view
    // and the settings of the drawing area; at true size when trueSizePixelsPerUnit is set
    // (TKGraphSurface::SetTrueSize).
    TKGraphSurface RecordOutput(const QSize& canvas, double trueSizePixelsPerUnit = 0);
    // The drawing as a drawing file holds it: the view recorded on the window's canvas, a drawing
    // at one scale on both axes (a plan in metres) at true size whatever the zoom.
    TKGraphSurface RecordDrawingFile();
    // The print-axes value of page 1 (0 none, 1 top-left, 2 bottom-left, 3 left, 4 top, 5 bottom).
    int PrintAxes() const;
    // How a printed drawing is scaled (the print dialog's choice): 0 the view fills the page,
    // 1 the first round scale (kPrintScaleSteps x 10^n) at which the view fits, 3 the manual
    // scales 1 : PrintScaleX and 1 : PrintScaleY (world units are metres on paper).
    int PrintScaleMode = 0;
    double PrintScaleX = 0, PrintScaleY = 0;
    // Both world axes in metres (a plan): the print dialog offers one scale for both, and a
    // printed sheet states the scale it is drawn at.
    bool AxesShareUnit = false;
    // Whether the raster grid (when the view shows one) is printed (the print dialog's choice).
    bool PrintRasterGrid = true;
    // The round base values of one decade the print dialog makes its scales of.
    static const std::vector<double>& PrintScaleSteps();
    // The world rectangle a printed drawing area (device pixels at dpi) shows in that mode,
    // centred on the view; the view itself in mode 0 or when a scale is unusable.
    TKWorldRect OutputView(const QRectF& inner, double dpiX, double dpiY);
    // The scale (1 : value) at which the view just fills a drawing area of the page.
    double PageFitScale(const QRectF& inner, double dpiX, double dpiY);
    // The same per axis: the view's width over the area's width, its height over the height.
    double PageFitScaleX(const QRectF& inner, double dpiX) const;
    double PageFitScaleY(const QRectF& inner, double dpiY) const;

    // ---- Printing through the page frame -----------------------------------------------------------
    // The window's print dialog; its choices persist from one print to the next.
    TUIPrintDialog& PrintDialog();
    // The print dialog as printing shows it: this drawing, the six ruler choices with page 1's
    // selected, the Preview button (when UsePrintDialogPreview and not previewing).
    void PreparePrintDialog();
    // The frame preview offers printing.
    bool AllowPrintFromPreview = true;
    // The print dialog's Preview button shows the frame preview (not while previewing).
    bool UsePrintDialogPreview = true;
    // Handed to the frame preview as its page-setup event (none: no page-setup button).
    std::function<void(TKPrintPreviewDlg&)> OnPreviewPageSetup;

    bool DoShowHint(QHelpEvent* event) override;
    void SetLanguageTexts() override;
    bool CanCopyToClipboard() override { return true; }
    bool CanPrint() override { return true; }
    bool CanPrintPreview() override { return true; }
    bool CanExport() override { return true; }

    // ---- The framework around the window ---------------------------------------------------------
    // Runs the modal dialogs of the window (the frame preview, file dialogs) instead of exec();
    // tests answer them. Null: exec(). The print dialog is answered through
    // TUIPrintDialog::SetExecHook.
    using TDialogHook = std::function<int(QDialog&)>;
    static TDialogHook SetDialogHook(TDialogHook hook);
    // Where the ruler hint goes: the hint at its usual place (DefaultTopLeft, Size) mirrored to
    // the left of the cursor when the ruler runs from right to left, above it when it runs
    // upwards in world coordinates.
    static QPoint RulerHintPosition(QPoint cursor, QPoint defaultTopLeft, QSize size, bool mirrorX, bool mirrorY);

    // ---- Components (named as the tool buttons and menu items they are) ---------------------------
    QAction* SelectButton = nullptr;
    QAction* PanButton = nullptr;
    QAction* ZoomInButton = nullptr;
    QAction* ZoomOutButton = nullptr;
    QAction* ZoomAreaButton = nullptr;
    QAction* DistanceRulerButton = nullptr;
    QAction* ZoomUndoButton = nullptr;
    QAction* ZoomLimitsButton = nullptr;
    QAction* SameScaleXYButton = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* PropertiesItem = nullptr;
    QAction* DeleteItem = nullptr;
    QAction* PopupSeparator = nullptr;
    QAction* ViewPreferencesItem = nullptr;
    // The four info-bar panels: X, Y, mode, free.
    QLabel* InfoPanel(int index) const;
    QWidget* InfoBar() const { return infoBar_; }
    QLabel* DistanceTip() const { return distanceTip_; }
    // Adds a tool button to the Edit or the Tools group of the tool pane.
    void AddEditButton(QAction* action);
    void AddToolsButton(QAction* action);

protected:
    void FormShow() override;
    void AfterShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    bool FormKeyPress(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TKGraphOutputGuard;
    friend class TKGraphPrintControl;
    void BuildWindow();
    void EndMeasuring();
    void RulerClick(double x, double y);
    void RulerMove();
    void PlaceDistanceTip();
    void AddButton(QGridLayout* grid, QAction* action);
    int ExecDialog(QDialog& dialog);

    TKGraphCanvas* canvas_ = nullptr;
    QWidget* infoBar_ = nullptr;
    QLabel* panels_[4] = {};
    QLabel* distanceTip_ = nullptr;
    QGridLayout* editGrid_ = nullptr;
    QGridLayout* toolsGrid_ = nullptr;
    QActionGroup* modeGroup_ = nullptr;
    TKGraphSettings defaultSettings_;

    int inputMode_ = 0;
    bool measuring_ = false;
    TKWorldPoint rulerStart_, rulerEnd_;
    bool hintPending_ = false;
    QPointer<QWidget> savedHintControl_;
    bool temporaryPan_ = false;
    bool savedDeform_ = true;
    bool dragging_ = false;
    TKWorldPoint dragStart_, clickPosition_;
    bool previewing_ = false;
    bool settingsApplied_ = false;
    int printAxesChoice_ = -1;  // the print dialog's choice while printing
    std::unique_ptr<TUIPrintDialog> printDialog_;
    std::unique_ptr<TUIPrintGraphControl> printControl_;
    bool viewInitialised_ = false;
    const TKLocationMap* locationMap_ = nullptr;
};

// While it lives, window updates of the drawing area are locked; they are unlocked again when it
// goes, also on an exception.
class TKUpdateLock {
public:
    explicit TKUpdateLock(QWidget* widget);
    ~TKUpdateLock();
    TKUpdateLock(const TKUpdateLock&) = delete;
    TKUpdateLock& operator=(const TKUpdateLock&) = delete;

private:
    QWidget* widget_;
    bool wasEnabled_;
};
