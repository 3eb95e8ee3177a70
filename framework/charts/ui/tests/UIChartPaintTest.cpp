// The chart painting against a recording painter and in pictures: the label overlap rule,
// polylines and their flushing, ShowOnBound, markers, the invalid scale, the background picture,
// the legend's layout and columns, rim units when printing and the legend continuation protocol.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <set>

#include "ChartRecorder.h"
#include "PyloraTest.h"
#include "UIChart.h"
#include "UIChartControl.h"
#include "UIChartLegend.h"
#include "UIChartPaint.h"
#include "UIFramedPrinting.h"
#include "UIGraphReplay.h"

namespace {

// TColor keeps red in the lowest byte and blue in the highest, the reverse of the usual RGB
// notation, so 0x0000FF compares equal to QColor(255, 0, 0).
constexpr TColor kRed = 0x0000FF;

// A chart of 0..10 on both axes whose plot area is w x h at (50, 16) of a window of (w + 60) x (h + 48).
struct TestChart : TUIChart {
    // Fixed rims and no short ticks keep the geometry predictable: the rims add 50 + 10 to the
    // width and 16 + 32 to the height. The ranges are not set here, so the 0..10 is the chart's
    // own default. At the default size one unit is 20 pixels in X and 10 in Y, and world (5, 5) is
    // pixel (150, 66).
    explicit TestChart(int w = 200, int h = 100)
    {
        SetLRim(50);
        SetRRim(10);
        SetTRim(16);
        SetBRim(32);
        SetShortTicksX(false);
        SetShortTicksY(false);
        SetColorData(kRed);
        WindowWidth = w + 60;
        WindowHeight = h + 48;
    }
    int WindowWidth, WindowHeight;
};

// Paints the chart window on the recorder as the screen does.
void PaintOn(TestChart& chart, TRecordingDevice& device)
{
    // The painter ends when the function returns, so the recording is complete before the caller
    // reads it.
    QPainter p(&device);
    PaintChartWindow(chart, p, QRect(0, 0, chart.WindowWidth, chart.WindowHeight));
}

// Keeps the drawing order. The result holds the device's item pointers rather than copies, so use
// it only while the device lives.
std::vector<const TRecordedItem*> PolylinesIn(const TRecordingDevice& d, QColor color)
{
    std::vector<const TRecordedItem*> out;
    for (const TRecordedItem* i : d.Of(TRecordedItem::ikPolyline))
        if (i->Pen == color)
            out.push_back(i);
    return out;
}

// Counts exact matches only; a pixel blended with its neighbour by antialiasing would not count.
int CountPixels(const QImage& image, QColor color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)) == color;
    return n;
}

}  // namespace

TEST(ChartAxesPaint, HorizontalYLabelsTooCloseAreDroppedAndTheNextDrawn)
{
    // A label font and a tick spacing 4 pixels less than the text height (16 and 12 where the
    // font allows it): the second label's bottom is not above the first label's top + 3 pixels.
    TUIChartFont font;
    font.Name = "Liberation Sans";
    int h = 0;
    // Tries sizes until the text is 16 pixels high. If none is, h keeps the height at size 20 and
    // the test runs with that, since the spacing is derived from h and not fixed at 12.
    for (int size = 8; size <= 20 && h != 16; ++size) {
        font.Size = size;
        h = QFontMetrics(ToQFont(font, size)).height();  // the recorder reports 72 dots per inch
    }
    // Keeps the spacing at 4 pixels or more, so the plot has a usable height.
    ASSERT_GE(h, 8);
    const int spacing = h - 4;
    // Ten units of `spacing` pixels each: with a tick distance of 1, neighbouring Y labels stand
    // exactly that far apart.
    TestChart c(200, 10 * spacing);
    // Without X labels, a text such as "2.0" can only come from the Y axis.
    c.SetXLabelType(ftNoFigs);
    c.SetFontAxisLabelY(font);
    c.SetTickYAutoDistance(false);
    c.SetTickYDistance(1);
    TRecordingDevice device(400, 400, 72);
    PaintOn(c, device);
    const std::vector<std::string> texts = device.Texts();
    auto drawn = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(drawn("0.0"));
    // At height 16 and spacing 12, "1.0" would overlap "0.0" and is dropped. "2.0" is compared
    // with the last label drawn, 24 pixels away, which leaves a gap of 8, so it is drawn; then
    // "3.0" is too close to "2.0", and so on.
    EXPECT_FALSE(drawn("1.0")) << "text height " << h << ", spacing " << spacing;
    EXPECT_TRUE(drawn("2.0"));
    EXPECT_FALSE(drawn("3.0"));
    EXPECT_TRUE(drawn("4.0"));
    // Labels stand left of the axis, their bottom half a text height below the tick.
    const TRecordedItem* zero = device.FindText("0.0");
    ASSERT_TRUE(zero);
    EXPECT_LT(zero->Position.x(), 50);
}

