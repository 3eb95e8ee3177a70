// The CPT text block: writing, reading back, the version thresholds and bad blocks.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MKCPTData.h"
#include "MKFixedReadBack.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "PyloraTest.h"

namespace {

// Rounding to n decimals moves a value by at most half a unit of the last one: 0.0005 for 3
// decimals, 0.0000005 for 6. A larger difference after a round trip means a field was written with
// fewer decimals than expected or not read at all.
constexpr double kWritten3 = 5e-4; // a value written with 3 decimals
constexpr double kWritten6 = 5e-7; // a value written with 6 decimals

// EXPECT is used because ASSERT cannot return from a function that has a result. After a failed
// write the test is marked as failed and goes on with whatever text was produced.
std::string Written(TKCPTData& cpt)
{
    TKTextWriter w = TKTextWriter::ToMemory();
    EXPECT_TRUE(cpt.WriteToTextFile(w));
    return w.Text();
}

// Splitting goes through the same reader class that parses the blocks, so a line here is what the
// block reader sees as a line, without its line end.
std::vector<std::string> Lines(const std::string& text)
{
    TKTextReader r = TKTextReader::FromString(text);
    std::vector<std::string> lines;
    while (!r.Eof())
        lines.push_back(r.ReadLine());
    return lines;
}

// The value line that follows a tag line.
std::string ValueOf(const std::string& text, const std::string& tag)
{
    // The tag must equal the whole line and the first match counts. The bound i + 1 leaves out a
    // tag on the last line, which has no value after it and so gives "<absent>", as does an empty
    // text.
    std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == tag) return lines[i + 1];
    return "<absent>";
}

// No number here has more decimals than its field is written with, for example 155000.125 for
// three and 99.123456 for six. That is what lets the second write in the round-trip test give the
// same text; a value with more decimals belongs in the rounding tests.
void FillEveryField(TKCPTData& c)
{
    c.SetName("CPT-07 north");
    c.ProjectName = "Harbour";
    c.ProjectId = "P-1";
    c.ProjectNumber = "1234";
    c.ProjectSubNumber = "b";
    c.LocationName = "Quay 3";
    c.ClientName = "Port";
    c.CompanyId = "Lab, 12";
    c.FileDate = "2024-02-03";
    c.FileOwner = "J";
    c.GEFVersion = "1.1.0";
    c.ProcedureCode = "GEF-CPT-Report";
    c.ObjectId = 77;
    c.StartDate = "2024-01-31";
    c.StartTime = "10:11:12";
    c.ExcavationType = 1;
    c.TimeOrderType = 6;
    c.IsElectric = false;
    c.EquivalentQcWanted = true;
    c.XYCoordinateSystem = "RD";
    c.XWorld = 155000.125;
    c.XWorldAccuracy = 0.01234;
    c.YWorld = 463000.5;
    c.YWorldAccuracy = 0.5;
    c.GroundLevel = -1.25;
    c.GroundLevelAccuracy = 0.001;
    c.GroundLevelNotMeasured = true;
    c.OwnLevelText = "NAP";
    c.PreExcavation = 0.75;
    c.WaterLevel = -2.5;
    c.XLocal = 12.5;
    c.YLocal = -3.25;
    c.LocalXCrossSection = 4.0;
    c.InterpretationModel = 2;
    c.IsInterpretationModelStressDependent = true;
    c.DepthRange = 0.2;
    c.GraphMaxPercentage = 15;
    c.GraphWidth = 7.5;
    c.GraphLineWidth = 2;
    c.GraphBorderWidth = 3;
    c.BorderColor = 0x102030;
    c.FrictionColor = 0xFF000005; // a system colour: written as a negative integer
    c.QcColor = 0xFF;
    c.PlaneColor = 0x00FF00;
    c.FitForSize = false;
    c.FitSymbolForSize = false;
    c.SymbolSize = 2.5;
    c.LevelVoid = -9999.0;
    c.QcVoid = 9999.0;
    c.WaterPressureVoid = 99.123456;
    c.FrictionVoid = 999.0;
    c.FrictionNumberVoid = 99.0;
    c.EquivalentQcVoid = 9999.5;
    // The column count decides how many values of a row are written. With fewer than 5 the last
    // values of the rows below would not reach the text.
    c.SetColumnCount(5);
    // The order is level, qc, friction, water pressure, friction number. The third row repeats the
    // void values set above (999.0, 99.123456 and 99.0) in the last three columns, so void markers
    // also have to survive the round trip as ordinary numbers.
    c.AddRow(-1.5, 2.25, 0.012345, 0.001, 1.5);
    c.AddRow(-1.52, 2.5, 0.02, -0.002, 0.8);
    c.AddRow(-1.54, 30.125, 999.0, 99.123456, 99.0);
}

