// The one road by which another child window of a main window's MDI area comes forward at the
// user's hand. It watches the application's events before any widget gets them:
//   - a mouse press (or double click) on a child window that is not the active one, on its frame
//     or its contents, runs the command ActivateChild of the window's command table, which asks
//     the page on view first; refused, the press is dropped (the page keeps its typed value and
//     the focus, and said why in one box); let go, the child comes forward and takes the press;
//   - Ctrl+Tab and Ctrl+Shift+Tab that reach no command of their own (the area's own switching
//     of child windows) run the commands WindowNext and WindowPrevious instead, so that the area
//     never switches past the page.
//   - any other child window that comes forward outside a command while the one that holds the
//     page on view was in front (a road of the window system's own, a focus moved by the program)
//     asks the page then; refused, the page's window comes back to the front.
// The press is taken at the window's level, as the window system gives it, because a press that
// reaches a widget has moved the focus (and with it the active child window) already.
//
//   gate_ = new TKChildActivationGate(*this, *mdiArea_, Commands());
//   Commands().Declare("ActivateChild", TKPageEffect::Leaves, [this] { gate_->ActivatePending(); });
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWidget;
class TKCommandTable;

class TKChildActivationGate : public QObject {
public:
    static constexpr const char* kActivateCommand = "ActivateChild";
    static constexpr const char* kNextCommand = "WindowNext";
    static constexpr const char* kPreviousCommand = "WindowPrevious";

    // Watches the events of Window (a main window holding Area); the commands run in Commands.
    TKChildActivationGate(QWidget& Window, QMdiArea& Area, TKCommandTable& Commands);
    ~TKChildActivationGate() override;

    // ActivateChild's handler: the child window the press was on comes forward.
    void ActivatePending();
    // Whether the child window holds the page on view (the product's input editor); none without
    // it.
    std::function<bool(QMdiSubWindow* Child)> HoldsPage;
    // The child window that holds Widget in this gate's area; null outside it.
    QMdiSubWindow* ChildOf(const QWidget* Widget) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // True when Child may come forward (it is the active one, or the page let go).
    bool AskToActivate(QMdiSubWindow* Child);
    // The area's active child changed to Child.
    void Activated(QMdiSubWindow* Child);

    QWidget& window_;
    QMdiArea& area_;
    TKCommandTable& commands_;
    QPointer<QMdiSubWindow> pending_;
    QPointer<QMdiSubWindow> active_;
    bool asking_ = false;
};
