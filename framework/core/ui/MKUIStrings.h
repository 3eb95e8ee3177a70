// The five-language texts of the framework's windows (message boxes, base dialogs, about box).
#pragma once

#include "MKLanguage.h"

// Message box captions and buttons
extern const TSL SKDlgWarning;
extern const TSL SKDlgError;
extern const TSL SKDlgInformation;
extern const TSL SKDlgConfirm;
extern const TSL SKDlgYes;
extern const TSL SKDlgNo;
extern const TSL SKDlgAbort;
extern const TSL SKDlgRetry;
extern const TSL SKDlgIgnore;
extern const TSL SKDlgAll;
extern const TSL SKDlgNoToAll;
extern const TSL SKDlgYesToAll;
extern const TSL SKDoNotShowAgain;
// "%s already exists. Do you want to replace it?"
extern const TSL SKReplaceExistingFile;

// About box
extern const TSL SKAboutVersion;
extern const TSL SKAboutCopyright;
extern const TSL SKAboutEmail;
extern const TSL SKAboutTel;
