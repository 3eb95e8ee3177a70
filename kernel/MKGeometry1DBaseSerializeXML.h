// A framework soil profile as a "Profile" element:
//
//   <tns:Profile Name="P1" XCoordinate="0" ... BottomLevel="-30" InfiltrationLayerId="L1">
//     <tns5:Layers><tns5:Layer ID="L0" SoilID="Clay" TopLevel="0" ... PlAtBottom="0"/></tns5:Layers>
//   </tns:Profile>
//
// Writing renumbers the profile's layer identifiers (L0, L1, ...). The serializer owns a profile of
// its own class, used until the owner sets another one with SetProfile.
#pragma once

#include <memory>

#include "MKGeometry1DCustomSerializerXML.h"

class TKGeometry1DBase;

class TKGeometry1DBaseSerializeXML : public TKGeometry1DCustomSerializerXML {
public:
    TKGeometry1DBaseSerializeXML();
    explicit TKGeometry1DBaseSerializeXML(TKSerializerXMLBase* Parent);
    ~TKGeometry1DBaseSerializeXML() override;

    void SetProfile(TKGeometry1DBase* Value) { Profile = Value; }
    TKGeometry1DBase* GetProfile() const { return Profile; }

    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;
    virtual void WriteLayerElement(pugi::xml_node Node, int Index);
    virtual void ReadLayerElement(pugi::xml_node Node, int Index);
    // Makes OwnProfile (of the serializer's profile class) the current profile / frees it.
    virtual void CreateOwnProfile();
    virtual void FreeOwnProfile();

    // The Layers element below Node: first without prefix, then with this serializer's prefix.
    pugi::xml_node FindLayersNode(pugi::xml_node Node) const;

protected:
    TKGeometry1DBase* Profile = nullptr;
    std::unique_ptr<TKGeometry1DBase> OwnProfile;
};
