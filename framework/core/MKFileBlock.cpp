#include "MKFileBlock.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>

#include "MKTextFile.h"
#include "MKUtils.h"

namespace {

const std::string kTable = "[TABLE]";
const std::string kEndTable = "[END OF TABLE]";
const std::string kColumns = "[COLUMN INDICATION]";
const std::string kEndColumns = "[END OF COLUMN INDICATION]";
const std::string kData = "[DATA]";
const std::string kEndData = "[END OF DATA]";
const std::string kInputData = "[INPUT DATA]";
const std::string kEndInputData = "[END OF INPUT DATA]";

// A decimal integer with optional leading blanks and sign; false for anything else.
bool ParseDecimal(std::string_view s, long long& value)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    s.remove_prefix(i);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty() || (s[0] == '-' && s.size() == 1)) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// Adds the blank-separated words of `piece` (runs of blanks count as one separator).
void AddWords(std::string_view piece, std::vector<std::string>& fields)
{
    std::size_t i = 0;
    while (i < piece.size()) {
        while (i < piece.size() && piece[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < piece.size() && piece[i] != ' ')
            ++i;
        if (i > start) fields.emplace_back(piece.substr(start, i - start));
    }
}

// The number of blank-separated words of `piece`, as AddWords finds them: the characters that are
// no blank and follow a blank (or start the piece), counted without a branch per character.
int CountWords(std::string_view piece)
{
    if (piece.empty()) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(piece.data());
    const std::size_t n = piece.size();
    int words = p[0] != ' ' ? 1 : 0;
    for (std::size_t i = 1; i < n; ++i)
        words += static_cast<int>((p[i] != ' ') & (p[i - 1] == ' '));
    return words;
}

// Where a text that ended too soon ends: after LastLine, the number of the last line read.
std::string TextEnd(const TKTextReader& F, std::size_t LastLine)
{
    if (LastLine == 0) return "the file \"" + F.Name() + "\" is empty";
    return "the file \"" + F.Name() + "\" ends after line " + std::to_string(LastLine);
}

// Whether Line is the section end line SectionEnd: blanks and control characters around it
// ignored, letter case too (as the section reader compares it).
bool IsSectionEnd(std::string_view Line, const std::string& SectionEnd)
{
    if (SectionEnd.empty()) return false;
    while (!Line.empty() && static_cast<unsigned char>(Line.front()) <= ' ')
        Line.remove_prefix(1);
    if (Line.empty() || Line.front() != '[') return false;
    while (!Line.empty() && static_cast<unsigned char>(Line.back()) <= ' ')
        Line.remove_suffix(1);
    return SameTextAscii(Line, SectionEnd);
}

int CountQuotes(std::string_view s)
{
    // Rows seldom hold a quote: memchr finds the first (or none) many bytes at a time.
    int quotes = 0;
    const char* p = s.data();
    const char* const end = p + s.size();
    while (const void* q = std::memchr(p, '\'', static_cast<std::size_t>(end - p))) {
        ++quotes;
        p = static_cast<const char*>(q) + 1;
    }
    return quotes;
}

} // namespace

void WriteColumnBlock(TKTextWriter& F, const std::vector<std::string>& Columns)
{
    F.WriteLine(kColumns);
    for (const auto& c : Columns)
        F.WriteLine(c);
    F.WriteLine(kEndColumns);
}

void WriteDataBlock(TKTextWriter& F, const std::vector<std::string>& Rows)
{
    WriteDataBlock(F, Rows.size(), [&Rows](std::size_t i, std::string& Line) { Line = Rows[i]; });
}

void WriteDataBlock(TKTextWriter& F, std::size_t Count,
                    const std::function<void(std::size_t, std::string&)>& Row)
{
    F.WriteLine(kData);
    std::string line; // one row at a time, its memory reused
    for (std::size_t i = 0; i < Count; ++i) {
        line.clear();
        Row(i, line);
        F.WriteLine(line);
    }
    F.WriteLine(kEndData);
}

