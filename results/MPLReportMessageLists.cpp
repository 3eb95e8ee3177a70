// The errors-and-warnings and remarks lists of the calculation report.
#include "MPLReportMessageLists.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MPKCalculationWarnings.h"
#include "MPLDumpFile.h"
#include "MPLReportMessageTexts.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLStrings.h"
#include "PLTypeTPList.h"

namespace {

// Slack of 0.1 mm for comparing levels, so that rounding in stored levels neither raises nor hides
// a warning.
constexpr double kLevelTolerance = 1e-4;     // [m]
constexpr double kUnitWeightTolerance = 1e-5; // [kN/m3]
constexpr double kSFTolerance = 0.001;        // [m] eccentricities and sides of shallow foundations
constexpr double kEnlargedBaseMargin = 0.02;  // [m]
// Turns a circumference into the area of the circle it encloses: area = circumference squared / (4
// pi).
constexpr double kFourPi = 12.566370614359172;
constexpr int kPileTypeAuger = 11;


// For callers that have a language but no report source, such as AddFootNoteLines; Tx gives the
// same result with the language of the source.
std::string LanguageText(const TSL& Text, int Language)
{
    return WithDecimalSeparator(SLText(Text, Language), GetDecimalSeparator());
}

std::string Tx(const TPLReportSource& S, const TSL& Text)
{
    return WithDecimalSeparator(SLText(Text, S.Language), GetDecimalSeparator());
}

bool IsVerification(const TPLGlobals& G)
{
    return G.MainCalculationType == ctVerification;
}

// A profile without layers counts as having its surface at 0.0, so that callers need no check of
// their own before comparing levels.
double SurfaceLevel(const TPLGeometry1D& P)
{
    return P.GetLayerCount() > 0 ? P.GetTopLevel(0) : 0.0;
}

// The types the warnings of a pile model look at: the verification type, or the selected types.
std::vector<const TPLBearingPileType*> CheckedTypes(const TPLGlobals& G, TPLModel Model, bool Verification)
{
    std::vector<const TPLBearingPileType*> types;
    const TPLCalcControlBPandTP& c = *G.CalcControl;
    if (Verification) {
        // Without a chosen type the list stays empty, and the loops of the callers then add
        // nothing.
        if (const TPLBearingPileType* t = Model == TPLModel::BearingPiles ? c.GetBearingPileType() : c.GetTensionPileType())
            types.push_back(t);
        return types;
    }
    // The cast gives both branches a common base pointer type; the two selected lists are of
    // different classes.
    const TPLTypeListBase* list =
        Model == TPLModel::BearingPiles ? static_cast<const TPLTypeListBase*>(c.SelectedBearingPileTypes.get())
                   : c.SelectedTensionPileTypes.get();
    // The order of the selection is kept, because AddPileTypeWarnings and AddTensionPileWarnings
    // use the index in this list plus one as the position of the type's footnotes.
    for (int i = 0; list && i < list->Count(); ++i)
        types.push_back(&list->GetType(i));
    return types;
}

// The larger side of a pile base more than 1.5 times the smaller one.
bool SidesOutOfRatio(double A, double B)
{
    // The comparison is strict: sides of 1.0 and 1.5 pass, while 0.30 by 0.50 is reported because
    // 0.45 < 0.50. Swapping the sides changes nothing.
    return std::min(A, B) * 1.5 < std::max(A, B);
}

bool BaseSidesOutOfRatio(const TPLBearingPileType& T)
{
    switch (T.Shape) {
    case psRect:
        return SidesOutOfRatio(T.RectWidth, T.RectLength);
    case psRectEnl:
        // With an enlarged base, either the base or the shaft being out of ratio is enough.
        return SidesOutOfRatio(T.RectEnlBaseWidth, T.RectEnlBaseLength) ||
               SidesOutOfRatio(T.RectEnlShaftWidth, T.RectEnlShaftLength);
    case psSection:
        return SidesOutOfRatio(T.SectionWidth, T.SectionLength);
    case psHShaped:
        return SidesOutOfRatio(T.HShapedHeight, T.HShapedWidth);
    default:
        return false;
    }
}

// An enlarged base more than 2 cm larger than the shaft, for the pile types whose execution
// factor in sand makes it count.
bool HasEnlargedBase(const TPLBearingPileType& T)
{
    // This first switch is only a gate: a type outside these codes never counts as having an
    // enlarged base, whatever its dimensions.
    switch (T.GetSandExecutionPileType()) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 10:
        break;
    default:
        return false;
    }
    // The margin applies to the full difference in diameter or side, not to the overhang on each
    // side: a 0.40 m base on a 0.35 m shaft differs by 0.05 m and counts. Shapes without a
    // separate base fall to the default.
    switch (T.Shape) {
    case psRoundEnl:
        return T.RoundEnlBaseDiameter - T.RoundEnlPileDiameter > kEnlargedBaseMargin;
    case psRectEnl:
        return T.RectEnlBaseWidth - T.RectEnlShaftWidth > kEnlargedBaseMargin ||
               T.RectEnlBaseLength - T.RectEnlShaftLength > kEnlargedBaseMargin;
    case psLostTip:
        return T.LostTipBaseDiameter - T.LostTipPileDiameter > kEnlargedBaseMargin;
    case psDrivenBase:
        return T.DrivenBaseBaseDiameter - T.DrivenBasePileDiameter > kEnlargedBaseMargin;
    default:
        return false;
    }
}

