// The container: creation, copy, limits, editing with its cascades, queries and validation.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GeometryTestBuilders.h"
#include "MKGeometryParameters.h"
#include "MKNumbers.h"
#include "PyloraTest.h"

using geotest::AddLine;
using geotest::BuildExample;
using geotest::TChain;

TEST(GeometryModel, NewGeometryAndItsRanges)
{
    TKGeometry g;
    // BoundaryCount starts at -1 and becomes the real number of boundaries once there are some (2
    // after BuildExample). Deleting them again gives 0, not -1, as the cascade test below shows,
    // so code that asks whether a geometry is empty has to accept both values.
    EXPECT_EQ(g.BoundaryCount(), -1);
    EXPECT_EQ(g.LayerCount(), 0);
    // With no point or line to derive them from, the limits and the point extremes are fixed
    // starting values.
    EXPECT_EQ(g.GetRightLimit(), 100.0);
    EXPECT_EQ(g.GetLeftLimit(), 0.0);
    EXPECT_EQ(g.MaxPointY(), 10.0);
    EXPECT_EQ(g.MinPointY(), -25.0);
    EXPECT_EQ(g.MaxPointX(), 100.0);
    // Points count from 1 and boundaries from 0, so 0 and -1 are the first positions outside. The
    // container answers them with nullptr, whereas TKGeometryCurve::Points and
    // TKGeometryBoundary::Curves throw when out of range.
    EXPECT_EQ(g.Points(0), nullptr);
    EXPECT_EQ(g.Points(15001), nullptr);
    EXPECT_EQ(g.Boundaries(-1), nullptr);
    EXPECT_EQ(g.TopRightPoint(), nullptr);
    EXPECT_EQ(g.GetLayerMaterial(1), "");
}

TEST(GeometryModel, LayerMaterials)
{
    TKGeometry g;
    BuildExample(g);
    AddLine(g, {{0, 9}, {100, 9}});
    // The 33 characters are cut to the first 25 without an error.
    g.SetLayerMaterial(2, "Peat with a very long name indeed");
    EXPECT_EQ(g.GetLayerMaterial(2), "Peat with a very long nam");
    g.SetLayerMaterial(3, "Ignored"); // 3 = BoundaryCount: not a layer
    EXPECT_EQ(g.GetLayerMaterial(3), "");
    // Inserting accepts position 3, which SetLayerMaterial has just ignored: the two methods do
    // not share one upper bound.
    ASSERT_TRUE(g.InsertLayerMaterial(3, "Stored"));
    EXPECT_EQ(g.GetLayerMaterial(3), "Stored"); // readable up to BoundaryCount
    EXPECT_FALSE(g.InsertLayerMaterial(0, "x"));
    EXPECT_FALSE(g.InsertLayerMaterial(501, "x"));
    // Inserting at 1 moves the later texts up one place, so Sand goes from 1 to 2; the deletion
    // below moves them down again.
    g.InsertLayerMaterial(1, "Top soil");
    EXPECT_EQ(g.GetLayerMaterial(2), "Sand");
    g.DeleteLayerMaterial(1);
    EXPECT_EQ(g.GetLayerMaterial(1), "Sand");
}

TEST(GeometryModel, AddedBoundariesUseTheLayerDefaultsOfTheParameterTable)
{
    InitializeGeometryParameters();
    TKGeometryBoundary b;
    FinalizeGeometryParameters();
    // The table has been finalized by now, so these values must be held by the boundary itself and
    // not looked up in the table.
    EXPECT_TRUE(b.UseProbDefaults);
    EXPECT_EQ(b.StandardDeviation, 0.0);
    EXPECT_EQ(b.Distribution, 0);
}

