/*
 * Drives the chart with mouse calls in pixels and checks the axis ranges, reply, cursor and texts
 * that result. An action is chosen first; point zoom then acts on the press, rectangle zoom on the
 * release, while panning and drag zoom work from one move to the next with the button held. The
 * first such move only sets the starting point. The expected ranges follow from the fraction of
 * the plot area the mouse covers.
 */
#include <string>

#include "MKNumbers.h"
#include "PyloraTest.h"
#include "UIChart.h"

namespace {

constexpr double kRangeTol = 1e-9;

// A 0..10 x 0..10 chart whose plot area is 400 x 300 pixels at (50, 16).
struct Chart : TUIChart {
    Chart()
    {
        SetBounds(0, 0, 460, 348);
        SetOutputRect(0, 0, 460, 348);
        SetPlotArea(50, 16, 400, 300);
    }
};

TEST(UIChartMouse, ZoomInAndOutAtThePoint)
{
    Chart chart;
    int paints = 0;
    chart.OnPaintNow = [&] { ++paints; };
    chart.SetMouseAction(maZoomInPoint);
    // The point is the middle of the plot area, the value 5 on both axes. Halving the span of 10
    // around it gives 2.5 to 7.5.
    const TChartMouseReply reply = chart.MouseDown(mbLeft, ssLeft, 50 + 200, 16 + 150);
    EXPECT_TRUE(reply.PaintNow);
    EXPECT_NEAR(chart.RangeLoX(), 2.5, kRangeTol);
    EXPECT_NEAR(chart.RangeHiX(), 7.5, kRangeTol);
    EXPECT_NEAR(chart.RangeLoY(), 2.5, kRangeTol);  // the Y axis keeps pointing up
    EXPECT_NEAR(chart.RangeHiY(), 7.5, kRangeTol);

    Chart out;
    out.SetMouseAction(maZoomOutPoint);
    out.MouseDown(mbLeft, ssLeft, 250, 166);
    // Zooming out doubles the span around 5: from -5 to 15.
    EXPECT_NEAR(out.RangeLoX(), -5, kRangeTol);
    EXPECT_NEAR(out.RangeHiX(), 15, kRangeTol);
    EXPECT_EQ(paints, 2);  // setting the mode, the zoom

    // A logarithmic axis scales geometrically.
    Chart log;
    log.SetAxisScaleX(asLog10);
    log.SetRangeLoX(1);
    log.SetRangeHiX(10000);
    log.SetMouseAction(maZoomInPoint);
    log.MouseDown(mbLeft, ssLeft, 250, 166);
    // The range covers four decades with 100 in the middle; halving leaves one decade on each
    // side, 10 to 1000.
    EXPECT_NEAR(log.RangeLoX(), 10, 1e-6);
    EXPECT_NEAR(log.RangeHiX(), 1000, 1e-6);
}

TEST(UIChartMouse, ZoomRectangleDirections)
{
    // The pixels 100 and 300 of the 400 wide plot area are the values 2.5 and 7.5 on the axis from
    // 0 to 10.
    struct Case {
        MouseActMode Mode;
        int FromX, ToX;
        bool Zooms;
        double LoX, HiX;
    } cases[] = {
        {maZoomWind, 50 + 100, 50 + 300, true, 2.5, 7.5},
        {maZoomWind, 50 + 300, 50 + 100, true, 7.5, 2.5},     // dragged leftwards: the axis turns round
        {maZoomWindPos, 50 + 300, 50 + 100, true, 2.5, 7.5},  // keeps the direction
        {maZoomWind, 50 + 100, 50 + 100, false, 0, 10},       // no extent in x
        {maSelectRectangle, 50 + 100, 50 + 300, false, 0, 10},
    };
    for (const Case& c : cases) {
        Chart chart;
        chart.SetMouseAction(c.Mode);
        chart.MouseDown(mbLeft, ssLeft, c.FromX, 100);
        EXPECT_TRUE(chart.BandActive());
        const TChartMouseReply move = chart.MouseMove(ssLeft, c.ToX, 250);
        EXPECT_TRUE(move.DrawBand);
        EXPECT_EQ(move.NewCorner, (TChartPoint{c.ToX, 250}));
        const TChartMouseReply up = chart.MouseUp(mbLeft, 0, c.ToX, 250);
        EXPECT_EQ(up.PaintNow, c.Zooms) << c.FromX << " -> " << c.ToX;
        EXPECT_FALSE(chart.BandActive());
        EXPECT_NEAR(chart.RangeLoX(), c.LoX, kRangeTol) << c.FromX << " -> " << c.ToX;
        EXPECT_NEAR(chart.RangeHiX(), c.HiX, kRangeTol) << c.FromX << " -> " << c.ToX;
    }
    // A band follows the mouse only inside the plot area, and starts only inside the frame.
    Chart chart;
    chart.SetMouseAction(maZoomWind);
    chart.MouseDown(mbLeft, ssLeft, 10, 100);
    EXPECT_FALSE(chart.BandActive());
    chart.MouseDown(mbLeft, ssLeft, 100, 100);
    // The corner is held at the nearest edge of the plot area: 900 becomes 50 + 400 = 450 and -50
    // becomes 16.
    EXPECT_EQ(chart.MouseMove(ssLeft, 900, -50).NewCorner, (TChartPoint{450, 16}));
}

TEST(UIChartMouse, PanMovesTheRangesAndStopsARootAxisAtZero)
{
    Chart chart;
    chart.SetAxisScaleX(asRoot);
    chart.SetRangeHiX(100);
    chart.SetMouseAction(maPan);
    chart.MouseMove(ssLeft, 250, 166);  // starts the pan
    // 100 of 400 pixels to the right is a quarter of the span of 100, so x would start at -25; 30
    // of 300 pixels is one unit of y.
    const TChartMouseReply reply = chart.MouseMove(ssLeft, 350, 196);
    EXPECT_TRUE(reply.PaintNow);
    EXPECT_NEAR(chart.RangeLoX(), 0, kRangeTol);  // -25 moved up to 0, the span kept
    EXPECT_NEAR(chart.RangeHiX(), 100, kRangeTol);
    EXPECT_NEAR(chart.RangeLoY(), 1, kRangeTol);  // 30 of 300 pixels down: the values move up
    EXPECT_NEAR(chart.RangeHiY(), 11, kRangeTol);
    chart.MouseMove(0, 300, 200);  // released: the pan ends
    // After the release this move starts a new pan, so it changes no range by itself.
    chart.MouseMove(ssLeft, 300, 200);
    EXPECT_NEAR(chart.RangeHiY(), 11, kRangeTol);

    // A logarithmic axis pans by a factor; a degenerate axis never changes.
    Chart log;
    log.SetAxisScaleX(asLog10);
    log.SetRangeLoX(1);
    log.SetRangeHiX(100);
    log.SetRangeLoY(5);
    log.SetRangeHiY(5);
    log.SetMouseAction(maPan);
    log.MouseMove(ssLeft, 250, 166);
    // 200 of 400 pixels to the left is half of two decades, a factor of 10.
    log.MouseMove(ssLeft, 50, 266);
    EXPECT_NEAR(log.RangeLoX(), 10, 1e-9);
    EXPECT_NEAR(log.RangeHiX(), 1000, 1e-7);
    EXPECT_EQ(log.RangeLoY(), 5);
}

TEST(UIChartMouse, DragZoomAroundTheCentre)
{
    Chart chart;
    chart.SetMouseAction(maZoomDrag);
    chart.MouseMove(ssLeft, 100, 300);
    // Both factors come to 0.5, so each span halves around its centre 5.
    chart.MouseMove(ssLeft, 100 + 230, 300 - 174);  // fx = 1 - 230 / 460, fy = -174 / 348 + 1
    EXPECT_NEAR(chart.RangeLoX(), 2.5, kRangeTol);
    EXPECT_NEAR(chart.RangeHiX(), 7.5, kRangeTol);
    EXPECT_NEAR(chart.RangeLoY(), 2.5, kRangeTol);
    EXPECT_NEAR(chart.RangeHiY(), 7.5, kRangeTol);
    chart.MouseMove(ssLeft, 500, 300);  // outside the plot area: nothing changes
    EXPECT_NEAR(chart.RangeLoX(), 2.5, kRangeTol);
}

TEST(UIChartMouse, PositionTextHintAndCursor)
{
    Chart chart;
    EXPECT_EQ(chart.GetPositionText(50 + 200, 16 + 150), "X = 5.000; Y = 5.000");
    chart.SetDecPlaceY(-1);
    chart.SetXLabelType(ftTime);
    chart.SetRangeHiX(7200);
    // Half of 7200 seconds is one hour. With -1 places the y value is shown with an exponent and
    // one decimal.
    EXPECT_EQ(chart.GetPositionText(50 + 200, 16), " 01:00:00; Y = 1.0E+001");
    {
        // The decimal comma holds only inside this block; the label type without figures leaves
        // the x part empty.
        TDecimalSeparatorScope comma(',');
        chart.SetXLabelType(ftNoFigs);
        EXPECT_EQ(chart.GetPositionText(50, 16 + 300), "; Y = 0,0E+000");
    }

    chart.SetHint("Settlement");
    chart.IsHintMousePositionVisible = false;
    chart.SetXLabelType(ftNum);
    chart.MouseUp(mbLeft, 0, 50, 316);
    chart.MouseUp(mbRight, 0, 50 + 400, 316);
    // The text shows x = 7200, the place of the second release, at the right edge. It replaces the
    // chart's own hint until the mouse leaves.
    EXPECT_EQ(chart.Hint(), "|X = 7200.000; Y = 0.0E+000");
    chart.MouseLeave();
    EXPECT_EQ(chart.Hint(), "Settlement");

    chart.SetMouseAction(maZoomWindPos);
    EXPECT_EQ(chart.MouseMove(0, 60, 60).Cursor, ccZoomRect);
    EXPECT_EQ(chart.MouseMove(0, 5, 5).Cursor, ccDefault);  // outside the plot area
    chart.MouseCursorFixed = true;
    EXPECT_EQ(chart.MouseMove(0, 60, 60).Cursor, ccDefault);

    bool inChart = false;
    double wx = -1;
    chart.OnMouseMoveInChart = [&](bool in, TShiftState, double x, double) {
        inChart = in;
        wx = x;
    };
    chart.MouseMove(0, 450, 316);  // the far corner is still inside
    EXPECT_TRUE(inChart);
    EXPECT_DOUBLE_EQ(wx, 7200);
    EXPECT_DOUBLE_EQ(chart.MousePosX(), 7200);
    chart.MouseMove(0, 451, 316);
    EXPECT_FALSE(inChart);
    // Outside the plot area the position is not updated; the last value inside it stays.
    EXPECT_DOUBLE_EQ(chart.MousePosX(), 7200);
}

}  // namespace