// Dereferences the results without a check, so callers call it only when there are results. The
// variation is stored as a fraction and printed as a percentage: 0.125 becomes 12.50.
void AddVariationLines(const TPLReportSource& S, std::vector<std::string>& Lines)
{
    const TPLDumpFile& R = *S.Results;
    const std::string value = ReportFixed(100.0 * R.CPTTestLevelVariation, 5, 2);
    Lines.push_back(" ");
    if (R.CPTTestLevelVariationOk) {
        Lines.push_back(Tx(S, SRMVariationOk1) + value + Tx(S, SRMVariationOk2));
    } else {
        Lines.push_back(Tx(S, SRMVariationNotOk1) + value + Tx(S, SRMVariationNotOk2));
        Lines.push_back(Tx(S, SRMVariationNotOk3));
        Lines.push_back(Tx(S, SRMVariationNotOk4));
    }
}

// The average distance from each CPT of the run (the selected profiles' CPTs, at their
// profiles' places) to its nearest other CPT [m]; none with fewer than two CPTs.
std::optional<double> MeasuredCPTDistance(const TPLGlobals& G)
{
    const TPLGeometry1DWithCPTList* list = G.CalcControl ? G.CalcControl->SelectedProfiles.get() : nullptr;
    std::vector<std::pair<double, double>> at;
    // An item counts only when it has both a CPT and a profile, since the place is read from the
    // profile. A missing control or list leaves no points and so gives no distance.
    for (int i = 0; list && i < list->Count(); ++i)
        if (const TPLGeometry1DWithCPT* item = list->GetItem(i); item && item->CPT && item->Profile)
            at.emplace_back(item->Profile->X, item->Profile->Y);
    // A single CPT has no neighbour; without this return its nearest distance would stay at the
    // 1e300 start value and end up in the report.
    if (at.size() < 2) return std::nullopt;
    double sum = 0.0;
    // Each CPT adds the distance to its own nearest neighbour, so a close pair counts twice. For
    // CPTs on a line at 0, 10 and 30 m the nearest distances are 10, 10 and 20, which average to
    // 13.33 m.
    for (std::size_t a = 0; a < at.size(); ++a) {
        double nearest = 1e300;
        // The indices are compared, not the coordinates, so two CPTs at the same place count as
        // neighbours at distance 0.
        for (std::size_t b = 0; b < at.size(); ++b)
            if (a != b) nearest = std::min(nearest, std::hypot(at[a].first - at[b].first, at[a].second - at[b].second));
        sum += nearest;
    }
    return sum / static_cast<double>(at.size());
}

// The CPT distance lines of a verification; the Almere line only for bearing piles. The
// distance the check allows is followed by the distance the plan has, so that the reader can
// compare the two.
void AddCPTDistanceLines(const TPLReportSource& S, const TPLReportMessages& M, bool AlmereLine,
                         std::vector<std::string>& Lines)
{
    const TPLCalculationOptions& o = *S.Globals.CalculationOptions;
    const bool almere = o.UseAlmereRules && o.UseExtraAlmereRules;
    const int d = CPTDistanceClass(S.Results->CPTTestLevelValue1, S.Results->CPTTestLevelValue2, o.UseAlmereRules,
                                   o.UseExtraAlmereRules);
    // Class 0 means that the capacities vary too much for any distance to be allowed, so not even
    // the measured distance is printed.
    if (d <= 0) return;
    Lines.push_back(" ");
    Lines.push_back(Tx(S, SRMCPTDistance1) + IntToStr(d) + Tx(S, SRMCPTDistance2));
    // Besides the flag of the caller and both Almere options, this needs class 10, the one
    // CPTDistanceClass gives when only the extra Almere rule still allows a distance.
    if (AlmereLine && almere && d == 10) Lines.push_back(Tx(S, SRMExtraAlmereDistance));
    if (const std::optional<double> measured = MeasuredCPTDistance(S.Globals))
        Lines.push_back(Tx(S, SRMMeasuredCPTDistance1) + ReportFixed(*measured, 8, 2) + Tx(S, SRMCPTDistance2));
    // Relies on HasCalculationWarnings being up to date: the warnings of the pile model must be
    // collected before its remarks, or this line could claim that the requirements are met while
    // the warnings list says otherwise.
    if (!M.HasCalculationWarnings) Lines.push_back(Tx(S, SRMRequirementsMet));
}

