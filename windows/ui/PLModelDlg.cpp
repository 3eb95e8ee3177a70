/*
 * Lets the user pick one of three models by radio button and writes the choice to the referenced
 * model object only on OK. The constructor remembers the model set at opening, and OK compares the
 * selection with it to choose between storing it and closing as a cancel.
 */
#include "PLModelDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "MKMessageDialog.h"
#include "PLFoundationModel.h"
#include "PLMainDialogRules.h"

TPLModelDlg::TPLModelDlg(TPLFoundationModel& Model, bool Wizard, QWidget* parent)
    : TKDialog(parent), model_(Model), wizard_(Wizard), oldModel_(Model.GetModel())
{
    setObjectName("ModelDlg");
    setWindowTitle("Model");
    auto* layout = new QVBoxLayout(ClientPanel());
    auto* group = new QGroupBox("Model", ClientPanel());
    group->setObjectName("ModelGroupBox");
    auto* g = new QVBoxLayout(group);
    bearing_ = new QRadioButton(group);
    tension_ = new QRadioButton(group);
    shallow_ = new QRadioButton(group);
    bearing_->setObjectName("BearingPilesNLRadioButton");
    tension_->setObjectName("TensionPilesNLRadioButton");
    shallow_->setObjectName("ShallowFoundationsNLRadioButton");
    for (QRadioButton* b : {bearing_, tension_, shallow_})
        g->addWidget(b);
    layout->addWidget(group);
    layout->addStretch(1);
    // A stored value outside 0 to 2 checks no button, and GetSelectedModel then falls back to 0.
    if (oldModel_ == 0) bearing_->setChecked(true);
    if (oldModel_ == 1) tension_->setChecked(true);
    if (oldModel_ == 2) shallow_->setChecked(true);
    // Must follow the creation of the buttons, whose texts it sets.
    SetLanguageTexts();
}

void TPLModelDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    bearing_->setText(QString::fromStdString(ModelDisplayName(0)));
    tension_->setText(QString::fromStdString(ModelDisplayName(1)));
    shallow_->setText(QString::fromStdString(ModelDisplayName(2)));
}

int TPLModelDlg::GetSelectedModel() const
{
    if (shallow_->isChecked()) return 2;
    if (tension_->isChecked()) return 1;
    return 0;
}

void TPLModelDlg::OkButtonClick()
{
    if (!ValidateInput())
        return;
    const int selected = GetSelectedModel();
    bool adapt = false;
    // Answering No does not stop the model change; it only leaves adapt false.
    if (ModelChangeAsksAboutMaterials(oldModel_, selected, wizard_))
        adapt = ShowMessageDialog(ModelChangeQuestion(), TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes;
    // Going from 1 to 1 ends in reject() with the model untouched, but in the wizard the same
    // choice is stored and accepted.
    if (selected != oldModel_ || wizard_) {
        // Set before SetModel, so the answer is already in place when the model switches.
        model_.ReviewMaterials = adapt ? 1 : 0;
        model_.SetModel(static_cast<std::uint8_t>(selected));
        accept();
    } else {
        reject();
    }
}
