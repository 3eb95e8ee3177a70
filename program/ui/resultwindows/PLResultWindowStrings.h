// The texts of the result windows: the top view, the load-settlement curve window, the design
// results window and the main window's result commands.
#pragma once

#include "MKLanguage.h"

// ---- Top view of the foundation plan ----
extern const TSL SPLTopViewCaption;      // "Top View Layout"
extern const TSL SPLPileTypeLabel;       // "Pile type:"
extern const TSL SPLPileTypeHint;        // "Select pile type to show"
extern const TSL SPLNumberOfPiles;       // "Number of Piles : "
extern const TSL SPLNumberOfCPTs;        // "Number of CPT's : "
extern const TSL SPLNumberOfElements;    // "Number of Elements : "
extern const TSL SPLLegend;              // "Legend"
extern const TSL SPLEdgePile;            // "Edge pile"
extern const TSL SPLMiddlePile;          // "Middle pile"
extern const TSL SPLLoadWord;            // "Load"

// ---- Load-settlement curve window ----
extern const TSL SPLCurveCaption;        // "Results - Load-Settlement Curve"
extern const TSL SPLSettingsGroup;       // "Settings"
extern const TSL SPLGEOButtonHint;       // "Show limit state GEO"
extern const TSL SPLSLSButtonHint;       // "Show serviceability limit state"

// ---- Main window's result commands ----
extern const TSL SPLResultsMenu;          // "&Results"
extern const TSL SPLResultsCurveItem;     // "&Load-Settlement Curve"
extern const TSL SPLResultsDesignItem;    // "&Design"
extern const TSL SPLResultsIntermediateItem; // "&Intermediate"
extern const TSL SPLResultsReportItem;    // "&Report"
extern const TSL SPLResultsCurveHint;        // "Show load-settlement curve"
extern const TSL SPLResultsDesignHint;       // "Show design results"
extern const TSL SPLResultsIntermediateHint; // "Show intermediate results"
extern const TSL SPLResultsReportHint;       // "Show report"
extern const TSL SPLResultsReportOptionsItem;   // "Report Options..."
extern const TSL SPLResultsReportSelectionItem; // "Report Selection..."
extern const TSL SPLResultsReportOptionsHint;
extern const TSL SPLResultsReportSelectionHint;
extern const TSL SPLIntermediateCaption;  // "Intermediate Results - "
extern const TSL SPLSendToItem;           // "Sen&d To"
extern const TSL SPLReportStaleInput;     // "The input has changed since the calculation this report shows. ..."
extern const TSL SPLReportStaleClosed;    // "The project of this report is closed."
