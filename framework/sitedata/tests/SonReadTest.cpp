// One CPT section of a ".SON" file.
#include <string>
#include <vector>

#include "MKCPTData.h"
#include "PyloraTest.h"

namespace {

// Builds a section line by line: header, name, ground level, the number 2 ahead of two comment
// lines, the row count and then the rows. The rows argument is not checked against dataLines, so a
// caller has to pass the matching number and end each data line with \r\n itself.
std::string Section(const std::string& name, const std::string& dataLines, int rows)
{
    return "section header\r\n" + name + "\r\n  1.25 m\r\n2\r\ncomment 1\r\ncomment 2\r\n" +
           std::to_string(rows) + " rows\r\n" + dataLines;
}

TEST(SonRead, NameGroundLevelAndRows)
{
    TKCPTData c;
    // "S01" and seven spaces fill the first ten characters, so "extra text" starts at the eleventh
    // and must not reach the name. The blanks around the numbers and after the name are dropped
    // too.
    TKTextReader r = TKTextReader::FromString(Section("S01       extra text", "  -2.50   3.10  \r\n", 1));
    ASSERT_TRUE(c.ReadSON(r));
    EXPECT_EQ(c.GetName(), "S01");
    EXPECT_DOUBLE_EQ(c.GroundLevel, 1.25);
    ASSERT_EQ(c.GetRowCount(), 1);
    EXPECT_DOUBLE_EQ(c.GetLevel(1), -2.5);
    EXPECT_DOUBLE_EQ(c.GetQc(1), 3.1);
    EXPECT_EQ(c.GetFriction(1), CPTVoidValue);
    EXPECT_EQ(c.GetColumnCount(), 2);
}

TEST(SonRead, NameKeepsCharactersAfter121)
{
    TKCPTData c;
    // Ten letters and 111 fillers make 121 characters, so K is the 122nd. The expected name joins
    // characters 1 to 10 with those from 122 on.
    std::string name = "ABCDEFGHIJ" + std::string(111, 'x') + "KL";
    TKTextReader r = TKTextReader::FromString(Section(name, "-1 2\r\n", 1));
    ASSERT_TRUE(c.ReadSON(r));
    EXPECT_EQ(c.GetName(), "ABCDEFGHIJKL");
}

TEST(SonRead, DataLines)
{
    struct Case {
        const char* Line;
        bool Ok;
        int Columns;
        double Friction;
    };
    // The first two numbers are required, and without them the whole read returns false. A third
    // token that is no number counts as absent, which leaves two columns and a void friction. A
    // fourth number is ignored: 99 gives neither a column nor a water pressure.
    const Case cases[] = {
        {"-2.50 3.10 0.025 99", true, 3, 0.025},
        {"-2.50 3.10 x", true, 2, CPTVoidValue},
        {"-2.50", false, 0, 0},
        {"-2.50 abc", false, 0, 0},
        {"lvl 3.10", false, 0, 0},
        {"-2.50 3.10", true, 2, CPTVoidValue},
    };
    for (const Case& k : cases) {
        TKCPTData c;
        TKTextReader r = TKTextReader::FromString(Section("S", std::string(k.Line) + "\r\n", 1));
        EXPECT_EQ(c.ReadSON(r), k.Ok) << k.Line;
        if (k.Ok) {
            EXPECT_EQ(c.GetColumnCount(), k.Columns) << k.Line;
            EXPECT_DOUBLE_EQ(c.GetFriction(1), k.Friction) << k.Line;
            EXPECT_EQ(c.GetWaterPressure(1), CPTVoidValue);
        } else {
            // A failed read leaves the column count at 0, also when the first number of the line
            // was good.
            EXPECT_EQ(c.GetColumnCount(), k.Columns) << k.Line;
        }
    }
}

// A CPT has friction when any row holds it: a row without it keeps a void friction and is
// counted for the reader's message, wherever it stands.
TEST(SonRead, ARowWithoutFrictionKeepsItVoidAndTheOthersKeepTheirs)
{
    struct Case {
        const char* What;
        const char* Rows;
        int Columns;
        std::vector<double> Friction;
        std::vector<int> Without;
    };
    const double v = CPTVoidValue;
    // Row numbers in Without start at 1. When no row has friction the list stays empty although
    // all four rows lack it, since the CPT then simply has two columns.
    const Case cases[] = {
        {"last row", "-1.0 2.0 0.10\r\n-2.0 3.0 0.20\r\n-3.0 4.0 0.30\r\n-4.0 5.0\r\n", 3, {0.1, 0.2, 0.3, v}, {4}},
        {"one row between", "-1.0 2.0 0.10\r\n-2.0 3.0\r\n-3.0 4.0 0.30\r\n-4.0 5.0 0.40\r\n", 3,
         {0.1, v, 0.3, 0.4}, {2}},
        {"first row, no number", "-1.0 2.0 x\r\n-2.0 3.0 0.20\r\n-3.0 4.0 0.30\r\n-4.0 5.0 0.40\r\n", 3,
         {v, 0.2, 0.3, 0.4}, {1}},
        {"every row", "-1 2 0.1\r\n-2 3 0.2\r\n-3 4 0.3\r\n-4 5 0.4\r\n", 3, {0.1, 0.2, 0.3, 0.4}, {}},
        {"no row", "-1 2\r\n-2 3\r\n-3 4\r\n-4 5\r\n", 2, {v, v, v, v}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TKCPTData c;
        TKTextReader r = TKTextReader::FromString(Section("S", k.Rows, 4));
        ASSERT_TRUE(c.ReadSON(r));
        EXPECT_EQ(c.GetColumnCount(), k.Columns);
        EXPECT_EQ(c.HasFriction(), k.Columns == 3);
        ASSERT_EQ(c.GetRowCount(), 4);
        // The getters count rows from 1 and the vector from 0, so row 4 is compared with
        // Friction[3].
        for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(c.GetFriction(i), k.Friction[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_EQ(c.SonRowsWithoutFriction, k.Without);
    }
}

TEST(SonRead, CountsThatAreNoNumberRaise)
{
    TKCPTData c;
    // "high" stands where the ground level belongs. Text in a numeric header line raises, unlike a
    // bad data line, which makes ReadSON return false.
    TKTextReader r = TKTextReader::FromString("x\r\nS\r\nhigh\r\n0\r\n0\r\n");
    EXPECT_THROW(c.ReadSON(r), ETextFileFormatError);
    // With nothing to read the result is false and not an exception.
    TKTextReader empty = TKTextReader::FromString("");
    EXPECT_FALSE(c.ReadSON(empty));
}

} // namespace
