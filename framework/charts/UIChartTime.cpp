/*
 * Turns a value range into ticks with finished label texts, for duration axes in seconds and for
 * date-time axes in days. Both series functions divide the range by the wanted number of
 * intervals, pick a round step no longer than that and place ticks at its multiples. The label
 * texts follow the formats held by TDTLabel, and dates pass through EncodeDate and DecodeDateTime,
 * which rest on one pair of day-count conversions. The label and picture objects report changes
 * through OnChange and compute no ticks themselves. The series functions keep no state between
 * calls; the caller has to look at Declined or State before using the ticks.
 */
#include "UIChartTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace {

// No date-time or duration axis needs more ticks than this; the series stops there.
constexpr std::size_t kMaxTimeTicks = 2000;

// Counts days from 1 January 1970 in the Gregorian calendar, in eras of 400 years (146097 days).
// The month must be 1..12; the day is simply added. For 1 January 1970: era 4, yoe 369, doy 306,
// doe 135080, and 584388 + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // The year is taken to begin in March, so January and February belong to the year before and
    // the leap day comes last, where it shifts no other month.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are moved down first to get the floor;
    // yoe then stays in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based year. Day 0 gives doe 135080, yoe 369,
// doy 306 and mp 10, which is 1 January, and the year is raised by one again to 1970.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Removing the leap days gathered so far makes each year 365 days long, so the plain division
    // yields the year of the era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Days from 1 January 1970 to 30 December 1899.
constexpr std::int64_t kEpochOffset = -25569;

// Numbers outside 0..9 are written as they are: 7 gives "07", 123 stays "123".
std::string TwoDigits(int n)
{
    return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

std::string Padded(const std::string& digits)
{
    return digits.size() < 2 ? " " + digits : digits;
}

int Hour12(int hour)
{
    return hour == 0 ? 12 : (hour >= 13 ? hour - 12 : hour);
}

const char* AmPm(int hour)
{
    return hour <= 11 ? "am" : "pm";
}

std::string MonthText(int month, bool name, int language)
{
    // Both tables are indexed by month - 1 and must keep calendar order.
    static const std::array<const char*, 12> english = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const std::array<const char*, 12> dutch = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                                      "jul", "aug", "sep", "okt", "nov", "dec"};
    if (!name)
        return TwoDigits(month);
    // The clamp keeps the index inside the tables for a month outside 1..12.
    const int i = std::clamp(month, 1, 12) - 1;
    return language == 0 ? dutch[static_cast<std::size_t>(i)] : english[static_cast<std::size_t>(i)];
}

std::string YearText(int year, YearLengthType length)
{
    switch (length) {
    case ylNone:
        return {};
    case ylYY:
        // The second modulo brings a negative remainder back into 0..99: year -5 gives 95.
        return TwoDigits(((year % 100) + 100) % 100);
    default:
        return fmt::format("{:04d}", year);
    }
}

// Month and year without a day: M S Y, or Y S M for year-first order; M alone without a year part.
std::string MonthYearLabel(const TDTLabel& f, int year, int month, int language)
{
    const std::string m = MonthText(month, f.MonthName(), language);
    const std::string y = YearText(year, f.YearLength());
    if (y.empty())
        return m;
    return f.DateOrder() == doYYMMDD ? y + f.DateSeparator() + m : m + f.DateSeparator() + y;
}

// The time-of-day label of a sub-day tick in the unit's form.
std::string TimeOfDayLabel(TDateTimeUnit unit, const TDTLabel& f, const TDateTimeParts& p)
{
    const char sep = f.TimeSeparator();
    const std::string hh = TwoDigits(p.Hour), nn = TwoDigits(p.Minute), ss = TwoDigits(p.Second);
    const std::string h = std::to_string(p.Hour), h12 = std::to_string(Hour12(p.Hour));
    switch (unit) {
    // Hour steps divide 24 and are counted from midnight, so the minutes are 0 and two of the
    // forms leave them out: 14 hours reads "14h", "2pm" or "14:00".
    case TDateTimeUnit::Hours:
        if (f.TimeFormat() == tfHHhMM)
            return h + "h";
        if (f.TimeFormat() == tfAMPM)
            return h12 + AmPm(p.Hour);
        return hh + sep + nn;
    case TDateTimeUnit::Minutes:
        if (f.TimeFormat() == tfHHhMM)
            return h + "h" + nn;
        if (f.TimeFormat() == tfAMPM)
            return h12 + sep + nn + AmPm(p.Hour);
        return hh + sep + nn;
    default:
        if (f.TimeFormat() == tfHHhMM)
            return h + "h" + nn + sep + ss;
        if (f.TimeFormat() == tfAMPM)
            return h12 + sep + nn + sep + ss + AmPm(p.Hour);
        return hh + sep + nn + sep + ss;
    }
}

