// The geometry container: creation, the deep copy, indexed access, layer materials, limits,
// equality and the process-wide instance. Editing, queries, validation and the file are in
// MKGeometryEdit.cpp, MKGeometryQueries.cpp, MKGeometryValidate.cpp and MKGeometryFile.cpp.
#include "MKGeometry.h"

#include <algorithm>
#include <cmath>

#include "MKGeometry1D.h"
#include "MKGeometryTexts.h"
#include "MKNumbers.h"
#include "MKTextFile.h"

namespace {

// The order is the numbering: marker n stands at place n - 1, so SectionMarker(2) gives "[GEOMETRY
// DATA]". A marker put in the middle shifts the numbers of those after it, and kMarkerCount must
// grow with it.
const char* const kMarkers[TKGeometry::kMarkerCount] = {
    "File Header",
    "[GEOMETRY DATA]",
    "[TITLES]",
    "[END OF TITLES]",
    "[EXTRA TITLE]",
    "[END OF EXTRA TITLE]",
    "[ACCURACY]",
    "[END OF ACCURACY]",
    "[POINTS]",
    "[END OF POINTS]",
    "[CURVES]",
    "[END OF CURVES]",
    "[BOUNDARIES]",
    "[END OF BOUNDARIES]",
    "[PIEZO LINES]",
    "[END OF PIEZO LINES]",
    "[LAYERS]",
    "[END OF LAYERS]",
    "[USE PROBABILISTIC DEFAULTS BOUNDARIES]",
    "[END OF USE PROBABILISTIC DEFAULTS BOUNDARIES]",
    "[STDV BOUNDARIES]",
    "[END OF STDV BOUNDARIES]",
    "[DISTRIBUTION BOUNDARIES]",
    "[END OF DISTRIBUTION BOUNDARIES]",
    "[PHREATIC LINE]",
    "[END OF PHREATIC LINE]",
    "[WORLD CO-ORDINATES]",
    "[END OF WORLD CO-ORDINATES]",
    "[END OF GEOMETRY DATA]",
    "",
};

// The first Count characters of a UTF-8 text (a character never cut in two).
std::string FirstCharacters(const std::string& Text, int Count)
{
    std::size_t pos = 0;
    int n = 0;
    while (pos < Text.size() && n < Count) {
        char32_t cp = 0;
        const std::size_t len = TKTextEncoding::DecodeUtf8At(Text, pos, cp);
        // A decoder result of 0 still moves one byte on, or the loop would stand still at that
        // place.
        pos += len == 0 ? 1 : len;
        ++n;
    }
    return Text.substr(0, pos);
}

// Hands out a reference to the pointer, so creating and freeing can assign through it. As a local
// static it is initialised in time even for a call made during static initialisation.
TKGeometry*& Instance()
{
    static TKGeometry* instance = nullptr;
    return instance;
}

} // namespace

std::string GeometryMessage(const TSL& Text, int A)
{
    return FormatPoint(UIText(Text), {A});
}

std::string GeometryMessage(const TSL& Text, int A, int B)
{
    return FormatPoint(UIText(Text), {A, B});
}

// The material list gets its full 500 entries here and keeps that size; the methods below index
// into it and shift names without resizing.
TKGeometry::TKGeometry() : layerMaterials_(kMaxLayerMaterials)
{
    for (int i = 0; i < kMarkerCount; ++i) markers_[i] = kMarkers[i];
}

// The delegated constructor has finished before CopyFrom runs, so if CopyFrom throws, the
// destructor still runs and releases what was copied so far. A null Source leaves an empty
// geometry.
TKGeometry::TKGeometry(const TKGeometry* Source) : TKGeometry()
{
    if (Source) CopyFrom(*Source);
}

std::unique_ptr<TKGeometry> TKGeometry::CreateCopy(const TKGeometry* Source)
{
    return std::make_unique<TKGeometry>(Source);
}

TKGeometry::~TKGeometry()
{
    Clear();
}

