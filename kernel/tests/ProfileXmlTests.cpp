/*
 * Checks that soil profiles, with their layers and the name of the CPT they belong to, can be
 * written to XML and read back. Write and Read hand the serializer a list owned by the test and
 * then run the document. Layer references are indexes in memory but ids in the document, so much
 * of the checking is about translating between the two. The remaining tests cover defaults,
 * tolerant reading and required fields.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PLGeometry1D.h"
#include "PLGeometry1DListSerializeXML.h"
#include "PLGeometry1DWithCPTList.h"
#include "XmlTestSupport.h"

using namespace xmltest;

namespace {

constexpr double kLevelTolerance = 1e-9;

class ProfileXml : public ::testing::Test {
protected:
    void SetUp() override { doc_.Extra = {&serializer_}; }
    // Fills the layers with values that follow from their index, so a mix-up between layers shows.
    // Layer 2 gets top level -3.0, material "Sand", OCR 3.0, a PlAtBottom of 3 and a reduction of
    // 20.
    TPLGeometry1DWithCPT& AddItem(TPLGeometry1DWithCPTList& list, const std::string& name, int layers)
    {
        auto item = std::make_unique<TPLGeometry1DWithCPT>();
        item->SetName(name);
        item->CPT->SetName("CPT of " + name);
        TPLGeometry1D& p = *item->Profile;
        p.SetLayerCount(layers);
        for (int i = 0; i < layers; ++i) {
            p.SetTopLevel(i, -1.5 * i);
            p.SetMaterialName(i, i % 2 ? "Clay" : "Sand");
            // These ids must not survive writing: the layers are numbered again as L0, L1 and so
            // on.
            p.SetLayerId(i, "old" + std::to_string(i));
            p.SetOCRValue(i, 1.0 + i);
            p.SetPlAtTop(i, i);
            p.SetPlAtBottom(i, i + 1);
            p.SetExcessPorePressureAtBottom(i, 0.5 * i);
            p.SetQcReduction(i, 10.0 * i);
        }
        p.SetBottomLevel(-20.0);
        // Taken before the move. The item stays where it is on the heap, so the reference holds
        // while further items are added.
        TPLGeometry1DWithCPT& ref = *item;
        list.AddItem(std::move(item));
        return ref;
    }
    std::string Write(TPLGeometry1DWithCPTList& list)
    {
        // The serializer works on the caller's list through a plain pointer, so it is set again
        // for each call and the list must live through it.
        serializer_.ProfileList = &list;
        std::string text;
        doc_.SaveToString(text);
        return text;
    }
    void Read(TPLGeometry1DWithCPTList& list, const std::string& text)
    {
        serializer_.ProfileList = &list;
        doc_.LoadFromString(text);
    }
    static std::string ProfileDoc(const std::string& profile)
    {
        return DocumentText("xmlns:p=\"" + Uri("/2008/ProfileDefinition") + "\"",
                            "<tns:Profiles>" + profile + "</tns:Profiles>");
    }

    TPLGeometry1DListSerializeXML serializer_;
    TTestDocument doc_;
};

} // namespace

TEST_F(ProfileXml, ProfilesRoundTripWithLayerIdsAndFoundationData)
{
    TPLGeometry1DWithCPTList list;
    TPLGeometry1DWithCPT& a = AddItem(list, "North", 3);
    TPLGeometry1D& p = *a.Profile;
    // Each index is written as the id of that layer: 1 becomes L1 and 2 becomes L2. An index of -1
    // means no such layer, and its attribute is left out.
    p.SetInfiltrationLayerIndex(1);
    p.SetInBetweenSandLayerIndex(-1);
    p.SetBottomSandLayerIndex(2);
    p.HasPhreaticLevel = true;
    p.PhreaticLevel = -0.75;
    p.XCoordinate = 12.5;
    p.SetX(101.25);
    p.SetPileTipLevel(-14.5);
    p.SetQcReductionType(2);
    p.SetConcentrationValue(4);
    p.SetExcavationLevel(-2.0);
    p.SetTopTensionZone(-3.5);
    // A profile without layers, to check that the Layers group is then omitted.
    AddItem(list, "South", 0);
    const std::string text = Write(list);
    EXPECT_TRUE(XmllintAccepts(text));
    // Writing copies the name of the CPT into the profile, so this holds only after Write.
    EXPECT_EQ(p.MatchingCPTName, "CPT of North");
    EXPECT_NE(text.find("ExcavationReductionType=\"Manual\""), std::string::npos);
    EXPECT_EQ(text.find("InBetweenSandLayerId"), std::string::npos);

    TKXmlDocument xml;
    xml.LoadFromString(text);
    const pugi::xml_node first = XmlFindNode(xml.Root(), "tns:Profile");
    ASSERT_TRUE(first);
    // CPTIDIndex counts from 1, while positions in the list count from 0.
    EXPECT_STREQ(first.attribute("CPTIDIndex").value(), "1");
    EXPECT_STREQ(first.attribute("InfiltrationLayerId").value(), "L1");
    EXPECT_STREQ(first.attribute("BottomSandLayerId").value(), "L2");
    EXPECT_STREQ(first.next_sibling().attribute("CPTIDIndex").value(), "2");
    EXPECT_FALSE(XmlFindNode(first.next_sibling(), "tns3:Layers")); // no layers, no group
    const pugi::xml_node layer = XmlFindNode(first, "tns3:Layer");
    ASSERT_TRUE(layer);
    const std::vector<std::string> names = {
        "ID",       "SoilID",  "TopLevel",   "ExcessPorePressureAtTop",          "ExcessPorePressureAtBottom",
        "OCRValue", "PlAtTop", "PlAtBottom", "ReductionPercentageConeResistance"};
    EXPECT_EQ(AttributeNames(layer), names);
    EXPECT_STREQ(layer.next_sibling().next_sibling().attribute("ID").value(), "L2");
    EXPECT_STREQ(layer.next_sibling().attribute("ReductionPercentageConeResistance").value(), "10");

    TPLGeometry1DWithCPTList back;
    Read(back, text);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetItem(0)->GetName(), "North");
    // The item has its position in the list as index; the profile inside it takes its index from
    // CPTIDIndex.
    EXPECT_EQ(back.GetItem(1)->GetIndex(), 1);
    const TPLGeometry1D& r = *back.GetProfile(0);
    EXPECT_EQ(r.GetIndex(), 1); // CPTIDIndex as written
    EXPECT_EQ(r.MatchingCPTName, "CPT of North");
    ASSERT_EQ(r.GetLayerCount(), 3);
    EXPECT_EQ(r.GetLayerId(2), "L2");
    EXPECT_EQ(r.GetMaterialName(1), "Clay");
    EXPECT_NEAR(r.GetTopLevel(2), -3.0, kLevelTolerance);
    EXPECT_NEAR(r.GetOCRValue(2), 3.0, kLevelTolerance);
    EXPECT_EQ(r.GetPlAtBottom(2), 3);
    EXPECT_NEAR(r.GetQcReduction(2), 20.0, kLevelTolerance);
    // The ids are looked up among the layers that were read, so L1 becomes 1 again, and the absent
    // attribute gives -1.
    EXPECT_EQ(r.GetInfiltrationLayerIndex(), 1);
    EXPECT_EQ(r.GetInBetweenSandLayerIndex(), -1);
    EXPECT_EQ(r.GetBottomSandLayerIndex(), 2);
    EXPECT_TRUE(r.HasPhreaticLevel);
    EXPECT_NEAR(r.PhreaticLevel, -0.75, kLevelTolerance);
    EXPECT_NEAR(r.X, 101.25, kLevelTolerance);
    EXPECT_NEAR(r.GetBottomLevel(), -20.0, kLevelTolerance);
    EXPECT_EQ(r.QcReductionType, 2);
    EXPECT_EQ(r.ConcentrationValue, 4);
    EXPECT_NEAR(r.TopTensionZone, -3.5, kLevelTolerance);
    EXPECT_NEAR(r.PileTipLevel, -14.5, kLevelTolerance);
}

TEST_F(ProfileXml, ReadingDefaultsAndTexts)
{
    // Case is ignored, and a text that isn't known gives 0 instead of a failure.
    struct Case {
        const char* reduction;
        int code;
    } cases[] = {{"begemann", 1}, {"MANUAL", 2}, {"Other", 0}};
    for (const auto& c : cases) {
        TPLGeometry1DWithCPTList list;
        Read(list,
             ProfileDoc(
                 std::string("<tns:Profile Name=\"P\" MatchingCPTID=\"C\" ExcavationReductionType=\"") +
                 c.reduction +
                 "\"><p:Layers><p:Layer ID=\"a\" SoilID=\"Sand\" TopLevel=\"0\"/></p:Layers></tns:Profile>"));
        ASSERT_EQ(list.Count(), 1);
        const TPLGeometry1D& p = *list.GetProfile(0);
        EXPECT_EQ(p.QcReductionType, c.code) << c.reduction;
        // The layer in the document has no OCRValue, so the default of 1 applies; likewise an
        // absent layer id gives index -1.
        EXPECT_EQ(p.GetOCRValue(0), 1.0);
        EXPECT_EQ(p.GetInfiltrationLayerIndex(), -1);
        EXPECT_EQ(p.GetLayerId(0), "a");
    }
    // Layers without prefix are found as well; a profile without Layers keeps its layer count.
    TPLGeometry1DWithCPTList list;
    // The reference "B" finds the layer with id "b", which is at index 1, so ids are matched
    // without regard to case.
    Read(list,
         ProfileDoc("<tns:Profile Name=\"P\" MatchingCPTID=\"C\" InfiltrationLayerId=\"B\"><Layers>"
                    "<p:Layer ID=\"a\" SoilID=\"Sand\" TopLevel=\"0\"/><p:Layer ID=\"b\" SoilID=\"Clay\" "
                    "TopLevel=\"-1\"/></Layers></tns:Profile><tns:Profile Name=\"Q\" MatchingCPTID=\"C\"/>"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetProfile(0)->GetInfiltrationLayerIndex(), 1);
    // Compared with a newly made profile, so the test doesn't depend on what the default count is.
    EXPECT_EQ(list.GetProfile(1)->GetLayerCount(), TPLGeometry1D().GetLayerCount());

    // Because ids ignore case, "a" and "A" in one profile count as duplicates. The message for a
    // missing SoilID shows the prefix used in the document, p, and not the one used for writing.
    struct Failure {
        const char* profile;
        const char* failure;
    } failures[] = {
        {"<tns:Profile MatchingCPTID=\"C\"/>", "Field Name is required for node tns:Profile."},
        {"<tns:Profile Name=\"P\"/>", "Field MatchingCPTID is required for node tns:Profile."},
        {"<tns:Profile Name=\"P\" MatchingCPTID=\"C\"><p:Layers><p:Layer ID=\"a\" TopLevel=\"0\"/></p:Layers>"
         "</tns:Profile>",
         "Field SoilID is required for node p:Layer."},
        {"<tns:Profile Name=\"P\" MatchingCPTID=\"C\" BottomSandLayerId=\"a\"><p:Layers><p:Layer ID=\"a\" "
         "SoilID=\"S\" "
         "TopLevel=\"0\"/><p:Layer ID=\"A\" SoilID=\"S\" TopLevel=\"-1\"/></p:Layers></tns:Profile>",
         "Duplicate Layer Id \"a\""},
    };
    for (const auto& f : failures) {
        TPLGeometry1DWithCPTList l;
        EXPECT_EQ(ReadFailure([&] { Read(l, ProfileDoc(f.profile)); }), f.failure) << f.profile;
    }
}

TEST_F(ProfileXml, EmptyNamesFailOnWriting)
{
    TPLGeometry1DWithCPTList list;
    // The profile name is filled in, so the empty CPT name is what makes the write fail.
    AddItem(list, "North", 1).CPT->SetName("");
    try {
        Write(list);
        ADD_FAILURE();
    } catch (const EKSerializerXMLBase& e) {
        EXPECT_EQ(e.Message(), "Field MatchingCPTID is required  for node tns:Profile.");
    }
}
