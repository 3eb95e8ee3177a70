/*
 * Calls the registration functions of the separate page groups in turn, the result windows last.
 */
#include "PLProductPages.h"

#include "PLCPTPages.h"
#include "PLCalculationPages.h"
#include "PLGridPages.h"
#include "PLResultWindows.h"
#include "PLTypePages.h"

void RegisterProductPages()
{
    RegisterCalculationPages();
    RegisterCPTPages();
    RegisterTypePages();
    RegisterGridPages();
    RegisterResultWindows();
}
