// The stand-in kernel's own checks of a document, its output part and its version information.
#include <functional>
#include <string>

#include "KernelDocProjects.h"
#include "MKDllErrors.h"
#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "MKXML.h"
#include "PLDataBPOutputSerializeXML.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGlobalsXMLSerializer.h"
#include "PLKernelDocument.h"
#include "PLOutput.h"
#include "PyloraTest.h"
#include "StandinKernelScope.h"

namespace {

// Each test builds a project, turns it into document text with Build and hands that text to the
// kernel wrapper. The tests share no state through the fixture, because googletest makes a new one
// for each test.
class Standin : public ::testing::Test {
protected:
    // Takes the same way as a real run: the serializer reads the globals and fills the text. P
    // stays with the caller, so a test can change the project and build again.
    std::string Build(TPLGlobals& P)
    {
        TPLGlobalsXMLSerializer b;
        b.SetGlobals(&P);
        b.SetBaseFileName((dir_ / "case").string());
        std::string text;
        b.BuildXml(text);
        return text;
    }
    // Validate of the document; the binding's error text ('' when the run is allowed).
    std::string Verdict(const std::string& Xml)
    {
        // LoadXml stands outside the try, so a text that cannot be loaded fails the test instead
        // of passing for a verdict of Validate.
        TPLFoundationCalcDllWrapper dll;
        dll.LoadXml(Xml);
        try {
            dll.Validate();
        } catch (const Exception& e) {
            return e.what();
        }
        return "";
    }

    kdoc::VersionScope version_;
    TKSoilStartup soilModules_;
    TKSoilList soils_;
    pylora::testing::TempDir dir_;
    // Declared last, so it is built last and destroyed first: the kernel library is unloaded while
    // the soils and the temporary directory still exist.
    kdoc::StandinKernelScope standin_{PYLORA_STANDIN_KERNEL};
};

// Works on a parsed copy; Xml itself is not changed, so each case starts from the same intact
// document.
std::string Edited(const std::string& Xml, const std::function<void(pugi::xml_node Root)>& Edit)
{
    TKXmlDocument doc;
    doc.LoadFromString(Xml);
    Edit(doc.Root());
    return doc.SaveToString();
}

// The heading appears once, but the kernel's name stands before each message, with a CR between
// messages. A case with two errors therefore repeats the name in its own text.
const std::string kErrors = "The next errors were encountered: \rStand-in kernel: ";

} // namespace

// Each case breaks one rule in the text of a single built project and compares the whole message,
// so an extra or missing error also fails. The unedited case shows that the base document passes.
TEST_F(Standin, ChecksWhatAKernelMust)
{
    auto bp = kdoc::MakeProject(0, soils_);
    const std::string xml = Build(*bp);
    struct Case {
        const char* name;
        std::function<void(pugi::xml_node)> edit;
        std::string verdict;
    } cases[] = {
        {"as built", [](pugi::xml_node) {}, ""},
        {"unknown model",
         [](pugi::xml_node r) { XmlSetAttribute(XmlFindNode(r, "tns:Input"), "Model", "Raft"); },
         kErrors + "the model \"Raft\" is not known."},
        {"profile without its CPT",
         [](pugi::xml_node r) {
             // Dropping one of two CPTs breaks two rules at once: the counts differ (2 against 1)
             // and the second profile finds no CPT of its name. Both messages are expected, in
             // this order.
             pugi::xml_node cpts = XmlFindNode(r, "tns:CPTs");
             cpts.remove_child(cpts.last_child());
         },
         kErrors + "the number of profiles (2) differs from the number of CPTs (1).\rStand-in kernel: "
                   "profile \"CPT-02\" "
                   "has no CPT named \"CPT-02\"."},
        {"no pile type",
         [](pugi::xml_node r) {
             // Only the children go; the group element stays, so the check meets an empty list and
             // not a missing one.
             pugi::xml_node types = XmlFindNode(r, "tns:PileTypes");
             while (types.first_child())
                 types.remove_child(types.first_child());
         },
         kErrors + "at least one pile type is needed."},
        {"verification without positions",
         [](pugi::xml_node r) {
             // Both edits are needed: the message concerns a verification, and the plan must be
             // empty for it to appear.
             XmlSetAttribute(XmlFindNode(r, "tns:CalculationType"), "MainType", "Verification");
             pugi::xml_node plan = XmlFindNode(r, "tns:PilePlan");
             while (plan.first_child())
                 plan.remove_child(plan.first_child());
         },
         kErrors + "a verification needs at least one pile position."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Verdict(Edited(xml, c.edit)), c.verdict);
    }
    // A CPT that ends above the pile tip is a warning: the run stays allowed.
    bp->CalcControl->SelectedProfiles->GetProfile(0)->PileTipLevel = -40.0;
    TPLFoundationCalcDllWrapper dll;
    dll.LoadXml(Build(*bp));
    dll.Validate();
    EXPECT_TRUE(dll.HasValidationWarnings());
    // A warning comes without the heading of the errors and ends with a CR. Validate above must
    // return without throwing for this line to be reached.
    EXPECT_EQ(dll.GetValidationMessagesText(),
              "Stand-in kernel: CPT \"CPT-01\" ends above the pile tip level of profile \"CPT-01\".\r");
}

