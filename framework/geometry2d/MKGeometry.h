// The planar geometry of a soil cross-section: numbered points, straight curves between two
// points, boundaries (chains of curves from the left limit to the right limit, numbered from the
// bottom up), piezometric level lines (PL-lines, chains of the same class), the layers between
// consecutive boundaries with their material names, the limits, the phreatic line and a world
// rectangle. The geometry owns every item; curves refer to its points and lines to its curves.
//
//   TKGeometry g;
//   TKGeometryCurve c;  c.AddPoint(&p1); c.AddPoint(&p2);
//   g.AddCurve(&c);                       // stores a copy, re-pointed at points already there
//   g.WriteToFile("section.geo", "Company");
//   TKGeometry h;  auto F = OpenTextFile("section.geo", file_kinds::Text);  h.ReadBlock(F);
//
// Positions: points, curves and PL-lines count from 1, boundaries from 0 (boundary 0 at the
// bottom). Capacities are fixed; a full list refuses with false, never by growing or crashing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MKException.h"
#include "MKGeometryBoundary.h"

class TKGeometry1D;
class TKTextReader;
class TKTextWriter;

// The failures of the planar geometry (copy, file); a type of its own, apart from the
// one-dimensional profile's EGeometryError.
PYLORA_EXCEPTION(EPlanarGeometryError, Exception);

class TKGeometry {
public:
    static constexpr int kMaxPoints = 15000;
    static constexpr int kMaxCurves = 15000;
    static constexpr int kMaxBoundaries = 500;
    static constexpr int kMaxPlLines = 500;
    static constexpr int kMaxLayerMaterials = 500;
    static constexpr int kLayerMaterialLength = 25;
    static constexpr int kMarkerCount = 30;

    TKGeometry();
    // A deep copy keeping every position; EPlanarGeometryError when Source is inconsistent.
    explicit TKGeometry(const TKGeometry* Source);
    static std::unique_ptr<TKGeometry> CreateCopy(const TKGeometry* Source);
    virtual ~TKGeometry();
    TKGeometry(const TKGeometry&) = delete;
    TKGeometry& operator=(const TKGeometry&) = delete;

    // ---- Counts and indexed access (null outside the capacities) --------------------------------
    int PointCount() const { return static_cast<int>(points_.size()); }
    int CurveCount() const { return static_cast<int>(curves_.size()); }
    // -1 while no boundary was ever added (and after Clear).
    int BoundaryCount() const { return boundaryCount_; }
    int PlLineCount() const { return static_cast<int>(plLines_.size()); }
    TKGeometryPoint* Points(int Index) const;
    TKGeometryCurve* Curves(int Index) const;
    TKGeometryBoundary* Boundaries(int Index) const;
    TKGeometryBoundary* PlLines(int Index) const;
    int LayerCount() const { return boundaryCount_ > 0 ? boundaryCount_ - 1 : 0; }

    // ---- Layers, limits, equality ---------------------------------------------------------------
    std::string GetLayerMaterial(int Index) const;
    void SetLayerMaterial(int Index, const std::string& Name);
    virtual bool InsertLayerMaterial(int Index, const std::string& Name);
    virtual void DeleteLayerMaterial(int Index);
    virtual void Clear();
    // With boundaries: recomputed from the lines' ends and stored.
    double GetRightLimit();
    double GetLeftLimit();
    // The value the getters would return, without storing it.
    double ComputedRightLimit() const;
    double ComputedLeftLimit() const;
    double StoredRightLimit() const { return rightLimit_; }
    double StoredLeftLimit() const { return leftLimit_; }
    void SetRightLimit(double X);
    void SetLeftLimit(double X);
    void FitLimitsToPoints();
    virtual bool HasSamePoints(const TKGeometry* Other) const;
    virtual bool HasSameCurves(const TKGeometry* Other) const;
    virtual bool HasSameBoundaries(const TKGeometry* Other) const;
    virtual bool HasSamePlLines(const TKGeometry* Other) const;
    virtual bool HasSameLayerMaterials(const TKGeometry* Other) const;
    virtual bool HasSameLimits(TKGeometry* Other) const;
    virtual bool IsSameGeometry(TKGeometry* Other) const;

