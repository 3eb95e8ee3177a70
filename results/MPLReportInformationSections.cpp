// The sections around the result tables: the errors and warnings, the remarks, the calculation
// parameters that were used (factors and averaged pile factors per CPT) and the additional
// information after the limit-state verification.
#include <cmath>
#include <string>

#include "MKNumbers.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportDumpFile.h"
#include "MPLReportInputWriters.h"
#include "MPLReportResultSections.h"
#include "MPLReportTexts.h"
#include "MPLReportTree.h"
#include "MPLReportWriter.h"
#include "PLBearingPileType.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLPosition.h"
#include "PLPositionList.h"

namespace {

// Each constant pairs the Dutch text with the English one, and the choice falls when a row is
// written. The tabs inside a text separate cells, so both languages must keep the same number of
// them.
const TSL SGammaBUser = ReportTSL("gamma;b (Grenstoestand EQU/STR/GEO, naar eigen opgave) :",
                                  "gamma;b (Limit State EQU/STR/GEO, user defined) :");
// Left open at the comma on purpose: the caption takes two rows, and SLimitStateEQU or
// SServiceabilityClose on the next row closes the bracket.
const TSL SGammaBTable =
    ReportTSL("gamma;b (NEN 9997-1+C2:2017, tabel A.6 A.7 A.8,", "gamma;b (NEN 9997-1+C2:2017, table A.6 A.7 A.8, ");
const TSL SLimitStateEQU = ReportTSL("Grenstoestand EQU/STR/GEO) :", "Limit State EQU/STR/GEO) :");
const TSL SServiceabilityClose = ReportTSL("de Bruikbaarheidsgrenstoestand) :", "the Serviceability Limit State) :");
const TSL SGammaSUser = ReportTSL("gamma;s (Grenstoestand EQU/STR/GEO, naar eigen opgave) :",
                                  "gamma;s (Limit State EQU/STR/GEO, user defined) :");
const TSL SGammaSTable =
    ReportTSL("gamma;s (NEN 9997-1+C2:2017, tabel A.6 A.7 A.8,", "gamma;s (NEN 9997-1+C2:2017, table A.6 A.7 A.8,");
const TSL SXi3User = ReportTSL("ksi3 (naar eigen opgave) :", "xi3 (user defined) :");
const TSL SXi4User = ReportTSL("ksi4 (naar eigen opgave) :", "xi4 (user defined) :");
// Ends at "N =" because xiLine adds the number of selected profiles and the closing bracket; with
// 4 profiles the row reads "for N = 4) :".
const TSL SXi3A10b =
    ReportTSL("ksi3 (NEN 9997-1+C2:2017, tabel A.10b, bij N =", "xi3 (NEN 9997-1+C2:2017, table A.10b, for N =");
const TSL SXi3A10a =
    ReportTSL("ksi3 (NEN 9997-1+C2:2017, tabel A.10a, bij N =", "xi3 (NEN 9997-1+C2:2017, table A.10a, for N =");
const TSL SXi4A10b =
    ReportTSL("ksi4 (NEN 9997-1+C2:2017, tabel A.10b, bij N =", "xi4 (NEN 9997-1+C2:2017, table A.10b, for N =");
const TSL SXi4A10a =
    ReportTSL("ksi4 (NEN 9997-1+C2:2017, tabel A.10a, bij N =", "xi4 (NEN 9997-1+C2:2017, table A.10a, for N =");
const TSL SXi3Used = ReportTSL("Ksi 3 is gebruikt.", "Xi 3 has been used.");
const TSL SXi4Used = ReportTSL("Ksi 4 is gebruikt.", "Xi 4 has been used.");
const TSL SPileGroup1 = ReportTSL("Hoewel toegestaan, is er geen gebruik gemaakt van het paalgroepmodel",
                                  "Even though it is possible, the pilegroup model has not been used");
const TSL SPileGroup2 =
    ReportTSL("voor de berekening van negatieve kleef.", "to calculate the negative skin friction.");
const TSL SExcavation = ReportTSL("Nota Bene: De ontgraving(-en) is niet meegenomen in de berekening!",
                                  "Note: The excavation(s) is not taken into account in the calculation!");
const TSL SGammaVarUser = ReportTSL("Opgegeven gamma;var [-]", "User defined gamma;var [-]");
const TSL SGammaVarSee = ReportTSL("Voor waarden gamma;var, zie PALENPLAN tabel",
                                   "For factor gamma;var values, see FOUNDATION PLAN table");
const TSL SGammaStUser = ReportTSL("Opgegeven gamma;st [-]", "User defined gamma;st [-]");
const TSL SGammaStStandard = ReportTSL("gamma;st factor volgens NEN 9997-1+C2:2017 A.3.3.2 [-]",
                                       "Factor gamma;st according to NEN 9997-1+C2:2017 A.3.3.2 [-]");
const TSL SGammaGammaUser = ReportTSL("Opgegeven gamma;gamma [-]", "User defined gamma;gamma [-]");
const TSL SGammaGammaStandard = ReportTSL("gamma;gamma factor volgens NEN 9997-1+C2:2017 tabel A.4a [-]",
                                          "Factor gamma;gamma according to NEN 9997-1+C2:2017 table A.4a [-]");

const TSL SCPTLower = ReportTSL("Sondering", "CPT");
const TSL SSandFactors = ReportTSL("\tSondering\tZand/\tKlei/Leem\t", "\tCPT\tSand/\tClay/Loam\t");
const TSL SGravelFactors = ReportTSL("\t\tGrind\tVeen\t", "\t\tGravel\tPeat\t");

const TSL SAdditional = ReportTSL("Aanvullende Informatie", "Additional Information");
const TSL SShaftTipAt =
    ReportTSL("De draagkracht schacht + punt bij ", "The bearing capacity of shaft and point at ");
const TSL SShaftTipSTRGEO = ReportTSL("Grenstoestand STR/GEO ", "Limit state STR/GEO");
const TSL SShaftTipSLS = ReportTSL("de Bruikbaarheidsgrenstoestand", "the Serviceability Limit State");
const TSL SShaftTip1 =
    ReportTSL("De onderstaande tabel toont de draagkrachten per sondering en deze zijn puur informatief.",
              "The next table shows the values of the bearing capacities per CPT and these are purely informative.");
const TSL SShaftTip2 =
    ReportTSL("De gegeven rekenwaarden zijn bepaald bij de maximale waarde van ksi3 en ksi4.",
              "The presented design values are determined using the maximum value of ksi3 and ksi4.");
// Starts with a tab because it is appended straight to the CPT column heading, which fills the
// first cell of the same header row.
const TSL SBearingCapHeader =
    ReportTSL("\tDraagkracht\tDraagkracht\tDraagkracht\t", "\tBearing Cap.\tBearing Cap.\tBearing Cap.\t");
const TSL SShaftPointHeader = ReportTSL("\tsondering\tSchacht [kN]\tPunt [kN]\tTotaal [kN]\t",
                                        "\tCPT\tShaft [kN]\tPoint [kN]\tTotal [kN]\t");

const TSL SShaftTensions = ReportTSL(
    "Rekenwaarden van de optredende maximale schachtspanningen (berekend op het "
    "scheidingsvlak tussen positieve en negatieve kleefzone)",
    "The design values of the maximum shaft tensions (calculated at the "
    "transition of positive to negative skin friction) are");
const TSL SAtEQU = ReportTSL("Bij Grenstoestand EQU/STR/GEO: ", "At Limit state EQU/STR/GEO: ");
const TSL SAtSLS = ReportTSL("Bij de Gebruiksgrenstoestand: ", "At Serviceability Limit State: ");
const TSL SMaxSettlementAt = ReportTSL("De maximale zakking werd gevonden bij: ", "The maximum settlement was found at: ");
const TSL SMaxRiseAt = ReportTSL("De maximale rijzing werd gevonden bij: ", "The maximum rise was found at: ");
const TSL SLimitStateSTRGEO = ReportTSL("Grenstoestand STR/GEO", "Limit state STR/GEO");
const TSL SServiceability = ReportTSL("Bruikbaarheidsgrenstoestand", "Serviceability Limit State");
const TSL SPileName = ReportTSL("Paalnaam: ", "Pile name: ");
const TSL SSettlementComponents =
    ReportTSL("Componenten van deze maximale zakking zijn :", "Components of the maximum settlement are :");
const TSL SRiseComponents =
    ReportTSL("Componenten van deze maximale rijzing zijn :", "Components of the maximum rise are :");
const TSL SSnegExplained = ReportTSL(
    "sneg is hierbij de zakking ten gevolge van de negatieve kleef indien de "
    "verwachte maaiveldzakking (mvz) is gelegen tussen de volgende grenzen : "
    "0.02 < mvz <= 0.10 meter. ",
    "sneg stands for the settlement due to negative skin friction when the "
    "expected ground level settlement (egls) is within the next boundaries : "
    "0.02 < egls <= 0.10 meter. ");
const TSL SSnegZero = ReportTSL("Bij maaiveldzakkingen buiten deze grenzen is sneg 0.",
                                "For expected ground level settlement beyond the boundaries, sneg = 0.");
const TSL SSFMaxSTRGEO = ReportTSL("De maximale zakking in Grenstoestand STR/GEO bedraagt ",
                                   "The maximum settlement at limit state STR/GEO is ");
const TSL SSFMaxSLS = ReportTSL("De maximale zakking in de Bruikbaarheidsgrenstoestand bedraagt ",
                                "The maximum settlement at the Serviceability Limit State is ");
// Ends the first row of a sentence that SFoundAtElement continues on the next row.
const TSL SMeterAnd = ReportTSL(" meter en ", " meter and ");
const TSL SFoundAtElement = ReportTSL("is gevonden bij funderingselement ", "has been found at foundation element ");

// Stands between caption and value in the factor rows, so that each value comes after the same
// number of tabs whichever caption was chosen.
constexpr const char* kEightTabs = "\t\t\t\t\t\t\t\t";

std::string FormatText(const std::string& Pattern, std::initializer_list<TFormatArg> Args)
{
    return FormatSep(GetDecimalSeparator(), Pattern, Args);
}

// Adds the row of a user-defined factor and nothing when the factor is not overruled; the caller
// then has to add the row of the standard value. Mind the order of the numbers: a call with 2, 5
// ends in Fixed(5, 2, Value), the same shape as the standard rows of gamma;b and xi.
void AddOverruledFactorLine(TPLReportWriter& W, const std::string& Caption, bool Overruled, int Digits,
                            int Precision, double Value)
{
    if (Overruled) W.Rows.push_back(Caption + kEightTabs + Fixed(Precision, Digits, Value));
}

// Gives 0 when there is no calculation control or no list of selected profiles. The result is both
// the N of the xi captions and the limit for the rows of the pile factor table.
int SelectedProfileCount(const TPLGlobals& G)
{
    return G.CalcControl && G.CalcControl->SelectedProfiles ? G.CalcControl->SelectedProfiles->Count() : 0;
}

// Prints for each factor either the user's value from the calculation options or the standard one,
// mostly taken from the dump. The overrule flag of the factor decides, so the two never appear
// together. Without options, or for a model other than bearing or tension piles, the section stays
// empty.
void WritePileFactors(TPLReportWriter& W)
{
    const TPLGlobals& g = W.Globals;
    const TPLDumpFile& d = W.Results;
    const TPLCalculationOptions* o = g.CalculationOptions.get();
    if (!o) return;
    const TPLModel model = W.Model();
    const int profiles = SelectedProfileCount(g);
    // Decides only which table the xi captions name: A.10b for a verification with
    // SuperstructureRigidity 1, A.10a in every other case. The printed xi value comes from the
    // dump and does not depend on it.
    const bool tableB = W.MainType() == ctVerification && o->SuperstructureRigidity == 1;
    // Adds exactly one row per xi factor: the user's value when overruled, else the value of the
    // dump with the table and N in its caption. Both model branches use it, each with its own dump
    // values.
    auto xiLine = [&](const TSL& User, bool Overruled, double UserValue, const TSL& B, const TSL& A, double Standard) {
        AddOverruledFactorLine(W, W.Text(User), Overruled, 2, 5, UserValue);
        if (!Overruled)
            W.Rows.push_back(W.Text(tableB ? B : A) + " " + IntText(profiles) + ") :" + kEightTabs + Fixed(5, 2, Standard));
    };
    if (model == TPLModel::BearingPiles) {
        // Adds one row for a user-defined factor and four for a standard one: the table caption is
        // written twice, once continued by the EQU/STR/GEO row and once by the serviceability row.
        auto gammaLines = [&](const TSL& User, bool Overruled, double UserValue, const TSL& Table, double Standard) {
            AddOverruledFactorLine(W, W.Text(User), Overruled, 2, 5, UserValue);
            if (Overruled) return;
            W.Rows.push_back(W.Text(Table));
            W.Rows.push_back(W.Text(SLimitStateEQU) + kEightTabs + Fixed(5, 2, Standard));
            W.Rows.push_back(W.Text(Table));
            // The serviceability factor is a fixed 1.0 and is not read from the dump; only the
            // EQU/STR/GEO row shows the value passed in.
            W.Rows.push_back(W.Text(SServiceabilityClose) + kEightTabs + Fixed(5, 2, 1.0));
        };
        gammaLines(SGammaBUser, o->IsGammaBOverruled, o->GammaB, SGammaBTable, d.EC7GammaB);
        gammaLines(SGammaSUser, o->IsGammaSOverruled, o->GammaS, SGammaSTable, d.EC7GammaS);
        xiLine(SXi3User, o->IsXi3Overruled, o->Xi3, SXi3A10b, SXi3A10a, d.EC7Xi3);
        xiLine(SXi4User, o->IsXi4Overruled, o->Xi4, SXi4A10b, SXi4A10a, d.EC7Xi4);
        // Which of the two xi factors was used is stated only for a complete verification; the
        // other calculations print both values without this row.
        if (W.MainType() == ctVerification && W.SubType() == stCompleteCalculation) W.Rows.push_back(W.Text(d.EC7Xi3Used ? SXi3Used : SXi4Used));
        W.Rows.push_back("");
        const int positions = g.BearingPilePositions ? g.BearingPilePositions->Count() : 0;
        // The remark says the pile group model could have been used, so it needs more than one
        // pile position. With a single position, or with no position list (counted as 0), it is
        // left out.
        if (!o->UsePileGroup && (W.SubType() == stDesignCalculation || W.SubType() == stCompleteCalculation) && positions > 1) {
            W.Rows.push_back(W.Text(SPileGroup1) + " " + W.Text(SPileGroup2));
            W.Rows.push_back("");
        }
        if (o->OverruleExcavation) {
            W.Rows.push_back(W.Text(SExcavation));
            W.Rows.push_back("");
        }
    } else if (model == TPLModel::TensionPiles) {
        // Tension piles have xi values of their own in the dump; the EC7 fields read above belong
        // to the bearing pile branch.
        xiLine(SXi3User, o->IsXi3Overruled, o->Xi3, SXi3A10b, SXi3A10a, d.TensionXi3);
        xiLine(SXi4User, o->IsXi4Overruled, o->Xi4, SXi4A10b, SXi4A10a, d.TensionXi4);
        AddOverruledFactorLine(W, W.Text(SGammaVarUser), o->IsGammaVarOverruled, 3, 8, o->GammaVar);
        // There is no single standard value to print here, so the row refers to the foundation
        // plan table and carries no number.
        if (!o->IsGammaVarOverruled) W.Rows.push_back(W.Text(SGammaVarSee));
        AddOverruledFactorLine(W, W.Text(SGammaStUser), o->IsGammaStOverruled, 3, 8, o->GammaSt);
        if (!o->IsGammaStOverruled)
            W.Rows.push_back(W.Text(SGammaStStandard) + kEightTabs + Fixed(8, 3, d.TensionGammaSt));
        AddOverruledFactorLine(W, W.Text(SGammaGammaUser), o->IsGammaGammaTPOverruled, 3, 8, o->GammaGammaTP);
        // The standard value is the constant 1.1 written here, not a field of the dump, and it is
        // printed with one decimal where a user's value gets three.
        if (!o->IsGammaGammaTPOverruled) W.Rows.push_back(W.Text(SGammaGammaStandard) + kEightTabs + Fixed(8, 1, 1.1));
    }
}

// Shows "--" instead of a number for an alpha that is zero. The limit is so small that it catches
// practically nothing but zero itself: 0.000001 still prints as 0.0000, and 0.01 as 0.0100.
std::string AlphaText(double V)
{
    return std::abs(V) <= 1e-50 ? std::string("--") : Fixed(12, 4, V);
}

// Writes the alpha factors of one pile type, one row per selected CPT. N counts from 0 as in the
// section ids, while the dump counts pile types and CPTs from 1, hence N + 1 beside a plain i.
void WritePileFactorsByPileTable(TPLReportWriter& W, int N)
{
    if (W.Model() != TPLModel::BearingPiles) return;
    W.Header.push_back("\t" + W.CPTColumnHeading() + "\tAlpha_s\tAlpha_s\tAlpha_p");
    W.Header.push_back(W.Text(SSandFactors));
    W.Header.push_back(W.Text(SGravelFactors));
    const TPLBearingPileType* type = ReportCalculatedType(W.Globals, N);
    // The alpha_p the user gave the type (as its type text prints it).
    const bool own = type && type->PileClassPileType == kPileTypeUserValue;
    // Capped at the number of CPTs the dump can hold, since i goes straight into its getters. With
    // no selected profiles the table has headings and no rows.
    const int count = std::min(SelectedProfileCount(W.Globals), kDumpMaxCPTs);
    // The headings are already in place at this point, so a type beyond the range of the dump
    // gives a table without rows.
    if (N + 1 > kDumpMaxPileTypes) return;
    for (int i = 1; i <= count; ++i) {
        NENAlphaSRec a;
        W.Results.GetNENAlphaS(N + 1, i, a);
        // For a type with a user value, alpha_p is the same number in every row; otherwise the
        // dump gives one per CPT. The flag is true only when type is not null, so type can be used
        // here without another test.
        const double alphaP = own ? type->PileClassFactor : W.Results.GetNENAlphaP(N + 1, i);
        W.Rows.push_back(Cells({W.ResultCPTCell(i), AlphaText(a.AlphaSSandGravel), AlphaText(a.AlphaSClayLoamPeat),
                                Fixed(12, 4, alphaP)}));
    }
}

// Both limit states get these same rows above their table; only the section titles tell them
// apart.
void WriteShaftTipText(TPLReportWriter& W)
{
    W.Rows.push_back(W.Text(SShaftTip1));
    W.Rows.push_back(W.Text(SShaftTip2));
    W.Rows.push_back("");
}

// Serves both limit states with one layout: the flag selects the STR/GEO arrays (true) or the
// serviceability arrays (false), and headings and number formats stay the same.
void WriteShaftTipTable(TPLReportWriter& W, bool LimitState1B)
{
    W.Header.push_back("\t" + W.CPTColumnHeading() + W.Text(SBearingCapHeader));
    W.Header.push_back(W.Text(SShaftPointHeader));
    // The symbols stand above the shaft and point columns only; the empty cells on either side
    // keep the CPT and total columns blank.
    W.Header.push_back("\t\tRs;d\tRb;d\t\t");
    const TVerificationResults& v = W.Results.VerificationResults;
    // VerifInt2 is taken as the number of CPTs with results. Clamping keeps the index within the
    // CPT range of the dump, and a negative number gives no rows. The arrays are read from index
    // 1.
    const int count = std::clamp(v.VerifInt2, 0, kDumpMaxCPTs);
    for (int i = 1; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double shaft = LimitState1B ? v.ShaftLS1B[k] : v.ShaftLS2[k];
        const double point = LimitState1B ? v.PointLS1B[k] : v.PointLS2[k];
        // The total is added up here and not read from the dump: a shaft of 812.5 and a point of
        // 437.25 print a total of 1249.750.
        W.Rows.push_back(Cells({W.ResultCPTCell(i), Fixed(9, 3, shaft), Fixed(9, 3, point), Fixed(9, 3, shaft + point)}));
    }
}

// The governing pile, CPT and settlement (or rise) components of one limit state.
void WriteGoverning(TPLReportWriter& W, bool Serviceability, bool Rise)
{
    const TVerificationResults& v = W.Results.VerificationResults;
    const TPLGlobals& g = W.Globals;
    // The indices come in pairs of pile and CPT: 1 and 2 for STR/GEO, 3 and 4 for serviceability.
    const int pile = v.GoverningIndices[Serviceability ? 3 : 1];
    const int cpt = v.GoverningIndices[Serviceability ? 4 : 2];
    const TPLPositionPilesList* piles = W.Model() == TPLModel::BearingPiles ? g.BearingPilePositions.get() : g.TensionPilePositions.get();
    // The dump counts piles from 1 and the position list from 0, so pile 3 is GetPosition(2). An
    // index of 0, one past the end or a missing list leaves the name empty, and the row is still
    // written.
    const std::string pileName =
        piles && pile >= 1 && pile <= piles->Count() ? piles->GetPosition(pile - 1).GetName() : std::string();
    std::string cptName;
    if (Rise) {
        // The governing profile of a tension pile: its index among the project's profiles.
        if (g.Profiles && cpt >= 1 && cpt <= g.Profiles->Count()) cptName = g.Profiles->GetItem(cpt - 1)->GetName();
    } else if (cpt >= 1 && cpt <= kDumpMaxCPTs) {
        // For a settlement the CPT name comes from the verification results, which are indexed
        // from 1, so nothing is subtracted as it is for the project's profiles above.
        cptName = v.SondResults[static_cast<std::size_t>(cpt)].CPTName;
    }
    W.Rows.push_back("\t" + W.CPTColumnHeading() + (Rise ? ":" : "") + "\t\t\t" + cptName);
    W.Rows.push_back("\t" + W.Text(SPileName) + "\t\t\t" + pileName);
    W.Rows.push_back("");
    W.Rows.push_back(W.Text(Rise ? SRiseComponents : SSettlementComponents));
    // Four consecutive values belong to each limit state, in the order sb, sel, s2, sneg: 5 to 8
    // for STR/GEO and 13 to 16 for serviceability. The printed order differs, with sneg first.
    const std::size_t base = Serviceability ? 13 : 5;
    const double sb = v.GoverningValues[base], sel = v.GoverningValues[base + 1], s2 = v.GoverningValues[base + 2],
                 sneg = v.GoverningValues[base + 3];
    // The two formats differ only in minimum width. A value such as 0.012 already fills five
    // characters, so it looks the same in both.
    const char* f = Serviceability ? "%5.3f" : "%0.3f";
    // Negative skin friction belongs to the settlement of bearing piles, so a rise lists only the
    // other three components.
    if (!Rise) W.Rows.push_back("\t" + FormatText(std::string("sneg =%s") + f + " [m]", {"\t\t\t", sneg}));
    W.Rows.push_back("\t" + FormatText(std::string("%s") + f + " [m]", {"sb  = \t\t\t", sb}));
    W.Rows.push_back("\t" + FormatText(std::string("sel;d =%s") + f + " [m]", {"\t\t\t", sel}));
    W.Rows.push_back("\t" + FormatText(std::string("s2 =%s") + f + " [m]", {"\t\t\t", s2}));
}

// N counts from 1, as the dump stores it. A missing list or a number out of range gives an empty
// name, and the caller's sentence then ends without one.
std::string ElementName(const TPLGlobals& G, int N)
{
    if (!G.ShallowFoundationPositions || N < 1 || N > G.ShallowFoundationPositions->Count()) return {};
    return G.ShallowFoundationPositions->GetPosition(N - 1).GetName();
}

// The foundation model decides the content: shaft stresses and the governing settlement for
// bearing piles, the governing rise for tension piles, the largest settlement per limit state for
// shallow foundations. Any other model leaves the section empty.
void WriteAdditionalInformation(TPLReportWriter& W)
{
    const TPLModel model = W.Model();
    const TVerificationResults& v = W.Results.VerificationResults;
    if (model == TPLModel::BearingPiles) {
        W.Rows.push_back(W.Text(SShaftTensions));
        // Index 1 holds the EQU/STR/GEO stress and index 2 the serviceability one; the second %s
        // takes the tabs that move the value to the right.
        W.Rows.push_back(FormatText("%ssigma =%s%0.2f [N/mm2]", {W.Text(SAtEQU), "\t\t\t\t\t", v.NegSkinFriction[1]}));
        W.Rows.push_back(FormatText("%ssigma =%s%0.2f [N/mm2]", {W.Text(SAtSLS), "\t\t\t\t\t", v.NegSkinFriction[2]}));
        W.Rows.push_back("");
        W.Rows.push_back(W.Text(SMaxSettlementAt));
        W.Rows.push_back(W.Text(SLimitStateSTRGEO));
        // The flags are Serviceability and then Rise. The limit state heading is written by the
        // caller, so heading and first flag must be changed together.
        WriteGoverning(W, false, false);
        W.Rows.push_back("");
        W.Rows.push_back(W.Text(SServiceability));
        WriteGoverning(W, true, false);
        W.Rows.push_back("");
        // Explains the sneg row that WriteGoverning prints for settlements, which is why the
        // tension pile branch has no such text.
        W.Rows.push_back(W.Text(SSnegExplained));
        W.Rows.push_back(W.Text(SSnegZero));
    } else if (model == TPLModel::TensionPiles) {
        W.Rows.push_back(W.Text(SMaxRiseAt));
        W.Rows.push_back(W.Text(SLimitStateSTRGEO));
        WriteGoverning(W, false, true);
        W.Rows.push_back("");
        W.Rows.push_back(W.Text(SServiceability));
        WriteGoverning(W, true, true);
    } else if (model == TPLModel::ShallowFoundations) {
        const TVerificationSFResults& sf = W.Results.VerificationSFResults;
        // One sentence over two rows: "... is 0.025 meter and" here, and the element where it was
        // found on the next row.
        W.Rows.push_back(FormatText("%s%5.3f%s", {W.Text(SSFMaxSTRGEO), sf.Summary.SdSTRGEO, W.Text(SMeterAnd)}));
        // SFInts 7 and 8 hold the governing element numbers for STR/GEO and serviceability, in
        // step with SdSTRGEO and SdSLS.
        W.Rows.push_back(W.Text(SFoundAtElement) + ElementName(W.Globals, sf.SFInts[7]));
        W.Rows.push_back(FormatText("%s%5.3f%s", {W.Text(SSFMaxSLS), sf.Summary.SdSLS, W.Text(SMeterAnd)}));
        W.Rows.push_back(W.Text(SFoundAtElement) + ElementName(W.Globals, sf.SFInts[8]));
    }
}

} // namespace

