// The project, model, option, CPT, soil, load and slope sections of the report's input chapter.
#include "MPLReportInputWriters.h"

#include <algorithm>
#include <cctype>

#include "MKGeometry1DBase.h"
#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKProjectSettings.h"
#include "MKSoil.h"
#include "MKUtils.h"
#include "MPLReportInputTexts.h"
#include "MPLReportTexts.h"
#include "MPLReportWriter.h"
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
#include "PLPositionList.h"
#include "PLRunIdentification.h"
#include "PLSlopes.h"
#include "PLTypeTPList.h"

namespace {

// Five tabs between a label and its value. Writers that need another distance spell out their own
// tabs, so changing this constant moves only the lines that use it.
constexpr const char* kTab5 = "\t\t\t\t\t";


// Picks the text in the report language and then lets WithDecimalSeparator adapt the decimals
// written inside it: with a comma as separator, "0.25" in a text becomes "0,25". Callers append
// values after this call, so user-entered names and titles keep their points as typed.
std::string Tx(const TPLReportSource& S, const TSL& Text)
{
    return WithDecimalSeparator(SLText(Text, S.Language), GetDecimalSeparator());
}

void Add(TPLReportLines& L, std::string Line)
{
    L.Rows.push_back(std::move(Line));
}

// Appends the three header lines and does not clear earlier ones. Code that afterwards edits
// Header[0] to Header[2] therefore counts on L.Header being empty when the table starts.
void Header(TPLReportLines& L, const TPLReportSource& S, const TSL& H1, const TSL& H2, const TSL& H3)
{
    L.Header.push_back(Tx(S, H1));
    L.Header.push_back(Tx(S, H2));
    L.Header.push_back(Tx(S, H3));
}

// The code is used directly as an array index, so the range test has to come first. Code 6 has a
// text for bearing piles only; a null result tells the caller to leave the line out.
const TSL* TimeOrderText(int Code, TPLModel Model)
{
    static const TSL* const kTexts[] = {&SRITimeOrder0, &SRITimeOrder1, &SRITimeOrder2, &SRITimeOrder3,
                                        &SRITimeOrder4, &SRITimeOrder5, &SRITimeOrder6};
    if (Code < 0 || Code > 6) return nullptr;
    if (Code == 6 && Model != TPLModel::BearingPiles) return nullptr;
    return kTexts[Code];
}

// Turns an index outside the list into null, so callers can ask for profile 0 of an empty list and
// need just one test.
const TPLGeometry1D* ProfileAt(const TPLGeometry1DWithCPTList& List, int Index)
{
    return Index >= 0 && Index < List.Count() ? List.GetProfile(Index) : nullptr;
}

// The index is not checked here; callers pass one that ProfileAt accepted or that comes from a
// loop over the list. A profile without a CPT gives an empty name, which keeps the cell in its
// table row.
std::string CPTName(const TPLGeometry1DWithCPTList& List, int Index)
{
    const TPLCPTData* cpt = List.GetCPT(Index);
    return cpt ? cpt->GetName() : std::string();
}

// The codes are those of ReportSoilTypeName and have to change together with it. The value -1,
// which the table code uses for a layer without material, fails this test and the other soil group
// tests.
bool IsGravelOrSand(int Code)
{
    return Code == 0 || Code == 1;
}

bool IsLoamClayOrPeat(int Code)
{
    return Code == 2 || Code == 3 || Code == 4;
}

} // namespace

// Takes the value first, whereas Fixed takes it last. Keep the two orders apart when moving a call
// from one to the other, since numeric arguments convert silently.
std::string ReportFixed(double Value, int Precision, int Digits)
{
    return Fixed(Precision, Digits, Value);
}

// Shallow foundations use the project's own list; pile models use the calculation control's
// selection and fall back to the project list when there is none. The profile indices given to the
// soil writers count in the list returned here, so loops over profiles must take their count from
// it too.
const TPLGeometry1DWithCPTList& ReportProfileList(const TPLGlobals& Globals)
{
    if (ModelOf(Globals) == TPLModel::ShallowFoundations || !Globals.CalcControl || !Globals.CalcControl->SelectedProfiles)
        return *Globals.Profiles;
    return *Globals.CalcControl->SelectedProfiles;
}

// The first profile decides for the whole report, so that the tables of all profiles have the same
// columns. If the first is manual, a later profile of another type prints "--" in the column; if
// the first is not manual, a later manual profile gets no column.
bool ReportShowsQcReductionColumn(const TPLGlobals& Globals)
{
    const TPLGeometry1D* first = ProfileAt(ReportProfileList(Globals), 0);
    return first && first->QcReductionType >= 2;
}

// Code 5, any unknown code and the -1 of a missing material give an empty name, which the tables
// print as an empty cell.
std::string ReportSoilTypeName(int SoilType, int Language)
{
    switch (SoilType) {
    case 0:
        return SLText(SRISoilGravel, Language);
    case 1:
        return SLText(SRISoilSand, Language);
    case 2:
        return SLText(SRISoilLoam, Language);
    case 3:
        return SLText(SRISoilClay, Language);
    case 4:
        return SLText(SRISoilPeat, Language);
    case 6:
        return SLText(SRISoilSandyLoam, Language);
    default:
        return {};
    }
}

// ---- Project, model and options ----------------------------------------------------------------

void WriteGeneralInputData(const TPLReportSource& S, TPLReportLines& L)
{
    // The model is named in the interface language, whatever the report language.
    Add(L, Tx(S, SRIModel) + kTab5 + TPLFoundationModel::ModelName(ModelOf(S.Globals)));
}

