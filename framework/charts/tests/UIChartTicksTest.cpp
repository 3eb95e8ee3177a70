#include <cmath>
#include <string>

#include "MKNumbers.h"
#include "PyloraTest.h"
#include "UIChartTicks.h"

namespace {

constexpr double kTickTol = 1e-12;

TEST(CalcLinearTicks, EdgeCasesOfNiceSteps)
{
    struct Case {
        double Lo, Hi;
        int MinTicks;
        bool Auto;
        double Distance;
        double First, Last, Step;
        int Count;
    } cases[] = {
        {0, 10, 3, true, 0, 0, 10, 2, 4},         // log10(10/3) = 0.52: step 2
        {0, 1, 3, true, 0, 0, 1, 0.2, 4},         // t = -0.477 gives step 0.2
        {10, 0, 3, true, 0, 10, 0, -2, 4},        // reversed: negative step
        {0, 10, 3, false, 2.5, 0, 10, 2.5, 4},    // fixed distance: Count is the number of intervals
        {0.05, 9.95, 3, false, 2, 2, 10, 2, 5},   // first and last multiples beyond the ends
        {0, 100, 3, true, 0, 0, 100, 20, 4},
        {0, 7, 3, true, 0, 0, 8, 2, 4},
        {-3, 3, 2, true, 0, -2, 4, 2, 4},         // the first multiple at or beyond -3 is -2
        {0, 1e-3, 10, true, 0, 0, 1e-3, 1e-4, 5},
        {0, 10, 3, false, 0, 0, 10, 2, 4},        // a distance of 0 falls back to the automatic one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Lo << ".." << c.Hi << " auto " << c.Auto);
        const TLinearTicks t = CalcLinearTicks(c.MinTicks, c.Auto, c.Hi, c.Lo, c.Distance);
        EXPECT_NEAR(t.Distance, c.Step, kTickTol);
        EXPECT_NEAR(t.First, c.First, kTickTol);
        EXPECT_NEAR(t.Last, c.Last, kTickTol);
        EXPECT_EQ(t.Count, c.Count);
    }
}

TEST(CalcLinearTicks, DegenerateAndHugeRangesReturn)
{
    const TLinearTicks same = CalcLinearTicks(3, true, 5, 5, 0);
    EXPECT_EQ(same.First, 5);
    EXPECT_EQ(same.Distance, 1.0);
    EXPECT_EQ(same.Count, 1);
    // A fixed distance far below the range: the count is limited, the search ends.
    const TLinearTicks tiny = CalcLinearTicks(3, false, 1e300, 0, 1e-300);
    EXPECT_GE(tiny.Count, 1);
    const TLinearTicks inf = CalcLinearTicks(3, true, INFINITY, 0, 0);
    EXPECT_EQ(inf.Count, 1);
}

TEST(CalcRootTicks, SquaresOfIntegers)
{
    const TRootTicks t = CalcRootTicks(3, 100, 0);
    EXPECT_EQ(t.First, 0);
    EXPECT_EQ(t.Last, 100);
    EXPECT_EQ(t.Step, 2);  // n = 11 limited to 5: 10 div 5
    EXPECT_EQ(t.Distance, 1.0);
    const TRootTicks r = CalcRootTicks(3, 0, 50);  // reversed: a = 7, b = 0
    EXPECT_EQ(r.First, 49);
    EXPECT_EQ(r.Last, 0);
    EXPECT_EQ(r.Step, 1);  // n = 8 limited to 5: 7 div 5
}

TEST(CalcAxisExtension, ExtendsToWholeTicks)
{
    struct Case {
        TAxisScale Scale;
        double Lo, Hi, WantLo, WantHi;
    } cases[] = {
        {asLinear, 0.3, 9.2, 0, 10},
        {asLinear, 0, 10, 0, 10},
        {asLinear, 9.2, 0.3, 10, 0},
        {asLog10, 3, 250, 1, 1000},
        {asLog10, 1, 100, 1, 100},
        {asLog10, 250, 3, 1000, 1},  // a mirrored logarithmic axis stays mirrored
        {asRoot, 2, 95, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Scale) << " " << c.Lo << ".." << c.Hi);
        double lo = c.Lo, hi = c.Hi;
        TAxisExtension rec;
        CalcAxisExtension(c.Scale, lo, hi, true, rec, 3);
        EXPECT_NEAR(lo, c.WantLo, 1e-9);
        EXPECT_NEAR(hi, c.WantHi, 1e-9);
        EXPECT_EQ(rec.Lo, lo);
        EXPECT_EQ(rec.Hi, hi);
    }
}

