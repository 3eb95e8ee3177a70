// The view preferences of a graph window: zoom factor, grid, rulers, snap, info bar, cursor, origin
// marker, free aspect ratio, default limits and selection tolerance, kept in the settings store under
// "Software\Quenlar\<product>\Preferences[\SubKey]" (floats as eight-byte binaries, bit-exact) and in
// ini-style files (numbers always with "."). ZoomFactor is not stored.
#pragma once

#include <string>

class TKIniFile;

class TKGraphSettings {
public:
    TKGraphSettings();
    virtual ~TKGraphSettings() = default;

    double ZoomFactor = 0.5;
    double GridDistance = 1.0;
    double SelectionAccuracy = 2.0;
    double LimitLeft = -100, LimitRight = 100, LimitBottom = -20, LimitTop = 20;
    bool HorizontalRuler = true, VerticalRuler = true;
    bool Grid = true, Snap = false, InfoBar = true, Cursor = false, Origin = true, Deform = true;

    // True only when both rulers are on; setting it switches both.
    bool GetRulers() const { return HorizontalRuler && VerticalRuler; }
    void SetRulers(bool value) { HorizontalRuler = VerticalRuler = value; }

    virtual void SetDefaults();
    virtual TKGraphSettings& Assign(const TKGraphSettings& source);
    virtual void Reset() { SetDefaults(); }
    void LoadFromRegistry() { ReadFromRegistry(""); }
    // A missing key or value keeps the current values.
    virtual void ReadFromRegistry(const std::string& subKey);
    void SaveToRegistry() { WriteToRegistry(""); }
    virtual void WriteToRegistry(const std::string& subKey);
    virtual void ReadFromFile(const std::string& section, const std::string& fileName);
    virtual void WriteToFile(const std::string& section, const std::string& fileName);
    virtual void ReadFromIni(const std::string& section, const TKIniFile& ini);
    virtual void WriteToIni(const std::string& section, TKIniFile& ini);

    // The settings store key of a sub-key.
    static std::string RegistryKey(const std::string& subKey);
};
