// Report formats: the tab stops of a section (table columns, merged header cells, per-cell
// exceptions and grid lines), and the evaluators of printed widths.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKList.h"
#include "MKObject.h"
#include "MKReportErrors.h"

class TKReportSectionList;

// Justification codes.
enum : unsigned char { kJustifyCenter = 0, kJustifyLeft = 1, kJustifyRight = 2 };
// Box line bits.
enum : int { kBoxLeft = 1, kBoxRight = 2, kBoxTop = 4, kBoxBottom = 8, kBoxAll = 15 };
// A column position that means "directly after the previous column".
inline constexpr double kPositionAfterPrevious = -32768.0;

// One table column; lengths in mm from the left margin of the body.
struct TReportColumnInfo {
    double Position = 0.0;
    double Width = 10.0;
    double Margin = 1.0;
    unsigned char HeaderJustify = kJustifyLeft;
    unsigned char BodyJustify = kJustifyLeft;
    unsigned char HeaderShade = 0; // percent grey
    unsigned char BodyShade = 0;
    int BoxLines = 0; // header cells of derived one-row formats only
};

struct TReportCellOverrideInfo {
    int Row = 0;
    int Column = 0;
    unsigned char BoxLines = 15;
    unsigned char Justify = kJustifyLeft;
};

struct TReportMergedCellsInfo {
    int FirstColumn = 0;
    int LastColumn = 0;
    int FirstRow = 0;
    int LastRow = 0;
    unsigned char Justify = kJustifyLeft;
};

struct TReportRowCellInfo {
    int FirstColumn = 0;
    int LastColumn = 0;
    int FirstRow = 0;
    int LastRow = 0;
    TReportColumnInfo Column;
};

class TKReportFormat : public TKObject {
public:
    TKReportFormat() = default;
    std::unique_ptr<TKObject> NewInstance() const override;
    // The base copy, then as Assign(const TKReportFormat&); anything but a format is an error.
    void Assign(const TKObject& source) override;

    void AddColumn(unsigned char headerJustify, unsigned char bodyJustify, double position, double width,
                   double margin, unsigned char headerShade, unsigned char bodyShade);
    int ColumnCount() const { return static_cast<int>(Columns.size()); }
    TReportColumnInfo GetColumn(int index) const;
    void SetColumn(int index, const TReportColumnInfo& column);
    void SetColumnCount(int count);

    int CellOverrideCount() const { return static_cast<int>(CellOverrides.size()); }
    void SetCellOverrideCount(int count);
    TReportCellOverrideInfo GetCellOverride(int index) const;

    void AddMergedCells(int firstColumn, int lastColumn, int firstRow, int lastRow, unsigned char justify);
    int MergedCellCount() const { return static_cast<int>(MergedCells.size()); }
    void SetMergedCellCount(int count);
    TReportMergedCellsInfo GetMergedCells(int index) const;

    // Copies id, columns, overrides, merged cells and the three flags (not the row layout).
    void Assign(const TKReportFormat& source);

    // The cells of header line `row` (0-based): merged ranges covering it, then single columns.
    // Raises EReportFormatError "Overlapping merged columns in ReportFormat".
    void BuildRowLayout(int row);
    int GetRowCellCount() const { return static_cast<int>(RowLayout.size()); }
    TReportRowCellInfo GetRowCell(int index) const;
    void SortRowLayout();

    std::string Id;
    std::vector<TReportColumnInfo> Columns;
    std::vector<TReportCellOverrideInfo> CellOverrides;
    std::vector<TReportMergedCellsInfo> MergedCells;
    bool HeaderBoxLines = true;
    bool GridLines = true;
    // 0 outer left and right lines; 1 all four lines of every cell; 2 left and right of every
    // cell; 3 top and bottom of every cell plus the outer left and right lines.
    unsigned char GridStyle = 1;
    std::vector<TReportRowCellInfo> RowLayout;
};

// The owning list of formats (a model list of TKReportFormat items).
class TKReportFormatList : public TKList {
public:
    TKReportFormatList();
    void Init() { ClearAll(); }
    // The format at a position; EListIndexError outside the list.
    TKReportFormat* GetFormat(int index) const;
    TKReportFormat* Add(std::unique_ptr<TKReportFormat> format);
    // -1 appends a new format; an existing index appends a copy of it (nothing for any other
    // index). The new format gets the next free item number.
    void AddNew(int index) override;
    // AddNew, returning the appended format (nullptr when nothing was appended).
    TKReportFormat* AddNewFormat(int index);
    void InsertCopy(int index) override;
    // Case-insensitive lookup by identifier.
    bool FindFormat(const std::string& id, TKReportFormat*& format) const;
    TKReportFormat* FindFormat(const std::string& id) const;
};

struct TKReportFormatEvaluator {
    // The largest right edge of the columns in mm (margins add nothing).
    static double GetWidth(const TKReportFormat& format);
};

struct TKReportSectionListEvaluator {
    // The widest format of the selected sections; `count` counts the sections walked and
    // `sectionId` names the first section that reached the width (unchanged when none).
    static double GetWidestFormat(const TKReportSectionList& sections, const TKReportFormatList& formats,
                                  int& count, std::string& sectionId);
};
