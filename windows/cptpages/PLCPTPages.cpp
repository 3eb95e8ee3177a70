/*
 * Links the CPT dialogs and pages to the program by handing page factories to the input editor and
 * an edit callback to the data module.
 */
#include "PLCPTPages.h"

#include "MKDialogTypes.h"
#include "PLCPTEditDlg.h"
#include "PLCPTForm.h"
#include "PLDataModule.h"
#include "PLExcavationForm.h"
#include "PLGeometry1DWithCPT.h"
#include "PLInputForm.h"

bool EditCPTValuesOfProfile(TPLGeometry1DWithCPT& Item, QWidget* Parent)
{
    if (!Item.CPT)
        return false;
    TPLCPTEditDlg dialog(Parent);
    dialog.SetCPT(Item.CPT.get());
    return dialog.exec() == mrOk;
}

void RegisterCPTPages()
{
    TPLInputForm::SetPageFactory(TPLInputPageKind::Excavation,
                                 [](QWidget* Parent) -> TKForm* { return new TPLExcavationForm(Parent); });
    TPLInputForm::SetPageFactory(TPLInputPageKind::ConstructionSequence,
                                 [](QWidget* Parent) -> TKForm* { return new TPLCPTForm(Parent); });
    // The callback is set only if the data module already exists, so create the module before this
    // call.
    if (HasDataModule())
        DataModule().OnEditCPTValues = [](TPLGeometry1DWithCPT& Item) { return EditCPTValuesOfProfile(Item, nullptr); };
}
