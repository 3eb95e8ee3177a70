// Helpers shared by the kernel's XML tests: a document of chosen parts, and a check of a written
// text with xmllint.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MKSerializerXMLDoc.h"
#include "PyloraTest.h"

namespace xmltest {

// A document with the file identification, the run and any further parts, root "PylorixProject".
class TTestDocument : public TKSerializeXMLDocBaseWithFileIdentAndRun {
public:
    TTestDocument()
    {
        RootName = "PylorixProject";
        NamespaceURI = "urn:pylorix";
        GetFileIdentification()->Application = "Pylora";
        GetFileIdentification()->Version = "1.0.0.0";
    }
    TSerializers Parts() const
    {
        TSerializers parts{FileIdentificationSerializer.get(), RunSerializer.get()};
        parts.insert(parts.end(), Extra.begin(), Extra.end());
        return parts;
    }
    void SaveToString(std::string& Text) override
    {
        TKSerializeXMLDocBaseWithFileIdentification::SaveToString(Text);
        WriteParts(Parts(), Text);
    }
    void LoadFromString(const std::string& Text) override { ReadParts(Parts(), Text); }
    TSerializers Extra;
};

// xmllint's verdict on Text: true when it reports nothing (namespace errors included); without
// xmllint the check is skipped with a note.
inline bool XmllintAccepts(const std::string& Text)
{
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0) {
        std::fprintf(stderr, "xmllint not installed: check skipped\n");
        return true;
    }
    pylora::testing::TempDir dir;
    const auto file = dir / "doc.xml";
    std::ofstream(file, std::ios::binary) << Text;
    const auto report = dir / "report.txt";
    const std::string command = "xmllint --noout '" + file.string() + "' > '" + report.string() + "' 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream in(report);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!output.empty()) std::fprintf(stderr, "%s", output.c_str());
    return rc == 0 && output.empty();
}

// A kernel-like document text: root tns:PylorixProject with the given namespace declarations.
inline std::string DocumentText(const std::string& Declarations, const std::string& Body)
{
    return "<tns:PylorixProject xmlns:tns=\"urn:pylorix\" " + Declarations + ">" + Body +
           "</tns:PylorixProject>";
}

// The namespace URI of a path ("/2008/CPTDefinition").
inline std::string Uri(const std::string& Path)
{
    return std::string(XmlNamespaceHost) + Path;
}

// The message after the document's "The input XML string is unreadable." CR LF of a failed read.
template <class F> std::string ReadFailure(F&& Read)
{
    try {
        Read();
    } catch (const EKSerializeXMLDocBase& e) {
        const std::string head = "The input XML string is unreadable.\r\n";
        const std::string m = e.Message();
        return m.compare(0, head.size(), head) == 0 ? m.substr(head.size()) : "unwrapped: " + m;
    } catch (const std::exception& e) {
        return std::string("unwrapped: ") + e.what();
    }
    return "no failure";
}

// The attribute names of a node in order.
inline std::vector<std::string> AttributeNames(pugi::xml_node Node)
{
    std::vector<std::string> names;
    for (pugi::xml_attribute a : Node.attributes())
        names.emplace_back(a.name());
    return names;
}

} // namespace xmltest
