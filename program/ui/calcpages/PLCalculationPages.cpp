/*
 * Gives the input form a factory for each of two page kinds; a page is built when its factory is
 * called, under the parent passed in.
 */
#include "PLCalculationPages.h"

#include "PLCalculationForm.h"
#include "PLInputForm.h"
#include "PLSoilProfilesForm.h"

void RegisterCalculationPages()
{
    TPLInputForm::SetPageFactory(TPLInputPageKind::Calculation,
                                 [](QWidget* Parent) -> TKForm* { return new TPLCalculationForm(Parent); });
    TPLInputForm::SetPageFactory(TPLInputPageKind::AdditionalData,
                                 [](QWidget* Parent) -> TKForm* { return new TPLSoilProfilesForm(Parent); });
}
