// Points, the identity map, curves and boundaries on their own.
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "GeometryTestBuilders.h"
#include "MKGeometryBoundary.h"

using geotest::TChain;

TEST(GeometryPoint, CoordinatesAreRoundedToThreeDecimals)
{
    // 1.23449 goes down to 1.234, 1.2346 up to 1.235, and -0.0004 becomes 0.
    TKGeometryPoint p(1.23449, 1.2346, -0.0004);
    EXPECT_DOUBLE_EQ(p.X(), 1.234);
    EXPECT_DOUBLE_EQ(p.Y(), 1.235);
    EXPECT_EQ(p.Z(), 0.0);
    p.PointKind = pkPlLine;
    p.Reference = 7;
    p.Selected = true;
    // A copy takes over the kind, reference and selection as well as the place.
    const TKGeometryPoint copy(p);
    EXPECT_EQ(copy.PointKind, pkPlLine);
    EXPECT_EQ(copy.Reference, 7);
    EXPECT_TRUE(copy.Selected);
}

TEST(GeometryPoint, NearAndSameFollowTheAccuracyAndTheKinds)
{
    // Co-ordinates are rounded to 0.001, so points are either at one place or a grid step apart;
    // one step is never near, whatever the binary noise of the difference.
    TKGeometryPoint a(5.0, 0, 0);
    // 5.0004 is stored as 5.000 and so lies at the place of a; the other two are one grid step to
    // the right and to the left.
    const TKGeometryPoint near(5.0004, 0, 0), apart(5.001, 0, 0), below(4.999, 0, 0);
    EXPECT_TRUE(a.IsNear(&near));
    EXPECT_FALSE(a.IsNear(&apart));
    EXPECT_FALSE(a.IsNear(&below));
    EXPECT_FALSE(TKGeometryPoint(0, 0, 0).IsNear(&near));
    EXPECT_FALSE(a.IsNear(nullptr));
    struct Case {
        std::uint8_t A, B;
        bool Same;
    };
    // For points at one place the kind decides. A PL-line point matches only another PL-line
    // point, while a free point also matches a boundary point. The answer must not depend on which
    // of the two is asked, and IsNear ignores the kind altogether.
    for (const Case& c : {Case{pkPlLine, pkBoundary, false}, Case{pkBoundary, pkBoundary, true},
                          Case{pkFree, pkBoundary, true}, Case{pkPlLine, pkPlLine, true}, Case{pkFree, pkPlLine, false}}) {
        TKGeometryPoint p(5, 5, 0), q(5, 5, 0);
        p.PointKind = c.A;
        q.PointKind = c.B;
        EXPECT_EQ(p.IsSameAs(&q), c.Same) << int(c.A) << " " << int(c.B);
        EXPECT_EQ(q.IsSameAs(&p), c.Same);
        EXPECT_TRUE(p.IsNear(&q));
    }
}

TEST(GeometryPoint, KeyValueListAndArcCosine)
{
    int k1 = 0, k2 = 0, v1 = 0, v2 = 0;
    TKKeyValueList map;
    // Setting nullptr for an unknown key adds no entry.
    map.SetValue(&k1, nullptr);
    EXPECT_EQ(map.Count(), 0);
    map.SetValue(&k1, &v1);
    // The keys are told apart by address: both integers are 0, yet they get separate entries. The
    // next call replaces the value of the first key, so the count stays at 2.
    map.SetValue(&k2, &v1);
    map.SetValue(&k1, &v2);
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.GetValue(&k1), &v2);
    map.SetValue(&k1, nullptr);
    EXPECT_EQ(map.GetValue(&k1), nullptr);
    EXPECT_EQ(map.GetValue(&k2), &v1);
    EXPECT_EQ(SafeArcCos(1.0), 0.0);
    EXPECT_DOUBLE_EQ(SafeArcCos(-1.0), std::numbers::pi);
    EXPECT_DOUBLE_EQ(SafeArcCos(0.0), std::numbers::pi / 2);
    EXPECT_NEAR(SafeArcCos(0.5), std::acos(0.5), 1e-12);
}

namespace {

// The curve refers to the caller's points and does not copy them. They have to outlive it, and
// moving the curve moves them, as the MoveBackBy test shows.
TKGeometryCurve CurveOf(TKGeometryPoint& A, TKGeometryPoint& B)
{
    TKGeometryCurve c;
    c.AddPoint(&A);
    c.AddPoint(&B);
    return c;
}

} // namespace

