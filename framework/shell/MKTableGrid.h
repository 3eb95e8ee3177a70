// The cells of a table dialog and what each column may hold, without the window: the column
// kinds (float, integer and exponent masks, text, combo and check columns), the numeric range
// and the order of each column, the row limits, the names; and the checks the dialog runs on
// them: one cell after an edit or a paste, the empty cells, the order of columns and the unique
// names before OK, with their messages. The table dialog shows a TKTableGrid in its grid.
//
// Columns are numbered from 1 (the grid column, hidden columns counted); rows from 1. Cells are
// text; numbers in cells use the process decimal separator and are read accepting '.' or ','.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "MKException.h"
#include "MKLanguage.h"

class TKParameters;

// A refused table operation or a failed table check; the dialog shows its message.
PYLORA_EXCEPTION(EKTableError, Exception);

extern const TSL SKTableEmptyCells;
extern const TSL SKTableNotIncreasing;
extern const TSL SKTableNotStrictlyIncreasing;
extern const TSL SKTableNotDecreasing;
extern const TSL SKTableNotStrictlyDecreasing;
extern const TSL SKTableEmptyName;
extern const TSL SKTableDuplicateName;
extern const TSL SKTableCannotDeleteRow;
extern const TSL SKTableNotAFloat;

enum class TKColumnMask { None, Float, Int, Expo };
enum class TKButtonType { Default, None, Normal, Combo };
enum class TKControlType { Text, Check };

struct TKTableColumn {
    std::string Caption;  // the heading, its lines separated by '\n'
    bool Visible = true;
    bool ReadOnly = false;
    TKColumnMask Mask = TKColumnMask::None;
    TKButtonType ButtonType = TKButtonType::Default;
    TKControlType ControlType = TKControlType::Text;
    bool IsTextColumn = false;  // set up as free text: no numeric check
    int Precision = 2;
    int Decimals = INT_MAX;
    double Minimum = 0;
    double Maximum = 0;
    bool Ordered = false;
    bool Strict = false;
    bool Decreasing = false;
    bool EmptyAllowed = false;
    int MaxLength = 0;  // characters a cell takes, 0 for any
    std::vector<std::string> ComboItems;
    int Width = 128;    // pixels
};

// What a cell check did besides raising.
struct TKCellCheckResult {
    bool Changed = false;  // the cell was rewritten with a bound
    bool Beep = false;     // the user should hear it
};

class TKTableGrid {
public:
    TKTableGrid() = default;

    // ---- Shape ---------------------------------------------------------------------------
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    int RowCount() const { return static_cast<int>(cells_.size()); }
    void SetColumnCount(int count);
    void SetRowCount(int count);
    TKTableColumn& Column(int column);
    const TKTableColumn& Column(int column) const;
    void InsertRow(int row);  // a blank row before row (RowCount() + 1 appends)
    void DeleteRow(int row);
    // Rows from Row + 1 on move one down and Row is copied into Row + 1 (from FirstColumn on).
    void CopyRow(int from, int to, int firstColumn);

    const std::string& Cell(int column, int row) const;
    void SetCell(int column, int row, const std::string& text);
    bool IsCellEditable(int column, int row) const;
    void SetCellEditable(int column, int row, bool editable);

    // ---- Column set-up -------------------------------------------------------------------
    void SetIntColumn(int column, int width, int minimum, int maximum, bool strict, bool ordered, bool decreasing,
                      bool emptyAllowed);
    void SetFloatColumn(int column, int precision, int decimals, double minimum, double maximum, bool strict,
                        bool ordered, bool decreasing, bool emptyAllowed);
    void SetExpoColumn(int column, int precision, int decimals, double minimum, double maximum, bool strict,
                       bool ordered, bool decreasing, bool emptyAllowed);
    void SetTextColumn(int column, int width, bool strict, bool ordered, bool decreasing, bool emptyAllowed);
    // From the value type of the named parameter: 'd' an integer column, 'f' and 'g' a float
    // column, 'e' an exponent column (each with the parameter's width, decimals and range), 's' a
    // text column of its width; 'b' and 't' get no set-up. The four flags are stored in every case.
    void SetColumnFromParameter(int column, const TKParameters& parameters, const std::string& name, bool strict,
                                bool ordered, bool decreasing, bool emptyAllowed);
    void SetComboColumn(int column, std::vector<std::string> items);
    void SetCheckColumn(int column);