TEST(AutoDecimals, FollowsTheSpan)
{
    struct Case {
        int DecPlace;
        bool Auto;
        double A, B;
        int Want;
    } cases[] = {
        {2, false, 0, 2000000, 2}, {-2, false, 0, 2000000, -1}, {-3, false, 0, 0.00005, -1}, {-2, false, 0, 150, 0},
        {1, true, 0, 50, 0},       {1, true, 0, 10, 1},         {1, true, 0, 1, 2},         {1, true, 0, 0.1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoDecimals(c.DecPlace, c.Auto, c.A, c.B), c.Want) << c.DecPlace << " " << c.B;

    struct LogCase {
        int DecPlace;
        bool Auto;
        double A, B;
        int Want;
    } logCases[] = {
        {-3, false, 1000, 1, -3}, {-2, false, 1000, 1, 0}, {-2, false, 10, 0.5, 1},
        {1, true, 0.1, 10, 2},    {1, true, 1, 0.01, 3},   {1, true, 1e7, 1, -1},
    };
    for (const LogCase& c : logCases)
        EXPECT_EQ(AutoDecimalsLog(c.DecPlace, c.Auto, c.A, c.B), c.Want) << c.DecPlace << " " << c.B;
}

TEST(FormatTickNumber, FixedExponentAndAsterisks)
{
    struct Case {
        int Decimals, MaxLen;
        double Value;
        const char* Want;
    } cases[] = {
        {2, 10, 3.14159, "3.14"},
        {2, 10, 12345678.9, "1.23(+07)"},  // the fixed form has 11 characters
        {2, 10, 123456789, "1.23(+08)"},
        {-1, 10, 0.00001234, "1.23(-05)"},
        {-1, 10, 1e120, "*******"},
        {0, 10, 250, "250"},
        {1, 10, -0.01, "0.0"},             // no sign on a value that rounds to zero
        {0, 0, 1e9, "1(+09)"},             // exponent by size with Decimals + 1 digits
        {3, 10, -2.5, "-2.500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTickNumber(1, c.Decimals, c.MaxLen, c.Value), c.Want) << c.Value;

    TDecimalSeparatorScope comma(',');
    EXPECT_EQ(FormatTickNumber(1, 2, 10, 3.14159), "3,14");
    EXPECT_EQ(FormatTickNumber(1, 2, 10, 12345678.9), "1,23(+07)");
}

TEST(TickLabels, LinearZeroLogDecadesAndInscription)
{
    // A wide linear axis labels its zero tick "0" whatever the remainder of the sum of steps.
    EXPECT_EQ(LinearTickLabel(1e-11, 0, -200000, 200000, false, ""), "0");
    EXPECT_EQ(LinearTickLabel(-1e-11, 2, 200000, -200000, false, ""), "0.0");
    EXPECT_EQ(LinearTickLabel(4, 1, 0, 10, false, "& m"), "4.0 m");
    EXPECT_EQ(LinearTickLabel(12345678901.0, 1, 0, 1e11, true, ""), "1.23(+10)");
    // Logarithmic labels: the exponent alone at the decades with -3, trailing zeros removed with -2.
    EXPECT_EQ(LogTickLabel(1, 1000, -3, -3, false, ""), "3");
    EXPECT_EQ(LogTickLabel(2, 1000, -3, -3, false, ""), "");
    EXPECT_EQ(LogTickLabel(5, 0.1, 2, -2, false, ""), "0.5");
    EXPECT_EQ(LogTickLabel(1, 100, 1, 1, false, "EUR "), "EUR 100.0");
}

}  // namespace
