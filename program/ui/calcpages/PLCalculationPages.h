// The calculation page: calculation form, calculation control and options, additional profile data.
// RegisterCalculationPages() installs them in the input editor and the main window; the program calls it once at
// start-up (through RegisterProductPages).
#pragma once

void RegisterCalculationPages();
