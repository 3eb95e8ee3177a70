#include "PLProgramStartup.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "MKCompanyData.h"
#include "MKGeometry.h"
#include "MKGraphStartup.h"
#include "MKLogFile.h"
#include "MKProjectSettings.h"
#include "MKReportParameters.h"
#include "MKReportSettings.h"
#include "MKShapeList.h"
#include "MKSiteDataStartup.h"
#include "MPLReportSettings.h"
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
    // The product's report settings replace the framework's (the report settings step frees them).
    {"product report settings", InstallProductReportSettings, [] {}},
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

namespace {

// A batch run or an import of many files builds and frees project after project. The C library
// would hand the freed memory back to the system after each one and take it fresh (cleared page by
// page) for the next; it keeps up to this much for reuse instead.
void KeepFreedMemoryForReuse()
{
#ifdef __GLIBC__
    constexpr int kKeep = 256 * 1024 * 1024;
    ::mallopt(M_TRIM_THRESHOLD, kKeep);
    ::mallopt(M_TOP_PAD, 16 * 1024 * 1024);
    // Blocks up to 32 MB (a project's row arrays, a report's text) come from the kept heap too.
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

} // namespace

TPLProgramStartup::TPLProgramStartup() : TPLProgramStartup(TKSiteDataStartupOptions{}) {}

TPLProgramStartup::TPLProgramStartup(const TKSiteDataStartupOptions& FrameworkOptions)
    : siteData_((KeepFreedMemoryForReuse(), std::make_unique<TKSiteDataStartup>(FrameworkOptions)))
{
    try {
        if (!HasShapeList()) graphs_ = std::make_unique<TKGraphStartup>();
        for (const TStep& s : kSteps) {
            s.Create();
            ++created_;
        }
    } catch (...) {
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
    TKLogFile::CompanyName = nullptr;
    while (created_ > 0) {
        --created_;
        try {
            kSteps[created_].Free();
        } catch (...) {
        }
    }
    graphs_.reset();
    siteData_.reset();
}
