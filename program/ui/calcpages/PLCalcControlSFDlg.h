// "Calculation Shallow Foundations": the calculation control of the shallow-foundation model,
// docked below the options. One of three calculations ("Optimize Dimensions", "Maximize Vertical
// Loads", "Verification") with the options that belong to them; Start stores the calculation
// type only and asks the host to calculate.
#pragma once

#include <functional>

#include "MKDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TNumEdit;
class TPLCalculationOptions;
class TPLGlobals;
class TPLRadioGroup;

class TPLCalcControlSFDlg : public TKDialog {
public:
    explicit TPLCalcControlSFDlg(QWidget* parent = nullptr);

    // The project (its calculation type) and its options; neither owned.
    void SetProject(TPLGlobals* Project);
    void SetCalculationOptions(TPLCalculationOptions* Options) { options_ = Options; }
    std::function<void()> OnStartCalculation;

    void FormShow() override;
    void SetLanguageTexts() override;
    void DataToForm() override;
    void FormToData() override;
    void UpdateControls();
    void StoreCalculationType();
    void StartButtonClick();

    TPLRadioGroup* CalculationRadioGroup = nullptr;
    QPushButton* StartButton = nullptr;
    QGroupBox* OptionsGroupBox = nullptr;
    QLabel* GT1GT2FactorLabel = nullptr;
    TNumEdit* GT1GT2FactorNumEdit = nullptr;
    QCheckBox* RectBothCheckBox = nullptr;
    QCheckBox* GD5TestCheckBox = nullptr;

private:
    TPLGlobals* project_ = nullptr;
    TPLCalculationOptions* options_ = nullptr;
};
