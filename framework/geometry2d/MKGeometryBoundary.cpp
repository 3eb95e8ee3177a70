/*
 * Implements a line across the section as an ordered chain of curves, used for layer boundaries
 * and PL-lines alike. The chain holds plain pointers to curves it does not delete, and the curves
 * lead to the points, so moving a line changes points that other lines may share. Height queries
 * and comparisons walk the curves in order and count on each one starting where the one before it
 * ends. MakeValid brings loose curves into that state by reversing, chaining and sorting, while
 * IsValid and CheckBoundary test it. Places in the chain count from 1, with 0 for not found, and
 * may hold null.
 */
#include "MKGeometryBoundary.h"

#include <algorithm>
#include <cmath>

#include "MKGeometryParameters.h"
#include "MKGeometryTexts.h"
#include "MKNumbers.h"

namespace {

const TSL SNoCurves = GeometryText("PL-line or boundary has no curves.", "La ligne NP ou la limite n'a pas de courbes.");
const TSL SNotChained = GeometryText("First point of curve %d is not equal to last point of curve %d.",
                                     "Le premier point de la courbe %d n'est pas égal au dernier point de la courbe %d.");
const TSL SAboveBoundary =
    GeometryText("ABOVE error(s) concern BOUNDARY ", "Les erreurs CI-DESSUS concernent la LIMITE ");
const TSL SAbovePlLine = GeometryText("ABOVE error(s) concern PL-LINE ", "Les erreurs CI-DESSUS concernent la PL-LIGNE ");
const TSL SErrorInBoundary = GeometryText("Error in BOUNDARY ", "Erreur dans la LIMITE ");
const TSL SErrorInPlLine = GeometryText("Error in PL-LINE ", "Erreur dans LIGNE NP");
const TSL SStartNotLeft = GeometryText("Startpoint is not on the left boundary limit",
                                       "Le point de départ n'est pas à la gauche de la limite");
const TSL SEndNotRight = GeometryText("Endpoint is not on the right boundary limit",
                                      "Le point de fin n'est pas à la droite de la limite ");
const TSL SErrorInLayer = GeometryText("Error in LAYER ", "Erreur dans la COUCHE ");
const TSL STopInvalid =
    GeometryText("Piezometric level line (%d) defined for top of layer is invalid.",
                 "La ligne de niveau piezométrique (%d) définie pour le haut de la couche est invalide.");
const TSL SBottomInvalid =
    GeometryText("Piezometric level line (%d) defined for bottom of layer is invalid.",
                 "La ligne de niveau piezométrique (%d) définie pour le bas de la couche est invalide.");

// Joins are tested with IsSameAs, not by address, so two point objects can count as one place. The
// lookups by point further down compare addresses instead.
bool Coincide(const TKGeometryPoint* A, const TKGeometryPoint* B)
{
    return A && A->IsSameAs(B);
}

// The guard used before both ends of a curve are read; a null, incomplete or half-filled curve
// fails it.
bool HasTwo(const TKGeometryCurve* C)
{
    return C && C->Count() == 2 && C->FirstPoint() && C->LastPoint();
}

// The last point a curve holds (its second, or its first when it has one).
TKGeometryPoint* LastHeld(const TKGeometryCurve* C)
{
    if (!C || C->Count() <= 0) return nullptr;
    return C->Count() >= 2 ? C->LastPoint() : C->FirstPoint();
}

// Null entries are skipped and not counted: (0, 0), (4, 2) and a null give (2, 1). Without a
// single point the result is null, which also avoids dividing by zero.
std::unique_ptr<TKGeometryPoint> MeanOf(const std::vector<const TKGeometryPoint*>& points)
{
    double x = 0.0, y = 0.0, z = 0.0;
    int n = 0;
    for (const TKGeometryPoint* p : points) {
        if (!p) continue;
        x += p->X();
        y += p->Y();
        z += p->Z();
        ++n;
    }
    if (n == 0) return nullptr;
    return std::make_unique<TKGeometryPoint>(x / n, y / n, z / n);
}

} // namespace

TKGeometryBoundary::TKGeometryBoundary()
{
    // A line may be made before the parameters exist; it then keeps the initial values of its
    // members.
    if (GeometryParametersCreated()) {
        const TKGeometryParameters& p = GeometryParameters();
        UseProbDefaults = p.GetDefaultBoolean("LayerUseProbDefaults");
        StandardDeviation = p.GetDefaultFloat("LayerStandardDeviation");
        Distribution = static_cast<std::uint8_t>(p.GetDefaultInteger("LayerDistribution"));
    }
}

