// The table block of CPT text blocks.
#include "MKCPTTableBlock.h"

#include "MKCPTTextUtils.h"
#include "MKNumbers.h"

namespace cpttable {

// Rows are written as given. ReadTableBlock later demands an even number of quotes and as many
// fields per row as there are column lines, so the caller has to supply rows that meet this.
void WriteTableBlock(TKTextWriter& F, const std::vector<std::string>& Columns,
                     const std::vector<std::string>& Rows)
{
    F.WriteLine("[TABLE]");
    F.WriteLine("DataCount=" + std::to_string(Rows.size()));
    // Without rows both sub-blocks are left out. ReadTableBlock matches this by returning as soon
    // as it reads a count of 0.
    if (!Rows.empty()) {
        F.WriteLine("[COLUMN INDICATION]");
        for (const std::string& c : Columns)
            F.WriteLine(c);
        F.WriteLine("[END OF COLUMN INDICATION]");
        F.WriteLine("[DATA]");
        for (const std::string& r : Rows)
            F.WriteLine(r);
        F.WriteLine("[END OF DATA]");
    }
    F.WriteLine("[END OF TABLE]");
}

namespace {

// Carries a reason only as far as the catch in ReadTableBlock, which wraps it in an
// ECPTTableBlockError.
PYLORA_EXCEPTION(ETableStep, Exception);

// Moves the lines between StartMarker and EndMarker into Target and drops everything up to and
// including the end marker.
void ExtractSubBlock(std::vector<std::string>& lines, std::vector<std::string>& target,
                     const std::string& start, const std::string& end)
{
    target.clear();
    // Markers must match the whole line exactly, case and blanks included.
    std::size_t s = 0;
    while (s < lines.size() && lines[s] != start)
        ++s;
    if (s == lines.size()) throw ETableStep("Start of block not found. Expected: " + start);
    std::size_t e = s + 1;
    while (e < lines.size() && lines[e] != end)
        ++e;
    if (e == lines.size()) throw ETableStep("End of block not found. Expected: " + end);
    target.assign(lines.begin() + static_cast<std::ptrdiff_t>(s) + 1,
                  lines.begin() + static_cast<std::ptrdiff_t>(e));
    // Dropping everything through the end marker makes the next call search only later lines, so
    // the column block has to stand before the data block.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(e) + 1);
}

} // namespace

// Cuts the row at each quote and flips between outside and inside. Outside, each word is a field;
// inside, the whole piece is one, even when empty. The row 1.5 'fine sand' 3 gives 1 + 1 + 1 = 3.
int CountColumns(std::string_view Row)
{
    std::string rest = cpttext::TrimControl(Row);
    int count = 0;
    bool inside = false;
    for (;;) {
        std::size_t q = rest.find('\'');
        std::string piece = q == std::string::npos ? rest : rest.substr(0, q);
        if (inside)
            ++count;
        else
            count += static_cast<int>(cpttext::SplitWords(piece).size());
        if (q == std::string::npos) break;
        rest = rest.substr(q + 1);
        inside = !inside;
    }
    return count;
}

void ReadTableBlock(TKTextReader& F, std::vector<std::string>& Columns, std::vector<std::string>& Rows,
                    bool NoCount)
{
    Columns.clear();
    Rows.clear();
    try {
        std::string line;
        bool started = false;
        // Lines ahead of the "[TABLE]" marker are skipped without complaint.
        while (!F.Eof()) {
            line = F.ReadLine();
            if (line == "[TABLE]") {
                started = true;
                break;
            }
        }
        if (!started) throw ETableStep("Start of block not found. Expected: [TABLE]");
        if (!NoCount) {
            int n = 0;
            bool counted = false;
            if (!F.Eof()) {
                line = F.ReadLine();
                std::size_t eq = line.find('=');
                if (eq != std::string::npos && cpttext::SameTextAscii(line.substr(0, eq), "DataCount"))
                    counted = TryStrToInt(line.substr(eq + 1), n);
            }
            if (!counted) throw ETableStep("DataCount not found.");
            // Only the sign of the count matters: the rows come from the [DATA] block. At 0 or
            // below both lists stay empty and the reader is left just behind the count line.
            if (n <= 0) return;
        }
        std::vector<std::string> kept;
        bool ended = false;
        while (!F.Eof()) {
            line = F.ReadLine();
            if (line == "[END OF TABLE]") {
                ended = true;
                break;
            }
            kept.push_back(line);
        }
        if (!ended) throw ETableStep("End of block not found. Expected: [END OF TABLE]");
        ExtractSubBlock(kept, Columns, "[COLUMN INDICATION]", "[END OF COLUMN INDICATION]");
        ExtractSubBlock(kept, Rows, "[DATA]", "[END OF DATA]");
        // Tables read with NoCount skip the row checks, so their rows may have odd quotes or
        // differing field counts.
        if (!NoCount) {
            // Faults of all rows are gathered first, so one exception names every bad row.
            std::string errors;
            for (std::size_t i = 0; i < Rows.size(); ++i) {
                const std::string& row = Rows[i];
                // An odd number of quotes is reported on its own, because the field count of such
                // a row would mean nothing.
                int quotes = 0;
                for (char c : row)
                    quotes += c == '\'';
                if (quotes % 2 != 0)
                    errors += FormatPoint(
                                  "Unexpected: number of quotes (%d) are not even in row %d of [DATA] block.",
                                  {quotes, static_cast<int>(i + 1)}) +
                              "\r\n";
                else if (int fields = CountColumns(row); fields != static_cast<int>(Columns.size()))
                    errors +=
                        FormatPoint(
                            "Number of columns (%d) in [DATA] block row %d differs from number of lines "
                            "in [COLUMN INDICATION] block (%d).",
                            {fields, static_cast<int>(i + 1), static_cast<int>(Columns.size())}) +
                        "\r\n";
            }
            if (!errors.empty()) throw ETableStep(errors);
        }
    } catch (const std::exception& e) {
        // Errors raised by the text reader are caught here too, so callers need to handle only one
        // exception type for them.
        throw ECPTTableBlockError(std::string("Error reading [TABLE] block: \r") + e.what());
    }
}

// Block "DATA" with message "bad value" gives "Error while reading the DATA-block: bad value." A
// message that already ends in a full stop gets no second one, and an empty message drops the
// colon.
std::string GetReadErrorMessage(std::string_view BlockName, std::string_view Message)
{
    std::string text = "Error while reading the " + std::string(BlockName) + "-block";
    std::string m = cpttext::TrimControl(Message);
    if (!m.empty()) text += ": " + m;
    if (text.empty() || text.back() != '.') text += '.';
    return text;
}

} // namespace cpttable
