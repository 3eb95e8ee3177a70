// Editing the geometry: adding and inserting items (re-pointed at what the geometry holds
// already), removing and deleting them with everything that depends on them, selection,
// lookups, membership and the sorting of the boundaries from the bottom up.
#include <algorithm>

#include "MKGeometry.h"

// ---- Selection ---------------------------------------------------------------------------------

void TKGeometry::SelectAllPoints()
{
    for (auto& p : points_) p->Selected = true;
}

// Clears the flag on the points alone. Curves and lines built on those points keep their own
// selection, as each item carries its own flag.
void TKGeometry::DeselectAllPoints()
{
    for (auto& p : points_) p->Selected = false;
}

void TKGeometry::SelectAllCurves()
{
    for (auto& c : curves_) c->Selected = true;
}

void TKGeometry::DeselectAllCurves()
{
    for (auto& c : curves_) c->Selected = false;
}

void TKGeometry::SelectAllPlLines()
{
    for (auto& l : plLines_) l->Selected = true;
}

void TKGeometry::DeselectAllPlLines()
{
    for (auto& l : plLines_) l->Selected = false;
}

void TKGeometry::SelectAllBoundaries()
{
    for (auto& b : boundaries_) b->Selected = true;
}

void TKGeometry::DeselectAllBoundaries()
{
    for (auto& b : boundaries_) b->Selected = false;
}

// Marked is a second flag beside Selected: FirstMarkedBoundary reads it, while DeleteSelected
// looks only at Selected.
void TKGeometry::UnmarkAllBoundaries()
{
    for (auto& b : boundaries_) b->Marked = false;
}

void TKGeometry::SelectAll()
{
    SelectAllPoints();
    SelectAllCurves();
    SelectAllBoundaries();
    SelectAllPlLines();
}

// Does more than undo SelectAll: the marks of the boundaries go too, and Modified and NeedsRedraw
// are reset. A caller that still needs to know of a pending change must read those two flags
// first.
void TKGeometry::DeselectAll()
{
    DeselectAllPoints();
    DeselectAllCurves();
    DeselectAllBoundaries();
    DeselectAllPlLines();
    UnmarkAllBoundaries();
    Modified = false;
    NeedsRedraw = false;
}

// Searches from position 1 up, so the lowest selected position wins; null when nothing is
// selected. The geometry keeps ownership, and the pointer holds until that item is deleted, since
// inserting or sorting moves only the owning pointers and not the objects.
TKGeometryPoint* TKGeometry::FirstSelectedPoint() const
{
    for (const auto& p : points_)
        if (p->Selected) return p.get();
    return nullptr;
}

TKGeometryCurve* TKGeometry::FirstSelectedCurve() const
{
    for (const auto& c : curves_)
        if (c->Selected) return c.get();
    return nullptr;
}

TKGeometryBoundary* TKGeometry::FirstSelectedBoundary() const
{
    for (const auto& b : boundaries_)
        if (b->Selected) return b.get();
    return nullptr;
}

TKGeometryBoundary* TKGeometry::FirstSelectedPlLine() const
{
    for (const auto& l : plLines_)
        if (l->Selected) return l.get();
    return nullptr;
}

TKGeometryBoundary* TKGeometry::FirstMarkedBoundary() const
{
    for (const auto& b : boundaries_)
        if (b->Marked) return b.get();
    return nullptr;
}

// ---- Adoption ----------------------------------------------------------------------------------

int TKGeometry::CountForeignPoints(const TKGeometryCurve& Curve) const
{
    int n = 0;
    for (int i = 1; i <= Curve.Count(); ++i)
        if (IndexOfPoint(Curve.Points(i)) == 0) ++n;
    return n;
}

