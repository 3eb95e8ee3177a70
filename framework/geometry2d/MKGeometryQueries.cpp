// The geometric questions the geometry answers: extents, the item nearest to a point, the range
// within which a point may move, the layer at a location, whether a location lies inside, and
// the tests of a new curve against the existing ones.
#include <cmath>

#include "MKGeometry.h"

namespace {

// Starting value of the searches for a minimum or maximum. An item this far away or further is
// never chosen, so such a search ends with null.
constexpr double kFar = 1e9;

// Picks, among candidates in position order, the nearest by more than the accuracy.
template <typename T>
struct TNearest {
    // A later candidate must be nearer by more than the accuracy, so among nearly equal ones the
    // earlier stays: after 2.0005, a distance of 2.0 does not replace it. This keeps the answer
    // from depending on rounding noise.
    T* Best = nullptr;
    double Distance = kFar;
    void Offer(T* Item, double D)
    {
        if (D < Distance - GeometryAccuracy) {
            Best = Item;
            Distance = D;
        }
    }
};

} // namespace

// ---- Extents -----------------------------------------------------------------------------------

double TKGeometry::MaxPointX() const
{
    if (points_.empty()) return rightLimit_;
    // The value moves when a point lies more than the accuracy beyond it, so the result can fall
    // short of the true extreme by up to 0.001. ContainsPoint allows for this by widening the
    // range with the same amount. The other three extents work alike.
    double v = -kFar;
    for (const auto& p : points_)
        if (p->X() > v + GeometryAccuracy) v = p->X();
    return v;
}

double TKGeometry::MaxPointY() const
{
    // Without points a fixed height is returned, which together with the -25.0 of MinPointY still
    // gives a range with its top above its bottom.
    if (points_.empty()) return 10.0;
    double v = -kFar;
    for (const auto& p : points_)
        if (p->Y() > v + GeometryAccuracy) v = p->Y();
    return v;
}

double TKGeometry::MinPointX() const
{
    if (points_.empty()) return leftLimit_;
    double v = kFar;
    for (const auto& p : points_)
        if (p->X() < v - GeometryAccuracy) v = p->X();
    return v;
}

double TKGeometry::MinPointY() const
{
    if (points_.empty()) return -25.0;
    double v = kFar;
    for (const auto& p : points_)
        if (p->Y() < v - GeometryAccuracy) v = p->Y();
    return v;
}

TKGeometryPoint* TKGeometry::TopRightPoint() const
{
    if (points_.empty()) return nullptr;
    const double x0 = MaxPointX();
    const double y0 = MaxPointY();
    // The probe is moved outwards from the corner of the extents, whatever the sign: a largest X
    // of 100 gives 150, and -20 gives -10, both further right. The answer is the point nearest to
    // that probe, which need not have the largest X or Y itself.
    const TKGeometryPoint probe(x0 >= 0 ? 1.5 * x0 : 0.5 * x0, y0 >= 0 ? 1.5 * y0 : 0.5 * y0, 0.0);
    return NearestPoint(probe);
}

TKGeometryPoint* TKGeometry::BottomLeftPoint() const
{
    if (points_.empty()) return nullptr;
    const double x0 = MinPointX();
    const double y0 = MinPointY();
    // The mirror of TopRightPoint: a smallest X of 10 gives 5, and -10 gives -15, both further
    // left.
    const TKGeometryPoint probe(x0 > 0 ? 0.5 * x0 : 1.5 * x0, y0 > 0 ? 0.5 * y0 : 1.5 * y0, 0.0);
    return NearestPoint(probe);
}

// ---- Nearest items -----------------------------------------------------------------------------

TKGeometryPoint* TKGeometry::NearestPoint(const TKGeometryPoint& Point) const
{
    TNearest<TKGeometryPoint> n;
    // The point asked about is skipped by address, so a point of the geometry does not find
    // itself; another point at the same place is still found.
    for (const auto& p : points_)
        if (p.get() != &Point) n.Offer(p.get(), p->DistanceTo(Point));
    return n.Best;
}

