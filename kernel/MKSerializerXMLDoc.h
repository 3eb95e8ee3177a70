// Documents of part serializers: the root element with its namespaces and prefix, the text form
// and the rule for which parts are read.
//
//   TKSerializeXMLDocBase          WriteParts / ReadParts over a list of parts
//   > ...WithFileIdentification    owns a TKFileIdentification and its part
//   > ...WithFileIdentAndRun       owns a TKRun and its part
//
// A concrete document overrides SaveToString / LoadFromString and calls WriteParts / ReadParts with
// its parts in document order. Writing numbers the prefixes (the document takes "tns:", the parts
// and their sub-serializers tns1:, tns2:, ...) and declares them all on the root. Reading takes the
// parts' prefixes from the root's declarations; a part absent from the text (or present without
// children and attributes) gets Found false and its record is left alone. Every failure while
// reading becomes EKSerializeXMLDocBase "The input XML string is unreadable." CR LF <cause>.
#pragma once

#include <memory>
#include <string>

#include "MKSerializerFileIdentification.h"
#include "MKSerializerRun.h"
#include "MKSerializerXMLBase.h"

PYLORA_EXCEPTION(EKSerializeXMLDocBase, Exception);

class TKSerializeXMLDocBase {
public:
    TKSerializeXMLDocBase();
    virtual ~TKSerializeXMLDocBase();
    TKSerializeXMLDocBase(const TKSerializeXMLDocBase&) = delete;
    TKSerializeXMLDocBase& operator=(const TKSerializeXMLDocBase&) = delete;

    // "xmlns:xsi" with the W3C schema-instance namespace.
    virtual void DeclareRootNamespaces(pugi::xml_node Root);
    // 12 significant digits (the declaration and the compact output are the document's own).
    virtual void SetupXml(TKXmlDocument& Xml);

    // The text of the file, its lines joined without separators, read by LoadFromString.
    virtual void LoadFromFile(const std::string& FileName);
    // SaveToString written without a line end (through a temporary file renamed into place).
    virtual void SaveToFile(const std::string& FileName);
    // The base reads nothing and writes the empty text.
    virtual void LoadFromString(const std::string& Text);
    virtual void SaveToString(std::string& Text);

    void ReadParts(const TSerializers& Parts, const std::string& Text);
    void WriteParts(const TSerializers& Parts, std::string& Text);
    // The same text into Out, written as the document is built.
    void WriteParts(const TSerializers& Parts, pugi::xml_writer& Out);
    void ReadPart(TKSerializerXMLBase& Part, const TKXmlDocument& Xml, const std::string& Prefix);

    std::string Prefix;
    bool UsePrefix = true;
    std::string RootName;
    std::string NamespaceURI;
};

class TKSerializeXMLDocBaseWithFileIdentification : public TKSerializeXMLDocBase {
public:
    TKSerializeXMLDocBaseWithFileIdentification();
    ~TKSerializeXMLDocBaseWithFileIdentification() override;

    // Sets the Version of the file identification to the running program's file version.
    void SaveToString(std::string& Text) override;
    // That step of SaveToString alone.
    void StampVersion();

    TKFileIdentification* GetFileIdentification() const
    {
        return FileIdentificationSerializer->FileIdentification;
    }
    // Links the part to another record (the owned one stays owned); null links back to the own one.
    void SetFileIdentification(TKFileIdentification* Value);

    std::unique_ptr<TKFileIdentification> FileIdentification;
    std::unique_ptr<TKFileIdentificationSerializeXML> FileIdentificationSerializer;
};

class TKSerializeXMLDocBaseWithFileIdentAndRun : public TKSerializeXMLDocBaseWithFileIdentification {
public:
    TKSerializeXMLDocBaseWithFileIdentAndRun();
    ~TKSerializeXMLDocBaseWithFileIdentAndRun() override;

    TKRun* GetRun() const { return RunSerializer->Run; }
    void SetRun(TKRun* Value);

    std::unique_ptr<TKRun> Run;
    std::unique_ptr<TKRunSerializeXML> RunSerializer;
};
