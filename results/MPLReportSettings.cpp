/*
 * Adds one value, the CPT numbering switch, to the framework's report settings and carries it
 * through defaults, assignment, registry and ini file. The overrides call the base version first
 * and then handle their own value. InstallProductReportSettings has to run before
 * ProductReportSettings, which throws when the process-wide settings are absent or of another
 * class.
 */
#include "MPLReportSettings.h"

#include <memory>

#include "MKIniFile.h"
#include "MKRegistry.h"

namespace {
constexpr const char* kUseNumberingKey = "UseNumberingForCPTs";
}

TPLReportSettings::TPLReportSettings()
{
    TPLReportSettings::SetDefaults();
}

void TPLReportSettings::SetDefaults()
{
    TKReportSettings::SetDefaults();
    UseNumberingForCPTs = true;
}

void TPLReportSettings::Assign(const TKReportSettings& Source)
{
    TKReportSettings::Assign(Source);
    const auto* source = dynamic_cast<const TPLReportSettings*>(&Source);
    if (!source) throw EInvalidCast("Invalid class typecast");
    UseNumberingForCPTs = source->UseNumberingForCPTs;
}

bool TPLReportSettings::OpenRegistryKey(TKRegistry& Registry, const std::string& SubKey)
{
    const bool opened = TKReportSettings::OpenRegistryKey(Registry, SubKey);
    if (opened) {
        // A switch that cannot be read must not spoil a key that did open, so it falls back to
        // true and the result stays that of the base call.
        try {
            UseNumberingForCPTs = Registry.ReadBoolDefault(kUseNumberingKey, true);
        } catch (const std::exception&) {
            UseNumberingForCPTs = true;
        }
    }
    return opened;
}

bool TPLReportSettings::OpenRegistryKeyForWrite(TKRegistry& Registry, const std::string& SubKey)
{
    const bool opened = TKReportSettings::OpenRegistryKeyForWrite(Registry, SubKey);
    if (opened) Registry.WriteBool(kUseNumberingKey, UseNumberingForCPTs);
    return opened;
}

void TPLReportSettings::ReadFromIni(const std::string& Section, const TKIniFile& Ini)
{
    TKReportSettings::ReadFromIni(Section, Ini);
    UseNumberingForCPTs = Ini.ReadBool(Section, kUseNumberingKey, true);
}

void TPLReportSettings::WriteToIni(const std::string& Section, TKIniFile& Ini)
{
    TKReportSettings::WriteToIni(Section, Ini);
    Ini.WriteBool(Section, kUseNumberingKey, UseNumberingForCPTs);
}

void InstallProductReportSettings()
{
    // Settings already of this class stay in place with the values they hold; a new object would
    // start from the defaults.
    if (HasGlobalReportSettings() && dynamic_cast<TPLReportSettings*>(&GlobalReportSettings())) return;
    SetGlobalReportSettings(std::make_unique<TPLReportSettings>());
}

TPLReportSettings& ProductReportSettings()
{
    auto* settings = HasGlobalReportSettings() ? dynamic_cast<TPLReportSettings*>(&GlobalReportSettings()) : nullptr;
    if (!settings) throw Exception("The product report settings have not been installed");
    return *settings;
}