TEST(CPTTextBlock, WrittenAndReadBackFieldForField)
{
    TKCPTData a;
    FillEveryField(a);
    std::string text = Written(a);

    TKCPTData b;
    TKTextReader r = TKTextReader::FromString(text);
    // 1024 is the version from which the table must have its count line, which the writer puts
    // out; the same version is used wherever written text is read back.
    ASSERT_TRUE(b.ReadFromTextFile(r, 1024)) << b.LastError;
    EXPECT_TRUE(b.MissingTags.empty());
    EXPECT_TRUE(b.LastError.empty());

    EXPECT_EQ(b.GetName(), a.GetName());
    // The members are grouped by type, since a braced list in a range loop needs one element type.
    // A new text field goes in this list; a number goes in the list of its decimals below.
    for (auto field : {&TKCPTData::ProjectName, &TKCPTData::ProjectId, &TKCPTData::ProjectNumber,
                       &TKCPTData::ProjectSubNumber, &TKCPTData::LocationName, &TKCPTData::ClientName,
                       &TKCPTData::CompanyId, &TKCPTData::FileDate, &TKCPTData::FileOwner,
                       &TKCPTData::GEFVersion, &TKCPTData::ProcedureCode, &TKCPTData::StartDate,
                       &TKCPTData::StartTime, &TKCPTData::XYCoordinateSystem, &TKCPTData::OwnLevelText})
        EXPECT_EQ(b.*field, a.*field);
    for (auto field :
         {&TKCPTData::XWorld, &TKCPTData::YWorld, &TKCPTData::GroundLevel, &TKCPTData::PreExcavation,
          &TKCPTData::WaterLevel, &TKCPTData::XLocal, &TKCPTData::YLocal, &TKCPTData::LocalXCrossSection,
          &TKCPTData::DepthRange, &TKCPTData::GraphWidth, &TKCPTData::SymbolSize, &TKCPTData::LevelVoid,
          &TKCPTData::QcVoid})
        EXPECT_NEAR(b.*field, a.*field, kWritten3);
    for (auto field :
         {&TKCPTData::XWorldAccuracy, &TKCPTData::YWorldAccuracy, &TKCPTData::GroundLevelAccuracy,
          &TKCPTData::WaterPressureVoid, &TKCPTData::FrictionVoid, &TKCPTData::FrictionNumberVoid,
          &TKCPTData::EquivalentQcVoid})
        EXPECT_NEAR(b.*field, a.*field, kWritten6);
    EXPECT_EQ(b.ObjectId, 77);
    EXPECT_EQ(b.ExcavationType, 1);
    EXPECT_EQ(b.TimeOrderType, 6);
    EXPECT_FALSE(b.IsElectric);
    EXPECT_TRUE(b.EquivalentQcWanted);
    EXPECT_TRUE(b.GroundLevelNotMeasured);
    EXPECT_EQ(b.InterpretationModel, 2);
    EXPECT_TRUE(b.IsInterpretationModelStressDependent);
    EXPECT_EQ(b.GraphMaxPercentage, 15);
    EXPECT_EQ(b.GraphLineWidth, 2);
    EXPECT_EQ(b.GraphBorderWidth, 3);
    EXPECT_EQ(b.BorderColor, a.BorderColor);
    // Set to 0xFF000005, which stands in the text as a negative integer: reading has to turn it
    // back into the same 32 bits.
    EXPECT_EQ(b.FrictionColor, a.FrictionColor);
    EXPECT_EQ(b.QcColor, a.QcColor);
    EXPECT_EQ(b.PlaneColor, a.PlaneColor);
    EXPECT_FALSE(b.FitForSize);
    EXPECT_FALSE(b.FitSymbolForSize);

    // These are ASSERTs because the loop addresses rows 1 to 3 and must not run on a shorter
    // table. Rows are counted from 1.
    ASSERT_EQ(b.GetColumnCount(), 5);
    ASSERT_EQ(b.GetRowCount(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(b.GetLevel(i), a.GetLevel(i), kWritten3);
        EXPECT_NEAR(b.GetQc(i), a.GetQc(i), kWritten3);
        EXPECT_NEAR(b.GetFriction(i), a.GetFriction(i), kWritten6);
        EXPECT_NEAR(b.GetWaterPressure(i), a.GetWaterPressure(i), kWritten6);
        EXPECT_NEAR(b.GetFrictionNumber(i), a.GetFrictionNumber(i), kWritten6);
    }
    // The second write of what was read is the same text.
    EXPECT_EQ(Written(b), text);
}

TEST(CPTTextBlock, RowLayoutAndColumnNames)
{
    TKCPTData c;
    c.SetColumnCount(2);
    c.AddRowLevelQc(-1.5, 2.25);
    std::vector<std::string> lines = Lines(Written(c));
    // Gives the index of the first line equal to the marker, or the number of lines when it is
    // absent. It captures lines by reference, so after lines is assigned again below it searches
    // the new text.
    auto at = [&](const std::string& marker) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == marker) return i;
        return lines.size();
    };
    std::size_t data = at("[DATA]");
    ASSERT_LT(data + 1, lines.size());
    // Level and qc are right-aligned in 12 characters with 3 decimals, with one blank between.
    // "-1.500" takes 6 characters and so gets 6 blanks; "2.250" takes 5 and gets 7, plus the
    // separating blank makes 8.
    EXPECT_EQ(lines[data + 1], "      -1.500        2.250");
    EXPECT_EQ(lines[at("[COLUMN INDICATION]") + 1], "z");
    EXPECT_EQ(lines[at("[COLUMN INDICATION]") + 2], "qc");
    EXPECT_EQ(lines[at("[COLUMN INDICATION]") + 3], "[END OF COLUMN INDICATION]");
    EXPECT_EQ(lines[at("[MEASURED DATA]") + 1], "[TABLE]");
    EXPECT_EQ(lines[at("[MEASURED DATA]") + 2], "DataCount=1");
    EXPECT_EQ(lines.back(), "[END OF MEASURED DATA]");

    // Raising the count keeps the row that is already there; its friction is then filled in by row
    // number. The table gains the name "rw" and a third value, 15 characters wide with 6 decimals.
    c.SetColumnCount(3);
    c.SetFriction(1, 0.05);
    lines = Lines(Written(c));
    EXPECT_EQ(lines[at("[COLUMN INDICATION]") + 3], "rw");
    EXPECT_EQ(lines[at("[DATA]") + 1], "      -1.500        2.250        0.050000");
    EXPECT_EQ(lines.front(), "[CPTNAME]");
    EXPECT_EQ(lines[2], "[END OF CPTNAME]");
}

