/*
 * Turns a soil profile into XML attributes plus a Layers group, and fills a profile from the same
 * form. Both directions work on Profile, which starts as the serializer's own object and can be
 * pointed elsewhere by the owner. Coordinates and levels go on the profile node, one element per
 * layer goes below it, and special layers are stored as references to layer identifiers. Because
 * of these references, identifiers must be settled before writing, and layers must be in place
 * before reading resolves them. Prefix must already be set when writing, since the layer elements
 * are named with it.
 */
#include "MKGeometry1DBaseSerializeXML.h"

#include "MKGeometry1DBase.h"

TKGeometry1DBaseSerializeXML::TKGeometry1DBaseSerializeXML()
{
    // Inside a constructor the virtual call resolves to this class's version, so a derived class
    // with its own profile type has to create that profile in its own constructor.
    CreateOwnProfile();
}

TKGeometry1DBaseSerializeXML::TKGeometry1DBaseSerializeXML(TKSerializerXMLBase* parent)
    : TKGeometry1DCustomSerializerXML(parent)
{
    CreateOwnProfile();
}

// Defined here, where TKGeometry1DBase is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
TKGeometry1DBaseSerializeXML::~TKGeometry1DBaseSerializeXML() = default;

void TKGeometry1DBaseSerializeXML::CreateOwnProfile()
{
    OwnProfile = std::make_unique<TKGeometry1DBase>();
    Profile = OwnProfile.get();
}

void TKGeometry1DBaseSerializeXML::FreeOwnProfile()
{
    // Only a pointer to the owned object is cleared; a profile set from outside stays current.
    if (Profile == OwnProfile.get()) Profile = nullptr;
    OwnProfile.reset();
}

pugi::xml_node TKGeometry1DBaseSerializeXML::FindLayersNode(pugi::xml_node Node) const
{
    pugi::xml_node layers = XmlFindNode(Node, FLayers.Name);
    if (!layers) layers = XmlFindNode(Node, Prefix + FLayers.Name);
    return layers;
}

void TKGeometry1DBaseSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!Profile) throw EKSerializerXMLBase("No profile to write");
    TKGeometry1DBase& p = *Profile;
    // Must come before any identifier is fetched, so that the references and the ID attributes
    // below agree.
    p.RenumberLayerIds();
    WriteField(Node, FName, p.GetName());
    WriteField(Node, FXCoordinate, p.XCoordinate);
    WriteField(Node, FYCoordinate, p.YCoordinate);
    WriteField(Node, FPhreaticLevel, p.PhreaticLevel);
    WriteField(Node, FHasPhreaticLevel, p.HasPhreaticLevel);
    WriteField(Node, FBottomLevel, p.GetBottomLevel());
    const std::pair<const TXMLSerializerField*, int> special[] = {
        {&FInBetweenSandLayerId, p.GetInBetweenSandLayerIndex()},
        {&FInfiltrationLayerId, p.GetInfiltrationLayerIndex()},
        {&FBottomSandLayerId, p.GetBottomSandLayerIndex()}};
    for (const auto& [field, index] : special) {
        const std::string id = p.GetLayerId(index);
        // A special layer with an empty identifier gets no attribute, which ReadFromNode turns
        // back into index -1.
        if (!id.empty()) WriteField(Node, *field, id);
    }
    if (p.GetLayerCount() > 0) {
        pugi::xml_node layers = XmlAppendChild(Node, Prefix + FLayers.Name);
        for (int i = 0; i < p.GetLayerCount(); ++i)
            WriteLayerElement(XmlAppendChild(layers, Prefix + FLayer.Name), i);
    }
}

void TKGeometry1DBaseSerializeXML::WriteLayerElement(pugi::xml_node Node, int Index)
{
    TKGeometry1DBase& p = *Profile;
    WriteField(Node, FID, p.GetLayerId(Index));
    WriteField(Node, FSoilID, p.GetMaterialName(Index));
    WriteField(Node, FTopLevel, p.GetTopLevel(Index));
    WriteField(Node, FExcessPorePressureAtTop, p.GetExcessPorePressureAtTop(Index));
    WriteField(Node, FExcessPorePressureAtBottom, p.GetExcessPorePressureAtBottom(Index));
    WriteField(Node, FOCRValue, p.GetOCRValue(Index));
    WriteField(Node, FPlAtTop, std::int64_t{p.GetPlAtTop(Index)});
    WriteField(Node, FPlAtBottom, std::int64_t{p.GetPlAtBottom(Index)});
}

void TKGeometry1DBaseSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!Profile) throw EKSerializerXMLBase("No profile to read into");
    TKGeometry1DBase& p = *Profile;
    p.SetName(ReadString(Node, FName));
    p.XCoordinate = ReadFloat(Node, FXCoordinate);
    p.YCoordinate = ReadFloat(Node, FYCoordinate);
    p.PhreaticLevel = ReadFloat(Node, FPhreaticLevel);
    p.HasPhreaticLevel = ReadBoolean(Node, FHasPhreaticLevel);
    p.SetBottomLevel(ReadFloat(Node, FBottomLevel));
    if (pugi::xml_node layers = FindLayersNode(Node)) {
        // The list is sized first because ReadLayerElement sets values by index; i advances on
        // elements only, so comments or white space between layers take no index.
        p.SetLayerCount(XmlElementCount(layers));
        int i = 0;
        for (pugi::xml_node layer : layers.children())
            if (layer.type() == pugi::node_element) ReadLayerElement(layer, i++);
    }
    // A missing identifier means no layer (and is not looked up: layers without identifiers would
    // count as duplicates of the empty one).
    const auto indexOf = [&](const TXMLSerializerField& field) {
        const std::string id = ReadString(Node, field);
        return id.empty() ? -1 : p.IndexOfLayerId(id);
    };
    // The lookups need the identifiers that ReadLayerElement has just stored, so they cannot move
    // above the layer loop.
    p.SetInBetweenSandLayerIndex(indexOf(FInBetweenSandLayerId));
    p.SetInfiltrationLayerIndex(indexOf(FInfiltrationLayerId));
    p.SetBottomSandLayerIndex(indexOf(FBottomSandLayerId));
}

void TKGeometry1DBaseSerializeXML::ReadLayerElement(pugi::xml_node Node, int Index)
{
    TKGeometry1DBase& p = *Profile;
    p.SetLayerId(Index, ReadString(Node, FID));
    p.SetMaterialName(Index, ReadString(Node, FSoilID));
    p.SetTopLevel(Index, ReadFloat(Node, FTopLevel));
    p.SetExcessPorePressureAtTop(Index, ReadFloat(Node, FExcessPorePressureAtTop));
    p.SetExcessPorePressureAtBottom(Index, ReadFloat(Node, FExcessPorePressureAtBottom));
    p.SetOCRValue(Index, ReadFloat(Node, FOCRValue));
    const auto toInt = [](std::int64_t v) { return static_cast<int>(v); };
    p.SetPlAtTop(Index, toInt(ReadInteger(Node, FPlAtTop)));
    p.SetPlAtBottom(Index, toInt(ReadInteger(Node, FPlAtBottom)));
}
