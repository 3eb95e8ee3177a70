/*
 * Defines the framework's window texts, one constant per text, each with its wording in five fixed
 * slots. The slots run Dutch, English, English, French, English, so a new text must fill them in
 * that order. The include matters: a namespace-level const is local to its file in C++, and the
 * header's extern declarations are what let other files link to these.
 */
#include "MKUIStrings.h"

const TSL SKDlgWarning{"Waarschuwing", "Warning", "Warning", "Avertissement", "Warning"};
const TSL SKDlgError{"Fout", "Error", "Error", "Erreur", "Error"};
const TSL SKDlgInformation{"Informatie", "Information", "Information", "Information", "Information"};
const TSL SKDlgConfirm{"Bevestigen", "Confirm", "Confirm", "Confirmation", "Confirm"};
const TSL SKDlgYes{"&Ja", "&Yes", "&Yes", "&Oui", "&Yes"};
const TSL SKDlgNo{"&Nee", "&No", "&No", "&Non", "&No"};
const TSL SKDlgAbort{"&Afbreken", "&Abort", "&Abort", "&Abandonner", "&Abort"};
const TSL SKDlgRetry{"&Opnieuw", "&Retry", "&Retry", "&Réessayer", "&Retry"};
const TSL SKDlgIgnore{"&Negeren", "&Ignore", "&Ignore", "&Ignorer", "&Ignore"};
const TSL SKDlgAll{"A&lles", "&All", "&All", "&Tous", "&All"};
// The & marks the access key. On the second letter it leaves N to the plain No button: Alt+O here
// against Alt+N there in English.
const TSL SKDlgNoToAll{"N&ee op alles", "N&o to All", "N&o to All", "N&on à tous", "N&o to All"};
const TSL SKDlgYesToAll{"Ja op a&lles", "Yes to &All", "Yes to &All", "Oui à &tous", "Yes to &All"};
const TSL SKDoNotShowAgain{"Do not show again", "Do not show again", "Do not show again", "Do not show again",
                           "Do not show again"};
// Each wording keeps one %s, the place of the file name.
const TSL SKReplaceExistingFile{"%s bestaat al. Wilt u het vervangen?", "%s already exists. Do you want to replace it?",
                                "%s already exists. Do you want to replace it?",
                                "%s already exists. Do you want to replace it?",
                                "%s already exists. Do you want to replace it?"};

const TSL SKAboutVersion{"Versie", "Version", "Version", "Version", "Version"};
const TSL SKAboutCopyright{"Copyright", "Copyright", "Copyright", "Copyright", "Copyright"};
const TSL SKAboutEmail{"E-mail", "E-mail", "E-mail", "E-mail", "E-mail"};
const TSL SKAboutTel{"Tel", "Tel", "Tel", "Tél", "Tel"};