    // ---- Selection ------------------------------------------------------------------------------
    virtual void SelectAllPoints();
    virtual void DeselectAllPoints();
    virtual void SelectAllCurves();
    virtual void DeselectAllCurves();
    virtual void SelectAllPlLines();
    virtual void DeselectAllPlLines();
    virtual void SelectAllBoundaries();
    virtual void DeselectAllBoundaries();
    virtual void UnmarkAllBoundaries();
    virtual void SelectAll();
    virtual void DeselectAll();
    virtual TKGeometryPoint* FirstSelectedPoint() const;
    virtual TKGeometryCurve* FirstSelectedCurve() const;
    virtual TKGeometryBoundary* FirstSelectedBoundary() const;
    virtual TKGeometryBoundary* FirstSelectedPlLine() const;
    virtual TKGeometryBoundary* FirstMarkedBoundary() const;

    // ---- Adding, inserting, removing, deleting (the caller keeps its object) --------------------
    virtual bool AddPoint(const TKGeometryPoint* Point);
    virtual bool AddPointXYZ(double X, double Y, double Z);
    virtual bool AddCurve(const TKGeometryCurve* Curve);
    virtual bool AddBoundary(const TKGeometryBoundary* Boundary);
    virtual bool AddPlLine(const TKGeometryBoundary* PlLine);
    // A point, a curve or a boundary (never a PL-line); anything else: true, nothing stored.
    virtual bool AddItem(const TKGeometryItem* Item);
    virtual bool InsertPoint(int Index, const TKGeometryPoint* Point);
    virtual bool InsertCurve(int Index, const TKGeometryCurve* Curve);
    virtual bool InsertBoundary(int Index, const TKGeometryBoundary* Boundary);
    virtual bool InsertPlLine(int Index, const TKGeometryBoundary* PlLine);
    virtual void RemovePoint(const TKGeometryPoint* Point);
    virtual void RemoveCurve(const TKGeometryCurve* Curve);
    virtual void RemoveBoundary(const TKGeometryBoundary* Boundary);
    virtual void RemovePlLine(const TKGeometryBoundary* PlLine);
    virtual void DeletePoint(int Index);
    virtual void DeleteCurve(int Index);
    virtual void DeleteBoundary(int Index);
    virtual void DeletePlLine(int Index);
    virtual void DeletePointsOffLines();
    virtual void DeletePointsWithoutCurves();
    virtual void DeleteAllCurves();
    virtual void DeleteFreeCurves();
    virtual void DeleteAllBoundaries();
    virtual void DeleteAllPlLines();
    virtual void ClearAll() { Clear(); }
    virtual void DeleteItemIfSelected(const TKGeometryItem* Item);
    virtual void DeleteSelected();

    // ---- Lookups and membership -----------------------------------------------------------------
    virtual int IndexOfPoint(const TKGeometryPoint* Point) const;
    virtual int IndexOfPointNumber(int Number) const;
    virtual int IndexOfCurve(const TKGeometryCurve* Curve) const;
    virtual int IndexOfBoundary(const TKGeometryBoundary* Boundary) const;
    virtual int IndexOfPlLine(const TKGeometryBoundary* PlLine) const;
    virtual int FindSamePoint(const TKGeometryPoint* Point) const;
    virtual bool IsPointOfLine(const TKGeometryPoint* Point, const TKGeometryBoundary* Line) const;
    virtual bool IsPointOfAnyCurve(const TKGeometryPoint* Point) const;
    virtual bool IsPointOfAnyBoundary(const TKGeometryPoint* Point) const;
    virtual int IndexOfBoundaryWithPoint(const TKGeometryPoint* Point, bool FromTop) const;
    virtual int IndexOfPlLineWithPoint(const TKGeometryPoint* Point, bool FromTop) const;
    virtual bool IsPointOfAnyPlLine(const TKGeometryPoint* Point) const;
    virtual int FindSameCurve(const TKGeometryCurve* Curve) const;
    virtual bool IsCurveOfBoundary(const TKGeometryCurve* Curve, const TKGeometryBoundary* Boundary) const;
    virtual bool IsCurveOfPlLine(const TKGeometryCurve* Curve, const TKGeometryBoundary* PlLine) const;
    virtual bool IsCurveOfAnyBoundary(const TKGeometryCurve* Curve) const;
    virtual bool IsCurveOfAnyPlLine(const TKGeometryCurve* Curve) const;
    virtual bool IsUniqueBoundary(const TKGeometryBoundary* Boundary) const;
    virtual bool IsUniquePlLine(const TKGeometryBoundary* PlLine) const;
    virtual bool IsPointOffLines(const TKGeometryPoint* Point) const;
    virtual bool IsPointUnused(const TKGeometryPoint* Point) const;
    virtual bool IsCurveFree(const TKGeometryCurve* Curve) const;
    virtual void SortBoundaries();
    virtual int SortedBoundaryIndex(int Index);

