// Boreholes on the graph surface: the patterned column of a borehole read from a file, its
// patterns, the plain column and the borehole list with its level scale.
#include <string>
#include <vector>

#include "MKBoring.h"
#include "MKBoringDataList.h"
#include "MKBoringDrawing.h"
#include "MKGraphSurface.h"
#include "PyloraTest.h"

namespace {

// A borehole "read from a file": layers of the given (top, bottom) levels at column 0..1, each
// with the components (kind, percentage) given.
struct TLayerSpec {
    double Top, Bottom;
    std::vector<std::pair<int, int>> Components;
    std::string Description = "zand";
};

void Fill(TKBoring& b, const std::vector<TLayerSpec>& layers)
{
    b.Source = 1;
    b.SetColumnX(0.0);
    b.ColumnWidth = 1.0;
    for (std::size_t n = 0; n < layers.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        b.SetMaterialIndex(i, 1);
        b.SetMaterialName(i, "Laag " + std::to_string(i));
        b.SetTopLevel(i, layers[n].Top);
        b.SetBottomLevel(i, layers[n].Bottom);
        b.LayerData(i).SoilDescription = layers[n].Description;
        for (std::size_t j = 0; j < layers[n].Components.size(); ++j) {
            b.SetComponentKind(i, static_cast<int>(j) + 1, static_cast<std::uint8_t>(layers[n].Components[j].first));
            b.SetComponentPercentage(i, static_cast<int>(j) + 1, layers[n].Components[j].second);
        }
    }
}

TKGraphSurface Surface()
{
    TKGraphSurface g;
    g.SetCanvasSize(400, 800);
    g.SetWorldLimits(-1, 2, 1, -5);
    g.ZoomLimits();
    return g;
}

int Count(const TKGraphSurface& g, TKPrimitiveKind kind)
{
    int n = 0;
    for (const TKPrimitive& p : g.Primitives())
        n += p.Kind == kind;
    return n;
}

std::vector<const TKPrimitive*> Rectangles(const TKGraphSurface& g)
{
    std::vector<const TKPrimitive*> r;
    for (const TKPrimitive& p : g.Primitives())
        if (p.Kind == TKPrimitiveKind::Rectangle) r.push_back(&p);
    return r;
}

TEST(BoringPatterned, ComponentsSplitTheColumnAndStopAtAHundredPercent)
{
    TKBoring b;
    // 0 % draws nothing and the next starts at the same X; after 100 % nothing more.
    Fill(b, {{0.0, -2.0, {{0, 30}, {3, 0}, {0, 70}, {0, 50}}}});
    TKGraphSurface g = Surface();
    const TColor pen = g.ColorCanvasForeground;
    const int width = g.LineWidth;
    b.OutlineWidth = 1;
    b.OutlineColor = 0x00FF00;
    DrawBoringPatterned(g, b, 0.0, -2.0, 0.0);
    const auto cells = Rectangles(g);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NEAR(g.Point(*cells[0], 0).X, 0.0, 1e-12);
    EXPECT_NEAR(g.Point(*cells[0], 1).X, 0.3, 1e-12);
    EXPECT_NEAR(g.Point(*cells[1], 0).X, 0.3, 1e-12);
    EXPECT_NEAR(g.Point(*cells[1], 1).X, 1.0, 1e-12);
    // The state and the borehole's outline settings are put back.
    EXPECT_EQ(g.ColorCanvasForeground, pen);
    EXPECT_EQ(g.LineWidth, width);
    EXPECT_EQ(b.OutlineWidth, 1);
    EXPECT_EQ(b.OutlineColor, 0x00FF00u);
}

TEST(BoringPatterned, ABoreholeWithoutLayersDrawsNothingAndLeavesTheSurface)
{
    TKBoring b;
    b.Source = 1;
    TKGraphSurface g = Surface();
    g.ColorCanvasForeground = 0x00FF00;
    DrawBoringPatternedWithLabel(g, b, 0, 0.0, -2.0, 0.0);
    DrawBoringPlain(g, b, 0);
    EXPECT_TRUE(g.Primitives().empty());
    EXPECT_EQ(g.ColorCanvasForeground, 0x00FF00u);
}

TEST(BoringPatterned, LinesAtTheLayerBoundsAndTheOutlineStayForThinLayers)
{
    TKBoring b;
    Fill(b, {{0.0, -0.05, {{0, 100}}}, {-0.05, -2.0, {{0, 100}}}});
    TKGraphSurface g = Surface();
    DrawBoringPatterned(g, b, 0.0, -2.0, 0.1);
    // Only the thick layer has its cell; both layers have their top and bottom lines, and the
    // outline closes the column (width 2, black).
    EXPECT_EQ(Rectangles(g).size(), 1u);
    const TKPrimitive& outline = g.Primitives().back();
    ASSERT_EQ(outline.Kind, TKPrimitiveKind::Polyline);
    EXPECT_EQ(outline.Count, 5u);
    EXPECT_EQ(outline.State.LineWidth, 2);
    EXPECT_EQ(g.Point(outline, 0), (TKWorldPoint{0.0, 0.0}));
    EXPECT_EQ(g.Point(outline, 2), (TKWorldPoint{1.0, -2.0}));
    EXPECT_EQ(Count(g, TKPrimitiveKind::Polyline), 4 + 1);
}

TEST(BoringPatterned, PatternsOfTheKinds)
{
    struct Case {
        int kind;
        double width, height;
        TKPrimitiveKind stroke;
        int strokes; // -1: at least one
    };
    const Case cases[] = {
        {3, 1.0, 1.0, TKPrimitiveKind::Polyline, 11},   // int((1 + 0.1001) / 0.1) lines
        {13, 0.5, 1.0, TKPrimitiveKind::Polyline, 11 + 6},
        {5, 1.0, 0.6, TKPrimitiveKind::Marker, 3 * 5},   // rows 0.6/0.2 = 3, columns 5
        {6, 0.5, 0.5, TKPrimitiveKind::Ellipse, 2 * 2},  // 2.5 rounds to 2 (half to even)
        {5, 0.09, 1.0, TKPrimitiveKind::Marker, 0},      // narrower than 0.1: no dots
        {8, 0.19, 1.0, TKPrimitiveKind::Polyline, 0},    // narrower than 0.2: no symbols
        {14, 1.0, 1.0, TKPrimitiveKind::Arc, -1},
        {11, 1.0, 1.0, TKPrimitiveKind::Polygon, -1},
        {1, 1.0, 1.0, TKPrimitiveKind::Polyline, -1},
        {2, 1.0, 1.0, TKPrimitiveKind::Polyline, -1},
    };
    for (const Case& c : cases) {
        TKBoring b;
        Fill(b, {{0.0, -2.0, {}}});
        TKGraphSurface g = Surface();
        DrawBoringPatternCell(g, b, c.kind, 0.0, -2.0, c.width, c.height, false);
        ASSERT_FALSE(g.Primitives().empty()) << c.kind;
        EXPECT_EQ(g.Primitives().front().Kind, TKPrimitiveKind::Rectangle) << c.kind;
        const int n = Count(g, c.stroke);
        if (c.strokes < 0) {
            EXPECT_GT(n, 0) << c.kind;
        } else {
            EXPECT_EQ(n, c.strokes) << c.kind;
        }
        // Every stroke lies in the cell.
        for (const TKPrimitive& p : g.Primitives())
            for (std::uint32_t k = 0; k < p.Count && p.Kind != TKPrimitiveKind::Arc; ++k) {
                EXPECT_GE(g.Point(p, k).X, -0.08 - 1e-9) << c.kind;
                EXPECT_LE(g.Point(p, k).X, c.width + 0.08 + 1e-9) << c.kind;
            }
    }
}

TEST(BoringPatterned, DiagonalHatchesOfASquareCellAreParallelAndInside)
{
    TKBoring b;
    Fill(b, {{0.0, -2.0, {}}});
    TKGraphSurface g;
    g.SetCanvasSize(500, 500);
    g.SetWorldLimits(0, 1, 1, 0);
    g.ZoomLimits();
    DrawBoringPatternCell(g, b, 1, 0.0, 0.0, 1.0, 1.0, false);
    int lines = 0;
    for (const TKPrimitive& p : g.Primitives()) {
        if (p.Kind != TKPrimitiveKind::Polyline) continue;
        ++lines;
        const TKWorldPoint a = g.Point(p, 0), e = g.Point(p, 1);
        EXPECT_NEAR((e.Y - a.Y) / (e.X - a.X), 1.0, 1e-9);
        for (TKWorldPoint q : {a, e}) {
            EXPECT_GE(q.X, -1e-9);
            EXPECT_LE(q.X, 1.0 + 1e-9);
            EXPECT_GE(q.Y, -1e-9);
            EXPECT_LE(q.Y, 1.0 + 1e-9);
        }
    }
    // Steps of 0.14142135624 over a diagonal span of 2.
    EXPECT_EQ(lines, 14);
}

TEST(BoringPatterned, APulseBoreholeHasSidesOnlyAlongLayersWithASample)
{
    TKBoring b;
    Fill(b, {{0.0, -1.0, {{0, 100}}, "geen monster"}, {-1.0, -2.0, {{0, 100}}}});
    b.SetBoringMethod("PUL");
    ASSERT_TRUE(b.IsPulseMethod());
    ASSERT_TRUE(b.IsNoSampleLayer(1));
    TKGraphSurface g = Surface();
    DrawBoringPatterned(g, b, 0.0, -2.0, 0.0);
    // Layer 1 without sample: no rectangle; layer 2: its rectangle and its two sides.
    EXPECT_EQ(Rectangles(g).size(), 1u);
    int sides = 0;
    for (const TKPrimitive& p : g.Primitives())
        if (p.Kind == TKPrimitiveKind::Polyline && p.Count == 2 && g.Point(p, 0).X == g.Point(p, 1).X) {
            ++sides;
            EXPECT_EQ(g.Point(p, 0).Y, -1.0);
        }
    EXPECT_EQ(sides, 2);
}

TEST(BoringList, DrawsFileBoreholesPatternedOthersPlainAndTheScale)
{
    TKBoringDataList list;
    list.AddNew(-1);
    list.AddNew(-1);
    Fill(*list.GetBoring(0), {{1.0, -3.0, {{3, 100}}}});
    TKBoring& plain = *list.GetBoring(1);
    plain.SetMaterialIndex(1, 1);
    plain.SetMaterialName(1, "Klei");
    plain.SetTopLevel(1, 0.5);
    plain.SetBottomLevel(1, -4.0);
    TKGraphSurface g = Surface();
    list.DrawingEnabled = false;
    DrawBoringList(g, list, false);
    EXPECT_TRUE(g.Primitives().empty());

    list.DrawingEnabled = true;
    list.ShowLevelScale = true;
    DrawBoringList(g, list, true);
    EXPECT_TRUE(list.GetBoring(0)->Grayed);
    // The scale first: a vertical line at the middle of the world limits from -4 to 1.
    const TKPrimitive& scale = g.Primitives().front();
    EXPECT_EQ(g.Point(scale, 0), (TKWorldPoint{0.5, -4.0}));
    EXPECT_EQ(g.Point(scale, 1), (TKWorldPoint{0.5, 1.0}));
    std::vector<std::string> labels;
    for (const TKPrimitive& p : g.Primitives())
        if (p.Kind == TKPrimitiveKind::Text) labels.push_back(p.Text);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().find('.') + 3, labels.front().size()); // "%.2f"
    // A greyed patterned column is grey; the greyed plain one has no fills, only its grey
    // outline down to -4.
    ASSERT_EQ(Rectangles(g).size(), 1u);
    EXPECT_EQ(Rectangles(g)[0]->State.Pen, 0x808080u);
    const TKPrimitive& outline = g.Primitives().back();
    EXPECT_EQ(outline.State.Pen, 0x808080u);
    EXPECT_EQ(g.Point(outline, 2).Y, -4.0);
}