// Re-points the curve at points owned by the geometry: a point already held stays, a coinciding
// one is replaced by the stored one, and any other is copied in. Both checks run before the first
// change, so false means that neither the curve nor the geometry was altered.
bool TKGeometry::AdoptCurvePoints(TKGeometryCurve& Curve)
{
    for (int i = 1; i <= Curve.Count(); ++i)
        if (!Curve.Points(i)) return false; // a position without a point cannot be stored
    if (PointCount() + CountForeignPoints(Curve) > kMaxPoints) return false;
    for (int i = 1; i <= Curve.Count(); ++i) {
        TKGeometryPoint* p = Curve.Points(i);
        if (IndexOfPoint(p) != 0) continue;
        const int same = FindSamePoint(p);
        if (same > 0) {
            Curve.SetPoint(i, Points(same));
        } else {
            // AddPoint stores a copy, so the curve must be set to the object now at the back and
            // not to p, which still belongs to the caller.
            AddPoint(p);
            Curve.SetPoint(i, points_.back().get());
        }
    }
    return true;
}

// Does for the curves of a line what AdoptCurvePoints does for the points of a curve. The first
// loop only counts, so that a line that might not fit is refused before anything is stored. The
// count is an upper bound: two new curves that share their middle point count as four points,
// though the second curve finds the stored copy of that point again and three are added.
bool TKGeometry::AdoptLineCurves(TKGeometryBoundary& Line)
{
    int curves = 0;
    int points = 0;
    for (int j = 1; j <= Line.CurveCount(); ++j) {
        const TKGeometryCurve* c = Line.Curves(j);
        if (!c) return false;
        if (IndexOfCurve(c) != 0) continue;
        ++curves;
        points += CountForeignPoints(*c);
    }
    if (PointCount() + points > kMaxPoints || CurveCount() + curves > kMaxCurves) return false;
    for (int j = 1; j <= Line.CurveCount(); ++j) {
        TKGeometryCurve* c = Line.Curves(j);
        if (IndexOfCurve(c) != 0) continue;
        // IsSameCurve accepts either orientation, so the stored curve put into the line can run
        // opposite to the one it replaces.
        const int same = FindSameCurve(c);
        if (same > 0) {
            Line.SetCurve(j, Curves(same));
        } else {
            if (!AddCurve(c)) return false;
            Line.SetCurve(j, curves_.back().get());
        }
    }
    return true;
}

// Gives the PL line curves and points of its own where it would share them with a boundary. Needs
// a line that went through AdoptLineCurves, as the curves are used without a null check, and must
// run before SetLinePointKinds: that call would otherwise turn the shared boundary points into PL
// line points. When a limit is reached the item concerned stays shared.
void TKGeometry::SeparatePlLine(TKGeometryBoundary& PlLine)
{
    for (int j = 1; j <= PlLine.CurveCount(); ++j) {
        TKGeometryCurve* c = PlLine.Curves(j);
        // The copied curve still refers to the same point objects, because AdoptCurvePoints finds
        // them in the geometry. That is why the points are separated in a second step.
        if (IsCurveOfAnyBoundary(c) && AddCurve(c)) PlLine.SetCurve(j, curves_.back().get());
    }
    TKGeometryCurve* first = PlLine.FirstCurve();
    // Only the very first point needs this step of its own; every other point of the chain is the
    // last point of some curve and is handled in the loop below.
    if (first && first->FirstPoint() && first->FirstPoint()->PointKind == pkBoundary &&
        AddPoint(first->FirstPoint()))
        first->SetPoint(1, points_.back().get());
    for (int j = 1; j <= PlLine.CurveCount(); ++j) {
        TKGeometryCurve* c = PlLine.Curves(j);
        if (c->Count() < 2 || !c->LastPoint() || c->LastPoint()->PointKind != pkBoundary) continue;
        if (!AddPoint(c->LastPoint())) continue;
        TKGeometryPoint* copy = points_.back().get();
        c->SetPoint(2, copy);
        // The end of one curve and the start of the next must remain one object. Without this the
        // next curve would keep the boundary's point and the chain would be broken here.
        if (j < PlLine.CurveCount() && PlLine.Curves(j + 1)->Count() > 0) PlLine.Curves(j + 1)->SetPoint(1, copy);
    }
}