TKGeometryCurve* TKGeometry::NearestCurve(const TKGeometryPoint& Point) const
{
    TNearest<TKGeometryCurve> n;
    for (const auto& c : curves_) n.Offer(c.get(), c->DistanceToPoint(Point));
    return n.Best;
}

TKGeometryCurve* TKGeometry::NearestLineCurve(const TKGeometryPoint& Point) const
{
    // This and NearestFreeCurve take opposite sides of the same IsCurveFree test, so a curve is a
    // candidate in one of them and not in the other.
    TNearest<TKGeometryCurve> n;
    for (const auto& c : curves_)
        if (!IsCurveFree(c.get())) n.Offer(c.get(), c->DistanceToPoint(Point));
    return n.Best;
}

TKGeometryCurve* TKGeometry::NearestFreeCurve(const TKGeometryPoint& Point) const
{
    TNearest<TKGeometryCurve> n;
    for (const auto& c : curves_)
        if (IsCurveFree(c.get())) n.Offer(c.get(), c->DistanceToPoint(Point));
    return n.Best;
}

TKGeometryCurve* TKGeometry::NearestBoundaryCurve(const TKGeometryPoint& Point) const
{
    TNearest<TKGeometryCurve> n;
    for (const auto& c : curves_)
        if (IsCurveOfAnyBoundary(c.get())) n.Offer(c.get(), c->DistanceToPoint(Point));
    return n.Best;
}

TKGeometryBoundary* TKGeometry::NearestLayerBoundary(const TKGeometryPoint& Point) const
{
    // Boundary 0 has no neighbour below and is measured from its own centroid; each other boundary
    // is measured from a point between it and the one below. The boundary returned thus stands for
    // the layer under it.
    TNearest<TKGeometryBoundary> n;
    for (std::size_t i = 0; i < boundaries_.size(); ++i) {
        // A boundary without curves has no reference point and is passed over.
        const auto reference =
            i == 0 ? boundaries_[0]->CreateCentroid() : boundaries_[i]->CreatePointBetween(*boundaries_[i - 1]);
        if (reference) n.Offer(boundaries_[i].get(), reference->DistanceTo(Point));
    }
    return n.Best;
}

TKGeometryBoundary* TKGeometry::NearestPlLine(const TKGeometryPoint& Point) const
{
    TNearest<TKGeometryBoundary> n;
    for (const auto& l : plLines_)
        if (const auto centroid = l->CreateCentroid()) n.Offer(l.get(), centroid->DistanceTo(Point));
    return n.Best;
}

namespace {

// The nearest line by its curves; where two lines are equally near, the one above the best
// curve's direction wins when the point lies above it (a curve shared by neighbouring boundaries
// goes to the upper one when the point is above it).
TKGeometryBoundary* NearestLineByCurves(const std::vector<std::unique_ptr<TKGeometryBoundary>>& Lines,
                                        const TKGeometryPoint& Point, double& Distance)
{
    TKGeometryBoundary* result = nullptr;
    const TKGeometryCurve* bestCurve = nullptr;
    double best = kFar;
    // A tie is not cleared when a nearer curve turns up later, so its distance is kept and
    // compared again at the end: a tie at 5.0 is ignored once the best is 2.0. Of several ties the
    // last one counts.
    TKGeometryBoundary* tie = nullptr;
    double tieDistance = kFar;
    for (const auto& line : Lines) {
        for (int j = 1; j <= line->CurveCount(); ++j) {
            const TKGeometryCurve* c = line->Curves(j);
            if (!c) continue;
            const double d = c->DistanceToPoint(Point);
            if (d < best - GeometryAccuracy) {
                result = line.get();
                bestCurve = c;
                best = d;
            } else if (d < best + GeometryAccuracy) {
                tie = line.get();
                tieDistance = d;
            }
        }
    }
    // The side test needs one straight direction, so it applies to a best curve of two points. In
    // other cases the first line found stays.
    if (tie && bestCurve && bestCurve->Count() == 2 && bestCurve->FirstPoint() && bestCurve->LastPoint() &&
        std::fabs(best - tieDistance) <= GeometryAccuracy) {
        const TKGeometryPoint& p1 = *bestCurve->FirstPoint();
        const TKGeometryPoint& p2 = *bestCurve->LastPoint();
        // Twice the signed area of the triangle of the curve's ends and the point. For a curve
        // from (0, 0) to (10, 0) the point (5, 2) gives 20 and (5, -2) gives -20, so for a curve
        // running left to right a positive value means above.
        const double s = (p2.Y() - Point.Y()) * p1.X() + (Point.Y() - p1.Y()) * p2.X() + (p1.Y() - p2.Y()) * Point.X();
        if (s > 0) result = tie;
    }
    // Without any curve this is still kFar and the result is null.
    Distance = best;
    return result;
}

} // namespace