TEST(CPTTextBlock, OptionLines)
{
    // Set is a plain function pointer, which works because the lambdas capture nothing. A case
    // that needs a local value would need another type here.
    struct Case {
        const char* Tag;
        void (*Set)(TKCPTData&);
        const char* Value;
    };
    // The number before the colon is the stored index plus one for the excavation and time order
    // types: 1 gives "2 : After", 6 gives "7 : ...". An index outside the options, such as 9 or
    // 12, is written as the first option. "[GROUNDLEVEL WAS MEASURED]" has the opposite sense of
    // its field, so GroundLevelNotMeasured = true gives "1 : False". Cases with an empty Set show
    // what an untouched CPT writes, such as 255 for the qc colour.
    const Case cases[] = {
        {"[EXCAVATION TYPE]", [](TKCPTData& c) { c.ExcavationType = 1; }, "2 : After"},
        {"[EXCAVATION TYPE]", [](TKCPTData& c) { c.ExcavationType = 0; }, "1 : Before"},
        {"[EXCAVATION TYPE]", [](TKCPTData& c) { c.ExcavationType = 9; }, "1 : Before"},
        {"[TIMEORDER TYPE]", [](TKCPTData& c) { c.TimeOrderType = 6; }, "7 : CPT Befor and after Install"},
        {"[TIMEORDER TYPE]", [](TKCPTData& c) { c.TimeOrderType = 12; }, "1 : CPT - Excavation - Install"},
        {"[GROUNDLEVEL WAS MEASURED]", [](TKCPTData& c) { c.GroundLevelNotMeasured = true; }, "1 : False"},
        {"[GRAPH FIT FOR SIZE]", [](TKCPTData& c) { c.FitForSize = true; }, "0 : True"},
        {"[CPT TYPE]", [](TKCPTData& c) { c.IsElectric = true; }, "1 : Electronic CPT"},
        {"[GRAPH MAX PERCENTAGE]", [](TKCPTData&) {}, "  10"},
        {"[GRAPH QCCOLOR]", [](TKCPTData&) {}, "            255"},
        {"[GROUNDLEVEL]", [](TKCPTData&) {}, "  987000000.000"},
        {"[VOID VALUE FRICTION NUMBER]", [](TKCPTData&) {}, "987000000.000000"},
        {"[ObjectID]", [](TKCPTData& c) { c.ObjectId = 42; }, "42"},
    };
    for (const Case& k : cases) {
        // A new CPT for each case, so that a setting of one case cannot show up in the text of the
        // next.
        TKCPTData c;
        k.Set(c);
        std::string text = Written(c);
        EXPECT_EQ(ValueOf(text, k.Tag), k.Value) << k.Tag;
        TKCPTData back;
        TKTextReader r = TKTextReader::FromString(text);
        EXPECT_TRUE(back.ReadFromTextFile(r, 1024)) << k.Tag; // out-of-range values read back as defaults
    }
}

