#include "MKChildActivationGate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "MKCommandTable.h"

TKChildActivationGate::TKChildActivationGate(QWidget& Window, QMdiArea& Area, TKCommandTable& Commands)
    : QObject(&Window), window_(Window), area_(Area), commands_(Commands)
{
    // Installed after the area's own filter, so that it sees every event first.
    qApp->installEventFilter(this);
    connect(&Area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* Child) { Activated(Child); });
}

void TKChildActivationGate::Activated(QMdiSubWindow* Child)
{
    const QPointer<QMdiSubWindow> previous = active_;
    active_ = Child;
    // A command asked the page already (and the gate itself brings the page forward).
    if (asking_ || !Child || !previous || previous == Child || TKCommandTable::Running() > 0 || !HoldsPage ||
        !previous->isVisible() || !HoldsPage(previous))
        return;
    asking_ = true;
    const bool letGo = commands_.Run(kActivateCommand);
    if (!letGo && previous && area_.activeSubWindow() != previous) area_.setActiveSubWindow(previous);
    asking_ = false;
    if (!letGo) active_ = area_.activeSubWindow();
}

TKChildActivationGate::~TKChildActivationGate() = default;

QMdiSubWindow* TKChildActivationGate::ChildOf(const QWidget* Widget) const
{
    for (const QWidget* w = Widget; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(w)))
            return sub->mdiArea() == &area_ ? sub : nullptr;
    return nullptr;
}

void TKChildActivationGate::ActivatePending()
{
    QPointer<QMdiSubWindow> child = pending_;
    pending_.clear();
    if (child && area_.activeSubWindow() != child) area_.setActiveSubWindow(child);
}

bool TKChildActivationGate::AskToActivate(QMdiSubWindow* Child)
{
    if (!Child || Child == area_.activeSubWindow()) return true;
    pending_ = Child;
    const bool ran = commands_.Run(kActivateCommand);
    pending_.clear();
    return ran;
}

bool TKChildActivationGate::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        QWidget* target = nullptr;
        if (Watched->isWidgetType()) {
            // A press sent to a widget itself (the window's press, let go, arrives here too, on
            // a child that is active by then).
            target = static_cast<QWidget*>(Watched);
            if (target->window() != &window_) return false;
        } else if (Watched == window_.windowHandle()) {
            // The press as the window system gives it, before a widget takes it (and the focus).
            const QPoint at = static_cast<QMouseEvent*>(Event)->position().toPoint();
            target = window_.childAt(at);
        }
        if (!target || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
        return !AskToActivate(ChildOf(target));
    }
    case QEvent::KeyPress: {
        // The area's own Ctrl+Tab: a key that no command took.
        auto* key = static_cast<QKeyEvent*>(Event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        if (!control || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)) return false;
        if (!Watched->isWidgetType() || static_cast<QWidget*>(Watched)->window() != &window_ ||
            QApplication::activeModalWidget())
            return false;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        commands_.Run(back ? kPreviousCommand : kNextCommand);
        return true;
    }
    default:
        return false;
    }
}