// Takes the PL line numbers from the neighbours: the top from the bottom number of the boundary
// above, the bottom from the top number of the one below. With 3 as the bottom number above and 2
// as the top number below, the new boundary gets top 3 and bottom 2. Where a neighbour is missing,
// PhreaticLine is used. boundaryCount_ must include the new boundary already, or the one above the
// last position is not seen.
void TKGeometry::SetPlLinesOfNewBoundary(int Index)
{
    TKGeometryBoundary* b = Boundaries(Index);
    if (!b) return;
    const TKGeometryBoundary* above = Index + 1 < boundaryCount_ ? Boundaries(Index + 1) : nullptr;
    const TKGeometryBoundary* below = Index > 0 ? Boundaries(Index - 1) : nullptr;
    b->PLLineTop = above ? above->PLLineBottom : PhreaticLine;
    b->PLLineBottom = below ? below->PLLineTop : PhreaticLine;
}

void TKGeometry::SetLinePointKinds(const TKGeometryBoundary& Line, std::uint8_t Kind)
{
    for (TKGeometryPoint* p : Line.ChainPoints()) p->PointKind = Kind;
}

// Meant for the points noted from a line just erased. A point that still lies on another line
// keeps its kind. The points must still exist, since IndexOfPoint reads from the object itself.
void TKGeometry::ResetPointKinds(const std::vector<TKGeometryPoint*>& Points)
{
    for (TKGeometryPoint* p : Points)
        if (IndexOfPoint(p) > 0 && IsPointOffLines(p)) p->PointKind = pkFree;
}

// ---- Adding and inserting ----------------------------------------------------------------------

bool TKGeometry::AddPoint(const TKGeometryPoint* Point)
{
    if (!Point || PointCount() >= kMaxPoints) return false;
    points_.push_back(TKGeometryPoint::CreateCopy(Point));
    // Appending shifts no other point, so a valid index stays valid once the new point has its
    // number. With an invalid index the next full renumbering supplies it.
    if (pointIndexValid_) points_.back()->position_ = PointCount();
    return true;
}

bool TKGeometry::AddPointXYZ(double X, double Y, double Z)
{
    const TKGeometryPoint p(X, Y, Z);
    return AddPoint(&p);
}

// The copy is re-pointed before it is stored, so the caller's curve keeps its own points and a
// failed adoption leaves no curve behind.
bool TKGeometry::AddCurve(const TKGeometryCurve* Curve)
{
    if (!Curve || CurveCount() >= kMaxCurves) return false;
    auto copy = TKGeometryCurve::CreateCopy(Curve);
    if (!AdoptCurvePoints(*copy)) return false;
    curves_.push_back(std::move(copy));
    if (curveIndexValid_) curves_.back()->position_ = CurveCount();
    return true;
}

bool TKGeometry::AddBoundary(const TKGeometryBoundary* Boundary)
{
    if (!Boundary) return false;
    // A count of -1 stands for no boundaries as well; it must become 0 first, so that the
    // increment below makes the first boundary number 0.
    if (boundaryCount_ == -1) boundaryCount_ = 0;
    if (boundaryCount_ >= kMaxBoundaries) return false;
    auto copy = TKGeometryBoundary::CreateCopy(Boundary);
    if (!AdoptLineCurves(*copy)) return false;
    boundaries_.push_back(std::move(copy));
    ++boundaryCount_;
    SetPlLinesOfNewBoundary(boundaryCount_ - 1);
    SetLinePointKinds(*boundaries_.back(), pkBoundary);
    return true;
}

