// The results chapter: its title, the choice of its sections, and the bearing-pile design results.
#include "MPLReportResultSections.h"

#include <algorithm>
#include <array>

#include "MKNumbers.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportDumpFile.h"
#include "MPLReportInputWriters.h"
#include "MPLReportTexts.h"
#include "MPLReportWriter.h"
#include "PLCalculationControl.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"

namespace {

// A number the results hold as text (written with a point), with the report's decimal separator.
std::string DumpNumber(const std::string& Text)
{
    return WithDecimalSeparator(Text, GetDecimalSeparator());
}

// A level as the kernel wrote it ("-12", "-12.5"): in the report's level notation, fixed(6, 2)
// ("-12.00", "-12.50"), as every other level table prints it; a missing-level mark of asterisks
// (or any text that is no number) unchanged.
std::string DumpLevel(const std::string& Text)
{
    double level = 0.0;
    // Parsed with a point whatever separator the report uses, because that is how the dump is
    // written. Text that fails to parse, such as the asterisks, falls through to the line below.
    if (TryStrToFloatPoint(Trim(Text), level)) return Fixed(6, 2, level);
    return DumpNumber(Text);
}

// Indexed directly by the calculation sub-type, so the first five entries must stay in the order
// of the sub-type numbers 0 to 4. The sixth is the fallback for a value outside that range.
const TSL STitleBP[6] = {
    ReportTSL("Resultaten van de optie Verificatie-Ontwerp", "Results Verification, Design"),
    ReportTSL("Resultaten van de Optie Toetsing met Volledige Berekening", "Results Complete Verification"),
    ReportTSL("Resultaten van de Optie Voorontwerp-Indicatie Draagkracht",
              "Results Preliminary Design, Indication Bearing Capacity"),
    ReportTSL("Resultaten van de optie Voorontwerp-Draagkracht bij vaste PPN's",
              "Results Preliminary Design, Bearing capacity at fixed pile tip levels"),
    ReportTSL("Resultaten van de optie Voorontwerp-PPN's en netto draagkracht",
              "Results Preliminary Design, Pile tip levels and net bearing capacity"),
    ReportTSL("Resultaten voorontwerp, model Bearing Piles", "Results preliminary design, model Bearing Piles"),
};
// Indexed by sub-type minus one: sub-type 1 takes the first entry and 4 the last. Unlike the
// bearing-pile list it has no fallback entry.
const TSL STitleTP[4] = {
    ReportTSL("Resultaten van de Optie Toetsing met Volledige Berekening", "Results Complete Verification"),
    ReportTSL("Indicatie draagkracht", "Indication Bearing Capacity"),
    ReportTSL("Draagkracht bij vaste PPN's.", "Bearing capacity at fixed pile tip levels"),
    ReportTSL("PPN's en netto draagkracht.", "Pile tip levels and net bearing capacity"),
};
const TSL STitleSFVerification = ReportTSL("Resultaten Toetsing", "Results of Verification");
const TSL STitleSFOptimize = ReportTSL("Resultaten Optimalisatie Dimensies", "Results Optimization Dimensions");
const TSL STitleSFMaximize =
    ReportTSL("Resultaten Maximalisatie Verticale Belasting", "Results Maximization Vertical Loads");

const TSL SResultsValidation = ReportTSL("Overzicht Controle", "Results Validation");
const TSL SResultsForces = ReportTSL("Overzicht Krachten", "Results Forces");
const TSL SLimitStateSTRGEO = ReportTSL("Grenstoestand STR/GEO", "Limit state STR/GEO");
const TSL SServiceability = ReportTSL("Bruikbaarheidsgrenstoestand", "Serviceability Limit State");
const TSL SBearingForcesFor =
    ReportTSL("Overzicht Draagkracht bij Paaltype :", "Results Bearing Forces for Pile type :");
const TSL SResultsForPileType = ReportTSL("Overzicht bij paaltype :", "Results for pile type :");
const TSL SSummaryTitle =
    ReportTSL("Samenvatting Rekenwaarde Draagkracht in kN", "Summary Net Bearing Capacity in kN");

const TSL SLevel = ReportTSL("PPN", "Level");
const TSL SLevelUnit = ReportTSL("[m R.N.]", "[m R.L.]");
const TSL SMaxBearingCap = ReportTSL("Max. Draagkracht", "Max Bearing Cap.");
const TSL SSdSLS = ReportTSL("sd BGT", "sd SLS");
const TSL SLimit = ReportTSL("Grens", "Limit");
const TSL SSLS = ReportTSL("BGT", "SLS");
const TSL SUsedXi = ReportTSL("Gebruikte Ksi", "Used xi");
const TSL SCPT = ReportTSL("Sondering", "CPT");
const TSL SGroundlevel = ReportTSL("Maaiveld", "Groundlevel");
const TSL SFnsfK = ReportTSL("F;nk;k", "F;nsf;k");
const TSL SFnsfD = ReportTSL("Fnk;d", "Fnsf;d");
const TSL SNetComment = ReportTSL("* Rc;net;d = Rc;d - Fnk;d", "* Rc;net;d = Rc;d - Fnsf;d");
// The mark as the table shows it: the kernel's seven asterisks.
const TSL SMissingLevel1 = ReportTSL("  ******* : Geen correct PPN gevonden, weergegeven krachten ",
                                     "  ******* : No correct Pile Tip Level found, the displayed ");
// Second half of the note that starts in SMissingLevel1. The two are joined without a separator,
// so the space that ends the first half is the only gap between the words.
const TSL SMissingLevel2 =
    ReportTSL("berekend bij diepste niveau traject.", "forces are calculated at the deepest level.");
const TSL SRequiredNet =
    ReportTSL("Opgegeven netto draagkracht [kN] :", "Required Net Bearing Capacity [kN] :");

constexpr double kAfter = kPositionAfterPrevious;

// A format whose first column is centred / left at Position and the others centred / right.
void DefineFormat(TPLReportDumpFile& R, const std::string& Id, double Position,
                  std::initializer_list<double> Widths)
{
    // One column is made per width, in the order given, so the list must have as many widths as
    // the matching writer puts cells in a row. Only the first column uses Position; the others
    // follow the one before.
    TKReportFormat* f = R.AddFormat(Id);
    bool first = true;
    for (double w : Widths) {
        TPLReportDumpFile::AddProductColumn(*f, kJustifyCenter, first ? kJustifyLeft : kJustifyRight,
                                            first ? Position : kAfter, w);
        first = false;
    }
}

// The pile-type name of the first record of type N (0-based) in the results of the dump's kind.
std::string PrelPileTypeName(const TPLDumpFile& D, int N, bool Individual)
{
    // N counts from 0 and the dump's records from 1, hence the N + 1. Individual must match the
    // kind of results: true for kind 1, which is stored per type, level and CPT, and false for
    // kinds 2 and 3, stored per type and CPT.
    PrelResultRec rec;
    if (Individual)
        D.GetPrelIndiResult(N + 1, 1, 1, rec);
    else
        D.GetPrelResult(N + 1, 1, rec);
    return rec.PileTypeName;
}

} // namespace

