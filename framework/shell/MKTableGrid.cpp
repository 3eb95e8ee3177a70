/*
 * Keeps a table of cell texts with rules per column, and checks, formats and repairs those texts.
 * Rows and columns count from 1, while four parallel arrays hold per cell the text, a read-only
 * flag, a mark for a refused value and the text held before; they must keep the same shape.
 * SetCell stores a text unchecked, EndCellEdit checks and formats one cell after typing, and
 * CheckTable goes over the whole table. Failures are thrown as EKTableError. A number refused for
 * its range stays in its cell with the mark set, until RestoreHeldText or another SetCell replaces
 * it.
 */
#include "MKTableGrid.h"

#include <algorithm>
#include <cmath>

#include "MKCharacters.h"
#include "MKNumbers.h"
#include "MKParameters.h"
#include "MKRangeMessages.h"
#include "MKUtils.h"

// Names no position; CheckEmpty passes the cell on through FailedColumn and FailedRow instead.
const TSL SKTableEmptyCells{"Lege cellen zijn niet toegestaan.", "Empty cells are not allowed.",
                            "Empty cells are not allowed.", "Empty cells are not allowed.",
                            "Empty cells are not allowed."};
// The order messages take the column first and then the row, where the column is counted over
// visible columns, as the user sees them.
const TSL SKTableNotIncreasing{"Waarde niet oplopend in kolom %d rij %d.", "Value not increasing in column %d row %d.",
                               "Value not increasing in column %d row %d.", "Value not increasing in column %d row %d.",
                               "Value not increasing in column %d row %d."};
const TSL SKTableNotStrictlyIncreasing{
    "Waarde niet strikt oplopend in kolom %d rij %d.", "Value not strictly increasing in column %d row %d.",
    "Value not strictly increasing in column %d row %d.", "Value not strictly increasing in column %d row %d.",
    "Value not strictly increasing in column %d row %d."};
const TSL SKTableNotDecreasing{"Waarde niet aflopend in kolom %d rij %d.", "Value not decreasing in column %d row %d.",
                               "Value not decreasing in column %d row %d.", "Value not decreasing in column %d row %d.",
                               "Value not decreasing in column %d row %d."};
const TSL SKTableNotStrictlyDecreasing{
    "Waarde niet strikt aflopend in kolom %d rij %d.", "Value not strictly decreasing in column %d row %d.",
    "Value not strictly decreasing in column %d row %d.", "Value not strictly decreasing in column %d row %d.",
    "Value not strictly decreasing in column %d row %d."};
namespace {

const TSL SKTableOrderNotANumber{
    "Waarde ontbreekt of is geen getal in kolom %d rij %d.", "Value missing or not a number in column %d row %d.",
    "Value missing or not a number in column %d row %d.", "Value missing or not a number in column %d row %d.",
    "Value missing or not a number in column %d row %d."};

}  // namespace

const TSL SKTableEmptyName{"Naam mag niet leeg zijn in kolom %d rij %d.", "Name may not be empty in column %d row %d.",
                           "Name may not be empty in column %d row %d.", "Name may not be empty in column %d row %d.",
                           "Name may not be empty in column %d row %d."};
// Takes three numbers: the column, the earlier row and the later row of the pair.
const TSL SKTableDuplicateName{"Naam moet uniek zijn. Pas naam aan in kolom %d rij %d of %d.",
                               "Name must be unique. Change name in column %d row %d or %d.",
                               "Name must be unique. Change name in column %d row %d or %d.",
                               "Name must be unique. Change name in column %d row %d or %d.",
                               "Name must be unique. Change name in column %d row %d or %d."};
const TSL SKTableCannotDeleteRow{"Kan rij %d niet verwijderen", "Cannot delete row %d", "Cannot delete row %d",
                                 "Cannot delete row %d", "Cannot delete row %d"};
const TSL SKTableNotAFloat{"\"%s\" is not a floating point value", "\"%s\" is not a floating point value",
                           "\"%s\" is not a floating point value", "\"%s\" is not a floating point value",
                           "\"%s\" is not a floating point value"};

