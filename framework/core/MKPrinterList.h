// The process-wide printer list of the framework, made by the framework's start-up object
// (TKSiteDataStartup) after the process globals and freed before them. It starts empty; the
// windows fill it from the installed printers (the desktop's printers themselves are the
// windows' TKWinPrinter, another class).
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
// Raises Exception when the list has not been made.
TKPrinterList& WinPrinter();
