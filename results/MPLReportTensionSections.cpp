// The tension-pile (CUR) results of the report: the overall results per pile type and pile group
// and the indicative results with ksi3 per CPT.
#include <string>

#include "MKReportErrors.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportDumpFile.h"
#include "MPLReportResultSections.h"
#include "MPLReportTexts.h"
#include "MPLReportTree.h"
#include "MPLReportWriter.h"
#include "PLBearingPileType.h"

namespace {

// Splits the work in two: AddTensionResultSections puts titled sections into the report tree, and
// WriteTensionResultSection later fills one section with header and body rows when asked for it by
// id. The two share no stored state and meet only in the id text, so a prefix changed in one must
// change in the other. The figures come from the dump file, whose records count CPTs, pile types,
// pile groups and levels from one, while the loops over types and groups count from zero; hence
// the + 1 in the read calls.
const TSL SNotAvailable = ReportTSL("Result for Tension Piles are not available.");
const TSL SOverall = ReportTSL("Resultaten voor alle sonderingen", "Results for all CPT's");
const TSL SForPileType = ReportTSL("Overzicht bij paaltype :", "Results for pile type :");
const TSL SPileGroup = ReportTSL("Paalgroep ", "Pile group ");
const TSL SIndicative = ReportTSL("TER INDICATIE: Resultaten bij gebruik Ksi3", "INDICATIVE: Results using Ksi3");
const TSL SLevel = ReportTSL("PPN", "Level");
const TSL SLevelUnit = ReportTSL("[m R.N.]", "[m R.L.]");
const TSL SCPT = ReportTSL("Sondering", "CPT");
const TSL SAvg = ReportTSL("Rt;d gem", "Rt;d avg");
const TSL SKsiUsed = ReportTSL("Gebruikte Ksi", "Ksi used");
const TSL SAvgCal = ReportTSL("(Rs;cal)gem", "(Rs;cal)avg");
const TSL SAlphaAver = ReportTSL("Alpha t gem.", "Alpha t aver.");
const TSL SOverallWord = ReportTSL("totaal", "overall");
const TSL SSandGravel = ReportTSL("zand/grind", "sand/gravel");
const TSL SClayPeatLoam = ReportTSL("klei/veen/leem", "clay/peat/loam");
// The two parts of this note are separate report rows that read as one sentence, and Dutch and
// English break at different words. They have to be written together and in this order.
const TSL SUserAlpha1 = ReportTSL(
    "NB: De User defined waarde van Alpha t wordt wel aangepast voor grofkorreligheid indien dit noodzakelijk is",
    "Please note that User defined values for Alpha t for sand and gravel are adjusted for the coarsness of the");
const TSL SUserAlpha2 = ReportTSL("    (voor zand als D50 > 0.6mm; voor grind als D50 > 2 mm).",
                                  "actual soil (sand when D50 > 0.6mm; gravel when D50 > 2 mm).");
const TSL SUserClay1 = ReportTSL(
    "NB: De User defined waarde voor Alpha t wordt aangepast indien het grondprofiel niet geheel uit klei en/of ",
    "Please note that User defined values for Alpha t for clay are adjusted when the profile does not entiarly");
const TSL SUserClay2 = ReportTSL("    veen bestaat. Let er ook op dat Alpha t voor veen 0 is.",
                                 "consists of peat/clay. Also note that Alpha t for peat is 0.");
const TSL SPileCount = ReportTSL("Aantal palen in deze paalgroep :", "Number of piles belonging to this pile group :");
const TSL SPileNames = ReportTSL("Paalnamen in deze paalgroep", "Names of piles belonging to this pile group");
const TSL SClay1 = ReportTSL(
    "NB: Volgens NEN 9997-1+C2:2017, art 7.6.3.3(8) (a) moet de trekdraagkracht grotendeels ontleend zijn",
    "Note: According to NEN 9997-1+C2:2017, art 7.6.3.3(8) (a), the tension force must be largely derived");
const TSL SClay2 = ReportTSL(
    "aan zandlagen. Bij cohesieve lagen-percentages van 50 % of hoger wordt hieraan niet voldaan.",
    "from layers of sand. Cohesive layers percentages of 50 % or more indicate that this is not the case.");

constexpr double kAfter = kPositionAfterPrevious;

// The group number comes before the type number, although the loops run over types on the outside.
// Group 2 of type 0 with prefix "X" gives "X2-0"; swapping the arguments would give the id of
// another section.
std::string GroupTypeId(const char* Prefix, int I, int N)
{
    return std::string(Prefix) + std::to_string(I) + "-" + std::to_string(N);
}

// Both tension tables format their level cells here, so the limit and the stars that go with it
// stay the same in the two.
std::string LevelText(double Level)
{
    return LevelOrStars(Level, 999999.0, "******");
}

// Removes leading spaces but not tabs. A text of nothing but spaces gives an empty string; without
// that test substr would throw on npos.
std::string TrimLeft(const std::string& S)
{
    const auto p = S.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : S.substr(p);
}

int LevelCountOf(const TPLReportWriter& W, int C, int N, int I)
{
    TensionCURResultsRec r;
    W.Results.GetTensionCURResult(C, N + 1, I + 1, 1, r);
    return r.LevelCount;
}

// Writes a row for each level of each CPT, CPT by CPT. The cells follow the order of the header
// cells and of the six columns in TensionCURResultTableFormat, so a new column has to be added in
// all three places.
void WriteKsi3Table(TPLReportWriter& W, int N, int I)
{
    if (W.Language == lnDutch) {
        W.Header.push_back(Cells({W.CPTColumnHeading(), "PPN", "Rt;d", "Rt;kluit;d", "Paal gewicht", "Trekkracht van"}));
        W.Header.push_back(Cells({"Sondering", "", "Indicatief", "", "", "cohesieve lagen"}));
        W.Header.push_back(Cells({"", "[m R.N.]", "[kN]", "[kN]", "[kN]", "[%]"}));
    } else {
        W.Header.push_back(Cells({W.CPTColumnHeading(), "Level", "Rt;d", "Max. mobilized", "Pile weight", "Tension from"}));
        W.Header.push_back(Cells({"CPT", "", "Indicative", "soil weight", "", "cohesive layers"}));
        W.Header.push_back(Cells({"", "[m R.L.]", "[kN]", "[kN]", "[kN]", "[%]"}));
    }
    const TPLDumpFile& d = W.Results;
    for (int c = 1; c <= d.TensionCPTCount; ++c) {
        const int levels = LevelCountOf(W, c, N, I);
        // A CPT can have fewer levels than the file as a whole. With 10 levels in the file and 7
        // for this CPT, the loop stops after 7 and reads no record beyond the CPT's own count.
        for (int l = 1; l <= d.LevelCount && l <= levels; ++l) {
            TensionCURResultsRec r;
            d.GetTensionCURResult(c, N + 1, I + 1, l, r);
            // ResultValue5 is the percentage under the heading on cohesive layers, and the same
            // field decides in HasCohesiveLayerExcess whether the clay note is added.
            W.Rows.push_back(Cells({W.ResultCPTCell(c), LevelText(r.Level), Fixed(6, 2, r.RtD), Fixed(8, 2, r.RtSoilWeightD),
                                    Fixed(6, 2, r.PileWeight), Fixed(6, 2, r.ResultValue5)}));
        }
    }
}

// Has no CPT column, because the overall record already combines the CPTs into a minimum, an
// average and a design value per level.
void WriteOverallTable(TPLReportWriter& W, int N, int I)
{
    W.Header.push_back(Cells({W.Text(SLevel), "Rt;d min", W.Text(SAvg), "Rt;d", W.Text(SKsiUsed)}));
    W.Header.push_back(Cells({W.Text(SLevelUnit), "[kN]", "[kN]", "[kN]", "[-]"}));
    const TPLDumpFile& d = W.Results;
    for (int l = 1; l <= d.LevelCount; ++l) {
        TensionCURResultsOverallRec r;
        d.GetTensionCUROverallResult(N + 1, I + 1, l, r);
        // The count arrives in the record itself, so it can be tested only after the read. With a
        // count of 7, the records read for levels 8 and up give no row.
        if (r.LevelCount < l) continue;
        W.Rows.push_back(Cells({LevelText(r.Level), Fixed(6, 2, r.RtDMin), Fixed(6, 2, r.RtDAvg), Fixed(6, 2, r.RtD),
                                r.KsiUsedText}));
    }
}

// Explains how the minimum and average columns of the overall table are derived. The formulas hold
// for any type and group, so neither is passed in.
void WriteOverallComment(TPLReportWriter& W)
{
    W.Rows.push_back(std::string("Rt;d min") + ": [(Rs;cal)min / Ksi4] / Gamma_s;t");
    W.Rows.push_back(W.Text(SAvg) + ": [" + W.Text(SAvgCal) + " / Ksi3] / Gamma_s;t");
}

void WriteAlphasTable(TPLReportWriter& W, int T, int G)
{
    W.Header.push_back(Cells({W.CPTColumnHeading(), W.Text(SAlphaAver), W.Text(SAlphaAver), W.Text(SAlphaAver)}));
    W.Header.push_back(Cells({W.Text(SCPT), W.Text(SOverallWord), W.Text(SSandGravel), W.Text(SClayPeatLoam)}));
    for (int c = 1; c <= W.Results.TensionCPTCount; ++c) {
        AlphaTUsedRec a;
        W.Results.GetTensionCURAlphaUsed(c, T, G, a);
        W.Rows.push_back(Cells({W.ResultCPTCell(c), Fixed(6, 4, a.AlphaTOverall), Fixed(6, 4, a.AlphaTSandGravel),
                                Fixed(6, 4, a.AlphaTClayPeatLoam)}));
    }
}

// The two tests are independent, so a type that meets both gets four rows and one that meets
// neither leaves the section empty. A null type, which ReportCalculatedType can return, also gives
// no rows.
void WriteAlphasComment(TPLReportWriter& W, const TPLBearingPileType* Type)
{
    if (!Type) return;
    if (Type->TensionPileType == 25 || Type->TensionPileType == 26) {
        W.Rows.push_back(W.Text(SUserAlpha1));
        W.Rows.push_back(W.Text(SUserAlpha2));
    }
    if (Type->TensionClayExecutionKind == 1) {
        W.Rows.push_back(W.Text(SUserClay1));
        W.Rows.push_back(W.Text(SUserClay2));
    }
}

// The record of the first pile supplies the group's pile count, which then bounds the reads of the
// names. The pile type plays no part, so a group shows the same list under each type.
void WritePileGroupText(TPLReportWriter& W, int I)
{
    CURPileGroupsRec first;
    W.Results.GetCURPileGroup(I + 1, 1, first);
    const int count = first.PileCount;
    W.Rows.push_back(TrimLeft(W.Text(SPileCount)) + "\t\t\t\t\t" + IntText(count));
    W.Rows.push_back(TrimLeft(W.Text(SPileNames)));
    for (int p = 1; p <= count; ++p) {
        CURPileGroupsRec r;
        W.Results.GetCURPileGroup(I + 1, p, r);
        W.Rows.push_back("\t" + r.PileName);
    }
}

} // namespace