    // ---- Queries --------------------------------------------------------------------------------
    virtual TKGeometryPoint* NearestPoint(const TKGeometryPoint& Point) const;
    virtual TKGeometryCurve* NearestCurve(const TKGeometryPoint& Point) const;
    virtual TKGeometryCurve* NearestLineCurve(const TKGeometryPoint& Point) const;
    virtual TKGeometryCurve* NearestFreeCurve(const TKGeometryPoint& Point) const;
    virtual TKGeometryCurve* NearestBoundaryCurve(const TKGeometryPoint& Point) const;
    virtual TKGeometryBoundary* NearestLayerBoundary(const TKGeometryPoint& Point) const;
    virtual TKGeometryBoundary* NearestPlLine(const TKGeometryPoint& Point) const;
    virtual TKGeometryBoundary* NearestBoundaryByCurves(const TKGeometryPoint& Point, double& Distance) const;
    virtual TKGeometryBoundary* NearestPlLineByCurves(const TKGeometryPoint& Point, double& Distance) const;
    virtual TKGeometryBoundary* NearestLayer(const TKGeometryPoint& Point, double& Distance, double HalfWidth) const;
    virtual double MaxPointX() const;
    virtual double MaxPointY() const;
    virtual double MinPointX() const;
    virtual double MinPointY() const;
    virtual double NextPointX(int Index) const;
    virtual double PreviousPointX(int Index) const;
    virtual TKGeometryPoint* TopRightPoint() const;
    virtual TKGeometryPoint* BottomLeftPoint() const;
    // The layer at (X, Y); 0 when none.
    virtual int LayerAt(double X, double Y) const;
    virtual bool ContainsPoint(double X, double Y) const;
    virtual bool TouchesCurveAtOneEnd(const TKGeometryCurve& Curve) const;
    virtual bool CrossesAnyCurve(const TKGeometryCurve& Curve) const;

    // ---- Validation -----------------------------------------------------------------------------
    virtual bool IsComplete();
    // Validates; with WriteErrorFile and a failed validation writes the error file FileName.
    virtual bool CheckGeometry(bool WriteErrorFile, const std::string& FileName);
    // One message line per problem; ReportAll adds the phreatic-line and PL-line 99 checks.
    virtual bool Validate(bool ReportAll, std::vector<std::string>& Messages);

    // ---- File -----------------------------------------------------------------------------------
    // The ".geo" file form (the extension replaced by ".geo" unless it is one already, in any
    // case); false when writing failed after the file was opened (the old file then stays).
    virtual bool WriteToFile(const std::string& FileName, const std::string& Company);
    virtual void WriteBlock(TKTextWriter& F);
    // Reads the file or block form into this (new or cleared) geometry; EPlanarGeometryError on failure.
    // Curves, boundaries and PL-lines beyond the capacities are left out without failing the read;
    // each section that left some out adds one line to ReadMessages, naming the file (the reader's
    // name) and what was left out. The caller shows them with the geometry it got.
    virtual void ReadBlock(TKTextReader& F);
    // The messages of the last ReadBlock (emptied when it starts).
    std::vector<std::string> ReadMessages;
    // The name WriteToFile writes to.
    static std::string GeoFileName(const std::string& FileName);
    const std::string& SectionMarker(int Number) const;

