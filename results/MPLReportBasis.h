// What a report on view was made from, field by field, beside its input: the project's settings
// that its pages show (the title block's annex, drawn-by and date, the report choices, the page
// setup of the reports) and the output language.
// The results window keeps the basis of the report it shows and compares it with the open
// project's whenever it is asked, so that its band names the field that changed and nothing else
// (a plain save, a graph window's own settings or a run of the report itself change none).
//
//   const TPLReportBasis made = CurrentReportBasis();
//   ...
//   const std::string field = ReportBasisDifference(made, CurrentReportBasis());
//   if (!field.empty()) band = ReportBasisStaleText(field);
#pragma once

#include <string>
#include <vector>

#include "MKLanguage.h"

struct TPLReportBasisField {
    const TSL* Name = nullptr; // as the user knows it
    std::string Value;         // as stored
};
using TPLReportBasis = std::vector<TPLReportBasisField>;

// The fields of the process-wide project settings, report settings and output language.
TPLReportBasis CurrentReportBasis();
// The name of the first field whose value differs (or that one of the two lacks), in the
// interface language; empty when the two agree.
std::string ReportBasisDifference(const TPLReportBasis& Made, const TPLReportBasis& Now);
// The band's text naming Field ("... "Drawn By" has changed since this report was made ...").
std::string ReportBasisStaleText(const std::string& Field);