TEST(GeometryModel, AddingMergesCoincidentPointsAndCurves)
{
    TKGeometry g;
    BuildExample(g);
    // A free curve whose ends lie within the accuracy of existing points adds no points.
    TKGeometryPoint a(0.0004, 0.0003, 0), b(100, 5.0004, 0);
    TKGeometryCurve c;
    c.AddPoint(&a);
    c.AddPoint(&b);
    // Point a is stored as (0, 0) and b as (100, 5), the places of points 1 and 4. The container
    // stores a curve of its own that refers to those two points, so the count stays at 4 and the
    // caller's curve keeps its own ends.
    ASSERT_TRUE(g.AddCurve(&c));
    EXPECT_EQ(g.PointCount(), 4);
    EXPECT_EQ(g.Curves(3)->FirstPoint(), g.Points(1));
    EXPECT_EQ(g.Curves(3)->LastPoint(), g.Points(4));
    EXPECT_EQ(a.X(), 0.0); // the caller's objects stay as they were
    EXPECT_EQ(c.FirstPoint(), &a);
    // A boundary over an existing curve object, and one over an equal curve, add no curve.
    TKGeometryBoundary reuse;
    reuse.AddCurve(g.Curves(2));
    ASSERT_TRUE(g.AddBoundary(&reuse));
    // This chain runs from right to left while curve 1 runs from left to right. They still count
    // as equal, so the new boundary refers to curve 1 and the direction of a reused curve may
    // differ from the one given.
    TChain equal({{100, 0}, {0, 0}});
    ASSERT_TRUE(g.AddBoundary(&equal.Line));
    EXPECT_EQ(g.CurveCount(), 3);
    EXPECT_EQ(g.Boundaries(3)->Curves(1), g.Curves(1));
    EXPECT_EQ(g.Points(1)->PointKind, pkBoundary);
}

TEST(GeometryModel, PlLineAlongABoundaryGetsItsOwnCurvesAndPoints)
{
    TKGeometry g;
    BuildExample(g);
    AddLine(g, {{0, 9}, {100, 9}});
    // The PL-line has the co-ordinates of boundary 1, whose points are 3 and 4. A pkPlLine point
    // and a pkBoundary point are not the same even at one place (see IsSameAs), so two points are
    // added to the six of the boundaries. Moving one line therefore leaves the other where it is.
    ASSERT_TRUE(AddLine(g, {{0, 5}, {100, 5}}, true));
    EXPECT_EQ(g.PhreaticLine, 1);
    // A boundary carries the PL-line numbers of the layer below it. The first PL-line fills these
    // in by itself: layer 1 gets its top number, layer 2 its bottom number.
    EXPECT_EQ(g.Boundaries(1)->PLLineTop, 1);
    EXPECT_EQ(g.Boundaries(2)->PLLineBottom, 1);
    EXPECT_EQ(g.Boundaries(0)->PLLineTop, 0); // boundary 0 is no layer's top
    const TKGeometryBoundary& pl = *g.PlLines(1);
    EXPECT_NE(pl.Curves(1), g.Curves(2));
    EXPECT_FALSE(g.IsCurveOfAnyBoundary(pl.Curves(1)));
    EXPECT_EQ(g.PointCount(), 8);
    EXPECT_EQ(pl.FirstPoint()->PointKind, pkPlLine);
    EXPECT_EQ(g.Points(3)->PointKind, pkBoundary);
    EXPECT_NE(pl.FirstPoint(), g.Points(3));
    // A second PL-line changes none of that.
    g.Boundaries(1)->PLLineTop = 0;
    // The top number was set to 0 by hand just before this call. If adding a second line filled in
    // the numbers again, it would be back at 1.
    ASSERT_TRUE(AddLine(g, {{0, 2}, {100, 2}}, true));
    EXPECT_EQ(g.PhreaticLine, 1);
    EXPECT_EQ(g.Boundaries(1)->PLLineTop, 0);
    // Deleting the only remaining PL-line clears every layer's numbers.
    g.DeletePlLine(2);
    // Number 2 is deleted first so that the remaining line keeps position 1. The layer numbers are
    // cleared with the last line, but PhreaticLine keeps its 1 although no PL-line is left.
    g.DeletePlLine(1);
    EXPECT_EQ(g.Boundaries(2)->PLLineBottom, 0);
    EXPECT_EQ(g.PhreaticLine, 1);
}