// Guards the step from numbers counted from 1 to array indexes: column 0 would become -1 and, cast
// to size_t, a huge index.
void TKTableGrid::CheckColumnIndex(int column) const
{
    if (column < 1 || column > ColumnCount())
        throw EKTableError("Table column " + std::to_string(column) + " does not exist");
}

void TKTableGrid::CheckRowIndex(int row) const
{
    if (row < 1 || row > RowCount()) throw EKTableError("Table row " + std::to_string(row) + " does not exist");
}

// Widening adds empty, editable, unmarked cells on the right and narrowing drops the rightmost
// ones; the remaining cells keep their contents. A negative count is taken as 0. The rows of all
// four cell arrays must follow columns_, since the index checks look at the column count alone.
void TKTableGrid::SetColumnCount(int count)
{
    count = std::max(0, count);
    columns_.resize(static_cast<std::size_t>(count));
    for (auto& row : cells_) row.resize(columns_.size());
    for (auto& row : readOnlyCells_) row.resize(columns_.size());
    for (auto& row : keptCells_) row.resize(columns_.size());
    for (auto& row : heldTexts_) row.resize(columns_.size());
}

// The second argument of resize applies to added rows alone, so existing rows keep their contents
// while new ones start at full width. A negative count is taken as 0.
void TKTableGrid::SetRowCount(int count)
{
    count = std::max(0, count);
    cells_.resize(static_cast<std::size_t>(count), std::vector<std::string>(columns_.size()));
    readOnlyCells_.resize(static_cast<std::size_t>(count), std::vector<bool>(columns_.size()));
    keptCells_.resize(static_cast<std::size_t>(count), std::vector<bool>(columns_.size()));
    heldTexts_.resize(static_cast<std::size_t>(count), std::vector<std::string>(columns_.size()));
}

TKTableColumn& TKTableGrid::Column(int column)
{
    CheckColumnIndex(column);
    return columns_[static_cast<std::size_t>(column - 1)];
}

const TKTableColumn& TKTableGrid::Column(int column) const
{
    CheckColumnIndex(column);
    return columns_[static_cast<std::size_t>(column - 1)];
}

void TKTableGrid::InsertRow(int row)
{
    // Tested here instead of through CheckRowIndex because RowCount() + 1 is allowed and appends:
    // with 3 rows, 4 is valid and 5 throws.
    if (row < 1 || row > RowCount() + 1) throw EKTableError("Table row " + std::to_string(row) + " does not exist");
    cells_.insert(cells_.begin() + (row - 1), std::vector<std::string>(columns_.size()));
    readOnlyCells_.insert(readOnlyCells_.begin() + (row - 1), std::vector<bool>(columns_.size()));
    keptCells_.insert(keptCells_.begin() + (row - 1), std::vector<bool>(columns_.size()));
    heldTexts_.insert(heldTexts_.begin() + (row - 1), std::vector<std::string>(columns_.size()));
}

// Erasing from each of the four arrays keeps flags, marks and held texts attached to the rows that
// move up.
void TKTableGrid::DeleteRow(int row)
{
    CheckRowIndex(row);
    cells_.erase(cells_.begin() + (row - 1));
    readOnlyCells_.erase(readOnlyCells_.begin() + (row - 1));
    keptCells_.erase(keptCells_.begin() + (row - 1));
    heldTexts_.erase(heldTexts_.begin() + (row - 1));
}

// Copies texts from firstColumn on, taking a value below 1 as 1. The read-only flags of the target
// row stay as they are.
void TKTableGrid::CopyRow(int from, int to, int firstColumn)
{
    CheckRowIndex(from);
    CheckRowIndex(to);
    for (int c = std::max(1, firstColumn); c <= ColumnCount(); ++c) {
        SetCell(c, to, Cell(c, from));
        // SetCell has just cleared the target's mark and stored the target's old text as held, so
        // the mark and held text of a refused value are carried over after it, not before.
        if (IsKeptOutOfRange(c, from)) {
            KeepOutOfRange(c, to);
            heldTexts_[static_cast<std::size_t>(to - 1)][static_cast<std::size_t>(c - 1)] = HeldText(c, from);
        }
    }
}

