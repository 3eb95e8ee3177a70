// "Program Options" (Tools menu): the user's preferences of the program settings object it is
// given, on four pages: View (status bar, tool bar, title panel), General (start-up project,
// saving before a calculation, halting on warnings, the Enter key), Locations (working
// directory) and Language (interface and output language; shown only when either offers a
// choice). OK stores only when it really has the focus (the TKDialog rule); the caller applies
// the view options and re-sets the window texts when the interface language changed.
#pragma once

#include <utility>
#include <vector>

#include "MKDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TKProgramSettings;

class TKProgramOptionsDlg : public TKDialog {
public:
    TKProgramOptionsDlg(TKProgramSettings& Settings, QWidget* parent = nullptr);
    ~TKProgramOptionsDlg() override;

    QTabWidget* Pages = nullptr;
    QWidget* ViewPage = nullptr;
    QWidget* GeneralPage = nullptr;
    QWidget* LocationsPage = nullptr;
    QWidget* LanguagePage = nullptr;
    QCheckBox* StatusBarCheckBox = nullptr;
    QCheckBox* ToolbarCheckBox = nullptr;
    QCheckBox* TitlePanelCheckBox = nullptr;
    QGroupBox* StartupGroup = nullptr;
    QRadioButton* NewProjectRadio = nullptr;
    QRadioButton* LastUsedProjectRadio = nullptr;
    QRadioButton* NoProjectRadio = nullptr;
    QGroupBox* SaveGroup = nullptr;
    QRadioButton* AlwaysSaveRadio = nullptr;
    QRadioButton* AlwaysSaveAsRadio = nullptr;
    QCheckBox* HaltOnWarningsCheckBox = nullptr;
    QGroupBox* EnterGroup = nullptr;
    QRadioButton* EnterDefaultRadio = nullptr;
    QRadioButton* EnterNextRadio = nullptr;
    QLineEdit* WorkingDirectoryEdit = nullptr;
    QPushButton* BrowseButton = nullptr;
    QCheckBox* SaveLastUsedCheckBox = nullptr;
    QComboBox* InterfaceComboBox = nullptr;
    QComboBox* OutputComboBox = nullptr;

    void SetLanguageTexts() override;
    void FormShow() override;
    void OkButtonClick() override;
    void BrowseButtonClick();
    void SaveLastUsedCheckBoxClick();
    // Leaving the edit with a folder that does not exist: a beep, the message and the focus back.
    // Next: the control the focus goes to (Cancel and "..." ask nothing). True when accepted.
    bool WorkingDirectoryEditExit(QWidget* Next);
    void UpdateWorkingDirectoryControls();
    void FillLanguageCombos();
    int ChosenInterfaceLanguage() const { return interfaceLanguage_; }
    int ChosenOutputLanguage() const { return outputLanguage_; }
    // Whether the Language page is on offer.
    bool IsLanguagePageShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TKProgramSettings& settings_;
    std::vector<std::pair<int, std::string>> interfaceLanguages_;
    std::vector<std::pair<int, std::string>> outputLanguages_;
    int interfaceLanguage_ = 1;
    int outputLanguage_ = 1;
    bool checkingFolder_ = false;
};
