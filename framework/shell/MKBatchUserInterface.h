// The user interface of a batch run: nothing is shown and nobody is asked. Messages and
// questions become lines of the failure stream (standard error of the program), each question
// answered with its default; the wait dialog does nothing; the batch progress, when wanted ("/p"
// or the settings file's "progressdialog"), is written as lines of the output stream (standard
// output):
//
//   Batch processing files in folder: /data/site
//   [1/3] BearingPiles.pli
//   Succeeded: BearingPiles.pli
//
// Every failure of the run (ReportBatchFailure) is one line "pylora: <cause>" on the failure
// stream (standard error of the program), whatever else is shown.
//
// An abort is requested from outside (the program's interrupt handler sets the flag given to
// the constructor); IsBatchAbortRequested reads it.
#pragma once

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

#include "MKUserInterface.h"

class TKBatchUserInterface : public TKUserInterface {
public:
    // Out receives the lines and the failures; AbortFlag may be null (no abort from outside).
    explicit TKBatchUserInterface(std::ostream& Out, const std::atomic<bool>* AbortFlag = nullptr);
    // The same with the failures on a stream of their own.
    TKBatchUserInterface(std::ostream& Out, std::ostream& Failures, const std::atomic<bool>* AbortFlag);

    // Every message and question so far, as written ("Warning: ...").
    const std::vector<std::string>& Lines() const { return lines_; }

    bool IsInteractive() const override { return false; }
    void ShowMessage(TKMessageKind Kind, const std::string& Text) override;
    TKAnswer Ask(const std::string& Text, TKMessageKind Kind, TKAnswers Answers, TKAnswer Default) override;
    void BeginWait(const std::string&) override {}
    void SetWaitProgress(int) override {}
    bool IsWaitCancelled() override { return IsAborted(); }
    void EndWait() override {}
    bool IsWaitShown() const override { return false; }
    void BeginBatchProgress(const std::string& Caption, const std::string& Folder, int FileCount) override;
    void SetBatchFile(const std::string& FileName, int Index) override;
    void SetBatchCalculationProgress(double) override {}
    void AddBatchLogLine(const std::string& Line) override;
    bool IsBatchAbortRequested() override { return IsAborted(); }
    void EndBatchProgress(bool Aborted) override;
    bool IsBatchProgressShown() const override { return progressShown_; }
    void ReportBatchFailure(const std::string& Line) override;
    void ShowLog(const std::vector<std::string>& Lines, const std::string& LogFileName,
                 const std::string& Caption) override;
    void ProcessEvents() override {}

private:
    bool IsAborted() const { return abortFlag_ && abortFlag_->load(); }
    void Write(const std::string& Line);

    std::ostream& out_;
    std::ostream& failures_;
    const std::atomic<bool>* abortFlag_;
    std::vector<std::string> lines_;
    bool progressShown_ = false;
    int fileCount_ = 0;
};