// The largest candidate not above g, or the first.
template <std::size_t N>
int LargestNotAbove(const std::array<int, N>& candidates, double g)
{
    // The candidates must be in ascending order, because the last one that fits wins: 7 out of 1,
    // 2, 5, 10 gives 5. Starting from the first keeps the step above zero even when none fits, so
    // callers can divide by it.
    int step = candidates[0];
    for (int c : candidates)
        if (c <= g)
            step = c;
    return step;
}

}  // namespace

// ---- TDTLabel ---------------------------------------------------------------------------------------

void TDTLabel::Changed()
{
    // Calling an empty std::function throws, so an object without a listener has to skip the call.
    if (OnChange)
        OnChange();
}

void TDTLabel::SetTimeFormat(TimeFormatType value)
{
    timeFormat_ = value;
    Changed();
}

void TDTLabel::SetDateSeparator(char value)
{
    if (value == dateSeparator_)
        return;
    dateSeparator_ = value;
    Changed();
}

void TDTLabel::SetTimeSeparator(char value)
{
    if (value == timeSeparator_)
        return;
    timeSeparator_ = value;
    Changed();
}

void TDTLabel::SetYearLength(YearLengthType value)
{
    if (value == yearLength_)
        return;
    yearLength_ = value;
    Changed();
}

void TDTLabel::SetMonthName(bool value)
{
    if (value == monthName_)
        return;
    monthName_ = value;
    Changed();
}

void TDTLabel::SetDateOrder(DateOrderType value)
{
    dateOrder_ = value;
    Changed();
}

void TDTLabel::SetDateForTime(DateForTimeType value)
{
    if (value == dateForTime_)
        return;
    dateForTime_ = value;
    Changed();
}

void TDTLabel::Assign(const TDTLabel& source)
{
    // Copied member by member to leave OnChange out; a new format field has to be added here as
    // well.
    timeFormat_ = source.timeFormat_;
    dateSeparator_ = source.dateSeparator_;
    timeSeparator_ = source.timeSeparator_;
    yearLength_ = source.yearLength_;
    monthName_ = source.monthName_;
    dateOrder_ = source.dateOrder_;
    dateForTime_ = source.dateForTime_;
}

// ---- TBakGndImg -------------------------------------------------------------------------------------

namespace {
std::string FileNamePart(const std::string& name)
{
    // Both kinds of slash count as separators; a name that ends in one gives an empty file name.
    const std::size_t at = name.find_last_of("/\\");
    return at == std::string::npos ? name : name.substr(at + 1);
}
}  // namespace

void TBakGndImg::Changed()
{
    if (OnChange)
        OnChange();
}

void TBakGndImg::SetName(const std::string& value)
{
    // The switch is read at the moment of the call, so IncludePath has to be on before a name with
    // its path is set.
    name_ = includePath_ ? value : FileNamePart(value);
    Changed();
}

void TBakGndImg::SetIncludePath(bool value)
{
    // Switching it on later does not bring back a path that was already stripped; the name must be
    // set again.
    includePath_ = value;
    if (!value)
        name_ = FileNamePart(name_);
    Changed();
}

void TBakGndImg::SetFillMode(TBkgFill value)
{
    fillMode_ = value;
    Changed();
}

// ---- Dates ------------------------------------------------------------------------------------------

double EncodeDate(int year, int month, int day)
{
    // The offset is negative, so subtracting it adds 25569: 1 January 1970 becomes 25569 and 30
    // December 1899 becomes 0.
    return double(DaysFromCivil(year, month, day) - kEpochOffset);
}

TDateTimeParts DecodeDateTime(double value)
{
    TDateTimeParts p;
    // NaN and infinities give the default parts, 30 December 1899 at midnight.
    if (!std::isfinite(value))
        return p;
    // Bounds the value so that the conversion to whole days and the resulting year stay within
    // their integer types.
    value = std::clamp(value, -1.0e9, 1.0e9);
    // The whole part counts days with its sign while the fraction is a time running forward, also
    // below zero: -1.25 is 29 December 1899, 06:00.
    std::int64_t days = static_cast<std::int64_t>(std::trunc(value));
    std::int64_t ms = std::llround(std::fabs(value - std::trunc(value)) * 86400000.0);
    // Rounding to milliseconds can fill a whole day, as with 1.9999999999. The carry goes away
    // from zero, in the direction of the day count.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += value < 0 ? -1 : 1;
    }
    CivilFromDays(days + kEpochOffset, p.Year, p.Month, p.Day);
    p.Hour = static_cast<int>(ms / 3600000);
    p.Minute = static_cast<int>(ms / 60000 % 60);
    p.Second = static_cast<int>(ms / 1000 % 60);
    p.Millisecond = static_cast<int>(ms % 1000);
    return p;
}