TEST(BoringList, LevelsOfAnEmptyListAndOfBoreholesWithoutLayers)
{
    TKBoringDataList list;
    EXPECT_EQ(list.GetLowestLevel(), 1e9);
    EXPECT_EQ(list.GetHighestLevel(), -1e9);
    EXPECT_EQ(list.GetHighestTop(), -1.7e308);
    EXPECT_EQ(list.GetLowestBottom(), 1.7e308);
    list.ShowLevelScale = true;
    TKGraphSurface g = Surface();
    DrawBoringLevelScale(g, list);
    EXPECT_TRUE(g.Primitives().empty());

    list.AddNew(-1);
    list.AddNew(-1);
    EXPECT_EQ(list.GetBoring(0)->GetIndex(), 0);
    EXPECT_EQ(list.GetBoring(1)->GetIndex(), 1);
    EXPECT_EQ(list.GetBoring(1)->GetName(), "BORING (1)");
    // Without layers: skipped by the levels, counted by the top with 0.0, no failure.
    EXPECT_EQ(list.GetLowestLevel(), 1e9);
    EXPECT_EQ(list.GetHighestTop(), 0.0);
    EXPECT_EQ(list.GetLowestBottom(), 1.7e308);
    Fill(*list.GetBoring(1), {{2.0004, -3.0006, {{0, 100}}}});
    EXPECT_EQ(list.GetHighestLevel(), 2.0);
    EXPECT_EQ(list.GetLowestLevel(), -3.001);
    EXPECT_EQ(list.GetHighestTop(), 2.0004);
    EXPECT_EQ(list.GetLowestBottom(), -3.0006);

    // A copy keeps the indexes, the options and the selection.
    list.SelectedIndex = 1;
    list.DrawingEnabled = false;
    auto copy = TKBoringDataList::CreateCopy(&list);
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->GetBoring(1)->GetIndex(), 1);
    EXPECT_EQ(copy->SelectedIndex, 1);
    EXPECT_FALSE(copy->DrawingEnabled);
    copy->InsertCopy(0);
    EXPECT_EQ(copy->GetBoring(0)->GetIndex(), 2);
    EXPECT_EQ(copy->SelectedIndex, 2);
    copy->AssignList(nullptr);
    EXPECT_EQ(copy->Count(), 0);
}

} // namespace
