// The product's program options: the framework's pages (view, general, locations, language) and
// the tab "CPT Interpretation" with the automatic copy of a CPT's interpretation into its profile.
//
//   TPLProgramOptionsDlg dlg(ProgramSettings(), this);
//   dlg.SetProgramSettings(dynamic_cast<TPLProgramSettings*>(&ProgramSettings()));
//   if (dlg.exec() == QDialog::Accepted) ApplyViewOptions();
#pragma once

#include "MKProgramOptionsDlg.h"

class QCheckBox;
class QTabWidget;
class TKProgramSettings;
class TPLProgramSettings;

class TPLProgramOptionsDlg : public TKProgramOptionsDlg {
public:
    explicit TPLProgramOptionsDlg(TKProgramSettings& Settings, QWidget* parent = nullptr);

    // The product settings whose "Automatic Copy Of Interpretation On" the tab edits (not owned).
    void SetProgramSettings(TPLProgramSettings* Settings) { productSettings_ = Settings; }
    void FormShow() override;
    void OkButtonClick() override;
    QCheckBox* AutomaticInterpretationCheckBox() const { return automatic_; }
    QTabWidget* PageControl() const { return Pages; }
    QWidget* CPTInterpretationPage() const { return cptPage_; }

private:
    TPLProgramSettings* productSettings_ = nullptr;
    QWidget* cptPage_ = nullptr;
    QCheckBox* automatic_ = nullptr;
};
