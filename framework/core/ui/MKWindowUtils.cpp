/*
 * Holds the main window, the beep count and the hook for opening documents as process-wide state,
 * and builds static helpers for the other windows on it. OpenManual goes through OpenUrl, so a
 * hook answers for the manual too, and a failed request ends in a message box. Centring and fading
 * are computed by CenterRectOnRect and FadeBitmapToColor; the code here turns Qt's rectangles and
 * images into their plain types and back. The helpers work on widgets and unlocked statics, so
 * they belong to the GUI thread.
 */
#include "MKWindowUtils.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "MKLanguage.h"
#include "MKManual.h"
#include "MKMessageDialog.h"
#include "MKStrings.h"
#include "MKWinUtils.h"

namespace {

// The QPointer turns null by itself when the widget is destroyed, so MainWindow gives null rather
// than a stale address. The cell does not own the window.
QPointer<QWidget>& MainWindowCell()
{
    static QPointer<QWidget> window;
    return window;
}

int gBeepCount = 0;
TKWindowUtils::TOpenUrlHook gOpenUrlHook;

}  // namespace

void TKWindowUtils::SetMainWindow(QWidget* window)
{
    MainWindowCell() = window;
}

QWidget* TKWindowUtils::MainWindow()
{
    return MainWindowCell().data();
}

void TKWindowUtils::Beep()
{
    ++gBeepCount;
    QApplication::beep();
}

int TKWindowUtils::BeepCount()
{
    return gBeepCount;
}

void TKWindowUtils::CenterWindowOnWindow(const QWidget* parent, QWidget* window)
{
    if (!parent || !window) return;
    const QRect p = parent->frameGeometry();
    const QRect w = window->frameGeometry();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const TKWindowRect placed = CenterRectOnRect({p.x(), p.y(), p.width(), p.height()},
                                                 {w.x(), w.y(), w.width(), w.height()},
                                                 {s.x(), s.y(), s.width(), s.height()});
    window->move(placed.Left, placed.Top);
}

bool TKWindowUtils::OpenUrl(const QUrl& url)
{
    if (gOpenUrlHook) return gOpenUrlHook(url);
    return QDesktopServices::openUrl(url);
}

TKWindowUtils::TOpenUrlHook TKWindowUtils::SetOpenUrlHook(TOpenUrlHook hook)
{
    // After the swap the parameter holds the former hook, which goes back to the caller so that it
    // can be put in place again.
    std::swap(gOpenUrlHook, hook);
    return hook;
}

void TKWindowUtils::FadePictureToColor(QImage& picture, int percent, const QColor& color, bool replaceBackground)
{
    if (picture.isNull()) return;
    QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    TKBitmap24 bitmap;
    bitmap.Width = rgb.width();
    bitmap.Height = rgb.height();
    bitmap.Pixels.resize(static_cast<std::size_t>(bitmap.Width) * bitmap.Height * 3);
    for (int y = 0; y < bitmap.Height; ++y) {
        // Rows are fetched one by one because QImage pads each to a multiple of four bytes: a
        // width of 3 has 9 bytes of pixels in a row of 12.
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < bitmap.Width; ++x)
            bitmap.SetPixelColor(x, y, RGBColor(line[3 * x], line[3 * x + 1], line[3 * x + 2]));
    }
    FadeBitmapToColor(bitmap, percent, RGBColor(color.red(), color.green(), color.blue()), replaceBackground);
    for (int y = 0; y < bitmap.Height; ++y) {
        uchar* line = rgb.scanLine(y);
        for (int x = 0; x < bitmap.Width; ++x) {
            // Red sits in the lowest byte: 0x1E140A is red 10, green 20, blue 30.
            const TColor c = bitmap.PixelColor(x, y);
            line[3 * x] = static_cast<uchar>(c & 0xFF);
            line[3 * x + 1] = static_cast<uchar>((c >> 8) & 0xFF);
            line[3 * x + 2] = static_cast<uchar>((c >> 16) & 0xFF);
        }
    }
    picture = rgb;
}

void TKWindowUtils::OpenManual(QWidget* parent)
{
    const std::string manual = TKManual::FindProgramManual();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty path stops before OpenUrl; the message below tells the two failures apart by the
    // same test.
    const bool opened = !manual.empty() && OpenUrl(QUrl::fromLocalFile(QString::fromStdString(manual)));
    QGuiApplication::restoreOverrideCursor();
    (void)parent;
    if (!opened)
        ShowMessageDialog(UIText(manual.empty() ? SKManualOpenFailed : SKPdfReaderMissing), TMsgDlgType::mtError,
                          mbOK, 0);
}

void TKWindowUtils::ShowException(const std::exception& failure)
{
    ShowMessageDialog(failure.what(), TMsgDlgType::mtError, mbOK, 0);
}

void TKWindowUtils::BringToFront(QWidget* window)
{
    if (!window) return;
    // A widget placed in an MDI area has its QMdiSubWindow as parent, and it is that frame which
    // is restored, shown and raised.
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub) {
        if (window->isMinimized())
            window->showNormal();
        else if (!window->isVisible())
            window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    if (sub->isMinimized())
        sub->showNormal();
    else if (!sub->isVisible())
        sub->show();
    // The area does nothing for the window it counts as active already, even when another one
    // covers it (one that opened while the main window was not active is raised without being
    // activated): the raise is the window's own.
    if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
    sub->raise();
}