TKGeometryBoundary* TKGeometry::NearestBoundaryByCurves(const TKGeometryPoint& Point, double& Distance) const
{
    return NearestLineByCurves(boundaries_, Point, Distance);
}

TKGeometryBoundary* TKGeometry::NearestPlLineByCurves(const TKGeometryPoint& Point, double& Distance) const
{
    return NearestLineByCurves(plLines_, Point, Distance);
}

TKGeometryBoundary* TKGeometry::NearestLayer(const TKGeometryPoint& Point, double& Distance, double HalfWidth) const
{
    TNearest<TKGeometryBoundary> n;
    for (int i = 1; i <= LayerCount(); ++i) {
        const TKGeometryBoundary& top = *boundaries_[i];
        const TKGeometryBoundary& bottom = *boundaries_[i - 1];
        auto r = top.CreatePointBetween(bottom);
        if (!r) continue;
        const double t = top.HighestYAtX(r->X());
        const double b = bottom.LowestYAtX(r->X());
        double ry = r->Y();
        // A reference height outside the layer at that X is replaced by the middle: between -4 and
        // 0, a height of 1 becomes -2.
        if (ry > t || ry < b) ry = (t + b) / 2.0;
        // The layer is represented by a level segment reaching HalfWidth to both sides of the
        // reference point. With the reference at X 10 and a half width of 3 its left end is at 7;
        // a point at X 3 and 3 higher is then 4 across and 3 up, at distance 5.
        double d;
        if (r->X() - HalfWidth > Point.X())
            d = std::hypot(Point.X() - (r->X() - HalfWidth), Point.Y() - ry);
        else if (r->X() + HalfWidth < Point.X())
            d = std::hypot(Point.X() - (r->X() + HalfWidth), Point.Y() - ry);
        else
            d = std::fabs(Point.Y() - ry);
        n.Offer(boundaries_[i].get(), d);
    }
    Distance = n.Distance;
    return n.Best;
}

// ---- Moving range of a point -------------------------------------------------------------------

double TKGeometry::NextPointX(int Index) const
{
    const TKGeometryPoint* p = Points(Index);
    if (!p) return rightLimit_;
    // The smallest answer of boundary k and those numbered below it is taken, so the tightest
    // limit wins. Boundaries go first: a point that is also on a PL-line is limited by its
    // boundaries alone. The tests differ because boundary numbers start at 0 and PL-line numbers
    // at 1.
    if (const int k = IndexOfBoundaryWithPoint(p, true); k >= 0) {
        double x = GeometryUndefined;
        for (int i = k; i >= 0; --i) x = std::min(x, boundaries_[i]->GetNextPointX(p, rightLimit_, leftLimit_));
        return x;
    }
    if (const int k = IndexOfPlLineWithPoint(p, true); k >= 1) {
        double x = GeometryUndefined;
        for (int i = k; i >= 1; --i) x = std::min(x, plLines_[i - 1]->GetNextPointX(p, rightLimit_, leftLimit_));
        return x;
    }
    return rightLimit_;
}

