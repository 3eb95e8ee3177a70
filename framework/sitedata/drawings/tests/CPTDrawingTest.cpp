#include <memory>
#include <string>

#include "MKCPTData.h"
#include "MKDrawingExport.h"
#include "MKCPTDrawing.h"
#include "MKGraphStartup.h"
#include "MKGraphSurface.h"
#include "PyloraTest.h"

namespace {

constexpr double kWorldTol = 1e-9;

// A CPT of four rows from level 0 down to -3 with qc 5, 10, 40 and 20 MPa.
std::unique_ptr<TKCPTData> MakeCPT()
{
    auto made = std::make_unique<TKCPTData>();
    TKCPTData& c = *made;
    c.GroundLevel = 0.5;
    c.AddRow(0, 5, 0.05, 0, 1);
    c.AddRow(-1, 10, 0.1, 0, 1);
    c.AddRow(-2, 40, 0.4, 0, 1);
    c.AddRow(-3, 20, 0.2, 0, 1);
    c.LocalXCrossSection = 100;
    c.GraphWidth = 10;
    return made;
}

TEST(CPTDrawing, QcLineScalesToTheColumnAndClipsAtItsEdge)
{
    auto made = MakeCPT();
    TKCPTData& c = *made;
    TKGraphSurface g;
    g.LineWidth = 7;
    g.ColorCanvasForeground = 0x123456;
    DrawCPTQcLine(g, c, 20);
    ASSERT_EQ(g.Primitives().size(), 1u);
    const TKPrimitive& p = g.Primitives()[0];
    ASSERT_EQ(p.Count, 4u);
    EXPECT_NEAR(g.Point(p, 0).X, 102.5, kWorldTol);  // qc 5 of max 20 in width 10
    EXPECT_NEAR(g.Point(p, 2).X, 110, kWorldTol);    // qc 40 clipped to the edge
    EXPECT_EQ(g.Point(p, 3).Y, -3);
    EXPECT_EQ(p.State.Pen, c.QcColor);
    EXPECT_EQ(g.LineWidth, 7);  // restored
    EXPECT_EQ(g.ColorCanvasForeground, 0x123456u);

    // To the left with no room on the left: every point on the axis. One valid row: no line.
    c.QcDirection = -1;
    TKGraphSurface left;
    DrawCPTQcLine(left, c, -1);
    for (const TKWorldPoint& pt : left.Points())
        EXPECT_EQ(pt.X, 100);
    TKCPTData one;
    one.AddRow(0, 5, 0.05, 0, 1);
    TKGraphSurface none;
    DrawCPTQcLine(none, one, -1);
    EXPECT_TRUE(none.Primitives().empty());
}

TEST(CPTDrawing, FrameWidthsAndColours)
{
    struct Case {
        bool Greyed, Selected;
        int Width;
        TColor Color;
    } cases[] = {{false, false, 2, 0x000000}, {true, true, 1, 0x808080}, {false, true, 6, 0x0000FF}};
    for (const Case& k : cases) {
        auto made = MakeCPT();
    TKCPTData& c = *made;
        c.GraphBorderWidth = 2;
        c.GraphLeftWidth = 4;
        c.Greyed = k.Greyed;
        c.Selected = k.Selected;
        TKGraphSurface g;
        DrawCPTFrame(g, c);
        ASSERT_EQ(g.Primitives().size(), 2u);  // the frame and the axis
        const TKPrimitive& frame = g.Primitives()[0];
        EXPECT_EQ(frame.State.LineWidth, k.Width);
        EXPECT_EQ(frame.State.Pen, k.Color);
        EXPECT_EQ(g.Point(frame, 0), (TKWorldPoint{96, 0.5}));  // from the ground level
        EXPECT_EQ(g.Point(frame, 2), (TKWorldPoint{110, -3}));
        EXPECT_EQ(g.Point(g.Primitives()[1], 0).X, 100);
        EXPECT_EQ(g.ColorCanvasForeground, clBlack);  // the colour comes back, the width stays
        EXPECT_EQ(g.LineWidth, k.Width);
    }
    auto hiddenCpt = MakeCPT();
    TKCPTData& hidden = *hiddenCpt;
    hidden.GraphBorderWidth = 0;
    TKGraphSurface g;
    DrawCPTFrame(g, hidden);
    EXPECT_TRUE(g.Primitives().empty());
}

TEST(CPTDrawing, ColumnAsDxfEntities)
{
    auto made = MakeCPT();
    TKCPTData& c = *made;
    TKGraphSurface g;
    DrawCPTQcLine(g, c, -1);
    DrawCPTFrictionNumberLine(g, c, -1);
    DrawCPTFrame(g, c);
    const std::string dxf = DxfText(g);
    auto count = [&dxf](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = dxf.find(what); at != std::string::npos; at = dxf.find(what, at + 1))
            ++n;
        return n;
    };
    // qc, friction number and the frame as polylines, the axis as a line.
    EXPECT_EQ(count("\r\nPOLYLINE\r\n"), 3u);
    EXPECT_EQ(count("\r\nLINE\r\n"), 1u);
    EXPECT_EQ(count("\r\nVERTEX\r\n"), 4u + 4u + 5u);
}

TEST(CPTDrawing, TopViewSymbolAndLabel)
{
    TKGraphStartup graphs;
    auto made = MakeCPT();
    TKCPTData& c = *made;
    c.XLocal = 10;
    c.YLocal = 20;
    c.Selected = true;
    TKGraphSurface g;
    g.SetView(0, 0, 40, 40);
    g.TextAlign = 0;
    DrawCPTSymbol(g, c);
    ASSERT_EQ(g.Primitives().size(), 1u);
    EXPECT_EQ(g.Primitives()[0].State.Pen, 0x0000FFu);  // red when selected
    EXPECT_EQ(g.TextAlign, 0);  // no label: the alignment stays
    DrawCPTSymbolWithLabel(g, c, "S1");
    const TKPrimitive& text = g.Primitives().back();
    ASSERT_EQ(text.Kind, TKPrimitiveKind::Text);
    EXPECT_EQ(text.Text, "S1");
    EXPECT_GT(g.Point(text, 0).Y, 20);
    EXPECT_EQ(g.TextAlign, 30);
}

}  // namespace
