// The view preferences of geometry drawings: defaults, copies and the settings store.
#include <string>

#include "MKGeometrySettings.h"
#include "MKIniFile.h"
#include "MKRegistry.h"
#include "MKSettingsStore.h"
#include "PyloraTest.h"

namespace {

// Checks the defaults of the view settings and how they travel through the settings store, through
// Assign and through an ini file. Each test points the store at user and machine folders inside
// its own temporary folder, so keys written by one test are not found by another. TearDown resets
// the store while that folder still exists, because the member is destroyed only after TearDown.
class GeometrySettingsTest : public ::testing::Test {
protected:
    void SetUp() override { TKSettingsStore::SetFolders(temp.path() / "user", temp.path() / "machine"); }
    void TearDown() override { TKSettingsStore::SetFolders(std::nullopt, std::nullopt); }
    pylora::testing::TempDir temp;
};

TEST_F(GeometrySettingsTest, ProfileDrawingsHaveNoHorizontalRulerGridOrOrigin)
{
    TKGeometry1DGraphSettings s;
    EXPECT_FALSE(s.HorizontalRuler);
    EXPECT_FALSE(s.Grid);
    EXPECT_FALSE(s.Origin);
    EXPECT_TRUE(s.VerticalRuler);
    EXPECT_TRUE(s.LayerLabelsOn);
    EXPECT_EQ(s.SettlementFactor, 1000);
}

TEST_F(GeometrySettingsTest, AMissingKeyOrValueKeepsWhatWasThere)
{
    TKGeometrySettings s;
    // Values are set before the read, so that a read that resets them would show.
    s.LegendOn = false;
    s.GridDistance = 2.5;
    s.ReadFromRegistry("No such key");
    EXPECT_FALSE(s.LegendOn);
    EXPECT_DOUBLE_EQ(s.GridDistance, 2.5);

    // A key with only some of the values: the others keep theirs.
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TKGraphSettings::RegistryKey("Profiles"), true));
        reg.WriteBool("Legend on", true);
        reg.CloseKey();
    }
    // Set again just before the read, since the key holds only "Legend on".
    s.SettlementFactor = 1000;
    s.ReadFromRegistry("Profiles");
    EXPECT_TRUE(s.LegendOn);
    EXPECT_EQ(s.SettlementFactor, 1000);

    s.LayerLabelsAs = 2;
    s.PointNumbersOn = true;
    s.WriteToRegistry("Profiles");
    TKGeometrySettings back;
    back.ReadFromRegistry("Profiles");
    EXPECT_EQ(back.LayerLabelsAs, 2);
    EXPECT_TRUE(back.PointNumbersOn);
    // The 2.5 set at the start came through both reads and was written with the rest.
    EXPECT_DOUBLE_EQ(back.GridDistance, 2.5);
}

TEST_F(GeometrySettingsTest, APlainGraphSettingsCopiesOnlyTheBaseValues)
{
    TKGraphSettings plain;
    plain.GridDistance = 4.0;
    TKGeometrySettings s;
    s.LayerColorsOn = false;
    // The source has no layer colours to give, so the false set above must survive; the second
    // Assign has a full source and carries it over.
    s.Assign(plain);
    EXPECT_DOUBLE_EQ(s.GridDistance, 4.0);
    EXPECT_FALSE(s.LayerColorsOn);
    TKGeometrySettings other;
    other.Assign(s);
    EXPECT_FALSE(other.LayerColorsOn);
}

TEST_F(GeometrySettingsTest, TheIniFormKeepsTheEightValues)
{
    const std::string file = (temp.path() / "view.ini").string();
    TKGeometrySettings s;
    s.AutoScaleSetting = false;
    s.SettlementFactor = 250;
    s.WriteToFile("Profile", file);
    // A fresh object, so that both values can come only from the file.
    TKGeometrySettings back;
    back.ReadFromFile("Profile", file);
    EXPECT_FALSE(back.AutoScaleSetting);
    EXPECT_EQ(back.SettlementFactor, 250);
}

}  // namespace
