/*
 * Draws foundation types on a graph surface in memory and checks the primitives it records, in
 * world metres. SurfaceWith sets how many metres a pixel stands for, because the smallest drawn
 * sizes are given in pixels. DrawFoundationType then adds its primitives, and the tests read back
 * their points and the pen, fill and line state stored with them. Label fitting and the turning of
 * corners are also called on their own.
 */
#include <cmath>
#include <string>

#include "MKGraphSurface.h"
#include "PLBearingPileType.h"
#include "PLLoads.h"
#include "PLTypeDrawing.h"
#include "PyloraTest.h"

namespace {

constexpr double kWorldTol = 1e-9;

// A surface on which `pixels` horizontal pixels are `world` metres (one scale for both axes).
TKGraphSurface SurfaceWith(double pixels, double world)
{
    TKGraphSurface g;
    g.SetCanvasSize(600, 600);
    // Half the canvas is 300 pixels. With 6 pixels for 0.5 m, half becomes 25 m, so 600 pixels
    // show 50 m and 6 pixels are 0.5 m again.
    const double half = 300 / pixels * world;
    g.SetView(-half, -half, half, half);
    g.SetWorldLimits(-half, half, -half, half);
    return g;
}

// The width and height of the box of primitive i (an ellipse or rectangle).
void BoxSize(const TKGraphSurface& g, std::size_t i, double& w, double& h)
{
    const TKPrimitive& p = g.Primitives().at(i);
    // The absolute value makes the size independent of which corner is stored first.
    w = std::fabs(g.Point(p, 1).X - g.Point(p, 0).X);
    h = std::fabs(g.Point(p, 1).Y - g.Point(p, 0).Y);
}

TEST(TypeDrawing, PileSizesWithMinimumsAndCaps)
{
    // A minimum of 6 pixels makes the 0.3 m circle 0.5 m wide. For the square 6 pixels are 0.6 m,
    // so its 5 pixels give 0.5 m. The capped 2 x 3 m rectangle becomes 0.7 x 1.0 m: each side has
    // its own cap, so the proportions are not kept.
    struct Case {
        const char* Name;
        int Shape;
        double A, B;  // diameter, or width and length
        bool Limit;
        double PixelWorld;  // world metres of 6 pixels
        double WantW, WantH;
    } cases[] = {
        {"round below its minimum", psRound, 0.3, 0, false, 0.5, 0.5, 0.5},
        {"round capped", psRound, 1.8, 0, true, 0.5, 1.0, 1.0},
        {"round as it is", psRound, 1.8, 0, false, 0.5, 1.8, 1.8},
        {"rect no cap reached", psRect, 0.4, 0.8, true, 0.1, 0.4, 0.8},
        {"rect capped", psRect, 2, 3, true, 0.1, 0.7, 1.0},
        {"square minimum 5 px", psRect, 0.01, 0.01, false, 0.6, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        TPLBearingPileType t;
        t.Kind = tkBearingPile;
        t.Shape = static_cast<std::uint8_t>(c.Shape);
        t.RoundDiameter = c.A;
        t.RectWidth = c.A;
        t.RectLength = c.B;
        TKGraphSurface g = SurfaceWith(6, c.PixelWorld);
        DrawFoundationType(g, t, false, "", 1, 2, 0, nullptr, c.Limit);
        ASSERT_EQ(g.Primitives().size(), 1u) << c.Name;
        double w, h;
        BoxSize(g, 0, w, h);
        EXPECT_NEAR(w, c.WantW, kWorldTol) << c.Name;
        EXPECT_NEAR(h, c.WantH, kWorldTol) << c.Name;
    }
}

TEST(TypeDrawing, SelectedColoursLabelAndRestore)
{
    TPLBearingPileType t;
    t.Kind = tkBearingPile;
    t.Shape = psRound;
    t.RoundDiameter = 0.4;
    t.Selected = true;
    t.LabelMaxWidth = -1;
    TKGraphSurface g = SurfaceWith(6, 0.1);
    g.LineWidth = 1;
    g.ColorCanvasForeground = 0x111111;
    DrawFoundationType(g, t, true, "P12", 0, 0, 0, nullptr, false);
    ASSERT_EQ(g.Primitives().size(), 2u);
    EXPECT_EQ(g.Primitives()[0].State.LineWidth, 3);
    EXPECT_EQ(g.Primitives()[0].State.Pen, 0x0000FFu);
    EXPECT_EQ(g.Primitives()[0].State.Fill, 0xFFFFFFu);
    const TKPrimitive& label = g.Primitives()[1];
    EXPECT_EQ(label.Text, "P12");
    EXPECT_EQ(label.State.Pen, 0x0000FFu);
    // The circle has a radius of 0.2 m, so the label starts above it.
    EXPECT_GT(g.Point(label, 0).Y, 0.2);
    // The drawing changes the width and colour for a selected type and must hand both back as the
    // caller set them.
    EXPECT_EQ(g.LineWidth, 1);
    EXPECT_EQ(g.ColorCanvasForeground, 0x111111u);

    // A label wider than the room loses its first characters behind "...".
    const std::string fitted = FitLabelToWidth(g, "Position 123", g.TextWidth("...123") * 1.01);
    EXPECT_EQ(fitted, "...123");
}

TEST(TypeDrawing, TurnedCornersAndLoadPoint)
{
    auto near = [](TKWorldPoint a, double x, double y) {
        return std::fabs(a.X - x) < kWorldTol && std::fabs(a.Y - y) < kWorldTol;
    };
    // Corners are given around the origin, with the length of 4 along Y and the width of 2 along
    // X. Turning is clockwise: at 90 degrees (1, 2) becomes (2, -1).
    const auto c0 = GetTurnedCorners(0, 4, 2);
    EXPECT_TRUE(near(c0[0], 1, 2));
    EXPECT_TRUE(near(c0[1], -1, 2));
    EXPECT_TRUE(near(c0[2], -1, -2));
    EXPECT_TRUE(near(c0[3], 1, -2));
    const auto c90 = GetTurnedCorners(90, 4, 2);
    EXPECT_TRUE(near(c90[0], 2, -1));
    EXPECT_TRUE(near(c90[1], 2, 1));
    EXPECT_EQ(GetTurnedCorners(30, 0, 0)[0], (TKWorldPoint{0, 0}));

    TPLBearingPileType t;
    t.Kind = tkShallowFoundation;
    t.FoundationShape = fsRect;
    t.FoundationWidth = 2;
    t.FoundationLength = 4;
    TPLLoad load;
    load.EccentricityLatitudinalULS = 0.3;
    load.EccentricityLongitudinalULS = 0;
    TKGraphSurface g = SurfaceWith(6, 0.1);
    DrawFoundationType(g, t, false, "", 10, 20, 90, &load, false);
    const TKPrimitive& marker = g.Primitives().back();
    ASSERT_EQ(marker.Kind, TKPrimitiveKind::Marker);
    // The eccentricity turns with the footing: 0.3 m along X becomes 0.3 m down at 90 degrees, so
    // the load stands at (10, 19.7).
    EXPECT_TRUE(near(g.Point(marker, 0), 10, 20 - 0.3));
    EXPECT_EQ(marker.State.Fill, 0x008000u);
    EXPECT_EQ(g.Primitives()[0].Kind, TKPrimitiveKind::Polygon);
    EXPECT_EQ(g.Primitives()[0].State.LineStyle, lsNone);

    // The footprint turned by 90 degrees: its width along Y, its length along X.
    const TKPrimitive& footprint = g.Primitives()[0];
    ASSERT_EQ(footprint.Count, 4u);
    // The turned corner (2, -1) from above, moved to the centre at (10, 20).
    EXPECT_TRUE(near(g.Point(footprint, 0), 12, 19));
    EXPECT_TRUE(near(g.Point(footprint, 1), 12, 21));
}

}  // namespace
