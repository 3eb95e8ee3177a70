/*
 * Puts the top view page in the input editor and gives each new main window its result commands.
 */
#include "PLResultWindows.h"

#include "PLInputForm.h"
#include "PLMainForm.h"
#include "PLMainGraph.h"
#include "PLResultCommands.h"

void RegisterResultWindows()
{
    TPLInputForm::SetPageFactory(TPLInputPageKind::TopView, [](QWidget* Parent) -> TKForm* {
        return new TPLMainGraph(Parent);
    });
    TPLMainForm::OnCreated = [](TPLMainForm& Form) { InstallResultCommands(Form); };
}
