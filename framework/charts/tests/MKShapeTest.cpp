/*
 * Checks the symbol list, the drawing of its shapes and the lifetime of the shared objects. The
 * drawing tests look a shape up in a list, draw it on a graph surface and read the recorded
 * primitives, points and pen state back, so no screen is needed. The startup test shows that the
 * global list and drag-and-drop object exist just as long as the startup object does.
 */
#include <cmath>
#include <memory>
#include <string>

#include "MKDragDrop.h"
#include "MKGraphStartup.h"
#include "MKGraphSurface.h"
#include "MKShapeList.h"
#include "PyloraTest.h"

namespace {

TEST(ShapeList, BuiltInSymbolsAndNames)
{
    TKShapeList list;
    ASSERT_EQ(list.Count(), 13);
    EXPECT_EQ(list.GetShape(0).Name, "PolylinePoint");
    EXPECT_EQ(list.GetShape(12).Name, "LaneBorder");
    // Names are matched with their case: "cpt" finds nothing, and a failed search gives null, not
    // an exception.
    EXPECT_EQ(list.FindShape("cpt"), nullptr);
    ASSERT_NE(list.FindShape("CPT"), nullptr);
    EXPECT_EQ(list.IndexOfShape("PictureCPT"), 3);
    EXPECT_EQ(list.FindShape("PictureCPT")->GetColor(1), 0xFF0000u);
    auto twice = std::make_unique<TKShape>();
    twice->Name = "Boring";
    try {
        list.AddShape(std::move(twice));
        FAIL() << "no error";
    } catch (const EShapeListError& e) {
        EXPECT_STREQ(e.what(), "Shape ID already defined");
    }
    EXPECT_THROW(list.GetShape(0).SetColor(5, 0), EUIChartError);
}

TEST(DrawShape, CptTriangleAtFourMillimetres)
{
    TKShapeList list;
    TKShape& cpt = *list.FindShape("CPT");
    TKGraphSurface g;
    g.SetCanvasSize(400, 400);
    g.SetView(-100, -100, 100, 100);  // 1 px = 0.5 world units
    DrawShape(cpt, g, 0, 0);
    // 4 / 25.4 * 96 = 15.1, rounded to 15.
    EXPECT_EQ(cpt.BoxWidthPx, 15);  // 4 mm at 96 dpi
    EXPECT_EQ(g.LineWidth, 1);      // pen width 35
    ASSERT_EQ(g.Primitives().size(), 1u);
    const TKPrimitive& p = g.Primitives()[0];
    ASSERT_EQ(p.Count, 4u);  // a closed triangle as one polyline
    double minX = 1e9, maxX = -1e9;
    for (std::uint32_t i = 0; i < p.Count; ++i) {
        minX = std::min(minX, g.Point(p, i).X);
        maxX = std::max(maxX, g.Point(p, i).X);
    }
    // Dividing by 0.5 turns world units back into pixels.
    EXPECT_NEAR((maxX - minX) / 0.5, 16, 1);  // -50..50 units of a 15 px box: 8 px each side
    // The apex (0, 57 downwards) lies below the centre on the screen: a lower world Y.
    EXPECT_LT(g.Point(p, 2).Y, 0);

    // Mirrored left-right the symmetric triangle is unchanged; a circle's arc turns only top-bottom.
    TKGraphSurface m;
    m.SetCanvasSize(400, 400);
    m.SetView(-100, -100, 100, 100);
    // The shape is a reference into the list, so the flag stays set on the list's own symbol for
    // later drawings.
    cpt.MirrorX = true;
    DrawShape(cpt, m, 0, 0);
    ASSERT_EQ(m.Points().size(), g.Points().size());
    // Mirroring changes the sign of x about the centre 0, so only absolute values are compared,
    // point by point.
    for (std::size_t i = 0; i < g.Points().size(); ++i)
        EXPECT_NEAR(std::fabs(m.Points()[i].X), std::fabs(g.Points()[i].X), 1e-9);
    TKShape& other = *list.FindShape("PictureOther");
    TKGraphSurface a;
    a.SetCanvasSize(400, 400);
    a.SetView(-100, -100, 100, 100);
    other.MirrorY = true;
    DrawShape(other, a, 0, 0);
    ASSERT_EQ(a.Primitives()[0].Kind, TKPrimitiveKind::Arc);
    EXPECT_EQ(a.Primitives()[0].State.LineWidth, 3);  // pen width 50
    EXPECT_EQ(a.Primitives()[0].State.Pen, 0xFF0000u);
    EXPECT_EQ(a.ColorCanvasForeground, 0u);  // palette 0 again at the end
}

TEST(GraphStartup, SingletonsLiveWithTheStartupObject)
{
    EXPECT_FALSE(HasShapeList());
    {
        TKGraphStartup graphs;
        // Only one startup object may live at a time; the second constructor throws and leaves the
        // first one working.
        EXPECT_THROW(TKGraphStartup(), EGraphStartupError);
        EXPECT_NE(ShapeList().FindShape("Boring"), nullptr);
        DragDrop().SetItem("Material", "Clay");
        EXPECT_EQ(DragDrop().Kind, "Material");
        DragDrop().Clear();
        EXPECT_EQ(DragDrop().Name, "");
    }
    // Leaving the block destroyed the startup object and with it the singletons, so access now
    // throws.
    EXPECT_FALSE(HasShapeList());
    EXPECT_THROW(DragDrop(), EGraphStartupError);
}

}  // namespace
