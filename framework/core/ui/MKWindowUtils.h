// What the windows of the framework share beyond a single window: the program's main window
// (message boxes and dialogs centre over it), the system beep, centring one window over
// another, opening a document with the desktop's program for it, and the display of a failure
// that reached an event handler.
//
// The beep and the opening of documents can be taken over by tests: the beep is counted, and a
// hook answers document requests instead of starting another program.
#pragma once

#include <exception>
#include <functional>
#include <string>

class QColor;
class QImage;
class QUrl;
class QWidget;

class TKWindowUtils {
public:
    TKWindowUtils() = delete;

    // The program's main window (null when there is none, as in tests and batch runs).
    static void SetMainWindow(QWidget* window);
    static QWidget* MainWindow();

    // The system beep. Every beep is counted, so that a test can tell whether one sounded.
    static void Beep();
    static int BeepCount();

    // Moves Window to the centre of Parent (both top-level windows), kept on Window's screen:
    // a window wider or taller than the screen starts at its left or top edge.
    static void CenterWindowOnWindow(const QWidget* parent, QWidget* window);

    // Opens Url with the desktop's program for it; false when that failed. A hook set by a
    // test answers instead (SetOpenUrlHook(nullptr) restores the desktop).
    static bool OpenUrl(const QUrl& url);
    using TOpenUrlHook = std::function<bool(const QUrl&)>;
    static TOpenUrlHook SetOpenUrlHook(TOpenUrlHook hook);

    // Every pixel moved Percent (0..100) of the way towards Color (FadeBitmapToColor); the
    // picture becomes a 24-bit one. With ReplaceBackground its background becomes Color.
    static void FadePictureToColor(QImage& picture, int percent, const QColor& color, bool replaceBackground);

    // Opens the program's manual with the desktop's PDF viewer. No manual: "Failed to open
    // manual"; a manual that cannot be opened: the message that no PDF viewer is installed.
    static void OpenManual(QWidget* parent);

    // The failure's message in an error box; for event handlers, which must not let an
    // exception escape into the event loop.
    static void ShowException(const std::exception& failure);

    // Brings a window to the front and makes it the active one, whatever it was before: a child
    // window of an MDI area is restored when minimised, shown when hidden, activated and raised
    // (raised also when the area counts it as active already while another window covers it, as
    // after a window opened while the main window was not active; the focus then stays where it
    // is); a top-level window is shown, raised and activated. Every command that shows a window the user asked for goes through
    // here (the project tree's nodes above all).
    static void BringToFront(QWidget* window);
};