bool TKGeometry::AddPlLine(const TKGeometryBoundary* PlLine)
{
    if (!PlLine || PlLineCount() >= kMaxPlLines) return false;
    auto copy = TKGeometryBoundary::CreateCopy(PlLine);
    if (!AdoptLineCurves(*copy)) return false;
    SeparatePlLine(*copy);
    plLines_.push_back(std::move(copy));
    SetLinePointKinds(*plLines_.back(), pkPlLine);
    // The first PL line becomes the phreatic line, and the boundaries from 1 up to the layer count
    // refer to it above and below. Later PL lines leave these numbers alone.
    if (PlLineCount() == 1) {
        PhreaticLine = 1;
        for (int i = 1; i <= LayerCount(); ++i) {
            boundaries_[i]->PLLineTop = 1;
            boundaries_[i]->PLLineBottom = 1;
        }
    }
    return true;
}

// A boundary and a PL line have the same type, so a TKGeometryBoundary is added as a boundary
// here; a PL line has to go through AddPlLine. Null or an item of another type adds nothing and
// still returns true.
bool TKGeometry::AddItem(const TKGeometryItem* Item)
{
    if (const auto* p = dynamic_cast<const TKGeometryPoint*>(Item)) return AddPoint(p);
    if (const auto* c = dynamic_cast<const TKGeometryCurve*>(Item)) return AddCurve(c);
    if (const auto* b = dynamic_cast<const TKGeometryBoundary*>(Item)) return AddBoundary(b);
    return true;
}

// Index counts from 1; a position past the end appends, and one below 1 is refused.
bool TKGeometry::InsertPoint(int Index, const TKGeometryPoint* Point)
{
    if (!Point || PointCount() >= kMaxPoints || Index < 1) return false;
    if (Index > PointCount()) return AddPoint(Point);
    points_.insert(points_.begin() + (Index - 1), TKGeometryPoint::CreateCopy(Point));
    // Every point behind the new one has moved up, so the stored positions no longer fit. With the
    // index still marked valid, IndexOfPoint would report those points as not held.
    PointsChanged();
    return true;
}

bool TKGeometry::InsertCurve(int Index, const TKGeometryCurve* Curve)
{
    if (!Curve || CurveCount() >= kMaxCurves || Index < 1) return false;
    if (Index > CurveCount()) return AddCurve(Curve);
    auto copy = TKGeometryCurve::CreateCopy(Curve);
    if (!AdoptCurvePoints(*copy)) return false;
    curves_.insert(curves_.begin() + (Index - 1), std::move(copy));
    CurvesChanged();
    return true;
}

// Index counts from 0, unlike that of points, curves and PL lines. At or past the end, which
// includes a count of -1, AddBoundary takes over.
bool TKGeometry::InsertBoundary(int Index, const TKGeometryBoundary* Boundary)
{
    if (!Boundary || boundaryCount_ >= kMaxBoundaries || Index < 0) return false;
    if (Index >= boundaryCount_) return AddBoundary(Boundary);
    auto copy = TKGeometryBoundary::CreateCopy(Boundary);
    if (!AdoptLineCurves(*copy)) return false;
    boundaries_.insert(boundaries_.begin() + Index, std::move(copy));
    ++boundaryCount_;
    SetPlLinesOfNewBoundary(Index);
    SetLinePointKinds(*boundaries_[Index], pkBoundary);
    return true;
}

bool TKGeometry::InsertPlLine(int Index, const TKGeometryBoundary* PlLine)
{
    if (!PlLine || PlLineCount() >= kMaxPlLines || Index < 1) return false;
    if (Index > PlLineCount()) return AddPlLine(PlLine);
    auto copy = TKGeometryBoundary::CreateCopy(PlLine);
    if (!AdoptLineCurves(*copy)) return false;
    SeparatePlLine(*copy);
    plLines_.insert(plLines_.begin() + (Index - 1), std::move(copy));
    SetLinePointKinds(*plLines_[Index - 1], pkPlLine);
    return true;
}

// ---- Removing and deleting ---------------------------------------------------------------------

void TKGeometry::RemovePoint(const TKGeometryPoint* Point)
{
    if (const int i = IndexOfPoint(Point); i > 0) DeletePoint(i);
}

void TKGeometry::RemoveCurve(const TKGeometryCurve* Curve)
{
    if (const int i = IndexOfCurve(Curve); i > 0) DeleteCurve(i);
}

