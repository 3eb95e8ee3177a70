/*
 * Builds the table that ties each XML name of a CPT to a field object, with a value type, a place
 * as attribute or element, a flag and, for many, a default. Both constructors end in Setup, which
 * sets the namespace and the names and then fills the table. The derived data serializer passes
 * these same field objects to its write and its read calls, so a name or default changed here
 * takes effect in both directions.
 */
#include "MKCPTCustomSerializeXML.h"

#include "MKCPTData.h"

TKCPTCustomSerializeXML::TKCPTCustomSerializeXML()
{
    Setup();
}

TKCPTCustomSerializeXML::TKCPTCustomSerializeXML(TKSerializerXMLBase* parent) : TKSerializerXMLBase(parent)
{
    Setup();
}

// Shared by both constructors, so a serializer with a parent gets the same names and field table
// as one that stands alone.
void TKCPTCustomSerializeXML::Setup()
{
    NamespaceURI = std::string(XmlNamespaceHost) + "/2008/CPTDefinition";
    ElementName = "CPT";
    NotFoundText = "CPT not found";
    InitFields();
}

void TKCPTCustomSerializeXML::InitFields()
{
    // One void value serves the five void fields below. The writer leaves out the friction, water
    // pressure and friction number voids when the CPT lacks that column, so documents without
    // those attributes are normal.
    const TXMLValue voidValue = CPTVoidValue;
    AddField(FName, "Name", xfString, xkAttribute, true);
    AddField(FCPTIDIndex, "CPTIDIndex", xfInteger, xkAttribute, false, std::int64_t{0});
    AddField(FProjectname, "Projectname", xfString, xkAttribute, false);
    // The default has to be one of the texts TextToTimeOrderType knows, because that function
    // throws on anything else, an empty text included.
    AddField(FTimeOrderType, "TimeOrderType", xfString, xkAttribute, false, std::string("CEI"));
    AddField(FIsElectronicType, "IsElectronicType", xfBoolean, xkAttribute, false, true);
    AddField(FIsQceEquivalentWanted, "IsQceEquivalentWanted", xfBoolean, xkAttribute, false, false);
    AddField(FXYCoordinateSystem, "XYCoordinateSystem", xfString, xkAttribute, false, std::string("RD"));
    AddField(FXWorld, "XWorld", xfFloat, xkAttribute, false, 0.0);
    AddField(FYWorld, "YWorld", xfFloat, xkAttribute, false, 0.0);
    AddField(FXWorldAccuracy, "XWorldAccuracy", xfFloat, xkAttribute, false, 0.0);
    AddField(FYWorldAccuracy, "YWorldAccuracy", xfFloat, xkAttribute, false, 0.0);
    AddField(FGroundLevel, "GroundLevel", xfFloat, xkAttribute, false, 0.0);
    AddField(FGroundlevelAccuracy, "GroundlevelAccuracy", xfFloat, xkAttribute, false, 0.0);
    AddField(FIsGroundLevelMeasured, "IsGroundLevelMeasured", xfBoolean, xkAttribute, false, false);
    AddField(FXLocal, "XLocal", xfFloat, xkAttribute, false, 0.0);
    AddField(FYLocal, "YLocal", xfFloat, xkAttribute, false, 0.0);
    AddField(FPreExcavation, "PreExcavation", xfFloat, xkAttribute, false, 0.0);
    AddField(FWaterLevel, "WaterLevel", xfFloat, xkAttribute, false, 0.0);
    AddField(FInterpretationModel, "InterpretationModel", xfString, xkAttribute, false);
    AddField(FIsInterpretationModelStressDependent, "IsInterpretationModelStressDependent", xfBoolean,
             xkAttribute, false, false);
    AddField(FLevelVoid, "LevelVoid", xfFloat, xkAttribute, false, voidValue);
    AddField(FqcVoid, "qcVoid", xfFloat, xkAttribute, false, voidValue);
    AddField(FFrictionVoid, "FrictionVoid", xfFloat, xkAttribute, false, voidValue);
    AddField(FWaterPressureVoid, "WaterPressureVoid", xfFloat, xkAttribute, false, voidValue);
    AddField(FFrictionNumberVoid, "FrictionNumberVoid", xfFloat, xkAttribute, false, voidValue);
    AddField(FLevelType, "LevelType", xfString, xkAttribute, false);
    AddField(FOwnLevelText, "OwnLevelText", xfString, xkAttribute, false);
    AddField(FFixedHorizontalLevelText, "FixedHorizontalLevelText", xfString, xkAttribute, false);
    AddField(FNameOfLocation, "NameOfLocation", xfString, xkAttribute, false);
    AddField(FConusTypeSerial, "ConusTypeSerial", xfString, xkAttribute, false);
    AddField(FApparatus, "Apparatus", xfString, xkAttribute, false);
    // For the four element entries the data serializer uses just the name, to build and find the
    // tags. The spelling is part of the document format: another one would no longer match the
    // documents already written.
    AddField(FAvailibleEntities, "AvailibleEntities", xfString, xkElement, false);
    AddField(FAvailibleEntity, "AvailibleEntity", xfString, xkElement, false);
    AddField(FValue, "Value", xfString, xkAttribute, true);
    AddField(FMeasuredData, "MeasuredData", xfString, xkElement, true);
    AddField(FDatarow, "Datarow", xfString, xkElement, true);
    // These five belong to a Datarow, not to the CPT element, and the same field objects serve row
    // after row. Level and qc are in each row; the other three are there only when the CPT has the
    // column.
    AddField(FLevel, "Level", xfFloat, xkAttribute, true, 0.0);
    AddField(Fqc, "qc", xfFloat, xkAttribute, true, 0.0);
    AddField(Ffriction, "friction", xfFloat, xkAttribute, false, 0.0);
    AddField(FWaterPressure, "WaterPressure", xfFloat, xkAttribute, false, 0.0);
    AddField(FFrictionNumber, "FrictionNumber", xfFloat, xkAttribute, false, 0.0);
}
