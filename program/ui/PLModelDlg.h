// The model choice: bearing piles, tension piles or shallow foundations. OK with another model
// (or in the new-project wizard) sets it on the project's foundation model, which tells the main
// window; between bearing piles and the other two models the user is asked whether the standard
// materials take the new model's values.
#pragma once

#include "MKDialog.h"
#include "PLFoundationModel.h"

class QRadioButton;
class TPLFoundationModel;

class TPLModelDlg : public TKDialog {
public:
    TPLModelDlg(TPLFoundationModel& Model, bool Wizard, QWidget* parent = nullptr);

    void SetLanguageTexts() override;
    void OkButtonClick() override;
    // 2 shallow foundations, else 1 tension piles, else 0.
    TPLModel GetSelectedModel() const;

    QRadioButton* BearingPilesNLRadioButton() const { return bearing_; }
    QRadioButton* TensionPilesNLRadioButton() const { return tension_; }
    QRadioButton* ShallowFoundationsNLRadioButton() const { return shallow_; }

private:
    TPLFoundationModel& model_;
    bool wizard_;
    TPLModel oldModel_;
    QRadioButton *bearing_ = nullptr, *tension_ = nullptr, *shallow_ = nullptr;
};
