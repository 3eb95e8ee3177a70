/*
 * Measures, shortens and wraps report lines whose cells are separated by tabs and carry inline
 * style tags. Tags have no printed width, so a cell is stripped to plain text, measured in the
 * face its tags select, and given its tags again afterwards. Column sizes are in mm and are
 * converted to points before they are compared with text widths. Measuring and wrapping find word
 * ends with the same helper, so the longest word reported for a column is a piece that wrapping
 * keeps together when it fits. No state is kept between calls.
 */
#include "MKReportStyledText.h"

#include <algorithm>
#include <cstring>

#include "MKReportFormat.h"
#include "MKReportPages.h"
#include "MKReportStrings.h"

// Reads the length from the lead byte and then verifies it against the bytes that follow. The
// index must lie inside the text. The result is at least 1, which is what lets the loops that step
// by it come to an end.
std::size_t Utf8CharLength(const std::string& text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if ((c & 0xE0) == 0xC0)
        n = 2;
    else if ((c & 0xF0) == 0xE0)
        n = 3;
    else if ((c & 0xF8) == 0xF0)
        n = 4;
    // A character cut off by the end of the text counts as a single byte, so the check below does
    // not read past the end.
    if (i + n > text.size()) return 1;
    // Continuation bytes have the form 10xxxxxx. C3 BC gives 2, but C3 followed by a plain letter
    // gives 1, and the letter is then read as a character of its own.
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// The two output arguments are written only when a tag is found. A "<" that opens no known tag is
// passed over and stays ordinary text.
bool SplitAtStyleTag(const std::string& text, std::size_t from, std::size_t& position, int& tagIndex)
{
    // Every tag starts with "<" and no tag is the start of another: the first "<" that opens a
    // tag is the earliest tag.
    for (std::size_t p = text.find('<', from); p != std::string::npos; p = text.find('<', p + 1)) {
        for (int t = 0; t < static_cast<int>(kReportStyleTags.size()); ++t) {
            const char* tag = kReportStyleTags[static_cast<std::size_t>(t)];
            // The comparison stops at the end of the text, so an incomplete "<b" there does not
            // match.
            if (text.compare(p, std::strlen(tag), tag) == 0) {
                position = p;
                tagIndex = t;
                return true;
            }
        }
    }
    return false;
}

// Copies the stretches between tags and notes each tag at the length the output has reached.
// "<b>AB</b>C" gives "ABC" with the marks (0, 0) and (2, 1). The marks come out in ascending
// position, which RestoreStyleTags depends on.
std::string RemoveStyleTags(const std::string& text, TStyleTagMarks& marks)
{
    marks.clear();
    std::string out;
    std::size_t from = 0;
    std::size_t position = 0;
    int tag = 0;
    while (SplitAtStyleTag(text, from, position, tag)) {
        out.append(text, from, position - from);
        marks.emplace_back(out.size(), tag);
        from = position + std::strlen(kReportStyleTags[static_cast<std::size_t>(tag)]);
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string RemoveStyleTags(const std::string& text)
{
    TStyleTagMarks marks;
    return RemoveStyleTags(text, marks);
}

// Reinserts the tags by walking the marks in order; positions must not decrease, or the unsigned
// difference below would wrap around. With "A...", the marks (0, 0) and (2, 1) and a kept length
// of 1, the result is "<b>A...</b>".
std::string RestoreStyleTags(const std::string& text, const TStyleTagMarks& marks, std::size_t keptLength)
{
    std::string out;
    std::size_t from = 0;
    std::string tail;
    for (const auto& [position, tag] : marks) {
        const char* t = kReportStyleTags[static_cast<std::size_t>(tag)];
        // The text a tag stood at is gone, so the tag is collected for the end and its style is
        // still closed. A tag exactly at the kept length stays in place, ahead of any appended
        // dots.
        if (position > keptLength || position > text.size()) {
            tail += t;
            continue;
        }
        out.append(text, from, position - from);
        out += t;
        from = position;
    }
    out.append(text, from, std::string::npos);
    return out + tail;
}

namespace {

// Bold and italic after the tags of `text`, starting from the given state.
void ApplyFaceTags(const std::string& text, bool& bold, bool& italic)
{
    std::size_t from = 0, position = 0;
    int tag = 0;
    while (SplitAtStyleTag(text, from, position, tag)) {
        // Even indexes switch a style on and odd ones switch it off. Underline, strike-out and
        // colour do not choose a font face, so they are passed over.
        if (tag == 0 || tag == 1)
            bold = tag == 0;
        else if (tag == 2 || tag == 3)
            italic = tag == 2;
        from = position + std::strlen(kReportStyleTags[static_cast<std::size_t>(tag)]);
    }
}

} // namespace

// Has three outcomes: the cell unchanged, the cell without its trailing blanks, or the cell cut at
// a character boundary with dots added.
std::string FitCellToRoom(const std::string& cell, double room, TFontFace face, double size)
{
    TStyleTagMarks marks;
    const std::string plain = RemoveStyleTags(cell, marks);
    // Every character is measured in the face its tags give it.
    bool bold = face == TFontFace::Bold || face == TFontFace::BoldItalic;
    bool italic = face == TFontFace::Italic || face == TFontFace::BoldItalic;
    // Start offset and width of each measured character, kept as parallel stacks so that
    // characters can be taken off the end without measuring again.
    std::vector<std::size_t> starts;
    std::vector<double> widths;
    // Trailing blanks (names padded to a width) take no room: the text is measured without them.
    std::size_t end = plain.size();
    while (end > 0 && plain[end - 1] == ' ')
        --end;
    std::size_t mark = 0;
    double total = 0.0;
    for (std::size_t i = 0; i < end; i += Utf8CharLength(plain, i)) {
        // A tag marked at position i stands before the character at i, so it is applied before
        // that character is measured.
        for (; mark < marks.size() && marks[mark].first <= i; ++mark) {
            const int tag = marks[mark].second;
            if (tag == 0 || tag == 1)
                bold = tag == 0;
            else if (tag == 2 || tag == 3)
                italic = tag == 2;
        }
        const double w = TextWidth(std::string_view(plain).substr(i, Utf8CharLength(plain, i)),
                                   FontFaceOf(bold, italic), size);
        starts.push_back(i);
        widths.push_back(w);
        total += w;
    }
    const double blanks =
        static_cast<double>(plain.size() - end) * TextWidth(" ", FontFaceOf(bold, italic), size);
    // The small tolerance keeps rounding in the summed widths from shortening a cell that fits
    // exactly.
    if (total + blanks <= room + 1e-9) return cell;
    if (total <= room + 1e-9) return RestoreStyleTags(plain.substr(0, end), marks, end);
    // The dots are measured in the starting face. If they alone exceed the room, this is negative
    // and the loop below drops every character, leaving just the dots.
    const double inner = room - TextWidth("...", face, size);
    std::size_t kept = end;
    // With six characters of 6 points, a room of 30 and dots of 9, the inner room is 21: the total
    // falls from 36 to 18 and three characters stay. The cut is the start of the last dropped
    // character, so no UTF-8 sequence is split.
    while (!starts.empty() && total > inner + 1e-9) {
        kept = starts.back();
        total -= widths.back();
        starts.pop_back();
        widths.pop_back();
    }
    const std::string shortened = plain.substr(0, kept) + "...";
    return RestoreStyleTags(shortened, marks, kept);
}

// The cells of a table line, split at every tab (empty cells kept).
static std::vector<std::string> SplitAtTabs(const std::string& line)
{
    // There is one more cell than there are tabs, so even an empty line yields one cell and
    // callers may read cells[0] unchecked.
    std::vector<std::string> cells;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find('\t', from);
        cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    return cells;
}

// The text before the first tab belongs to no column and is copied as it is. Its tags still count,
// because the face reached at the end of one cell is the starting face of the next.
std::string FitCellsToColumns(const TKReportFormat& format, const std::string& line, TFontFace face,
                              double size)
{
    std::vector<std::string> cells = SplitAtTabs(line);
    bool bold = face == TFontFace::Bold || face == TFontFace::BoldItalic;
    bool italic = face == TFontFace::Italic || face == TFontFace::BoldItalic;
    std::string out = cells[0];
    ApplyFaceTags(cells[0], bold, italic);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        out += '\t';
        const int column = static_cast<int>(i) - 1;
        // Cells beyond the last column have no width to fit and are passed on whole.
        if (column < format.ColumnCount()) {
            const TReportColumnInfo& c = format.Columns[static_cast<std::size_t>(column)];
            const double room = (c.Width - 2.0 * c.Margin) * kPointsPerMM;
            out += FitCellToRoom(cells[i], room, FontFaceOf(bold, italic), size);
        } else {
            out += cells[i];
        }
        // Carries the face on from the original cell.
        ApplyFaceTags(cells[i], bold, italic);
    }
    return out;
}

// The length of the style tags that open Cell ("<b><i>12.5</i></b>": 6).
static std::size_t OpeningTagsLength(const std::string& Cell)
{
    // Advances past one "<...>" group after another and stops at the first other character or at a
    // "<" that is never closed.
    std::size_t open = 0;
    while (open < Cell.size() && Cell[open] == '<') {
        const std::size_t close = Cell.find('>', open);
        if (close == std::string::npos) break;
        open = close + 1;
    }
    return open;
}

// Works in two passes: the first wraps each cell that is too wide and records the tallest, the
// second builds the output lines. Each cell starts from the given face and its own opening tags.
std::vector<std::string> WrapCellsToColumns(const TKReportFormat& format, const std::string& line, TFontFace face,
                                            double size)
{
    std::vector<std::string> cells = SplitAtTabs(line);
    // The wrapped parts of each cell; a cell that fits (or is no name) keeps its one part.
    std::vector<std::vector<std::string>> parts(cells.size());
    std::size_t rows = 1;
    bool wrapped = false;
    const bool bold = face == TFontFace::Bold || face == TFontFace::BoldItalic;
    const bool italic = face == TFontFace::Italic || face == TFontFace::BoldItalic;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const int column = static_cast<int>(i) - 1;
        if (column >= format.ColumnCount()) continue;
        const TReportColumnInfo& c = format.Columns[static_cast<std::size_t>(column)];
        const double room = (c.Width - 2.0 * c.Margin) * kPointsPerMM;
        std::string plain = RemoveStyleTags(cells[i]);
        while (!plain.empty() && plain.back() == ' ')
            plain.pop_back();
        // Blank cells have nothing to wrap, and a column without room could only give one
        // character per line, so both keep their text as it is.
        if (plain.empty() || room <= 0.0) continue;
        // The tags that open and close the cell stand around each of its lines.
        const std::string& cell = cells[i];
        const std::size_t open = OpeningTagsLength(cell);
        std::size_t end = cell.size();
        // Walks back over the closing tags without entering the opening ones. For "<b>12</b>" the
        // opening length is 3 and the end moves from 9 to 5, so each wrapped part is put between
        // "<b>" and "</b>".
        while (end > open && cell[end - 1] == '>') {
            const std::size_t start = cell.rfind('<', end - 1);
            if (start == std::string::npos || start < open) break;
            end = start;
        }
        TFontFace cellFace = face;
        if (open > 0) {
            bool b = bold, it = italic;
            ApplyFaceTags(cell.substr(0, open), b, it);
            cellFace = FontFaceOf(b, it);
        }
        if (TextWidth(plain, cellFace, size) <= room + 1e-9) continue;
        parts[i] = WrapText(plain, room, cellFace, size);
        if (open > 0 || end < cell.size())
            for (std::string& part : parts[i])
                part = cell.substr(0, open) + part + cell.substr(end);
        rows = std::max(rows, parts[i].size());
        wrapped = true;
    }
    if (!wrapped) return {line};
    std::vector<std::string> lines;
    // Every output line carries the same number of tabs, which keeps the rest of a wrapped cell in
    // its own column. A cell without parts was not wrapped and appears on the first line only.
    for (std::size_t r = 0; r < rows; ++r) {
        std::string out = r == 0 ? cells[0] : std::string();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            std::string cell;
            if (!parts[i].empty())
                cell = r < parts[i].size() ? parts[i][r] : std::string();
            else if (r == 0)
                cell = cells[i];
            out += '\t' + cell;
        }
        lines.push_back(std::move(out));
    }
    return lines;
}