double TKGeometry::PreviousPointX(int Index) const
{
    const TKGeometryPoint* p = Points(Index);
    if (!p) return leftLimit_;
    if (const int k = IndexOfBoundaryWithPoint(p, true); k >= 0) {
        // The mirror of NextPointX: the search starts from the negative undefined value and keeps
        // the largest answer.
        double x = -GeometryUndefined;
        for (int i = k; i >= 0; --i)
            x = std::max(x, boundaries_[i]->GetPreviousPointX(p, leftLimit_, rightLimit_));
        return x;
    }
    if (const int k = IndexOfPlLineWithPoint(p, true); k >= 1) {
        double x = -GeometryUndefined;
        for (int i = k; i >= 1; --i) x = std::max(x, plLines_[i - 1]->GetPreviousPointX(p, leftLimit_, rightLimit_));
        return x;
    }
    return leftLimit_;
}

// ---- Location tests ----------------------------------------------------------------------------

int TKGeometry::LayerAt(double X, double Y) const
{
    if (boundaryCount_ < 2) return 0;
    // A location under the lowest boundary counts as layer 1, so a result above 0 does not prove
    // that it lies inside; ContainsPoint tests that.
    if (boundaries_[0]->HighestYAtX(X) > Y) return 1;
    double below = 0.0;
    double h = 0.0;
    for (int i = 1; i <= boundaryCount_ - 1; ++i) {
        h = boundaries_[i]->HighestYAtX(X);
        // With heights -10, -5 and 0, a Y of -3 is not below -5 but lies between -5 and 0, which
        // gives layer 2. For layer 1 the lower side was settled before the loop, and below has no
        // height yet.
        if (Y < h && (i == 1 || Y >= below)) return i;
        below = h;
    }
    // Here h is the height of the top boundary. A Y on it, or less than the accuracy above it,
    // still belongs to the top layer; higher up the answer is 0.
    return h + GeometryAccuracy > Y ? boundaryCount_ - 1 : 0;
}

bool TKGeometry::ContainsPoint(double X, double Y) const
{
    // Without layers there is no pair of boundaries to test between, and with no boundary at all
    // the index of the top one below would be -1.
    if (LayerCount() == 0) return false;
    return MinPointX() - GeometryAccuracy <= X && X <= MaxPointX() + GeometryAccuracy &&
           Y <= boundaries_[boundaryCount_ - 1]->HighestYAtX(X) + GeometryAccuracy &&
           Y >= boundaries_[0]->LowestYAtX(X) - GeometryAccuracy;
}

bool TKGeometry::TouchesCurveAtOneEnd(const TKGeometryCurve& Curve) const
{
    const TKGeometryPoint* a = Curve.FirstPoint();
    const TKGeometryPoint* b = Curve.Count() >= 2 ? Curve.LastPoint() : nullptr;
    if (!a || !b) return false;
    // Position 1 is not examined.
    for (int i = CurveCount(); i >= 2; --i) {
        const TKGeometryCurve& c = *curves_[i - 1];
        const TKGeometryPoint* c1 = c.FirstPoint();
        // A curve of one point has no second end. IsSameAs gives false for null, so touching its
        // single point counts as touching at one end.
        const TKGeometryPoint* c2 = c.Count() >= 2 ? c.LastPoint() : nullptr;
        if (!c1) continue;
        // A curve between the same two places, in either direction, does not count here, since
        // both its ends coincide. Ends are compared by place and kind, not by address.
        if ((a->IsSameAs(c1) && !b->IsSameAs(c2)) || (b->IsSameAs(c1) && !a->IsSameAs(c2))) return true;
    }
    return false;
}

bool TKGeometry::CrossesAnyCurve(const TKGeometryCurve& Curve) const
{
    // Curves of PL-lines are passed over, even one that also belongs to a boundary.
    for (const auto& c : curves_)
        if (!IsCurveOfAnyPlLine(c.get()) && c->TotalIntersectionCount(Curve) > 0) return true;
    return false;
}
