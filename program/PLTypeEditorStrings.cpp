/*
 * Fills the editors' text constants by passing one English wording through a helper that puts it
 * in every language slot, so the same words come out whichever slot is read. Including the header
 * matters beyond the type: a namespace-scope const is private to its source file unless an extern
 * declaration comes first. Without it, other files that use these names would not link.
 */
#include "PLTypeEditorStrings.h"

namespace {
// Every call here passes a string literal, which lives as long as the program, so the slots stay
// valid even if they hold just the pointer. A real translation needs its own five-slot initialiser
// instead of this helper.
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}
} // namespace

// The two placeholders are filled in order: first the quantity that is too large, then the one
// that limits it. Swapping them turns the message round.
const TSL SPLMustBeSmallerThan = Same("%s must be smaller than %s.");
const TSL SPLMustBeSmallerThanHalf = Same("%s must be smaller than half of %s.");
// The limit is written into the wording, with no placeholder, so changing the limit means changing
// this text too.
const TSL SPLMinimumDiameter300 = Same("The (outer) diameter for this pile type must be at least 300 mm");
const TSL SPLPileTypeMustBeSelected = Same("A pile type must be selected.");
const TSL SPLNoLongerInNEN = Same("Note: This pile type is no longer part of the NEN. Its parameters are only to be "
                                  "seen as default values.");

const TSL SPLTypesCaption = Same("Types");
const TSL SPLPileShapeGroup = Same("Pile shape");
const TSL SPLDimensionsGroup = Same("Dimensions");
const TSL SPLPileTypeGroup = Same("Pile type");
const TSL SPLSelectType = Same("Select type...");
const TSL SPLUsePre2016 = Same("Use Pre 2016");
const TSL SPLAsPrefab = Same("As Prefab");
// The trailing space belongs to the text and separates "by" from whatever is placed after it.
const TSL SPLReduceQc3By = Same("Reduce qc;III by ");
const TSL SPLAccordingToStandard = Same("According to the standard");
const TSL SPLUserDefined = Same("User defined");
const TSL SPLNotApplicable = Same("N.A.");
// The two escapes are the UTF-8 bytes of the Greek alpha. A hex escape takes in every hex digit
// that follows, so the next character must not be 0-9 or a-f; the s, p and t used in these
// captions end it.
const TSL SPLAlphaSSand = Same("\xCE\xB1s sand/gravel");
const TSL SPLAlphaSClay = Same("\xCE\xB1s clay/loam/peat");
const TSL SPLAlphaP = Same("\xCE\xB1p");
const TSL SPLAlphaTSand = Same("\xCE\xB1t sand/gravel");
const TSL SPLAlphaTClay = Same("\xCE\xB1t clay/loam/peat");
const TSL SPLLoadSettlementCurve = Same("Load-settlement curve");
const TSL SPLMaterial = Same("Material");
const TSL SPLYoungsModulus = Same("Young's modulus");
const TSL SPLSlipLayer = Same("Slip layer");
const TSL SPLRepresentativeAdhesion = Same("Representative adhesion");
const TSL SPLOverrulePileFactors = Same("Overrule pile factors");
const TSL SPLFactorS = Same("Pile tip cross section factor (s)");
const TSL SPLFactorBeta = Same("Pile tip shape factor");
const TSL SPLUnitWeightPile = Same("Unit weight pile material");
const TSL SPLUnitWeightFilling = Same("Unit weight filling material");
const TSL SPLNoteRtd =
    Same("Note: The weight of this pile type (none or small soil displacing) does not contribute to Rt;d");
const TSL SPLConcrete = Same("Concrete");
const TSL SPLSteel = Same("Steel");
const TSL SPLTimber = Same("Timber");
const TSL SPLWood = Same("Wood");
const TSL SPLSlipNone = Same("None");
const TSL SPLSlipSynthetic = Same("Synthetic");
const TSL SPLSlipBentonite = Same("Bentonite");
const TSL SPLSlipBitumen = Same("Bitumen");

// The captions carry the symbol but no unit; the units are separate texts further down, so one
// caption can go with different units.
const TSL SPLDimDiameterDeq = Same("Diameter (Deq)");
const TSL SPLDimBaseWidthA = Same("Base width (a)");
const TSL SPLDimBaseLengthB = Same("Base length (b)");
const TSL SPLDimBaseDiameterDeq = Same("Base diameter (Deq)");
const TSL SPLDimPileDiameterDeq = Same("Pile diameter (deq)");
const TSL SPLDimBaseHeightH = Same("Base height (H)");
const TSL SPLDimBaseWidthAv = Same("Base width (av)");
const TSL SPLDimBaseLengthBv = Same("Base length (bv)");
const TSL SPLDimShaftWidthAs = Same("Shaft width (as)");
const TSL SPLDimShaftLengthBs = Same("Shaft length (bs)");
const TSL SPLDimTipDiameterDeq = Same("Diameter at pile tip (Deq)");
const TSL SPLDimIncreaseDiameter = Same("Increase in diameter");
const TSL SPLDimExternalDiameterDeq = Same("External diameter (Deq)");
const TSL SPLDimWallThicknessT = Same("Wall thickness (t)");
const TSL SPLDimHeightH = Same("Height H-shape (H)");
const TSL SPLDimWidthW = Same("Width H-shape (W)");
const TSL SPLDimWebTw = Same("Thickness web (tw)");
const TSL SPLDimFlangeTf = Same("Thickness flange (tf)");
const TSL SPLDimCircumferenceC = Same("Circumference of pile (C)");
const TSL SPLDimCrossSectionCS = Same("Cross-section of pile (CS)");
const TSL SPLUnitM = Same("[m]");
const TSL SPLUnitMPerM = Same("[m/m']");
const TSL SPLUnitMm = Same("[mm]");
// UTF-8 for a superscript two; the closing bracket is no hex digit and so ends the escape.
const TSL SPLUnitM2 = Same("[m\xC2\xB2]");
const TSL SPLUnitDash = Same("[-]");
const TSL SPLUnitKNm2 = Same("[kN/m2]");
const TSL SPLUnitKNm3 = Same("[kN/m3]");
const TSL SPLUnitPercent = Same("[%]");

const TSL SPLShapeGroup = Same("Shape");
const TSL SPLTypeGroup = Same("Type");
const TSL SPLPlanGroup = Same("Plan");
const TSL SPLRound = Same("Round");
const TSL SPLRectangular = Same("Rectangular");
const TSL SPLStrip = Same("Strip");
const TSL SPLPrefab = Same("Prefab");
const TSL SPLCastInPlace = Same("Cast in place");
const TSL SPLDimDiameterD = Same("Diameter (D)");
// The suffix keeps this name apart from SPLDimWidthW above, the H-shape's width, which has a
// different wording.
const TSL SPLDimWidthWSF = Same("Width (W)");
const TSL SPLDimLengthL = Same("Length (L)");