// Copies the pointers, not the curves, so the copy refers to the same curve objects;
// TKGeometry::CopyFrom then replaces them one by one. A null Source gives a new line with default
// settings.
std::unique_ptr<TKGeometryBoundary> TKGeometryBoundary::CreateCopy(const TKGeometryBoundary* Source)
{
    auto copy = std::make_unique<TKGeometryBoundary>();
    if (Source) {
        copy->curves_ = Source->curves_;
        copy->PLLineTop = Source->PLLineTop;
        copy->PLLineBottom = Source->PLLineBottom;
        copy->UseProbDefaults = Source->UseProbDefaults;
        copy->StandardDeviation = Source->StandardDeviation;
        copy->Distribution = Source->Distribution;
        copy->Selected = Source->Selected;
    }
    return copy;
}

// Distinguishes two cases: an index outside 1 to kMaxCurves throws, while one within the capacity
// but past the end gives null. With 3 curves, Curves(4) is null and Curves(0) throws.
TKGeometryCurve* TKGeometryBoundary::Curves(int Index) const
{
    if (Index < 1 || Index > kMaxCurves)
        throw EPlanarGeometryRangeError(FormatPoint("Boundary curve index out of bounds (%d)", {Index}));
    return Index <= CurveCount() ? curves_[Index - 1] : nullptr;
}

void TKGeometryBoundary::SetCurve(int Index, TKGeometryCurve* Curve)
{
    if (Index < 1 || Index > kMaxCurves)
        throw EPlanarGeometryRangeError(FormatPoint("Boundary curve index out of bounds (%d)", {Index}));
    // Setting place 5 of a 3-curve line leaves place 4 null, which is one reason the other methods
    // test their curves for null.
    if (Index > CurveCount()) curves_.resize(Index, nullptr);
    curves_[Index - 1] = Curve;
}

int TKGeometryBoundary::IndexOfCurve(const TKGeometryCurve* Curve) const
{
    for (int i = 0; i < CurveCount(); ++i)
        if (curves_[i] == Curve) return i + 1;
    return 0;
}

// Neighbouring curves share a point, so each join is counted once: 3 curves of 2 points give 6 - 3
// + 1 = 4. A line without curves gives 1, which is why the comparisons below ask for at least 2.
int TKGeometryBoundary::PointCount() const
{
    int sum = 0;
    for (const TKGeometryCurve* c : curves_) sum += c ? c->Count() : 0;
    return sum - CurveCount() + 1;
}

int TKGeometryBoundary::PointCountIfValid() const
{
    return IsValid() ? PointCount() : 0;
}

// Without a first point the result is GeometryUndefined, a value that cannot win the minimum over
// several lines; RightX uses its negative for the maximum in the same way.
double TKGeometryBoundary::LeftX() const
{
    const TKGeometryPoint* p = FirstPoint();
    return p ? std::min(GeometryUndefined, p->X()) : GeometryUndefined;
}

double TKGeometryBoundary::RightX() const
{
    const TKGeometryCurve* c = LastCurve();
    const TKGeometryPoint* p = HasTwo(c) ? c->LastPoint() : nullptr;
    return p ? std::max(-GeometryUndefined, p->X()) : -GeometryUndefined;
}

// Changes the point object itself, so other curves and lines that refer to it move as well. An
// invalid line is left alone, since its ends may be missing.
void TKGeometryBoundary::SetFirstX(double X)
{
    if (IsValid()) curves_.front()->FirstPoint()->SetX(X);
}

void TKGeometryBoundary::SetLastX(double X)
{
    if (IsValid()) curves_.back()->LastPoint()->SetX(X);
}

// Looks for the curve that starts at Point, by address, and gives the X of its end. A match on the
// first curve gives AtFirst instead: in a chain with X 0, 50, 100 the point at 50 gives 100 and
// the point at 0 gives AtFirst.
double TKGeometryBoundary::GetNextPointX(const TKGeometryPoint* Point, double NotFound, double AtFirst) const
{
    for (int i = 0; i < CurveCount(); ++i) {
        const TKGeometryCurve* c = curves_[i];
        if (c && Point && c->FirstPoint() == Point) {
            if (i == 0) return AtFirst;
            return HasTwo(c) ? c->LastPoint()->X() : NotFound;
        }
    }
    return NotFound;
}

// The counterpart for curves ending at Point: in the chain 0, 50, 100 the point at 50 gives 0, and
// the point at 100 gives AtLast because it ends the last curve.
double TKGeometryBoundary::GetPreviousPointX(const TKGeometryPoint* Point, double NotFound, double AtLast) const
{
    for (int i = 0; i < CurveCount(); ++i) {
        const TKGeometryCurve* c = curves_[i];
        if (HasTwo(c) && Point && c->LastPoint() == Point) {
            if (i == CurveCount() - 1) return AtLast;
            return c->FirstPoint()->X();
        }
    }
    return NotFound;
}