void TKGeometry::RemoveBoundary(const TKGeometryBoundary* Boundary)
{
    // Position 0 is a real boundary, hence the test against 0 inclusive; the other lookups use 0
    // for not found.
    if (const int i = IndexOfBoundary(Boundary); i >= 0) DeleteBoundary(i);
}

void TKGeometry::RemovePlLine(const TKGeometryBoundary* PlLine)
{
    if (const int i = IndexOfPlLine(PlLine); i > 0) DeletePlLine(i);
}

// Deletes the curves that use the point first, and through DeleteCurve the boundaries and PL lines
// that use those curves. The point itself goes last, because curves refer to it by plain pointer
// and the deletion of a line still reads and resets its points.
void TKGeometry::DeletePoint(int Index)
{
    TKGeometryPoint* p = Points(Index);
    if (!p) return;
    // Counting down leaves the positions still to be visited in place when a curve is erased.
    for (int i = CurveCount(); i >= 1; --i)
        if (i <= CurveCount() && curves_[i - 1]->HasPoint(p)) DeleteCurve(i);
    points_.erase(points_.begin() + (Index - 1));
    PointsChanged();
}

// The lines that contain the curve go before it, since they hold plain pointers to it. Its points
// stay in the geometry, and so do the other curves of the deleted lines.
void TKGeometry::DeleteCurve(int Index)
{
    TKGeometryCurve* c = Curves(Index);
    if (!c) return;
    for (int i = boundaryCount_ - 1; i >= 0; --i)
        if (i < boundaryCount_ && IsCurveOfBoundary(c, boundaries_[i].get())) DeleteBoundary(i);
    for (int i = PlLineCount(); i >= 1; --i)
        if (i <= PlLineCount() && IsCurveOfPlLine(c, plLines_[i - 1].get())) DeletePlLine(i);
    curves_.erase(curves_.begin() + (Index - 1));
    CurvesChanged();
}

void TKGeometry::DeleteBoundary(int Index)
{
    if (Index < 0 || Index >= boundaryCount_ || !boundaries_[Index]) return;
    // The points are noted while the boundary exists but reset after it is erased; before that,
    // IsPointOffLines would still find them on this very boundary.
    const std::vector<TKGeometryPoint*> noted = boundaries_[Index]->ChainPoints();
    boundaries_.erase(boundaries_.begin() + Index);
    --boundaryCount_;
    ResetPointKinds(noted);
    // Layer i lies between boundaries i - 1 and i. Deleting boundary 3 therefore drops material 3,
    // while boundary 0 has no layer below it and takes material 1 along.
    DeleteLayerMaterial(Index == 0 ? 1 : Index);
}

void TKGeometry::DeletePlLine(int Index)
{
    if (Index < 1 || Index > PlLineCount() || !plLines_[Index - 1]) return;
    // With the last PL line gone there is nothing left to refer to, so the numbers of all
    // boundaries become 0. The test needs the count from before the erase.
    if (PlLineCount() == 1)
        for (auto& b : boundaries_) b->PLLineTop = b->PLLineBottom = 0;
    const std::vector<TKGeometryPoint*> noted = plLines_[Index - 1]->ChainPoints();
    plLines_.erase(plLines_.begin() + (Index - 1));
    ResetPointKinds(noted);
}

void TKGeometry::DeletePointsOffLines()
{
    for (int i = PointCount(); i >= 1; --i)
        if (i <= PointCount() && IsPointOffLines(Points(i))) DeletePoint(i);
}

void TKGeometry::DeletePointsWithoutCurves()
{
    for (int i = PointCount(); i >= 1; --i)
        if (i <= PointCount() && IsPointUnused(Points(i))) DeletePoint(i);
}

// Boundaries and PL lines that contain any of the curves disappear as well; the points remain.
void TKGeometry::DeleteAllCurves()
{
    for (int i = CurveCount(); i >= 1; --i) DeleteCurve(i);
}

