// The framework's concrete soil profile: a one-dimensional profile bound to a soil collection,
// which gives its layers their materials' colours. Richer profiles derive from it.
#pragma once

#include <cstdint>

#include "MKGeometry1DBase.h"

class TKSoil;
class TKSoilList;
class TKLayers;

class TKGeometry1D : public TKGeometry1DBase {
public:
    TKGeometry1D();
    ~TKGeometry1D() override;

    std::unique_ptr<TKObject> NewInstance() const override;

    // The colour of the soil of that name in the soil list; white when there is none.
    TColor MaterialColor(const std::string& Name) const override;
    // The layers of a layer set (layers counted from 1 there): tops, materials and the bottom
    // of its last layer; layer data cleared, identifiers left as they are. Nothing for null.
    virtual void AssignLayers(const TKLayers* Layers);

    // The soil of the soil list named like the layer's material (ignoring case); null when none.
    TKSoil* GetLayerSoil(int Index) const;

    // The soil collection the profile takes its materials from; not owned, may be null.
    TKSoilList* SoilList = nullptr;
    // Placement of the material labels in the drawing: 0 left, 1 centred, 2 right.
    std::uint8_t LabelAlignment = 1;
};
