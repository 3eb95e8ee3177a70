/*
 * Shows a small modal window during long work and passes the user's wish to stop on to that work.
 * A press of Abort or Escape only sets a flag; the work has to call CheckAbort regularly, which
 * lets the window handle its events and then hands the flag over. FormShow resets the state so
 * that the same dialog can serve again.
 */
#include "MKStatusDlg.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKCommandTable.h"
#include "MKMainFormStrings.h"
#include "MKProgramWork.h"

TKStatusDlg::TKStatusDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("StatusDlg");
    // With these flags the title bar has no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(ClientPanel());
    StatusText = new QLabel(ClientPanel());
    StatusText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StatusText->setMinimumWidth(260);
    AbortButton = new QPushButton(ClientPanel());
    AbortButton->setObjectName("AbortButton");
    AbortButton->installEventFilter(this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(AbortButton);
    row->addStretch();
    layout->addWidget(StatusText);
    layout->addLayout(row);
    SetButtonPanelVisible(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    SetCancelRole(AbortButton);
    TKCommandTable::Own(this).Add(AbortButton, TKProgramWork::kCancelCommand, TKPageEffect::None,
                                  [this] { AbortButtonClick(); });
    SetLanguageTexts();
}

TKStatusDlg::~TKStatusDlg()
{
    // The override cursors form a stack for the whole application, so one pushed while the pointer
    // was over Abort must be popped if the dialog goes before the pointer leaves.
    if (cursorSaved_) QApplication::restoreOverrideCursor();
}

void TKStatusDlg::SetLanguageTexts()
{
    setWindowTitle(QString::fromStdString(UIText(SKStatusCaption)));
    StatusText->setText(QString::fromStdString(UIText(SKStatusText)));
    AbortButton->setText(QString::fromStdString(UIText(SKAbort)));
}

void TKStatusDlg::FormShow()
{
    TKDialog::FormShow();
    abort_ = false;
    AbortButton->setEnabled(true);
}

void TKStatusDlg::AbortButtonClick()
{
    // The disabled button also makes reject ignore further presses of Escape until FormShow
    // enables it again.
    AbortButton->setEnabled(false);
    abort_ = true;
}

void TKStatusDlg::CheckAbort(bool& Abort)
{
    // Without this the press of Abort would stay in the queue while the work keeps the main thread
    // busy.
    QCoreApplication::processEvents();
    Abort = abort_;
    if (abort_) {
        // The request is reported once: the next call gives false again. setResult only stores the
        // result and does not close the window.
        abort_ = false;
        setResult(QDialog::Rejected);
    }
}

bool TKStatusDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Over Abort the arrow shows even while the program is busy.
    if (watched == AbortButton) {
        // The flag pairs each push with one pop, even if two Enter events come in a row.
        if (event->type() == QEvent::Enter && !cursorSaved_) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            cursorSaved_ = true;
        } else if (event->type() == QEvent::Leave && cursorSaved_) {
            QApplication::restoreOverrideCursor();
            cursorSaved_ = false;
        }
    }
    return TKDialog::eventFilter(watched, event);
}

// The base class is not called, so Escape asks for the abort but leaves the window open.
void TKStatusDlg::reject()
{
    if (AbortButton->isEnabled()) AbortButtonClick();
}
