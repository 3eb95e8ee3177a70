// The five-language texts of the report windows and dialogs.
#pragma once

#include "MKLanguage.h"

// Report view window and preview dialog
extern const TSL SKRvCaption;
// A const object at namespace scope is normally private to its source file. These extern
// declarations, seen by MKReportUIStrings.cpp before its definitions, make the constants visible
// to other files, so a new text needs a line in both places.
extern const TSL SKRvClose;
extern const TSL SKRvCloseHint;
extern const TSL SKRvPage;
// Contains a %d for the page count, so it is a format and not ready to show.
extern const TSL SKRvOfPages;
extern const TSL SKRvZoomIn;
extern const TSL SKRvZoomOut;
extern const TSL SKRvZoomPage;
extern const TSL SKRvZoomPageWidth;
extern const TSL SKRvFirstPage;
extern const TSL SKRvPreviousPage;
extern const TSL SKRvNextPage;
extern const TSL SKRvLastPage;
extern const TSL SKPvCaption;
extern const TSL SKPvOf;
extern const TSL SKPvGoToPage;
extern const TSL SKPvEnterPage;
// The menu and command texts contain an & before the mnemonic letter. Qt menus and buttons hide
// it; a place that shows plain text would need it removed.
extern const TSL SKPvMenuFile;
extern const TSL SKPvMenuPage;
extern const TSL SKPvMenuZoom;
extern const TSL SKPvMenuHelp;
extern const TSL SKPvSaveAs;
extern const TSL SKPvSaveAsHint;
extern const TSL SKPvExit;
extern const TSL SKPvExitHint;
extern const TSL SKPvOpen;
extern const TSL SKPvOpenHint;
extern const TSL SKPvFirst;
extern const TSL SKPvPrevious;
extern const TSL SKPvNext;
extern const TSL SKPvLast;
extern const TSL SKPvGoToPageItem;
extern const TSL SKPvGoToPageHint;
extern const TSL SKPvZoomIn;
extern const TSL SKPvZoomInHint;
extern const TSL SKPvZoomOut;
extern const TSL SKPvZoomOutHint;
extern const TSL SKPvFitWidth;
extern const TSL SKPvFitWidthHint;
extern const TSL SKPvFitPage;
extern const TSL SKPvFitPageHint;
extern const TSL SKPvAbout;
extern const TSL SKPvAboutHint;
// In the bar form "description|pattern"; Qt's file dialogs expect the pattern in parentheses and
// no bar.
extern const TSL SKPvSnapshotFilter;
extern const TSL SKPvOpenTitle;
extern const TSL SKPvSaveTitle;

// Report dialogs
extern const TSL SKSelCaption;
extern const TSL SKSelContents;
extern const TSL SKSelOptions;
// Much longer than the other option texts, so the control that shows it needs room.
extern const TSL SKSelTocPageNumbers;
extern const TSL SKSelSelectAll;
extern const TSL SKSelDeselectAll;
extern const TSL SKOptCaption;
extern const TSL SKOptStartPage;
extern const TSL SKOptPageText;
extern const TSL SKOptPageTextGroup;
extern const TSL SKOptUserDefined;
extern const TSL SKOptShowDate;
extern const TSL SKOptTooWideWarning;
extern const TSL SKExpCaption;
extern const TSL SKExpPdfTab;
extern const TSL SKExpPictureQuality;
extern const TSL SKExpHigh;
extern const TSL SKExpMedium;
extern const TSL SKExpLow;
extern const TSL SKExpUserDefined;
extern const TSL SKExpResolution;
extern const TSL SKExpResolutionUnit;
extern const TSL SKExpQuality;
extern const TSL SKExpQualityUnit;
extern const TSL SKExpCompression;

// Text views and plain-text printing
extern const TSL SKTvExport;
extern const TSL SKTvCut;
extern const TSL SKTvCopy;
extern const TSL SKTvPaste;
extern const TSL SKTvPrint;
// In the parenthesised form of Qt's file dialogs, unlike the snapshot filter above.
extern const TSL SKTvTextFilter;
extern const TSL SKTvWriteError;
extern const TSL SKTvClipboardTooLarge; // "The text is too large for the clipboard (more than %d MB) ..."
// Header and footer are templates: the names between percent signs have to be replaced before
// printing.
extern const TSL SKTvHeaderText;
extern const TSL SKTvFooterText;
extern const TSL SKTvDumpFile;
extern const TSL SKTvReport;
extern const TSL SKTvInputFile;
extern const TSL SKTvProgramInfo;
extern const TSL SKTvOk;
extern const TSL SKTvLogMessages;
extern const TSL SKEulaCaption;
extern const TSL SKEulaAccept;
extern const TSL SKEulaCancel;
extern const TSL SKEulaPrint;

// The report status window
extern const TSL SKRsCaption;
extern const TSL SKRsCancel;
// Both page messages mark the number with %p, not with %d as the other texts do.
extern const TSL SKRsGeneratingPage;
extern const TSL SKRsPrintingPage;

// File dialogs
extern const TSL SKFdOptions;
// Same bar form as SKPvSnapshotFilter.
extern const TSL SKFdAllFiles;
extern const TSL SKFdPreview;
extern const TSL SKFdNone;
extern const TSL SKFdInvalidProject;
