// The point of the planar geometry and the small helpers the geometry's classes share: the
// accuracy of every coincidence and range test, the undefined marker, the identity map used
// when a geometry is copied, and a clamped arc cosine.
//
//   TKGeometryPoint p(1.23449, 5.0, 0.0);   // stored rounded to 0.001: 1.234, 5.000, 0.000
//   p.IsNear(&q);                           // distance below GeometryAccuracy
//   p.IsSameAs(&q);                         // near, and a PL-line point only equals a PL-line point
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "MKException.h"

// The tolerance of every coincidence and range test of the planar geometry (model units).
inline constexpr double GeometryAccuracy = 0.001;
// Co-ordinates lie on a grid of GeometryAccuracy, but a difference of two of them carries the
// noise of binary fractions (5.001 - 5.000 is 0.00099999999999989). Comparisons of such a
// difference with the accuracy allow for that noise, so that one grid step is never "within the
// accuracy" by accident.
inline constexpr double GeometryNoise = 1e-9;
inline bool WithinAccuracy(double Distance)
{
    return Distance < GeometryAccuracy - GeometryNoise;
}
// An undefined height or abscissa; its negative an undefined value below.
inline constexpr double GeometryUndefined = 99999999.999;

// A point, curve or line position outside its range.
PYLORA_EXCEPTION(EPlanarGeometryRangeError, Exception);

// The common base of the geometry's items, so that a container can take "an item" and find out
// what it is (a point, a curve or a line).
class TKGeometryItem {
public:
    virtual ~TKGeometryItem();
};

// Point kinds: free, on a boundary, on a PL-line.
enum : std::uint8_t { pkFree = 0, pkBoundary = 1, pkPlLine = 2 };

class TKGeometryPoint : public TKGeometryItem {
public:
    TKGeometryPoint() = default;
    // The three co-ordinates through the rounding setters.
    TKGeometryPoint(double X, double Y, double Z);
    // A copy: co-ordinates rounded again, Selected, PointKind and Reference taken over.
    TKGeometryPoint(const TKGeometryPoint& Source);
    TKGeometryPoint& operator=(const TKGeometryPoint&) = delete;
    // A copy of Source, or a zero point for null.
    static std::unique_ptr<TKGeometryPoint> CreateCopy(const TKGeometryPoint* Source);

    double X() const { return x_; }
    double Y() const { return y_; }
    double Z() const { return z_; }
    // Each stores the value rounded to three decimals (halves to even).
    void SetX(double Value);
    void SetY(double Value);
    void SetZ(double Value);

    // Near, and when either is a PL-line point, both of the same kind.
    virtual bool IsSameAs(const TKGeometryPoint* Other) const;
    // Distance below the accuracy; false for null.
    virtual bool IsNear(const TKGeometryPoint* Other) const;
    // Euclidean distance over X, Y and Z.
    virtual double DistanceTo(const TKGeometryPoint& Other) const;

    bool Selected = false;
    std::uint8_t PointKind = pkFree;
    // The number the point had in a geometry file when it differed from its position; else 0.
    std::int32_t Reference = 0;

    // Value rounded to the geometry's three decimals.
    static double RoundCoordinate(double Value);

private:
    friend class TKGeometry;
    double x_ = 0.0;
    double y_ = 0.0;
    double z_ = 0.0;
    // The position the owning geometry last gave the point (its lookups check it); not copied.
    mutable int position_ = 0;
};

// An identity map from objects to objects (neither owned): the geometry's copy maps each source
// item to its copy with it.
class TKKeyValueList {
public:
    // Found: a null Value deletes the entry, another replaces its value in place. Not found: a
    // non-null Value is appended, a null Value does nothing.
    void SetValue(const void* Key, void* Value);
    // The value of the first entry with this key; null when none.
    void* GetValue(const void* Key) const;
    int Count() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<const void*> keys_;
    std::vector<void*> values_;
    // Position of each key (keys are unique), so that a copy of a large geometry stays linear.
    std::unordered_map<const void*, std::size_t> index_;
};

// 0 above 0.999999, pi below -0.999999, otherwise the arc cosine.
double SafeArcCos(double X);
