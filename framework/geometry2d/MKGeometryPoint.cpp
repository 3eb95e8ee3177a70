/*
 * Keeps co-ordinates on a grid of GeometryAccuracy and answers whether two points coincide. The
 * setters and the constructors taking values or a source point go through RoundCoordinate, so the
 * distance tests compare grid values. IsSameAs builds on IsNear, which builds on DistanceTo. The
 * key list keeps keys and values in two parallel vectors, with a hash index giving the place of
 * each key.
 */
#include "MKGeometryPoint.h"

#include <cmath>
#include <numbers>

TKGeometryItem::~TKGeometryItem() = default;

double TKGeometryPoint::RoundCoordinate(double Value)
{
    // Rounded to a whole number of accuracy steps, halves to even, as nearbyint does in the
    // default rounding mode: adding and taking away 2^52 leaves no fraction bits. Values of
    // 2^52 steps and more are whole already; non-finite values pass; the sign of a zero stays.
    const double steps = Value / GeometryAccuracy;
    // Written as a negated "less than" so that NaN leaves here too.
    if (!(std::fabs(steps) < 0x1p52)) return steps * GeometryAccuracy;
    const double big = std::copysign(0x1p52, steps);
    // 1.2346 is 1234.6 steps and becomes 1235, so 1.235. For -0.3 steps the sum ends at plus zero,
    // and the outer copysign brings the minus back.
    return std::copysign((steps + big) - big, steps) * GeometryAccuracy;
}

TKGeometryPoint::TKGeometryPoint(double X, double Y, double Z)
{
    SetX(X);
    SetY(Y);
    SetZ(Z);
}

TKGeometryPoint::TKGeometryPoint(const TKGeometryPoint& Source)
    : TKGeometryItem(), Selected(Source.Selected), PointKind(Source.PointKind), Reference(Source.Reference)
{
    SetX(Source.x_);
    SetY(Source.y_);
    SetZ(Source.z_);
}

std::unique_ptr<TKGeometryPoint> TKGeometryPoint::CreateCopy(const TKGeometryPoint* Source)
{
    if (!Source) return std::make_unique<TKGeometryPoint>();
    return std::make_unique<TKGeometryPoint>(*Source);
}

void TKGeometryPoint::SetX(double Value)
{
    x_ = RoundCoordinate(Value);
}

void TKGeometryPoint::SetY(double Value)
{
    y_ = RoundCoordinate(Value);
}

void TKGeometryPoint::SetZ(double Value)
{
    z_ = RoundCoordinate(Value);
}

bool TKGeometryPoint::IsSameAs(const TKGeometryPoint* Other) const
{
    // This also returns for null, so Other can be used below.
    if (!IsNear(Other)) return false;
    if (PointKind == pkPlLine || Other->PointKind == pkPlLine) return PointKind == Other->PointKind;
    return true;
}

bool TKGeometryPoint::IsNear(const TKGeometryPoint* Other) const
{
    return Other && WithinAccuracy(DistanceTo(*Other));
}

double TKGeometryPoint::DistanceTo(const TKGeometryPoint& Other) const
{
    const double dx = x_ - Other.x_;
    const double dy = y_ - Other.y_;
    const double dz = z_ - Other.z_;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void TKKeyValueList::SetValue(const void* Key, void* Value)
{
    const auto found = index_.find(Key);
    if (found != index_.end()) {
        const std::size_t i = found->second;
        if (Value) {
            values_[i] = Value;
            return;
        }
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
        index_.erase(found);
        // Entries behind the removed one moved down a place, so their index entries must follow.
        for (std::size_t j = i; j < keys_.size(); ++j) index_[keys_[j]] = j;
        return;
    }
    if (Value) {
        index_[Key] = keys_.size();
        keys_.push_back(Key);
        values_.push_back(Value);
    }
}

void* TKKeyValueList::GetValue(const void* Key) const
{
    const auto found = index_.find(Key);
    return found == index_.end() ? nullptr : values_[found->second];
}

double SafeArcCos(double X)
{
    // Near 1 and -1 the root below approaches zero, and beyond them it has no real value.
    if (X > 0.999999) return 0.0;
    if (X < -0.999999) return std::numbers::pi;
    return std::numbers::pi / 2.0 - std::atan(X / std::sqrt(1.0 - X * X));
}