// Declared ahead because the measuring below needs it before its definition.
static std::size_t WordEnd(const std::string& text, std::size_t start);

// Meant to be called for line after line with the same vectors: existing entries are kept and only
// raised, and missing ones start at zero. Widths are in points and do not include the column
// margins.
void MeasureCellsForColumns(const TKReportFormat& format, const std::string& line, TFontFace face, double size,
                            std::vector<double>& need, std::vector<double>* whole)
{
    need.resize(static_cast<std::size_t>(format.ColumnCount()), 0.0);
    if (whole) whole->resize(need.size(), 0.0);
    const std::vector<std::string> cells = SplitAtTabs(line);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const std::size_t column = i - 1;
        if (column >= need.size()) break;
        const std::string& cell = cells[i];
        // The cell's face from the tags that open it (bold figures are wider).
        const std::size_t open = OpeningTagsLength(cell);
        bool bold = face == TFontFace::Bold || face == TFontFace::BoldItalic;
        bool italic = face == TFontFace::Italic || face == TFontFace::BoldItalic;
        if (open > 0) ApplyFaceTags(cell.substr(0, open), bold, italic);
        const TFontFace cellFace = FontFaceOf(bold, italic);
        std::string plain = RemoveStyleTags(cell);
        while (!plain.empty() && plain.back() == ' ')
            plain.pop_back();
        double width = 0.0;
        if (whole) (*whole)[column] = std::max((*whole)[column], TextWidth(plain, cellFace, size));
        if (format.Columns[column].BodyJustify == kJustifyLeft) {
            // A name wraps at its blanks: its longest word is what must fit.
            std::size_t at = 0;
            while (at < plain.size()) {
                const std::size_t start = plain.find_first_not_of(' ', at);
                if (start == std::string::npos) break;
                // In "Sheet pile 350 kN" the pieces measured are "Sheet", "pile" and "350 kN", the
                // same ones WrapText moves as units.
                const std::size_t end = WordEnd(plain, start);
                width = std::max(width, TextWidth(std::string_view(plain).substr(start, end - start), cellFace, size));
                at = end;
            }
        } else {
            width = TextWidth(plain, cellFace, size);
        }
        need[column] = std::max(need[column], width);
    }
}

