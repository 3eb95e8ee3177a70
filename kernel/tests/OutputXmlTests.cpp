/*
 * Checks that the output record survives a trip through XML, and that bad documents and unfilled
 * records fail with exact messages. The serializer hangs in the document's Extra list, so saving
 * or loading the document runs it. Round trips write with the fixture's pair and read with a fresh
 * serializer and document, so a value can't seem to be read when it was merely left over from
 * writing.
 */
#include <gtest/gtest.h>

#include "PLDataBPOutputSerializeXML.h"
#include "PLOutput.h"
#include "XmlTestSupport.h"

using namespace xmltest;

namespace {

constexpr double kValueTolerance = 1e-9;

class OutputXml : public ::testing::Test {
protected:
    void SetUp() override { doc_.Extra = {&serializer_}; }
    // Needs a curve whose ID is already set, since the pile name is built from it: curve 1B gets
    // "P1B". Point n gets the values 0.001n, 10n and 20n + 0.5, so point 2 holds a settlement of
    // 0.002 and a Frshaft of 40.5. With points at 0 the loop is skipped and the curve stays empty.
    static void FillCurve(TPLLoadSettlementCurve& c, int points)
    {
        c.PileName = "P" + c.ID;
        c.CPTName = "CPT 1";
        c.PileTypeName = "Prefab 400";
        c.PileTipLevel = -15.25;
        c.FsTotD = 100.5;
        c.FrShaft = 200.25;
        c.FrTip = 300.125;
        c.WTip = 0.0125;
        c.SetPointCount(points);
        for (int n = 0; n < points; ++n)
            c.Points[static_cast<std::size_t>(n)] = {0.001 * n, 10.0 * n, 20.0 * n + 0.5};
    }
    std::string Write()
    {
        std::string text;
        doc_.SaveToString(text);
        return text;
    }
    static std::string OutputDoc(const std::string& body)
    {
        return DocumentText("", "<tns:Output>" + body + "</tns:Output>");
    }

    // doc_ holds the address of this member in Extra. Declared first, it is destroyed after doc_.
    TPLDataBPOutputSerializeXML serializer_;
    TTestDocument doc_;
};

// The curve attributes other than ID and LimitState, so that the reading cases below can vary
// those two and still be complete.
const char* const kCurveAttributes =
    "PileName=\"P\" CPTName=\"C\" PileTipLevel=\"-1\" PileTypeName=\"T\" FsTotD=\"1\" "
    "FrShaft=\"2\" FrTip=\"3\" WTip=\"4\"";

} // namespace

TEST_F(OutputXml, AnEmptyRecordGivesAnAbsentPart)
{
    // Nothing has been included in the record, so the part is written as an empty element. On
    // reading, such an element counts as not found, while the run part of the same document is
    // still found.
    const std::string text = Write();
    EXPECT_NE(text.find("<tns:Output/>"), std::string::npos) << text;
    TPLDataBPOutputSerializeXML reader;
    TTestDocument doc;
    doc.Extra = {&reader};
    doc.LoadFromString(text);
    EXPECT_FALSE(reader.Found);
    EXPECT_TRUE(doc.RunSerializer->Found);
}

TEST_F(OutputXml, DesignResultsAndCurvesRoundTripInOrder)
{
    TPLOutput& out = *serializer_.Output;
    // Include selects what gets written; without these two calls the Output element would stay
    // empty, as in the test above.
    out.Include(ocEsaDesign);
    out.Include(ocLoadSettlementCurves);
    out.EsaDesign->AdvisedPileTipLevel = -17.5;
    out.EsaDesign->NetBearingCapacityAtAdvisedLevel = 1234.5678;
    FillCurve(*out.LoadSettlementCurves->Curve1B, 3);
    FillCurve(*out.LoadSettlementCurves->Curve2, 0);
    const std::string text = Write();
    EXPECT_TRUE(XmllintAccepts(text));
    // A failed find gives npos, the largest value, so a missing design, curves or c1 breaks the
    // chain of comparisons. A missing c2 would pass c1 < c2, which is why it is tested separately.
    const auto design = text.find("<tns:DesignResultsESA "), curves = text.find("<tns:LoadSettlementCurves>"),
               c1 = text.find("ID=\"1B\""), c2 = text.find("ID=\"2\"");
    EXPECT_TRUE(design < curves && curves < c1 && c1 < c2 && c2 != std::string::npos) << text;
    // Point ids count from 0 within the curve, so three points end at LSP1-2.
    for (const char* id : {"ID=\"LSP1-0\"", "ID=\"LSP1-1\"", "ID=\"LSP1-2\""})
        EXPECT_NE(text.find(id), std::string::npos) << id;
    // Curve2 has no points but still gets its CurvePoints group, left empty.
    EXPECT_NE(text.find("<tns:CurvePoints/>"), std::string::npos);

    TPLDataBPOutputSerializeXML reader;
    TTestDocument doc;
    doc.Extra = {&reader};
    doc.LoadFromString(text);
    ASSERT_TRUE(reader.Found);
    const TPLOutput& r = *reader.Output;
    EXPECT_EQ(r.Contents, 0); // reading leaves Contents alone
    EXPECT_NEAR(r.EsaDesign->AdvisedPileTipLevel, -17.5, kValueTolerance);
    EXPECT_NEAR(r.EsaDesign->NetBearingCapacityAtAdvisedLevel, 1234.5678, kValueTolerance);
    const TPLLoadSettlementCurve& c = *r.LoadSettlementCurves->Curve1B;
    EXPECT_EQ(c.ID, "1B");
    EXPECT_EQ(c.PileName, "P1B");
    EXPECT_EQ(c.PileTypeName, "Prefab 400");
    EXPECT_NEAR(c.WTip, 0.0125, kValueTolerance);
    ASSERT_EQ(c.GetPointCount(), 3);
    EXPECT_NEAR(c.Points[2].Frshaft, 40.5, kValueTolerance);
    EXPECT_NEAR(c.Points[2].Settlement, 0.002, kValueTolerance);
    EXPECT_EQ(r.LoadSettlementCurves->Curve2->GetPointCount(), 0);
    EXPECT_EQ(r.LoadSettlementCurves->Curve2->PileName, "P2");
}

