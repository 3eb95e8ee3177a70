// The framework's table of five-language texts: the captions, messages and names that the
// framework's model classes, file routines, dialogs and windows show. Each text is a TSL
// (0 Dutch, 1 English, 2 German, 3 French, 4 spare); choose a slot with UIText / OutputText /
// SLText (MKLanguage.h). Slots without a translation repeat the English text.
#pragma once

#include <array>

#include "MKLanguage.h"

// Language names (slot order), shown in the current interface language
extern const TSL SKLanguageDutch;
extern const TSL SKLanguageEnglish;
extern const TSL SKLanguageGerman;
extern const TSL SKLanguageFrench;
extern const TSL SKLanguageNotUsed;

// Model objects and lists
extern const TSL SKNew;
extern const TSL SKInputFileReadError;
extern const TSL SKInputFileWriteError;
extern const TSL SKRenameNameExists;

// Calculations
extern const TSL SKCalculationAborted;

// File version block
extern const TSL SKVersionBlockMissing;
extern const TSL SKVersionWrongModule;
extern const TSL SKVersionOtherApplication;
extern const TSL SKVersionFileNotValid;
extern const TSL SKVersionBlockIncorrect;

// Release stages
extern const TSL SKStageDevelopment;
extern const TSL SKStageEvaluation;
extern const TSL SKStagePreAlpha;
extern const TSL SKStageAlpha;

// Libraries and controls
extern const TSL SKDllVersionRequired;
extern const TSL SKUIFrameNotInstalled;
extern const TSL SKUIFrameTooOld;
extern const TSL SKUIGraphNotInstalled;
extern const TSL SKUIGraphTooOld;

// Checking whether a file can be written
extern const TSL SKFilenameEmpty;
extern const TSL SKDirectoryDoesNotExist;
extern const TSL SKDriveIsCdRom;
extern const TSL SKFileIs;
extern const TSL SKReadOnlyFile;
extern const TSL SKHiddenFile;
extern const TSL SKSystemFile;
extern const TSL SKDirectoryFile;
extern const TSL SKDriveIsNetwork;
extern const TSL SKNoWritePermission;
extern const TSL SKUnableToWriteFile;

// Dialog buttons
extern const TSL SKButtonOK;
extern const TSL SKButtonCancel;
extern const TSL SKButtonHelp;

// About box and manual
extern const TSL SKAboutCaption;
extern const TSL SKManualOpenFailed;
extern const TSL SKPdfReaderMissing;

// The five language names in slot order (SKLanguageDutch .. SKLanguageNotUsed).
const TSL& LanguageNameText(int index);
