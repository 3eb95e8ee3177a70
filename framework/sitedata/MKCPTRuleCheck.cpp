/*
 * Decides whether a set of borderlines is usable. Each rule is first checked alone for rising
 * points, and the full validation then compares neighbouring rules, where the one earlier in the
 * list is taken as the upper line. The comparison uses the interpolation of the rules themselves,
 * which is why the single-rule check has to pass first.
 */
#include "MKCPTRuleCheck.h"

#include <utility>
#include <vector>

#include "MKCPTSoilType.h"
#include "MKCPTSoilTypeList.h"

namespace {

constexpr const char* kBorderlineText =
    "The borderlines for a rule must monotonically\rincrease. They should not "
    "intersect.\r\rYou must correct the input before you can continue.";

constexpr double kPointTolerance = 1e-7;

// The points of A's borderline with the start point at qc 0.1 and the end point at qc 100 added
// where the line's own points do not reach them.
std::vector<std::pair<double, double>> ExtendedPoints(const TKCPTSoilType& A)
{
    std::vector<std::pair<double, double>> points;
    const int n = A.PointsCount;
    const double f1 = A.GetPoint(1, 1), q1 = A.GetPoint(2, 1);
    if (q1 > 0.1 && f1 > 0) {
        const double x = A.FrictionRatioAtQc(0.1);
        if (x >= 0)
            points.emplace_back(x, 0.1);
        else
            points.emplace_back(0.0, A.QcAtFrictionRatio(0.0));
    }
    for (int i = 1; i <= n; ++i)
        points.emplace_back(A.GetPoint(1, i), A.GetPoint(2, i));
    const double fn = A.GetPoint(1, n), qn = A.GetPoint(2, n);
    if (qn < 100 && fn < 10) {
        const double x = A.FrictionRatioAtQc(100.0);
        if (x <= 10)
            points.emplace_back(x, 100.0);
        else
            points.emplace_back(10.0, A.QcAtFrictionRatio(10.0));
    }
    return points;
}

// Lines are straight in log qc between points, so a crossing shows at a point of one of them;
// hence both sets are tested. The negated comparisons also reject NaN.
bool Separated(const TKCPTSoilType& A, const TKCPTSoilType& B)
{
    for (const auto& [f, q] : ExtendedPoints(A))
        if (!(q > B.QcAtFrictionRatio(f) + kPointTolerance)) return false;
    for (int i = 1; i <= B.PointsCount; ++i) {
        const double f = B.GetPoint(1, i), q = B.GetPoint(2, i);
        if (!(q + kPointTolerance < A.QcAtFrictionRatio(f))) return false;
    }
    return true;
}

} // namespace

const TSL kBorderlineMessage = {kBorderlineText, kBorderlineText, kBorderlineText, kBorderlineText,
                                kBorderlineText};

bool RuleRisesMonotonically(const TKCPTSoilType& Rule)
{
    const int n = Rule.PointsCount;
    // The upper bound keeps the indices below within what GetPoint accepts without throwing.
    if (n < 2 || n > TKCPTSoilType::kMaxPoints) return false;
    if (!(Rule.GetPoint(1, 1) > -kPointTolerance && Rule.GetPoint(2, 1) > kPointTolerance)) return false;
    for (int i = 2; i <= n; ++i) {
        if (!(Rule.GetPoint(1, i) > Rule.GetPoint(1, i - 1) + kPointTolerance)) return false;
        if (!(Rule.GetPoint(2, i) > Rule.GetPoint(2, i - 1) + kPointTolerance)) return false;
    }
    return true;
}

bool ValidateRules(const TKCPTSoilTypeList& Rules)
{
    // This loop must finish before any pair is compared, since Separated divides by point
    // differences. An empty list passes.
    for (int i = 0; i < Rules.Count(); ++i)
        if (!RuleRisesMonotonically(*Rules.GetRule(i))) return false;
    for (int i = 0; i + 1 < Rules.Count(); ++i)
        if (!Separated(*Rules.GetRule(i), *Rules.GetRule(i + 1))) return false;
    return true;
}

bool CheckLoadedRules(const TKCPTSoilTypeList& Rules, std::string& Reason)
{
    for (int i = 0; i < Rules.Count(); ++i)
        if (!RuleRisesMonotonically(*Rules.GetRule(i))) {
            Reason = UIText(kBorderlineMessage);
            return false;
        }
    Reason.clear();
    return true;
}
