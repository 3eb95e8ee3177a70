// The print preview of drawings: a modal window that shows one page as the printer will print
// it, with zoom (in, out, whole page, page width) and, when its owner gives them, Print and Page
// setup buttons. TKPrintPreviewFrameDlg previews a page frame (MKPageFrame.h): it paints the very
// frame the printer gets, through the same drawing code, at the preview's size.
//
//   TKPrintPreviewFrameDlg dlg(this);
//   dlg.FrameControl = &frame;
//   dlg.OnPrint = [this](TKPrintPreviewDlg&) { PrintActionExecute(); };
//   dlg.OnPageSetup = [](TKPrintPreviewDlg&) { mainForm->ShowPageSetup(); };
//   dlg.exec();
//
// The page takes the orientation of page 1 ("Plots") of the project settings; the printer's
// orientation is put back when the window closes, and the frame's rims too.
#pragma once

#include <functional>

#include <QImage>

#include "MKForm.h"
#include "MKPageFrame.h"
#include "MKPrinterMaths.h"

class QScrollArea;
class QToolButton;
class TKProjectSettings;

// The picture of the printed page: a printer-sized sheet drawn once into a picture.
class TKPreview {
public:
    // The printer page [device units] and its size [mm].
    void SetSize(int width, int height, double widthMM, double heightMM);
    int Width = 0, Height = 0;
    double WidthMM = 0, HeightMM = 0;
    // The picture, pixelWidth pixels wide, its resolution set so that a painter on it sees the
    // real paper size; cleared white. EndDrawing completes it.
    QImage& BeginDrawing(int pixelWidth);
    void EndDrawing() {}
    QImage Picture;
};

class TKPrintPreviewDlg : public TKForm {
public:
    explicit TKPrintPreviewDlg(QWidget* parent = nullptr);
    ~TKPrintPreviewDlg() override;

    std::function<void(TKPrintPreviewDlg&)> OnPrint;
    std::function<void(TKPrintPreviewDlg&)> OnPageSetup;
    // The page layouts; null: the process's project settings (or the defaults without them).
    const TKProjectSettings* Settings = nullptr;

    double Zoom = 1.0;
    int BaseWidth = 0, BaseHeight = 0;
    bool PageNeedsDrawing = true;
    int PageWidth = 0, PageHeight = 0;      // printable page [device units]
    double PageWidthMM = 0, PageHeightMM = 0;
    TKPreview Preview;

    QToolButton* PrintSpeedButton = nullptr;
    QToolButton* PageSetupSpeedButton = nullptr;
    QToolButton* ZoomInSpeedButton = nullptr;
    QToolButton* ZoomOutSpeedButton = nullptr;
    QToolButton* ZoomPageSpeedButton = nullptr;
    QToolButton* ZoomPageWidthSpeedButton = nullptr;
    QToolButton* CloseSpeedButton = nullptr;  // closes the preview, as Escape does
    QScrollArea* PageScrollBox = nullptr;
    // The zoom stays within these (zoom in and out stop there, and disable their buttons).
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 32.0;

    // ---- Virtual operations --------------------------------------------------------------------
    // The hourglass around DrawPage (restored also when drawing fails).
    virtual void PaintPage(QPainter& painter, const QRect& box);
    // Draws the page into the paint box.
    virtual void DrawPage(QPainter& painter, const QRect& box) = 0;
    // Printer orientation from page 1, the page sizes, the base picture, zoom 1, layout.
    virtual void PreparePage();
    virtual void DoPageSetup();
    virtual void DoPrint();
    void SetLanguageTexts() override;

    // ---- Commands ------------------------------------------------------------------------------
    void ZoomInButtonClick();
    void ZoomOutButtonClick();
    void ZoomTotalPage();
    void ZoomPageWidth();
    void PrintButtonClick() { DoPrint(); }
    void PageSetupSpeedButtonClick();
    // Places the page in the scroll box (after a resize or a zoom).
    void LayoutPage();
    // Where the page stands in the scroll box's client area.
    TKPreviewPlacement Placement() const { return placement_; }

    const TKProjectSettings& PageSettings() const;

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateZoomButtons();
    QWidget* pageCanvas_ = nullptr;
    TKPreviewPlacement placement_;
    int savedOrientation_ = -1;
};

class TKPrintPreviewFrameDlg : public TKPrintPreviewDlg {
public:
    explicit TKPrintPreviewFrameDlg(QWidget* parent = nullptr);
    // The frame of the window being previewed (not owned).
    TKPageFrame* FrameControl = nullptr;

    void PreparePage() override;
    void DrawPage(QPainter& painter, const QRect& box) override;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TKFrameRims savedRims_;
    bool rimsSaved_ = false;
};