// Replaces the element placeholder of a placement-depth text by Names, or drops it (and the
// blank after it) when no element is known.
std::string WithElementName(const std::string& Text, const std::string& Names)
{
    if (!Names.empty()) return FormatPoint(Text, {Names});
    std::string out = Text;
    // Removes three characters, the placeholder and its blank, so that no double blank stays
    // behind. A text without that sequence is returned unchanged.
    const std::size_t at = out.find("%s ");
    if (at != std::string::npos) out.erase(at, 3);
    return out;
}

// The names of the shallow-foundation elements whose placement depth fails a rule, as far as
// the input tells (the kernel's flag names no element).
std::string ElementsFailing(const TPLGlobals& G, bool TooDeep)
{
    std::string names;
    const TPLPositionSFList& list = *G.ShallowFoundationPositions;
    for (int i = 0; i < list.Count(); ++i) {
        const TPLPosition& p = list.GetPosition(i);
        const TPLBearingPileType* t = p.GetFoundationType();
        const TPLGeometry1DWithCPT* item = p.GetProfile();
        // An element without a type or profile can't be tested here and is left out of the names,
        // even though the kernel's flag may be about it.
        if (!t || !item || !item->Profile) continue;
        const TPLGeometry1D& prof = *item->Profile;
        const double surface = SurfaceLevel(prof);
        // A strip is judged by its width alone; other shapes use the smaller side.
        const double width = t->FoundationShape == fsStrip ? t->GetFoundationWidth()
                                                           : std::min(t->GetFoundationWidth(), t->GetFoundationLength());
        // Levels are positive upwards, so deeper means a smaller value. With the surface at 1.00
        // and a width of 0.80, a placement depth below 1.00 - 4.00 = -3.00 is too deep, and one
        // above 1.00 - 0.60 = 0.40 is too shallow.
        const bool fails = TooDeep ? prof.PlacementDepth < surface - 5.0 * width : prof.PlacementDepth > surface - 0.6;
        if (!fails) continue;
        if (!names.empty()) names += ", ";
        names += p.GetName();
    }
    return names;
}

} // namespace

// Picks the largest CPT distance that the spread of the capacities allows, or 0 if none. Each
// limit belongs to the wider distance: with a mean of 1000, a difference of 300 still gives the
// largest class, 350 gives 20 and 500 gives 15. Above that only both Almere flags together give
// 10. Multiplying the mean instead of dividing by it keeps a zero mean from causing a division by
// zero.
int CPTDistanceClass(double Delta, double Mean, bool AlmereRules, bool ExtraAlmereRule)
{
    if (Delta <= 0.3 * Mean) return kCPTPlanLargestDistance;
    if (Delta <= 0.4 * Mean) return 20;
    if (Delta <= 0.5 * Mean) return 15;
    return AlmereRules && ExtraAlmereRule ? 10 : 0;
}

// Adds the footnotes of one pile type and returns how many lines that took; callers use the count
// to decide whether a heading they have already written may stay. Position counts from 1, in the
// order of the checked types.
int AddFootNoteLines(const TPLDumpFile& Results, int Position, bool FootNoteC, bool InvalidityNote, int Language,
                     std::vector<std::string>& Lines)
{
    const TPLFootNoteWarnings& notes = Results.FootNoteWarnings;
    // The stored count is capped at the real number of items, so a count that is too high can't
    // lead to reading past the end. A position outside 1..count adds nothing.
    const int count = std::min<int>(notes.Count, static_cast<int>(notes.Items.size()));
    if (Position < 1 || Position > count) return 0;
    const TFootNoteRec& e = notes.Items[static_cast<std::size_t>(Position - 1)];
    const std::size_t before = Lines.size();
    // The caller has to ask for this note: the tension pile warnings do, the bearing pile type
    // warnings don't. The D note below depends on the results alone.
    if (FootNoteC && e.WarningFootNoteCTable7c) {
        Lines.push_back(LanguageText(SRMFootNoteC, Language));
        if (InvalidityNote) Lines.push_back(LanguageText(SRMFootNoteCInvalid, Language));
    }
    if (e.WarningFootNoteDTable7c) {
        // The diameter with the report's decimal separator, as every number of the report.
        Lines.push_back(LanguageText(SRMFootNoteD1, Language) +
                        FloatToStrF(e.MaxDiameterAllowed, ffFixed, 5, 3, GetDecimalSeparator()) +
                        LanguageText(SRMFootNoteD2, Language));
        if (InvalidityNote) Lines.push_back(LanguageText(SRMFootNoteDInvalid, Language));
    }
    return static_cast<int>(Lines.size() - before);
}

