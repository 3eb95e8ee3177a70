// The pile class and execution factors and the qc reduced for an excavation.
#include <gtest/gtest.h>

#include "PLNENFactors.h"
#include "PLQcReduction.h"

namespace {
// Absolute tolerance for factors such as 0.63 that have no exact binary form.
constexpr double kFactorTol = 1e-12;
}

TEST(NenFactors, AlphaP)
{
    TPKNEN9097_1 nen;
    struct Case {
        int TimeOrderClass, PileClass;
        // Selects the older factors: time order class 0 with pile class 0 gives 1.0 with the flag
        // and 0.7 without it, while pile class 5 gives 1.0 both ways.
        bool Pre2016;
        double Expected;
    } cases[] = {
        {2, 5, false, 1.0},  {2, 5, true, 1.0}, {0, 0, false, 0.7}, {0, 0, true, 1.0},
        {0, 2, false, 0.63}, {1, 6, true, 0.5}, {2, 3, true, 0.8},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_TRUE(nen.GetAlphaP(c.TimeOrderClass, c.PileClass, v, c.Pre2016));
        EXPECT_NEAR(v, c.Expected, kFactorTol) << c.PileClass << " " << c.TimeOrderClass;
    }
    double v = -1;
    // An unknown pile class returns false and also overwrites the output with 0, so the caller's
    // old value is lost.
    EXPECT_FALSE(nen.GetAlphaP(0, 9, v, true));
    EXPECT_EQ(v, 0.0);
}

TEST(NenFactors, ClassesOfPileTypeCodes)
{
    struct Case {
        int Code, PClass, SClass;
    } cases[] = {{0, 0, 0}, {3, 1, 4}, {11, 5, 11}, {14, 4, 2}, {19, 8, 15}, {24, 2, 6}, {25, 9, 17}};
    TPKNEN9097_1 nen;
    for (const Case& c : cases) {
        EXPECT_EQ(TPKCalcSupportBP::GetAlphaPClass(c.Code), c.PClass) << c.Code;
        EXPECT_EQ(TPKCalcSupportBP::GetAlphaSClass(c.Code), c.SClass) << c.Code;
    }
    double s = 0;
    ASSERT_TRUE(nen.GetAlphaS(TPKCalcSupportBP::GetAlphaSClass(13), s));
    EXPECT_NEAR(s, 0.005, kFactorTol);
    // Class 17 is what pile type code 25 maps to above. It has no factor here, so callers must
    // test the result.
    EXPECT_FALSE(nen.GetAlphaS(17, s));
}

TEST(NenFactors, QcReducedForAnExcavation)
{
    TPKNEN9097_1 nen;
    double after = 50;
    // A stress of 0 before excavation leaves no ratio to work with, and the result is then -1
    // instead of a qc.
    EXPECT_EQ(nen.ReduceQcForExcavation(after, true, 2, false, 10.0, 0.0), -1.0);
    after = 150; // more stress after than before: qc stays
    EXPECT_EQ(nen.ReduceQcForExcavation(after, true, 2, false, 10.0, 100.0), 10.0);
    // The ratio is 25 / 100 = 0.25. The square root gives 10 * 0.5 = 5, the linear rule 10 * 0.25
    // = 2.5.
    after = 25;
    EXPECT_NEAR(nen.ReduceQcForExcavation(after, true, 2, false, 10.0, 100.0), 5.0,
                kFactorTol); // square root
    EXPECT_NEAR(nen.ReduceQcForExcavation(after, true, 1, false, 10.0, 100.0), 2.5,
                kFactorTol); // manual: linear
    EXPECT_NEAR(nen.ReduceQcForExcavation(after, false, 2, false, 10.0, 100.0), 2.5, kFactorTol);
    // The stress is passed by reference: a negative value is raised to 0 in the caller's variable,
    // and qc becomes 0 with it.
    after = -5;
    EXPECT_EQ(nen.ReduceQcForExcavation(after, true, 2, false, 10.0, 100.0), 0.0);
    EXPECT_EQ(after, 0.0);
}
