// A rectangular block of grid cells as clipboard text: cells separated by TAB, rows ended by
// CR LF, optionally after a heading row. The transfer knows nothing of the grid: its owner hands
// it callbacks that read a heading, read a cell, write a cell and report a column's flags
// (bit 0 read-only, bit 1 selected), and the bounds of the block. It is created for one operation.
//
// BuildText and PasteText are the whole transfer; the windows put the text on the clipboard
// and take it from there.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "MKException.h"
#include "MKLanguage.h"

// "Copy buffer too small": the clipboard holds more text than a paste takes.
PYLORA_EXCEPTION(EKTransferGridError, Exception);
extern const TSL SKCopyBufferTooSmall;

class TKTransferGrid {
public:
    // A paste takes fewer characters than this.
    static constexpr std::size_t kBufferSize = 128000;
    enum : int { kColumnReadOnly = 1, kColumnSelected = 2 };

    std::function<void(int Column, std::string& Text)> OnGetHeading;
    std::function<void(int Row, int Column, std::string& Text)> OnGetCell;
    std::function<void(int Row, int Column, const std::string& Text)> OnSetCell;
    std::function<void(int Column, int& Flags)> OnGetColumnFlags;

    // The whole table (rows and columns from 0) while UseBlock is off.
    int RowCount = 0;
    int ColCount = 0;
    // The block; after a paste LastRow and LastCol hold the last row and column reached.
    int FirstRow = 0;
    int LastRow = 0;
    int FirstCol = 0;
    int LastCol = 0;
    bool UseBlock = false;
    bool IncludeHeadings = true;

    // The text of the block: with IncludeHeadings first the headings (line breaks inside one
    // become blanks), then every row; fields joined by TAB, each line ended by CR LF.
    std::string BuildText() const;
    // Writes Text into the cells from the block's origin: one line per row (an empty line leaves
    // its row alone), one field per column; a read-only column is skipped but takes its field.
    // With SkipFirstField the text up to and including the first TAB of every line is dropped.
    // A text of kBufferSize - 1 characters or more raises EKTransferGridError and writes nothing.
    // Errors of OnSetCell pass through; the cells written before stay written.
    void PasteText(const std::string& Text, bool SkipFirstField);

    // Formats and target columns of a chart line's X and Y values, and its first target row.
    std::string XFormat = "%.3f";
    std::string YFormat = "%.3f";
    int XColumn = 1;
    int YColumn = 2;
    int ChartStartRow = 0;
    // Writes the points of line LineIndex of a chart's display list (its LineIndex-th move-to,
    // counted from 0, and the line-to records after it) through OnSetCell, one row per point
    // from ChartStartRow; nothing when the chart has no such line. The chart is anything with
    // PlotCommands() giving records with X, Y and Kind (the chart control's model).
    template <class TChart>
    void FillFromChartLine(const TChart& Chart, int LineIndex);

private:
    // The chart's record kinds the line transfer follows.
    static constexpr int kChartEnd = 0, kChartLineTo = 3, kChartMoveTo = 8;
    void WriteChartPoint(int Row, double X, double Y) const;
    int Flags(int column) const;
};

template <class TChart>
void TKTransferGrid::FillFromChartLine(const TChart& Chart, int LineIndex)
{
    const auto& commands = Chart.PlotCommands();
    int moveTos = 0;
    std::size_t i = 0;
    for (; i < commands.size() && int(commands[i].Kind) != kChartEnd; ++i) {
        if (int(commands[i].Kind) != kChartMoveTo)
            continue;
        if (moveTos == LineIndex)
            break;
        ++moveTos;
    }
    if (i >= commands.size() || int(commands[i].Kind) != kChartMoveTo)
        return;
    int row = ChartStartRow;
    WriteChartPoint(row, commands[i].X, commands[i].Y);
    for (++i; i < commands.size() && int(commands[i].Kind) == kChartLineTo; ++i)
        WriteChartPoint(++row, commands[i].X, commands[i].Y);
}
