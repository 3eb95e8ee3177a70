// The constant tables of the foundation types: the pile type codes with the properties that follow
// from them, and the names of the coded values (Dutch and English; the other language slots are
// empty for these texts).
#pragma once

#include <cstdint>

#include "PLBearingPileType.h"

namespace PLTypeTables {

// One text in two languages. In the tables below the position of a pair is the coded value it
// names, so reordering rows would change the meaning of stored values.
struct TNamePair {
    const char* Dutch;
    const char* English;
};

// Gives each shape its own bit, so a set of shapes fits in one number: shape 3 gives 1 << 3 = 8,
// and shapes 0 and 3 together give 9. The shape must lie in 0..15; the cast to 16 bits drops
// higher bits.
constexpr std::uint16_t ShapeBit(int shape)
{
    return static_cast<std::uint16_t>(1u << shape);
}
// The twelve low bits, for shapes 0..11, the range ValidateShape accepts. A further shape would
// need bit 12 set here as well.
inline constexpr std::uint16_t kAllShapes = 0x0FFF;

// The fixed properties of one pile type code. The code is the row's position, 0..27, the same
// range that Validate checks for pile types, so a new code belongs at the end and needs those
// limits raised.
struct TPileTypeCode {
    // English comes first here, but Dutch comes first in TNamePair; both are plain strings, so a
    // swapped pair would compile unnoticed.
    const char* English;
    const char* Dutch;
    std::uint8_t Material; // the material class of the code (25, 26: the type's own choice)
    // Counts from 0, while kCurveNames shows the value plus one: the 2 of the bored pile rows
    // appears as "3".
    std::uint8_t Curve;    // the load-settlement curve index (25, 26: the type's own choice)
    // Row 13 also holds 0.0, as its own factor, so a zero here does not mark a user-defined code;
    // the code number has to decide.
    double AlphaT;         // tension-pile execution factor sand/gravel (25..27: the stored value)
    // A shape is allowed when Shapes & ShapeBit(shape) is not zero. Row 12 combines psRound and
    // psRect and so accepts those two. Row 27 holds 0, with which this test fails for each shape.
    std::uint16_t Shapes;  // the shapes the code allows
};

// clang-format off
inline constexpr TPileTypeCode kPileTypeCodes[kPileTypeCodeCount] = {
    {"Prefabricated concrete pile", "Prefab betonpaal", pmConcrete, 0, 0.007, ShapeBit(psRect) | ShapeBit(psRoundEnl) | ShapeBit(psRectEnl)},
    {"Closed-ended steel pipe pile", "Stalen buispaal met gesloten punt", pmSteel, 0, 0.007, ShapeBit(psHollow)},
    {"Driven cast-in-place pile, tube back by driving", "Vibropaal, geheid", pmConcrete, 0, 0.012, ShapeBit(psRound) | ShapeBit(psDrivenBase)},
    {"Driven cast-in-place pile, tube back by vibration", "Vibropaal, getrild", pmConcrete, 0, 0.01, ShapeBit(psRound) | ShapeBit(psDrivenBase)},
    {"Tapered timber pile", "Houten paal, taps", pmTimber, 0, 0.007, ShapeBit(psTaper)},
    {"Straight timber pile", "Houten paal, recht", pmTimber, 0, 0.007, ShapeBit(psRound)},
    {"Screw pile, cast in place, lost tip", "In de grond gevormde geschroefde paal met verloren punt", pmConcrete, 0, 0.009, ShapeBit(psLostTip)},
    {"Screw pile, cast in place, with grout", "In de grond gevormde geschroefde paal met grout", pmConcrete, 0, 0.009, ShapeBit(psRound)},
    {"Prefabricated screw pile with grout*", "Prefab ingeschroefde paal met grout*", pmConcrete, 0, 0.009, ShapeBit(psHollow)},
    {"Prefabricated screw pile without grout", "Prefab ingeschroefde paal zonder grout", pmConcrete, 0, 0.0045, ShapeBit(psHollow)},
    {"Steel section", "Stalen profiel", pmSteel, 0, 0.004, ShapeBit(psSection) | ShapeBit(psHShaped) | ShapeBit(psUser)},
    {"Continuous flight auger pile", "Avegaarpaal", pmConcrete, 1, 0.0045, ShapeBit(psRound)},
    {"Bored pile (drilling mud, uncased borehole)", "Boorpaal", pmConcrete, 2, 0.0045, ShapeBit(psRound) | ShapeBit(psRect)},
    {"Bored pile (shelling tech. , permanent casing)", "Pulspaal", pmConcrete, 2, 0.0, ShapeBit(psRound)},
    {"Open-ended steel pipe pile", "Stalen buispaal met open punt", pmSteel, 0, 0.004, ShapeBit(psHolOpen)},
    {"MV pile", "MV paal", pmConcrete, 0, 0.012, ShapeBit(psUser)},
    {"Micro pile, double pipe, extorted", "Micro paal, dubbele buis, afgeperst", pmConcrete, 0, 0.011, ShapeBit(psRound)},
    {"Micro pile, double pipe, not extorted", "Micro paal, dubbele buis, niet afgeperst", pmConcrete, 1, 0.008, ShapeBit(psRound)},
    {"Micro pile, single pipe, extorted", "Micro paal, enkele buis, afgeperst", pmConcrete, 0, 0.011, ShapeBit(psRound)},
    {"Micro pile, single pipe, not extorted", "Micro paal, enkele buis, niet afgeperst", pmConcrete, 1, 0.008, ShapeBit(psRound)},
    {"Micro pile, anchor, bored", "Micro paal, anker, zelfborend", pmConcrete, 1, 0.008, ShapeBit(psRound)},
    {"Micro pile, anchor, screwed", "Micro paal, anker, geschroefd", pmConcrete, 1, 0.008, ShapeBit(psRound)},
    {"Micro pile, vibrated", "Micro paal, getrild", pmConcrete, 1, 0.006, ShapeBit(psRound)},
    {"Grouted steel profile (with footplate)", "In de grond gevormde groutschil rond profiel", pmSteel, 0, 0.012, ShapeBit(psHollow)},
    {"Grouted steel pipe pile (screwed)", "In de grond gevormde groutschil rond buis", pmSteel, 0, 0.009, ShapeBit(psHollow)},
    {"User defined (vibrating)", "Eigen paaltype (trillend)", pmConcrete, 0, 0.0, kAllShapes},
    {"User defined (low vibrating)", "Eigen paaltype (trillings-arm)", pmConcrete, 0, 0.0, kAllShapes},
    {"User defined", "Eigen paaltype", pmConcrete, 0, 0.0, 0},
};
// clang-format on

inline constexpr const char* kShapeKeywords[kPileShapeCount] = {
    "Round",   "Rect",       "RoundEnl", "RectEnl", "Taper",   "Hollow",
    "LostTip", "DrivenBase", "Section",  "HolOpen", "HShaped", "User",
};

// Runs parallel to kShapeKeywords: position 6 is "LostTip" there and "Round pile with lost tip"
// here, so both must change together. The size is fixed by kPileShapeCount, and a row left out
// would still compile, with null pointers in the last entry.
inline constexpr TNamePair kShapeNames[kPileShapeCount] = {
    {"Ronde paal", "Round pile"},
    {"Rechthoekige paal", "Rectangular pile"},
    {"Ronde paal met verzwaarde punt", "Round pile with enlarged base"},
    {"Rechthoekige paal met verzwaarde punt", "Rectangular pile with enlarged base"},
    {"Ronde paal, taps", "Round tapered pile"},
    {"Ronde holle paal met gesloten punt", "Round hollow pile with closed base"},
    {"Ronde paal met verloren punt", "Round pile with lost tip"},
    {"Ronde paal met uitgeheide punt", "Round pile with in situ formed base"},
    {"Profiel", "Section"},
    {"Ronde holle paal met open einde", "Round open-ended hollow pile"},
    {"Stalen H-profiel", "H-shaped profile"},
    {"Eigen paaltype", "User defined"},
};

// Indexed by the foundation shape 0..2, a numbering separate from the pile shapes: 2 is a strip
// here but a round pile with enlarged base in kShapeNames.
inline constexpr TNamePair kFoundationShapeNames[3] = {
    {"Ronde poer", "Round element"},
    {"Rechthoekige poer", "Rectangular elem."},
    {"Strook", "Strip"},
};

inline constexpr TNamePair kFoundationKindNames[2] = {
    {"Prefab", "Prefab"},
    {"In het werk gestort", "Cast in place"},
};

// Validate accepts materials 0..3, one for each entry. The rows of kPileTypeCodes use concrete,
// steel and timber, none of them the fourth text.
inline constexpr TNamePair kMaterialNames[4] = {
    {"Beton", "Concrete"},
    {"Staal", "Steel"},
    {"Hout", "Timber"},
    {"Een van de norm afwijkend type", "User defined material type"},
};

// Five entries for the slip layer values 0..4 that Validate accepts; another entry needs that
// limit raised too.
inline constexpr TNamePair kSlipLayerNames[5] = {
    {"Geen gladheidsbehandeling", "None"}, {"Kunststof deklaag", "Synthetic"},
    {"Bentoniet deklaag", "Bentonite"},    {"Asfalt mastiek", "Bitumen"},
    {"Eigen type", "User defined"},
};

// The text is the index plus one, so a stored 0 is shown as "1".
inline constexpr TNamePair kCurveNames[3] = {
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
};

// Shares its second entry with kClayExecutionKindNames, but the first differs, so the two tables
// cannot stand in for each other.
inline constexpr TNamePair kClayExecutionChoiceNames[2] = {
    {"alpha_s  klei/leem/veen", "alpha_s clay/loam/peat"},
    {"Eigen paaltype", "User defined"},
};

inline constexpr TNamePair kClayExecutionKindNames[2] = {
    {"Volgens NEN 9997-1+C2:2017", "According to standard"},
    {"Eigen paaltype", "User defined"},
};

} // namespace PLTypeTables