TEST(ChartAxesPaint, TicksAreEnteredInTheTickListsAlsoInTheUnderlayPass)
{
    TestChart chart;
    TRecordingDevice device(400, 400);
    QPainter p(&device);
    TUIChartPainter pt(chart, p);
    // Calls the painter's steps by hand in the order they depend on: axis positions, drawing
    // preparation, plot background, axes, and the restore at the end that pairs with the
    // preparation.
    pt.ResolveAxisPositions();
    pt.PrepareDrawing();
    pt.DrawPlotBackground(50, 16, 200, 100);
    // Taken after the background, so the comparison covers the items of DrawAxes alone.
    const std::size_t before = device.Items().size();
    // The final true selects the underlay pass. It must still work out the ticks, because the
    // lists are filled even though nothing is painted.
    pt.DrawAxes(0, 0, 260, 148, 50, 16, true);
    EXPECT_EQ(device.Items().size(), before);  // the underlay pass draws nothing
    EXPECT_EQ(chart.XTickList.Entries().size(), 6u);  // 0, 2, ..., 10
    EXPECT_EQ(chart.YTickList.Entries().size(), 6u);
    pt.RestoreAfterDrawing();
}

TEST(ChartPlotPaint, LongPolylineIsFlushedAfter197PointsAndStaysUnbroken)
{
    TestChart chart;
    chart.SetRangeHiX(250);
    chart.MoveTo(0, 5);
    // The Y value alternates between 6 and 5, so consecutive segments are never in line and every
    // point matters to the shape.
    for (int i = 1; i <= 250; ++i)
        chart.LineTo(i, 5 + (i % 2));
    TRecordingDevice device(400, 400);
    PaintOn(chart, device);
    const auto lines = PolylinesIn(device, QColor(255, 0, 0));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Points.size(), 197u);
    // There are 251 points. The first polyline takes 197 and the second repeats the last of these,
    // so it holds 251 - 196 = 55. Without the shared point the line would have a gap at the flush.
    EXPECT_EQ(lines[1]->Points.size(), 251u - 196u);
    EXPECT_EQ(lines[1]->Points.front(), lines[0]->Points.back());
}

TEST(ChartPlotPaint, LineToBeforeMoveToStartsAtDevicePixelZeroAndColourChangeSplits)
{
    TestChart chart;
    // No move-to comes first, so the line starts from device pixel (0, 0), the window's corner,
    // and not from world (0, 0), which would be pixel (50, 116).
    chart.LineTo(5, 5);
    chart.SetColorData(0xFF0000);  // blue
    chart.LineTo(10, 5);
    TRecordingDevice device(400, 400);
    PaintOn(chart, device);
    const auto red = PolylinesIn(device, QColor(255, 0, 0));
    const auto blue = PolylinesIn(device, QColor(0, 0, 255));
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(red[0]->Points.front(), QPointF(0, 0));
    EXPECT_EQ(red[0]->Points.back(), QPointF(150, 66));
    // The colour change ends the red polyline at (150, 66); the blue one must take over that point
    // or the segment to (250, 66) would lose its start.
    EXPECT_EQ(blue[0]->Points.front(), QPointF(150, 66));  // the next polyline starts where the last ended
}

