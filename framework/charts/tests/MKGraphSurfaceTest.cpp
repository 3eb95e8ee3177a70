/*
 * Checks the graph surface's conversion between world units and pixels, its view limits and zoom
 * history, its pen and millimetre sizes, and the recording of primitives. SetView takes left, top,
 * right, bottom, whereas SetWorldLimits takes the two X values and then the two Y values. Drawing
 * calls depend on order: each primitive keeps the pen, fill and text state that was current when
 * it was drawn, which the recording test reads back.
 */
#include <cmath>
#include <string>

#include "MKGraphSurface.h"
#include "PyloraTest.h"

namespace {

constexpr double kWorldTol = 1e-9;

TEST(GraphSurface, WorldPixelRoundTrip)
{
    struct Case {
        bool Deform, Reversed;
    } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "deform " << c.Deform << " reversed " << c.Reversed);
        TKGraphSurface g;
        g.SetCanvasSize(800, 400);
        g.SetDeformOn(c.Deform);
        g.SetYReversed(c.Reversed);
        g.SetView(-10, -5, 30, 15);
        for (double x : {-10.0, 0.0, 12.5, 30.0})
            for (double y : {-5.0, 0.0, 7.25, 15.0}) {
                EXPECT_NEAR(g.PixelToWorldX(g.WorldToPixelX(x)), x, kWorldTol);
                EXPECT_NEAR(g.PixelToWorldY(g.WorldToPixelY(y)), y, kWorldTol);
            }
        // Y upwards: the larger Y is nearer the top; reversed the other way round.
        EXPECT_EQ(g.WorldToPixelY(15) < g.WorldToPixelY(-5), !c.Reversed);
        // Deformed, each axis fills the canvas on its own: X has 800 / 40 and Y 400 / 20 pixels
        // per unit. Both happen to be 20 here, so the separate surface below uses a view whose
        // scales differ.
        if (c.Deform) {
            EXPECT_DOUBLE_EQ(g.WorldToPixelX(-10), 0);
            EXPECT_DOUBLE_EQ(g.WorldToPixelX(30), 800);
            EXPECT_DOUBLE_EQ(g.ScaleY(), 20);
        } else {
            // One scale for both axes: the smaller one, the view centred.
            EXPECT_DOUBLE_EQ(g.ScaleX(), 20);
            EXPECT_DOUBLE_EQ(g.ScaleY(), 20);
            // Y 5 is the middle of -5..15 and so falls on the middle of the 400 pixels, with
            // either Y direction.
            EXPECT_DOUBLE_EQ(g.WorldToPixelY(5), 200);
        }
    }
    TKGraphSurface deform;
    deform.SetCanvasSize(800, 400);
    deform.SetView(0, 0, 10, 40);
    // 800 / 10 gives 80 and 400 / 40 gives 10. Without deformation both axes take the smaller 10,
    // so that the whole view still fits, and 6 pixels become 0.6 units.
    EXPECT_DOUBLE_EQ(deform.ScaleX(), 80);
    EXPECT_DOUBLE_EQ(deform.ScaleY(), 10);
    deform.SetDeformOn(false);
    EXPECT_DOUBLE_EQ(deform.ScaleX(), 10);
    EXPECT_DOUBLE_EQ(deform.PixelsToWorldX(6), 0.6);
}

TEST(GraphSurface, WorldLimitsNarrowAWiderViewAndZoomHistory)
{
    TKGraphSurface g;
    g.SetView(-200, -50, 200, 50);
    g.SetWorldLimits(-100, 100, -20, 20);
    EXPECT_EQ(g.View(), (TKWorldRect{-100, -20, 100, 20}));
    EXPECT_EQ(g.Limits, (TKWorldRect{-100, -20, 100, 20}));
    g.SetView(-5, -5, 5, 5);
    g.SetWorldLimits(-100, 100, -20, 20);  // a narrower view stays
    EXPECT_EQ(g.View(), (TKWorldRect{-5, -5, 5, 5}));
    // Reversed Y: the top is the larger value.
    TKGraphSurface r;
    r.SetYReversed(true);
    r.SetView(0, 50, 10, -50);
    // Only Y is narrowed; the X range 0..10 must come through unchanged.
    r.SetWorldLimitsY(20, -20);
    EXPECT_EQ(r.View(), (TKWorldRect{0, 20, 10, -20}));

    const std::size_t depth = g.ZoomHistoryDepth();
    g.ZoomAt(0, 0);
    EXPECT_EQ(g.View(), (TKWorldRect{-2.5, -2.5, 2.5, 2.5}));
    // The height halves from 5 to 2.5. The given point lies on the view's edge, and the new range
    // 0..2.5 still ends there; X is untouched.
    g.ZoomVerticalAt(2.5);
    EXPECT_EQ(g.View(), (TKWorldRect{-2.5, 0, 2.5, 2.5}));
    EXPECT_TRUE(g.ZoomBack());
    EXPECT_TRUE(g.ZoomBack());
    EXPECT_EQ(g.View(), (TKWorldRect{-5, -5, 5, 5}));
    // Each zoom added one entry and each step back removed one, so the depth matches the value
    // taken before them.
    EXPECT_EQ(g.ZoomHistoryDepth(), depth);
    g.ZoomLimits();
    EXPECT_EQ(g.View(), g.Limits);
}

