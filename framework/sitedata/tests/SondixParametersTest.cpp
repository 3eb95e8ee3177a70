// The CPT-tip parameter definitions.
#include "MKSondixParameters.h"
#include "PyloraTest.h"

namespace {

// Creates the parameters before each test and frees them afterwards. Both halves are needed: a
// second creation throws, and the lifecycle test below expects to start with none.
class SondixParametersTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeSondixParameters(); }
    void TearDown() override { FinalizeSondixParameters(); }
};

TEST_F(SondixParametersTest, RegisteredRows)
{
    const TKSondixParameters& p = SondixParameters();
    ASSERT_EQ(p.Count(), 2);
    EXPECT_EQ(p.Item(0).Name, "FrictionRatio");
    EXPECT_EQ(p.FormatValue("FrictionRatio", 2.5), "2.500");
    // Formatting rounds to three decimals and does not raise the value to the minimum of 0.001.
    EXPECT_EQ(p.FormatValue("CPTResistance", 0.0001), "0.000");
    EXPECT_DOUBLE_EQ(p.GetMinimumFloat("CPTResistance"), 0.001);
    EXPECT_DOUBLE_EQ(p.GetMaximumFloat("CPTResistance"), 100000000.0);
    EXPECT_DOUBLE_EQ(p.GetDefaultFloat("FrictionRatio"), 0.1);
    EXPECT_EQ(p.GetWidth("CPTResistance"), 12);
    // Captions, units and descriptions are expected to be the same in each language.
    for (int language = 0; language < kLanguageCount; ++language) {
        EXPECT_EQ(p.GetDisplayCaption("FrictionRatio", language), "Friction ratio (fr)");
        EXPECT_EQ(p.GetUnitInBrackets("FrictionRatio", language), "[%]");
        EXPECT_EQ(p.GetUnitInBrackets("CPTResistance", language), "[MPa]");
        EXPECT_EQ(p.GetDescription("CPTResistance", language), "CPT resistance");
    }
    // An unregistered name raises instead of returning some default.
    EXPECT_THROW(p.GetMinimumFloat("Qc"), EParameterError);
}

// Uses plain TEST because the fixture's SetUp would already have created the parameters that the
// first check expects to be absent.
TEST(SondixParametersLifecycle, CreatedOnceAndFreed)
{
    EXPECT_FALSE(SondixParametersCreated());
    EXPECT_THROW(SondixParameters(), ESondixParametersError);
    InitializeSondixParameters();
    EXPECT_THROW(InitializeSondixParameters(), ESondixParametersError);
    FinalizeSondixParameters();
    EXPECT_FALSE(SondixParametersCreated());
}

} // namespace
