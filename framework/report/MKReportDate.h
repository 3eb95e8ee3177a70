// The date a report prints: one short date format for the cover ("Date of report:") and for the
// date codes of its header and footer lines, so that one report shows one format.
//
//   ReportShortDate(today)   "17-12-2026" under the C or POSIX locale and in batch runs,
//                            else the user's short date ("17-12-26" under nl_NL.UTF-8)
#pragma once

#include <ctime>
#include <string>

// Day in the report's short date format: the short date of the user's time locale (the first
// of LC_ALL, LC_TIME and LANG that is set) when that is a locale other than C or POSIX and report
// dates follow the locale; otherwise day-month-year with four digits ("17-12-2026").
std::string ReportShortDate(const std::tm& Day);
// Today (local time) in that format.
std::string ReportShortDateToday();
// Whether report dates follow the user's locale: on, except in batch runs, whose reports all take
// the one fixed form whatever the environment of the run.
void SetReportDatesFollowLocale(bool Value);
bool ReportDatesFollowLocale();