// Takes the points out of the curve and deletes those that no other curve uses. The curve must
// release a point before IsPointUnused is asked, as this curve is searched too; for the same
// reason DeletePoint then finds no curve to delete along with it.
void TKGeometry::RemoveCurvePoints(TKGeometryCurve& Curve)
{
    for (int i = Curve.Count(); i >= 1; --i) {
        TKGeometryPoint* p = Curve.Points(i);
        const int position = IndexOfPoint(p);
        Curve.RemovePoint(p);
        if (position > 0 && IsPointUnused(p)) DeletePoint(position);
    }
}

void TKGeometry::DeleteFreeCurves()
{
    for (int i = CurveCount(); i >= 1; --i) {
        if (i > CurveCount()) continue;
        TKGeometryCurve* c = curves_[i - 1].get();
        if (!IsCurveFree(c)) continue;
        RemoveCurvePoints(*c);
        // The curve is empty by now but still owned, so its position is looked up again by
        // identity and its removal touches no line.
        DeleteCurve(IndexOfCurve(c));
    }
}

void TKGeometry::DeleteAllBoundaries()
{
    for (int i = boundaryCount_ - 1; i >= 0; --i) DeleteBoundary(i);
    boundaryCount_ = 0;
}

void TKGeometry::DeleteAllPlLines()
{
    for (int i = PlLineCount(); i >= 1; --i) DeletePlLine(i);
}

void TKGeometry::DeleteItemIfSelected(const TKGeometryItem* Item)
{
    if (!Item) return;
    if (const auto* p = dynamic_cast<const TKGeometryPoint*>(Item)) {
        if (p->Selected) DeletePoint(IndexOfPoint(p));
    } else if (const auto* c = dynamic_cast<const TKGeometryCurve*>(Item)) {
        if (c->Selected) DeleteCurve(IndexOfCurve(c));
    } else if (const auto* b = dynamic_cast<const TKGeometryBoundary*>(Item)) {
        if (!b->Selected) return;
        // The type does not tell a boundary from a PL line, so both lists are searched, with -1
        // and 0 as their respective signs of not found.
        if (const int i = IndexOfBoundary(b); i >= 0)
            DeleteBoundary(i);
        else if (const int k = IndexOfPlLine(b); k > 0)
            DeletePlLine(k);
    }
}

// Deletion cascades: a selected point takes its curves and their lines along, selected or not.
// Each later loop starts from the count that is left, and the checks inside keep a position valid
// if an earlier deletion shortened the list.
void TKGeometry::DeleteSelected()
{
    for (int i = PointCount(); i >= 1; --i)
        if (i <= PointCount()) DeleteItemIfSelected(Points(i));
    for (int i = CurveCount(); i >= 1; --i)
        if (i <= CurveCount()) DeleteItemIfSelected(Curves(i));
    for (int i = boundaryCount_ - 1; i >= 0; --i)
        if (i < boundaryCount_) DeleteItemIfSelected(Boundaries(i));
    for (int i = PlLineCount(); i >= 1; --i)
        if (i <= PlLineCount()) DeleteItemIfSelected(PlLines(i));
}

// ---- Lookups -----------------------------------------------------------------------------------

int TKGeometry::IndexOfPoint(const TKGeometryPoint* Point) const
{
    if (!Point) return 0;
    auto own = [this](const TKGeometryPoint* P) {
        const int i = P->position_;
        return i >= 1 && i <= PointCount() && points_[i - 1].get() == P;
    };
    if (own(Point)) return Point->position_;
    // While the index is valid every owned point carries its right number, so a mismatch proves
    // that the point is foreign and no renumbering is needed.
    if (pointIndexValid_) return 0;
    for (int i = 0; i < PointCount(); ++i) points_[i]->position_ = i + 1;
    pointIndexValid_ = true;
    return own(Point) ? Point->position_ : 0;
}