// Writes the same eight lines in every case. The run identification and the project settings may
// each be null; their labels then stand with an empty value, so the layout of the section does not
// change.
void WriteGeneralReportData(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLRunIdentification* run = S.Globals.RunIdentification.get();
    const TKProjectSettings* ps = S.ProjectSettings;
    auto line = [&](const TSL& Label, const std::string& Value) { Add(L, Tx(S, Label) + kTab5 + Value); };
    line(SRIGeotechnicalConsultant, run ? run->GeotechnicalConsultant : "");
    line(SRIDesignEngineer, run ? run->DesignEngineerSuperstructure : "");
    line(SRIPrincipal, run ? run->Principal : "");
    line(SRITitle1, ps ? ps->Title1 : "");
    line(SRITitle2, ps ? ps->Title2 : "");
    line(SRITitle3, ps ? ps->Title3 : "");
    line(SRIProjectNumber, ps ? ps->ProjectId : "");
    line(SRIProjectLocation, run ? run->Location : "");
}

void WriteApplicationArea(const TPLReportSource& S, TPLModel Model, TPLReportLines& L)
{
    switch (Model) {
    case TPLModel::BearingPiles:
        Add(L, Tx(S, SRIApplicationAreaBearingPiles));
        break;
    case TPLModel::TensionPiles:
        Add(L, Tx(S, SRIApplicationAreaTensionPiles));
        break;
    case TPLModel::ShallowFoundations:
        Add(L, Tx(S, SRIApplicationAreaShallowFoundations));
        break;
    default:
        break;
    }
}

void WriteSuperstructure(const TPLReportSource& S, TPLReportLines& L)
{
    // Only the value 1 prints as rigid; every other value prints as non-rigid.
    const bool rigid = S.Globals.CalculationOptions->SuperstructureRigidity == 1;
    Add(L, Tx(S, SRIRigidity) + kTab5 + Tx(S, rigid ? SRIRigid : SRINonRigid));
}

void WriteExcavationData(const TPLReportSource& S, TPLReportLines& L)
{
    // The project's first profile, not the calculation control's selection.
    const TPLGeometry1D* p = ProfileAt(*S.Globals.Profiles, 0);
    // Writes nothing for a project without profiles or for a model other than the two pile models.
    if (!p || !IsPileModel(ModelOf(S.Globals))) return;
    Add(L, Tx(S, SRIExcavationLevel) + "\t\t" + ReportFixed(p->ExcavationLevel, 8, 2));
    // Types 0 and 1 have their own text and all others count as manual. This has to agree with the
    // test for 2 and higher that governs the qc reduction column in the soil tables.
    const TSL& model = p->QcReductionType == 0   ? SRIReductionSafe
                       : p->QcReductionType == 1 ? SRIReductionBegemann
                                                 : SRIReductionManual;
    Add(L, Tx(S, SRIReductionModel) + "\t\t" + Tx(S, model));
    // The distance is printed for type 1 only, directly below the name of that reduction model.
    if (p->QcReductionType == 1)
        Add(L, Tx(S, SRIDistanceEdgePile) + "\t\t" + ReportFixed(p->DistanceEdgePileToExcavation, 8, 2));
}

void WriteOptionalParameters(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLCalculationOptions& o = *S.Globals.CalculationOptions;
    Add(L, Tx(S, SRIUnitWeightWater) + "\t\t\t\t" + ReportFixed(o.UnitWeightWater, 9, 2));
    Add(L, Tx(S, SRISurcharge) + "\t\t\t\t" + ReportFixed(o.Surcharge, 9, 2));
}

namespace {

// Adds four rows: a heading and three indented values. CalcControl is used without a test, because
// WriteModelOptions has already needed it before calling this.
void AddTrajectory(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLCalcControlBPandTP& c = *S.Globals.CalcControl;
    Add(L, Tx(S, SRITrajectory));
    Add(L, "\t" + Tx(S, SRITrajectoryBegin) + "\t\t" + ReportFixed(c.TrajectoryBegin, 8, 2));
    Add(L, "\t" + Tx(S, SRITrajectoryEnd) + "\t\t" + ReportFixed(c.TrajectoryEnd, 8, 2));
    Add(L, "\t" + Tx(S, SRITrajectoryInterval) + "\t\t" + ReportFixed(c.TrajectoryInterval, 8, 2));
}

void AddNetBearingCapacity(const TPLReportSource& S, TPLReportLines& L)
{
    Add(L, Tx(S, SRINetBearingCapacity) + "\t\t\t\t" + IntToStr(S.Globals.CalcControl->NetBearingCapacity));
}

} // namespace

// Writes up to four blocks: pile types, profiles, trajectory and net bearing capacity. For a pile
// model both CalcControl and its SelectedProfiles must exist, as they are used without a null
// test; other models return before that point.
void WriteModelOptions(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLGlobals& G = S.Globals;
    const TPLModel model = ModelOf(G);
    if (!IsPileModel(model)) return;
    const TPLCalcControlBPandTP& c = *G.CalcControl;
    Add(L, Tx(S, SRISelectedPileTypes));
    // A preliminary design lists every selected pile type, any other calculation just the single
    // type it works with.
    if (G.MainCalculationType == ctPreliminaryDesign) {
        // The two lists have different classes, so one side is cast to the common base to give the
        // conditional expression one type. A null list leaves the heading without entries, because
        // the loop tests the pointer on each pass.
        const TPLTypeListBase* types = model == TPLModel::BearingPiles
                                                      ? static_cast<const TPLTypeListBase*>(c.SelectedBearingPileTypes.get())
                                                      : c.SelectedTensionPileTypes.get();
        for (int i = 0; types && i < types->Count(); ++i)
            Add(L, "\t-" + types->GetType(i).GetName());
    } else {
        const TPLBearingPileType* t = model == TPLModel::BearingPiles ? c.GetBearingPileType() : c.GetTensionPileType();
        // A verification whose type number matches no type says so instead of naming none.
        Add(L, "\t-" + (t ? t->GetName() : Tx(S, SRINotApplicable)));
    }
    const TPLGeometry1DWithCPTList& profiles = *c.SelectedProfiles;
    // The spacer row and the heading are written only when there are profiles to list, so no
    // heading stands alone.
    if (profiles.Count() > 0) {
        Add(L, "  ");
        Add(L, Tx(S, SRISelectedProfiles));
        for (int i = 0; i < profiles.Count(); ++i)
            Add(L, "\t-" + profiles.GetItem(i)->GetName());
    }
    // The sub-calculation decides which blocks follow. Type 4 gives seven rows in both models:
    // four for the trajectory, one for the capacity and two spacers. Type 0 gives five rows for
    // bearing piles and none for tension piles.
    const int sub = G.SubCalculationType;
    if (model == TPLModel::BearingPiles) {
        if (sub == 0 || sub == 2 || sub == 4) {
            Add(L, "  ");
            AddTrajectory(S, L);
        }
        if (sub == 4) {
            Add(L, "  ");
            AddNetBearingCapacity(S, L);
        }
    } else {
        // Here the spacer follows each block, while for bearing piles it precedes the block. The
        // trajectory heading therefore comes directly below the last profile name.
        if (sub == 2 || sub == 4) {
            AddTrajectory(S, L);
            Add(L, "");
        }
        if (sub == 4) {
            AddNetBearingCapacity(S, L);
            Add(L, "");
        }
    }
}

