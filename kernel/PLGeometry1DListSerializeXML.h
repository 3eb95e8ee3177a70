// The project's profiles paired with CPTs as the "Profiles" element: one Profile element per item,
// named with this serializer's prefix. Writing stores each item's CPT name in its profile
// (MatchingCPTName, written as "MatchingCPTID"); reading replaces the list, names each item after
// its profile and numbers the items by position (the CPT pairing is the caller's).
#pragma once

#include <memory>

#include "PLGeometry1DSerializeXML.h"

class TPLGeometry1DWithCPTList;

class TPLGeometry1DListSerializeXML : public TKSerializerXMLBase {
public:
    TPLGeometry1DListSerializeXML();
    ~TPLGeometry1DListSerializeXML() override;

    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    // Owned; the only member of Serializers.
    std::unique_ptr<TPLGeometry1DSerializeXML> ProfileSerializer;
    std::unique_ptr<TPLGeometry1DWithCPTList> OwnList;
    // OwnList unless the owner sets another (not owned then).
    TPLGeometry1DWithCPTList* ProfileList = nullptr;
};