TEST(GeometryModel, DeletingCascadesToEverythingThatDependsOnIt)
{
    TKGeometry g;
    BuildExample(g);
    AddLine(g, {{0, 9}, {100, 9}});
    AddLine(g, {{0, 12}, {100, 12}});
    for (int i = 1; i <= 3; ++i) g.SetLayerMaterial(i, "M" + std::to_string(i));
    // A point that two curves use: both curves and every line using them go.
    TKGeometryPoint far(200, 20, 0);
    TKGeometryCurve extra;
    extra.AddPoint(g.Points(3));
    extra.AddPoint(&far);
    ASSERT_TRUE(g.AddCurve(&extra));
    // Point 3 is the start of curve 2 (boundary 1) and of the extra curve, so five curves become
    // three and four boundaries become three. Old point 4 at (100, 5) takes position 3, which
    // means that positions kept by a caller are out of date after a deletion.
    g.DeletePoint(3);
    EXPECT_EQ(g.CurveCount(), 3);
    EXPECT_EQ(g.BoundaryCount(), 3);
    EXPECT_EQ(g.GetLayerMaterial(1), "M2"); // boundary 1 went, with layer text 1
    EXPECT_EQ(g.GetLayerMaterial(2), "M3");
    EXPECT_EQ(g.Points(3)->X(), 100.0); // the later points moved down
    // Boundary 0 is no layer's top, yet its removal takes text 1 along: M2 goes and M3 moves down
    // to layer 1.
    g.DeleteBoundary(0);
    EXPECT_EQ(g.GetLayerMaterial(1), "M3");
    EXPECT_EQ(g.Points(1)->PointKind, pkFree); // on no line any more
    EXPECT_EQ(g.CurveCount(), 3);                // its curves and points stay

    // Selected point: its curves and lines go although they are not selected.
    TKGeometry s;
    BuildExample(s);
    s.Points(4)->Selected = true;
    // Point 4 ends curve 2, the only curve of boundary 1, so both go. Point 3, the other end of
    // that curve, stays behind without a curve.
    s.DeleteSelected();
    EXPECT_EQ(s.PointCount(), 3);
    EXPECT_EQ(s.CurveCount(), 1);
    EXPECT_EQ(s.BoundaryCount(), 1);
    // Curve 1 still belongs to boundary 0 and is therefore not free.
    s.DeleteFreeCurves();
    EXPECT_EQ(s.CurveCount(), 1);
    s.DeleteAllBoundaries();
    EXPECT_EQ(s.BoundaryCount(), 0);
    // With the boundaries gone curve 1 is free. It is removed together with its end points 1 and
    // 2, so this call can also lower the point count.
    s.DeleteFreeCurves();
    EXPECT_EQ(s.CurveCount(), 0);
    EXPECT_EQ(s.PointCount(), 1); // point 3 was on no curve any more and is not a curve point
    s.DeletePointsWithoutCurves();
    EXPECT_EQ(s.PointCount(), 0);
}

TEST(GeometryModel, LookupsAndInsertion)
{
    TKGeometry g;
    BuildExample(g);
    // The number comes back unchanged although the geometry has only four points, so the result is
    // no proof that the point exists.
    EXPECT_EQ(g.IndexOfPointNumber(12), 12);
    EXPECT_EQ(g.IndexOfBoundaryWithPoint(g.Points(1), true), 0);
    EXPECT_EQ(g.IndexOfPlLineWithPoint(g.Points(1), true), -1);
    TKGeometryPoint outside(1, 1, 0);
    // A point that is not found gives 0, while the line lookups above give -1, because 0 is a
    // valid boundary number.
    EXPECT_EQ(g.IndexOfPoint(&outside), 0);
    // The four existing points move up one place, and the lookup by pointer follows them.
    ASSERT_TRUE(g.InsertPoint(1, &outside));
    EXPECT_EQ(g.IndexOfPoint(g.Points(2)), 2);
    EXPECT_EQ(g.Points(1)->X(), 1.0);
    EXPECT_FALSE(g.InsertPoint(0, &outside));
    TChain middle({{0, 2}, {100, 2}});
    // The boundary at y 5 moves from 1 to 2. A caller who wants the layer texts to move along has
    // to call InsertLayerMaterial as well.
    ASSERT_TRUE(g.InsertBoundary(1, &middle.Line));
    EXPECT_EQ(g.Boundaries(1)->FirstPoint()->Y(), 2.0);
    EXPECT_EQ(g.GetLayerMaterial(1), "Sand"); // layer texts do not move
    EXPECT_FALSE(g.InsertBoundary(-1, &middle.Line));
}

