// Lines of report text with style tags: splitting at tags, removing and restoring them,
// shortening table cells to their columns, and wrapping text to a width.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "MKFontMetrics.h"

class TKReportFormat;

// The earliest style tag at or after `from` in `text` (the lowest tag index wins at equal
// positions); returns false when there is none.
bool SplitAtStyleTag(const std::string& text, std::size_t from, std::size_t& position, int& tagIndex);

// A tag taken out of a text: its position in the text without tags, and its index.
using TStyleTagMarks = std::vector<std::pair<std::size_t, int>>;

// The text without its style tags; `marks` receives where they were.
std::string RemoveStyleTags(const std::string& text, TStyleTagMarks& marks);
std::string RemoveStyleTags(const std::string& text);
// Puts the tags back; a tag whose position lies beyond `keptLength` goes to the end of `text`.
std::string RestoreStyleTags(const std::string& text, const TStyleTagMarks& marks, std::size_t keptLength);

// Shortens one cell (with tags) so that its printed width fits `room` points: characters are
// dropped from the end and "..." appended; the tags keep their places. Each character is
// measured in the face its tags give it, starting from `face`. Unchanged when it fits.
std::string FitCellToRoom(const std::string& cell, double room, TFontFace face, double size);

// Every cell after a tab of `line` belongs to column (cell - 1) of `format`; each is shortened
// to its column width less twice its margin (mm).
std::string FitCellsToColumns(const TKReportFormat& format, const std::string& line, TFontFace face,
                              double size);

// The cells of `line` in the columns of `format`, none shortened: a cell that does not fit its
// column width less twice its margin (mm) is wrapped within it, at its blanks and, where a word
// is wider than the column, between characters; the row becomes as many lines as its longest
// such cell needs, the further lines holding the rest of the wrapped cells only.
std::vector<std::string> WrapCellsToColumns(const TKReportFormat& format, const std::string& line, TFontFace face,
                                            double size);

// The room in points each cell of `line` needs to stand whole in its column (cell i after a tab
// in column i - 1): a name (a left-justified column), which wraps at its blanks, its longest
// word; any other cell (a figure, a centred choice) its whole text. need[c] becomes the larger of
// itself and the cell's need; need has one entry per column of the format. Whole, when given,
// takes the same for every cell's whole text (a name on one line).
void MeasureCellsForColumns(const TKReportFormat& format, const std::string& line, TFontFace face, double size,
                            std::vector<double>& need, std::vector<double>* whole = nullptr);

// Wraps a text (no tags) to lines no wider than `width` points: breaks at blanks, and inside a
// word that is wider than a line on its own. An empty text gives one empty line.
std::vector<std::string> WrapText(const std::string& text, double width, TFontFace face, double size);

// The number of bytes of the UTF-8 character starting at text[i] (1 for a stray byte).
std::size_t Utf8CharLength(const std::string& text, std::size_t i);
