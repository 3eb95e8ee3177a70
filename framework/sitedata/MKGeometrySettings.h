// The view preferences of geometry drawings: the graph window's preferences and eight more for
// points, legend, layer labels and colours, kept in the settings store and in ini-style files
// under the same value names. TKGeometry1DGraphSettings, the one of profile drawings, has no
// horizontal ruler, no grid and no origin by default.
#pragma once

#include "MKGraphSettings.h"

class TKGeometrySettings : public TKGraphSettings {
public:
    TKGeometrySettings();

    bool PointsOn = true;
    bool PointNumbersOn = false;
    bool AutoScaleSetting = true;
    bool LegendOn = true;
    bool LayerLabelsOn = true;
    bool LayerColorsOn = true;
    int LayerLabelsAs = 0;
    int SettlementFactor = 1000;

    void SetDefaults() override;
    // The base values; the eight of this class too when Source is geometry settings.
    TKGraphSettings& Assign(const TKGraphSettings& source) override;
    // A key that cannot be opened leaves every value as it was; a missing value keeps its own.
    void ReadFromRegistry(const std::string& subKey) override;
    void WriteToRegistry(const std::string& subKey) override;
    void ReadFromIni(const std::string& section, const TKIniFile& ini) override;
    void WriteToIni(const std::string& section, TKIniFile& ini) override;
};

class TKGeometry1DGraphSettings : public TKGeometrySettings {
public:
    TKGeometry1DGraphSettings();
    void SetDefaults() override;
    // Horizontal ruler, grid and origin off (the vertical ruler stays).
    void ClearRulerGridOrigin();
};

// The process-wide geometry settings (with their defaults): created by the site-data start-up
// object in its fixed order and freed by it at exit. Nothing reads them but their owner.
bool HasGeometrySettings();
TKGeometrySettings& GeometrySettings();
void CreateGeometrySettings();
void FreeGeometrySettings();
