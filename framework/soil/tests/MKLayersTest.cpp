/*
 * Checks TKLayers, a column of numbered layer slots, on small columns that Make builds from slot 1
 * downwards. The tests cover which slots count, when a column is valid, which layer a level or
 * point falls in, what a copy takes over, and the colours and names used as fallback. Where a
 * result depends on the interface language, an InterfaceLanguage object sets it for the rest of
 * the test.
 */
#include <initializer_list>
#include <string>

#include "MKLanguage.h"
#include "MKLayers.h"
#include "MKSoilErrors.h"
#include "PyloraLanguage.h"
#include "PyloraTest.h"

using pylora::testing::InterfaceLanguage;

namespace {

// Takes up only the binary representation error of rounded decimals such as -1.235; it is far
// below the 0.001 step of the rounding.
constexpr double kLevelTol = 1e-12;

struct L {
    double Top, Bottom;
    int Index;
    const char* Name;
};

// Slots are numbered from 1, and those beyond the given layers stay empty, which ends the column
// there.
TKLayers Make(std::initializer_list<L> layers)
{
    TKLayers s;
    int i = 1;
    for (const L& l : layers) {
        s.SetTopLevel(i, l.Top);
        s.SetBottomLevel(i, l.Bottom);
        s.SetMaterialIndex(i, l.Index);
        s.SetMaterialName(i, l.Name);
        ++i;
    }
    return s;
}

TEST(Layers, UsedLayersEndAtTheFirstEmptySlot)
{
    // Index -1 without a name makes slot 3 empty, so the bottom is the -2 of slot 2. Slot 2 has no
    // name either, but its index 1 makes it count.
    TKLayers s = Make({{0, -1, 0, "Sand"}, {-1, -2, 1, ""}, {-2, -3, -1, ""}, {-3, -4, 2, "Clay"}});
    EXPECT_EQ(s.GetLayerCount(), 2);
    EXPECT_DOUBLE_EQ(s.GetBottomOfLayers(), -2);
    EXPECT_EQ(s.LayerAtLevel(-3.5), -1); // layer 4 is ignored
    EXPECT_TRUE(s.IsValid());

    TKLayers empty;
    EXPECT_EQ(empty.GetLayerCount(), 0);
    EXPECT_TRUE(empty.IsValid());
    EXPECT_FALSE(empty.HasDeterminedMaterial());
    EXPECT_EQ(empty.LayerAtLevel(0), -1);
    EXPECT_FALSE(empty.ContainsPoint(0, 0));
    EXPECT_THROW(empty.GetBottomOfLayers(), ESoilRangeError);

    TKLayers full;
    for (int i = 1; i <= TKLayers::kMaxLayers; ++i)
        full.SetMaterialIndex(i, 0);
    // With every slot in use no empty one ends the count, so it stops at the last slot.
    EXPECT_EQ(full.GetLayerCount(), 500);
}

TEST(Layers, Validity)
{
    struct Case {
        const char* what;
        TKLayers layers;
        bool valid;
    };
    // The first two cases enclose the tolerance: a second top of -1.9996 lies 0.0004 above the
    // bottom at -2 and passes, -1.9994 lies 0.0006 above it and fails.
    const Case cases[] = {
        {"overlap of 0.0004 is tolerated", Make({{0, -2, 0, ""}, {-1.9996, -5, 0, ""}}), true},
        {"overlap of 0.0006 is not", Make({{0, -2, 0, ""}, {-1.9994, -5, 0, ""}}), false},
        {"a gap is allowed", Make({{0, -2, 0, ""}, {-3, -5, 1, ""}}), true},
        {"second top less than 0.001 below the first", Make({{0, -0.0008, 0, ""}, {-0.0008, -3, 0, ""}}),
         false},
        {"top not above bottom", Make({{0, 0, 0, ""}}), false},
        {"index -5 without a name counts but has no material", Make({{0, -1, -5, ""}}), false},
        {"a name without an index is a material", Make({{0, -1, -5, "Peat"}}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.layers.IsValid(), c.valid) << c.what;
    EXPECT_EQ(Make({{0, -1, -5, ""}}).GetLayerCount(), 1);
}

TEST(Layers, LayerAtLevel)
{
    InterfaceLanguage english(lnEnglish);
    const TKLayers touching = Make({{0, -2, 0, "Sand"}, {-2, -5, 1, "Clay"}});
    struct Case {
        double level;
        int layer;
    };
    // Both ends of a layer belong to it, and at the shared level -2 the upper layer wins.
    for (const Case c :
         {Case{-2, 1}, Case{-5, 2}, Case{-5.001, -1}, Case{0.001, -1}, Case{0, 1}, Case{-3, 2}})
        EXPECT_EQ(touching.LayerAtLevel(c.level), c.layer) << c.level;

    const TKLayers gap = Make({{0, -2, 0, "Sand"}, {-3, -5, 1, "Clay"}});
    EXPECT_EQ(gap.LayerAtLevel(-2.5), -1);
    EXPECT_EQ(gap.GetMaterialNameAtLevel(-2.5), "Undetermined");
    EXPECT_EQ(gap.GetMaterialNameAtLevel(-4), "Clay");
    // The English setting is still alive here; the later object decides, and the same gap now
    // yields the Dutch text.
    InterfaceLanguage dutch(lnDutch);
    EXPECT_EQ(gap.GetMaterialNameAtLevel(-2.5), "Onbepaald");
}

TEST(Layers, LevelsReadRoundedButCompareStored)
{
    TKLayers s = Make({{-1.23456, -3, 0, ""}});
    EXPECT_NEAR(s.GetTopLevel(1), -1.235, kLevelTol);
    EXPECT_DOUBLE_EQ(s.GetTopOfLayers(), -1.23456);
    // This level tells the two tops apart: -1.2348 is below the stored -1.23456 but above the
    // rounded -1.235, so comparing with the rounded top would find no layer.
    EXPECT_EQ(s.LayerAtLevel(-1.2348), 1);
    EXPECT_EQ(s.LayerAtLevel(-1.2345), -1); // above the stored top, though the rounded top is -1.235

    s.SetColumnX(2.00049);
    s.WorldX = 3;
    s.WorldY = 4;
    s.ColumnWidth = -2;
    s.OutlineWidth = 3;
    s.OutlineColor = 255;
    s.Grayed = true;
    s.Highlighted = true;
    s.SetName("boring");
    // The copy takes the rounded values as its stored ones: -1.23456 becomes -1.235 and column X
    // 2.00049 becomes 2.0.
    auto copy = TKLayers::CreateCopy(&s);
    EXPECT_NEAR(copy->GetStoredTopLevel(1), -1.235, kLevelTol);
    EXPECT_NEAR(copy->GetStoredColumnX(), 2.0, kLevelTol);
    EXPECT_DOUBLE_EQ(copy->WorldX, 3);
    EXPECT_DOUBLE_EQ(copy->ColumnWidth, -2);
    EXPECT_EQ(copy->OutlineWidth, 3);
    EXPECT_EQ(copy->OutlineColor, 255);
    EXPECT_TRUE(copy->Grayed && copy->Highlighted);
    EXPECT_EQ(copy->GetName(), ""); // the name is not copied
    // World position (3, 4) gives the distance 5 from the origin.
    EXPECT_DOUBLE_EQ(copy->DistanceTo(0, 0), 5);

    // A null source resets the column: the layers go and the width returns to 10 instead of
    // staying -2.
    copy->AssignLayers(nullptr);
    EXPECT_EQ(copy->GetLayerCount(), 0);
    EXPECT_DOUBLE_EQ(copy->ColumnWidth, 10.0);
}

TEST(Layers, ContainsPointWithNegativeWidth)
{
    TKLayers s = Make({{0, -2, 0, ""}, {-2, -5, 0, ""}});
    s.SetColumnX(5);
    // The width runs from column X with its sign: X 5 and width -10 cover -5 to 5, width 10 covers
    // 5 to 15. The edges count as inside.
    s.ColumnWidth = -10;
    EXPECT_TRUE(s.ContainsPoint(-5, 0));
    EXPECT_TRUE(s.ContainsPoint(5, -5));
    EXPECT_FALSE(s.ContainsPoint(5.01, -1));
    EXPECT_FALSE(s.ContainsPoint(0, -5.01));
    s.ColumnWidth = 10;
    EXPECT_TRUE(s.ContainsPoint(15, -1));
    EXPECT_FALSE(s.ContainsPoint(-5, -1));
}

TEST(Layers, LayerNumbersOutsideTheRangeFail)
{
    TKLayers s;
    // 0 and 501 are the direct neighbours of the valid range 1 to 500, whose upper end is accepted
    // below.
    for (int bad : {0, 501, -1}) {
        EXPECT_THROW(s.GetTopLevel(bad), ESoilRangeError);
        EXPECT_THROW(s.SetBottomLevel(bad, 1), ESoilRangeError);
        EXPECT_THROW(s.GetMaterialName(bad), ESoilRangeError);
        EXPECT_THROW(s.SetMaterialIndex(bad, 1), ESoilRangeError);
        EXPECT_THROW(s.GetLayerColor(bad), ESoilRangeError);
    }
    EXPECT_NO_THROW(s.SetTopLevel(500, 1));
}

TEST(Layers, FallbackColoursAndDeterminedMaterial)
{
    struct Case {
        int index;
        TColor color;
    };
    // Indexes 9, 11 and 16 repeat the colours of 1, 3 and 8. Index -1 without a name is an empty
    // slot, yet it still gets a colour.
    const Case cases[] = {{-1, 0x808080}, {0, 0x808080},  {1, 0x808080}, {9, 0x808080}, {10, 0x808080},
                          {3, 0x0000FF},  {11, 0x0000FF}, {4, 0x00FFFF}, {5, 0x00FF00}, {6, 0x008000},
                          {7, 0x008080},  {8, 0xFF00FF},  {16, 0xFF00FF}};
    for (const Case& c : cases) {
        TKLayers s = Make({{0, -1, c.index, ""}});
        EXPECT_EQ(s.GetLayerColor(1), c.color) << c.index;
    }

    InterfaceLanguage dutch(lnDutch);
    // Only the undetermined text of the current language counts as undetermined, so under Dutch
    // the English word is an ordinary name. An empty name determines nothing, while one real name
    // in any used layer is enough.
    EXPECT_TRUE(Make({{0, -1, 0, "Undetermined"}}).HasDeterminedMaterial());
    EXPECT_FALSE(Make({{0, -1, 0, "Onbepaald"}, {-1, -2, 3, ""}}).HasDeterminedMaterial());
    EXPECT_TRUE(Make({{0, -1, 0, "Onbepaald"}, {-1, -2, 3, "Zand"}}).HasDeterminedMaterial());
}

} // namespace
