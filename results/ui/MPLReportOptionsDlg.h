// The product's "Report Options": the framework's options and whether the result tables
// number the CPTs.
#pragma once

#include "MKReportOptionsDlg.h"

class QCheckBox;
class TPLReportSettings;

class TPLReportOptionsDlg : public TKReportOptionsDlg {
public:
    explicit TPLReportOptionsDlg(QWidget* parent = nullptr);

    // The product settings the dialog edits (also its ReportSettings).
    void SetProductSettings(TPLReportSettings* settings);

    void SetLanguageTexts() override;
    void FormShow() override;
    void OkButtonClick() override;

    QCheckBox* UseNumberingForCPTsCheckBox() const { return numbering_; }

private:
    TPLReportSettings* product_ = nullptr;
    QCheckBox* numbering_ = nullptr;
};