// The totals are computed by the position list itself. BearingPilePositions must exist, since it
// is used without a null test.
void WriteTotalisedLoads(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLPositionPilesList& p = *S.Globals.BearingPilePositions;
    Add(L, Tx(S, SRITotalLoad));
    Add(L, Tx(S, SRITotalLoadULS) + "\t\t" + ReportFixed(p.GetTotalDesignLoadULS(), 10, 2));
    Add(L, Tx(S, SRITotalLoadSLS) + "\t\t" + ReportFixed(p.GetTotalDesignLoadSLS(), 10, 2));
}

namespace {

// "1 / n" for a rotation stored as its reciprocal n; a reciprocal of 0 or less has no rotation
// to show and prints "n.a.".
std::string RotationText(const TPLReportSource& S, std::int32_t Reciprocal)
{
    return Reciprocal > 0 ? "1 / " + IntToStr(Reciprocal) : Tx(S, SRINotApplicable);
}

} // namespace

void WriteRequirements(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLCalculationOptions& o = *S.Globals.CalculationOptions;
    // Shallow foundations get one tab more between label and value than the pile models.
    const std::string sep = ModelOf(S.Globals) == TPLModel::ShallowFoundations ? "\t\t\t\t\t\t\t\t" : "\t\t\t\t\t\t\t";
    // Rotation limits are printed only for a rigidity of 0, which makes six rows instead of four.
    // A stored reciprocal of 300 then reads "1 / 300".
    const bool nonRigid = o.SuperstructureRigidity == 0;
    Add(L, Tx(S, SRILimitStateSTRGEO));
    Add(L, Tx(S, SRIMaxSettlement) + sep + ReportFixed(o.MaxSettlementULS, 5, 3));
    if (nonRigid) Add(L, Tx(S, SRIMaxRotation) + sep + RotationText(S, o.ReciprocalRotationULS));
    Add(L, Tx(S, SRIServiceabilityLimitState));
    Add(L, Tx(S, SRIMaxSettlement) + sep + ReportFixed(o.MaxSettlementSLS, 5, 3));
    if (nonRigid) Add(L, Tx(S, SRIMaxRotation) + sep + RotationText(S, o.ReciprocalRotationSLS));
}

// Collects the candidate parameters of the model in a table and prints those whose overrule flag
// is set. A new parameter needs one row with its flag, label, value and width; the rows print in
// table order.
void WriteOverruledParameters(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLCalculationOptions& o = *S.Globals.CalculationOptions;
    struct Row {
        bool On;
        const TSL* Label;
        double Value;
        int Precision;
    };
    // Each row keeps the address of its label and a copy of its value. The fourth member goes to
    // ReportFixed as its precision, 8 or 12 here; the number of digits is 2 for every row.
    std::vector<Row> rows;
    switch (ModelOf(S.Globals)) {
    case TPLModel::BearingPiles:
        rows = {{o.IsXi3Overruled, &SRIUserXi3, o.Xi3, 8},
                {o.IsXi4Overruled, &SRIUserXi4, o.Xi4, 8},
                {o.IsGammaBOverruled, &SRIUserGammaB, o.GammaB, 8},
                {o.IsGammaSOverruled, &SRIUserGammaS, o.GammaS, 8},
                {o.IsGammaFnkOverruled, &SRIUserGammaFnk, o.GammaFnk, 8},
                {o.IsAreaOverruled, &SRIUserArea, o.Area, 8},
                {o.IsEeaGemOverruled, &SRIUserEeaGem, o.EeaGem, 12},
                {o.IsQbMaxOverruled, &SRIUserQbMax, o.QbMax, 12},
                {o.IsQczaLowOverruled, &SRIUserQczaLow, o.QczaLow, 12},
                {o.IsQczaHighOverruled, &SRIUserQczaHigh, o.QczaHigh, 12}};
        break;
    case TPLModel::TensionPiles:
        rows = {{o.IsGammaVarOverruled, &SRIUserGammaVar, o.GammaVar, 8},
                {o.IsXi3Overruled, &SRIUserXi3, o.Xi3, 8},
                {o.IsXi4Overruled, &SRIUserXi4, o.Xi4, 8},
                {o.IsGammaStOverruled, &SRIUserGammaSt, o.GammaSt, 8},
                {o.IsGammaGammaTPOverruled, &SRIUserGammaGammaTP, o.GammaGammaTP, 8},
                {o.IsEeaGemOverruled, &SRIUserEeaGem, o.EeaGem, 12}};
        break;
    case TPLModel::ShallowFoundations:
        rows = {{o.IsGammaGammaULSOverruled, &SRIUserGammaGULS, o.GammaGammaULS, 8},
                {o.IsGammaCohOverruled, &SRIUserGammaCoh, o.GammaCoh, 8},
                {o.IsGammaPhiOverruled, &SRIUserGammaPhi, o.GammaPhi, 8},
                {o.IsGammaFundrOverruled, &SRIUserGammaFundr, o.GammaFundr, 8},
                {o.IsGammaGammaSLSOverruled, &SRIUserGammaGSLS, o.GammaGammaSLS, 8},
                {o.IsGammaCcOverruled, &SRIUserGammaCc, o.GammaCc, 8},
                {o.IsGammaCaOverruled, &SRIUserGammaCa, o.GammaCa, 12}};
        break;
    default:
        break;
    }
    for (const Row& r : rows)
        if (r.On) Add(L, Tx(S, *r.Label) + "\t\t\t\t\t\t\t\t" + ReportFixed(r.Value, r.Precision, 2));
    // The test looks at all rows in L and not just at those added here, so L.Rows must be empty on
    // entry for this line to appear when nothing is overruled. A model without a table of
    // parameters also ends up with this line.
    if (L.Rows.empty()) Add(L, Tx(S, SRIAllParametersStandard));
}

