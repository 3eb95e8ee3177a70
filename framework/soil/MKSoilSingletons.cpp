#include "MKSoilSingletons.h"

bool FindSoilCollectionColor(const std::string& /*name*/, TColor& /*color*/)
{
    return false; // no process-wide soil collection yet
}
