/*
 * Writes a day in the C library's short date form for the user's locale, falling back to fixed
 * day-month-year when the shared switch is off or no usable locale is found.
 */
#include "MKReportDate.h"

#include <atomic>
#include <cstdlib>

#include <locale.h>

namespace {

std::atomic<bool> gFollowLocale{true};

std::string TwoDigitsOf(int Value)
{
    return (Value < 10 ? "0" : "") + std::to_string(Value);
}

// The locale the user's dates follow (POSIX order of the variables); '' when none is set.
std::string UserTimeLocale()
{
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return std::string();
}

bool IsPlainLocale(const std::string& Name)
{
    return Name.empty() || Name == "C" || Name == "POSIX" || Name.rfind("C.", 0) == 0;
}

} // namespace

std::string ReportShortDate(const std::tm& Day)
{
    // tm_mon counts from 0 and tm_year from 1900: 11 and 126 give "12" and "2026".
    const std::string fixed = TwoDigitsOf(Day.tm_mday) + "-" + TwoDigitsOf(Day.tm_mon + 1) + "-" +
                              std::to_string(Day.tm_year + 1900);
    if (!gFollowLocale) return fixed;
    const std::string name = UserTimeLocale();
    if (IsPlainLocale(name)) return fixed;
    // A separate locale object leaves the process's own locale untouched; null means the named
    // locale is unavailable.
    const locale_t locale = ::newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (!locale) return fixed;
    char buffer[64];
    // Returns 0 when the text does not fit, leaving the buffer's contents undefined.
    const std::size_t n = ::strftime_l(buffer, sizeof buffer, "%x", &Day, locale);
    ::freelocale(locale);
    return n > 0 ? std::string(buffer, n) : fixed;
}

std::string ReportShortDateToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return ReportShortDate(local);
}

void SetReportDatesFollowLocale(bool Value)
{
    gFollowLocale = Value;
}

bool ReportDatesFollowLocale()
{
    return gFollowLocale;
}
