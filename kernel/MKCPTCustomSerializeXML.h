// The namespace, the element name and the field table of a CPT element (the 41 fields of the CPT,
// its Datarow rows and its AvailibleEntity columns); TKCPTDataSerializeXML writes and reads them.
#pragma once

#include "MKSerializerXMLBase.h"

PYLORA_EXCEPTION(EKCPTCustomSerializeXML, Exception);

class TKCPTCustomSerializeXML : public TKSerializerXMLBase {
public:
    TKCPTCustomSerializeXML();
    explicit TKCPTCustomSerializeXML(TKSerializerXMLBase* Parent);
    void InitFields();

    TXMLSerializerField FName, FCPTIDIndex, FProjectname, FTimeOrderType, FIsElectronicType,
        FIsQceEquivalentWanted, FXYCoordinateSystem, FXWorld, FYWorld, FXWorldAccuracy, FYWorldAccuracy,
        FGroundLevel, FGroundlevelAccuracy, FIsGroundLevelMeasured, FXLocal, FYLocal, FPreExcavation,
        FWaterLevel, FInterpretationModel, FIsInterpretationModelStressDependent, FLevelVoid, FqcVoid,
        FFrictionVoid, FWaterPressureVoid, FFrictionNumberVoid, FLevelType, FOwnLevelText,
        FFixedHorizontalLevelText, FNameOfLocation, FConusTypeSerial, FApparatus, FAvailibleEntities,
        FAvailibleEntity, FValue, FMeasuredData, FDatarow, FLevel, Fqc, Ffriction, FWaterPressure,
        FFrictionNumber;

private:
    void Setup();
};
