// The limit-state verification part of the results chapter: its sections and formats, and the
// texts of the three limit states for piles (the shallow-foundation tables and texts are in
// MPLReportShallowSections.cpp).
#include <algorithm>
#include <cmath>
#include <string>

#include "MKNumbers.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportDumpFile.h"
#include "MPLReportInputWriters.h"
#include "MPLReportResultSections.h"
#include "MPLReportTexts.h"
#include "MPLReportWriter.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLPosition.h"
#include "PLPositionList.h"

namespace {

// Each text holds its Dutch wording first and its English wording second, matching language slots
// 0 and 1. The pairs are picked at output time, so a change to one wording needs the same change
// in the other. Section titles go through SLText, row texts through the writer's Text.
const TSL SDimensionDesign = ReportTSL("Resultaten optimalisatie dimensies, model Shallow Foundations",
                                       "Results optimization dimensions, model Shallow Foundations");
const TSL SLoadDesign = ReportTSL("Resultaten maximalisatie verticale belasting, model Shallow Foundations",
                                  "Results maximization vertical loads, model Shallow Foundations");
const TSL SLimitState1A = ReportTSL("Toetsing Grenstoestand EQU", "Verification of Limit State EQU");
const TSL SLimitState1B = ReportTSL("Toetsing Grenstoestand STR/GEO", "Verification of Limit State STR/GEO");
const TSL SLimitState2 =
    ReportTSL("Verificatie Bruikbaarheidsgrenstoestand", "Verification of Serviceability Limit State");
// Not a heading by itself: for the two design options it is put before the limit-state title with
// a colon, giving for example "Results at the Last Iteration: Verification of Limit State EQU".
const TSL SLastIteration = ReportTSL("Resultaten bij de Laatste Iteratie", "Results at the Last Iteration");
const TSL SUndrained = ReportTSL("Verticale Draagkracht, Ongedraineerde Situatie",
                                 "Vertical Bearing Capacity, Undrained Situation");
const TSL SDrained =
    ReportTSL("Verticale Draagkracht, Gedraineerde Situatie", "Vertical Bearing Capacity, Drained Situation");
const TSL SHorizontal = ReportTSL("Horizontale Draagkracht", "Horizontal Bearing Capacity");
const TSL SStability = ReportTSL("Stabiliteit", "Stability");
const TSL SSettlement1B = ReportTSL("Zakkingscontrole Grenstoestand STR/GEO",
                                    "Verification of Settlement at Limit State STR/GEO");
const TSL SSettlement2 = ReportTSL("Zakkingscontrole van de Bruikbaarheidsgrenstoestand",
                                   "Verification of the Serviceability Limit State");

// Limit state EQU.
const TSL SRequired248 =
    ReportTSL("Eis volgens NEN 9997-1+C2:2017 art. 2.4.8: Ed <= Cd.", "Required by NEN 9997-1+C2:2017 art. 2.4.8: Ed <= Cd.");
const TSL SNonRigid = ReportTSL("Slappe constructie dus vergelijking per paal.",
                                "Non rigid superstructure, verify load per pile with bearing capacity per pile.");
const TSL SRigid = ReportTSL("Stijve constructie dus vergelijking totale belasting met totale draagkracht.",
                             "Rigid superstructure, verify total load on all piles with total bearing capacity");
const TSL SEquNotMet = ReportTSL("Er wordt NIET voldaan aan de eis van grenstoestand EQU.",
                                 "The requirements of limit state EQU are NOT met, limit state EQU is NOT ok.");
const TSL SEquMet = ReportTSL("Er wordt voldaan aan de eis van grenstoestand EQU.",
                              "The requirements of limit state EQU are met, limit state EQU is ok.");
// Printed for bearing piles only. Exactly one of the two statements below follows it: that there
// is no negative skin friction, or the range of its values per pile.
const TSL SNegativeNote = ReportTSL(
    "NB: Negatieve kleef maakt GEEN deel uit van de toetsing van Grenstoestand EQU. De "
    "eventuele invloed van negatieve kleef wordt verwerkt in de toetsing van de "
    "grenstoestanden STR/GEO en de Bruikbaarheidsgrenstoestand. De intermediate results "
    "bevatten het overzicht van de berekende waarden voor negatieve kleef.",
    "Note: Negative skin friction plays NO part in Limit State EQU. Its influence is "
    "incorporated in the tests for Limit State STR/GEO and the Serviceability limit state. "
    "The intermediate results provide a full overview of all values that are calculated "
    "for the negative skin friction.");
const TSL SNoNegative = ReportTSL("In dit project speelt negatieve kleef geen rol.",
                                  "For this project, negative skin friction does not occur at all.");
const TSL SNegativeFrom = ReportTSL("Ter indicatie: de negatieve kleef loopt qua waarden uiteen van ",
                                    "Purely indicative, the values for the negative skin friction vary from ");
const TSL STo = ReportTSL(" tot ", " to ");
const TSL SPerPile = ReportTSL(" per paal.", " per pile.");

// Limit states STR/GEO and serviceability.
const TSL SRequired249Rise = ReportTSL("Rijzingseis volgens NEN 9997-1+C2:2017 art. 2.4.9: Sd <= Sreq.",
                                       "Required by NEN 9997-1+C2:2017 art. 2.4.9: Sd <= Sreq.");
const TSL SRequired249Settle = ReportTSL("Zakkingseis volgens NEN 9997-1+C2:2017 art. 2.4.9: Sd <= Sreq.",
                                         "Required by NEN 9997-1+C2:2017 art. 2.4.9: Sd <= Sreq.");
// The figure 0.15 stands in this text and again in the comparison that decides whether the note is
// printed, so the two have to change together. The same holds for 0.05 in the next note.
const TSL SSreqNote15 = ReportTSL(
    "N.B.: De hier gehanteerde Sreq wijkt af van de door het programma aangehouden "
    "default waarde voor Sreq (= 0.15 m). De normen geven geen waarde voor Sreq.",
    "Note: The user-defined Sreq differs from the proposed value (0.15 m) as "
    "provided by NEN 9997-1+C2:2017. Less strict values should be reviewed carefully.");
const TSL SSreqNote05 = ReportTSL("N.B.: De hier gehanteerde Sreq wijkt af van de door de norm vastgestelde "
                                  "waarde voor Sreq (= 0.05 m). ",
                                  "Note: The user-defined Sreq differs from the imposed value (0.05 m) as "
                                  "provided by NEN 9997-1+C2:2017. ");
const TSL SHousesRise = ReportTSL("Voor woningen en woongebouwen geldt : Sreq = 0.05 m. Voor overige typen boven"
                                  "bouw geldt deze eis eveneens tenzij er een nadere rijzingseis is gedefinieerd. ",
                                  "For houses, the requirement is : Sreq = 0.05 m. For other types of super"
                                  "structures a different (well considered) requirement can be specified. ");
const TSL SHousesSettle = ReportTSL("Voor woningen en woongebouwen geldt : Sreq = 0.05 m. Voor overige typen boven"
                                    "bouw geldt deze eis eveneens tenzij er een nadere zakkingseis is gedefinieerd. ",
                                    "For houses, the requirement is : Sreq = 0.05 m. For other types of super"
                                    "structures a different (well considered) requirement can be specified. ");
// The verdicts for piles come in pairs of met and not met, for rise and for settlement, once for
// STR/GEO and once for serviceability. A writer picks one by its limit state, the model and the
// comparison of Sd with Sreq.
const TSL SRiseMet1B = ReportTSL("Er wordt voldaan aan de rijzingseis van grenstoestand STR/GEO.",
                                 "The rise requirements of limit state STR/GEO are met, this is ok.");
const TSL SRiseNotMet1B = ReportTSL("Er wordt NIET voldaan aan de rijzingseis van grenstoestand STR/GEO.",
                                    "The rise requirements of limit state STR/GEO are NOT met, this is NOT ok.");
const TSL SSettleMet1B = ReportTSL("Er wordt voldaan aan de zakkingseis van grenstoestand STR/GEO.",
                                   "The settlement requirements of limit state STR/GEO are met, this is ok.");
const TSL SSettleNotMet1B =
    ReportTSL("Er wordt NIET voldaan aan de zakkingseis van grenstoestand STR/GEO.",
              "The settlement requirements of limit state STR/GEO are NOT met, this is NOT ok.");
const TSL SRiseMet2 = ReportTSL("Er wordt voldaan aan de rijzingseis van de Bruikbaarheidsgerenstoestand.",
                                "The rise requirements of the Serviceability Limit State are met, this is ok.");
const TSL SRiseNotMet2 =
    ReportTSL("Er wordt NIET voldaan aan de rijzingseis van de Bruikbaarheidsgerenstoestand.",
              "The rise requirements of the Serviceability Limit State are NOT met, this is NOT ok.");
const TSL SSettleMet2 =
    ReportTSL("Er wordt voldaan aan de zakkingseis van de Bruikbaarheidsgerenstoestand.",
              "The settlement requirements of the Serviceability Limit State are met, this is ok.");
const TSL SSettleNotMet2 =
    ReportTSL("Er wordt NIET voldaan aan de zakkingseis van de Bruikbaarheidsgerenstoestand.",
              "The settlement requirements of the Serviceability Limit State are NOT met, this is NOT ok.");
// One sentence spread over two rows. The Dutch wording even breaks inside a word ("zakkings" /
// "verschil"), so the two texts must be written directly after each other and in this order.
const TSL SRigidRotation1 = ReportTSL(
    "Bij een stijve bovenbouw mag, volgens NEN 9997-1+C2:2017 art. 6.6.2 lid c, het zakkings",
    "As the superstructure was indicated to be rigid, settlement differences may be neglected, so rotations");
const TSL SRigidRotation2 =
    ReportTSL("verschil gelijk worden gesteld aan nul en is er dus geen sprake van rotaties!",
              "are not taken into consideration (NEN 9997-1+C2:2017 art. 6.6.2 part c)!");
const TSL SOnePile = ReportTSL("Bij 1 paal is er geen sprake van rotatie zoals bedoeld in NEN.",
                               "With only 1 pile, rotation as defined in the NEN is not an issue.");
// The recommended criteria differ by limit state: 1:100 goes with STR/GEO and 1:300, in the next
// text, with serviceability. WriteRotations repeats both figures as numbers for its deviation
// check.
const TSL SCriteria100 = ReportTSL("Door de norm aanbevolen criteria voor rotatie en relatieve rotatie-eis (NEN "
                                   "9997-1+C2:2017 art. 2.4.9) : theta = beta = 1:100.",
                                   "By the recommended criteria (NEN 9997-1+C2:2017 art. 2.4.9) for rotation "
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
const TSL SRotationCalculated =
    ReportTSL("Maximaal optredende (relatieve) rotatie = ", "Maximum (relative) rotation, calculated value = ");
const TSL SRotationRequired =
    ReportTSL("Maximaal toegestane (relatieve) rotatie = ", "Maximum (relative) rotation, required value = ");
const TSL SRotationBetween =
    ReportTSL("De maximale rotatie treedt op tussen paal ", "The maximum rotation is found between piles ");
const TSL SAnd = ReportTSL(" en ", " and ");
// This note also runs over two rows. The second English row starts with six spaces so that it
// lines up under the words after "Note: ".
const TSL SCriterion100Note1 = ReportTSL("N.B.: Het hier gehanteerde criterium wijkt af van de door de norm",
                                         "Note: The user-defined criterium differs from the value (0.01) as proposed");
const TSL SCriterion100Note2 =
    ReportTSL("aanbevolen waarde voor theta en beta (= 0.01).", "      by the NEN.");
const TSL SCriterion300Note1 = ReportTSL("N.B.: Het hier gehanteerde criterium wijkt af van de door de norm ",
                                         "Note: The user-defined criterium differs from the value (1:300) as proposed ");
const TSL SCriterion300Note2 =
    ReportTSL("aanbevolen waarde voor theta en beta (= 1:300). ", "      by the NEN. ");
const TSL SRotationMet1B = ReportTSL("Er wordt voldaan aan de rotatie-eisen van grenstoestand STR/GEO.",
                                     "The rotation requirements of limit state STR/GEO are met, this is ok.");
const TSL SRotationNotMet1B =
    ReportTSL("Er wordt NIET voldaan aan de rotatie-eisen van grenstoestand STR/GEO.",
              "The rotation requirements of limit state STR/GEO are NOT met, this is NOT ok.");
const TSL SRotationMet2 =
    ReportTSL("Er wordt voldaan aan de rotatie-eisen van de Bruikbaarheidsgrenstoestand.",
              "The rotation requirements of the Serviceability Limit State are met, this is ok.");
const TSL SRotationNotMet2 =
    ReportTSL("Er wordt NIET voldaan aan de rotatie-eisen van de Bruikbaarheidsgrenstoestand.",
              "The rotation requirements of the Serviceability Limit State are NOT met, this is NOT ok.");

constexpr double kAfter = kPositionAfterPrevious;

// Adds one table format to the report, with a column for each width given. The first column is
// left-justified and starts at position 4.0; the later ones are right-justified and are placed
// after their predecessor, so changing one width moves all columns to its right.
void DefineFormat(TPLReportDumpFile& R, const std::string& Id, std::initializer_list<double> Widths)
{
    TKReportFormat* f = R.AddFormat(Id);
    bool first = true;
    for (double w : Widths) {
        TPLReportDumpFile::AddProductColumn(*f, kJustifyCenter, first ? kJustifyLeft : kJustifyRight,
                                            first ? 4.0 : kAfter, w);
        first = false;
    }
}

// Returns the position list belonging to the current pile model, or null for another model or when
// that list is not there. The globals keep ownership, so the pointer is for reading and must not
// be deleted. FoundationModel itself has to be set, since it is used without a test.
const TPLPositionPilesList* PilePositions(const TPLGlobals& G)
{
    const TPLModel model = G.FoundationModel->GetModel();
    if (model == TPLModel::BearingPiles) return G.BearingPilePositions.get();
    if (model == TPLModel::TensionPiles) return G.TensionPilePositions.get();
    return nullptr;
}

// The name of 1-based pile position N ("" when there is none).
std::string PileName(const TPLGlobals& G, int N)
{
    const TPLPositionPilesList* list = PilePositions(G);
    // The results number piles from 1 while GetPosition counts from 0. In a list of 3, N = 3 reads
    // position 2, and N = 0 or N = 4 gives an empty name instead of a read outside the list.
    if (!list || N < 1 || N > list->Count()) return {};
    return list->GetPosition(N - 1).GetName();
}

// Formats with the process decimal separator, so that figures built from a pattern look the same
// as those made by Fixed.
std::string FormatText(const std::string& Pattern, std::initializer_list<TFormatArg> Args)
{
    return FormatSep(GetDecimalSeparator(), Pattern, Args);
}

// A reciprocal rotation as an integer text; a value beyond the integers prints as its limit.
long long RoundedReciprocal(double V)
{
    // Infinity and NaN have to be caught before rounding, because llround gives no usable result
    // for them. A rotation of zero has an infinite reciprocal and prints as 1000000000; NaN takes
    // the same positive limit, since NaN < 0 is false.
    if (!std::isfinite(V)) return V < 0 ? -1000000000LL : 1000000000LL;
    // Clamping comes first so that llround stays within its range: 249.6 becomes 250, and 3e12
    // becomes 1000000000.
    return std::llround(std::clamp(V, -1e9, 1e9));
}

// The rotation part of the STR/GEO (Serviceability false) and serviceability texts for piles.
void WriteRotations(TPLReportWriter& W, bool Serviceability, const TVerificationResults& V)
{
    const TPLGlobals& g = W.Globals;
    const VerificationSummaryRec& s = V.Summary;
    const TPLPositionPilesList* piles = PilePositions(g);
    // Rigidity is tested before the number of piles, so a rigid structure on one pile gets the
    // rigid explanation. Without calculation options the structure counts as not rigid here.
    if (g.CalculationOptions && g.CalculationOptions->SuperstructureRigidity == 1) {
        W.Rows.push_back(W.Text(SRigidRotation1));
        W.Rows.push_back(W.Text(SRigidRotation2));
        return;
    }
    // Rotation needs a settlement difference between two piles. A missing position list is treated
    // like a single pile, which also keeps the code below from running without a list.
    if (!piles || piles->Count() < 2) {
        W.Rows.push_back(W.Text(SOnePile));
        return;
    }
    // The calculated reciprocal is a floating-point number and the required one an integer. The
    // verdict at the end compares these values themselves, not the rounded figures that are
    // printed.
    const double calculated = Serviceability ? s.RotationSLS : s.RotationSTRGEO;
    const int required = Serviceability ? s.RotationReqSLS : s.RotationReqSTRGEO;
    W.Rows.push_back(W.Text(Serviceability ? SCriteria300 : SCriteria100));
    W.Rows.push_back("");
    if (Serviceability) {
        // The five tabs put the value in the fifth column. The %4d pads the number to four
        // characters, so 250 and 1000 end at the same place; the STR/GEO branch below prints the
        // number without padding.
        W.Rows.push_back(FormatText("%s %4d [--]", {W.Text(SRotationCalculated) + "\t\t\t\t\t" + "1 / ",
                                                   RoundedReciprocal(calculated)}));
        W.Rows.push_back(FormatText("%s %4d [--]", {W.Text(SRotationRequired) + "\t\t\t\t\t" + "1 / ", required}));
    } else {
        W.Rows.push_back(W.Text(SRotationCalculated) + "\t\t\t\t\t" + "1 / " +
                         std::to_string(RoundedReciprocal(calculated)) + " [--]");
        W.Rows.push_back(W.Text(SRotationRequired) + "\t\t\t\t\t" + "1 / " + std::to_string(required) + " [--]");
    }
    W.Rows.push_back("");
    // The governing pair is stored as pile numbers counted from 1, at indices 5 and 6 for STR/GEO
    // and at 7 and 8 for serviceability.
    const int first = V.GoverningIndices[Serviceability ? 7 : 5];
    const int second = V.GoverningIndices[Serviceability ? 8 : 6];
    // A first number of 0 means that no governing pair was recorded, and the row is then left out.
    // Only the first number is tested; a second one outside the list gives an empty name through
    // PileName.
    if (first > 0)
        W.Rows.push_back(W.Text(SRotationBetween) + " " + PileName(g, first) + " " + W.Text(SAnd) +
                         PileName(g, second));
    // A required reciprocal of 0 has no criterion to compare: the note is written.
    const double standard = Serviceability ? 1.0 / 300.0 : 0.01;
    // The deviation is measured on the rotation, not on its reciprocal. For STR/GEO a required 101
    // gives 0.00990, which is within 0.0001 of 0.01 and prints no note, while 102 gives 0.00980
    // and does.
    if (required == 0 || std::abs(1.0 / required - standard) > 0.0001) {
        W.Rows.push_back(W.Text(Serviceability ? SCriterion300Note1 : SCriterion100Note1));
        W.Rows.push_back(W.Text(Serviceability ? SCriterion300Note2 : SCriterion100Note2));
    }
    // With reciprocals the requirement is met when the calculated number is at least the required
    // one: 1/400 against a required 1/300 passes, and equal values pass too. Because the value is
    // not rounded, a calculated 299.6 prints as 300 and still fails against 300.
    const bool met = !(required > calculated);
    W.Rows.push_back(W.Text(Serviceability ? (met ? SRotationMet2 : SRotationNotMet2)
                                           : (met ? SRotationMet1B : SRotationNotMet1B)));
}

// Limits a settlement for printing only: 250 m is shown as 99.000. The verdicts use the uncapped
// value, so the cap can't turn a failure into a pass.
double CappedSd(double Sd)
{
    return Sd > 99.0 ? 99.0 : Sd;
}

// Sreq of the texts: for shallow foundations that of their own results (a shallow-foundation run
// fills no pile summary).
const VerificationSummaryRec& TextSummary(const TPLReportWriter& W)
{
    return W.Model() == TPLModel::ShallowFoundations ? W.Results.VerificationSFResults.Summary : W.Results.VerificationResults.Summary;
}

void WriteLimitState1AText(TPLReportWriter& W)
{
    const TPLModel model = W.Model();
    W.Rows.push_back(W.Text(SRequired248));
    // The requirement line is written for every model; everything after it is for the two pile
    // models.
    if (model == TPLModel::ShallowFoundations || (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles)) return;
    const TVerificationResults& v = W.Results.VerificationResults;
    // Code 1 selects the non-rigid wording here, whereas a SuperstructureRigidity of 1 selects the
    // rigid wording in WriteRotations. The two fields can't be used in place of each other.
    W.Rows.push_back(W.Text(v.RigidityCode == 1 ? SNonRigid : SRigid));
    W.Rows.push_back("");
    // The symbols follow the model, c for compression under bearing piles and t for tension under
    // tension piles. The two tabs come in as an argument and leave the first column empty, so the
    // figure lands in the second.
    W.Rows.push_back(FormatText(model == TPLModel::BearingPiles ? "Fc;d =%s%0.3f [kN]" : "Ft;d =%s%0.3f [kN]", {"\t\t", v.VerifReal2}));
    W.Rows.push_back(FormatText(model == TPLModel::BearingPiles ? "Rc;d =%s%0.3f [kN]" : "Rt;d =%s%0.3f [kN]", {"\t\t", v.VerifReal3}));
    W.Rows.push_back("");
    // Only a load strictly above the resistance fails, in line with Ed <= Cd: 500 kN against 500
    // kN is met. The unrounded values are compared, so two figures that print alike can still
    // fail.
    W.Rows.push_back(W.Text(v.VerifReal2 > v.VerifReal3 ? SEquNotMet : SEquMet));
    if (model != TPLModel::BearingPiles) return;
    W.Rows.push_back("");
    W.Rows.push_back(W.Text(SNegativeNote));
    // Element 4 is the upper end of the printed range and element 3 the lower. When the upper end
    // is zero to within 0.0001, the range is replaced by the statement that negative skin friction
    // plays no role.
    if (std::abs(v.NegSkinFriction[4]) <= 0.0001)
        W.Rows.push_back(W.Text(SNoNegative));
    else
        W.Rows.push_back(W.Text(SNegativeFrom) + FormatText("%0.0f [kN]", {v.NegSkinFriction[3]}) + W.Text(STo) +
                         FormatText("%0.0f [kN]", {v.NegSkinFriction[4]}) + W.Text(SPerPile));
}

// For shallow foundations only the requirement, its figure and a possible note are written,
// without a verdict. The pile models get the full text with Sd, Sreq and verdict, followed by the
// rotation part.
void WriteLimitState1BText(TPLReportWriter& W)
{
    const TPLModel model = W.Model();
    const VerificationSummaryRec& s = TextSummary(W);
    if (model == TPLModel::ShallowFoundations) {
        // The requirement's figure on a line of its own, as in the serviceability text.
        W.Rows.push_back(W.Text(SRequired249Settle));
        W.Rows.push_back(FormatText("Sreq = %5.3f [m] Sd = s1;d + s2;d", {s.SreqSTRGEO}));
        // The tolerance of 0.0001 keeps a rounding difference in the stored value from triggering
        // the note. A requirement of 0.1502 does trigger it, although it prints as 0.150.
        if (std::abs(s.SreqSTRGEO - 0.15) > 0.0001) W.Rows.push_back(W.Text(SSreqNote15));
        return;
    }
    if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles) return;
    W.Rows.push_back(W.Text(model == TPLModel::TensionPiles ? SRequired249Rise : SRequired249Settle));
    W.Rows.push_back("");
    W.Rows.push_back(FormatText("Sd   =%s%0.3f [m]", {"\t\t", CappedSd(s.SdSTRGEO)}));
    W.Rows.push_back(FormatText("Sreq =%s%0.3f [m]", {"\t\t", s.SreqSTRGEO}));
    W.Rows.push_back("");
    if (std::abs(s.SreqSTRGEO - 0.15) > 0.0001) W.Rows.push_back(W.Text(SSreqNote15));
    // This blank row does not depend on the note, so without the note two blank rows stand between
    // Sreq and the verdict.
    W.Rows.push_back("");
    // Compares the uncapped Sd, and equality passes: an Sd of 0.150 against an Sreq of 0.150 is
    // met. The result then selects the rise or the settlement wording by model.
    const bool met = !(s.SdSTRGEO > s.SreqSTRGEO);
    W.Rows.push_back(W.Text(model == TPLModel::TensionPiles ? (met ? SRiseMet1B : SRiseNotMet1B) : (met ? SSettleMet1B : SSettleNotMet1B)));
    W.Rows.push_back("");
    WriteRotations(W, false, W.Results.VerificationResults);
}

// Built like the STR/GEO text but with the serviceability values: the usual Sreq is 0.05 instead
// of 0.15, and a paragraph on houses follows the requirement. For shallow foundations it likewise
// stops before any verdict.
void WriteLimitState2Text(TPLReportWriter& W)
{
    const TPLModel model = W.Model();
    const VerificationSummaryRec& s = TextSummary(W);
    if (model == TPLModel::ShallowFoundations) {
        W.Rows.push_back(W.Text(SRequired249Settle));
        W.Rows.push_back(W.Text(SHousesSettle));
        W.Rows.push_back(FormatText("Seq = %5.3f   Sd = s1;d + s2;d", {s.SreqSLS}));
        if (std::abs(s.SreqSLS - 0.05) > 0.0001) W.Rows.push_back(W.Text(SSreqNote05));
        return;
    }
    if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles) return;
    W.Rows.push_back(W.Text(model == TPLModel::TensionPiles ? SRequired249Rise : SRequired249Settle));
    W.Rows.push_back(W.Text(model == TPLModel::TensionPiles ? SHousesRise : SHousesSettle));
    W.Rows.push_back("");
    W.Rows.push_back("Sd =\t\t" + Fixed(5, 3, CappedSd(s.SdSLS)) + " [m]");
    W.Rows.push_back("Sreq =\t\t" + Fixed(5, 3, s.SreqSLS) + " [m]");
    W.Rows.push_back("");
    // No blank row follows this note, unlike in the STR/GEO text, so the verdict comes directly
    // beneath it.
    if (std::abs(s.SreqSLS - 0.05) > 0.0001) W.Rows.push_back(W.Text(SSreqNote05));
    const bool met = !(s.SdSLS > s.SreqSLS);
    W.Rows.push_back(W.Text(model == TPLModel::TensionPiles ? (met ? SRiseMet2 : SRiseNotMet2) : (met ? SSettleMet2 : SSettleNotMet2)));
    W.Rows.push_back("");
    WriteRotations(W, true, W.Results.VerificationResults);
}

} // namespace

