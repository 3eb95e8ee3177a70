// The kernel document of projects of the three models: its layout, the calculation type and
// options, the shallow-foundation lists with the kernel's eccentricity pairing, reading back,
// and the failures of the input element.
#include <string>

#include "KernelDocProjects.h"
#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "MKXML.h"
#include "PLGlobalsXMLSerializer.h"
#include "PLKernelDocument.h"
#include "PLLoads.h"
#include "PLPilePlan.h"
#include "PLPositionSFPlanList.h"
#include "PLTypeSFList.h"
#include "XmlTestSupport.h"

namespace {

constexpr double kLength = 1e-9; // [m], values pass through 12 significant digits

// The fixture builds a project's document as text and reads pieces of it back as strings. Projects
// are made inside the tests against soils_, so they are destroyed before the fixture and its soil
// list.
class KernelDoc : public ::testing::Test {
protected:
    // The interface language is shared by the whole process. The tests compare exception messages
    // with English text, so it is set here and put back in TearDown, which runs even when an
    // ASSERT ends a test early.
    void SetUp() override
    {
        savedLanguage_ = GetInterfaceLanguage();
        SetInterfaceLanguageCell(lnEnglish);
    }
    void TearDown() override { SetInterfaceLanguageCell(savedLanguage_); }

    // A new serializer serves each call, so changes made to P between two calls show in the next
    // text. Exceptions from BuildXml pass through to the test, which the failure cases rely on.
    std::string Build(TPLGlobals& P)
    {
        TPLGlobalsXMLSerializer b;
        b.SetGlobals(&P);
        b.SetBaseFileName("/data/case");
        b.IsWriteDumpfile = true;
        std::string text;
        b.BuildXml(text);
        return text;
    }
    // The node is only a handle into Doc, so Doc must outlive it.
    pugi::xml_node Input(TKXmlDocument& Doc) { return XmlFindNode(Doc.Root(), "tns:Input"); }
    // v starts empty and the result of the lookup is not checked, so comparing with "" is how
    // CalculationTypes expects "no subtype".
    std::string Attr(pugi::xml_node Node, const char* Name)
    {
        std::string v;
        XmlGetAttribute(Node, Name, v);
        return v;
    }

    // Members are built in this order and destroyed in reverse, so the soil list goes before the
    // soil modules, and those before the version scope.
    kdoc::VersionScope version_;
    TKSoilStartup soilModules_;
    TKSoilList soils_;
    int savedLanguage_ = 0;
};

} // namespace

