// "CPT Interpretation Model": the classification settings editor with the choice of the default
// method. OK stores the user-defined rules in the classification and the settings store; the
// caller takes the editor's method, the default method and the rules.
//
//   TKCPTClassificationMethodDialog dialog(owner);
//   dialog.ModelIndex = 0; dialog.DefaultModelIndex = CPTClassification().DefaultMethod;
//   dialog.SoilNames = names;
//   if (dialog.exec() == QDialog::Accepted) { use(dialog.ModelIndex, dialog.DefaultModelIndex, *dialog.Rules); }
#pragma once

#include <string>
#include <vector>

#include "MKDialog.h"
#include "MKException.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TKCPTClassificationSettingsListDlg;
class TKCPTSoilTypeList;

// "Print Chart..." without a printer.
PYLORA_EXCEPTION(EKPrinterError, Exception);

class TKCPTClassificationMethodDialog : public TKDialog {
public:
    explicit TKCPTClassificationMethodDialog(QWidget* parent = nullptr);
    ~TKCPTClassificationMethodDialog() override;

    int ModelIndex = 0;
    int DefaultModelIndex = 0;
    // In: the caller's rules (may be null); after OK the editor's list (valid while the dialog exists).
    const TKCPTSoilTypeList* Rules = nullptr;
    std::vector<std::string> SoilNames;
    std::string SelectedSoilName;
    bool ReadOnly = false;
    // Whether a printer is there (tests replace it); the printer list of the system by default.
    static bool (*PrinterAvailable)();

    TKCPTClassificationSettingsListDlg* Editor() const { return editor_; }
    QGroupBox* SettingsGroup = nullptr;
    QGroupBox* InterpretationGroup = nullptr;
    QLabel* DefaultModelLabel = nullptr;
    QComboBox* DefaultModelComboBox = nullptr;
    QPushButton* PrintButton = nullptr;

    void SetLanguageTexts() override;
    void FormShow() override;
    void OkButtonClick() override;
    // EKPrinterError "No printer attached" without a printer.
    void PrintButtonClick();

private:
    TKCPTClassificationSettingsListDlg* editor_ = nullptr;
};