// Stops at the first problem, so later curves go unreported. Messages may be null when only the
// answer matters.
bool TKGeometryBoundary::CheckCurves(std::vector<std::string>* Messages) const
{
    if (CurveCount() == 0 || !curves_[0]) {
        if (Messages) {
            Messages->push_back(UIText(SNoCurves));
            Messages->push_back("");
        }
        return false;
    }
    if (!curves_[0]->CheckCurve(Messages, 1)) return false;
    for (int i = 1; i < CurveCount(); ++i) {
        const TKGeometryCurve* next = curves_[i];
        // The order of the conditions matters: the curve must exist and pass its own check before
        // its first point is compared. The previous curve passed in the round before, so its last
        // point can be read.
        const bool ok = next && next->CheckCurve(Messages, i + 1) &&
                        Coincide(next->FirstPoint(), curves_[i - 1]->LastPoint());
        if (!ok) {
            if (Messages) Messages->push_back(GeometryMessage(SNotChained, i + 1, i));
            return false;
        }
    }
    return true;
}

// A BoundaryNumber of -1 or less means that the line is a PL-line, reported under PLLineNumber.
// The checks run from the chain to the ends to the layer's PL-line numbers, and the first failure
// ends them.
bool TKGeometryBoundary::CheckBoundary(std::vector<std::string>* Messages, int BoundaryNumber, double LeftLimitX,
                                       double RightLimitX, int PLLineNumber, int PLLineCount) const
{
    const bool isPlLine = BoundaryNumber <= -1;
    const std::string number = IntToStr(isPlLine ? PLLineNumber : BoundaryNumber);
    auto report = [&](const TSL& text) {
        if (!Messages) return;
        Messages->push_back(UIText(isPlLine ? SErrorInPlLine : SErrorInBoundary) + number);
        Messages->push_back(UIText(text));
        Messages->push_back("");
    };
    // Must come first: the checks of the ends read the first and last points without testing for
    // null.
    if (!CheckCurves(Messages)) {
        if (Messages) {
            Messages->push_back(UIText(isPlLine ? SAbovePlLine : SAboveBoundary) + number);
            Messages->push_back("");
        }
        return false;
    }
    if (std::fabs(FirstPoint()->X() - LeftLimitX) > GeometryAccuracy) {
        report(SStartNotLeft);
        return false;
    }
    if (std::fabs(curves_.back()->LastPoint()->X() - RightLimitX) > GeometryAccuracy) {
        report(SEndNotRight);
        return false;
    }
    // Boundary 0 lies at the bottom with no layer beneath it, so its PL-line numbers are not
    // checked; neither are those of a PL-line, whose BoundaryNumber is negative.
    if (PLLineCount > 0 && BoundaryNumber > 0) {
        // With 3 PL-lines the numbers -3 to 3 and 99 pass, while 4 and -99 fail.
        auto valid = [PLLineCount](int n) { return std::abs(n) <= PLLineCount || n == 99; };
        if (!valid(PLLineTop)) {
            if (Messages) {
                Messages->push_back(UIText(SErrorInLayer) + number);
                Messages->push_back(GeometryMessage(STopInvalid, PLLineTop));
            }
            return false;
        }
        if (!valid(PLLineBottom)) {
            if (Messages) {
                Messages->push_back(UIText(SErrorInLayer) + number);
                Messages->push_back(GeometryMessage(SBottomInvalid, PLLineBottom));
            }
            return false;
        }
    }
    return true;
}

// A line can have several heights at one X where it runs vertically; Highest picks the top one,
// otherwise the bottom one is taken. If (0, 2) to (10, 4) is followed by a vertical up to (10, 8),
// X = 10 gives 8 or 4, and X = 5 gives 3 either way. Outside the line the result is
// -GeometryUndefined.
double TKGeometryBoundary::YAtXExtreme(bool Highest, double X) const
{
    if (CurveCount() == 0) return -GeometryUndefined;
    if (X <= LeftX() - GeometryAccuracy || X >= RightX() + GeometryAccuracy) return -GeometryUndefined;
    const double start = Highest ? -GeometryUndefined : GeometryUndefined;
    double value = start;
    auto combine = [&](double y) { value = Highest ? std::max(value, y) : std::min(value, y); };
    for (int i = 0; i < CurveCount(); ++i) {
        const TKGeometryCurve* c = curves_[i];
        // An incomplete curve ends the search; what was found before it still counts.
        if (!HasTwo(c)) break;
        const double x1 = c->FirstPoint()->X();
        const double x2 = c->LastPoint()->X();
        // Only the first curve contributes its start, as later starts are the ends of the curves
        // before them.
        if (i == 0 && std::fabs(X - x1) < GeometryAccuracy && !(x1 - X > GeometryAccuracy))
            combine(c->FirstPoint()->Y());
        // Interpolates only when X lies at least GeometryAccuracy inside both ends. A vertical
        // curve can never meet that, so its zero width does not become a divisor.
        if (X - x1 >= GeometryAccuracy && x2 - X >= GeometryAccuracy)
            combine(InterpolateLinear(x1, c->FirstPoint()->Y(), x2, c->LastPoint()->Y(), X));
        else if (std::fabs(X - x2) < GeometryAccuracy)
            combine(c->LastPoint()->Y());
    }
    // A value still at its start means that no curve matched; the lowest search starts at plus
    // GeometryUndefined, so it is turned into the common negative mark here.
    return value != start ? value : -GeometryUndefined;
}

