// The shell core's user interface in the windows: messages and questions in the framework's
// message box (ShowMessageDialog, so tests answer them with TKMessageDialogRecorder), the wait
// window during a calculation, the batch progress window with its Abort question, and the
// "Log Messages" window. Events are processed behind a re-entrancy guard.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "MKUserInterface.h"

class QWidget;
class QPlainTextEdit;
class TKForm;
class TKProgressDlg;
class TKWaitDlg;

// The "Log Messages" window: a read-only text of the lines (or the log file).

class TKDialogUserInterface : public TKUserInterface {
public:
    // Parent: the main window (the windows are centred over it and go with it).
    explicit TKDialogUserInterface(QWidget* Parent = nullptr);
    ~TKDialogUserInterface() override;

    bool IsInteractive() const override { return true; }
    void ShowMessage(TKMessageKind Kind, const std::string& Text) override;
    TKAnswer Ask(const std::string& Text, TKMessageKind Kind, TKAnswers Answers, TKAnswer Default) override;

    void BeginWait(const std::string& Caption) override;
    void BeginWorkWait(const std::string& Caption) override;
    void SetWaitProgress(int Percent) override;
    void SetWaitText(const std::string& Text) override;
    bool IsWaitCancelled() override;
    void EndWait() override;
    bool IsWaitShown() const override;

    void BeginBatchProgress(const std::string& Caption, const std::string& Folder, int FileCount) override;
    void SetBatchFile(const std::string& FileName, int Index) override;
    void SetBatchCalculationProgress(double Fraction) override;
    void AddBatchLogLine(const std::string& Line) override;
    bool IsBatchAbortRequested() override;
    void EndBatchProgress(bool Aborted) override;
    bool IsBatchProgressShown() const override;

    void ShowLog(const std::vector<std::string>& Lines, const std::string& LogFileName,
                 const std::string& Caption) override;

    void ProcessEvents() override;

    // The main window shows the log in a child window of its own; without it (or when it
    // answers false) a separate "Log Messages" window shows it.
    std::function<bool(const std::vector<std::string>& Lines, const std::string& LogFileName,
                       const std::string& Caption)>
        OnShowLog;

    // The windows, for the main window and tests (null until first used).
    TKWaitDlg* WaitWindow() const;
    TKProgressDlg* ProgressWindow();
    TKForm* LogWindow() const;

private:
    void ShowWait(const std::string& Caption, bool Iterations);

    QPointer<QWidget> parent_;
    QPointer<TKWaitDlg> wait_;
    QPointer<TKProgressDlg> progress_;
    QPointer<TKForm> log_;
    bool processing_ = false;
    bool progressShown_ = false;
};
