/*
 * Connects the CPT dialogs and pages to the rest of the program. RegisterCPTPages hands out page
 * factories and callbacks, through which the input editor, the main window and the data module
 * reach this code. The two edit functions run a modal dialog and report whether it ended with OK.
 */
#include "PLCPTPages.h"

#include "MKDialogTypes.h"
#include "MKCPTClassification.h"
#include "MKCPTSoilTypeList.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilSingletons.h"
#include "PLCPTClassificationMethodDialog.h"
#include "PLCPTEditDlg.h"
#include "PLCPTForm.h"
#include "PLDataModule.h"
#include "PLExcavationForm.h"
#include "PLGeometry1DInputGraph.h"
#include "PLGeometry1DWithCPT.h"
#include "PLInputForm.h"
#include "PLMainForm.h"
#include "PLSummaryPressuresPage.h"

bool EditCPTValuesOfProfile(TPLGeometry1DWithCPT& Item, QWidget* Parent)
{
    // A profile without a CPT has nothing to edit and gives the same false as Cancel.
    if (!Item.CPT)
        return false;
    TPLCPTEditDlg dialog(Parent);
    dialog.SetCPT(Item.CPT.get());
    return dialog.exec() == mrOk;
}

bool EditCPTInterpretationModel(QWidget* Parent, TKSoilList& Soils, TPLModel Model)
{
    // The standard materials of the table join the soils the rules may name.
    {
        // A temporary list takes the table's soils first, so that only those missing from Soils
        // are added. This happens before the dialog opens, and the added soils remain in Soils
        // after Cancel too.
        TKSoilList table;
        if (SoilSingletonsCreated())
            table.SetSoilDefinition(&ProgramSoilDefinition());
        try {
            TKSoilNenTableHelper::AddTableSoils(table, Model != TPLModel::BearingPiles);
        } catch (const std::exception&) {
            // Without the table file only the project's own materials are offered.
        }
        Soils.AddMissingSoils(table);
    }
    TKCPTClassification& c = CPTClassification();
    TPLCPTClassificationMethodDialog dialog(Parent);
    for (int i = 0; i < Soils.Count(); ++i)
        dialog.SoilNames.push_back(Soils.GetSoil(i).GetName());
    // The dialog gets a pointer to the classification's own rule set, not a copy.
    dialog.Rules = &c.UserRules();
    dialog.ModelIndex = c.Method;
    dialog.DefaultModelIndex = c.DefaultMethod;
    dialog.StressDependent = c.StressDependent;
    if (dialog.exec() != mrOk)
        return false;
    // The dialog may end with Rules pointing at another set, whose contents are then assigned. If
    // the pointer is unchanged the rules are already in place, and assigning a set to itself is
    // avoided.
    if (dialog.Rules && dialog.Rules != &c.UserRules())
        c.UserRules().AssignRules(dialog.Rules);
    c.SetMethod(static_cast<std::uint8_t>(dialog.ModelIndex));
    c.DefaultMethod = static_cast<std::uint8_t>(dialog.DefaultModelIndex);
    c.StressDependent = dialog.StressDependent;
    c.WriteDefaultMethod();
    c.WriteStressDependentModel();
    return true;
}

void RegisterCPTPages()
{
    // Each factory makes a new page owned by the Parent it is given, in the usual Qt way.
    TPLInputForm::SetPageFactory(TPLInputPageKind::Layers,
                                 [](QWidget* Parent) -> TKForm* { return new TPLGeometry1DInputGraph(Parent); });
    TPLInputForm::SetPageFactory(TPLInputPageKind::Excavation,
                                 [](QWidget* Parent) -> TKForm* { return new TPLExcavationForm(Parent); });
    TPLInputForm::SetPageFactory(TPLInputPageKind::SummaryPressures,
                                 [](QWidget* Parent) -> TKForm* { return new TPLSummaryPressuresPage(Parent); });
    TPLInputForm::SetPageFactory(TPLInputPageKind::ConstructionSequence,
                                 [](QWidget* Parent) -> TKForm* { return new TPLCPTForm(Parent); });
    TPLMainForm::OnEditCPTInterpretationModel = EditCPTInterpretationModel;
    // The callback is set only if the data module exists at this moment, so the module has to be
    // created before registration. It passes no parent for the dialog.
    if (HasDataModule())
        DataModule().OnEditCPTValues = [](TPLGeometry1DWithCPT& Item) { return EditCPTValuesOfProfile(Item, nullptr); };
}