TEST(GeometryCurve, CheckCurveAllowsLessThanTheAccuracyBackwards)
{
    // 9.9996 is stored as 10.000 (vertical), 9.999 lies a grid step to the left.
    TKGeometryPoint a(10, 0, 0), slightly(9.9996, 1, 0), back(9.999, 1, 0);
    std::vector<std::string> messages;
    EXPECT_TRUE(CurveOf(a, slightly).CheckCurve(&messages, 4));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(CurveOf(a, back).CheckCurve(&messages, 4));
    EXPECT_EQ(messages, (std::vector<std::string>{"Error in Line 4", "Points are not ascending in X-direction.", ""}));
    messages.clear();
    TKGeometryPoint same(10.0005, 0, 0);
    // 10.0005 counts as the same place as 10, so this gives the message for coinciding points and
    // not the one about direction.
    EXPECT_FALSE(CurveOf(a, same).CheckCurve(&messages, 2));
    EXPECT_EQ(messages, (std::vector<std::string>{"Error in Line 2",
                                                  "Point 1 and Point 2 coincide which is not allowed.", ""}));
    messages.clear();
    TKGeometryCurve single;
    single.AddPoint(&a);
    // An incomplete curve fails without a message, so an empty list does not mean that the curve
    // is valid.
    EXPECT_FALSE(single.CheckCurve(&messages, 1));
    EXPECT_TRUE(messages.empty());
    // The curve already holds one point. The first call fills the second place and the next one is
    // refused, since a curve has two ends.
    EXPECT_FALSE(single.AddPoint(&a) && single.AddPoint(&a));
    EXPECT_THROW(single.Points(3), EPlanarGeometryRangeError);
}

TEST(GeometryCurve, IntersectionsCountCrossingsNotSharedEnds)
{
    TKGeometryPoint a(0, 0, 0), b(10, 0, 0), c(10, 5, 0), d(0, 5, 0);
    EXPECT_EQ(CurveOf(a, b).IntersectionCount(CurveOf(b, c)), 0); // meet at a shared end only
    // The diagonals meet at (5, 2.5), inside both curves.
    EXPECT_EQ(CurveOf(a, c).IntersectionCount(CurveOf(b, d)), 1);
    EXPECT_EQ(CurveOf(a, b).IntersectionCount(CurveOf(b, a)), 0); // the same curve
    // A crossing just beyond the lower end of a vertical curve from y 1000 to 0: the margin of
    // the accuracy is taken along the curve's parameter.
    TKGeometryPoint v1(5, 1000, 0), v2(5, 0, 0);
    const TKGeometryCurve vertical = CurveOf(v1, v2);
    TKGeometryPoint r(0, -0.5, 0), s(10, -0.5, 0);
    // The parameter runs from 0 at y 1000 to 1 at y 0, so y -0.5 gives 1000.5 / 1000 = 1.0005,
    // within the margin of 0.001. On a curve this long the margin is a whole unit of height, and
    // only y -2 falls outside it.
    EXPECT_EQ(vertical.IntersectionCount(CurveOf(r, s)), 1); // t = 1.0005
    TKGeometryPoint u(0, -2, 0), w(10, -2, 0);
    EXPECT_EQ(vertical.IntersectionCount(CurveOf(u, w)), 0); // t = 1.002
}

TEST(GeometryCurve, HeightsDistancesAndMoves)
{
    TKGeometryPoint a(0, 0, 0), b(10, 10, 0), up(5, 2, 0), down(5, 8, 0);
    EXPECT_DOUBLE_EQ(CurveOf(up, down).YAtX(5), 5.0); // vertical: the mean of its ends
    EXPECT_DOUBLE_EQ(CurveOf(a, b).YAtX(2.5), 2.5);
    EXPECT_DOUBLE_EQ(CurveOf(b, a).YAtX(2.5), 2.5);
    // Outside the curve's x range by more than the accuracy, the negative marker value stands for
    // "no height here", so callers have to test for it before calculating.
    EXPECT_EQ(CurveOf(a, b).YAtX(10.002), -GeometryUndefined);
    const TKGeometryCurve ab = CurveOf(a, b);
    // The nearest place is the end (10, 10), with differences 3 and 4, hence 5. The point (0, 10)
    // below projects onto the middle (5, 5) instead.
    EXPECT_DOUBLE_EQ(ab.DistanceToPoint(TKGeometryPoint(13, 14, 0)), 5.0); // beyond an end
    EXPECT_NEAR(ab.DistanceToPoint(TKGeometryPoint(4, 4, 0)), 0.0, 1e-9);
    EXPECT_NEAR(ab.DistanceToPoint(TKGeometryPoint(0, 10, 0)), std::sqrt(50.0), 1e-9);
    TKGeometryCurve moving = CurveOf(a, b);
    TKGeometryPoint offset(1, 2, 0);
    // The offset is negated in the caller's own object and then added, so (0, 0) goes to (-1, -2)
    // and (10, 10) to (9, 8). After the call the offset still has its reversed signs.
    moving.MoveBackBy(offset);
    EXPECT_EQ(offset.X(), -1.0);
    EXPECT_EQ(offset.Y(), -2.0);
    EXPECT_DOUBLE_EQ(a.X(), -1.0);
    EXPECT_DOUBLE_EQ(b.Y(), 8.0);
}