// Where the word that starts at `start` ends. A figure and the unit after it ("0.05 m.",
// "-12.50 [m]", "350 kN") are one word: a line never breaks between them.
static std::size_t WordEnd(const std::string& text, std::size_t start)
{
    auto end = [&](std::size_t from) {
        std::size_t i = from;
        while (i < text.size() && text[i] != ' ')
            i += Utf8CharLength(text, i);
        return i;
    };
    const std::size_t first = end(start);
    // An optional sign, at least one digit and at most one point or comma: "-12.50" is a figure,
    // while "1,234.5" and a lone "-" are not.
    auto isFigure = [](std::string_view w) {
        std::size_t i = 0;
        if (i < w.size() && (w[i] == '-' || w[i] == '+')) ++i;
        bool digits = false, sign = false;
        for (; i < w.size(); ++i) {
            if (w[i] >= '0' && w[i] <= '9')
                digits = true;
            else if ((w[i] == '.' || w[i] == ',') && !sign)
                sign = true;
            else
                return false;
        }
        return digits;
    };
    // Closing punctuation is removed before the brackets, so "[m]," is reduced to "[m]" and then
    // to "m". The match is exact, including upper and lower case.
    auto isUnit = [](std::string_view w) {
        while (!w.empty() && (w.back() == '.' || w.back() == ',' || w.back() == ';' || w.back() == ':' || w.back() == ')'))
            w.remove_suffix(1);
        if (w.size() >= 2 && w.front() == '[' && w.back() == ']') w = w.substr(1, w.size() - 2);
        static constexpr std::string_view units[] = {"m",   "mm",  "cm",    "m2",    "m3",    "kN",  "kN/m",
                                                     "kN/m2", "kN/m3", "kPa", "MPa", "%",  "deg", "-"};
        for (std::string_view u : units)
            if (w == u) return true;
        return false;
    };
    // Joins only across a single blank. In "350 kN load" the figure ends at 3 and the unit at 6,
    // so 6 is returned; with two blanks the figure stands alone.
    if (first + 1 < text.size() && text[first] == ' ' && text[first + 1] != ' ' &&
        isFigure(std::string_view(text).substr(start, first - start))) {
        const std::size_t second = end(first + 1);
        if (isUnit(std::string_view(text).substr(first + 1, second - first - 1))) return second;
    }
    return first;
}

