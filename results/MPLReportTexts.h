// The texts of the report's chapters and result sections. Each is a TSL with the Dutch and the
// English text (the other slots empty: reports are written in Dutch or English).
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

// The notice that results of a stand-in calculation kernel carry wherever they are shown: on
// every page of the report, in the design-results window and with the load-settlement curve.
inline const TSL SStandinResultsNotice = {"Berekend met de vervangende rekenkern: geen ontwerpberekening",
                                          "Calculated with the stand-in kernel: not a design calculation",
                                          "Mit dem Ersatz-Rechenkern berechnet: keine Bemessungsberechnung",
                                          "Calculé avec le noyau de remplacement : pas un calcul de dimensionnement",
                                          "Calculated with the stand-in kernel: not a design calculation"};
