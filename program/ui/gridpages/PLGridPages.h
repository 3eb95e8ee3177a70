// The grid pages: position tables, slopes, loads, materials and the pile-grid dialogs.
// RegisterGridPages() installs them in the input editor and the main window; the program calls it once at
// start-up (through RegisterProductPages).
#pragma once

void RegisterGridPages();
