/*
 * Adds one check box to the framework's report options dialog and ties it to settings that the
 * caller keeps alive. SetProductSettings comes before showing, because FormShow loads the box from
 * them; OkButtonClick stores it back.
 */
#include "MPLReportOptionsDlg.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKLanguage.h"
#include "MPLReportSettings.h"

namespace {
const TSL SUseNumberingForCPTs{"Gebruik nummering voor sonderingen", "Use numbering for CPTs",
                               "Use numbering for CPTs", "Use numbering for CPTs", "Use numbering for CPTs"};
}

TPLReportOptionsDlg::TPLReportOptionsDlg(QWidget* parent) : TKReportOptionsDlg(parent)
{
    setObjectName("PLReportOptionsDlg");
    numbering_ = new QCheckBox(ClientPanel());
    numbering_->setObjectName("UseNumberingForCPTsCheckBox");
    ExtraLayout()->addWidget(numbering_);
}

void TPLReportOptionsDlg::SetProductSettings(TPLReportSettings* settings)
{
    product_ = settings;
    // The base class gets the same object, so both parts edit one set of settings.
    ReportSettings = settings;
}

void TPLReportOptionsDlg::SetLanguageTexts()
{
    TKReportOptionsDlg::SetLanguageTexts();
    numbering_->setText(QString::fromStdString(UIText(SUseNumberingForCPTs)));
}

void TPLReportOptionsDlg::FormShow()
{
    TKReportOptionsDlg::FormShow();
    // Without settings the box starts checked.
    numbering_->setChecked(!product_ || product_->UseNumberingForCPTs);
}

void TPLReportOptionsDlg::OkButtonClick()
{
    TKReportOptionsDlg::OkButtonClick();
    // The base handler runs first because ModalResult tells whether OK was accepted.
    if (ModalResult() == mrOk && product_) product_->UseNumberingForCPTs = numbering_->isChecked();
}
