/*
 * Drops input events during long work unless their receiver lies in a modal window or one marked
 * as the work's own. Install hooks TKProgramWork::OnChange, which puts an event filter on the
 * whole application when work begins and deletes it when work ends. Events that are not input,
 * such as painting and timers, pass untouched.
 */
#include "MKWorkInputGuard.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "MKProgramWork.h"

namespace {

// Turns null by itself when the guard is deleted, so the next work makes a new one and a repeated
// begin or end does nothing.
QPointer<TKWorkInputGuard> guard;

bool IsInput(QEvent::Type Type)
{
    switch (Type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

void TKWorkInputGuard::Install()
{
    TKProgramWork::OnChange = [](bool Begins) {
        if (!qApp) return;
        if (Begins && !guard) {
            guard = new TKWorkInputGuard;
            qApp->installEventFilter(guard);
        } else if (!Begins && guard) {
            qApp->removeEventFilter(guard);
            delete guard.data();
        }
    };
}

void TKWorkInputGuard::Uninstall()
{
    TKProgramWork::OnChange = nullptr;
    if (guard) {
        if (qApp) qApp->removeEventFilter(guard);
        delete guard.data();
    }
}

bool TKWorkInputGuard::TakesInputDuringWork(const QObject* Receiver)
{
    // A short cut goes to its action or short-cut object: the window is the one it lies in.
    const QObject* o = Receiver;
    // An action counts as lying in the first object it is attached to, and goes by its parent only
    // when attached to none.
    while (o && !o->isWidgetType()) {
        if (const auto* action = qobject_cast<const QAction*>(o); action && !action->associatedObjects().isEmpty())
            o = action->associatedObjects().constFirst();
        else
            o = o->parent();
    }
    // With no widget up the chain there is no window to ask, so eventFilter drops the event.
    if (!o) return false;
    const QWidget* window = static_cast<const QWidget*>(o)->window();
    return window && (window->windowModality() != Qt::NonModal || window->property(TKProgramWork::kWindowProperty).toBool());
}

bool TKWorkInputGuard::eventFilter(QObject* Watched, QEvent* Event)
{
    if (!IsInput(Event->type()) || !TKProgramWork::IsBusy()) return false;
    // The platform's window hands the event to its widget, which is asked then.
    if (Watched->isWindowType()) return false;
    // Returning true ends delivery here, so the receiver doesn't see the event.
    return !TakesInputDuringWork(Watched);
}
