/*
 * Shows one printed page in a zoomable window. Opening it sets the printer to the orientation of
 * the page settings, reads the page metrics, derives a base size at zoom 1 and fits the whole page
 * in the scroll box. The zoom commands change only the factor and lay the page out again; the
 * canvas is then painted through an event filter, which leads to the subclass's DrawPage. The
 * frame preview draws the frame into a cached picture and stretches that into the page box.
 * Printer orientation and frame rims are borrowed state: both are saved on opening and put back on
 * closing.
 */
#include "MKPrintPreviewDlg.h"
#include "MKCommandTable.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "MKFrameUIStrings.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "MKWindowUtils.h"

namespace {

QString T(const TSL& text)
{
    return QString::fromStdString(UIText(text));
}

// The hourglass while it lives.
struct TWaitCursor {
    // Qt keeps override cursors on a stack, so this push needs exactly one matching pop. A copy
    // would pop twice, hence the deleted copy operations.
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// A drawn zoom glyph (a magnifier with + or -, a page, a double arrow), so no icon file is used.
QIcon DrawnIcon(int kind)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
    // Kinds 0 and 1 share the magnifier and its horizontal bar; kind 0 adds the upright stroke
    // that turns the minus into a plus.
    if (kind <= 1) {
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(QPointF(12, 12), QPointF(17.5, 17.5));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        if (kind == 0) p.drawLine(QPointF(8, 5), QPointF(8, 11));
    } else if (kind == 2) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 2.5, 10, 15));
    } else {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 4.5, 14, 11));
        p.drawLine(QPointF(5, 10), QPointF(15, 10));
        p.drawLine(QPointF(5, 10), QPointF(7, 8));
        p.drawLine(QPointF(5, 10), QPointF(7, 12));
        p.drawLine(QPointF(15, 10), QPointF(13, 8));
        p.drawLine(QPointF(15, 10), QPointF(13, 12));
    }
    return QIcon(pm);
}

} // namespace

// ---- TKPreview ------------------------------------------------------------------------------------

void TKPreview::SetSize(int width, int height, double widthMM, double heightMM)
{
    Width = width;
    Height = height;
    WidthMM = widthMM;
    HeightMM = heightMM;
}

