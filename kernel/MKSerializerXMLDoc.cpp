/*
 * Turns a list of part serializers into one XML document with a common root, and back. Writing
 * names the root, hands out the namespace prefixes, then lets each non-null part fill its own
 * element while the text streams out. Reading loads the text, gives the root its expected name and
 * reads the parts that are present, marking them with Found. The file methods only move text to
 * and from disk and leave its content to the virtual LoadFromString and SaveToString. Each derived
 * document adds a record it owns, to which its serializer points until another is linked.
 */
#include "MKFileLimits.h"
#include "MKSerializerXMLDoc.h"

#include <fstream>

#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"

TKSerializeXMLDocBase::TKSerializeXMLDocBase() = default;
TKSerializeXMLDocBase::~TKSerializeXMLDocBase() = default;

void TKSerializeXMLDocBase::DeclareRootNamespaces(pugi::xml_node Root)
{
    XmlSetAttribute(Root, "xmlns:xsi", XmlSchemaInstanceURI);
}

void TKSerializeXMLDocBase::SetupXml(TKXmlDocument& Xml)
{
    Xml.FloatSignificantDigits = kXmlFloatDigits;
}

void TKSerializeXMLDocBase::LoadFromFile(const std::string& FileName)
{
    std::string text;
    // Only a failure to open is translated here; other exceptions, those of LoadFromString
    // included, pass through unchanged.
    try {
        text = ReadFileBytes(FileName, file_kinds::KernelXml);
    } catch (const ETextFileOpenError& e) {
        throw EKSerializeXMLDocBase(e.Message());
    }
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    LoadFromString(text);
}

void TKSerializeXMLDocBase::SaveToFile(const std::string& FileName)
{
    std::string text;
    // The whole text is built before the file is touched, so a failing serializer leaves the disk
    // as it was.
    SaveToString(text);
    // Written through a temporary file in the same folder and renamed into place, so a failure
    // leaves the old file as it was.
    try {
        TKTextWriter out = TKTextWriter::CreateFile(FileName);
        out.WriteBytes(text);
        out.Commit();
    } catch (const ETextFileError& e) {
        throw EKSerializeXMLDocBase(e.Message());
    }
}

void TKSerializeXMLDocBase::LoadFromString(const std::string&) {}

void TKSerializeXMLDocBase::SaveToString(std::string& Text)
{
    Text.clear();
}

void TKSerializeXMLDocBase::WriteParts(const TSerializers& Parts, std::string& Text)
{
    TKXmlStringWriter writer;
    WriteParts(Parts, writer);
    // Text is replaced only at the end and keeps its old content when a part throws.
    Text = std::move(writer.Text);
}

void TKSerializeXMLDocBase::WriteParts(const TSerializers& Parts, pugi::xml_writer& Out)
{
    // A name taken from the first part stays in RootName, so later calls with another list keep
    // using it.
    if (RootName.empty()) {
        if (Parts.empty() || !Parts.front())
            throw EKSerializeXMLDocBase("A document needs at least one part");
        RootName = Parts.front()->ElementName;
    }
    TKXmlDocument xml(RootName);
    SetupXml(xml);
    pugi::xml_node root = xml.Root();
    DeclareRootNamespaces(root);
    // The document takes counter 0 and so "tns:"; the first part with a namespace then gets
    // "tns1:". Without UsePrefix the counter is still 0 at the first such part.
    int counter = 0;
    if (UsePrefix)
        NextNamespacePrefix(counter, Prefix);
    else
        Prefix.clear();
    XmlRename(root, Prefix + root.name());
    if (!NamespaceURI.empty()) DeclareNamespacePrefix(root, Prefix, NamespaceURI);
    // The prefixes go onto the root before the first part writes, because the parts build their
    // element names from them and the stream may send out the root's start tag early.
    for (TKSerializerXMLBase* part : Parts) {
        if (!part) continue;
        part->Node = root;
        part->AssignPrefix(counter);
    }
    // Written as it is built: a part that completes a large element lets it go (XmlWrittenUpTo).
    TKXmlStream stream(xml, Out);
    for (TKSerializerXMLBase* part : Parts) {
        if (!part) continue;
        // The element carries the document's prefix, not the part's own. ReadPart looks for the
        // same name when the part has no parent.
        part->WriteToNode(XmlAppendChild(root, Prefix + part->ElementName));
    }
    stream.Finish();
}

