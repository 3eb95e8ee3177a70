// The CPT view and the profile pages: CPT view and value tables, excavation, interpretation and construction sequence, layers, copy profile data.
// RegisterCPTPages() installs them in the input editor and the main window; the program calls it once at
// start-up (through RegisterProductPages).
#pragma once

void RegisterCPTPages();