// Adds one line for each factor the user has overruled, limited to the factors that play a part in
// the current model. A flag that is set but belongs to another model is therefore not reported.
void AddUserDefinedFactorWarnings(const TPLReportSource& S, TPLReportMessages& M)
{
    const TPLCalculationOptions& o = *S.Globals.CalculationOptions;
    auto add = [&](bool On, const TSL& Label) {
        if (On) M.ErrorsAndWarnings.push_back(Tx(S, Label) + Tx(S, SRMUserDefinedTail));
    };
    switch (ModelOf(S.Globals)) {
    case TPLModel::BearingPiles:
        add(o.IsXi3Overruled, SRMFactorXi3);
        add(o.IsXi4Overruled, SRMFactorXi4);
        add(o.IsGammaBOverruled, SRMFactorGammaB);
        add(o.IsGammaSOverruled, SRMFactorGammaS);
        add(o.IsGammaFnkOverruled, SRMFactorGammaFnk);
        // This text is a complete sentence of its own, so it goes in without the shared tail that
        // the add helper appends.
        if (o.IsAreaOverruled) M.ErrorsAndWarnings.push_back(Tx(S, SRMPileGroupArea));
        add(o.IsEeaGemOverruled, SRMFactorEeaGem);
        add(o.IsQbMaxOverruled, SRMFactorQbMax);
        add(o.IsQczaLowOverruled, SRMFactorQczaLow);
        add(o.IsQczaHighOverruled, SRMFactorQczaHigh);
        break;
    case TPLModel::TensionPiles:
        add(o.IsXi3Overruled, SRMFactorXi3);
        add(o.IsXi4Overruled, SRMFactorXi4);
        add(o.IsGammaStOverruled, SRMFactorGammaSt);
        add(o.IsGammaVarOverruled, SRMFactorGammaVar);
        add(o.IsGammaGammaTPOverruled, SRMFactorGammaGamma);
        add(o.IsEeaGemOverruled, SRMFactorEeaGem);
        break;
    case TPLModel::ShallowFoundations:
        add(o.IsGammaGammaULSOverruled, SRMFactorGammaGULS);
        add(o.IsGammaCohOverruled, SRMFactorGammaCoh);
        add(o.IsGammaPhiOverruled, SRMFactorGammaPhi);
        add(o.IsGammaFundrOverruled, SRMFactorGammaFundr);
        add(o.IsGammaGammaSLSOverruled, SRMFactorGammaGSLS);
        add(o.IsGammaCcOverruled, SRMFactorGammaCc);
        add(o.IsGammaCaOverruled, SRMFactorGammaCa);
        break;
    default:
        break;
    }
}

// Translates the bits of CPTPlanWarnings into lines. Bits can be combined: 33 is 32 + 1 and gives
// the heading, the line on coinciding CPTs and the block on differing capacities. Zero or a
// negative value adds nothing.
void AddCPTRequirementLines(const TPLReportSource& S, TPLReportMessages& M)
{
    if (!S.Results) return;
    const std::int32_t w = S.Results->CalculationWarnings.CPTPlanWarnings;
    if (w <= 0) return;
    std::vector<std::string>& out = M.ErrorsAndWarnings;
    // Set for every positive value, also for the limited test alone, and read later by
    // AddCPTDistanceLines. It is only raised here; the callers clear it first.
    M.HasCalculationWarnings = true;
    // The limited test alone is a warning, not a failed requirement: no heading, no closing line.
    const bool onlyLimitedTest = w == 16;
    if (!onlyLimitedTest) out.push_back(Tx(S, SRMCPTRequirementsHeading));
    if (w & 1) out.push_back(Tx(S, SRMCPTsCoincide));
    if (w & 2) out.push_back(Tx(S, SRMTwoCPTsRequired));
    if (w & 4) out.push_back(Tx(S, SRMCPTDistanceExceeded));
    if (w & 8) out.push_back(Tx(S, SRMPilesOutsideArea));
    if (w & 16) {
        out.push_back(Tx(S, SRMLimitedTest));
        out.push_back(" ");
    }
    // The two figures printed here are the same ones from which CPTDistanceClass derives the
    // allowed distance.
    if (w & 32) {
        out.push_back("- " + Tx(S, SRMCapacityDiffers));
        // Both figures are capacities in kN, as the capacity tables print them.
        out.push_back(Tx(S, SRMDeltaRc) + ReportFixed(S.Results->CPTTestLevelValue1, 12, 2) + " kN" +
                      Tx(S, SRMMeanRc) + ReportFixed(S.Results->CPTTestLevelValue2, 12, 2) + " kN");
        out.push_back(" ");
        out.push_back(Tx(S, SRMAllResultsInvalid));
    }
    if (!onlyLimitedTest) out.push_back(" ");
}

