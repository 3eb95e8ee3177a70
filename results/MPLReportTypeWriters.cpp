// The foundation types and the foundation plan of the report's input chapter.
#include <algorithm>
#include <cmath>
#include <set>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportInputTexts.h"
#include "MPLReportInputWriters.h"
#include "MPLReportMessageLists.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

namespace {

// Eight tabs separate a label from its value. Dimension starts its row with a tab of its own and
// then uses the seven-tab string, so both kinds of row hold eight tabs in total. Change the two
// constants together.
constexpr const char* kTab8 = "\t\t\t\t\t\t\t\t";
constexpr const char* kTab7 = "\t\t\t\t\t\t\t";


// Picks the text in the report's language and then passes it through WithDecimalSeparator, so that
// numbers written inside a fixed text follow the same separator as the calculated values.
std::string Tx(const TPLReportSource& S, const TSL& Text)
{
    return WithDecimalSeparator(SLText(Text, S.Language), GetDecimalSeparator());
}

void Add(TPLReportLines& L, std::string Line)
{
    L.Rows.push_back(std::move(Line));
}

void Value(TPLReportLines& L, const TPLReportSource& S, const TSL& Label, const std::string& V)
{
    Add(L, Tx(S, Label) + kTab8 + V);
}

// V is printed as it is given, so a caller that wants another unit must scale it first. The
// thickness rows multiply by 1000 and ask for one decimal instead of the default three.
void Dimension(TPLReportLines& L, const TPLReportSource& S, const TSL& Label, double V, int Digits = 3)
{
    Add(L, "\t" + Tx(S, Label) + kTab7 + ReportFixed(V, 12, Digits));
}

// The three lines go to L.Header, not to L.Rows, and are appended: a second call on the same L
// would give six header lines. The table writers call this after their test for an empty list, so
// a table without positions gets no header either.
void Header(TPLReportLines& L, const TPLReportSource& S, const TSL& H1, const TSL& H2, const TSL& H3)
{
    L.Header.push_back(Tx(S, H1));
    L.Header.push_back(Tx(S, H2));
    L.Header.push_back(Tx(S, H3));
}

// True for the two codes of a type that the user composes from separate factor choices. The code
// kPileTypeUserValue is something else: it marks one factor within such a type as entered by
// number.
bool IsUserDefinedCode(int Code)
{
    return Code == kPileTypeUserVibrating || Code == kPileTypeUserLowVibrating;
}

// The 1-based position of a type among the result pile types; a verification calculates one type.
int FootNotePosition(const TPLReportSource& S, const TPLBearingPileType& Type, bool Verification)
{
    // The name is not looked up in a verification, as its single type has position 1. Otherwise
    // the results are searched by name, with -1 when there are no results.
    if (Verification) return 1;
    return S.Results ? S.Results->FindPileTypeIndex(Type.GetName()) : -1;
}

// The calculated beta and s of a type, when the results hold a record for it.
bool CalculatedBetaAndS(const TPLReportSource& S, const TPLBearingPileType& Type, double& Beta, double& ShapeS)
{
    // Each path that returns false leaves Beta and ShapeS untouched, so the caller must initialise
    // them and use the return value to decide whether they mean anything.
    if (!S.Results) return false;
    const TPLDumpFile& R = *S.Results;
    const int sub = S.Globals.SubCalculationType;
    // Up to sub-calculation 1 there is one set of verification results for the whole run, so the
    // type is not checked against it.
    if (sub <= 1) {
        Beta = R.VerificationResults.Beta;
        ShapeS = R.VerificationResults.ShapeFactorS;
        return true;
    }
    // Positions are 1-based, so anything below 1 means that the results do not know this type
    // name. A type renamed after the calculation is therefore reported as having no result.
    const int i = R.FindPileTypeIndex(Type.GetName());
    if (i < 1) return false;
    // The outputs are assigned only after the read has succeeded. An Exception from the read
    // becomes "no record", which the report shows as not applicable instead of breaking off. The
    // index arguments after the type are fixed at 1, so the factors come from one record even if
    // the type has more.
    try {
        PrelResultRec rec;
        if (sub == 2)
            R.GetPrelIndiResult(i, 1, 1, rec);
        else
            R.GetPrelResult(i, 1, rec);
        Beta = rec.Beta;
        ShapeS = rec.ShapeFactorS;
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// V is ignored when nothing was found, so callers may pass a value derived from the initial zero,
// such as 0.61 * 0.
std::string ResultText(const TPLReportSource& S, bool Found, double V)
{
    return Found ? ReportFixed(V, 5, 2) : Tx(S, SRINotApplicable);
}

// Writes the complete text of one bearing-pile type. The factor choices appear only for a
// user-defined type; material, slip layer, shape, beta, s and dimensions follow for each type.
// WithResults decides whether beta and s are shown as calculated numbers or only described, and it
// is also handed to the footnotes. CalculationOptions is dereferenced at once and must exist.
void BearingPileBlock(const TPLReportSource& S, const TPLBearingPileType& T, bool WithResults, TPLReportLines& L)
{
    const int lang = S.Language;
    const TPLCalculationOptions& o = *S.Globals.CalculationOptions;
    const bool user = IsUserDefinedCode(T.PileType);
    Value(L, S, SRIPileType, TPLBearingPileType::GetPileTypeName(T.PileType, lang));
    if (user) {
        // "User defined piletype as Overig": the type counts as not formed in place.
        if (T.UserDefinedAsOverig) {
            Add(L, Tx(S, SRINoteNotFormedInPlace));
            Add(L, Tx(S, SRINoteDelta075));
        } else {
            Add(L, Tx(S, SRINoteFormedInPlace));
            Add(L, Tx(S, SRINoteDelta10));
        }
        // The manual reduction is mentioned only for a user-defined type, and not when the options
        // suppress the qcIII reduction altogether, because the percentage would then describe
        // something that is not applied.
        if (T.UseManualQc3Reduction && !o.SuppressQcIIIReduction) {
            Add(L, Tx(S, SRINoteManualQc3));
            Value(L, S, SRINoteManualQc3Value, ReportFixed(T.Qc3ReductionPercentage, 6, 2));
        }
    }
    // This stands outside the user-defined branch, so standard types can get the note too. It is
    // dropped when the pile class is an entered value.
    if (T.UsePre2016AlphaP && T.PileClassPileType != kPileTypeUserValue) Add(L, Tx(S, SRINotePre2016AlphaP));
    Add(L, "");
    // Sand, clay and alpha p are chosen independently, so each has its own paragraph. Sand and
    // alpha p hold a pile type code, and kPileTypeUserValue adds the entered factor with its
    // evidence note. Clay holds a kind instead: 1 means an entered factor, any other value refers
    // to the table.
    if (user) {
        Add(L, Tx(S, SRIAlphaSSandPileType));
        Add(L, TPLBearingPileType::GetPileTypeName(T.SandExecutionPileType, lang));
        if (T.SandExecutionPileType == kPileTypeUserValue) {
            Value(L, S, SRIAlphaSSand, ReportFixed(T.SandExecutionFactor, 12, 4));
            Add(L, Tx(S, SRIAlphaSEvidence));
        }
        Add(L, "");
        Add(L, Tx(S, SRIAlphaSClayPileType));
        if (T.ClayExecutionKind == 1) {
            Add(L, Tx(S, SRIUserDefinedPileType));
            Value(L, S, SRIAlphaSClay, ReportFixed(T.ClayExecutionFactor, 12, 4));
            Add(L, Tx(S, SRIAlphaSEvidence));
        } else {
            Add(L, Tx(S, SRIAlphaSClayTable));
            Add(L, Tx(S, SRIStandardName));
            Add(L, Tx(S, SRIAlphaSDepends));
        }
        Add(L, "");
        Add(L, Tx(S, SRIAlphaPPileType));
        Add(L, TPLBearingPileType::GetPileTypeName(T.PileClassPileType, lang));
        if (T.PileClassPileType == kPileTypeUserValue) {
            Value(L, S, SRIAlphaP, ReportFixed(T.PileClassFactor, 12, 4));
            Add(L, Tx(S, SRIAlphaPEvidence));
        }
        Add(L, "");
        Value(L, S, SRILoadSettlementPileType, TPLBearingPileType::GetLoadSettlementCurveName(T.LoadSettlementCurve, lang));
    }
    Value(L, S, SRIMaterialType, TPLBearingPileType::GetMaterialName(T.Material, lang));
    if (T.Material == pmUserDefined) {
        // Four spaces take the place of the label, so that the evidence text lands in the value
        // column, just above the modulus it belongs to.
        Add(L, std::string("    ") + kTab8 + Tx(S, SRIYoungsEvidence));
        Value(L, S, SRIYoungsModulus, FloatToStrF(T.ElasticityModulus, ffExponent, 12, 2, GetDecimalSeparator()));
        Add(L, "");
    }
    Value(L, S, SRISlipLayer, TPLBearingPileType::GetSlipLayerName(T.SlipLayer, lang));
    if (T.SlipLayer == slUserDefined) {
        Value(L, S, SRIAdhesion, ReportFixed(T.CharacteristicAdhesion, 12, 2));
        Add(L, "");
    }
    Value(L, S, SRIPileShape, TPLBearingPileType::GetShapeName(T.Shape, lang));
    double beta = 0.0, shapeS = 0.0;
    // Without WithResults the lookup is skipped and found stays false. The zeros above are never
    // printed as results, since ResultText prints them only when found is true.
    const bool found = WithResults && CalculatedBetaAndS(S, T, beta, shapeS);
    // A beta entered by the user takes precedence, also when calculated results are available. The
    // note on the base to shaft ratio is then left out as well.
    if (T.OverruleBeta) {
        Value(L, S, SRIBetaUser, ReportFixed(T.FactorBeta, 5, 2));
    } else {
        if (WithResults) {
            Add(L, Tx(S, SRIBetaCalculated1));
            Value(L, S, SRIBetaCalculated2, ResultText(S, found, beta));
        } else {
            Add(L, Tx(S, SRIBetaStandard));
        }
        const double shaft = T.GetEquivalentShaftDiameter();
        // Guards the division for a type whose equivalent shaft diameter is zero, for instance
        // when its dimensions have not been entered.
        if (shaft > 0.0) {
            const double ratio = T.GetEquivalentBaseDiameter() / shaft;
            // The squared diameter ratio is the ratio of base area to shaft area. The limit lies
            // just under 3 so that rounding cannot lose a ratio of exactly 3. A base of 0.52 on a
            // shaft of 0.30 gives 3.004 and gets the note; 0.50 on 0.30 gives 2.78 and does not.
            if (ratio * ratio > 2.9999) Add(L, Tx(S, SRIBetaNote));
        }
    }
    // The order of the tests matters: an entered s wins over everything, then comes the general
    // text without results, and only then the calculated value.
    if (T.OverruleS) {
        Add(L, Tx(S, SRISUser1));
        Value(L, S, SRISUser2, ReportFixed(T.FactorS, 5, 2));
    } else if (!WithResults) {
        Add(L, Tx(S, SRISStandard));
    } else {
        Add(L, Tx(S, SRISCalculated1));
        // An open-ended hollow pile gets two values from the one stored s: the plugged value as it
        // is and the unplugged value as 0.61 times that. A stored 0.90 is printed as 0.90 and
        // 0.55.
        if (T.Shape == psHolOpen) {
            Add(L, Tx(S, SRISCalculated2));
            Value(L, S, SRISPlugged, ResultText(S, found, shapeS));
            Value(L, S, SRISUnplugged, ResultText(S, found, 0.61 * shapeS));
        } else {
            Value(L, S, SRISCalculated2, ResultText(S, found, shapeS));
        }
    }
    WritePileDimensions(S, T, L);
    // The footnotes belong to the results and are looked up by the type's position in them, so
    // without results there are none. They are appended directly to L.Rows, which puts them after
    // the dimensions. TensionPileBlock passes true where false stands here.
    if (S.Results)
        AddFootNoteLines(*S.Results, FootNotePosition(S, T, S.Globals.SubCalculationType <= stCompleteCalculation), false, WithResults,
                         S.Language, L.Rows);
    Add(L, "  ");
}

// Reads the tension fields of the type (pile type, clay kind, material, modulus), which are
// separate from those in BearingPileBlock. Shape and dimensions are shared by both. WithResults
// affects only the footnotes here, as this block prints no calculated factors.
void TensionPileBlock(const TPLReportSource& S, const TPLBearingPileType& T, bool WithResults, TPLReportLines& L)
{
    const int lang = S.Language;
    Value(L, S, SRIAlphaTSandPileType, TPLBearingPileType::GetPileTypeName(T.TensionPileType, lang));
    Add(L, "");
    // The sand factor is printed as a number only for a user-defined code; for other types the
    // name of the pile type is enough. The clay factor below depends on kind 1 instead.
    if (IsUserDefinedCode(T.TensionPileType))
        Value(L, S, SRIAlphaTSand, ReportFixed(T.TensionSandExecutionFactor, 12, 4));
    Value(L, S, SRIAlphaTClayPileType, TPLBearingPileType::GetClayExecutionKindName(T.TensionClayExecutionKind, lang));
    if (T.TensionClayExecutionKind == 1) Value(L, S, SRIAlphaTClay, ReportFixed(T.TensionClayExecutionFactor, 12, 4));
    Value(L, S, SRIMaterialType, TPLBearingPileType::GetMaterialName(T.TensionMaterial, lang));
    // A user-defined material has no known properties, so the report states both the modulus and
    // the unit weight. BearingPileBlock prints only the modulus.
    if (T.TensionMaterial == pmUserDefined) {
        Add(L, std::string("    ") + kTab8 + Tx(S, SRIYoungsEvidence));
        Value(L, S, SRIYoungsModulus, FloatToStrF(T.ElasticityModulusTP, ffExponent, 12, 2, GetDecimalSeparator()));
        Value(L, S, SRIUnitWeightPileMaterial, ReportFixed(T.UnitWeightPileMaterial, 12, 2));
    }
    Value(L, S, SRIPileShape, TPLBearingPileType::GetShapeName(T.Shape, lang));
    WritePileDimensions(S, T, L);
    // The note reads the CPT of the project's first profile; without one there is nothing to test.
    const TPLCPTData* cpt = S.Globals.Profiles->Count() > 0 ? S.Globals.Profiles->GetCPT(0) : nullptr;
    if (cpt && cpt->TimeOrderType == 0 && T.IsLowVibrationPileType()) {
        Add(L, Tx(S, SRILowVibration1));
        Add(L, Tx(S, SRILowVibration2));
    }
    if (S.Results)
        AddFootNoteLines(*S.Results, FootNotePosition(S, T, S.Globals.SubCalculationType == stCompleteCalculation), true, WithResults,
                         S.Language, L.Rows);
    Add(L, "  ");
}

} // namespace

// Writes nothing unless the model is tension piles. The notes come first and the number of types
// last, so that the blocks of the single types can follow the count.
void WriteFoundationTypeDataText(const TPLReportSource& S, TPLReportLines& L)
{
    if (ModelOf(S.Globals) != TPLModel::TensionPiles) return;
    Add(L, Tx(S, SRIAlphaTNote1));
    Add(L, Tx(S, SRIAlphaTNote2));
    Add(L, Tx(S, SRIAlphaTNote3));
    Add(L, Tx(S, SRIAlphaTNote4));
    Add(L, Tx(S, SRIAlphaTNote5));
    Add(L, " ");
    Add(L, Tx(S, SRINumberOfPileTypes) + "\t\t" + IntToStr(S.Globals.TensionPileTypes->Count()));
}

// The caller supplies the model, so this does not consult the globals for it. A model other than
// the two pile models adds no rows.
void WritePerTypeText(const TPLReportSource& S, const TPLBearingPileType& Type, TPLModel Model, bool WithResults,
                      TPLReportLines& L)
{
    if (Model == TPLModel::BearingPiles)
        BearingPileBlock(S, Type, WithResults, L);
    else if (Model == TPLModel::TensionPiles)
        TensionPileBlock(S, Type, WithResults, L);
}

// Writes the input-only text of one type of the current model. Index is 0-based; an index outside
// the list, or a model without pile types, leaves L unchanged instead of failing.
void WritePerTypeTextOfIndex(const TPLReportSource& S, int Index, TPLReportLines& L)
{
    const TPLModel model = ModelOf(S.Globals);
    // The cast to the base class gives both branches of the conditional one pointer type. The
    // pointer is only borrowed; the globals keep ownership of the list.
    const TPLTypeListBase* types =
        model == TPLModel::BearingPiles ? static_cast<const TPLTypeListBase*>(S.Globals.BearingPileTypes.get())
        : model == TPLModel::TensionPiles ? S.Globals.TensionPileTypes.get()
                     : nullptr;
    if (!types || Index < 0 || Index >= types->Count()) return;
    WritePerTypeText(S, types->GetType(Index), model, false, L);
}

// Called by both pile blocks, so a change here shows in the text of bearing and tension piles
// alike. A shape that is not handled leaves just the heading.
void WritePileDimensions(const TPLReportSource& S, const TPLBearingPileType& T, TPLReportLines& L)
{
    Add(L, "  ");
    Add(L, Tx(S, SRIPileDimensions));
    // Sorts the two sides, so the labels hold whichever way round the user entered them: a width
    // of 0.40 and a length of 0.25 give smallest 0.250 and largest 0.400.
    auto sides = [&](double A, double B, const TSL& Small, const TSL& Large) {
        Dimension(L, S, Small, std::min(A, B));
        Dimension(L, S, Large, std::max(A, B));
    };
    switch (T.Shape) {
    case psRound:
        Dimension(L, S, SRIDiameter, T.RoundDiameter);
        break;
    case psRect:
        sides(T.RectWidth, T.RectLength, SRISmallestSideTip, SRILargestSideTip);
        break;
    case psSection:
        sides(T.SectionWidth, T.SectionLength, SRISmallestSideTip, SRILargestSideTip);
        break;
    case psRoundEnl:
        Dimension(L, S, SRIDiameterAtTip, T.RoundEnlBaseDiameter);
        Dimension(L, S, SRIDiameterShaft, T.RoundEnlPileDiameter);
        Dimension(L, S, SRIEnlargedBaseHeight, T.RoundEnlBaseHeight);
        break;
    case psDrivenBase:
        Dimension(L, S, SRIDiameterAtTip, T.DrivenBaseBaseDiameter);
        Dimension(L, S, SRIDiameterShaft, T.DrivenBasePileDiameter);
        Dimension(L, S, SRIEnlargedBaseHeight, T.DrivenBaseBaseHeight);
        break;
    case psRectEnl:
        // The tip sides come first, then the height of the base, then the shaft sides, each pair
        // sorted on its own.
        sides(T.RectEnlBaseWidth, T.RectEnlBaseLength, SRISmallestSideTip, SRILargestSideTip);
        Dimension(L, S, SRIEnlargedBaseHeight, T.RectEnlBaseHeight);
        sides(T.RectEnlShaftWidth, T.RectEnlShaftLength, SRISmallestSideShaft, SRILargestSideShaft);
        break;
    case psTaper:
        Dimension(L, S, SRIDiameterAtPileTip, T.TaperDiameter);
        Dimension(L, S, SRIIncreaseInDiameter, T.TaperIncrease);
        break;
    case psHollow:
        Dimension(L, S, SRIDiameterAtTip, T.HollowExternalDiameter);
        // The wall is half the difference between the diameters, scaled by 1000 from metres to
        // millimetres: 0.508 outside and 0.483 inside give 12.5.
        Dimension(L, S, SRIWallThickness, (T.HollowExternalDiameter - T.HollowInternalDiameter) * 1000.0 * 0.5, 1);
        break;
    case psHolOpen:
        Dimension(L, S, SRIDiameterAtTip, T.HolOpenExternalDiameter);
        Dimension(L, S, SRIWallThickness, (T.HolOpenExternalDiameter - T.HolOpenInternalDiameter) * 1000.0 * 0.5, 1);
        break;
    case psLostTip:
        Dimension(L, S, SRIDiameterAtTip, T.LostTipBaseDiameter);
        Dimension(L, S, SRIDiameterShaft, T.LostTipPileDiameter);
        // The base height is a constant zero for this shape and is not read from the type.
        Dimension(L, S, SRIEnlargedBaseHeight, 0.0);
        break;
    case psHShaped:
        Dimension(L, S, SRIHeightHShape, T.HShapedHeight);
        Dimension(L, S, SRIWidthHShape, T.HShapedWidth);
        Dimension(L, S, SRIThicknessWeb, T.HShapedWebThickness * 1000.0, 1);
        Dimension(L, S, SRIThicknessFlange, T.HShapedFlangeThickness * 1000.0, 1);
        break;
    case psUser:
        Dimension(L, S, SRICircumference, T.UserCircumference);
        Dimension(L, S, SRIPileArea, T.UserArea);
        break;
    default:
        break;
    }
}

// Lists the foundation types that the positions use, in order of first use. A type that no
// position refers to does not appear.
void WriteFoundationTypeDataTable(const TPLReportSource& S, TPLReportLines& L)
{
    // The list is dereferenced before the model is tested, so ShallowFoundationPositions must
    // exist for the pile models too.
    const TPLPositionSFList& positions = *S.Globals.ShallowFoundationPositions;
    if (ModelOf(S.Globals) != TPLModel::ShallowFoundations || positions.Count() == 0) return;
    Header(L, S, SRISFTypeTableHeader1, SRISFTypeTableHeader2, SRISFTypeTableHeader3);
    const std::string na = Tx(S, SRINotApplicable);
    auto f = [](double v) { return ReportFixed(v, 7, 2); };
    std::set<std::string> written;
    for (int i = 0; i < positions.Count(); ++i) {
        const TPLBearingPileType* t = positions.GetPosition(i).GetFoundationType();
        // The null test must come first, as the name is read from t. The insertion fails for a
        // name already in the set, which keeps a type shared by several positions to a single row.
        if (!t || !written.insert(t->GetName()).second) continue;
        std::string row = "\t" + t->GetName() + "\t";
        // Each case fills the same three cells, width, length and diameter, and marks those that
        // do not apply, so the columns stay aligned. Any shape other than round or rectangular is
        // treated as a strip, which has only a width.
        switch (t->FoundationShape) {
        case fsRound:
            row += Tx(S, SRIRoundElement) + "\t" + na + "\t" + na + "\t" + f(t->FoundationDiameter);
            break;
        case fsRect:
            row += Tx(S, SRIRectangularElement) + "\t" + f(t->FoundationWidth) + "\t" + f(t->FoundationLength) + "\t" + na;
            break;
        default:
            row += Tx(S, SRIStripElement) + "\t" + f(t->StripWidth) + "\t" + na + "\t" + na;
            break;
        }
        row += "\t" + TPLBearingPileType::GetFoundationKindName(t->FoundationKind, S.Language);
        Add(L, row);
    }
}

void WriteFoundationPlanText(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLModel model = ModelOf(S.Globals);
    if (!IsPileModel(model)) return;
    const int n = (model == TPLModel::BearingPiles ? *S.Globals.BearingPilePositions : *S.Globals.TensionPilePositions).Count();
    // With a rigid superstructure all piles count as working together, otherwise each stands
    // alone. Twelve piles give 12 collaborating piles in the first case and 1 in the second.
    const bool rigid = S.Globals.CalculationOptions->SuperstructureRigidity == 1;
    Add(L, Tx(S, SRINumberOfPiles) + "\t\t" + IntToStr(n));
    Add(L, Tx(S, SRICollaboratingPiles) + "\t\t" + (rigid ? IntToStr(n) : std::string("1")));
    Add(L, Tx(S, SRICollaboratingNote));
}

std::string GammaVarText(double MaxForce, double MinForce, int Language)
{
    // No quotient without a maximum force: the factor is then not applicable.
    if (MaxForce == 0.0) return SLText(SRINotApplicable, Language);
    // The factor rises as the minimum force drops below the maximum, up to the cap of 1.5. Forces
    // of 400 and 100 give 1.25 - 0.0625, printed as 1.19; 400 and -600 would give 1.625 and are
    // capped at 1.50. Equal forces give 1.00.
    const double g = std::min(1.25 - (MinForce / MaxForce) * 0.25, 1.5);
    return ReportFixed(g, 5, 2);
}

void WriteFoundationPlanTable(const TPLReportSource& S, TPLReportLines& L)
{
    const TPLGlobals& G = S.Globals;
    const TPLModel model = ModelOf(G);
    auto f = [](double v) { return ReportFixed(v, 9, 2); };
    if (model == TPLModel::BearingPiles || model == TPLModel::TensionPiles) {
        const TPLPositionPilesList& list = model == TPLModel::BearingPiles ? *G.BearingPilePositions : *G.TensionPilePositions;
        // Returns before the header is written, so that an empty plan leaves L untouched.
        if (list.Count() == 0) return;
        if (model == TPLModel::BearingPiles)
            Header(L, S, SRIPlanHeader1BP, SRIPlanHeader2BP, SRIPlanHeader3BP);
        else
            Header(L, S, SRIPlanHeader1TP, SRIPlanHeader2TP, SRIPlanHeader3TP);
        const bool overruled = G.CalculationOptions->IsGammaVarOverruled;
        for (int i = 0; i < list.Count(); ++i) {
            const TPLPosition& p = list.GetPosition(i);
            std::string row = "\t" + IntToStr(i + 1) + ": " + p.GetName() + "\t" + f(p.X) + "\t" + f(p.Y);
            if (model == TPLModel::BearingPiles) {
                row += "\t" + f(p.DesignLoadULS) + "\t" + f(p.DesignLoadSLS) + "\t" + f(p.Surcharge) + "\t" +
                       f(p.PileHeadLevel);
            } else {
                row += "\t" + f(p.MaxForce) + "\t" + f(p.MinForce) + "\t" + f(p.PileHeadLevel) + "\t";
                // The override in the options is tested before the position's own flag. When it is
                // set, alternating loads are shown as false with no factor, even for a position
                // that has them switched on. Without the override, a position without alternating
                // loads gets the fixed factor 1.00.
                if (overruled)
                    row += Tx(S, SRIFalse) + "\t" + Tx(S, SRINotApplicable);
                else if (p.UseAlternatingLoads)
                    row += Tx(S, SRITrue) + "\t" + GammaVarText(p.MaxForce, p.MinForce, S.Language);
                else
                    row += Tx(S, SRIFalse) + "\t1.00";
            }
            Add(L, row);
        }
        return;
    }
    if (model != TPLModel::ShallowFoundations) return;
    const TPLPositionSFList& list = *G.ShallowFoundationPositions;
    if (list.Count() == 0) return;
    Header(L, S, SRIPlanHeader1SF, SRIPlanHeader2SF, SRIPlanHeader3SF);
    for (int i = 0; i < list.Count(); ++i) {
        const TPLPosition& p = list.GetPosition(i);
        const TPLBearingPileType* t = p.GetFoundationType();
        const TPLGeometry1DWithCPT* profile = p.GetProfile();
        const TPLLoad* load = p.GetLoad();
        const TPLSlope* slope = p.GetSlope();
        // A round foundation has no orientation, so its angle is shown as not applicable. The test
        // on t covers a position without a type, which keeps its angle.
        const bool round = t && t->FoundationShape == fsRound;
        // Type, profile, load and slope may each be missing. The first three then leave an empty
        // cell and the slope a "none" text, but the tabs are still written so that later columns
        // do not shift.
        Add(L, "\t" + IntToStr(i + 1) + ": " + p.GetName() + "\t" + f(p.FoundationX) + "\t" +
                   f(p.FoundationY) + "\t" + (round ? Tx(S, SRINotApplicable) : ReportFixed(p.Angle, 7, 2)) + "\t" +
                   (t ? t->GetName() : std::string()) + "\t" + (profile ? profile->GetName() : std::string()) +
                   "\t" + (load ? load->GetName() : std::string()) + "\t" +
                   (slope ? slope->GetName() : Tx(S, SRINone)));
    }
}

// Adds the design loads of the tension piles, which do not fit the first table with its maximum
// and minimum forces. Both tables number the positions from 1 in list order, so their rows
// correspond.
void WriteFoundationPlanTable2(const TPLReportSource& S, TPLReportLines& L)
{
    if (ModelOf(S.Globals) != TPLModel::TensionPiles) return;
    const TPLPositionPilesList& list = *S.Globals.TensionPilePositions;
    if (list.Count() == 0) return;
    Header(L, S, SRIPlan2Header1, SRIPlan2Header2, SRIPlan2Header3);
    for (int i = 0; i < list.Count(); ++i) {
        const TPLPosition& p = list.GetPosition(i);
        Add(L, "\t" + IntToStr(i + 1) + ": " + p.GetName() + "\t" + ReportFixed(p.DesignLoadULS, 9, 2) +
                   "\t" + ReportFixed(p.DesignLoadSLS, 9, 2));
    }
}

void WriteFoundationPlanComment(const TPLReportSource& S, TPLReportLines& L)
{
    if (ModelOf(S.Globals) != TPLModel::TensionPiles) return;
    // The note on the loads needs at least one position. The note on the overruled factor below
    // depends only on the option and appears even when the plan is empty.
    if (S.Globals.TensionPilePositions->Count() > 0) Add(L, Tx(S, SRIPlanLoadsNote));
    if (S.Globals.CalculationOptions->IsGammaVarOverruled) Add(L, Tx(S, SRIPlanGammaVarNote));
}
