/*
 * Holds a graph window's view preferences and moves them between memory, the registry and ini
 * files. Reads pass the present value as the fallback, so sources can be read one after another,
 * the later one winning where it has a value. The file methods go through the virtual ini methods,
 * so an override of those also takes effect for files; the registry methods keep value lists of
 * their own. A new stored setting needs a line in SetDefaults, Assign and all four lists.
 */
#include "MKGraphSettings.h"

#include "MKIniFile.h"
#include "MKRegistry.h"
#include "MKVersionInfo.h"

TKGraphSettings::TKGraphSettings()
{
    // In a constructor this call reaches only this class's version, so a derived class that
    // overrides SetDefaults has to set its own defaults in its own constructor.
    SetDefaults();
}

void TKGraphSettings::SetDefaults()
{
    // The member initialisers in the header hold the same values; change both together.
    ZoomFactor = 0.5;
    GridDistance = 1.0;
    SelectionAccuracy = 2.0;
    LimitLeft = -100;
    LimitRight = 100;
    // LimitTop is the larger Y here, while the rectangles of MKGraphLimits.h take Top as the
    // smaller, so the edges do not correspond by name.
    LimitBottom = -20;
    LimitTop = 20;
    HorizontalRuler = VerticalRuler = true;
    Grid = true;
    Snap = false;
    InfoBar = true;
    Cursor = false;
    Origin = true;
    Deform = true;
}

TKGraphSettings& TKGraphSettings::Assign(const TKGraphSettings& s)
{
    // The zoom factor is copied here although it is left out of both stores.
    ZoomFactor = s.ZoomFactor;
    GridDistance = s.GridDistance;
    SelectionAccuracy = s.SelectionAccuracy;
    LimitLeft = s.LimitLeft;
    LimitRight = s.LimitRight;
    LimitBottom = s.LimitBottom;
    LimitTop = s.LimitTop;
    HorizontalRuler = s.HorizontalRuler;
    VerticalRuler = s.VerticalRuler;
    Grid = s.Grid;
    Snap = s.Snap;
    InfoBar = s.InfoBar;
    Cursor = s.Cursor;
    Origin = s.Origin;
    Deform = s.Deform;
    return *this;
}

std::string TKGraphSettings::RegistryKey(const std::string& subKey)
{
    const std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
    std::string key = "Software\\Quenlar\\" + product + "\\Preferences";
    // An empty sub-key adds no trailing backslash; "Plan" gives a key ending in \Preferences\Plan.
    if (!subKey.empty())
        key += "\\" + subKey;
    return key;
}

void TKGraphSettings::ReadFromRegistry(const std::string& subKey)
{
    TKRegistry reg;
    if (!reg.OpenKeyReadOnly(RegistryKey(subKey)))
        return;
    GridDistance = reg.ReadFloatDefault("Grid Distance", GridDistance);
    SelectionAccuracy = reg.ReadFloatDefault("Selection accuracy", SelectionAccuracy);
    LimitLeft = reg.ReadFloatDefault("Limit Left", LimitLeft);
    LimitRight = reg.ReadFloatDefault("Limit Right", LimitRight);
    LimitBottom = reg.ReadFloatDefault("Limit Bottom", LimitBottom);
    LimitTop = reg.ReadFloatDefault("Limit Top", LimitTop);
    SetRulers(reg.ReadBoolDefault("Rulers", GetRulers()));
    Grid = reg.ReadBoolDefault("Grid", Grid);
    Snap = reg.ReadBoolDefault("Snap", Snap);
    InfoBar = reg.ReadBoolDefault("InfoBar", InfoBar);
    Cursor = reg.ReadBoolDefault("Cursor", Cursor);
    Origin = reg.ReadBoolDefault("Origin", Origin);
    Deform = reg.ReadBoolDefault("Deform", Deform);
}

void TKGraphSettings::WriteToRegistry(const std::string& subKey)
{
    TKRegistry reg;
    // A key that cannot be opened ends the save silently: nothing is written and the caller is not
    // told.
    if (!reg.OpenKey(RegistryKey(subKey), true))
        return;
    reg.WriteFloat("Grid Distance", GridDistance);
    reg.WriteFloat("Selection accuracy", SelectionAccuracy);
    reg.WriteFloat("Limit Left", LimitLeft);
    reg.WriteFloat("Limit Right", LimitRight);
    reg.WriteFloat("Limit Bottom", LimitBottom);
    reg.WriteFloat("Limit Top", LimitTop);
    // One flag stands for both rulers: with the horizontal ruler on and the vertical one off it is
    // stored as false, and reading it back switches both off.
    reg.WriteBool("Rulers", GetRulers());
    reg.WriteBool("Grid", Grid);
    reg.WriteBool("Snap", Snap);
    reg.WriteBool("InfoBar", InfoBar);
    reg.WriteBool("Cursor", Cursor);
    reg.WriteBool("Origin", Origin);
    reg.WriteBool("Deform", Deform);
    reg.CloseKey();
}

void TKGraphSettings::ReadFromFile(const std::string& section, const std::string& fileName)
{
    const TKIniFile ini(fileName);
    ReadFromIni(section, ini);
}

void TKGraphSettings::WriteToFile(const std::string& section, const std::string& fileName)
{
    TKIniFile ini(fileName);
    WriteToIni(section, ini);
    // Has to come after WriteToIni, which sets the values but leaves UpdateFile to its caller.
    ini.UpdateFile();
}

void TKGraphSettings::ReadFromIni(const std::string& s, const TKIniFile& ini)
{
    GridDistance = ini.ReadFloat(s, "Grid Distance", GridDistance);
    SelectionAccuracy = ini.ReadFloat(s, "Selection accuracy", SelectionAccuracy);
    LimitLeft = ini.ReadFloat(s, "Limit Left", LimitLeft);
    LimitRight = ini.ReadFloat(s, "Limit Right", LimitRight);
    LimitBottom = ini.ReadFloat(s, "Limit Bottom", LimitBottom);
    LimitTop = ini.ReadFloat(s, "Limit Top", LimitTop);
    SetRulers(ini.ReadBool(s, "Rulers", GetRulers()));
    Grid = ini.ReadBool(s, "Grid", Grid);
    Snap = ini.ReadBool(s, "Snap", Snap);
    InfoBar = ini.ReadBool(s, "InfoBar", InfoBar);
    Cursor = ini.ReadBool(s, "Cursor", Cursor);
    Origin = ini.ReadBool(s, "Origin", Origin);
    Deform = ini.ReadBool(s, "Deform", Deform);
}

void TKGraphSettings::WriteToIni(const std::string& s, TKIniFile& ini)
{
    ini.WriteFloat(s, "Grid Distance", GridDistance);
    ini.WriteFloat(s, "Selection accuracy", SelectionAccuracy);
    ini.WriteFloat(s, "Limit Left", LimitLeft);
    ini.WriteFloat(s, "Limit Right", LimitRight);
    ini.WriteFloat(s, "Limit Bottom", LimitBottom);
    ini.WriteFloat(s, "Limit Top", LimitTop);
    ini.WriteBool(s, "Rulers", GetRulers());
    ini.WriteBool(s, "Grid", Grid);
    ini.WriteBool(s, "Snap", Snap);
    ini.WriteBool(s, "InfoBar", InfoBar);
    ini.WriteBool(s, "Cursor", Cursor);
    ini.WriteBool(s, "Origin", Origin);
    ini.WriteBool(s, "Deform", Deform);
}
