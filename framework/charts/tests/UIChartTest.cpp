/*
 * Checks the chart object without a window: how world values and pixels convert into each other,
 * how setters limit their input, when the chart asks for a repaint or a legend layout, and what
 * the display list and text helpers return. No chart is shared between tests, so settings cannot
 * leak from one to the next. The transform tests fix the plot area, which makes the expected
 * pixels simple fractions of its size. The repaint test plays the owning widget by counting the
 * chart's callbacks.
 */
#include <string>

#include "MKLanguage.h"
#include "PyloraTest.h"
#include "UIChart.h"
#include "UIChartStrings.h"
#include "UIChartUtils.h"

// Expects `statement` to raise `type` with exactly the message `text`.
#define EXPECT_THROW_MSG(statement, type, text)                 \
    do {                                                        \
        try {                                                   \
            statement;                                          \
            ADD_FAILURE() << "no " #type " from " #statement;   \
        } catch (const type& e) {                               \
            EXPECT_STREQ(e.what(), text);                       \
        }                                                       \
    } while (0)

namespace {

// A chart with a plot area of w x h pixels whose output is the plot area plus 100 pixels.
struct Chart : TUIChart {
    // The output is larger than the plot area on purpose: with 200 x 100 it is 300 x 200, so a
    // result taken from the output size cannot be mistaken for one taken from the plot size.
    Chart(int w = 200, int h = 100)
    {
        SetOutputRect(0, 0, w + 100, h + 100);
        SetPlotArea(50, 16, w, h);
    }
};

TEST(UIChartTransform, WorldToPixelOfEveryScale)
{
    // Pixels count from the plot area's left edge, so its offset of 50 never appears in Want. On
    // the root axis 25 in 0..100 gives 5/10 of 200 = 100, and on the log axis 10 in 1..100 is one
    // of two decades, also 100. A result too large for an int is held at the largest int.
    struct Case {
        const char* Name;
        TAxisScale Scale;
        double Lo, Hi, X;
        int Want;
    } cases[] = {
        {"linear", asLinear, 0, 10, 5, 100},
        {"linear below", asLinear, 0, 10, -5, -100},
        {"mirrored", asLinear, 10, 0, 10, 0},
        {"mirrored end", asLinear, 10, 0, 0, 200},
        {"tie to even 2.5", asLinear, 0, 200, 2.5, 2},
        {"tie to even 3.5", asLinear, 0, 200, 3.5, 4},
        {"root", asRoot, 0, 100, 25, 100},
        {"root below domain", asRoot, 0, 100, -4, 0},
        {"root mirrored below domain", asRoot, 100, 0, -4, 300},  // the output width
        {"log", asLog10, 1, 100, 10, 100},
        {"log below domain", asLog10, 1, 100, 0, 0},
        {"log mirrored below domain", asLog10, 100, 1, -1, 300},
        {"huge", asLinear, 0, 1, 1e300, 2147483647},
    };
    for (const Case& c : cases) {
        Chart chart;
        chart.SetAxisScaleX(c.Scale);
        chart.SetRangeLoX(c.Lo);
        chart.SetRangeHiX(c.Hi);
        int px = 0, py = 0;
        chart.WorldToPixel(c.X, 0, px, py);
        EXPECT_EQ(px, c.Want) << c.Name;
    }
}

TEST(UIChartTransform, YAxisPointsUpAndOutOfDomainUsesTheOutputHeight)
{
    // The untouched Y range runs from 0 to 10, so 10 lands on pixel row 0 and 0 on row 100.
    Chart chart(200, 100);
    int px, py;
    chart.WorldToPixel(0, 10, px, py);
    EXPECT_EQ(py, 0);
    chart.WorldToPixel(0, 0, px, py);
    EXPECT_EQ(py, 100);
    chart.SetAxisScaleY(asLog10);
    chart.SetRangeLoY(0.1);
    chart.SetRangeHiY(1000);
    chart.WorldToPixel(0, 10, px, py);
    EXPECT_EQ(py, 50);  // the middle of four decades
    chart.WorldToPixel(0, -3, px, py);
    EXPECT_EQ(py, 200);  // below the domain: the far side, the output height in both branches
    chart.SetAxisScaleY(asRoot);
    // The start of 0.1 left from the logarithmic case is replaced by 0; the range is then 0..1000
    // and -3 has no square root on it.
    chart.SetRangeLoY(0);
    chart.WorldToPixel(0, -3, px, py);
    EXPECT_EQ(py, 200);
}

TEST(UIChartTransform, PixelToWorldInvertsAndGivesZeroOnOverflow)
{
    Chart chart(400, 300);
    chart.SetRangeLoX(-2);
    chart.SetRangeHiX(6);
    double x, y;
    // 400 pixels cover the 8 units from -2 to 6, so pixel 100 is -2 + 100 / 400 * 8 = 0. Row 150
    // is half of 300, the middle of the default 0..10.
    chart.PixelToWorld(100, 150, x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 5);
    chart.SetAxisScaleX(asLog10);
    chart.SetRangeLoX(1);
    // 300 decades over 400 pixels make 0.75 decade per pixel: pixel -100000 asks for 10 to the
    // power -75000 and pixel 2000000 for 10 to the power 1500000, both far outside the range of a
    // double.
    chart.SetRangeHiX(1e300);
    chart.PixelToWorld(-100000, 0, x, y);
    EXPECT_EQ(x, 0);  // underflow of exp is exact 0
    chart.PixelToWorld(2000000, 0, x, y);
    EXPECT_EQ(x, 0);  // overflow gives 0
    // A square-root axis maps pixels before its start to 0, on X as on Y.
    chart.SetAxisScaleX(asRoot);
    chart.SetRangeLoX(0);
    chart.SetRangeHiX(100);
    chart.PixelToWorld(-40, 350, x, y);
    EXPECT_EQ(x, 0);
    // Half of the width is half of the root of 100, which is 5, and its square is 25.
    chart.PixelToWorld(200, 0, x, y);
    EXPECT_DOUBLE_EQ(x, 25);
}

TEST(UIChartTransform, InvalidAxesMapToTheMiddle)
{
    // Each row breaks one rule on the Y axis only, while X keeps its defaults and must stay valid.
    // In the first row 3 + 1e-31 is the same double as 3, so the range is empty.
    struct Case {
        const char* Name;
        TAxisScale Scale;
        double Lo, Hi;
        bool AutoDistance;
        double Distance;
        FigType Type;
    } cases[] = {
        {"equal range", asLinear, 3, 3 + 1e-31, true, 1, ftNum},
        {"log from 0", asLog10, 0, 10, true, 1, ftNum},
        {"root below 0", asRoot, -1, 10, true, 1, ftNum},
        {"log date-time", asLog10, 1, 10, true, 1, ftDateTime},
        {"fixed distance 0", asLinear, 0, 10, false, 0, ftNum},
    };
    for (const Case& c : cases) {
        Chart chart(200, 100);
        chart.SetAxisScaleY(c.Scale);
        chart.SetYLabelType(c.Type);
        // The automatic flag goes first, because a distance setter may ignore its value while the
        // distance is automatic, as SettersClampAndIgnore shows for X.
        chart.SetTickYAutoDistance(c.AutoDistance);
        chart.SetTickYDistance(c.Distance);
        chart.SetRangeLoY(c.Lo);
        chart.SetRangeHiY(c.Hi);
        EXPECT_FALSE(chart.YAxisValid()) << c.Name;
        EXPECT_TRUE(chart.XAxisValid()) << c.Name;
        int px, py;
        chart.WorldToPixel(0, 7, px, py);
        // Half the plot height of 100, whatever the world value is; the way back gives 0 for every
        // pixel tried here.
        EXPECT_EQ(py, 50) << c.Name;
        double x, y;
        chart.PixelToWorld(10, 10, x, y);
        EXPECT_EQ(y, 0) << c.Name;
    }
}

TEST(UIChart, ConstructionStateAndSize)
{
    TUIChart chart;
    EXPECT_EQ(chart.XScale(), 0);
    EXPECT_EQ(chart.XOffset(), 0);
    EXPECT_EQ(chart.Width(), 240);
    EXPECT_EQ(chart.PlotBitmapWidth(), 240 - 50 - 10 + 1);
    EXPECT_EQ(chart.PlotBitmapHeight(), 160 - 16 - 32 + 1);
    // The list is never without its end marker, even in a new chart, but PlotCommandCount leaves
    // the marker out.
    EXPECT_EQ(chart.GetFirstPlotCommand().Kind, pkEnd);
    EXPECT_EQ(chart.PlotCommandCount(), 0u);
    EXPECT_EQ(TUIChart::Version(), "1.3.3.1");
    // A size that is too small is raised, not refused: 10 x 10 becomes 80 x 68.
    chart.SetBounds(0, 0, 10, 10);
    EXPECT_EQ(chart.Height(), 68);
    EXPECT_EQ(chart.Width(), 80);
}

TEST(UIChart, SettersClampAndIgnore)
{
    TUIChart chart;
    chart.SetDecPlaceX(9);
    EXPECT_EQ(chart.DecPlaceX(), 6);
    chart.SetDecPlaceX(-7);
    EXPECT_EQ(chart.DecPlaceX(), -3);
    chart.SetDecPlaceAutoX(true);
    EXPECT_EQ(chart.DecPlaceX(), 0);  // switching on raises a negative value
    // While automatic decimals are on, a positive value is not taken over, so the 0 from switching
    // on remains.
    chart.SetDecPlaceX(4);
    EXPECT_EQ(chart.DecPlaceX(), 0);
    chart.SetMinTickY(1);
    EXPECT_EQ(chart.MinTickY(), 2);
    chart.SetMinTickY(11);
    EXPECT_EQ(chart.MinTickY(), 10);
    chart.SetShadowWidth(40);
    EXPECT_EQ(chart.ShadowWidth(), 32);
    // A grid step of 0 leaves 1.0, but a negative step is accepted as it is.
    chart.SetGridDy(0);
    EXPECT_EQ(chart.GridDy(), 1.0);
    chart.SetGridDy(-2);
    EXPECT_EQ(chart.GridDy(), -2);
    // Here the value out of range is dropped: a clamp would have left a count above 0. The column
    // count below behaves alike, since 6 would otherwise have ended above 1.
    chart.SetLegendCount(201);
    EXPECT_EQ(chart.LegendCount(), 0);
    chart.SetLegendCount(3);
    EXPECT_EQ(chart.LegendCount(), 3);
    chart.SetLegendColumns(0);
    chart.SetLegendColumns(6);
    EXPECT_EQ(chart.LegendColumns(), 1);
    chart.SetLegendMarkerCount(-4);
    EXPECT_EQ(chart.LegendMarkerCount(), 1);
    chart.SetLegendTop(-1);
    EXPECT_EQ(chart.LegendTop(), 0);
    chart.SetTickXDistance(5);  // ignored while the distance is automatic
    EXPECT_EQ(chart.TickXDistance(), 1.0);
    chart.SetIdAbscissa(std::string(120, 'a'));
    EXPECT_EQ(chart.IdAbscissa().size(), 100u);
    chart.SetScaleInscriptX(std::string(20, 'k'));
    EXPECT_EQ(chart.ScaleInscriptX().size(), 15u);
    // The text has 99 + 2 characters in 103 bytes. The limit of 100 counts characters, so one
    // two-byte character stays and the result is 101 bytes long.
    chart.SetIdOrdinate(std::string(99, 'x') + "\xc3\xa9\xc3\xa9");  // cut between characters
    EXPECT_EQ(chart.IdOrdinate(), std::string(99, 'x') + "\xc3\xa9");
}

TEST(UIChart, RepaintRuleAndPaintAtOnce)
{
    TUIChart chart;
    int invalidated = 0, painted = 0, layouts = 0;
    // The three callbacks are the chart's only way to its owner: a deferred repaint, an immediate
    // one and a new legend layout.
    chart.OnInvalidate = [&] { ++invalidated; };
    chart.OnPaintNow = [&] { ++painted; };
    chart.OnLegendLayout = [&] { ++layouts; };
    chart.SetRangeHiX(20);
    chart.SetShortTicksX(true);  // unchanged: nothing
    chart.DTXFormat().SetTimeFormat(tfAMPM);  // a change inside the format object repaints too
    EXPECT_EQ(invalidated, 2);
    // An axis inscription takes the immediate path, OnPaintNow.
    chart.SetScaleInscriptY("& kN");
    EXPECT_EQ(painted, 1);
    chart.SetLegendTitle("Piles");
    EXPECT_EQ(layouts, 1);
    chart.SetAutoRedraw(false);
    chart.SetRangeHiX(30);
    // Without AutoRedraw a new title no longer causes a layout, so the count stays at 1.
    chart.SetLegendTitle("Loads");
    EXPECT_EQ(invalidated, 3);
    EXPECT_EQ(layouts, 1);
    chart.SetLegendCount(2);  // laid out in every case
    EXPECT_EQ(layouts, 2);
    // AutoFit lays the legend out at once for its rims, also without AutoRedraw, and repaints by
    // the rule.
    chart.SetAutoFit(true);
    EXPECT_TRUE(chart.AutoFit());
    EXPECT_EQ(layouts, 3);
    EXPECT_EQ(invalidated, 3);
    chart.SetAutoRedraw(true);
    chart.SetAutoFit(false);
    EXPECT_EQ(layouts, 4);
    EXPECT_EQ(invalidated, 4);
}

TEST(UIChart, GridStyleRefusesTheMajorStyleInTheChartsLanguage)
{
    TUIChart chart;
    chart.SetGridStyle(gsLines);
    EXPECT_THROW_MSG(chart.SetGridStyle(gsMajorStyle), EUIChartError, "Illegal value");
    chart.SetLanguageOutput(lnDutch);
    EXPECT_THROW_MSG(chart.SetGridStyle(gsMajorStyle), EUIChartError, "Illegale waarde");
    // The refused style was rejected before anything was stored.
    EXPECT_EQ(chart.GridStyle(), gsLines);
    // The blanks around these texts belong to them.
    EXPECT_EQ(UIChartText(cmInvalidScaleX, lnEnglish), " Invalid scale ");
    EXPECT_EQ(UIChartText(cmInvalidWidth, lnDutch), " Incorrect ");
}

TEST(UIChart, LegendEntriesCheckLengthFirstThenIndex)
{
    TUIChart chart;
    chart.SetLegendCount(2);
    // Legend entries are numbered from 1, so with a count of 2 both 0 and 3 are out of range.
    EXPECT_THROW_MSG(chart.SetLegendText(0, "Pile 1"), EUIChartError, "Range error");
    EXPECT_THROW_MSG(chart.SetLegendText(1, std::string(101, 'x')), EUIChartError, "Legend id too long");
    EXPECT_THROW_MSG(chart.SetLegendText(9, std::string(101, 'x')), EUIChartError, "Legend id too long");
    EXPECT_THROW_MSG(chart.SetLegendColor(3, clGray), EUIChartError, "Range error");
    EXPECT_THROW_MSG(chart.SetLegendMarker(-1, 3), EUIChartError, "Range error");
    EXPECT_THROW_MSG(chart.SetLegendLineStyle(3, psDot), EUIChartError, "Range error");
    chart.SetLegendText(2, std::string(100, 'y'));
    chart.SetLegendMarker(2, 7);
    chart.SetLegendColor(2, 0x0000FF);
    chart.SetLegendCount(1);  // entries keep their values when the count shrinks
    // Reading entry 2 still works with a count of 1.
    EXPECT_EQ(chart.LegendEntry(2).Text.size(), 100u);
    EXPECT_EQ(chart.LegendEntry(2).Marker, 7);
    EXPECT_EQ(chart.LegendEntry(2).Color, 0x0000FFu);
    EXPECT_EQ(chart.LegendEntry(1).Text, "");
}

TEST(UIChart, DisplayListCopiesTheCurrentLook)
{
    TUIChart chart;
    chart.SetColorData(0x00FF00);
    chart.SetLineWidth(3);
    chart.MoveTo(0, 0);
    chart.LineTo(1, 2);
    // Changed only after LineTo, to show that a command holds its own copy of the pen instead of
    // looking it up later.
    chart.SetLineWidth(1);
    chart.SetLineStyle(psDash);
    chart.AddPoint(1, 2, 7);
    chart.AddText(10, std::string(40, 't'), 5, 6, 1, 2);
    const auto& list = chart.PlotCommands();
    // Four drawing calls and the end marker.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].Kind, pkMoveTo);
    EXPECT_EQ(list[1].Kind, pkLineTo);
    EXPECT_EQ(list[1].PenWidth, 3);  // unchanged by the later LineWidth
    EXPECT_EQ(list[1].Color, 0x00FF00u);
    EXPECT_EQ(list[2].Marker, 7);
    EXPECT_EQ(list[2].PenStyle, psDash);
    // Display text is cut to 30 characters.
    EXPECT_EQ(list[3].Text, std::string(30, 't'));
    EXPECT_EQ(list[3].HorzAlign, 1);
    EXPECT_EQ(list[4].Kind, pkEnd);
    chart.ClearPlot();
    EXPECT_EQ(chart.GetFirstPlotCommand().Kind, pkEnd);
    EXPECT_EQ(chart.PlotCommands().size(), 1u);
}

TEST(UIChartUtils, RoundingAndTextHelpers)
{
    // Both functions start from the nearest integer, with ties to even, and correct it by one when
    // it lies on the wrong side of the value.
    EXPECT_EQ(CeilInt(2.5), 3);   // 2 (even) < 2.5
    EXPECT_EQ(CeilInt(3.5), 4);
    EXPECT_EQ(CeilInt(-2.0), -2);
    EXPECT_EQ(FloorInt(3.5), 3);  // 4 > 3.5
    EXPECT_EQ(FloorInt(2.5), 2);
    EXPECT_EQ(FloorInt(2.0 + 1e-13), 2);
    EXPECT_EQ(FloorInt(1e300), 2147483647);
    int x = 40000, y = -40000;
    ClampToDrawRange(x, y);
    EXPECT_EQ(x, 30000);
    EXPECT_EQ(y, -30000);
    // The tested value comes last and the bounds may stand in either order: 10 lies within 10..0
    // with the ends included, 10.0001 does not.
    EXPECT_TRUE(InRange(10, 0, 10));
    EXPECT_FALSE(InRange(10, 0, 10.0001));
    // The sign of the tolerance does not matter: the difference of 0.05 is within 0.1.
    EXPECT_TRUE(NearlyEqual(1, 1.05, -0.1));
    EXPECT_EQ(CountTextLines("mm@Nkg"), 2);
    std::string text = "mm@Nkg", line;
    // "@N" separates lines. Each call moves the first line out of text and leaves the rest there,
    // so repeated calls end with an empty text.
    SplitFirstLine(text, line);
    EXPECT_EQ(line, "mm");
    EXPECT_EQ(text, "kg");
    SplitFirstLine(text, line);
    EXPECT_EQ(line, "kg");
    EXPECT_EQ(text, "");
    // The number replaces "&"; without "&" it follows the inscription. An empty number stays
    // empty, so a tick without a label gets no lone unit.
    EXPECT_EQ(ApplyScaleInscript("5", "& m"), "5 m");
    EXPECT_EQ(ApplyScaleInscript("5", "EUR "), "EUR 5");
    EXPECT_EQ(ApplyScaleInscript("", "& m"), "");

    // Fixed sizes make the results independent of installed fonts: 7 pixels per character and 13
    // per line.
    struct Metrics : TUIFontMetrics {
        int TextWidth(const std::string& s) const override { return 7 * static_cast<int>(s.size()); }
        int TextHeight(const std::string&) const override { return 13; }
    } metrics;
    EXPECT_EQ(MultiLineTextHeight(metrics, "Load@N[kN]@Nx"), 39);
    // The widest line counts: "[kN/m2]" has 7 characters, 7 * 7 = 49, against 28 for "Load".
    EXPECT_EQ(MultiLineTextWidth(metrics, "Load@N[kN/m2]"), 49);
}

}  // namespace