// Appends to the lists, so it expects them empty, as they are when the constructor calls it.
// Points go first, then curves, then lines, because each step looks up the copies made by the step
// before.
void TKGeometry::CopyFrom(const TKGeometry& Source)
{
    ReadState = Source.ReadState;
    EditMode = Source.EditMode;
    PhreaticLine = Source.PhreaticLine;
    WorldX1 = Source.WorldX1;
    WorldY1 = Source.WorldY1;
    WorldX2 = Source.WorldX2;
    WorldY2 = Source.WorldY2;

    // Maps the address of a source item to its copy; points and curves share the one map.
    TKKeyValueList map;
    for (const auto& p : Source.points_) {
        points_.push_back(TKGeometryPoint::CreateCopy(p.get()));
        map.SetValue(p.get(), points_.back().get());
    }
    // The copies went straight into the list, so their positions must be marked for renumbering.
    PointsChanged();
    for (const auto& c : Source.curves_) {
        auto copy = TKGeometryCurve::CreateCopy(c.get());
        for (int i = 1; i <= copy->Count(); ++i) {
            // The copied curve still refers to the source's points, and each is replaced by its
            // counterpart here. A point that is missing from the map is not in the source's own
            // list, which makes the source inconsistent.
            auto* mapped = static_cast<TKGeometryPoint*>(map.GetValue(copy->Points(i)));
            if (!mapped) throw EPlanarGeometryError("Unexpected point in curve.");
            copy->SetPoint(i, mapped);
        }
        map.SetValue(c.get(), copy.get());
        curves_.push_back(std::move(copy));
    }
    CurvesChanged();
    // Boundaries and PL-lines are the same class and are re-pointed alike; only the message of a
    // failure differs.
    auto copyLine = [&map](const TKGeometryBoundary* Line, const char* Message) {
        auto copy = TKGeometryBoundary::CreateCopy(Line);
        for (int i = 1; i <= copy->CurveCount(); ++i) {
            auto* mapped = static_cast<TKGeometryCurve*>(map.GetValue(copy->Curves(i)));
            if (!mapped) throw EPlanarGeometryError(Message);
            copy->SetCurve(i, mapped);
        }
        return copy;
    };
    for (const auto& b : Source.boundaries_) boundaries_.push_back(copyLine(b.get(), "Unexpected curve in boundary."));
    // Taken over as it is rather than counted from the list, so that -1, for no boundary ever
    // added, survives the copy.
    boundaryCount_ = Source.boundaryCount_;
    for (const auto& l : Source.plLines_) plLines_.push_back(copyLine(l.get(), "Unexpected curve in plline."));
    // N boundaries enclose N - 1 layers: with 4 boundaries, 3 names are copied. The test also
    // keeps a count of -1 away from the loop.
    if (boundaryCount_ >= 2)
        for (int i = 0; i < boundaryCount_ - 1; ++i) layerMaterials_[i] = Source.layerMaterials_[i];
    // The source's limits as its getters compute them (the source itself stays as it is).
    rightLimit_ = Source.ComputedRightLimit();
    leftLimit_ = Source.ComputedLeftLimit();
    Modified = Source.Modified;
    NeedsRedraw = Source.NeedsRedraw;
    if (Source.Profile) {
        Profile = std::make_unique<TKGeometry1D>();
        Profile->Assign(*Source.Profile);
    }
}

TKGeometryPoint* TKGeometry::Points(int Index) const
{
    if (Index < 1 || Index > kMaxPoints || Index > PointCount()) return nullptr;
    return points_[Index - 1].get();
}

TKGeometryCurve* TKGeometry::Curves(int Index) const
{
    if (Index < 1 || Index > kMaxCurves || Index > CurveCount()) return nullptr;
    return curves_[Index - 1].get();
}

TKGeometryBoundary* TKGeometry::Boundaries(int Index) const
{
    // Boundaries count from 0, so the index is used unshifted, unlike in the other three
    // accessors.
    if (Index < 0 || Index > kMaxBoundaries || Index >= static_cast<int>(boundaries_.size())) return nullptr;
    return boundaries_[Index].get();
}

TKGeometryBoundary* TKGeometry::PlLines(int Index) const
{
    if (Index < 1 || Index > kMaxPlLines || Index > PlLineCount()) return nullptr;
    return plLines_[Index - 1].get();
}

std::string TKGeometry::GetLayerMaterial(int Index) const
{
    if (Index <= 0 || Index > boundaryCount_ || Index > kMaxLayerMaterials) return "";
    return layerMaterials_[Index - 1];
}

void TKGeometry::SetLayerMaterial(int Index, const std::string& Name)
{
    // With 4 boundaries, positions 1 to 3 are accepted and others are ignored without notice.
    // Names are cut to 25 characters, not bytes.
    if (Index > 0 && Index < boundaryCount_) layerMaterials_[Index - 1] = FirstCharacters(Name, kLayerMaterialLength);
}

