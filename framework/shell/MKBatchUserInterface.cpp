#include "MKBatchUserInterface.h"

#include <ostream>

#include "MKShellStrings.h"

TKBatchUserInterface::TKBatchUserInterface(std::ostream& Out, const std::atomic<bool>* AbortFlag)
    : out_(Out), failures_(Out), abortFlag_(AbortFlag)
{
}

TKBatchUserInterface::TKBatchUserInterface(std::ostream& Out, std::ostream& Failures,
                                           const std::atomic<bool>* AbortFlag)
    : out_(Out), failures_(Failures), abortFlag_(AbortFlag)
{
}

void TKBatchUserInterface::ReportBatchFailure(const std::string& Line)
{
    failures_ << "pylora: " << Line << '\n';
    failures_.flush();
}

void TKBatchUserInterface::Write(const std::string& Line)
{
    out_ << Line << '\n';
    out_.flush();
}

void TKBatchUserInterface::ShowMessage(TKMessageKind Kind, const std::string& Text)
{
    const std::string line = std::string(MessageKindName(Kind)) + ": " + Text;
    lines_.push_back(line);
    failures_ << line << '\n';
    failures_.flush();
}

TKAnswer TKBatchUserInterface::Ask(const std::string& Text, TKMessageKind Kind, TKAnswers, TKAnswer Default)
{
    const std::string line = std::string(MessageKindName(Kind)) + ": " + Text + " [" + AnswerName(Default) + "]";
    lines_.push_back(line);
    failures_ << line << '\n';
    failures_.flush();
    return Default;
}

void TKBatchUserInterface::BeginBatchProgress(const std::string&, const std::string& Folder, int FileCount)
{
    progressShown_ = true;
    fileCount_ = FileCount;
    Write(UIText(SKBatchProcessingFolder) + Folder);
}

void TKBatchUserInterface::SetBatchFile(const std::string& FileName, int Index)
{
    if (!progressShown_) return;
    Write("[" + std::to_string(Index + 1) + "/" + std::to_string(fileCount_) + "] " + FileName);
}

void TKBatchUserInterface::AddBatchLogLine(const std::string& Line)
{
    if (progressShown_) Write(Line);
}

void TKBatchUserInterface::EndBatchProgress(bool)
{
    progressShown_ = false;
}

void TKBatchUserInterface::ShowLog(const std::vector<std::string>& Lines, const std::string&, const std::string&)
{
    for (const std::string& line : Lines)
        Write(line);
}
