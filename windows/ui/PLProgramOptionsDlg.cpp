/*
 * Edits one program option through a checkbox on a tab page. FormShow copies the setting into the
 * checkbox and OK writes it back after validation, so SetProgramSettings has to be called before
 * the dialog is shown.
 */
#include "PLProgramOptionsDlg.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PLProgramSettings.h"

TPLProgramOptionsDlg::TPLProgramOptionsDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("ProgramOptionsDlg");
    setWindowTitle("Program Options");
    auto* layout = new QVBoxLayout(ClientPanel());
    tabs_ = new QTabWidget(ClientPanel());
    auto* page = new QWidget(tabs_);
    auto* pageLayout = new QVBoxLayout(page);
    automatic_ = new QCheckBox("Automatic copy of interpretation to profile", page);
    automatic_->setObjectName("AutomaticInterpretationCheckBox");
    pageLayout->addWidget(automatic_);
    pageLayout->addStretch(1);
    tabs_->addTab(page, "CPT Interpretation");
    layout->addWidget(tabs_);
    resize(420, 220);
}

void TPLProgramOptionsDlg::FormShow()
{
    TKDialog::FormShow();
    // Without a settings object the checkbox keeps its current state.
    if (settings_)
        automatic_->setChecked(settings_->AutomaticCopyOfInterpretation);
}

void TPLProgramOptionsDlg::OkButtonClick()
{
    if (!ValidateInput())
        return;
    // With no settings object OK still accepts, but nothing is stored.
    if (settings_)
        settings_->AutomaticCopyOfInterpretation = automatic_->isChecked();
    accept();
}
