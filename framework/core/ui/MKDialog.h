// The base of every modal dialog with OK, Cancel and Help buttons.
//
// The dialog's own controls go into ClientPanel(); the button row (ButtonPanel) sits below it.
// OK closes the dialog only when the focus really moved to the OK button: an edit that refuses
// its value when it loses the focus keeps the focus and so keeps the dialog open. Enter acts as
// Tab (Shift+Enter goes back) unless the preference "Windows style Enter key" is on; then OK is
// the default button and Enter presses it. Escape presses Cancel. Help opens the manual and is
// enabled only when the manual exists.
#pragma once

#include "MKForm.h"

class QPushButton;
class QWidget;

class TKDialog : public TKForm {
public:
    explicit TKDialog(QWidget* parent = nullptr);
    ~TKDialog() override;

    // Enter moves the focus like Tab while the Windows-style Enter key is off (on after
    // construction).
    bool EnterAsTab = true;

    QWidget* ClientPanel() const { return clientPanel_; }
    QWidget* ButtonPanel() const { return buttonPanel_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* HelpButton() const { return helpButton_; }

    // The button Escape presses (CancelButton after construction; null for none).
    void SetCancelRole(QPushButton* button) { cancelRole_ = button; }
    QPushButton* CancelRole() const { return cancelRole_; }

    void SetLanguageTexts() override;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    bool FormKeyPress(QKeyEvent* event) override;

    virtual void OkButtonClick();
    virtual void CancelButtonClick();
    virtual void HelpButtonClick();

    // Shows or hides the button row; hiding also takes the window frame away so that the dialog
    // can be embedded as a page of another window (showing does not bring the frame back).
    virtual void SetButtonPanelVisible(bool value);
    virtual bool IsButtonPanelVisible() const;

    // The preference "Windows style Enter key" (on when no settings exist).
    static bool WindowsStyleEnterKey();

protected:
    // On show: OK, Cancel and Help go last in the tab order, and the first control that takes
    // the keyboard gets the focus unless the dialog put it elsewhere.
    void TakeFocusOnFirstInput();
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QWidget* clientPanel_ = nullptr;
    QWidget* buttonPanel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* cancelRole_ = nullptr;
};

class TKDialogUtils {
public:
    TKDialogUtils() = delete;
    // True while a debugger is attached, else Value.
    static bool HelpEnabled(bool value);
};