TEST(GraphSurface, PenWidthsAndMillimetres)
{
    // The width counts hundredths of a millimetre: 35 * 96 / 2540 is 1.32 and rounds to 1. At 600
    // dpi, 10 gives 2.36, which rounds to 2 and is raised to 3 as well.
    EXPECT_EQ(PenWidthToPixels(96, 35), 1);
    EXPECT_EQ(PenWidthToPixels(96, 50), 3);  // 1.89 rounds to 2, raised to 3
    EXPECT_EQ(PenWidthToPixels(96, 0), 1);
    EXPECT_EQ(PenWidthToPixels(600, 10), 3);
    TKGraphSurface g;
    // At 96 dpi, 2 mm are 2 / 25.4 * 96 = 7.56 pixels, rounded to 8.
    EXPECT_EQ(g.MmToPixelsX(2), 8);
    g.DpiX = 0;  // no device
    EXPECT_EQ(g.MmToPixelsX(2), 0);
}

TEST(GraphSurface, RecordsPrimitivesWithTheirState)
{
    TKGraphSurface g;
    g.ColorCanvasForeground = 0x0000FF;
    g.LineWidth = 3;
    g.MoveTo(0, 0);
    g.LineTo(1, 1);
    g.LineTo(2, 0);  // continues the polyline
    g.LineWidth = 1;
    g.LineTo(3, 1);  // another state: a new polyline from the pen
    g.MoveTo(5, 5);
    g.LineTo(6, 6);
    g.TextAlign = taCenter | taBaseline;
    g.Text("B1", 4, 4);
    g.SetFillStyle(fsHatch);
    g.SetHatch(2, 0x808080);
    g.Rectangle(0, 0, 1, -1);
    const auto& p = g.Primitives();
    // Three polylines, the text and the rectangle: the change of line width splits the first run,
    // and MoveTo starts the third.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].Count, 3u);
    EXPECT_EQ(p[0].State.LineWidth, 3);
    EXPECT_EQ(p[0].State.Pen, 0x0000FFu);
    EXPECT_EQ(p[1].Count, 2u);
    // The new polyline repeats the point where the pen stood, so no gap appears at the change of
    // state.
    EXPECT_EQ(g.Point(p[1], 0), (TKWorldPoint{2, 0}));
    EXPECT_EQ(g.Point(p[2], 0), (TKWorldPoint{5, 5}));
    EXPECT_EQ(p[3].Kind, TKPrimitiveKind::Text);
    EXPECT_EQ(p[3].State.Align, 30);
    EXPECT_GT(p[3].Size, 0);
    EXPECT_EQ(p[4].State.FillStyle, fsHatch);
    EXPECT_EQ(p[4].State.HatchColor, 0x808080u);
    // The rectangle supplies the lowest Y, -1, and the last line the largest X and Y, 6.
    EXPECT_EQ(g.RecordedBounds(), (TKWorldRect{0, -1, 6, 6}));

    // Centred text: bottom aligned, half its height lower; the alignment comes back.
    g.TextAlign = taRight | taTop;
    // Only the vertical part of the alignment is replaced while drawing; taRight stays. Lowering
    // the bottom-aligned anchor by half the height puts the text's middle at Y 10.
    g.DrawCenteredText("x", 0, 10);
    EXPECT_EQ(g.Primitives().back().State.Align, taRight | taBottom);
    EXPECT_NEAR(g.Point(g.Primitives().back(), 0).Y, 10 - g.TextHeight("x") / 2, kWorldTol);
    EXPECT_EQ(g.TextAlign, taRight | taTop);
}

}  // namespace