void AddPileTypeWarnings(const TPLReportSource& S, TPLReportMessages& M)
{
    const TPLGlobals& G = S.Globals;
    std::vector<std::string>& out = M.ErrorsAndWarnings;
    const auto types = CheckedTypes(G, TPLModel::BearingPiles, G.SubCalculationType <= stCompleteCalculation);
    for (std::size_t i = 0; i < types.size(); ++i) {
        const TPLBearingPileType& t = *types[i];
        const std::string h = Tx(S, SRMPileTypeHeading) + t.GetName() + ": ";
        // Remembers the length of the list, so that it can be seen below whether this type has
        // already written a line with its name.
        const std::size_t start = out.size();
        if (BaseSidesOutOfRatio(t)) {
            out.push_back(h);
            out.push_back(Tx(S, SRMSideRatio));
        }
        if (t.OverruleBeta) out.push_back(h + Tx(S, SRMFactorBeta) + Tx(S, SRMUserDefinedTail));
        if (t.OverruleS) out.push_back(h + Tx(S, SRMFactorS) + Tx(S, SRMUserDefinedTail));
        // The name must stand above any footnotes, but whether there are any is known only after
        // AddFootNoteLines has run. So if nothing was written yet, the heading is added
        // provisionally and taken off again when no notes follow.
        const bool heading = out.size() == start;
        if (heading) out.push_back(h);
        const int notes =
            S.Results ? AddFootNoteLines(*S.Results, static_cast<int>(i) + 1, false, true, S.Language, out) : 0;
        // With zero notes the last line is still the provisional heading, so pop_back removes
        // exactly that. A type without warnings or notes thus leaves no trace, and only a block
        // with footnotes is closed by an empty line.
        if (notes == 0 && heading)
            out.pop_back();
        else if (notes > 0)
            out.push_back("");
    }
}

void AddBearingPileWarnings(const TPLReportSource& S, TPLReportMessages& M)
{
    const TPLGlobals& G = S.Globals;
    const TPLCalculationOptions& o = *G.CalculationOptions;
    std::vector<std::string>& out = M.ErrorsAndWarnings;
    const TPLGeometry1DWithCPTList& profiles = ReportProfileList(G);
    const double lowestHead = G.BearingPilePositions->GetLowestPileHeadLevel();
    // Cleared before the checks that may raise it. Moving this below AddCPTRequirementLines would
    // wipe out its result and let the remarks report that the requirements are met.
    M.HasCalculationWarnings = false;
    if (S.Results && S.Results->CalculationWarnings.CPTDepthInsufficient) {
        out.push_back(Tx(S, SRMWarningPrefix) + Tx(S, SRMCPTDepth));
        out.push_back(" ");
        M.HasCalculationWarnings = true;
    }
    AddCPTRequirementLines(S, M);
    if (S.Results && S.Results->CalculationWarnings.CompressibleLayersInPositiveZone) {
        // The introductory line is needed only when there are several profiles.
        if (profiles.Count() > 1) out.push_back(Tx(S, SRMCompressibleConcerns));
        out.push_back(Tx(S, SRMWarningPrefix) + Tx(S, SRMCompressible1));
        out.push_back(Tx(S, SRMCompressible2));
        out.push_back(Tx(S, SRMCompressible3));
        out.push_back(" ");
    }
    // Stays null outside a verification, which switches off the enlarged base check in the loop
    // below.
    const TPLBearingPileType* vtype = IsVerification(G) ? G.CalcControl->GetBearingPileType() : nullptr;
    for (int i = 0; i < profiles.Count(); ++i) {
        const TPLGeometry1D* p = profiles.GetProfile(i);
        if (!p) continue;
        // Reports a positive friction zone that starts above the top of the enlarged base. With
        // the tip at -10.00 and a base height of 0.50, a zone top of -8.00 lies above -9.50 and is
        // reported.
        if (vtype && HasEnlargedBase(*vtype) &&
            p->TopPositiveSkinFriction > p->PileTipLevel + vtype->GetBaseHeight() + kLevelTolerance) {
            out.push_back(Tx(S, SRMSoilProfile) + p->GetName());
            out.push_back(Tx(S, SRMPositiveZoneAboveBase));
            out.push_back(" ");
        }
        const double surface = SurfaceLevel(*p);
        // The ground level that counts for the pile head: the excavation level, unless it is not
        // below the surface or the excavation is overruled, in which case the surface itself is
        // used.
        const double level = surface - p->ExcavationLevel <= kLevelTolerance || o.OverruleExcavation
                                 ? surface
                                 : p->ExcavationLevel;
        // Needs the lowest head to lie below that ground level and a friction zone to reach past
        // the head: the negative zone ends below it or the positive zone starts above it. With
        // ground at 0.00, the head at -1.00 and the negative zone ending at -5.00, the profile is
        // reported.
        if (level - lowestHead >= kLevelTolerance &&
            (p->BottomNegativeSkinFriction < lowestHead || p->TopPositiveSkinFriction > lowestHead)) {
            out.push_back(Tx(S, SRMSoilProfile) + p->GetName());
            out.push_back(Tx(S, SRMPileHeadBelowSurface1) + ReportFixed(lowestHead, 7, 2) +
                          Tx(S, SRMPileHeadBelowSurface2));
            out.push_back(" ");
        }
    }
    if (o.SuppressQcIIIReduction) {
        bool auger = false;
        // Outside a verification one auger type in the selection is enough; the message is given
        // once, without naming the type.
        for (const TPLBearingPileType* t : CheckedTypes(G, TPLModel::BearingPiles, IsVerification(G)))
            auger = auger || t->PileType == kPileTypeAuger;
        if (auger) {
            out.push_back(Tx(S, SRMAugerNotReduced));
            const int order = G.CPTTimeOrderType;
            out.push_back(Tx(S, order == 0 || order == 2 || order == 5 ? SRMAugerRecalculate : SRMAugerCheckCPTs));
        }
    }
}

