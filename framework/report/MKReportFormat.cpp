/*
 * Holds the table layouts of report sections, derives the cells of a header line from them and
 * measures printed widths. Columns and merged ranges are stored without being checked against each
 * other; BuildRowLayout does that for one row and fills RowLayout, which GetRowCell reads. The
 * layout is not refreshed by later changes, so it must be built again after an edit or for another
 * row. The list looks formats up by identifier, which is how the width evaluator gets from a
 * selected section to its format.
 */
#include "MKReportFormat.h"

#include <algorithm>

#include "MKReportSection.h"
#include "MKReportStrings.h"

namespace {

// The size is cast to int so that a negative index compares as negative. With three entries 0 to 2
// pass, while -1 and 3 raise; an empty vector refuses every index. Callers may cast to size_t only
// after this check.
template <class T> void CheckIndex(const std::vector<T>& v, int index)
{
    if (index < 0 || index >= static_cast<int>(v.size()))
        throw EReportRangeError("Format index out of range (" + std::to_string(index) + ")");
}

// Must run before the cast to size_t, which would turn -1 into a huge size for resize.
void CheckCount(int count)
{
    if (count < 0) throw EReportRangeError("Negative count (" + std::to_string(count) + ")");
}

} // namespace

void TKReportFormat::AddColumn(unsigned char headerJustify, unsigned char bodyJustify, double position,
                               double width, double margin, unsigned char headerShade,
                               unsigned char bodyShade)
{
    TReportColumnInfo c;
    c.HeaderJustify = headerJustify;
    c.BodyJustify = bodyJustify;
    c.Position = position;
    c.Width = width;
    c.Margin = margin;
    c.HeaderShade = headerShade;
    c.BodyShade = bodyShade;
    c.BoxLines = 0;
    Columns.push_back(c);
}

// Returns a copy: a change to it reaches the format only through SetColumn.
TReportColumnInfo TKReportFormat::GetColumn(int index) const
{
    CheckIndex(Columns, index);
    return Columns[static_cast<std::size_t>(index)];
}

void TKReportFormat::SetColumn(int index, const TReportColumnInfo& column)
{
    CheckIndex(Columns, index);
    Columns[static_cast<std::size_t>(index)] = column;
}

// Shrinking drops columns from the end; growing adds default ones, 10 mm wide at position 0.
// Merged ranges are not adjusted: after a cut from three columns to two, a range starting at
// column 2 makes BuildRowLayout raise for the rows it covers.
void TKReportFormat::SetColumnCount(int count)
{
    CheckCount(count);
    Columns.resize(static_cast<std::size_t>(count));
}

void TKReportFormat::SetCellOverrideCount(int count)
{
    CheckCount(count);
    CellOverrides.resize(static_cast<std::size_t>(count));
}

TReportCellOverrideInfo TKReportFormat::GetCellOverride(int index) const
{
    CheckIndex(CellOverrides, index);
    return CellOverrides[static_cast<std::size_t>(index)];
}

// Both ends of the column and row ranges are inclusive. Nothing is checked here; bad or
// overlapping ranges show up in BuildRowLayout.
void TKReportFormat::AddMergedCells(int firstColumn, int lastColumn, int firstRow, int lastRow,
                                    unsigned char justify)
{
    MergedCells.push_back({firstColumn, lastColumn, firstRow, lastRow, justify});
}

// Added entries cover column 0 of row 0 until they are filled in.
void TKReportFormat::SetMergedCellCount(int count)
{
    CheckCount(count);
    MergedCells.resize(static_cast<std::size_t>(count));
}

TReportMergedCellsInfo TKReportFormat::GetMergedCells(int index) const
{
    CheckIndex(MergedCells, index);
    return MergedCells[static_cast<std::size_t>(index)];
}

std::unique_ptr<TKObject> TKReportFormat::NewInstance() const
{
    return std::make_unique<TKReportFormat>();
}

// Copies the base part too, unlike the overload for formats. A call with an argument of type
// TKReportFormat picks that overload directly, as the list does when it copies an item.
void TKReportFormat::Assign(const TKObject& source)
{
    TKObject::Assign(source);
    const auto* format = dynamic_cast<const TKReportFormat*>(&source);
    if (!format)
        throw EReportFormatError(
            "Invalid class typecast: a report format can only be assigned from a format");
    Assign(*format);
}

// RowLayout keeps its old contents, so BuildRowLayout must run before the cells are read again.
void TKReportFormat::Assign(const TKReportFormat& source)
{
    if (&source == this) return;
    Id = source.Id;
    Columns = source.Columns;
    CellOverrides = source.CellOverrides;
    MergedCells = source.MergedCells;
    HeaderBoxLines = source.HeaderBoxLines;
    GridLines = source.GridLines;
    GridStyle = source.GridStyle;
}

