// The five-language texts of the main window, its menus and tool buttons, and of the shell's
// small windows (wait, status, batch progress, Start Batch, options, project properties,
// splash, prerequisite check). A hint of a tool button holds the tool tip before "|" and the
// status-line text after it.
#pragma once

#include "MKLanguage.h"

// ---- Menus: caption and hint of each item ----
struct TKMenuText {
    TSL Caption;
    TSL Hint;
};

extern const TKMenuText SKFileMenu;
extern const TKMenuText SKFileExitItem;
extern const TKMenuText SKToolsMenu;
extern const TKMenuText SKToolsOptionsItem;
extern const TKMenuText SKHelpMenu;
extern const TKMenuText SKHelpManualItem;
extern const TKMenuText SKHelpVerificationReportItem;
extern const TKMenuText SKHelpWebsiteItem;
extern const TKMenuText SKHelpSupportItem;
extern const TKMenuText SKHelpAboutItem;
extern const TKMenuText SKFileNewItem;
extern const TKMenuText SKFileOpenItem;
extern const TKMenuText SKFileSaveItem;
extern const TKMenuText SKFileSaveAsItem;
extern const TKMenuText SKFileCloseItem;
extern const TKMenuText SKFileCopyActiveWindowToClipboardItem;
extern const TKMenuText SKFileExportItem;
extern const TKMenuText SKFileExportReportItem;
extern const TKMenuText SKFilePageSetupItem;
extern const TKMenuText SKFilePrintSetupItem;
extern const TKMenuText SKFilePreviewActiveWindowItem;
extern const TKMenuText SKFilePrintActiveWindowItem;
extern const TKMenuText SKFilePrintPreviewReportItem;
extern const TKMenuText SKFilePrintReportItem;
extern const TKMenuText SKProjectMenu;
extern const TKMenuText SKProjectPropertiesItem;
extern const TKMenuText SKProjectViewInputFileItem;
extern const TKMenuText SKWindowMenu;
extern const TKMenuText SKWindowTileItem;
extern const TKMenuText SKWindowCascadeItem;
extern const TKMenuText SKWindowArrangeItem;
extern const TKMenuText SKHelpLogMessagesItem;

// ---- Tool button hints ("tool tip|status line") ----
extern const TSL SKHelpButtonHint;
extern const TSL SKHelpWebsiteButtonHint;
extern const TSL SKNewButtonHint;
extern const TSL SKOpenButtonHint;
extern const TSL SKSaveButtonHint;
extern const TSL SKPreviewWindowButtonHint;
extern const TSL SKPrintWindowButtonHint;
extern const TSL SKPropertiesButtonHint;

extern const TSL SKOpenDialogTitle;
extern const TSL SKSaveDialogTitle;
extern const TSL SKAboutItemCaption;          // "&About " + product name
extern const TSL SKProjectFilesFilter;    // "%s files (*%s)"
extern const TSL SKAllFilesFilter;

// ---- Messages of the main window ----
extern const TSL SKAnotherInstance;
extern const TSL SKWebsiteFailed;
extern const TSL SKVerificationReportFailed;
extern const TSL SKNoPdfViewer;
extern const TSL SKPrintAreaHint;
extern const TSL SKPrintAreaQuestion;
extern const TSL SKNoPrinter;
extern const TSL SKPreAlphaNotice;
extern const TSL SKAlphaNotice;
extern const TSL SKEvaluationNotice;
extern const TSL SKPreAlphaLabel;
extern const TSL SKAlphaLabel;
extern const TSL SKEvaluationLabel;
extern const TSL SKDevelopmentLabel;
extern const TSL SKStartBatchLine1;
extern const TSL SKStartBatchLine2;

// ---- Wait, status and batch progress windows ----
extern const TSL SKWaitCaption;
extern const TSL SKWaitIteration;
extern const TSL SKCancel;
extern const TSL SKStatusCaption;
extern const TSL SKStatusText;
extern const TSL SKAbort;
extern const TSL SKClose;
extern const TSL SKProgressCaption;
extern const TSL SKProgressProcessed;   // "Processed: %d of %d files."
extern const TSL SKProgressCurrentFile; // "Current file: "
extern const TSL SKLogCaption;

// ---- Start Batch dialog ----
extern const TSL SKStartBatchCaption;
extern const TSL SKIncludeSubfolders;
extern const TSL SKSelectBatchFolder;
extern const TSL SKBatchFolderMissing; // "Folder '%s' does not exist."
extern const TSL SKBatchFolderLabel;

// ---- Program options ----
extern const TSL SKOptionsCaption;
extern const TSL SKOptionsView;
extern const TSL SKOptionsStatusBar;
extern const TSL SKOptionsToolbar;
extern const TSL SKOptionsTitlePanel;
extern const TSL SKOptionsGeneral;
extern const TSL SKOptionsStartupWith;
extern const TSL SKOptionsNewProject;
extern const TSL SKOptionsLastUsedProject;
extern const TSL SKOptionsNoProject;
extern const TSL SKOptionsSaveOnCalculation;
extern const TSL SKOptionsAlwaysSave;
extern const TSL SKOptionsAlwaysSaveAs;
extern const TSL SKOptionsHaltOnWarnings;
extern const TSL SKOptionsEnterKey;
extern const TSL SKOptionsEnterDefault;
extern const TSL SKOptionsEnterNext;
extern const TSL SKOptionsLocations;
extern const TSL SKOptionsWorkingDirectory;
extern const TSL SKOptionsSaveLastUsed;
extern const TSL SKOptionsSelectWorkingDirectory;
extern const TSL SKOptionsFolderMissing; // "The folder '%s' does not exist."
extern const TSL SKOptionsLanguage;
extern const TSL SKOptionsInterfaceLanguage;
extern const TSL SKOptionsOutputLanguage;

// ---- Project properties ----
extern const TSL SKPropertiesCaption;
extern const TSL SKPropertiesIdentification;
extern const TSL SKPropertiesSaveAsDefault;
extern const TSL SKPropertiesTitle1;
extern const TSL SKPropertiesTitle2;
extern const TSL SKPropertiesTitle3;
extern const TSL SKPropertiesDate;
extern const TSL SKPropertiesDrawnBy;
extern const TSL SKPropertiesProjectId;
extern const TSL SKPropertiesAnnexId;
extern const TSL SKPropertiesUseCurrentDate;

// ---- Prerequisite check ----

// ---- Splash screen ----
extern const TSL SKSplashVersion;          // "Version "
extern const TSL SKSplashRegisteredTo;     // "This version is registered to"
extern const TSL SKSplashWarranty;
