// The CPTs of a project as the "CPTs" element: one CPT element per test, named with this
// serializer's prefix; everything inside a CPT carries the CPT namespace's prefix. Reading replaces
// the list and numbers the CPTs by their position.
#pragma once

#include <memory>

#include "MKCPTDataSerializeXML.h"

class TKCPTDataList;

class TKCPTDataListSerializeXML : public TKSerializerXMLBase {
public:
    TKCPTDataListSerializeXML();
    ~TKCPTDataListSerializeXML() override;

    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    // Not owned; set before every use.
    TKCPTDataList* CPTList = nullptr;
    // Owned; the only member of Serializers.
    std::unique_ptr<TKCPTDataSerializeXML> CPTSerializer;
};
