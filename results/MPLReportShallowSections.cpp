// The shallow-foundation verification tables and texts and the design results of the report.
//
// Slots of the element results as the dump's writer fills them: Values 6 and 7 are Vd;sq and
// Rd;sq, and FundInts entry 3 is the element's row of load results.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MKNumbers.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportInputWriters.h"
#include "MPLReportResultSections.h"
#include "MPLReportTexts.h"
#include "MPLReportWriter.h"
#include "PLCalculationOptions.h"
#include "PLGlobals.h"
#include "PLPosition.h"
#include "PLPositionList.h"

namespace {

// Both verdicts are padded to twelve characters in either language, which keeps the verdict column
// even. Running text that quotes one has to trim it first, as WriteHorizontalText does.
const TSL SPassed = ReportTSL("  VOLDOET   ", "  PASSED    ");
const TSL SFailed = ReportTSL("Voldoet NIET", "  FAILED    ");
// Fills the cells of checks that do not apply: the squeeze cells when Rd;sq is not positive, and
// the undrained horizontal verdict when the undrained case code is 0.
const TSL SNA = ReportTSL("nvt", "n.a.");
// Indexed by the case code of an element. Codes 2 and 4 both print Case B, so the printed text
// does not tell them apart. A further entry also needs a wider range check in CaseText.
const TSL SCase[5] = {ReportTSL("GEEN", "NONE"), ReportTSL("Geval A", "Case A "), ReportTSL("Geval B", "Case B "),
                      ReportTSL("Geval C", "Case C "), ReportTSL("Geval B", "Case B ")};

// Eight columns under three header lines. The leading tab leaves cell 0 empty, so the name is cell
// 1, the case cell 2 and the first force cell 3. Those cell numbers are what WriteUndrainedTable
// hands to AddForceUnits, so a column moved here has to move in the rows and in that call too.
const TSL SUndrainedHeader[3] = {ReportTSL("\tFund.\tBereke-\tVd\tRd\tVd\tRd\tFtrek\tResultaat",
                                           "\tFound\tCalc.\tVd\tRd\tVd\tRd\tFpull\tResult of"),
                                 ReportTSL("\telem.\tnings-\t\t\t(Squeeze)\t(Squeeze)\t\ttoetsing",
                                           "\telem.\tcase\t\t\t(Squeeze)\t(Squeeze)\t\tverification"),
                                 ReportTSL("\tnaam\tgeval\t[kN]\t[kN]\t[kN]\t[kN]\t[kN/m]\t",
                                           "\tname\t\t[kN]\t[kN]\t[kN]\t[kN]\t[kN/m]\t")};
// Seven columns: as the undrained table but without the tension force, and with the second Vd and
// Rd pair for punch instead of squeeze. The forces again start at cell 3.
const TSL SDrainedHeader[3] = {
    ReportTSL("\tFund.\tBereke-\tVd\tRd\tVd\tRd\tResultaat", "\tFound\tCalc.\tVd\tRd\tVd\tRd\tResult of"),
    ReportTSL("\telem.\tnings-\t\t\t(Pons)\t(Pons)\ttoetsing", "\telem.\tcase\t\t\t(Punch)\t(Punch)\tverification"),
    ReportTSL("\tnaam\tgeval\t[kN]\t[kN]\t[kN]\t[kN]\t", "\tname\t\t[kN]\t[kN]\t[kN]\t[kN]\t")};
// There is no case column here, so the forces start at cell 2. The two verdicts follow the order
// of the two Rd columns, undrained before drained.
const TSL SHorizontalHeader[3] = {
    ReportTSL("\tFund.\tHd\tRd \tRd \tResultaat\tResultaat", "\tFound\tHd\tRd \tRd \tResult of\tResult of"),
    ReportTSL("\telem.\t\tongedr. \tgedrain.\ttoetsing \ttoetsing ", "\telem.\t\tundrained\tdrained\tverification\tverification"),
    ReportTSL("\tnaam\t[kN]\t[kN]\t[kN]\tongedraineerd\tgedraineerd", "\tname\t[kN]\t[kN]\t[kN]\tundrained\tdrained")};
// Lengths and an angle, no forces, which is why WriteStabilityTable adds no unit column. The
// tip-over verdict stands before the total one.
const TSL SStabilityHeader[3] = {
    ReportTSL("\tFund.\tMinimale\tMinimale\tPhi`d\tKantel-\tTotale", "\tFound\tMinimum\tMinimum\tPhi`d\tTip over\tTotal"),
    ReportTSL("\telem.\tl'\tb'\t\tstabiliteit\tstabiliteit\t", "\telem.\tl'\tw'\t\tstability\tstability\t"),
    ReportTSL("\tnaam\t[m]\t[m]\t[deg]\t\t\t", "\tname\t[m]\t[m]\t[deg]\t\t\t")};
// The verdict under 20% belongs to s1 and the one under 5% to s1;gd; s2 is added to both before
// the comparison.
const TSL SSettlementHeader[3] = {
    ReportTSL("\tFund.\ts1\ts1;gd\ts2\tResultaat\tResultaat\t", "\tFound\ts1\ts1;gd\ts2\tResult of\tResult of\t"),
    ReportTSL("\telem.\t(20%)\t(5%)\t\ttoetsing\ttoetsing\t", "\telem.\t(20%)\t(5%)\t\tverification\tverification\t"),
    ReportTSL("\tnaam\t[m]\t[m]\t[m]\t(20%)\t(5%)\t", "\tname\t[m]\t[m]\t[m]\t(20%)\t(5%)\t")};

// Written one row per entry in this order. The last three entries are a single sentence broken
// over rows, so they cannot be reordered or dropped singly.
const TSL SUndrainedText[4] = {
    ReportTSL("- bij de toetsing worden zowel Vd <= Rd als, indien van toepassing, Vd;sq <= Rd;sq gecontroleerd!",
              "- the verification checks both Vd <= Rd and, if applicable, Vd;sq <= Rd;sq!"),
    ReportTSL("- Ftrek (0.5 * b' * cu;d) is de trekkracht per strekkende meter ",
              "- Fpull (0.5 * w' * cu;d) is the tension force in the element per meter "),
    ReportTSL("welke opgenomen moet kunnen worden door de fundering bij squeeze ",
              "which should be handled by the element in case of squeeze "),
    ReportTSL("(zie art. 6.5.2.2 (s) NEN 9997-1+C2:2017).", "(see art. 6.5.2.2 (s) NEN 9997-1+C2:2017).")};
const TSL SDrainedText =
    ReportTSL("  NB:bij toetsing voor zowel situatie met als zonder pons, moet aan beide worden voldaan!",
              "  Note: both the situation with and without punch through are checked!");
const TSL SHorizontalNote1 = ReportTSL("N.B.: daar passieve noch actieve grondbelasting in de beschouwing van "
                                       "de horizontale draagkracht is meegenomen, is ",
                                       "Note: As passive neither active soil loads are taken into account "
                                       "while determining the horizontal bearing capacity, the qualification ");
const TSL SHorizontalNote2 = ReportTSL(" in de bovenstaande tabel GEEN definitief oordeel aangaande deze "
                                       "horizontale draagkracht. Aanvullende berekeningen op basis van "
                                       "hoofdstuk 9 van NEN 9997-1+C2:2017 kunnen tot een ander oordeel leiden.",
                                       " in the above table is not an definitive answer. "
                                       "Additional calculations , based on NEN 9997-1+C2:2017 Chapter 9 including "
                                       "all factors, can lead to a different conclusion.");
const TSL SStabilityNote1 = ReportTSL("NB : Indien de kantelstabiliteit niet voldoet zijn aanvullende "
                                      "berekeningen rekening houdend met kiervorming nodig. ",
                                      "Note: When the check on the tip over stability failed, additional "
                                      "calculations taking into account a crack between foundation and subsoil are needed. ");
const TSL SStabilityNote2 = ReportTSL("Indien de totale stabiliteit niet voldoet dan zijn aanvullende "
                                      "berekeningen volgens NEN 9997-1+C2:2017 hoofdstuk 11 nodig. ",
                                      "When the check on the total stability failed, additional "
                                      "calculations according to NEN 9997-1+C2:2017 chapter 11 are needed. ");
// SRatio1 to SRatio8 make up one note. The element name follows SRatio1 and stands again between
// SRatio4 and SRatio5, inside the brackets those two open and close. Sentences run on from one
// entry to the next, so a change of wording has to be read across the rows.
const TSL SRatio1 = ReportTSL("BELANGRIJKE OPMERKING TEN AANZIEN VAN ELEMENT ", "VERY IMPORTANT NOTE FOR ELEMENT ");
const TSL SRatio2 = ReportTSL("De minimale verhouding tussen de effectieve breedte en effectieve ",
                              "The minimum ratio between the effective and the effective width ");
const TSL SRatio3 = ReportTSL("lengte (b'/l') is groter dan 1. ALLE VOORAFGAANDE EN VOLGENDE ",
                              "length (w'/l') is larger than 1. ALL PREVIOUS AND FOLLOWING ");
const TSL SRatio4 = ReportTSL("RESULTATEN BETREFFENDE DIT ELEMENT (", "RESULTS CALCULATED FOR THIS ELEMENT (");
const TSL SRatio5 = ReportTSL(") ZIJN ONGELDIG. ", ") ARE INVALID. ");
const TSL SRatio6 =
    ReportTSL("In NEN 9997-1+C2:2017 art. 6.5.2.2(b) wordt namelijk een verhouding van ten hoogste 1 verwacht.",
              "According to NEN 9997-1+C2:2017 art. 6.5.2.2(b) this ratio may never exceed 1.");
const TSL SRatio7 = ReportTSL("De meest waarschijnlijke oorzaak van dit probleem is een grote horizontale",
                              "The most likely cause for this problem is a large horizontal force ");
const TSL SRatio8 = ReportTSL("belasting die evenwijdig aan de lengte-as van het element aangrijpt.",
                              "working in the direction of the longitudal axis of the element.");

const TSL SSettlementNote = ReportTSL("NB: de 20% toetsing is conform de norm, de 5% toetsing is aanvullend!",
                                      "Note: the verification at 20% is demanded by the NEN, at 5% is recommended by Quenlar!");
const TSL SIncrease =
    ReportTSL("De maximale spanningsverhoging bij de berekening van de zakking bedraagt",
              "The maximum increase in soil tension found while calculating the settlement, is");
const TSL SIncreaseUnit =
    ReportTSL(" % van de effectieve funderingsdruk.", " % of the effective foundation pressure.");
// The 80 % named here is also the limit tested in WriteSettlementText, so the text and that test
// have to change together.
const TSL SDummyAdvice = ReportTSL(
    "Voor de nauwkeurigheid van de zakkingsberekening wordt aangeraden het "
    "voorgenoemd percentage te verhogen tot boven de 80%. Hiertoe kan de "
    "laagindeling per grondprofiel in de eerste meter(s) onder het funderings"
    "niveau worden verfijnd door toevoeging van \"dummy\" laagscheidingen. Dit"
    "zijn laagscheidingen met verschillende niveaus maar identieke parameters. ",
    "To increase the reliability of the calculation, it is advised to "
    "increase the mentioned percentage to at least 80%. The way to achieve "
    "this is by adding \"dummy\" layers to the first meter(s) of the soilprofile(s) "
    "beneath the placement depth of the foundation element. A \"dummy\" layer"
    "is a layer at a different level but using the same soil parameters. ");
// The two halves go on consecutive rows and the sentence breaks at a different place in each
// language, so neither half can be used alone.
const TSL SCriteria100a = ReportTSL("Door de norm aanbevolen criteria voor rotatie en relatieve rotatie-eis (NEN ",
                                    "By the recommended criteria (NEN 9997-1+C2:2017 art. 2.4.9) for rotation ");
const TSL SCriteria100b = ReportTSL("9997-1+C2:2017 art. 2.4.9) : theta = beta = 1:100.",
                                    "and relative rotation are : theta = beta = 1:100.");
const TSL SCriteria300 = ReportTSL(
    "Door de norm aanbevolen criteria voor rotatie en relatieve rotatie-eis (NEN "
    "9997-1+C2:2017, art. 2.4.9) voor woningen en woongebouwen : theta = beta = 1:300. "
    "Voor overige typen bovenbouw gelden deze eisen eveneens tenzij er nadere "
    "eisen zijn gedefinieerd.",
    "The proposed criteria (NEN 9997-1+C2:2017, art. 2.4.9) for  rotation and"
    " relative rotation for houses are : theta = beta = 1:300. "
    "For other types of superstructures the same criteria are valid unless "
    "other specific criteria are defined. ");
const TSL SCalculatedRotation = ReportTSL("Berekende waarde maximaal optredende (relatieve) rotatie   = ",
                                          "Calculated value of maximum (relative) rotation   = ");
const TSL SNotAvailable = ReportTSL("niet beschikbaar", "not available");
// Opens a bracket that is closed by the format pattern in WriteSFRotations, after the second
// element number.
const TSL SFoundAtElement = ReportTSL("(tussen element ", "(found at element ");
const TSL SAnd = ReportTSL(" en ", " and ");
const TSL SMinimumRotation = ReportTSL("Ondergrens waarde (relatieve) rotatie vlgs NEN 9997-1+C2:2017,",
                                       "Minimum value for (relative) rotation, NEN 9997-1+C2:2017");
const TSL SAtMinimumDistance = ReportTSL("(bij minimale HOH-afstand)", "(at minimum Center to Center distance)");
const TSL SMaxCalculated =
    ReportTSL("Maximaal optredende (relatieve) rotatie = ", "Maximum (relative) rotation, calculated value = ");
const TSL SMaxRequired =
    ReportTSL("Maximaal toegestane (relatieve) rotatie = ", "Maximum (relative) rotation, required value = ");
// The standard values quoted in these notes, 0.01 and 1:300, are the ones WriteSFRotations
// compares the required rotation with. A change of one needs the other.
const TSL SCriterion100Note1 = ReportTSL("N.B.: Het hier gehanteerde criterium wijkt af van de door de norm",
                                         "Note: The user-defined criterium differs from the value (0.01) as proposed");
const TSL SCriterion100Note2 = ReportTSL("aanbevolen waarde voor theta en beta (= 0.01).", "      by the NEN.");
const TSL SCriterion300Note1 = ReportTSL("N.B.: Het hier gehanteerde criterium wijkt af van de door de norm ",
                                         "Note: The user-defined criterium differs from the value (1:300) as proposed ");
const TSL SCriterion300Note2 = ReportTSL("aanbevolen waarde voor theta en beta (= 1:300). ", "      by the NEN. ");
const TSL SRotationMet1B = ReportTSL("Er wordt voldaan aan de rotatie-eisen van grenstoestand STR/GEO.",
                                     "The rotation requirements of limit state STR/GEO are met, this is ok.");
const TSL SRotationNotMet1B =
    ReportTSL("Er wordt NIET voldaan aan de rotatie-eisen van grenstoestand STR/GEO.",
              "The rotation requirements of limit state STR/GEO are NOT met, this is NOT ok.");
const TSL SRotationMet2 = ReportTSL("Er wordt voldaan aan de rotatie-eisen van de Bruikbaarheidsgrenstoestand.",
                                    "The rotation requirements of the Serviceability Limit State are met, this is ok.");
const TSL SRotationNotMet2 =
    ReportTSL("Er wordt NIET voldaan aan de rotatie-eisen van de Bruikbaarheidsgrenstoestand.",
              "The rotation requirements of the Serviceability Limit State are NOT met, this is NOT ok.");
const TSL SRotationCentres =
    ReportTSL("NB: de optredende rotaties zijn berekend op basis van de zakkingen in de "
              "middelpunten van de funderingselementen!",
              "Note: the rotations are calculated based on the settlements at the center "
              "of each foundation element!");
const TSL SOneElement = ReportTSL("Bij 1 element is er geen sprake van rotatie zoals bedoeld in de norm.",
                                  "With only 1 element rotation as defined in the NEN is not an issue.");
// First row of a sentence that ends in SRotation-free wording on the next row, SRigidRotation2;
// the Dutch text even breaks inside a word.
const TSL SRigidRotation1 = ReportTSL(
    "Bij een stijve bovenbouw mag, volgens NEN 9997-1+C2:2017 art. 6.6.2 lid c, het zakkings",
    "As the superstructure was indicated to be rigid, settlement differences may be neglected, so rotations");
const TSL SRigidRotation2 =
    ReportTSL("verschil gelijk worden gesteld aan nul en is er dus geen sprake van rotaties!",
              "are not taken into consideration (NEN 9997-1+C2:2017 art. 6.6.2 part c)!");
const TSL SAverage = ReportTSL("De gemiddelde zetting bedraagt ", "The avarage settlement is ");
const TSL SMinimum = ReportTSL("De minimale zetting bedraagt ", "The minimum settlement is ");
const TSL SMaximum = ReportTSL("De maximale   zetting bedraagt ", "The maximum settlement is ");
const TSL SMeter = ReportTSL(" meter.", " meter.");
const TSL SSpread = ReportTSL(
    "De berekende zakkingen per element lopen echter zover uiteen (spreiding>50%) "
    "dat herbeschouwing van het ingevoerde probleem wordt aanbevolen. Het verwaar"
    "lozen van zettingsverschillen lijkt hier niet echt aanvaardbaar.",
    "The differences in the calculated settlement per elment are however larger "
    "than 50%. A review of the defined problem is therefor advised as the size of "
    "the differences seem too large to ignore this completely.");
const TSL SNoInteraction = ReportTSL(
    "Er wordt geen gebruik gemaakt van het interactie-model en er wordt dus "
    "een individuele vergelijking van diverse (typen) elementen verwacht. "
    "Hierbij speelt de rotatie dus geen rol.",
    "The interaction model is not used. Hence a comparisment at individual level of "
    "the different (types of) foundation elements is performed. Rotation is therefore "
    "not an issue.");
const TSL SDesignNoRotation = ReportTSL("Bij deze ontwerpoptie worden de rotaties NIET beoordeeld.",
                                        "When using this design option, rotations are not considered.");

const TSL SResultsForElement = ReportTSL("Resultaten voor element:", "Results for foundation element:");
// The limits of 0.2 and 200 m in the failure texts below are quoted wording; the writers here do
// not test a dimension against them but rely on the flag in the result record.
const TSL SOptimalDiameter = ReportTSL("De optimale diameter bedraagt : ", "The optimal diameter found is : ");
const TSL SNoDiameter = ReportTSL("Er kon binnen de gestelde grenzen (0.2 - 200 m) geen optimale diameter "
                                  "worden vastgesteld.",
                                  "Within the limits as set by the program (0.2 - 200 m), an optimal diameter "
                                  "could not be determined.");
const TSL SOptimalWidth = ReportTSL("De optimale breedte bedraagt : ", "The optimal width found is : ");
const TSL SOptimalLength = ReportTSL("De optimale lengte bedraagt : ", "The optimal length found is : ");
const TSL SNoDimensions = ReportTSL("Er kon binnen de gestelde grenzen (0.2 - 200 m) geen optimale afmetingen (B en L)"
                                    " voor de poer worden vastgesteld.",
                                    "Within the limits as set by the program (0.2 - 200 m), the optimal dimensions "
                                    " (Width and Length) could not be determined.");
const TSL SOptimalStrip =
    ReportTSL("  De optimale breedte van de strook bedraagt : ", "  The optimal width found is : ");
const TSL SNoStrip = ReportTSL("Er kon binnen de gestelde grenzen (0.2 - 200 m) geen optimale breedte van de strook "
                               "worden vastgesteld.",
                               "Within the limits as set by the program (0.2 - 200 m), the optimal width "
                               "could not be determined.");
const TSL SM = ReportTSL(" m.", " m.");
// General explanation, written once after the last element however many elements failed. The line
// for the single element is SNoDiameter, SNoDimensions or SNoStrip.
const TSL SOptimiseFailed = ReportTSL(
    "Bij het optimaliseren van de afmetingen van funderingselementen wordt elk element "
    "conform de normen berekent en getest. Alleen indien aan alle normeisen wordt "
    "voldaan kunnen optimale afmetingen worden bepaald. "
    "Het niet kunnen vaststellen van optimale afmetingen wordt veelal veroorzaakt door "
    "te zware belastingen en/of te slappe grond. "
    "De tussenresultatenfile (optie bij Calculation) kan meer inzicht geven "
    "in het falen van het optimaliseringsproces. ",
    "When optimizing the dimensions of the foundation elements, each element is being "
    "calculated and verified using the standards. Only when all requirements set by "
    "these standards are met, the optimal dimensions can be determined. "
    "Failure of the optimization process is in most cases caused by too heavy loading "
    "and/or soiltypes being too weak. "
    "The intermediate results file (see Calculation|Options) can provide more "
    "information about the failure of the process. ");
const TSL SMaxLoadEQU =
    ReportTSL("  De maximale verticale belasting in grenstoestand EQU/STR/GEO bedraagt : ",
              "  The maximum allowable vertical load in limit state EQU/STR/GEO is : ");
// SMaxLoadIn and SMaxLoadSLS are one sentence on two rows; the load follows the second row.
const TSL SMaxLoadIn = ReportTSL("  De maximale verticale belasting in ", "  The maximum allowable vertical load in ");
const TSL SMaxLoadSLS = ReportTSL("  de Bruikbaarheidsgrenstoestand 2 bedraagt : ",
                                  "  the Serviceability limit state is : ");
const TSL SKN = ReportTSL(" kN.", " kN.");
const TSL SNoMaxLoad = ReportTSL("  Er kon geen maximale verticale belasting worden vastgesteld.",
                                 "  The maximum allowable vertical load could not be determined.");
const TSL SLoadFailed = ReportTSL(
    "Bij het bepalen van de maximale verticale belasting wordt elk element "
    "conform de normen berekend en getest. Alleen indien aan alle normeisen wordt "
    "voldaan kan de verticale belasting worden bepaald. "
    "Het niet kunnen vaststellen van de maximale verticale belasting wordt veelal veroorzaakt door "
    "te kleine afmetingen van de elementen en/of te slappe grond. "
    "Een andere mogelijke oorzaak is een te grote horizontale belasting. ",
    "When determining the maximum allowable vertical load, each element is being "
    "calculated and verified using the standards. Only when all requirements set by "
    "these standards are met, the vertical load can be determined. "
    "Failure in determining the maximum allowable vertical load is mainly caused by "
    "the dimensions of the elements being too small and/or soiltypes being too weak. "
    "Another possible cause can be that the horizontal load is too large. ");
const TSL SIntermediate = ReportTSL("De tussenresultatenfile (optie bij Calculation) kan meer inzicht geven "
                                    "in het falen van het bepalingsproces. ",
                                    "The intermediate results file (see Calculation|Options) can provide more "
                                    "information about the failure of the process. ");
const TSL SLastIteration = ReportTSL("Resultaten bij de Laatste Iteratie", "Results at the Last Iteration");

// Formats with the configured decimal separator, so the numbers in the running text follow the
// user's setting rather than a fixed point.
std::string FormatText(const std::string& Pattern, std::initializer_list<TFormatArg> Args)
{
    return FormatSep(GetDecimalSeparator(), Pattern, Args);
}

// Turns a denominator such as 449.6 into the whole number 450 for printing. The range is cut to
// plus or minus 1e9 first, because llround has no defined result for a value that does not fit.
long long Rounded(double V)
{
    // Infinity and NaN would pass through clamp or llround without a usable number. Negative
    // infinity becomes -1e9; positive infinity and NaN, for which V < 0 is false, become 1e9.
    if (!std::isfinite(V)) return V < 0 ? -1000000000LL : 1000000000LL;
    return std::llround(std::clamp(V, -1e9, 1e9));
}

const TVerificationSFResults& SF(const TPLReportWriter& W)
{
    return W.Results.VerificationSFResults;
}

// The count comes from the dump, so it is limited before it drives a loop. Element numbers run
// from 1 up to and including this count, and the limit keeps them at kDumpMaxFoundations or below.
// A negative count gives 0 and thus tables with headers but no rows.
int ElementCount(const TPLReportWriter& W)
{
    return std::clamp(SF(W).FoundationCount, 0, kDumpMaxFoundations);
}

// Element numbers start at 1 while the position list starts at 0, hence the E - 1 below. The
// results and the list are separate data, so a result without a position, or a project without a
// list, gets an empty name instead of a read past the end.
std::string ElementName(const TPLReportWriter& W, int E)
{
    const TPLPositionSFList* list = W.Globals.ShallowFoundationPositions.get();
    if (!list || E < 1 || E > list->Count()) return {};
    return list->GetPosition(E - 1).GetName();
}

// E is the number counted from 1 and is used as the index unchanged. There is no range check, so
// callers have to stay within 1 to ElementCount.
const SFFoundationResultRec& Element(const TPLReportWriter& W, int E)
{
    return SF(W).Foundations[static_cast<std::size_t>(E)];
}

std::string Verdict(const TPLReportWriter& W, bool Passed)
{
    return W.Text(Passed ? SPassed : SFailed);
}

// A code outside 0 to 4 gives an empty cell, which keeps the row's column count intact.
std::string CaseText(const TPLReportWriter& W, int Code)
{
    return Code >= 0 && Code <= 4 ? W.Text(SCase[Code]) : std::string();
}

// The array reference fixes the number of header lines at three, so a table with another number of
// lines does not compile.
void Headers(TPLReportWriter& W, const TSL (&Lines)[3])
{
    for (const TSL& l : Lines)
        W.Header.push_back(W.Text(l));
}

// A check fails when the resistance falls short of the action by more than the tolerance; a
// shortfall of exactly the tolerance (100 against 100.001) passes whatever the binary rounding.
bool Fails(double Resistance, double Action, double Tolerance = 0.001)
{
    // The extra 1e-9 absorbs the rounding of the subtraction. With the default tolerance, 100
    // against 100.001 passes and 100 against 100.002 fails. The settlement table passes 0.0001
    // instead, since its values are metres rather than kilonewtons.
    return Resistance - Action < -Tolerance - 1e-9;
}

// Slot 16 holds the action Hd; slots 14 and 15 hold the undrained and the drained resistance. One
// shortfall is enough.
bool HorizontalFails(const SFFoundationResultRec& F)
{
    return Fails(F.Values[14], F.Values[16]) || Fails(F.Values[15], F.Values[16]);
}

const TSL SUnit = ReportTSL("Eenheid", "Unit");

// With strips in the plan, the force tables carry a unit column before cell At: a strip's
// forces are per metre of its length, those of the other elements whole.
void AddForceUnits(TPLReportWriter& W, std::size_t At, const std::vector<std::size_t>& Forces)
{
    // Without strips the headers and rows stay as they were written, units in the header included.
    if (!PlanHasStrips(W.Globals)) return;
    // One unit per element in element order. This matches W.Rows because the tables that call this
    // write exactly one row per element, also for an element without an undrained case. A table
    // that skipped an element would shift the units against the rows.
    std::vector<std::string> units;
    for (int e = 1; e <= ElementCount(W); ++e)
        units.push_back(ElementForceUnit(W.Globals, e));
    // Works on finished headers and rows, so this has to come after both have been filled.
    InsertUnitColumn(W.Header, W.Rows, At, Forces, W.Text(SUnit), units);
}

// One row per element with two checks: the bearing capacity, and squeeze where it applies. The
// single verdict at the end covers both.
void WriteUndrainedTable(TPLReportWriter& W)
{
    Headers(W, SUndrainedHeader);
    for (int e = 1; e <= ElementCount(W); ++e) {
        const SFFoundationResultRec& f = Element(W, e);
        const std::string name = ElementName(W, e);
        // Without an undrained case there is nothing to judge. The six tabs stand for the six
        // remaining cells, so the row still has the eight columns that the header and the unit
        // column count on.
        if (f.Code1 == 0) {
            W.Rows.push_back(Cells({name, CaseText(W, 0)}) + "\t\t\t\t\t\t");
            continue;
        }
        // The slots are not in the same order for the two pairs: 8 is the resistance and 9 the
        // action, but for squeeze 6 is the action and 7 the resistance. Swapping them would turn
        // the verdict round.
        const double vd = f.Values[9], rd = f.Values[8], vdSq = f.Values[6], rdSq = f.Values[7];
        // A squeeze resistance of zero or less marks squeeze as not applicable. The check is then
        // left out; otherwise an Rd;sq of 0 would fail against any real load.
        const bool squeeze = rdSq > 0.0;
        const std::string na = W.Text(SNA);
        // With Vd 250, Rd 300 and Rd;sq 0 the element passes. With the same Vd and Rd but Vd;sq
        // 220 against Rd;sq 200 it fails on squeeze alone.
        const bool failed = Fails(rd, vd) || (squeeze && Fails(rdSq, vdSq));
        // The three squeeze cells switch to the not-applicable text together, so a row shows
        // either the whole squeeze check or none of it.
        W.Rows.push_back(Cells({name, CaseText(W, f.Code1), Fixed(11, 2, vd), Fixed(11, 2, rd),
                                squeeze ? Fixed(11, 2, vdSq) : na, squeeze ? Fixed(11, 2, rdSq) : na,
                                squeeze ? Fixed(11, 2, f.Values[5]) : na, Verdict(W, !failed)}));
    }
    // Cells 3 to 6 are the two Vd and Rd pairs. The tension force in cell 7 is left out because
    // its header already gives it per metre.
    AddForceUnits(W, 3, {3, 4, 5, 6});
}

// As the undrained table, but the second check, punch, has no condition: both pairs are compared
// for each element and both have to hold.
void WriteDrainedTable(TPLReportWriter& W)
{
    Headers(W, SDrainedHeader);
    for (int e = 1; e <= ElementCount(W); ++e) {
        const SFFoundationResultRec& f = Element(W, e);
        // In this group the resistance comes first in each pair: 10 and 12 are Rd, 11 and 13 are
        // Vd. The row below prints them the other way round, the action before the resistance, to
        // match the header.
        const bool failed = Fails(f.Values[10], f.Values[11]) || Fails(f.Values[12], f.Values[13]);
        W.Rows.push_back(Cells({ElementName(W, e), CaseText(W, f.Code2), Fixed(11, 2, f.Values[11]),
                                Fixed(11, 2, f.Values[10]), Fixed(11, 2, f.Values[13]), Fixed(11, 2, f.Values[12]),
                                Verdict(W, !failed)}));
    }
    AddForceUnits(W, 3, {3, 4, 5, 6});
}

// Compares one horizontal load with two resistances and gives a verdict for each, unlike the
// vertical tables, which merge their checks into one.
void WriteHorizontalTable(TPLReportWriter& W)
{
    Headers(W, SHorizontalHeader);
    for (int e = 1; e <= ElementCount(W); ++e) {
        const SFFoundationResultRec& f = Element(W, e);
        // Case code 0 means that there is no undrained case, so the verdict cell shows the
        // not-applicable text. The drained verdict is given regardless.
        const std::string undrained = f.Code1 == 0 ? W.Text(SNA) : Verdict(W, !Fails(f.Values[14], f.Values[16]));
        W.Rows.push_back(Cells({ElementName(W, e), Fixed(9, 2, f.Values[16]), Fixed(9, 2, f.Values[14]),
                                Fixed(9, 2, f.Values[15]), undrained, Verdict(W, !Fails(f.Values[15], f.Values[16]))}));
    }
    // Cells 2 to 4 are Hd and the two resistances; the verdicts behind them move up one place when
    // the unit column goes in.
    AddForceUnits(W, 2, {2, 3, 4});
}

// The verdicts are taken from flags in the results; nothing is compared here, so the printed l',
// b' and Phi`d are information beside them.
void WriteStabilityTable(TPLReportWriter& W)
{
    Headers(W, SStabilityHeader);
    for (int e = 1; e <= ElementCount(W); ++e) {
        const SFFoundationResultRec& f = Element(W, e);
        // Flag2 is the tip-over check and Flag1 the total stability, so the flags are printed in
        // reverse numerical order to fit the header.
        W.Rows.push_back(Cells({ElementName(W, e), Fixed(9, 2, f.Values[1]), Fixed(9, 2, f.Values[2]),
                                Fixed(9, 2, f.Values[4]), Verdict(W, f.Flag2), Verdict(W, f.Flag1)}));
    }
}

// Serves both limit states: the flag picks the permitted settlement and the block of three slots,
// while headers and layout are shared.
void WriteSettlementTable(TPLReportWriter& W, bool Serviceability)
{
    Headers(W, SSettlementHeader);
    const double sreq = Serviceability ? SF(W).Summary.SreqSLS : SF(W).Summary.SreqSTRGEO;
    // Settlements are stored as s1, s1;gd and s2 in a row: slots 17 to 19 for STR/GEO and 20 to 22
    // for serviceability. GetSettlementSpread reads the same slots by their numbers, so a change
    // of the layout has to be made there too.
    const std::size_t base = Serviceability ? 20 : 17;
    for (int e = 1; e <= ElementCount(W); ++e) {
        const SFFoundationResultRec& f = Element(W, e);
        const double s1 = f.Values[base], s1gd = f.Values[base + 1], s2 = f.Values[base + 2];
        // With 0.050 m permitted, s1 0.030 and s2 0.015 pass at 20%, giving 0.045. With s1;gd
        // 0.040 the total is 0.055 and the 5% verdict fails, so one row can hold different
        // verdicts.
        W.Rows.push_back(Cells({ElementName(W, e), Fixed(6, 3, s1), Fixed(6, 3, s1gd), Fixed(6, 3, s2),
                                Verdict(W, !Fails(sreq, s1 + s2, 0.0001)), Verdict(W, !Fails(sreq, s1gd + s2, 0.0001))}));
    }
}

// Qualifies a failed verdict of the horizontal table. Nothing is written when no element fails, so
// the section can end up without rows.
void WriteHorizontalText(TPLReportWriter& W)
{
    bool anyFails = false;
    for (int e = 1; e <= ElementCount(W); ++e)
        anyFails = anyFails || HorizontalFails(Element(W, e));
    if (!anyFails) return;
    // The second part begins with its blank: one blank after the quoted verdict in both languages.
    W.Rows.push_back(W.Text(SHorizontalNote1) + "\"" + Trim(W.Text(SFailed)) + "\"" + W.Text(SHorizontalNote2));
}

// Two independent parts: advice when a stability check failed, and a note for each element whose
// width to length ratio makes its results invalid.
void WriteStabilityText(TPLReportWriter& W)
{
    bool anyFails = false;
    // Either flag of one element triggers both notes, since each note names the check it is about
    // and the reader can pick the one that applies.
    for (int e = 1; e <= ElementCount(W); ++e)
        anyFails = anyFails || !Element(W, e).Flag1 || !Element(W, e).Flag2;
    if (anyFails) {
        W.Rows.push_back(W.Text(SStabilityNote1));
        W.Rows.push_back(W.Text(SStabilityNote2));
    }
    W.Rows.push_back("");
    for (int e = 1; e <= ElementCount(W); ++e) {
        // FoundationFlags is indexed by element number from 1, like Foundations. A set flag gives
        // the element its own note, so several notes can follow one another.
        if (!SF(W).FoundationFlags[static_cast<std::size_t>(e)]) continue;
        const std::string name = ElementName(W, e);
        W.Rows.push_back(W.Text(SRatio1) + name);
        W.Rows.push_back("  ");
        W.Rows.push_back(W.Text(SRatio2));
        W.Rows.push_back(W.Text(SRatio3));
        W.Rows.push_back(W.Text(SRatio4) + name + W.Text(SRatio5));
        W.Rows.push_back(W.Text(SRatio6));
        W.Rows.push_back(W.Text(SRatio7));
        W.Rows.push_back(W.Text(SRatio8));
        W.Rows.push_back("  ");
    }
}

// The rotation lines of the settlement text of one limit state (the interaction model in use).
void WriteSFRotations(TPLReportWriter& W, bool Serviceability)
{
    const TVerificationSFResults& sf = SF(W);
    const VerificationSummaryRec& s = sf.Summary;
    // The calculated maximum rotation is the reciprocal of the one the dump holds; a dump without
    // a calculated rotation has none to print.
    const double reciprocal = Serviceability ? s.RotationSLS : s.RotationSTRGEO;
    // Zero, a negative value, infinity and NaN all count as no calculated rotation. This keeps the
    // divisions by reciprocal further down valid.
    const bool haveRotation = reciprocal > 0.0 && std::isfinite(reciprocal);
    // Unlike the calculated value this one is the rotation itself, not its reciprocal: 0.0025 is
    // printed as 1 / 400.
    const double minRotation = Serviceability ? sf.MinRotationSLS : sf.MinRotationSTRGEO;
    // The requirement is a whole-number denominator, so 300 means 1:300. A larger number is a
    // stricter demand.
    const int required = Serviceability ? s.RotationReqSLS : s.RotationReqSTRGEO;
    // The numbers of the two elements between which the rotation was found, in slots 3 and 4 for
    // STR/GEO and 5 and 6 for serviceability.
    const int first = sf.SFInts[Serviceability ? 5 : 3], second = sf.SFInts[Serviceability ? 6 : 4];
    if (Serviceability) {
        W.Rows.push_back(W.Text(SCriteria300));
    } else {
        W.Rows.push_back(W.Text(SCriteria100a));
        W.Rows.push_back(W.Text(SCriteria100b));
    }
    const std::string caption = W.Text(SCalculatedRotation);
    // Three cases: no rotation, one too small to print sensibly, which is shown as 1 / 1000000,
    // and the normal one, where a held value of 450 gives 1 / 450.
    if (!haveRotation)
        W.Rows.push_back(caption + W.Text(SNotAvailable));
    else if (1.0 / reciprocal <= 1e-10)
        W.Rows.push_back(caption + "1 / 1000000");
    else
        W.Rows.push_back(FormatText("%s%4d [--]", {caption + "1 / ", Rounded(reciprocal)}));
    // Zero marks an unknown element, so the line is dropped unless both numbers are there.
    if (first > 0 && second > 0)
        W.Rows.push_back(FormatText("%s%d%s%d)", {W.Text(SFoundAtElement), first, W.Text(SAnd), second}));
    W.Rows.push_back(W.Text(SMinimumRotation));
    // Catches zero as well, so the division in the other branch is never by zero.
    if (minRotation <= 1e-10)
        W.Rows.push_back(std::string(" art. 6.6.2, (c) = ") + "1 / 1000000");
    else
        W.Rows.push_back(FormatText("%s%4d [--]", {std::string(" art. 6.6.2, (c) = ") + "1 / ", Rounded(1.0 / minRotation)}));
    W.Rows.push_back(W.Text(SAtMinimumDistance));
    if (!haveRotation) return; // nothing to judge without a calculated rotation
    // These are denominators, so the smaller one is the larger rotation and governs. A calculated
    // 1 / 450 and a minimum of 0.0025, or 1 / 400, give 400. When the minimum is practically zero,
    // 1000000 takes its place in the comparison.
    double governing = minRotation <= 1e-10 ? std::min(reciprocal, 1000000.0) : std::min(1.0 / minRotation, reciprocal);
    if (governing >= 1e10)
        W.Rows.push_back(W.Text(SMaxCalculated) + "1 / 1000000");
    else
        W.Rows.push_back(FormatText("%s%4d [--]", {W.Text(SMaxCalculated) + "1 / ", Rounded(governing)}));
    if (required < 1e10) W.Rows.push_back(FormatText("%s%4d [--]", {W.Text(SMaxRequired) + "1 / ", required}));
    const double standard = Serviceability ? 1.0 / 300.0 : 0.01;
    // Compares rotations, not denominators, with a margin of 0.0001. For serviceability 300 gives
    // no note, 295 differs by about 0.00006 and gives none either, and 290 differs by about
    // 0.00011 and does. The test for 0 comes first to keep the division valid.
    if (required == 0 || std::abs(1.0 / required - standard) > 0.0001) {
        W.Rows.push_back(W.Text(Serviceability ? SCriterion300Note1 : SCriterion100Note1));
        W.Rows.push_back(W.Text(Serviceability ? SCriterion300Note2 : SCriterion100Note2));
    }
    // Met when the denominator that governs is at least the required one: 400 meets a requirement
    // of 300, while 250 does not, since 1 / 250 is the larger rotation.
    const bool met = !(required > governing);
    W.Rows.push_back(W.Text(Serviceability ? (met ? SRotationMet2 : SRotationNotMet2)
                                           : (met ? SRotationMet1B : SRotationNotMet1B)));
    W.Rows.push_back("");
    W.Rows.push_back(W.Text(SRotationCentres));
}

// The note, the stress increase and its advice come first for every calculation. What follows
// about rotation depends, in this order, on the sub calculation type, the number of elements, the
// rigidity of the superstructure and the interaction model.
void WriteSettlementText(TPLReportWriter& W, bool Serviceability)
{
    const TVerificationSFResults& sf = SF(W);
    // The options may be absent; the superstructure then counts as not rigid and the interaction
    // model as unused, which leads to the last text below when there are several elements.
    const TPLCalculationOptions* o = W.Globals.CalculationOptions.get();
    const bool rigid = o && o->SuperstructureRigidity == 1;
    const bool interaction = o && o->UseInteractionModel;
    const int count = ElementCount(W);
    W.Rows.push_back(W.Text(SSettlementNote));
    W.Rows.push_back("");
    // A whole percentage, in slot 1 for STR/GEO and slot 2 for serviceability.
    const int increase = sf.SFInts[Serviceability ? 2 : 1];
    W.Rows.push_back(W.Text(SIncrease) + FormatText("%3d%s", {increase, W.Text(SIncreaseUnit)}));
    // The advice is meant for a percentage from 1 to 79. Zero or less gives none, and from 80 on
    // the aim named in the advice is already reached.
    if (increase > 0 && increase < 80) {
        bool further = false;
        // The rows are numbered from 1 and their count is limited like that of the elements. One
        // row with a positive value in slot 3 or 4 is enough to suppress the advice for the whole
        // section.
        for (int r = 1; r <= std::clamp(sf.SFRowCount, 0, kDumpMaxFoundations); ++r) {
            const SFRowRec& row = sf.SFRows[static_cast<std::size_t>(r)];
            further = further || row.RowValues[3] > 0.0 || row.RowValues[4] > 0.0;
        }
        if (!further) W.Rows.push_back(W.Text(SDummyAdvice));
    }
    W.Rows.push_back("");
    // The design options end here; the rotation and spread texts below are for a complete
    // calculation.
    if (W.SubType() != stCompleteCalculation) {
        W.Rows.push_back(W.Text(SDesignNoRotation));
        return;
    }
    // Rotation needs at least two elements, a superstructure that is not rigid and the interaction
    // model. The branches after this one explain which of the three was not fulfilled.
    if (count > 1 && !rigid && interaction) {
        WriteSFRotations(W, Serviceability);
        return;
    }
    // Tested before the interaction model, so a single element gets its own explanation whether or
    // not the model is used.
    if (count <= 1) {
        W.Rows.push_back(W.Text(SOneElement));
    } else if (interaction) {
        // Reached with several elements and the interaction model, so the superstructure must be
        // rigid; otherwise WriteSFRotations would have taken over above.
        W.Rows.push_back(W.Text(SRigidRotation1));
        W.Rows.push_back(W.Text(SRigidRotation2));
        bool within = false;
        double average = 0.0, maximum = 0.0, minimum = 0.0;
        GetSettlementSpread(sf, Serviceability ? 2 : sf.Summary.SumCode2, count, within, average, maximum, minimum);
        W.Rows.push_back(FormatText("%s%6.3f%s", {W.Text(SAverage), average, W.Text(SMeter)}));
        W.Rows.push_back(FormatText("%s%6.3f%s", {W.Text(SMinimum), minimum, W.Text(SMeter)}));
        W.Rows.push_back(FormatText("%s%6.3f%s", {W.Text(SMaximum), maximum, W.Text(SMeter)}));
        // The settlement figures are printed in any case, but the warning about their spread is
        // kept to verification.
        if (!within && W.MainType() == ctVerification) W.Rows.push_back(W.Text(SSpread));
    } else {
        W.Rows.push_back(W.Text(SNoInteraction));
    }
}

// Gives each element a heading line, its result by shape and a blank row. The shape decides which
// dimensions are named, the flag whether there is a result at all.
void WriteDimensionDesignResults(TPLReportWriter& W)
{
    bool anyFailed = false;
    for (int e = 1; e <= ElementCount(W); ++e) {
        const FundRec& r = SF(W).FundResults[static_cast<std::size_t>(e)];
        W.Rows.push_back(W.Text(SResultsForElement) + "\t\t\t\t" + ElementName(W, e));
        // Collected over all elements, so that the long explanation is written once at the end and
        // not per element.
        anyFailed = anyFailed || !r.FundFlag;
        // Kind 0 has one dimension, a diameter; kind 1 has a width and a length; kind 2, a strip,
        // has a width alone. For another kind the element gets its heading and the blank row
        // without a result, though its flag still counts for the explanation.
        switch (r.FundKind) {
        case 0:
            W.Rows.push_back("\t" + (r.FundFlag ? W.Text(SOptimalDiameter) + Fixed(8, 2, r.FundKindValues[1]) + W.Text(SM)
                                                : W.Text(SNoDiameter)));
            break;
        case 1:
            if (r.FundFlag) {
                W.Rows.push_back("\t" + W.Text(SOptimalWidth) + Fixed(8, 2, r.FundKindValues[1]) + W.Text(SM));
                W.Rows.push_back("\t" + W.Text(SOptimalLength) + Fixed(8, 2, r.FundKindValues[2]) + W.Text(SM));
            } else {
                W.Rows.push_back("\t" + W.Text(SNoDimensions));
            }
            break;
        case 2:
            W.Rows.push_back("\t" + (r.FundFlag ? W.Text(SOptimalStrip) + Fixed(8, 2, r.FundKindValues[1]) + W.Text(SM)
                                                : W.Text(SNoStrip)));
            break;
        default:
            break;
        }
        W.Rows.push_back("");
    }
    if (anyFailed) W.Rows.push_back(W.Text(SOptimiseFailed));
}

// The loads are not in the element's own record: that record names a row of the shared load table,
// and the row holds the loads of both limit states.
void WriteLoadDesignResults(TPLReportWriter& W)
{
    const TVerificationSFResults& sf = SF(W);
    bool anyFailed = false;
    for (int e = 1; e <= ElementCount(W); ++e) {
        const FundRec& r = sf.FundResults[static_cast<std::size_t>(e)];
        W.Rows.push_back(W.Text(SResultsForElement) + "\t\t\t\t" + ElementName(W, e));
        const int row = r.FundInts[3];
        // The row number comes from the dump, so the flag alone is not enough: it must also lie
        // within the rows present. A number of 0 or one beyond the row count is reported as no
        // load determined.
        const bool determined = r.FundFlag && row >= 1 && row <= std::clamp(sf.SFRowCount, 0, kDumpMaxFoundations);
        if (determined) {
            const SFRowRec& l = sf.SFRows[static_cast<std::size_t>(row)];
            // Slot 1 is the load for EQU/STR/GEO and slot 2, two lines further on, the one for
            // serviceability.
            W.Rows.push_back(W.Text(SMaxLoadEQU) + Fixed(8, 2, l.RowValues[1]) + W.Text(SKN));
            W.Rows.push_back(W.Text(SMaxLoadIn));
            W.Rows.push_back(W.Text(SMaxLoadSLS) + Fixed(8, 2, l.RowValues[2]) + W.Text(SKN));
        } else {
            // Set here rather than from the flag, so that an element with an unusable row number
            // also brings up the explanation below.
            anyFailed = true;
            W.Rows.push_back(W.Text(SNoMaxLoad));
        }
        W.Rows.push_back("");
    }
    if (anyFailed) {
        W.Rows.push_back("");
        W.Rows.push_back(W.Text(SLoadFailed));
        W.Rows.push_back(W.Text(SIntermediate));
        W.Rows.push_back("");
    }
    W.Rows.push_back("");
    // A heading without content of its own; it closes the section whether or not an element
    // failed.
    W.Rows.push_back(W.Text(SLastIteration));
}

} // namespace