// Chooses by model first, and each model treats an unexpected sub-type in its own way: bearing
// piles get a general title, tension piles an empty string, shallow foundations the verification
// title. A caller must therefore cope with an empty result.
std::string GetResultsTitle(TPLModel Model, int MainType, int SubType, int Language)
{
    switch (Model) {
    case TPLModel::BearingPiles:
        // The range test guards the array index. Sub-type 2 gives entry 2, while -1 or 7 both give
        // entry 5.
        return SLText(STitleBP[SubType >= 0 && SubType <= 4 ? SubType : 5], Language);
    case TPLModel::TensionPiles:
        if (SubType >= 1 && SubType <= 4) return SLText(STitleTP[SubType - 1], Language);
        return {};
    case TPLModel::ShallowFoundations:
        // Main type and sub-type must both match; any other combination ends at the verification
        // title.
        if (MainType == ctPreliminaryDesign && SubType == stOptimizeDimensions) return SLText(STitleSFOptimize, Language);
        if (MainType == ctPreliminaryDesign && SubType == stMaximizeVerticalLoads) return SLText(STitleSFMaximize, Language);
        return SLText(STitleSFVerification, Language);
    default:
        return {};
    }
}

// ---- Builders -----------------------------------------------------------------------------------

void AddResultSections(TPLReportDumpFile& R)
{
    const TPLGlobals& g = R.GetGlobals();
    const TPLModel model = g.FoundationModel->GetModel();
    // Decided before the kind of results is looked at. A complete verification, for whichever
    // model, and every shallow-foundation report get the limit-state sections and nothing from the
    // switch below.
    if ((g.MainCalculationType == ctVerification && g.SubCalculationType == stCompleteCalculation) || model == TPLModel::ShallowFoundations) {
        AddLimitStateSections(R);
        return;
    }
    // From here the kind stored in the results chooses, not the calculation type of the project.
    // Kinds 6 to 8 share one builder, and a kind without a case adds no section at all.
    switch (R.GetResults().ResultKind) {
    case 0:
        AddVerificationDesignSections(R);
        break;
    case 1:
        AddPrelIndiResultSections(R);
        break;
    case 2:
        AddPrelBearCapResultSections(R);
        break;
    case 3:
        AddPrelNetBearResultSections(R);
        break;
    case 6:
    case 7:
    case 8:
        AddTensionResultSections(R);
        break;
    default:
        break;
    }
}

