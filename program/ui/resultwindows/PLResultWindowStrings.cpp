/*
 * Holds the wording of the result windows and result commands, each text a constant with five
 * language entries. Same repeats one wording in all five, while DutchEnglish puts Dutch in the
 * first and English in the other four. The included header declares the constants extern; without
 * it these const definitions would stay local to this file and their users would not link.
 */
#include "PLResultWindowStrings.h"

namespace {
// Translating such a text later means replacing the call by a list of five entries, in the order
// the other texts use.
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}
// DutchEnglish("Last", "Load") gives Last, Load, Load, Load, Load, so the three remaining
// languages show English.
TSL DutchEnglish(const char* Dutch, const char* English)
{
    return TSL{Dutch, English, English, English, English};
}
} // namespace

const TSL SPLTopViewCaption = Same("Top View Layout");
const TSL SPLPileTypeLabel = Same("Pile type:");
const TSL SPLPileTypeHint = Same("Select pile type to show");
// The count texts end in a space because GetTopViewCountTexts appends the number directly, as in
// "Number of Piles : 12".
const TSL SPLNumberOfPiles = Same("Number of Piles : ");
const TSL SPLNumberOfCPTs = Same("Number of CPT's : ");
const TSL SPLNumberOfElements = Same("Number of Elements : ");
const TSL SPLLegend = DutchEnglish("Legenda", "Legend");
// The legend puts the edge and middle pile words in brackets after the name of the pile type.
const TSL SPLEdgePile = DutchEnglish("Hoek paal", "Edge pile");
const TSL SPLMiddlePile = DutchEnglish("Midden paal", "Middle pile");
const TSL SPLLoadWord = DutchEnglish("Last", "Load");

const TSL SPLCurveCaption = Same("Results - Load-Settlement Curve");
const TSL SPLSettingsGroup = Same("Settings");
const TSL SPLGEOButtonHint = Same("Show limit state GEO");
const TSL SPLSLSButtonHint = Same("Show serviceability limit state");

// An ampersand makes the next letter the keyboard mnemonic: D in "Sen&d To".
const TSL SPLResultsMenu = Same("&Results");
const TSL SPLResultsCurveItem = Same("&Load-Settlement Curve");
const TSL SPLResultsDesignItem = Same("&Design");
const TSL SPLResultsIntermediateItem = Same("&Intermediate");
const TSL SPLResultsReportItem = Same("&Report");
const TSL SPLResultsCurveHint = Same("Show load-settlement curve");
const TSL SPLResultsDesignHint = Same("Show design results");
const TSL SPLResultsIntermediateHint = Same("Show intermediate results");
const TSL SPLResultsReportHint = Same("Show report");
const TSL SPLResultsReportOptionsItem = Same("Report Options...");
const TSL SPLResultsReportSelectionItem = Same("Report Selection...");
const TSL SPLResultsReportOptionsHint = Same("Input of report options");
const TSL SPLResultsReportSelectionHint = Same("Make a selection of items to be shown in the report");
const TSL SPLIntermediateCaption = Same("Intermediate Results - ");
const TSL SPLSendToItem = Same("Sen&d To");

// The mark of a report on view that no longer agrees with the project.
const TSL SPLReportStaleInput{
    "De invoer is gewijzigd sinds de berekening die dit rapport toont. Het rapport is verouderd: bereken het "
    "project opnieuw om het bij te werken.",
    "The input has changed since the calculation this report shows. The report is out of date: calculate the "
    "project again to bring it up to date.",
    "The input has changed since the calculation this report shows. The report is out of date: calculate the "
    "project again to bring it up to date.",
    "The input has changed since the calculation this report shows. The report is out of date: calculate the "
    "project again to bring it up to date.",
    "The input has changed since the calculation this report shows. The report is out of date: calculate the "
    "project again to bring it up to date."};
const TSL SPLReportStaleClosed = Same("The project of this report is closed.");
