// The five-language texts of the soil materials: captions, units and descriptions of the soil
// parameters, the option captions of the enumerated parameters and the captions of the soil
// modules. They are plain static data; the soil parameter registry turns them into TSL values
// when it is filled.
#pragma once

#include <cstddef>
#include <span>

#include "MKLanguage.h"

// The material name of undetermined soil: "Onbepaald", "Undetermined", "Undetermined",
// "Indéterminé", "Undetermined".
extern const TSL SKSoilUndetermined;

// Caption, unit and description of one soil parameter. Captions keep their "@" line-break
// markers. The unit is given once (English); the other language slots derive from it.
struct TSoilParameterText {
    const char* Name;
    const char* CaptionNl;
    const char* CaptionEn;
    const char* Unit;
    const char* DescriptionNl;
    const char* DescriptionEn;
};

// One option of an enumerated soil parameter: its code and its Dutch and English caption
// (the German, French and spare slots repeat the English caption).
struct TSoilOptionText {
    int Code;
    const char* CaptionNl;
    const char* CaptionEn;
};

// The 235 parameters that carry texts, in registration order.
std::span<const TSoilParameterText> SoilParameterTextTable();

// The unit of a parameter in one language slot (0 Dutch .. 4 spare), derived from the
// English unit: only "degree" and a few Dutch units differ.
const char* SoilUnitInLanguage(const char* unitEn, int language);

// The option lists of the enumerated parameters, in the order the options are offered.
namespace SoilOptions {
std::span<const TSoilOptionText> SoilType();
std::span<const TSoilOptionText> GrainType();
std::span<const TSoilOptionText> RestSlope();
std::span<const TSoilOptionText> MatStrengthType();
std::span<const TSoilOptionText> ProbInputValues();
std::span<const TSoilOptionText> MaxConeResistType();
std::span<const TSoilOptionText> Preconsolidation();
std::span<const TSoilOptionText> PreconIsotache();
std::span<const TSoilOptionText> MatType();
std::span<const TSoilOptionText> PermType();
std::span<const TSoilOptionText> StorageType();
std::span<const TSoilOptionText> LambdaType();
std::span<const TSoilOptionText> HorizontalBehaviour();
std::span<const TSoilOptionText> Distribution();
} // namespace SoilOptions
