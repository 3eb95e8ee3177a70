// The base of every element serializer of the kernel document. A serializer holds a reference to the
// model object it writes and reads, declares its XML fields in a small field table (AddField) and
// writes and reads them with WriteField / ReadField. Serializers nest: Serializers lists the
// sub-serializers, and every serializer with a namespace of its own gets a prefix (tns1:, tns2:, ...)
// declared on the document root in the order AssignPrefixes visits them (depth-first).
//
//   class TMySerializer : public TKSerializerXMLBase {
//   public:
//       TMySerializer() { ElementName = "Thing"; AddField(FName, "Name", xfString, xkAttribute, true); }
//       void WriteToNode(pugi::xml_node Node) override { WriteField(Node, FName, Thing->GetName()); }
//       void ReadFromNode(pugi::xml_node Node) override { Thing->SetName(ReadString(Node, FName)); }
//       TXMLSerializerField FName;
//   };
//
// Value texts (MKXML.h): floats with 12 significant digits and "."; Booleans "true"/"false" as
// attributes and "True"/"False" as elements; unconvertible texts read as the field's default.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <pugixml.hpp>

#include "MKException.h"
#include "MKXML.h"

// Every failure of a serializer.
PYLORA_EXCEPTION(EKSerializerXMLBase, Exception);

enum TXMLFieldType : std::uint8_t { xfString = 0, xfInteger = 1, xfBoolean = 2, xfFloat = 3, xfBinary = 4 };
enum TXMLFieldKind : std::uint8_t { xkElement = 0, xkAttribute = 1 };

// A field value: empty, a text, an integer, a Boolean or a double.
using TXMLValue = std::variant<std::monostate, std::string, std::int64_t, bool, double>;

struct TXMLSerializerField {
    std::string Name;
    TXMLFieldType FieldType = xfString;
    TXMLFieldKind Kind = xkAttribute;
    bool Required = false;
    TXMLValue Default;
};

class TKSerializerXMLBase;
using TSerializers = std::vector<TKSerializerXMLBase*>;

// The host in front of the namespace paths of the kernel document ("/2008/RunDefinition" ...).
extern const char* const XmlNamespaceHost;
// The W3C schema-instance namespace declared as "xmlns:xsi" on the root.
extern const char* const XmlSchemaInstanceURI;
// The significant digits of the float texts of the kernel document.
inline constexpr int kXmlFloatDigits = 12;

// "tns:" for Counter 0, else "tns" + Counter + ":"; Counter is incremented.
void NextNamespacePrefix(int& Counter, std::string& Prefix);
// The attribute "xmlns:" + Prefix without its colon, value URI, on Node.
void DeclareNamespacePrefix(pugi::xml_node Node, const std::string& Prefix, const std::string& URI);
// "tns:" unless an attribute of Node has the value URI: then that attribute's name without its
// "xmlns:" and with ":" appended.
void FindNamespacePrefix(pugi::xml_node Node, const std::string& URI, std::string& Prefix);

// The text of a value (empty for no value; Booleans "True"/"False", floats with 12 digits).
std::string XmlValueText(const TXMLValue& Value);

class TKSerializerXMLBase {
public:
    TKSerializerXMLBase();
    explicit TKSerializerXMLBase(TKSerializerXMLBase* Parent);
    virtual ~TKSerializerXMLBase();
    TKSerializerXMLBase(const TKSerializerXMLBase&) = delete;
    TKSerializerXMLBase& operator=(const TKSerializerXMLBase&) = delete;

    // Fills one field record; an invalid default raises EKSerializerXMLBase "Default value for XML
    // field "<name>" is not valid. XMLFieldtype = "numeric" / "boolean" / "float"".
    static void AddField(TXMLSerializerField& Field, const std::string& Name, TXMLFieldType FieldType,
                         TXMLFieldKind Kind, bool Required, const TXMLValue& Default = {});

    // Writes Value as the child element or the attribute Field.Name of Node. An empty value of a
    // required field raises "Field <name> is required  for node <node>."; an empty optional one
    // writes nothing.
    virtual void WriteField(pugi::xml_node Node, const TXMLSerializerField& Field, const TXMLValue& Value);
    // The value of Field in Node, typed by the field type; the default when absent or unconvertible;
    // a required field absent (or empty) raises "Field <name> is required for node <node>.".
    virtual void ReadField(pugi::xml_node Node, const TXMLSerializerField& Field, TXMLValue& Value);
    TXMLValue ReadField(pugi::xml_node Node, const TXMLSerializerField& Field);
    std::string ReadString(pugi::xml_node Node, const TXMLSerializerField& Field);
    std::int64_t ReadInteger(pugi::xml_node Node, const TXMLSerializerField& Field);
    bool ReadBoolean(pugi::xml_node Node, const TXMLSerializerField& Field);
    double ReadFloat(pugi::xml_node Node, const TXMLSerializerField& Field);

    // Writes the fields and sub-elements of this serializer into Node, the element made for it.
    virtual void WriteToNode(pugi::xml_node Node) = 0;
    // Reads the element Node into the model object.
    virtual void ReadFromNode(pugi::xml_node Node) = 0;

    // Prefixes on writing: a serializer with a namespace takes the next prefix and declares it on
    // Node (the root); then its sub-serializers follow.
    void AssignPrefix(int& Counter);
    virtual void AssignPrefixes(int& Counter);
    // Prefixes on reading: taken from the declarations on Node (the root).
    void AdoptPrefix();
    virtual void AdoptPrefixes();

    // Whether the document holds this serializer's element (searched depth-first from the root for
    // Prefix + ElementName, the parent's prefix when there is a parent) with at least one child
    // element or attribute.
    bool IsPresentIn(const TKXmlDocument& Xml, const std::string& Prefix) const;

    std::string Prefix;
    pugi::xml_node Node;
    std::string ElementName;
    std::string NotFoundText = "Data not available";
    bool Found = false;
    bool UsePrefix = true;
    int ID = 0;
    std::string NamespaceURI;
    // Not owned: the descendant that creates them frees them.
    TSerializers Serializers;
    TKSerializerXMLBase* Parent = nullptr;
};