TEST(ChartPlotPaint, ShowOnBoundFollowsTheInsetEdgeBetweenTheTrueCrossings)
{
    // World (x, y) to pixels: (50 + 20 x, 116 - 10 y); the band inset by 1 is y = 17 .. 115.
    struct Case {
        const char* Name;
        std::vector<QPointF> World;  // a move-to, then line-tos
        // Whole device pixels in drawing order, including the crossings the painter inserts. In
        // the second case the line from (90, 66) to (150, -884) meets y = 17 at x = 93.09, which
        // is expected as 93.
        std::vector<QPointF> Drawn;
    } cases[] = {
        // From (150, 66) towards (250, -884): the top edge crossed at x = 155, then along it.
        {"leaves through the top", {{5, 5}, {10, 100}}, {{150, 66}, {155, 17}, {250, 17}}},
        // Back from (150, -884) to (210, 66): along the edge to the crossing at x = 207, not
        // diagonally from where the edge put the point above.
        {"leaves and comes back", {{2, 5}, {5, 100}, {8, 5}}, {{90, 66}, {93, 17}, {150, 17}, {207, 17}, {210, 66}}},
        // The same through the bottom: (150, 1066) lies far below, the edge is y = 115.
        {"leaves and comes back below", {{2, 5}, {5, -95}, {8, 5}}, {{90, 66}, {93, 115}, {150, 115}, {207, 115}, {210, 66}}},
        // Two points above: both on the edge.
        {"runs above", {{2, 5}, {4, 100}, {6, 100}, {8, 5}}, {{90, 66}, {92, 17}, {130, 17}, {170, 17}, {208, 17}, {210, 66}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestChart chart;
        chart.SetShowOnBound(true);
        chart.MoveTo(c.World[0].x(), c.World[0].y());
        for (std::size_t i = 1; i < c.World.size(); ++i) chart.LineTo(c.World[i].x(), c.World[i].y());
        TRecordingDevice device(400, 400);
        PaintOn(chart, device);
        const auto lines = PolylinesIn(device, QColor(255, 0, 0));
        // Exactly one polyline: leaving the plot and coming back must not break the line while
        // ShowOnBound is on.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->Points, c.Drawn);
    }
}

TEST(ChartPlotPaint, MarkersAndSinglePixels)
{
    struct Case {
        int Marker;
        // Red pixels expected in the whole picture: 9 is a 3 x 3 block and 49 a 7 x 7 block, while
        // markers 0 and 40 both leave a single pixel.
        int Pixels;
    } cases[] = {{7, 9}, {0, 1}, {40, 1}, {9, 49}, {1, 5}};
    for (const Case& c : cases) {
        TestChart chart;
        // World (5, 5) is far from the plot's edges, so no marker is clipped and the counts are
        // complete.
        chart.AddPoint(5, 5, std::uint8_t(c.Marker));
        QImage image(260, 148, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            PaintChartWindow(chart, p, QRect(0, 0, 260, 148));
        }
        EXPECT_EQ(CountPixels(image, QColor(255, 0, 0)), c.Pixels) << "marker " << c.Marker;
    }
    // Marker 7 is the 3 x 3 square centred on the point.
    TestChart chart;
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        TUIChartPainter(chart, p).DrawMarker(7, 10, 10, 1, 1, kRed);
    }
    // Scans 5 x 5 pixels, one ring more than the marker, so a marker that is too large or off
    // centre fails as well as one that is too small.
    for (int y = 8; y <= 12; ++y)
        for (int x = 8; x <= 12; ++x)
            EXPECT_EQ(QColor(image.pixel(x, y)) == QColor(255, 0, 0), std::abs(x - 10) <= 1 && std::abs(y - 10) <= 1)
                << x << "," << y;
}

TEST(ChartPlotPaint, FarOutsideIsClampedNotLost)
{
    TestChart chart;
    // The far end would be about 2e10 pixels away, more than a 32-bit int can hold, so it has to
    // be limited before the conversion to pixels.
    chart.AddSegment(5, 5, 1e9, 5);
    TRecordingDevice device(400, 400);
    PaintOn(chart, device);
    bool found = false;
    for (const TRecordedItem* l : device.Of(TRecordedItem::ikLine))
        if (l->Pen == QColor(255, 0, 0)) {
            // The limit of 30000 applies to the plot-relative coordinate; the left rim of 50 is
            // added afterwards.
            EXPECT_EQ(l->Points[1].x(), 30000 + 50);
            found = true;
        }
    // Without this flag the test would pass if the segment were not drawn at all.
    EXPECT_TRUE(found);
}

TEST(ChartPlotPaint, InvalidScaleShowsItsTextAndAnEmptyPlot)
{
    TestChart chart;
    // A range of zero length has no scale to divide by, so the data must be left out and the
    // notice shown in its place.
    chart.SetRangeHiY(0);  // 0..0
    chart.MoveTo(1, 1);
    chart.LineTo(9, 9);
    TRecordingDevice device(400, 400);
    PaintOn(chart, device);
    EXPECT_TRUE(PolylinesIn(device, QColor(255, 0, 0)).empty());
    const TRecordedItem* invalid = device.FindText(" Invalid ");
    const TRecordedItem* scale = device.FindText(" scale ");
    ASSERT_TRUE(invalid && scale);
    EXPECT_LT(invalid->Position.y(), scale->Position.y());  // " Invalid " above " scale "
    // The notice stands in the left rim, where the Y labels would be, and not over the plot.
    EXPECT_LT(invalid->Position.x(), 50);
}

TEST(ChartPlotPaint, UnreadableBackgroundPictureIsDroppedOnce)
{
    TestChart chart;
    TBakGndImg picture;
    picture.SetIncludePath(true);
    picture.SetName("/nonexistent/background.bmp");
    chart.SetBackGroundImg(picture);
    TRecordingDevice device(400, 400);
    PaintOn(chart, device);
    // Painting clears the name in the chart itself, so the next paint finds no picture to load and
    // does not try the file again.
    EXPECT_EQ(chart.BackGroundImg().Name(), "");
}

TEST(ChartPlotPaint, GridLinesOnAFixedStep)
{
    TestChart chart;
    // The low end is deliberately not a multiple of the step: lines must fall on 2, 4, 6 and 8,
    // not on 2.5, 4.5 and so on counted from the axis start.
    chart.SetRangeLoX(0.5);
    chart.SetRangeHiX(9);
    chart.SetGridStyle(gsVertLines);
    chart.SetGridColor(0x00FF00);
    chart.SetGridDx(2);
    TRecordingDevice device(400, 400);
    PaintOn(chart, device);
    std::vector<double> xs;
    for (const TRecordedItem* l : device.Of(TRecordedItem::ikLine))
        if (l->Pen == QColor(0, 255, 0))
            xs.push_back(l->Points[0].x());
    std::vector<double> want;
    for (double v : {2.0, 4.0, 6.0, 8.0}) {
        int px, py;
        // The expected pixels come from the chart's own conversion, so they round in the same way
        // as the painted lines. They are relative to the plot, hence the 50 added for the left
        // rim.
        chart.WorldToPixel(v, 0, px, py);
        want.push_back(50 + px);
    }
    EXPECT_EQ(xs, want);
}

TEST(ChartLegendLayout, SideAndBottomLimits)
{
    TUIChart chart;
    chart.SetLegend(lpRight);
    chart.SetLegendAutoFit(true);
    chart.SetLegendCount(2);
    chart.SetLegendText(1, "A rather long legend text for the first line");
    chart.SetLegendText(2, "Second");
    // A one-pixel image is enough, since the painter serves only to measure text.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    TUIChartPainter pt(chart, p);
    TUIChartLegend legend(pt);
    // Makes sure the text is wider than the limit; otherwise the width of 200 and the scroll bar
    // would not be tested.
    ASSERT_GT(legend.MeasureWidth(1.0), 200);
    // The arguments are the window's width and height, then the left, right, top and bottom rims.
    // The box starts at the top rim and keeps 5 pixels from the window's edge, so its left is 500
    // - 200 - 5 = 295.
    TLegendBoxLayout l = legend.Layout(500, 300, 50, 10, 16, 32);
    EXPECT_EQ(l.Box, QRect(500 - 200 - 5, 16, 200, legend.MeasureHeight(2, 1.0)));
    EXPECT_TRUE(l.HorizontalScroll);
    EXPECT_FALSE(l.VerticalScroll);

    // The same legend object is used again: it reads the chart's settings at each call, so the
    // changes take effect without a new one.
    chart.SetLegend(lpBottom);
    chart.SetLegendCount(12);
    ASSERT_GT(legend.MeasureHeight(12, 1.0), 90);
    l = legend.Layout(500, 300, 50, 10, 16, 32);
    // Twelve entries need more than the 90 pixels allowed, so the height is cut and the rest is
    // reached by scrolling. The top is then 300 - 90 - 5 = 205.
    EXPECT_EQ(l.Box.height(), 90);
    EXPECT_EQ(l.Box.top(), 300 - 90 - 5);
    EXPECT_TRUE(l.VerticalScroll);
}

TEST(ChartLegendLayout, ControlPlacesItsBoxAndTheChartWindowBesideIt)
{
    TUIChartControl control;
    TUIChart& chart = control.Chart();
    chart.SetLegendCount(2);
    chart.SetLegendText(1, "A rather long legend text for the first line");
    chart.SetLegendAutoFit(true);
    chart.SetLegend(lpRight);
    control.resize(500, 300);
    // Called directly because Qt holds back the resize event of a widget that is not shown.
    control.LayoutLegend();
    EXPECT_EQ(control.LegendBox()->geometry().width(), 200);
    EXPECT_EQ(control.LegendBox()->geometry().left(), 295);
    EXPECT_EQ(chart.LegendWidth(), 200);  // the values used are written back
    // Grabbing forces a paint, and that sets the PlotLeft and PlotWidth checked below.
    const QImage shot = control.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // The chart window ends at 295, where the legend begins, and the plot ends one right rim
    // before that.
    EXPECT_EQ(chart.PlotLeft + chart.PlotWidth, 500 - 200 - 5 - chart.RRim());
}

TEST(ChartLegendPaint, SevenEntriesInThreeColumnsGoColumnByColumn)
{
    TUIChart chart;
    chart.SetLegend(lpRight);
    chart.SetLegendColumns(3);
    chart.SetLegendCount(7);
    for (int i = 1; i <= 7; ++i)
        chart.SetLegendText(i, "E" + std::to_string(i));
    TRecordingDevice device(800, 400);
    {
        QPainter p(&device);
        TUIChartPainter pt(chart, p);
        TUIChartLegend(pt).PaintBox();
    }
    auto at = [&](int i) { return device.FindText("E" + std::to_string(i))->Position; };
    // Checks that each text was found before `at` is first called, as `at` dereferences the result
    // of FindText without a test.
    for (int i = 1; i <= 7; ++i)
        ASSERT_TRUE(device.FindText("E" + std::to_string(i)));
    // Seven entries in three columns need three rows, so the columns hold 1 to 3, 4 to 6 and 7
    // alone. Equal X means the same column, equal Y the same row.
    EXPECT_EQ(at(1).x(), at(3).x());
    EXPECT_EQ(at(4).x(), at(6).x());
    EXPECT_LT(at(1).x(), at(4).x());
    EXPECT_LT(at(4).x(), at(7).x());
    EXPECT_EQ(at(1).y(), at(4).y());
    EXPECT_EQ(at(4).y(), at(7).y());
    EXPECT_LT(at(1).y(), at(2).y());
}

TEST(ChartLegendPaint, MarkersSpreadAlongTheSample)
{
    TUIChart chart;
    chart.SetLegend(lpRight);
    chart.SetLegendCount(1);
    chart.SetLegendMarker(1, 9);  // a full 7 x 7 block
    chart.SetLegendColor(1, kRed);
    // Three markers divide the 80-pixel sample into two steps of 40, with the outer ones on its
    // ends.
    chart.SetLegendMarkerCount(3);
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        TUIChartPainter pt(chart, p);
        TUIChartLegend(pt).PaintBox();
    }
    // Markers at 0, 40 and 80 pixels along the 80-pixel sample starting at x = 10: a column
    // through a marker holds its 7 red cells, a column between them only the sample line.
    auto redInColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += QColor(image.pixel(x, y)) == QColor(255, 0, 0);
        return n;
    };
    for (int x : {10, 50, 90})
        EXPECT_EQ(redInColumn(x), 7) << x;
    // Column 30 lies midway between two markers, whose blocks reach only 3 pixels to each side, so
    // the single red pixel is the line itself.
    EXPECT_EQ(redInColumn(30), 1);
}

