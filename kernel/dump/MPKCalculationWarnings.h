// The warning flags the calculation kernel writes into the "[CALCULATION WARNINGS]" section of
// the results dump; the report prints a warning text for each flag that is set.
#pragma once

#include <cstdint>

#include "MKObject.h"

// The largest average distance between CPTs [m] that the CPT plan check of a verification allows
// (when the capacities per CPT spread least; a larger spread allows 20, 15 or 10 m).
inline constexpr int kCPTPlanLargestDistance = 25;

class TKTextReader;
class TKTextWriter;

class TPKCalculationWarnings : public TKObject {
public:
    TPKCalculationWarnings() { Clear(); }

    bool InstallationFactorAbove10 = false;
    bool InstallationFactorAbove1 = false;
    bool CPTDepthInsufficient = false;
    // Bit 0 coinciding CPTs, 1 fewer than two CPTs, 2 centre distance exceeded, 3 piles outside
    // the CPT areas, 4 limited-test warning, 5 bearing capacity per CPT differs too much.
    std::int32_t CPTPlanWarnings = 0;
    bool KernelWarning1 = false;
    bool KernelWarning2 = false;
    bool KernelWarning3 = false;
    bool KernelWarning4 = false;
    bool KernelWarning5 = false;
    bool KernelWarning6 = false;
    bool PlacementDepthTooDeep = false;
    bool PlacementDepthTooShallow = false;
    bool CompressibleLayersInPositiveZone = false;

    // Every flag false, CPTPlanWarnings 0.
    void Clear();

    // Reads the section lines after its name, one leading integer per line (a flag is set only
    // by 1), with the lines that the dump's file version holds. A line without a leading integer
    // raises the text file's error; fields absent from an older file keep their values.
    void ReadFromDumpFile(TKTextReader& F, int FileVersion);
    // The same lines, for files of version FileVersion.
    void WriteToDumpFile(TKTextWriter& F, int FileVersion) const;
};
