/*
 * Offers the table's soil types that match one material's cohesion and friction angle, and writes
 * the chosen type's values into that material. SetSoil has to come before the dialog is shown,
 * because FormShow reads the material to fill the texts and the list. OkButtonClick changes the
 * held material whichever radio button is set; the caller asks CopyChosen whether to use it.
 */
#include "MKMatchMaterialDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilMatch.h"
#include "MKSoilUIStrings.h"
#include "MKStrings.h"
#include "MKWindowUtils.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The shortest general text of a number, with "." as the program writes it.
std::string Shortest(double value)
{
    return FloatToStrF(value, ffGeneral, 15, 0, GetDecimalSeparator());
}

}  // namespace

TKMatchMaterialDlg::TKMatchMaterialDlg(QWidget* parent) : TKDialog(parent)
{
    // Only the widgets and their layout are made here; the texts and the list entries follow in
    // FormShow.
    setObjectName("KMatchMaterialDlg");
    auto* column = new QVBoxLayout(ClientPanel());
    column->setContentsMargins(12, 16, 12, 8);
    column->setSpacing(8);
    CPhiLabel = new QLabel(ClientPanel());
    CPhiLabel->setObjectName("CPhiLabel");
    CPhiLabel->setWordWrap(true);
    NENTable1SoiltypeLabel = new QLabel(ClientPanel());
    NENTable1SoiltypeLabel->setObjectName("NENTable1SoiltypeLabel");
    NENTable1SoiltypeLabel->setWordWrap(true);
    NENTable1SoiltypeComboBox = new QComboBox(ClientPanel());
    NENTable1SoiltypeComboBox->setObjectName("NENTable1SoiltypeComboBox");
    NENTable1SoiltypeLabel->setBuddy(NENTable1SoiltypeComboBox);
    CopyGroupBox = new QGroupBox(ClientPanel());
    CopyGroupBox->setObjectName("CopyGroupBox");
    auto* group = new QVBoxLayout(CopyGroupBox);
    CopyParametersRadioButton = new QRadioButton(CopyGroupBox);
    CopyParametersRadioButton->setObjectName("CopyParametersRadioButton");
    KeepParametersRadioButton = new QRadioButton(CopyGroupBox);
    KeepParametersRadioButton->setObjectName("KeepParametersRadioButton");
    group->addWidget(CopyParametersRadioButton);
    group->addWidget(KeepParametersRadioButton);
    column->addWidget(CPhiLabel);
    column->addSpacing(8);
    column->addWidget(NENTable1SoiltypeLabel);
    column->addWidget(NENTable1SoiltypeComboBox);
    column->addWidget(CopyGroupBox);
    column->addStretch(1);
    setMinimumWidth(420);
}

// Defined here because the header only forward-declares TKSoil, and the unique_ptr member needs
// the complete type to delete it.
TKMatchMaterialDlg::~TKMatchMaterialDlg() = default;

void TKMatchMaterialDlg::SetSoil(std::unique_ptr<TKSoil> soil)
{
    soil_ = std::move(soil);
}

bool TKMatchMaterialDlg::CopyChosen() const
{
    return CopyParametersRadioButton->isChecked();
}

void TKMatchMaterialDlg::FormShow()
{
    TKDialog::FormShow();
    const std::string name = soil_ ? soil_->GetName() : std::string();
    setWindowTitle(Q(UIText(SMatchCaption) + ": " + name));
    // Without a material both values count as 0, so the dialog can still be shown.
    const double cohesion = soil_ ? soil_->SoilCohesion : 0.0, phi = soil_ ? soil_->SoilPhi : 0.0;
    CPhiLabel->setText(Q(FormatPoint(UIText(SMatchCohesionPhi), {Shortest(cohesion), Shortest(phi)})));
    NENTable1SoiltypeLabel->setText(Q(UIText(SMatchSoilType)));
    CopyParametersRadioButton->setText(Q(UIText(SMatchCopy)));
    KeepParametersRadioButton->setText(Q(UIText(SMatchKeep)));
    // Keeping is preset at each showing, so a plain OK does not make CopyChosen true. Both buttons
    // share one parent, so checking one clears the other.
    KeepParametersRadioButton->setChecked(true);
    NENTable1SoiltypeComboBox->clear();
    const TKNEN9997TableCharacValuesSoilProperties table(TableFileName);
    for (const std::string& match : table.FindCohesionPhiMatches(1, cohesion, phi))
        NENTable1SoiltypeComboBox->addItem(Q(match));
    // With no match the index is -1, and OkButtonClick then leaves the material alone.
    NENTable1SoiltypeComboBox->setCurrentIndex(NENTable1SoiltypeComboBox->count() > 0 ? 0 : -1);
    adjustSize();
}

void TKMatchMaterialDlg::OkButtonClick()
{
    if (soil_ && NENTable1SoiltypeComboBox->currentIndex() >= 0) {
        try {
            const TKNEN9997TableCharacValuesSoilProperties table(TableFileName);
            // A copy takes the values, so that a description the table does not know leaves
            // the material as it was.
            auto matched = TKSoil::CreateCopy(soil_.get());
            ApplyTableMatch(*matched, table, NENTable1SoiltypeComboBox->currentText().toStdString());
            soil_->Assign(*matched);
        } catch (const std::exception& e) {
            // After a failure the base handler is not called, so OK is not carried out and another
            // type can be chosen.
            TKWindowUtils::ShowException(e);
            return;
        }
    }
    TKDialog::OkButtonClick();
}
