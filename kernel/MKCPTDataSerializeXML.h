// One CPT as a "CPT" element: its header values as attributes, its rows as Datarow elements under
// MeasuredData and its optional columns as AvailibleEntity elements under AvailibleEntities
// ("Friction", "PorePressure", "LocalFriction").
#pragma once

#include <string>

#include "MKCPTCustomSerializeXML.h"

class TKCPTData;

PYLORA_EXCEPTION(ECPTDataSerializeXML, EKCPTCustomSerializeXML);

class TKCPTDataSerializeXML : public TKCPTCustomSerializeXML {
public:
    TKCPTDataSerializeXML() = default;
    explicit TKCPTDataSerializeXML(TKSerializerXMLBase* Parent) : TKCPTCustomSerializeXML(Parent) {}

    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    // "CEI", "ICE", "ECI", "EIC", "IEC", "CIE", "BeforeAndAfter" for 0..6; "" otherwise.
    static void TimeOrderTypeToText(int Code, std::string& Text);
    // Exact comparison; ECPTDataSerializeXML "<text> is an unkown time order type as text" otherwise.
    static int TextToTimeOrderType(const std::string& Text);

    // Not owned.
    TKCPTData* CPT = nullptr;
};
