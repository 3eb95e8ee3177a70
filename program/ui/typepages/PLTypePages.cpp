/*
 * Registers one factory per type page kind; a factory call builds a new editor under the parent it
 * is given.
 */
#include "PLTypePages.h"

#include "PLInputForm.h"
#include "PLTypeBPDlg.h"
#include "PLTypeSFDlg.h"

void RegisterTypePages()
{
    TPLInputForm::SetPageFactory(TPLInputPageKind::PileType, [](QWidget* Parent) { return new TPLTypeBPDlg(Parent); });
    TPLInputForm::SetPageFactory(TPLInputPageKind::FoundationType,
                                 [](QWidget* Parent) { return new TPLTypeSFDlg(Parent); });
}