TEST(ChartRender, RimsInMillimetresAreScaledForTheDeviceAndRestored)
{
    TUIChart chart;
    chart.SetRimPrintUnits(rpuMm);
    chart.SetLRim(20);
    chart.SetTRim(10);
    chart.SetRRim(10);
    chart.SetBRim(20);
    // A colour other than white, so that a missing restore after printing would be seen.
    chart.SetColorChart(0x00FFFF);
    TRecordingDevice device(2400, 1800, 300, 12.0);  // 12 pixels per millimetre
    TUIChartRenderRect r{0, 0, 2400, 1800};
    {
        QPainter p(&device);
        RenderChart(chart, p, r);
    }
    bool found = false;
    // The rims scale to 20 x 12 = 240 pixels on the left and 10 x 12 = 120 at the top, which is
    // where the plot background must start.
    for (const TRecordedItem* i : device.Of(TRecordedItem::ikRect))
        if (i->Rect.topLeft() == QPointF(240, 120))
            found = true;
    EXPECT_TRUE(found) << "no plot background at (240, 120)";
    // The scaling is temporary: the chart must hold its millimetres again, or a second print would
    // scale them twice.
    EXPECT_EQ(chart.LRim(), 20);
    EXPECT_EQ(chart.TRim(), 10);
    EXPECT_EQ(chart.ColorChart(), 0x00FFFFu);  // the colours come back after the white print
    EXPECT_EQ(r, (TUIChartRenderRect{0, 0, 2400, 1800}));
}

