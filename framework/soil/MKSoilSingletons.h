// The process-wide objects of the soil materials, created in a fixed order by one start-up object
// and freed in reverse order:
//
//   TKSoilStartup soilModules;   // in main (after the framework core), and in tests
//   SoilParameters().GetMaximumFloat("SoilPhi");
//   ProgramSoilDefinition().AddFoundationModule();
//   SoilCollection().SetSoilDefinition(&ProgramSoilDefinition());
//
// Order: the soil parameter registry (filled), the program's soil definition (empty) and the
// all-modules definition (module 0), the stress-curve list, the soil collection.
#pragma once

#include <cstdint>

#include <memory>
#include <string>

#include "MKException.h"
#include "MKUtils.h"

class TKSoilParameters;
class TKSoilDefinition;
class TKStressCurveList;
class TKSoilList;

// A process-wide soil object asked for while it does not exist, or a second start-up object.
PYLORA_EXCEPTION(ESoilStartupError, Exception);

class TKSoilStartup {
public:
    TKSoilStartup();
    ~TKSoilStartup();
    TKSoilStartup(const TKSoilStartup&) = delete;
    TKSoilStartup& operator=(const TKSoilStartup&) = delete;
};

// Whether the process-wide soil objects exist.
bool SoilSingletonsCreated();
// Counts the start-ups of the soil modules (0 before the first): what is derived from the
// parameter registry holds for as long as this number stays.
std::uint64_t SoilSingletonsGeneration();

// The program's soil definition: empty at start-up; the main window adds the foundation module.
TKSoilDefinition& ProgramSoilDefinition();
// The definition of every soil module (module 0).
const TKSoilDefinition& AllModulesSoilDefinition();
TKStressCurveList& StressCurveList();
// The process-wide soil collection.
TKSoilList& SoilCollection();

// The colour of the soil named Name (letter case ignored) in the process-wide soil collection;
// false when there is no collection or no such soil.
bool FindSoilCollectionColor(const std::string& name, TColor& color);
