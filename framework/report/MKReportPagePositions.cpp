/*
 * Converts between list positions and printed page numbers by reading each page's stored
 * PageNumber.
 */
#include "MKReportPagePositions.h"

#include <algorithm>

int ClampPagePosition(const TReportPages& report, int position)
{
    const int count = static_cast<int>(report.Pages.size());
    // Must precede the clamp: std::clamp with bounds 1 and 0 is undefined.
    if (count == 0) return 0;
    return std::clamp(position, 1, count);
}

int PrintedPageNumberAt(const TReportPages& report, int position)
{
    const int p = ClampPagePosition(report, position);
    if (p == 0) return 0;
    return report.Pages[static_cast<std::size_t>(p - 1)].PageNumber;
}

int PagePositionOfNumber(const TReportPages& report, int printedNumber)
{
    const int count = static_cast<int>(report.Pages.size());
    if (count == 0) return 0;
    for (int i = 0; i < count; ++i)
        if (report.Pages[static_cast<std::size_t>(i)].PageNumber == printedNumber) return i + 1;
    // With pages numbered 5 to 7, 3 gives position 1 and 9 gives position 3.
    return printedNumber < report.Pages.front().PageNumber ? 1 : count;
}