// Searches by Reference and not by identity. Without a match Number itself is returned, so the
// result is no proof that such a point exists.
int TKGeometry::IndexOfPointNumber(int Number) const
{
    for (int i = 0; i < PointCount(); ++i)
        if (points_[i]->Reference == Number) return i + 1;
    return Number;
}

int TKGeometry::IndexOfCurve(const TKGeometryCurve* Curve) const
{
    if (!Curve) return 0;
    auto own = [this](const TKGeometryCurve* C) {
        const int i = C->position_;
        return i >= 1 && i <= CurveCount() && curves_[i - 1].get() == C;
    };
    if (own(Curve)) return Curve->position_;
    if (curveIndexValid_) return 0;
    for (int i = 0; i < CurveCount(); ++i) curves_[i]->position_ = i + 1;
    curveIndexValid_ = true;
    return own(Curve) ? Curve->position_ : 0;
}

int TKGeometry::IndexOfBoundary(const TKGeometryBoundary* Boundary) const
{
    if (!Boundary) return -1;
    for (int i = 0; i < static_cast<int>(boundaries_.size()); ++i)
        if (boundaries_[i].get() == Boundary) return i;
    return -1;
}

int TKGeometry::IndexOfPlLine(const TKGeometryBoundary* PlLine) const
{
    if (!PlLine) return 0;
    for (int i = 0; i < PlLineCount(); ++i)
        if (plLines_[i].get() == PlLine) return i + 1;
    return 0;
}

// Looks for a different object that IsSameAs accepts, so a stored point never finds itself. The
// first match counts, and 0 means none.
int TKGeometry::FindSamePoint(const TKGeometryPoint* Point) const
{
    if (!Point) return 0;
    for (int i = 0; i < PointCount(); ++i)
        if (points_[i].get() != Point && points_[i]->IsSameAs(Point)) return i + 1;
    return 0;
}

int TKGeometry::FindSameCurve(const TKGeometryCurve* Curve) const
{
    if (!Curve) return 0;
    for (int i = 0; i < CurveCount(); ++i)
        if (curves_[i].get() != Curve && curves_[i]->IsSameCurve(Curve)) return i + 1;
    return 0;
}

// FromTop reverses the search: with three boundaries it tries 2, 1, 0 instead of 0, 1, 2. This
// matters for a point shared by several boundaries. The result counts from 0.
int TKGeometry::IndexOfBoundaryWithPoint(const TKGeometryPoint* Point, bool FromTop) const
{
    const int n = static_cast<int>(boundaries_.size());
    for (int k = 0; k < n; ++k) {
        const int i = FromTop ? n - 1 - k : k;
        if (IsPointOfLine(Point, boundaries_[i].get())) return i;
    }
    return -1;
}

// The result counts from 1, but a miss gives -1 and not the 0 that IndexOfPlLine uses.
int TKGeometry::IndexOfPlLineWithPoint(const TKGeometryPoint* Point, bool FromTop) const
{
    const int n = PlLineCount();
    for (int k = 0; k < n; ++k) {
        const int i = FromTop ? n - 1 - k : k;
        if (IsPointOfLine(Point, plLines_[i].get())) return i + 1;
    }
    return -1;
}

// ---- Membership --------------------------------------------------------------------------------

bool TKGeometry::IsPointOfLine(const TKGeometryPoint* Point, const TKGeometryBoundary* Line) const
{
    return Line && Line->NumberIfHasPoint(Point, IndexOfPoint(Point)) > 0;
}

bool TKGeometry::IsPointOfAnyCurve(const TKGeometryPoint* Point) const
{
    for (const auto& c : curves_)
        if (c->HasPoint(Point)) return true;
    return false;
}

bool TKGeometry::IsPointOfAnyBoundary(const TKGeometryPoint* Point) const
{
    for (const auto& b : boundaries_)
        if (IsPointOfLine(Point, b.get())) return true;
    return false;
}

bool TKGeometry::IsPointOfAnyPlLine(const TKGeometryPoint* Point) const
{
    for (const auto& l : plLines_)
        if (IsPointOfLine(Point, l.get())) return true;
    return false;
}

