// The columns of a table fitted to what its cells hold, the one rule of every report output:
// a figure (sign, digits, decimal sign, unit) and a name up to its field's length never wrap
// inside themselves, so every column is at least as wide as its widest such text; text columns
// wrap at their blanks and give up room before figure columns do; a table the body cannot hold
// even so is laid out smaller (its font and columns scaled alike), and where it may not be made
// smaller (the character grid of the text output) it runs past the body's edge rather than
// split a cell.
#pragma once

#include <vector>

#include "MKReportFormat.h"

// What one column's cells ask for, in millimetres of text at the table's base font size
// (margins not included).
struct TTableColumnNeed {
    double Unbreakable = 0.0; // the widest figure or word of its body cells
    double Whole = 0.0;       // the widest whole body cell (a name on one line)
    double Header = 0.0;      // the widest header cell of its own (whole)
};

// A table is made no smaller than this fraction of its size.
inline constexpr double kMinimumTableScale = 0.5;
// Widths within this many millimetres of the room they are checked against fit it.
inline constexpr double kTableWidthTolerance = 0.05;

struct TTableFit {
    TKReportFormat Format; // the columns at their fitted places and widths (scaled)
    double Scale = 1.0;    // of the font size and of every length of the table
    double Width = 0.0;    // mm from the left margin to the table's right edge, as fitted
};

// Fits Format's columns to Needs (one per column) within RoomMM (the body's width). A column
// under a merged header cell gives up none of its width (the cell spans the columns as the
// format has them). Scalable off: the table is never made smaller and may be wider than RoomMM.
TTableFit FitTableColumns(const TKReportFormat& format, const std::vector<TTableColumnNeed>& needs, double roomMM,
                          bool scalable);
