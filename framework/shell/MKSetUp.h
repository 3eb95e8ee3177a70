// The check of the installation before the main window finishes its creation: the data files
// the program cannot work without (the table of characteristic soil values) and the calculation
// kernel library in its place, in the version the program needs. Every message goes to the
// callback; the main window decides what a failure means (in interactive use the download
// page is offered and the program ends; a batch run with argument records the data-file
// failures in its log and calculates nothing, exit code -7).
//
//   TKSetUp& s = SetUp();
//   s.RequiredDataFiles = {".../data/NEN6740Table1.dat"};
//   s.KernelLibrary = GetKernelLibraryPath();
//   s.OnMessage = [&](const std::string& Msg) { ... };
//   s.Execute();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MKException.h"

// A failed check without a callback to hand the message to.
PYLORA_EXCEPTION(ECommonFilesError, Exception);

class TKSetUp {
public:
    TKSetUp();
    virtual ~TKSetUp();

    // The data files that must exist (full names).
    std::vector<std::string> RequiredDataFiles;
    // The kernel library (full name; '' checks nothing) and the least version it must have.
    std::string KernelLibrary;
    std::string RequiredKernelVersion;
    // Reads the version of a library ('' when it has none); null: the version is not compared.
    std::function<std::string(const std::string& Library)> KernelVersionProbe;

    // The failures of the data-file check.
    std::vector<std::string> Messages;
    // -7 after a failed data-file check, else 0.
    int ExitCode = 0;
    std::function<void(const std::string& Msg)> OnMessage;

    // The data files; only when they passed, CheckControls; then CheckGefLibrary in every case.
    void Execute();
    bool CheckCommonFiles();
    // The kernel library is in its place.
    virtual void CheckControls();
    // The kernel library's version is the required one or later.
    virtual void CheckGefLibrary();

private:
    void Report(const std::string& Msg);
};

void CreateSetUp();
void FreeSetUp();
bool HasSetUp();
TKSetUp& SetUp();
