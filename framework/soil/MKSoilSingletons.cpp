#include "MKSoilSingletons.h"

#include <atomic>

#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilParameters.h"
#include "MKStressCurveList.h"

namespace {

struct TSoilSingletons {
    std::unique_ptr<TKSoilParameters> Parameters;
    std::unique_ptr<TKSoilDefinition> ProgramDefinition;
    std::unique_ptr<TKSoilDefinition> AllDefinition;
    std::unique_ptr<TKStressCurveList> StressCurves;
    std::unique_ptr<TKSoilList> Soils;
};

TSoilSingletons& Singletons()
{
    static TSoilSingletons singletons;
    return singletons;
}

std::atomic<std::uint64_t> gGeneration{0};

[[noreturn]] void NotCreated(const char* what)
{
    throw ESoilStartupError(std::string("The ") + what +
                            " does not exist: the soil modules were not started");
}

// Frees the objects in the reverse order of their creation.
void FreeAll()
{
    TSoilSingletons& s = Singletons();
    if (s.Soils) s.Soils->ClearAll();
    s.Soils.reset();
    if (s.StressCurves) s.StressCurves->ClearAll();
    s.StressCurves.reset();
    s.AllDefinition.reset();
    s.ProgramDefinition.reset();
    s.Parameters.reset();
}

} // namespace

TKSoilStartup::TKSoilStartup()
{
    TSoilSingletons& s = Singletons();
    if (s.Parameters) throw ESoilStartupError("The soil modules are started already");
    try {
        auto parameters = std::make_unique<TKSoilParameters>();
        parameters->RegisterSoilParameters();
        s.Parameters = std::move(parameters);
        // Before anything is made from the new registry.
        ++gGeneration;
        s.ProgramDefinition = std::make_unique<TKSoilDefinition>();
        s.AllDefinition = std::make_unique<TKSoilDefinition>();
        s.AllDefinition->AddModule(0);
        s.StressCurves = std::make_unique<TKStressCurveList>();
        s.Soils = std::make_unique<TKSoilList>();
    } catch (...) {
        FreeAll();
        throw;
    }
}

TKSoilStartup::~TKSoilStartup()
{
    FreeAll();
}

bool SoilSingletonsCreated()
{
    return Singletons().Parameters != nullptr;
}

std::uint64_t SoilSingletonsGeneration()
{
    return gGeneration.load();
}

const TKSoilParameters& SoilParameters()
{
    const auto& p = Singletons().Parameters;
    if (!p) NotCreated("soil parameter registry");
    return *p;
}

TKSoilDefinition& ProgramSoilDefinition()
{
    const auto& p = Singletons().ProgramDefinition;
    if (!p) NotCreated("program's soil definition");
    return *p;
}

const TKSoilDefinition& AllModulesSoilDefinition()
{
    const auto& p = Singletons().AllDefinition;
    if (!p) NotCreated("all-modules soil definition");
    return *p;
}

TKStressCurveList& StressCurveList()
{
    const auto& p = Singletons().StressCurves;
    if (!p) NotCreated("stress-curve list");
    return *p;
}

TKSoilList& SoilCollection()
{
    const auto& p = Singletons().Soils;
    if (!p) NotCreated("soil collection");
    return *p;
}

bool FindSoilCollectionColor(const std::string& name, TColor& color)
{
    const auto& soils = Singletons().Soils;
    if (!soils) return false;
    const TKSoil* soil = soils->FindSoil(name);
    if (soil == nullptr) return false;
    color = static_cast<TColor>(soil->SoilColor);
    return true;
}