// Fills each line with as many words as fit before starting the next. If ten characters of equal
// width fit, "Sheet pile wall" becomes "Sheet pile" and "wall".
std::vector<std::string> WrapText(const std::string& text, double width, TFontFace face, double size)
{
    std::vector<std::string> lines;
    std::string current;
    std::size_t i = 0;
    auto fits = [&](const std::string& s) { return TextWidth(s, face, size) <= width + 1e-9; };
    while (i < text.size()) {
        // The next word with the blanks before it.
        std::size_t start = i;
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t wordStart = i;
        i = WordEnd(text, i);
        const std::string blanks = text.substr(start, wordStart - start);
        std::string word = text.substr(wordStart, i - wordStart);
        // Blanks are kept between words on the same line and dropped where a line breaks, so a
        // continued line starts with its word.
        if (fits(current + blanks + word)) {
            current += blanks + word;
            continue;
        }
        if (!current.empty()) {
            lines.push_back(current);
            current.clear();
        }
        // A word wider than a whole line is broken between characters.
        while (!word.empty() && !fits(word)) {
            std::size_t cut = 0;
            std::size_t next = 0;
            while (next < word.size()) {
                const std::size_t n = next + Utf8CharLength(word, next);
                if (!fits(word.substr(0, n))) break;
                next = n;
            }
            // At least one character is taken even if it is wider than the line; without that the
            // word would never shrink and the loop would not end.
            cut = next == 0 ? Utf8CharLength(word, 0) : next;
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        // What is left of a broken word opens the next line, and later words may still join it.
        current = word;
    }
    // Adds the last unfinished line, and makes sure callers get at least one line even for empty
    // text.
    if (!current.empty() || lines.empty()) lines.push_back(current);
    return lines;
}