// First returns at the first curve that reaches Y, otherwise the loop runs on and the last match
// stands. For (0, 0), (10, 4), (20, 0) and Y = 2 that gives 5 or 15. With no match the result is
// -GeometryUndefined for First and GeometryUndefined otherwise.
double TKGeometryBoundary::XAtY(bool First, double Y) const
{
    double result = First ? -GeometryUndefined : GeometryUndefined;
    for (const TKGeometryCurve* c : curves_) {
        if (!HasTwo(c)) continue;
        const TKGeometryPoint* p1 = c->FirstPoint();
        const TKGeometryPoint* p2 = c->LastPoint();
        // The interpolation runs over Y, so the ends are put in rising order whichever way the
        // curve slopes.
        const TKGeometryPoint* lower = p1->Y() <= p2->Y() ? p1 : p2;
        const TKGeometryPoint* upper = lower == p1 ? p2 : p1;
        if (!(lower->Y() - GeometryAccuracy <= Y && Y <= upper->Y() + GeometryAccuracy)) continue;
        if (First) {
            if (std::fabs(Y - p1->Y()) < GeometryAccuracy) return p1->X();
            return InterpolateLinear(lower->Y(), lower->X(), upper->Y(), upper->X(), Y);
        }
        result = std::fabs(Y - p2->Y()) < GeometryAccuracy
                     ? p2->X()
                     : InterpolateLinear(lower->Y(), lower->X(), upper->Y(), upper->X(), Y);
    }
    return result;
}

// The line's corners: its first point, then the end of each curve. An invalid line yields the
// first point alone, and that entry may be null, so the callers test element 0 before use.
std::vector<const TKGeometryPoint*> TKGeometryBoundary::ComparisonPoints() const
{
    std::vector<const TKGeometryPoint*> points;
    points.push_back(FirstPoint());
    const int n = PointCountIfValid();
    for (int i = 1; i <= n - 1 && i <= CurveCount(); ++i) points.push_back(curves_[i - 1]->LastPoint());
    return points;
}

// Both lines are straight between corners, so it is enough to compare heights at the corners of
// each. Where a line is vertical, the other's highest and this line's lowest height count, so
// touching walls pass. Lines with fewer than two points, or without a first point, are not judged
// and give true.
bool TKGeometryBoundary::IsNotAbove(const TKGeometryBoundary& Other, double Tolerance) const
{
    if (PointCount() < 2 || Other.PointCount() < 2) return true;
    const auto mine = ComparisonPoints();
    const auto theirs = Other.ComparisonPoints();
    if (!mine[0] || !theirs[0]) return true;
    // The starts are compared by height alone, without regard to their X.
    if (!(mine[0]->Y() - Tolerance <= theirs[0]->Y())) return false;
    for (std::size_t i = 1; i < mine.size(); ++i)
        if (!(mine[i]->Y() - Tolerance <= Other.HighestYAtX(mine[i]->X()))) return false;
    // The other line's corners need their own pass: it may dip below this line between two of this
    // line's corners.
    for (std::size_t i = 1; i < theirs.size(); ++i)
        if (!(LowestYAtX(theirs[i]->X()) - Tolerance <= theirs[i]->Y())) return false;
    return true;
}

// The same corner comparison turned round, with no tolerance: a corner even slightly below the
// other line gives false.
bool TKGeometryBoundary::IsNotBelow(const TKGeometryBoundary& Other) const
{
    if (PointCount() < 2 || Other.PointCount() < 2) return true;
    const auto mine = ComparisonPoints();
    const auto theirs = Other.ComparisonPoints();
    if (!mine[0] || !theirs[0]) return true;
    if (!(mine[0]->Y() >= theirs[0]->Y())) return false;
    for (std::size_t i = 1; i < mine.size(); ++i)
        if (!(mine[i]->Y() >= Other.LowestYAtX(mine[i]->X()))) return false;
    for (std::size_t i = 1; i < theirs.size(); ++i)
        if (!(theirs[i]->Y() <= HighestYAtX(theirs[i]->X()))) return false;
    return true;
}

