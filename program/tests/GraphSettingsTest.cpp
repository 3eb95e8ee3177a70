// The product's graph settings: the four switches in the product key of the settings store and
// in the three sections of the project settings file, beside the framework's values.
#include <filesystem>

#include <gtest/gtest.h>

#include "MKIniFile.h"
#include "MKRegistry.h"
#include "MKSettingsStore.h"
#include "PLGraphSettings.h"
#include "PyloraTest.h"

namespace {

// Runs each test on a settings store inside a temporary folder, with the shared graph settings
// objects made anew, so that no switch set by one test reaches the next.
class ProductGraphSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is redirected before the settings objects exist, so whatever they read or
        // write lands in the temporary folder.
        TKSettingsStore::SetFolders(temp.path() / "user", temp.path() / "machine");
        CreateProductGraphSettings();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the objects go while the store still points into the temporary
        // folder, which itself lasts until the fixture is destroyed after TearDown.
        FreeProductGraphSettings();
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }
    pylora::testing::TempDir temp;
};

} // namespace

TEST_F(ProductGraphSettings, SwitchesLiveUnderTheProductKeyWithoutSeparator)
{
    EXPECT_EQ(TPLGraphSettings::ProductRegistryKey(), "Software\\Quenlar\\PyloraPreferences");

    TPLGraphSettings s;
    // Two switches are turned off first, so that finding them on afterwards can only be the work
    // of SetDefaults.
    s.PileNumberingOn = false;
    s.LegendOn = false;
    s.SetDefaults();
    EXPECT_TRUE(s.PileNumberingOn && s.LegendOn && s.CPTTitlesOn && s.UserDefinedMaterialNamesOn);

    // No product key: the switches keep what they are.
    s.CPTTitlesOn = false;
    s.LoadFromRegistry();
    EXPECT_FALSE(s.CPTTitlesOn);

    // CPTTitlesOn is still off from above, so the save writes two switches off and two on.
    s.UserDefinedMaterialNamesOn = false;
    s.Grid = false;
    s.SaveToRegistry();
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Quenlar\\PyloraPreferences"));
        EXPECT_FALSE(reg.ReadBool("CPTTitlesOn"));
        EXPECT_FALSE(reg.ReadBool("UserDefinedMaterialNamesOn"));
        EXPECT_TRUE(reg.ReadBool("PileNumberingOn"));
        EXPECT_TRUE(reg.ReadBool("LegendOn"));
        EXPECT_FALSE(reg.ValueExists("Grid")); // the framework's values stay in their own key
        reg.CloseKey();
        ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Quenlar\\Pylora\\Preferences"));
        EXPECT_FALSE(reg.ReadBool("Grid"));
        EXPECT_FALSE(reg.ValueExists("LegendOn"));
    }
    // A fresh object gets CPTTitlesOn from the product key and Grid from the framework's key, so
    // one load has to read both.
    TPLGraphSettings back;
    back.LoadFromRegistry();
    EXPECT_FALSE(back.CPTTitlesOn);
    EXPECT_FALSE(back.UserDefinedMaterialNamesOn);
    EXPECT_TRUE(back.LegendOn);
    EXPECT_FALSE(back.Grid);

    // A key that lacks a value reads that switch as on.
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Quenlar\\PyloraPreferences", false));
        reg.DeleteValue("CPTTitlesOn");
        reg.CloseKey();
    }
    // back still holds CPTTitlesOn as off from the load before, so the on found next comes from
    // the missing value and not from a leftover.
    back.LoadFromRegistry();
    EXPECT_TRUE(back.CPTTitlesOn);
}

TEST_F(ProductGraphSettings, ProjectSettingsSectionsKeepEachObjectApart)
{
    // Each of the three project objects gets a different value turned off; if two sections were
    // mixed up, the checks below would show it.
    PlanGraphSettings().PileNumberingOn = false;
    LoadSettlementGraphSettings().InfoBar = false;
    CPTProfileGraphSettings().UserDefinedMaterialNamesOn = false;
    CPTViewGraphSettings().LegendOn = false; // never stored
    const std::filesystem::path file = temp.path() / "Site.pls";
    {
        // The inner scope writes the file and ends the writer before a second object reads the
        // same path.
        TKIniFile ini(file);
        WriteProjectGraphSettings(ini);
        ini.UpdateFile();
    }
    const TKIniFile written(file);
    // The default "?" is neither "0" nor "1", so a key that was not written cannot pass as a
    // value.
    EXPECT_EQ(written.ReadString("Plan", "PileNumberingOn", "?"), "0");
    EXPECT_EQ(written.ReadString("Load Settlement", "InfoBar", "?"), "0");
    EXPECT_EQ(written.ReadString("CPT Profile", "UserDefinedMaterialNamesOn", "?"), "0");
    EXPECT_EQ(written.ReadString("Plan", "LegendOn", "?"), "1");
    EXPECT_FALSE(written.SectionExists("CPT View"));

    ResetProjectGraphSettings();
    EXPECT_TRUE(PlanGraphSettings().PileNumberingOn);
    EXPECT_FALSE(CPTViewGraphSettings().LegendOn); // not a project object
    ReadProjectGraphSettings(written);
    EXPECT_FALSE(PlanGraphSettings().PileNumberingOn);
    EXPECT_FALSE(LoadSettlementGraphSettings().InfoBar);
    EXPECT_FALSE(CPTProfileGraphSettings().UserDefinedMaterialNamesOn);
    EXPECT_TRUE(CPTProfileGraphSettings().PileNumberingOn);

    // A section that lacks a key keeps the current value.
    const TKIniFile partial = TKIniFile::FromText("[Plan]\r\nCPTTitlesOn=0\r\n");
    // LegendOn is turned off here and PileNumberingOn is off from the read above. Both staying off
    // shows that a missing key does not fall back to on, unlike the load from the registry key.
    PlanGraphSettings().LegendOn = false;
    PlanGraphSettings().ReadFromIni("Plan", partial);
    EXPECT_FALSE(PlanGraphSettings().CPTTitlesOn);
    EXPECT_FALSE(PlanGraphSettings().LegendOn);
    EXPECT_FALSE(PlanGraphSettings().PileNumberingOn);
}

TEST_F(ProductGraphSettings, TheCPTViewDrawsWithoutRulersAndGrid)
{
    EXPECT_FALSE(CPTViewGraphSettings().HorizontalRuler);
    EXPECT_FALSE(CPTViewGraphSettings().VerticalRuler);
    EXPECT_FALSE(CPTViewGraphSettings().Grid);
    EXPECT_TRUE(PlanGraphSettings().Grid);
    TPLGraphSettings copy;
    copy.Assign(CPTProfileGraphSettings());
    CPTProfileGraphSettings().CPTTitlesOn = false;
    // The second Assign has to overwrite what the first one took, so copy ends with the changed
    // switch.
    copy.Assign(CPTProfileGraphSettings());
    EXPECT_FALSE(copy.CPTTitlesOn);
}
