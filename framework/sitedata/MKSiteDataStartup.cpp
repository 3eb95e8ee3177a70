#include "MKSiteDataStartup.h"

#include "MKBortekDefinition.h"
#include "MKCPTClassification.h"
#include "MKFileVersion.h"
#include "MKGeometryParameters.h"
#include "MKGeometrySettings.h"
#include "MKGlobals.h"
#include "MKProgramSettings.h"
#include "MKSoilSingletons.h"
#include "MKSondixParameters.h"
#include "MKVersionInfo.h"

namespace {

bool BortekDefinitionCreated()
{
    return BortekDefinition != nullptr;
}

struct TStep {
    const char* Name;
    bool (*Exists)();
};

// The steps in creation order; creation and freeing are in TKSiteDataStartup.
const TStep kSteps[] = {
    {"version information", &HasVersionInfo},
    {"file version", &HasProgramFileVersion},
    {"globals", &HasGlobals},
    {"program settings", &HasProgramSettings},
    {"soil modules", &SoilSingletonsCreated},
    {"CPT classification", &HasCPTClassification},
    {"CPT tip parameters", &SondixParametersCreated},
    {"geometry parameters", &GeometryParametersCreated},
    {"borehole code definitions", &BortekDefinitionCreated},
    {"geometry settings", &HasGeometrySettings},
};
constexpr int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

TKSiteDataStartup::TObserver& Observer()
{
    static TKSiteDataStartup::TObserver observer;
    return observer;
}

bool& Started()
{
    static bool started = false;
    return started;
}

void Notify(int step, bool created) noexcept
{
    try {
        if (Observer()) Observer()(kSteps[step].Name, created);
    } catch (...) {
        // An observer's failure does not change the start-up.
    }
}

} // namespace

TKSiteDataStartup::TKSiteDataStartup(const TKSiteDataStartupOptions& Options)
{
    if (Started()) throw ESiteDataStartupError("The site data modules are started already");
    for (const TStep& step : kSteps)
        if (step.Exists())
            throw ESiteDataStartupError(std::string("Cannot start the site data modules: the ") + step.Name +
                                        " exist already");
    Started() = true;
    try {
        for (int i = 0; i < kStepCount; ++i) {
            switch (i) {
            case 0:
                CreateVersionInfo();
                break;
            case 1:
                CreateProgramFileVersion();
                break;
            case 2:
                CreateGlobals();
                break;
            case 3:
                CreateProgramSettings();
                break;
            case 4:
                soil_ = std::make_unique<TKSoilStartup>();
                break;
            case 5:
                CreateCPTClassification(Options.TableFileName);
                break;
            case 6:
                InitializeSondixParameters();
                break;
            case 7:
                InitializeGeometryParameters();
                break;
            case 8:
                CreateBortekDefinition();
                break;
            case 9:
                CreateGeometrySettings();
                break;
            default:
                break;
            }
            created_ = i + 1;
            Notify(i, true);
        }
    } catch (...) {
        FreeSteps();
        Started() = false;
        throw;
    }
}

TKSiteDataStartup::~TKSiteDataStartup()
{
    FreeSteps();
    Started() = false;
}

void TKSiteDataStartup::FreeSteps() noexcept
{
    while (created_ > 0) {
        const int i = --created_;
        try {
            switch (i) {
            case 9:
                FreeGeometrySettings();
                break;
            case 8:
                FreeBortekDefinition();
                break;
            case 7:
                FinalizeGeometryParameters();
                break;
            case 6:
                FinalizeSondixParameters();
                break;
            case 5:
                FreeCPTClassification();
                break;
            case 4:
                soil_.reset();
                break;
            case 3:
                FreeProgramSettings();
                break;
            case 2:
                FreeGlobals();
                break;
            case 1:
                FreeProgramFileVersion();
                break;
            case 0:
                FreeVersionInfo();
                break;
            default:
                break;
            }
        } catch (...) {
            // Freeing goes on with the next step whatever one step does.
        }
        Notify(i, false);
    }
}

std::vector<std::string> TKSiteDataStartup::StepNames()
{
    std::vector<std::string> names;
    for (const TStep& step : kSteps)
        names.emplace_back(step.Name);
    return names;
}

void TKSiteDataStartup::SetObserver(TObserver Observer_)
{
    Observer() = std::move(Observer_);
}