TEST_F(OutputXml, CurvesAreChosenByTheirId)
{
    // The id "1b" must find Curve1B, so case is ignored. The settlement "0,5" has a decimal comma
    // and must read as 0.5.
    doc_.LoadFromString(
        OutputDoc(std::string("<tns:LoadSettlementCurves><tns:LoadSettlementCurve ID=\"1b\" "
                              "LimitState=\"Other\" ") +
                  kCurveAttributes +
                  "><tns:CurvePoints><tns:CurvePoint Settlement=\"0,5\" FrTip=\"1\" Frshaft=\"2\"/>"
                  "</tns:CurvePoints></tns:LoadSettlementCurve></tns:LoadSettlementCurves>"));
    const TPLLoadSettlementCurve& c = *serializer_.Output->LoadSettlementCurves->Curve1B;
    EXPECT_EQ(c.ID, "Other"); // the LimitState text remains
    ASSERT_EQ(c.GetPointCount(), 1);
    EXPECT_NEAR(c.Points[0].Settlement, 0.5, kValueTolerance);
    // A curve that the document doesn't mention keeps the ID it started with.
    EXPECT_EQ(serializer_.Output->LoadSettlementCurves->Curve2->ID, "2");

    struct Case {
        std::string body;
        const char* failure;
    } cases[] = {
        {std::string("<tns:LoadSettlementCurves><tns:LoadSettlementCurve ID=\"3\" LimitState=\"3\" ") +
             kCurveAttributes + "/></tns:LoadSettlementCurves>",
         "Unknow LimitState Id \"3\""},
        {"<tns:DesignResultsESA AdvisedPileTipLevel=\"1\"/>",
         "Field NetBearingCapacityAtAdvisedLevel is required for node tns:DesignResultsESA."},
        {std::string("<tns:LoadSettlementCurves><tns:LoadSettlementCurve ID=\"2\" LimitState=\"2\" ") +
             kCurveAttributes +
             "><tns:CurvePoints><tns:CurvePoint Settlement=\"1\" FrTip=\"1\"/></tns:CurvePoints>"
             "</tns:LoadSettlementCurve></tns:LoadSettlementCurves>",
         "Field Frshaft is required for node tns:CurvePoint."},
        // Without CurvePoints the curve reads without points.
        {std::string("<tns:LoadSettlementCurves><tns:LoadSettlementCurve ID=\"2\" LimitState=\"2\" ") +
             kCurveAttributes + "/></tns:LoadSettlementCurves>",
         "no failure"},
    };
    // A new serializer and document for each case keep one failed read from influencing the next.
    for (const auto& c : cases) {
        TPLDataBPOutputSerializeXML s;
        TTestDocument d;
        d.Extra = {&s};
        EXPECT_EQ(ReadFailure([&] { d.LoadFromString(OutputDoc(c.body)); }), c.failure) << c.body;
    }

    TPLOutput& out = *serializer_.Output;
    out.Include(ocLoadSettlementCurves);
    // Only Curve1B is filled. Curve2 still has an empty PileName, and an empty required text makes
    // the write fail.
    FillCurve(*out.LoadSettlementCurves->Curve1B, 1);
    try {
        Write();
        ADD_FAILURE();
    } catch (const EKSerializerXMLBase& e) {
        // The text for writing has two spaces before "for", unlike the one for reading, and the
        // comparison is exact.
        EXPECT_EQ(e.Message(), "Field PileName is required  for node tns:LoadSettlementCurve.");
    }
}