void AddVerificationDesignSections(TPLReportDumpFile& R)
{
    // Result kind 0 alone is not enough: the project must also be set to the design calculation,
    // otherwise the chapter gets no sections here.
    if (R.GetGlobals().SubCalculationType != stDesignCalculation) return;
    const int lang = GetOutputLanguage();
    // Seven widths for the seven cells of WriteVerifDesignOverview. The six of the second format
    // serve both limit-state tables, whose rows come from the same writer, so a column added there
    // changes both.
    DefineFormat(R, "VerifDesignResultTableFormat", 4.0, {24, 30, 22, 22, 24, 24, 24});
    DefineFormat(R, "VerifDesignResultTable2Format", 4.0, {24, 20, 24, 24, 20, 20});
    R.AddTableSection(2, "VerifDesignOverviewTableSection", "VerifDesignResultTableFormat",
                      SLText(SResultsValidation, lang));
    R.AddSection(2, "VerifDesignResultForcesSection", "Text01", kSectionTextLines, SLText(SResultsForces, lang));
    R.AddTableSection(3, "VerifDesignLimitState1bTableSection", "VerifDesignResultTable2Format",
                      SLText(SLimitStateSTRGEO, lang));
    R.AddTableSection(3, "VerifDesignLimitState2TableSection", "VerifDesignResultTable2Format",
                      SLText(SServiceability, lang));
}

void AddPrelIndiResultSections(TPLReportDumpFile& R)
{
    const TPLDumpFile& d = R.GetResults();
    const int lang = GetOutputLanguage();
    DefineFormat(R, "PrelIndiResultTableFormat", 0.0, {24, 18, 20, 20, 20, 16, 17, 17, 17});
    // The 0-based number is appended to the section names to keep them unique, while one format
    // serves all the tables. The table writers take the same 0-based number as N. With no pile
    // types only the summary sections are added.
    for (int n = 0; n < d.PileTypeCount; ++n) {
        const std::string index = std::to_string(n);
        R.AddTableSection(2, "PrelIndiResultTableSection" + index, "PrelIndiResultTableFormat",
                          SLText(SBearingForcesFor, lang) + " " + PrelPileTypeName(d, n, true));
        R.AddSection(3, "PrelIndiResultTableCommentsSection" + index, "ParameterTextFormat", kSectionTextLines, "");
    }
    AddDesignSummarySections(R);
}

