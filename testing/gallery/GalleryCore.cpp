// The windows of the framework core.
#include <QDialog>

#include "MKAboutDlg.h"
#include "MKMessageDialog.h"
#include "PyloraGallery.h"

PYLORA_GALLERY_WINDOW(TKAboutDlg)
{
    return new TKAboutDlg;
}

PYLORA_GALLERY_WINDOW(MessageDialogWarning)
{
    // The dialog is only created and returned here, not run, so no answer is waited for or acted
    // on.
    return CreateMessageDialog("The project has been changed.\nSave the changes before closing?",
                               TMsgDlgType::mtConfirmation, mbYesNoCancel, false, false);
}

PYLORA_GALLERY_WINDOW(MessageDialogDoNotShowAgain)
{
    // Unlike the confirmation above, this one passes true for the first flag.
    return CreateMessageDialog("Results are outdated: the input was changed after the last calculation.",
                               TMsgDlgType::mtInformation, mbOK, true, false);
}
