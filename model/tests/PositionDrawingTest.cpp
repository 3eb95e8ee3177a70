// What the profiles and the pile plan draw on the top view, recorded by a fake surface.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKSoilSingletons.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLDrawSurface.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLPositionList.h"
#include "PLTypeTPList.h"

namespace {

class TRecordingSurface : public TPLDrawSurface {
public:
    struct Call {
        std::string What, Label;
        double X = 0, Y = 0;
        TColor Colour = 0;
        double LabelWidth = 0;
    };
    std::vector<Call> Calls;

    double PixelsToWorldX(double Pixels) const override { return Pixels * 0.01; }
    double PixelsToWorldY(double Pixels) const override { return Pixels * 0.01; }
    void DrawCPTSymbol(double X, double Y, bool Selected, const std::string& Label) override
    {
        Calls.push_back({Selected ? "cpt selected" : "cpt", Label, X, Y, 0, 0});
    }
    void DrawFoundationType(const TPLBearingPileType& Type, bool, const std::string& Label, double X,
                            double Y, double, const TPLLoad*, bool) override
    {
        Calls.push_back({"type " + Type.GetName(), Label, X, Y, Type.ForegroundColor, Type.LabelMaxWidth});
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
    TRecordingSurface s;
    list.DrawAllCPTLocations(s, 1);
    ASSERT_EQ(s.Calls.size(), 2u);
    EXPECT_EQ(s.Calls[1].What, "cpt selected");
    EXPECT_EQ(s.Calls[1].Label, "B");
    EXPECT_EQ(s.Calls[1].X, 3);
    list.DrawAllCPTLocations(s, 0);
    EXPECT_EQ(s.Calls[2].Label, "");
    EXPECT_THROW(list.DrawAllCPTLocations(s, 2), EPLGeometry1DWithCPTListException);
    list.DrawCPTLocations = false;
    list.DrawAllCPTLocations(s, 2);
    EXPECT_EQ(s.Calls.size(), 4u);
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
    TRecordingSurface s;
    piles.DrawPositions(s, true, colour, 0);
    ASSERT_EQ(s.Calls.size(), 9u);
    EXPECT_EQ(s.Calls[0].Label, "P9"); // from the last position to the first
    for (const auto& c : s.Calls) {
        EXPECT_EQ(c.What, "type Rect 220x220");
        EXPECT_EQ(c.Colour, c.Label == "P5" ? kEnclosedPileColor : colour) << c.Label;
        EXPECT_DOUBLE_EQ(c.LabelWidth, 1.0); // the row spacing limits the label
    }
    // The tension-pile model marks nothing.
    project.FoundationModel->Model = 1;
    project.TensionPileTypes->AddDefaultTypes();
    s.Calls.clear();
    piles.DrawPositions(s, true, colour, 1);
    for (const auto& c : s.Calls)
        EXPECT_EQ(c.Colour, colour);

    // The hit test: the first position in list order that holds the point.
    project.FoundationModel->Model = 0;
    std::string name;
    piles.GetPositionNameAt(s, name, 1.0, 1.0, 0.5, 0.5);
    EXPECT_EQ(name, "P5");
    piles.GetPositionNameAt(s, name, 1.0, 1.0, 1.5, 1.5); // every footprint holds the point
    EXPECT_EQ(name, "P1");
    piles.GetPositionNameAt(s, name, 5.0, 5.0, 0.1, 0.1);
    EXPECT_EQ(name, "");
}