QImage& TKPreview::BeginDrawing(int pixelWidth)
{
    pixelWidth = std::max(1, pixelWidth);
    // The height follows the paper's proportions: 420 pixels across a 210 x 297 mm sheet gives 420
    // * 297 / 210 = 594. Without a paper width it falls back to one pixel, which also avoids
    // dividing by zero.
    const int pixelHeight = WidthMM > 0 ? std::max(1, int(std::lround(pixelWidth * HeightMM / WidthMM))) : 1;
    Picture = QImage(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    if (WidthMM > 0 && HeightMM > 0) {
        // QImage takes its resolution in dots per metre: 420 pixels over 210 mm are 420 / 0.21 =
        // 2000. Fonts given in points then scale with the sheet instead of with the screen.
        Picture.setDotsPerMeterX(int(std::lround(pixelWidth / (WidthMM / 1000.0))));
        Picture.setDotsPerMeterY(int(std::lround(pixelHeight / (HeightMM / 1000.0))));
    }
    // A new QImage has undefined contents, so the fill must come before any drawing.
    Picture.fill(Qt::white);
    return Picture;
}

// ---- TKPrintPreviewDlg ----------------------------------------------------------------------------

TKPrintPreviewDlg::TKPrintPreviewDlg(QWidget* parent) : TKForm(parent)
{
    setObjectName("PrintPreviewDlg");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar;
    // Takes the member pointer by reference so that one call both creates the button and stores
    // it; the toolbar becomes its parent and deletes it.
    auto button = [&](QToolButton*& b, const char* name, const QIcon& icon) {
        b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(icon);
        b->setAutoRaise(true);
        bar->addWidget(b);
    };
    button(PrintSpeedButton, "PrintSpeedButton", style()->standardIcon(QStyle::SP_DialogSaveButton));
    button(PageSetupSpeedButton, "PageSetupSpeedButton", style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    bar->addSeparator();
    button(ZoomInSpeedButton, "ZoomInSpeedButton", DrawnIcon(0));
    button(ZoomOutSpeedButton, "ZoomOutSpeedButton", DrawnIcon(1));
    button(ZoomPageSpeedButton, "ZoomPageSpeedButton", DrawnIcon(2));
    button(ZoomPageWidthSpeedButton, "ZoomPageWidthSpeedButton", DrawnIcon(3));
    // The expanding blank widget takes up the spare width and so pushes the Close button to the
    // right edge.
    auto* spring = new QWidget;
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spring);
    button(CloseSpeedButton, "CloseSpeedButton", style()->standardIcon(QStyle::SP_DialogCloseButton));
    PrintSpeedButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PageSetupSpeedButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    CloseSpeedButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(bar);

    PageScrollBox = new QScrollArea;
    PageScrollBox->setObjectName("PageScrollBox");
    // LayoutPage sizes the canvas itself. If the scroll area resized it, a zoomed page could not
    // grow beyond the viewport and scroll.
    PageScrollBox->setWidgetResizable(false);
    PageScrollBox->setBackgroundRole(QPalette::Button);
    pageCanvas_ = new QWidget;
    pageCanvas_->setObjectName("PagePaintBox");
    pageCanvas_->installEventFilter(this);
    PageScrollBox->setWidget(pageCanvas_);
    layout->addWidget(PageScrollBox, 1);

    // Wraps a command so that an exception ends in a message box, since Qt does not support
    // exceptions thrown through its event handling. The inner lambda copies fn because it is
    // called long after the constructor has returned.
    auto guarded = [this](void (TKPrintPreviewDlg::*fn)()) {
        return [this, fn] {
            try {
                (this->*fn)();
            } catch (const std::exception& e) {
                TKWindowUtils::ShowException(e);
            }
        };
    };
    TKCommandTable::Own(this).Add(PrintSpeedButton, "PrintPreviewPrintSpeedButton", TKPageEffect::None, guarded(&TKPrintPreviewDlg::PrintButtonClick));
    TKCommandTable::Own(this).Add(PageSetupSpeedButton, "PrintPreviewPageSetupSpeedButton", TKPageEffect::None, guarded(&TKPrintPreviewDlg::PageSetupSpeedButtonClick));
    TKCommandTable::Own(this).Add(ZoomInSpeedButton, "PrintPreviewZoomInSpeedButton", TKPageEffect::None, guarded(&TKPrintPreviewDlg::ZoomInButtonClick));
    TKCommandTable::Own(this).Add(ZoomOutSpeedButton, "PrintPreviewZoomOutSpeedButton", TKPageEffect::None, guarded(&TKPrintPreviewDlg::ZoomOutButtonClick));
    TKCommandTable::Own(this).Add(ZoomPageSpeedButton, "PrintPreviewZoomPageSpeedButton", TKPageEffect::None, guarded(&TKPrintPreviewDlg::ZoomTotalPage));
    TKCommandTable::Own(this).Add(ZoomPageWidthSpeedButton, "PrintPreviewZoomPageWidthSpeedButton", TKPageEffect::None, guarded(&TKPrintPreviewDlg::ZoomPageWidth));
    TKCommandTable::Own(this).Add(CloseSpeedButton, "PrintPreviewCloseSpeedButton", TKPageEffect::None, [this] { close(); });
    resize(760, 620);
    // Must come after the buttons exist, since it sets their texts without checking for null.
    SetLanguageTexts();
}

TKPrintPreviewDlg::~TKPrintPreviewDlg() = default;

const TKProjectSettings& TKPrintPreviewDlg::PageSettings() const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const TKProjectSettings kDefaults;
    if (Settings) return *Settings;
    return HasProjectSettings() ? ProjectSettings() : kDefaults;
}

void TKPrintPreviewDlg::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    setWindowTitle(T(SKPpCaption));
    PrintSpeedButton->setText(T(SKPpPrint));
    PrintSpeedButton->setToolTip(T(SKPpPrint));
    PageSetupSpeedButton->setText(T(SKPpPageSetup));
    PageSetupSpeedButton->setToolTip(T(SKPpPageSetup));
    ZoomInSpeedButton->setToolTip(T(SKPpZoomIn));
    ZoomOutSpeedButton->setToolTip(T(SKPpZoomOut));
    ZoomPageSpeedButton->setToolTip(T(SKPpTotalPage));
    ZoomPageWidthSpeedButton->setToolTip(T(SKPpPageWidth));
    CloseSpeedButton->setText(T(SKEcClose));
    CloseSpeedButton->setToolTip(T(SKEcClose));
}

void TKPrintPreviewDlg::FormShow()
{
    TKForm::FormShow();
    // The callbacks are looked at here, when the window is shown, so the owner has to assign them
    // before that.
    PrintSpeedButton->setEnabled(bool(OnPrint));
    PageSetupSpeedButton->setEnabled(bool(OnPageSetup));
    PageNeedsDrawing = true;
    if (parentWidget()) TKWindowUtils::CenterWindowOnWindow(parentWidget()->window(), this);
    // PreparePage has to run first: ZoomTotalPage works from the base size it computes.
    PreparePage();
    ZoomTotalPage();
}