// ---- Texts ------------------------------------------------------------------------------------------

std::string BuildTimeText(double hours, int minutes, int seconds, char separator, int form)
{
    // Hour counts from 1e9 on are not converted to int; their text comes straight from the double,
    // and form 3 then skips the 12-hour conversion.
    const int h = hours < 1e9 ? static_cast<int>(hours) : 0;
    const std::string hoursText = hours < 1e9 ? std::to_string(h) : fmt::format("{:.0f}", hours);
    switch (form) {
    case 2:
        return Padded(hoursText) + "h" + TwoDigits(minutes);
    case 3: {
        const std::string h12 = hours < 1e9 ? std::to_string(Hour12(h)) : hoursText;
        return Padded(h12) + separator + TwoDigits(minutes) + (hours <= 11 ? "am" : "pm");
    }
    default:
        return (hoursText.size() < 2 ? "0" + hoursText : hoursText) + separator + TwoDigits(minutes) + separator +
               TwoDigits(seconds);
    }
}

std::string FormatTimeValue(char timeSeparator, TimeFormatType timeFormat, double seconds)
{
    if (!std::isfinite(seconds))
        seconds = 0;
    // The sign must be taken before the absolute value. The parts are then split from the size
    // alone: -3725 gives 1, 2 and 5, hence "-01:02:05".
    const char sign = seconds >= 0 ? ' ' : '-';
    seconds = std::fabs(seconds);
    const double hours = std::trunc(seconds / 3600);
    // For very large values the subtraction loses precision; the clamp keeps rounding remnants
    // within 0..59.
    const int minutes = std::clamp(static_cast<int>(std::trunc((seconds - hours * 3600) / 60)), 0, 59);
    const int secs = std::clamp(static_cast<int>(std::trunc(seconds - hours * 3600 - minutes * 60.0)), 0, 59);
    const int form = timeFormat == tfHHhMM ? 2 : (timeFormat == tfAMPM ? 3 : 1);
    return sign + BuildTimeText(hours, minutes, secs, timeSeparator, form);
}

std::string FormatDateLabel(bool monthName, YearLengthType yearLength, DateOrderType dateOrder, char dateSeparator,
                            double value, int language)
{
    const TDateTimeParts p = DecodeDateTime(value);
    const std::string m = MonthText(p.Month, monthName, language);
    const std::string d = TwoDigits(p.Day);
    const std::string y = YearText(p.Year, yearLength);
    const std::string s(1, dateSeparator);
    // Without a year only the day-first order puts the day in front; both other orders write
    // month, then day.
    if (y.empty())
        return dateOrder == doDDMMYY ? d + s + m : m + s + d;
    switch (dateOrder) {
    case doMMDDYY:
        return m + s + d + s + y;
    case doYYMMDD:
        return y + s + m + s + d;
    default:
        return d + s + m + s + y;
    }
}

// ---- Duration axis ----------------------------------------------------------------------------------

