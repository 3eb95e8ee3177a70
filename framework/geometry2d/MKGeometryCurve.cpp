/*
 * Implements a straight piece between two points, reached from outside by positions 1 and 2. The
 * curve holds plain pointers and deletes no point, so curves can share one, and moving it moves
 * the end of each curve that refers to it. The editing methods keep the positions and the point
 * count in step, while the geometric methods work from the two ends and fall back on 0, null,
 * minus undefined or 1e9 when an end is missing. IsVertical steers Slope, and both steer
 * ContainsPoint and Overlaps.
 */
#include "MKGeometryCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "MKGeometryTexts.h"
#include "MKNumbers.h"

namespace {

const TSL SErrorInLine = GeometryText("Error in Line %d", "Erreur à la Ligne %d");
const TSL SPointsCoincide = GeometryText("Point %d and Point %d coincide which is not allowed.",
                                         "Le point %d et le point %d coincident ce qui n'est pas autorisé.");
const TSL SNotAscending =
    GeometryText("Points are not ascending in X-direction.", "Les points n'augmentent pas dans la direction X.");

constexpr double kVerticalSlope = 1.7e308;

void CheckIndex(int Index)
{
    if (Index < 1 || Index > 2)
        throw EPlanarGeometryRangeError(FormatPoint("Curve point index out of bounds (%d)", {Index}));
}

bool Coincide(const TKGeometryPoint* A, const TKGeometryPoint* B)
{
    return A && A->IsSameAs(B);
}

} // namespace

// The copy refers to the same point objects, so moving a point through the copy also moves it in
// Source. A null Source gives an empty curve.
std::unique_ptr<TKGeometryCurve> TKGeometryCurve::CreateCopy(const TKGeometryCurve* Source)
{
    auto copy = std::make_unique<TKGeometryCurve>();
    if (Source) {
        copy->count_ = Source->count_;
        copy->points_[0] = Source->points_[0];
        copy->points_[1] = Source->points_[1];
        copy->Selected = Source->Selected;
    }
    return copy;
}

TKGeometryPoint* TKGeometryCurve::Points(int Index) const
{
    CheckIndex(Index);
    return points_[Index - 1];
}

// Replaces the pointer and leaves the point count as it is; AddPoint and InsertPoint are the
// methods that raise the count.
void TKGeometryCurve::SetPoint(int Index, TKGeometryPoint* Point)
{
    CheckIndex(Index);
    points_[Index - 1] = Point;
}

double TKGeometryCurve::Slope() const
{
    if (!HasTwoPoints()) return 0.0;
    const TKGeometryPoint* a = points_[0];
    const TKGeometryPoint* b = points_[1];
    // The sign tells the drawing direction: from Y 0 up to Y 5 gives +1.7e308, the reverse
    // -1.7e308. This branch also keeps the division below away from a zero X difference.
    if (IsVertical()) return a->Y() >= b->Y() ? -kVerticalSlope : kVerticalSlope;
    return (b->Y() - a->Y()) / (b->X() - a->X());
}

bool TKGeometryCurve::IsVertical() const
{
    return HasTwoPoints() && WithinAccuracy(std::fabs(points_[0]->X() - points_[1]->X()));
}

bool TKGeometryCurve::HasPoint(const TKGeometryPoint* Point) const
{
    // Compares objects, not coordinates: another point at the same place is not found.
    return Point && (points_[0] == Point || points_[1] == Point);
}

void TKGeometryCurve::ReplaceX(double OldX, double NewX)
{
    // The match is exact, without tolerance, and the shared point itself is changed, so
    // neighbouring curves that use it follow.
    for (int i = 0; i < count_; ++i)
        if (points_[i] && points_[i]->X() == OldX) points_[i]->SetX(NewX);
}

bool TKGeometryCurve::AddPoint(TKGeometryPoint* Point)
{
    if (count_ >= 2) return false;
    // A null Point is stored and counted as well, which is why other methods test a position
    // before using it.
    points_[count_++] = Point;
    return true;
}

bool TKGeometryCurve::InsertPoint(int Index, TKGeometryPoint* Point)
{
    if (count_ >= 2 || Index < 1) return false;
    // A position past the end appends instead of leaving a gap: Index 2 on an empty curve fills
    // position 1.
    if (Index > count_) return AddPoint(Point);
    // Runs from the back so that nothing is overwritten before it has moved. With one point and
    // Index 1, the old point goes to position 2 and the new one takes position 1.
    for (int i = count_; i >= Index; --i) points_[i] = points_[i - 1];
    points_[Index - 1] = Point;
    ++count_;
    return true;
}

