// The world-limit rules of the graph windows, on plain rectangles so that they are tested
// without a window. A rectangle's Top and Bottom are the two Y bounds as the windows keep them:
// Top the smaller number and Bottom the larger, whatever the direction of Y on screen.
//
//   TKWorldRect limits{0, 0, 10, -20};               // left, top, right, bottom
//   WidenLimitsByMargins(limits, 10, 10);            // 5 % more on every side
//   ClampToExtents(limits, kDefaultGraphExtents);    // never past +-1e8
#pragma once

#include "MKGraphSurface.h"

// The absolute bounds of view and limits: -1e8 .. 1e8 on both axes.
inline constexpr TKWorldRect kDefaultGraphExtents{-1e8, -1e8, 1e8, 1e8};

// Half of MarginX percent of the width added on the left and on the right, half of MarginY
// percent of the height above and below (10 % widens the range by 10 % in all). The Y margin
// moves Top and Bottom apart in whichever order they stand.
void WidenLimitsByMargins(TKWorldRect& r, double marginX, double marginY);

// Left and Top raised to at least the extents' Left and Top, Right and Bottom lowered to at most
// the extents' Right and Bottom; in exactly this sense whatever the direction of Y.
void ClampToExtents(TKWorldRect& r, const TKWorldRect& extents);

// The default limits: five grid distances (at least 0.01) on each side of the centre.
TKWorldRect DefaultGraphLimits(double gridX, double gridY, double centreX = 0, double centreY = 0);

// The union of the limits and a view, clamped to the extents.
TKWorldRect ExtendLimitsToView(const TKWorldRect& limits, const TKWorldRect& view, const TKWorldRect& extents);

// The view kept inside the extents after a zoom out: its width and height (at most those of the
// extents) kept, its edges pulled inside.
TKWorldRect KeepViewInExtents(const TKWorldRect& view, const TKWorldRect& extents);

// The view cut to the drawing's limits (each edge no further out than the limits' edge).
TKWorldRect ViewWithinLimits(const TKWorldRect& view, const TKWorldRect& limits);
