/*
 * Carries out messages, questions, waiting, batch progress and logs with Qt windows. The wait,
 * progress and log windows are made at first use and kept for the next, so each start clears what
 * the last run left. Long work runs on the calling thread: the progress and cancel calls process
 * waiting events, which keeps the windows painted and lets a click on a button arrive. A Begin
 * call comes first, then the updates and cancel queries, then the matching End call.
 */
#include "MKDialogUserInterface.h"

#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKForm.h"
#include "MKMainFormCore.h"
#include "MKMainFormStrings.h"
#include "MKMessageDialog.h"
#include "MKProgressDlg.h"
#include "MKShellStrings.h"
#include "MKTextView.h"
#include "MKWaitDlg.h"
#include "MKWindowPlacement.h"
#include "MKWindowUtils.h"

namespace {

TMsgDlgType DialogType(TKMessageKind Kind)
{
    switch (Kind) {
    case TKMessageKind::Warning: return TMsgDlgType::mtWarning;
    case TKMessageKind::Error: return TMsgDlgType::mtError;
    case TKMessageKind::Confirmation: return TMsgDlgType::mtConfirmation;
    default: return TMsgDlgType::mtInformation;
    }
}

// A set of answers without a case of its own gets a single OK button.
TMsgDlgButtons DialogButtons(TKAnswers Answers)
{
    switch (Answers) {
    case TKAnswers::OkCancel: return mbOKCancel;
    case TKAnswers::YesNo: return mbYes | mbNo;
    case TKAnswers::YesNoCancel: return mbYesNoCancel;
    default: return mbOK;
    }
}

} // namespace

TKDialogUserInterface::TKDialogUserInterface(QWidget* Parent) : parent_(Parent) {}

TKDialogUserInterface::~TKDialogUserInterface()
{
    // The wait window goes in any case. The other two are deleted here only when there was no
    // parent widget to make them with.
    delete wait_.data();
    if (!parent_) {
        delete progress_.data();
        delete log_.data();
    }
}

void TKDialogUserInterface::ShowMessage(TKMessageKind Kind, const std::string& Text)
{
    ShowMessageDialog(Text, DialogType(Kind), mbOK);
}

// Default comes back unchecked, so it should be one of the offered answers. With YesNo, a box that
// returns mrCancel gives Cancel first; that isn't offered, nor can it stand in, so the result is
// Default. With OkCancel an answer outside the set becomes Cancel.
TKAnswer TKDialogUserInterface::Ask(const std::string& Text, TKMessageKind Kind, TKAnswers Answers, TKAnswer Default)
{
    const int result = ShowMessageDialog(Text, DialogType(Kind), DialogButtons(Answers));
    TKAnswer answer = Default;
    switch (result) {
    case mrOk: answer = TKAnswer::Ok; break;
    case mrYes: answer = TKAnswer::Yes; break;
    case mrNo: answer = TKAnswer::No; break;
    case mrCancel: answer = TKAnswer::Cancel; break;
    default: break;
    }
    if (!IsAnswerOffered(Answers, answer)) {
        // A box closed without a button: Cancel where offered, else the default.
        answer = IsAnswerOffered(Answers, TKAnswer::Cancel) ? TKAnswer::Cancel : Default;
    }
    return answer;
}

void TKDialogUserInterface::BeginWait(const std::string& Caption)
{
    ShowWait(Caption, true);
}

void TKDialogUserInterface::BeginWorkWait(const std::string& Caption)
{
    ShowWait(Caption, false);
}

void TKDialogUserInterface::ShowWait(const std::string& Caption, bool Iterations)
{
    if (!wait_) wait_ = new TKWaitDlg(parent_);
    // The window is used again, so a cancel from the last wait would otherwise stop the new work
    // at its first query.
    wait_->Cancelled = false;
    wait_->IterationLabel->setVisible(Iterations);
    wait_->CalculationProgressBar->setValue(0);
    wait_->PhaseLabel->clear();
    wait_->show();
    // After the show, which gives the window its texts in the user's language.
    if (!Caption.empty()) wait_->setWindowTitle(QString::fromStdString(Caption));
    wait_->raise();
    wait_->activateWindow();
    // The wait window stands in the middle of the screen, wherever the main window is.
    CenterWindowOnScreen(wait_);
    ProcessEvents();
}

void TKDialogUserInterface::SetWaitProgress(int Percent)
{
    if (!wait_) return;
    // Values outside the range stop at its ends: 130 shows as 100, -5 as 0.
    wait_->CalculationProgressBar->setValue(std::clamp(Percent, 0, 100));
    ProcessEvents();
}

void TKDialogUserInterface::SetWaitText(const std::string& Text)
{
    if (!wait_) return;
    wait_->PhaseLabel->setText(QString::fromStdString(Text));
    // Painted now: the step that follows may be long.
    wait_->repaint();
    ProcessEvents();
}

bool TKDialogUserInterface::IsWaitCancelled()
{
    // Comes before the test, so that a click still waiting in the queue counts at this query.
    ProcessEvents();
    return wait_ && wait_->Cancelled;
}

