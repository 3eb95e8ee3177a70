// One CPT section of a ".SON" file.
#include <string>

#include "MKCPTData.h"
#include "PyloraTest.h"

namespace {

std::string Section(const std::string& name, const std::string& dataLines, int rows)
{
    return "section header\r\n" + name + "\r\n  1.25 m\r\n2\r\ncomment 1\r\ncomment 2\r\n" +
           std::to_string(rows) + " rows\r\n" + dataLines;
}

TEST(SonRead, NameGroundLevelAndRows)
{
    TKCPTData c;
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
    const Case cases[] = {
        {"-2.50 3.10 0.025 99", true, 3, 0.025},
        {"-2.50 3.10 x", true, 2, 0.0},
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
            EXPECT_EQ(c.GetColumnCount(), k.Columns) << k.Line;
        }
    }
}

TEST(SonRead, LastRowDecidesTheColumnCount)
{
    TKCPTData c;
    TKTextReader r = TKTextReader::FromString(Section("S", "-1 2 0.1\r\n-2 3\r\n", 2));
    ASSERT_TRUE(c.ReadSON(r));
    EXPECT_EQ(c.GetColumnCount(), 2);
    EXPECT_DOUBLE_EQ(c.GetFriction(1), 0.1);
}

TEST(SonRead, CountsThatAreNoNumberRaise)
{
    TKCPTData c;
    TKTextReader r = TKTextReader::FromString("x\r\nS\r\nhigh\r\n0\r\n0\r\n");
    EXPECT_THROW(c.ReadSON(r), ETextFileFormatError);
    TKTextReader empty = TKTextReader::FromString("");
    EXPECT_FALSE(c.ReadSON(empty));
}

} // namespace
