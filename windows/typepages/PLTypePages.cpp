/*
 * Defines one function with an empty body, so calling it changes nothing.
 */
#include "PLTypePages.h"

void RegisterTypePages()
{
}
