// The layers of a CPT interpretation: filling undetermined ends.
#include "ClassificationTestSupport.h"
#include "MKCPTLayers.h"
#include "MKLanguage.h"
#include "MKSoilList.h"

using namespace classification_test;

namespace {

// Builds small stacks of layers, runs FillUndeterminedEnds on them and reads the names back. One
// test settles which layers are filled, the other which text counts as undetermined. Layers are
// numbered from 1, and setting the levels of the next number extends the stack.
class CPTLayers : public Fixture {};

TEST_F(CPTLayers, UndeterminedEndsTakeTheNearestDeterminedMaterial)
{
    // The text is asked for rather than written out, because it follows the interface language.
    const std::string u = TKSoilList::UndeterminedSoilName();
    struct Case {
        std::vector<std::string> Before, After;
    };
    // In the first case layers 1 and 2 take Sand from layer 3, and layer 5 takes Clay from layer
    // 4. A gap between two determined layers stays, as does a stack with nothing determined.
    const Case cases[] = {
        {{u, u, "Sand", "Clay", u}, {"Sand", "Sand", "Sand", "Clay", "Clay"}},
        {{u, u}, {u, u}},
        {{}, {}},
        {{"Sand", u, "Clay"}, {"Sand", u, "Clay"}},
        {{"Peat"}, {"Peat"}},
    };
    for (const Case& c : cases) {
        TKCPTLayers layers;
        for (std::size_t i = 0; i < c.Before.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            layers.SetTopLevel(n, -static_cast<double>(i));
            layers.SetBottomLevel(n, -static_cast<double>(i) - 1);
            layers.SetMaterialIndex(n, c.Before[i] == u ? 2 : 5);
            layers.SetMaterialName(n, c.Before[i]);
        }
        layers.FillUndeterminedEnds();
        ASSERT_EQ(layers.GetLayerCount(), static_cast<int>(c.After.size()));
        for (std::size_t i = 0; i < c.After.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            EXPECT_EQ(layers.GetMaterialName(n), c.After[i]) << "layer " << n;
            // Filling changes the name only: a filled layer keeps index 2.
            EXPECT_EQ(layers.GetMaterialIndex(n), c.Before[i] == u ? 2 : 5);
            EXPECT_EQ(layers.GetStoredTopLevel(n), -static_cast<double>(i));
        }
    }
    EXPECT_EQ(TKCPTLayers().CPT, nullptr);
}

// With Dutch set, "Undetermined" is an ordinary name, so it is the nearest determined material for
// layer 1.
TEST_F(CPTLayers, OnlyTheInterfaceLanguageTextIsUndetermined)
{
    const int saved = GetInterfaceLanguage();
    SetInterfaceLanguageCell(lnDutch);
    TKCPTLayers layers;
    const char* names[] = {"Onbepaald", "Undetermined", "Sand"};
    for (int i = 1; i <= 3; ++i) {
        layers.SetTopLevel(i, -i + 1.0);
        layers.SetBottomLevel(i, -i);
        layers.SetMaterialName(i, names[i - 1]);
    }
    layers.FillUndeterminedEnds();
    SetInterfaceLanguageCell(saved);
    EXPECT_EQ(layers.GetMaterialName(1), "Undetermined");
    EXPECT_EQ(layers.GetMaterialName(2), "Undetermined");
    EXPECT_EQ(layers.GetMaterialName(3), "Sand");
}

} // namespace