// Sends a project through load, validation, run and reading of results, then parses the result
// text with the program's own reader. The cases pair a calculation type with the output it should
// produce.
TEST_F(Standin, OutputPartReadsBack)
{
    struct Case {
        bool verification;
        std::uint8_t sub;
        // The expected output, not an input; 0 means that the result text should hold no output
        // part.
        std::uint8_t contents;
    } cases[] = {{true, 1, ocLoadSettlementCurves}, {false, 8, ocEsaDesign}, {false, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sub));
        auto p = kdoc::MakeProject(0, soils_, c.verification);
        // Must be set before Build, since the kernel sees only the text.
        p->SubCalculationType = c.sub;
        TPLFoundationCalcDllWrapper dll;
        dll.LoadXml(Build(*p));
        dll.Validate();
        dll.Run();
        dll.ReadResults();
        TPLFoundationCalcSerializeXMLDoc doc;
        // A separate list keeps the soils of the read document apart from those the project was
        // built with.
        TKSoilList soils;
        doc.SetSoilList(&soils);
        doc.LoadFromString(dll.GetResultText());
        TPLOutput& out = doc.GetOutput();
        EXPECT_EQ(doc.OutputSerializer->Found, c.contents != 0);
        if (c.contents == ocLoadSettlementCurves) {
            const TPLLoadSettlementCurve& curve = *out.LoadSettlementCurves->Curve1B;
            // ASSERT ends the test here if the count is wrong, before front(), back() and index 5
            // are used. With 11 points index 5 is the middle one, so the settlement at the end
            // must exceed that halfway.
            ASSERT_EQ(curve.GetPointCount(), 11);
            EXPECT_EQ(curve.PileName, "1");
            EXPECT_EQ(curve.CPTName, "CPT-01");
            EXPECT_EQ(curve.Points.front().Settlement, 0.0);
            EXPECT_GT(curve.Points.back().Settlement, curve.Points[5].Settlement);
            EXPECT_EQ(out.LoadSettlementCurves->Curve2->GetPointCount(), 11);
        }
        if (c.contents == ocEsaDesign) {
            // The first trajectory level whose capacity reaches the required 900 kN.
            EXPECT_LE(out.EsaDesign->AdvisedPileTipLevel, -10.0);
            EXPECT_GE(out.EsaDesign->AdvisedPileTipLevel, -16.0);
            // A lower bound and not an equality: the levels are discrete, so the first one that
            // suffices may exceed 900.
            EXPECT_GE(out.EsaDesign->NetBearingCapacityAtAdvisedLevel, 900.0);
        }
    }
}

// Looks at the identity twice: first in the version information read by path, then through the
// library that is loaded.
TEST_F(Standin, SaysItIsAStandIn)
{
    std::string file, company, version, copyright, trademarks, product;
    ReadDllVersionInfo(PYLORA_STANDIN_KERNEL, file, company, version, copyright, trademarks, product);
    EXPECT_NE(product.find("stand-in"), std::string::npos) << product;
    EXPECT_NE(copyright.find("no design calculation"), std::string::npos) << copyright;
    EXPECT_EQ(version, "1.0.0.0");
    // The program learns it from the loaded library, and so marks its results.
    EXPECT_TRUE(IsStandinKernelLibrary());
    EXPECT_EQ(GetKernelLibraryVersionValue(kKernelKindVersionName), kKernelKindStandin);
    // An unknown value name gives an empty text, not an exception.
    EXPECT_EQ(GetKernelLibraryVersionValue("NoSuchValue"), "");
}

namespace {

// Every CPT row's friction attribute set to Value.
void SetFriction(pugi::xml_node Node, const char* Value)
{
    // Visits the children at every depth but not the starting node's own attribute.
    for (pugi::xml_node c : Node.children()) {
        // Changes the attribute only where it exists; none is added, so the rows keep their form.
        if (pugi::xml_attribute a = c.attribute("friction")) a.set_value(Value);
        SetFriction(c, Value);
    }
}

} // namespace

TEST_F(Standin, AVoidFrictionIsNoMeasurementAndAForceBeyondTheResultsFailsTheRun)
{
    auto p = kdoc::MakeProject(0, soils_, false);
    p->SubCalculationType = 8; // the advised tip level: the net capacity goes to the output part
    const std::string xml = Build(*p);
    // One full run per friction text, all from the same xml, so that friction is the only
    // difference between the capacities compared.
    auto capacity = [&](const char* Friction) {
        TPLFoundationCalcDllWrapper dll;
        dll.LoadXml(Edited(xml, [&](pugi::xml_node r) { SetFriction(r, Friction); }));
        dll.Validate();
        dll.Run();
        dll.ReadResults();
        TPLFoundationCalcSerializeXMLDoc doc;
        TKSoilList soils;
        doc.SetSoilList(&soils);
        doc.LoadFromString(dll.GetResultText());
        return doc.GetOutput().EsaDesign->NetBearingCapacityAtAdvisedLevel;
    };
    // The document's own void friction (987000000 when it names none) adds nothing to the shaft.
    EXPECT_EQ(capacity("987000000"), capacity("0"));
    // Shows that friction does count; without it the equality above would also hold for a kernel
    // that ignored friction.
    EXPECT_GT(capacity("0.05"), capacity("0"));

    // 1e6 MPa of friction over the shaft is beyond a 32-bit column of kN: the run fails and says so.
    TPLFoundationCalcDllWrapper dll;
    dll.LoadXml(Edited(xml, [&](pugi::xml_node r) { SetFriction(r, "1e6"); }));
    // Outside the try on purpose: the document is valid, and the failure has to come from Run.
    dll.Validate();
    try {
        dll.Run();
        // Without this a run that wrongly succeeded would leave the test passing.
        ADD_FAILURE() << "the run succeeded";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("lies outside what the results can hold"), std::string::npos)
            << e.what();
    }
}
