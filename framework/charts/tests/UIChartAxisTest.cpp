/*
 * Checks which ticks and labels the chart computes for its axes, without drawing them. Each test
 * sets scale, range and label type on a chart, asks for the tick series and splits it into majors,
 * minors and labels. Linear, logarithmic and root scales are covered, then the extension of a
 * range to whole ticks, and the choice of tick kind by label type and range.
 */
#include <string>
#include <vector>

#include "PyloraTest.h"
#include "UIChart.h"

namespace {

struct Split {
    std::vector<double> Majors, Minors;
    std::vector<std::string> Labels;
};

// Sorts by the Short flag, that is by how a tick is drawn, not by its Kind. Labels run parallel to
// Majors, so Labels[i] belongs to Majors[i].
Split SplitTicks(const TAxisTickSeries& s)
{
    Split r;
    for (const TChartTick& t : s.Ticks) {
        if (t.Short) {
            r.Minors.push_back(t.Value);
        } else {
            r.Majors.push_back(t.Value);
            r.Labels.push_back(t.Label);
        }
    }
    return r;
}

TEST(AxisTicks, LinearDefaults)
{
    TUIChart chart;
    const TAxisTickSeries s = chart.YTicks();
    const Split t = SplitTicks(s);
    EXPECT_EQ(t.Majors, (std::vector<double>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(t.Labels, (std::vector<std::string>{"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"}));
    // From 0 to 10 there are 21 multiples of 0.5, and six of them are majors.
    ASSERT_EQ(t.Minors.size(), 15u);  // every 0.5 except on the majors
    EXPECT_DOUBLE_EQ(t.Minors[0], 0.5);
    EXPECT_DOUBLE_EQ(t.Minors.back(), 9.5);
    EXPECT_TRUE(s.HasDistance);
    EXPECT_EQ(s.Distance, 2);
}

TEST(AxisTicks, FixedDistanceMinorStepAndItsBound)
{
    TUIChart chart;
    chart.SetTickYAutoDistance(false);
    chart.SetTickYDistance(2);
    const Split t = SplitTicks(chart.YTicks());
    ASSERT_GE(t.Minors.size(), 2u);
    EXPECT_NEAR(t.Minors[1] - t.Minors[0], 0.4, 1e-12);  // 2 / 5 intervals

    // A distance far below the range: the series stays bounded and drops its minor ticks.
    chart.SetTickYDistance(1e-6);
    // Without a bound, 10 / 1e-6 would mean ten million majors.
    const TAxisTickSeries s = chart.YTicks();
    EXPECT_LE(s.Ticks.size(), kMaxMajorTicks);
    EXPECT_TRUE(s.MinorTicksDropped);
}

TEST(AxisTicks, LogarithmicDecadesAndIntermediates)
{
    TUIChart chart;
    chart.SetAxisScaleY(asLog10);
    chart.SetRangeLoY(1);
    chart.SetRangeHiY(1000);
    Split t = SplitTicks(chart.YTicks());
    EXPECT_EQ(t.Majors, (std::vector<double>{1, 10, 100, 1000}));
    EXPECT_TRUE(t.Minors.empty());
    EXPECT_EQ(t.Labels[3], "1000.0");

    chart.SetMinTickY(4);
    const TAxisTickSeries s = chart.YTicks();
    t = SplitTicks(s);
    // Each of the three decades gives 1, 2 and 5 times its power, and the last power closes the
    // row: 3 * 3 + 1 = 10.
    EXPECT_EQ(t.Majors, (std::vector<double>{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}));
    EXPECT_EQ(t.Minors.size(), 18u);  // 3, 4, 6, 7, 8, 9 of three decades
    for (const TChartTick& k : s.Ticks)
        EXPECT_EQ(k.Kind, 0);  // entered as majors, drawn short

    chart.SetDecPlaceY(-3);
    t = SplitTicks(chart.YTicks());
    // With -3 places the label is the exponent: 1 shows "0", 1000 shows "3", and the value 2, no
    // whole power of ten, stays blank.
    EXPECT_EQ(t.Labels[0], "0");
    EXPECT_EQ(t.Labels[1], "");
    EXPECT_EQ(t.Labels[9], "3");

    // Reversed: labels are forced. Less than a decade: drawn as a linear axis.
    chart.SetRangeLoY(1000);
    chart.SetRangeHiY(1);
    EXPECT_TRUE(chart.YTicks().Ticks[0].Forced);
    chart.SetRangeLoY(2);
    chart.SetRangeHiY(9);
    chart.SetMinTickY(3);
    chart.SetDecPlaceY(1);
    t = SplitTicks(chart.YTicks());
    EXPECT_EQ(t.Majors, (std::vector<double>{2, 4, 6, 8}));
}

TEST(AxisTicks, RootAndWideLinearAxes)
{
    TUIChart chart;
    chart.SetAxisScaleX(asRoot);
    chart.SetRangeHiX(100);
    Split t = SplitTicks(chart.XTicks());
    // The ticks are evenly spaced on the root scale: the squares of 0, 2, 4, 6, 8 and 10.
    EXPECT_EQ(t.Majors, (std::vector<double>{0, 4, 16, 36, 64, 100}));

    chart.SetAxisScaleX(asLinear);
    chart.SetRangeLoX(-200000);
    chart.SetRangeHiX(200000);
    chart.SetDecPlaceAutoX(true);
    const TAxisTickSeries s = chart.XTicks();
    t = SplitTicks(s);
    ASSERT_EQ(t.Majors.size(), 5u);
    EXPECT_EQ(t.Labels[2], "0");
    EXPECT_TRUE(s.HasDecimals);
    EXPECT_EQ(s.Decimals, 0);
}

TEST(AxisTicks, WriteBackExtensionAndTickList)
{
    TUIChart chart;
    chart.SetMinTickX(2);
    chart.SetRangeLoX(0.3);
    chart.SetRangeHiX(9.2);
    chart.SetAxisExtendX(true);
    chart.SetPlotArea(50, 16, 200, 100);
    // The extension needs the plot area and range set first. With a step of 2 it widens 0.3..9.2
    // outwards to 0..10, and it stays in force until RestoreRanges.
    chart.PrepareAxisExtension();
    EXPECT_EQ(chart.RangeLoXExtended(), 0);
    EXPECT_EQ(chart.RangeHiXExtended(), 10);
    const TAxisTickSeries s = chart.XTicks();
    EXPECT_EQ(SplitTicks(s).Majors, (std::vector<double>{0, 2, 4, 6, 8, 10}));
    chart.ApplyAxisWriteBack(true, s);
    EXPECT_EQ(chart.TickXDistance(), 2);
    int px, py;
    // In the original range 10 would lie beyond the end of the axis; in the extended one it is the
    // end itself.
    chart.WorldToPixel(10, 0, px, py);
    EXPECT_EQ(px, 200);  // the transformation uses the extended range while drawing
    chart.RestoreRanges();
    EXPECT_EQ(chart.RangeLoX(), 0.3);
    EXPECT_EQ(chart.RangeHiX(), 9.2);

    TTickList list;
    // Adding past the capacity raises no error; the list simply stops growing.
    for (int i = 0; i < 300; ++i)
        list.Add(i, i % 2);
    EXPECT_EQ(list.Entries().size(), TTickList::kCapacity);
}

TEST(AxisTicks, DispatchByLabelTypeAndValidity)
{
    TUIChart chart;
    chart.SetRangeLoY(5);
    chart.SetRangeHiY(5);
    EXPECT_EQ(chart.YTicks().Kind, TAxisTickKind::Invalid);
    chart.SetYLabelType(ftDateTime);  // a date-time Y axis shows its own message, also when invalid
    const TAxisTickSeries d = chart.YTicks();
    EXPECT_EQ(d.Kind, TAxisTickKind::DateTime);
    EXPECT_EQ(d.DateTimeState, TDateTimeState::BelowOneSecond);
    // The range is now 0 to 5, no longer empty, and the date-time axis reports a different state
    // for it.
    chart.SetRangeLoY(0);
    EXPECT_EQ(chart.YTicks().DateTimeState, TDateTimeState::InvalidRange);
    chart.SetYLabelType(ftTime);
    chart.SetRangeHiY(600);
    EXPECT_EQ(chart.YTicks().Kind, TAxisTickKind::Time);
    // The same label type falls back to numbers when the range shrinks from 600 seconds to 2.
    chart.SetRangeHiY(2);  // too short for one second per interval: numeric
    EXPECT_EQ(chart.YTicks().Kind, TAxisTickKind::Numeric);
    chart.SetYLabelType(ftNoFigs);
    for (const TChartTick& t : chart.YTicks().Ticks)
        EXPECT_EQ(t.Label, "");
    TUIChart x;
    x.SetRangeLoX(5);
    x.SetRangeHiX(5);
    x.SetXLabelType(ftDateTime);
    EXPECT_EQ(x.XTicks().Kind, TAxisTickKind::Invalid);  // an invalid X axis is invalid whatever its type
}

}  // namespace
