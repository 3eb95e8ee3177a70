// The start-up object of the non-visual singletons of the framework core, the soil materials and
// the site data. It creates them in a fixed order and frees them in the reverse order:
//
//   int main() {
//       TKSiteDataStartup modules;              // before the first window
//       if (!CPTClassification().TableFound) ... close with a message naming TableFileName
//       ...
//   }                                           // freed here, last created first
//
// Order: version information, file version block, process globals, printer list (empty),
// program settings (with defaults), manual look-up, the soil modules (soil parameter registry,
// soil definitions, stress-curve list, soil collection), CPT classification, CPT tip parameters,
// geometry parameters, borehole code definitions, geometry settings, the plain-text page
// printer (made by the functions of the options: it belongs to the report windows), and the
// mail binding, whose detection of a mail library finds none on this system (mail goes through
// "mailto:").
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
    TKSiteDataStartupOptions() = default;
    TKSiteDataStartupOptions(std::string Table) : TableFileName(std::move(Table)) {}
    // The table of characteristic soil values; empty: the default table file.
    std::string TableFileName;
    // The plain-text page printer of the report windows, made in its place in the order and
    // freed in its place; none given: the step makes nothing.
    std::function<void()> CreateTextPrinter;
    std::function<void()> FreeTextPrinter;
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
    std::function<void()> freeTextPrinter_;
};
