/*
 * Turns a block of grid cells into TAB-separated text and such text back into cell writes,
 * reaching the grid only through the callbacks its owner sets. BuildText reads the bounds as
 * input, while PasteText takes its origin from them and then overwrites LastRow and LastCol with
 * how far it got. Chart points go through the same OnSetCell, one row at a time.
 */
#include "MKTransferGrid.h"

#include <algorithm>

#include "MKNumbers.h"

const TSL SKCopyBufferTooSmall{"Kopieer Buffer te klein", "Copy buffer too small", "Copy buffer too small",
                               "Copy buffer too small", "Copy buffer too small"};

namespace {

// Characters of a UTF-8 text (every byte that does not continue a sequence).
std::size_t CharacterCount(const std::string& text)
{
    // UTF-8 continuation bytes have 10 as their top two bits, so a two-byte letter such as C3 A9
    // counts once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

int TKTransferGrid::Flags(int column) const
{
    // Zero stands when there is no callback or it leaves the value alone, so the column then
    // counts as writable.
    int flags = 0;
    if (OnGetColumnFlags) OnGetColumnFlags(column, flags);
    return flags;
}

std::string TKTransferGrid::BuildText() const
{
    // The corners may come in either order: FirstRow 5 and LastRow 2 give rows 2 to 5.
    const int row0 = UseBlock ? std::min(FirstRow, LastRow) : 0;
    const int row1 = UseBlock ? std::max(FirstRow, LastRow) : RowCount - 1;
    const int col0 = UseBlock ? std::min(FirstCol, LastCol) : 0;
    const int col1 = UseBlock ? std::max(FirstCol, LastCol) : ColCount - 1;
    std::string text;
    if (IncludeHeadings) {
        for (int c = col0; c <= col1; ++c) {
            std::string heading;
            if (OnGetHeading) OnGetHeading(c, heading);
            std::replace(heading.begin(), heading.end(), '\r', ' ');
            std::replace(heading.begin(), heading.end(), '\n', ' ');
            if (c > col0) text += '\t';
            text += heading;
        }
        text += "\r\n";
    }
    for (int r = row0; r <= row1; ++r) {
        for (int c = col0; c <= col1; ++c) {
            std::string cell;
            if (OnGetCell) OnGetCell(r, c, cell);
            if (c > col0) text += '\t';
            text += cell;
        }
        text += "\r\n";
    }
    return text;
}

void TKTransferGrid::PasteText(const std::string& Text, bool SkipFirstField)
{
    // Checked before LastRow and LastCol change, so a refused paste leaves the bounds as they
    // were; 127998 characters still pass.
    if (CharacterCount(Text) >= kBufferSize - 1) throw EKTransferGridError(UIText(SKCopyBufferTooSmall));
    const int originRow = UseBlock ? std::max(FirstRow, 0) : 0;
    const int originCol = UseBlock ? std::max(FirstCol, 0) : 0;
    LastRow = originRow;
    LastCol = originCol;
    int row = originRow;
    std::size_t pos = 0;
    while (pos < Text.size()) {
        // Lines end with CR LF, or with LF alone as other programs on this system write them.
        const std::size_t end = Text.find('\n', pos);
        std::string line = Text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A final line break ends the loop here, so "a\r\nb\r\n" fills two rows, not three.
        pos = end == std::string::npos ? Text.size() : end + 1;
        LastRow = std::max(LastRow, row);
        if (!line.empty()) {
            if (SkipFirstField) {
                const auto tab = line.find('\t');
                if (tab != std::string::npos) line.erase(0, tab + 1);
            }
            int column = originCol;
            std::size_t start = 0;
            while (true) {
                const auto tab = line.find('\t', start);
                const std::string field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
                // Counted before the read-only test, so a skipped column still extends the block
                // reached.
                LastCol = std::max(LastCol, column);
                if (!(Flags(column) & kColumnReadOnly) && OnSetCell) OnSetCell(row, column, field);
                if (tab == std::string::npos) break;
                start = tab + 1;
                ++column;
            }
        }
        // Empty lines advance the row too, which keeps later lines aligned with their rows.
        ++row;
    }
}

void TKTransferGrid::WriteChartPoint(int Row, double X, double Y) const
{
    if (!OnSetCell) return;
    const char sep = GetDecimalSeparator();
    OnSetCell(Row, XColumn, FormatSep(sep, XFormat, {X}));
    OnSetCell(Row, YColumn, FormatSep(sep, YFormat, {Y}));
}