// A block with the five required tags other than "[MEASURED DATA]".
const char* const kMinimalBlock = "[CPTNAME]\r\nS1\r\n[END OF CPTNAME]\r\n"
                                  "[EXCAVATION TYPE]\r\n2 : After\r\n[END OF EXCAVATION TYPE]\r\n"
                                  "[TIMEORDER TYPE]\r\n3 : x\r\n[END OF TIMEORDER TYPE]\r\n"
                                  "[GROUNDLEVEL]\r\n  1.500\r\n[END OF GROUNDLEVEL]\r\n"
                                  "[PRE EXCAVATION]\r\n0.25\r\n[END OF PRE EXCAVATION]\r\n";

TEST(CPTTextBlock, VersionThresholds)
{
    {
        TKCPTData c;
        TKTextReader r = TKTextReader::FromString(kMinimalBlock);
        // Version 1011 accepts a block without a data table. The options are taken from the number
        // before the colon, less one: "2 : After" gives 1, and "3 : x" gives 2 although "x" is no
        // option text.
        EXPECT_TRUE(c.ReadFromTextFile(r, 1011));
        EXPECT_EQ(c.ExcavationType, 1);
        EXPECT_EQ(c.TimeOrderType, 2);
        EXPECT_DOUBLE_EQ(c.GroundLevel, 1.5);
    }
    {
        TKCPTData c;
        TKTextReader r = TKTextReader::FromString(kMinimalBlock);
        // The same text one version later fails. A missing tag is reported in MissingTags while
        // LastError stays empty, so a caller has to look at both to learn why a read failed.
        EXPECT_FALSE(c.ReadFromTextFile(r, 1012));
        EXPECT_EQ(c.MissingTags, std::vector<std::string>{"[MEASURED DATA]"});
        EXPECT_TRUE(c.LastError.empty());
    }
    // Below 1024 the table has no count line; from 1024 on it must have one.
    const std::string noCount =
        std::string(kMinimalBlock) +
        "[MEASURED DATA]\r\n[TABLE]\r\n[COLUMN INDICATION]\r\nz\r\nqc\r\n"
        "[END OF COLUMN INDICATION]\r\n[DATA]\r\n-1.0 2,5\r\n-1.1 2.75 7\r\n[END OF DATA]\r\n"
        "[END OF TABLE]\r\n[END OF MEASURED DATA]\r\n";
    {
        TKCPTData c;
        TKTextReader r = TKTextReader::FromString(noCount);
        // The names between the column tags set the column count, here z and qc. The third word
        // "7" of the second row therefore has no column and is ignored, which is why the friction
        // of that row is the void value.
        ASSERT_TRUE(c.ReadFromTextFile(r, 1023)) << c.LastError;
        EXPECT_EQ(c.GetRowCount(), 2);
        EXPECT_EQ(c.GetColumnCount(), 2);
        EXPECT_DOUBLE_EQ(c.GetQc(1), 2.5); // "," accepted as decimal separator
        EXPECT_EQ(c.GetFriction(2), CPTVoidValue);
    }
    {
        TKCPTData c;
        TKTextReader r = TKTextReader::FromString(noCount);
        // From 1024 on the line after "[TABLE]" has to be the count, but here "[COLUMN
        // INDICATION]" stands there. Searching with rfind from position 0 tests the start of the
        // message: the result is 0 when it begins with the text and npos otherwise.
        EXPECT_FALSE(c.ReadFromTextFile(r, 1024));
        EXPECT_EQ(
            c.LastError.rfind(
                "Error while reading the [MEASURED DATA]-block: CPT 'S1': Error reading [TABLE] block:", 0),
            0u)
            << c.LastError;
    }
}

