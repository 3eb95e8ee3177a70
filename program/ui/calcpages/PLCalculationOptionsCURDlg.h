// "Options" of the calculation page for tension piles (model 1): rigidity, allowed settlements
// and rotations as for the other models, the overrule parameters of tension piles, the model
// options and the two optional parameters (unit weight of water, surcharge). Storing the page
// hands the unit weight of water to every profile of the project.
#pragma once

#include <array>

#include "MKDialog.h"
#include "PLCalculationOptionsParts.h"

class QCheckBox;
class QGroupBox;
class TNumEdit;
class TPLCalculationOptions;

class TPLCalculationOptionsCURDlg : public TKDialog {
public:
    explicit TPLCalculationOptionsCURDlg(QWidget* parent = nullptr);

    void SetCalculationOptions(TPLCalculationOptions* Options) { options_ = Options; }

    void FormShow() override;
    void DataToForm() override;
    void FormToData() override;
    void SetEditRanges();
    void UpdateControls();

    TPLLimitingStateControls Limits;
    QGroupBox* OverParGroupBox = nullptr;
    QGroupBox* ModelOptionsGroupBox = nullptr;
    QGroupBox* OptionalParametersGroupBox = nullptr;
    // Xi3, Xi4, GammaVar, GammaMB4, GammaFNG, Egem.
    std::array<TPLOverruleRow, 6> Rows;
    QCheckBox* UseCompactionCheckBox = nullptr;
    QCheckBox* OverruleExcavationCheckBox = nullptr;
    QCheckBox* OverruleExcessPPCheckBox = nullptr;
    TNumEdit* GammaWaterNumEdit = nullptr;
    TNumEdit* SurchargeNumEdit = nullptr;

private:
    TPLCalculationOptions* options_ = nullptr;
};
