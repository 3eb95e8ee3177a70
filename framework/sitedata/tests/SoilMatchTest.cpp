// A soil matched with a cell of the table of characteristic soil values: the values taken over
// and the values derived from them.
#include <cmath>
#include <filesystem>

#include "ClassificationTestSupport.h"
#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSoil.h"
#include "MKSoilMatch.h"

namespace {

using classification_test::WriteTableFile;
using TTable = TKNEN9997TableCharacValuesSoilProperties;

// Checks how ApplyTableMatch fills a soil from the table cell that a description names. Values are
// taken from the second column, and porosity, void ratio and the compression ratios are derived
// from them. A description that cannot be parsed throws and leaves the checked phi as it was. The
// last test follows the step before it, in which the search by cohesion and phi supplies such
// descriptions.
class SoilMatchTest : public classification_test::Fixture {};

TEST_F(SoilMatchTest, TakesTheSecondColumnAndDerivesPorosityAndRatios)
{
    pylora::testing::TempDir dir;
    const std::string file = WriteTableFile(dir.path() / "NEN6740Table1.dat",
                                            {"Clay Clean Stiff GamDry 14 15", "Clay Clean Stiff GamWet 18 19",
                                             "Clay Clean Stiff Cc 0.1 0.2", "Clay Clean Stiff Csw 0.05 0.04",
                                             "Clay Clean Stiff E 2 3", "Clay Clean Stiff Phi 17.5 20",
                                             "Clay Clean Stiff Cohesion 5 7"});
    const TTable table(file);
    ASSERT_TRUE(table.TableRead);
    TKSoil soil;
    soil.SetName("Mine");
    // Name and colour are not in the table, so they must survive the match.
    soil.SoilColor = 0x123456;
    ApplyTableMatch(soil, table, "Clay, clean, stiff");
    EXPECT_DOUBLE_EQ(soil.SoilGamDry, 15.0);
    EXPECT_DOUBLE_EQ(soil.SoilGamWet, 19.0);
    EXPECT_DOUBLE_EQ(soil.SoilPhi, 20.0);
    EXPECT_DOUBLE_EQ(soil.SoilCohesion, 7.0);
    // The table's 3 is stored in the soil as 3000, a factor of 1000.
    EXPECT_DOUBLE_EQ(soil.SoilEModSoil, 3000.0);
    EXPECT_EQ(soil.SoilSoilType, TTable::MainTypeToSoilType(3));
    // Porosity is the wet minus the dry weight over 9.81: (19 - 15) / 9.81 = 0.408, which gives a
    // void ratio of 0.688.
    const double n = 4.0 / 9.81, e0 = n / (1.0 - n);
    EXPECT_NEAR(soil.SoilPorosity, n, 1e-12);
    EXPECT_NEAR(soil.SoilInitialVoidRatio, e0, 1e-12);
    // Uses Csw, not Cc: 2.3026 * 1.688 / 0.04 is about 97.2.
    EXPECT_NEAR(soil.SoilCp, std::log(10.0) * (1.0 + e0) / 0.04, 1e-9);
    // The file gives no Cs, and the soil gets 0, not the table's -1.
    EXPECT_DOUBLE_EQ(soil.SoilCs, 0.0);
    EXPECT_NEAR(soil.SoilRRatio, 0.04 / (1.0 + e0), 1e-12);
    EXPECT_NEAR(soil.SoilCRatio, 0.2 / (1.0 + e0), 1e-12);
    EXPECT_EQ(soil.SoilColor, 0x123456);
    EXPECT_EQ(soil.GetName(), "Mine");
}

TEST_F(SoilMatchTest, AnUnknownDescriptionChangesNothing)
{
    const TTable table(classification_test::ShippedTable());
    TKSoil soil;
    soil.SoilPhi = 12.0;
    EXPECT_THROW(ApplyTableMatch(soil, table, "Chalk, clean, stiff"), ETable1Error);
    EXPECT_DOUBLE_EQ(soil.SoilPhi, 12.0);
}

TEST_F(SoilMatchTest, TheNearestCohesionComesFirst)
{
    const TTable table(classification_test::ShippedTable());
    ASSERT_TRUE(table.TableRead);
    const auto matches = table.FindCohesionPhiMatches(1, 0.0, 30.0);
    ASSERT_FALSE(matches.empty());
    int main = 0, sub = 0, consistency = 0;
    TTable::ParseSoilDescription(matches.front(), main, sub, consistency);
    // Read from column 1, the same column that was searched.
    EXPECT_DOUBLE_EQ(table.GetValue(main, sub, consistency, 1, TTable::tpCohesion), 0.0);
}

}  // namespace