void TKFileBlock::WriteTableBlock(TKTextWriter& F, const std::vector<std::string>& Columns,
                                  const std::vector<std::string>& Rows)
{
    WriteTableBlock(F, Columns, Rows.size(), [&Rows](std::size_t i, std::string& Line) { Line = Rows[i]; });
}

void TKFileBlock::WriteTableBlock(TKTextWriter& F, const std::vector<std::string>& Columns, std::size_t Count,
                                  const std::function<void(std::size_t, std::string&)>& Row)
{
    F.WriteLine(kTable);
    F.WriteLine("DataCount=" + std::to_string(Count));
    if (Count > 0) {
        WriteColumnBlock(F, Columns);
        WriteDataBlock(F, Count, Row);
    }
    F.WriteLine(kEndTable);
}

void TKFileBlock::WriteTableBlockRuns(TKTextWriter& F, const std::vector<std::string>& Columns,
                                      std::size_t Count, std::size_t RowRoom,
                                      const std::function<char*(std::size_t, std::size_t, char*)>& Rows)
{
    F.WriteLine(kTable);
    F.WriteLine("DataCount=" + std::to_string(Count));
    if (Count > 0) {
        WriteColumnBlock(F, Columns);
        F.WriteLine(kData);
        // A run of rows of some tens of bytes fills some tens of KB, made in the same memory each
        // time; a block of few rows takes no more than they need.
        const std::size_t runRows = std::min(
            Count,
            std::max<std::size_t>(
                1, std::min<std::size_t>(1024, (std::size_t(1) << 20) / std::max<std::size_t>(RowRoom, 1))));
        const std::unique_ptr<char[]> run(new char[runRows * RowRoom]);
        for (std::size_t first = 0; first < Count; first += runRows) {
            const std::size_t n = std::min(runRows, Count - first);
            const char* const end = Rows(first, n, run.get());
            F.WriteBytes(std::string_view(run.get(), static_cast<std::size_t>(end - run.get())), n);
        }
        F.WriteLine(kEndData);
    }
    F.WriteLine(kEndTable);
}

namespace {

// The lines between StartMarker and EndMarker into Target (Lines and Target of the same or of
// another kind of text); Lines loses them and everything before.
template <class TLine, class TTarget>
void ExtractLines(std::vector<TLine>& Lines, std::vector<TTarget>& Target, const std::string& StartMarker,
                  const std::string& EndMarker)
{
    Target.clear();
    std::size_t start = 0;
    while (start < Lines.size() && Lines[start] != StartMarker)
        ++start;
    if (start == Lines.size()) throw EFileBlockError("Start of block not found. Expected: " + StartMarker);
    std::size_t end = start + 1;
    while (end < Lines.size() && Lines[end] != EndMarker)
        ++end;
    if (end == Lines.size()) throw EFileBlockError("End of block not found. Expected: " + EndMarker);
    Target.reserve(end - start - 1);
    for (std::size_t k = start + 1; k < end; ++k)
        Target.emplace_back(std::move(Lines[k]));
    Lines.erase(Lines.begin(), Lines.begin() + static_cast<std::ptrdiff_t>(end + 1));
}

} // namespace

void ExtractSubBlock(std::vector<std::string>& Lines, std::vector<std::string>& Target,
                     const std::string& StartMarker, const std::string& EndMarker)
{
    ExtractLines(Lines, Target, StartMarker, EndMarker);
}

namespace {

template <class TRow>
bool CheckRowsOf(const std::vector<std::string>& Columns, const std::vector<TRow>& Rows,
                 std::vector<std::string>* Errors)
{
    std::vector<std::string> messages;
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const int quotes = CountQuotes(Rows[i]);
        if (quotes % 2 != 0) {
            messages.push_back("Unexpected: number of quotes (" + std::to_string(quotes) +
                               ") are not even in row " + std::to_string(i + 1) + " of [DATA] block.");
            continue;
        }
        // Without quotes the fields are the row's words.
        const int fields =
            quotes == 0 ? TKFileBlock::CountUnquotedColumns(Rows[i]) : TKFileBlock::CountColumns(Rows[i]);
        if (fields != static_cast<int>(Columns.size()))
            messages.push_back("Number of columns (" + std::to_string(fields) + ") in [DATA] block row " +
                               std::to_string(i + 1) +
                               " differs from number of lines in [COLUMN INDICATION] block (" +
                               std::to_string(Columns.size()) + ").");
    }
    const bool ok = messages.empty();
    if (Errors) *Errors = std::move(messages);
    return ok;
}

