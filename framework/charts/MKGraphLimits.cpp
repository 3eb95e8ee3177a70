/*
 * Computes world limits and views for graph windows by comparing and shifting edges, with no state
 * kept between calls. The margin and clamp functions change their rectangle in place; the others
 * return a new one. Outside the margin code, Top is taken as the smaller Y.
 */
#include "MKGraphLimits.h"

#include <algorithm>
#include <cmath>

void WidenLimitsByMargins(TKWorldRect& r, double marginX, double marginY)
{
    const double dx = std::fabs(r.Right - r.Left) * marginX / 100 / 2;
    r.Right += dx;
    r.Left -= dx;
    const double dy = std::fabs(r.Bottom - r.Top) * marginY / 100 / 2;
    // For limits 0, 0, 10, -20 and margins of 10, dy is 1 and Top becomes 1, Bottom -21; the other
    // branch would narrow such a range.
    if (r.Top < r.Bottom) {
        r.Top -= dy;
        r.Bottom += dy;
    } else {
        r.Top += dy;
        r.Bottom -= dy;
    }
}

void ClampToExtents(TKWorldRect& r, const TKWorldRect& extents)
{
    r.Left = std::max(r.Left, extents.Left);
    r.Right = std::min(r.Right, extents.Right);
    r.Top = std::max(r.Top, extents.Top);
    r.Bottom = std::min(r.Bottom, extents.Bottom);
}

TKWorldRect DefaultGraphLimits(double gridX, double gridY, double centreX, double centreY)
{
    // A zero grid would give an empty rectangle and a negative one an inverted rectangle.
    const double gx = gridX < 0.01 ? 0.01 : gridX;
    const double gy = gridY < 0.01 ? 0.01 : gridY;
    return {centreX - 5 * gx, centreY - 5 * gy, centreX + 5 * gx, centreY + 5 * gy};
}

TKWorldRect ExtendLimitsToView(const TKWorldRect& limits, const TKWorldRect& view, const TKWorldRect& extents)
{
    TKWorldRect r{std::min(limits.Left, view.Left), std::min(limits.Top, view.Top), std::max(limits.Right, view.Right),
                  std::max(limits.Bottom, view.Bottom)};
    // Clamping comes after the union, so limits already beyond the extents are cut back too.
    ClampToExtents(r, extents);
    return r;
}

TKWorldRect KeepViewInExtents(const TKWorldRect& view, const TKWorldRect& extents)
{
    const double w = std::min(view.Right - view.Left, extents.Right - extents.Left);
    const double h = std::min(view.Bottom - view.Top, extents.Bottom - extents.Top);
    const double l = std::max(view.Left, extents.Left);
    const double t = std::max(view.Top, extents.Top);
    double r = std::min(view.Right, extents.Right);
    double b = std::min(view.Bottom, extents.Bottom);
    r = std::max(r, l + w);
    b = std::max(b, t + h);
    return {l, t, r, b};
}

// A view of 20 to 30 against limits of 0 to 10 gives Left 20 and Right 10; the edges are not
// swapped.
TKWorldRect ViewWithinLimits(const TKWorldRect& view, const TKWorldRect& limits)
{
    return {std::max(view.Left, limits.Left), std::max(view.Top, limits.Top), std::min(view.Right, limits.Right),
            std::min(view.Bottom, limits.Bottom)};
}
