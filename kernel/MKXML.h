// The XML layer of the kernel exchange: a document with one root element over pugixml, and the
// node look-ups and value texts every serializer uses.
//
//   TKXmlDocument doc("PylorixProject");                // <?xml version="1.0" encoding="UTF-8"?>
//   XmlSetAttribute(doc.Root(), "xmlns:tns", uri);      // replace-or-add
//   auto run = XmlAppendChild(doc.Root(), "tns:Run");   // always appended
//   XmlSetAttribute(run, "Status", "Succeeded");
//   std::string text = doc.SaveToString();              // compact, no indentation
//   doc.LoadFromString(text);                           // EKXmlError naming the fault and its offset
//   pugi::xml_node found = XmlFindNode(doc.Root(), "TNS:RUN");   // depth-first, letter case ignored
//
// Namespaces are plain text: "tns1:Soil" is just the element's name, and "xmlns:..." just an
// attribute. Numbers never pass through the C locale: floats are written with 12 significant digits
// and "." and read with "." or ","; integers are decimal (reading also "$" hexadecimal).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "MKException.h"

// Unparsable XML text.
PYLORA_EXCEPTION(EKXmlError, Exception);

// Letter case ignored for A-Z / a-z.
bool XmlSameText(std::string_view a, std::string_view b);

class TKXmlDocument {
public:
    // A document with a root element named RootName (none when empty).
    explicit TKXmlDocument(std::string_view RootName = {});
    TKXmlDocument(const TKXmlDocument&) = delete;
    TKXmlDocument& operator=(const TKXmlDocument&) = delete;

    pugi::xml_node Root() const { return doc_.document_element(); }

    // Replaces the document by the parsed Text; EKXmlError "<reason> at offset <n>" when the text is
    // no well-formed XML document (the document is then empty).
    void LoadFromString(std::string_view Text);
    // The XML declaration (version "1.0", encoding "UTF-8") and the root, without indentation.
    std::string SaveToString() const;
    // The same text into Out.
    void Save(pugi::xml_writer& Out) const;
    // The document node (the parent of the root).
    pugi::xml_node DocumentNode() const { return doc_; }

    // Significant digits of the float texts: the document setup records them here; the serializers
    // write with kXmlFloatDigits (12), the only value the kernel document uses.
    int FloatSignificantDigits = 12;

private:
    pugi::xml_document doc_;
};

// Collects written text into a string.
class TKXmlStringWriter : public pugi::xml_writer {
public:
    void write(const void* Data, std::size_t Size) override
    {
        Text.append(static_cast<const char*>(Data), Size);
    }
    std::string Text;
};

// A document written out while it is being built, so that a large one is never held whole: the
// serializer that has completed an element says so (XmlWrittenUpTo), and the stream writes
// everything before it and the element itself, and takes them out of the document. The text is
// byte for byte what TKXmlDocument::Save writes of the whole document, as long as no completed
// element is changed afterwards (nor an attribute added to one of its ancestors, whose start tags
// are written with it). One stream is active per thread, from its making until its Finish or end.
//
//   TKXmlDocument xml("Root");
//   TKXmlStream stream(xml, writer);        // writes the declaration
//   ... build, calling XmlWrittenUpTo(item) after each large item ...
//   stream.Finish();                        // the rest of the document
class TKXmlStream {
public:
    TKXmlStream(TKXmlDocument& Document, pugi::xml_writer& Out);
    ~TKXmlStream();
    TKXmlStream(const TKXmlStream&) = delete;
    TKXmlStream& operator=(const TKXmlStream&) = delete;

    // Writes and removes every element before Done in document order, and Done itself.
    void WrittenUpTo(pugi::xml_node Done);
    // Writes what is left; the stream is no longer active.
    void Finish();
    pugi::xml_node DocumentNode() const { return document_.DocumentNode(); }

private:
    void Emit(pugi::xml_node Node);
    void Open(pugi::xml_node Node);
    void Close();

    TKXmlDocument& document_;
    pugi::xml_writer& out_;
    TKXmlStream* previous_ = nullptr;
    bool finished_ = false;
    std::vector<pugi::xml_node> open_; // elements whose start tag is written, the root first
};

// The active stream of this thread takes Done and what precedes it (TKXmlStream::WrittenUpTo);
// without one, or for a node of another document, nothing happens.
void XmlWrittenUpTo(pugi::xml_node Done);

// While one lives, the streams of this thread hold the whole tree and write it at their Finish:
// the text a stream must give, for a comparison.
class TKXmlHoldWhole {
public:
    TKXmlHoldWhole();
    ~TKXmlHoldWhole();
    TKXmlHoldWhole(const TKXmlHoldWhole&) = delete;
    TKXmlHoldWhole& operator=(const TKXmlHoldWhole&) = delete;

private:
    bool previous_;
};

// ---- Look-ups ------------------------------------------------------------------------------------------

// The first element child named Name, letter case ignored; null node when none.
pugi::xml_node XmlFindChild(pugi::xml_node Node, std::string_view Name);
// The first element below Node (Node itself not tested), depth-first in document order, named Name
// with letter case ignored; null node when none. Iterative: deep nesting is no problem.
pugi::xml_node XmlFindNode(pugi::xml_node Node, std::string_view Name);
// XmlFindChild, or a new child of that name appended when there is none.
pugi::xml_node XmlFindOrCreateChild(pugi::xml_node Node, std::string_view Name);
// A new element child named Name, always appended.
pugi::xml_node XmlAppendChild(pugi::xml_node Node, std::string_view Name);
void XmlRename(pugi::xml_node Node, std::string_view Name);
// The number of element children.
int XmlElementCount(pugi::xml_node Node);
int XmlAttributeCount(pugi::xml_node Node);

// The attribute Name (exact name); null attribute when none.
pugi::xml_attribute XmlFindAttribute(pugi::xml_node Node, std::string_view Name);
// Replaces the value of the attribute Name when it exists, else adds it.
void XmlSetAttribute(pugi::xml_node Node, std::string_view Name, std::string_view Value);
// The text of the attribute Name; false (Value empty) when there is no such attribute.
bool XmlGetAttribute(pugi::xml_node Node, std::string_view Name, std::string& Value);
// The text content of an element.
std::string XmlNodeText(pugi::xml_node Node);
void XmlSetNodeText(pugi::xml_node Node, std::string_view Text);

// ---- Value texts ---------------------------------------------------------------------------------------

// General notation with Digits significant digits and "." ("0", "12.5", "987000000", "1.5E-20").
std::string XmlFloatToText(double Value, int Digits = 12);
// The number in Text with "." or "," as decimal separator; Default when Text is no number.
double XmlTextToFloat(std::string_view Text, double Default);
std::string XmlIntToText(std::int64_t Value);
// A decimal integer, or hexadecimal after "$" (leading and trailing blanks allowed); Default when
// Text is no 32-bit integer.
std::int64_t XmlTextToInt(std::string_view Text, std::int64_t Default);
// Base64 (RFC 4648, no line breaks) of Bytes.
std::string XmlBase64Encode(std::string_view Bytes);
// The bytes of a Base64 text (blanks and line ends skipped); false when Text is no Base64.
bool XmlBase64Decode(std::string_view Text, std::string& Bytes);
// "true"/"false" for attributes, "True"/"False" for elements.
std::string XmlBoolToText(bool Value, bool ForAttribute);
// By the first character, any case: "0", "F", "N" false; "1", "T", "Y" true; otherwise Default.
bool XmlTextToBool(std::string_view Text, bool Default);
