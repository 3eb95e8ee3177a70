// The one maker of the report's texts. A report is written in Dutch or English, so a report text
// is a TSL with the Dutch and the English text and the other slots empty; the report's input
// texts (MPLReportInputTexts.h), its message lists (MPLReportMessageTexts.h) and the texts of its
// chapters and result sections are all made here.
#pragma once

#include "MKLanguage.h"

// A report text: Dutch, English, the other slots empty.
inline TSL ReportTSL(const char* Dutch, const char* English)
{
    return {Dutch, English, "", "", ""};
}
// A report text that is the same in Dutch and English.
inline TSL ReportTSL(const char* Both)
{
    return {Both, Both, "", "", ""};
}
// A text of the report that is shown on screen (a field named in the notice that a report is out
// of date): the interface language may be any slot, so the slots after English repeat the English.
inline TSL ReportScreenTSL(const char* Dutch, const char* English)
{
    return {Dutch, English, English, English, English};
}

// The notice that results of a stand-in calculation kernel carry wherever they are shown: on
// every page of the report, in the design-results window and with the load-settlement curve.
inline const TSL SStandinResultsNotice = {"Berekend met de vervangende rekenkern: geen ontwerpberekening",
                                          "Calculated with the stand-in kernel: not a design calculation",
                                          "Mit dem Ersatz-Rechenkern berechnet: keine Bemessungsberechnung",
                                          "Calculé avec le noyau de remplacement : pas un calcul de dimensionnement",
                                          "Calculated with the stand-in kernel: not a design calculation"};