const std::string& TKTableGrid::Cell(int column, int row) const
{
    CheckColumnIndex(column);
    CheckRowIndex(row);
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

// Stores a text without checking it, and clears the refused mark. With a maximum of 100, a cell
// going from "5" to a refused "500" has "5" as held text; typing "600" next leaves "5" there,
// because the mark was still set, so restoring never brings back "500".
void TKTableGrid::SetCell(int column, int row, const std::string& text)
{
    CheckColumnIndex(column);
    CheckRowIndex(row);
    const auto& col = columns_[static_cast<std::size_t>(column - 1)];
    // Copied before anything is stored, because CopyRow and RestoreHeldText pass references into
    // the grid's own arrays.
    std::string value = text;
    // A MaxLength of 0 means no limit. The length is measured in characters, since cutting by
    // bytes could split a UTF-8 character.
    if (col.MaxLength > 0 && CharacterCount(value) > col.MaxLength) value = LeftCharacters(value, col.MaxLength);
    const auto r = static_cast<std::size_t>(row - 1), c = static_cast<std::size_t>(column - 1);
    // What the cell held before: a value refused and kept is no value it held.
    if (!keptCells_[r][c]) heldTexts_[r][c] = cells_[r][c];
    cells_[r][c] = value;
    keptCells_[r][c] = false;
}

const std::string& TKTableGrid::HeldText(int column, int row) const
{
    CheckColumnIndex(column);
    CheckRowIndex(row);
    return heldTexts_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

// Works once per refusal: SetCell clears the mark, so a second call returns false and changes
// nothing. While the mark is set, SetCell leaves the held text alone.
bool TKTableGrid::RestoreHeldText(int column, int row)
{
    if (!IsKeptOutOfRange(column, row)) return false;
    SetCell(column, row, HeldText(column, row));
    return true;
}

// Gives the caption in quotes, or without a caption the number among the visible columns, so that
// the message matches what is on screen.
std::string TKTableGrid::ColumnNameForMessage(int column) const
{
    const std::string caption = HeadingCaptionText(Column(column).Caption);
    if (caption.empty()) return std::to_string(GetVisibleColumnNumber(column));
    return "\"" + caption + "\"";
}

// Sets the mark from a fresh range test, so calling it for a cell within its limits clears the
// mark instead of setting it.
void TKTableGrid::KeepOutOfRange(int column, int row)
{
    CheckColumnIndex(column);
    CheckRowIndex(row);
    keptCells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = IsOutOfRange(column, row);
}

// Looks at hidden and read-only cells too, unlike CheckRanges, so it can return true where
// CheckRanges finds nothing to report.
bool TKTableGrid::HasKeptCells() const
{
    for (const std::vector<bool>& row : keptCells_)
        for (const bool kept : row)
            if (kept) return true;
    return false;
}

bool TKTableGrid::IsKeptOutOfRange(int column, int row) const
{
    CheckColumnIndex(column);
    CheckRowIndex(row);
    return keptCells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

// The column and the cell must both allow editing.
bool TKTableGrid::IsCellEditable(int column, int row) const
{
    CheckColumnIndex(column);
    CheckRowIndex(row);
    return !Column(column).ReadOnly && !readOnlyCells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

// Stored inverted, so that the false of a newly added cell means editable. Passing true does not
// lift the ReadOnly of the column.
void TKTableGrid::SetCellEditable(int column, int row, bool editable)
{
    CheckColumnIndex(column);
    CheckRowIndex(row);
    readOnlyCells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = !editable;
}

// ---- Column set-up -------------------------------------------------------------------------

namespace {

// Four bools in a row can be swapped without a compile error; the order here is the one used by
// the column setters.
void SetFlags(TKTableColumn& c, bool strict, bool ordered, bool decreasing, bool emptyAllowed)
{
    c.Strict = strict;
    c.Ordered = ordered;
    c.Decreasing = decreasing;
    c.EmptyAllowed = emptyAllowed;
}

}  // namespace

// ButtonType, ControlType and IsTextColumn are left alone, and IsNumericColumn goes by those, so
// setting the mask does not by itself turn a text, combo or check column into a numeric one.
void TKTableGrid::SetIntColumn(int column, int width, int minimum, int maximum, bool strict, bool ordered,
                               bool decreasing, bool emptyAllowed)
{
    auto& c = Column(column);
    c.Mask = TKColumnMask::Int;
    // The width is kept as Precision; FormatCellByMask cuts the typed text to that many places,
    // sign included.
    c.Precision = width;
    c.Decimals = 0;
    c.MaxLength = 20;
    c.Minimum = minimum;
    c.Maximum = maximum;
    SetFlags(c, strict, ordered, decreasing, emptyAllowed);
}

void TKTableGrid::SetFloatColumn(int column, int precision, int decimals, double minimum, double maximum, bool strict,
                                 bool ordered, bool decreasing, bool emptyAllowed)
{
    auto& c = Column(column);
    c.Mask = TKColumnMask::Float;
    c.Precision = precision;
    c.Decimals = decimals;
    c.MaxLength = 20;
    c.Minimum = minimum;
    c.Maximum = maximum;
    SetFlags(c, strict, ordered, decreasing, emptyAllowed);
}

void TKTableGrid::SetExpoColumn(int column, int precision, int decimals, double minimum, double maximum, bool strict,
                                bool ordered, bool decreasing, bool emptyAllowed)
{
    SetFloatColumn(column, precision, decimals, minimum, maximum, strict, ordered, decreasing, emptyAllowed);
    // Has to come after SetFloatColumn, which sets the mask to Float.
    Column(column).Mask = TKColumnMask::Expo;
}

// IsTextColumn takes the column out of range checks and of the formatting after an edit.
// CheckOrder does not look at it and compares numbers, so strict or ordered on a text column
// demands texts that are numbers.
void TKTableGrid::SetTextColumn(int column, int width, bool strict, bool ordered, bool decreasing, bool emptyAllowed)
{
    auto& c = Column(column);
    c.ButtonType = TKButtonType::Default;
    c.MaxLength = width;
    c.IsTextColumn = true;
    SetFlags(c, strict, ordered, decreasing, emptyAllowed);
}

// Takes type, width, decimals and limits from the named parameter. A type without a case of its
// own changes nothing but the four flags.
void TKTableGrid::SetColumnFromParameter(int column, const TKParameters& p, const std::string& name, bool strict,
                                         bool ordered, bool decreasing, bool emptyAllowed)
{
    const TParameterValueType type = p.GetValueType(name);
    // None keeps the column numeric and checked after an edit, and CheckEmpty does not pass over
    // it as it can over a Normal button column. The numeric setters below do not touch ButtonType.
    if (type == ptInteger || type == ptFixed || type == ptExponent || type == ptGeneral)
        Column(column).ButtonType = TKButtonType::None;
    switch (type) {
    case ptInteger:
        SetIntColumn(column, p.GetWidth(name), p.GetMinimumInteger(name), p.GetMaximumInteger(name), strict, ordered,
                     decreasing, emptyAllowed);
        break;
    case ptFixed:
    // General numbers share the fixed notation; there is no mask of their own.
    case ptGeneral:
        SetFloatColumn(column, p.GetWidth(name), p.GetDecimals(name), p.GetMinimumFloat(name), p.GetMaximumFloat(name),
                       strict, ordered, decreasing, emptyAllowed);
        break;
    case ptExponent:
        SetExpoColumn(column, p.GetWidth(name), p.GetDecimals(name), p.GetMinimumFloat(name), p.GetMaximumFloat(name),
                      strict, ordered, decreasing, emptyAllowed);
        break;
    case ptString: SetTextColumn(column, p.GetWidth(name), strict, ordered, decreasing, emptyAllowed); break;
    default: SetFlags(Column(column), strict, ordered, decreasing, emptyAllowed); break;
    }
}

void TKTableGrid::SetComboColumn(int column, std::vector<std::string> items)
{
    auto& c = Column(column);
    c.ButtonType = TKButtonType::Combo;
    c.ComboItems = std::move(items);
    // EndCellEdit skips the value check for a combo but still calls FormatCellByMask, which would
    // rewrite the chosen item as a number if an earlier mask remained.
    c.Mask = TKColumnMask::None;
}

// With a control type other than Text, EndCellEdit returns at once and IsNumericColumn is false,
// so the stored state is neither range-checked nor formatted.
void TKTableGrid::SetCheckColumn(int column)
{
    auto& c = Column(column);
    c.ControlType = TKControlType::Check;
    c.Mask = TKColumnMask::None;
}

// ---- Column numbers ------------------------------------------------------------------------

int TKTableGrid::GetVisibleColumnNumber(int column) const
{
    // Counts the visible columns up to and including the given one. With column 2 hidden, column 3
    // gives 2, and hidden column 2 itself gives 1, the number of its visible neighbour on the
    // left. A column past the end gives the total, one below 1 gives 0.
    int number = 0;
    for (int c = 1; c <= std::min(column, ColumnCount()); ++c)
        if (Column(c).Visible) ++number;
    return number;
}

// The reverse of GetVisibleColumnNumber for visible columns; -1 when the number is below 1 or
// beyond the last visible column. With column 2 hidden, number 2 gives column 3.
int TKTableGrid::GetColumnOfVisibleNumber(int number) const
{
    int seen = 0;
    for (int c = 1; c <= ColumnCount(); ++c)
        if (Column(c).Visible && ++seen == number) return c;
    return -1;
}

int TKTableGrid::VisibleColumnCount() const
{
    return GetVisibleColumnNumber(ColumnCount());
}

// ---- Checks --------------------------------------------------------------------------------

bool TKTableGrid::IsNumericColumn(int column) const
{
    // The mask is not consulted, so a column without a mask can be numeric too; HasRange makes
    // that distinction.
    const auto& c = Column(column);
    return !c.IsTextColumn && c.ButtonType != TKButtonType::Combo && c.ControlType != TKControlType::Check;
}

// A text that is no number also gives 0, so a caller that must tell the two apart, as CheckOrder
// does, has to parse the cell itself.
double TKTableGrid::GetCellFloat(int column, int row) const
{
    double value = 0;
    return TryStrToFloatAnySeparator(Cell(column, row), value) ? value : 0;
}

namespace {

// Writes a limit the way its column shows numbers, both for messages and as the text put into a
// cell that is brought back to the limit.
std::string BoundText(const TKTableColumn& c, double bound)
{
    const int decimals = std::clamp(c.Decimals, 0, 18);
    const char sep = GetDecimalSeparator();
    if (c.Mask == TKColumnMask::Expo) return FloatToStrF(bound, ffExponent, std::clamp(c.Precision, 1, 18), std::clamp(c.Decimals, 0, 4), sep);
    // Fixed notation keeps every integer digit, whatever the precision.
    const int digits = bound == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(bound)))) + 1;
    // With precision 4 and 2 decimals, a limit of 12345 has 5 integer digits, so 7 digits are
    // asked for instead of 4. Zero was given one digit above because its logarithm is minus
    // infinity, which cannot be cast to int.
    return FloatToStrF(bound, ffFixed, std::clamp(std::max(c.Precision, digits + decimals), 1, 18), decimals, sep);
}

// A column set up as a number column (integer, fixed or exponent) has a range of its own; one
// never set up keeps the old rule (a number beyond 0..0 becomes 0 with a beep).
bool HasRange(const TKTableColumn& c)
{
    return c.Mask != TKColumnMask::None;
}

}  // namespace

// Text, combo and check columns and empty cells pass. Otherwise a loud check refuses a number
// outside the limits of a column with a mask, while a silent check, or a column without a mask,
// replaces it by the nearest limit. With limits 0 to 100, "250" throws when loud; when silent it
// becomes 100 with Changed true and Beep false.
TKCellCheckResult TKTableGrid::CheckCellValue(int column, int row, bool silent)
{
    TKCellCheckResult result;
    if (!IsNumericColumn(column)) return result;
    const std::string text = Cell(column, row);
    if (text.empty()) return result;
    double value = 0;
    if (!TryStrToFloatAnySeparator(text, value)) {
        // The cell is emptied before the throw; the message can still quote the entry because text
        // is a copy.
        SetCell(column, row, "");
        throw EKTableError(FormatPoint(UIText(SKTableNotAFloat), {text}));
    }
    const auto& c = Column(column);
    if (!silent && HasRange(c) && (value > c.Maximum || value < c.Minimum)) {
        FailedColumn = column;
        FailedRow = row;
        // Must run while the refused text is still in the cell, since the mark comes from testing
        // that text again.
        KeepOutOfRange(column, row);
        throw EKTableError(
            CellOutOfRangeMessage(text, ColumnNameForMessage(column), row, BoundText(c, c.Minimum), BoundText(c, c.Maximum)));
    }
    if (value > c.Maximum) {
        SetCell(column, row, BoundText(c, c.Maximum));
        result.Changed = true;
    }
    // Read again because the cell may now hold the rounded text of the maximum instead of the
    // number parsed above.
    value = GetCellFloat(column, row);
    if (value < c.Minimum) {
        SetCell(column, row, BoundText(c, c.Minimum));
        result.Changed = true;
    }
    result.Beep = result.Changed && !silent;
    return result;
}

// An unreadable number is not out of range but a separate failure. The comparison must stay equal
// to the one in CheckCellValue, otherwise a refused value would not get its mark.
bool TKTableGrid::IsOutOfRange(int column, int row) const
{
    if (!IsNumericColumn(column)) return false;
    double value = 0;
    if (!TryStrToFloatAnySeparator(Cell(column, row), value)) return false;
    const auto& c = Column(column);
    return HasRange(c) && (value > c.Maximum || value < c.Minimum);
}

// Reports the first refused value that is still in place, column by column, by letting
// CheckCellValue throw again. A number outside the limits that was stored by SetCell and never
// checked has no mark and is passed over.
void TKTableGrid::CheckRanges()
{
    for (int c = GetFirstDataColumn(); c <= ColumnCount(); ++c) {
        if (!Column(c).Visible) continue;
        // The limits may have changed since the refusal, so the mark alone is not enough and the
        // range is tested again.
        for (int r = 1; r <= RowCount(); ++r)
            if (IsCellEditable(c, r) && IsKeptOutOfRange(c, r) && IsOutOfRange(c, r)) CheckCellValue(c, r, false);
    }
}

// Rewrites the text through SetCell, which clears the refused mark, so it belongs after a check
// that has accepted the value. Empty cells stay empty.
void TKTableGrid::FormatCellByMask(int column, int row)
{
    const std::string text = Cell(column, row);
    if (text.empty()) return;
    const auto& c = Column(column);
    switch (c.Mask) {
    case TKColumnMask::Float: SetCell(column, row, NormalizeFloatText(text, std::clamp(c.Decimals, 0, 18))); break;
    case TKColumnMask::Int: {
        std::string cut = text;
        // The sign takes a place too: with Precision 3, "12345" becomes "123" and "-1234" becomes
        // "-12".
        if (c.Precision > 0 && static_cast<int>(cut.size()) > c.Precision) cut.resize(c.Precision);
        double value = 0;
        TryStrToFloatAnySeparator(cut, value);
        // Clamped to the 32-bit integer range first, so that a huge entry is not rounded into a
        // number an int cannot hold.
        SetCell(column, row, IntToStr(RoundHalfEven(std::clamp(value, -2147483648.0, 2147483647.0))));
        break;
    }
    case TKColumnMask::Expo: {
        double value = 0;
        TryStrToFloatAnySeparator(text, value);
        SetCell(column, row, FloatToStrF(value, ffExponent, std::clamp(c.Precision, 1, 18), std::clamp(c.Decimals, 0, 4),
                                         GetDecimalSeparator()));
        break;
    }
    case TKColumnMask::None: break;
    }
}

// Called when typing in a cell ends. Text columns, the name column and controls other than Text
// are left as typed. If the check throws, formatting is skipped and a refused number stays visible
// exactly as entered.
TKCellCheckResult TKTableGrid::EndCellEdit(int column, int row)
{
    const auto& c = Column(column);
    if (c.IsTextColumn || column == NameColumn || c.ControlType != TKControlType::Text) return {};
    TKCellCheckResult result;
    if (c.ButtonType == TKButtonType::Normal || c.ButtonType == TKButtonType::None ||
        c.ButtonType == TKButtonType::Default)
        result = CheckCellValue(column, row, false);
    // Comes after the check, because formatting can shorten a number: with width 3 and maximum
    // 999, "12345" would first be cut to 123 and then be accepted.
    FormatCellByMask(column, row);
    return result;
}

// Stops at the first failure, so one problem is reported per call. Ranges come before order, so a
// refused value is reported as out of range and not as a break in the sequence.
void TKTableGrid::CheckTable()
{
    // Cleared first so that a position left by an earlier call is not taken for a result of this
    // one.
    FailedColumn = FailedRow = 0;
    NotANumberMet = false;
    if (CheckEmptyCells) CheckEmpty();
    CheckRanges();
    CheckOrder();
    if (NameColumn >= 0) CheckNames();
}

void TKTableGrid::CheckEmpty()
{
    // With no rows at all this becomes -1 and the row loop does not run.
    const int rows = LastRowMayBeEmpty ? RowCount() - 1 : RowCount();
    for (int c = 1; c <= ColumnCount(); ++c) {
        const auto& col = Column(c);
        if (!col.Visible || col.EmptyAllowed) continue;
        // Cells of a Normal button column count as empty entries just when CheckButtonCells asks
        // for it.
        if (col.ButtonType == TKButtonType::Normal && !CheckButtonCells) continue;
        for (int r = 1; r <= rows; ++r)
            if (Cell(c, r).empty()) {
                FailedColumn = c;
                FailedRow = r;
                throw EKTableError(UIText(SKTableEmptyCells));
            }
    }
}

// Compares each row with the one above in visible columns marked Strict or Ordered. For 1, 2, 2
// increasing, Strict fails at row 3 because equal values break it, while Ordered alone accepts
// them. Fewer than two rows pass without being read.
void TKTableGrid::CheckOrder()
{
    int j = 0;
    for (int c = GetFirstDataColumn(); c <= ColumnCount(); ++c) {
        const auto& col = Column(c);
        if (!col.Visible) continue;
        // Counted before the unordered columns are skipped, so that j remains the number the user
        // sees.
        ++j;
        if (!col.Strict && !col.Ordered) continue;
        // A cell without a number has no place in the order: named, not taken for 0.
        auto value = [&](int r) {
            double v = 0;
            if (!TryStrToFloatAnySeparator(Cell(c, r), v)) {
                // Lets the caller tell a missing number from numbers in the wrong order.
                NotANumberMet = true;
                FailedColumn = c;
                FailedRow = r;
                throw EKTableError(FormatPoint(UIText(SKTableOrderNotANumber), {j, r}));
            }
            return v;
        };
        for (int k = 2; k <= RowCount(); ++k) {
            const double above = value(k - 1), below = value(k);
            const TSL* failure = nullptr;
            if (col.Strict) {
                if (col.Decreasing && !(above > below)) failure = &SKTableNotStrictlyDecreasing;
                if (!col.Decreasing && above >= below) failure = &SKTableNotStrictlyIncreasing;
            } else {
                if (col.Decreasing && above < below) failure = &SKTableNotDecreasing;
                if (!col.Decreasing && above > below) failure = &SKTableNotIncreasing;
            }
            if (failure) {
                // The real column goes into FailedColumn and the visible number j into the
                // message; they differ once a column to the left is hidden. The row is the lower
                // one of the pair.
                FailedColumn = c;
                FailedRow = k;
                throw EKTableError(FormatPoint(UIText(*failure), {j, k}));
            }
        }
    }
}

void TKTableGrid::CheckNames()
{
    // CheckTable also calls this for a NameColumn of 0, which means nothing to check here.
    if (NameColumn < 1 || NameColumn > ColumnCount()) return;
    const int shown = GetVisibleColumnNumber(NameColumn);
    // Blank names are looked for in all rows first, otherwise two blank rows could be reported as
    // duplicates.
    for (int r = 1; r <= RowCount(); ++r)
        if (Trim(Cell(NameColumn, r)).empty()) {
            FailedColumn = NameColumn;
            FailedRow = r;
            throw EKTableError(FormatPoint(UIText(SKTableEmptyName), {shown, r}));
        }
    // Compares each pair once, without outer spaces and ignoring case. For "A", "B", "a" the pair
    // is met at j = 3 and k = 1, and the message names rows 1 and 3.
    for (int j = 1; j <= RowCount(); ++j)
        for (int k = 1; k < j; ++k)
            if (SameNameIgnoringCase(Trim(Cell(NameColumn, k)), Trim(Cell(NameColumn, j))))
                throw EKTableError(FormatPoint(UIText(SKTableDuplicateName), {shown, k, j}));
}

// Compares names without their number suffix and gives this row the highest number found plus one:
// "Beam" beside "Beam" and "Beam (3)" becomes "Beam (4)". A shared base is enough to renumber,
// even if the full names differ. Without a match the name stays as it is.
void TKTableGrid::MakeNameUnique(int column, int row)
{
    const std::string name = Cell(column, row);
    const std::string base = RemoveNameSuffix(name);
    bool match = false;
    int highest = 0;
    for (int r = 1; r <= RowCount(); ++r) {
        if (r == row) continue;
        const std::string other = Cell(column, r);
        if (SameNameIgnoringCase(RemoveNameSuffix(other), base)) {
            match = true;
            highest = std::max(highest, GetNameSuffixNumber(other));
        }
    }
    if (match) SetCell(column, row, base + " (" + std::to_string(highest + 1) + ")");
}

// Starts at 1, so a column without integers, or with none above 1, gives 1. Texts that are no
// integer are skipped.
int TKTableGrid::GetHighestId(int column) const
{
    int highest = 1;
    for (int r = 1; r <= RowCount(); ++r) {
        int id = 0;
        if (TryStrToInt(Cell(column, r), id)) highest = std::max(highest, id);
    }
    return highest;
}

// Keeps the row's number unless another row has it, and then takes the largest plus one: in the
// last row of 1, 4, 4 it becomes 5. A row without an integer starts from the highest number, so
// below 1 and 4 it also ends as 5, while alone in the table it gets 1.
void TKTableGrid::MakeIdUnique(int column, int row)
{
    const int highestId = GetHighestId(column);
    int id = 0;
    if (!TryStrToInt(Cell(column, row), id)) id = highestId;
    SetCell(column, row, std::to_string(id));
    int largest = id;
    bool clash = false;
    for (int r = 1; r <= RowCount(); ++r) {
        int other = 0;
        // Another row without an integer counts as holding the highest number, so it can cause a
        // clash too.
        if (!TryStrToInt(Cell(column, r), other)) other = highestId;
        largest = std::max(largest, other);
        if (r != row && other == id) clash = true;
    }
    if (clash) SetCell(column, row, std::to_string(largest + 1));
}

// Builds the heading from a caption of up to three parts separated by '@', with '&' removed. The
// lines argument counts the unit line: above 2 adds the second part, above 3 the third.
// "Width@top@left" with unit "mm" and 3 lines gives "Width", "top" and "[mm]" on separate lines.
std::string ColumnHeadingText(const std::string& caption, const std::string& unit, int lines)
{
    std::vector<std::string> parts;
    std::string rest = caption;
    for (int i = 0; i < 3; ++i) {
        const auto at = rest.find('@');
        parts.push_back(Trim(RemoveChar(rest.substr(0, at), '&')));
        if (at == std::string::npos) break;
        rest = rest.substr(at + 1);
    }
    // Fills up missing parts with empty texts so the indexes below exist; a missing part still
    // takes its line, which keeps the unit at the same height across columns.
    parts.resize(3);
    std::string text = parts[0];
    if (lines > 2) text += "\n" + parts[1];
    if (lines > 3) text += "\n" + parts[2];
    if (!unit.empty()) text += "\n[" + unit + "]";
    return text;
}
