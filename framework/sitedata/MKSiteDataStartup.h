// The start-up object of the non-visual singletons of the framework core, the soil materials and
// the site data. It creates them in a fixed order and frees them in the reverse order:
//
//   int main() {
//       TKSiteDataStartup modules;              // before the first window
//       if (!CPTClassification().TableFound) ... close with a message naming TableFileName
//       ...
//   }                                           // freed here, last created first
//
// Order: version information, file version block, process globals, program settings (with
// defaults), the soil modules (soil parameter registry, soil definitions, stress-curve list,
// soil collection), CPT classification, CPT tip parameters, geometry parameters, borehole code
// definitions, geometry settings.
//
// One start-up object at a time; a second one, or one while any of these singletons exists,
// raises ESiteDataStartupError. A step that fails frees the steps before it (in reverse) and
// its error passes to the caller.
#pragma once
#include "MKException.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TKSoilStartup;

PYLORA_EXCEPTION(ESiteDataStartupError, Exception);

struct TKSiteDataStartupOptions {
    // The table of characteristic soil values; empty: the default table file.
    std::string TableFileName;
};

class TKSiteDataStartup {
public:
    explicit TKSiteDataStartup(const TKSiteDataStartupOptions& Options = {});
    ~TKSiteDataStartup();
    TKSiteDataStartup(const TKSiteDataStartup&) = delete;
    TKSiteDataStartup& operator=(const TKSiteDataStartup&) = delete;

    // The names of the steps in their creation order.
    static std::vector<std::string> StepNames();

    // Called after each step was created (Created true) or freed (false); for diagnostics and
    // tests. Null: nothing is called.
    using TObserver = std::function<void(const std::string& Step, bool Created)>;
    static void SetObserver(TObserver Observer);

private:
    void FreeSteps() noexcept;
    int created_ = 0;
    std::unique_ptr<TKSoilStartup> soil_;
};
