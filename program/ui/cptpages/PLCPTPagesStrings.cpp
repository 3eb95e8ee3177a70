/*
 * Defines the texts declared in the header, each as a TSL of five language entries. Two helpers
 * fill the entries, so a text is written once or as a Dutch and English pair. The constants are
 * set by function calls at start-up, so initialisers of globals in other source files must not
 * rely on them.
 */
#include "PLCPTPagesStrings.h"

namespace {
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}
TSL DutchEnglish(const char* Dutch, const char* English)
{
    // Dutch is the first entry; the other four share the English text.
    return TSL{Dutch, English, English, English, English};
}
} // namespace

const TSL SPLLevelHeading = DutchEnglish("Niveau", "Level");
const TSL SPLEditCPTValuesCaption = Same("Edit CPT Values");
const TSL SPLReducedCPTValuesCaption = Same("Reduced CPT Values");
const TSL SPLGroundlevelLabel = Same("Groundlevel");
const TSL SPLGroundLevelTooLow = Same("Groundlevel may not be lower than first height in CPT!");
const TSL SPLExcavationCaption = Same("Excavation");
// Keep the %0.2f, which stands for the limit, when changing the wording.
const TSL SPLDistanceTooSmall =
    Same("The distance between the edge of the pile and the excavation boundary\rcan not be smaller than %0.2f!");
const TSL SPLDistanceTooLarge =
    Same("The distance between the edge of the pile and the excavation boundary\rcan not be larger than %0.2f!");
const TSL SPLExcavationTooHigh = Same("The excavation level may not lie above %0.2f [m]!");
const TSL SPLLayersPageTooManyLayers = Same("The number of layers is too large to perform a calculation.\r\rPlease reduce the "
                                  "number of layers by increasing\rthe minimum layer thickness.");
