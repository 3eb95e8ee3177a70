/*
 * Builds a panel with the choice of calculation on the left and the options that go with it on the
 * right. DataToForm fills the controls from the project and its options, FormToData writes them
 * back, and UpdateControls sets which options are enabled for the chosen calculation. Start takes
 * a shorter path: it writes the calculation type and then calls OnStartCalculation. The project
 * and options pointers may be null and are tested separately, so a panel with one of them still
 * loads and stores that half.
 */
#include "PLCalcControlSFDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKCommandTable.h"
#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "PLCalculationOptions.h"
#include "PLCalculationPageRules.h"
#include "PLGlobals.h"
#include "PLRadioGroup.h"

namespace {

// SetLanguageTexts turns this table into the label's text through UIText, which is why the
// constructor creates the label without a text.
const TSL SPLLoadFactorLabel = {"Belastingsfactor Grenstoestand EQU/STR/GEO / Bruikbaarheidsgrenstoestand",
                                "Load factor Limit State EQU/STR/GEO / Serviceability Limit State", "", "", ""};

} // namespace

TPLCalcControlSFDlg::TPLCalcControlSFDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("CalcControlSFDlg");
    setWindowTitle("Calculation Shallow Foundations");
    auto* layout = new QHBoxLayout(ClientPanel());
    layout->setContentsMargins(4, 4, 4, 4);
    CalculationRadioGroup = new TPLRadioGroup("Calculation", ClientPanel());
    CalculationRadioGroup->setObjectName("CalculationRadioGroup");
    // The item order must follow TPLShallowCalculation: UpdateControls and StoreCalculationType
    // cast the item index straight to that enum, so an item added or moved here has to change
    // there too.
    CalculationRadioGroup->SetItems({"Optimize Dimensions", "Maximize Vertical Loads", "Verification"});
    CalculationRadioGroup->SetItemIndex(scVerification);
    StartButton = new QPushButton("&Start", CalculationRadioGroup);
    StartButton->setObjectName("StartButton");
    StartButton->setDefault(true);
    auto* startRow = new QHBoxLayout;
    startRow->addStretch(1);
    startRow->addWidget(StartButton);
    CalculationRadioGroup->ExtraLayout()->addStretch(1);
    CalculationRadioGroup->ExtraLayout()->addLayout(startRow);
    layout->addWidget(CalculationRadioGroup);

    OptionsGroupBox = new QGroupBox("Options", ClientPanel());
    OptionsGroupBox->setObjectName("OptionsGroupBox");
    auto* o = new QGridLayout(OptionsGroupBox);
    GT1GT2FactorLabel = new QLabel(OptionsGroupBox);
    GT1GT2FactorLabel->setObjectName("GT1GT2FactorLabel");
    GT1GT2FactorNumEdit = new TNumEdit(OptionsGroupBox);
    GT1GT2FactorNumEdit->setObjectName("GT1GT2FactorNumEdit");
    GT1GT2FactorNumEdit->setAlignment(Qt::AlignRight);
    GT1GT2FactorNumEdit->setMaximumWidth(90);
    GT1GT2FactorLabel->setBuddy(GT1GT2FactorNumEdit);
    o->addWidget(GT1GT2FactorLabel, 0, 0);
    o->addWidget(GT1GT2FactorNumEdit, 0, 1);
    RectBothCheckBox = new QCheckBox("Keep length constant (rectangular elements only) ", OptionsGroupBox);
    RectBothCheckBox->setObjectName("RectBothCheckBox");
    GD5TestCheckBox =
        new QCheckBox("Use the 5% limit instead of the 20% limit to determine the settlement", OptionsGroupBox);
    GD5TestCheckBox->setObjectName("GD5TestCheckBox");
    o->addWidget(RectBothCheckBox, 1, 0, 1, 2);
    o->addWidget(GD5TestCheckBox, 2, 0, 1, 2);
    o->setRowStretch(3, 1);
    o->setColumnStretch(0, 1);
    layout->addWidget(OptionsGroupBox, 1);

    GT1GT2FactorNumEdit->SetRange(AsFixed, 0.5, 1.0, 6, 4);
    // A click changes the enabled options at once but stores nothing; the project gets the new
    // choice from FormToData or Start.
    CalculationRadioGroup->OnClick = [this] { UpdateControls(); };
    // Start is a command of the window: the dispatcher's one check (the page asked, no run while
    // the program works) holds for it as for the menu's.
    TKCommandTable::Own(this).Add(StartButton, "CalculationPageStart", TKPageEffect::Writes, [this] { StartButtonClick(); });
    SetButtonPanelVisible(false);
    // Has to come after the label is created, since SetLanguageTexts writes to it without a null
    // test.
    SetLanguageTexts();
}