void TKDialogUserInterface::EndWait()
{
    // A second call, or one without a wait, changes nothing and doesn't pull the main window
    // forward.
    if (!wait_ || !wait_->isVisible()) return;
    wait_->hide();
    // The window that shows what the work made is the active one again: the main window, and in
    // it the child window the work showed last (activated while the wait window held the input).
    if (parent_ && parent_->window()->isVisible()) {
        QMdiArea* area = parent_->window()->findChild<QMdiArea*>();
        // Read before the main window is activated. While another window has the input,
        // currentSubWindow still names the child that is due to be active, where activeSubWindow
        // may give null.
        QMdiSubWindow* shown = area ? area->currentSubWindow() : nullptr;
        parent_->window()->activateWindow();
        if (shown && area->activeSubWindow() != shown) area->setActiveSubWindow(shown);
    }
}

bool TKDialogUserInterface::IsWaitShown() const
{
    return wait_ && wait_->isVisible();
}

TKProgressDlg* TKDialogUserInterface::ProgressWindow()
{
    if (!progress_) {
        progress_ = new TKProgressDlg(parent_);
        // Abort is set only on Yes; any other answer leaves it as it came and the batch goes on.
        progress_->OnAbort = [](bool& Abort) {
            if (ShowMessageDialog(UIText(SKBatchAbortQuestion), TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes)
                Abort = true;
        };
    }
    return progress_;
}

void TKDialogUserInterface::BeginBatchProgress(const std::string& Caption, const std::string& Folder, int FileCount)
{
    TKProgressDlg* p = ProgressWindow();
    // Comes first, so that the caption, count and log lines below are not mixed with those of an
    // earlier batch.
    p->Reset();
    p->SetCaption(Caption);
    p->SetFileCount(FileCount);
    p->AddLogLine(UIText(SKBatchProcessingFolder));
    p->AddLogLine(Folder);
    p->AddLogLine(std::string());
    p->show();
    p->adjustSize();
    CenterWindowOnScreen(p);
    p->raise();
    progressShown_ = true;
    ProcessEvents();
}

void TKDialogUserInterface::SetBatchFile(const std::string& FileName, int Index)
{
    TKProgressDlg* p = ProgressWindow();
    p->SetCurrentFileName(std::filesystem::path(FileName).filename().string());
    // Each file starts its own bar from zero, while the major bar moves to Index.
    p->MinorProgressBar->setValue(0);
    p->SetMajorPosition(Index);
}

void TKDialogUserInterface::SetBatchCalculationProgress(double Fraction)
{
    TKProgressDlg* p = ProgressWindow();
    // Scales the share to the bar's own maximum: with a maximum of 200, 0.25 gives 50, and 1.3 is
    // held at 1.0 and gives 200.
    p->SetMinorPosition(static_cast<int>(std::lround(std::clamp(Fraction, 0.0, 1.0) * p->GetMinorMax())));
}

void TKDialogUserInterface::AddBatchLogLine(const std::string& Line)
{
    ProgressWindow()->AddLogLine(Line);
}

bool TKDialogUserInterface::IsBatchAbortRequested()
{
    ProcessEvents();
    // Reads the window without making one, so a query before any batch is simply false.
    return progress_ && progress_->AbortFlag;
}

void TKDialogUserInterface::EndBatchProgress(bool Aborted)
{
    TKProgressDlg* p = ProgressWindow();
    // After an abort the bar stays where the work stopped. The window is left open with a Close
    // button, so its log can still be read.
    if (!Aborted) p->SetMajorPosition(p->MajorProgressBar->maximum());
    p->AbortButton->setEnabled(false);
    p->ShowCloseButton();
}

bool TKDialogUserInterface::IsBatchProgressShown() const
{
    return progress_ && progress_->isVisible();
}

void TKDialogUserInterface::ShowLog(const std::vector<std::string>& Lines, const std::string& LogFileName,
                                    const std::string& Caption)
{
    // A handler that returns true has shown the log itself; with false, or without a handler, the
    // window below is used.
    if (OnShowLog && OnShowLog(Lines, LogFileName, Caption)) return;
    // Without a main window: the log messages window on its own.
    auto* view = static_cast<TKLogMessagesForm*>(log_.data());
    // The cast above holds because only a TKLogMessagesForm is ever stored in log_ here.
    if (!view) {
        view = new TKLogMessagesForm(parent_);
        log_ = view;
    }
    // Lines come before the file. With neither, or when the file can't be loaded, the view is
    // cleared so that it doesn't show an older log under the new title.
    if (!Lines.empty())
        view->LoadLines(Lines);
    else if (LogFileName.empty() || !view->LoadFile(LogFileName))
        view->Clear();
    view->show();
    view->setWindowTitle(QString::fromStdString(Caption.empty() ? UIText(SKLogCaption) : Caption));
    view->raise();
}

TKForm* TKDialogUserInterface::LogWindow() const
{
    return log_.data();
}

void TKDialogUserInterface::ProcessEvents()
{
    // A handler run by processEvents may call back into this class, for example to set the
    // progress. The flag makes that inner call return at once instead of nesting event loops.
    if (processing_) return;
    processing_ = true;
    QCoreApplication::processEvents();
    processing_ = false;
}

TKWaitDlg* TKDialogUserInterface::WaitWindow() const
{
    // Null until the first wait; after EndWait it is still the hidden window.
    return wait_.data();
}