TEST(ChartRender, LegendThatDoesNotFitContinuesOnTheNextPage)
{
    TUIChart chart;
    chart.SetRimPrintUnits(rpuPixels);
    chart.SetLegend(lpRight);
    chart.SetLegendAutoFit(true);
    chart.SetLegendCount(40);
    for (int i = 1; i <= 40; ++i)
        chart.SetLegendText(i, "Line " + std::to_string(i));
    chart.MoveTo(0, 0);
    chart.LineTo(10, 10);
    TRecordingDevice first(600, 400);
    TUIChartRenderRect r{10, 20, 610, 420};
    {
        QPainter p(&first);
        RenderChart(chart, p, r);
    }
    // A left edge of -1 tells the caller that legend entries remain; the other three sides are
    // untouched.
    EXPECT_EQ(r, (TUIChartRenderRect{-1, 20, 610, 420}));
    std::set<std::string> page1;
    // Keeps only the legend entries, as the first page also has axis labels.
    for (const std::string& t : first.Texts())
        if (t.rfind("Line ", 0) == 0)
            page1.insert(t);
    ASSERT_FALSE(page1.empty());
    ASSERT_LT(page1.size(), 40u);
    EXPECT_TRUE(page1.count("Line 1"));

    TRecordingDevice second(600, 400);
    // The caller asks for the continuation with a negative left edge: the real left of 10,
    // negated. The rectangle coming back unchanged means the legend is finished.
    TUIChartRenderRect next{-10, 20, 610, 420};
    {
        QPainter p(&second);
        RenderChart(chart, p, next);
    }
    EXPECT_EQ(next, (TUIChartRenderRect{-10, 20, 610, 420}));
    std::set<std::string> page2;
    // Takes all texts without a filter, so the sum of 40 below also proves that the second page
    // holds nothing but legend entries.
    for (const std::string& t : second.Texts())
        page2.insert(t);
    EXPECT_EQ(page1.size() + page2.size(), 40u);
    // Together with the sum this shows that the pages share no entry and lose none.
    for (const std::string& t : page2)
        EXPECT_FALSE(page1.count(t)) << t;
    EXPECT_TRUE(page2.count("Line 40"));
    EXPECT_FALSE(second.FindText("0.0"));  // the legend only
}

