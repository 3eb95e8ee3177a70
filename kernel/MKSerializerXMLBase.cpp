/*
 * Provides the field handling and the namespace prefixes shared by the XML serializers. A derived
 * class describes each field once with AddField; WriteField and ReadField then convert between
 * typed values and text according to that description. Elements named with Prefix depend on an
 * earlier pass: AssignPrefix numbers and declares prefixes on a node, while AdoptPrefix looks up
 * those already declared there. Both passes walk down through Serializers and give each part the
 * same node.
 */
#include "MKSerializerXMLBase.h"

#include <cmath>

#include "MKNumbers.h"

// Part serializers append their own path to this text. FindNamespacePrefix compares whole URIs
// exactly, so changing it leaves the declarations in existing documents unmatched.
const char* const XmlNamespaceHost = "http://www.quenlar.example";
const char* const XmlSchemaInstanceURI = "http://www.w3.org/2001/XMLSchema-instance";

namespace {

std::string InvalidDefault(const std::string& Name, const char* Type)
{
    return "Default value for XML field \"" + Name + "\" is not valid. XMLFieldtype = \"" + Type + "\"";
}

// The value converted to the text of a field of type Type.
std::string FieldText(const TXMLValue& Value, TXMLFieldType Type, bool ForAttribute)
{
    // No value gives an empty text, which WriteField treats as missing.
    if (std::holds_alternative<std::monostate>(Value)) return {};
    switch (Type) {
    case xfInteger:
        if (auto* i = std::get_if<std::int64_t>(&Value)) return XmlIntToText(*i);
        if (auto* b = std::get_if<bool>(&Value)) return *b ? "1" : "0";
        if (auto* d = std::get_if<double>(&Value)) return XmlIntToText(RoundHalfAway(*d));
        {
            const std::string& s = std::get<std::string>(Value);
            // An empty text stays empty, so WriteField can still see that a required value is
            // missing; a conversion would hide that behind a number.
            return s.empty() ? s : XmlIntToText(XmlTextToInt(s, 0));
        }
    case xfBoolean:
        if (auto* b = std::get_if<bool>(&Value)) return XmlBoolToText(*b, ForAttribute);
        if (auto* i = std::get_if<std::int64_t>(&Value)) return XmlBoolToText(*i != 0, ForAttribute);
        if (auto* d = std::get_if<double>(&Value)) return XmlBoolToText(*d != 0.0, ForAttribute);
        {
            const std::string& s = std::get<std::string>(Value);
            return s.empty() ? s : XmlBoolToText(XmlTextToBool(s, false), ForAttribute);
        }
    case xfFloat:
        if (auto* d = std::get_if<double>(&Value)) return XmlFloatToText(*d, kXmlFloatDigits);
        if (auto* i = std::get_if<std::int64_t>(&Value))
            return XmlFloatToText(static_cast<double>(*i), kXmlFloatDigits);
        if (auto* b = std::get_if<bool>(&Value)) return *b ? "1" : "0";
        {
            const std::string& s = std::get<std::string>(Value);
            return s.empty() ? s : XmlFloatToText(XmlTextToFloat(s, 0.0), kXmlFloatDigits);
        }
    case xfString:
    case xfBinary:
    default:
        return XmlValueText(Value);
    }
}

TXMLValue ConvertText(const std::string& Text, const TXMLSerializerField& Field)
{
    switch (Field.FieldType) {
    case xfInteger: {
        // AddField stores the default in the field's own type; 0 serves a field whose default
        // holds another type.
        const auto* d = std::get_if<std::int64_t>(&Field.Default);
        return XmlTextToInt(Text, d ? *d : 0);
    }
    case xfBoolean: {
        const auto* d = std::get_if<bool>(&Field.Default);
        return XmlTextToBool(Text, d ? *d : false);
    }
    case xfFloat: {
        const auto* d = std::get_if<double>(&Field.Default);
        return XmlTextToFloat(Text, d ? *d : 0.0);
    }
    case xfString:
    case xfBinary:
    default:
        return Text;
    }
}

} // namespace

std::string XmlValueText(const TXMLValue& Value)
{
    if (auto* s = std::get_if<std::string>(&Value)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&Value)) return XmlIntToText(*i);
    if (auto* b = std::get_if<bool>(&Value)) return XmlBoolToText(*b, false);
    if (auto* d = std::get_if<double>(&Value)) return XmlFloatToText(*d, kXmlFloatDigits);
    return {};
}

void NextNamespacePrefix(int& Counter, std::string& Prefix)
{
    // The colon is part of the prefix, so it can be put straight before an element name. Counter
    // values 0, 1 and 2 give "tns:", "tns1:" and "tns2:".
    Prefix = Counter == 0 ? std::string("tns:") : "tns" + std::to_string(Counter) + ":";
    ++Counter;
}

void DeclareNamespacePrefix(pugi::xml_node Node, const std::string& Prefix, const std::string& URI)
{
    // The declaration needs the name without its colon: "tns1:" is declared as "xmlns:tns1".
    const std::string name = Prefix.empty() ? std::string() : Prefix.substr(0, Prefix.size() - 1);
    XmlSetAttribute(Node, "xmlns:" + name, URI);
}