// Adds s1 and s2 per element and compares the extremes with the average of all elements. The four
// results are set on every path, so the caller's initial values do not matter.
void GetSettlementSpread(const TVerificationSFResults& SF, int Selector, int Count, bool& WithinSpread, double& Average,
                         double& Maximum, double& Minimum)
{
    // Start values beyond any real settlement in metres, so that the first element replaces both.
    Minimum = 100000000.0;
    Maximum = -100000000.0;
    double sum = 0.0;
    const int n = std::clamp(Count, 0, kDumpMaxFoundations);
    for (int e = 1; e <= n; ++e) {
        const SFFoundationResultRec& f = SF.Foundations[static_cast<std::size_t>(e)];
        // The first two slots are s1 and s2 of STR/GEO, the other two those of serviceability;
        // s1;gd, the slot between them, is left out. Any selector other than 1 gives
        // serviceability.
        const double s = Selector == 1 ? f.Values[17] + f.Values[19] : f.Values[20] + f.Values[22];
        sum += s;
        Minimum = std::min(Minimum, s);
        Maximum = std::max(Maximum, s);
    }
    // Guards the division when there are no elements.
    Average = n > 0 ? sum / n : 0.0;
    // Without elements the start values would otherwise be returned as settlements of plus and
    // minus 1e8 m.
    if (n == 0) Minimum = Maximum = 0.0;
    // Every settlement within 50 % of the average: 0.10, 0.10 and 0.16 m (average 0.12 m, so 0.06
    // to 0.18 m) are within the spread; 0.10, 0.10 and 0.25 m (0.075 to 0.225 m) are not.
    WithinSpread = n == 0 || (Average - Average / 2 <= Minimum + 1e-12 && Average + Average / 2 >= Maximum - 1e-12);
}