void AddPrelBearCapResultSections(TPLReportDumpFile& R)
{
    const TPLDumpFile& d = R.GetResults();
    const int lang = GetOutputLanguage();
    // Nine widths, matching the cells of WritePrelBearCapResultTable, which has a ground level
    // column and no net capacity.
    DefineFormat(R, "PrelBearCapResultTableFormat", 4.0, {20, 16, 20, 20, 20, 16, 16, 16, 16});
    for (int n = 0; n < d.PileTypeCount; ++n)
        R.AddTableSection(2, "PrelBearCapResultTableSection" + std::to_string(n), "PrelBearCapResultTableFormat",
                          SLText(SResultsForPileType, lang) + " " + PrelPileTypeName(d, n, false));
    AddDesignSummarySections(R);
}

void AddPrelNetBearResultSections(TPLReportDumpFile& R)
{
    const TPLDumpFile& d = R.GetResults();
    const int lang = GetOutputLanguage();
    // Seven widths, matching the cells of WritePrelNetBearResultTable.
    DefineFormat(R, "PrelNetBearResultTableFormat", 4.0, {24, 20, 24, 24, 28, 18, 18});
    for (int n = 0; n < d.PileTypeCount; ++n) {
        const std::string index = std::to_string(n);
        R.AddTableSection(2, "PrelNetBearResultTableSection" + index, "PrelNetBearResultTableFormat",
                          SLText(SResultsForPileType, lang) + " " + PrelPileTypeName(d, n, false));
        R.AddSection(3, "PrelNetBearResultTableCommentSection" + index, "ParameterTextFormat", kSectionTextLines,
                     "");
    }
    AddDesignSummarySections(R);
}

void AddDesignSummarySections(TPLReportDumpFile& R)
{
    const int lang = GetOutputLanguage();
    R.AddSection(2, "DesignSummaryResultSection", "ParameterTextFormat", kSectionTextLines,
                 SLText(SSummaryTitle, lang));
    // Shallow foundations have no pile types to compare, so the count becomes 0 and only the
    // summary heading section remains.
    const int types = R.GetGlobals().FoundationModel->GetModel() == TPLModel::ShallowFoundations ? 0 : R.GetResults().PileTypeCount;
    // Four pile types fit in one table, and the division rounds up: 9 types give (9 + 3) / 4 = 3
    // tables, 0 types give none. The max keeps a negative count from reaching the division.
    // WriteDesignSummaryTable uses the same grouping by four, so change both together.
    const int tables = (std::max(types, 0) + 3) / 4;
    for (int n = 0; n < tables; ++n) {
        const std::string index = std::to_string(n);
        // The last table holds what is left: with 9 types the tables get 4, 4 and 1 columns.
        // Because the number of columns can differ, each table has a format of its own instead of
        // a shared one.
        const int columns = std::min(types - 4 * n, 4);
        TKReportFormat* f = R.AddFormat("DesignSummaryResultTableFormat" + index);
        // Three fixed columns come first, for the CPT, ground level and pile tip level, in the
        // order in which WriteDesignSummaryTable fills them.
        TPLReportDumpFile::AddProductColumn(*f, kJustifyCenter, kJustifyLeft, 4.0, 24.0);
        TPLReportDumpFile::AddProductColumn(*f, kJustifyCenter, kJustifyRight, kAfter, 18.0);
        TPLReportDumpFile::AddProductColumn(*f, kJustifyCenter, kJustifyRight, kAfter, 18.0);
        for (int c = 0; c < columns; ++c)
            TPLReportDumpFile::AddProductColumn(*f, kJustifyCenter, kJustifyRight, kAfter, 30.0);
        R.AddTableSection(3, "DesignSummaryResultTableSection" + index, "DesignSummaryResultTableFormat" + index, "");
        R.AddSection(4, "DesignSummaryResultTableCommentSection" + index, "ParameterTextFormat", kSectionTextLines,
                     "");
    }
}

// ---- Writers ------------------------------------------------------------------------------------

