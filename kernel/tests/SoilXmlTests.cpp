/*
 * Checks the soil list in XML: which attributes a soil gets, how texts become codes, and which
 * soil models are refused. The fixture makes sure the shared soil objects exist before it creates
 * a serializer for module 7. Write and Read then point that serializer at a list owned by the test
 * and run the document. Reading replaces the contents of the list, and it demands at least one
 * soil although an empty list can be written.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilListSerializeXML.h"
#include "MKSoilSingletons.h"
#include "XmlTestSupport.h"

using namespace xmltest;

namespace {

constexpr double kValueTolerance = 1e-9;

class SoilXml : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared soil objects may already exist, so they are created only when needed. This
        // has to happen before the serializer and the soils of a test are made.
        if (!SoilSingletonsCreated()) startup_ = std::make_unique<TKSoilStartup>();
        // The texts are the name of the soil namespace and the element that encloses the soil
        // model; both return in SoilDoc.
        serializer_ =
            std::make_unique<TKSoilListSerializeXML>(7, "PylorixSoilDefinition", "FoundationCalcSoilInput");
        doc_.Extra = {serializer_.get()};
    }
    // The list becomes the owner. The reference remains usable as long as the list keeps the soil.
    TKSoil& AddSoil(TKSoilList& list, const std::string& name)
    {
        auto soil = std::make_unique<TKSoil>();
        soil->SetName(name);
        TKSoil& ref = *soil;
        list.Add(std::move(soil));
        return ref;
    }
    std::string Write(TKSoilList& list)
    {
        serializer_->SoilList = &list;
        std::string text;
        doc_.SaveToString(text);
        return text;
    }
    void Read(TKSoilList& list, const std::string& text)
    {
        serializer_->SoilList = &list;
        doc_.LoadFromString(text);
    }
    // Wraps the soils in a complete model with the version that is written now, so a case can vary
    // either the soils or the version.
    std::string SoilDoc(const std::string& soils, const char* version = "1010")
    {
        return DocumentText("xmlns:s=\"" + Uri("/2008/PylorixSoilDefinition") + "\"",
                            std::string("<tns:FoundationCalcSoilInput><s:SoilModel Version=\"") + version +
                                "\"><s:Soils>" + soils +
                                "</s:Soils></s:SoilModel></tns:FoundationCalcSoilInput>");
    }

    // Declared first so that it is destroyed last, after the serializer and the document.
    std::unique_ptr<TKSoilStartup> startup_;
    std::unique_ptr<TKSoilListSerializeXML> serializer_;
    TTestDocument doc_;
};

// A soil with what reading requires, so that in the version cases a failure can't come from the
// soil itself.
const char* const kSandyClay =
    "<s:Soil Name=\"Clay\" Color=\"255\" GamDry=\"17\" GamWet=\"19\" Cohesion=\"5\" "
    "Phi=\"22.5\" SoilType=\"Clay\"/>";

} // namespace

TEST_F(SoilXml, AModule7SoilHasItsSeventeenAttributesInOrder)
{
    TKSoilList list;
    TKSoil& soil = AddSoil(list, "Zero");
    // Zero and false must still be written as attributes and not be left out as if they were
    // unset.
    soil.SoilColor = 0;
    soil.SoilGamDry = 0.0;
    soil.SoilGamWet = 0.0;
    soil.SoilUseTension = false;
    const std::string text = Write(list);
    EXPECT_TRUE(XmllintAccepts(text));

    TKXmlDocument xml;
    xml.LoadFromString(text);
    const pugi::xml_node model = XmlFindNode(xml.Root(), "tns3:SoilModel");
    ASSERT_TRUE(model) << text;
    EXPECT_STREQ(model.parent().name(), "tns:FoundationCalcSoilInput");
    EXPECT_STREQ(model.attribute("Version").value(), "1010");
    const pugi::xml_node node = XmlFindNode(xml.Root(), "tns3:Soil");
    ASSERT_TRUE(node);
    EXPECT_STREQ(node.parent().name(), "tns3:Soils");
    // Both the names and their order count. The list that the serializer reports through
    // FieldNames must agree with what it really writes.
    const std::vector<std::string> expected = {"Name",          "Color",        "GamDry",
                                               "GamWet",        "Ca",           "CcIndex",
                                               "Cohesion",      "Phi",          "MaxConeResistType",
                                               "MaxConeResist", "SoilType",     "InitialVoidRatio",
                                               "MinVoidRatio",  "MaxVoidRatio", "Cu",
                                               "DiameterD50",   "UseTension"};
    EXPECT_EQ(AttributeNames(node), expected);
    EXPECT_STREQ(node.attribute("Color").value(), "0");
    EXPECT_STREQ(node.attribute("GamDry").value(), "0");
    EXPECT_STREQ(node.attribute("UseTension").value(), "false");
    EXPECT_EQ(serializer_->SoilSerializer->FieldNames(), expected);
}

TEST_F(SoilXml, SoilsRoundTripAndReplaceTheCollection)
{
    TKSoilList list;
    TKSoil& a = AddSoil(list, "Sandy loam, wet");
    a.SoilColor = 0x00FFC080;
    a.SoilGamDry = 17.5;
    a.SoilGamWet = 19.25;
    a.SoilPhi = 32.5;
    // One third has no finite decimal form, so it is compared with a tolerance, but a tight one of
    // 1e-11 to catch a text with too few digits.
    a.SoilCohesion = 1.0 / 3.0;
    a.SoilMaxConeResistType = 1;
    a.SoilMaxConeResist = 15.0;
    a.SoilSoilType = 6;
    a.SoilUseTension = true;
    a.SoilDiameterD50 = 0.0002;
    TKSoil& b = AddSoil(list, "Peat");
    b.SoilSoilType = 4;
    // A large whole number has to come back exactly, which is why it is compared for equality
    // below.
    b.SoilCu = 987000000.0;
    const std::string text = Write(list);
    EXPECT_NE(text.find("MaxConeResistType=\"Manual\""), std::string::npos);
    EXPECT_NE(text.find("SoilType=\"Sandy Loam\""), std::string::npos);

    TKSoilList back;
    // This soil must be gone after reading, because the document replaces the list and isn't added
    // to it.
    AddSoil(back, "Old soil");
    Read(back, text);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.IndexOfName("Old soil"), -1);
    const TKSoil& r = back.GetSoil(0);
    EXPECT_EQ(r.GetName(), "Sandy loam, wet");
    EXPECT_EQ(r.SoilColor, a.SoilColor);
    EXPECT_NEAR(r.SoilGamWet, 19.25, kValueTolerance);
    EXPECT_NEAR(r.SoilCohesion, 1.0 / 3.0, 1e-11);
    EXPECT_EQ(r.SoilMaxConeResistType, 1);
    EXPECT_EQ(r.SoilSoilType, 6);
    EXPECT_TRUE(r.SoilUseTension);
    EXPECT_NEAR(r.SoilDiameterD50, 0.0002, 1e-15);
    EXPECT_EQ(back.GetSoil(1).SoilCu, 987000000.0);
}

TEST_F(SoilXml, EnumerationAndSoilTypeTextsOnReading)
{
    // The two texts are treated differently. The cone resistance type ignores case and gives 0 for
    // an unknown text. The soil type must match exactly: "Sandy Loam" gives 6, while "sandy loam"
    // isn't recognised and leaves the soil as it was.
    struct Case {
        const char* maxCone;
        const char* soilType;
        int maxConeCode;
        int soilTypeCode; // -1: left as it was
    } cases[] = {
        {"manual", "Sandy Loam", 1, 6}, {"Unknown", "sandy loam", 0, -1}, {"Standard", "Peat", 0, 4}};
    for (const auto& c : cases) {
        TKSoilList list;
        Read(list,
             SoilDoc(std::string(
                         "<s:Soil Name=\"A\" Color=\"1\" GamDry=\"1\" GamWet=\"2\" Cohesion=\"0\" Phi=\"0\" "
                         "MaxConeResistType=\"") +
                     c.maxCone + "\" SoilType=\"" + c.soilType + "\"/>"));
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.GetSoil(0).SoilMaxConeResistType, c.maxConeCode) << c.maxCone;
        // The value of a newly made soil stands for "left as it was", so the test doesn't fix the
        // default.
        const int before = TKSoil().SoilSoilType;
        EXPECT_EQ(list.GetSoil(0).SoilSoilType, c.soilTypeCode < 0 ? before : c.soilTypeCode) << c.soilType;
    }
    std::string text;
    // These conversions are static, so they are checked here without a document.
    TKSoilSerializeXML::HorizontalBehaviourTypeToText(3, text);
    EXPECT_EQ(text, "Foundation");
    EXPECT_EQ(TKSoilSerializeXML::TextToStorageType("straindependent"), 2);
}

TEST_F(SoilXml, BadSoilModelsFailWithTheirTexts)
{
    // A version above 1010 is refused, a lower one is accepted, and so is the text "x", which
    // isn't a number. Leaving the attribute out does fail. A missing SoilModel, a missing Soils
    // group and an empty group each have their own message, so a change in the order of these
    // checks would show.
    struct Case {
        std::string text;
        const char* failure;
    } cases[] = {
        {SoilDoc(kSandyClay, "1009"), "no failure"},
        {SoilDoc(kSandyClay, "1010"), "no failure"},
        {SoilDoc(kSandyClay, "1011"),
         "Error in SoilModel node: version=1011 can not be read. Expected version=1010"},
        {SoilDoc(kSandyClay, "x"), "no failure"},
        {SoilDoc(""), "At least one Soil node is required."},
        {SoilDoc(
             "<s:Soil Color=\"1\" GamDry=\"1\" GamWet=\"2\" Cohesion=\"0\" Phi=\"0\" SoilType=\"Clay\"/>"),
         "Field Name is required for node s:Soil."},
        {DocumentText("xmlns:s=\"" + Uri("/2008/PylorixSoilDefinition") + "\"",
                      "<tns:FoundationCalcSoilInput><s:Other a=\"1\"/></tns:FoundationCalcSoilInput>"),
         "Node SoilModel not present: At least one Soil node is required."},
        {DocumentText(
             "xmlns:s=\"" + Uri("/2008/PylorixSoilDefinition") + "\"",
             "<tns:FoundationCalcSoilInput><s:SoilModel Version=\"1\"/></tns:FoundationCalcSoilInput>"),
         "Node Soils not present: At least one Soil node is required."},
        {DocumentText("xmlns:s=\"" + Uri("/2008/PylorixSoilDefinition") + "\"",
                      "<tns:FoundationCalcSoilInput><s:SoilModel><s:Soils>" + std::string(kSandyClay) +
                          "</s:Soils></s:SoilModel></tns:FoundationCalcSoilInput>"),
         "Field Version is required for node s:SoilModel."},
    };
    // A new list for each case, while the serializer is shared, so a failed read must not spoil
    // the next one.
    for (const auto& c : cases) {
        TKSoilList list;
        EXPECT_EQ(ReadFailure([&] { Read(list, c.text); }), c.failure) << c.text;
    }
}

TEST_F(SoilXml, EmptyCollectionsAndNamesOnWriting)
{
    // Writing an empty list succeeds and gives an empty Soils group, but that same text is refused
    // on reading.
    TKSoilList empty;
    const std::string text = Write(empty);
    EXPECT_NE(text.find("<tns3:Soils/>"), std::string::npos) << text;
    TKSoilList back;
    EXPECT_EQ(ReadFailure([&] { Read(back, text); }), "At least one Soil node is required.");

    TKSoilList unnamed;
    // An empty name counts as a missing required field.
    AddSoil(unnamed, "");
    try {
        Write(unnamed);
        ADD_FAILURE();
    } catch (const EKSerializerXMLBase& e) {
        // The prefix tns3 is the writer's own, and the text has two spaces before "for", unlike
        // the message for reading.
        EXPECT_EQ(e.Message(), "Field Name is required  for node tns3:Soil.");
    }
}
