// "CPT Interpretation Model " of the product: the framework's classification settings dialog,
// whose list of default models also offers the stress-dependent NEN rule as an entry of its own.
// The caller fills DefaultModelIndex (0..4) and StressDependent before showing and reads both
// after OK; Cancel leaves them as they were.
#pragma once

#include "MKCPTClassificationMethodDialog.h"

class TPLCPTClassificationMethodDialog : public TKCPTClassificationMethodDialog {
public:
    explicit TPLCPTClassificationMethodDialog(QWidget* parent = nullptr);

    bool StressDependent = false;

    void SetLanguageTexts() override;
    void FormShow() override;
    void OkButtonClick() override;

private:
    void FillDefaultModels();
};