void WriteCalculationOptions(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLCalculationOptions& o = *S.Globals.CalculationOptions;
    // Writes one line whichever way the flag stands, so the report also states the options that
    // are switched off.
    auto choose = [&](bool On, const TSL& Yes, const TSL& No) { Add(L, Tx(S, On ? Yes : No)); };
    switch (ModelOf(S.Globals)) {
    case TPLModel::BearingPiles:
        choose(o.UsePileGroup, SRIUsePileGroup, SRISuppressPileGroup);
        choose(o.WriteIntermediateResults, SRICreateIntermediate, SRINoIntermediate);
        // This flag and OverruleExcavation have the opposite sense of the others: when set they
        // switch something off, so the suppressing text comes first in the call. Swapping the
        // texts to match the other lines would reverse the meaning of the report.
        choose(o.SuppressQcIIIReduction, SRISuppressAugerReduction, SRIUseAugerReduction);
        choose(o.OverruleExcavation, SRISuppressExcavation, SRIUseExcavation);
        // Unlike the other options, these rules are mentioned only when they are on, and the extra
        // rule only when the main rule is on as well.
        if (o.UseAlmereRules) {
            Add(L, Tx(S, SRIUseAlmereRules));
            if (o.UseExtraAlmereRules) Add(L, Tx(S, SRIUseExtraAlmereRule));
        }
        break;
    case TPLModel::TensionPiles:
        choose(o.UseCompaction, SRIUseCompaction, SRISuppressCompaction);
        // The note is printed whether or not compaction is used.
        Add(L, Tx(S, SRICompactionNote));
        choose(o.OverruleExcavation, SRISuppressExcavation, SRIUseExcavation);
        // The piezometric-levels flag is the kernel's excess-pore-pressure overrule.
        choose(o.UsePiezometricLevels, SRISuppressExcessPorePressure, SRIUseExcessPorePressure);
        break;
    case TPLModel::ShallowFoundations:
        choose(o.WriteIntermediateResults, SRICreateIntermediate, SRINoIntermediate);
        choose(o.UseInteractionModel, SRIUseInteraction, SRINoInteraction);
        // The remaining options are reported for a preliminary design only. The dimensions line
        // and the load factor line each belong to one sub-calculation, while the line on the
        // percentage limit comes with all of them.
        if (S.Globals.MainCalculationType == ctPreliminaryDesign) {
            if (S.Globals.SubCalculationType == stOptimizeDimensions)
                choose(o.RectangularBothSides, SRIVaryAllDimensions, SRIKeepLengthConstant);
            if (S.Globals.SubCalculationType == stMaximizeVerticalLoads)
                Add(L, Tx(S, SRILoadFactor) + "\t\t\t\t\t\t\t" + ReportFixed(o.LoadFactorULSToSLS, 10, 4));
            choose(o.UseFivePercentLimit, SRIUseFivePercent, SRIUseTwentyPercent);
        }
        break;
    default:
        break;
    }
}

// ---- CPTs and soils --------------------------------------------------------------------------

void WriteGeneralCptDataText(const TPLReportSource& S, TPLReportLines& L)
{
    // The number of CPTs is written even when it is zero. The timing line follows only for pile
    // models and takes the time order of the first CPT as that of the whole set; without a CPT or
    // a known code it is left out.
    const TPLGeometry1DWithCPTList& profiles = ReportProfileList(S.Globals);
    const TPLModel model = ModelOf(S.Globals);
    Add(L, Tx(S, SRINumberOfCPTs) + kTab5 + IntToStr(profiles.Count()));
    if (profiles.Count() == 0 || !IsPileModel(model)) return;
    const TPLCPTData* cpt = profiles.GetCPT(0);
    const TSL* order = cpt ? TimeOrderText(cpt->TimeOrderType, model) : nullptr;
    if (order) Add(L, Tx(S, SRITimingOfCPTs) + kTab5 + Tx(S, *order));
}

// Without profiles there is no header either, so the table stays entirely empty. The header and
// the rows branch on the same flag: bearing piles have three level columns between the CPT name
// and the coordinates, and changing only one of the branches would shift the cells against their
// titles.
void WriteGeneralCptDataTable(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLGeometry1DWithCPTList& profiles = ReportProfileList(S.Globals);
    if (profiles.Count() == 0) return;
    const bool bearing = ModelOf(S.Globals) == TPLModel::BearingPiles;
    if (bearing)
        Header(L, S, SRICPTTableHeader1BP, SRICPTTableHeader2BP, SRICPTTableHeader3BP);
    else
        Header(L, S, SRICPTTableHeader1, SRICPTTableHeader2, SRICPTTableHeader3);
    for (int i = 0; i < profiles.Count(); ++i) {
        const TPLGeometry1D* p = profiles.GetProfile(i);
        // A null profile is left out of the table, so there can be fewer rows than the count
        // printed by WriteGeneralCptDataText.
        if (!p) continue;
        std::string row = "\t" + CPTName(profiles, i);
        if (bearing)
            row += "\t" + ReportFixed(p->PileTipLevel, 8, 2) + "\t" + ReportFixed(p->TopPositiveSkinFriction, 8, 2) +
                   "\t" + ReportFixed(p->BottomNegativeSkinFriction, 8, 2);
        row += "\t" + ReportFixed(p->X, 8, 2) + "\t" + ReportFixed(p->Y, 8, 2);
        Add(L, row);
    }
}

