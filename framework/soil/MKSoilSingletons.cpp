#include "MKSoilSingletons.h"

#include <atomic>
#include <exception>
#include <mutex>

#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilParameters.h"
#include "MKStartupThreads.h"
#include "MKStressCurveList.h"

namespace {

struct TSoilSingletons {
    std::unique_ptr<TKSoilParameters> Parameters;
    std::unique_ptr<TKSoilDefinition> ProgramDefinition;
    std::unique_ptr<TKSoilDefinition> AllDefinition;
    std::unique_ptr<TKStressCurveList> StressCurves;
    std::unique_ptr<TKSoilList> Soils;
    // A start-up took a registry being filled ahead: the objects are made from it when one is
    // first asked for (under the lock, by the thread that asks).
    std::atomic<bool> Pending{false};
    bool Making = false; // the objects are being made from that registry (under the lock)
};

TSoilSingletons& Singletons()
{
    static TSoilSingletons singletons;
    return singletons;
}

// The registry filled on a thread beside the main thread. The thread writes Registry or Failure
// and ends; they are read after it has been joined.
struct TRegistryAhead {
    TKStartedThread Thread;
    bool Held = false; // a holder object lives
    std::unique_ptr<TKSoilParameters> Registry;
    std::exception_ptr Failure;
};

TRegistryAhead gAhead;
// Guards gAhead and the making of pending objects; the objects being made ask for the registry
// on the thread that holds it.
std::recursive_mutex gAheadMutex;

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

void* FillRegistryAhead(void*)
{
    try {
        auto parameters = std::make_unique<TKSoilParameters>();
        parameters->RegisterSoilParameters();
        gAhead.Registry = std::move(parameters);
    } catch (...) {
        gAhead.Failure = std::current_exception();
    }
    return nullptr;
}

// Makes the objects in their order, from Registry where one was filled ahead.
void MakeAll(std::unique_ptr<TKSoilParameters> Registry)
{
    TSoilSingletons& s = Singletons();
    try {
        auto parameters = std::move(Registry);
        if (!parameters) {
            parameters = std::make_unique<TKSoilParameters>();
            parameters->RegisterSoilParameters();
        }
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

// Makes the pending objects, once; a failure of the registry's thread or of the making is thrown
// to the one who asked, and the objects then do not exist.
void MakePending(TSoilSingletons& s)
{
    const std::lock_guard<std::recursive_mutex> lock(gAheadMutex);
    if (!s.Pending.load(std::memory_order_relaxed) || s.Making) return;
    s.Making = true;
    gAhead.Thread.Join();
    std::unique_ptr<TKSoilParameters> registry = std::move(gAhead.Registry);
    const std::exception_ptr failure = gAhead.Failure;
    gAhead.Failure = nullptr;
    try {
        if (failure) std::rethrow_exception(failure);
        MakeAll(std::move(registry));
    } catch (...) {
        s.Making = false;
        s.Pending.store(false, std::memory_order_release);
        throw;
    }
    s.Making = false;
    s.Pending.store(false, std::memory_order_release);
}

// The objects, made first where they wait for a registry filled ahead.
TSoilSingletons& Made()
{
    TSoilSingletons& s = Singletons();
    if (s.Pending.load(std::memory_order_acquire)) MakePending(s);
    return s;
}

} // namespace

TKSoilRegistryAhead::TKSoilRegistryAhead()
{
    const std::lock_guard<std::recursive_mutex> lock(gAheadMutex);
    TSoilSingletons& s = Singletons();
    // One at a time, and only before the soil modules are started.
    if (gAhead.Held || gAhead.Thread.Running() || s.Parameters || s.Pending.load()) return;
    gAhead.Registry.reset();
    gAhead.Failure = nullptr;
    gAhead.Thread.Start(&FillRegistryAhead, nullptr);
    gAhead.Held = owner_ = true;
}

TKSoilRegistryAhead::~TKSoilRegistryAhead()
{
    if (!owner_) return;
    const std::lock_guard<std::recursive_mutex> lock(gAheadMutex);
    gAhead.Thread.Join();
    gAhead.Held = false;
    // A start-up that took the registry makes its objects from it later.
    if (Singletons().Pending.load()) return;
    gAhead.Registry.reset();
    gAhead.Failure = nullptr;
}

TKSoilStartup::TKSoilStartup()
{
    const std::lock_guard<std::recursive_mutex> lock(gAheadMutex);
    TSoilSingletons& s = Singletons();
    if (s.Parameters || s.Pending.load()) throw ESoilStartupError("The soil modules are started already");
    if (gAhead.Thread.Running()) {
        // The registry is being filled: the objects wait for a first ask (Made).
        s.Pending.store(true, std::memory_order_release);
        return;
    }
    MakeAll(nullptr);
}

TKSoilStartup::~TKSoilStartup()
{
    {
        const std::lock_guard<std::recursive_mutex> lock(gAheadMutex);
        TSoilSingletons& s = Singletons();
        if (s.Pending.load()) {
            // Never asked for: the registry is waited for and dropped.
            gAhead.Thread.Join();
            if (!gAhead.Held) {
                gAhead.Registry.reset();
                gAhead.Failure = nullptr;
            }
            s.Pending.store(false);
        }
    }
    FreeAll();
}

bool SoilSingletonsCreated()
{
    return Made().Parameters != nullptr;
}

std::uint64_t SoilSingletonsGeneration()
{
    Made();
    return gGeneration.load();
}

const TKSoilParameters& SoilParameters()
{
    const auto& p = Made().Parameters;
    if (!p) NotCreated("soil parameter registry");
    return *p;
}

TKSoilDefinition& ProgramSoilDefinition()
{
    const auto& p = Made().ProgramDefinition;
    if (!p) NotCreated("program's soil definition");
    return *p;
}

const TKSoilDefinition& AllModulesSoilDefinition()
{
    const auto& p = Made().AllDefinition;
    if (!p) NotCreated("all-modules soil definition");
    return *p;
}

TKStressCurveList& StressCurveList()
{
    const auto& p = Made().StressCurves;
    if (!p) NotCreated("stress-curve list");
    return *p;
}

TKSoilList& SoilCollection()
{
    const auto& p = Made().Soils;
    if (!p) NotCreated("soil collection");
    return *p;
}

bool FindSoilCollectionColor(const std::string& name, TColor& color)
{
    const auto& soils = Made().Soils;
    if (!soils) return false;
    const TKSoil* soil = soils->FindSoil(name);
    if (soil == nullptr) return false;
    color = static_cast<TColor>(soil->SoilColor);
    return true;
}