TEST_F(KernelDoc, LayoutOfEveryModel)
{
    // The order matters: the index is both the model number given to MakeProject and the key to
    // the expected Model text.
    const char* models[] = {"BearingPiles", "TensionPiles", "ShallowFoundations"};
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(models[m]);
        auto p = kdoc::MakeProject(m, soils_);
        const std::string text = Build(*p);
        EXPECT_TRUE(xmltest::XmllintAccepts(text));
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with the declaration.
        EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
        TKXmlDocument doc;
        doc.LoadFromString(text);
        pugi::xml_node root = doc.Root();
        EXPECT_STREQ(root.name(), "tns:PylorixProject");
        // Declarations: xsi, the document, then the parts depth-first.
        std::vector<std::string> names;
        for (pugi::xml_attribute a : root.attributes())
            names.emplace_back(a.name());
        // Order and count are both compared. The numbers follow the order of the parts, so
        // inserting a part would shift the prefixes after it; the two addresses checked below pin
        // tns3 and tns7 to their parts.
        const std::vector<std::string> expected = {"xmlns:xsi",  "xmlns:tns",  "xmlns:tns1",
                                                   "xmlns:tns2", "xmlns:tns3", "xmlns:tns4",
                                                   "xmlns:tns5", "xmlns:tns6", "xmlns:tns7"};
        EXPECT_EQ(names, expected);
        EXPECT_EQ(Attr(root, "xmlns:tns3"), xmltest::Uri("/2008/CPTDefinition"));
        EXPECT_EQ(Attr(root, "xmlns:tns7"), xmltest::Uri("/2008/PylorixSoilDefinition"));
        std::vector<std::string> parts;
        for (pugi::xml_node c : root.children())
            parts.emplace_back(c.name());
        EXPECT_EQ(parts,
                  (std::vector<std::string>{"tns:FileIdentification", "tns:Run", "tns:Input", "tns:Output"}));
        // The builder writes this status itself: Build only composes the document and runs no
        // calculation.
        EXPECT_EQ(Attr(XmlFindNode(root, "tns:Run"), "Status"), "Succeeded");
        EXPECT_EQ(Attr(XmlFindNode(root, "tns:FileIdentification"), "Application"), "Pylora");
        pugi::xml_node input = Input(doc);
        EXPECT_EQ(Attr(input, "Model"), models[m]);
        // The options of the three models are written whatever the model is, so their presence
        // does not tell which model the document holds; the Model attribute does.
        for (const char* e :
             {"tns:CalculationOptions", "tns:CalculationOptionsBP", "tns:CalculationOptionsSF",
              "tns:CalculationOptionsTP", "tns:PilePlan", "tns:FoundationCalcSoilInput"})
            EXPECT_TRUE(XmlFindChild(input, e)) << e;
        pugi::xml_node common = XmlFindChild(input, "tns:CalculationOptions");
        EXPECT_EQ(Attr(common, "FilenameResults"), "/data/case.pld");
        EXPECT_EQ(Attr(common, "FilenameIntermediateResults"), "/data/case.plr");
        EXPECT_EQ(Attr(common, "IsWriteDumpfile"), "true");
        // Every model's shallow-foundation options carry the six required partial factors.
        pugi::xml_node sf = XmlFindChild(input, "tns:CalculationOptionsSF");
        EXPECT_EQ(Attr(sf, "Gamma_M_CohOverruled"), "1");
        // The two plans differ in how absence looks: for shallow foundations tns:PilePlan is still
        // there but empty, while for pile models tns:FoundationTypes is missing altogether.
        const bool pile = m != 2;
        EXPECT_EQ(XmlElementCount(XmlFindChild(input, "tns:PilePlan")), pile ? 2 : 0);
        EXPECT_EQ(static_cast<bool>(XmlFindChild(input, "tns:FoundationTypes")), !pile);
        EXPECT_EQ(XmlElementCount(XmlFindNode(input, "tns:CPTs")), m == 2 ? 1 : 2);
    }
}

// Each row sets a main and a sub code and checks the texts they give. The same sub code depends on
// its context: 8 gives "SubEsaDesign" under main 0 but no subtype under main 1, and 1 gives
// "SubComplete" for model 0 but nothing for models 1 and 2.
TEST_F(KernelDoc, CalculationTypes)
{
    struct Case {
        int model;
        std::uint8_t main, sub;
        const char* mainText;
        const char* subText; // "" for none
        // Whether tns:DesignData is expected: in these rows with every Design type, and under
        // Verification only for sub code 0 of model 0.
        bool designData;
    } cases[] = {
        {0, 0, 2, "Design", "SubIndication", true},
        {0, 0, 3, "Design", "SubFixed", true},
        {0, 0, 4, "Design", "SubNet", true},
        {0, 0, 8, "Design", "SubEsaDesign", true},
        {0, 1, 1, "Verification", "SubComplete", false},
        {0, 1, 0, "Verification", "SubDesign", true},
        {0, 1, 8, "Verification", "", false},
        {1, 0, 3, "Design", "SubFixed", true},
        {1, 1, 1, "Verification", "", false},
        {2, 0, 6, "Design", "SubMaximizeVertLoads", true},
        {2, 1, 1, "Verification", "", false},
    };
    for (const Case& c : cases) {
        // to_string promotes the 8-bit codes to int, so the trace reads like "0/1/8" and holds no
        // raw characters.
        SCOPED_TRACE(std::to_string(c.model) + "/" + std::to_string(c.main) + "/" + std::to_string(c.sub));
        auto p = kdoc::MakeProject(c.model, soils_);
        p->MainCalculationType = c.main;
        p->SubCalculationType = c.sub;
        TKXmlDocument doc;
        doc.LoadFromString(Build(*p));
        pugi::xml_node type = XmlFindChild(Input(doc), "tns:CalculationType");
        EXPECT_EQ(Attr(type, "MainType"), c.mainText);
        // Shallow foundations write their subtype under an attribute name of their own.
        EXPECT_EQ(Attr(type, c.model == 2 ? "SubTypeSF" : "SubType"), c.subText);
        // The node is converted explicitly because EXPECT_EQ needs a plain bool to compare.
        EXPECT_EQ(static_cast<bool>(XmlFindChild(Input(doc), "tns:DesignData")), c.designData);
    }
}