TTimeTicks CalcTimeTicks(double lo, double hi, int minTick, bool shortTicks, const TDTLabel& format)
{
    // Steps in seconds, ascending, with the minor subdivisions at the same index below. The first
    // and last entries are sentinels: ending on either declines the axis. A range of 0..3600 with
    // minTick 5 wants 720, which gives step 600 and minor step 120.
    static constexpr std::array<double, 20> steps = {0,   1,    2,    5,    10,   20,    30,    60,    120,   180,
                                                     300, 600,  1200, 1800, 3600, 7200,  14400, 21600, 43200, 86400};
    static constexpr std::array<int, 20> minors = {1, 5, 2, 5, 5, 4, 6, 6, 6, 6, 5, 5, 6, 6, 6, 4, 4, 6, 6, 6};
    TTimeTicks r;
    const double wanted = (hi - lo) / std::max(1, minTick);
    int i = 19;
    // A NaN fails the comparison at once and leaves i at 19, and a mirrored range runs down to 0,
    // so both are declined.
    while (i > 0 && steps[static_cast<std::size_t>(i)] > wanted)
        --i;
    if (i >= 19 || i <= 0 || !std::isfinite(wanted)) {
        r.Declined = true;
        return r;
    }
    r.Step = steps[static_cast<std::size_t>(i)];
    r.MinorStep = r.Step / minors[static_cast<std::size_t>(i)];
    // The multiple of the step at or just below lo (a tenth of a millisecond of tolerance).
    const double first = std::floor(lo / r.Step + 1e-7) * r.Step;
    // The limits are widened by a hundred-thousandth of their own size, away from the range on
    // either sign, so rounding does not drop a tick on the edge.
    const double lowLimit = lo >= 0 ? lo * 0.99999 : lo * 1.00001;
    const double highLimit = hi > 0 ? hi * 1.00001 : hi * 0.99999;
    if (shortTicks) {
        const double count = std::trunc((hi - first) / r.MinorStep) + 1;
        for (double k = 0; k <= count && r.Ticks.size() < kMaxTimeTicks; ++k) {
            // Each position is computed from k instead of by repeated addition, which would pile
            // up rounding errors. The first one may lie below lo, hence the test that follows.
            const double v = k * r.MinorStep + first;
            if (v >= lowLimit && v <= highLimit)
                r.Ticks.push_back({v, 1, {}, {}, true, false});
        }
    }
    const double count = std::trunc((hi - lo) / r.Step) + 5;
    // The limit covers the whole list, so even a full set of minor ticks leaves room for
    // kMaxTimeTicks majors.
    for (double k = 0; k <= count && r.Ticks.size() < 2 * kMaxTimeTicks; ++k) {
        const double v = k * r.Step + first;
        if (v >= lowLimit && v <= highLimit)
            r.Ticks.push_back({v, 0, FormatTimeValue(format.TimeSeparator(), format.TimeFormat(), v), {}, false, false});
    }
    return r;
}

// ---- Date-time axis ---------------------------------------------------------------------------------

