/*
 * Keeps the display preferences of geometry drawings and moves them between memory, the registry
 * and ini files. Each override first lets the base class treat its own values and then handles the
 * eight fields added here, under value names that both stores share. A new field therefore has to
 * be added to the defaults, the assignment and all four read and write methods. The process-wide
 * instance must be created before it is asked for.
 */
#include "MKGeometrySettings.h"

#include <memory>
#include <stdexcept>

#include "MKIniFile.h"
#include "MKRegistry.h"

namespace {

std::unique_ptr<TKGeometrySettings>& Instance()
{
    static std::unique_ptr<TKGeometrySettings> instance;
    return instance;
}

} // namespace

bool HasGeometrySettings()
{
    return Instance() != nullptr;
}

TKGeometrySettings& GeometrySettings()
{
    if (!Instance()) throw std::logic_error("The geometry settings are not created");
    return *Instance();
}

// A second call is no error: it replaces the instance by one with defaults, and references to the
// former object dangle.
void CreateGeometrySettings()
{
    Instance() = std::make_unique<TKGeometrySettings>();
}

void FreeGeometrySettings()
{
    Instance().reset();
}

TKGeometrySettings::TKGeometrySettings()
{
    // A virtual call in a constructor does not reach a derived class, so the qualified name states
    // what runs. A derived class has to apply its own defaults in its own constructor.
    TKGeometrySettings::SetDefaults();
}

void TKGeometrySettings::SetDefaults()
{
    TKGraphSettings::SetDefaults();
    PointsOn = true;
    PointNumbersOn = false;
    AutoScaleSetting = true;
    LegendOn = true;
    LayerLabelsOn = true;
    LayerColorsOn = true;
    LayerLabelsAs = 0;
    SettlementFactor = 1000;
}

TKGraphSettings& TKGeometrySettings::Assign(const TKGraphSettings& source)
{
    TKGraphSettings::Assign(source);
    // The pointer form of the cast gives null for other kinds of graph settings, where the
    // reference form would throw. The eight fields then keep their present values.
    if (const auto* s = dynamic_cast<const TKGeometrySettings*>(&source)) {
        PointsOn = s->PointsOn;
        PointNumbersOn = s->PointNumbersOn;
        AutoScaleSetting = s->AutoScaleSetting;
        LegendOn = s->LegendOn;
        LayerLabelsOn = s->LayerLabelsOn;
        LayerColorsOn = s->LayerColorsOn;
        LayerLabelsAs = s->LayerLabelsAs;
        SettlementFactor = s->SettlementFactor;
    }
    return *this;
}

void TKGeometrySettings::ReadFromRegistry(const std::string& subKey)
{
    TKGraphSettings::ReadFromRegistry(subKey);
    TKRegistry reg;
    // The base class has done its reading by now, so this return skips only the eight fields
    // below. Their current values serve as the fallbacks, which makes the result depend on what
    // the object held before.
    if (!reg.OpenKeyReadOnly(RegistryKey(subKey))) return;
    PointsOn = reg.ReadBoolDefault("Points on", PointsOn);
    PointNumbersOn = reg.ReadBoolDefault("Point numbers on", PointNumbersOn);
    AutoScaleSetting = reg.ReadBoolDefault("Auto scale setting", AutoScaleSetting);
    LegendOn = reg.ReadBoolDefault("Legend on", LegendOn);
    LayerLabelsOn = reg.ReadBoolDefault("Layerlabels on", LayerLabelsOn);
    LayerColorsOn = reg.ReadBoolDefault("Layercolors on", LayerColorsOn);
    LayerLabelsAs = reg.ReadIntegerDefault("Layerlabels as", LayerLabelsAs);
    SettlementFactor = reg.ReadIntegerDefault("Settlement factor", SettlementFactor);
}

void TKGeometrySettings::WriteToRegistry(const std::string& subKey)
{
    TKGraphSettings::WriteToRegistry(subKey);
    TKRegistry reg;
    // When the key cannot be opened the eight values are not written, and the caller is not told.
    if (!reg.OpenKey(RegistryKey(subKey), true)) return;
    reg.WriteBool("Points on", PointsOn);
    reg.WriteBool("Point numbers on", PointNumbersOn);
    reg.WriteBool("Auto scale setting", AutoScaleSetting);
    reg.WriteBool("Legend on", LegendOn);
    reg.WriteBool("Layerlabels on", LayerLabelsOn);
    reg.WriteBool("Layercolors on", LayerColorsOn);
    reg.WriteInteger("Layerlabels as", LayerLabelsAs);
    reg.WriteInteger("Settlement factor", SettlementFactor);
    reg.CloseKey();
}

void TKGeometrySettings::ReadFromIni(const std::string& s, const TKIniFile& ini)
{
    TKGraphSettings::ReadFromIni(s, ini);
    PointsOn = ini.ReadBool(s, "Points on", PointsOn);
    PointNumbersOn = ini.ReadBool(s, "Point numbers on", PointNumbersOn);
    AutoScaleSetting = ini.ReadBool(s, "Auto scale setting", AutoScaleSetting);
    LegendOn = ini.ReadBool(s, "Legend on", LegendOn);
    LayerLabelsOn = ini.ReadBool(s, "Layerlabels on", LayerLabelsOn);
    LayerColorsOn = ini.ReadBool(s, "Layercolors on", LayerColorsOn);
    LayerLabelsAs = ini.ReadInteger(s, "Layerlabels as", LayerLabelsAs);
    SettlementFactor = ini.ReadInteger(s, "Settlement factor", SettlementFactor);
}

void TKGeometrySettings::WriteToIni(const std::string& s, TKIniFile& ini)
{
    TKGraphSettings::WriteToIni(s, ini);
    ini.WriteBool(s, "Points on", PointsOn);
    ini.WriteBool(s, "Point numbers on", PointNumbersOn);
    ini.WriteBool(s, "Auto scale setting", AutoScaleSetting);
    ini.WriteBool(s, "Legend on", LegendOn);
    ini.WriteBool(s, "Layerlabels on", LayerLabelsOn);
    ini.WriteBool(s, "Layercolors on", LayerColorsOn);
    ini.WriteInteger(s, "Layerlabels as", LayerLabelsAs);
    ini.WriteInteger(s, "Settlement factor", SettlementFactor);
}

TKGeometry1DGraphSettings::TKGeometry1DGraphSettings()
{
    // The base constructor could only run the base defaults, so this call is what switches ruler,
    // grid and origin off in a new object.
    TKGeometry1DGraphSettings::SetDefaults();
}

void TKGeometry1DGraphSettings::SetDefaults()
{
    TKGeometrySettings::SetDefaults();
    // Has to come last, so that the base defaults cannot overwrite the three flags.
    ClearRulerGridOrigin();
}

void TKGeometry1DGraphSettings::ClearRulerGridOrigin()
{
    HorizontalRuler = false;
    Grid = false;
    Origin = false;
}