// Uses the same CPT and level bounds as WriteKsi3Table, so the answer rests on exactly the rows
// which that table prints. One level in one CPT is enough, and the search stops there.
bool HasCohesiveLayerExcess(const TPLDumpFile& D, int N, int I)
{
    for (int c = 1; c <= D.TensionCPTCount; ++c) {
        TensionCURResultsRec first;
        D.GetTensionCURResult(c, N + 1, I + 1, 1, first);
        for (int l = 1; l <= D.LevelCount && l <= first.LevelCount; ++l) {
            TensionCURResultsRec r;
            D.GetTensionCURResult(c, N + 1, I + 1, l, r);
            // The margin of 0.001 keeps rounding noise from triggering the note: 50.0005 does not
            // count, 50.01 does.
            if (r.ResultValue5 - 50.0 > 0.001) return true;
        }
    }
    return false;
}

// Registers the column formats before the sections that name them, then adds the overall part and
// the indicative part. Tables and notes get an empty title here and no content; their rows come
// from WriteTensionResultSection.
void AddTensionResultSections(TPLReportDumpFile& R)
{
    const int lang = GetOutputLanguage();
    auto T = [lang](const TSL& t) { return SLText(t, lang); };
    const TPLDumpFile& d = R.GetResults();
    // Builds a format from column widths alone: the first column starts at 4.0 and is left-aligned
    // for names or levels, and the others follow it right-aligned for figures.
    auto format = [&R](const char* Id, std::initializer_list<double> Widths) {
        TKReportFormat* f = R.AddFormat(Id);
        bool first = true;
        for (double w : Widths) {
            TPLReportDumpFile::AddProductColumn(*f, kJustifyCenter, first ? kJustifyLeft : kJustifyRight,
                                                first ? 4.0 : kAfter, w);
            first = false;
        }
    };
    // The number of widths must equal the number of cells the matching writer puts in a row: six
    // for the Ksi3 table, four for the alphas and five for the overall table. The six here add up
    // to 146.
    format("TensionCURResultTableFormat", {24, 24, 24, 24, 24, 26});
    format("TensionCURResultAlphasTableFormat", {24, 24, 30, 24});
    format("TensionCURResultOverallTableFormat", {24, 24, 24, 24, 24});
    TKReportFormat* comment = R.AddFormat("TensionCURResultOverallCommentFormat");
    comment->AddColumn(kJustifyLeft, kJustifyLeft, 4.0, 120.0, 2.0, 10, 0);

    // Taken in the interface language rather than the report's, because this text travels in an
    // exception and not onto a page.
    const std::string notAvailable = SLText(SNotAvailable, GetInterfaceLanguage());
    // A failed read of the dump file is turned into one readable message, and the original text is
    // dropped. Sections added before the failure are not taken back here.
    try {
        R.AddSection(2, "TensionCURResultOverallSection", "ParameterTextFormat", kSectionTextLines, T(SOverall));
        for (int n = 0; n < d.PileTypeCount; ++n) {
            TensionCURResultsOverallRec o;
            // Read only for the pile type's name, so the first group and first level will do.
            d.GetTensionCUROverallResult(n + 1, 1, 1, o);
            R.AddSection(3, "TensionCURResultOverallSubSection" + std::to_string(n), "ParameterTextFormat",
                         kSectionTextLines, T(SForPileType) + " " + o.PileTypeName);
            for (int i = 0; i < d.PileGroupCount; ++i) {
                // The title counts groups from one while the id counts from zero: group 0 is shown
                // as number 1.
                R.AddSection(4, GroupTypeId("TensionCURResultTextSection", i, n), "ParameterTextFormat",
                             kSectionTextLines, T(SPileGroup) + std::to_string(i + 1));
                R.AddTableSection(5, GroupTypeId("TensionCURResultOverallTableSectionId", i, n),
                                  "TensionCURResultOverallTableFormat", "");
                R.AddSection(5, GroupTypeId("TensionCURResultOverallCommentSectionId", i, n),
                             "TensionCURResultOverallCommentFormat", kSectionTextLines, "");
            }
        }
    } catch (const std::exception&) {
        throw EReportDumpFileError(notAvailable);
    }
    try {
        R.AddSection(2, "TensionCURResultPerCalcSubSection0", "ParameterTextFormat", kSectionTextLines, T(SIndicative));
        for (int n = 0; n < d.PileTypeCount; ++n) {
            TensionCURResultsRec r;
            // The indicative part takes the type name from InfoText2 of the first CPT, group and
            // level, not from the overall record used above.
            d.GetTensionCURResult(1, n + 1, 1, 1, r);
            R.AddSection(3, "TensionCURResultSubSection0-" + std::to_string(n), "ParameterTextFormat", kSectionTextLines,
                         T(SForPileType) + " " + r.InfoText2);
            for (int i = 0; i < d.PileGroupCount; ++i) {
                // The extra "0-" in the prefix keeps these ids apart from the overall part. Group
                // 0 of type 1 is "TensionCURResultTextSection0-1" there and
                // "TensionCURResultTextSection0-0-1" here.
                R.AddSection(4, GroupTypeId("TensionCURResultTextSection0-", i, n), "ParameterTextFormat",
                             kSectionTextLines, T(SPileGroup) + std::to_string(i + 1));
                R.AddTableSection(5, GroupTypeId("TensionCURResultKsi3TableSection", i, n), "TensionCURResultTableFormat",
                                  "");
                // Decided while the tree is built, so a group without an excess has no note
                // section at all instead of an empty one.
                if (HasCohesiveLayerExcess(d, n, i))
                    R.AddSection(5, GroupTypeId("ClayPercentageCommentSection", i, n), "ParameterTextFormat",
                                 kSectionTextLines, "");
                R.AddTableSection(5, GroupTypeId("TensionCURResultAlphasTableSection", i, n),
                                  "TensionCURResultAlphasTableFormat", "");
                R.AddSection(5, GroupTypeId("TensionCURResultAlphasTableComment", i, n), "ParameterTextFormat",
                             kSectionTextLines, "");
            }
        }
    } catch (const std::exception&) {
        throw EReportDumpFileError(notAvailable);
    }
}

