/*
 * Creates the program-wide objects one after another from a table of steps and frees them in the
 * opposite order. A count of finished steps links the constructor, the destructor and the failure
 * path, so FreeSteps undoes just what was created. The log file's company name hook is set after
 * the last creation and cleared before the first release.
 */
#include "PLProgramStartup.h"

#include "MKCompanyData.h"
#include "MKGeometry.h"
#include "MKLogFile.h"
#include "MKProjectSettings.h"
#include "MKReportParameters.h"
#include "MKReportSettings.h"
#include "MKSiteDataStartup.h"
#include "PLDataModule.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGraphSettings.h"
#include "PLParameters.h"
#include "PLProgramSettings.h"

namespace {

struct TStep {
    const char* Name;
    void (*Create)();
    void (*Free)();
};

// The order counts: creation runs down the table and release runs up it, so a step can rely on
// those above it.
const TStep kSteps[] = {
    {"project settings", CreateProjectSettings, FreeProjectSettings},
    {"company data", CreateCompanyData, FreeCompanyData},
    {"report settings", CreateGlobalReportSettings, FreeGlobalReportSettings},
    {"report parameters", CreateGlobalReportParameters, FreeGlobalReportParameters},
    {"product parameters", CreateProductParameters, FreeProductParameters},
    {"graph settings", CreateProductGraphSettings, FreeProductGraphSettings},
    {"kernel binding", [] { UnloadKernelLibrary(); }, [] { UnloadKernelLibrary(); }},
    {"product program settings", InstallProductProgramSettings, UninstallProductProgramSettings},
    {"planar geometry", CreatePlanarGeometry, FreePlanarGeometry},
    {"data module", CreateDataModule, FreeDataModule},
};

} // namespace

std::vector<std::string> TPLProgramStartup::StepNames()
{
    std::vector<std::string> names;
    for (const TStep& s : kSteps)
        names.emplace_back(s.Name);
    return names;
}

TPLProgramStartup::TPLProgramStartup() : siteData_(std::make_unique<TKSiteDataStartup>())
{
    try {
        for (const TStep& s : kSteps) {
            s.Create();
            // Counted only once Create has returned: if the third step throws, created_ is 2 and
            // the first two are freed.
            ++created_;
        }
    } catch (...) {
        // The destructor does not run when the constructor throws, so the finished steps are freed
        // here.
        FreeSteps();
        throw;
    }
    TKLogFile::CompanyName = [] { return HasCompanyData() ? CompanyData().GetCompanyName() : std::string(); };
}

TPLProgramStartup::~TPLProgramStartup()
{
    FreeSteps();
}

void TPLProgramStartup::FreeSteps() noexcept
{
    // Cleared first, because the hook reads the company data that the loop below frees.
    TKLogFile::CompanyName = nullptr;
    while (created_ > 0) {
        // Lowered before Free, so a step whose release throws is not tried again and the others
        // still get their turn.
        --created_;
        try {
            kSteps[created_].Free();
        } catch (...) {
        }
    }
    siteData_.reset();
}
