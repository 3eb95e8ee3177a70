/*
 * Turns the calls of a batch run into lines of text on two streams, so that a run without a window
 * still leaves a readable trace. Progress, batch log lines and a shown log go through Write to the
 * output stream, while messages, questions and batch failures go to the failure stream. Progress
 * lines appear only between BeginBatchProgress and EndBatchProgress, which share one flag. Each
 * line is flushed at once, so the lines so far are out if the process is killed.
 */
#include "MKBatchUserInterface.h"

#include <ostream>

#include "MKBatchLog.h"
#include "MKShellStrings.h"

namespace {

// One line for a terminal: the line breaks of a message become blanks, and every other control
// character (a terminal escape in a file name) is shown escaped, never sent as it is.
std::string TerminalLine(const std::string& Text)
{
    std::string line;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r' || Text[i] == '\n') {
            if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
            // A run of breaks gives one blank and a leading break none: "a\r\n\r\nb" becomes "a
            // b".
            if (!line.empty() && line.back() != ' ') line += ' ';
            continue;
        }
        line += Text[i];
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return TKBatchLog::EscapeControls(line);
}

} // namespace

// Both streams are held by reference, so they and the abort flag must outlive this object.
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
    failures_ << "pylora: " << TerminalLine(Line) << '\n';
    failures_.flush();
}

void TKBatchUserInterface::Write(const std::string& Line)
{
    out_ << TKBatchLog::EscapeControls(Line) << '\n';
    out_.flush();
}

void TKBatchUserInterface::ShowMessage(TKMessageKind Kind, const std::string& Text)
{
    const std::string line = std::string(MessageKindName(Kind)) + ": " + Text;
    // The raw line is kept; only the copy for the stream is escaped.
    lines_.push_back(line);
    failures_ << TKBatchLog::EscapeControls(line) << '\n';
    failures_.flush();
}

TKAnswer TKBatchUserInterface::Ask(const std::string& Text, TKMessageKind Kind, TKAnswers, TKAnswer Default)
{
    const std::string line = std::string(MessageKindName(Kind)) + ": " + Text + " [" + AnswerName(Default) + "]";
    lines_.push_back(line);
    failures_ << line << '\n';
    failures_.flush();
    // Default is returned as given, with no check against the offered answers, so the caller must
    // pass one it can act on.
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
    // Index counts from zero: index 0 of 3 files is shown as "[1/3]".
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
    // Written whether or not progress is shown.
    for (const std::string& line : Lines)
        Write(line);
}
