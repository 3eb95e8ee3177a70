/*
 * Plays the user's part from a script: messages, questions, wait and batch steps are appended to
 * one request list in call order, and questions draw their answers from a queue. Cancel and abort
 * polls and event processing are only counted; a poll turns true by its count, the current wait
 * caption or the batch file reached. BeginWait and EndWait bracket the time in which a caption
 * counts as shown.
 */
#include "MKScriptedUserInterface.h"

#include "MKException.h"

// Callers fill in the fields their kind uses through the returned reference, at once and before
// another Add.
TKUIRequest& TKScriptedUserInterface::Add(TKUIRequestKind Kind, const std::string& Text)
{
    TKUIRequest& r = requests_.emplace_back();
    r.Kind = Kind;
    r.Text = Text;
    return r;
}

std::vector<TKUIRequest> TKScriptedUserInterface::RequestsOf(TKUIRequestKind Kind) const
{
    std::vector<TKUIRequest> result;
    for (const TKUIRequest& r : requests_)
        if (r.Kind == Kind) result.push_back(r);
    return result;
}

std::vector<std::string> TKScriptedUserInterface::Texts() const
{
    std::vector<std::string> result;
    for (const TKUIRequest& r : requests_)
        if (r.Kind == TKUIRequestKind::Message || r.Kind == TKUIRequestKind::Question) result.push_back(r.Text);
    return result;
}

// Restarts the poll counts too, so a limit counts anew from here; the cancel and abort settings
// stay.
void TKScriptedUserInterface::Clear()
{
    requests_.clear();
    answers_.clear();
    unscripted_ = 0;
    waitQueries_ = 0;
    batchQueries_ = 0;
    processEvents_ = 0;
    processEventsDuring_.clear();
}

void TKScriptedUserInterface::ShowMessage(TKMessageKind Kind, const std::string& Text)
{
    Add(TKUIRequestKind::Message, Text).MessageKind = Kind;
}

TKAnswer TKScriptedUserInterface::Ask(const std::string& Text, TKMessageKind Kind, TKAnswers Answers,
                                      TKAnswer Default)
{
    TKAnswer answer = Default;
    if (answers_.empty()) {
        // An empty queue gives the caller's default, and the count tells how often that happened.
        ++unscripted_;
    } else {
        answer = answers_.front();
        // Taken off the queue before the check, so an answer not offered is used up and the
        // exception leaves no Question request behind.
        answers_.pop_front();
        if (!IsAnswerOffered(Answers, answer))
            throw Exception(std::string("Scripted answer ") + AnswerName(answer) + " is not offered by: " + Text);
    }
    TKUIRequest& r = Add(TKUIRequestKind::Question, Text);
    r.MessageKind = Kind;
    r.Answers = Answers;
    r.Answer = answer;
    return answer;
}

void TKScriptedUserInterface::BeginWait(const std::string& Caption)
{
    waitShown_ = true;
    waitText_ = Caption;
    Add(TKUIRequestKind::WaitBegin, Caption);
}

void TKScriptedUserInterface::SetWaitProgress(int Percent)
{
    Add(TKUIRequestKind::WaitProgress, std::string()).Number = Percent;
}

bool TKScriptedUserInterface::IsWaitCancelled()
{
    ++waitQueries_;
    if (!cancelWaitText_.empty() && waitShown_ && waitText_ == cancelWaitText_) return true;
    // With cancelWaitAt_ at 3 the first two polls give false, the third and later ones true; 0
    // turns this off.
    return cancelWaitAt_ > 0 && waitQueries_ >= cancelWaitAt_;
}

void TKScriptedUserInterface::ProcessEvents()
{
    ++processEvents_;
    // Waits with the same caption add up in one count.
    if (waitShown_) ++processEventsDuring_[waitText_];
}

int TKScriptedUserInterface::ProcessEventsDuring(const std::string& Text) const
{
    const auto found = processEventsDuring_.find(Text);
    return found == processEventsDuring_.end() ? 0 : found->second;
}

void TKScriptedUserInterface::EndWait()
{
    waitShown_ = false;
    Add(TKUIRequestKind::WaitEnd, std::string());
}

void TKScriptedUserInterface::BeginBatchProgress(const std::string& Caption, const std::string& Folder,
                                                 int FileCount)
{
    batchShown_ = true;
    TKUIRequest& r = Add(TKUIRequestKind::BatchBegin, Caption);
    r.Lines = {Folder};
    r.Number = FileCount;
}

void TKScriptedUserInterface::SetBatchFile(const std::string& FileName, int Index)
{
    Add(TKUIRequestKind::BatchFile, FileName).Number = Index;
    // The flag outlasts this file, so a poll made after the next file has begun still reports the
    // abort.
    if (abortBatchFile_ >= 0 && Index == abortBatchFile_) batchFileReached_ = true;
}

void TKScriptedUserInterface::SetBatchCalculationProgress(double Fraction)
{
    Add(TKUIRequestKind::BatchProgress, std::string()).Fraction = Fraction;
}

void TKScriptedUserInterface::AddBatchLogLine(const std::string& Line)
{
    Add(TKUIRequestKind::BatchLogLine, Line);
}

bool TKScriptedUserInterface::IsBatchAbortRequested()
{
    ++batchQueries_;
    return (abortBatchAt_ > 0 && batchQueries_ >= abortBatchAt_) || batchFileReached_;
}

void TKScriptedUserInterface::EndBatchProgress(bool Aborted)
{
    batchShown_ = false;
    Add(TKUIRequestKind::BatchEnd, std::string()).Number = Aborted ? 1 : 0;
}

void TKScriptedUserInterface::ShowLog(const std::vector<std::string>& Lines, const std::string& LogFileName,
                                      const std::string& Caption)
{
    TKUIRequest& r = Add(TKUIRequestKind::ShowLog, Caption);
    r.Lines = Lines;
    // The file name is recorded only when no lines came with the call.
    if (Lines.empty()) r.FileName = LogFileName;
}

void TKScriptedUserInterface::ReportBatchFailure(const std::string& Line)
{
    Add(TKUIRequestKind::BatchFailure, Line);
}
