/*
 * Checks that graph settings survive a round trip through the registry and through an INI file.
 * The fixture points the settings store at a temporary folder before each test and restores the
 * defaults afterwards. Each test writes one object, inspects the raw stored values, then loads a
 * fresh object, so that only stored data can make the comparison succeed.
 */
#include <cstring>
#include <string>

#include "MKGraphSettings.h"
#include "MKIniFile.h"
#include "MKNumbers.h"
#include "MKRegistry.h"
#include "MKSettingsStore.h"
#include "PyloraTest.h"

namespace {

class GraphSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { TKSettingsStore::SetFolders(temp.path() / "user", temp.path() / "machine"); }
    // The folders are set on the class, not on an object, so without this reset later tests would
    // keep using this fixture's folder.
    void TearDown() override { TKSettingsStore::SetFolders(std::nullopt, std::nullopt); }
    pylora::testing::TempDir temp;
};

TEST_F(GraphSettingsTest, RegistryRoundTripIsBitExactAndRulersAreOneValue)
{
    TKGraphSettings missing;
    missing.ZoomFactor = 0.25;
    missing.LoadFromRegistry();  // no key: the values stay
    EXPECT_EQ(missing.ZoomFactor, 0.25);
    EXPECT_EQ(missing.LimitLeft, -100);

    TKGraphSettings s;
    // The sum is 0.30000000000000004, so storing it as a rounded decimal would fail the byte
    // comparison below.
    s.GridDistance = 0.1 + 0.2;  // not a short decimal
    s.LimitTop = 1.0 / 3.0;
    // Switching off one ruler is enough to make the shared "Rulers" value 0.
    s.VerticalRuler = false;
    s.Snap = true;
    s.WriteToRegistry("Top view");
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(TKGraphSettings::RegistryKey("Top view")));
    EXPECT_EQ(reg.ReadInteger("Rulers"), 0);
    EXPECT_EQ(reg.GetDataType("Limit Top"), TKRegDataType::rdBinary);
    reg.CloseKey();

    TKGraphSettings back;
    back.ReadFromRegistry("Top view");
    EXPECT_EQ(std::memcmp(&back.GridDistance, &s.GridDistance, sizeof(double)), 0);
    EXPECT_EQ(back.LimitTop, s.LimitTop);
    EXPECT_FALSE(back.HorizontalRuler);  // "Rulers" 0 switches both off
    EXPECT_FALSE(back.VerticalRuler);
    EXPECT_TRUE(back.Snap);
    EXPECT_EQ(back.ZoomFactor, 0.5);  // not stored
}

TEST_F(GraphSettingsTest, IniUsesThePointUnderACommaSetting)
{
    // With a comma as the active separator, a writer that followed it would store "-12,75" and
    // fail the check on the raw text.
    TDecimalSeparatorScope comma(',');
    TKGraphSettings s;
    s.SelectionAccuracy = 2.5;
    s.LimitBottom = -12.75;
    const std::string file = (temp.path() / "project.pls").string();
    s.WriteToFile("Graph", file);
    const TKIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Graph", "Limit Bottom", ""), "-12.75");
    EXPECT_EQ(ini.ReadString("Graph", "Rulers", ""), "1");
    TKGraphSettings back;
    back.ReadFromFile("Graph", file);
    EXPECT_EQ(back.SelectionAccuracy, 2.5);
    EXPECT_EQ(back.LimitBottom, -12.75);
    TKGraphSettings copy;
    copy.Assign(back);
    EXPECT_EQ(copy.LimitBottom, -12.75);
}

}  // namespace
