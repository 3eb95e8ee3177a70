// The product's program options: the tab "CPT Interpretation" with the automatic copy of a
// CPT's interpretation into its profile.
#pragma once

#include "MKDialog.h"

class QCheckBox;
class QTabWidget;
class TPLProgramSettings;

class TPLProgramOptionsDlg : public TKDialog {
public:
    explicit TPLProgramOptionsDlg(QWidget* parent = nullptr);

    void SetProgramSettings(TPLProgramSettings* Settings) { settings_ = Settings; }
    void FormShow() override;
    void OkButtonClick() override;
    QCheckBox* AutomaticInterpretationCheckBox() const { return automatic_; }
    QTabWidget* PageControl() const { return tabs_; }

private:
    TPLProgramSettings* settings_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QCheckBox* automatic_ = nullptr;
};
