/*
 * Centres a window by its frame, title bar and borders included, because move() also places the
 * frame; without a window or a screen nothing moves.
 */
#include "MKWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "MKWinUtils.h"

void CenterWindowOnScreen(QWidget* Window)
{
    if (!Window) return;
    const QScreen* screen = Window->screen() ? Window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->availableGeometry();
    const QRect w = Window->frameGeometry();
    const TKWindowRect area{s.x(), s.y(), s.width(), s.height()};
    const TKWindowRect placed = CenterRectOnRect(area, {w.x(), w.y(), w.width(), w.height()}, area);
    Window->move(placed.Left, placed.Top);
}