TEST(GeometryModel, SortingThreeBoundariesGivenTopToBottom)
{
    TKGeometry g;
    AddLine(g, {{0, 10}, {100, 10}});
    AddLine(g, {{0, 5}, {100, 5}});
    AddLine(g, {{0, 0}, {100, 0}});
    g.SetLayerMaterial(1, "first");
    g.SetLayerMaterial(2, "second");
    // The pointer is kept to show that sorting rearranges the same boundary objects, so pointers
    // held elsewhere stay usable while numbers do not.
    const TKGeometryBoundary* top = g.Boundaries(0);
    // The heights 10, 5, 0 become 0, 5, 10. Texts follow the exchanges and not the boundaries: the
    // line at y 5 ends as number 1 again, but now with the text "second".
    g.SortBoundaries();
    EXPECT_EQ(g.Boundaries(0)->FirstPoint()->Y(), 0.0);
    EXPECT_EQ(g.Boundaries(1)->FirstPoint()->Y(), 5.0);
    EXPECT_EQ(g.Boundaries(2), top);
    // Boundaries 1 and 2 were exchanged once; the swaps with boundary 0 moved no text.
    EXPECT_EQ(g.GetLayerMaterial(1), "second");
    EXPECT_EQ(g.GetLayerMaterial(2), "first");
    EXPECT_EQ(g.SortedBoundaryIndex(1), 1);
}

TEST(GeometryModel, CapacitiesRefuseWithFalse)
{
    TKGeometry g;
    TChain line({{0, 0}, {100, 0}});
    // The same chain is passed each time. Its curve is found again from the second call on, so
    // only the number of boundaries grows towards the limit.
    for (int i = 0; i < TKGeometry::kMaxBoundaries; ++i) ASSERT_TRUE(g.AddBoundary(&line.Line));
    EXPECT_FALSE(g.AddBoundary(&line.Line));
    EXPECT_FALSE(g.InsertBoundary(3, &line.Line));
    EXPECT_EQ(g.BoundaryCount(), 500);
    EXPECT_EQ(g.CurveCount(), 1); // every boundary shares the one curve

    TKGeometry p;
    for (int i = 0; i < TKGeometry::kMaxPoints; ++i) ASSERT_TRUE(p.AddPointXYZ(i, 0, 0));
    EXPECT_FALSE(p.AddPointXYZ(1, 1, 0));
    // The negative x values match none of the stored points from x 0 upward, so the curve would
    // need two new places in a full list.
    TKGeometryPoint a(-1, -1, 0), b(-2, -2, 0);
    TKGeometryCurve c;
    c.AddPoint(&a);
    c.AddPoint(&b);
    // The refusal leaves nothing half done: the curve is not stored without its points.
    EXPECT_FALSE(p.AddCurve(&c)); // its points would not fit
    EXPECT_EQ(p.CurveCount(), 0);
}