// Heights must be exactly equal, without GeometryAccuracy, at the corners of both lines. As in the
// two comparisons above, lines too short to compare give true.
bool TKGeometryBoundary::CoincidesWith(const TKGeometryBoundary& Other) const
{
    if (PointCount() < 2 || Other.PointCount() < 2) return true;
    const auto mine = ComparisonPoints();
    const auto theirs = Other.ComparisonPoints();
    if (!mine[0] || !theirs[0]) return true;
    if (mine[0]->Y() != theirs[0]->Y()) return false;
    for (std::size_t i = 1; i < mine.size(); ++i)
        if (mine[i]->Y() != Other.HighestYAtX(mine[i]->X())) return false;
    for (std::size_t i = 1; i < theirs.size(); ++i)
        if (theirs[i]->Y() != LowestYAtX(theirs[i]->X())) return false;
    return true;
}

// Puts the leftmost curve first, then swaps into each following place the curve that starts where
// the one before it ends. Curves 0-10, 20-30, 10-20 become 0-10, 10-20, 20-30. False means that
// some curve had no successor; the swaps made until then remain.
bool TKGeometryBoundary::SortCurves()
{
    const int start = StartCurveIndex();
    if (start > 1) std::swap(curves_[0], curves_[start - 1]);
    bool found = true;
    // The last place is not searched, as only one curve is left for it; whether that one joins is
    // not tested here.
    for (int i = 2; i <= CurveCount() - 1 && found; ++i) {
        const int next = IndexOfCurveAfter(i - 1);
        found = next != 0;
        // A successor already in place needs no swap, and one found further forward must not be
        // pulled out of the sorted part.
        if (next > i) std::swap(curves_[i - 1], curves_[next - 1]);
    }
    return found;
}

bool TKGeometryBoundary::AddCurve(TKGeometryCurve* Curve)
{
    if (CurveCount() + 1 > kMaxCurves) return false;
    curves_.push_back(Curve);
    return true;
}

// An index past the end appends, so no null gaps arise here, unlike with SetCurve.
bool TKGeometryBoundary::InsertCurve(int Index, TKGeometryCurve* Curve)
{
    if (CurveCount() >= kMaxCurves || Index < 1) return false;
    if (Index > CurveCount()) return AddCurve(Curve);
    curves_.insert(curves_.begin() + (Index - 1), Curve);
    return true;
}

void TKGeometryBoundary::RemoveCurve(const TKGeometryCurve* Curve)
{
    if (!Curve) return;
    const int i = IndexOfCurve(Curve);
    if (i > 0) DeleteCurve(i);
}

// Drops the pointer only; the curve object lives on with its owner, and the later curves move one
// place forward. A null place is not removed.
void TKGeometryBoundary::DeleteCurve(int Index)
{
    if (Index < 1 || Index > CurveCount() || !curves_[Index - 1]) return;
    curves_.erase(curves_.begin() + (Index - 1));
}

void TKGeometryBoundary::Clear()
{
    curves_.clear();
}

// Two nulls at the same place do not count as equal, so a line with a gap differs even from
// itself.
bool TKGeometryBoundary::HasSameCurves(const TKGeometryBoundary* Other) const
{
    if (!Other || Other->CurveCount() != CurveCount()) return false;
    for (int i = 0; i < CurveCount(); ++i)
        if (!curves_[i] || !curves_[i]->IsSameCurve(Other->curves_[i])) return false;
    return true;
}

// Matches by IsSameCurve, so a different object can count, whereas IndexOfCurve looks for the very
// same one.
bool TKGeometryBoundary::ContainsCurveLike(const TKGeometryCurve* Curve) const
{
    for (const TKGeometryCurve* c : curves_)
        if (c && c->IsSameCurve(Curve)) return true;
    return false;
}

// The probabilistic settings and the selection take no part in the comparison.
bool TKGeometryBoundary::IsSameBoundary(const TKGeometryBoundary* Other) const
{
    return Other && PLLineTop == Other->PLLineTop && PLLineBottom == Other->PLLineBottom && HasSameCurves(Other);
}

// Compares point addresses. A curve holding a single point matches it both as start and as end.
int TKGeometryBoundary::IndexOfCurveAtPoint(const TKGeometryPoint* Point, bool AtStart) const
{
    for (int i = 0; i < CurveCount(); ++i) {
        const TKGeometryCurve* c = curves_[i];
        if (!c || !Point) continue;
        if ((AtStart ? c->FirstPoint() : LastHeld(c)) == Point) return i + 1;
    }
    return 0;
}

