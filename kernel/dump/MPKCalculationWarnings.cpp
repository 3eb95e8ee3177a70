/*
 * Reads and writes the calculation warnings as bare lines, one value each, identified by position
 * alone. Which lines exist depends on the file version, so the reader and the writer must test the
 * same versions in the same order. One line too many or too few would shift every later value.
 */
#include "MPKCalculationWarnings.h"

#include <string>

#include "MKTextFile.h"

namespace {

// Any integer other than 1 counts as false, so 2 or -1 does not set a flag.
bool ReadFlag(TKTextReader& F)
{
    return F.ReadlnInteger() == 1;
}

void WriteFlag(TKTextWriter& F, bool value)
{
    F.WriteLine(value ? "1" : "0");
}

} // namespace

void TPKCalculationWarnings::Clear()
{
    InstallationFactorAbove10 = false;
    InstallationFactorAbove1 = false;
    CPTDepthInsufficient = false;
    CPTPlanWarnings = 0;
    KernelWarning1 = KernelWarning2 = KernelWarning3 = false;
    KernelWarning4 = KernelWarning5 = KernelWarning6 = false;
    PlacementDepthTooDeep = false;
    PlacementDepthTooShallow = false;
    CompressibleLayersInPositiveZone = false;
}

void TPKCalculationWarnings::ReadFromDumpFile(TKTextReader& F, int FileVersion)
{
    InstallationFactorAbove10 = ReadFlag(F);
    InstallationFactorAbove1 = ReadFlag(F);
    if (FileVersion <= 1013) F.ReadLine(); // a line of older kernels, skipped whatever it holds
    CPTDepthInsufficient = ReadFlag(F);
    KernelWarning1 = ReadFlag(F);
    KernelWarning2 = ReadFlag(F);
    KernelWarning3 = ReadFlag(F);
    KernelWarning4 = ReadFlag(F);
    // The lines present add up by version: 1010 has 9 lines, including the skipped one, and 1021
    // has 13. Version 1013 has both the skipped line and KernelWarning5, because both tests
    // include it.
    if (FileVersion >= 1005) CPTPlanWarnings = F.ReadlnInteger();
    if (FileVersion >= 1013) KernelWarning5 = ReadFlag(F);
    if (FileVersion >= 1015) {
        PlacementDepthTooDeep = ReadFlag(F);
        PlacementDepthTooShallow = ReadFlag(F);
    }
    if (FileVersion >= 1016) CompressibleLayersInPositiveZone = ReadFlag(F);
    if (FileVersion >= 1021) KernelWarning6 = ReadFlag(F);
}

void TPKCalculationWarnings::WriteToDumpFile(TKTextWriter& F, int FileVersion) const
{
    WriteFlag(F, InstallationFactorAbove10);
    WriteFlag(F, InstallationFactorAbove1);
    // Keeps the place of the line that reading skips for these versions.
    if (FileVersion <= 1013) F.WriteLine("0");
    WriteFlag(F, CPTDepthInsufficient);
    WriteFlag(F, KernelWarning1);
    WriteFlag(F, KernelWarning2);
    WriteFlag(F, KernelWarning3);
    WriteFlag(F, KernelWarning4);
    if (FileVersion >= 1005) F.WriteLine(std::to_string(CPTPlanWarnings));
    if (FileVersion >= 1013) WriteFlag(F, KernelWarning5);
    if (FileVersion >= 1015) {
        WriteFlag(F, PlacementDepthTooDeep);
        WriteFlag(F, PlacementDepthTooShallow);
    }
    if (FileVersion >= 1016) WriteFlag(F, CompressibleLayersInPositiveZone);
    if (FileVersion >= 1021) WriteFlag(F, KernelWarning6);
}
