// What the profiles and the pile plan draw on the top view, recorded by a fake surface.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKGraphStartup.h"
#include "MKGraphSurface.h"
#include "MKSoilSingletons.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLPositionList.h"
#include "PLTypeTPList.h"

namespace {

// A surface of 100 pixels per metre around the origin, with the graph shapes loaded.
struct TTopView {
    TKGraphStartup graphs;
    TKGraphSurface g;
    TTopView()
    {
        g.SetCanvasSize(1000, 1000);
        g.SetWorldLimits(-5, 5, 5, -5);
        g.ZoomLimits();
    }
    // The texts drawn, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TKPrimitive& p : g.Primitives())
            if (p.Kind == TKPrimitiveKind::Text) texts.push_back(p.Text);
        return texts;
    }
};

} // namespace

TEST(PositionDrawing, CPTLocations)
{
    TPLGeometry1DWithCPTList list;
    list.AddNew(-1);
    list.AddNew(-1);
    list.GetItem(1)->SetName("B");
    list.GetCPT(1)->XLocal = 3;
    list.GetCPT(1)->Selected = true;
    TTopView view;
    TKGraphSurface& s = view.g;
    list.DrawAllCPTLocations(s, 1);
    ASSERT_EQ(view.Texts().size(), 2u);
    EXPECT_EQ(view.Texts()[1], "B");
    // The selected CPT's symbol is red, the other black; B's label is centred over x = 3.
    bool red = false, black = false;
    for (const TKPrimitive& p : s.Primitives()) {
        if (p.Kind == TKPrimitiveKind::Text) continue;
        red |= p.State.Pen == 0x0000FFu;
        black |= p.State.Pen == 0u;
    }
    EXPECT_TRUE(red && black);
    // The name stands below the symbol (a pile at the CPT has its label above).
    const TKPrimitive& name = s.Primitives().back();
    EXPECT_EQ(s.Point(name, 0).X, 3);
    EXPECT_LT(s.Point(name, 0).Y, 0.0);
    EXPECT_EQ(name.State.Align, taCenter | taTop);
    const std::size_t drawn = s.Primitives().size();
    list.DrawAllCPTLocations(s, 0);
    EXPECT_EQ(view.Texts().size(), 2u); // mode 0: the symbols without their names
    EXPECT_GT(s.Primitives().size(), drawn);
    EXPECT_THROW(list.DrawAllCPTLocations(s, 2), EPLGeometry1DWithCPTListException);
    list.DrawCPTLocations = false;
    const std::size_t before = s.Primitives().size();
    list.DrawAllCPTLocations(s, 2);
    EXPECT_EQ(s.Primitives().size(), before);
}

TEST(PositionDrawing, EnclosedPilesInTheirOwnColourAndLabelWidths)
{
    TKSoilStartup soilModules;
    TPLGlobals project;
    project.BearingPileTypes->AddDefaultTypes();
    TPLPositionPilesList& piles = *project.BearingPilePositions;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            piles.AddNew(-1);
            TPLPosition& p = piles.GetPosition(piles.Count() - 1);
            p.X = i;
            p.Y = j;
            p.SetName("P" + std::to_string(piles.Count()));
            p.SetFoundationType(&project.BearingPileTypes->GetType(0));
        }
    project.SetOwnerReferences();
    const TColor colour = 0x00FF00;
    TTopView view;
    TKGraphSurface& s = view.g;
    piles.DrawPositions(s, true, colour, TPLModel::BearingPiles);
    const std::vector<std::string> labels = view.Texts();
    ASSERT_EQ(labels.size(), 9u);
    EXPECT_EQ(labels[0], "P9"); // from the last position to the first
    // Each pile's footprint comes before its label, in the pile's colour.
    std::size_t label = 0;
    for (const TKPrimitive& p : s.Primitives()) {
        if (p.Kind == TKPrimitiveKind::Text) {
            ++label;
            continue;
        }
        ASSERT_LT(label, labels.size());
        EXPECT_EQ(p.State.Pen, labels[label] == "P5" ? kEnclosedPileColor : colour) << labels[label];
    }
    EXPECT_DOUBLE_EQ(project.BearingPileTypes->GetType(0).LabelMaxWidth, 1.0); // the row spacing
    // The tension-pile model marks nothing.
    project.FoundationModel->Model = TPLModel::TensionPiles;
    project.TensionPileTypes->AddDefaultTypes();
    s.Clear();
    piles.DrawPositions(s, true, colour, TPLModel::TensionPiles);
    for (const TKPrimitive& p : s.Primitives())
        if (p.Kind != TKPrimitiveKind::Text) {
            EXPECT_EQ(p.State.Pen, colour);
        }

    // The hit test: the first position in list order that holds the point.
    project.FoundationModel->Model = TPLModel::BearingPiles;
    std::string name;
    piles.GetPositionNameAt(s, name, 1.0, 1.0, 0.5, 0.5);
    EXPECT_EQ(name, "P5");
    piles.GetPositionNameAt(s, name, 1.0, 1.0, 1.5, 1.5); // every footprint holds the point
    EXPECT_EQ(name, "P1");
    piles.GetPositionNameAt(s, name, 5.0, 5.0, 0.1, 0.1);
    EXPECT_EQ(name, "");
}
