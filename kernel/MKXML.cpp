/*
 * Builds, parses and writes XML trees on top of pugixml and converts values to and from their
 * texts. A document goes out either whole through Save or piece by piece through a stream; both
 * use the same declaration and format flags, so the texts agree. Serializers report completed
 * elements through XmlWrittenUpTo, which reaches the stream through a thread-local pointer. The
 * stream then prints and removes finished nodes, keeping a stack of elements whose end tag is
 * still due. Number readers return the caller's default on bad text, whereas loading a malformed
 * document throws.
 */
#include "MKXML.h"

#include <algorithm>

#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "MKNumbers.h"

namespace {

// Bytes outside A-Z pass unchanged, so the letters of multi-byte UTF-8 characters must match
// exactly, whatever the C locale is.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Collects the output of pugixml into a string.
class TStringWriter : public pugi::xml_writer {
public:
    void write(const void* data, std::size_t size) override
    {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

// Strips control characters as well as spaces. The unsigned cast matters: where char is signed,
// UTF-8 bytes above 127 would be negative and count as blanks. The result points into the caller's
// text.
std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

bool XmlSameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

TKXmlDocument::TKXmlDocument(std::string_view RootName)
{
    // The copy supplies the terminating zero that pugixml needs and a string_view does not
    // promise; the other functions here copy names and values for the same reason.
    if (!RootName.empty()) doc_.append_child(std::string(RootName).c_str());
}

void TKXmlDocument::LoadFromString(std::string_view Text)
{
    // parse_default keeps out comments, processing instructions and the declaration; whitespace-only
    // text between elements is dropped.
    const pugi::xml_parse_result result =
        doc_.load_buffer(Text.data(), Text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        // A failed parse leaves the part read so far in the tree, so it is cleared before
        // throwing.
        doc_.reset();
        throw EKXmlError(std::string(result.description()) + " at offset " + std::to_string(result.offset));
    }
    // pugixml parses fragments: a well-formed document has exactly one element at the top and no text.
    int elements = 0;
    for (pugi::xml_node n = doc_.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            ++elements;
        } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            doc_.reset();
            throw EKXmlError("Text outside the document element at offset " +
                             std::to_string(n.offset_debug() < 0 ? 0 : n.offset_debug()));
        }
    }
    // pugixml accepts "<a/><b/>", but Root() would give just the first element, so a count other
    // than 1 is refused.
    if (elements != 1) {
        doc_.reset();
        throw EKXmlError(elements == 0 ? "No document element found" : "More than one document element");
    }
}

std::string TKXmlDocument::SaveToString() const
{
    TStringWriter writer;
    Save(writer);
    return writer.text;
}

namespace {

// Raw format adds no indentation or line breaks. The declaration is suppressed because pugixml
// would otherwise add its own after the one written by hand.
constexpr unsigned kXmlSaveFormat = pugi::format_raw | pugi::format_no_declaration;
constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

void WriteText(pugi::xml_writer& Out, std::string_view Text)
{
    Out.write(Text.data(), Text.size());
}

// The stream made last on this thread and not yet ended; each stream remembers the one before it
// in previous_.
thread_local TKXmlStream* gActiveStream = nullptr;
thread_local bool gHoldWhole = false;

} // namespace

void TKXmlDocument::Save(pugi::xml_writer& Out) const
{
    WriteText(Out, kXmlDeclaration);
    doc_.save(Out, "", kXmlSaveFormat, pugi::encoding_utf8);
}

// ---- The stream ----------------------------------------------------------------------------------------

TKXmlStream::TKXmlStream(TKXmlDocument& Document, pugi::xml_writer& Out)
    : document_(Document), out_(Out), previous_(gActiveStream)
{
    WriteText(out_, kXmlDeclaration);
    // previous_ has already taken the old pointer in the initializer list. Nested streams must
    // therefore end in reverse order, or the restore would bring back the wrong one.
    gActiveStream = this;
}

// A stream dropped without Finish, for example by an exception, only unregisters and leaves its
// output incomplete. After Finish the pointer is already restored, and setting it again could
// displace a newer stream.
TKXmlStream::~TKXmlStream()
{
    if (!finished_) gActiveStream = previous_;
}

// Node and every handle into its subtree are invalid afterwards, so callers fetch first_child anew
// for each round.
void TKXmlStream::Emit(pugi::xml_node Node)
{
    Node.print(out_, "", kXmlSaveFormat, pugi::encoding_utf8);
    Node.parent().remove_child(Node);
}

void TKXmlStream::Open(pugi::xml_node Node)
{
    // The start tag as the whole document's text has it: the element without its children
    // written by the same writer ("<name a="v"/>"), its empty-element end made a start tag's.
    pugi::xml_document bare;
    pugi::xml_node copy = bare.append_child(Node.name());
    for (pugi::xml_attribute a : Node.attributes())
        copy.append_attribute(a.name()) = a.value();
    // Printing the childless copy leaves escaping to pugixml: <Soil Name="Clay"/> comes out, and
    // its last two characters become ">". Any other ending throws before anything is written.
    TStringWriter tag;
    copy.print(tag, "", kXmlSaveFormat, pugi::encoding_utf8);
    if (tag.text.size() < 2 || tag.text.compare(tag.text.size() - 2, 2, "/>") != 0)
        throw EKXmlError("The start tag of " + std::string(Node.name()) + " cannot be written ahead");
    tag.text.replace(tag.text.size() - 2, 2, ">");
    WriteText(out_, tag.text);
    open_.push_back(Node);
}

// Needs a non-empty open_. The remaining children go out first, then the end tag. Removing the
// element from its parent lets the parent's next unwritten child move to the front.
void TKXmlStream::Close()
{
    pugi::xml_node node = open_.back();
    while (pugi::xml_node child = node.first_child())
        Emit(child);
    WriteText(out_, "</" + std::string(node.name()) + ">");
    open_.pop_back();
    if (pugi::xml_node parent = node.parent()) parent.remove_child(node);
}

// Example: Root holds A(a1, a2) and B(b1). After a1, open_ is Root, A. For b1 the path is Root, B,
// so one level is common: closing A writes a2 and its end tag, then B is opened and b1 written.
void TKXmlStream::WrittenUpTo(pugi::xml_node Done)
{
    if (finished_ || !Done || Done.type() != pugi::node_element) return;
    // The elements from the root down to Done's parent.
    std::vector<pugi::xml_node> path;
    for (pugi::xml_node n = Done.parent(); n && n.type() == pugi::node_element; n = n.parent())
        path.push_back(n);
    std::reverse(path.begin(), path.end());
    // Elements written ahead that are not on the path are complete: their rest and end tag go.
    std::size_t common = 0;
    while (common < open_.size() && common < path.size() && open_[common] == path[common])
        ++common;
    while (open_.size() > common)
        Close();
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Earlier siblings precede path[i] in the text, so they must go out before its start tag.
        // The root has no parent in the path, hence the test on i.
        if (i > 0)
            while (path[i - 1].first_child() != path[i])
                Emit(path[i - 1].first_child());
        if (i >= open_.size()) Open(path[i]);
    }
    pugi::xml_node parent = Done.parent();
    while (parent.first_child() != Done)
        Emit(parent.first_child());
    Emit(Done);
}

