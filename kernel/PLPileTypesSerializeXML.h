// The project's pile types as the "PileTypes" element: a PileType element per bearing-pile type,
// then a PileTypeTP element per tension-pile type, both named with this serializer's prefix.
// Reading replaces both lists; children of other names are skipped.
#pragma once

#include <memory>

#include "PLPileTypeNENSerializeXML.h"
#include "PLPileTypeTPSerializeXML.h"

class TPLBearingPileTypeList;
class TPLTypeTPList;

class TPLPiletypesSerializeXML : public TKSerializerXMLBase {
public:
    TPLPiletypesSerializeXML();
    ~TPLPiletypesSerializeXML() override;

    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    // Owned; in Serializers in this order.
    std::unique_ptr<TPLPileTypeNENSerializeXML> NENSerializer;
    std::unique_ptr<TPLPileTypeTPSerializeXML> TPSerializer;
    std::unique_ptr<TPLBearingPileTypeList> OwnBearingList;
    std::unique_ptr<TPLTypeTPList> OwnTensionList;
    // The own lists unless the owner sets others (not owned then).
    TPLBearingPileTypeList* BearingList = nullptr;
    TPLTypeTPList* TensionList = nullptr;
};
