/*
 * Turns the settings a report depends on into an ordered list of named texts, finds the first
 * difference between two such lists and words the message about it. Every value is flattened to a
 * string, so one comparison serves numbers, flags and lists alike. The lists are compared by
 * position, so CurrentReportBasis must add its fields in a fixed order. Nothing is remembered
 * between calls: the caller keeps the earlier list and passes it in again.
 */
#include "MPLReportBasis.h"

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKProjectSettings.h"
#include "MKReportSettings.h"
#include "MPLReportSettings.h"
#include "MPLReportTexts.h"

namespace {

// The address of each of these constants identifies its field, so every field needs a constant of
// its own, even if two were to read the same.
const TSL SFieldAnnex = ReportScreenTSL("Bijlage", "Annex");
const TSL SFieldDrawnBy = ReportScreenTSL("Getekend door", "Drawn By");
const TSL SFieldDate = ReportScreenTSL("Datum", "Date");
const TSL SFieldOrientation =
    ReportScreenTSL("Pagina-instelling rapporten: oriëntatie", "Page setup of reports: orientation");
const TSL SFieldMarginLeft =
    ReportScreenTSL("Pagina-instelling rapporten: linkermarge", "Page setup of reports: left margin");
const TSL SFieldMarginRight =
    ReportScreenTSL("Pagina-instelling rapporten: rechtermarge", "Page setup of reports: right margin");
const TSL SFieldMarginTop =
    ReportScreenTSL("Pagina-instelling rapporten: bovenmarge", "Page setup of reports: top margin");
const TSL SFieldMarginBottom =
    ReportScreenTSL("Pagina-instelling rapporten: ondermarge", "Page setup of reports: bottom margin");
const TSL SFieldStartPage =
    ReportScreenTSL("Rapportopties: eerste paginanummer", "Report options: start page number");
const TSL SFieldPageText = ReportScreenTSL("Rapportopties: paginatekst", "Report options: page text");
const TSL SFieldShowDate = ReportScreenTSL("Rapportopties: datum tonen", "Report options: show date");
const TSL SFieldTocPages = ReportScreenTSL("Rapportopties: paginanummers in de inhoudsopgave",
                                           "Report options: page numbers in the table of contents");
const TSL SFieldNumbering =
    ReportScreenTSL("Rapportopties: nummering van sonderingen", "Report options: numbering of CPTs");
const TSL SFieldSelection = ReportScreenTSL("Rapportselectie", "Report selection");
const TSL SFieldLanguage = ReportScreenTSL("Uitvoertaal", "Output language");

// Both languages need the %s, which ReportBasisStaleText replaces with the field's name.
const TSL SStale = ReportScreenTSL(
    "Het veld \"%s\" is gewijzigd sinds dit rapport is gemaakt. Kies Vernieuwen om het rapport "
    "ermee op te bouwen.",
    "\"%s\" has changed since this report was made. Choose Refresh to build the report with it.");

std::string Number(double Value)
{
    return FloatToStrPoint(Value);
}

} // namespace

// Settings that do not exist add no fields, so the list can be shorter; the output language is
// always there and always last. When several fields have changed, the order here decides which one
// is named.
TPLReportBasis CurrentReportBasis()
{
    TPLReportBasis b;
    // Only the address of the name is kept, so callers must pass a constant that outlives the
    // list, not a temporary.
    auto add = [&b](const TSL& Name, std::string Value) { b.push_back({&Name, std::move(Value)}); };
    if (HasProjectSettings()) {
        const TKProjectSettings& p = ProjectSettings();
        // Titles 1 and 2 and the project ID are the input's: the report prints those its
        // results were calculated with, and a change of them is a change of the input.
        add(SFieldAnnex, p.AnnexNum);
        add(SFieldDrawnBy, p.DrawnBy);
        add(SFieldDate, p.GetDateText());
        add(SFieldOrientation, std::to_string(p.GetPageOrientation(2)));
        add(SFieldMarginLeft, Number(p.GetPageMarginLeft(2)));
        add(SFieldMarginRight, Number(p.GetPageMarginRight(2)));
        add(SFieldMarginTop, Number(p.GetPageMarginTop(2)));
        add(SFieldMarginBottom, Number(p.GetPageMarginBottom(2)));
    }
    if (HasGlobalReportSettings()) {
        const TKReportSettings& r = GlobalReportSettings();
        add(SFieldStartPage, std::to_string(r.StartPageNumber));
        // The leading digit keeps an empty user text ("1") apart from no user text ("0"); "Draft"
        // gives "1Draft". Editing the text while it is switched off is no change.
        add(SFieldPageText, r.IsUserDefinedPageText ? "1" + r.PageText : "0");
        add(SFieldShowDate, r.IsShowDate ? "1" : "0");
        add(SFieldTocPages, r.HasTOCPageNumbers ? "1" : "0");
        // The whole report, or all but the sections left out.
        std::string selection = r.IsTotalContentSelected ? "*" : "";
        // The newline after each identifier keeps the lists "ab", "c" and "a", "bc" apart. The
        // order of the identifiers counts too.
        if (!r.IsTotalContentSelected)
            for (const std::string& id : r.DeselectionList)
                selection += id + "\n";
        add(SFieldSelection, selection);
        // Other kinds of report settings have no CPT numbering, so the field is left out for them.
        if (const auto* product = dynamic_cast<const TPLReportSettings*>(&r))
            add(SFieldNumbering, product->UseNumberingForCPTs ? "1" : "0");
    }
    add(SFieldLanguage, std::to_string(GetOutputLanguage()));
    return b;
}

std::string ReportBasisDifference(const TPLReportBasis& Made, const TPLReportBasis& Now)
{
    // Runs to the end of the longer list, so an extra field at the end also counts as a
    // difference.
    for (std::size_t i = 0; i < Made.size() || i < Now.size(); ++i) {
        if (i >= Made.size()) return UIText(*Now[i].Name);
        // Names are compared by address. If the fields at one position are different ones, the
        // name from the older list is returned.
        if (i >= Now.size() || Made[i].Name != Now[i].Name || Made[i].Value != Now[i].Value)
            return UIText(*Made[i].Name);
    }
    return {};
}

std::string ReportBasisStaleText(const std::string& Field)
{
    std::string text = UIText(SStale);
    // Plain replacement instead of formatting: a percent sign in the field's name is inserted as
    // it is.
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, Field);
    return text;
}
