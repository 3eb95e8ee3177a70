/*
 * Checks that a list of CPT records keeps its columns, header values and voids when written to XML
 * text and read back, and that faulty input fails with a fixed message. The fixture registers one
 * serializer with one document and points it at a list before every save or load, so the same pair
 * serves both directions. Tests build their input either as records filled by a helper or as
 * handwritten XML wrapped in a document.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKCPTDataListSerializeXML.h"
#include "XmlTestSupport.h"

using namespace xmltest;

namespace {

// Absolute, so it also has to hold for XWorld: near 155000 neighbouring doubles lie about 3e-11
// apart, which leaves ample room.
constexpr double kLevelTolerance = 1e-9;

class CPTXml : public ::testing::Test {
protected:
    // The document gets the address of the serializer, which is declared before it and so is
    // destroyed after it.
    void SetUp() override { doc_.Extra = {&serializer_}; }
    // The reference returned stays usable for as long as the list keeps the record, so tests can
    // alter the record after adding it.
    TKCPTData& AddCPT(TKCPTDataList& list, const std::string& name, int columns, int rows)
    {
        auto cpt = std::make_unique<TKCPTData>();
        cpt->SetName(name);
        cpt->SetColumnCount(columns);
        cpt->SetRowCount(rows);
        // Rows count from 1. All five values are set whatever the column count, so a record with
        // two columns still carries friction that must not reach the text. The formulas differ to
        // expose swapped columns: row 3 holds level -0.06, friction 0.03 and pressure 0.3.
        for (int r = 1; r <= rows; ++r) {
            cpt->SetLevel(r, -0.02 * r);
            cpt->SetQc(r, 1.5 + r / 7.0);
            cpt->SetFriction(r, 0.01 * r);
            cpt->SetWaterPressure(r, 0.1 * r);
            cpt->SetFrictionNumber(r, 1.25);
        }
        // Taken before the move, which leaves cpt null.
        TKCPTData& ref = *cpt;
        list.AddItem(std::move(cpt));
        return ref;
    }
    // The serializer keeps pointing at this list afterwards, so each call sets its own list first.
    std::string Write(TKCPTDataList& list)
    {
        serializer_.CPTList = &list;
        std::string text;
        doc_.SaveToString(text);
        return text;
    }
    void Read(TKCPTDataList& list, const std::string& text)
    {
        serializer_.CPTList = &list;
        doc_.LoadFromString(text);
    }
    // Binds the prefix c, while written text uses tns3, so reading cannot depend on one fixed
    // prefix.
    static std::string CPTDoc(const std::string& cpts)
    {
        return DocumentText("xmlns:c=\"" + Uri("/2008/CPTDefinition") + "\"",
                            "<tns:CPTs>" + cpts + "</tns:CPTs>");
    }

    TKCPTDataListSerializeXML serializer_;
    TTestDocument doc_;
};

// Two rows is the smallest number the reader accepts; a single one is refused in the failure cases
// below.
const char* const kTwoRows =
    "<c:MeasuredData><c:Datarow Level=\"0\" qc=\"1\"/><c:Datarow Level=\"-1\" qc=\"2\"/>"
    "</c:MeasuredData>";

} // namespace

TEST_F(CPTXml, ACPTWithLevelAndQcOnlyHasNoOptionalColumns)
{
    TKCPTDataList list;
    AddCPT(list, "CPT-1", 2, 3);
    const std::string text = Write(list);
    EXPECT_TRUE(XmllintAccepts(text));
    TKXmlDocument xml;
    xml.LoadFromString(text);
    const pugi::xml_node cpt = XmlFindNode(xml.Root(), "tns:CPT");
    // Must stop the test here: a null pugixml node returns empty attributes, so the checks for
    // absent ones would pass without testing anything.
    ASSERT_TRUE(cpt) << text;
    for (const char* absent : {"FrictionVoid", "WaterPressureVoid", "FrictionNumberVoid"})
        EXPECT_FALSE(cpt.attribute(absent)) << absent;
    // The void is written in plain digits, not as 9.87e+08.
    EXPECT_STREQ(cpt.attribute("LevelVoid").value(), "987000000");
    EXPECT_STREQ(cpt.attribute("CPTIDIndex").value(), "1");
    EXPECT_FALSE(XmlFindNode(cpt, "tns3:AvailibleEntities"));
    const pugi::xml_node row = XmlFindNode(cpt, "tns3:Datarow");
    ASSERT_TRUE(row);
    EXPECT_STREQ(row.parent().name(), "tns3:MeasuredData");
    // Compares the whole list, so an extra attribute or a different order fails too.
    EXPECT_EQ(AttributeNames(row), (std::vector<std::string>{"Level", "qc"}));
}

TEST_F(CPTXml, AllColumnsAndHeaderValuesRoundTrip)
{
    TKCPTDataList list;
    AddCPT(list, "First", 2, 2);
    TKCPTData& c = AddCPT(list, "Second", 5, 4);
    // Pore pressure needs this flag to be written, whereas friction is expected below without its
    // flag being set.
    c.WaterPressurePresent = true;
    // This and the next values differ from what the reader gives when they are absent (toCEI, 5,
    // ground level not measured), so a lost attribute cannot pass unnoticed.
    c.TimeOrderType = toBeforeAndAfter;
    c.InterpretationModel = 2;
    c.IsInterpretationModelStressDependent = true;
    c.GroundLevel = 1.234;
    c.GroundLevelNotMeasured = false;
    c.XWorld = 155000.125;
    c.YWorld = 463000.5;
    c.ProjectName = "Harbour";
    c.OwnLevelText = "NAP";
    c.FrictionVoid = 999.0;
    c.EquivalentQcWanted = true;
    const std::string text = Write(list);
    EXPECT_NE(text.find("TimeOrderType=\"BeforeAndAfter\""), std::string::npos);
    EXPECT_NE(text.find("CPTIDIndex=\"2\""), std::string::npos);
    const auto entities = text.find("tns3:AvailibleEntities");
    ASSERT_NE(entities, std::string::npos);
    // The opening quote keeps the search for Friction from matching LocalFriction. Since npos is
    // the largest value, a missing f or p already breaks the ordering, and only l needs its own
    // check.
    const auto f = text.find("Value=\"Friction\"", entities),
               p = text.find("Value=\"PorePressure\"", entities),
               l = text.find("Value=\"LocalFriction\"", entities);
    EXPECT_TRUE(f < p && p < l && l != std::string::npos);

    TKCPTDataList back;
    Read(back, text);
    ASSERT_EQ(back.Count(), 2);
    const TKCPTData& r = *back.GetCPT(1);
    EXPECT_EQ(r.GetName(), "Second");
    EXPECT_EQ(r.GetIndex(), 1); // the list position, not the written 2
    EXPECT_EQ(back.GetCPT(0)->GetIndex(), 0);
    EXPECT_EQ(r.GetColumnCount(), 5);
    ASSERT_EQ(r.GetRowCount(), 4);
    EXPECT_EQ(r.TimeOrderType, toBeforeAndAfter);
    EXPECT_EQ(r.InterpretationModel, 2);
    EXPECT_TRUE(r.IsInterpretationModelStressDependent);
    EXPECT_FALSE(r.GroundLevelNotMeasured);
    EXPECT_TRUE(r.EquivalentQcWanted);
    EXPECT_EQ(r.ProjectName, "Harbour");
    EXPECT_EQ(r.OwnLevelText, "NAP");
    EXPECT_NEAR(r.XWorld, 155000.125, kLevelTolerance);
    EXPECT_EQ(r.FrictionVoid, 999.0);
    EXPECT_EQ(r.LevelVoid, 987000000.0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(r.GetLevel(i), c.GetLevel(i), kLevelTolerance);
        // Row 1 holds 1.5 + 1/7 = 1.642857..., which has no finite decimal form, so the writer
        // must keep about eleven decimals.
        EXPECT_NEAR(r.GetQc(i), c.GetQc(i), 1e-11);
        EXPECT_NEAR(r.GetWaterPressure(i), c.GetWaterPressure(i), 1e-11);
        EXPECT_NEAR(r.GetFrictionNumber(i), 1.25, 1e-11);
    }
    EXPECT_FALSE(back.GetCPT(0)->HasFriction());
}

TEST_F(CPTXml, PorePressureOnlyWhenTheFileHadTheColumn)
{
    // Five columns from a file with friction and friction number but no pore pressure.
    TKCPTDataList list;
    // The helper has put pressures 0.1 and 0.2 in the rows, so neither those values nor the count
    // of five may bring the column into the text.
    TKCPTData& c = AddCPT(list, "NoU", 5, 2);
    c.FrictionPresent = c.FrictionNumberPresent = true;
    const std::string text = Write(list);
    EXPECT_EQ(text.find("PorePressure"), std::string::npos) << text;
    // Also catches the WaterPressureVoid attribute.
    EXPECT_EQ(text.find("WaterPressure"), std::string::npos) << text;
    EXPECT_NE(text.find("Value=\"LocalFriction\""), std::string::npos) << text;
}

// A CPT through the kernel document and back, column by column: the columns read back are those
// the entities name, and a column none names is void, not nought.
TEST_F(CPTXml, ColumnsReadBackAreThoseTheEntitiesName)
{
    struct Case {
        const char* What;
        // The position of the last column present, not how many there are: friction number is
        // fifth, so it gives 5 even without pore pressure.
        int Columns;
        bool Friction, Pressure, Number;
    };
    const Case cases[] = {
        {"level and qc", 2, false, false, false},
        {"friction", 3, true, false, false},
        {"friction and pore pressure", 4, true, true, false},
        {"friction and friction number", 5, true, false, true},
        {"every column", 5, true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TKCPTDataList list;
        TKCPTData& c = AddCPT(list, "C", k.Columns, 3);
        c.FrictionPresent = k.Friction;
        c.WaterPressurePresent = k.Pressure;
        c.FrictionNumberPresent = k.Number;
        for (int r = 1; r <= 3; ++r) {
            // Replaces the helper's values by the void, which is what a column left out of the
            // text must read back as.
            if (!k.Friction) c.SetFriction(r, c.FrictionVoid);
            if (!k.Pressure) c.SetWaterPressure(r, c.WaterPressureVoid);
            if (!k.Number) c.SetFrictionNumber(r, c.FrictionNumberVoid);
        }
        TKCPTDataList back;
        // The argument is evaluated first, so the serializer has finished with list before Read
        // points it at back.
        Read(back, Write(list));
        ASSERT_EQ(back.Count(), 1);
        const TKCPTData& b = *back.GetCPT(0);
        EXPECT_EQ(b.GetColumnCount(), k.Columns);
        EXPECT_EQ(b.HasFriction(), c.HasFriction());
        EXPECT_EQ(b.WaterPressurePresent, k.Pressure);
        EXPECT_EQ(b.HasWaterPressure(), k.Pressure); // no void column read back as measured
        EXPECT_EQ(b.HasFrictionNumber(), c.HasFrictionNumber());
        ASSERT_EQ(b.GetRowCount(), 3);
        for (int r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r);
            EXPECT_NEAR(b.GetLevel(r), c.GetLevel(r), kLevelTolerance);
            EXPECT_NEAR(b.GetQc(r), c.GetQc(r), 1e-9);
            EXPECT_NEAR(b.GetFriction(r), c.GetFriction(r), 1e-9);
            EXPECT_NEAR(b.GetWaterPressure(r), c.GetWaterPressure(r), 1e-9);
            EXPECT_NEAR(b.GetFrictionNumber(r), c.GetFrictionNumber(r), 1e-9);
        }
    }
}

TEST_F(CPTXml, ReadingColumnsRowsAndDefaults)
{
    TKCPTDataList list;
    // Cone and the second spelling of pore pressure must not raise the column count above 4.
    Read(list, CPTDoc(std::string("<c:CPT Name=\"A\">") + kTwoRows +
                      "<c:AvailibleEntities><c:AvailibleEntity Value=\"porepressure\"/>"
                      "<c:AvailibleEntity Value=\"Cone\"/><c:AvailibleEntity Value=\"PorePressure\"/>"
                      "</c:AvailibleEntities></c:CPT><c:CPT Name=\"B\"/>"));
    ASSERT_EQ(list.Count(), 2);
    const TKCPTData& a = *list.GetCPT(0);
    EXPECT_TRUE(a.WaterPressurePresent);
    EXPECT_FALSE(a.FrictionPresent);
    // A column listed twice counts once; the count is that of the record's columns up to the pore
    // pressure, the friction before it void.
    EXPECT_EQ(a.GetColumnCount(), 4);
    EXPECT_EQ(a.GetFriction(1), a.FrictionVoid);
    EXPECT_EQ(a.GetRowCount(), 2);
    // The XML gives none of the values from here to the void, so these are the defaults.
    EXPECT_TRUE(a.IsElectric);
    EXPECT_TRUE(a.GroundLevelNotMeasured);
    EXPECT_EQ(a.TimeOrderType, toCEI);
    EXPECT_EQ(a.InterpretationModel, 5);
    EXPECT_EQ(a.XYCoordinateSystem, "RD");
    EXPECT_EQ(a.WaterPressureVoid, 987000000.0);
    // No MeasuredData at all is accepted as zero rows, although a single row is an error.
    EXPECT_EQ(list.GetCPT(1)->GetRowCount(), 0);

    // Messages are compared in full and name the node with the prefix used in the document. The
    // case without qc has two rows, so the row count cannot be what fails.
    struct Case {
        std::string cpt;
        const char* failure;
    } cases[] = {
        {"<c:CPT Name=\"A\"><c:MeasuredData><c:Datarow Level=\"0\" qc=\"1\"/></c:MeasuredData></c:CPT>",
         "There must be at least two rows of data in the CPT."},
        {"<c:CPT Name=\"A\" TimeOrderType=\"cei\"/>", "cei is an unkown time order type as text"},
        {"<c:CPT Name=\"A\"><c:MeasuredData><c:Datarow Level=\"0\"/><c:Datarow Level=\"1\" qc=\"1\"/>"
         "</c:MeasuredData></c:CPT>",
         "Field qc is required for node c:Datarow."},
        {"<c:CPT qc=\"1\"/>", "Field Name is required for node c:CPT."},
        {"<c:CPT Name=\"A\"><c:AvailibleEntities><c:AvailibleEntity/></c:AvailibleEntities></c:CPT>",
         "Field Value is required for node c:AvailibleEntity."},
    };
    for (const auto& c : cases) {
        // A fresh list per case, so nothing left by a failed read reaches the next.
        TKCPTDataList l;
        EXPECT_EQ(ReadFailure([&] { Read(l, CPTDoc(c.cpt)); }), c.failure) << c.cpt;
    }
}

TEST_F(CPTXml, TimeOrderTexts)
{
    // The position in the array is the code, so ECI is 2; each text must also convert back to its
    // code.
    const char* texts[] = {"CEI", "ICE", "ECI", "EIC", "IEC", "CIE", "BeforeAndAfter"};
    for (int code = 0; code < 7; ++code) {
        std::string text;
        TKCPTDataSerializeXML::TimeOrderTypeToText(code, text);
        EXPECT_EQ(text, texts[code]);
        EXPECT_EQ(TKCPTDataSerializeXML::TextToTimeOrderType(text), code);
    }
    // Starts non-empty to show that a code past the last one, 6, clears the text instead of
    // leaving it untouched.
    std::string text = "x";
    TKCPTDataSerializeXML::TimeOrderTypeToText(7, text);
    EXPECT_EQ(text, "");
}
