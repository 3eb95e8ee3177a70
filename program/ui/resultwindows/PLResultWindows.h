// The result windows: design results, top view of the foundation plan, load-settlement curve, report pictures.
// RegisterResultWindows() installs them in the input editor and the main window; the program calls it once at
// start-up (through RegisterProductPages).
#pragma once

void RegisterResultWindows();