TEST(GeometryModel, CopyIsDeepAndEqualAndFindsInconsistencies)
{
    TKGeometry g;
    BuildExample(g);
    AddLine(g, {{0, 3}, {100, 3}}, true);
    g.WorldX2 = 7;
    auto copy = TKGeometry::CreateCopy(&g);
    EXPECT_TRUE(copy->IsSameGeometry(&g));
    EXPECT_NE(copy->Points(1), g.Points(1));
    // The links inside the copy must lead to the copy's own points and curves. If they led back to
    // the original, the change of point 3 below would show up in g as well.
    EXPECT_EQ(copy->Curves(1)->FirstPoint(), copy->Points(1));
    EXPECT_EQ(copy->Boundaries(1)->Curves(1), copy->Curves(2));
    EXPECT_EQ(copy->WorldX2, 7.0);
    copy->Points(3)->SetY(6);
    EXPECT_EQ(g.Points(3)->Y(), 5.0);
    EXPECT_FALSE(copy->IsSameGeometry(&g));
    copy->SetLayerMaterial(1, "sand");
    EXPECT_FALSE(copy->HasSameLayerMaterials(&g)); // letter case counts

    TKGeometryPoint stray(3, 3, 0);
    // A curve of g now refers to a point that is not in g's own list, so the copy has no
    // counterpart to link to and CreateCopy throws.
    g.Curves(1)->SetPoint(1, &stray);
    try {
        TKGeometry::CreateCopy(&g);
        FAIL();
    } catch (const EPlanarGeometryError& e) {
        EXPECT_STREQ(e.what(), "Unexpected point in curve.");
    }
    // The point is put back first. Both inconsistencies raise the same exception type, so a
    // leftover stray point would hide whether the stray curve is noticed.
    g.Curves(1)->SetPoint(1, g.Points(1));
    TKGeometryCurve strayCurve;
    g.Boundaries(0)->SetCurve(1, &strayCurve);
    EXPECT_THROW(TKGeometry::CreateCopy(&g), EPlanarGeometryError);
}

TEST(GeometryModel, Limits)
{
    TKGeometry g;
    BuildExample(g);
    // The limits follow the PL-line too: it runs from -5 to 120 while both boundaries run from 0
    // to 100.
    AddLine(g, {{-5, 2}, {120, 2}}, true);
    EXPECT_EQ(g.GetRightLimit(), 120.0);
    EXPECT_EQ(g.GetLeftLimit(), -5.0);
    TKGeometry h;
    BuildExample(h);
    h.SetRightLimit(150); // all lines end at the new limit
    EXPECT_EQ(h.Boundaries(1)->RightX(), 150.0);
    EXPECT_EQ(h.GetRightLimit(), 150.0);
    h.SetRightLimit(0.0005); // not beyond the start of the last segment: nothing changes
    EXPECT_EQ(h.StoredRightLimit(), 150.0);
    h.SetLeftLimit(-10);
    EXPECT_EQ(h.Boundaries(0)->LeftX(), -10.0);

    // Stored limits of geometries without lines (line ends lie on the 0.001 grid).
    TKGeometry a, b;
    // Point co-ordinates of 0.0009 and 0.00099 would both round to 0.001. The two different
    // answers show that stored limits are compared unrounded.
    b.SetLeftLimit(0.0009);
    EXPECT_TRUE(a.HasSameLimits(&b));
    b.SetLeftLimit(0.00099);
    EXPECT_FALSE(a.HasSameLimits(&b));
}

TEST(GeometryQueries, LayerAtAndContains)
{
    TKGeometry g;
    BuildExample(g);
    AddLine(g, {{0, 9}, {100, 9}});
    struct Case {
        double Y;
        int Layer;
    };
    // With boundaries at 0, 5 and 9, a height exactly on a boundary belongs to the layer above it
    // (5 gives 2), and a height below boundary 0 still gives layer 1. Just over the top, 9.0005 is
    // within the accuracy and gives 2, while 9.002 gives 0.
    for (const Case& c : {Case{-3, 1}, Case{2, 1}, Case{5, 2}, Case{8.9, 2}, Case{9.0005, 2}, Case{9.002, 0}})
        EXPECT_EQ(g.LayerAt(50, c.Y), c.Layer) << c.Y;
    EXPECT_TRUE(g.ContainsPoint(50, 4));
    EXPECT_FALSE(g.ContainsPoint(50, 9.5));
    EXPECT_FALSE(g.ContainsPoint(101, 4));
}

