// How the shell core reaches the user. No core code calls a widget: it asks this interface,
// which the program implements three ways:
//   - batch runs (TKBatchUserInterface, MKBatchUserInterface.h): nothing is shown, every message
//     becomes a line of a log, questions take their default answer;
//   - tests (TKScriptedUserInterface, MKScriptedUserInterface.h): records every request and
//     answers questions from a script;
//   - the windows: message boxes, the wait dialog, the batch progress window, the log window.
//
//   TKUserInterface& ui = UserInterface();
//   if (ui.Ask("Save changes to \"Site\"?", TKMessageKind::Confirmation,
//              TKAnswers::YesNoCancel, TKAnswer::Yes) == TKAnswer::Cancel) return false;
//
//   ui.BeginWait("Calculating, please wait");        // shown application-modal, on top
//   for (...) { ui.SetWaitProgress(p); if (ui.IsWaitCancelled()) break; }
//   ui.EndWait();
//
// Every text passed in is already in the user's language (the caller picks the TSL slot).
// Implementations never raise out of these calls except for a failure of their own.
#pragma once

#include <string>
#include <vector>

// The kind of a message or question: picks the icon and the title of a box.
enum class TKMessageKind { Information, Warning, Error, Confirmation };

// One button of a question.
enum class TKAnswer { Ok, Cancel, Yes, No };

// The button sets a question offers.
enum class TKAnswers { Ok, OkCancel, YesNo, YesNoCancel };

// True when Answers offers Answer.
bool IsAnswerOffered(TKAnswers Answers, TKAnswer Answer);
// "OK", "Cancel", "Yes", "No" (for logs and test output).
const char* AnswerName(TKAnswer Answer);
// "Information", "Warning", "Error", "Confirmation".
const char* MessageKindName(TKMessageKind Kind);

class TKUserInterface {
public:
    virtual ~TKUserInterface();

    // Whether a person can answer questions (false in batch runs and for scripted fakes that
    // say so). Code that must not ask in batch mode decides on the batch flag, not on this.
    virtual bool IsInteractive() const = 0;

    // A message with an OK button.
    virtual void ShowMessage(TKMessageKind Kind, const std::string& Text) = 0;
    void ShowInformation(const std::string& Text) { ShowMessage(TKMessageKind::Information, Text); }
    void ShowWarning(const std::string& Text) { ShowMessage(TKMessageKind::Warning, Text); }
    void ShowError(const std::string& Text) { ShowMessage(TKMessageKind::Error, Text); }

    // A question; the result is one of the offered answers. Default is what Enter chooses and
    // what a non-interactive implementation answers.
    virtual TKAnswer Ask(const std::string& Text, TKMessageKind Kind, TKAnswers Answers, TKAnswer Default) = 0;

    // ---- The wait dialog ("Calculating, please wait"): progress in percent and Cancel ----
    virtual void BeginWait(const std::string& Caption) = 0;
    // The same window for work that is no calculation (an import of several files): without the
    // calculation's "Iteration" line.
    virtual void BeginWorkWait(const std::string& Caption) { BeginWait(Caption); }
    virtual void SetWaitProgress(int Percent) = 0;
    // The step the work is at ("Reading the results"), shown above the bar.
    virtual void SetWaitText(const std::string& Text) { (void)Text; }
    // True once the user pressed Cancel since BeginWait.
    virtual bool IsWaitCancelled() = 0;
    virtual void EndWait() = 0;
    virtual bool IsWaitShown() const = 0;

    // ---- The batch progress window: files of a folder, the current calculation, Abort ----
    virtual void BeginBatchProgress(const std::string& Caption, const std::string& Folder, int FileCount) = 0;
    // File Index (0-based) of the run is being calculated.
    virtual void SetBatchFile(const std::string& FileName, int Index) = 0;
    // The progress of the current calculation, 0..1.
    virtual void SetBatchCalculationProgress(double Fraction) = 0;
    // A line of the batch log, shown in the window's log.
    virtual void AddBatchLogLine(const std::string& Line) = 0;
    // True once the user pressed Abort and confirmed it. Asking processes pending events.
    virtual bool IsBatchAbortRequested() = 0;
    // The run ended (Aborted: by the user); the window lets the user read its log and close it.
    virtual void EndBatchProgress(bool Aborted) = 0;
    virtual bool IsBatchProgressShown() const = 0;
    // A failure of the batch run, as one line that names its cause (besides Batch.log). The
    // batch program writes it on standard error; windows show it in the progress log already.
    virtual void ReportBatchFailure(const std::string& Line) { (void)Line; }

    // ---- The "Log Messages" window ----
    // Shows Lines; with no lines, the file LogFileName. An empty Caption keeps the default.
    virtual void ShowLog(const std::vector<std::string>& Lines, const std::string& LogFileName,
                         const std::string& Caption) = 0;

    // Lets the user interface catch up (repaint, notice a Cancel click). Never re-entered. While
    // long work owns the program (MKProgramWork.h) only the work's own window and the boxes it
    // asks take input.
    virtual void ProcessEvents() = 0;
};

// The user interface of the process. Raises Exception when none is installed.
TKUserInterface& UserInterface();
bool HasUserInterface();
// Installs UI for the lifetime of the scope and puts back the one before.
class TKUserInterfaceScope {
public:
    explicit TKUserInterfaceScope(TKUserInterface& UI);
    ~TKUserInterfaceScope();
    TKUserInterfaceScope(const TKUserInterfaceScope&) = delete;
    TKUserInterfaceScope& operator=(const TKUserInterfaceScope&) = delete;

private:
    TKUserInterface* previous_;
};
