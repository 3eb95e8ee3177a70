// The process-wide objects of the application shell, made after the framework's start-up
// (TKSiteDataStartup or the product's start-up object) and freed before it, in reverse order:
//
//   1. the printer list (TKPrinterList), empty; the windows fill it from the installed printers
//      (the desktop's printers themselves are the windows' TKWinPrinter, another class);
//   2. the installation check (TKSetUp, MKSetUp.h);
//   3. the mail binding (TKMailBinding): this system has no mail library to load, so mail is
//      never sent by the program itself; the support mail goes through a "mailto:" address
//      that the desktop's mail program opens, which is always available.
//
// The manual lookup (TKManual) holds no state and needs no object.
//
//   TPLProgramStartup modules;
//   TKShellStartup shell;            // after the framework's objects, freed before them
#pragma once

#include <string>
#include <vector>

class TKPrinterList {
public:
    std::vector<std::string> Printers;
};

void CreateWinPrinter();
void FreeWinPrinter();
bool HasWinPrinter();
TKPrinterList& WinPrinter();

class TKMailBinding {
public:
    // No mail library: unavailable. Mail goes through "mailto:" (MailtoAvailable).
    bool MapiAvailable = false;
    bool MailtoAvailable = true;
    // Detects the mail library (there is none to detect here).
    void LoadMapiLibrary();
};

void CreateMailBinding();
void FreeMailBinding();
bool HasMailBinding();
TKMailBinding& MailBinding();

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