// Finds the writer by the section's identifier and runs it. True means that the identifier was
// recognised, not that rows were written, since WriteHorizontalText may add none. For an unknown
// identifier the buffers stay untouched, so the caller can offer it to another writer.
bool WriteShallowFoundationSection(TPLReportWriter& W, const std::string& Id)
{
    // Pairs an identifier with a plain function pointer. The lambdas in the table capture nothing
    // and so convert to one; the settlement writers need them to bind the limit state.
    struct Entry {
        const char* Id;
        void (*Write)(TPLReportWriter&);
    };
    // Built once, on the first call. A new section of this group needs an entry here, with the
    // same identifier that the report gives the section.
    static const Entry entries[] = {
        {"SFVerticalBearingCapUndrainedTableSection", WriteUndrainedTable},
        {"SFVerticalBearingCapDrainedTableSection", WriteDrainedTable},
        {"SFHorizontalBearingCapTableSection", WriteHorizontalTable},
        {"SFStabilityTableSection", WriteStabilityTable},
        {"SF1BCheckSettlementTableSection", [](TPLReportWriter& W) { WriteSettlementTable(W, false); }},
        {"SF2CheckSettlementTableSection", [](TPLReportWriter& W) { WriteSettlementTable(W, true); }},
        {"SFVerticalBearingCapUndrainedTextSection",
         [](TPLReportWriter& W) {
             for (const TSL& l : SUndrainedText)
                 W.Rows.push_back(W.Text(l));
         }},
        {"SFVerticalBearingCapDrainedTextSection", [](TPLReportWriter& W) { W.Rows.push_back(W.Text(SDrainedText)); }},
        {"SFHorizontalBearingCapTextSection", WriteHorizontalText},
        {"SFStabilityTextSection", WriteStabilityText},
        {"SF1BCheckSettlementTextSection", [](TPLReportWriter& W) { WriteSettlementText(W, false); }},
        {"SF2CheckSettlementTextSection", [](TPLReportWriter& W) { WriteSettlementText(W, true); }},
        {"SFDimensionDesignResultsSection", WriteDimensionDesignResults},
        {"SFLoadDesignResultsSection", WriteLoadDesignResults},
    };
    for (const Entry& e : entries)
        if (SameTextAscii(Id, e.Id)) {
            e.Write(W);
            return true;
        }
    return false;
}