TEST(CPTTextBlock, TagsTerminatorsAndOldRows)
{
    // Small letters are recognised, a leading blank is not; reading stops at "[NEXT]".
    const std::string text = std::string(kMinimalBlock) +
                             "[waterlevel]\r\n-3.5\r\n"
                             " [XLOCAL]\r\n5.0\r\n"
                             "[INTERPRETATION MODEL]\r\n260\r\n"
                             "[VOID VALUE CONE RESISTANCE]\r\n-1\r\n"
                             "[NMEASUREDDATA]\r\n2\r\n[NCOLUMNS]\r\n3\r\n"
                             "[MEASUREDDATA]\r\n 0.0  1.5  0.01 extra\r\n-0.1 -1\r\n 0.02\r\n"
                             "[NEXT]\r\n[CPTNAME]\r\nS2\r\n";
    TKCPTData c;
    TKTextReader r = TKTextReader::FromString(text);
    // In the old layout a row is a run of words that may go on over a line end: with 3 columns the
    // second row is "-0.1 -1" plus "0.02" from the next line. Words left on the line where a row
    // is complete are dropped; otherwise "extra" would become the level of the second row.
    ASSERT_TRUE(c.ReadFromTextFile(r, 1011)) << c.LastError;
    EXPECT_DOUBLE_EQ(c.WaterLevel, -3.5);
    EXPECT_DOUBLE_EQ(c.XLocal, 0.0);
    // The text says 260 and 4 comes back, which is 260 modulo 256.
    EXPECT_EQ(c.InterpretationModel, 4);
    ASSERT_EQ(c.GetRowCount(), 2);
    EXPECT_EQ(c.GetColumnCount(), 3);
    EXPECT_DOUBLE_EQ(c.GetFriction(1), 0.01);
    // The qc equals the void value the block declares for cone resistance, -1, and is still
    // returned as read, not changed into CPTVoidValue.
    EXPECT_DOUBLE_EQ(c.GetQc(2), -1.0);
    EXPECT_DOUBLE_EQ(c.GetFriction(2), 0.02);
    // A column beyond the three in the block is filled with the void value, not with zero.
    EXPECT_EQ(c.GetWaterPressure(1), CPTVoidValue);
    EXPECT_EQ(r.ReadLine(), "[CPTNAME]"); // the next block is left for the next read
}

TEST(CPTTextBlock, BadBlocks)
{
    struct Case {
        const char* What;
        std::string Text;
        std::string ErrorStart; // empty: no LastError; the whole text when it ends with "."
        std::vector<std::string> Missing;
    };
    const std::string min = kMinimalBlock;
    const Case cases[] = {
        // A column count outside 2..5 is said (the CPT is named once its name line was read).
        {"columns above 5",
         min + "[NCOLUMNS]\r\n6\r\n",
         "Error while reading the [NCOLUMNS]-block: CPT 'S1': Number of columns 6 out of range 2..5 (file "
         "\"<text>\", line 17).",
         {}},
        {"columns below 2",
         "[NCOLUMNS]\r\n1\r\n" + min,
         "Error while reading the [NCOLUMNS]-block: Number of columns 1 out of range 2..5 (file \"<text>\", "
         "line 2).",
         {"[CPTNAME]", "[EXCAVATION TYPE]", "[TIMEORDER TYPE]", "[GROUNDLEVEL]", "[PRE EXCAVATION]",
          "[MEASURED DATA]"}},
        {"missing tags",
         "[CPTNAME]\r\nS\r\n[GROUNDLEVEL]\r\n0\r\n",
         "",
         {"[EXCAVATION TYPE]", "[TIMEORDER TYPE]", "[PRE EXCAVATION]", "[MEASURED DATA]"}},
        {"no number",
         "[CPTNAME]\r\nS\r\n[GROUNDLEVEL]\r\nhigh\r\n" + min,
         "Error while reading the [GROUNDLEVEL]-block: CPT 'S': ",
         {}},
        {"cut short in a value",
         min + "[WATERLEVEL]\r\n",
         "Error while reading the [WATERLEVEL]-block: CPT 'S1': ",
         {}},
        {"cut short in the table",
         min + "[MEASURED DATA]\r\n[TABLE]\r\nDataCount=2\r\n[COLUMN INDICATION]\r\nz\r\n",
         "Error while reading the [MEASURED DATA]-block: CPT 'S1': Error reading [TABLE] block:",
         {}},
        {"too few words",
         min + "[MEASURED DATA]\r\n[TABLE]\r\n[COLUMN INDICATION]\r\nz\r\nqc\r\nrw\r\n[END OF COLUMN "
               "INDICATION]\r\n[DATA]\r\n1 2\r\n[END OF DATA]\r\n[END OF TABLE]\r\n",
         "Error while reading the [MEASURED DATA]-block: CPT 'S1': List index out of bounds (2) in row 1 "
         "(file \"<text>\", line 24).",
         {}},
        {"no number in a row",
         min +
             "[MEASURED DATA]\r\n[TABLE]\r\nDataCount=2\r\n[COLUMN INDICATION]\r\nz\r\nqc\r\n[END OF COLUMN "
             "INDICATION]\r\n[DATA]\r\n-1.0 2.5\r\n-1.1 2;5\r\n[END OF DATA]\r\n[END OF TABLE]\r\n",
         "Error while reading the [MEASURED DATA]-block: CPT 'S1': '2;5' is not a valid floating point value "
         "in row 2 (file \"<text>\", line 25).",
         {}},
        {"negative row count",
         min + "[NMEASUREDDATA]\r\n-4\r\n",
         "Error while reading the [NMEASUREDDATA]-block: CPT 'S1': ",
         {}},
    };
    for (const Case& k : cases) {
        TKCPTData c;
        TKTextReader r = TKTextReader::FromString(k.Text);
        // The table with too few words has no "DataCount=" line. At 1024 it would already fail on
        // that, so it is read as 1011 to reach the row "1 2", where the third word (index 2) is
        // absent.
        EXPECT_FALSE(c.ReadFromTextFile(r, k.What == std::string("too few words") ? 1011 : 1024)) << k.What;
        // Missing tags alone are not a reading error: the read returns false, but LastError stays
        // empty.
        if (k.ErrorStart.empty()) {
            EXPECT_TRUE(c.LastError.empty()) << k.What << ": " << c.LastError;
        } else {
            // An expected text ending in "." is compared as a whole. The others end in a colon or
            // a blank and fix just the start of the message, leaving the wording of the underlying
            // error free.
            if (k.ErrorStart.back() == '.')
                EXPECT_EQ(c.LastError, k.ErrorStart) << k.What;
            else
                EXPECT_EQ(c.LastError.rfind(k.ErrorStart, 0), 0u) << k.What << ": " << c.LastError;
            EXPECT_EQ(c.LastError.back(), '.') << k.What;
        }
        // An empty list in a case means that the missing tags are not compared, not that there are
        // none.
        if (!k.Missing.empty()) {
            EXPECT_EQ(c.MissingTags, k.Missing) << k.What;
        }
    }
}