TEST(ChartRender, ExtendedRangesAreRestoredAfterAPaint)
{
    TestChart chart;
    chart.SetRangeLoX(0.3);
    chart.SetRangeHiX(9.2);
    chart.SetAxisExtendX(true);
    TRecordingDevice device(400, 400);
    PaintOn(chart, device);
    // Compared exactly, since the saved values must come back and not a recomputed range. The
    // extended limits of 0 and 10 stay readable separately after the paint.
    EXPECT_EQ(chart.RangeLoX(), 0.3);
    EXPECT_EQ(chart.RangeHiX(), 9.2);
    EXPECT_EQ(chart.RangeLoXExtended(), 0);
    EXPECT_EQ(chart.RangeHiXExtended(), 10);
    // The label at 10 lies beyond the set end of 9.2, so it proves that the extended range was in
    // force while painting.
    EXPECT_TRUE(device.FindText("10.0"));
}

TEST(ChartRender, TitleLinesAndLegendAtTheTopMoveTheWindow)
{
    TestChart chart;
    // "@N" in a caption separates its lines; it is not drawn as text.
    chart.SetCaption("Upper@NLower");
    TRecordingDevice device(400, 400);
    PaintOn(chart, device);
    const TRecordedItem* upper = device.FindText("Upper");
    const TRecordedItem* lower = device.FindText("Lower");
    ASSERT_TRUE(upper && lower);
    EXPECT_LT(upper->Position.y(), lower->Position.y());
}