TEST(GeometryQueries, NearestItems)
{
    TKGeometry g;
    BuildExample(g);
    // Equal distance to points 1 and 3: the lower position wins.
    EXPECT_EQ(g.NearestPoint(TKGeometryPoint(0, 2.5, 0)), g.Points(1));
    EXPECT_EQ(g.TopRightPoint(), g.Points(4));
    EXPECT_EQ(g.BottomLeftPoint(), g.Points(1));
    // A curve shared by boundaries 2 and 3 goes to the upper one when picked from above.
    TKGeometry s;
    AddLine(s, {{0, 0}, {100, 0}});
    AddLine(s, {{0, 2}, {100, 2}});
    AddLine(s, {{0, 5}, {50, 5}, {100, 5}});
    // The first segment equals that of boundary 2, so the two boundaries share one curve up to x
    // 50 and part only after it.
    TChain upper({{0, 5}, {50, 5}, {100, 8}});
    ASSERT_TRUE(s.AddBoundary(&upper.Line));
    ASSERT_EQ(s.Boundaries(3)->Curves(1), s.Boundaries(2)->Curves(1));
    double d = 0;
    // The distance to both owners of the shared curve is the same 0.5, so the side decides: from y
    // 5.5 the upper boundary is picked, from y 4.5 the lower one.
    EXPECT_EQ(s.NearestBoundaryByCurves(TKGeometryPoint(25, 5.5, 0), d), s.Boundaries(3));
    EXPECT_NEAR(d, 0.5, 1e-9);
    EXPECT_EQ(s.NearestBoundaryByCurves(TKGeometryPoint(25, 4.5, 0), d), s.Boundaries(2));
    // A layer is returned as the boundary on top of it: y 1 lies between the boundaries at 0 and
    // 2, which is layer 1.
    EXPECT_EQ(s.NearestLayer(TKGeometryPoint(50, 1, 0), d, 5), s.Boundaries(1));
    EXPECT_EQ(s.NearestLayerBoundary(TKGeometryPoint(50, -1, 0)), s.Boundaries(0));
    EXPECT_EQ(g.NearestPlLine(TKGeometryPoint(0, 0, 0)), nullptr);
}

TEST(GeometryQueries, MovingRangeAndCurveTests)
{
    TKGeometry g;
    AddLine(g, {{0, 0}, {40, 1}, {100, 0}});
    // This becomes point 4, after the three of the line, and belongs to no curve. It has no
    // neighbours to limit its movement, so the stored limits are returned for it.
    ASSERT_TRUE(g.AddPointXYZ(50, 50, 0));
    EXPECT_EQ(g.NextPointX(2), 100.0);   // the inner point may move to its right neighbour
    EXPECT_EQ(g.PreviousPointX(2), 0.0);
    EXPECT_EQ(g.NextPointX(4), g.StoredRightLimit()); // on no line
    EXPECT_EQ(g.PreviousPointX(4), g.StoredLeftLimit());

    // Position 1 is never examined.
    TKGeometry t;
    TKGeometryPoint a(0, 0, 0), b(10, 0, 0), c(0, 10, 0);
    TKGeometryCurve first, probe;
    first.AddPoint(&a);
    first.AddPoint(&b);
    t.AddCurve(&first);
    probe.AddPoint(&a);
    probe.AddPoint(&c);
    EXPECT_FALSE(t.TouchesCurveAtOneEnd(probe));
    // AddCurve stores an equal curve a second time, unlike AddBoundary, which reuses one. The
    // probe shares only point a with it and so touches it at one end.
    t.AddCurve(&first); // the same again at position 2
    EXPECT_TRUE(t.TouchesCurveAtOneEnd(probe));
    // This vertical curve crosses the stored one at (5, 0), inside both. The probe meets it only
    // at the shared end (0, 0), which is no crossing.
    TKGeometryPoint d(5, -5, 0), e(5, 5, 0);
    TKGeometryCurve crossing;
    crossing.AddPoint(&d);
    crossing.AddPoint(&e);
    EXPECT_TRUE(t.CrossesAnyCurve(crossing));
    EXPECT_FALSE(t.CrossesAnyCurve(probe));
}

