/*
 * Defines a registration function with an empty body, so calling it changes nothing.
 */
#include "PLGridPages.h"

void RegisterGridPages()
{
}