// The project's codes and the kernel's are numbered differently. Project main type 0 becomes 1 and
// 1 becomes 0; project subtype 3 becomes 1 for both bearing and tension piles, but 0 for shallow
// foundations.
TEST_F(KernelDoc, KernelCodes)
{
    // A row holds the project code, then the results of the four conversions. Codes without a
    // counterpart fall back: 9 gives 0 for the three subtypes and 1 for the main type. Since 7 and
    // 8 both give 5 for bearing piles, the mapping cannot be inverted.
    struct Case {
        std::uint8_t in, bp, sf, tp, main;
    } cases[] = {{0, 3, 0, 0, 1}, {1, 4, 0, 0, 0}, {2, 0, 0, 0, 1}, {3, 1, 0, 1, 1}, {4, 2, 0, 2, 1},
                 {5, 0, 0, 0, 1}, {6, 0, 1, 0, 1}, {7, 5, 0, 0, 1}, {8, 5, 0, 0, 1}, {9, 0, 0, 0, 1}};
    for (const Case& c : cases) {
        // The cast makes the message show a number; an 8-bit value would be streamed as a
        // character.
        EXPECT_EQ(TPLTypeUtils::SubTypeBPToKernel(c.in), c.bp) << int(c.in);
        EXPECT_EQ(TPLTypeUtils::SubTypeSFToKernel(c.in), c.sf) << int(c.in);
        EXPECT_EQ(TPLTypeUtils::SubTypeTPToKernel(c.in), c.tp) << int(c.in);
        EXPECT_EQ(TPLTypeUtils::MainTypeToKernel(c.in), c.main) << int(c.in);
    }
    EXPECT_EQ(TPLTypeUtils::RigidityToKernel(0), 0);
    // Here 7 is accepted and gives 1, whereas RigidityToText throws on 2, as
    // ReadingOptionsAndFailures checks.
    EXPECT_EQ(TPLTypeUtils::RigidityToKernel(7), 1);
}

TEST_F(KernelDoc, BearingPileOptionsAndPlan)
{
    auto p = kdoc::MakeProject(0, soils_);
    p->CalculationOptions->SuppressQcIIIReduction = true;
    p->CalculationOptions->SuperstructureRigidity = 1;
    // Set to a value of its own so that WReqULS below can be traced to this option.
    p->CalculationOptions->MaxSettlementULS = 0.12;
    TKXmlDocument doc;
    doc.LoadFromString(Build(*p));
    pugi::xml_node bp = XmlFindChild(Input(doc), "tns:CalculationOptionsBP");
    EXPECT_EQ(Attr(bp, "IsqcIIIReductionSurpressed"), "true");
    EXPECT_EQ(Attr(bp, "SuperstructureRigidity"), "Rigid");
    EXPECT_EQ(Attr(bp, "WReqULS"), "0.12");
    // Numbers are compared as text, so the form counts too: a whole value is written without
    // decimals.
    EXPECT_EQ(Attr(bp, "CPTTestLevel"), "-14");
    pugi::xml_node first = XmlFindChild(XmlFindChild(Input(doc), "tns:PilePlan"), "tns:Position");
    EXPECT_EQ(Attr(first, "Name"), "1");
    EXPECT_EQ(Attr(first, "SurchargeNextToPile"), "5");
    EXPECT_EQ(Attr(first, "DesignValueForLoadLimitState1"), "850");

    // Tension piles never carry a surcharge.
    auto t = kdoc::MakeProject(1, soils_);
    TKXmlDocument tdoc;
    tdoc.LoadFromString(Build(*t));
    pugi::xml_node tp = XmlFindChild(XmlFindChild(Input(tdoc), "tns:PilePlan"), "tns:Position");
    // The attribute is still written, with the value 0, and is not left out.
    EXPECT_EQ(Attr(tp, "SurchargeNextToPile"), "0");
    EXPECT_EQ(Attr(tp, "MaximumLoadTP"), "380");
}

