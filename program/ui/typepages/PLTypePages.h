// The type editors: pile types and shallow foundation types.
// RegisterTypePages() installs them in the input editor and the main window; the program calls it once at
// start-up (through RegisterProductPages).
#pragma once

void RegisterTypePages();