TEST(GeometryCurve, ContainsAndOverlaps)
{
    TKGeometryPoint a(0, 0, 0), b(10, 0, 0), c(5, 0, 0), d(15, 0, 0), e(20, 0, 0);
    EXPECT_TRUE(CurveOf(a, b).ContainsPoint(c));
    EXPECT_FALSE(CurveOf(a, b).ContainsPoint(b)); // strictly between the ends
    // The stretch from x 5 to 10 lies on both curves.
    EXPECT_TRUE(CurveOf(a, b).Overlaps(CurveOf(c, d)));
    EXPECT_FALSE(CurveOf(a, b).Overlaps(CurveOf(d, e)));
    TKGeometryPoint v1(0, 0, 0), v2(0, 5, 0), v3(0, 8, 0);
    EXPECT_TRUE(CurveOf(v1, v3).Overlaps(CurveOf(v1, v2))); // one contains the other's end
    EXPECT_FALSE(CurveOf(v1, v2).Overlaps(CurveOf(v2, v3))); // end to end
}

TEST(GeometryBoundary, CapacityAndRepair)
{
    TKGeometryBoundary b;
    TKGeometryCurve c;
    // The same empty curve is added again and again: a boundary refuses by number only, not
    // because of duplicates or missing points.
    for (int i = 0; i < TKGeometryBoundary::kMaxCurves; ++i) ASSERT_TRUE(b.AddCurve(&c));
    EXPECT_FALSE(b.AddCurve(&c));
    EXPECT_FALSE(b.InsertCurve(1, &c));
    EXPECT_THROW(b.Curves(1001), EPlanarGeometryRangeError);

    // Curves stored right to left and in reverse order.
    TKGeometryPoint p0(0, 0, 0), p1(30, 1, 0), p2(60, 0, 0), p3(100, 2, 0);
    // Both the order of the curves and the direction of each are reversed: 100 to 60, 60 to 30, 30
    // to 0. MakeValid has to correct both before the chain starts at p0.
    TKGeometryCurve c1, c2, c3;
    c1.AddPoint(&p3);
    c1.AddPoint(&p2);
    c2.AddPoint(&p2);
    c2.AddPoint(&p1);
    c3.AddPoint(&p1);
    c3.AddPoint(&p0);
    TKGeometryBoundary reversed;
    reversed.AddCurve(&c1);
    reversed.AddCurve(&c2);
    reversed.AddCurve(&c3);
    EXPECT_FALSE(reversed.IsValid());
    EXPECT_TRUE(reversed.MakeValid());
    EXPECT_TRUE(reversed.IsValid());
    EXPECT_EQ(reversed.FirstPoint(), &p0);
    EXPECT_EQ(reversed.LastPoint(), &p3);
    EXPECT_EQ(reversed.ChainPoints(), (std::vector<TKGeometryPoint*>{&p0, &p1, &p2, &p3}));

    // A single curve cannot be chained, but MakeValid accepts it (even left invalid).
    TKGeometryPoint same(0.0004, 0, 0);
    TKGeometryCurve degenerate;
    degenerate.AddPoint(&p0);
    degenerate.AddPoint(&same);
    TKGeometryBoundary single;
    single.AddCurve(&degenerate);
    EXPECT_FALSE(single.ChainCurves());
    // A true result is therefore no guarantee for a single curve; IsValid has to be asked
    // separately. The ends coincide here because 0.0004 is stored as 0.
    EXPECT_TRUE(single.MakeValid());
    EXPECT_FALSE(single.IsValid());
}

