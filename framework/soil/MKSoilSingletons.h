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
    // Makes the objects, or, while a registry is filled ahead (TKSoilRegistryAhead), takes that
    // registry and makes them from it when one of them is first asked for.
    TKSoilStartup();
    ~TKSoilStartup();
    TKSoilStartup(const TKSoilStartup&) = delete;
    TKSoilStartup& operator=(const TKSoilStartup&) = delete;
};

// Fills the soil parameter registry, most of the soil modules' start-up, on a thread beside the
// main thread while the program makes its other start-up objects:
//
//   TKSoilRegistryAhead soilAhead;   // first thing in main
//   ...
//   TKSoilStartup soilModules;       // takes the registry; the first ask waits for it
//
// One at a time, made before the soil modules are started; otherwise, or where no thread can be
// started, it does nothing and the start-up fills its own registry. Its end waits for the thread.
class TKSoilRegistryAhead {
public:
    TKSoilRegistryAhead();
    ~TKSoilRegistryAhead();
    TKSoilRegistryAhead(const TKSoilRegistryAhead&) = delete;
    TKSoilRegistryAhead& operator=(const TKSoilRegistryAhead&) = delete;

private:
    bool owner_ = false;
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