bool TKGeometry::InsertLayerMaterial(int Index, const std::string& Name)
{
    if (Index < 1 || Index > kMaxLayerMaterials) return false;
    // Runs from the end down so that each name is read before it is overwritten: inserting X at 2
    // into A, B, C gives A, X, B, C. The name at position 500 drops out.
    for (int i = kMaxLayerMaterials - 1; i >= Index; --i) layerMaterials_[i] = layerMaterials_[i - 1];
    layerMaterials_[Index - 1] = FirstCharacters(Name, kLayerMaterialLength);
    return true;
}

void TKGeometry::DeleteLayerMaterial(int Index)
{
    if (Index >= 1 && Index < kMaxLayerMaterials) {
        // Runs upwards for the same reason as the insertion runs down: deleting position 2 of A,
        // B, C moves C into its place.
        for (int i = Index - 1; i + 1 < kMaxLayerMaterials; ++i) layerMaterials_[i] = layerMaterials_[i + 1];
    } else if (Index == kMaxLayerMaterials) {
        layerMaterials_[kMaxLayerMaterials - 1].clear();
    }
}

// Empties the lists and the names but leaves the limits, the phreatic line, the world rectangle,
// the marks and the profile as they were.
void TKGeometry::Clear()
{
    // Must come before boundaryCount_ is reset, since the count bounds the loop.
    for (int i = 0; i < boundaryCount_ && i < kMaxLayerMaterials; ++i) layerMaterials_[i].clear();
    // Lines go before curves, curves before points, and the lists before the blocks, so nothing
    // left refers to an item already released.
    boundaries_.clear();
    boundaryCount_ = -1;
    plLines_.clear();
    curves_.clear();
    points_.clear();
    curveBlocks_.clear();
    pointBlocks_.clear();
    pointIndexValid_ = curveIndexValid_ = true;
}

double TKGeometry::GetRightLimit()
{
    rightLimit_ = ComputedRightLimit();
    return rightLimit_;
}

// Without boundaries the stored limit stands. Otherwise the rightmost end of the boundaries and
// PL-lines counts: ends at 80 and 100 give 100. When no line yields an end, the result is 100.
double TKGeometry::ComputedRightLimit() const
{
    if (boundaryCount_ <= 0) return rightLimit_;
    double x = -GeometryUndefined;
    for (const auto& b : boundaries_)
        if (b->CurveCount() > 0) x = std::max(x, b->RightX());
    for (const auto& l : plLines_)
        if (l->CurveCount() > 0) x = std::max(x, l->RightX());
    return x > -GeometryUndefined ? x : 100.0;
}

double TKGeometry::GetLeftLimit()
{
    leftLimit_ = ComputedLeftLimit();
    return leftLimit_;
}

double TKGeometry::ComputedLeftLimit() const
{
    if (boundaryCount_ <= 0) return leftLimit_;
    double x = GeometryUndefined;
    for (const auto& b : boundaries_)
        if (b->CurveCount() > 0) x = std::min(x, b->LeftX());
    for (const auto& l : plLines_)
        if (l->CurveCount() > 0) x = std::min(x, l->LeftX());
    return x < GeometryUndefined ? x : 0.0;
}

// Moves the right ends of the lines to X, or does nothing when X would not lie to the right of the
// left limit and of the start of each line's last curve. With the left limit at 0 and a last curve
// starting at 60, X must lie beyond 60 by about GeometryAccuracy.
void TKGeometry::SetRightLimit(double X)
{
    double lowest = leftLimit_;
    auto consider = [&lowest](const TKGeometryBoundary& line) {
        const TKGeometryCurve* last = line.LastCurve();
        if (last && last->FirstPoint()) lowest = std::max(lowest, last->FirstPoint()->X());
    };
    for (const auto& b : boundaries_) consider(*b);
    for (const auto& l : plLines_) consider(*l);
    lowest += GeometryAccuracy;
    if (lowest - 0.0001 >= X) return;
    // Kept because ReplaceX needs the old limit to tell which points of the free curves to move.
    const double old = rightLimit_;
    for (const auto& b : boundaries_) b->SetLastX(X);
    for (const auto& l : plLines_) l->SetLastX(X);
    for (const auto& c : curves_)
        if (IsCurveFree(c.get())) c->ReplaceX(old, X);
    rightLimit_ = X;
}