// The line of F as a text of its own, or as a view into F's text.
void ReadLineInto(TKTextReader& F, std::string& Line)
{
    Line = F.ReadLine();
}
void ReadLineInto(TKTextReader& F, std::string_view& Line)
{
    Line = F.ReadLineView();
}

template <class TLine>
void ReadTableLines(TKTextReader& F, std::vector<std::string>& Columns, std::vector<TLine>& Rows,
                    bool NoCount, std::vector<std::string>* RowPlaces, const std::string& SectionEnd)
{
    Columns.clear();
    Rows.clear();
    if (RowPlaces) RowPlaces->clear();
    std::string begins; // where the block's "[TABLE]" stands
    try {
        std::string line;
        bool found = false;
        // The number of the last line read, for a text that ends too soon.
        std::size_t lastLine = F.LineNumber() - 1;
        while (!found && !F.Eof()) {
            const std::size_t where = F.LineNumber();
            lastLine = where;
            line = F.ReadLine();
            found = line == kTable;
            if (found) begins = F.WhereLine(where);
            else if (IsSectionEnd(line, SectionEnd))
                throw EFileBlockError("Start of block not found. Expected: " + kTable + " before " + SectionEnd +
                                      " (" + F.WhereLine(where) + ")");
        }
        if (!found) throw EFileBlockError("Start of block not found. Expected: " + kTable + "; " + TextEnd(F, lastLine));

        if (!NoCount) {
            long long count = 0;
            bool ok = !F.Eof();
            if (ok) {
                line = F.ReadLine();
                const std::size_t eq = line.find('=');
                const std::string name = eq == std::string::npos ? std::string() : line.substr(0, eq);
                const std::string value = eq == std::string::npos ? line : line.substr(eq + 1);
                ok = SameTextAscii(name, "DataCount") && ParseDecimal(value, count);
            }
            if (!ok) throw EFileBlockError("DataCount not found.");
            if (count <= 0) return;
        }

        // The line number of every line; its place as text only for the rows asked for.
        std::vector<TLine> lines;
        std::vector<std::size_t> places;
        bool ended = false;
        lastLine = F.LineNumber() - 1;
        while (!ended && !F.Eof()) {
            places.push_back(F.LineNumber());
            lastLine = F.LineNumber();
            TLine row;
            ReadLineInto(F, row);
            ended = row == kEndTable;
            // A damaged or missing end line must not take the lines of the next section.
            if (!ended && IsSectionEnd(row, SectionEnd))
                throw EFileBlockError("End of block not found. Expected: " + kEndTable + " before " + SectionEnd +
                                      " (" + F.WhereLine(lastLine) + ")");
            if (!ended) lines.push_back(std::move(row));
        }
        if (!ended) throw EFileBlockError("End of block not found. Expected: " + kEndTable + "; " + TextEnd(F, lastLine));

        // Where each row stands: the lines after the first "[DATA]" behind the column block.
        std::vector<std::string> rowPlaces;
        if (RowPlaces) {
            std::size_t k = 0;
            while (k < lines.size() && lines[k] != kColumns) ++k;
            while (k < lines.size() && lines[k] != kEndColumns) ++k;
            while (k < lines.size() && lines[k] != kData) ++k;
            for (++k; k < lines.size() && lines[k] != kEndData; ++k) rowPlaces.push_back(F.WhereLine(places[k]));
        }
        ExtractLines(lines, Columns, kColumns, kEndColumns);
        ExtractLines(lines, Rows, kData, kEndData);
        if (RowPlaces) *RowPlaces = std::move(rowPlaces);

        if (!NoCount) {
            std::vector<std::string> errors;
            if (!CheckRowsOf(Columns, Rows, &errors)) {
                std::string text;
                for (std::size_t i = 0; i < errors.size(); ++i)
                    text += errors[i] + "\r\n";
                throw EFileBlockError(text);
            }
        }
    } catch (const Exception& e) {
        // The cause follows the colon on the same line, so that the first line of the message
        // says what is wrong.
        std::string text = "Error reading [TABLE] block: " + e.Message();
        if (!begins.empty()) {
            if (!text.empty() && text.back() != '\n') text += "\r";
            text += "The block begins in " + begins + ".";
        }
        throw EFileBlockError(text);
    }
}

} // namespace