void WriteVerifDesignOverview(TPLReportWriter& W)
{
    W.Header.push_back(Cells({W.Text(SLevel), W.Text(SMaxBearingCap), "sd STR/GEO", W.Text(SSdSLS),
                              W.Text(SLimit), W.Text(SLimit), W.Text(SLimit)}));
    // The second heading line tells the three columns headed as limits apart: EQU, STR/GEO and the
    // serviceability state. The verdict cells below must keep that order.
    W.Header.push_back(Cells({W.Text(SLevelUnit), "[kN]", "[mm]", "[mm]", "EQU", "STR/GEO", W.Text(SSLS)}));
    const TPLDumpFile& d = W.Results;
    for (int l = 1; l <= d.LevelCount; ++l) {
        const ResultRecBP& rec = d.LevelResult(l);
        // The settlements are held as text and only have their separator adapted, whereas level
        // and capacity are numbers formatted here. The verdict function takes an int, so each bool
        // is passed as 1 or 0.
        W.Rows.push_back(Cells({Fixed(6, 2, rec.Level), IntText(rec.MaxBearingCapacity), DumpNumber(rec.SettlementSTRGEO),
                                DumpNumber(rec.SettlementSLS), W.CapitalisedVerdict(rec.EQUPassed ? 1 : 0),
                                W.CapitalisedVerdict(rec.STRGEOPassed ? 1 : 0),
                                W.CapitalisedVerdict(rec.SLSPassed ? 1 : 0)}));
    }
}

namespace {

// Writes the table for either limit state; the flag only selects which set of forces is read. Rows
// are grouped by CPT: with 2 CPTs and 3 levels, the first three rows are CPT 1 at each level and
// the next three CPT 2.
void WriteVerifDesignForces(TPLReportWriter& W, bool LimitState1B)
{
    W.Header.push_back(Cells({W.CPTColumnHeading(), W.Text(SLevel), "Rs;d", "Rb;d", "Rc;d", W.Text(SUsedXi)}));
    W.Header.push_back(Cells({W.Text(SCPT), W.Text(SLevelUnit), "[kN]", "[kN]", "[kN]", ""}));
    const TPLDumpFile& d = W.Results;
    // Must come before the first level is read below. Without levels the table keeps its two
    // heading lines and has no rows.
    if (d.LevelCount < 1) return;
    // The first level's CPT count is used for all levels. It comes from the results, so it is
    // clamped before it serves as an index into Forces; a negative count gives no rows.
    const int cpts = std::clamp(d.LevelResult(1).CPTCount, 0, kDumpMaxCPTs);
    for (int k = 1; k <= cpts; ++k) {
        const std::string cell = W.ResultCPTCell(k);
        for (int l = 1; l <= d.LevelCount; ++l) {
            // In place: a level record holds the forces of every CPT.
            const ResultRecBP& rec = d.LevelResult(l);
            // CPTs count from 1 and are used as the index unchanged, so slot 0 of Forces is not
            // read.
            const ResForceRec& f = rec.Forces[static_cast<std::size_t>(k)];
            W.Rows.push_back(Cells({cell, Fixed(6, 2, rec.Level), Fixed(9, 3, LimitState1B ? f.RsdLS1B : f.RsdLS2),
                                    Fixed(9, 3, LimitState1B ? f.RbdLS1B : f.RbdLS2),
                                    Fixed(9, 3, LimitState1B ? f.RcdLS1B : f.RcdLS2), f.Xi3Used ? "Ksi3" : "Ksi4"}));
        }
    }
}

} // namespace

void WriteVerifDesignLimitState1b(TPLReportWriter& W)
{
    WriteVerifDesignForces(W, true);
}

void WriteVerifDesignLimitState2(TPLReportWriter& W)
{
    WriteVerifDesignForces(W, false);
}

