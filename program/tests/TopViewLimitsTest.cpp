// The top view's drawing limits from the extents of the plan.
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PLTopViewLimits.h"

namespace {

const TPLPlanRect kSettings{-100, 100, -20, 20}; // the graph settings' default limits

// The text is printed with each failure, since all the cases share one loop and the numbers alone
// would not tell which one broke.
void ExpectRect(const TPLPlanRect& Got, const TPLPlanRect& Want, const char* What)
{
    EXPECT_DOUBLE_EQ(Got.Left, Want.Left) << What;
    EXPECT_DOUBLE_EQ(Got.Right, Want.Right) << What;
    EXPECT_DOUBLE_EQ(Got.Bottom, Want.Bottom) << What;
    EXPECT_DOUBLE_EQ(Got.Top, Want.Top) << What;
}

// The bounds of a positions list: extreme centres, half the equivalent base diameter, 1 m.
TPLPlanRect PileBounds(double MinX, double MaxX, double MinY, double MaxY, double Deq)
{
    // One pile at 0 with a diameter of 0.4 gives 0.2 + 1 = 1.2 on each side, so -1.2 to 1.2.
    return {MinX - Deq / 2 - 1, MaxX + Deq / 2 + 1, MinY - Deq / 2 - 1, MaxY + Deq / 2 + 1};
}

// The defaults mean no excavation margin, no CPTs and no map, so a case names just the parts it is
// about.
TPLTopViewExtents Extents(const TPLPlanRect& Settings, bool HasItems, const TPLPlanRect& Items, double Extra = 0,
                          std::vector<TPLPlanPoint> CPTs = {}, std::optional<TPLPlanRect> Map = std::nullopt)
{
    TPLTopViewExtents e;
    e.Fallback = Settings;
    e.HasItems = HasItems;
    e.Items = Items;
    e.Extra = Extra;
    e.CPTs = std::move(CPTs);
    e.Map = Map;
    return e;
}

} // namespace

TEST(TopViewLimits, Table)
{
    // An empty positions list has the bounds 1e9 - 1 .. -1e9 + 1: inverted both ways.
    const TPLPlanRect empty{1e9 - 1, -1e9 + 1, 1e9 - 1, -1e9 + 1};
    struct Case {
        const char* what;
        TPLTopViewExtents extents;
        TPLPlanRect limits;
    };
    // Each axis is widened to 10 m by itself, about its own centre: the wide group keeps its 32.4
    // m in x, while its 6.4 m in y grows about 2 to -3 .. 7. The excavation margin is added to the
    // piles' bounds, -1 - 2.5 = -3.5, but CPTs count as bare points. Inverted bounds drop out as
    // soon as a CPT or the map gives real ones. In the first map case the bottom is -5 and not -2,
    // because the lone pile is widened before the map is joined.
    const Case cases[] = {
        {"one pile at (0, 0) with Deq 0.4 is widened to 10 m", Extents(kSettings, true, PileBounds(0, 0, 0, 0, 0.4)),
         {-5, 5, -5, 5}},
        {"widening keeps the centre", Extents(kSettings, true, PileBounds(10, 12, 100, 100, 0.4)), {6, 16, 95, 105}},
        {"a wide group is not widened", Extents(kSettings, true, PileBounds(0, 30, 0, 4, 0.4)), {-1.2, 31.2, -3, 7}},
        {"the excavation margin", Extents(kSettings, true, PileBounds(0, 30, 0, 20, 0), 2.5),
         {-3.5, 33.5, -3.5, 23.5}},
        {"CPTs beyond the piles", Extents(kSettings, true, PileBounds(0, 30, 0, 20, 0), 0, {{-10, 5}, {40, 30}}),
         {-10, 40, -1, 30}},
        {"CPTs inside the piles change nothing", Extents(kSettings, true, PileBounds(0, 30, 0, 20, 0), 0, {{5, 5}}),
         {-1, 31, -1, 21}},
        {"profiles without CPTs and no positions: inverted, the settings' limits", Extents(kSettings, true, empty),
         kSettings},
        {"CPTs only", Extents(kSettings, true, empty, 0, {{0, 0}, {20, 30}}), {0, 20, 0, 30}},
        {"nothing in the plan keeps the settings' limits", Extents(kSettings, false, PileBounds(0, 0, 0, 0, 0.4)),
         kSettings},
        {"small settings' limits are widened too", Extents({0, 2, 0, 2}, false, {}), {-4, 6, -4, 6}},
        {"the map takes part", Extents(kSettings, true, PileBounds(0, 0, 0, 0, 0.4), 0, {}, TPLPlanRect{-50, 8, -2, 60}),
         {-50, 8, -5, 60}},
        {"the map with no positions", Extents(kSettings, true, empty, 0, {}, TPLPlanRect{-50, 8, -2, 60}),
         {-50, 8, -2, 60}},
    };
    for (const Case& c : cases)
        ExpectRect(CalculateTopViewLimits(c.extents), c.limits, c.what);
}
