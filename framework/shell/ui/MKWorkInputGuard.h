// While long work owns the program (MKProgramWork.h) only the work's own window takes input: its
// wait or status window (application-modal) and the boxes the work asks. Every key, click, wheel
// turn, context menu, drop and short cut for any other window is dropped before it arrives, also
// when the work lets events through from its abort query; the command dispatcher refuses what
// would still come through by another road.
//
//   TKWorkInputGuard::Install();     // the main window, once: the guard follows every work
#pragma once

#include <QObject>

class TKWorkInputGuard : public QObject {
public:
    // Makes the guard follow the program's work: installed on the application while a work holds
    // the program, removed when it gives it back.
    static void Install();
    static void Uninstall();

    // Whether Receiver lies in a window that takes input while the program works: a modal one, or
    // one that belongs to the work (TKProgramWork::kWindowProperty).
    static bool TakesInputDuringWork(const QObject* Receiver);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
