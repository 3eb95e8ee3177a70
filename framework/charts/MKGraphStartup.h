// The start-up object of the graph singletons: the symbol list with its built-in symbols, then the
// drag-and-drop context; freed in reverse order when it goes. One at a time.
//
//   int main() {
//       TKSiteDataStartup modules;
//       TKGraphStartup graphs;
//       ... ShapeList().FindShape("CPT") ...
//   }
#pragma once

#include "MKException.h"

PYLORA_EXCEPTION(EGraphStartupError, Exception);

class TKGraphStartup {
public:
    TKGraphStartup();
    ~TKGraphStartup();
    TKGraphStartup(const TKGraphStartup&) = delete;
    TKGraphStartup& operator=(const TKGraphStartup&) = delete;
};
