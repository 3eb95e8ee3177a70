// The open and save dialogs of the framework: the system file dialog with an optional row
// holding an "Options..." button below the file controls, and a help keyword. The preview
// panel of the component is not used by any dialog of this program and is kept minimal.
#pragma once

#include <functional>
#include <string>

class QFileDialog;
class QPushButton;
class QWidget;

class TKOpenDialog {
public:
    explicit TKOpenDialog(QWidget* owner = nullptr);
    virtual ~TKOpenDialog();

    // "Description|mask|Description|mask"; default "All files (*.*)|*.*".
    std::string Filter;
    int FilterIndex = 1;
    std::string FileName;
    std::string InitialDir;
    std::string DefaultExt;
    std::string Title;
    bool PreviewVisible = false;
    bool OptionsOn = false;
    std::string HelpPage;
    std::function<void(TKOpenDialog& sender)> OnChangeOptions;
    // Whether a file can be previewed (never asked while PreviewVisible is off).
    std::function<void(TKOpenDialog& sender, const std::string& fileName, bool& validFile)> OnSelectionChangeExt;

    // Runs the dialog; true when a file was chosen (FileName and FilterIndex then hold it).
    virtual bool Execute();
    // The "Options..." button.
    virtual void DoChangeOptions();
    // The help keyword: HelpPage, or the title without blanks with "-" and "/" as ".".
    std::string HelpKeyword() const;
    static std::string MakeHelpKeyword(const std::string& title);

    // The dialog while it runs (for the options button and tests), else nullptr.
    QFileDialog* Dialog() const { return dialog_; }
    QPushButton* OptionsButton() const { return optionsButton_; }

    // For tests: runs in place of the dialog's event loop; the dialog is set up and shown.
    static std::function<bool(TKOpenDialog& sender)> ExecuteHook;

protected:
    bool Run(bool save);

private:
    QWidget* owner_;
    QFileDialog* dialog_ = nullptr;
    QPushButton* optionsButton_ = nullptr;
};

class TKSaveDialog : public TKOpenDialog {
public:
    using TKOpenDialog::TKOpenDialog;
    bool Execute() override;
};

// "Description|mask|..." as a Qt name filter list ("Description (*.x)"): a description that
// names no mask gets the mask in brackets.
std::string QtNameFilters(const std::string& filter);