// Gives the mean of the corners around the first region that the two lines enclose. Curves shared
// by address show where they run together; without a shared curve, the middle between the two
// centroids is taken. The result is null when there are no points to average.
std::unique_ptr<TKGeometryPoint> TKGeometryBoundary::CreatePointBetween(const TKGeometryBoundary& Other) const
{
    int m = 0, n = 0;
    for (int i = 1; i <= CurveCount() && m == 0; ++i) {
        const int j = Other.IndexOfCurve(curves_[i - 1]);
        if (curves_[i - 1] && j > 0) {
            m = i;
            n = j;
        }
    }
    // An incomplete curve gives null here, which MeanOf leaves out.
    auto secondOf = [](const TKGeometryBoundary& b, int i) -> const TKGeometryPoint* {
        const TKGeometryCurve* c = b.Curves(i);
        return HasTwo(c) ? c->LastPoint() : nullptr;
    };
    auto centroids = [&]() -> std::unique_ptr<TKGeometryPoint> {
        const auto a = CreateCentroid();
        const auto b = Other.CreateCentroid();
        if (!a || !b) return nullptr;
        return MeanOf({a.get(), b.get()});
    };
    if (m == 0) return centroids();
    std::vector<const TKGeometryPoint*> points;
    // Other begins with the shared curve, so the region starts where the lines part. For P, Q, R,
    // S here and P, T, U, S in Other, j stops at 2 (Q), otherStart is 2 (T), and k and c are both
    // 4 (S). The region is then bounded by Q, R and T, U.
    if (n == 1) {
        int a = n;
        int j = m + 1;
        for (; j <= CurveCount(); ++j) {
            const int at = Other.IndexOfCurve(curves_[j - 1]);
            if (at == 0) break;
            a = at;
        }
        // The two run together to the end: there is no region between them.
        if (j > CurveCount()) return centroids();
        // Capped so that Other.Curves stays within the line when the shared run reaches Other's
        // end.
        const int otherStart = std::min(a + 1, Other.CurveCount());
        int k = j + 1;
        // One past the end stands for lines that never meet again; both then contribute their
        // curves up to the end.
        int c = Other.CurveCount() + 1;
        for (; k <= CurveCount(); ++k) {
            const int at = Other.IndexOfCurve(curves_[k - 1]);
            if (at > 0) {
                c = at;
                break;
            }
        }
        if (k > CurveCount()) c = Other.CurveCount() + 1;
        points.push_back(curves_[j - 1] ? curves_[j - 1]->FirstPoint() : nullptr);
        for (int i = j; i <= k - 1; ++i) points.push_back(secondOf(*this, i));
        const TKGeometryCurve* oc = Other.Curves(otherStart);
        points.push_back(oc ? oc->FirstPoint() : nullptr);
        for (int i = otherStart; i <= c - 1 && i <= Other.CurveCount(); ++i) points.push_back(secondOf(Other, i));
    } else {
        // The lines begin apart, so the region lies before their first shared curve: with m = 3
        // and n = 2 it takes curves 1 and 2 of this line and curve 1 of Other.
        points.push_back(FirstPoint());
        for (int i = 1; i <= m - 1; ++i) points.push_back(secondOf(*this, i));
        points.push_back(Other.FirstPoint());
        for (int i = 1; i <= n - 1; ++i) points.push_back(secondOf(Other, i));
    }
    return MeanOf(points);
}

// Averages the points curve by curve, so an inner join counts twice: X values 0, 10, 40 give (0 +
// 10 + 10 + 40) / 4 = 15. It is a point near the middle, not a centre weighted by length.
std::unique_ptr<TKGeometryPoint> TKGeometryBoundary::CreateCentroid() const
{
    std::vector<const TKGeometryPoint*> points;
    for (const TKGeometryCurve* c : curves_) {
        if (!c) continue;
        for (int i = 1; i <= c->Count(); ++i) points.push_back(c->Points(i));
    }
    return MeanOf(points);
}

double TKGeometryBoundary::Length() const
{
    double sum = 0.0;
    for (const TKGeometryCurve* c : curves_) sum += c ? c->Length() : 0.0;
    return sum;
}

TKGeometryCurve* TKGeometryBoundary::FirstCurve() const
{
    return curves_.empty() ? nullptr : curves_.front();
}

TKGeometryCurve* TKGeometryBoundary::LastCurve() const
{
    return curves_.empty() ? nullptr : curves_.back();
}

