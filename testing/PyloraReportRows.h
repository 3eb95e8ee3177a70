// The rows of a report's tables as the report document gives them, and a check that an output
// (the text of a PDF, an RTF or a text export) prints each of them whole: every cell of one word
// (a figure with its sign and decimals, a name) a token of its own on one line of the output, the
// row's cells in their order on that line, the rows in the order of the report. A figure split
// over two lines, cut, run into its neighbour or left alone on a line of its own fails it.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MKReportSection.h"
#include "MKReportStyledText.h"

namespace pylora::testing {

struct TTableRow {
    std::string Section;
    std::string Text;               // tags removed
    std::vector<std::string> Cells; // its one-word cells
};

inline std::vector<std::string> WordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The rows of every table section of a built report and the lines of its text sections with
// cells after tabs (a label and its value), the table of contents aside (its sections prepared
// in turn).
template <class Report>
std::vector<TTableRow> ReportTableRows(Report& report)
{
    std::vector<TTableRow> rows;
    for (int i = 0; i < report.Sections.Count(); ++i) {
        const TKReportSection* s = report.Sections.GetSection(i);
        if (s->IsTOC || (s->Kind != kSectionTable && s->Kind != kSectionTextLines)) continue;
        report.PrepareSection(*s);
        for (const std::string& line : report.RowBuffer) {
            TTableRow row{s->Id, RemoveStyleTags(line), {}};
            // The cells after the first tab; one of a single word must stand whole.
            std::size_t from = row.Text.find('\t');
            while (from != std::string::npos) {
                const std::size_t tab = row.Text.find('\t', from + 1);
                const std::vector<std::string> words =
                    WordsOf(row.Text.substr(from + 1, tab == std::string::npos ? std::string::npos : tab - from - 1));
                if (words.size() == 1) row.Cells.push_back(words.front());
                from = tab;
            }
            if (!row.Cells.empty()) rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The lines of the pages of a PDF from its words and their boxes (the HTML of pdftotext -bbox):
// the words of one baseline, left to right, pages apart by a form feed. Words taller than
// MaxHeight points (a watermark's letters) are left out.
inline std::string BboxLines(const std::string& html, double maxHeight = 14.0)
{
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::string out;
    for (std::size_t at = html.find("<page "); at != std::string::npos;) {
        const std::size_t next = html.find("<page ", at + 1);
        const std::string page = html.substr(at, next == std::string::npos ? std::string::npos : next - at);
        std::map<long, std::vector<std::pair<double, std::string>>> lines; // by baseline in tenths of a point
        for (std::sregex_iterator it(page.begin(), page.end(), word), end; it != end; ++it) {
            const double yMin = std::stod((*it)[2]), yMax = std::stod((*it)[4]);
            if (yMax - yMin > maxHeight) continue;
            long key = std::lround(yMax * 10.0);
            for (long k = key - 10; k <= key + 10; ++k)
                if (lines.count(k)) {
                    key = k;
                    break;
                }
            lines[key].emplace_back(std::stod((*it)[1]), (*it)[5]);
        }
        for (auto& [y, words] : lines) {
            std::sort(words.begin(), words.end());
            for (const auto& w : words)
                out += w.second + " ";
            out += "\n";
        }
        out += "\f";
        at = next;
    }
    return out;
}

// "" when Output prints every row whole; else a line per row that it does not (at most five).
inline std::string RowsNotWhole(const std::string& output, const std::vector<TTableRow>& rows, const std::string& what)
{
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> texts;
    std::string line;
    for (const char ch : output + "\n") {
        if (ch == '\n' || ch == '\f') {
            texts.push_back(line);
            lines.push_back(WordsOf(line));
            line.clear();
        } else if (ch != '\r') {
            line += ch;
        }
    }
    auto holds = [](const std::vector<std::string>& tokens, const std::vector<std::string>& cells) {
        std::size_t next = 0;
        for (const std::string& t : tokens)
            if (next < cells.size() && t == cells[next]) ++next;
        return next == cells.size();
    };
    std::string faults;
    int count = 0;
    std::size_t cursor = 0;
    for (const TTableRow& row : rows) {
        std::size_t at = cursor;
        while (at < lines.size() && !holds(lines[at], row.Cells))
            ++at;
        if (at < lines.size()) {
            cursor = at + 1;
            continue;
        }
        faults += what + ": a row of " + row.Section + " is not whole on one line: \"" + row.Text +
                  "\"; the output reads from there: \"" + (cursor < texts.size() ? texts[cursor] : "") + "\" / \"" +
                  (cursor + 1 < texts.size() ? texts[cursor + 1] : "") + "\"\n";
        if (++count >= 5) break;
    }
    return faults;
}

} // namespace pylora::testing
