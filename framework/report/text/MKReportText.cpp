#include "MKReportText.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "MKReportErrors.h"
#include "MKTextFile.h"

namespace {

struct Placed {
    double X = 0;
    double Width = 0;
    std::string Bytes; // Windows-1252
};

// Two runs that touch (a change of style inside one text) are written without a gap.
constexpr double kTouching = 0.5; // points
// Runs whose baselines differ by less than this form one line.
constexpr double kSameLine = 0.5; // points

std::string PageText(const TReportPages& report, const TReportPage& page)
{
    const double originX = report.MarginLeft;
    const double originY = report.MarginTop;
    // Runs per text line (one baseline), in the order of the lines down the page.
    std::map<double, std::vector<Placed>> lines;
    for (const TReportItem& item : page.Items) {
        const auto* t = std::get_if<TReportTextItem>(&item);
        if (!t || t->Text.empty()) continue;
        auto it = lines.lower_bound(t->Y - kSameLine);
        if (it == lines.end() || it->first > t->Y + kSameLine)
            it = lines.emplace(t->Y, std::vector<Placed>{}).first;
        it->second.push_back({t->X, t->Width, TKTextEncoding::MixedToWindows1252(t->Text)});
    }
    // Grid rows: the first line by its distance from the top margin, every further line by its
    // distance from the line before, rounded to whole rows but at least one. Rounding each line
    // on its own would put a blank row into a run of body lines wherever their spacing (1.15 x
    // the font size) crosses a row of the grid.
    constexpr double kRow = kPointsPerInch / kTextLinesPerInch;
    std::map<int, std::vector<Placed>> rows;
    int row = -1;
    double lastY = 0;
    for (auto& [y, runs] : lines) {
        if (row < 0)
            row = std::max(0, static_cast<int>(std::lround((y - originY) / kRow)) - 1);
        else
            row += std::max(1, static_cast<int>(std::lround((y - lastY) / kRow)));
        lastY = y;
        rows[row] = std::move(runs);
    }
    std::string out;
    int nextRow = 0;
    for (auto& [rowIndex, runs] : rows) {
        std::stable_sort(runs.begin(), runs.end(),
                         [](const Placed& a, const Placed& b) { return a.X < b.X; });
        for (; nextRow < rowIndex; ++nextRow)
            out += "\r\n";
        std::string line;
        const Placed* prev = nullptr;
        for (const Placed& r : runs) {
            int col = std::max(
                0, static_cast<int>(std::lround((r.X - originX) / kPointsPerInch * kTextCharsPerInch)));
            const int end = static_cast<int>(line.size());
            if (prev && std::abs(prev->X + prev->Width - r.X) <= kTouching)
                col = end; // the same text continues in another style
            else if (prev && col <= end)
                col = end + 1; // keep the runs apart where the grid is coarser than the layout
            if (static_cast<int>(line.size()) < col) line.append(static_cast<size_t>(col) - line.size(), ' ');
            line += r.Bytes;
            prev = &r;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line;
        out += "\r\n";
        nextRow = rowIndex + 1;
    }
    return out;
}

} // namespace

std::string RenderReportText(const TReportPages& report)
{
    std::string out;
    for (size_t k = 0; k < report.Pages.size(); ++k) {
        if (k) out += '\f';
        out += PageText(report, report.Pages[k]);
    }
    return out;
}

void WriteReportText(const TReportPages& report, const std::filesystem::path& path)
{
    WriteReportFile(path, RenderReportText(report));
}
