/*
 * Checks how values, nodes and whole documents are turned into XML text and read back. The tests
 * climb from single conversions over node lookups and field rules to complete documents with
 * prefixes, run status, dates and files. Small probe serializers and a test document take the
 * place of real parts: saving passes them a tree to fill, loading hands them the nodes found.
 * Round trips read into a second document, so a value left over from the first cannot hide a loss.
 * Messages and texts are mostly compared exactly, so a change of wording or spacing fails here.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "MKSerializerXMLDoc.h"
#include "MKXML.h"
#include "PyloraTest.h"
#include "XmlTestSupport.h"

using xmltest::TTestDocument;

namespace {

// Absolute tolerance. The largest value compared with it is 1000, where neighbouring doubles lie
// about 1.1e-13 apart, so it is still wider than one rounding step.
constexpr double kValueTolerance = 1e-12;

// A serializer with a namespace of its own, one field and optional sub-serializers.
class TProbeSerializer : public TKSerializerXMLBase {
public:
    // The element name and the namespace differ per instance, so several probes can be nested or
    // placed side by side in one document.
    TProbeSerializer(std::string element, std::string uri)
    {
        ElementName = std::move(element);
        NamespaceURI = std::move(uri);
        // The last argument makes the field required: writing or reading it empty throws.
        AddField(FValue, "Value", xfString, xkAttribute, true);
    }
    void WriteToNode(pugi::xml_node Node) override
    {
        WriteField(Node, FValue, Value);
        // A child element gets the prefix of the serializer that creates it, not that of its own
        // serializer. ReadFromNode has to use the same rule, or it would not find what was
        // written.
        for (TKSerializerXMLBase* s : Serializers)
            s->WriteToNode(XmlAppendChild(Node, Prefix + s->ElementName));
    }
    void ReadFromNode(pugi::xml_node Node) override
    {
        Value = ReadString(Node, FValue);
        // A missing sub-element is skipped, so its serializer keeps the value it had. XmlFindNode
        // searches all depths, not just direct children.
        for (TKSerializerXMLBase* s : Serializers)
            if (pugi::xml_node n = XmlFindNode(Node, Prefix + s->ElementName)) s->ReadFromNode(n);
    }
    TXMLSerializerField FValue;
    // Not empty from the start, because the field is required; a probe can be saved without
    // setting it.
    std::string Value = "v";
};

// Gives the tests an object on which to call WriteField and the Read functions directly. The
// overrides do nothing, as no document drives this type.
class TFieldHost : public TKSerializerXMLBase {
public:
    void WriteToNode(pugi::xml_node) override {}
    void ReadFromNode(pugi::xml_node) override {}
};

// pugixml returns an empty text for a null node or a missing attribute, so a failed lookup shows
// up as a wrong value and not as a crash.
std::string Attr(pugi::xml_node n, const char* name)
{
    return n.attribute(name).value();
}

} // namespace

TEST(XmlValueTexts, FloatsIntegersAndBooleans)
{
    // One third fixes the precision at 12 significant digits, 987000000 must come out without an
    // exponent, and 1E-20 shows the capital E.
    struct FloatCase {
        double value;
        const char* text;
    } floats[] = {{0.0, "0"},     {987000000.0, "987000000"},    {12.75, "12.75"},
                  {-0.5, "-0.5"}, {1.0 / 3.0, "0.333333333333"}, {1e-20, "1E-20"}};
    for (const auto& c : floats)
        EXPECT_EQ(XmlFloatToText(c.value), c.text) << c.value;

    // Comma and point both serve as decimal sign, and outer blanks are ignored. The default -7 is
    // the result of no readable text here, so it reveals a fallback.
    struct ReadCase {
        const char* text;
        double value;
    } reads[] = {{"1,5", 1.5}, {"12.75", 12.75}, {" 3 ", 3.0}, {"1E3", 1000.0}, {"abc", -7.0}, {"", -7.0}};
    for (const auto& c : reads)
        EXPECT_NEAR(XmlTextToFloat(c.text, -7.0), c.value, kValueTolerance) << c.text;

    EXPECT_EQ(XmlTextToInt("42", 0), 42);
    // A leading $ marks hexadecimal: 1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(XmlTextToInt("$1F", 0), 31);
    EXPECT_EQ(XmlTextToInt("-3", 0), -3);
    // Trailing characters spoil the whole text: the default 9 comes back, not the leading 12.
    EXPECT_EQ(XmlTextToInt("12x", 9), 9);
    // Beyond the 32-bit range (2147483647), so the default is returned and not a wrapped number.
    EXPECT_EQ(XmlTextToInt("99999999999", 9), 9);

    // The readable texts are paired with the opposite default, so a silent fallback would fail.
    // "x" runs with both defaults to show that an unreadable text returns the one passed in.
    struct BoolCase {
        const char* text;
        bool def;
        bool value;
    } bools[] = {{"true", false, true},  {"Yes", false, true}, {"1", false, true}, {"t", false, true},
                 {"False", true, false}, {"no", true, false},  {"0", true, false}, {"x", true, true},
                 {"x", false, false},    {"", true, true}};
    for (const auto& c : bools)
        EXPECT_EQ(XmlTextToBool(c.text, c.def), c.value) << c.text;
}

TEST(XmlLayer, LookUpsIgnoreCaseAndSearchDepthFirst)
{
    TKXmlDocument doc;
    doc.LoadFromString("<r><a><b id='1'/></a><B id='2'/><c><b id='3'/></c></r>");
    // The nested b comes before its uncle B in depth-first order, hence id 1.
    EXPECT_EQ(Attr(XmlFindNode(doc.Root(), "b"), "id"), "1");
    // Looks at direct children only, so the nested b is passed over and B with id 2 matches
    // despite its case.
    EXPECT_EQ(Attr(XmlFindChild(doc.Root(), "b"), "id"), "2");
    EXPECT_FALSE(XmlFindNode(doc.Root(), "r")); // the start node itself is not tested
    // "C" finds the existing c instead of making a second one; the element count of 1 below is its
    // child b.
    pugi::xml_node c = XmlFindOrCreateChild(doc.Root(), "C");
    EXPECT_EQ(XmlElementCount(c), 1);
    XmlFindOrCreateChild(doc.Root(), "d");
    XmlSetAttribute(c, "k", "1");
    // Setting an attribute again replaces its value, so the count stays 1 and the saved text shows
    // k="2".
    XmlSetAttribute(c, "k", "2");
    EXPECT_EQ(XmlAttributeCount(c), 1);
    // Changes the name only; attributes and children stay, as the saved text shows.
    XmlRename(c, "tns:c");
    EXPECT_EQ(doc.SaveToString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><a><b id=\"1\"/></a><B id=\"2\"/>"
              "<tns:c k=\"2\"><b id=\"3\"/></tns:c><d/></r>");
}

TEST(XmlLayer, MalformedDeepAndHugeInputsNeverCrash)
{
    TKXmlDocument doc;
    // In turn: no text at all, an unclosed element, a wrong end tag, an unquoted attribute, bare
    // text and two roots. The one document is reused, so a failed load must leave it fit for the
    // next.
    for (const char* bad : {"", "<a>", "<a></b>", "<a x=1/>", "text", "<a/><b/>"})
        EXPECT_THROW(doc.LoadFromString(bad), EKXmlError) << bad;
    // 200000 nested elements: a parser or search that called itself once per level would need as
    // many stack frames.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<n>";
    for (int i = 0; i < 200000; ++i)
        deep += "</n>";
    doc.LoadFromString(deep);
    EXPECT_FALSE(XmlFindNode(doc.Root(), "missing"));
    // The attribute must come back at its full length of 4,000,000 characters, not cut off at some
    // buffer size.
    const std::string huge = "<a v='" + std::string(4'000'000, 'x') + "'/>";
    doc.LoadFromString(huge);
    EXPECT_EQ(std::string(doc.Root().attribute("v").value()).size(), 4'000'000u);
}

// A default given as text is checked when the field is declared. "1,5" is refused here although
// XmlTextToFloat reads it, so defaults follow a stricter rule than file content.
TEST(XmlSerializerFields, InvalidDefaultsNameTheirType)
{
    TXMLSerializerField f;
    struct Case {
        TXMLFieldType type;
        const char* def;
        const char* kind;
    } cases[] = {{xfInteger, "1.5", "numeric"}, {xfBoolean, "maybe", "boolean"}, {xfFloat, "1,5", "float"}};
    for (const auto& c : cases) {
        try {
            TKSerializerXMLBase::AddField(f, "Size", c.type, xkAttribute, false, std::string(c.def));
            ADD_FAILURE() << c.def;
        } catch (const EKSerializerXMLBase& e) {
            EXPECT_EQ(e.Message(),
                      std::string("Default value for XML field \"Size\" is not valid. XMLFieldtype = \"") +
                          c.kind + "\"");
        }
    }
    // The text is stored converted. std::get throws if the variant holds another type, so this
    // checks the type as well as the number.
    TKSerializerXMLBase::AddField(f, "Void", xfFloat, xkAttribute, false, std::string("987000000.0"));
    EXPECT_EQ(std::get<double>(f.Default), 987000000.0);
    TKSerializerXMLBase::AddField(f, "On", xfBoolean, xkAttribute, false);
    // A boolean field declared without a default gets false.
    EXPECT_EQ(std::get<bool>(f.Default), false);
}

// Fields are written to and read from bare nodes, without a document around them, so the rules for
// empty, missing and unreadable values can be seen one at a time.
TEST(XmlSerializerFields, WriteAndReadRules)
{
    TFieldHost host;
    TXMLSerializerField level, flag, flagElement, note, name, count;
    TKSerializerXMLBase::AddField(level, "Level", xfFloat, xkAttribute, false);
    TKSerializerXMLBase::AddField(flag, "On", xfBoolean, xkAttribute, false, true);
    TKSerializerXMLBase::AddField(flagElement, "Flag", xfBoolean, xkElement, false);
    TKSerializerXMLBase::AddField(note, "Note", xfString, xkAttribute, false);
    TKSerializerXMLBase::AddField(name, "Name", xfString, xkAttribute, true);
    TKSerializerXMLBase::AddField(count, "Count", xfInteger, xkAttribute, false, std::int64_t{4});

    TKXmlDocument doc("tns:Item");
    pugi::xml_node n = doc.Root();
    // Zero is a value like any other and is written, unlike the empty optional text below, which
    // leaves no attribute.
    host.WriteField(n, level, 0.0);
    host.WriteField(n, flag, false);
    // A boolean is written "True" as an element but in lower case as an attribute; readers accept
    // both.
    host.WriteField(n, flagElement, true);
    host.WriteField(n, note, std::string());
    // An integer field also takes its value as text; the 7 is written in place of the default 4.
    host.WriteField(n, count, std::string("7"));
    EXPECT_EQ(doc.SaveToString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tns:Item Level=\"0\" On=\"false\" Count=\"7\">"
              "<Flag>True</Flag></tns:Item>");
    try {
        host.WriteField(n, name, std::string());
        ADD_FAILURE();
    } catch (const EKSerializerXMLBase& e) {
        // The message on writing has two blanks before "for", the one on reading has one. Both are
        // compared exactly.
        EXPECT_EQ(e.Message(), "Field Name is required  for node tns:Item.");
    }

    TKXmlDocument in;
    in.LoadFromString("<tns:Item Level='1,25' On='Yes' Name='' Count='zz' Other='x'/>");
    pugi::xml_node r = in.Root();
    EXPECT_NEAR(host.ReadFloat(r, level), 1.25, kValueTolerance);
    EXPECT_TRUE(host.ReadBoolean(r, flag));
    EXPECT_FALSE(host.ReadBoolean(r, flagElement)); // missing: the default
    EXPECT_EQ(host.ReadInteger(r, count), 4);       // unconvertible: the default
    EXPECT_EQ(host.ReadString(r, note), "");
    try {
        // Name is present but empty, which for a required field counts the same as missing.
        host.ReadString(r, name);
        ADD_FAILURE();
    } catch (const EKSerializerXMLBase& e) {
        EXPECT_EQ(e.Message(), "Field Name is required for node tns:Item.");
    }
    in.LoadFromString("<i On='maybe'/>");
    // Neither true nor false, so the field's own default applies, which is true for this one.
    EXPECT_TRUE(host.ReadBoolean(in.Root(), flag));

    // Binary content travels as Base64 in an element.
    TXMLSerializerField blob;
    TKSerializerXMLBase::AddField(blob, "Blob", xfBinary, xkElement, false);
    // The length is needed because the content starts with a zero byte, at which a plain C string
    // would end. The literal is split so that "abc" is not taken as further hex digits of \xFF.
    // That makes 3 + 4 = 7 bytes.
    const std::string bytes("\0\x01\xFF"
                            "abc\n",
                            7);
    TKXmlDocument b("b");
    host.WriteField(b.Root(), blob, bytes);
    // 7 bytes are two groups of three and one left over, giving 12 characters with two = at the
    // end.
    EXPECT_EQ(XmlNodeText(XmlFindChild(b.Root(), "Blob")), "AAH/YWJjCg==");
    EXPECT_EQ(host.ReadString(b.Root(), blob), bytes);
    std::string decoded;
    // A character outside the Base64 alphabet makes decoding fail, while line ends within the text
    // are skipped, as the next check shows.
    EXPECT_FALSE(XmlBase64Decode("AA*=", decoded));
    EXPECT_TRUE(XmlBase64Decode("YW\r\nJj", decoded));
    EXPECT_EQ(decoded, "abc");
}

TEST(XmlDocument, PrefixesAreNumberedDepthFirstOnTheRoot)
{
    TTestDocument doc;
    TProbeSerializer first("First", "urn:first"), inner("Inner", "urn:inner"), second("Second", "urn:second");
    // The lists hold plain pointers to objects of this test, which must outlive the save. Nesting
    // inner under first is what makes the depth-first order visible.
    first.Serializers = {&inner};
    doc.Extra = {&first, &second};
    doc.GetFileIdentification()->Application = "Pylora";
    doc.GetFileIdentification()->Version = "1.0.0.0";
    std::string text;
    doc.SaveToString(text);
    ASSERT_TRUE(xmltest::XmllintAccepts(text));

    TKXmlDocument xml;
    xml.LoadFromString(text);
    // A vector of pairs keeps the order of the attributes, which is part of what is checked.
    std::vector<std::pair<std::string, std::string>> declared;
    for (pugi::xml_attribute a : xml.Root().attributes())
        declared.emplace_back(a.name(), a.value());
    const std::string host = XmlNamespaceHost;
    // The file identification and the run are the document's own first parts and take tns1 and
    // tns2. Then follow first, its child inner, and only after that second: 3, 4, 5.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
        {"xmlns:tns", "urn:pylorix"},
        {"xmlns:tns1", host + "/2008/FileIdentificationDefinition"},
        {"xmlns:tns2", host + "/2008/RunDefinition"},
        {"xmlns:tns3", "urn:first"},
        {"xmlns:tns4", "urn:inner"},
        {"xmlns:tns5", "urn:second"}};
    EXPECT_EQ(declared, expected);
    EXPECT_STREQ(xml.Root().name(), "tns:PylorixProject");
    EXPECT_TRUE(XmlFindNode(xml.Root(), "tns:First"));
    // Inner carries tns3, the prefix of First that creates it, although its own namespace is bound
    // to tns4.
    EXPECT_TRUE(XmlFindNode(xml.Root(), "tns3:Inner"));
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(XmlDocument, ARootDeclaringItsOwnPrefixIsReadWithIt)
{
    TTestDocument doc;
    TProbeSerializer part("Part", "urn:part"), inner("Inner", "urn:inner");
    part.Serializers = {&inner};
    doc.Extra = {&part};
    // The root binds the namespaces to prefixes of its own choice and is itself named with an
    // undeclared one. Part is still found as tns:Part; the two Inner elements differ only in
    // prefix, so the value read tells which was chosen.
    doc.LoadFromString(
        "<X:PylorixProject xmlns:abc='urn:part' xmlns:q='urn:inner'>"
        "<tns:Part Value='outer'><abc:Inner Value='deep'/><tns4:Inner Value='wrong'/></tns:Part>"
        "</X:PylorixProject>");
    EXPECT_TRUE(part.Found);
    EXPECT_EQ(part.Prefix, "abc:");
    EXPECT_EQ(inner.Prefix, "q:");
    EXPECT_EQ(part.Value, "outer");
    EXPECT_EQ(inner.Value, "deep"); // named with the prefix of the serializer that made the element
    // Parts that do not occur in the text are marked as not found, and loading does not fail.
    EXPECT_FALSE(doc.RunSerializer->Found);
    EXPECT_FALSE(doc.FileIdentificationSerializer->Found);

    // Without a declaration the prefix falls back to "tns:".
    doc.LoadFromString(
        "<tns:PylorixProject><tns:Part Value='p'><tns:Inner Value='i'/></tns:Part></tns:PylorixProject>");
    // The prefix q: of the previous load must not survive into this one.
    EXPECT_EQ(inner.Prefix, "tns:");
    EXPECT_EQ(inner.Value, "i");
    // A part present without children or attributes counts as absent.
    part.Value = "kept";
    doc.LoadFromString("<tns:PylorixProject><tns:Part/></tns:PylorixProject>");
    EXPECT_FALSE(part.Found);
    // The old value shows that the part was not read at all; reading it would have thrown, as
    // Value is required.
    EXPECT_EQ(part.Value, "kept");
}

// A status set by the caller is written as it stands. An empty one is derived: RunFailed if a
// validation message forbids the run or a run-time message reports an abort, otherwise Succeeded.
TEST(XmlDocument, RunStatusFollowsTheMessages)
{
    struct Case {
        const char* status;
        bool validationRunAllowed;
        bool hasValidation;
        bool runTimeAborted;
        bool hasRunTime;
        const char* written;
    } cases[] = {
        {"", false, false, false, false, "Succeeded"}, {"", false, true, false, false, "RunFailed"},
        {"", true, true, false, false, "Succeeded"},   {"", false, false, true, true, "RunFailed"},
        {"", true, true, false, true, "Succeeded"},    {"Custom", false, true, true, true, "Custom"},
    };
    for (const auto& c : cases) {
        TTestDocument doc;
        doc.GetFileIdentification()->Application = "Pylora";
        doc.GetFileIdentification()->Version = "1";
        doc.GetRun()->Status = c.status;
        if (c.hasValidation) {
            // Add returns the new message inside the list, so it is filled in place.
            auto* m = doc.GetRun()->ValidationMessages.Add();
            m->Text = "Pile tip below CPT";
            m->RunAllowed = c.validationRunAllowed;
        }
        if (c.hasRunTime) {
            auto* m = doc.GetRun()->RunTimeMessages.Add();
            m->Text = "Stopped";
            m->Aborted = c.runTimeAborted;
        }
        std::string text;
        doc.SaveToString(text);
        EXPECT_NE(text.find(std::string("Status=\"") + c.written + "\""), std::string::npos) << text;

        TTestDocument back;
        back.LoadFromString(text);
        ASSERT_TRUE(back.RunSerializer->Found);
        EXPECT_EQ(back.GetRun()->Status, c.written);
        // ASSERT guards the GetItem(0) calls below against an empty list.
        ASSERT_EQ(back.GetRun()->ValidationMessages.Count(), c.hasValidation ? 1 : 0);
        ASSERT_EQ(back.GetRun()->RunTimeMessages.Count(), c.hasRunTime ? 1 : 0);
        if (c.hasValidation) {
            EXPECT_EQ(back.GetRun()->ValidationMessages.GetItem(0).Text, "Pile tip below CPT");
            EXPECT_EQ(back.GetRun()->ValidationMessages.GetItem(0).RunAllowed, c.validationRunAllowed);
        }
        if (c.hasRunTime) {
            EXPECT_EQ(back.GetRun()->RunTimeMessages.GetItem(0).Aborted, c.runTimeAborted);
        }
    }
}

TEST(XmlDocument, FileIdentificationRoundTripAndCreatedDates)
{
    using namespace std::chrono;
    TTestDocument doc;
    TKFileIdentification& id = *doc.GetFileIdentification();
    id.Application = "Pylora";
    id.Version = "2.1.0.7";
    // Holds the characters XML must escape, so the round trip also covers escaping.
    id.Description = "Kernel input <&>";
    // The milliseconds are set to show that a fraction of a second is written and read back
    // without loss.
    id.Created =
        TKDateTime(sys_days(2008y / May / 1d)) + hours(13) + minutes(45) + seconds(10) + milliseconds(250);
    std::string text;
    doc.SaveToString(text);
    EXPECT_NE(text.find("Created=\"2008-05-01T13:45:10.250Z\""), std::string::npos) << text;
    EXPECT_TRUE(xmltest::XmllintAccepts(text));

    TTestDocument back;
    back.LoadFromString(text);
    EXPECT_TRUE(back.FileIdentificationSerializer->Found);
    EXPECT_EQ(back.GetFileIdentification()->Application, "Pylora");
    EXPECT_EQ(back.GetFileIdentification()->Description, "Kernel input <&>");
    // Not set anywhere in this test, so it is the identification's own default that was written
    // and read.
    EXPECT_EQ(back.GetFileIdentification()->Company, "Quenlar");
    EXPECT_EQ(back.GetFileIdentification()->Created, id.Created);

    // A date alone means midnight, and the fraction of a second may be left out. Month and day
    // need two digits, and a month of 13 is refused.
    struct DateCase {
        const char* text;
        bool valid;
        TKDateTime value;
    } dates[] = {
        {"2008-05-01", true, TKDateTime(sys_days(2008y / May / 1d))},
        {"2008-05-01T07:08:09Z", true,
         TKDateTime(sys_days(2008y / May / 1d)) + hours(7) + minutes(8) + seconds(9)},
        {"2008-5-1", false, {}},
        {"2008-13-01", false, {}},
        {"yesterday", false, {}},
    };
    for (const auto& c : dates) {
        TTestDocument d;
        const std::string xml =
            std::string("<tns:PylorixProject><tns:FileIdentification Application='a' Version='1' "
                        "Company='c' Created='") +
            c.text + "'/></tns:PylorixProject>";
        if (c.valid) {
            // Not wrapped in a try: an exception for a valid date should fail the test.
            d.LoadFromString(xml);
            EXPECT_EQ(d.GetFileIdentification()->Created, c.value) << c.text;
        } else {
            try {
                d.LoadFromString(xml);
                ADD_FAILURE() << c.text;
            } catch (const EKSerializeXMLDocBase& e) {
                EXPECT_EQ(e.Message(),
                          "The input XML string is unreadable.\r\nThe created date for the File is invalid.");
            }
        }
    }
    // At midnight the time is left out, so the text is the short form that the first date case
    // reads.
    EXPECT_EQ(FileIdentificationDateToText(TKDateTime(sys_days(2008y / May / 1d))), "2008-05-01");
}

TEST(XmlDocument, ReadFailuresAreWrapped)
{
    // A null cause means that only the common heading is checked, since the rest is then the
    // parser's own wording.
    struct Case {
        const char* text;
        const char* cause;
    } cases[] = {
        {"<tns:PylorixProject><tns:Run Exception='x'/></tns:PylorixProject>",
         "Field Status is required for node tns:Run."},
        {"<tns:PylorixProject><tns:Run Status='Succeeded'><tns:ValidationMessages><Other Text='t'/>"
         "</tns:ValidationMessages></tns:Run></tns:PylorixProject>",
         "Field RunAllowed is required for node Other."},
        {"<tns:PylorixProject>", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        TTestDocument doc;
        try {
            doc.LoadFromString(c.text);
            ADD_FAILURE() << c.text;
        } catch (const EKSerializeXMLDocBase& e) {
            const std::string head = "The input XML string is unreadable.\r\n";
            // substr with a length beyond the end just returns what there is, so a shorter message
            // fails the comparison without throwing.
            EXPECT_EQ(e.Message().substr(0, head.size()), head);
            if (c.cause) {
                EXPECT_EQ(e.Message().substr(head.size()), c.cause);
            }
        }
    }
    // A group whose children have other names is still read child by child.
    TTestDocument doc;
    doc.LoadFromString(
        "<tns:PylorixProject><tns:Run Status='RunFailed'><tns:ValidationMessages>"
        "<A Text='1' RunAllowed='false'/><B Text='2' RunAllowed='true'/></tns:ValidationMessages>"
        "</tns:Run></tns:PylorixProject>");
    // Both children count although neither has the usual name; the count is asserted before item 1
    // is used.
    ASSERT_EQ(doc.GetRun()->ValidationMessages.Count(), 2);
    EXPECT_EQ(doc.GetRun()->ValidationMessages.GetItem(1).Text, "2");
}

TEST(XmlDocument, FilesAreWrittenWholeAndReadWithoutLineEnds)
{
    pylora::testing::TempDir dir;
    TTestDocument doc;
    doc.GetFileIdentification()->Application = "Pylora";
    doc.GetFileIdentification()->Version = "1";
    doc.GetRun()->Exception = "Line";
    const std::string file = (dir / "doc.xml").string();
    doc.SaveToFile(file);
    // The target directory does not exist, so nothing can be written, and the failure has to
    // arrive as the document's own exception type.
    EXPECT_THROW(doc.SaveToFile((dir / "missing" / "doc.xml").string()), EKSerializeXMLDocBase);
    // Exactly one entry may remain: the saved document. A leftover temporary file would make it
    // two.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);
    // The same text broken over lines reads the same.
    std::ifstream in(file, std::ios::binary);
    // Reads the file byte for byte; binary mode keeps line ends from being translated.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto pos = text.find("<tns:Run");
    text.insert(pos, "\r\n");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before LoadFromFile opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    TTestDocument back;
    back.LoadFromFile(file);
    EXPECT_TRUE(back.RunSerializer->Found);
    EXPECT_EQ(back.GetRun()->Exception, "Line");
    // A missing file must raise an error; the check accepts any type derived from Exception, not
    // just the document's own.
    EXPECT_THROW(back.LoadFromFile((dir / "missing.xml").string()), Exception);
}