void WritePrelIndiResultTable(TPLReportWriter& W, int N)
{
    W.Header.push_back(Cells({W.CPTColumnHeading(), W.Text(SLevel), "Rb;cal;max", "Rs;cal;max", "Rc;cal;max", "Rc;d",
                              W.Text(SFnsfK), W.Text(SFnsfD), "Rc;net;d"}));
    W.Header.push_back(
        Cells({W.Text(SCPT), W.Text(SLevelUnit), "[kN]", "[kN]", "[kN]", "[kN]", "[kN]", "[kN]", "[kN]"}));
    const TPLDumpFile& d = W.Results;
    // The record of the first level and first CPT supplies the number of CPTs for this pile type,
    // which is then used for each level.
    const int cpts = d.PrelIndiResult(N + 1, 1, 1).RowCount;
    for (int i = 1; i <= cpts; ++i) {
        const std::string cell = W.ResultCPTCell(i);
        for (int l = 1; l <= d.LevelCount; ++l) {
            // The arguments run type, level, CPT, while the loops run CPT outside and level
            // inside. This keeps the levels of one CPT together in the table; swapping two
            // arguments would still compile.
            const PrelResultRec& r = d.PrelIndiResult(N + 1, l, i);
            W.Rows.push_back(Cells({cell, DumpLevel(r.LevelText), IntText(r.Rb), IntText(r.Rs), IntText(r.RcCalMax),
                                    IntText(r.RcD), IntText(r.FnsfK), IntText(r.FnsfD), IntText(r.RcNetD)}));
        }
    }
}

void WritePrelBearCapResultTable(TPLReportWriter& W, int N)
{
    W.Header.push_back(Cells({W.CPTColumnHeading(), W.Text(SLevel), W.Text(SGroundlevel), "Rb;cal;max", "Rs;cal;max",
                              "Rc;cal;max", "Rc;d", W.Text(SFnsfK), W.Text(SFnsfD)}));
    W.Header.push_back(Cells({W.Text(SCPT), W.Text(SLevelUnit), W.Text(SLevelUnit), "[kN]", "[kN]", "[kN]", "[kN]",
                              "[kN]", "[kN]"}));
    const TPLDumpFile& d = W.Results;
    PrelResultRec r;
    // This first read only serves to get the number of CPTs. The same record is then overwritten
    // for each row, so nothing from it may be kept across the loop.
    d.GetPrelResult(N + 1, 1, r);
    const int cpts = std::clamp(r.RowCount, 0, kDumpMaxCPTs);
    for (int i = 1; i <= cpts; ++i) {
        d.GetPrelResult(N + 1, i, r);
        W.Rows.push_back(Cells({W.ResultCPTCell(i), DumpLevel(r.LevelText), Fixed(6, 2, r.GroundLevel), IntText(r.Rb),
                                IntText(r.Rs), IntText(r.RcCalMax), IntText(r.RcD), IntText(r.FnsfK),
                                IntText(r.FnsfD)}));
    }
}

void WritePrelNetBearResultTable(TPLReportWriter& W, int N, bool& MissingLevel)
{
    // Cleared first, so a caller may reuse one flag for several pile types and still learn about
    // this one alone.
    MissingLevel = false;
    W.Header.push_back(Cells({W.CPTColumnHeading(), W.Text(SLevel), W.Text(SGroundlevel), "Rb;d", "Rs;d",
                              W.Text(SFnsfD), "Rc;net;d"}));
    W.Header.push_back(
        Cells({W.Text(SCPT), W.Text(SLevelUnit), W.Text(SLevelUnit), "[kN]", "[kN]", "[kN]", "[kN]"}));
    const TPLDumpFile& d = W.Results;
    PrelResultRec r;
    d.GetPrelResult(N + 1, 1, r);
    const int cpts = std::clamp(r.RowCount, 0, kDumpMaxCPTs);
    for (int i = 1; i <= cpts; ++i) {
        d.GetPrelResult(N + 1, i, r);
        // Rb and Rs stand here under the headings Rb;d and Rs;d, while the other two preliminary
        // tables print the same fields as Rb;cal;max and Rs;cal;max. Check the kind of results
        // before moving cells between these writers.
        W.Rows.push_back(Cells({W.ResultCPTCell(i), DumpLevel(r.LevelText), Fixed(6, 2, r.GroundLevel), IntText(r.Rb),
                                IntText(r.Rs), IntText(r.FnsfD), IntText(r.RcNetD)}));
        // One row with the seven-asterisk mark is enough, and later rows cannot clear the flag.
        // The raw text is tested, not the formatted cell.
        if (!MissingLevel && r.LevelText == "*******") MissingLevel = true;
    }
}