// Must run while a build is in progress, because GetGlobals raises an exception outside one.
// Sections are numbered in the order of these calls, so moving a call renumbers the report. Each
// id has to match one tested in WriteInformationSection, or that writer leaves the section
// unfilled.
void AddAdditionalInformationSections(TPLReportDumpFile& R)
{
    const int lang = GetOutputLanguage();
    R.AddSection(2, "AdditionalInformationSection", "ParameterTextFormat", kSectionTextLines, SLText(SAdditional, lang));
    // Only bearing piles get the shaft and tip tables; for the other models the text section above
    // is all.
    if (R.GetGlobals().FoundationModel->GetModel() != TPLModel::BearingPiles) return;
    // One format serves both tables, so a change of column shows in both limit states. The four
    // columns are CPT, shaft, point and total, with widths of 24, 28, 24 and 24, together 100.
    TKReportFormat* f = R.AddFormat("BPBearingCapShaftTipTableFormat");
    TPLReportDumpFile::AddProductColumn(*f, kJustifyCenter, kJustifyLeft, 4.0, 24.0);
    for (double w : {28.0, 24.0, 24.0})
        TPLReportDumpFile::AddProductColumn(*f, kJustifyCenter, kJustifyRight, kPositionAfterPrevious, w);
    // Each limit state is a titled text section at level 3 followed by its table one level deeper.
    // The table is added with a blank title, so the heading above it comes from the text section.
    R.AddSection(3, "BPBearingCapShaftTipTable1BTextSection", "ParameterTextFormat", kSectionTextLines,
                 SLText(SShaftTipAt, lang) + SLText(SShaftTipSTRGEO, lang));
    R.AddTableSection(4, "BPBearingCapShaftTipTable1BSection", "BPBearingCapShaftTipTableFormat", "");
    R.AddSection(3, "BPBearingCapShaftTipTable2TextSection", "ParameterTextFormat", kSectionTextLines,
                 SLText(SShaftTipAt, lang) + SLText(SShaftTipSLS, lang));
    R.AddTableSection(4, "BPBearingCapShaftTipTable2Section", "BPBearingCapShaftTipTableFormat", "");
}