void WriteSoilDataCount(const TPLReportSource& S, TPLReportLines& L)
{
    const int n = ReportProfileList(S.Globals).Count();
    if (ModelOf(S.Globals) == TPLModel::ShallowFoundations)
        Add(L, Tx(S, SRINumberOfSoilProfilesSF) + "\t\t\t" + IntToStr(n));
    else
        Add(L, Tx(S, SRINumberOfSoilProfiles) + kTab5 + IntToStr(n));
}

// Profile is a zero-based index in the list of ReportProfileList; an index outside it writes
// nothing. The first line ties the profile to its CPT and the lines after it depend on the model.
void WriteSoilDataText(const TPLReportSource& S, int Profile, TPLReportLines& L)
{
    const TPLGeometry1DWithCPTList& profiles = ReportProfileList(S.Globals);
    const TPLGeometry1D* p = ProfileAt(profiles, Profile);
    if (!p) return;
    auto line = [&](const TSL& Label, const std::string& Value) { Add(L, Tx(S, Label) + "\t\t" + Value); };
    line(SRIBelongingToCPT, CPTName(profiles, Profile));
    // The surface is the top of the first layer. A profile without layers prints 0 as its level,
    // together with a layer count of 0.
    const double surface = p->GetLayerCount() > 0 ? p->GetTopLevel(0) : 0.0;
    const std::string layers = IntToStr(p->GetLayerCount());
    switch (ModelOf(S.Globals)) {
    case TPLModel::BearingPiles:
        line(SRISurfaceLevel, ReportFixed(surface, 8, 2));
        line(SRIPhreaticLevel, ReportFixed(p->PhreaticLevel, 8, 2));
        line(SRIPileTipLevel, ReportFixed(p->PileTipLevel, 8, 2));
        line(SRITopPositiveZone, ReportFixed(p->TopPositiveSkinFriction, 8, 2));
        line(SRIBottomNegativeZone, ReportFixed(p->BottomNegativeSkinFriction, 8, 2));
        line(SRIOCRFoundationLayer, ReportFixed(p->OCRBearingLayer, 4, 2));
        line(SRIExpectedSettlement, ReportFixed(p->ExpectedGroundSettlement, 6, 2));
        line(SRINumberOfLayers, layers);
        break;
    case TPLModel::TensionPiles:
        line(SRISurfaceLevel, ReportFixed(surface, 8, 2));
        line(SRIPhreaticLevel, ReportFixed(p->PhreaticLevel, 8, 2));
        line(SRITopTensionZone, ReportFixed(p->TopTensionZone, 8, 2));
        line(SRIPileTipLevel, ReportFixed(p->PileTipLevel, 8, 2));
        line(SRINumberOfLayers, layers);
        break;
    case TPLModel::ShallowFoundations:
        line(SRISurfaceLevel, ReportFixed(surface, 8, 2));
        line(SRIPhreaticLevel, ReportFixed(p->PhreaticLevel, 8, 2));
        line(SRIPlacementDepth, ReportFixed(p->PlacementDepth, 8, 2));
        line(SRIFrohlich, IntToStr(p->ConcentrationValue));
        line(SRINumberOfLayers, layers);
        break;
    default:
        break;
    }
}

namespace {

std::string F52(double v)
{
    return ReportFixed(v, 5, 2);
}

// The qc reduction cell of a layer: its percentage for a manual profile, "--" for a profile of
// another reduction type in a table that carries the column (the first profile's is manual).
std::string QcReductionCell(const TPLGeometry1D& P, int I, int Precision, int Digits)
{
    return P.QcReductionType >= 2 ? ReportFixed(P.GetQcReduction(I), Precision, Digits) : std::string("--");
}

// Soils without a median in the layer tables: loam, clay, peat and sandy loam. A sandy loam layer
// prints every input the calculation used, as a loam layer does.
bool HasNoMedianCell(int Code)
{
    return IsLoamClayOrPeat(Code) || Code == 6;
}

// Returns the soil name, the median and, if the table carries it, the qc reduction. Soils without
// a median print "--" in its place. For code 5, an unknown code or a missing material the result
// is empty, without the qc reduction cell, so the row ends there.
std::string BearingSoilCells(const TPLReportSource& S, const TKSoil* M, const TPLGeometry1D& P, int I, bool Manual)
{
    // A missing material becomes code -1, which fails both tests below. M is therefore read only
    // when it is not null, and this has to hold for any soil group added here.
    const int code = M ? M->SoilSoilType : -1;
    const std::string name = ReportSoilTypeName(code, S.Language);
    const std::string qc = Manual ? "\t" + QcReductionCell(P, I, 4, 1) : std::string();
    if (IsGravelOrSand(code)) return name + "\t" + ReportFixed(M->SoilDiameterD50, 6, 3) + qc;
    if (HasNoMedianCell(code)) return name + "\t--" + qc;
    return {};
}

std::string TensionSoilCells(const TPLReportSource& S, const TKSoil* M)
{
    const int code = M ? M->SoilSoilType : -1;
    // This return also covers a null M, whose code is -1, and must stay ahead of the lines that
    // read M.
    if (!IsGravelOrSand(code) && !HasNoMedianCell(code)) return {};
    std::string cells = ReportSoilTypeName(code, S.Language) + "\t" + F52(M->SoilGamDry) + "\t" + F52(M->SoilGamWet) +
                        "\t" + F52(M->SoilMinVoidRatio) + "\t" + F52(M->SoilMaxVoidRatio) + "\t";
    // Only gravel and sand fill the median cell. The tab after it is added for every soil, so the
    // cone resistance stays in its own column; the complete result has eight cells.
    if (IsGravelOrSand(code)) cells += ReportFixed(M->SoilDiameterD50, 6, 3);
    cells += "\t";
    // Type 1 prints the limit stored with the soil. Every other type prints the fixed text "12/15"
    // and is marked as standard.
    if (M->SoilMaxConeResistType == 1)
        cells += F52(M->SoilMaxConeResist) + "\t" + Tx(S, SRIConeManual);
    else
        cells += "12/15\t" + Tx(S, SRIConeStandard);
    return cells;
}

} // namespace