TKGeometryPoint* TKGeometryBoundary::FirstPoint() const
{
    const TKGeometryCurve* c = FirstCurve();
    // The count is tested too, as a curve may exist without points.
    return c && c->Count() > 0 ? c->FirstPoint() : nullptr;
}

TKGeometryPoint* TKGeometryBoundary::LastPoint() const
{
    return LastHeld(LastCurve());
}

// Matches by address and takes the first curve that starts at Point. The chain's last point has no
// successor and gives null, as does a null Point.
TKGeometryPoint* TKGeometryBoundary::PointAfter(const TKGeometryPoint* Point) const
{
    for (const TKGeometryCurve* c : curves_)
        if (HasTwo(c) && Point && c->FirstPoint() == Point) return c->LastPoint();
    return nullptr;
}

TKGeometryPoint* TKGeometryBoundary::PointBefore(const TKGeometryPoint* Point) const
{
    for (const TKGeometryCurve* c : curves_)
        if (HasTwo(c) && Point && c->LastPoint() == Point) return c->FirstPoint();
    return nullptr;
}

TKGeometryPoint* TKGeometryBoundary::HighestPoint() const
{
    TKGeometryPoint* best = nullptr;
    double y = -1e9;
    for (const TKGeometryCurve* c : curves_) {
        if (!c) continue;
        for (int i = 1; i <= c->Count(); ++i) {
            TKGeometryPoint* p = c->Points(i);
            // The strict comparison keeps the first of several equally high points; LowestPoint
            // does the same for low ones.
            if (p && p->Y() > y) {
                y = p->Y();
                best = p;
            }
        }
    }
    return best;
}

TKGeometryPoint* TKGeometryBoundary::LowestPoint() const
{
    TKGeometryPoint* best = nullptr;
    double y = 1e9;
    for (const TKGeometryCurve* c : curves_) {
        if (!c) continue;
        for (int i = 1; i <= c->Count(); ++i) {
            TKGeometryPoint* p = c->Points(i);
            if (p && p->Y() < y) {
                y = p->Y();
                best = p;
            }
        }
    }
    return best;
}

// Finds the curve holding the leftmost point; both ends are looked at, so the curve's direction
// does not matter. A later curve must lie further left by more than GeometryAccuracy to replace an
// earlier one. The result is 0 when no curve has points.
int TKGeometryBoundary::StartCurveIndex() const
{
    int result = 0;
    double x = 1e9;
    for (int i = 0; i < CurveCount(); ++i) {
        const TKGeometryCurve* c = curves_[i];
        if (!c) continue;
        for (int k = 1; k <= c->Count(); ++k) {
            const TKGeometryPoint* p = c->Points(k);
            if (p && p->X() < x - GeometryAccuracy) {
                x = p->X();
                result = i + 1;
            }
        }
    }
    return result;
}

// Takes the first curve whose start coincides with the end of curve Index. Curves throws for an
// index outside the capacity, so Index must be at least 1.
int TKGeometryBoundary::IndexOfCurveAfter(int Index) const
{
    const TKGeometryCurve* c = Curves(Index);
    if (!HasTwo(c)) return 0;
    for (int i = 0; i < CurveCount(); ++i)
        if (curves_[i] && Coincide(curves_[i]->FirstPoint(), c->LastPoint())) return i + 1;
    return 0;
}

bool TKGeometryBoundary::HasVerticalCurveAt(double X) const
{
    for (const TKGeometryCurve* c : curves_)
        if (HasTwo(c) && std::fabs(c->FirstPoint()->X() - X) <= GeometryAccuracy &&
            std::fabs(c->FirstPoint()->X() - c->LastPoint()->X()) <= GeometryAccuracy)
            return true;
    return false;
}

// Reverses a curve when it does not join the one before it: 0-10, 20-10, 20-30 becomes 0-10,
// 10-20, 20-30. The first curve is never turned, and after a failure the curves reversed so far
// stay reversed. Reversing acts on the curve object, which other lines may share.
bool TKGeometryBoundary::ChainCurves()
{
    if (CurveCount() < 2) return false;
    for (int i = 0; i + 1 < CurveCount(); ++i) {
        TKGeometryCurve* cur = curves_[i];
        TKGeometryCurve* next = curves_[i + 1];
        if (!HasTwo(cur) || !HasTwo(next)) return false;
        if (Coincide(next->FirstPoint(), cur->LastPoint())) continue;
        next->Reverse();
        if (!Coincide(next->FirstPoint(), cur->LastPoint())) return false;
    }
    return true;
}