TEST(CPTTextBlock, AbsentTagsKeepTheirFields)
{
    TKCPTData c;
    c.WaterLevel = 4.0;
    TKTextReader r = TKTextReader::FromString(kMinimalBlock);
    ASSERT_TRUE(c.ReadFromTextFile(r, 1011));
    // Reading does not reset the object first: a field whose tag is absent keeps its value from
    // before the read. Code that reads a second block into a used TKCPTData therefore carries over
    // old values.
    EXPECT_DOUBLE_EQ(c.WaterLevel, 4.0);
    EXPECT_EQ(c.FrictionVoid, CPTVoidValue);
}

std::vector<std::filesystem::path> GefFiles()
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& root :
         {pylora::testing::SharedDir() / "testdata/gef", pylora::testing::DataDir() / "gef"}) {
        // With the error code overloads a folder that does not exist gives no files instead of an
        // exception, and an error while walking ends the search of that root. The order of the
        // files is up to the file system, so no test may depend on it.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && SameTextAscii(it->path().extension().string(), ".gef"))
                files.push_back(it->path());
    }
    return files;
}

// Comparing the bits is stricter than == for zeros, since 0.0 and -0.0 differ, and it lets a NaN
// match a NaN with the same bits, which == never does. The rounding tests need both.
std::uint64_t Bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// Rounding an imported CPT to the decimals its block keeps gives, bit for bit, what writing the
// block and reading it back gives: for every row and location value of the GEF files at hand.
TEST(CPTTextBlock, RoundingToStoredDecimalsIsTheWrittenBlockReadBack)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    pylora::testing::TempDir dir; // a refused file gets a ".log" beside it: not in the data folders
    int imported = 0;
    for (const std::filesystem::path& original : GefFiles()) {
        SCOPED_TRACE(original.string());
        // The number keeps files of the same name from different folders apart. It does not go up
        // after a refused file, so a name can come back; overwrite_existing is there for that
        // case.
        const std::filesystem::path file = dir / (std::to_string(imported) + "-" + original.filename().string());
        std::filesystem::copy_file(original, file, std::filesystem::copy_options::overwrite_existing);
        TKCPTData rounded;
        // A file the import refuses is no failure here; the count at the end makes sure that
        // enough files were really compared.
        if (!rounded.ReadGEFFile(file.string())) continue;
        ++imported;
        TKCPTData written;
        // The text is made before the rounding. Rounding first would merely show that rounded
        // values survive writing, not that the rounding gives what the written decimals give.
        TKTextReader r = TKTextReader::FromString(Written(rounded));
        ASSERT_TRUE(written.ReadFromTextFile(r, 1024)) << written.LastError;
        rounded.RoundToStoredDecimals();
        // The row loop runs to the count of one CPT and indexes both, so the counts have to be
        // equal first.
        ASSERT_EQ(rounded.GetRowCount(), written.GetRowCount());
        for (int i = 1; i <= rounded.GetRowCount(); ++i) {
            const TCPTRec& a = rounded.GetRow(i);
            const TCPTRec& b = written.GetRow(i);
            ASSERT_EQ(Bits(a.Level), Bits(b.Level)) << "row " << i;
            ASSERT_EQ(Bits(a.Qc), Bits(b.Qc)) << "row " << i;
            ASSERT_EQ(Bits(a.Friction), Bits(b.Friction)) << "row " << i;
            ASSERT_EQ(Bits(a.WaterPressure), Bits(b.WaterPressure)) << "row " << i;
            ASSERT_EQ(Bits(a.FrictionNumber), Bits(b.FrictionNumber)) << "row " << i;
        }
        // The location fields mix both layouts: XWorld is kept with 3 decimals and XWorldAccuracy
        // with 6, so rounding a field to the wrong number of decimals shows here.
        for (auto field : {&TKCPTData::XWorld, &TKCPTData::YWorld, &TKCPTData::GroundLevel,
                           &TKCPTData::XWorldAccuracy, &TKCPTData::GroundLevelAccuracy, &TKCPTData::PreExcavation,
                           &TKCPTData::WaterLevel, &TKCPTData::LevelVoid, &TKCPTData::QcVoid,
                           &TKCPTData::FrictionVoid})
            EXPECT_EQ(Bits(rounded.*field), Bits(written.*field));
    }
    // Without this the test would pass when no file was found or all were refused; at least five
    // have to be imported.
    EXPECT_GT(imported, 4);
}

