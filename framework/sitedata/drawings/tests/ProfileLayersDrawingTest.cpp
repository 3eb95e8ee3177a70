/*
 * Draws a 1D soil profile and a layer column on a TKGraphSurface, which records the primitives,
 * and reads them back to check colours, levels and line styles. The profile tests share one
 * four-layer fixture; the column tests build their own sets. Drawing settings are read after some
 * calls too, since a drawing must leave the surface's line style and width as it found them.
 */
#include <string>

#include "MKGeometry1D.h"
#include "MKGraphSurface.h"
#include "MKLayers.h"
#include "MKLayersDrawing.h"
#include "MKProfileDrawing.h"
#include "MKWinUtils.h"
#include "PyloraTest.h"

namespace {

// Four layers from 0 down to -8, 2 m each; no soil list, so every material is white.
TKGeometry1D FourLayers()
{
    TKGeometry1D p;
    // Starts from no layers, so that the four insertions below give exactly the indexes 0 to 3.
    p.SetLayerCount(0);
    p.SetBottomLevel(-8);
    for (int i = 0; i < 4; ++i)
        p.InsertLayer(i, "Soil " + std::to_string(i), -2.0 * i, 0, 0, 1);
    return p;
}

TEST(ProfileDrawing, HighlightFadesTheOtherLayers)
{
    TKGeometry1D p = FourLayers();
    TKGraphSurface g;
    g.ColorRulerBackground = 0xC0C0C0;
    DrawProfile(g, p, false, 2);
    std::vector<const TKPrimitive*> rects;
    for (const TKPrimitive& prim : g.Primitives())
        if (prim.Kind == TKPrimitiveKind::Rectangle)
            rects.push_back(&prim);
    ASSERT_EQ(rects.size(), 4u);
    const TColor faded = BlendColors(0xFFFFFF, 0xC0C0C0, 1, 6);
    EXPECT_EQ(rects[0]->State.Fill, faded);
    EXPECT_EQ(rects[2]->State.Fill, 0xFFFFFFu);
    EXPECT_EQ(rects[3]->State.Fill, faded);
    EXPECT_EQ(g.Point(*rects[3], 0).Y, -8);  // the last layer reaches the bottom level
    // No phreatic line while it is switched off, even with a level.
    p.PhreaticLevel = -1;
    TKGraphSurface off;
    DrawProfile(off, p, false, -1);
    for (const TKPrimitive& prim : off.Primitives())
        EXPECT_NE(prim.State.Pen, 0xFF0000u);
    p.HasPhreaticLevel = true;
    TKGraphSurface on;
    on.LineStyle = lsSolid;
    DrawProfile(on, p, true, -1);
    // The water line is looked up as the last primitive, so it has to be drawn after the layers
    // and their labels.
    const TKPrimitive& water = on.Primitives().back();
    EXPECT_EQ(water.State.Pen, 0xFF0000u);
    EXPECT_EQ(water.State.LineStyle, lsDash);
    EXPECT_EQ(on.Point(water, 0).Y, -1);
    EXPECT_EQ(on.LineStyle, lsSolid);  // restored
    int labels = 0;
    for (const TKPrimitive& prim : on.Primitives())
        labels += prim.Kind == TKPrimitiveKind::Text;
    EXPECT_EQ(labels, 4);
}

TEST(ProfileDrawing, InvalidationRectangles)
{
    TKGeometry1D p = FourLayers();
    TKGraphSurface g;
    g.SetCanvasSize(100, 100);
    g.SetView(-5, -10, 5, 0);  // 10 px per metre
    g.OffsetLeft = 20;
    const TKPixelRect r = ProfileLayerRect(g, p, 1);
    // The column spans X -1 to 1: (-1 + 5) * 10 = 40 and (1 + 5) * 10 = 60, shifted by the offset
    // of 20 and widened by one pixel on both sides.
    EXPECT_EQ(r.Left, 20 + 40 - 1);
    EXPECT_EQ(r.Right, 20 + 60 + 1);
    EXPECT_EQ(r.Top, 20 - 1);
    EXPECT_EQ(r.Bottom, 40);
    EXPECT_TRUE(ProfileLayerRect(g, p, -1).Empty());
    // Index 4, one past the last layer, reaches the canvas bottom at 100 and not the profile's
    // bottom level, which lies at pixel 80.
    EXPECT_EQ(ProfileLayerRect(g, p, 4).Bottom, 100);
    const TKPixelRect band = ProfileLevelBandRect(g, p, -3, -1);
    // Level -1 is pixel 10 and level -3 is pixel 30; the band is one pixel wider at the top and
    // the bottom.
    EXPECT_EQ(band.Top, 9);
    EXPECT_EQ(band.Bottom, 31);
}

TEST(LayersDrawing, PlainColumnGreyedAndEmpty)
{
    TKLayers empty;
    TKGraphSurface g;
    g.LineWidth = 4;
    DrawLayerColumn(g, empty);
    EXPECT_TRUE(g.Primitives().empty());
    EXPECT_EQ(g.LineWidth, 4);

    TKLayers l;
    for (int i = 1; i <= 3; ++i) {
        // These layers count from 1, unlike those of the profile.
        l.SetTopLevel(i, -double(i - 1));
        l.SetBottomLevel(i, -double(i));
        l.SetMaterialIndex(i, i);
    }
    l.OutlineWidth = 0;
    l.Grayed = true;
    TKGraphSurface grey;
    DrawLayerColumn(grey, l);
    ASSERT_EQ(grey.Primitives().size(), 3u);  // two boundaries and the outline
    for (const TKPrimitive& prim : grey.Primitives()) {
        EXPECT_NE(prim.Kind, TKPrimitiveKind::Rectangle);
        EXPECT_EQ(prim.State.Pen, 0x808080u);
    }
    EXPECT_EQ(grey.Primitives().back().State.LineWidth, 3);
    EXPECT_EQ(l.OutlineWidth, 0);  // the set's own outline comes back
}

TEST(LayersDrawing, PatternGeometry)
{
    EXPECT_NEAR(GetHatchStep(true, 1, 2, 3), 0.14142135624, 1e-15);
    EXPECT_NEAR(GetHatchStep(false, 1, 2, 3), 0.14142135624, 1e-15);
    EXPECT_NEAR(GetHatchStep(true, 1, 20, 3), 0.4, 1e-12);  // a large cell: max(H t, w) / 50
    EXPECT_NEAR(GetHatchStep(false, 2, 2, 3), 0.28284271248, 1e-12);
    struct Case {
        double H;
        int Lines;
    } cases[] = {{0.05, 1}, {0.1, 2}, {0.25, 3}, {1.0, 11}, {0, 1}};
    // The counts fit one line per 0.1 of height plus one: 0.25 gives 2 + 1 and a height of 0 still
    // gives 1.
    for (const Case& c : cases)
        EXPECT_EQ(LinedCellLineCount(c.H), c.Lines) << c.H;
    TKGraphSurface g;
    DrawLinedCell(g, 0, -1, 2, 0.35);
    EXPECT_EQ(g.Primitives().size(), 1u + 4u);
}

}  // namespace
