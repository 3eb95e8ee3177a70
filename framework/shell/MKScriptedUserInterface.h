// The test fake of the user interface: records every request in order and answers questions
// from a script.
//
//   TKScriptedUserInterface ui;
//   TKUserInterfaceScope scope(ui);
//   ui.ScriptAnswer(TKAnswer::No);                 // the next question is answered No
//   ui.CancelWaitAfterQueries(3);                  // the third IsWaitCancelled() says true
//   ... run the code under test ...
//   EXPECT_EQ(ui.Questions().size(), 1u);
//   EXPECT_EQ(ui.Requests()[0].Text, "Save changes to \"Site\"?");
//
// A question with no scripted answer left is answered with its default and counted in
// UnscriptedQuestions(), so a test sees a question it did not expect. A scripted answer that the
// question does not offer is a fault of the test: Ask raises Exception.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "MKUserInterface.h"

enum class TKUIRequestKind {
    Message,
    Question,
    WaitBegin,
    WaitProgress,
    WaitEnd,
    BatchBegin,
    BatchFile,
    BatchProgress,
    BatchLogLine,
    BatchEnd,
    BatchFailure,
    ShowLog,
};

struct TKUIRequest {
    TKUIRequestKind Kind = TKUIRequestKind::Message;
    TKMessageKind MessageKind = TKMessageKind::Information; // messages and questions
    std::string Text;              // the message, question, caption, file name, log line
    TKAnswers Answers = TKAnswers::Ok;
    TKAnswer Answer = TKAnswer::Ok; // what a question was answered
    int Number = 0;                 // percent, file index, file count; 1 for an aborted batch end
    double Fraction = 0.0;          // batch calculation progress
    std::vector<std::string> Lines; // ShowLog: the lines shown; BatchBegin: the folder
    std::string FileName;           // ShowLog without lines: the log file shown
};

class TKScriptedUserInterface : public TKUserInterface {
public:
    TKScriptedUserInterface() = default;

    // ---- The script ----
    void ScriptAnswer(TKAnswer Answer) { answers_.push_back(Answer); }
    // The N-th call of IsWaitCancelled (counted from 1 since the start) and every later one
    // return true; 0: never.
    void CancelWaitAfterQueries(int N) { cancelWaitAt_ = N; }
    // IsWaitCancelled returns true while the wait window's text is Text (as the user presses
    // Cancel during that step of the work); '': never.
    void CancelWaitDuring(const std::string& Text) { cancelWaitText_ = Text; }
    // The N-th call of IsBatchAbortRequested and every later one return true; 0: never.
    void AbortBatchAfterQueries(int N) { abortBatchAt_ = N; }
    // IsBatchAbortRequested returns true once SetBatchFile was called with Index (0-based), as
    // when the user presses Abort while that file is calculated; -1: never.
    void AbortBatchDuringFile(int Index) { abortBatchFile_ = Index; }
    void SetInteractive(bool Value) { interactive_ = Value; }

    // ---- What was asked ----
    const std::vector<TKUIRequest>& Requests() const { return requests_; }
    std::vector<TKUIRequest> RequestsOf(TKUIRequestKind Kind) const;
    std::vector<TKUIRequest> Messages() const { return RequestsOf(TKUIRequestKind::Message); }
    std::vector<TKUIRequest> Questions() const { return RequestsOf(TKUIRequestKind::Question); }
    // The texts of every message and question, in order.
    std::vector<std::string> Texts() const;
    int UnscriptedQuestions() const { return unscripted_; }
    std::size_t AnswersLeft() const { return answers_.size(); }
    int WaitQueries() const { return waitQueries_; }
    int BatchAbortQueries() const { return batchQueries_; }
    int ProcessEventsCalls() const { return processEvents_; }
    // The calls of ProcessEvents while the wait window's text was Text.
    int ProcessEventsDuring(const std::string& Text) const;
    const std::string& WaitText() const { return waitText_; }
    void Clear();

    // ---- TKUserInterface ----
    bool IsInteractive() const override { return interactive_; }
    void ShowMessage(TKMessageKind Kind, const std::string& Text) override;
    TKAnswer Ask(const std::string& Text, TKMessageKind Kind, TKAnswers Answers, TKAnswer Default) override;
    void BeginWait(const std::string& Caption) override;
    void SetWaitProgress(int Percent) override;
    bool IsWaitCancelled() override;
    void SetWaitText(const std::string& Text) override { waitText_ = Text; }
    void EndWait() override;
    bool IsWaitShown() const override { return waitShown_; }
    void BeginBatchProgress(const std::string& Caption, const std::string& Folder, int FileCount) override;
    void SetBatchFile(const std::string& FileName, int Index) override;
    void SetBatchCalculationProgress(double Fraction) override;
    void AddBatchLogLine(const std::string& Line) override;
    bool IsBatchAbortRequested() override;
    void EndBatchProgress(bool Aborted) override;
    bool IsBatchProgressShown() const override { return batchShown_; }
    void ReportBatchFailure(const std::string& Line) override;
    void ShowLog(const std::vector<std::string>& Lines, const std::string& LogFileName,
                 const std::string& Caption) override;
    void ProcessEvents() override;

private:
    TKUIRequest& Add(TKUIRequestKind Kind, const std::string& Text);

    std::vector<TKUIRequest> requests_;
    std::deque<TKAnswer> answers_;
    bool interactive_ = true;
    bool waitShown_ = false;
    bool batchShown_ = false;
    int cancelWaitAt_ = 0;
    std::string cancelWaitText_;
    std::string waitText_;
    std::map<std::string, int> processEventsDuring_;
    int abortBatchAt_ = 0;
    int abortBatchFile_ = -1;
    bool batchFileReached_ = false;
    int waitQueries_ = 0;
    int batchQueries_ = 0;
    int processEvents_ = 0;
    int unscripted_ = 0;
};
