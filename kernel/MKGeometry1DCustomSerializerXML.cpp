/*
 * Prepares the names, types and defaults by which a soil profile element is written and read. Both
 * constructors run the same setup, which sets the namespace and element name and then fills the
 * field table through AddField. The derived serializer passes these fields to WriteField and the
 * Read methods, so a name changed here affects both directions.
 */
#include "MKGeometry1DCustomSerializerXML.h"

TKGeometry1DCustomSerializerXML::TKGeometry1DCustomSerializerXML()
{
    Setup();
}

TKGeometry1DCustomSerializerXML::TKGeometry1DCustomSerializerXML(TKSerializerXMLBase* parent)
    : TKSerializerXMLBase(parent)
{
    Setup();
}

void TKGeometry1DCustomSerializerXML::Setup()
{
    NamespaceURI = std::string(XmlNamespaceHost) + "/2008/ProfileDefinition";
    ElementName = "Profile";
    NotFoundText = "No profile found";
    InitFields();
}

void TKGeometry1DCustomSerializerXML::InitFields()
{
    AddField(FName, "Name", xfString, xkAttribute, true);
    AddField(FXCoordinate, "XCoordinate", xfFloat, xkAttribute, false, 0.0);
    AddField(FYCoordinate, "YCoordinate", xfFloat, xkAttribute, false, 0.0);
    AddField(FPhreaticLevel, "PhreaticLevel", xfFloat, xkAttribute, false, 0.0);
    AddField(FHasPhreaticLevel, "HasPhreaticLevel", xfBoolean, xkAttribute, false, false);
    AddField(FBottomLevel, "BottomLevel", xfFloat, xkAttribute, false, 0.0);
    AddField(FInBetweenSandLayerId, "InBetweenSandLayerId", xfString, xkAttribute, false);
    AddField(FInfiltrationLayerId, "InfiltrationLayerId", xfString, xkAttribute, false);
    AddField(FBottomSandLayerId, "BottomSandLayerId", xfString, xkAttribute, false);
    // Layers and Layer supply only their names: the elements are made and searched for directly,
    // without WriteField or ReadField.
    AddField(FLayers, "Layers", xfString, xkElement, false);
    AddField(FLayer, "Layer", xfString, xkElement, false);
    AddField(FID, "ID", xfString, xkAttribute, true);
    AddField(FSoilID, "SoilID", xfString, xkAttribute, true);
    // Required, so reading throws when a layer has no text for it, instead of placing the layer at
    // 0.
    AddField(FTopLevel, "TopLevel", xfFloat, xkAttribute, true, 0.0);
    AddField(FExcessPorePressureAtTop, "ExcessPorePressureAtTop", xfFloat, xkAttribute, false, 0.0);
    AddField(FExcessPorePressureAtBottom, "ExcessPorePressureAtBottom", xfFloat, xkAttribute, false, 0.0);
    // The default is 1, not 0: a layer without this attribute reads as 1.0.
    AddField(FOCRValue, "OCRValue", xfFloat, xkAttribute, false, 1.0);
    AddField(FPlAtTop, "PlAtTop", xfInteger, xkAttribute, false, std::int64_t{0});
    AddField(FPlAtBottom, "PlAtBottom", xfInteger, xkAttribute, false, std::int64_t{0});
}
