// The start-up object of the program: every process-wide object in its fixed order, freed in
// reverse when the object goes (also when a later step fails).
//
//   int main(...) {
//       TPLProgramStartup modules;     // before anything reads a setting or a soil
//       ...
//   }
//
// Order: the framework core, soil and site-data singletons (TKSiteDataStartup: version
// information, file version, globals, program settings, soil modules, CPT classification, CPT
// tip and geometry parameters, borehole codes), project settings, company data (loaded), report
// settings, report parameters, product parameters, the kernel binding's entry table (cleared:
// the library is loaded on first use), the product program settings in place of the framework's,
// the planar geometry and the product's data module (PLDataModule.h). The graph singletons (the
// symbol list and the drag-and-drop context, TKGraphStartup) come after the site data, unless
// they exist already.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TKGraphStartup;
class TKSiteDataStartup;
struct TKSiteDataStartupOptions;

class TPLProgramStartup {
public:
    TPLProgramStartup();
    // With the framework start-up's options (the windows' plain-text page printer).
    explicit TPLProgramStartup(const TKSiteDataStartupOptions& FrameworkOptions);
    ~TPLProgramStartup();
    TPLProgramStartup(const TPLProgramStartup&) = delete;
    TPLProgramStartup& operator=(const TPLProgramStartup&) = delete;

    // The names of the steps after the site-data start-up, in creation order.
    static std::vector<std::string> StepNames();

private:
    void FreeSteps() noexcept;
    std::unique_ptr<TKSiteDataStartup> siteData_;
    std::unique_ptr<TKGraphStartup> graphs_;
    int created_ = 0;
};