// Writes one row per layer for the profile at the zero-based index Profile. Nothing is written for
// an index outside the list, a profile without layers or an unknown model.
void WriteSoilDataTable(const TPLReportSource& S, int Profile, TPLReportLines& L)
{
    const TPLGeometry1D* p = ProfileAt(ReportProfileList(S.Globals), Profile);
    if (!p || p->GetLayerCount() == 0) return;
    const TPLModel model = ModelOf(S.Globals);
    // Taken from the first profile of the list and not from the one printed here, so that header
    // and rows follow the same rule in every profile's table.
    const bool manual = ReportShowsQcReductionColumn(S.Globals);
    switch (model) {
    case TPLModel::BearingPiles:
        Header(L, S, SRISoilTableHeader1BP, SRISoilTableHeader2BP, SRISoilTableHeader3BP);
        // The extra titles are joined to the ends of the three header lines just added, as the qc
        // reduction is the last cell of a bearing pile row. For tension piles the column is in
        // WriteSoilDataTable2 instead.
        if (manual) {
            L.Header[0] += Tx(S, SRIQcReductionHeader1);
            L.Header[1] += Tx(S, SRIQcReductionHeader2);
            L.Header[2] += Tx(S, SRIQcReductionHeader3);
        }
        break;
    case TPLModel::TensionPiles:
        Header(L, S, SRISoilTableHeader1TP, SRISoilTableHeader2TP, SRISoilTableHeader3TP);
        break;
    case TPLModel::ShallowFoundations:
        Header(L, S, SRISoilTableHeader1SF, SRISoilTableHeader2SF, SRISoilTableHeader3SF);
        break;
    default:
        return;
    }
    for (int i = 0; i < p->GetLayerCount(); ++i) {
        const TKSoil* m = p->GetLayerMaterial(i);
        std::string row = "\t" + IntToStr(i + 1) + "\t" + ReportFixed(p->GetTopLevel(i), 9, 3) + "\t";
        if (model == TPLModel::BearingPiles) {
            // A missing material still adds two tabs, which leaves three empty cells for the unit
            // weights and Phi and keeps what follows in its column.
            if (m) row += F52(m->SoilGamDry) + "\t" + F52(m->SoilGamWet) + "\t" + F52(m->SoilPhi);
            else row += "\t\t";
            row += "\t" + BearingSoilCells(S, m, *p, i, manual);
        } else if (model == TPLModel::TensionPiles) {
            row += TensionSoilCells(S, m);
        } else if (m) {
            row += F52(m->SoilGamDry) + "\t" + F52(m->SoilGamWet) + "\t" + F52(m->SoilPhi) + "\t" + F52(m->SoilCohesion) +
                   "\t" + F52(m->SoilCu) + "\t" + F52(m->SoilCcIndex) + "\t" + F52(m->SoilCa);
        }
        Add(L, row);
    }
}

// Continues the layer table for the two models that need more columns than the first one holds.
// Layer number and top level are repeated, so that the rows of both tables can be matched.
void WriteSoilDataTable2(const TPLReportSource& S, int Profile, TPLReportLines& L)
{
    const TPLModel model = ModelOf(S.Globals);
    const TPLGeometry1D* p = ProfileAt(ReportProfileList(S.Globals), Profile);
    if (!p || p->GetLayerCount() == 0 || (model != TPLModel::TensionPiles && model != TPLModel::ShallowFoundations)) return;
    const bool manual = ReportShowsQcReductionColumn(S.Globals);
    if (model == TPLModel::TensionPiles) {
        Header(L, S, SRISoilTable2Header1TP, SRISoilTable2Header2TP, SRISoilTable2Header3TP);
        if (manual) {
            // The qc reduction column stands between Phi and the first pore-pressure column.
            const TSL* cells[] = {&SRIQcReductionCell1, &SRIQcReductionCell2, &SRIQcReductionCell3};
            // In a row the fifth tab is the one after Phi, and the headers are taken to have the
            // same layout. Inserting a tab and a title just before it turns cells A, B, C, D, E,
            // each led by a tab, into A, B, C, D, title, E. A header line with fewer than five
            // tabs stays as it is.
            for (int r = 0; r < 3; ++r) {
                std::string& h = L.Header[static_cast<std::size_t>(r)];
                int tabs = 0;
                for (std::size_t k = 0; k < h.size(); ++k)
                    if (h[k] == '\t' && ++tabs == 5) {
                        h.insert(k, "\t" + Tx(S, *cells[r]));
                        break;
                    }
            }
        }
    } else {
        Header(L, S, SRISoilTable2Header1SF, SRISoilTable2Header2SF, SRISoilTable2Header3SF);
    }
    for (int i = 0; i < p->GetLayerCount(); ++i) {
        const TKSoil* m = p->GetLayerMaterial(i);
        const int code = m ? m->SoilSoilType : -1;
        std::string row = "\t" + IntToStr(i + 1) + "\t" + ReportFixed(p->GetTopLevel(i), 9, 3) + "\t";
        if (model == TPLModel::TensionPiles) {
            row += ReportSoilTypeName(code, S.Language) + "\t" + (m ? F52(m->SoilPhi) : std::string());
            if (manual) row += "\t" + QcReductionCell(*p, i, 5, 2);
            // The tension cell reads true only when the layer has a material, its flag is set and
            // it is not peat, code 4. Peat thus prints false even with the flag set, as does a
            // layer without material.
            row += "\t" + F52(p->GetExcessPorePressureAtTop(i)) + "\t" + F52(p->GetExcessPorePressureAtBottom(i)) +
                   "\t" + ReportFixed(p->GetOCRValue(i), 6, 3) + "\t" +
                   Tx(S, m && m->SoilUseTension && code != 4 ? SRITrue : SRIFalse);
        } else {
            row += (m ? F52(m->SoilInitialVoidRatio) : std::string()) + "\t" + ReportSoilTypeName(code, S.Language);
        }
        Add(L, row);
    }
}