void TKGeometryCurve::RemovePoint(const TKGeometryPoint* Point)
{
    if (!Point) return;
    for (int i = 0; i < count_; ++i)
        if (points_[i] == Point) {
            DeletePoint(i + 1);
            return;
        }
}

void TKGeometryCurve::DeletePoint(int Index)
{
    if (Index < 1 || Index > count_ || !points_[Index - 1]) return;
    // Closes the gap: deleting position 1 of two moves the second point to the front, after which
    // position 2 is emptied.
    for (int i = Index - 1; i + 1 < count_; ++i) points_[i] = points_[i + 1];
    points_[count_ - 1] = nullptr;
    --count_;
}

void TKGeometryCurve::Clear()
{
    // Counts down, because deleting from the front would shift the remaining point under the
    // index.
    for (int i = count_; i >= 1; --i) DeletePoint(i);
    // A position without a point is not deleted above; an empty curve holds nothing at all.
    count_ = 0;
    points_[0] = points_[1] = nullptr;
}

bool TKGeometryCurve::IsSameCurve(const TKGeometryCurve* Other) const
{
    if (!Other || Other->count_ != count_) return false;
    if (count_ == 0) return true;
    if (count_ == 1) return Coincide(points_[0], Other->points_[0]);
    // Drawing direction does not matter: a curve from P to Q equals one from Q to P. A null
    // position matches nothing.
    return (Coincide(points_[0], Other->points_[0]) && Coincide(points_[1], Other->points_[1])) ||
           (Coincide(points_[0], Other->points_[1]) && Coincide(points_[1], Other->points_[0]));
}

std::unique_ptr<TKGeometryPoint> TKGeometryCurve::CreateMidPoint() const
{
    if (count_ <= 0 || !points_[0]) return nullptr;
    const TKGeometryPoint* a = points_[0];
    // With a single point the curve's middle is that point itself.
    const TKGeometryPoint* b = (count_ == 2 && points_[1]) ? points_[1] : points_[0];
    return std::make_unique<TKGeometryPoint>((a->X() + b->X()) / 2.0, (a->Y() + b->Y()) / 2.0,
                                             (a->Z() + b->Z()) / 2.0);
}

double TKGeometryCurve::MidPointDistance(const TKGeometryPoint& Point) const
{
    const auto mid = CreateMidPoint();
    // A curve without a usable point counts as very far away, so it loses any search for the
    // nearest.
    return mid ? mid->DistanceTo(Point) : 1e9;
}

double TKGeometryCurve::Length() const
{
    return HasTwoPoints() ? points_[0]->DistanceTo(*points_[1]) : 0.0;
}