TDateTimeTicks CalcDateTimeTicks(double lo, double hi, int minTick, const TDTLabel& f, int language)
{
    TDateTimeTicks r;
    // Written as a negated condition so that a NaN bound is refused too.
    if (!(hi >= lo && lo >= 1 && hi <= 3000000)) {
        r.State = TDateTimeState::InvalidRange;
        return r;
    }
    minTick = std::max(1, minTick);
    // The longest allowed interval in days; it selects the unit below. An empty range gives 0 and
    // ends as BelowOneSecond.
    const double g = (hi - lo) / minTick;
    if (g <= kOneSecond) {
        r.State = TDateTimeState::BelowOneSecond;
        return r;
    }
    // Returns false once the list is full, which is the signal for the calling loops to stop.
    auto add = [&r](double v, std::string label) {
        r.Ticks.push_back({v, 0, std::move(label), {}, false, false});
        return r.Ticks.size() < kMaxTimeTicks;
    };
    auto fullDate = [&](double v) {
        return FormatDateLabel(f.MonthName(), f.YearLength(), f.DateOrder(), f.DateSeparator(), v, language);
    };

    if (g <= 1) {
        static constexpr std::array<int, 6> secondSteps = {1, 2, 5, 10, 20, 30};
        static constexpr std::array<int, 6> hourSteps = {1, 2, 3, 6, 8, 12};
        double perDay;
        // The bounds are one minute and one hour in days. A range of two hours with minTick 5
        // gives g = 0.016667, so minutes, and 24 of them allow step 20.
        if (g <= 0.00069444) {
            r.Unit = TDateTimeUnit::Seconds;
            perDay = 86400;
            r.Step = LargestNotAbove(secondSteps, g * perDay);
        } else if (g <= 0.041667) {
            r.Unit = TDateTimeUnit::Minutes;
            perDay = 1440;
            r.Step = LargestNotAbove(secondSteps, g * perDay);
        } else {
            r.Unit = TDateTimeUnit::Hours;
            perDay = 24;
            r.Step = LargestNotAbove(hourSteps, g * perDay);
        }
        // Counting starts at the midnight before lo. As the steps divide a minute, an hour or a
        // day evenly, each midnight in the range falls on a tick.
        const double day0 = std::floor(lo);
        const double stepDays = r.Step / perDay;
        // The first multiple at or after lo: 10:07 with step 20 minutes gives 30.35, so k = 31 and
        // 10:20. The small tolerance keeps a tick that lies on lo itself.
        double k = std::ceil((lo - day0) / stepDays - 1e-7);
        int lastDay = 0;
        for (double v = day0 + k * stepDays; v - hi < 1e-8; v = day0 + ++k * stepDays) {
            const TDateTimeParts p = DecodeDateTime(v);
            std::string date;
            // Half a millisecond is added so that a midnight tick computed slightly too low counts
            // as the new day, matching the rounding in DecodeDateTime.
            const int day = static_cast<int>(std::floor(v + 0.5 / 86400000.0));
            const bool first = r.Ticks.empty();
            // The first tick carries the date in both once-only modes, so the start value of
            // lastDay is never compared.
            if (f.DateForTime() == dtAllTicks || (f.DateForTime() == dtOnePerChart && first) ||
                (f.DateForTime() == dtOnePerDay && (first || day != lastDay)))
                date = fullDate(v);
            lastDay = day;
            r.Ticks.push_back({v, 0, TimeOfDayLabel(r.Unit, f, p), std::move(date), false, false});
            if (r.Ticks.size() >= kMaxTimeTicks)
                break;
        }
    } else if (g <= 30) {
        r.Unit = TDateTimeUnit::Days;
        static constexpr std::array<int, 6> daySteps = {1, 2, 3, 7, 14, 28};
        r.Step = LargestNotAbove(daySteps, g);
        // Days are counted from 1 January of the year of lo, so the ticks keep their dates while
        // lo moves within that year. Step 7 gives 1, 8 and 15 January.
        const double jan1 = EncodeDate(DecodeDateTime(lo).Year, 1, 1);
        for (double j = std::ceil((lo - jan1) / r.Step - 1e-9); jan1 + j * r.Step - hi < 1e-8; ++j)
            if (!add(jan1 + j * r.Step, fullDate(jan1 + j * r.Step)))
                break;
    } else if (g <= 366) {
        r.Unit = TDateTimeUnit::Months;
        static constexpr std::array<int, 5> monthSteps = {1, 2, 3, 6, 8};
        // 30.4375 days is the average month, 365.25 / 12.
        r.Step = LargestNotAbove(monthSteps, (hi - lo) / 30.4375 / minTick);
        const TDateTimeParts p = DecodeDateTime(lo);
        int year = p.Year, month = p.Month;
        // Moves on to a month that starts a step counted from January: step 3 from May gives July.
        // Step 1 must stay out, since month % 1 is never 1 and the loop would not end.
        if (r.Step > 1) {
            while (month % r.Step != 1) {
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        }
        for (double v = EncodeDate(year, month, 1); v - hi < 1e-8; v = EncodeDate(year, month, 1)) {
            // The first month may begin before lo; it is passed over without ending the loop,
            // which breaks only when the list is full.
            if (v >= lo - 1e-8 && !add(v, MonthYearLabel(f, year, month, language)))
                break;
            // Carries over the year end: month 11 with step 3 becomes 14, so the year rises by one
            // and the month is 2.
            month += r.Step;
            year += (month - 1) / 12;
            month = (month - 1) % 12 + 1;
        }
    } else {
        r.Unit = TDateTimeUnit::Years;
        // Splits the wanted years into a power of ten and a factor, and lowers the factor to 1, 2
        // or 5. 200 years with minTick 5 want 40, so e = 1, m = 4 and the step is 20.
        const double y = std::max(1.0, (hi - lo) / 365.25 / minTick);
        const double e = std::trunc(std::log10(y));
        const double m = std::pow(10.0, std::log10(y) - e);
        // Rounded because pow may land just beside the whole number and the cast to int would cut
        // it off.
        const double step = std::nearbyint(std::pow(10.0, e) * (m >= 5 ? 5 : (m >= 2 ? 2 : 1)));
        r.Step = static_cast<int>(std::clamp(step, 1.0, 10000.0));
        const int loYear = DecodeDateTime(lo).Year;
        int year = static_cast<int>(std::ceil(double(loYear) / r.Step)) * r.Step;
        // When the year of lo is itself a multiple but lo lies after its 1 January, that tick
        // would fall before the range: mid-1980 with step 20 starts at 2000.
        if (year == loYear && lo > EncodeDate(loYear, 1, 1) + 1e-8)
            year += r.Step;
        auto label = [&f](int yr) {
            return f.YearLength() == ylNone ? std::string() : (f.YearLength() == ylYY ? YearText(yr, ylYY) : std::to_string(yr));
        };
        for (; year <= 9999 && EncodeDate(year, 1, 1) - hi < 1e-8; year += r.Step)
            if (!add(EncodeDate(year, 1, 1), label(year)))
                break;
        // The calendar ends with 9999: its last day closes a series that would run past it.
        const double lastDay = EncodeDate(9999, 12, 31);
        // Applies only when the loop ran past the calendar, not when it stopped at hi or at a full
        // list, and only if the last day lies within the range.
        if (year > 9999 && lastDay - hi < 1e-8 && lastDay >= lo)
            add(lastDay, label(9999));
    }
    return r;
}
