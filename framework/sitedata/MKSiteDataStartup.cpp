/*
 * Brings up the process-wide modules one numbered step at a time and takes them down in reverse.
 * The constructor runs the steps and counts the finished ones in created_; FreeSteps counts down
 * from there, both for the destructor and for a constructor that fails halfway. The step number
 * ties together the kSteps table, the creation switch and the freeing switch, so a step added or
 * moved must change in all three. A process-wide flag admits one start-up object at a time, and a
 * process-wide observer hears of each step.
 */
#include "MKSiteDataStartup.h"

#include "MKBortekDefinition.h"
#include "MKCPTClassification.h"
#include "MKFileVersion.h"
#include "MKGeometryParameters.h"
#include "MKGeometrySettings.h"
#include "MKGlobals.h"
#include "MKMailBinding.h"
#include "MKManual.h"
#include "MKPrinterList.h"
#include "MKProgramSettings.h"
#include "MKSoilSingletons.h"
#include "MKSondixParameters.h"
#include "MKVersionInfo.h"

namespace {

bool BortekDefinitionCreated()
{
    return BortekDefinition != nullptr;
}

// The text printer belongs to the report windows: the start-up object makes it through the
// functions its options give (none: the step makes nothing) and cannot tell whether one exists.
bool TextPrinterUnknown()
{
    return false;
}

// Name goes to the observer and into the error text; Exists lets the constructor refuse to start
// over a singleton that somebody else made.
struct TStep {
    const char* Name;
    bool (*Exists)();
};

// The steps in creation order; creation and freeing are in TKSiteDataStartup.
const TStep kSteps[] = {
    {"version information", &HasVersionInfo},
    {"file version", &HasProgramFileVersion},
    {"globals", &HasGlobals},
    {"printer list", &HasWinPrinter},
    {"program settings", &HasProgramSettings},
    {"manual look-up", &HasManual},
    {"soil modules", &SoilSingletonsCreated},
    {"CPT classification", &HasCPTClassification},
    {"CPT tip parameters", &SondixParametersCreated},
    {"geometry parameters", &GeometryParametersCreated},
    {"borehole code definitions", &BortekDefinitionCreated},
    {"geometry settings", &HasGeometrySettings},
    {"text printer", &TextPrinterUnknown},
    {"mail binding", &HasMailBinding},
};
constexpr int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

// A static inside the function is built on first use, so an observer can be set before any
// start-up object exists.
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

// Runs inside the constructor's try block and inside the noexcept FreeSteps. An exception let out
// here would roll back a good start-up in the first case and end the process in the second.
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
    // Both checks come before the flag is set and before anything is created, so a refused object
    // leaves the flag and the modules of a running one untouched.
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
                CreateWinPrinter();
                break;
            case 4:
                CreateProgramSettings();
                break;
            case 5:
                CreateManual();
                break;
            case 6:
                soil_ = std::make_unique<TKSoilStartup>();
                break;
            case 7:
                CreateCPTClassification(Options.TableFileName);
                break;
            case 8:
                InitializeSondixParameters();
                break;
            case 9:
                InitializeGeometryParameters();
                break;
            case 10:
                CreateBortekDefinition();
                break;
            case 11:
                CreateGeometrySettings();
                break;
            case 12:
                if (Options.CreateTextPrinter) {
                    // Kept as a member because the options may be gone by the time the destructor
                    // runs. Without a create function it stays empty, and freeing this step then
                    // does nothing.
                    freeTextPrinter_ = Options.FreeTextPrinter;
                    Options.CreateTextPrinter();
                }
                break;
            case 13:
                // Detects the mail library; on this system it finds none (mail goes through
                // "mailto:").
                CreateMailBinding();
                break;
            default:
                break;
            }
            // Counts a step only once it has succeeded. If step 7 throws, created_ is still 7 and
            // FreeSteps undoes steps 6 down to 0, leaving the failed step to clean up after
            // itself.
            created_ = i + 1;
            Notify(i, true);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the finished
        // steps and the flag are undone here before the error goes on.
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
        // Counting down before the freeing means that a step that throws is not tried again and
        // the loop still ends. It also turns the count into the index of the last finished step.
        const int i = --created_;
        try {
            switch (i) {
            case 13:
                FreeMailBinding();
                break;
            case 12:
                if (freeTextPrinter_) freeTextPrinter_();
                freeTextPrinter_ = nullptr;
                break;
            case 11:
                FreeGeometrySettings();
                break;
            case 10:
                FreeBortekDefinition();
                break;
            case 9:
                FinalizeGeometryParameters();
                break;
            case 8:
                FinalizeSondixParameters();
                break;
            case 7:
                FreeCPTClassification();
                break;
            case 6:
                soil_.reset();
                break;
            case 5:
                FreeManual();
                break;
            case 4:
                FreeProgramSettings();
                break;
            case 3:
                FreeWinPrinter();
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
        // Sent even when freeing the step threw, so the observer gets a freed notice for each step
        // that was counted as created.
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
