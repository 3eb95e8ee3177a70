// A chain of curves from the left limit of the geometry to its right limit: a layer boundary
// (with the piezometric line numbers and probabilistic settings of the layer above it) or, with
// the same class, a piezometric level line. The curves belong to the geometry; a boundary only
// refers to them, in chain order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MKGeometryCurve.h"

class TKGeometryBoundary : public TKGeometryItem {
public:
    static constexpr int kMaxCurves = 1000;

    // An empty boundary with the layer defaults of the geometry parameter definitions.
    TKGeometryBoundary();
    // The curve references, the PL-line numbers, the probabilistic settings and the selection.
    static std::unique_ptr<TKGeometryBoundary> CreateCopy(const TKGeometryBoundary* Source);

    int CurveCount() const { return static_cast<int>(curves_.size()); }
    // Index 1..1000 (null beyond the count); EPlanarGeometryRangeError otherwise.
    TKGeometryCurve* Curves(int Index) const;
    void SetCurve(int Index, TKGeometryCurve* Curve);
    // Position of that curve object, 0 when absent.
    int IndexOfCurve(const TKGeometryCurve* Curve) const;

    // Distinct points of a proper chain: the curves' point counts less the curve count, plus 1.
    int PointCount() const;
    int PointCountIfValid() const;
    // X of the first point of the first curve (undefined without curves).
    double LeftX() const;
    // X of the last point of the last curve (minus undefined without curves).
    double RightX() const;
    // Only for a valid chain: the first or last point's X.
    void SetFirstX(double X);
    void SetLastX(double X);
    // The X up to which Point may move along the chain (see the container's moving range).
    double GetNextPointX(const TKGeometryPoint* Point, double NotFound, double AtFirst) const;
    double GetPreviousPointX(const TKGeometryPoint* Point, double NotFound, double AtLast) const;

    // The chain check behind CheckBoundary.
    bool CheckCurves(std::vector<std::string>* Messages) const;
    // The height of the chain at X; Highest picks the upper value at vertical parts. Minus
    // undefined outside the chain.
    double YAtXExtreme(bool Highest, double X) const;
    bool IsNotAbove(const TKGeometryBoundary& Other, double Tolerance) const;
    bool IsNotAbove(const TKGeometryBoundary& Other) const { return IsNotAbove(Other, 0.0); }
    bool SortCurves();

    virtual bool AddCurve(TKGeometryCurve* Curve);
    virtual bool InsertCurve(int Index, TKGeometryCurve* Curve);
    virtual void RemoveCurve(const TKGeometryCurve* Curve);
    virtual void DeleteCurve(int Index);
    virtual void Clear();
    virtual bool HasSameCurves(const TKGeometryBoundary* Other) const;
    virtual bool ContainsCurveLike(const TKGeometryCurve* Curve) const;
    virtual bool IsSameBoundary(const TKGeometryBoundary* Other) const;
    virtual bool IsNotBelow(const TKGeometryBoundary& Other) const;
    virtual bool CoincidesWith(const TKGeometryBoundary& Other) const;
    virtual int IndexOfCurveAtPoint(const TKGeometryPoint* Point, bool AtStart) const;
    // A point inside the first region between this boundary and Other (for labels); null when
    // there is nothing to place it by. Owned by the caller.
    virtual std::unique_ptr<TKGeometryPoint> CreatePointBetween(const TKGeometryBoundary& Other) const;
    // The mean of all points of all curves; null without points.
    virtual std::unique_ptr<TKGeometryPoint> CreateCentroid() const;
    virtual double Length() const;
    virtual TKGeometryCurve* FirstCurve() const;
    virtual TKGeometryCurve* LastCurve() const;
    virtual TKGeometryPoint* FirstPoint() const;
    virtual TKGeometryPoint* LastPoint() const;
    virtual TKGeometryPoint* PointAfter(const TKGeometryPoint* Point) const;
    virtual TKGeometryPoint* PointBefore(const TKGeometryPoint* Point) const;
    virtual TKGeometryPoint* HighestPoint() const;
    virtual TKGeometryPoint* LowestPoint() const;
    virtual int StartCurveIndex() const;
    virtual int IndexOfCurveAfter(int Index) const;
    virtual double HighestYAtX(double X) const { return YAtXExtreme(true, X); }
    virtual double LowestYAtX(double X) const { return YAtXExtreme(false, X); }
    virtual bool HasVerticalCurveAt(double X) const;
    virtual bool ChainCurves();
    virtual bool IsValid() const;
    virtual bool MakeValid();
    virtual void ReverseCurveOrder();
    // Chain, limits and (for a layer boundary above 0) the PL-line numbers; BoundaryNumber -1 or
    // less marks a PL-line, numbered PLLineNumber in the messages.
    virtual bool CheckBoundary(std::vector<std::string>* Messages, int BoundaryNumber, double LeftLimitX,
                               double RightLimitX, int PLLineNumber, int PLLineCount) const;
    virtual int NumberIfHasCurve(const TKGeometryCurve* Curve, int Number) const;
    virtual int NumberIfHasPoint(const TKGeometryPoint* Point, int Number) const;
    // The end points move by Offset's Y only, every inner joint by X and Y.
    virtual void MoveBy(const TKGeometryPoint& Offset);
    virtual void MoveBackBy(TKGeometryPoint& Offset);
    virtual double XAtY(bool First, double Y) const;

    // The points of the chain: the first point of curve 1, then each curve's second point.
    std::vector<TKGeometryPoint*> ChainPoints() const;

    bool UseProbDefaults = true;
    double StandardDeviation = 0.0;
    std::uint8_t Distribution = 0;
    bool Selected = false;
    std::int32_t PLLineTop = 0;
    std::int32_t PLLineBottom = 0;
    bool Marked = false;

private:
    // The first point and the second points of curves 1 .. PointCountIfValid - 1.
    std::vector<const TKGeometryPoint*> ComparisonPoints() const;
    std::vector<TKGeometryCurve*> curves_;
};
