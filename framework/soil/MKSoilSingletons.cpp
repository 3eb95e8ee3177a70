#include "MKSoilSingletons.h"

bool FindSoilCollectionColor(const std::string& /*name*/, std::int32_t& /*color*/)
{
    return false; // no process-wide soil collection yet
}