// The mirror of SetRightLimit: X must stay left of the right limit and of the end of each line's
// first curve.
void TKGeometry::SetLeftLimit(double X)
{
    double highest = rightLimit_;
    auto consider = [&highest](const TKGeometryBoundary& line) {
        const TKGeometryCurve* first = line.FirstCurve();
        if (first && first->Count() == 2 && first->LastPoint()) highest = std::min(highest, first->LastPoint()->X());
    };
    for (const auto& b : boundaries_) consider(*b);
    for (const auto& l : plLines_) consider(*l);
    highest -= GeometryAccuracy;
    if (!(X < highest + 0.0001)) return;
    const double old = leftLimit_;
    for (const auto& b : boundaries_) b->SetFirstX(X);
    for (const auto& l : plLines_) l->SetFirstX(X);
    for (const auto& c : curves_)
        if (IsCurveFree(c.get())) c->ReplaceX(old, X);
    leftLimit_ = X;
}

void TKGeometry::FitLimitsToPoints()
{
    if (boundaryCount_ <= 0 && PointCount() > 0) {
        // The right limit goes first, because each setter checks against the other stored limit.
        // With limits 0 and 100, no lines, and points from 150 to 250, setting the left limit
        // first would be refused, as 150 lies beyond 100.
        SetRightLimit(MaxPointX());
        SetLeftLimit(MinPointX());
    }
}

// Compares position by position, so the same points in another order count as different.
bool TKGeometry::HasSamePoints(const TKGeometry* Other) const
{
    if (!Other || Other->PointCount() != PointCount()) return false;
    for (int i = 0; i < PointCount(); ++i)
        if (!points_[i]->IsSameAs(Other->points_[i].get())) return false;
    return true;
}

bool TKGeometry::HasSameCurves(const TKGeometry* Other) const
{
    if (!Other || Other->CurveCount() != CurveCount()) return false;
    for (int i = 0; i < CurveCount(); ++i)
        if (!curves_[i]->IsSameCurve(Other->curves_[i].get())) return false;
    return true;
}

bool TKGeometry::HasSameBoundaries(const TKGeometry* Other) const
{
    if (!Other || Other->boundaryCount_ != boundaryCount_) return false;
    // Relies on equal counts meaning equally long lists.
    for (std::size_t i = 0; i < boundaries_.size(); ++i)
        if (!boundaries_[i]->IsSameBoundary(Other->boundaries_[i].get())) return false;
    return true;
}

bool TKGeometry::HasSamePlLines(const TKGeometry* Other) const
{
    if (!Other || Other->PlLineCount() != PlLineCount()) return false;
    for (int i = 0; i < PlLineCount(); ++i)
        if (!plLines_[i]->IsSameBoundary(Other->plLines_[i].get())) return false;
    return true;
}

bool TKGeometry::HasSameLayerMaterials(const TKGeometry* Other) const
{
    if (!Other || Other->boundaryCount_ != boundaryCount_) return false;
    // Only names of existing layers are compared; what the list holds beyond them does not matter.
    for (int i = 1; i <= boundaryCount_ - 1; ++i)
        if (layerMaterials_[i - 1] != Other->layerMaterials_[i - 1]) return false;
    return true;
}

// Sets this geometry's stored limits against the other's recomputed ones. The getters store what
// they compute, which is why Other cannot be const.
bool TKGeometry::HasSameLimits(TKGeometry* Other) const
{
    if (!Other) return false;
    constexpr double tolerance = GeometryAccuracy - 0.00001;
    return std::fabs(leftLimit_ - Other->GetLeftLimit()) < tolerance &&
           std::fabs(rightLimit_ - Other->GetRightLimit()) < tolerance;
}

bool TKGeometry::IsSameGeometry(TKGeometry* Other) const
{
    // A null Other already fails in HasSamePoints. The limits come last, so Other's are recomputed
    // only when all else is equal.
    return HasSamePoints(Other) && HasSameCurves(Other) && HasSameBoundaries(Other) && HasSamePlLines(Other) &&
           HasSameLayerMaterials(Other) && HasSameLimits(Other);
}

const std::string& TKGeometry::SectionMarker(int Number) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    if (Number < 1 || Number > kMarkerCount) return empty;
    return markers_[Number - 1];
}

void CreatePlanarGeometry()
{
    // Replacing an existing instance would leave references from PlanarGeometry dangling.
    if (Instance()) throw EPlanarGeometryError("The planar geometry exists already");
    Instance() = new TKGeometry();
}

void FreePlanarGeometry() noexcept
{
    delete Instance();
    // Reset so that PlanarGeometryCreated answers false and a new instance can be created; freeing
    // twice does no harm.
    Instance() = nullptr;
}

bool PlanarGeometryCreated()
{
    return Instance() != nullptr;
}

TKGeometry& PlanarGeometry()
{
    if (!Instance()) throw EPlanarGeometryError("The planar geometry has not been created");
    return *Instance();
}
