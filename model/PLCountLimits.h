// The product's entries of the table of count limits (MKCountLimits.h): what a project of the pile
// models holds. The validation, the pages, the CPT import, the project file's writer and its
// readers take their limits from here, so that a count one of them accepts is one the others
// write, read back, draw and report.
//
//   if (!count_limits::ConeMeasurements.Allows(cpt.GetRowCount())) refuse(TooManyText(count_limits::ConeMeasurements, n));
#pragma once

#include "MKCountLimits.h"

namespace count_limits {
inline constexpr TKCountLimit ProjectCPTs{"CPTs of a project", 350};
inline constexpr TKCountLimit ProjectProfiles{"profiles of a project", 350};
inline constexpr TKCountLimit ConeMeasurements{"cone measurements of a CPT", 25000};
// The layers a profile may have to be calculated; a profile holds more (ProfileLayers), the
// layers page and the CPT import give it no more than this.
inline constexpr TKCountLimit CalculationLayers{"layers of a profile that can be calculated", 100};
// A pile plan (the positions of one model), and the pile-grid generator that adds to it.
inline constexpr TKCountLimit PlanPositions{"positions of a pile plan", 200};
inline constexpr TKCountLimit ProjectLoads{"loads of a project", 200};
// The foundation types of one kind (bearing piles, tension piles, shallow foundations).
inline constexpr TKCountLimit TypesOfAKind{"foundation types of a kind", 100};
// The characters of a position's name: the pile-plan page takes no more, and a longer name read
// from a file is shortened to this (and said).
inline constexpr TKCountLimit PositionNameCharacters{"characters of a position's name", 10};

// Every profile is paired with one CPT.
static_assert(ProjectCPTs.Max == ProjectProfiles.Max);
// What the validation lets through, the model holds and the readers take back.
static_assert(CalculationLayers.Max <= ProfileLayers.Max);
static_assert(ConeMeasurements.Max <= CPTFileRows.Max);
} // namespace count_limits
