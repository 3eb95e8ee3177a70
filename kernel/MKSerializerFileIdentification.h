// Which program wrote a kernel document, and when: the file identification record and its part
// serializer, element "FileIdentification" with the attributes Application, Version, Company,
// Created and Description.
//
// Created is written in UTC as "yyyy-mm-ddThh:nn:ss.zzzZ" ("yyyy-mm-dd" at midnight); a text read
// back is taken as UTC as well.
#pragma once

#include <chrono>
#include <string>

#include "MKSerializerXMLBase.h"

// An invalid created date ("The created date for the File is invalid.").
PYLORA_EXCEPTION(EFileIdentificationSerializeXML, EKSerializerXMLBase);

using TKDateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The text of a created time ("2008-05-01T13:45:10.250Z", or "2008-05-01" when the time of day is 0).
std::string FileIdentificationDateToText(TKDateTime Value);
// The time of a created text, by the fixed character positions; false when it does not convert.
bool TextToFileIdentificationDate(const std::string& Text, TKDateTime& Value);

class TKFileIdentification {
public:
    TKFileIdentification() { Clear(); }
    // Application, Version and Description empty, Company "Quenlar", Created now.
    void Clear();

    std::string Application;
    std::string Version;
    std::string Company;
    TKDateTime Created{};
    std::string Description;
};

class TKFileIdentificationSerializeXML : public TKSerializerXMLBase {
public:
    TKFileIdentificationSerializeXML();
    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    // Not owned.
    TKFileIdentification* FileIdentification = nullptr;

    TXMLSerializerField FApplication, FVersion, FCompany, FCreated, FDescription;
};
