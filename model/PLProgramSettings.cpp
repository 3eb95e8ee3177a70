/*
 * Extends the framework's program settings with one Boolean preference, kept in the registry under
 * the same preferences key. Each override runs the inherited step first and then handles its own
 * value, so defaults, reading, writing and listing stay in step. The install and uninstall
 * functions swap the global settings instance.
 */
#include "PLProgramSettings.h"

#include <memory>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKRegistry.h"

namespace {
const char* const kAutomaticCopyValue = "Automatic Copy Of Interpretation On";
}

// During base construction a virtual call reaches only the base version, so the product's defaults
// must be set here.
TPLProgramSettings::TPLProgramSettings()
{
    // The base constructor applied its own defaults; add the product's.
    AutomaticCopyOfInterpretation = true;
    SetOutputLanguageEnabled(lnDutch, true);
}

void TPLProgramSettings::SetDefaults()
{
    TKProgramSettings::SetDefaults();
    AutomaticCopyOfInterpretation = true;
    SetOutputLanguageEnabled(0, true);
}

void TPLProgramSettings::ReadFromRegistry(int Right, int Bottom, int Left, int Top)
{
    TKProgramSettings::ReadFromRegistry(Right, Bottom, Left, Top);
    TKRegistry reg;
    // A settings file that cannot be read was noted by the framework's reading already.
    bool open = false;
    // When opening raises a registry exception, open stays false and the current preference is
    // kept.
    try {
        open = reg.OpenKey(PreferencesKey(), false);
    } catch (const ERegistryException&) {
    }
    if (open) {
        AutomaticCopyOfInterpretation = ReadBoolPreference(reg, kAutomaticCopyValue, AutomaticCopyOfInterpretation);
        reg.CloseKey();
    }
}

void TPLProgramSettings::WriteToRegistry()
{
    TKProgramSettings::WriteToRegistry();
    TKRegistry reg;
    if (reg.OpenKey(PreferencesKey(), true)) {
        reg.WriteBool(kAutomaticCopyValue, AutomaticCopyOfInterpretation);
        reg.CloseKey();
    }
}

void TPLProgramSettings::WriteToStrings(std::vector<std::string>& Strings, const std::string& Prefix) const
{
    TKProgramSettings::WriteToStrings(Strings, Prefix);
    // The flag is passed as 1 or 0 to suit %d.
    Strings.push_back(Prefix +
                      FormatPoint("%s = %d", {kAutomaticCopyValue, AutomaticCopyOfInterpretation ? 1 : 0}));
}

void InstallProductProgramSettings()
{
    auto settings = std::make_unique<TPLProgramSettings>();
    settings->SetDefaults();
    ReplaceProgramSettings(std::move(settings)); // the framework's instance is freed here
}

void UninstallProductProgramSettings()
{
    // Without an instance nothing is created, so a call after the settings are gone has no effect.
    if (HasProgramSettings()) ReplaceProgramSettings(std::make_unique<TKProgramSettings>());
}