void TKFileBlock::ReadTableBlock(TKTextReader& F, std::vector<std::string>& Columns,
                                 std::vector<std::string>& Rows, bool NoCount, std::vector<std::string>* RowPlaces,
                                 const std::string& SectionEnd)
{
    ReadTableLines(F, Columns, Rows, NoCount, RowPlaces, SectionEnd);
}

void TKFileBlock::ReadTableBlock(TKTextReader& F, std::vector<std::string>& Columns,
                                 std::vector<std::string_view>& Rows, bool NoCount,
                                 std::vector<std::string>* RowPlaces, const std::string& SectionEnd)
{
    ReadTableLines(F, Columns, Rows, NoCount, RowPlaces, SectionEnd);
}


bool TKFileBlock::CheckRows(const std::vector<std::string>& Columns, const std::vector<std::string>& Rows,
                            std::vector<std::string>* Errors)
{
    return CheckRowsOf(Columns, Rows, Errors);
}

void TKFileBlock::SplitDataRow(const std::string& Row, std::vector<std::string>& Fields)
{
    Fields.clear();
    std::string_view rest;
    const std::string trimmed = Trim(Row);
    rest = trimmed;
    bool inside = false;
    for (std::size_t q = rest.find('\''); q != std::string_view::npos; q = rest.find('\'')) {
        const std::string_view piece = rest.substr(0, q);
        if (inside)
            Fields.push_back(Trim(piece));
        else
            AddWords(piece, Fields);
        rest.remove_prefix(q + 1);
        inside = !inside;
    }
    AddWords(rest, Fields);
}

namespace {

// Row without the blanks and control characters around it, as SplitDataRow trims it.
std::string_view TrimmedRow(std::string_view Row)
{
    while (!Row.empty() && static_cast<unsigned char>(Row.front()) <= ' ')
        Row.remove_prefix(1);
    while (!Row.empty() && static_cast<unsigned char>(Row.back()) <= ' ')
        Row.remove_suffix(1);
    return Row;
}

} // namespace

int TKFileBlock::CountUnquotedColumns(std::string_view Row)
{
    return CountWords(TrimmedRow(Row));
}

int TKFileBlock::CountColumns(std::string_view Row)
{
    // The fields SplitDataRow gives, counted without making them.
    std::string_view rest = TrimmedRow(Row);
    int n = 0;
    bool inside = false;
    for (std::size_t q = rest.find('\''); q != std::string_view::npos; q = rest.find('\'')) {
        n += inside ? 1 : CountWords(rest.substr(0, q));
        rest.remove_prefix(q + 1);
        inside = !inside;
    }
    return n + CountWords(rest);
}

int IndexOfColumn(const std::vector<std::string>& Columns, const std::string& Name)
{
    int result = -1;
    for (std::size_t i = 0; i < Columns.size(); ++i)
        if (SameTextAscii(Columns[i], Name)) result = static_cast<int>(i);
    return result;
}

std::string TKFileBlock::GetReadErrorMessage(const std::string& BlockName, const std::string& Message)
{
    std::string text = "Error while reading the " + BlockName + "-block";
    if (!Message.empty()) text += ": " + Trim(Message);
    if (text.empty() || text.back() != '.') text += '.';
    return text;
}

bool TKFileBlock::FindInputDataBlock(TKTextReader& F, bool& AtEnd)
{
    AtEnd = false;
    for (;;) {
        if (F.Eof()) {
            AtEnd = true;
            return false;
        }
        const std::string line = Trim(F.ReadLine());
        if (line == kInputData) {
            AtEnd = F.Eof();
            return true;
        }
        if (line == kEndInputData) {
            AtEnd = true;
            return false;
        }
    }
}