void TKXmlStream::Finish()
{
    if (finished_) return;
    finished_ = true;
    gActiveStream = previous_;
    // With no start tag written ahead, as under a TKXmlHoldWhole, the document is printed in one
    // go and stays intact. Otherwise the elements are closed from the deepest up to the root,
    // which empties the tree.
    if (open_.empty()) {
        document_.DocumentNode().print(out_, "", kXmlSaveFormat, pugi::encoding_utf8);
        return;
    }
    while (!open_.empty())
        Close();
}

void XmlWrittenUpTo(pugi::xml_node Done)
{
    TKXmlStream* stream = gActiveStream;
    // Serializers can call this unconditionally. The root comparison keeps nodes of another
    // document, built while a stream is active, out of its output.
    if (!stream || gHoldWhole || !Done || Done.root() != stream->DocumentNode()) return;
    stream->WrittenUpTo(Done);
}

pugi::xml_node XmlFindChild(pugi::xml_node Node, std::string_view Name)
{
    // The type test matters for an empty Name, which would otherwise match text nodes. A prefix is
    // part of the name, so "Soil" does not find "tns1:Soil".
    for (pugi::xml_node child = Node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && XmlSameText(child.name(), Name)) return child;
    return {};
}

pugi::xml_node XmlFindNode(pugi::xml_node Node, std::string_view Name)
{
    if (!Node) return {};
    // Pre-order walk without recursion: down to the first child, else to the next sibling of the
    // nearest ancestor below Node that has one.
    pugi::xml_node current = Node.first_child();
    while (current) {
        if (current.type() == pugi::node_element && XmlSameText(current.name(), Name)) return current;
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        // Climbing stops at Node, so its own siblings are not searched. With Node holding a(b) and
        // c, the order is a, b, then up to a and across to c, then up to Node and out.
        while (current && current != Node && !current.next_sibling())
            current = current.parent();
        if (!current || current == Node) break;
        current = current.next_sibling();
    }
    return {};
}

pugi::xml_node XmlFindOrCreateChild(pugi::xml_node Node, std::string_view Name)
{
    pugi::xml_node child = XmlFindChild(Node, Name);
    return child ? child : XmlAppendChild(Node, Name);
}

pugi::xml_node XmlAppendChild(pugi::xml_node Node, std::string_view Name)
{
    return Node.append_child(std::string(Name).c_str());
}

void XmlRename(pugi::xml_node Node, std::string_view Name)
{
    Node.set_name(std::string(Name).c_str());
}

int XmlElementCount(pugi::xml_node Node)
{
    int count = 0;
    for (pugi::xml_node child = Node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) ++count;
    return count;
}

int XmlAttributeCount(pugi::xml_node Node)
{
    int count = 0;
    for (pugi::xml_attribute a = Node.first_attribute(); a; a = a.next_attribute())
        ++count;
    return count;
}

