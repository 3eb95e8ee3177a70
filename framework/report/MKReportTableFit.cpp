#include "MKReportTableFit.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr double kAir = 0.2; // mm beside the text of a cell, over its margins
constexpr double kEps = 1e-9;

// The columns' places in the format: left and right edges (mm from the left margin).
struct TPlaces {
    std::vector<double> Left, Right;
};

TPlaces PlacesOf(const TKReportFormat& format)
{
    TPlaces p;
    double end = 0.0;
    for (const TReportColumnInfo& c : format.Columns) {
        const double left = c.Position == kPositionAfterPrevious ? end : c.Position;
        p.Left.push_back(left);
        p.Right.push_back(end = left + c.Width);
    }
    return p;
}

// How far column k moves when the columns change by Delta: by the growth of every column that
// stands wholly to its left.
double ShiftOf(const TPlaces& p, const std::vector<double>& delta, std::size_t k)
{
    double shift = 0.0;
    for (std::size_t j = 0; j < delta.size(); ++j)
        if (j != k && p.Right[j] <= p.Left[k] + 1e-6) shift += delta[j];
    return shift;
}

// The table's right edge with the columns at widths W.
double RightEdge(const TKReportFormat& format, const TPlaces& p, const std::vector<double>& w)
{
    std::vector<double> delta(w.size());
    for (std::size_t k = 0; k < w.size(); ++k)
        delta[k] = w[k] - format.Columns[k].Width;
    double edge = 0.0;
    for (std::size_t k = 0; k < w.size(); ++k)
        edge = std::max(edge, p.Left[k] + ShiftOf(p, delta, k) + w[k]);
    return edge;
}

bool UnderMergedCell(const TKReportFormat& format, int column)
{
    return std::any_of(format.MergedCells.begin(), format.MergedCells.end(), [&](const TReportMergedCellsInfo& m) {
        return m.FirstColumn <= column && column <= m.LastColumn && m.LastColumn > m.FirstColumn;
    });
}

} // namespace

TTableFit FitTableColumns(const TKReportFormat& format, const std::vector<TTableColumnNeed>& needs, double roomMM,
                          bool scalable)
{
    TTableFit fit;
    fit.Format.Assign(format);
    const std::size_t n = format.Columns.size();
    if (n == 0) return fit;
    const TPlaces places = PlacesOf(format);
    const bool merged = !format.MergedCells.empty();
    std::vector<double> minimum(n), whole(n), w(n);
    std::vector<bool> text(n);
    for (std::size_t k = 0; k < n; ++k) {
        const TReportColumnInfo& c = format.Columns[k];
        const TTableColumnNeed need = k < needs.size() ? needs[k] : TTableColumnNeed{};
        const double margins = 2.0 * c.Margin + kAir;
        minimum[k] = std::max(need.Unbreakable, need.Header) + margins;
        // Merged header cells span their columns at the widths the format gives them: a column
        // under one keeps its width.
        if (merged && UnderMergedCell(format, static_cast<int>(k))) minimum[k] = std::max(minimum[k], c.Width);
        whole[k] = std::max(minimum[k], need.Whole + margins);
        text[k] = c.BodyJustify == kJustifyLeft;
        // A column keeps its width unless its cells need more: a cell no wider than its column
        // stands as the format shows it.
        w[k] = std::max(c.Width, minimum[k]);
    }
    // Too wide for the room: text columns give up what they have beyond their widest word
    // first, then figure columns beyond their widest figure.
    for (const bool textColumns : {true, false}) {
        for (int pass = 0; pass < 3; ++pass) {
            const double excess = RightEdge(format, places, w) - roomMM;
            if (excess <= kTableWidthTolerance) break;
            double slack = 0.0;
            for (std::size_t k = 0; k < n; ++k)
                if (text[k] == textColumns) slack += w[k] - minimum[k];
            if (slack <= kEps) break;
            const double share = std::min(1.0, excess / slack);
            for (std::size_t k = 0; k < n; ++k)
                if (text[k] == textColumns) w[k] -= (w[k] - minimum[k]) * share;
        }
    }
    // Room to spare: a text column whose names would wrap takes what it needs to hold them whole.
    {
        double spare = roomMM - RightEdge(format, places, w);
        for (std::size_t k = 0; k < n && spare > kEps; ++k) {
            if (!text[k] || whole[k] <= w[k] + kEps) continue;
            const double take = std::min(whole[k] - w[k], spare);
            w[k] += take;
            spare = roomMM - RightEdge(format, places, w);
        }
    }
    std::vector<double> delta(n);
    for (std::size_t k = 0; k < n; ++k)
        delta[k] = w[k] - format.Columns[k].Width;
    double edge = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        TReportColumnInfo& c = fit.Format.Columns[k];
        c.Position = places.Left[k] + ShiftOf(places, delta, k);
        c.Width = w[k];
        edge = std::max(edge, c.Position + c.Width);
    }
    // Still too wide: the table is laid out smaller, all of it alike.
    if (scalable && edge > roomMM + kTableWidthTolerance) {
        fit.Scale = std::max(kMinimumTableScale, roomMM / edge);
        for (TReportColumnInfo& c : fit.Format.Columns) {
            c.Position *= fit.Scale;
            c.Width *= fit.Scale;
            c.Margin *= fit.Scale;
        }
        edge *= fit.Scale;
    }
    fit.Width = edge;
    return fit;
}