// Defines the table formats first and then adds the sections in the order in which they appear in
// the report. It only lays out the chapter; the rows of the three limit-state headings are filled
// later through WriteLimitStateSection, which finds them by the same Ids.
void AddLimitStateSections(TPLReportDumpFile& R)
{
    const TPLGlobals& g = R.GetGlobals();
    const TPLModel model = g.FoundationModel->GetModel();
    const int main = g.MainCalculationType, sub = g.SubCalculationType;
    const int lang = GetOutputLanguage();
    // Titles are looked up here, in the output language at the moment the sections are added.
    auto T = [lang](const TSL& t) { return SLText(t, lang); };
    if (model == TPLModel::ShallowFoundations && PlanHasStrips(g)) {
        // A unit column (a strip's forces are per metre) in the width of the tables without it.
        DefineFormat(R, "SF1VerificationUndrainedTableFormat", {30, 15, 14, 15, 15, 15, 15, 15, 22});
        DefineFormat(R, "SF1VerificationDrainedTableFormat", {30, 16, 14, 18, 18, 18, 18, 24});
        DefineFormat(R, "SF2VerificationForcesTableFormat", {30, 14, 20, 20, 20, 23, 23});
        DefineFormat(R, "SF2VerificationGeneralTableFormat", {30, 24, 24, 24, 24, 24});
    } else if (model == TPLModel::BearingPiles || model == TPLModel::ShallowFoundations) {
        DefineFormat(R, "SF1VerificationUndrainedTableFormat", {30, 17, 17, 17, 17, 17, 17, 24});
        DefineFormat(R, "SF1VerificationDrainedTableFormat", {30, 18, 18, 18, 24, 24, 24});
        DefineFormat(R, "SF2VerificationGeneralTableFormat", {30, 24, 24, 24, 24, 24});
    }
    // The title of the optimisation results comes before the limit states and depends on the sub
    // type: 5 for dimensions, 6 for vertical loads. Other sub types get no such section.
    if (model == TPLModel::ShallowFoundations && main == 0) {
        if (sub == 5)
            R.AddSection(2, "SFDimensionDesignResultsSection", "ParameterTextFormat", kSectionTextLines,
                         T(SDimensionDesign));
        else if (sub == 6)
            R.AddSection(2, "SFLoadDesignResultsSection", "ParameterTextFormat", kSectionTextLines, T(SLoadDesign));
    }
    // The level-2 heading of each limit state: for piles always, for shallow foundations in a
    // verification, and after the last iteration of the two design options.
    auto heading = [&](const char* Id, const TSL& Title) {
        if (model == TPLModel::BearingPiles || model == TPLModel::TensionPiles || (model == TPLModel::ShallowFoundations && main == 1))
            R.AddSection(2, Id, "ParameterTextFormat", kSectionTextLines, T(Title));
        else if (model == TPLModel::ShallowFoundations && (sub == 5 || sub == 6))
            R.AddSection(2, Id, "ParameterTextFormat", kSectionTextLines, T(SLastIteration) + ": " + T(Title));
    };
    // Adds a table at level 3 and directly after it a text section at level 4 without format or
    // title. Adding them together keeps each text beneath its own table.
    auto sub3 = [&](const char* Table, const char* Format, const TSL& Title, const char* Text) {
        R.AddTableSection(3, Table, Format, T(Title));
        R.AddSection(4, Text, "", kSectionTextLines, "");
    };
    heading("VerificationOfLimitState1ASection", SLimitState1A);
    if (model == TPLModel::ShallowFoundations) {
        sub3("SFVerticalBearingCapUndrainedTableSection", "SF1VerificationUndrainedTableFormat", SUndrained,
             "SFVerticalBearingCapUndrainedTextSection");
        sub3("SFVerticalBearingCapDrainedTableSection", "SF1VerificationDrainedTableFormat", SDrained,
             "SFVerticalBearingCapDrainedTextSection");
        // The forces format exists only when the plan has strips, so this choice must use the same
        // test as the definitions above. Otherwise the table would name a format that was not
        // defined.
        sub3("SFHorizontalBearingCapTableSection",
             PlanHasStrips(g) ? "SF2VerificationForcesTableFormat" : "SF2VerificationGeneralTableFormat", SHorizontal,
             "SFHorizontalBearingCapTextSection");
        sub3("SFStabilityTableSection", "SF2VerificationGeneralTableFormat", SStability, "SFStabilityTextSection");
    }
    heading("VerificationOfLimitState1BSection", SLimitState1B);
    if (model == TPLModel::ShallowFoundations)
        sub3("SF1BCheckSettlementTableSection", "SF2VerificationGeneralTableFormat", SSettlement1B,
             "SF1BCheckSettlementTextSection");
    heading("VerificationOfLimitState2Section", SLimitState2);
    if (model == TPLModel::ShallowFoundations)
        sub3("SF2CheckSettlementTableSection", "SF2VerificationGeneralTableFormat", SSettlement2,
             "SF2CheckSettlementTextSection");
    // Called for every model, after the last limit state, so its sections close this part of the
    // chapter.
    AddAdditionalInformationSections(R);
}

// Fills the rows of the section named by Id and returns true, or leaves the writer untouched and
// returns false when the Id is not one of the three limit-state headings. The Ids must stay equal
// to those passed to heading in AddLimitStateSections; a renamed section would no longer be
// recognised here.
bool WriteLimitStateSection(TPLReportWriter& W, const std::string& Id)
{
    if (SameTextAscii(Id, "VerificationOfLimitState1ASection")) {
        WriteLimitState1AText(W);
        return true;
    }
    if (SameTextAscii(Id, "VerificationOfLimitState1BSection")) {
        WriteLimitState1BText(W);
        return true;
    }
    if (SameTextAscii(Id, "VerificationOfLimitState2Section")) {
        WriteLimitState2Text(W);
        return true;
    }
    return false;
}
