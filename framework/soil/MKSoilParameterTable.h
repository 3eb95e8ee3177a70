// The rows of the soil parameter registry as data: every named quantity a soil material can carry,
// with its display format, limits, default, hidden flag and the option list of an enumeration.
// TKSoilParameters registers these rows, in this order, at start-up.
#pragma once

#include <span>

// Which option list an enumerated parameter offers.
enum class TSoilOptionTable {
    None, // not an enumeration
    SoilType,
    GrainType,
    RestSlope,
    MatStrengthType,
    ProbInputValues,
    MaxConeResistType,
    Preconsolidation,
    PreconIsotache,
    MatType,
    PermType,
    StorageType,
    LambdaType,
    HorizontalBehaviour,
    SharedDistribution, // None / Normal / Log normal, one list shared by several rows
    OwnDistribution,    // None / Normal / Log normal, a list of its own per row
};

// One registry row. Minimum, Maximum and Default are the texts as registered ("." as decimal
// point); booleans and enumerations have empty limits.
struct TSoilParameterRow {
    const char* Name;
    const char* Format;
    const char* Minimum;
    const char* Maximum;
    const char* Default;
    bool Hidden;
    TSoilOptionTable Options;
};

// The 310 rows in registration order.
std::span<const TSoilParameterRow> SoilParameterRows();