    // ---- Column numbers ------------------------------------------------------------------
    bool RowNumberColumn = false;
    int GetFirstDataColumn() const { return RowNumberColumn ? 2 : 1; }
    int GetVisibleColumnNumber(int column) const;
    int GetColumnOfVisibleNumber(int number) const;  // -1 when there is none
    int VisibleColumnCount() const;

    // ---- Checks --------------------------------------------------------------------------
    bool CheckEmptyCells = false;
    bool LastRowMayBeEmpty = false;
    bool CheckButtonCells = true;
    int NameColumn = -1;

    // A column whose cells the numeric checks leave alone: text, combo and check columns.
    bool IsNumericColumn(int column) const;
    // A cell's number as the checks read it: 0 for text that is no number.
    double GetCellFloat(int column, int row) const;
    // Checks one cell: text that is no number empties the cell and raises ""%s" is not a
    // floating point value". A value outside the range of a column set up as a number column:
    // a typed value (not Silent) is refused and kept, raising the range message of
    // CellOutOfRangeMessage (the column named by its caption, the row, the range); Silent (a store after the checks) writes the
    // nearer bound, in the column's notation. A column never set up (range 0..0) writes the bound
    // in either case, beeping unless Silent.
    TKCellCheckResult CheckCellValue(int column, int row, bool silent);
    // True for a number outside the range of a column set up as a number column.
    bool IsOutOfRange(int column, int row) const;
    // The user's value outside the range stays as it came (a typed value refused, a pasted one):
    // the table checks name it until it is mended. Writing the cell (SetCell) ends it.
    void KeepOutOfRange(int column, int row);
    bool IsKeptOutOfRange(int column, int row) const;
    // Whether any cell holds a refused value it keeps (typed or pasted outside the range).
    bool HasKeptCells() const;
    // The text the cell held before it was last written; while a refused value is kept, the
    // value it held before the refusal (writing the cell again keeps that).
    const std::string& HeldText(int column, int row) const;
    // A kept refused value gives way to the value the cell held before it (Escape): true when
    // the cell was kept and is now restored.
    bool RestoreHeldText(int column, int row);
    // How the messages name a column: its caption as the heading shows it, in quotes (the
    // unit line left out), or its visible number where the heading has no text.
    std::string ColumnNameForMessage(int column) const;
    // Rewrites a cell in the notation of its column's mask (an empty cell stays empty).
    void FormatCellByMask(int column, int row);
    // After the user ended an edit of a cell: CheckCellValue (not silent) and FormatCellByMask,
    // for the numeric cells of plain columns.
    TKCellCheckResult EndCellEdit(int column, int row);

    // The failing cell of the last check (column, row), 0 when none.
    int FailedColumn = 0;
    int FailedRow = 0;
    // The table checks in turn: empty cells (with CheckEmptyCells), the ranges, the order of
    // columns, the names (with a NameColumn); EKTableError at the first problem. An order check that met
    // text which is no number sets NotANumberMet (the dialog then stays open).
    void CheckTable();
    void CheckEmpty();
    // Every value the user left outside its column's range (KeepOutOfRange) in a visible
    // column: the range message for the first. Values the program wrote are its own.
    void CheckRanges();
    void CheckOrder();
    void CheckNames();
    bool NotANumberMet = false;

    // The cell becomes its base name with " (n + 1)" when other rows hold the same base name
    // (ignoring case and a trailing " (n)"), n their highest suffix.
    void MakeNameUnique(int column, int row);
    // The largest integer of the column's cells (at least 1).
    int GetHighestId(int column) const;
    // The cell becomes a number no other row of the column holds.
    void MakeIdUnique(int column, int row);

private:
    void CheckColumnIndex(int column) const;
    void CheckRowIndex(int row) const;
    std::vector<TKTableColumn> columns_;
    std::vector<std::vector<std::string>> cells_;
    std::vector<std::vector<bool>> readOnlyCells_;
    std::vector<std::vector<bool>> keptCells_;  // typed or pasted outside the range, kept as they came
    std::vector<std::vector<std::string>> heldTexts_;  // each cell's text before its last write
};

// The heading of a column: the caption split at "@" (each part trimmed, '&' removed), the
// first part, the second when Lines > 2, the third when Lines > 3, then "[unit]" when there is
// a unit; lines separated by '\n'.
std::string ColumnHeadingText(const std::string& caption, const std::string& unit, int lines);