void FindNamespacePrefix(pugi::xml_node Node, const std::string& URI, std::string& Prefix)
{
    // Stays in force when no attribute carries the URI, giving "tns:". Otherwise the first match
    // decides: xmlns:tns5 gives "tns5:".
    Prefix = "tns";
    for (pugi::xml_attribute a = Node.first_attribute(); a; a = a.next_attribute()) {
        if (URI != a.value()) continue;
        std::string name = a.name();
        if (name.find("xmlns:") != std::string::npos) name.erase(0, 6);
        Prefix = name;
        break;
    }
    Prefix += ':';
}

TKSerializerXMLBase::TKSerializerXMLBase() = default;

// Only records the parent; it does not add this serializer to the parent's Serializers, which the
// prefix passes walk through.
TKSerializerXMLBase::TKSerializerXMLBase(TKSerializerXMLBase* parent) : Parent(parent) {}

TKSerializerXMLBase::~TKSerializerXMLBase() = default;

void TKSerializerXMLBase::AddField(TXMLSerializerField& Field, const std::string& Name,
                                   TXMLFieldType FieldType, TXMLFieldKind Kind, bool Required,
                                   const TXMLValue& Default)
{
    Field.Name = Name;
    Field.FieldType = FieldType;
    Field.Kind = Kind;
    Field.Required = Required;
    const std::string text = XmlValueText(Default);
    // No default, or an empty text, becomes the zero value of the field's type, so Default
    // afterwards holds the type that ConvertText looks for.
    if (text.empty()) {
        switch (FieldType) {
        case xfInteger:
            Field.Default = std::int64_t{0};
            break;
        case xfFloat:
            Field.Default = 0.0;
            break;
        case xfBoolean:
            Field.Default = false;
            break;
        default:
            Field.Default = std::string();
            break;
        }
        return;
    }
    switch (FieldType) {
    case xfInteger: {
        if (auto* i = std::get_if<std::int64_t>(&Default)) {
            Field.Default = *i;
            break;
        }
        // A text default is limited to the range of int; a larger one has to be passed as
        // std::int64_t.
        int value = 0;
        if (!TryStrToInt(text, value)) throw EKSerializerXMLBase(InvalidDefault(Name, "numeric"));
        Field.Default = std::int64_t{value};
        break;
    }
    case xfBoolean: {
        if (auto* b = std::get_if<bool>(&Default)) {
            Field.Default = *b;
            break;
        }
        if (auto* i = std::get_if<std::int64_t>(&Default)) {
            Field.Default = *i != 0;
            break;
        }
        if (auto* d = std::get_if<double>(&Default)) {
            Field.Default = *d != 0.0;
            break;
        }
        // Texts that a Boolean compares with: "true"/"false" or a number.
        double number = 0.0;
        // A number counts by being non-zero: "2" gives true and "0" gives false.
        if (XmlSameText(text, "true"))
            Field.Default = true;
        else if (XmlSameText(text, "false"))
            Field.Default = false;
        else if (TryStrToFloatPoint(text, number))
            Field.Default = number != 0.0;
        else
            throw EKSerializerXMLBase(InvalidDefault(Name, "boolean"));
        break;
    }
    case xfFloat: {
        if (auto* d = std::get_if<double>(&Default)) {
            Field.Default = *d;
            break;
        }
        if (auto* i = std::get_if<std::int64_t>(&Default)) {
            Field.Default = static_cast<double>(*i);
            break;
        }
        double value = 0.0;
        if (!TryStrToFloatPoint(text, value)) throw EKSerializerXMLBase(InvalidDefault(Name, "float"));
        Field.Default = value;
        break;
    }
    default:
        Field.Default = text;
        break;
    }
}

void TKSerializerXMLBase::WriteField(pugi::xml_node Node, const TXMLSerializerField& Field,
                                     const TXMLValue& Value)
{
    const std::string text = FieldText(Value, Field.FieldType, Field.Kind == xkAttribute);
    // An optional empty value is left out entirely, and ReadField later supplies the default in
    // its place.
    if (text.empty()) {
        if (Field.Required)
            throw EKSerializerXMLBase("Field " + Field.Name + " is required  for node " + Node.name() + ".");
        return;
    }
    if (Field.Kind == xkElement) {
        if (Field.FieldType == xfBinary) {
            // Binary content is Base64 in a new element.
            XmlSetNodeText(XmlAppendChild(Node, Field.Name), XmlBase64Encode(text));
            return;
        }
        // Reuses an existing child, so writing the field again replaces its text, unlike the
        // binary branch, which appends another element.
        XmlSetNodeText(XmlFindOrCreateChild(Node, Field.Name), text);
        return;
    }
    if (Field.FieldType == xfBinary) return;
    XmlSetAttribute(Node, Field.Name, text);
}