// Returns true once the id is recognised, even if no rows were written, and false when it belongs
// to none of the tension sections. It does not parse the id but rebuilds the candidates for each
// type and group and compares them.
bool WriteTensionResultSection(TPLReportWriter& W, const std::string& Id)
{
    const TPLDumpFile& d = W.Results;
    for (int n = 0; n < d.PileTypeCount; ++n)
        for (int i = 0; i < d.PileGroupCount; ++i) {
            auto is = [&](const char* Prefix) { return SameTextAscii(Id, GroupTypeId(Prefix, i, n)); };
            if (is("TensionCURResultOverallTableSectionId")) {
                WriteOverallTable(W, n, i);
            } else if (is("TensionCURResultOverallCommentSectionId")) {
                WriteOverallComment(W);
            } else if (is("TensionCURResultKsi3TableSection")) {
                WriteKsi3Table(W, n, i);
            } else if (is("TensionCURResultAlphasTableSection")) {
                WriteAlphasTable(W, n + 1, i + 1);
            } else if (is("TensionCURResultAlphasTableComment")) {
                // ReportCalculatedType counts from zero, so n goes in without the + 1 that the
                // alphas table needs.
                WriteAlphasComment(W, ReportCalculatedType(W.Globals, n));
            } else if (is("TensionCURResultTextSection") || is("TensionCURResultTextSection0-") ||
                       is("TensionCURResultTextSection1-")) {
                WritePileGroupText(W, i);
            } else if (is("ClayPercentageCommentSection")) {
                W.Rows.push_back(W.Text(SClay1));
                W.Rows.push_back(W.Text(SClay2));
            } else {
                // No prefix fitted this type and group, so the search moves on to the next pair;
                // the return below is reached only after a branch has written.
                continue;
            }
            return true;
        }
    return false;
}