pugi::xml_attribute XmlFindAttribute(pugi::xml_node Node, std::string_view Name)
{
    for (pugi::xml_attribute a = Node.first_attribute(); a; a = a.next_attribute())
        if (std::string_view(a.name()) == Name) return a;
    return {};
}

void XmlSetAttribute(pugi::xml_node Node, std::string_view Name, std::string_view Value)
{
    // A replaced attribute keeps its place, so the first setting decides the order in the text.
    pugi::xml_attribute a = XmlFindAttribute(Node, Name);
    if (!a) a = Node.append_attribute(std::string(Name).c_str());
    a.set_value(std::string(Value).c_str());
}

bool XmlGetAttribute(pugi::xml_node Node, std::string_view Name, std::string& Value)
{
    const pugi::xml_attribute a = XmlFindAttribute(Node, Name);
    // Value is overwritten even when the attribute is missing, so a default preset by the caller
    // is lost; the result tells a missing attribute from an empty one.
    Value = a ? a.value() : "";
    return static_cast<bool>(a);
}

std::string XmlNodeText(pugi::xml_node Node)
{
    // Gives the first text or CDATA child only; text that follows a child element is not joined to
    // it.
    return Node.text().get();
}

void XmlSetNodeText(pugi::xml_node Node, std::string_view Text)
{
    Node.text().set(std::string(Text).c_str());
}

std::string XmlFloatToText(double Value, int Digits)
{
    // Negative zero also compares equal to 0.0, so it is written without its sign.
    if (Value == 0.0) return "0";
    return FloatToStrFPoint(Value, ffGeneral, Digits, 0);
}

double XmlTextToFloat(std::string_view Text, double Default)
{
    std::string s(TrimBlanks(Text));
    const std::size_t comma = s.find(',');
    // Only the first comma is replaced, and it counts as a decimal separator: "1,234" reads as
    // 1.234.
    if (comma != std::string::npos) s[comma] = '.';
    double value = Default;
    if (!TryStrToFloatPoint(s, value)) return Default;
    return value;
}

std::string XmlIntToText(std::int64_t Value)
{
    return std::to_string(Value);
}

std::int64_t XmlTextToInt(std::string_view Text, std::int64_t Default)
{
    std::string_view s = TrimBlanks(Text);
    if (s.empty()) return Default;
    if (s.front() == '$') {
        s.remove_prefix(1);
        if (s.empty() || s.size() > 8) return Default;
        std::uint32_t value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
        if (ec != std::errc() || end != s.data() + s.size()) return Default;
        // The digits are read as unsigned and reinterpreted, so "$FF" gives 255 and "$FFFFFFFF"
        // gives -1.
        return static_cast<std::int32_t>(value);
    }
    // from_chars accepts a minus sign but no plus. The end check below turns "12.5" into Default,
    // as does a value beyond 32 bits such as 2147483648.
    if (s.front() == '+') s.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    if (ec != std::errc() || end != s.data() + s.size()) return Default;
    return value;
}

std::string XmlBase64Encode(std::string_view Bytes)
{
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((Bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < Bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(Bytes[i]) << 16) |
                           (static_cast<unsigned char>(Bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(Bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    // One or two bytes are left over: "A" gives "QQ==" and "AB" gives "QUI=".
    if (i < Bytes.size()) {
        unsigned v = static_cast<unsigned char>(Bytes[i]) << 16;
        if (i + 1 < Bytes.size()) v |= static_cast<unsigned char>(Bytes[i + 1]) << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(i + 1 < Bytes.size() ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// Each character adds 6 bits, and a byte leaves as soon as 8 are waiting. "QQ==" collects 12 bits,
// yields 65 ("A") and drops the last 4. Missing padding is accepted, and Bytes changes only on
// success.
bool XmlBase64Decode(std::string_view Text, std::string& Bytes)
{
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    int padding = 0;
    for (char c : Text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            ++padding;
            continue;
        } else if (static_cast<unsigned char>(c) <= ' ')
            continue;
        else
            return false;
        if (padding > 0) return false; // data after the padding
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    if (padding > 2) return false;
    Bytes = std::move(out);
    return true;
}

std::string XmlBoolToText(bool Value, bool ForAttribute)
{
    if (ForAttribute) return Value ? "true" : "false";
    return Value ? "True" : "False";
}

// Blanks are not trimmed, so " true" gives Default.
bool XmlTextToBool(std::string_view Text, bool Default)
{
    if (Text.empty()) return Default;
    switch (Text.front()) {
    case '0':
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return false;
    case '1':
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        return true;
    default:
        return Default;
    }
}

// Saving the old value lets holds nest: the end of an inner one leaves the outer in force. The
// flag is per thread, so each hold must end on the thread that made it.
TKXmlHoldWhole::TKXmlHoldWhole() : previous_(gHoldWhole)
{
    gHoldWhole = true;
}

TKXmlHoldWhole::~TKXmlHoldWhole()
{
    gHoldWhole = previous_;
}
