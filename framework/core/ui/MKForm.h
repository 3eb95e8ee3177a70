// The base of every window of the system.
//
// The steps of a window's life run in a fixed order:
//   1. construction (the descendant's constructor is its FormCreate); the after-create event
//      (QEvent::User + 101) is posted;
//   2. every time the window is shown: FormShow, which sets the language texts
//      (SetLanguageTexts) and posts the after-show event (QEvent::User + 102);
//   3. the event loop delivers them: AfterCreate, then AfterShow, both after the construction
//      or the show has finished, so AfterShow sees the window's final size.
// DataToForm and FormToData load and store the model a window edits; ValidateInput checks its
// numeric edits before the data is taken.
//
// Keyboard habits of the whole program: the form sees every key before its controls
// (FormKeyDown, then FormKeyPress for keys that type a character); Up and Down move between edit
// fields (ArrowNavigation). A form's own hint text can be routed to one of its controls
// (SetHintControl, SetHintText). A wheel turned over a window embedded in another reaches the
// embedded one first (Qt hands a wheel event to the widget under the mouse and its parents in turn).
//
// TKForm derives from QDialog so that every window can also be run modally (exec) and embedded
// in another window (as a plain child widget).
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>

class QHelpEvent;
class QPushButton;
class QKeyEvent;

// An edit that checks its own value (the numeric edit): TKForm::ValidateInput asks every one.
class TKValueEdit {
public:
    virtual ~TKValueEdit();
    // Checks the value; on failure the edit corrects it, keeps the focus and beeps.
    virtual bool ValidateValue() = 0;
    // Whether text was typed that no check has seen yet.
    virtual bool HasUncheckedInput() const { return false; }
};

// While one lives, value edits check without changing anything: a value beyond its range is
// refused as it stands, without a beep or a word, so that a check nobody sees (the store of a
// menu about to open) leaves the clamp, and its message, to the check of the command chosen.
class TKQuietValueChecks {
public:
    TKQuietValueChecks();
    ~TKQuietValueChecks();
    TKQuietValueChecks(const TKQuietValueChecks&) = delete;
    TKQuietValueChecks& operator=(const TKQuietValueChecks&) = delete;
    static bool Active();
};

class TKForm : public QDialog {
public:
    // The posted events of the deferred steps.
    static constexpr int kAfterCreateEvent = 1000 + 101;  // QEvent::User + 101
    static constexpr int kAfterShowEvent = 1000 + 102;    // QEvent::User + 102

    explicit TKForm(QWidget* parent = nullptr);
    ~TKForm() override;

    // Up and Down move between edit fields (on after construction).
    bool ArrowNavigation = true;
    // False until AfterShow has run once.
    bool IsShown() const { return isShown_; }

    // ---- Steps (descendants call the inherited operation first) ---------------------------
    virtual void AfterCreate() {}
    virtual void AfterShow();
    virtual void SetLanguageTexts() {}
    virtual void DataToForm() {}
    // The base checks every numeric edit that holds text no check has seen (a store never
    // takes a typed value beyond its range, nor changes it without a word); descendants call it
    // before they read their edits.
    virtual void FormToData();
    // Asks every numeric edit of the form that can take the focus, in creation order, to validate
    // its value; at the first that fails, focuses it, selects its text and returns false.
    virtual bool ValidateInput();
    virtual bool IsEnabledForAction() { return true; }
    // Whether the main window's active-window commands (copy, print, print preview, export)
    // are offered for this window.
    virtual bool CanCopyToClipboard() { return false; }
    virtual bool CanPrint() { return false; }
    virtual bool CanPrintPreview() { return false; }
    virtual bool CanExport() { return false; }

    // ---- Handlers --------------------------------------------------------------------------
    // Runs when the window is shown: SetLanguageTexts, then the after-show event is posted.
    virtual void FormShow();
    // Runs when the window closes: the hint routing of this form ends.
    virtual void FormClose();
    // Runs when the window stops being the active one: the hint text is cleared.
    virtual void FormDeactivate();
    // A key pressed anywhere in the form, before the control with the focus sees it; true when
    // the key was consumed (the control then never sees it). The base does the arrow navigation
    // and consumes nothing.
    virtual bool FormKeyDown(QKeyEvent* event);
    // The same key when it types a character (or is Enter or Escape), after FormKeyDown.
    virtual bool FormKeyPress(QKeyEvent* event);

    // ---- Hints -----------------------------------------------------------------------------
    QWidget* HintControl() const { return hintControl_.data(); }
    const std::string& HintText() const { return hintText_; }
    void SetHintControl(QWidget* control);
    // While Text is not empty and a hint control is set, the tool tip over the hint control
    // shows Text (DoShowHint); an empty text ends that.
    void SetHintText(const std::string& text);
    // A tool tip is asked for over the hint control; true when this form showed its own text.
    virtual bool DoShowHint(QHelpEvent* event);

    // ---- Other operations ------------------------------------------------------------------
    // From the control with the focus, the next (or previous) control of the form's tab order,
    // wrapping around, that can take the focus, has a tab stop and is an edit control; the
    // control with the focus itself when no other qualifies; null without one.
    QWidget* FindNextEdit(bool forward) const;
    // Fills the client area of the window that holds this one (an MDI area or the parent).
    void FillOwnerClientArea();
    // A minimised window is restored, any other shown.
    void ShowOrRestore();
    // Closes the window; a child window of an MDI area goes with its frame (closing the form
    // alone would leave the frame on view, empty and still the active window).
    void CloseWindow();
    // Disables (True) or enables again the window that owns this one.
    void DisableOwnerForm(bool value);

    // The buttons Enter and Escape press in a window that is no base dialog (a message, a
    // finished window), each while it is visible and enabled; null for none (the start). The base
    // dialog has its own rule for both keys.
    void SetEnterButton(QPushButton* button);
    void SetEscapeButton(QPushButton* button);

    // The modal result: sets it and, when it is not mrNone, closes the window with it.
    void SetModalResult(int result);
    int ModalResult() const { return result(); }

    // Whether Widget is an edit control (single- or multi-line text or number entry).
    static bool IsEditControl(const QWidget* widget);
    // While the forms preview a key (FormKeyDown, FormKeyPress): the widget the key was sent to,
    // which is the focused one for a typed key; null otherwise.
    static QWidget* KeyPreviewReceiver();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TKKeyPreview;
    bool PreviewKey(QKeyEvent* event);

    bool isShown_ = false;
    QPointer<QPushButton> enterButton_;
    QPointer<QPushButton> escapeButton_;
    QPointer<QWidget> hintControl_;
    std::string hintText_;
};

// Class functions the windows share.
class TKUIUtils {
public:
    TKUIUtils() = delete;
    // True when a debugger is attached to the process.
    static bool IsDebugging();
};