void TKSerializerXMLBase::ReadField(pugi::xml_node Node, const TXMLSerializerField& Field, TXMLValue& Value)
{
    // Stands as the result whenever the node supplies nothing to convert.
    Value = Field.Default;
    // A required field gets no default text here, so its default cannot satisfy the emptiness
    // check below and hide a missing value.
    const std::string defaultText = Field.Required ? std::string() : XmlValueText(Field.Default);
    const pugi::xml_node child = XmlFindChild(Node, Field.Name);
    const std::string elementText = child ? XmlNodeText(child) : defaultText;
    std::string attributeText;
    const bool hasAttribute = XmlGetAttribute(Node, Field.Name, attributeText);
    if (!hasAttribute) attributeText = defaultText;
    if (elementText.empty() && attributeText.empty()) {
        if (Field.Required)
            throw EKSerializerXMLBase("Field " + Field.Name + " is required for node " + Node.name() + ".");
        return;
    }
    if (Field.Kind == xkAttribute) {
        // An optional field with a non-empty default also gets here when the attribute is absent;
        // the default set above then remains.
        if (hasAttribute) Value = ConvertText(attributeText, Field);
    } else if (child) {
        if (Field.FieldType == xfBinary) {
            std::string bytes;
            // Content that does not decode leaves the default in place.
            if (XmlBase64Decode(XmlNodeText(child), bytes)) Value = bytes;
        } else {
            Value = ConvertText(XmlNodeText(child), Field);
        }
    }
}

TXMLValue TKSerializerXMLBase::ReadField(pugi::xml_node Node, const TXMLSerializerField& Field)
{
    TXMLValue value;
    ReadField(Node, Field, value);
    return value;
}

std::string TKSerializerXMLBase::ReadString(pugi::xml_node Node, const TXMLSerializerField& Field)
{
    // Works for fields of other types too: the converted value is turned back into text.
    return XmlValueText(ReadField(Node, Field));
}

std::int64_t TKSerializerXMLBase::ReadInteger(pugi::xml_node Node, const TXMLSerializerField& Field)
{
    const TXMLValue value = ReadField(Node, Field);
    if (auto* i = std::get_if<std::int64_t>(&value)) return *i;
    // Reached when the field is not of integer type; its value is then converted by way of text.
    return XmlTextToInt(XmlValueText(value), 0);
}

bool TKSerializerXMLBase::ReadBoolean(pugi::xml_node Node, const TXMLSerializerField& Field)
{
    const TXMLValue value = ReadField(Node, Field);
    if (auto* b = std::get_if<bool>(&value)) return *b;
    return XmlTextToBool(XmlValueText(value), false);
}

double TKSerializerXMLBase::ReadFloat(pugi::xml_node Node, const TXMLSerializerField& Field)
{
    const TXMLValue value = ReadField(Node, Field);
    if (auto* d = std::get_if<double>(&value)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    return XmlTextToFloat(XmlValueText(value), 0.0);
}

void TKSerializerXMLBase::AssignPrefix(int& Counter)
{
    if (!NamespaceURI.empty()) {
        // Numbering is depth first. With Counter at 0 and a namespace on each serializer, this one
        // takes "tns:", its first part "tns1:", that part's own parts the next numbers, and only
        // then the second part follows.
        NextNamespacePrefix(Counter, Prefix);
        DeclareNamespacePrefix(Node, Prefix, NamespaceURI);
    } else {
        AdoptPrefix();
    }
    // Comes after AdoptPrefix, which may also visit the parts, so that parts with a namespace end
    // with their newly declared prefix.
    AssignPrefixes(Counter);
}

void TKSerializerXMLBase::AssignPrefixes(int& Counter)
{
    for (TKSerializerXMLBase* s : Serializers) {
        if (!s) continue;
        // The parts share this node, so the declarations gather on one element, where
        // FindNamespacePrefix searches for them. It must be set before the part declares or looks
        // up anything.
        s->Node = Node;
        s->AssignPrefix(Counter);
    }
}

void TKSerializerXMLBase::AdoptPrefix()
{
    if (UsePrefix) {
        FindNamespacePrefix(Node, NamespaceURI, Prefix);
        AdoptPrefixes();
    } else {
        Prefix.clear();
    }
}

void TKSerializerXMLBase::AdoptPrefixes()
{
    for (TKSerializerXMLBase* s : Serializers) {
        if (!s) continue;
        s->Node = Node;
        s->AdoptPrefix();
    }
}

bool TKSerializerXMLBase::IsPresentIn(const TKXmlDocument& Xml, const std::string& prefix) const
{
    // The element carries its parent's prefix, not its own, as with "tns:Run" around
    // "tns2:ValidationMessages"; the argument counts only without a parent.
    const std::string name = (Parent ? Parent->Prefix : prefix) + ElementName;
    const pugi::xml_node node = XmlFindNode(Xml.Root(), name);
    // An element with neither child elements nor attributes counts as absent.
    return node && (XmlElementCount(node) > 0 || XmlAttributeCount(node) > 0);
}
