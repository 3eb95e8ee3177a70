/*
 * Creates empty layer sets of its own type and spreads the outermost determined material names
 * over the undetermined layers at both ends.
 */
#include "MKCPTLayers.h"

#include "MKSoilList.h"

TKCPTLayers::~TKCPTLayers()
{
    CPT = nullptr;
}

std::unique_ptr<TKObject> TKCPTLayers::NewInstance() const
{
    return std::make_unique<TKCPTLayers>();
}

void TKCPTLayers::FillUndeterminedEnds()
{
    const std::string undetermined = TKSoilList::UndeterminedSoilName();
    const int n = GetLayerCount();
    int a = 1;
    while (a <= n && GetMaterialName(a) == undetermined)
        ++a;
    if (a > n) return;
    const std::string top = GetMaterialName(a);
    for (int i = 1; i < a; ++i)
        SetMaterialName(i, top);
    int c = n;
    while (c >= 1 && GetMaterialName(c) == undetermined)
        --c;
    // The early return above guarantees a determined layer, so c ends at 1 or higher; undetermined
    // layers between a and c keep their name.
    const std::string bottom = GetMaterialName(c);
    for (int i = c + 1; i <= n; ++i)
        SetMaterialName(i, bottom);
}
