/*
 * Adds a product tab with one check box to the framework's options dialog. FormShow fills the box
 * from the product settings and OkButtonClick writes it back, each after the base class has done
 * its own part. SetProgramSettings has to be called before the dialog is shown; without it the box
 * is neither loaded nor stored.
 */
#include "PLProgramOptionsDlg.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "PLProgramSettings.h"

TPLProgramOptionsDlg::TPLProgramOptionsDlg(TKProgramSettings& Settings, QWidget* parent)
    : TKProgramOptionsDlg(Settings, parent)
{
    cptPage_ = new QWidget(Pages);
    cptPage_->setObjectName("CPTInterpretationPage");
    auto* pageLayout = new QVBoxLayout(cptPage_);
    automatic_ = new QCheckBox("Automatic copy of interpretation to profile", cptPage_);
    automatic_->setObjectName("AutomaticInterpretationCheckBox");
    pageLayout->addWidget(automatic_);
    pageLayout->addStretch(1);
    Pages->addTab(cptPage_, "CPT Interpretation");
    // Every tab readable without scrolling the tab bar.
    Pages->setMinimumWidth(Pages->tabBar()->sizeHint().width() + 24);
}

void TPLProgramOptionsDlg::FormShow()
{
    TKProgramOptionsDlg::FormShow();
    if (productSettings_)
        automatic_->setChecked(productSettings_->AutomaticCopyOfInterpretation);
}

void TPLProgramOptionsDlg::OkButtonClick()
{
    TKProgramOptionsDlg::OkButtonClick();
    // When the base handler did not end the dialog with OK, the product setting keeps its old
    // value.
    if (result() != mrOk)
        return;
    if (productSettings_)
        productSettings_->AutomaticCopyOfInterpretation = automatic_->isChecked();
}
