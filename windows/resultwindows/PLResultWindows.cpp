/*
 * Defines a registration function with an empty body; calling it has no effect.
 */
#include "PLResultWindows.h"

void RegisterResultWindows()
{
}