TEST(GeometryBoundary, CheckBoundaryMessages)
{
    TChain chain({{0, 0}, {50, 1}, {100, 0}});
    TKGeometryBoundary& b = chain.Line;
    std::vector<std::string> m;
    struct Case {
        int Top, Count;
        bool Valid;
    };
    // A PL-line number above the available count is refused (3 with 2 lines), but 99 passes even
    // with none, and so does -2.
    for (const Case& c : {Case{99, 0, true}, Case{99, 1, true}, Case{-2, 2, true}, Case{3, 2, false}, Case{2, 2, true}}) {
        b.PLLineTop = c.Top;
        m.clear();
        EXPECT_EQ(b.CheckBoundary(&m, 2, 0, 100, -1, c.Count), c.Valid) << c.Top << " " << c.Count;
        // Boundary 0 has no layer below it to check.
        EXPECT_TRUE(b.CheckBoundary(nullptr, 0, 0, 100, -1, c.Count));
    }
    b.PLLineTop = 3;
    m.clear();
    b.CheckBoundary(&m, 2, 0, 100, -1, 2);
    EXPECT_EQ(m, (std::vector<std::string>{"Error in LAYER 2",
                                           "Piezometric level line (3) defined for top of layer is invalid."}));
    b.PLLineTop = 0;
    m.clear();
    // Here the boundary number is -1 and the PL-line number 4, which selects the heading for a
    // PL-line. The chain ends at 100 while the limit is 90: an end must lie on the limit, and
    // running past it is an error too.
    EXPECT_FALSE(b.CheckBoundary(&m, -1, 0, 90, 4, 5));
    EXPECT_EQ(m, (std::vector<std::string>{"Error in PL-LINE 4", "Endpoint is not on the right boundary limit", ""}));
    m.clear();
    TKGeometryBoundary empty;
    // The curves are tested before anything else can be read from the line, and the boundary
    // number follows in a closing message.
    EXPECT_FALSE(empty.CheckBoundary(&m, 3, 0, 100, -1, 0));
    EXPECT_EQ(m, (std::vector<std::string>{"PL-line or boundary has no curves.", "", "ABOVE error(s) concern BOUNDARY 3",
                                           ""}));
}

TEST(GeometryBoundary, HeightsAtAVerticalStepAndMoving)
{
    TChain chain({{0, 0}, {50, 0}, {50, 4}, {100, 4}});
    const TKGeometryBoundary& b = chain.Line;
    // Two heights exist at the step, so callers have to choose the upper or the lower one; away
    // from it both methods follow the same curve.
    EXPECT_DOUBLE_EQ(b.HighestYAtX(50), 4.0);
    EXPECT_DOUBLE_EQ(b.LowestYAtX(50), 0.0);
    EXPECT_DOUBLE_EQ(b.HighestYAtX(25), 0.0);
    EXPECT_EQ(b.HighestYAtX(100.002), -GeometryUndefined);
    EXPECT_DOUBLE_EQ(b.XAtY(true, 2.0), 50.0);
    EXPECT_TRUE(b.HasVerticalCurveAt(50.0005));

    TChain moving({{0, 0}, {40, 1}, {100, 0}});
    TKGeometryPoint offset(1, 2, 0);
    // The two end points take only the vertical part, so the line stays on its limits. The inner
    // point takes both parts, from (40, 1) to (41, 3), and moves once although two curves share
    // it.
    moving.Line.MoveBy(offset);
    EXPECT_EQ(moving.Points[0].X(), 0.0);
    EXPECT_EQ(moving.Points[0].Y(), 2.0);
    EXPECT_EQ(moving.Points[1].X(), 41.0);
    EXPECT_EQ(moving.Points[1].Y(), 3.0);
    EXPECT_EQ(moving.Points[2].X(), 100.0);
    EXPECT_EQ(moving.Points[2].Y(), 2.0);
}

TEST(GeometryBoundary, OrderOfTwoBoundaries)
{
    TChain low({{0, 0}, {100, 0}});
    TChain high({{0, 5}, {50, 6}, {100, 5}});
    // These are separate objects, so coinciding is decided by place and not by identity.
    TChain same({{0, 0}, {100, 0}});
    EXPECT_TRUE(low.Line.IsNotAbove(high.Line));
    EXPECT_FALSE(high.Line.IsNotAbove(low.Line));
    EXPECT_TRUE(high.Line.IsNotBelow(low.Line));
    EXPECT_TRUE(low.Line.CoincidesWith(same.Line));
    EXPECT_FALSE(low.Line.CoincidesWith(high.Line));
    const auto between = high.Line.CreatePointBetween(low.Line);
    ASSERT_TRUE(between);
    EXPECT_GT(between->Y(), 0.0);
    EXPECT_LT(between->Y(), 5.0);
}
