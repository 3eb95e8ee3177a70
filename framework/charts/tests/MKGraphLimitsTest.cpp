/*
 * Checks the rectangle arithmetic behind a graph's limits and view: widening by margins, clamping
 * to the extents, default limits, union with a view, and pulling or cutting a view back. Each test
 * feeds literal rectangles, in the order left, top, right, bottom, to one function and compares
 * all four edges through ExpectRect. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "MKGraphLimits.h"

namespace {

// Near 1e8 neighbouring doubles lie about 1.5e-8 apart, so at the extents this tolerance demands
// exact equality.
constexpr double kTol = 1e-9;  // world units

// The text in `what` identifies the failing case, since every failure reports a line inside this
// helper.
void ExpectRect(const TKWorldRect& a, const TKWorldRect& b, const char* what)
{
    EXPECT_NEAR(a.Left, b.Left, kTol) << what;
    EXPECT_NEAR(a.Top, b.Top, kTol) << what;
    EXPECT_NEAR(a.Right, b.Right, kTol) << what;
    EXPECT_NEAR(a.Bottom, b.Bottom, kTol) << what;
}

// A 10 % margin on 0..100 is 10, so each side moves by 5 and gives -5..105. The axes treat
// reversed edges differently: Y moves them apart, while in X Left still goes down and Right up,
// turning 10..0 into 9.5..0.5.
TEST(GraphLimits, MarginsWidenHalfThePercentageOnEachSide)
{
    struct Case {
        const char* What;
        TKWorldRect In;
        double MarginX, MarginY;
        TKWorldRect Out;
    } const cases[] = {
        {"10 % on both axes", {0, 0, 100, 20}, 10, 10, {-5, -1, 105, 21}},
        {"top above bottom: the margin still moves them apart", {0, 20, 100, 0}, 10, 10, {-5, 21, 105, -1}},
        {"no margins", {-3, -4, 3, 4}, 0, 0, {-3, -4, 3, 4}},
        {"other margins per axis", {0, -30, 40, 2}, 50, 25, {-10, -34, 50, 6}},
        {"a reversed X range keeps its order", {10, 0, 0, 10}, 10, 10, {9.5, -0.5, 0.5, 10.5}},
        {"an empty range stays empty", {2, 3, 2, 3}, 10, 10, {2, 3, 2, 3}},
    };
    for (const Case& c : cases) {
        TKWorldRect r = c.In;
        WidenLimitsByMargins(r, c.MarginX, c.MarginY);
        ExpectRect(r, c.Out, c.What);
    }
}

TEST(GraphLimits, ClampingKeepsEveryEdgeInsideTheExtents)
{
    struct Case {
        const char* What;
        TKWorldRect In;
        TKWorldRect Out;
    } const cases[] = {
        {"inside: unchanged", {-10, -5, 10, 5}, {-10, -5, 10, 5}},
        {"left edge past -1e8", {-2e8, 0, 0, 1}, {-1e8, 0, 0, 1}},
        {"right edge past 1e8", {0, 0, 3e8, 1}, {0, 0, 1e8, 1}},
        {"both Y edges out", {0, -5e8, 1, 5e8}, {0, -1e8, 1, 1e8}},
        // The four comparisons are made in one sense: a Top above 1e8 is not cut.
        {"top larger than bottom", {0, 2e8, 1, -2e8}, {0, 2e8, 1, -2e8}},
    };
    for (const Case& c : cases) {
        // The function changes its argument in place, so it works on a copy of the constant case.
        TKWorldRect r = c.In;
        ClampToExtents(r, kDefaultGraphExtents);
        ExpectRect(r, c.Out, c.What);
    }
}

TEST(GraphLimits, DefaultLimitsAreFiveGridDistancesWithAFloorOf0_01)
{
    ExpectRect(DefaultGraphLimits(1, 2), {-5, -10, 5, 10}, "grid 1 and 2");
    // Both distances are raised to 0.01 before the multiplication, so even a grid of 0 yields a
    // usable range of 0.05 each way.
    ExpectRect(DefaultGraphLimits(0.001, 0), {-0.05, -0.05, 0.05, 0.05}, "grid below 0.01");
    ExpectRect(DefaultGraphLimits(0.5, 0.5, 10, -3), {7.5, -5.5, 12.5, -0.5}, "around a centre");
}

TEST(GraphLimits, ExtendingToAViewMakesTheUnionClamped)
{
    ExpectRect(ExtendLimitsToView({0, 0, 10, 10}, {5, -5, 20, 5}, kDefaultGraphExtents), {0, -5, 20, 10}, "union");
    // The union reaches -3e8 on the left and is cut to -1e8 afterwards; the other edges come from
    // the limits.
    ExpectRect(ExtendLimitsToView({0, 0, 10, 10}, {-3e8, 0, 1, 1}, kDefaultGraphExtents), {-1e8, 0, 10, 10},
               "clamped");
}

// Shifting preserves the zoom scale: clamping the edges alone would shrink the 100 wide view at
// the left border to 50.
TEST(GraphLimits, ZoomOutBeyondTheExtentsIsPulledBackInside)
{
    // A view inside the extents stays.
    ExpectRect(KeepViewInExtents({-10, -10, 10, 10}, kDefaultGraphExtents), {-10, -10, 10, 10}, "inside");
    // Past the left edge: moved right, its width kept.
    ExpectRect(KeepViewInExtents({-1e8 - 50, 0, -1e8 + 50, 10}, kDefaultGraphExtents), {-1e8, 0, -1e8 + 100, 10},
               "left edge");
    // Wider than the extents: cut to their width.
    ExpectRect(KeepViewInExtents({-3e8, -1, 3e8, 1}, kDefaultGraphExtents), {-1e8, -1, 1e8, 1}, "too wide");
}

// The result is the overlap of both rectangles, so a view already inside the limits is never
// enlarged to them.
TEST(GraphLimits, ViewCutToTheDrawing)
{
    ExpectRect(ViewWithinLimits({-20, -20, 20, 20}, {-5, -8, 5, 8}), {-5, -8, 5, 8}, "wider view");
    ExpectRect(ViewWithinLimits({-1, -2, 1, 2}, {-5, -8, 5, 8}), {-1, -2, 1, 2}, "view inside");
}

}  // namespace
