// The framework's message box: every message, warning, error and question of the windows goes
// through ShowMessageDialog. It is centred over the main window, keeps a very long message
// scrollable within the screen, and can carry a "Do not show again" check box.
//
// Tests never meet a modal box: a hook (SetMessageDialogHook, or the scoped
// TKMessageDialogRecorder) receives every request and answers it instead.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "MKDialogTypes.h"

class QDialog;
class QFileDialog;
class QWidget;

// One request to the message box.
struct TKMessageRequest {
    std::string Msg;
    TMsgDlgType DlgType = TMsgDlgType::mtInformation;
    TMsgDlgButtons Buttons = mbOK;
    int HelpContext = 0;
    bool WithCheckBox = false;
    // In: the check box's state as the caller passed it; out: as the user left it.
    bool DontShowAgain = false;
};

// Answers a request instead of the window; returns the modal result.
using TKMessageDialogHook = std::function<int(TKMessageRequest&)>;
// Installs Hook (null: the real window again) and hands back the previous one.
TKMessageDialogHook SetMessageDialogHook(TKMessageDialogHook Hook);

// The modal result of the button the user chose (mrCancel when the box was closed otherwise).
int ShowMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpContext = 0);
// The same with a "Do not show again" check box whose final state goes to DontShowAgain. Without
// a main window the plain box is shown and DontShowAgain is left unchanged.
int ShowMessageDialogWithCheckBox(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  bool& DontShowAgain, int HelpContext = 0);
// An information box with an OK button.
void ShowInformation(const std::string& Msg);
// The question every print, export and copy to a file asks before it replaces a file: true when
// FileName does not exist yet or the user answered Yes to "... already exists. Do you want to
// replace it?" (a warning with Yes and No).
bool ConfirmReplaceFile(const std::string& FileName);
// Runs a save dialog until its file is new or the user agreed to replace it (the question above,
// in place of the dialog's own); the file chosen, "" when cancelled. Run, when given, runs the
// dialog in place of exec() (a window's dialog hook).
std::string ExecSaveFileDialog(QFileDialog& Dialog, const std::function<int(QDialog&)>& Run = {});

// The message box window itself, not shown (exec() shows it modally; the gallery pictures it).
QDialog* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                             bool WithCheckBox, bool DontShowAgain, QWidget* Parent = nullptr);

// The buttons of a set in the order the box shows them, each with its modal result.
std::vector<std::pair<TMsgDlgBtn, int>> MessageDialogButtons(TMsgDlgButtons Buttons);

// While it lives, at most one message box shows: the first one asked (through the hook, or as
// the window); every later one is answered with its first button without being shown. A command
// that asks several windows whether it may go on tells the user one refusal, not each.
class TKOneMessageBox {
public:
    TKOneMessageBox();
    ~TKOneMessageBox();
    TKOneMessageBox(const TKOneMessageBox&) = delete;
    TKOneMessageBox& operator=(const TKOneMessageBox&) = delete;
    // Whether a box was asked for while it lived (shown or not).
    bool Asked() const;
};

// For tests: while it lives, every message box is recorded and answered from Answers (front
// first); with no answer left, the first button's result. The check box is answered with
// CheckBoxAnswer.
class TKMessageDialogRecorder {
public:
    TKMessageDialogRecorder();
    ~TKMessageDialogRecorder();
    TKMessageDialogRecorder(const TKMessageDialogRecorder&) = delete;
    TKMessageDialogRecorder& operator=(const TKMessageDialogRecorder&) = delete;

    std::vector<TKMessageRequest> Requests;
    std::deque<int> Answers;
    bool CheckBoxAnswer = false;

    // The messages asked so far, in order.
    std::vector<std::string> Messages() const;

private:
    TKMessageDialogHook previous_;
};
