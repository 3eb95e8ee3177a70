// Page identity: windows, print ranges and section look-ups work in page positions (1 for the
// first page of the list, whatever its printed number); what the user reads and types is the
// printed page number (the start page number of the report settings shifts it). This is the
// one place that converts between the two.
#pragma once

#include "MKReportPages.h"

// The printed number of the page at `position` (1-based; clamped to the report). 0 for a
// report without pages.
int PrintedPageNumberAt(const TReportPages& report, int position);

// The position (1-based) of the first page that carries the printed number; a number below
// the first page's is position 1, one beyond the last page's the last position. 0 for a
// report without pages.
int PagePositionOfNumber(const TReportPages& report, int printedNumber);

// Clamps a position to 1 .. page count (0 for a report without pages).
int ClampPagePosition(const TReportPages& report, int position);