void AddTensionPileWarnings(const TPLReportSource& S, TPLReportMessages& M)
{
    const TPLGlobals& G = S.Globals;
    const TPLCalculationOptions& o = *G.CalculationOptions;
    std::vector<std::string>& out = M.ErrorsAndWarnings;
    const TPLGeometry1DWithCPTList& profiles = ReportProfileList(G);
    const TPLPositionPilesList& positions = *G.TensionPilePositions;
    bool warned = false;
    // Writes a warning followed by an empty line and records that there was one, which decides on
    // the closing advice at the end. This flag is separate from HasCalculationWarnings.
    auto withF = [&](std::initializer_list<std::string> Lines) {
        out.insert(out.end(), Lines);
        out.push_back("");
        warned = true;
    };

    // The shortest and longest pile; without positions (or, for fixed levels, without profiles)
    // there is no pile to measure.
    std::optional<double> lmin, lmax;
    if (positions.Count() > 0) {
        const double lowHead = positions.GetLowestPileHeadLevel();
        const double highHead = positions.GetHighestPileHeadLevel();
        if (IsVerification(G) || G.SubCalculationType == stFixedPileTipLevels) {
            double highTip = 0.0, lowTip = 0.0;
            // The first profile found sets both tips. Without this flag the initial 0.0 would act
            // as a tip level and spoil the highest tip, as real tips mostly lie below zero.
            bool any = false;
            for (int i = 0; i < profiles.Count(); ++i)
                if (const TPLGeometry1D* p = profiles.GetProfile(i)) {
                    highTip = any ? std::max(highTip, p->PileTipLevel) : p->PileTipLevel;
                    lowTip = any ? std::min(lowTip, p->PileTipLevel) : p->PileTipLevel;
                    any = true;
                }
            if (any) {
                // The extremes are combined across all positions and profiles, so no actual pile
                // needs to have these lengths. Heads at -1 and 0 with tips at -9 and -12 give a
                // shortest pile of 8 m and a longest of 12 m.
                lmin = lowHead - highTip;
                lmax = highHead - lowTip;
            }
        } else {
            // Here the tips follow from the trajectory, with its begin taken as the highest tip
            // level and its end as the lowest.
            lmin = lowHead - G.CalcControl->TrajectoryBegin;
            lmax = highHead - G.CalcControl->TrajectoryEnd;
        }
    }

    M.HasCalculationWarnings = false;
    AddCPTRequirementLines(S, M);
    const auto types = CheckedTypes(G, TPLModel::TensionPiles, IsVerification(G));
    for (std::size_t i = 0; i < types.size(); ++i) {
        const TPLBearingPileType& t = *types[i];
        const std::string a = Tx(S, SRMAtPileType) + t.GetName();
        const std::size_t start = out.size();
        // A circle is the shape with the largest area for a given circumference, so a larger area
        // is impossible. A circumference of 1.00 m encloses at most 0.080 m2; an entered area of
        // 0.10 m2 is reported.
        if (t.Shape == psUser && t.UserCircumference * t.UserCircumference / kFourPi < t.UserArea)
            withF({a + Tx(S, SRMAreaCircumference1), Tx(S, SRMAreaCircumference2)});
        const double weight = t.GetUnitWeightPileMaterial();
        // A weight of practically zero has its own text, so the comparison with water comes into
        // play only for a real weight. A weight equal to that of water is reported too.
        if (weight > kUnitWeightTolerance && weight - o.UnitWeightWater < kUnitWeightTolerance)
            withF({a + " :", Tx(S, SRMUnitWeightBelowWater)});
        else if (weight <= kUnitWeightTolerance)
            withF({a + " :", Tx(S, SRMUnitWeightZero)});
        if (t.IsLowVibrationPileType()) withF({a + " :", Tx(S, SRMLowVibrationReduction)});
        const double deq = t.GetEquivalentBaseDiameter();
        // Tests the shortest pile of the whole plan against each type: an equivalent diameter of
        // 0.40 m asks for at least 5.40 m. Skipped when no length could be determined or the
        // diameter is zero.
        if (lmin && deq > 0.0 && *lmin < 13.5 * deq) withF({a + " :", Tx(S, SRMLengthOverDiameter)});
        // Same provisional heading as in AddPileTypeWarnings: it is taken off again if no
        // footnotes follow.
        const bool heading = out.size() == start;
        if (heading) out.push_back(a + " :");
        const int notes =
            S.Results ? AddFootNoteLines(*S.Results, static_cast<int>(i) + 1, true, true, S.Language, out) : 0;
        if (notes > 0) {
            out.push_back("");
            warned = true;
        } else if (heading) {
            out.pop_back();
        }
    }
    if (S.Results && S.Results->CalculationWarnings.InstallationFactorAbove10) withF({Tx(S, SRMF1Above10)});
    if (S.Results && S.Results->CalculationWarnings.InstallationFactorAbove1) withF({Tx(S, SRMF1Above1)});
    // The tolerance serves here only as a threshold for a surcharge that is practically zero. Each
    // profile with its excavation below the surface gets a warning of its own.
    if (o.Surcharge > kUnitWeightTolerance && !o.OverruleExcavation)
        for (int i = 0; i < profiles.Count(); ++i)
            if (const TPLGeometry1D* p = profiles.GetProfile(i); p && SurfaceLevel(*p) > p->ExcavationLevel)
                withF({Tx(S, SRMSoilProfileTP) + "  " + p->GetName() + " :", Tx(S, SRMSurchargeAtExcavation)});
    // The limits themselves are still allowed: piles of exactly 7 m or 50 m give no warning.
    if (lmin && *lmin < 7.0) withF({Tx(S, SRMShortestPile)});
    if (lmax && *lmax > 50.0) withF({Tx(S, SRMLongestPile)});
    // Follows only warnings written in this method; lines that come from AddCPTRequirementLines
    // alone don't bring it up.
    if (warned) out.push_back(Tx(S, SRMConsiderWarnings));
}

