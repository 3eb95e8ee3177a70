// The CPT record: defaults, rows, void values, copies and the GEF header records.
#include <string>

#include "MKCPTData.h"
#include "PyloraTest.h"

namespace {

constexpr double kLevelTol = 1e-9;

TEST(CPTData, NewCPTHasDefaults)
{
    TKCPTData cpt;
    EXPECT_EQ(cpt.GetName(), "CPT (1)");
    EXPECT_EQ(cpt.GetRowCount(), 0);
    EXPECT_EQ(cpt.GetColumnCount(), 0);
    EXPECT_EQ(cpt.GetRows().size(), 1u);
    EXPECT_EQ(cpt.GroundLevel, CPTVoidValue);
    EXPECT_EQ(cpt.WaterLevel, CPTVoidValue);
    EXPECT_EQ(cpt.XWorld, CPTVoidValue);
    EXPECT_EQ(cpt.YWorld, CPTVoidValue);
    EXPECT_EQ(cpt.InterpretationModel, 5);
    EXPECT_NEAR(cpt.DepthRange, 0.1, kLevelTol);
    EXPECT_EQ(cpt.GetLevel(0), CPTVoidValue);
    ASSERT_NE(cpt.TopView, nullptr);
    EXPECT_EQ(cpt.TopView->Kind, 2);
    EXPECT_EQ(cpt.TopView->Color, 0xFF0000);
    EXPECT_EQ(cpt.FileDate.size(), 10u);
    EXPECT_EQ(cpt.FileDate[4], '-');
}

} // namespace
