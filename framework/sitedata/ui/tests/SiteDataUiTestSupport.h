// What the site-data window tests share: the start-up of the singletons and small profiles.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QTest>

#include "MKGeometry1D.h"
#include "MKGraphStartup.h"
#include "MKNumbers.h"
#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSettingsStore.h"
#include "MKSiteDataStartup.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PyloraTest.h"

namespace sitedataui {

// The singletons of the non-visual framework and the graphs, for one test.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A private settings store: no user rules or preferences of the machine.
        TKSettingsStore::SetFolders(settings_.path() / "user", settings_.path() / "machine");
        TKSiteDataStartupOptions options;
        options.TableFileName =
            TKNEN9997TableCharacValuesSoilProperties::FindTableFile(pylora::testing::SourceDir() / "data");
        modules_ = std::make_unique<TKSiteDataStartup>(options);
        graphs_ = std::make_unique<TKGraphStartup>();
        SetInterfaceLanguageCell(lnEnglish);
    }
    void TearDown() override
    {
        graphs_.reset();
        modules_.reset();
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }

private:
    pylora::testing::TempDir settings_;
    std::unique_ptr<TKSiteDataStartup> modules_;
    std::unique_ptr<TKGraphStartup> graphs_;
};

// A soil collection "Sand", "Clay", "Peat" in that (unsorted) order, with their colours.
inline void AddSoils(TKSoilList& soils)
{
    soils.SetSoilDefinition(&AllModulesSoilDefinition());
    const struct {
        const char* name;
        double colour;
    } rows[] = {{"Sand", 0x00FFFF}, {"Clay", 0x00A000}, {"Peat", 0x204080}};
    for (const auto& row : rows) {
        TKSoil* soil = soils.AddNewSoil(-1);
        soil->SetName(row.name);
        soil->SetValueByName("SoilColor", 9999, row.colour);
    }
}

// Tops 0, -2, -5, bottom -10; materials Sand, Clay, Peat.
inline void ThreeLayers(TKGeometry1D& g)
{
    g.SetLayerCount(3);
    const double tops[] = {0.0, -2.0, -5.0};
    const char* names[] = {"Sand", "Clay", "Peat"};
    for (int i = 0; i < 3; ++i) {
        g.SetTopLevel(i, tops[i]);
        g.SetMaterialName(i, names[i]);
        g.ClearLayerData(i);
        g.SetOCRValue(i, 1.0);
    }
    g.SetBottomLevel(-10.0);
}

// A number text as the cells show it: with the program's decimal separator.
inline std::string Sep(std::string text)
{
    for (char& c : text)
        if (c == '.') c = GetDecimalSeparator();
    return text;
}

inline void Show(QWidget& window)
{
    window.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace sitedataui
