/*
 * Ties a soil profile to a soil collection, resolving material names there to a colour or a soil,
 * and fills the profile from a layer set.
 */
#include "MKGeometry1D.h"

#include "MKLayers.h"
#include "MKSoil.h"
#include "MKSoilList.h"

TKGeometry1D::TKGeometry1D() = default;
TKGeometry1D::~TKGeometry1D() = default;

std::unique_ptr<TKObject> TKGeometry1D::NewInstance() const
{
    return std::make_unique<TKGeometry1D>();
}

TColor TKGeometry1D::MaterialColor(const std::string& Name) const
{
    if (!SoilList) return 0xFFFFFF;
    const TKSoil* soil = SoilList->FindSoil(Name);
    return soil ? static_cast<TColor>(soil->SoilColor) : 0xFFFFFF;
}

void TKGeometry1D::AssignLayers(const TKLayers* Layers)
{
    if (!Layers) return;
    const int count = Layers->GetLayerCount();
    SetLayerCount(count);
    for (int i = 0; i < count; ++i) {
        ClearLayerData(i);
        SetTopLevel(i, Layers->GetTopLevel(i + 1));
        SetMaterialName(i, Layers->GetMaterialName(i + 1));
    }
    // Set last because SetTopLevel lowers the bottom whenever a top reaches below it; an empty set
    // leaves the old bottom level standing.
    if (count > 0) SetBottomLevel(Layers->GetBottomLevel(count));
}

TKSoil* TKGeometry1D::GetLayerSoil(int Index) const
{
    const std::string name = GetMaterialName(Index);
    return SoilList ? SoilList->FindSoil(name) : nullptr;
}