void AddShallowFoundationChecks(const TPLReportSource& S, TPLReportMessages& M)
{
    const TPLGlobals& G = S.Globals;
    std::vector<std::string>& out = M.ErrorsAndWarnings;
    const TPLPositionSFList& list = *G.ShallowFoundationPositions;
    const std::string at = Tx(S, SRMAtElement);
    for (int i = 0; i < list.Count(); ++i) {
        const TPLPosition& p = list.GetPosition(i);
        const TPLBearingPileType* t = p.GetFoundationType();
        // The length is meant to be the longer side of a rectangle; a shortfall of up to 1 mm is
        // tolerated.
        if (t && t->FoundationShape == fsRect && t->FoundationLength < t->FoundationWidth - kSFTolerance)
            out.push_back(at + p.GetName() + Tx(S, SRMLengthBelowWidth));
    }
    for (int i = 0; i < list.Count(); ++i) {
        const TPLPosition& p = list.GetPosition(i);
        const TPLBearingPileType* t = p.GetFoundationType();
        const TPLLoad* load = p.GetLoad();
        if (!t || !load) continue;
        // A load beyond either edge is off the element: the eccentricity counts by its size.
        const double b = t->GetFoundationWidth(), l = t->GetFoundationLength();
        // Half the side minus the size of the eccentricity is what remains up to the edge. For a
        // width of 1.00 m, an eccentricity of 0.50 or -0.60 leaves 0 or -0.10 m, and both are
        // reported; a load on the edge thus counts as off the element.
        auto check = [&](double Half, double Eccentricity, const TSL& Side, const TSL& State) {
            if (Half - std::fabs(Eccentricity) < kSFTolerance)
                out.push_back(at + p.GetName() + Tx(S, Side) + Tx(S, State) + Tx(S, SRMNextToElement));
        };
        check(b / 2.0, load->EccentricityLatitudinalULS, SRMHalfWidth, SRMWidthULS);
        check(b / 2.0, load->EccentricityLatitudinalSLS, SRMHalfWidth, SRMWidthSLS);
        // A strip is checked across its width only.
        if (t->FoundationShape != fsStrip) {
            check(l / 2.0, load->EccentricityLongitudinalULS, SRMHalfLength, SRMLengthULS);
            check(l / 2.0, load->EccentricityLongitudinalSLS, SRMHalfLength, SRMLengthSLS);
        }
    }
    // The checks above need just the input and also work without a calculation; those below read
    // flags from the results.
    if (!S.Results) return;
    const TPKCalculationWarnings& w = S.Results->CalculationWarnings;
    // The kernel's flag decides whether the line appears; ElementsFailing only supplies the names.
    // If it finds none, the text is printed without them.
    if (w.PlacementDepthTooDeep)
        out.push_back(WithElementName(Tx(S, SRMPlacementDepthDeep), ElementsFailing(G, true)) + " " +
                      Tx(S, SRMPlacementDepthDeepRule));
    if (w.PlacementDepthTooShallow)
        out.push_back(WithElementName(Tx(S, SRMPlacementDepthShallow), ElementsFailing(G, false)) + " " +
                      Tx(S, SRMPlacementDepthShallowRule) + " " + Tx(S, SRMPlacementDepthNeighbour));
    if (w.PlacementDepthTooDeep || w.PlacementDepthTooShallow) {
        out.push_back("");
        out.push_back(Tx(S, SRMInputNotCompliant) + " " + Tx(S, SRMResultsIndicative));
    }
    if (w.KernelWarning1 || w.KernelWarning2 || w.KernelWarning3 || w.KernelWarning4 || w.KernelWarning5 ||
        w.KernelWarning6)
        out.push_back(Tx(S, SRMKernelWarnings));
}