void TKPrintPreviewDlg::FormClose()
{
    // -1 means nothing is saved, so closing without a prepared page leaves the printer alone.
    if (savedOrientation_ >= 0) TKPrinterHelper::SetOrientation(savedOrientation_);
    savedOrientation_ = -1;
    TKForm::FormClose();
}

void TKPrintPreviewDlg::PreparePage()
{
    // Saved on the first call only. PreparePage runs again after a page setup, and saving then
    // would record the orientation the preview itself had set.
    if (savedOrientation_ < 0) savedOrientation_ = TKPrinterHelper::GetOrientation();
    TKPrinterHelper::SetOrientation(PageSettings().GetPageOrientation(1));
    const TKPrinterMetrics m = TKPrinterHelper::GetMetrics();
    PageWidth = int(m.PageWidth);
    PageHeight = int(m.PageHeight);
    // Device units to millimetres: 4960 units at 600 dpi are 4960 * 25.4 / 600, about 210 mm. The
    // lower bound of 1 keeps a printer that reports no resolution from causing a division by zero.
    PageWidthMM = m.PhysicalWidth * 25.4 / std::max(1.0, m.DpiX);
    PageHeightMM = m.PhysicalHeight * 25.4 / std::max(1.0, m.DpiY);
    const TKPreviewBase base = PreviewBasePicture(PageWidth, PageHeight);
    BaseWidth = base.Width;
    BaseHeight = base.Height;
    Zoom = 1.0;
    LayoutPage();
}

void TKPrintPreviewDlg::LayoutPage()
{
    const QSize client = PageScrollBox->viewport()->size();
    // Clamped here because the fitting commands assign whatever factor the window size yields.
    Zoom = std::clamp(Zoom, kMinZoom, kMaxZoom);
    UpdateZoomButtons();
    placement_ = PlacePreviewPage(TKPreviewBase{BaseWidth, BaseHeight}, Zoom, client.width(), client.height());
    // The canvas is at least as large as the viewport, so the background fills it, and leaves 20
    // pixels beyond the page for the shadow. A page at 10 with width 900 needs 930, so a 700 pixel
    // viewport scrolls.
    pageCanvas_->resize(std::max(client.width(), placement_.Left + placement_.Width + 20),
                        std::max(client.height(), placement_.Top + placement_.Height + 20));
    pageCanvas_->update();
}

void TKPrintPreviewDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    TKForm::keyPressEvent(event);
}

void TKPrintPreviewDlg::UpdateZoomButtons()
{
    // The test is on the next step, not the current factor: at 16 zooming in is still possible
    // (32), at 20 it is not, because 40 would pass the limit.
    ZoomInSpeedButton->setEnabled(Zoom * 2 <= kMaxZoom);
    ZoomOutSpeedButton->setEnabled(Zoom / 2 >= kMinZoom);
}

void TKPrintPreviewDlg::ZoomInButtonClick()
{
    // Repeats the button's condition, as the method is public and can be called without the
    // button.
    if (Zoom * 2 > kMaxZoom) return;
    Zoom *= 2;
    PageScrollBox->horizontalScrollBar()->setValue(0);
    PageScrollBox->verticalScrollBar()->setValue(0);
    LayoutPage();
}

void TKPrintPreviewDlg::ZoomOutButtonClick()
{
    if (Zoom / 2 < kMinZoom) return;
    Zoom /= 2;
    PageScrollBox->horizontalScrollBar()->setValue(0);
    PageScrollBox->verticalScrollBar()->setValue(0);
    LayoutPage();
}

void TKPrintPreviewDlg::ZoomTotalPage()
{
    const QSize client = PageScrollBox->viewport()->size();
    Zoom = TotalPageZoom(TKPreviewBase{BaseWidth, BaseHeight}, client.width(), client.height());
    PageScrollBox->horizontalScrollBar()->setValue(0);
    PageScrollBox->verticalScrollBar()->setValue(0);
    LayoutPage();
}

void TKPrintPreviewDlg::ZoomPageWidth()
{
    // LayoutPage resizes the canvas, which can change the viewport: if a 17 pixel scroll bar cuts
    // 700 to 683, the second pass fits the page to 683.
    for (int pass = 0; pass < 2; ++pass) {  // a scroll bar may appear after the first pass
        Zoom = PageWidthZoom(TKPreviewBase{BaseWidth, BaseHeight}, PageScrollBox->viewport()->width());
        PageScrollBox->horizontalScrollBar()->setValue(0);
        PageScrollBox->verticalScrollBar()->setValue(0);
        LayoutPage();
    }
}

void TKPrintPreviewDlg::PageSetupSpeedButtonClick()
{
    DoPageSetup();
    // Set even if the setup changed nothing, and before the layout below requests a repaint, so
    // the cached picture is not reused with old settings.
    PageNeedsDrawing = true;
    PreparePage();
    ZoomTotalPage();
}