// ---- Shallow-foundation loads and slopes ------------------------------------------------------

namespace {

const TSL SRIUnit = ReportTSL("Eenheid", "Unit");

// An element without a foundation type counts as not being a strip.
bool IsStrip(const TPLPosition& P)
{
    const TPLBearingPileType* t = P.GetFoundationType();
    return t && t->FoundationShape == fsStrip;
}

// The unit of a load's forces: per metre when only strips carry it, both when strips and other
// elements do.
std::string LoadUnit(const TPLGlobals& G, const TPLLoad& Load)
{
    bool strip = false, other = false;
    if (G.ShallowFoundationPositions)
        for (int i = 0; i < G.ShallowFoundationPositions->Count(); ++i) {
            const TPLPosition& p = G.ShallowFoundationPositions->GetPosition(i);
            // Loads are compared by address, so Load must be the object in the project's list and
            // not a copy. A load that no element carries leaves both flags false and gets "[kN]".
            if (p.GetLoad() != &Load) continue;
            (IsStrip(p) ? strip : other) = true;
        }
    if (strip && other) return "[kN] / [kN/m]";
    return strip ? "[kN/m]" : "[kN]";
}

// A line with n tabs gives n + 1 cells, and an empty line gives one empty cell. Table lines start
// with a tab, so cell 0 is empty and the first visible column is cell 1.
std::vector<std::string> SplitCells(const std::string& Line)
{
    std::vector<std::string> cells;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = Line.find('\t', from);
        cells.push_back(Line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return cells;
        from = tab + 1;
    }
}

// The reverse of SplitCells: splitting a line and joining it again gives the same line, with empty
// cells kept.
std::string JoinCells(const std::vector<std::string>& Cells)
{
    std::string out;
    for (std::size_t i = 0; i < Cells.size(); ++i)
        out += (i ? "\t" : "") + Cells[i];
    return out;
}

std::string InsertCell(const std::string& Line, std::size_t At, const std::string& Cell)
{
    std::vector<std::string> cells = SplitCells(Line);
    // A line with too few cells is first filled up with empty ones, since inserting beyond the end
    // of a vector is undefined. Inserting U at 2 turns the cells empty, A, B into empty, A, U, B;
    // a line with only A becomes A, empty, U.
    while (cells.size() < At)
        cells.emplace_back();
    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(At), Cell);
    return JoinCells(cells);
}

// The loads table's lines with the unit column after the load's name, when the plan has strips.
void AddLoadUnits(const TPLReportSource& S, TPLReportLines& L, const std::vector<std::size_t>& Forces)
{
    if (!PlanHasStrips(S.Globals)) return;
    std::vector<std::string> units;
    const TPLLoadList& loads = *S.Globals.Loads;
    // units[i] must belong to L.Rows[i]. That holds because both load tables add exactly one row
    // per load in list order; skipping a load or adding another row first would put units beside
    // the wrong loads.
    for (int i = 0; i < loads.Count(); ++i)
        units.push_back(LoadUnit(S.Globals, loads.GetLoad(i)));
    // Column 2 is the place right after the name, which is cell 1 behind the empty cell of the
    // leading tab.
    InsertUnitColumn(L.Header, L.Rows, 2, Forces, Tx(S, SRIUnit), units);
}

} // namespace

namespace {

// Whether the text before At ends with the name of the standard and one blank ("NEN 9997-1+C2:2017 "):
// a dotted number there is the number of an article, not a decimal.
bool FollowsStandardName(const std::string& Text, std::size_t At)
{
    // At least two characters are needed before At, or the subtraction in the search below would
    // wrap around for an unsigned index.
    if (At < 2 || Text[At - 1] != ' ') return false;
    const std::size_t tokenEnd = At - 1;
    const std::size_t space = Text.rfind(' ', tokenEnd - 1);
    // The three characters before this blank have to hold "NEN". In "NEN 9997-1+C2:2017 6.4" the
    // number starts at 19, the blank before it is at 18 and this one is at 3, so the comparison
    // starts at 0.
    if (space == std::string::npos || space < 3) return false;
    const std::string token = Text.substr(space + 1, tokenEnd - space - 1);
    // The colon tells a full name of the standard from just any word after "NEN". With two blanks
    // before the number the token is empty and the result is false.
    return token.find(':') != std::string::npos && Text.compare(space - 3, 3, "NEN") == 0;
}

} // namespace

// Replaces the point in decimal numbers and leaves other dotted numbers alone. With a comma,
// "0.25" becomes "0,25", while "1.2.3", "v2.1" and "6.4(c)" stay unchanged. One character replaces
// one, so positions in the result equal those in the input.
std::string WithDecimalSeparator(const std::string& Text, char Separator)
{
    if (Separator == '.' || Text.find('.') == std::string::npos) return Text;
    auto digit = [&](std::size_t i) { return i < Text.size() && Text[i] >= '0' && Text[i] <= '9'; };
    std::string out = Text;
    for (std::size_t i = 1; i + 1 < Text.size(); ++i) {
        if (Text[i] != '.' || !digit(i - 1) || !digit(i + 1)) continue;
        // The whole dotted run of numbers around this point: a decimal number has one point.
        std::size_t a = i;
        // Walks back over digits and over points that have a digit before them; the loop below
        // does the same forwards. For "1.2.3" both points give the same run from 0 to 5, which
        // holds two points and so is not a decimal number.
        while (a > 0 && (digit(a - 1) || (Text[a - 1] == '.' && a >= 2 && digit(a - 2))))
            --a;
        std::size_t b = i + 1;
        while (b < Text.size() && (digit(b) || (Text[b] == '.' && digit(b + 1))))
            ++b;
        // An article of the standard ("NEN 9997-1+C2:2017 6.4(c)", "6.4(c)") keeps its point.
        const bool article = (b < Text.size() && Text[b] == '(') || FollowsStandardName(Text, a);
        // A letter or a point directly before the run also rules out a decimal. The cast to
        // unsigned char is needed because isalpha is undefined for negative values, which
        // non-ASCII characters have where char is signed.
        if (std::count(Text.begin() + static_cast<std::ptrdiff_t>(a), Text.begin() + static_cast<std::ptrdiff_t>(b), '.') == 1 &&
            !(a > 0 && (std::isalpha(static_cast<unsigned char>(Text[a - 1])) || Text[a - 1] == '.')) && !article)
            out[i] = Separator;
    }
    return out;
}