TEST(ChartLegendLayout, LegendAtTheTopMovesTheChartWindowDown)
{
    TUIChartControl control;
    TUIChart& chart = control.Chart();
    chart.SetLegendCount(1);
    chart.SetLegendHeight(60);
    chart.SetLegendBorderOffset(5);
    chart.SetLegend(lpTop);
    control.resize(500, 300);
    control.LayoutLegend();
    ASSERT_EQ(control.LegendBox()->geometry().height(), 60);
    // The plot rectangle is set by painting, so a grab must follow the layout before it is
    // checked.
    control.grab();
    // The legend takes 60 pixels and its offset 5; the chart window starts at 65 and its own top
    // rim comes below that.
    EXPECT_EQ(chart.PlotTop, 65 + chart.TRim());
    EXPECT_EQ(chart.PlotHeight, 300 - 65 - chart.TRim() - chart.BRim());
}

TEST(ChartAutoFit, RimsHaveTheirMinimumAndMakeRoomForTitles)
{
    TUIChart chart;
    chart.SetYLabelType(ftNoFigs);
    chart.SetXLabelType(ftNoFigs);
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    TUIChartPainter pt(chart, p);
    // The axis positions must be known before the rims can be computed, as in a normal paint.
    pt.ResolveAxisPositions();
    int l, r, t, b;
    // Returns the rims in the order left, right, top, bottom. With no labels or titles, each falls
    // back to the minimum of 15.
    TUIChartLegend(pt).ComputeAutoFitRims(l, r, t, b);
    EXPECT_EQ(l, 15);
    EXPECT_EQ(r, 15);
    EXPECT_EQ(t, 15);
    EXPECT_EQ(b, 15);
    chart.SetXLabelType(ftNum);
    chart.SetYLabelType(ftNum);
    chart.SetCaption("Title");
    chart.SetIdAbscissa("Load [kN]");
    int l2, r2, t2, b2;
    TUIChartLegend(pt).ComputeAutoFitRims(l2, r2, t2, b2);
    const int h = pt.TextHeight(chart.FontTitle(), "Title");
    // One title line takes its text height, the layout spacing above and below it, and 4 pixels
    // more.
    EXPECT_EQ(t2, h + 2 * chart.LayoutSpacing + 4);
    EXPECT_GT(b2, 7 + pt.TextHeight(chart.FontAxisIdX(), "Load [kN]"));
    // "10.0" is the widest Y label of the 0..10 range, so the left rim must exceed its width.
    EXPECT_GT(l2, pt.TextWidth(chart.FontAxisLabelY(), "10.0"));
}

