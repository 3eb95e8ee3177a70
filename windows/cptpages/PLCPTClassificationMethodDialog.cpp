/*
 * Translates between one combo box entry and a pair of values, the model index and the stress
 * flag. FormShow turns the pair into an entry and OkButtonClick turns the chosen entry back into
 * the pair, both through the same choice table.
 */
#include "PLCPTClassificationMethodDialog.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "MKDialogTypes.h"
#include "PLInterpretationChoices.h"

TPLCPTClassificationMethodDialog::TPLCPTClassificationMethodDialog(QWidget* parent)
    : TKCPTClassificationMethodDialog(parent)
{
    setObjectName("PLCPTClassificationMethodDialog");
    FillDefaultModels();
}

void TPLCPTClassificationMethodDialog::FillDefaultModels()
{
    const QSignalBlocker block(DefaultModelComboBox);
    // Clearing the list loses the current index, so it is kept and put back; the blocker hides
    // both changes from connected slots.
    const int current = DefaultModelComboBox->currentIndex();
    DefaultModelComboBox->clear();
    for (const char* text : kInterpretationChoiceTexts)
        DefaultModelComboBox->addItem(text);
    DefaultModelComboBox->setCurrentIndex(current);
}

void TPLCPTClassificationMethodDialog::SetLanguageTexts()
{
    TKCPTClassificationMethodDialog::SetLanguageTexts();
    setWindowTitle("CPT Interpretation Model ");
    FillDefaultModels();
}

void TPLCPTClassificationMethodDialog::FormShow()
{
    TKCPTClassificationMethodDialog::FormShow();
    FillDefaultModels();
    const int entry = InterpretationChoiceOfModel(DefaultModelIndex, StressDependent);
    // A pair without an entry of its own gives a negative number and shows the first entry.
    DefaultModelComboBox->setCurrentIndex(entry < 0 ? 0 : entry);
}

void TPLCPTClassificationMethodDialog::OkButtonClick()
{
    // Read before the inherited OK runs, so nothing it changes can reach these copies.
    const int model = DefaultModelIndex;
    const bool stress = StressDependent;
    const int entry = DefaultModelComboBox->currentIndex();
    TKCPTClassificationMethodDialog::OkButtonClick();
    if (ModalResult() != mrOk) {
        // A refused OK leaves the caller's values as they were.
        DefaultModelIndex = model;
        StressDependent = stress;
        return;
    }
    int chosen = 0;
    bool flag = false;
    ModelOfInterpretationChoice(entry < 0 ? 0 : entry, chosen, flag);
    DefaultModelIndex = chosen;
    StressDependent = flag;
}
