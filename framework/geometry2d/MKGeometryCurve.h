// The straight curve of the planar geometry: a segment between two points of the geometry (not
// owned: the geometry owns every point, and a point that ends one curve is normally the very
// object that starts the next), with the segment operations the container and its lines build
// on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKGeometryPoint.h"

class TKGeometryCurve : public TKGeometryItem {
public:
    TKGeometryCurve() = default;
    // Source's count, the same point objects and its selection; an empty curve for null.
    static std::unique_ptr<TKGeometryCurve> CreateCopy(const TKGeometryCurve* Source);

    // Point 1 or 2; EPlanarGeometryRangeError for another index.
    TKGeometryPoint* Points(int Index) const;
    // Stores a reference at 1 or 2 (the count stays); EPlanarGeometryRangeError for another index.
    void SetPoint(int Index, TKGeometryPoint* Point);
    int Count() const { return count_; }

    // (Ylast - Yfirst) / (Xlast - Xfirst); -1.7e308 or +1.7e308 for a vertical curve.
    double Slope() const;
    bool IsVertical() const;
    bool HasPoint(const TKGeometryPoint* Point) const;
    // Every point whose X equals OldX exactly moves to NewX.
    void ReplaceX(double OldX, double NewX);

    // False when the curve holds two points already.
    virtual bool AddPoint(TKGeometryPoint* Point);
    virtual bool InsertPoint(int Index, TKGeometryPoint* Point);
    virtual void RemovePoint(const TKGeometryPoint* Point);
    virtual void DeletePoint(int Index);
    virtual void Clear();
    // Same number of points, coinciding pairwise in either orientation.
    virtual bool IsSameCurve(const TKGeometryCurve* Other) const;
    // The mean of the points; null without points.
    virtual std::unique_ptr<TKGeometryPoint> CreateMidPoint() const;
    // Distance of the midpoint to Point; 1e9 without midpoint.
    virtual double MidPointDistance(const TKGeometryPoint& Point) const;
    virtual double DistanceToPoint(const TKGeometryPoint& Point) const;
    virtual double Length() const;
    // Two points that do not coincide and whose X does not decrease; messages (three lines per
    // problem) go to Messages when it is given.
    virtual bool CheckCurve(std::vector<std::string>* Messages, int LineNumber) const;
    virtual void Reverse();
    virtual void MakeAscending();
    virtual TKGeometryPoint* FirstPoint() const { return points_[0]; }
    virtual TKGeometryPoint* LastPoint() const { return points_[1]; }
    virtual TKGeometryPoint* HigherPoint() const;
    virtual TKGeometryPoint* LowerPoint() const;
    // Y at X within the curve's X range widened by the accuracy; minus undefined outside.
    virtual double YAtX(double X) const;
    virtual bool IsAscending() const;
    // The point where the two segments cross; null when they do not, are parallel, coincide or
    // merely touch at a shared end.
    virtual std::unique_ptr<TKGeometryPoint> CreateIntersection(const TKGeometryCurve& Other) const;
    virtual int IntersectionCount(const TKGeometryCurve& Other) const;
    virtual int TotalIntersectionCount(const TKGeometryCurve& Other) const;
    // Point lies on the curve strictly between its ends.
    virtual bool ContainsPoint(const TKGeometryPoint& Point) const;
    // The two collinear segments share a stretch.
    virtual bool Overlaps(const TKGeometryCurve& Other) const;
    // Both points move by Offset's X and Y.
    virtual void MoveBy(const TKGeometryPoint& Offset);
    // Offset itself is negated, then MoveBy.
    virtual void MoveBackBy(TKGeometryPoint& Offset);

    bool Selected = false;

private:
    friend class TKGeometry;
    // The position the owning geometry last gave the curve (its lookups check it); not copied.
    mutable int position_ = 0;
    bool HasTwoPoints() const { return count_ == 2 && points_[0] && points_[1]; }
    int count_ = 0;
    TKGeometryPoint* points_[2] = {nullptr, nullptr};
};