// Three steps on one project: the written lists, the same text read into a new document object,
// and a position made incomplete so that building must fail.
TEST_F(KernelDoc, ShallowFoundationLists)
{
    auto p = kdoc::MakeProject(2, soils_);
    TKXmlDocument doc;
    doc.LoadFromString(Build(*p));
    pugi::xml_node input = Input(doc);
    // The kernel's pairing of the eccentricities: latitudinal SLS under the longitudinal ULS name,
    // longitudinal ULS under the latitudinal SLS name.
    pugi::xml_node v = XmlFindNode(XmlFindChild(input, "tns:Loads"), "tns:VerticalLoad");
    // The 0.3 here is the latitudinal SLS value and the 0.1 below the longitudinal ULS value.
    // Reading applies the same pairing in reverse, so further down they return to the fields they
    // came from. Changing only one side would swap them.
    EXPECT_EQ(Attr(v, "EccentricityAlongLongitudinalAxisForULS"), "0.3");
    EXPECT_EQ(Attr(v, "EccentricityAlongLatitudinalAxisForSLS"), "0.1");
    EXPECT_EQ(Attr(v, "LoadForULS"), "1450");
    pugi::xml_node types = XmlFindChild(input, "tns:FoundationTypes");
    pugi::xml_node footing = XmlFindChild(types, "tns:FoundationType");
    // Shape decides which dimensions element follows: a rectangular footing has the rectangular
    // one and lacks the round one.
    EXPECT_EQ(XmlNodeText(XmlFindChild(footing, "Shape")), "Rectangular");
    EXPECT_TRUE(XmlFindChild(footing, "tns:DimensionsRectangular"));
    EXPECT_FALSE(XmlFindChild(footing, "tns:DimensionsRound"));
    pugi::xml_node plan = XmlFindChild(input, "tns:FoundationPlan");
    ASSERT_EQ(XmlElementCount(plan), 2);
    pugi::xml_node f1 = XmlFindChild(plan, "tns:Position");
    EXPECT_EQ(XmlNodeText(XmlFindChild(f1, "MatchingProfile")), "CPT-01");
    // A slope that does not apply is left out as an element, not written empty.
    EXPECT_FALSE(XmlFindChild(f1, "NearbySlope"));
    // Only the profile some position uses is sent, with its CPT.
    EXPECT_EQ(XmlElementCount(XmlFindChild(input, "tns:Profiles")), 1);

    // Read back: the same lists.
    TPLFoundationCalcSerializeXMLDoc back;
    TKSoilList soils;
    // The list is handed over before loading, because the layers are tied to its soils while the
    // document is read.
    back.SetSoilList(&soils);
    back.LoadFromString(Build(*p));
    // An ASSERT, since GetLoad(0) below needs an entry to exist.
    ASSERT_EQ(back.GetLoads().Count(), 2);
    const TPLLoad& load = back.GetLoads().GetLoad(0);
    EXPECT_NEAR(load.EccentricityLatitudinalSLS, 0.3, kLength);
    EXPECT_NEAR(load.EccentricityLongitudinalULS, 0.1, kLength);
    EXPECT_NEAR(load.VerticalLoadSLS, 1150.0, kLength);
    EXPECT_EQ(back.GetFoundationTypes().Count(), 2);
    EXPECT_NEAR(back.GetFoundationTypes().GetType(1).StripWidth, 0.8, kLength);
    EXPECT_EQ(back.GetFoundationPlan().GetPlan(1).MatchingLoad, "Wall load");
    EXPECT_EQ(back.GetProfiles()->Count(), 1);
    // Its layers find their materials in the soils the document read, not in the program's.
    const TPLGeometry1D& profile = *back.GetProfiles()->GetProfile(0);
    EXPECT_EQ(profile.Soils(), &soils);
    ASSERT_GT(profile.GetLayerCount(), 0);
    EXPECT_EQ(profile.GetLayerMaterial(0), soils.FindSoil(profile.GetMaterialName(0)));
    // Without this check, two null pointers would satisfy the equality above.
    EXPECT_NE(profile.GetLayerMaterial(0), nullptr);

    // A position without a profile (the project validation refuses it) is no silent plan entry.
    p->ShallowFoundationPositions->GetPosition(1).SetProfile(nullptr);
    try {
        Build(*p);
        ADD_FAILURE() << "built";
    } catch (const EPKDataInputSerializeXML& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Foundation position \"S1\" needs a foundation type, a load and a profile");
    }
}