void TKSerializeXMLDocBase::ReadParts(const TSerializers& Parts, const std::string& Text)
{
    TDecimalSeparatorScope separator('.');
    if (RootName.empty()) {
        if (Parts.empty() || !Parts.front())
            throw EKSerializeXMLDocBase("A document needs at least one part");
        RootName = Parts.front()->ElementName;
    }
    try {
        TKXmlDocument xml(RootName);
        SetupXml(xml);
        if (UsePrefix)
            FindNamespacePrefix(xml.Root(), NamespaceURI, Prefix);
        else
            Prefix.clear();
        xml.LoadFromString(Text);
        pugi::xml_node root = xml.Root();
        // The root takes the expected name whatever the text calls it, so a different root name is
        // no failure.
        if (std::string(root.name()) != Prefix + RootName) XmlRename(root, Prefix + RootName);
        for (TKSerializerXMLBase* part : Parts) {
            if (!part) continue;
            if (part->IsPresentIn(xml, Prefix)) {
                ReadPart(*part, xml, Prefix);
                // Set only after ReadPart returns; when it throws, this part and those after it
                // keep their earlier Found.
                part->Found = true;
            } else {
                part->Found = false;
            }
        }
    } catch (const std::exception& e) {
        // Exceptions of the parts end here too, so the caller sees one type with the cause on the
        // second line.
        throw EKSerializeXMLDocBase(std::string("The input XML string is unreadable.") + "\r\n" + e.what());
    }
}

void TKSerializeXMLDocBase::ReadPart(TKSerializerXMLBase& Part, const TKXmlDocument& Xml,
                                     const std::string& prefix)
{
    // AdoptPrefix takes the prefix from the declarations on Node, so Node must be the root before
    // that call.
    Part.Node = Xml.Root();
    Part.AdoptPrefix();
    const std::string name = (Part.Parent ? Part.Parent->Prefix : prefix) + Part.ElementName;
    const pugi::xml_node node = XmlFindNode(Xml.Root(), name);
    if (!node) throw EKSerializeXMLDocBase(Part.NotFoundText);
    Part.ReadFromNode(node);
}

TKSerializeXMLDocBaseWithFileIdentification::TKSerializeXMLDocBaseWithFileIdentification()
    : FileIdentification(std::make_unique<TKFileIdentification>()),
      FileIdentificationSerializer(std::make_unique<TKFileIdentificationSerializeXML>())
{
    RootName = "FileIdentification";
    // The serializer only borrows the record. The record is declared before it, so the serializer
    // is destroyed first.
    FileIdentificationSerializer->FileIdentification = FileIdentification.get();
}

TKSerializeXMLDocBaseWithFileIdentification::~TKSerializeXMLDocBaseWithFileIdentification() = default;

void TKSerializeXMLDocBaseWithFileIdentification::SaveToString(std::string& Text)
{
    StampVersion();
    TKSerializeXMLDocBase::SaveToString(Text);
}

void TKSerializeXMLDocBaseWithFileIdentification::StampVersion()
{
    // The stamp goes to the record linked at the moment, which need not be the owned one. Without
    // version info the old Version stays.
    if (HasVersionInfo()) GetFileIdentification()->Version = VersionInfo().GetFileVersion();
}

void TKSerializeXMLDocBaseWithFileIdentification::SetFileIdentification(TKFileIdentification* Value)
{
    FileIdentificationSerializer->FileIdentification = Value ? Value : FileIdentification.get();
}

TKSerializeXMLDocBaseWithFileIdentAndRun::TKSerializeXMLDocBaseWithFileIdentAndRun()
    : Run(std::make_unique<TKRun>()), RunSerializer(std::make_unique<TKRunSerializeXML>())
{
    // Replaces the root name that the base constructor has just set.
    RootName = "Run";
    RunSerializer->Run = Run.get();
}

TKSerializeXMLDocBaseWithFileIdentAndRun::~TKSerializeXMLDocBaseWithFileIdentAndRun() = default;

void TKSerializeXMLDocBaseWithFileIdentAndRun::SetRun(TKRun* Value)
{
    // The serializer keeps the bare pointer, so a linked run must live as long as it is used here.
    RunSerializer->Run = Value ? Value : Run.get();
}