void TKPrintPreviewDlg::DoPageSetup()
{
    if (OnPageSetup) OnPageSetup(*this);
}

void TKPrintPreviewDlg::DoPrint()
{
    if (!OnPrint) return;
    // The destructor enables the window again even when OnPrint throws. Meanwhile the disabled
    // window cannot start a second print if the callback runs an event loop.
    struct TEnabled {
        QWidget* W;
        ~TEnabled() { W->setEnabled(true); }
    } enabled{this};
    setEnabled(false);
    OnPrint(*this);
}

void TKPrintPreviewDlg::PaintPage(QPainter& painter, const QRect& box)
{
    TWaitCursor wait;
    DrawPage(painter, box);
}

void TKPrintPreviewDlg::resizeEvent(QResizeEvent* event)
{
    TKForm::resizeEvent(event);
    // A resize can arrive before PreparePage has set the base size; there is nothing to place
    // then.
    if (BaseWidth > 0) LayoutPage();
}

bool TKPrintPreviewDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pageCanvas_ && event->type() == QEvent::Paint) {
        QPainter painter(pageCanvas_);
        const TKPreviewPlacement& p = placement_;
        painter.fillRect(pageCanvas_->rect(), palette().button());
        painter.fillRect(QRect(p.Left + 5, p.Top + 5, p.Width, p.Height), Qt::black);  // the shadow
        painter.fillRect(QRect(p.Left, p.Top, p.Width, p.Height), Qt::white);
        painter.setPen(Qt::black);
        // With a one pixel pen drawRect covers one pixel more than the given size, so width 100 is
        // passed as 99 to stay on the sheet.
        painter.drawRect(QRect(p.Left, p.Top, p.Width - 1, p.Height - 1));
        // The drawing area lies inside the border, one pixel in on each side: a width of 100
        // leaves 98. Tiny pages are held at 0 and skipped.
        const QRect box(p.Left + 1, p.Top + 1, std::max(0, p.Width - 2), std::max(0, p.Height - 2));
        if (!box.isEmpty()) {
            try {
                PaintPage(painter, box);
            } catch (const std::exception&) {
                // a page that cannot be drawn stays white; the printer reports its own errors
            }
        }
        // Returning true ends the handling of the paint event here, so the canvas does not process
        // it further.
        return true;
    }
    return TKForm::eventFilter(watched, event);
}

// ---- TKPrintPreviewFrameDlg -------------------------------------------------------------------------

TKPrintPreviewFrameDlg::TKPrintPreviewFrameDlg(QWidget* parent) : TKPrintPreviewDlg(parent)
{
    setObjectName("PrintPreviewFrameDlg");
}

void TKPrintPreviewFrameDlg::FormShow()
{
    // Has to happen before the base FormShow, which calls PreparePage and so overwrites the rims.
    // The flag keeps a repeated show from saving the changed ones.
    if (FrameControl && !rimsSaved_) {
        savedRims_ = FrameControl->Rims();
        rimsSaved_ = true;
    }
    TKPrintPreviewDlg::FormShow();
}

void TKPrintPreviewFrameDlg::FormClose()
{
    // The frame is not owned, so it must live until the window has closed.
    if (FrameControl && rimsSaved_) FrameControl->SetRims(savedRims_);
    rimsSaved_ = false;
    TKPrintPreviewDlg::FormClose();
}

void TKPrintPreviewFrameDlg::PreparePage()
{
    // Done on each preparation, so margins changed in the page setup reach the frame before it is
    // drawn again.
    if (FrameControl) TKPrinterHelper::SetFrameRimsFromPlots(*FrameControl, PageSettings());
    TKPrintPreviewDlg::PreparePage();
}

void TKPrintPreviewFrameDlg::DrawPage(QPainter& painter, const QRect& box)
{
    if (!FrameControl) return;
    // Scrolling and plain repaints reuse the picture. A zoom changes the box width, so the frame
    // is drawn again at the new size instead of being enlarged.
    if (PageNeedsDrawing || Preview.Picture.width() != box.width()) {
        Preview.SetSize(PageWidth, PageHeight, PageWidthMM, PageHeightMM);
        QImage& picture = Preview.BeginDrawing(box.width());
        {
            // The painter has its own block because it must be finished with the image before the
            // image is drawn on the canvas.
            QPainter p(&picture);
            FrameControl->Draw(p, QRectF(0, 0, picture.width(), picture.height()));
        }
        Preview.EndDrawing();
        PageNeedsDrawing = false;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Drawn into the box rectangle, not at its own size, as the picture's height comes from the
    // paper's millimetres and need not match the box exactly.
    painter.drawImage(QRectF(box), Preview.Picture);
    painter.restore();
}