std::string MissingPileTipLevelNote(int Language)
{
    return SLText(SMissingLevel1, Language) + SLText(SMissingLevel2, Language);
}

void WriteNetBearingComment(TPLReportWriter& W)
{
    W.Rows.push_back(W.Text(SNetComment));
}

void WriteDesignSummaryTable(TPLReportWriter& W, int N)
{
    // A model without this summary, or a negative table number, leaves the writer untouched,
    // without even a heading.
    if (W.Model() != TPLModel::BearingPiles || N < 0) return;
    const TPLDumpFile& d = W.Results;
    const int total = d.PileTypeCount;
    // Turns the 0-based table number into 1-based pile types. With 6 types, table 0 covers 1 to 4
    // and table 1 covers 5 to 6; table 2 would start at 9, past the last type, and writes nothing.
    const int first = 4 * N + 1;
    const int last = std::min(4 * N + 4, total);
    if (first > last) return;
    TResultsSummaryAr items;
    // The iteration summary serves kind 1, the fixed summary kinds 2 and 3. Any other kind leaves
    // the list empty, and the function returns before a heading is written.
    if (d.ResultKind == 1)
        d.BuildIterationResultsSummary(first, last, false, items);
    else if (d.ResultKind == 2 || d.ResultKind == 3)
        d.BuildFixedResultsSummary(first, last, items);
    if (items.empty()) return;

    // Both lookups index by the pile type number itself, not by the column within this table: the
    // first column of table 1 reads element 5. An array that is too short yields an empty name or
    // a 0, so the columns stay in line.
    auto name = [](const TResultsSummaryRec& r, int j) {
        return j >= 0 && static_cast<std::size_t>(j) < r.PileTypeNames.size() ? r.PileTypeNames[static_cast<std::size_t>(j)]
                                                                               : std::string();
    };
    auto net = [](const TResultsSummaryRec& r, int j) {
        return j >= 0 && static_cast<std::size_t>(j) < r.RcNetD.size() ? r.RcNetD[static_cast<std::size_t>(j)] : 0;
    };
    std::string h1 = Cells({W.CPTColumnHeading(), W.Text(SGroundlevel), W.Text(SLevel)});
    std::string h2 = Cells({W.Text(SCPT), W.Text(SLevelUnit), W.Text(SLevelUnit)});
    // All names in the heading come from the first item, so that item has to carry the names of
    // the whole range. The row loop below runs over the same range, which keeps each value under
    // its name.
    for (int j = first; j <= last; ++j) {
        AppendCell(h1, FitToWidth(name(items.front(), j), 15));
        AppendCell(h2, "Rc;net;d [kN]");
    }
    W.Header.push_back(std::move(h1));
    W.Header.push_back(std::move(h2));

    // A 0-based CPT number that goes up when the name differs from the row before. Names A, A, B
    // give 0, 0, 1, so the items of one CPT must be adjacent; A, B, A would count as three.
    int cpt = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const TResultsSummaryRec& item = items[k];
        if (k > 0 && item.CPTName != items[k - 1].CPTName) ++cpt;
        std::string row = Cells({W.CPTCellText(cpt, item.CPTName), Fixed(6, 2, item.GroundLevel),
                                 LevelOrStars(item.Level, 999998.999, "********")});
        for (int j = first; j <= last; ++j)
            AppendCell(row, Fixed(6, 2, net(item, j)));
        W.Rows.push_back(std::move(row));
    }
}

void WriteDesignSummaryLine(TPLReportWriter& W)
{
    // The required capacity is an input of this one calculation only; for every other type no line
    // is written.
    if (W.MainType() != ctPreliminaryDesign || W.SubType() != stPileTipLevelsNetBearingCapacity) return;
    // Without a calculation control the line is still written, with 0 as the capacity.
    const int capacity = W.Globals.CalcControl ? W.Globals.CalcControl->NetBearingCapacity : 0;
    W.Rows.push_back(W.Text(SRequiredNet) + "\t\t\t\t" + IntText(capacity));
}
