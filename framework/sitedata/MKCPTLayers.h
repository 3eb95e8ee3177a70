// The layers a CPT interpretation produces: a layer set that also refers to the CPT it was
// interpreted from (not owned), and that can give the undetermined layers at its top and bottom
// the material of the nearest determined layer.
#pragma once
#include "MKLayers.h"
#include <memory>

class TKCPTData;

class TKCPTLayers : public TKLayers {
public:
    TKCPTLayers() = default;
    ~TKCPTLayers() override;
    std::unique_ptr<TKObject> NewInstance() const override;

    // Layers named "Undetermined" (interface language, exact comparison) above the first and
    // below the last determined layer take that layer's material name; levels and material
    // indices stay. Nothing changes when no layer is determined.
    void FillUndeterminedEnds();

    // The CPT the layers were interpreted from; null after construction.
    TKCPTData* CPT = nullptr;
};