// Asks for a first curve, for curves that pass their own check, for joins that coincide and for no
// folding back on a vertical stretch. SetFirstX, SetLastX and ComparisonPoints rely on it before
// they read the ends.
bool TKGeometryBoundary::IsValid() const
{
    if (CurveCount() == 0) return false;
    if (!curves_[0] || !curves_[0]->CheckCurve(nullptr, 1)) return false;
    constexpr double half = GeometryAccuracy / 2.0;
    for (int i = 1; i < CurveCount(); ++i) {
        const TKGeometryCurve* prev = curves_[i - 1];
        const TKGeometryCurve* cur = curves_[i];
        if (!cur || !cur->CheckCurve(nullptr, i + 1)) return false;
        if (!Coincide(cur->FirstPoint(), prev->LastPoint())) return false;
        // A fold back on a vertical line.
        const TKGeometryPoint* a = prev->FirstPoint();
        const TKGeometryPoint* b = prev->LastPoint();
        const TKGeometryPoint* d = cur->LastPoint();
        // Both curves are vertical when their three points share one X within half the accuracy.
        // They must then go on in the same direction: heights 0, 5, 8 pass, while 0, 5, 3 would
        // run back over the same stretch and fail.
        if (std::fabs(a->X() - b->X()) < half && std::fabs(d->X() - b->X()) < half) {
            const bool bothUp = b->Y() > a->Y() + half && d->Y() > cur->FirstPoint()->Y() + half;
            const bool bothDown = b->Y() < a->Y() - half && d->Y() < cur->FirstPoint()->Y() - half;
            if (!bothUp && !bothDown) return false;
        }
    }
    return true;
}

// Tries the mildest repair first: turning single curves, then chaining in the given order, then in
// reversed order, and finally sorting. Each attempt works on what the one before it left behind.
bool TKGeometryBoundary::MakeValid()
{
    if (CurveCount() == 0) return false;
    if (CurveCount() == 1) {
        if (curves_[0] && !curves_[0]->CheckCurve(nullptr, 1)) curves_[0]->Reverse();
        return true;
    }
    // Comes before chaining, because ChainCurves takes the direction of the first curve as given.
    for (int i = 0; i < CurveCount(); ++i)
        if (curves_[i] && !curves_[i]->CheckCurve(nullptr, i + 1)) curves_[i]->Reverse();
    if (ChainCurves()) return true;
    // Helps when the curves were listed from right to left.
    ReverseCurveOrder();
    if (ChainCurves()) return true;
    return SortCurves();
}

void TKGeometryBoundary::ReverseCurveOrder()
{
    std::reverse(curves_.begin(), curves_.end());
}

// Returns the caller's own Number on a match and 0 otherwise; NumberIfHasPoint does the same for a
// point.
int TKGeometryBoundary::NumberIfHasCurve(const TKGeometryCurve* Curve, int Number) const
{
    return Curve && IndexOfCurve(Curve) > 0 ? Number : 0;
}

int TKGeometryBoundary::NumberIfHasPoint(const TKGeometryPoint* Point, int Number) const
{
    if (!Point) return 0;
    for (const TKGeometryCurve* c : curves_)
        if (c && c->HasPoint(Point)) return Number;
    return 0;
}

// Shifts the line but keeps the X of its two ends, so it still reaches from limit to limit. Offset
// (2, 1) turns (0, 0), (50, 0), (100, 0) into (0, 1), (52, 1), (100, 1).
void TKGeometryBoundary::MoveBy(const TKGeometryPoint& Offset)
{
    const int n = CurveCount();
    for (int i = 0; i < n; ++i) {
        TKGeometryCurve* c = curves_[i];
        if (!HasTwo(c)) continue;
        // Only the first curve moves its start; later starts are the shared end points of the
        // curves before them and would otherwise move twice.
        if (i == 0) c->FirstPoint()->SetY(c->FirstPoint()->Y() + Offset.Y());
        TKGeometryPoint* p = c->LastPoint();
        if (i < n - 1) p->SetX(p->X() + Offset.X());
        p->SetY(p->Y() + Offset.Y());
    }
}

// Negates Offset in place, so the caller's point is changed afterwards, and a second call with it
// would move the line forward again.
void TKGeometryBoundary::MoveBackBy(TKGeometryPoint& Offset)
{
    Offset.SetX(-Offset.X());
    Offset.SetY(-Offset.Y());
    MoveBy(Offset);
}

// Gives the points in chain order with each join once, so n complete curves give n + 1 points.
// Incomplete curves add no end point.
std::vector<TKGeometryPoint*> TKGeometryBoundary::ChainPoints() const
{
    std::vector<TKGeometryPoint*> points;
    if (curves_.empty()) return points;
    if (curves_[0] && curves_[0]->FirstPoint()) points.push_back(curves_[0]->FirstPoint());
    for (const TKGeometryCurve* c : curves_)
        if (HasTwo(c)) points.push_back(c->LastPoint());
    return points;
}
