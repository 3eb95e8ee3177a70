// The process-wide objects of the application shell, made after the framework's start-up
// (TKSiteDataStartup or the product's start-up object) and freed before it: the installation
// check (TKSetUp, MKSetUp.h). The printer list, the manual look-up and the mail binding are
// the framework start-up's (MKPrinterList.h, MKManual.h, MKMailBinding.h).
//
//   TPLProgramStartup modules;
//   TKShellStartup shell;            // after the framework's objects, freed before them
#pragma once

#include <string>
#include <vector>

#include "MKMailBinding.h"
#include "MKPrinterList.h"

class TKShellStartup {
public:
    TKShellStartup();
    ~TKShellStartup();
    TKShellStartup(const TKShellStartup&) = delete;
    TKShellStartup& operator=(const TKShellStartup&) = delete;
    static std::vector<std::string> StepNames();

private:
    void FreeSteps() noexcept;
    int created_ = 0;
};