// Keeps the pointer and nothing more; the radio group shows the previous choice until DataToForm
// runs.
void TPLCalcControlSFDlg::SetProject(TPLGlobals* Project)
{
    project_ = Project;
}

void TPLCalcControlSFDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    GT1GT2FactorLabel->setText(QString::fromStdString(UIText(SPLLoadFactorLabel)));
}

void TPLCalcControlSFDlg::FormShow()
{
    TKDialog::FormShow();
    GT1GT2FactorNumEdit->SetRange(AsFixed, 0.5, 1.0, 6, 4);
    // Comes after SetRange, so that the text is rebuilt with the range and format just set.
    GT1GT2FactorNumEdit->UpdateText();
    UpdateControls();
}

void TPLCalcControlSFDlg::UpdateControls()
{
    const int entry = CalculationRadioGroup->ItemIndex();
    // An index below 0 means that no item is selected; the enabling then follows Verification, the
    // item the constructor starts with.
    const TPLShallowOptionsEnabling e =
        ShallowOptionsEnabling(entry < 0 ? scVerification : static_cast<TPLShallowCalculation>(entry));
    GT1GT2FactorNumEdit->setEnabled(e.LoadFactor);
    GT1GT2FactorLabel->setEnabled(e.LoadFactor);
    RectBothCheckBox->setEnabled(e.KeepLength);
    GD5TestCheckBox->setEnabled(e.FivePercent);
}

// Turns the chosen item into the project's pair of main and sub calculation type; DataToForm goes
// the other way with ShallowCalculationOf. Without a project, or with no item selected, the stored
// pair stays as it was.
void TPLCalcControlSFDlg::StoreCalculationType()
{
    if (!project_) return;
    const int entry = CalculationRadioGroup->ItemIndex();
    if (entry < 0) return;
    ShallowCalculationTypes(static_cast<TPLShallowCalculation>(entry), project_->MainCalculationType,
                            project_->SubCalculationType);
}

void TPLCalcControlSFDlg::StartButtonClick()
{
    try {
        // The type is written before the host is called, so that a run started there finds the
        // current choice in the project.
        StoreCalculationType();
        if (OnStartCalculation) OnStartCalculation();
    } catch (const std::exception& e) {
        // A std::exception from storing or from the host's handler ends here as a message instead
        // of leaving the click handler.
        ShowMessageDialog(e.what(), TMsgDlgType::mtError, mbOK);
    }
}

void TPLCalcControlSFDlg::DataToForm()
{
    TKDialog::DataToForm();
    if (options_) {
        // The field shows the result of ShownLoadFactor, not the raw option, and FormToData stores
        // the field's value without a reverse step.
        GT1GT2FactorNumEdit->SetValue(ShownLoadFactor(options_->LoadFactorULSToSLS));
        // Check box and option are opposites: RectangularBothSides true gives an unchecked box,
        // and FormToData inverts it back.
        RectBothCheckBox->setChecked(!options_->RectangularBothSides);
        GD5TestCheckBox->setChecked(options_->UseFivePercentLimit);
    }
    if (project_)
        CalculationRadioGroup->SetItemIndex(
            ShallowCalculationOf(project_->MainCalculationType, project_->SubCalculationType));
    // The enabling depends on the selected item, so this follows SetItemIndex.
    UpdateControls();
}

void TPLCalcControlSFDlg::FormToData()
{
    TKDialog::FormToData();
    // The calculation type belongs to the project, so it is stored before the test on options_ can
    // end the method.
    StoreCalculationType();
    if (!options_) return;
    options_->LoadFactorULSToSLS = GT1GT2FactorNumEdit->Value();
    options_->RectangularBothSides = !RectBothCheckBox->isChecked();
    options_->UseFivePercentLimit = GD5TestCheckBox->isChecked();
}