double TKGeometryCurve::DistanceToPoint(const TKGeometryPoint& Point) const
{
    if (!points_[0]) return 1e9;
    const double length = Length();
    // Length is also 0 when the second point is missing, so this return protects the dereference
    // of position 2 below.
    if (length < 1e-6) return Point.DistanceTo(*points_[0]);
    const TKGeometryPoint& a = *points_[0];
    const TKGeometryPoint& b = *points_[1];
    const double d1 = Point.DistanceTo(a);
    const double d2 = Point.DistanceTo(b);
    // At an end the distance is zero, and the angle formula would divide by d1 or d2.
    if (d1 < 1e-6 || d2 < 1e-6) return 0.0;
    // Half-angle rule: angle = 2 arccos(sqrt(s (s - opposite) / (product of the adjacent sides))).
    const double s = (d1 + d2 + length) / 2.0;
    auto angle = [s](double opposite, double side1, double side2) {
        double radicand = s * (s - opposite) / (side1 * side2);
        // Rounding can push s - opposite just below zero when the point lies on the line beyond an
        // end, and the square root would then give NaN.
        if (radicand < 0.0) radicand = 0.0;
        return 2.0 * SafeArcCos(std::sqrt(radicand));
    };
    const double atFirst = angle(d2, d1, length);
    const double atSecond = angle(d1, d2, length);
    // An obtuse angle at an end means the perpendicular misses the segment, so the nearer end
    // decides. For (0,0)-(10,0) and the point (-3,4), the angle at the first end is about 127
    // degrees and the result is 5.
    if (atFirst > std::numbers::pi / 2.0 || atSecond > std::numbers::pi / 2.0) return std::min(d1, d2);
    // The foot divides the segment in the ratio of the end distances.
    const double t = d1 / (d1 + d2);
    const double fx = a.X() + t * (b.X() - a.X());
    const double fy = a.Y() + t * (b.Y() - a.Y());
    const double dx = Point.X() - fx;
    const double dy = Point.Y() - fy;
    const double dz = Point.Z();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool TKGeometryCurve::CheckCurve(std::vector<std::string>* Messages, int LineNumber) const
{
    // Fails without adding a message, so a caller cannot rely on Messages to learn of a missing
    // point.
    if (!HasTwoPoints()) return false;
    // Tested before the direction, so that coinciding points get their own message. Each error
    // adds three entries, the last one empty as a separator.
    if (points_[0]->IsSameAs(points_[1])) {
        if (Messages) {
            Messages->push_back(GeometryMessage(SErrorInLine, LineNumber));
            Messages->push_back(GeometryMessage(SPointsCoincide, 1, 2));
            Messages->push_back("");
        }
        return false;
    }
    // An X difference within the accuracy passes, so vertical curves are accepted in both
    // directions.
    if (!WithinAccuracy(points_[0]->X() - points_[1]->X()) && points_[1]->X() < points_[0]->X()) {
        if (Messages) {
            Messages->push_back(GeometryMessage(SErrorInLine, LineNumber));
            Messages->push_back(UIText(SNotAscending));
            Messages->push_back("");
        }
        return false;
    }
    return true;
}

void TKGeometryCurve::Reverse()
{
    std::swap(points_[0], points_[1]);
}

void TKGeometryCurve::MakeAscending()
{
    // Strictly smaller X is required, so a curve with equal X values keeps its direction.
    if (HasTwoPoints() && points_[1]->X() < points_[0]->X()) Reverse();
}

TKGeometryPoint* TKGeometryCurve::HigherPoint() const
{
    if (!HasTwoPoints()) return points_[0];
    // At equal heights the second point is returned, here and in LowerPoint.
    return points_[0]->Y() > points_[1]->Y() ? points_[0] : points_[1];
}

TKGeometryPoint* TKGeometryCurve::LowerPoint() const
{
    if (!HasTwoPoints()) return points_[0];
    return points_[0]->Y() < points_[1]->Y() ? points_[0] : points_[1];
}

bool TKGeometryCurve::IsAscending() const
{
    return HasTwoPoints() && points_[1]->X() >= points_[0]->X();
}

double TKGeometryCurve::YAtX(double X) const
{
    if (!HasTwoPoints()) return -GeometryUndefined;
    const TKGeometryPoint* left = IsAscending() ? points_[0] : points_[1];
    const TKGeometryPoint* right = IsAscending() ? points_[1] : points_[0];
    // The tolerance accepts an X that rounding has put just outside an end.
    if (X < left->X() - GeometryAccuracy || X > right->X() + GeometryAccuracy) return -GeometryUndefined;
    return InterpolateLinear(left->X(), left->Y(), right->X(), right->Y(), X);
}

std::unique_ptr<TKGeometryPoint> TKGeometryCurve::CreateIntersection(const TKGeometryCurve& Other) const
{
    if (!HasTwoPoints() || !Other.HasTwoPoints()) return nullptr;
    const TKGeometryPoint* A = points_[0];
    const TKGeometryPoint* B = points_[1];
    const TKGeometryPoint* C = Other.points_[0];
    const TKGeometryPoint* D = Other.points_[1];
    if ((A->IsSameAs(C) && B->IsSameAs(D)) || (A->IsSameAs(D) && B->IsSameAs(C))) return nullptr;
    const double det = (B->X() - A->X()) * (D->Y() - C->Y()) - (B->Y() - A->Y()) * (D->X() - C->X());
    // A determinant near zero means parallel or collinear curves, or extremely short ones; the
    // divisions below need it to be nonzero.
    if (std::fabs(det) <= 1e-10) return nullptr;
    // t and u are the fractions along this curve and Other where the lines cross. For
    // (0,0)-(10,10) and (0,10)-(10,0), det is -200 and both are 0.5, which gives (5,5).
    const double t = ((D->X() - C->X()) * (A->Y() - C->Y()) - (D->Y() - C->Y()) * (A->X() - C->X())) / det;
    const double u = ((B->X() - A->X()) * (A->Y() - C->Y()) - (B->Y() - A->Y()) * (A->X() - C->X())) / det;
    auto inRange = [](double v) { return v >= -GeometryAccuracy && v <= 1.0 + GeometryAccuracy; };
    if (!inRange(t) || !inRange(u)) return nullptr;
    auto crossing =
        std::make_unique<TKGeometryPoint>(A->X() + t * (B->X() - A->X()), A->Y() + t * (B->Y() - A->Y()), 0.0);
    // Curves that merely touch at a shared end do not intersect.
    if ((crossing->IsSameAs(A) && (crossing->IsSameAs(C) || crossing->IsSameAs(D))) ||
        (crossing->IsSameAs(B) && (crossing->IsSameAs(C) || crossing->IsSameAs(D))))
        return nullptr;
    // An end that touches the inside of the other curve still counts as a crossing; just two ends
    // meeting do not.
    return crossing;
}

int TKGeometryCurve::IntersectionCount(const TKGeometryCurve& Other) const
{
    if (count_ < 2) return 0;
    return CreateIntersection(Other) ? 1 : 0;
}

int TKGeometryCurve::TotalIntersectionCount(const TKGeometryCurve& Other) const
{
    return Other.count_ == 2 ? IntersectionCount(Other) : 0;
}

bool TKGeometryCurve::ContainsPoint(const TKGeometryPoint& P) const
{
    if (!HasTwoPoints()) return false;
    const TKGeometryPoint* a = points_[0];
    const TKGeometryPoint* b = points_[1];
    if (IsVertical()) {
        if (std::fabs(a->X() - P.X()) >= GeometryAccuracy) return false;
        // Both comparisons are strict, so the ends themselves are not contained; the two halves
        // cover upward and downward curves.
        return (P.Y() > a->Y() && P.Y() < b->Y()) || (P.Y() < a->Y() && P.Y() > b->Y());
    }
    const double m = Slope();
    // Compares where lines of slope m through the first point and through P cut the Y axis. For
    // (0,0)-(10,5) and P (4,2), both give 0.
    return std::fabs((a->Y() - m * a->X()) - (P.Y() - m * P.X())) < GeometryAccuracy && a->X() < P.X() &&
           P.X() < b->X();
}

bool TKGeometryCurve::Overlaps(const TKGeometryCurve& Other) const
{
    if (!HasTwoPoints() || !Other.HasTwoPoints()) return false;
    const double m = Slope();
    const double n = Other.Slope();
    // Opposite slopes must get past this test, since two verticals drawn in opposite directions
    // have +1.7e308 and -1.7e308.
    if (n != m && m != -n) return false;
    const TKGeometryPoint* A = points_[0];
    const TKGeometryPoint* B = points_[1];
    const TKGeometryPoint* C = Other.points_[0];
    const TKGeometryPoint* D = Other.points_[1];
    if (ContainsPoint(*C) || ContainsPoint(*D) || Other.ContainsPoint(*A) || Other.ContainsPoint(*B)) return true;
    if (IsVertical()) {
        // An extreme: strictly below both or strictly above both.
        auto extreme = [](double v, double p, double q) { return (v < p && v < q) || (v > p && v > q); };
        // Needed for identical verticals, whose ends are not strictly inside each other. From a
        // shared end at Y 0, other ends at 5 and 5 overlap, while 5 and -3 lie on opposite sides
        // and merely touch.
        return (A->IsSameAs(C) && extreme(A->Y(), B->Y(), D->Y())) ||
               (B->IsSameAs(D) && extreme(B->Y(), A->Y(), C->Y())) ||
               (A->IsSameAs(D) && extreme(A->Y(), B->Y(), C->Y())) ||
               (B->IsSameAs(C) && extreme(B->Y(), A->Y(), D->Y()));
    }
    // Slopes such as 0.5 and -0.5 passed the first test, but a shared end does not make such
    // curves overlap.
    if (n != m) return false;
    return A->IsSameAs(C) || B->IsSameAs(D);
}

void TKGeometryCurve::MoveBy(const TKGeometryPoint& Offset)
{
    // Moves the point objects themselves, so calling this for two joined curves moves their joint
    // twice. Z stays unchanged.
    for (int i = 0; i < count_; ++i)
        if (points_[i]) {
            points_[i]->SetX(points_[i]->X() + Offset.X());
            points_[i]->SetY(points_[i]->Y() + Offset.Y());
        }
}

void TKGeometryCurve::MoveBackBy(TKGeometryPoint& Offset)
{
    // Negates the caller's Offset in place and leaves it so: after a call with (2,3) it holds
    // (-2,-3), and a second call with it would move the curve forward again.
    Offset.SetX(-Offset.X());
    Offset.SetY(-Offset.Y());
    MoveBy(Offset);
}
