// The product's graph settings: the framework's view preferences plus four switches (legend, pile
// numbers and CPT names in the top view, user-defined material names in the CPT view). The
// switches are kept in the settings store under "Software\Quenlar\<product>Preferences" (the
// product name followed directly by "Preferences", beside the framework's
// "Software\Quenlar\<product>\Preferences") and in the project settings file, in the section of
// their drawing.
//
// Four objects live for the whole run (created by the program start-up):
//   PlanGraphSettings()           top view of the foundation plan, section "Plan"
//   LoadSettlementGraphSettings() load-settlement curve window, section "Load Settlement"
//   CPTProfileGraphSettings()     CPT view's material names, section "CPT Profile"
//   CPTViewGraphSettings()        the CPT view's own drawing; never stored; rulers and grid off
// and the layers page's TPLGeometry1DGraphSettings (LayersGraphSettings()).
#pragma once

#include <string>

#include "MKGeometrySettings.h"
#include "MKGraphSettings.h"

class TPLGraphSettings : public TKGraphSettings {
public:
    TPLGraphSettings() { SetDefaults(); }

    bool LegendOn = true;
    bool PileNumberingOn = true;
    bool CPTTitlesOn = true;
    bool UserDefinedMaterialNamesOn = true;

    void SetDefaults() override;
    TKGraphSettings& Assign(const TKGraphSettings& Source) override;
    // The framework's values, then the four switches from the product key (each true when
    // absent; a missing key leaves them as they are).
    void ReadFromRegistry(const std::string& SubKey) override;
    void WriteToRegistry(const std::string& SubKey) override;
    // The framework's keys of Section, then the four switches (a missing key keeps the value).
    void ReadFromIni(const std::string& Section, const TKIniFile& Ini) override;
    void WriteToIni(const std::string& Section, TKIniFile& Ini) override;

    // "Software\Quenlar\" + product name + "Preferences".
    static std::string ProductRegistryKey();
};

// The layers page's settings (the framework's profile-drawing settings, nothing added): the page
// draws no horizontal ruler, grid or origin.
class TPLGeometry1DGraphSettings : public TKGeometry1DGraphSettings {};

// The project settings file's sections of the three stored objects.
inline constexpr const char* kPlanSection = "Plan";
inline constexpr const char* kLoadSettlementSection = "Load Settlement";
inline constexpr const char* kCPTProfileSection = "CPT Profile";

void CreateProductGraphSettings();
void FreeProductGraphSettings();
bool HasProductGraphSettings();
TPLGraphSettings& PlanGraphSettings();
TPLGraphSettings& LoadSettlementGraphSettings();
TPLGraphSettings& CPTProfileGraphSettings();
TPLGraphSettings& CPTViewGraphSettings();
TPLGeometry1DGraphSettings& LayersGraphSettings();

// For every new or opened project: the three stored objects to their defaults, then the
// settings store.
void ResetProjectGraphSettings();
// The three stored objects from and to their sections of a project settings file.
void ReadProjectGraphSettings(const TKIniFile& Ini);
void WriteProjectGraphSettings(TKIniFile& Ini);