// Looks at the elements and not at the loads, so a strip that carries no load counts too. Without
// a position list the answer is false.
bool PlanHasStrips(const TPLGlobals& G)
{
    if (!G.ShallowFoundationPositions) return false;
    for (int i = 0; i < G.ShallowFoundationPositions->Count(); ++i)
        if (IsStrip(G.ShallowFoundationPositions->GetPosition(i))) return true;
    return false;
}

// E is the one-based element number, hence the shift by one. A missing list or a number outside it
// falls back to "[kN]".
std::string ElementForceUnit(const TPLGlobals& G, int E)
{
    const TPLPositionSFList* list = G.ShallowFoundationPositions.get();
    if (!list || E < 1 || E > list->Count()) return "[kN]";
    return IsStrip(list->GetPosition(E - 1)) ? "[kN/m]" : "[kN]";
}

// Adds the unit column at cell At and removes the units that the last header line shows above the
// force columns. Forces counts the cells before the insertion, so the clearing has to come first:
// with At 2, the force cells 4 and 7 end up at 5 and 8.
void InsertUnitColumn(std::vector<std::string>& Header, std::vector<std::string>& Rows, std::size_t At,
                      const std::vector<std::size_t>& Forces, const std::string& Title,
                      const std::vector<std::string>& Units)
{
    for (std::size_t h = 0; h < Header.size(); ++h) {
        std::vector<std::string> cells = SplitCells(Header[h]);
        if (h + 1 == Header.size())
            for (std::size_t f : Forces)
                if (f < cells.size()) cells[f].clear();
        // The title goes in the first header line and the others get an empty cell, so that all
        // lines keep the same number of columns.
        Header[h] = InsertCell(JoinCells(cells), At, h == 0 ? Title : std::string());
    }
    // Rows beyond the end of Units get an empty cell as well, which keeps their later cells under
    // the right titles.
    for (std::size_t r = 0; r < Rows.size(); ++r)
        Rows[r] = InsertCell(Rows[r], At, r < Units.size() ? Units[r] : std::string());
}

void WriteSFVerticalLoadsTable(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLLoadList& loads = *S.Globals.Loads;
    if (loads.Count() == 0) return;
    Header(L, S, SRIVerticalLoadsHeader1, SRIVerticalLoadsHeader2, SRIVerticalLoadsHeader3);
    auto f = [](double v) { return ReportFixed(v, 8, 2); };
    for (int i = 0; i < loads.Count(); ++i) {
        const TPLLoad& l = loads.GetLoad(i);
        Add(L, "\t" + l.GetName() + "\t" + f(l.EccentricityLatitudinalULS) + "\t" +
                   f(l.EccentricityLongitudinalULS) + "\t" + f(l.VerticalLoadULS) + "\t" +
                   f(l.EccentricityLatitudinalSLS) + "\t" + f(l.EccentricityLongitudinalSLS) + "\t" +
                   f(l.VerticalLoadSLS));
    }
    // Cells 4 and 7 hold the vertical loads of the two limit states, counted with the empty cell 0
    // and the name in cell 1. They must follow any change in the order of the columns above.
    AddLoadUnits(S, L, {4, 7});
}

void WriteSFHorizontalLoadsTable(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLLoadList& loads = *S.Globals.Loads;
    if (loads.Count() == 0) return;
    Header(L, S, SRIHorizontalLoadsHeader1, SRIHorizontalLoadsHeader2, SRIHorizontalLoadsHeader3);
    auto f = [](double v) { return ReportFixed(v, 8, 2); };
    for (int i = 0; i < loads.Count(); ++i) {
        const TPLLoad& l = loads.GetLoad(i);
        Add(L, "\t" + l.GetName() + "\t" + f(l.EccentricityToFoundationLevelULS) + "\t" +
                   f(l.HorizontalLoadULS) + "\t" + f(l.EccentricityToFoundationLevelSLS) + "\t" +
                   f(l.HorizontalLoadSLS) + "\t" + f(l.AngleOfLoad));
    }
    // Here the forces are in cells 3 and 5. The last cell, the angle, is not listed because it
    // keeps its own unit in the header.
    AddLoadUnits(S, L, {3, 5});
}

void WriteSFSlopeTable(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLSlopeList& slopes = *S.Globals.Slopes;
    // Without slopes the header is left out too, so the caller gets an empty table.
    if (slopes.Count() == 0) return;
    Header(L, S, SRISlopeHeader1, SRISlopeHeader2, SRISlopeHeader3);
    auto f = [](double v) { return ReportFixed(v, 8, 2); };
    for (int i = 0; i < slopes.Count(); ++i) {
        const TPLSlope& s = slopes.GetSlope(i);
        Add(L, "\t" + s.GetName() + "\t" + f(s.BermWidth) + "\t" + f(s.SlopeLength) + "\t" +
                   f(s.SlopeHeight));
    }
}

// Adds the note without looking at the number of slopes, unlike the table.
void WriteSFSlopeComment(const TPLReportSource& S, TPLReportLines& L)
{
    Add(L, Tx(S, SRISlopeNote));
}
