#include "PLCPTPages.h"

void RegisterCPTPages()
{
}
