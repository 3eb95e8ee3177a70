// Time and date-time axes of the chart: the label format object of each axis (TDTLabel), the
// background picture object (TBakGndImg), the text forms of durations and dates, and the tick
// series of duration axes (values in seconds) and date-time axes (days since 30 December 1899,
// the time of day as fraction).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UIChartTypes.h"

// The label format of a time or date-time axis. Every setter fires OnChange; those of DateSeparator,
// TimeSeparator, YearLength, DateForTime and MonthName only when the value changes.
class TDTLabel {
public:
    TimeFormatType TimeFormat() const { return timeFormat_; }
    char DateSeparator() const { return dateSeparator_; }
    char TimeSeparator() const { return timeSeparator_; }
    YearLengthType YearLength() const { return yearLength_; }
    bool MonthName() const { return monthName_; }
    DateOrderType DateOrder() const { return dateOrder_; }
    DateForTimeType DateForTime() const { return dateForTime_; }

    void SetTimeFormat(TimeFormatType value);
    void SetDateSeparator(char value);
    void SetTimeSeparator(char value);
    void SetYearLength(YearLengthType value);
    void SetMonthName(bool value);
    void SetDateOrder(DateOrderType value);
    void SetDateForTime(DateForTimeType value);

    // Copies the seven formats; this object keeps its own OnChange and fires nothing.
    void Assign(const TDTLabel& source);

    std::function<void()> OnChange;

private:
    void Changed();

    TimeFormatType timeFormat_ = tfHHMMSS;
    char dateSeparator_ = '-';
    char timeSeparator_ = ':';
    YearLengthType yearLength_ = ylYYYY;
    bool monthName_ = true;
    DateOrderType dateOrder_ = doDDMMYY;
    DateForTimeType dateForTime_ = dtOnePerDay;
};

// Name and fill mode of the chart's background picture. Every setter fires OnChange.
class TBakGndImg {
public:
    const std::string& Name() const { return name_; }
    bool IncludePath() const { return includePath_; }
    TBkgFill FillMode() const { return fillMode_; }

    // Stores the whole name with IncludePath on, else only its file name.
    void SetName(const std::string& value);
    // Switching it off strips the path from the stored name.
    void SetIncludePath(bool value);
    void SetFillMode(TBkgFill value);

    std::function<void()> OnChange;

private:
    void Changed();

    std::string name_;
    bool includePath_ = false;
    TBkgFill fillMode_ = bfStretch;
};

// ---- Dates ----------------------------------------------------------------------------------------

struct TDateTimeParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// The date-time number of a calendar day at midnight.
double EncodeDate(int year, int month, int day);
// The calendar parts of a date-time number (the time rounded to the millisecond).
TDateTimeParts DecodeDateTime(double value);

// One second as a date-time number.
inline constexpr double kOneSecond = 1.0 / 86400.0;

// ---- Texts ----------------------------------------------------------------------------------------

// "hh:nn:ss" and its two other forms (1: hh sep nn sep ss, 2: padded hours "h" nn, 3: 12-hour clock
// with am/pm). Hours of 100 and more are written in full.
std::string BuildTimeText(double hours, int minutes, int seconds, char separator, int form);
// A duration in seconds: a blank or "-" followed by BuildTimeText in the form of timeFormat.
std::string FormatTimeValue(char timeSeparator, TimeFormatType timeFormat, double seconds);
// The date of value in the order and parts given; month names in the chart's output language.
std::string FormatDateLabel(bool monthName, YearLengthType yearLength, DateOrderType dateOrder, char dateSeparator,
                            double value, int language = 1);

// ---- Tick series ----------------------------------------------------------------------------------

struct TChartTick {
    double Value = 0;
    int Kind = 0;            // 0 major, 1 minor, as entered in the axis's tick list
    std::string Label;       // major ticks; empty when the tick has no label
    std::string DateLabel;   // sub-day date-time ticks: the date written under the time, empty when none
    bool Short = false;      // drawn with the minor tick length
    bool Forced = false;     // the label is drawn even where it overlaps the previous one
};

// The ticks of a duration axis: the minor ticks first (with shortTicks), then the labelled majors.
// Declined is set when the span allows a step of a day or more, allows less than one second per
// interval, or the range is mirrored: the axis is then drawn as a numeric axis.
struct TTimeTicks {
    bool Declined = false;
    double Step = 0;
    double MinorStep = 0;
    std::vector<TChartTick> Ticks;
};
TTimeTicks CalcTimeTicks(double lo, double hi, int minTick, bool shortTicks, const TDTLabel& format);

enum class TDateTimeState { Ok, InvalidRange, BelowOneSecond };
enum class TDateTimeUnit { Seconds, Minutes, Hours, Days, Months, Years };

// The ticks of a date-time axis; every tick is major. When State is not Ok the axis shows the
// matching message instead of ticks.
struct TDateTimeTicks {
    TDateTimeState State = TDateTimeState::Ok;
    TDateTimeUnit Unit = TDateTimeUnit::Days;
    int Step = 1;  // in Unit
    std::vector<TChartTick> Ticks;
};
TDateTimeTicks CalcDateTimeTicks(double lo, double hi, int minTick, const TDTLabel& format, int language = 1);