// Fills the section when its id is known here and returns true, even if no row came out of it.
// False means that the id belongs to none of these sections and that nothing was written.
bool WriteInformationSection(TPLReportWriter& W, const std::string& Id)
{
    auto is = [&Id](const char* Candidate) { return SameTextAscii(Id, Candidate); };
    if (is("ErrorsAndWarningsSection")) {
        // The messages were collected during the build and are only copied here, so preparing the
        // section again gives the same rows.
        W.Rows.insert(W.Rows.end(), W.Report.ErrorsAndWarnings.begin(), W.Report.ErrorsAndWarnings.end());
        return true;
    }
    if (is("RemarksSection")) {
        W.Rows.insert(W.Rows.end(), W.Report.Remarks.begin(), W.Report.Remarks.end());
        return true;
    }
    if (is("PileFactorsSection")) {
        WritePileFactors(W);
        return true;
    }
    const int types = ReportCalculatedTypeCount(W.Globals);
    // Sections per pile type carry the type's index from 0 at the end of their id:
    // "PileFactorsByPileTableSection0" is the first type, which the dump knows as type 1. An index
    // at or beyond the type count matches nothing in this loop and ends in the final false.
    for (int i = 0; i < types; ++i) {
        if (SameTextAscii(Id, "FoundationTypeDataCalcTextSectionId" + std::to_string(i))) {
            if (const TPLBearingPileType* type = ReportCalculatedType(W.Globals, i)) {
                const TPLModel model = W.Model();
                // The lambda is handed the source and the lines instead of W, so it takes the type
                // pointer and the model with it, both by value.
                W.Run([type, model](const TPLReportSource& S, TPLReportLines& L) { WritePerTypeText(S, *type, model, true, L); });
            }
            // Also reached when the type is null: the id was recognised, so the section counts as
            // handled and stays empty.
            return true;
        }
        if (SameTextAscii(Id, "PileFactorsByPileTableSection" + std::to_string(i))) {
            WritePileFactorsByPileTable(W, i);
            return true;
        }
    }
    if (is("AdditionalInformationSection")) {
        WriteAdditionalInformation(W);
        return true;
    }
    if (is("BPBearingCapShaftTipTable1BTextSection") || is("BPBearingCapShaftTipTable2TextSection")) {
        WriteShaftTipText(W);
        return true;
    }
    if (is("BPBearingCapShaftTipTable1BSection")) {
        WriteShaftTipTable(W, true);
        return true;
    }
    if (is("BPBearingCapShaftTipTable2Section")) {
        WriteShaftTipTable(W, false);
        return true;
    }
    return false;
}
