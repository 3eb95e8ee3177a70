// "Options": the upper half of the calculation page for bearing piles (model 0) and shallow
// foundations (model 2). The superstructure's rigidity, the allowed settlements and rotations
// and, per model, a panel of overrule parameters and model options. The options change on
// FormToData only; the check boxes change nothing but the enabling until then.
#pragma once

#include <array>

#include "MKDialog.h"
#include "PLCalculationOptionsParts.h"
#include "PLFoundationModel.h"

class QCheckBox;
class QGroupBox;
class TPLCalculationOptions;

class TPLCalculationOptionsDlg : public TKDialog {
public:
    explicit TPLCalculationOptionsDlg(QWidget* parent = nullptr);

    // The project's options (not owned) and the model the page is shown for.
    void SetCalculationOptions(TPLCalculationOptions* Options) { options_ = Options; }
    void SetModel(TPLModel Model) { model_ = Model; }
    TPLModel Model() const { return model_; }

    void FormShow() override;
    void DataToForm() override;
    void FormToData() override;
    void SetEditRanges();
    void UpdateControls();
    void UseAlmereRulesCheckBoxClick();

    TPLLimitingStateControls Limits;
    QWidget* BPBottomPanel = nullptr;
    QGroupBox* OverParGroupBox = nullptr;
    QGroupBox* BPCheckGroupBox = nullptr;
    // Xi3, Xi4, GammaMb, GammaSNEN, GammaF, A, Egem, Qbmax, QczaLow, QczaHigh.
    std::array<TPLOverruleRow, 10> BPRows;
    QCheckBox* WriteIntermedResultsBPCheckBox = nullptr;
    QCheckBox* UsePileGroupCheckBox = nullptr;
    QCheckBox* OverruleExcavationCheckBox = nullptr;
    QCheckBox* SuppressQcReductionCheckBox = nullptr;
    QCheckBox* UseAlmereRulesCheckBox = nullptr;
    QCheckBox* UseAlmereExtraRuleCheckBox = nullptr;

    QWidget* SFBottomPanel = nullptr;
    QGroupBox* OverParSFGroupBox = nullptr;
    QGroupBox* SFCheckGroupBox = nullptr;
    // GammaG1AB, GammaCoh, GammaPhi, GammaFundr, GammaG2, GammaCc, GammaCa.
    std::array<TPLOverruleRow, 7> SFRows;
    QCheckBox* WriteIntermedResultsSFCheckBox = nullptr;
    QCheckBox* UseInteractionModelCheckBox = nullptr;

private:
    TPLCalculationOptions* options_ = nullptr;
    TPLModel model_ = TPLModel::BearingPiles;
};