// With four columns and a range over columns 1 to 2 in row 0, row 0 gives the cells 0, 1-2 and 3,
// while row 1 gives four single cells.
void TKReportFormat::BuildRowLayout(int row)
{
    RowLayout.clear();
    for (const TReportMergedCellsInfo& m : MergedCells) {
        if (m.FirstRow <= row && row <= m.LastRow) {
            TReportRowCellInfo cell;
            cell.FirstColumn = m.FirstColumn;
            cell.LastColumn = m.LastColumn;
            cell.FirstRow = m.FirstRow;
            cell.LastRow = m.LastRow;
            if (m.FirstColumn >= 0 && m.FirstColumn < ColumnCount())
                cell.Column = Columns[static_cast<std::size_t>(m.FirstColumn)];
            else
                throw EReportRangeError("Merged cells start at column " + std::to_string(m.FirstColumn) +
                                        " of a format with " + std::to_string(ColumnCount()) + " columns");
            // A merged cell takes over the settings of its first column, including that column's
            // width alone; only the header justification comes from the range.
            cell.Column.HeaderJustify = m.Justify;
            RowLayout.push_back(cell);
        }
    }
    // Finds overlaps among the merged cells before single columns are added. The count taken next
    // limits the coverage test to merged cells while the vector grows.
    SortRowLayout();
    const std::size_t merged = RowLayout.size();
    for (int c = 0; c < ColumnCount(); ++c) {
        bool covered = false;
        for (std::size_t i = 0; i < merged && !covered; ++i)
            covered = RowLayout[i].FirstColumn <= c && c <= RowLayout[i].LastColumn;
        if (!covered) {
            // FirstRow and LastRow stay 0 for a single column, whatever row is built.
            TReportRowCellInfo cell;
            cell.FirstColumn = c;
            cell.LastColumn = c;
            cell.Column = Columns[static_cast<std::size_t>(c)];
            RowLayout.push_back(cell);
        }
    }
    // Moves the appended single columns to their places between the merged cells.
    SortRowLayout();
}

TReportRowCellInfo TKReportFormat::GetRowCell(int index) const
{
    CheckIndex(RowLayout, index);
    return RowLayout[static_cast<std::size_t>(index)];
}

void TKReportFormat::SortRowLayout()
{
    std::stable_sort(RowLayout.begin(), RowLayout.end(),
                     [](const TReportRowCellInfo& a, const TReportRowCellInfo& b) {
                         return a.FirstColumn < b.FirstColumn;
                     });
    // After sorting, comparing neighbours is enough. Ends are inclusive, so 0-2 followed by 2-3
    // overlaps, while 0-1 followed by 2-3 does not.
    for (std::size_t i = 1; i < RowLayout.size(); ++i)
        if (RowLayout[i - 1].LastColumn >= RowLayout[i].FirstColumn)
            throw EReportFormatError(ReportText(kReportMsgOverlap, GetInterfaceLanguage()));
}

TKReportFormatList::TKReportFormatList()
{
    ItemClass = [] { return std::make_unique<TKReportFormat>(); };
}

TKReportFormat* TKReportFormatList::GetFormat(int index) const
{
    return &ItemAs<TKReportFormat>(index);
}

TKReportFormat* TKReportFormatList::Add(std::unique_ptr<TKReportFormat> format)
{
    format->SetIndex(GetNextIndex());
    // Taken before the move, which leaves `format` empty.
    TKReportFormat* added = format.get();
    AddItem(std::move(format));
    return added;
}

void TKReportFormatList::AddNew(int index)
{
    AddNewFormat(index);
}

// With three formats, 2 appends a copy of the last, while 3 or -2 appends nothing. A copy keeps
// the Id of its source, so until it is renamed FindFormat returns the earlier of the two.
TKReportFormat* TKReportFormatList::AddNewFormat(int index)
{
    auto format = std::make_unique<TKReportFormat>();
    if (index != -1) {
        if (index < 0 || index >= Count()) return nullptr;
        format->Assign(*GetFormat(index));
    }
    return Add(std::move(format));
}

// Here -1 does nothing, unlike in AddNewFormat. The copy's item number is the next free one, not
// its position.
void TKReportFormatList::InsertCopy(int index)
{
    if (index < 0 || index >= Count()) return;
    auto format = std::make_unique<TKReportFormat>();
    format->Assign(*GetFormat(index));
    format->SetIndex(GetNextIndex());
    InsertItem(index, std::move(format));
}

bool TKReportFormatList::FindFormat(const std::string& id, TKReportFormat*& format) const
{
    format = FindFormat(id);
    return format != nullptr;
}

// The first match wins. The cast is unchecked and relies on the list holding nothing but formats.
TKReportFormat* TKReportFormatList::FindFormat(const std::string& id) const
{
    for (const auto& item : Items()) {
        auto* f = static_cast<TKReportFormat*>(item.get());
        if (SameTextIgnoringCase(f->Id, id)) return f;
    }
    return nullptr;
}

double TKReportFormatEvaluator::GetWidth(const TKReportFormat& format)
{
    double right = 0.0;
    double widest = 0.0;
    for (const TReportColumnInfo& c : format.Columns) {
        // The previous column counts, not the widest edge so far. Columns at 0 (width 30), after
        // the previous (20) and at 10 (15) end at 30, 50 and 25, so the result is 50, yet a
        // further column placed after the previous would start at 25.
        const double left = c.Position == kPositionAfterPrevious ? right : c.Position;
        right = left + c.Width;
        widest = std::max(widest, right);
    }
    return widest;
}

double TKReportSectionListEvaluator::GetWidestFormat(const TKReportSectionList& sections,
                                                     const TKReportFormatList& formats, int& count,
                                                     std::string& sectionId)
{
    count = 0;
    double widest = 0.0;
    TKReportSection* section = nullptr;
    bool found = sections.FindFirstSelected(section);
    while (found) {
        // Counted before the lookup, so sections whose format is not found count too. The strict
        // comparison keeps the first on a tie: widths 120, 150 and 150 give count 3 and the second
        // section's Id.
        ++count;
        if (const TKReportFormat* format = formats.FindFormat(section->FormatId)) {
            const double width = TKReportFormatEvaluator::GetWidth(*format);
            if (width > widest) {
                widest = width;
                sectionId = section->Id;
            }
        }
        found = sections.FindNextSelected(section);
    }
    return widest;
}
