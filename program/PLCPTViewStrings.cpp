/*
 * Defines the fixed texts that label the CPT view's drawing: axis titles, units, legend lines,
 * hint fragments and the notes drawn when a profile has no usable data. Each constant is built by
 * one helper that puts the same English text in all five language slots, so the drawing reads the
 * same whatever output language is chosen. The constants are built during static initialisation,
 * so a global initialiser in another source file must not read them: the order between files is
 * not fixed.
 */
#include "PLCPTViewStrings.h"

namespace {
// Fills the five slots of a TSL with one pointer. Pass string literals, which live as long as the
// program. To translate a text, replace its call by a five-entry initialiser.
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}
} // namespace

const TSL SPLViewQcAxis = Same("qc [MPa]");
const TSL SPLViewPorePressureAxis = Same("Pore water pressure [MPa]");
const TSL SPLViewUnitKNm3 = Same("kN/m3");
const TSL SPLViewUnitWeight = Same("Unit weight");
const TSL SPLViewProfileCannotBeShown = Same("Profile cannot be shown.");
// The trailing " = " and its space belong to the text: a value is meant to follow directly.
const TSL SPLViewLegendPTL = Same("PTL (Pile Tip Level) = ");
const TSL SPLViewLegendEL = Same("EL (Excavation Level) = ");
const TSL SPLViewDepthAxis = Same("Depth [m]");
// Starts with " = " because a symbol or line sample is meant to stand before it.
const TSL SPLViewEffectiveStress = Same(" = Effective Stress");
const TSL SPLViewWet = Same("wet");
const TSL SPLViewSafeMethod = Same("due to safe reduction method");
const TSL SPLViewManualMethod = Same("due to manual percentages");
const TSL SPLViewBegemannMethod = Same("due to Begemann reduction method");
const TSL SPLViewDry = Same("dry");
const TSL SPLViewDeg = Same("deg");
const TSL SPLViewStressUnit = Same("[kN/m2]");
const TSL SPLViewTZ = Same("TZ");
const TSL SPLViewLegendTZ = Same("TZ = Tension zone, top = ");
const TSL SPLViewAlphaSQc = Same("Reduced qc for alpha_s [MPa]");
const TSL SPLViewReducedQc = Same("Reduced qc [MPa]");
const TSL SPLViewProfileTitle = Same("Profile: ");
const TSL SPLViewTipTooDeep = Same("Pile tip level too deep");
const TSL SPLViewPhi = Same("Phi");
const TSL SPLViewPTL = Same("PTL");
const TSL SPLViewPSFZ = Same("PSFZ");
const TSL SPLViewLegendPSFZ = Same("PSFZ = Positive skin friction zone, top = ");
const TSL SPLViewPL = Same("PL");
const TSL SPLViewLegendPL = Same("PL (Phreatic Level) = ");
const TSL SPLViewNoMaterials = Same("No materials in profile.");
const TSL SPLViewNSFZ = Same("NSFZ");
const TSL SPLViewLegendNSFZ = Same("NSFZ = Negative skin friction zone, bottom = ");
const TSL SPLViewMaterial = Same("Material");
const TSL SPLViewCPTMissing = Same("Matching CPT is missing in profile.");
const TSL SPLViewQcReductionNote = Same("Indication for qc-reduction");
const TSL SPLViewGroundLevel = Same("Ground level (");
const TSL SPLViewFL = Same("FL");
const TSL SPLViewLegendFL = Same("FL (Foundation Level) = ");
const TSL SPLViewEL = Same("EL");
const TSL SPLViewHintDepth = Same("Depth: ");
const TSL SPLViewCPTNotDrawn = Same("CPT data can not be drawn.");
// Second half of the sentence begun in SPLViewCPTNotDrawn; change the two together.
const TSL SPLViewCPTNotDrawn2 = Same("(probably because its empty or contains void values only).");
const TSL SPLViewHintQcRed = Same("; qc_red: ");
const TSL SPLViewHintQc = Same("; qc: ");
const TSL SPLViewHintPorePressure = Same("; Pore water pressure: ");
const TSL SPLViewTotalStress = Same(" = Total Stress");
const TSL SPLViewPorePressure = Same(" = Pore Pressure");
const TSL SPLViewInitialEffectiveStress = Same(" = Initial Effective Stress");
const TSL SPLViewNotDecreasing = Same("Top Levels are not decreasing in the list \"Materials in profile\".");