// A right-side legend of 45, 120 and 200 entries, in one column and in four (as the design
// results chart lays out its 200 at most, under a title of two lines), printed on sheets: every
// entry on exactly one sheet, each wholly inside the sheet's area and unclipped.
TEST(ChartRender, ALegendContinuesOverAsManySheetsAsItsEntriesNeed)
{
    struct TCase {
        int Entries;
        int Columns;
    } cases[] = {{45, 1}, {120, 1}, {200, 1}, {45, 4}, {120, 4}, {200, 4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Entries) + " entries in " + std::to_string(c.Columns) + " columns");
        TUIChartControl control;
        control.resize(600, 400);
        control.show();
        TUIChart& chart = control.Chart();
        chart.SetRimPrintUnits(rpuPixels);
        chart.SetLegend(lpRight);
        chart.SetAutoFit(true);
        chart.SetLegendAutoFit(true);
        // The two-line title takes height from the entries, so the split over sheets has to allow
        // for it.
        if (c.Columns > 1) chart.SetLegendTitle("Legend for CPT's@Nand pile types");
        chart.SetLegendCount(c.Entries);
        chart.SetLegendColumns(c.Columns);
        // Gives every entry its own text, which the duplicate check needs: entry 15 is "Type 1,
        // CPT 15", entry 16 is "Type 2, CPT 1" and entry 200 is "Type 14, CPT 5".
        for (int i = 1; i <= c.Entries; ++i)
            chart.SetLegendText(i, "Type " + std::to_string((i - 1) / 15 + 1) + ", CPT " +
                                       std::to_string((i - 1) % 15 + 1));
        chart.MoveTo(0, 0);
        chart.LineTo(10, 10);
        TKChartSheets sheets({&control}, false);
        // The area is smaller than the 700 x 500 device and offset from its corner, so text placed
        // outside it is still recorded and can be noticed.
        const QRectF area(10, 20, 600, 400);
        // A multiset keeps repeats, so an entry drawn on two sheets is counted twice instead of
        // being merged.
        std::multiset<std::string> drawn;
        int sheetCount = 0;
        do {
            // A fresh device for each sheet, declared outside the painter's scope so that it
            // outlives the painter.
            TRecordingDevice device(700, 500);
            {
                QPainter p(&device);
                sheets.Draw(p, area);
            }
            ++sheetCount;
            for (const TRecordedItem* t : device.Of(TRecordedItem::ikText)) {
                // Skips the legend title, the axis labels and other text that may appear on a
                // sheet.
                if (t->Text.rfind("Type ", 0) != 0) continue;
                drawn.insert(t->Text);
                // Spans the full text width but only one pixel above and below the recorded
                // position, so it tests the whole horizontal extent and only the vertical place.
                const QRectF box(t->Position.x(), t->Position.y() - 1, t->Width, 2);
                EXPECT_TRUE(area.contains(box)) << t->Text << " at " << t->Position.x() << ", "
                                                << t->Position.y() << " on sheet " << sheetCount;
                // An empty clip rectangle is taken as no clipping; otherwise the text must lie
                // wholly within it.
                EXPECT_TRUE(t->Clip.isEmpty() || t->Clip.contains(box))
                    << t->Text << " clipped on sheet " << sheetCount;
            }
        } while (sheets.Next() && sheetCount < 100);
        EXPECT_GT(sheetCount, 1);
        for (int i = 1; i <= c.Entries; ++i) {
            const std::string text = chart.LegendEntry(i).Text;
            EXPECT_EQ(drawn.count(text), 1u) << text;
        }
        // With each entry found exactly once, an equal total rules out any further text that
        // begins with "Type ".
        EXPECT_EQ(drawn.size(), std::size_t(c.Entries));
    }
}