bool TKGeometry::IsCurveOfBoundary(const TKGeometryCurve* Curve, const TKGeometryBoundary* Boundary) const
{
    return Boundary && Boundary->NumberIfHasCurve(Curve, IndexOfCurve(Curve)) > 0;
}

bool TKGeometry::IsCurveOfPlLine(const TKGeometryCurve* Curve, const TKGeometryBoundary* PlLine) const
{
    return PlLine && PlLine->NumberIfHasCurve(Curve, IndexOfCurve(Curve)) > 0;
}

bool TKGeometry::IsCurveOfAnyBoundary(const TKGeometryCurve* Curve) const
{
    for (const auto& b : boundaries_)
        if (IsCurveOfBoundary(Curve, b.get())) return true;
    return false;
}

bool TKGeometry::IsCurveOfAnyPlLine(const TKGeometryCurve* Curve) const
{
    for (const auto& l : plLines_)
        if (IsCurveOfPlLine(Curve, l.get())) return true;
    return false;
}

bool TKGeometry::IsUniqueBoundary(const TKGeometryBoundary* Boundary) const
{
    for (const auto& b : boundaries_)
        if (b.get() != Boundary && b->HasSameCurves(Boundary)) return false;
    return true;
}

bool TKGeometry::IsUniquePlLine(const TKGeometryBoundary* PlLine) const
{
    for (const auto& l : plLines_)
        if (l.get() != PlLine && l->IsSameBoundary(PlLine)) return false;
    return true;
}

// Looks at lines only: a point that is used by a free curve is off the lines, yet not unused in
// the sense of IsPointUnused.
bool TKGeometry::IsPointOffLines(const TKGeometryPoint* Point) const
{
    return !IsPointOfAnyBoundary(Point) && !IsPointOfAnyPlLine(Point);
}

bool TKGeometry::IsPointUnused(const TKGeometryPoint* Point) const
{
    return !IsPointOfAnyCurve(Point);
}

bool TKGeometry::IsCurveFree(const TKGeometryCurve* Curve) const
{
    return !IsCurveOfAnyBoundary(Curve) && !IsCurveOfAnyPlLine(Curve);
}

// ---- Sorting -----------------------------------------------------------------------------------

void TKGeometry::SwapBoundaries(int I, int J)
{
    std::swap(boundaries_[I], boundaries_[J]);
    if (I > 0 && J > 0) std::swap(layerMaterials_[I - 1], layerMaterials_[J - 1]);
}

// Brings the highest boundary to the last position, then the next one below it, and so on. Heights
// 5, 1, 3 become 3, 1, 5 after the first pass and 1, 3, 5 after the second. If a boundary cannot
// be made valid, the order stays as it was.
void TKGeometry::SortBoundaries()
{
    if (boundaryCount_ < 1) return;
    for (auto& b : boundaries_)
        if (!b->MakeValid()) return;
    for (int upper = boundaryCount_ - 1; upper >= 1; --upper)
        for (int lower = upper - 1; lower >= 0; --lower)
            if (!boundaries_[upper]->CoincidesWith(*boundaries_[lower]) &&
                boundaries_[upper]->IsNotAbove(*boundaries_[lower]))
                SwapBoundaries(upper, lower);
}

// Sorts the geometry itself and then tells where the boundary ended up. The copy is taken before
// the sort because MakeValid runs on the stored boundaries. The comparison is by IsSameBoundary
// and not by identity, so among equal boundaries the lowest index is returned.
int TKGeometry::SortedBoundaryIndex(int Index)
{
    const TKGeometryBoundary* b = Boundaries(Index);
    if (!b) return -1;
    const auto copy = TKGeometryBoundary::CreateCopy(b);
    SortBoundaries();
    for (int i = 0; i < static_cast<int>(boundaries_.size()); ++i)
        if (copy->IsSameBoundary(boundaries_[i].get())) return i;
    return -1;
}
