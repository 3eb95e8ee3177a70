// Standard soils from the table of characteristic values.
#include <cmath>

#include "ClassificationTestSupport.h"
#include "MKLanguage.h"
#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilParameters.h"
#include "MKUtils.h"

using namespace classification_test;
using TTable = TKNEN9997TableCharacValuesSoilProperties;

namespace {

constexpr double kWeightTolerance = 1e-9;
constexpr double kRatioTolerance = 1e-9;

class StandardSoils : public Fixture {};

TEST_F(StandardSoils, NewSoilGetsTheCellValuesColourAndDerivedValues)
{
    // Each line gives three name parts, a parameter and two values, one for each column of the
    // table. AddStandardSoils with true takes the first, so the dry weight becomes 18 and not 19.
    const std::string file = WriteTableFile(Temp("s.dat"), {
                                                               "Sand Clean Moderate GamDry 18 19",
                                                               "Sand Clean Moderate GamWet 20 21",
                                                               "Sand Clean Moderate Cc 0.0038 0.0038",
                                                               "Sand Clean Moderate Csw 0.0013 0.0013",
                                                               "Sand Clean Moderate Ca 0 0",
                                                               "Sand Clean Moderate E 45 50",
                                                               "Sand Clean Moderate Phi 30 33",
                                                               "Sand Clean Moderate BeddingCon 4.25 4.25",
                                                               "Peat NotPreloaded Weak qc 0.1 0.1",
                                                           });
    const TTable table(file);
    ASSERT_TRUE(table.TableRead);
    TKSoilList soils;
    table.AddStandardSoils(soils, true);
    ASSERT_EQ(soils.Count(), 2); // a cell that defines only qc still counts
    const TKSoil* sand = soils.FindSoil("Sand, clean, moderate");
    ASSERT_NE(sand, nullptr);
    EXPECT_NE(soils.FindSoil("Peat, not pl, weak"), nullptr);
    EXPECT_EQ(sand->SoilSoilType, 1);
    EXPECT_EQ(static_cast<TColor>(sand->SoilColor), RGBColor(239, 225, 30));
    EXPECT_NEAR(sand->SoilGamDry, 18.0, kWeightTolerance);
    // The table value is multiplied by 1000: 45 becomes 45000.
    EXPECT_NEAR(sand->SoilEModSoil, 45000.0, kWeightTolerance);
    // No cell gives delta. The 20 is two thirds of the first-column Phi of 30.
    EXPECT_NEAR(sand->SoilDelta, 20.0, kWeightTolerance);
    // Porosity 2 / 9.81 = 0.2038736, void ratio 0.2560819.
    EXPECT_NEAR(sand->SoilPorosity, 0.2038735983690112, kRatioTolerance);
    // The void ratio is n / (1 - n), here 0.2038736 / 0.7961264. The porosity's 2 is the wet
    // weight less the dry one, 20 - 18.
    EXPECT_NEAR(sand->SoilInitialVoidRatio, 0.2560819462227913, kRatioTolerance);
    // Csw and the void ratio determine this value: ln(10) * 1.2560819 / 0.0013 = 2224.80.
    EXPECT_NEAR(sand->SoilCp, 2224.796588424268, 1e-6);
    // Both ratios divide a table value by 1 + void ratio: 0.0013 / 1.2560819 for this one and
    // 0.0038 / 1.2560819 for the next.
    EXPECT_NEAR(sand->SoilRRatio, 0.0010349643221202855, kRatioTolerance);
    EXPECT_NEAR(sand->SoilCRatio, 0.0030252803261977576, kRatioTolerance);
    // No cell supplies Cs, so the soil keeps the registered default.
    EXPECT_NEAR(sand->SoilCs, SoilParameters().GetDefaultFloat("SoilCs"), kRatioTolerance);
    // BeddingCon 4.25 times 1000 gives the first value; the second is half of it and the third a
    // quarter, 1062.5 before rounding.
    EXPECT_EQ(sand->SoilCurKb1, 4250.0);
    EXPECT_EQ(sand->SoilCurKb2, 2125.0);
    EXPECT_EQ(sand->SoilCurKb3, 1062.0); // 1062.5 rounded to even
    EXPECT_EQ(sand->SoilCurKo1, 4250.0);
    EXPECT_EQ(sand->SoilCurKo2, 2125.0);
    EXPECT_EQ(sand->SoilCurKo3, 1062.0);
}

TEST_F(StandardSoils, SecondCallAddsNothingAndOnlyRewritesTableValues)
{
    const std::string file = ShippedTable();
    TKSoilList soils;
    auto own = std::make_unique<TKSoil>();
    own->SetName("My clay");
    soils.AddSoil(own);
    // Passing false selects the second column of the table.
    TKSoilNenTableHelper::AddTableSoilsFromFile(soils, file, false);
    const int count = soils.Count();
    EXPECT_EQ(count, 1 + 26 + 1); // own soil, 26 standard soils, "Undetermined"
    // "Undetermined" goes to the end, then the standard soils are appended after it.
    EXPECT_EQ(soils.GetSoil(1).GetName(), TKSoilList::UndeterminedSoilName());
    EXPECT_NE(soils.GetSoil(count - 1).GetName(), TKSoilList::UndeterminedSoilName());

    // The lookup ignores case: the soil is stored as "Sand, clean, stiff".
    TKSoil* stiff = soils.FindSoil("SAND, CLEAN, STIFF");
    ASSERT_NE(stiff, nullptr);
    EXPECT_NEAR(stiff->SoilGamDry, 20.0, kWeightTolerance); // second column
    stiff->SoilDelta = 1.0;                                 // not a table value
    stiff->SoilColor = 7;

    // Switching to the first column (tension piles, shallow foundations).
    TKSoilNenTableHelper::AddTableSoilsFromFile(soils, file, true);
    // All 26 standard soils are found by name, so none is appended. "Undetermined" has moved from
    // index 1 to the end, and the soils that stood behind it have each moved up one place.
    EXPECT_EQ(soils.Count(), count);
    // Moved behind the soils that were there before it, ahead of nothing new.
    EXPECT_EQ(soils.GetSoil(count - 1).GetName(), TKSoilList::UndeterminedSoilName());
    stiff = soils.FindSoil("Sand, clean, stiff");
    EXPECT_NEAR(stiff->SoilGamDry, 19.0, kWeightTolerance);
    EXPECT_NEAR(stiff->SoilPhi, 35.0, kWeightTolerance);
    // Delta is derived only when a soil is created, and the colour is likewise set only then. A
    // later call therefore keeps what the user changed and rewrites just the values that come from
    // cells.
    EXPECT_EQ(stiff->SoilDelta, 1.0);
    EXPECT_EQ(stiff->SoilColor, 7);
}

TEST_F(StandardSoils, UserSoilWithAStandardNameIsTreatedAsStandard)
{
    TKSoilList soils;
    auto own = std::make_unique<TKSoil>();
    // Differs from the standard name only in case, which is enough for a match. The wet weight of
    // 99 is then replaced by the table's 14, while the user's spelling and position stay as they
    // were.
    own->SetName("clay, clean, weak");
    own->SoilGamWet = 99.0;
    soils.AddSoil(own);
    TKSoilNenTableHelper::AddTableSoilsFromFile(soils, ShippedTable(), true);
    EXPECT_NEAR(soils.FindSoil("Clay, clean, weak")->SoilGamWet, 14.0, kWeightTolerance);
    EXPECT_EQ(soils.GetSoil(0).GetName(), "clay, clean, weak");
}

TEST_F(StandardSoils, MalformedTableFailsAfterTheUndeterminedSoil)
{
    // The decimal comma in "3,2" makes the line unreadable.
    const std::string file = WriteTableFile(Temp("bad.dat"), {"Sand Clean Moderate Phi 30 3,2"});
    TKSoilList soils;
    EXPECT_THROW(TKSoilNenTableHelper::AddTableSoilsFromFile(soils, file, true), ETable1Error);
    // "Undetermined" is added before the table is read, so the exception leaves a list of one soil
    // and not an empty one. A caller that catches the error has to expect this change.
    ASSERT_EQ(soils.Count(), 1);
    EXPECT_EQ(soils.GetSoil(0).GetName(), TKSoilList::UndeterminedSoilName());
}

TEST_F(StandardSoils, StandardSoilNamesStartWithUndeterminedInTheInterfaceLanguage)
{
    const int saved = GetInterfaceLanguage();
    SetInterfaceLanguageCell(lnDutch);
    std::vector<std::string> names{"old"};
    TKSoilNenTableHelper::GetStandardSoilNames(names, ShippedTable());
    // The language is shared by the whole process. It is put back before the checks because a
    // failing ASSERT leaves the test at once and would otherwise leave Dutch set for later tests.
    SetInterfaceLanguageCell(saved);
    // The earlier entry "old" is gone, so the names replace the list: "Undetermined" and 26
    // standard soils.
    ASSERT_EQ(names.size(), 27u);
    EXPECT_EQ(names[0], "Onbepaald");
    EXPECT_EQ(names[1], "Gravel, sl sil, loose");
    EXPECT_TRUE(TKSoilNenTableHelper::ContainsName(names, "PEAT, MOD PL, MODERATE"));
    // Names are compared whole and without regard to case; a mere beginning of a name does not
    // match.
    EXPECT_FALSE(TKSoilNenTableHelper::ContainsName(names, "Peat, mod pl"));
}

} // namespace
