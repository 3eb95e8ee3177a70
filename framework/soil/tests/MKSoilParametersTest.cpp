/*
 * Checks the registry that describes soil parameters: formats, limits, defaults, texts per
 * language and option lists. Most tests read the shared registry, while those that register
 * something build a fresh one so that the shared one stays unchanged. The counts guard the
 * underlying table as a whole, and sample rows then check single values. The last test covers the
 * start-up object that creates the shared instances and must not be built twice.
 */
#include <map>
#include <set>
#include <string>

#include "MKLanguage.h"
#include "MKSoilDefinition.h"
#include "MKSoilParameterTable.h"
#include "MKSoilParameters.h"
#include "MKSoilSingletons.h"
#include "PyloraTest.h"

namespace {

TEST(SoilParameters, EveryRowIsRegisteredInOrderAndPassesTheRegistryChecks)
{
    // A fresh registry: registration runs the registry's own checks on every row.
    TKSoilParameters p;
    ASSERT_NO_THROW(p.RegisterSoilParameters());
    const auto rows = SoilParameterRows();
    // Both sizes are asserted before the loop, because it uses one index for the registry and the
    // table.
    ASSERT_EQ(p.Count(), 310);
    ASSERT_EQ(rows.size(), 310u);
    int hidden = 0, withTexts = 0;
    std::map<char, int> kinds;
    for (int i = 0; i < p.Count(); ++i) {
        const TParameterData& d = p.Item(i);
        EXPECT_EQ(d.Name, rows[static_cast<std::size_t>(i)].Name);
        EXPECT_EQ(d.Name.rfind("Soil", 0), 0u) << d.Name;
        EXPECT_NO_THROW(p.CheckParameter(d.Name)) << d.Name;
        hidden += d.Hidden;
        withTexts += p.HasTextsAt(i);
        // The last letter of a format is the kind of value, such as 'f' in "12.2f". The six counts
        // checked below add up to 310, so no row has another kind.
        ++kinds[d.Format.back()];
    }
    EXPECT_EQ(hidden, 93);
    EXPECT_EQ(withTexts, 235);
    EXPECT_EQ(kinds['f'], 156);
    EXPECT_EQ(kinds['e'], 58);
    EXPECT_EQ(kinds['d'], 10);
    EXPECT_EQ(kinds['b'], 22);
    EXPECT_EQ(kinds['t'], 61);
    EXPECT_EQ(kinds['s'], 3);
    // 61 rows are of kind 't', but five of them share one option table, which leaves 57 tables.
    EXPECT_EQ(p.OptionTableCount(), 57);

    // Registering the rows twice fails on the first duplicate name.
    EXPECT_THROW(p.RegisterSoilParameters(), EParameterError);
}

TEST(SoilParameters, ValuesOfSampleRows)
{
    const TKSoilParameters& p = SoilParameters();
    EXPECT_EQ(p.GetFormat("SoilGamDry"), "12.2f");
    EXPECT_DOUBLE_EQ(p.GetMinimumFloat("SoilGamDry"), 0.01);
    EXPECT_DOUBLE_EQ(p.GetMaximumFloat("SoilGamDry"), 100.0);
    EXPECT_EQ(p.GetFormat("SoilCcIndex"), "12.7f");
    // The minimum is the smallest step that the seven decimals of "12.7f" can show.
    EXPECT_DOUBLE_EQ(p.GetMinimumFloat("SoilCcIndex"), 1e-7);
    EXPECT_EQ(p.GetDefault("SoilSoilType"), "2");
    EXPECT_TRUE(p.IsHidden("SoilUseSoilType"));
    EXPECT_FALSE(p.IsHidden("SoilPhi"));
    EXPECT_EQ(p.GetFormat("SoilStressTableName"), "25s");
    // The width is the number in front of the kind letter of "25s".
    EXPECT_EQ(p.GetWidth("SoilStressTableName"), 25);
    EXPECT_EQ(p.GetDefault("SoilColor"), "0");
    EXPECT_EQ(p.ValueToText("SoilColor", 123456789), "SoilColor=123456789"); // no range for integers
    EXPECT_EQ(p.ValueToText("SoilUseSoilType", true), "SoilUseSoilType=1");
    // The blank and the unit belong to the parameter's name; without the blank it is not found.
    EXPECT_DOUBLE_EQ(p.GetDefaultFloat("SoilPermeabilityVer m/s"), 5e-7);
}

TEST(SoilParameters, NamesAreExact)
{
    const TKSoilParameters& p = SoilParameters();
    EXPECT_GE(p.IndexOf("SoilPhi"), 0);
    // Registry names are case-sensitive, whereas membership in a soil definition ignores case.
    EXPECT_EQ(p.IndexOf("soilphi"), -1);
    EXPECT_EQ(p.IndexOf("SoilPhi "), -1);
    EXPECT_EQ(p.IndexOf("SoilPermeabilityVerm/s"), -1);
    try {
        p.GetDefault("soilphi");
        FAIL() << "no error";
    } catch (const EParameterError& e) {
        EXPECT_STREQ(e.what(), "Parameter name 'soilphi' not found");
    }
}

TEST(SoilParameters, TextsOfTheFoundationModule)
{
    const TKSoilParameters& p = SoilParameters();
    struct Case {
        const char *name, *caption, *unit, *description;
    };
    const Case cases[] = {
        {"SoilColor", "Color", "", ""},
        {"SoilGamDry", "Gamma-@unsat", "kN/m³",
         "Total unit weight above phreatic level (generally unsaturated)"},
        {"SoilPhi", "Friction@ angle@ (phi)", "degree", "Angle of internal friction"},
        {"SoilCu", "Cu@ (F_undrained)", "kN/m²", "Undrained shear strength"},
        {"SoilMaxConeResistType", "Max. cone@ resistance@ type", "",
         "Method to specify maximum cone resistance"},
        {"SoilMinVoidRatio", "Minimum@ Void Ratio", "-", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.GetCaption(c.name, lnEnglish), c.caption) << c.name;
        EXPECT_EQ(p.GetUnit(c.name, lnEnglish), c.unit) << c.name;
        EXPECT_EQ(p.GetDescription(c.name, lnEnglish), c.description) << c.name;
        // For these rows the German caption is the same text as the English one; the units do
        // differ by language.
        EXPECT_EQ(p.GetCaption(c.name, lnGerman), c.caption) << c.name;
    }
    EXPECT_EQ(p.GetUnit("SoilPhi", lnGerman), "grad");
    EXPECT_EQ(p.GetUnit("SoilPhi", lnFrench), "degré");
    // The stored caption is "Friction@ angle@ (phi)"; the display form drops the @ marks.
    EXPECT_EQ(p.GetDisplayCaption("SoilPhi", lnEnglish), "Friction angle (phi)");
    // A row without texts reads as the placeholder.
    EXPECT_EQ(p.GetCaption("SoilStdGamDry", lnEnglish), "N??SoilStdGamDry??");
}

TEST(SoilParameters, OptionLists)
{
    const TKSoilParameters& p = SoilParameters();
    // Collects the codes in table order, which need not be numeric order, as the 1, 3, 2 below
    // shows.
    auto codes = [&](const char* name) {
        std::vector<int> v;
        for (const auto& item : p.GetSetInfo(name)->Items)
            v.push_back(item.Value);
        return v;
    };
    // There is no code 6: the list goes from 5 to 7.
    EXPECT_EQ(codes("SoilSoilType"), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(codes("SoilPreconIsotacheType"), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(codes("SoilDistCohesion"), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(p.OptionCaption("SoilSoilType", 3, lnEnglish), "Loam");
    EXPECT_EQ(p.OptionCaption("SoilSoilType", 7, lnDutch), "Zandige leem");
    EXPECT_EQ(p.OptionCaption("SoilDistGamDry", 3, lnDutch), "Normaal");
    // A code missing from the list gives an empty caption and no error.
    EXPECT_EQ(p.OptionCaption("SoilDistGamDry", 2, lnEnglish), ""); // no code 2
    EXPECT_EQ(p.OptionCaption("SoilMatStrengthType", 9, lnEnglish), "Su calculated DOV");
    // Distribution defaults: "2" is Normal (code 3), "3" is Log normal (code 4).
    EXPECT_EQ(p.GetDefaultInteger("SoilDistGamDry"), 2);
    EXPECT_EQ(p.GetDefaultInteger("SoilDistCohesion"), 3);
    // The five rows that share one table, and rows with tables of their own.
    EXPECT_EQ(p.GetSetInfo("SoilDistDiameterD70"), p.GetSetInfo("SoilDistribution"));
    EXPECT_NE(p.GetSetInfo("SoilDistCohesion"), p.GetSetInfo("SoilDistPhi"));
}

TEST(SoilParameters, EnumerationWithoutOptionTableFails)
{
    TKSoilParameters p;
    try {
        // An enumeration is refused at registration when its option table is null, so lookups can
        // count on having one.
        p.AddEnumeration("SoilX", "0", "t", nullptr);
        FAIL() << "no error";
    } catch (const EParameters& e) {
        EXPECT_STREQ(e.what(), "Parameter SoilX of type set must have an infopointer");
    }
}

TEST(SoilParameters, StartupObjectsAndTheirOrder)
{
    EXPECT_TRUE(SoilSingletonsCreated());
    // The shared objects exist before this test runs, so building a second start-up object must
    // throw.
    EXPECT_THROW(TKSoilStartup second, ESoilStartupError);
    // The same 280 names that module 0 gives.
    EXPECT_EQ(AllModulesSoilDefinition().Count(), 280);
    EXPECT_TRUE(SoilSingletonsCreated()); // the refused second start-up freed nothing
}

} // namespace