TEST(GeometryValidation, CrossingsPhreaticLineAndMaterials)
{
    TKGeometry g;
    AddLine(g, {{0, 0}, {100, 0}});
    AddLine(g, {{0, 5}, {50, -1}, {100, 5}}); // dips below boundary 0 at x 50
    g.SetLayerMaterial(1, "Sand");
    std::vector<std::string> m;
    // The message list is reused without clearing it, and the exact comparisons below depend on
    // Validate starting it afresh.
    EXPECT_FALSE(g.Validate(false, m));
    EXPECT_EQ(m, (std::vector<std::string>{"Boundary 0 intersects boundary 1 at x = 50.00 which is not allowed"}));
    {
        // The decimal comma holds only inside this block; the later expected texts with 50.00 need
        // the point back.
        const TDecimalSeparatorScope comma(',');
        g.Validate(false, m);
        EXPECT_EQ(m.at(0), "Boundary 0 intersects boundary 1 at x = 50,00 which is not allowed");
    }

    // Crossing twice at the same X is reported once.
    TKGeometry twice;
    AddLine(twice, {{0, 0}, {50, 0}, {50, 3}, {100, 3}});
    // At x 50 boundary 0 steps up from 0 to 3 while this line steps down from 2 to -1.
    AddLine(twice, {{0, 2}, {50, 2}, {50, -1}, {100, -1}});
    twice.SetLayerMaterial(1, "Sand");
    EXPECT_FALSE(twice.Validate(false, m));
    // Boundary 1 has two points at x 50 below boundary 0: one message for that pair and x.
    EXPECT_EQ(std::count(m.begin(), m.end(), "Boundary 0 intersects boundary 1 at x = 50.00 which is not allowed"), 1);
    // The duplicate check looks at the pair in its order, so the reverse pair has a message of its
    // own.
    EXPECT_EQ(std::count(m.begin(), m.end(), "Boundary 1 intersects boundary 0 at x = 50.00 which is not allowed"), 1);

    TKGeometry p;
    BuildExample(p);
    AddLine(p, {{0, 3}, {100, 3}}, true);
    p.PhreaticLine = 3;
    // Without the PL-line check a phreatic number of 3 with only one line is neither reported nor
    // changed.
    EXPECT_TRUE(p.Validate(false, m));
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(p.PhreaticLine, 3);
    EXPECT_FALSE(p.Validate(true, m));
    EXPECT_EQ(m, (std::vector<std::string>{"The phreatic line (Pl-line no. 3) does not exist.",
                                           "There are (is) only 1 pl-line(s) available."}));
    // Validation can change the geometry: an unset phreatic number becomes 1 when there is a
    // PL-line.
    p.PhreaticLine = 0;
    EXPECT_TRUE(p.Validate(true, m));
    EXPECT_EQ(p.PhreaticLine, 1);
    p.Boundaries(1)->PLLineTop = 99;
    p.Boundaries(1)->PLLineBottom = 99;
    // The number 99 is refused only when the PL-lines are checked.
    EXPECT_TRUE(p.Validate(false, m));
    EXPECT_FALSE(p.Validate(true, m));
    EXPECT_EQ(m, (std::vector<std::string>{"PL-line at the top of Layer 1 is 99 which is not allowed",
                                           "PL-line at the bottom of Layer 1 is 99 which is not allowed"}));

    TKGeometry unnamed;
    BuildExample(unnamed);
    unnamed.SetLayerMaterial(1, "");
    EXPECT_FALSE(unnamed.Validate(false, m));
    EXPECT_EQ(m, (std::vector<std::string>{"Layer 1 does not contain a material which is not allowed"}));
    EXPECT_FALSE(unnamed.IsComplete());

    TKGeometry one;
    AddLine(one, {{0, 0}, {100, 0}});
    // A single boundary encloses no layer, so no material is missing, and the PL-line check asks
    // for no PL-line either.
    EXPECT_TRUE(one.Validate(true, m));
    TKGeometry empty;
    empty.PhreaticLine = 2;
    // Without lines the phreatic number is reset to 0 instead of being reported as missing.
    EXPECT_TRUE(empty.Validate(true, m));
    EXPECT_EQ(empty.PhreaticLine, 0);
}

