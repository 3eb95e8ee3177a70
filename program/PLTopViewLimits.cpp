/*
 * Computes a plan rectangle in steps whose order matters. The margin goes on before the CPTs are
 * taken in, so a CPT outside it ends up on the edge itself.
 */
#include "PLTopViewLimits.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinimumSize = 10.0; // [m]

void Widen(double& Low, double& High)
{
    // The absolute difference leaves a reversed pair 10 m or more apart as it is, for the final
    // inversion test to see. A closer pair, such as 2 and 6, becomes -1 and 9.
    if (std::abs(High - Low) >= kMinimumSize) return;
    const double centre = (Low + High) / 2;
    Low = centre - kMinimumSize / 2;
    High = centre + kMinimumSize / 2;
}

} // namespace

TPLPlanRect CalculateTopViewLimits(const TPLTopViewExtents& E)
{
    TPLPlanRect r = E.Fallback;
    if (E.HasItems) {
        r.Left = E.Items.Left - E.Extra;
        r.Right = E.Items.Right + E.Extra;
        r.Bottom = E.Items.Bottom - E.Extra;
        r.Top = E.Items.Top + E.Extra;
        for (const TPLPlanPoint& p : E.CPTs) {
            r.Left = std::min(r.Left, p.X);
            r.Right = std::max(r.Right, p.X);
            r.Bottom = std::min(r.Bottom, p.Y);
            r.Top = std::max(r.Top, p.Y);
        }
    }
    Widen(r.Left, r.Right);
    Widen(r.Bottom, r.Top);
    if (E.Map) {
        r.Left = std::min({r.Left, E.Map->Left, E.Map->Right});
        r.Right = std::max({r.Right, E.Map->Left, E.Map->Right});
        r.Bottom = std::min({r.Bottom, E.Map->Bottom, E.Map->Top});
        r.Top = std::max({r.Top, E.Map->Bottom, E.Map->Top});
    }
    if (r.Left > r.Right && r.Bottom > r.Top) r = E.Fallback;
    return r;
}