// A level RoundLevels rounded is a whole millimetre already: the rounding to stored decimals that
// is told so keeps it, and gives bit for bit what the full rounding gives, for levels of every
// kind (halves, signs, the limit of RoundLevels and beyond it, more decimals than a millimetre).
TEST(CPTTextBlock, LevelsRoundedToMillimetresAreKeptAsTheFullRoundingGivesThem)
{
    // Several values lie close to a change of outcome: 0.0004 and 0.0005 on both sides of rounding
    // up to a millimetre, and 99999.9996, which is below 100000 but becomes 100000.000 at three
    // decimals.
    std::vector<double> levels = {0.0,        -0.0,        0.0004,      -0.0004,     0.0005,     -0.0005,
                                  0.0015,     -0.0025,     1.2345,      -12.3455,    -31.4159265, 7.26,
                                  99999.9994, 99999.9996,  -99999.9996, 100000.0,    -100000.0,  100000.0004,
                                  -123456.78949, 1e-7,     -1e-9,       5e7,         -2.5e8,     std::nan("")};
    // The fixed seed makes a failure come back at the same row on a next run.
    std::mt19937_64 random(20261219);
    std::uniform_real_distribution<double> metres(-120000.0, 120000.0), small(-60.0, 10.0);
    std::uniform_int_distribution<int> decimals(0, 7);
    for (int i = 0; i < 20000; ++i) {
        levels.push_back(metres(random));
        // Cuts a random level to 0 to 7 decimals, as measured data would have them. With 2
        // decimals p is 100, and -3.14159 becomes round(-314.159) / 100 = -3.14.
        const double p = std::pow(10.0, decimals(random));
        levels.push_back(std::round(small(random) * p) / p);
    }
    TKCPTData full, told;
    // Both CPTs get the same rows and both go through RoundLevels, so the flag passed below is the
    // sole difference between them. RoundLevels has to come first, because the flag states that it
    // has been done.
    for (TKCPTData* c : {&full, &told}) {
        c->SetColumnCount(3);
        for (double level : levels) c->AddRow(level, 1.5, 0.02, 0.0, 0.0);
        c->RoundLevels();
    }
    full.RoundToStoredDecimals();
    told.RoundToStoredDecimals(/*LevelsRounded=*/true);
    // Rows count from 1 and the vector from 0, hence the i - 1 when the original level is printed.
    for (int i = 1; i <= full.GetRowCount(); ++i)
        ASSERT_EQ(Bits(told.GetLevel(i)), Bits(full.GetLevel(i)))
            << std::setprecision(17) << levels[static_cast<std::size_t>(i - 1)];
}

