// The product's program settings: the extra preference, its store value and its support line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKRegistry.h"
#include "MKVersionInfo.h"
#include "PLProgramSettings.h"

TEST(ProgramSettings, DefaultsAndSupportLine)
{
    TPLProgramSettings s;
    EXPECT_TRUE(s.AutomaticCopyOfInterpretation);
    EXPECT_TRUE(s.IsOutputLanguageEnabled(0));
    // Both settings are moved away from their defaults first; otherwise SetDefaults could do
    // nothing and the test would still pass.
    s.AutomaticCopyOfInterpretation = false;
    s.SetOutputLanguageEnabled(0, false);
    s.SetDefaults();
    EXPECT_TRUE(s.AutomaticCopyOfInterpretation);
    EXPECT_TRUE(s.IsOutputLanguageEnabled(0));
    std::vector<std::string> lines;
    s.WriteToStrings(lines, "  ");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "  Automatic Copy Of Interpretation On = 1");
}

TEST(ProgramSettings, StoredValueWinsAbsentValueKeeps)
{
    // Remembers whether the version information was there, so that the test frees it at the end
    // only if it created it itself.
    const bool hadVersion = HasVersionInfo();
    if (!hadVersion) CreateVersionInfo();
    {
        // This test ends with false in the store. Without removing that value, the next run would
        // read it back and the first expectation, that an absent value leaves the default true,
        // would fail.
        TKRegistry reg;
        if (reg.OpenKey(TKProgramSettings::PreferencesKey(), false)) {
            reg.DeleteValue("Automatic Copy Of Interpretation On");
            reg.CloseKey();
        }
    }
    TPLProgramSettings s;
    s.ReadFromRegistry(1920, 1080, 0, 0);
    EXPECT_TRUE(s.AutomaticCopyOfInterpretation);
    s.AutomaticCopyOfInterpretation = false;
    s.WriteToRegistry();
    TPLProgramSettings back;
    back.ReadFromRegistry(1920, 1080, 0, 0);
    EXPECT_FALSE(back.AutomaticCopyOfInterpretation);
    if (!hadVersion) FreeVersionInfo();
}

TEST(ProgramSettings, ReplacesTheFrameworkInstance)
{
    const bool had = HasProgramSettings();
    if (!had) CreateProgramSettings();
    InstallProductProgramSettings();
    // dynamic_cast looks at the real type of the global instance. After uninstalling there must
    // again be an instance, but no longer the product's type.
    EXPECT_NE(dynamic_cast<TPLProgramSettings*>(&ProgramSettings()), nullptr);
    UninstallProductProgramSettings();
    ASSERT_TRUE(HasProgramSettings());
    EXPECT_EQ(dynamic_cast<TPLProgramSettings*>(&ProgramSettings()), nullptr);
    if (!had) FreeProgramSettings();
}
