/*
 * Keeps the product's five settings objects in one block that is created and freed as a whole, and
 * moves the four product switches between memory, the settings store and the project file. One
 * table ties each switch's key to its member, and the loops that read, write and copy the switches
 * follow it. CreateProductGraphSettings must run before the accessors. For a project,
 * ResetProjectGraphSettings goes first and ReadProjectGraphSettings lays the file's values over
 * it, because a switch absent from the file keeps the value in memory.
 */
#include "PLGraphSettings.h"

#include <memory>

#include "MKException.h"
#include "MKIniFile.h"
#include "MKRegistry.h"
#include "MKVersionInfo.h"

namespace {

// Pairs a key with a pointer to member, so that one loop serves whichever settings object it runs
// on. A new switch needs an entry in kSwitches and also its start value in SetDefaults, which does
// not use the table.
struct TSwitch {
    const char* Key;
    bool TPLGraphSettings::*Field;
};

// The order in which the switches are read and written.
const TSwitch kSwitches[] = {
    {"PileNumberingOn", &TPLGraphSettings::PileNumberingOn},
    {"CPTTitlesOn", &TPLGraphSettings::CPTTitlesOn},
    {"UserDefinedMaterialNamesOn", &TPLGraphSettings::UserDefinedMaterialNamesOn},
    {"LegendOn", &TPLGraphSettings::LegendOn},
};

struct TObjects {
    TPLGraphSettings Plan, LoadSettlement, CPTProfile, CPTView;
    TPLGeometry1DGraphSettings Layers;
};

std::unique_ptr<TObjects> gObjects;

// A reference obtained here lasts until the block is replaced or freed, so it must not be kept
// across CreateProductGraphSettings or FreeProductGraphSettings.
TObjects& Objects()
{
    if (!gObjects)
        throw Exception("The graph settings are not created");
    return *gObjects;
}

} // namespace

void TPLGraphSettings::SetDefaults()
{
    TKGraphSettings::SetDefaults();
    LegendOn = PileNumberingOn = CPTTitlesOn = UserDefinedMaterialNamesOn = true;
}

TKGraphSettings& TPLGraphSettings::Assign(const TKGraphSettings& Source)
{
    TKGraphSettings::Assign(Source);
    // A source of another settings class has no switches to give: only the framework's part is
    // copied and the switches here stay as they are.
    if (const auto* s = dynamic_cast<const TPLGraphSettings*>(&Source))
        for (const TSwitch& sw : kSwitches)
            this->*sw.Field = s->*sw.Field;
    return *this;
}

std::string TPLGraphSettings::ProductRegistryKey()
{
    const std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
    return "Software\\Quenlar\\" + product + "Preferences";
}

void TPLGraphSettings::ReadFromRegistry(const std::string& SubKey)
{
    TKGraphSettings::ReadFromRegistry(SubKey);
    TKRegistry reg;
    if (!reg.OpenKeyReadOnly(ProductRegistryKey()))
        return;
    // SubKey plays no part here: the switches lie under one product key, so objects that read them
    // get the same values, and the object written last decides what those are.
    for (const TSwitch& sw : kSwitches)
        this->*sw.Field = reg.ReadBoolDefault(sw.Key, true);
    reg.CloseKey();
}

void TPLGraphSettings::WriteToRegistry(const std::string& SubKey)
{
    TKGraphSettings::WriteToRegistry(SubKey);
    TKRegistry reg;
    if (!reg.OpenKey(ProductRegistryKey(), true))
        return;
    for (const TSwitch& sw : kSwitches)
        reg.WriteBool(sw.Key, this->*sw.Field);
    reg.CloseKey();
}

void TPLGraphSettings::ReadFromIni(const std::string& Section, const TKIniFile& Ini)
{
    TKGraphSettings::ReadFromIni(Section, Ini);
    for (const TSwitch& sw : kSwitches)
        this->*sw.Field = Ini.ReadBool(Section, sw.Key, this->*sw.Field);
}

void TPLGraphSettings::WriteToIni(const std::string& Section, TKIniFile& Ini)
{
    TKGraphSettings::WriteToIni(Section, Ini);
    for (const TSwitch& sw : kSwitches)
        Ini.WriteBool(Section, sw.Key, this->*sw.Field);
}

void CreateProductGraphSettings()
{
    gObjects = std::make_unique<TObjects>();
    gObjects->CPTView.SetRulers(false);
    gObjects->CPTView.Grid = false;
}

void FreeProductGraphSettings()
{
    gObjects.reset();
}

bool HasProductGraphSettings()
{
    return gObjects != nullptr;
}

TPLGraphSettings& PlanGraphSettings() { return Objects().Plan; }
TPLGraphSettings& LoadSettlementGraphSettings() { return Objects().LoadSettlement; }
TPLGraphSettings& CPTProfileGraphSettings() { return Objects().CPTProfile; }
TPLGraphSettings& CPTViewGraphSettings() { return Objects().CPTView; }
TPLGeometry1DGraphSettings& LayersGraphSettings() { return Objects().Layers; }

void ResetProjectGraphSettings()
{
    for (TPLGraphSettings* s : {&PlanGraphSettings(), &LoadSettlementGraphSettings(), &CPTProfileGraphSettings()}) {
        // The defaults go in before the load because a missing product key leaves the switches
        // untouched, and the previous project's choices would otherwise remain.
        s->SetDefaults();
        try {
            s->LoadFromRegistry();
        } catch (const ERegistryException&) {
            // The user's settings file cannot be read: the graphs keep their defaults, as every
            // preference does, and the start of the program has said so once.
            s->SetDefaults();
        }
    }
    // The top view always draws at one scale in X and Y: its settings say so from the start, so
    // that showing it changes nothing a saved project would compare against.
    PlanGraphSettings().Deform = false;
}

void ReadProjectGraphSettings(const TKIniFile& Ini)
{
    PlanGraphSettings().ReadFromIni(kPlanSection, Ini);
    // The section can bring its own Deform value, so the top view's fixed choice is set again
    // after the read.
    PlanGraphSettings().Deform = false;
    LoadSettlementGraphSettings().ReadFromIni(kLoadSettlementSection, Ini);
    CPTProfileGraphSettings().ReadFromIni(kCPTProfileSection, Ini);
}

void WriteProjectGraphSettings(TKIniFile& Ini)
{
    PlanGraphSettings().WriteToIni(kPlanSection, Ini);
    LoadSettlementGraphSettings().WriteToIni(kLoadSettlementSection, Ini);
    CPTProfileGraphSettings().WriteToIni(kCPTProfileSection, Ini);
}
