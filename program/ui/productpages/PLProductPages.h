// Installs every page and result window of the product in the input editor and the main window.
// The program calls it once before the main window is made; tests of the whole program too.
#pragma once

void RegisterProductPages();
