// The namespace, the element name and the field table of a soil profile element: the profile's
// attributes and, per layer, a Layer element under Layers. TKGeometry1DBaseSerializeXML writes
// and reads them.
#pragma once

#include "MKSerializerXMLBase.h"

class TKGeometry1DCustomSerializerXML : public TKSerializerXMLBase {
public:
    TKGeometry1DCustomSerializerXML();
    explicit TKGeometry1DCustomSerializerXML(TKSerializerXMLBase* Parent);
    void InitFields();

    TXMLSerializerField FName, FXCoordinate, FYCoordinate, FPhreaticLevel, FHasPhreaticLevel, FBottomLevel,
        FInBetweenSandLayerId, FInfiltrationLayerId, FBottomSandLayerId, FLayers, FLayer, FID, FSoilID,
        FTopLevel, FExcessPorePressureAtTop, FExcessPorePressureAtBottom, FOCRValue, FPlAtTop, FPlAtBottom;

private:
    void Setup();
};