void AddBearingPileRemarks(const TPLReportSource& S, TPLReportMessages& M)
{
    const TPLGlobals& G = S.Globals;
    std::vector<std::string>& out = M.Remarks;
    out.push_back(Tx(S, SRMSurveyRemark));
    // The distance lines read HasCalculationWarnings, so AddBearingPileWarnings has to run before
    // this.
    if (IsVerification(G) && S.Results) {
        AddCPTDistanceLines(S, M, true, out);
        if (G.ReadFileVersion > 1007) AddVariationLines(S, out);
    }
    if (!IsVerification(G)) {
        out.push_back(" ");
        out.push_back(Tx(S, SRMSinglePile1));
        out.push_back(Tx(S, SRMSinglePile2));
    }
}

void AddTensionPileRemarks(const TPLReportSource& S, TPLReportMessages& M)
{
    const TPLGlobals& G = S.Globals;
    std::vector<std::string>& out = M.Remarks;
    if (IsVerification(G) && S.Results) {
        out.push_back(Tx(S, SRMSurveyRemark));
        AddCPTDistanceLines(S, M, false, out);
        if (G.ReadFileVersion > 1007) AddVariationLines(S, out);
        const double share = S.Results->VerificationResults.VerifReal1;
        // The share is already a percentage, so it is compared with 50 and printed as it is.
        if (share > 50.0) {
            out.push_back(" ");
            out.push_back(FormatPoint(Tx(S, SRMCohesiveShare1), {ReportFixed(share, 5, 2)}) +
                          Tx(S, SRMCohesiveShare2));
        }
        out.push_back(" ");
    }
    out.push_back(Tx(S, SRMTopAngle));
}

void AddPairingRemarks(const TPLReportSource& S, TPLReportMessages& M)
{
    for (const TPLGlobals::TPairingByPlace& p : S.Globals.PairingsByPlace) {
        // The separating blank line is left out when the list is still empty, as it is for shallow
        // foundations, which add no remarks of their own.
        if (!M.Remarks.empty()) M.Remarks.push_back(" ");
        M.Remarks.push_back(
            FormatPoint(Tx(S, SPLProfileCPTNameDiffers), {p.Profile, p.SavedCPT, p.PairedCPT}));
    }
}

// Fills both lists for the model at hand. User-defined factors come first in the warnings and the
// pairing remarks last in the remarks, whatever the model. For the pile models the warnings must
// precede the remarks, because the remarks on the CPT distance depend on HasCalculationWarnings. M
// is appended to, not cleared, so a second call on the same object would repeat the lines.
void CollectReportMessages(const TPLReportSource& S, TPLReportMessages& M)
{
    AddUserDefinedFactorWarnings(S, M);
    switch (ModelOf(S.Globals)) {
    case TPLModel::BearingPiles:
        AddPileTypeWarnings(S, M);
        AddBearingPileWarnings(S, M);
        AddBearingPileRemarks(S, M);
        break;
    case TPLModel::TensionPiles:
        AddTensionPileWarnings(S, M);
        AddTensionPileRemarks(S, M);
        break;
    case TPLModel::ShallowFoundations:
        AddShallowFoundationChecks(S, M);
        break;
    default:
        break;
    }
    AddPairingRemarks(S, M);
}