    // ---- Data -----------------------------------------------------------------------------------
    // Two states kept for editors: ReadState is 1 after creation and after each read; both are
    // copied with the geometry and otherwise left alone.
    std::int32_t ReadState = 1;
    std::int32_t EditMode = 0;
    // The number of the PL-line acting as phreatic line; 0 for none.
    std::int32_t PhreaticLine = 0;
    // Two marks for editors, copied with the geometry and cleared by DeselectAll.
    bool Modified = false;
    bool NeedsRedraw = false;
    // The world rectangle: stored, copied and written, not used in any computation.
    double WorldX1 = 0.0, WorldY1 = 0.0, WorldX2 = 0.0, WorldY2 = 0.0;
    // The optional one-dimensional profile: owned, null unless a copy brought one.
    std::unique_ptr<TKGeometry1D> Profile;

private:
    bool AdoptCurvePoints(TKGeometryCurve& Curve);
    bool AdoptLineCurves(TKGeometryBoundary& Line);
    void SeparatePlLine(TKGeometryBoundary& PlLine);
    void SetPlLinesOfNewBoundary(int Index);
    void SetLinePointKinds(const TKGeometryBoundary& Line, std::uint8_t Kind);
    void ResetPointKinds(const std::vector<TKGeometryPoint*>& Points);
    void RemoveCurvePoints(TKGeometryCurve& Curve);
    void SwapBoundaries(int I, int J);
    int CountForeignPoints(const TKGeometryCurve& Curve) const;
    void CopyFrom(const TKGeometry& Source);

    // File sections (MKGeometryFile.cpp).
    int ReadSectionId(TKTextReader& F);
    void InitRequiredSections();
    void RemoveRequiredSection(const std::string& Marker);
    [[noreturn]] void RaiseSectionError(int MarkerNumber) const;
    void ReadSection(TKTextReader& F, int Number);
    void WriteSection(TKTextWriter& F, int Number);

    void WriteErrorFile(const std::string& FileName, const std::vector<std::string>& Messages) const;

    // The positions the items hold are kept in step with appends and renumbered on the next
    // lookup after any other change.
    void PointsChanged() { pointIndexValid_ = false; }
    void CurvesChanged() { curveIndexValid_ = false; }

    // The points and curves of a file's sections are made in one block per section (one
    // allocation for thousands of items); the lists hold them without deleting them one by one,
    // and a block goes with Clear or the geometry (after the lists, which are declared after
    // it). Every other item is a heap object of its own that its list deletes.
    template <class T>
    struct TKItemRelease {
        bool InBlock = false;
        TKItemRelease() = default;
        explicit TKItemRelease(bool Block) noexcept : InBlock(Block) {}
        TKItemRelease(std::default_delete<T>) noexcept {}
        void operator()(T* Item) const noexcept
        {
            if (!InBlock) delete Item;
        }
    };
    template <class T>
    using TKItemOwner = std::unique_ptr<T, TKItemRelease<T>>;

    std::array<std::string, kMarkerCount> markers_;
    std::vector<std::string> requiredSections_;
    std::vector<std::unique_ptr<TKGeometryPoint[]>> pointBlocks_;
    std::vector<std::unique_ptr<TKGeometryCurve[]>> curveBlocks_;
    std::vector<TKItemOwner<TKGeometryPoint>> points_;
    std::vector<TKItemOwner<TKGeometryCurve>> curves_;
    std::vector<std::unique_ptr<TKGeometryBoundary>> boundaries_;
    int boundaryCount_ = -1;
    std::vector<std::unique_ptr<TKGeometryBoundary>> plLines_;
    std::vector<std::string> layerMaterials_; // 500 texts, index 0 is material 1
    double rightLimit_ = 100.0;
    double leftLimit_ = 0.0;

    // While valid, every point and curve of the geometry holds its own position.
    mutable bool pointIndexValid_ = true;
    mutable bool curveIndexValid_ = true;
};

// The process-wide planar geometry: created once at start-up, after the product's program
// settings and before its report settings, and freed at shutdown.
void CreatePlanarGeometry();
void FreePlanarGeometry() noexcept;
bool PlanarGeometryCreated();
// EPlanarGeometryError when it does not exist.
TKGeometry& PlanarGeometry();
