#include "PLCPTData.h"

#include <algorithm>
#include <cmath>

#include "MKNumbers.h"

TPLCPTData::~TPLCPTData() = default;

std::unique_ptr<TKObject> TPLCPTData::NewInstance() const
{
    return std::make_unique<TPLCPTData>();
}

bool TPLCPTData::HasDenseSampling(const TKCPTData& CPT)
{
    const int n = CPT.GetRowCount();
    if (n <= 10) return false;
    const double length = CPT.GetLevel(1) - CPT.GetLevel(n);
    // Without a length there is no density to speak of (and nothing to divide by).
    if (!(std::fabs(length) > 1e-9)) return false;
    if (n / length < 10.0) return false;
    for (int i = 2; i <= n; ++i)
        if (CPT.GetLevel(i - 1) - CPT.GetLevel(i) >= kSamplingStep) return false;
    return true;
}

namespace {

// The value of a row inserted between rows i and i + 1 of a column with void value Void.
double InsertedValue(double LevelI, double ValueI, double LevelNext, double ValueNext, double Z, double Void)
{
    const bool validI = TKCPTData::IsValidValue(ValueI, Void);
    const bool validNext = TKCPTData::IsValidValue(ValueNext, Void);
    if (validI && validNext) return InterpolateLinear(LevelI, ValueI, LevelNext, ValueNext, Z);
    if (!validI) return ValueI;
    return ValueNext;
}

} // namespace

namespace {

// Whether the levels do not rise from the first valid row on. Then the row RowIndexAtLevel finds
// for a level is never before the row it found for a higher level, and a search can go on from
// there (a row inserted between two rows keeps this true).
bool LevelsFallFromFirstValidRow(const TKCPTData& CPT)
{
    const int first = CPT.FirstValidRow();
    if (first < 1) return false;
    const TCPTRec* rows = CPT.RowArray();
    for (int i = first; i < CPT.GetRowCount(); ++i)
        if (rows[i].Level < rows[i + 1].Level) return false;
    return true;
}

// RowIndexAtLevel(Level) for levels that fall from call to call, searching on from Cursor.
int RowIndexAtFallingLevel(const TKCPTData& CPT, const TCPTRec* Rows, double Level, int First, int& Cursor)
{
    if (Rows[First].Level < Level) return First - 1;
    const int n = CPT.GetRowCount();
    for (int i = std::max(Cursor, First); i <= n - 1; ++i)
        if (Rows[i].Level >= Level && Level > Rows[i + 1].Level) {
            Cursor = i;
            return i;
        }
    Cursor = n;
    const int last = CPT.LastValidRow();
    if (last > 0 && Rows[last].Level > Level) return last;
    return 0;
}

} // namespace

bool TPLCPTData::MayFillSamplingGaps(const TKCPTData& CPT)
{
    const int n = CPT.GetRowCount();
    if (n < 2) return false;
    // The filling's own search decides where rows come before the first valid level or where the
    // levels rise again (below).
    if (CPT.FirstValidRow() != 1) return true;
    const TCPTRec* rows = CPT.RowArray();
    const double top = rows[1].Level;
    // Falling levels: the step z = top - 0.02 k the filling looks at lies between the two rows
    // whose levels enclose it, and it inserts a row there when z lies below the upper level and
    // above the lower one by 1 mm or more. Over the levels within a million metres (and so fewer
    // than 10^8 steps) the rounding of z and of these differences stays below 1e-9 m; the margin
    // of 1e-7 m leaves every step that could insert a row on the side of "may". The steps are
    // computed as the filling computes them and go down with the rows.
    constexpr double kLimit = 1e6;
    constexpr double kPresent = 0.001;
    constexpr double kMargin = 1e-7;
    if (!(std::fabs(top) < kLimit)) return true;
    long k = 1;
    double z = top - kSamplingStep * static_cast<double>(k);
    for (int i = 1; i < n; ++i) {
        const double a = rows[i].Level, b = rows[i + 1].Level;
        // A level beyond the limit (or NaN), or a rise.
        if (!(std::fabs(b) < kLimit) || a < b) return true;
        if (a - b < 2 * kPresent - kMargin) continue;
        const double highest = a - kPresent + kMargin;
        while (z > highest)
            z = top - kSamplingStep * static_cast<double>(++k);
        if (z >= b + kPresent - kMargin) return true;
    }
    return false;
}

int TPLCPTData::FillSamplingGaps(TKCPTData& CPT)
{
    if (CPT.GetRowCount() < 2) return 0;
    const double top = CPT.GetLevel(1);
    int inserted = 0;
    // Long CPTs: the row search goes on from the last row found instead of from the top.
    const bool falling = LevelsFallFromFirstValidRow(CPT);
    const int first = CPT.FirstValidRow();
    int cursor = first;
    // Taken again after every inserted row (the array may move).
    const TCPTRec* rows = CPT.RowArray();
    for (long k = 1;; ++k) {
        // Computed from the top each time, so that the steps do not drift.
        const double z = top - kSamplingStep * static_cast<double>(k);
        const int n = CPT.GetRowCount();
        const int i = falling ? RowIndexAtFallingLevel(CPT, rows, z, first, cursor) : CPT.RowIndexAtLevel(z);
        if (i >= 1 && i < n) {
            const TCPTRec& a = rows[i];
            const TCPTRec& b = rows[i + 1];
            const bool present = std::fabs(z - a.Level) < 0.001 || std::fabs(z - b.Level) < 0.001;
            if (!present && a.Level > z && z > b.Level) {
                const double qc = InsertedValue(a.Level, a.Qc, b.Level, b.Qc, z, CPT.QcVoid);
                const double friction =
                    InsertedValue(a.Level, a.Friction, b.Level, b.Friction, z, CPT.FrictionVoid);
                const double water = InsertedValue(a.Level, a.WaterPressure, b.Level, b.WaterPressure, z,
                                                   CPT.WaterPressureVoid);
                const double number = InsertedValue(a.Level, a.FrictionNumber, b.Level, b.FrictionNumber, z,
                                                    CPT.FrictionNumberVoid);
                CPT.InsertRow(i + 1, z, qc, friction, water, number);
                rows = CPT.RowArray();
                ++inserted;
            }
        }
        if (!(rows[CPT.GetRowCount()].Level < z - kSamplingStep + 1e-9)) break;
    }
    return inserted;
}
