/*
 * Checks how bearing and tension pile types are turned into XML and back, and how codes, shapes
 * and materials map to texts. One serializer holds two lists: bearing types become PileType
 * elements and tension types PileTypeTP elements, each with a child element for the dimensions of
 * its shape. Standard types get their factors derived from the main type code, while user-defined
 * types keep their own. Writing can change the pile types themselves, so some checks look at the
 * objects after saving.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLPileTypeSerializeXMLUtils.h"
#include "PLPileTypesSerializeXML.h"
#include "PLTypeTPList.h"
#include "XmlTestSupport.h"

using namespace xmltest;

namespace {

constexpr double kDimensionTolerance = 1e-12; // [m]
constexpr double kFactorTolerance = 1e-12;

class PileTypeXml : public ::testing::Test {
protected:
    void SetUp() override { doc_.Extra = {&serializer_}; }
    // The list takes over ownership. The reference is taken before the move and stays good
    // afterwards, because moving the pointer doesn't move the pile type; it ends when the list
    // drops the item.
    TPLBearingPileType& Add(TPLTypeListBase& list, const std::string& name)
    {
        auto type = std::make_unique<TPLBearingPileType>();
        type->SetName(name);
        TPLBearingPileType& ref = *type;
        list.AddItem(std::move(type));
        return ref;
    }
    std::string Write()
    {
        std::string text;
        doc_.SaveToString(text);
        return text;
    }
    // Binds the prefixes n and t to the namespaces of the bearing and tension definitions. Written
    // documents use other prefixes, such as tns3, so these texts also check that the dimensions
    // are found under a different prefix.
    static std::string TypesDoc(const std::string& types)
    {
        return DocumentText("xmlns:n=\"" + Uri("/2008/PileTypeNENDefinition") + "\" xmlns:t=\"" +
                                Uri("/2008/PileTypeTPDefinition") + "\"",
                            "<tns:PileTypes>" + types + "</tns:PileTypes>");
    }

    TPLPiletypesSerializeXML serializer_;
    TTestDocument doc_;
};

} // namespace

TEST(PileTypeXmlTexts, CodesShapesMaterialsAndWallThickness)
{
    std::string text;
    PileMainTypeToText(11, text);
    EXPECT_EQ(text, "Auger");
    // A code above 127 still gives a name here: 128 + 14 = 142 becomes OpenEndedSteel. Code 28 has
    // no name and must clear the text, which still holds the previous result.
    PileMainTypeToText(128 + 14, text);
    EXPECT_EQ(text, "OpenEndedSteel");
    PileMainTypeToText(28, text);
    EXPECT_EQ(text, "");
    // Reading texts ignores case, so "auger" gives the same 11 that was written as "Auger".
    EXPECT_EQ(TextToPileMainType("auger"), 11);
    EXPECT_EQ(TextToPileMainType("Unknown"), 27);
    EXPECT_EQ(TextToPileShape("hshaped"), 10);
    EXPECT_EQ(TextToPileShape("Square"), 0);
    EXPECT_EQ(TextToPileMaterial("TIMBER"), 2);
    EXPECT_EQ(TextToPileMaterial("MatUserDefined"), 3);
    // A material that isn't recognised gives 3, the same code as MatUserDefined, instead of
    // failing.
    EXPECT_EQ(TextToPileMaterial("Glass"), 3);

    // The wall is half the difference between the diameters, in millimetres with one decimal. For
    // 0.5 and 0.48 m that is 0.02 / 2 = 0.01 m, so 10 mm. A wall of 0.025 mm becomes 0, and the
    // halfway case of 0.15 mm is expected as 0.1, not 0.2.
    struct Case {
        double outer, inner, wall;
    } walls[] = {{0.5, 0.48, 10.0},   {0.3239, 0.3111, 6.4}, {0.4, 0.4, 0.0},
                 {0.30005, 0.3, 0.0}, {0.3003, 0.3, 0.1},    {0.6, 0.5, 50.0}};
    for (const auto& c : walls)
        EXPECT_NEAR(HollowWallThicknessInMM(c.outer, c.inner), c.wall, 1e-12) << c.outer << " " << c.inner;
}

TEST_F(PileTypeXml, StandardCodeTypesAreWrittenWithDerivedFactors)
{
    TPLBearingPileType& t = Add(*serializer_.BearingList, "Auger 400");
    t.PileType = 11;
    // These settings contradict the main type 11: sand code 3, class code 5, timber, a sand factor
    // of 0.77 and, further on, an adhesion of 99. The checks expect the document to follow the
    // main type and the slip layer instead.
    t.SandExecutionPileType = 3;
    t.PileClassPileType = 5;
    t.Material = pmTimber;
    t.SandExecutionFactor = 0.77;
    t.Shape = psRound;
    t.RoundDiameter = 0.4;
    t.SlipLayer = slBentonite;
    t.CharacteristicAdhesion = 99.0;
    const std::string text = Write();
    EXPECT_TRUE(XmllintAccepts(text));
    // Saving corrects the object itself, not just the text, so these checks have to come after
    // Write.
    EXPECT_EQ(t.SandExecutionPileType, 11); // brought in line with the code
    EXPECT_EQ(t.PileClassPileType, 11);

    TKXmlDocument xml;
    // The nodes found below are handles into this document, so it has to stay alive for as long as
    // they are used, including the read from n at the end.
    xml.LoadFromString(text);
    const pugi::xml_node n = XmlFindNode(xml.Root(), "tns:PileType");
    ASSERT_TRUE(n) << text;
    // The comparison covers the order of the attributes as well as their names, so an added,
    // dropped or moved attribute fails here.
    const std::vector<std::string> names = {"Name",
                                            "UsePre2016PileClassFactor",
                                            "UserDefinedBPAsOverig",
                                            "UseManualRedqcIII",
                                            "ManualRedqcIIIValue",
                                            "MainType",
                                            "ExecutionFactorTypeSandGravel",
                                            "ExecutionFactorSandGravel",
                                            "ExecutionFactorTypeClay",
                                            "ExecutionFactorClayLoamPeat",
                                            "PileClassFactorType",
                                            "PileClassFactor",
                                            "LoadSettlementCurveType",
                                            "MaterialType",
                                            "ElasticityModulus",
                                            "SlipLayerType",
                                            "RepresentativeAdhesion",
                                            "IsFactorBetaOverruled",
                                            "OverrulingBeta",
                                            "IsFactorSOverruled",
                                            "OverrulingS",
                                            "Shape"};
    EXPECT_EQ(AttributeNames(n), names);
    EXPECT_STREQ(n.attribute("MainType").value(), "Auger");
    EXPECT_STREQ(n.attribute("ExecutionFactorTypeSandGravel").value(), "Auger");
    EXPECT_STREQ(n.attribute("ExecutionFactorTypeClay").value(), "ClayStandard");
    // Timber was set, but a standard type of code 11 is written as concrete, with the modulus that
    // goes with it.
    EXPECT_STREQ(n.attribute("MaterialType").value(), "Concrete");
    EXPECT_STREQ(n.attribute("ElasticityModulus").value(), "20000000");
    EXPECT_STREQ(n.attribute("SlipLayerType").value(), "Bentonite");
    // The bentonite layer fixes the adhesion at 20, so the 99 set above isn't written.
    EXPECT_STREQ(n.attribute("RepresentativeAdhesion").value(), "20");
    EXPECT_STREQ(n.attribute("UserDefinedBPAsOverig").value(), "true");
    const pugi::xml_node dims = XmlFindNode(n, "tns3:DimensionsRound");
    ASSERT_TRUE(dims);
    EXPECT_STREQ(dims.attribute("Diameter").value(), "0.4");

    // On reading the three factor values of a standard type are not taken from the document.
    TPLBearingPileType target;
    target.SandExecutionFactor = 1.5;
    target.ClayExecutionFactor = 2.5;
    target.PileClassFactor = 3.5;
    // The inner serializer is called directly, without loading a document. Prefix must therefore
    // match the one in the written text, or the dimensions element isn't found, and PileType must
    // point to the object that receives the values.
    serializer_.NENSerializer->Prefix = "tns3:";
    serializer_.NENSerializer->PileType = &target;
    // The attribute now says 0.1, yet the target must keep its 1.5, which shows that the value in
    // the document is passed over.
    XmlSetAttribute(n, "ExecutionFactorSandGravel", "0.1");
    serializer_.NENSerializer->ReadFromNode(n);
    EXPECT_EQ(target.PileType, 11);
    EXPECT_EQ(target.SandExecutionPileType, 11);
    EXPECT_NEAR(target.SandExecutionFactor, 1.5, kFactorTolerance);
    EXPECT_NEAR(target.PileClassFactor, 3.5, kFactorTolerance);
    // The adhesion, unlike the three factors, is taken from the document: 20 as written, not the
    // 99 of the original object.
    EXPECT_NEAR(target.CharacteristicAdhesion, 20.0, kFactorTolerance);
    EXPECT_NEAR(target.RoundDiameter, 0.4, kDimensionTolerance);
}

TEST_F(PileTypeXml, UserDefinedAndTensionTypesRoundTrip)
{
    TPLBearingPileType& u = Add(*serializer_.BearingList, "Own vibrating");
    // With a user-defined main type the codes and factors below must come back as they were set,
    // for example sand code 4 and class code 7, and not be aligned with the main type.
    u.PileType = kPileTypeUserVibrating;
    u.SandExecutionPileType = 4;
    u.SandExecutionFactor = 0.83;
    u.ClayExecutionKind = 1;
    u.ClayExecutionFactor = 0.55;
    u.PileClassPileType = 7;
    u.PileClassFactor = 0.6;
    u.LoadSettlementCurve = 2;
    u.Material = pmUserDefined;
    // A user-defined material brings its own modulus, whereas the concrete of the standard type
    // had a fixed one.
    u.ElasticityModulus = 1.23e7;
    u.SlipLayer = slUserDefined;
    u.CharacteristicAdhesion = 12.5;
    u.OverruleBeta = true;
    u.FactorBeta = 0.9;
    u.Shape = psHollow;
    // Gives a wall of (0.5 - 0.48) / 2 = 0.01 m, written as 10 mm.
    u.HollowExternalDiameter = 0.5;
    u.HollowInternalDiameter = 0.48;
    TPLBearingPileType& h = Add(*serializer_.BearingList, "H section");
    h.PileType = 10;
    h.Shape = psHShaped;
    h.HShapedWidth = 0.3;
    h.HShapedHeight = 0.31;
    h.HShapedWebThickness = 0.012;
    h.HShapedFlangeThickness = 0.02;
    TPLBearingPileType& t = Add(*serializer_.TensionList, "Anchor");
    t.Kind = tkTensionPile;
    t.TensionPileType = 20;
    t.TensionClayExecutionKind = 1;
    // No modulus is set for this pile. Steel supplies 200000000, which is written as MaterialValue
    // and read back into ElasticityModulusTP.
    t.TensionMaterial = pmSteel;
    t.TensionSandExecutionFactor = 0.012;
    t.UnitWeightPileMaterial = 78.5;
    t.Shape = psHolOpen;
    // Gives a wall of (0.3239 - 0.3111) / 2 = 0.0064 m, written as 6.4 mm.
    t.HolOpenExternalDiameter = 0.3239;
    t.HolOpenInternalDiameter = 0.3111;
    const std::string text = Write();
    EXPECT_TRUE(XmllintAccepts(text));
    // The space at the end of the search text keeps it from matching PileTypes or PileTypeTP. The
    // second search starts one position further so that it doesn't find the first element again.
    const auto first = text.find("<tns:PileType "), second = text.find("<tns:PileType ", first + 1),
               tension = text.find("<tns:PileTypeTP ");
    EXPECT_TRUE(first < second && second < tension && tension != std::string::npos);
    EXPECT_NE(text.find("WallThicknessInMM=\"10\""), std::string::npos);
    EXPECT_NE(text.find("WallThicknessInMM=\"6.4\""), std::string::npos);
    EXPECT_NE(text.find("MaterialValue=\"200000000\""), std::string::npos);

    TPLPiletypesSerializeXML reader;
    TTestDocument doc;
    doc.Extra = {&reader};
    doc.LoadFromString(text);
    // The counts are asserted, not just expected, because the checks below index into both lists.
    ASSERT_EQ(reader.BearingList->Count(), 2);
    ASSERT_EQ(reader.TensionList->Count(), 1);
    const TPLBearingPileType& r = reader.BearingList->GetType(0);
    EXPECT_EQ(r.GetName(), "Own vibrating");
    EXPECT_EQ(r.GetIndex(), 0);
    EXPECT_EQ(r.SandExecutionPileType, 4);
    EXPECT_NEAR(r.SandExecutionFactor, 0.83, kFactorTolerance);
    EXPECT_EQ(r.ClayExecutionKind, 1);
    EXPECT_EQ(r.PileClassPileType, 7);
    EXPECT_EQ(r.LoadSettlementCurve, 2);
    EXPECT_EQ(r.Material, pmUserDefined);
    // The tolerance is wider here because the value is around ten million; a difference of 1e-3 is
    // still about ten digits of agreement.
    EXPECT_NEAR(r.ElasticityModulus, 1.23e7, 1e-3);
    EXPECT_NEAR(r.CharacteristicAdhesion, 12.5, kFactorTolerance);
    EXPECT_TRUE(r.OverruleBeta);
    EXPECT_EQ(r.Shape, psHollow);
    EXPECT_NEAR(r.HollowInternalDiameter, 0.48, kDimensionTolerance);
    const TPLBearingPileType& rh = reader.BearingList->GetType(1);
    EXPECT_EQ(rh.Shape, psHShaped);
    EXPECT_NEAR(rh.HShapedFlangeThickness, 0.02, kDimensionTolerance);
    const TPLBearingPileType& rt = reader.TensionList->GetType(0);
    EXPECT_EQ(rt.TensionPileType, 20);
    EXPECT_EQ(rt.TensionClayExecutionKind, 1);
    EXPECT_EQ(rt.TensionMaterial, pmSteel);
    EXPECT_NEAR(rt.ElasticityModulusTP, 2e8, 1e-3);
    EXPECT_NEAR(rt.UnitWeightPileMaterial, 78.5, kFactorTolerance);
    EXPECT_NEAR(rt.HolOpenInternalDiameter, 0.3111, kDimensionTolerance);
}

TEST_F(PileTypeXml, ReadingOrderShapesAndFailures)
{
    // A complete tension type with a lower-case "standard" and decimal commas in two values. It is
    // also the base for the last failure case, which swaps that one word.
    const std::string tp =
        "<tns:PileTypeTP Name=\"T\" Shape=\"Round\" FrictionFactorTypeSandGravel=\"Auger\" "
        "FrictionFactorTypeClay=\"standard\" MaterialType=\"Steel\" MaterialValue=\"1\" "
        "FrictionFactorSandGravel=\"0,5\" FrictionFactorClay=\"1\" UnitWeightPileMaterial=\"1\" "
        "UnitWeightFillingMaterial=\"1\"><t:DimensionsRound Diameter=\"0,3\"/></tns:PileTypeTP>";
    // The tension type comes before the bearing type and an unknown element stands between them.
    // Elements are sorted into the lists by name, and the unknown one is skipped. The bearing type
    // has just a name, main type, shape and one dimension, so its other attributes may be absent.
    doc_.LoadFromString(TypesDoc(tp +
                                 "<tns:Other/><tns:PileType Name=\"B\" MainType=\"auger\" Shape=\"hshaped\">"
                                 "<n:DimensionsHShaped BaseWidth=\"0.2\"/></tns:PileType>"));
    ASSERT_EQ(serializer_.BearingList->Count(), 1);
    ASSERT_EQ(serializer_.TensionList->Count(), 1);
    EXPECT_EQ(serializer_.BearingList->GetType(0).PileType, 11);
    EXPECT_EQ(serializer_.BearingList->GetType(0).Shape, psHShaped);
    EXPECT_NEAR(serializer_.BearingList->GetType(0).HShapedWidth, 0.2, kDimensionTolerance);
    EXPECT_NEAR(serializer_.TensionList->GetType(0).RoundDiameter, 0.3, kDimensionTolerance);
    EXPECT_NEAR(serializer_.TensionList->GetType(0).TensionSandExecutionFactor, 0.5, kFactorTolerance);

    // A shape needs the dimensions element that belongs to it: Oval has none, and HShaped isn't
    // served by DimensionsRound. In the third case the missing friction factor type is what gets
    // reported, although the element has no Diameter either.
    struct Case {
        std::string types;
        const char* failure;
    } cases[] = {
        {"<tns:PileType Name=\"B\" Shape=\"Oval\"><n:DimensionsRect/></tns:PileType>",
         "No dimensions found for Oval"},
        {"<tns:PileType Name=\"B\" Shape=\"HShaped\"><n:DimensionsRound Diameter=\"1\"/></tns:PileType>",
         "No dimensions found for HShaped"},
        {"<tns:PileTypeTP Name=\"T\" Shape=\"Round\"><t:DimensionsRound/></tns:PileTypeTP>",
         "Field FrictionFactorTypeSandGravel is required for node tns:PileTypeTP."},
        {std::string(tp).replace(tp.find("standard"), 8, "Special"), "Unknown AlphaTClayTypeSet option"},
    };
    // Each case gets its own serializer, so pile types from an earlier document can't affect the
    // result.
    for (const auto& c : cases) {
        TPLPiletypesSerializeXML s;
        TTestDocument d;
        d.Extra = {&s};
        EXPECT_EQ(ReadFailure([&] { d.LoadFromString(TypesDoc(c.types)); }), c.failure) << c.types;
    }

    TPLBearingPileType& bad = Add(*serializer_.TensionList, "Bad");
    // Clay kind 2 has no text, so writing fails with the same message as reading an unknown text
    // does.
    bad.TensionClayExecutionKind = 2;
    // With the bearing list emptied, the failure can't come from the bearing type that was read
    // above.
    serializer_.BearingList->ClearAll();
    try {
        Write();
        ADD_FAILURE();
    } catch (const EPLPileTypeTPSerializeXML& e) {
        EXPECT_EQ(e.Message(), "Unknown AlphaTClayTypeSet option");
    }
}