TEST(GeometryValidation, AfterTheFirstBadLineOnlyCrossingsAreReported)
{
    TKGeometry g;
    AddLine(g, {{0, 0}, {90, 0}});           // does not reach the right limit
    AddLine(g, {{0, 5}, {50, -1}, {100, 5}}); // also crosses boundary 0
    // The longest line sets the right limit to 100. Checking of single lines stops at boundary 0,
    // so this one is noticed only through the crossing test: at x 100 it has no height, and the
    // end of boundary 1 at y 5 counts as lying above it.
    AddLine(g, {{0, 9}, {80, 9}});           // also short: no message of its own
    g.SetLayerMaterial(1, "a");
    g.SetLayerMaterial(2, "b");
    std::vector<std::string> m;
    EXPECT_FALSE(g.Validate(false, m));
    // Where the short boundary 2 has no height, boundary 1 counts as crossing it.
    EXPECT_EQ(m, (std::vector<std::string>{"Error in BOUNDARY 0", "Endpoint is not on the right boundary limit", "",
                                           "Boundary 0 intersects boundary 1 at x = 50.00 which is not allowed",
                                           "Boundary 2 intersects boundary 1 at x = 100.00 which is not allowed"}));
}

TEST(GeometryValidation, ErrorFileOnlyWhenAskedAndInvalid)
{
    pylora::testing::TempDir dir;
    TKGeometry g;
    BuildExample(g);
    const std::string name = (dir / "errors.txt").string();
    // A valid geometry leaves no file even when one is asked for; the later calls show that an
    // invalid one writes it only on request.
    EXPECT_TRUE(g.CheckGeometry(true, name));
    EXPECT_FALSE(std::filesystem::exists(name));
    g.SetLayerMaterial(1, "");
    EXPECT_FALSE(g.CheckGeometry(false, name));
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_FALSE(g.CheckGeometry(true, name));
    std::ifstream f(name);
    std::vector<std::string> lines;
    // A carriage return at the end of a line is cut off. When there is none, find gives npos and
    // the whole line is kept.
    for (std::string line; std::getline(f, line);) lines.push_back(line.substr(0, line.find('\r')));
    // This has to stop the test on a wrong count, because the checks below index the list
    // directly.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_TRUE(lines[0].starts_with("ERROR FILE OF ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(": GEOMETRY ERRORS"));
    EXPECT_EQ(lines[1], "FILE     : " + name);
    EXPECT_TRUE(lines[2].starts_with("DATE     : "));
    EXPECT_TRUE(lines[3].starts_with("TIME     : "));
    EXPECT_EQ(lines[4], std::string(80, '*'));
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Layer 1 does not contain a material which is not allowed");
    EXPECT_EQ(lines[7], std::string(80, '*'));
    EXPECT_EQ(lines[8], "END OF GEOMETRY ERROR DATA");
}

TEST(GeometryModel, ProcessWideInstance)
{
    // The tests share one process, so this holds only while no other test leaves an instance
    // behind. For the same reason the test frees its own at the end.
    EXPECT_FALSE(PlanarGeometryCreated());
    EXPECT_THROW(PlanarGeometry(), EPlanarGeometryError);
    CreatePlanarGeometry();
    EXPECT_THROW(CreatePlanarGeometry(), EPlanarGeometryError);
    EXPECT_EQ(PlanarGeometry().BoundaryCount(), -1);
    FreePlanarGeometry();
    EXPECT_FALSE(PlanarGeometryCreated());
}
