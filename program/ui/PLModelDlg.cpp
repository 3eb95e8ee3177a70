/*
 * Offers the foundation models as radio buttons and, on OK, applies the choice to the project's
 * foundation model. The constructor remembers the model in force and checks its button. OK
 * compares the selection with that remembered value, may ask about the materials, and only then
 * writes to the model.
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
    if (oldModel_ == TPLModel::BearingPiles) bearing_->setChecked(true);
    if (oldModel_ == TPLModel::TensionPiles) tension_->setChecked(true);
    if (oldModel_ == TPLModel::ShallowFoundations) shallow_->setChecked(true);
    // Must follow the creation of the buttons: they have no text until this call, and it
    // dereferences all of them.
    SetLanguageTexts();
}

void TPLModelDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    bearing_->setText(QString::fromStdString(ModelDisplayName(TPLModel::BearingPiles)));
    tension_->setText(QString::fromStdString(ModelDisplayName(TPLModel::TensionPiles)));
    shallow_->setText(QString::fromStdString(ModelDisplayName(TPLModel::ShallowFoundations)));
}

TPLModel TPLModelDlg::GetSelectedModel() const
{
    // Bearing piles is also the answer when no button is checked.
    if (shallow_->isChecked()) return TPLModel::ShallowFoundations;
    if (tension_->isChecked()) return TPLModel::TensionPiles;
    return TPLModel::BearingPiles;
}

void TPLModelDlg::OkButtonClick()
{
    if (!ValidateInput())
        return;
    const TPLModel selected = GetSelectedModel();
    bool adapt = false;
    if (ModelChangeAsksAboutMaterials(oldModel_, selected, wizard_))
        adapt = ShowMessageDialog(ModelChangeQuestion(), TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes;
    // The wizard applies and accepts even an unchanged choice. Outside it, bearing piles chosen
    // over bearing piles ends in reject(), so the caller sees no change.
    if (selected != oldModel_ || wizard_) {
        // Set before SetModel, because that call announces the change and the answer must already
        // be in place.
        model_.ReviewMaterials = adapt ? 1 : 0;
        model_.SetModel(selected);
        accept();
    } else {
        reject();
    }
}
