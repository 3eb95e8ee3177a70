/*
 * Checks how time and date axes choose their ticks and write their labels, and how the label and
 * background image settings report changes. Plain times are seconds, while dates are day numbers
 * whose fraction is the time of day. The tick functions take a range, a minimum tick count and a
 * label format, and return ticks with finished labels. They can also decline a range, so the tests
 * check that outcome before they read steps or ticks.
 */
#include <string>

#include "PyloraTest.h"
#include "UIChartTime.h"

namespace {

TEST(FormatTimeValue, ThreeFormsAndSign)
{
    // The first character is kept for the sign, blank or minus. 3725.5 s is 1 h, 2 min and 5.5 s,
    // and the half second is dropped. Midnight and noon both show 12, told apart by am and pm, and
    // the form with "h" does not use the separator.
    struct Case {
        TimeFormatType Format;
        double Seconds;
        const char* Want;
    } cases[] = {
        {tfHHMMSS, 3725.5, " 01:02:05"}, {tfHHhMM, 3725.5, "  1h02"},    {tfAMPM, 46800, "  1:00pm"},
        {tfAMPM, 0, " 12:00am"},         {tfAMPM, 43200, " 12:00pm"},    {tfHHMMSS, -90, "-00:01:30"},
        {tfHHMMSS, 360000, " 100:00:00"}, {tfHHhMM, 36000, " 10h00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeValue(':', c.Format, c.Seconds), c.Want) << c.Seconds;
    EXPECT_EQ(FormatTimeValue('.', tfHHMMSS, 61), " 00.01.01");
    // Durations beyond 65535 hours are written in full, not wrapped.
    EXPECT_EQ(FormatTimeValue(':', tfHHMMSS, 70000.0 * 3600), " 70000:00:00");
}

TEST(FormatDateLabel, OrdersPartsAndSeparators)
{
    // The cases add 0.75 day to this date to show that the time of day does not affect a date
    // label. With ylNone the separator beside the year disappears too.
    const double jan15 = EncodeDate(2024, 1, 15);
    struct Case {
        bool MonthName;
        YearLengthType Year;
        DateOrderType Order;
        char Separator;
        const char* Want;
    } cases[] = {
        {true, ylYYYY, doDDMMYY, '-', "15-Jan-2024"}, {false, ylYY, doMMDDYY, '/', "01/15/24"},
        {false, ylYYYY, doYYMMDD, '-', "2024-01-15"}, {true, ylNone, doDDMMYY, '-', "15-Jan"},
        {true, ylNone, doYYMMDD, '.', "Jan.15"},      {true, ylNone, doMMDDYY, '-', "Jan-15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateLabel(c.MonthName, c.Year, c.Order, c.Separator, jan15 + 0.75), c.Want);
    // The extra last argument switches the month name, here to the Dutch "mrt".
    EXPECT_EQ(FormatDateLabel(true, ylYYYY, doDDMMYY, '-', EncodeDate(2024, 3, 1), 0), "01-mrt-2024");
}

TEST(DateNumbers, CalendarRoundTrip)
{
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2. The later dates confirm that leap
    // days are counted, 29 February 2000 among them.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2000, 3, 1), 36586);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
    const TDateTimeParts p = DecodeDateTime(EncodeDate(2024, 2, 29) + (13 * 3600 + 5 * 60 + 59.9996) / 86400);
    EXPECT_EQ(p.Year, 2024);
    EXPECT_EQ(p.Month, 2);
    EXPECT_EQ(p.Day, 29);
    EXPECT_EQ(p.Hour, 13);
    EXPECT_EQ(p.Minute, 6);  // 59.9996 s rounds to the next minute
    EXPECT_EQ(p.Second, 0);
}

TEST(CalcTimeTicks, StepTableAndDecline)
{
    TDTLabel f;
    const TTimeTicks t = CalcTimeTicks(0, 600, 3, true, f);
    ASSERT_FALSE(t.Declined);
    EXPECT_EQ(t.Step, 180);
    EXPECT_EQ(t.MinorStep, 30);
    std::vector<double> majors;
    int minors = 0;
    // Kind 0 marks a major tick. push_back returns void, so the other branch is cast to void to
    // give both the same type.
    for (const TChartTick& k : t.Ticks)
        k.Kind == 0 ? majors.push_back(k.Value) : void(++minors);
    EXPECT_EQ(majors, (std::vector<double>{0, 180, 360, 540}));
    // 600 / 30 + 1 = 21, so minor ticks are also present where a major tick stands.
    EXPECT_EQ(minors, 21);  // 0, 30, ..., 600
    // The last element is the major tick at 540 s although a minor tick lies at 600 s: the list is
    // not sorted by value.
    EXPECT_EQ(t.Ticks.back().Label, " 00:09:00");

    // A step of a day or more, less than a second per interval, and a mirrored range decline.
    EXPECT_TRUE(CalcTimeTicks(0, 864000, 3, true, f).Declined);
    EXPECT_TRUE(CalcTimeTicks(0, 2, 3, true, f).Declined);
    EXPECT_TRUE(CalcTimeTicks(600, 0, 3, true, f).Declined);
    // A negative start gets its minor ticks from the range start on.
    const TTimeTicks n = CalcTimeTicks(-90, 90, 3, true, f);
    ASSERT_FALSE(n.Declined);
    EXPECT_EQ(n.Step, 60);
    // -90 is no multiple of the step of 60, so this is a minor tick, and minor ticks come before
    // the major ones.
    EXPECT_EQ(n.Ticks.front().Value, -90);
}

TEST(CalcDateTimeTicks, UnitsStepsAndMessages)
{
    TDTLabel f;
    const double d0 = EncodeDate(2024, 1, 15);
    // The unit follows from the span and the minimum of 3 ticks: two hours give steps of 30
    // minutes, two days give steps of 12 hours, and a year gives steps of 3 months.
    struct Case {
        double Lo, Hi;
        TDateTimeUnit Unit;
        int Step;
    } cases[] = {
        {d0, d0 + 10, TDateTimeUnit::Days, 3},
        {d0 + 0.5, d0 + 0.5 + 2.0 / 24, TDateTimeUnit::Minutes, 30},
        {d0, d0 + 30.0 / 86400, TDateTimeUnit::Seconds, 10},
        {d0, d0 + 2, TDateTimeUnit::Hours, 12},
        {d0, d0 + 365, TDateTimeUnit::Months, 3},
        {d0, d0 + 365.25 * 30, TDateTimeUnit::Years, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hi - c.Lo);
        const TDateTimeTicks t = CalcDateTimeTicks(c.Lo, c.Hi, 3, f);
        ASSERT_EQ(t.State, TDateTimeState::Ok);
        EXPECT_EQ(t.Unit, c.Unit);
        EXPECT_EQ(t.Step, c.Step);
        ASSERT_FALSE(t.Ticks.empty());
        for (const TChartTick& k : t.Ticks) {
            // The margin of 1e-8 day is just under a millisecond and absorbs the rounding of day
            // fractions.
            EXPECT_GE(k.Value, c.Lo - 1e-8);
            EXPECT_LE(k.Value, c.Hi + 1e-8);
        }
    }
    // A range starting at day 0 and a reversed range are both invalid. Two seconds for three ticks
    // is reported separately, since it would need steps below one second.
    EXPECT_EQ(CalcDateTimeTicks(0, 10, 3, f).State, TDateTimeState::InvalidRange);
    EXPECT_EQ(CalcDateTimeTicks(10, 5, 3, f).State, TDateTimeState::InvalidRange);
    EXPECT_EQ(CalcDateTimeTicks(d0, d0 + 2 * kOneSecond, 3, f).State, TDateTimeState::BelowOneSecond);
}

TEST(CalcDateTimeTicks, LabelsAndDatesUnderTimes)
{
    TDTLabel f;
    const double d0 = EncodeDate(2024, 1, 15);
    // Days from 1 January of the year in steps of 3: 16, 19, 22, 25 January.
    const TDateTimeTicks days = CalcDateTimeTicks(d0, d0 + 10, 3, f);
    ASSERT_EQ(days.Ticks.size(), 4u);
    EXPECT_EQ(days.Ticks[0].Label, "16-Jan-2024");
    // Hours over midnight: the date once per day by default, at every tick with dtAllTicks.
    const TDateTimeTicks hours = CalcDateTimeTicks(d0 + 0.5, d0 + 2.5, 3, f);
    // Steps of 12 hours from noon on the 15th to noon on the 17th give five ticks, but only the
    // first tick of each day carries a date.
    std::vector<std::string> dates;
    for (const TChartTick& k : hours.Ticks)
        if (!k.DateLabel.empty())
            dates.push_back(k.DateLabel);
    EXPECT_EQ(dates, (std::vector<std::string>{"15-Jan-2024", "16-Jan-2024", "17-Jan-2024"}));
    EXPECT_EQ(hours.Ticks[0].Label, "12:00");
    f.SetTimeFormat(tfAMPM);
    f.SetDateForTime(dtAllTicks);
    const TDateTimeTicks ampm = CalcDateTimeTicks(d0 + 0.5, d0 + 2.5, 3, f);
    EXPECT_EQ(ampm.Ticks[0].Label, "12pm");
    EXPECT_EQ(ampm.Ticks[1].Label, "12am");
    for (const TChartTick& k : ampm.Ticks)
        EXPECT_FALSE(k.DateLabel.empty());
    // Months: first days of the months whose number leaves 1 when divided by the step.
    const TDateTimeTicks months = CalcDateTimeTicks(d0, d0 + 365, 3, f);
    ASSERT_FALSE(months.Ticks.empty());
    // With a step of 3 the months are 1, 4, 7 and 10. 1 January lies before the range start on the
    // 15th, so April comes first.
    EXPECT_EQ(months.Ticks[0].Value, EncodeDate(2024, 4, 1));
    EXPECT_EQ(months.Ticks[0].Label, "Apr-2024");
    // Years end at 31 December 9999.
    const TDateTimeTicks years = CalcDateTimeTicks(EncodeDate(9000, 6, 1), 2990000, 3, f);
    ASSERT_EQ(years.State, TDateTimeState::Ok);
    // The range end of 2990000 lies beyond day 2958465, the last day of 9999, and is cut back to
    // it.
    EXPECT_EQ(years.Ticks.back().Value, EncodeDate(9999, 12, 31));
    EXPECT_EQ(years.Ticks.front().Label, "9200");  // steps of 200 years, 9000 itself lies before the start
}

TEST(TDTLabel, ChangeNotificationsAndAssign)
{
    TDTLabel a;
    int changes = 0;
    a.OnChange = [&changes] { ++changes; };
    a.SetDateSeparator('-');  // unchanged: nothing
    a.SetMonthName(true);
    a.SetTimeFormat(tfHHMMSS);  // always fires
    a.SetDateOrder(doDDMMYY);   // always fires
    // Only the two setters that always fire have counted; setting the month name to its present
    // value was silent.
    EXPECT_EQ(changes, 2);
    TDTLabel b;
    b.SetYearLength(ylYY);
    b.SetTimeSeparator('.');
    // Assign copies the settings without a notification and leaves the target's own callback in
    // place, as the last check shows.
    a.Assign(b);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(a.YearLength(), ylYY);
    EXPECT_EQ(a.TimeSeparator(), '.');
    ASSERT_TRUE(a.OnChange);
}

TEST(TBakGndImg, KeepsOnlyTheFileNameUnlessPathsAreIncluded)
{
    TBakGndImg img;
    int changes = 0;
    img.OnChange = [&changes] { ++changes; };
    img.SetName("/home/eng/site/plan.png");
    EXPECT_EQ(img.Name(), "plan.png");
    img.SetIncludePath(true);
    img.SetName("C:\\maps\\site.bmp");
    EXPECT_EQ(img.Name(), "C:\\maps\\site.bmp");
    // Switching paths off also shortens the name already stored, not just names set later. Both
    // kinds of slash end a folder.
    img.SetIncludePath(false);
    EXPECT_EQ(img.Name(), "site.bmp");
    img.SetFillMode(bfStretch);
    EXPECT_EQ(changes, 5);  // every setter fires, also with an unchanged value
}

}  // namespace
