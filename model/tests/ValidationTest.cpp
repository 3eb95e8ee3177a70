// The validation message functions: exact texts, limits inclusive, zero band, strict order.
#include <gtest/gtest.h>

#include "MKNumbers.h"
#include "PLValidation.h"

TEST(Validation, RealRangeTextAndInclusiveLimits)
{
    std::string msg = "stale";
    // The maximum is passed before the minimum, while the text prints the minimum first. The
    // failing call replaces the stale text instead of adding to it.
    CheckRealRange("Trajectory begin", "m", msg, 1500, 1000, -1000);
    EXPECT_EQ(msg, " - Trajectory begin (1500 m) is outside its limits (-1000 - 1000)\r");
    // A value equal to a limit passes, and passing empties the message left by the call before.
    CheckRealRange("Trajectory begin", "m", msg, 1000, 1000, -1000);
    EXPECT_EQ(msg, "");
    CheckRealRange("Trajectory begin", "m", msg, -1000, 1000, -1000);
    EXPECT_EQ(msg, "");
    CheckRealRange("Angle in horizontal area", "deg", msg, 90.5, 90, 0);
    EXPECT_EQ(msg, " - Angle in horizontal area (90.5 deg) is outside its limits (0 - 90)\r");
}

TEST(Validation, RealsUseTheProcessDecimalSeparator)
{
    TDecimalSeparatorScope comma(',');
    std::string msg;
    // With an empty unit the blank after the number stays, hence "(0,5 )".
    CheckRealRange("Gamma s", "", msg, 0.5, 100, 1);
    EXPECT_EQ(msg, " - Gamma s (0,5 ) is outside its limits (1 - 100)\r");
}

TEST(Validation, IntegerRangeKeepsTheBlankOfAnEmptyUnit)
{
    std::string msg = "stale";
    // Here the value comes first and the message last, unlike the real check; the maximum still
    // precedes the minimum.
    CheckIntegerRange(201, "Number of loads", "", 200, 1, msg);
    EXPECT_EQ(msg, " - Number of loads (201 ) is outside its limits (1 - 200)\r");
    CheckIntegerRange(0, "Number of types", "", 100, 1, msg);
    EXPECT_EQ(msg, " - Number of types (0 ) is outside its limits (1 - 100)\r");
    CheckIntegerRange(200, "Number of loads", "", 200, 1, msg);
    EXPECT_EQ(msg, "");
}

TEST(Validation, NotZeroBand)
{
    // The band is open and symmetric: 0.000009 is rejected on both sides of zero, 1e-5 itself is
    // accepted.
    struct Case {
        double value;
        bool rejected;
    } cases[] = {{1e-5, false}, {-1e-5, false},    {0.000009, true},
                 {0.0, true},   {-0.000009, true}, {3.0, false}};
    for (const Case& c : cases) {
        // Set anew for each case, so an accepted value must clear the text itself.
        std::string msg = "stale";
        CheckNotZero("Diameter", msg, c.value);
        EXPECT_EQ(msg, c.rejected ? " - Diameter can not be zero!\r" : "") << c.value;
    }
}

TEST(Validation, LargerThanRejectsEqualValues)
{
    std::string msg;
    CheckLargerThan("qc;z;a High", "qc;z;a Low", msg, 15, 20);
    EXPECT_EQ(msg, " - qc;z;a High (15) must be larger than qc;z;a Low (20).\r");
    // Equality fails here, unlike in the range checks.
    CheckLargerThan("qc;z;a High", "qc;z;a Low", msg, 20, 20);
    EXPECT_EQ(msg, " - qc;z;a High (20) must be larger than qc;z;a Low (20).\r");
    CheckLargerThan("qc;z;a High", "qc;z;a Low", msg, 20.5, 20);
    EXPECT_EQ(msg, "");
}
