/*
 * Tells the input editor which dialog edits each of six page kinds, by giving TPLInputForm one
 * factory per kind. A factory makes a new dialog at each call, on the widget it is handed, so no
 * dialog is shared between two calls.
 */
#include "PLGridPages.h"

#include "PLInputForm.h"
#include "PLLoadDlg.h"
#include "PLPilePropertiesTableDlg.h"
#include "PLPositionsTableDlg.h"
#include "PLSlopeTableDlg.h"
#include "PLSoilTableDlg.h"

void RegisterGridPages()
{
    using K = TPLInputPageKind;
    TPLInputForm::SetPageFactory(K::PilePropertiesBP, [](QWidget* w) { return new TPLPilePropertiesBPTableDlg(w); });
    TPLInputForm::SetPageFactory(K::PilePropertiesTP,
                                 [](QWidget* w) { return new TPLPilePropertiesTPCURTableDlg(w); });
    TPLInputForm::SetPageFactory(K::FoundationPlan, [](QWidget* w) { return new TPLPositionsTableDlg(w); });
    TPLInputForm::SetPageFactory(K::Slopes, [](QWidget* w) { return new TPLSlopeTableDlg(w); });
    TPLInputForm::SetPageFactory(K::Load, [](QWidget* w) { return new TPLLoadDlg(w); });
    TPLInputForm::SetPageFactory(K::Materials, [](QWidget* w) { return new TPLSoilTableDlg(w); });
}