// One good text is built once, and each block reads either it or a copy with a single change.
// Every block has a document object of its own, so nothing read in one case carries over to the
// next.
TEST_F(KernelDoc, ReadingOptionsAndFailures)
{
    auto p = kdoc::MakeProject(0, soils_);
    // Makes the text contain SuperstructureRigidity="Rigid", which the replacements below search
    // for.
    p->CalculationOptions->SuperstructureRigidity = 1;
    std::string text = Build(*p);

    // Gives the failure message, or "no failure". The soil list lives only inside this call, so
    // afterwards the tests look at counts and plain values of doc and not at layer materials.
    auto read = [&](const std::string& t, TPLFoundationCalcSerializeXMLDoc& doc) {
        TKSoilList soils;
        doc.SetSoilList(&soils);
        return xmltest::ReadFailure([&] { doc.LoadFromString(t); });
    };
    {
        TPLFoundationCalcSerializeXMLDoc doc;
        EXPECT_EQ(read(text, doc), "no failure");
        EXPECT_EQ(doc.GetOptionsBP().SuperstructureRigidity, 1);
        EXPECT_NEAR(doc.GetDesignData().StartTrajectory, -10.0, kLength);
        EXPECT_EQ(doc.GetPilePlan().Count(), 2);
        EXPECT_EQ(doc.GetProfiles()->Count(), 2);
        EXPECT_EQ(doc.GetBearingPileTypes()->Count(), 2);
    }
    // Works on its own copy and changes the first match only. A missing search text is reported
    // here; otherwise the case would quietly read the undamaged document.
    auto replace = [](std::string t, const std::string& from, const std::string& to) {
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    {
        TPLFoundationCalcSerializeXMLDoc doc;
        // The rigidity text is read without regard to case: "rigid" still gives 1, while "Semi" in
        // the next block is refused.
        EXPECT_EQ(
            read(replace(text, "SuperstructureRigidity=\"Rigid\"", "SuperstructureRigidity=\"rigid\""), doc),
            "no failure");
        EXPECT_EQ(doc.GetOptionsBP().SuperstructureRigidity, 1);
    }
    {
        TPLFoundationCalcSerializeXMLDoc doc;
        EXPECT_EQ(
            read(replace(text, "SuperstructureRigidity=\"Rigid\"", "SuperstructureRigidity=\"Semi\""), doc),
            "Unknown rigidity option");
    }
    {
        TPLFoundationCalcSerializeXMLDoc doc;
        EXPECT_EQ(read(replace(text, "Model=\"BearingPiles\"", "Model=\"Raft\""), doc),
                  "Unexpected model ecountered while parsing XML file");
    }
    {
        // Two profiles and one CPT.
        TKXmlDocument x;
        x.LoadFromString(text);
        pugi::xml_node cpts = XmlFindNode(x.Root(), "tns:CPTs");
        // The project has two CPTs and two profiles, so removing one CPT leaves the counts 2 and 1
        // that the message names.
        cpts.remove_child(cpts.last_child());
        TPLFoundationCalcSerializeXMLDoc doc;
        EXPECT_EQ(read(x.SaveToString(), doc),
                  "Number of profiles (2) does not match with number of CPTs (1)");
    }
    {
        TKXmlDocument x;
        x.LoadFromString(text);
        // Both CPTs stay in place, so the count check passes and reading gets as far as the lookup
        // by name.
        XmlSetAttribute(XmlFindNode(x.Root(), "tns:Profile"), "MatchingCPTID", "CPT-99");
        TPLFoundationCalcSerializeXMLDoc doc;
        EXPECT_EQ(read(x.SaveToString(), doc), "Cannot find matching CPT with profile \"CPT-99\"");
    }
    {
        // Without a pile plan: one entry named "1".
        TKXmlDocument x;
        x.LoadFromString(text);
        pugi::xml_node input = XmlFindNode(x.Root(), "tns:Input");
        // A missing pile plan is no error when reading; the reader supplies the single entry
        // itself.
        input.remove_child(XmlFindChild(input, "tns:PilePlan"));
        TPLFoundationCalcSerializeXMLDoc doc;
        EXPECT_EQ(read(x.SaveToString(), doc), "no failure");
        ASSERT_EQ(doc.GetPilePlan().Count(), 1);
        EXPECT_EQ(doc.GetPilePlan().Records[0].Name, "1");
    }
    EXPECT_THROW(TPLDataInputSerializeXML::RigidityToText(2), EPKDataInputSerializeXML);

    // 5 lies outside the model numbers 0 to 2 used in these tests. This comes last because the
    // project cannot be built afterwards. The message says "creating" where the reader's says
    // "parsing", which tells the two directions apart.
    p->FoundationModel->Model = ModelFromDigit(5);
    try {
        Build(*p);
        ADD_FAILURE() << "built";
    } catch (const EPKDataInputSerializeXML& e) {
        EXPECT_EQ(std::string(e.what()), "Unexpected model ecountered while creating XML file");
    }
}