// Every number as the GEF files write it, in every layout the project file writes numbers in:
// the binary rounding is the written text read back.
TEST(CPTTextBlock, FixedReadBackOfEveryNumberOfTheGefFiles)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    // The second number of a pair is the decimals. {12, 3} and {15, 6} are the layouts of the
    // table rows; each pair goes unchanged to both the formatter and FixedReadBack.
    const int layouts[][2] = {{12, 3}, {15, 6}, {18, 2}, {18, 3}, {18, 5}};
    for (const std::filesystem::path& file : GefFiles()) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        const char* p = text.data();
        const char* end = p + text.size();
        // Tries to read a number at every position: on failure it moves on one character, on
        // success it jumps behind the number. "-1.25;3" gives -1.25, then fails on ";" and gives
        // 3. Digits within names and dates are picked up too, which just adds test values.
        while (p < end) {
            double v = 0.0;
            const auto r = std::from_chars(p, end, v);
            if (r.ec != std::errc() || r.ptr == p) {
                ++p;
                continue;
            }
            p = r.ptr;
            for (const auto& layout : layouts) {
                const std::string t = FloatToStrFPoint(v, ffFixed, layout[0], layout[1]);
                double back = 0.0;
                const auto b = std::from_chars(t.data(), t.data() + t.size(), back);
                // std::from_chars also accepts "inf" and "nan", which can occur inside ordinary
                // words, so v need not be finite. Where the written text does not read back as a
                // finite number, FixedReadBack is expected to return v unchanged.
                if (b.ec != std::errc() || !std::isfinite(back)) back = v;
                ASSERT_EQ(Bits(FixedReadBack(v, layout[0], layout[1])), Bits(back))
                    << file.string() << ": " << std::setprecision(17) << v << " " << layout[0] << " " << layout[1];
            }
        }
    }
}

} // namespace

// The rows are written as the per-row formatter wrote them, for each column count: awkward values
// (halves of the last decimal, both zeros, the void marker, tiny, huge and not finite), and a CPT
// large enough to be written by the second thread gives a file of the same bytes as in memory.
TEST(CPTTextBlock, RowsAreTheTextOfTheGeneralFormatter)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Decimal halves such as 2.6745 have no exact binary form and lie just above or below the
    // half, so a shortcut in the row formatter can easily round them to the other side than the
    // general one.
    const std::vector<double> awkward = {
        0.0,        -0.0,        0.0005,      -0.0015, 2.6745, 2.675,
        0.05,       0.15,        5e-7,        -5e-7,   1e-300, 1e20,
        -1e20,      987000000.0, 2147.483648, inf,     -inf,   std::numeric_limits<double>::quiet_NaN(),
        -12.3456789};
    for (const int columns : {2, 3, 4, 5}) {
        TKCPTData c;
        c.SetColumnCount(columns);
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < awkward.size(); ++i) {
            // w is the value five places further on, wrapping around at the end, so each row
            // combines two different awkward values: the first row has 0.0 with 2.675, and
            // 2147.483648 is paired with 0.0.
            const double v = awkward[i], w = awkward[(i + 5) % awkward.size()];
            // All five values are handed over whatever the column count; the text may contain just
            // the first ones.
            c.AddRow(v, w, -v, w * 3, v / 7);
            std::string row =
                FormatFloatPointWidth(v, ffFixed, 12, 3) + " " + FormatFloatPointWidth(w, ffFixed, 12, 3);
            const double more[] = {-v, w * 3, v / 7};
            // Columns three to five: none are added for 2 columns, all three for 5.
            for (int k = 0; k + 2 < columns; ++k)
                row += " " + FormatFloatPointWidth(more[k], ffFixed, 15, 6);
            expected.push_back(row);
        }
        const std::vector<std::string> lines = Lines(Written(c));
        const auto data = std::find(lines.begin(), lines.end(), "[DATA]");
        ASSERT_NE(data, lines.end());
        // Checked before the range is built, because copying that many lines from "[DATA]" on
        // would otherwise run past the end of the vector.
        ASSERT_GE(lines.end() - data, static_cast<std::ptrdiff_t>(awkward.size() + 1));
        EXPECT_EQ(std::vector<std::string>(data + 1, data + 1 + static_cast<std::ptrdiff_t>(awkward.size())),
                  expected)
            << columns << " columns";
    }

    TKCPTData big;
    big.SetColumnCount(5);
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(-50.0, 50.0);
    for (int i = 0; i < 120000; ++i)
        big.AddRow(-i / 1000.0, unit(random), unit(random) / 100, unit(random), unit(random) / 10);
    pylora::testing::TempDir dir;
    const auto path = dir / "big.cpt";
    {
        TKTextWriter file = TKTextWriter::CreateFile(path);
        ASSERT_TRUE(big.WriteToTextFile(file));
        // A row of five columns is 12 + 1 + 12 + 3 * 16 = 73 characters before its line end, so
        // 120000 rows give 8760000, above the 8 * 1048576 = 8388608 asked for. Fewer rows or
        // columns would fail here instead of quietly testing a smaller file.
        EXPECT_GT(file.ByteCount(), std::uint64_t(8) << 20);
        file.Commit();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts of more than 8 MB on a
    // difference.
    EXPECT_TRUE(bytes == Written(big));
}
