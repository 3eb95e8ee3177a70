/*
 * RegisterCalculationPages has an empty body, so calling it changes nothing.
 */
#include "PLCalculationPages.h"

void RegisterCalculationPages()
{
}
