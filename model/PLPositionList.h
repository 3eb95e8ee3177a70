// The owning lists of positions: the pile plans of the bearing-pile and the tension-pile model
// (TPLPositionPilesList) and the foundation plan of the shallow-foundation model
// (TPLPositionSFList). Both write their section as a keyword table (ReadTable / WriteTable) and
// read the fixed-line form of files older than version 1013 (ReadFixedLines).
//
// Table rows: fields joined by single blanks; reals fixed with 2 decimals in 9 characters, the
// "index" (from 1) in 6, references in 5, the name quoted with its escapes:
//        1     12.50     -3.00     -0.50      0.00    800.00    600.00 'P\q 1'
#pragma once

#include <memory>
#include <string>

#include "MKException.h"
#include "MKList.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "PLPosition.h"
#include "PLFoundationModel.h"

class TKTextReader;
class TKTextWriter;
class TKGraphSurface;

// The colour of pile positions enclosed by other piles (blue, $00BBGGRR).
inline constexpr TColor kEnclosedPileColor = 0xFF0000;
class TPLGlobals;

PYLORA_EXCEPTION(EPLPositionBPListException, Exception);

// What both lists share.
class TPLPositionListBase : public TKList {
public:
    ~TPLPositionListBase() override;

    TPLPosition& GetPosition(int Index) const { return ItemAs<TPLPosition>(Index); }
    // -1 a new default position, otherwise a copy of position Index (nothing when none); the new
    // last position gets GetNextIndex() and the project of the list's positions as owner (a copy
    // its source's).
    void AddNew(int Index) override;
    // A copy of position Index inserted before it; it gets GetNextIndex() and its source's owner.
    void InsertCopy(int Index) override;
    // The largest integer among the names (another name, such as "F1", counts as 0) + 1.
    void NameByNextNumber(int Index) override;
    // Every position freed, then a copy of each of Source's (numbers kept, no owner).
    void Assign(const TPLPositionListBase* Source);
    void SetOwner(TPLGlobals* Owner);

    // "POSITIONS" CR messages CR; the count against 1 .. 200 first.
    void Validate(int Kind, std::string& Messages) const;

protected:
    TPLPositionListBase();
    // The fixed-line form: the count, then the positions (Kind 0, 1, 2).
    void ReadFixedLinesOfKind(TKTextReader& F, int Version, TPLGlobals* Owner, int Kind);
    // The table rows, each split into the words before the quoted name and the name, and where
    // each row stands in the file; the scan for the table stops at SectionEnd when given.
    static void ReadTableRows(TKTextReader& F, int Version, std::vector<std::string>& Columns,
                              std::vector<std::string>& Rows, std::vector<std::string>& Places,
                              const std::string& SectionEnd);
    // Raises Error again with where row Row stands (file and line) at its end.
    [[noreturn]] static void NameRowPlace(const EConvertError& Error, const std::vector<std::string>& Places,
                                          int Row);
    static void SplitRow(const std::string& Row, std::vector<std::string>& Words, std::string& Name);
    // All positions read are appended only when every row was read.
    void Replace(std::vector<std::unique_ptr<TPLPosition>>& Read);
};

class TPLPositionPilesList : public TPLPositionListBase {
public:
    TPLPositionPilesList();
    ~TPLPositionPilesList() override;

    double GetLowestPileHeadLevel() const;  // 1e9 for an empty list
    double GetHighestPileHeadLevel() const; // -1e9 for an empty list
    double GetTotalDesignLoadULS() const;
    double GetTotalDesignLoadSLS() const;
    void AddDefaultPosition(const TPLGeometry1DWithCPTList& Profiles);

    void ComputeRowSpacings();
    // 1 E, 2 N, 3 W, 4 S, 5 NE, 6 NW, 7 SW, 8 SE.
    static int DirectionCode(double X, double Y, double NX, double NY);
    static bool IsNotEnclosed(bool E, bool N, bool W, bool S, bool NE, bool NW, bool SW, bool SE);
    void DetermineEdgePiles(double Radius);
    void UpdateEdgePiles();
    void GetPositionNameAt(const TKGraphSurface& Graph, std::string& Name, double X, double Y,
                           double MinHalfX, double MinHalfY) const;
    void DrawPositions(TKGraphSurface& Graph, bool ShowLabel, TColor Colour, TPLModel Model);

    double GetMaxX() const;
    double GetMinX() const;
    double GetMaxY() const;
    double GetMinY() const;

    void ReadFixedLines(TKTextReader& F, int Version, TPLGlobals* Owner, int Kind);
    // Both pile lists; the section's end line after the table is left to the file reader.
    // SectionEnd, when given, is that line: a section without its table, or whose table has
    // no end line, fails there (see TKFileBlock).
    void ReadTable(TKTextReader& F, int Version, TPLGlobals* Owner, const std::string& SectionEnd = std::string());
    // Kind 0 or 1; Kind 2 raises EPLPositionBPListException.
    void WriteTable(TKTextWriter& F, int Kind);
};

class TPLPositionSFList : public TPLPositionListBase {
public:
    TPLPositionSFList();
    ~TPLPositionSFList() override;

    void UpdateReferences();
    bool UsesProfile(const TPLGeometry1DWithCPT* Item) const;
    bool UsesType(const TPLBearingPileType* Type) const;
    bool UsesLoad(const TPLLoad* Load) const;
    void DrawPositions(TKGraphSurface& Graph, bool ShowLabel, TColor Colour);

    double GetMaxX() const;
    double GetMinX() const;
    double GetMaxY() const;
    double GetMinY() const;

    void ReadFixedLines(TKTextReader& F, int Version, TPLGlobals* Owner);
    void ReadTable(TKTextReader& F, int Version, TPLGlobals* Owner, const std::string& SectionEnd = std::string());
    // References are written as places in the owner's lists.
    void WriteTable(TKTextWriter& F, const TPLGlobals* Owner);
};

// The axis-parallel box around the footprint of a shallow-foundation type at (X, Y) turned by
// Angle degrees.
void GetFoundationBounds(const TPLBearingPileType& Type, double& MaxX, double& MinX, double& MaxY,
                         double& MinY, double X, double Y, double Angle);
