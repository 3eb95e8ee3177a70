// The parameter definitions of the geometry values the profile editors and the planar geometry
// show: co-ordinates, point and layer numbers, material names, piezometric line numbers, the
// probabilistic layer rows and the levels of one-dimensional profiles. One process-wide instance:
//
//   InitializeGeometryParameters();                       // start-up, in the framework's order
//   GeometryParameters().GetWidth("1DLayerTopLevel");     // 12
//   FinalizeGeometryParameters();                         // shutdown
#pragma once

#include "MKException.h"
#include "MKParameters.h"

// The instance asked for while it does not exist, or created twice.
PYLORA_EXCEPTION(EGeometryParametersError, Exception);

class TKGeometryParameters : public TKParameters {
public:
    TKGeometryParameters();
    ~TKGeometryParameters() override;
    // Registers the fourteen rows in their order and sets their texts.
    void RegisterGeometryParameters();
};

// The item table of "LayerDistribution": entry 0 code 1 "None", entry 2 code 3 "Normal".
const TParameterSetInfoType& LayerDistributionItems();

void InitializeGeometryParameters();
void FinalizeGeometryParameters() noexcept;
bool GeometryParametersCreated();
// The process-wide instance; EGeometryParametersError when it does not exist.
TKGeometryParameters& GeometryParameters();
