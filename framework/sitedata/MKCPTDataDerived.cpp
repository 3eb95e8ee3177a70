// Values the CPT computes from its rows: friction numbers, extent, scale maxima, the row at a
// level, the depth-interval averages used by the classification, the default pile tip level and
// the clean-up of imported CPTs.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>

#include "MKCPTData.h"
#include "MKNumbers.h"

double TKCPTData::CalcFrictionNumber(int Index) const
{
    return FrictionNumberOf(GetRow(Index));
}

// Rows count from 1 and element 0 is a spare, so 3 rows need an array of at least 4 elements.
// Methods that index the array directly call this first; a short array throws here instead of
// being read past its end.
const TCPTRec* TKCPTData::RowArray() const
{
    if (RowCount_ < 0 || Rows_.size() <= static_cast<std::size_t>(RowCount_))
        throw std::out_of_range("CPT rows: fewer than counted");
    return Rows_.data();
}

TKCPTData::TRowExtents TKCPTData::RowExtents() const
{
    // This const method writes the shared cache, so both the test and the refill need the lock.
    // The mutex is not recursive: nothing called from here may ask for the extents again.
    std::lock_guard<std::mutex> lock(extentsLock_);
    // The void values are part of the key because changing one alters which rows count, even when
    // the rows themselves stay the same.
    if (extents_.RowCount == RowCount_ && extents_.Revision == Rows_.Revision() && extents_.LevelVoid == LevelVoid &&
        extents_.QcVoid == QcVoid && extents_.WaterPressureVoid == WaterPressureVoid)
        return extents_;
    // A CPT whose rows are lent has none, and no array either.
    const TCPTRec* rows = RowCount_ > 0 ? RowArray() : nullptr;
    TRowExtents e;
    e.Revision = Rows_.Revision();
    e.RowCount = RowCount_;
    e.LevelVoid = LevelVoid;
    e.QcVoid = QcVoid;
    e.WaterPressureVoid = WaterPressureVoid;
    // With no valid level these starting values come back unchanged, so the top then lies below
    // the bottom.
    e.TopLevel = -1e9;
    e.BottomLevel = 1e9;
    // The maxima start just above zero, so a caller that divides by one never meets zero, even
    // without a single valid value.
    e.MaxQc = e.MaxWaterPressure = 1e-9;
    for (int i = 1; i <= RowCount_; ++i) {
        const TCPTRec& r = rows[i];
        if (IsValidValue(r.Level, LevelVoid)) {
            if (r.Level > e.TopLevel) e.TopLevel = r.Level;
            if (r.Level < e.BottomLevel) e.BottomLevel = r.Level;
        }
        // Each column is judged on its own: a qc on a row with a void level still counts for the
        // maximum.
        if (IsValidValue(r.Qc, QcVoid) && r.Qc > e.MaxQc) e.MaxQc = r.Qc;
        if (IsValidValue(r.WaterPressure, WaterPressureVoid) && r.WaterPressure > e.MaxWaterPressure)
            e.MaxWaterPressure = r.WaterPressure;
    }
    extents_ = e;
    return e;
}

double TKCPTData::GetBottomLevel() const
{
    return RowExtents().BottomLevel;
}

double TKCPTData::GetTopLevel() const
{
    return RowExtents().TopLevel;
}

double TKCPTData::GetMaxQc() const
{
    return UseFixedMaxQc ? FixedMaxQc : RowExtents().MaxQc;
}

// Unlike the other maxima this one is not cached; without a fixed maximum each call walks the
// rows.
double TKCPTData::GetMaxFrictionNumber() const
{
    if (UseFixedMaxFrictionNumber) return FixedMaxFrictionNumber;
    double result = 1e-9;
    for (int i = 1; i <= RowCount_; ++i) {
        double fr = CalcFrictionNumber(i);
        if (IsValidValue(fr, FrictionNumberVoid) && fr > result) result = fr;
    }
    return result;
}

double TKCPTData::GetMaxWaterPressure() const
{
    return RowExtents().MaxWaterPressure;
}

// Returns 0 when no row has a valid level. Callers pass that straight to GetLevel, so element 0
// must exist and hold a void level.
int TKCPTData::FirstValidRow() const
{
    for (int i = 1; i <= RowCount_; ++i)
        if (IsValidValue(GetLevel(i), LevelVoid)) return i;
    return 0;
}

int TKCPTData::LastValidRow() const
{
    for (int i = RowCount_; i >= 1; --i)
        if (IsValidValue(GetLevel(i), LevelVoid)) return i;
    return 0;
}

int TKCPTData::FirstValidQcRow() const
{
    for (int i = 1; i <= RowCount_; ++i)
        if (IsValidValue(GetLevel(i), LevelVoid) && IsValidValue(GetQc(i), QcVoid)) return i;
    return 0;
}

int TKCPTData::FirstValidFrictionNumberRow() const
{
    for (int i = 1; i <= RowCount_; ++i)
        if (IsValidValue(GetLevel(i), LevelVoid) && IsValidValue(CalcFrictionNumber(i), FrictionNumberVoid))
            return i;
    return 0;
}

// Expects levels that fall with the row number. With levels 1.0, 0.5 and 0.0, level 0.7 gives row
// 1 and level 0.5 gives row 2, since a row covers its own level down to just above the next. A
// level above the first valid row gives the index before that row.
int TKCPTData::RowIndexAtLevel(double Level) const
{
    int first = FirstValidRow();
    int i = first - 1;
    // With no valid row the level of element 0 (its void value) stands for the first row.
    if (GetLevel(first) < Level) return i;
    for (i = first; i <= RowCount_ - 1; ++i)
        if (GetLevel(i) >= Level && Level > GetLevel(i + 1)) return i;
    int last = LastValidRow();
    if (last > 0 && GetLevel(last) > Level) return last;
    return 0;
}

// Cuts the rows from the first valid level down into intervals and stores the mean qc and friction
// number of each. The smoothing methods read these arrays, so this must run before them and again
// after the rows change.
void TKCPTData::BuildAveragedLayers(double Interval)
{
    const TCPTRec* rows = RowArray();
    // Element k of each array belongs to interval k (element 0 is not used).
    LayerBoundaries.assign(2, 0.0);
    LayerMeanQc.assign(2, 0.0);
    LayerMeanFrictionNumber.assign(2, 0.0);
    int k = 1;
    int i = FirstValidRow();
    LayerBoundaries[1] = rows[i].Level;
    const int lastElement = static_cast<int>(Rows_.size()) - 1;
    // The first interval always exists; with no valid level it starts at element 0, whose
    // void values add nothing.
    do {
        const double top = rows[i].Level;
        double qcSum = 0.0, frSum = 0.0;
        int nq = 0, nf = 0;
        // The inner loop takes at least one row before it tests the depth, so even a gap larger
        // than the interval moves on and the outer loop ends. With Interval 0.2 and top 1.0, a row
        // at 0.9 still belongs, while one at 0.8 opens the next interval; the 1e-7 absorbs
        // rounding in the subtraction.
        do {
            const TCPTRec& r = rows[i];
            if (IsValidValue(r.Level, LevelVoid) && IsValidValue(r.Qc, QcVoid)) {
                qcSum += r.Qc;
                ++nq;
                const double fr = FrictionNumberOf(r);
                if (fr > 0 && IsValidValue(fr, FrictionNumberVoid)) {
                    frSum += fr;
                    ++nf;
                }
            }
            ++i;
        } while (i <= lastElement && !(top - rows[i].Level + 1e-7 > Interval));
        // The friction number doubles as a marker: 99 means qc was measured but no usable friction
        // number, -1 means no qc at all. As 99 is positive, such an interval still takes part in
        // the smoothing, and one marked -1 drops out.
        if (nq > 0) {
            LayerMeanQc[static_cast<std::size_t>(k)] = qcSum / nq;
            LayerMeanFrictionNumber[static_cast<std::size_t>(k)] = nf > 0 ? frSum / nf : 99.0;
        } else {
            LayerMeanFrictionNumber[static_cast<std::size_t>(k)] = -1.0;
        }
        ++k;
        LayerBoundaries.push_back(i <= RowCount_ ? rows[i].Level : 0.0);
        LayerMeanQc.push_back(0.0);
        LayerMeanFrictionNumber.push_back(0.0);
    } while (i <= RowCount_);
    // The last boundary was only provisional; it becomes the lowest valid level, also when the
    // final rows have a void level.
    LayerBoundaries[static_cast<std::size_t>(k)] = GetBottomLevel();
    LayerCount = k - 1;
    // One element past the last interval repeats its means, so smoothing there weighs it twice:
    // with 3 intervals, index 3 averages elements 2, 3 and the copy of 3.
    LayerMeanQc[static_cast<std::size_t>(LayerCount) + 1] = LayerMeanQc[static_cast<std::size_t>(LayerCount)];
    LayerMeanFrictionNumber[static_cast<std::size_t>(LayerCount) + 1] =
        LayerMeanFrictionNumber[static_cast<std::size_t>(LayerCount)];
}

// Averages the interval with its direct neighbours, leaving out those without qc. Returns -1 when
// none of the three counts, so a caller must test the sign before using the result.
double TKCPTData::GetSmoothedMeanQc(int Index) const
{
    double sum = 0.0;
    int n = 0;
    for (int j = Index - 1; j <= Index + 1; ++j) {
        // The arrays grow together, so the size of one bounds the index for both.
        if (j < 1 || j >= static_cast<int>(LayerMeanFrictionNumber.size())) continue;
        if (LayerMeanFrictionNumber[static_cast<std::size_t>(j)] > 0) {
            sum += LayerMeanQc[static_cast<std::size_t>(j)];
            ++n;
        }
    }
    return n > 0 ? sum / n : -1.0;
}

double TKCPTData::GetSmoothedMeanFrictionNumber(int Index) const
{
    double sum = 0.0;
    int n = 0;
    for (int j = Index - 1; j <= Index + 1; ++j) {
        if (j < 1 || j >= static_cast<int>(LayerMeanFrictionNumber.size())) continue;
        double fr = LayerMeanFrictionNumber[static_cast<std::size_t>(j)];
        if (fr > 0) {
            sum += fr;
            ++n;
        }
    }
    return n > 0 ? sum / n : -1.0;
}

double TKCPTData::GetDefaultPileTipLevel() const
{
    // The proposed level never lies less than 1 m above the bottom of the CPT; this is also the
    // answer when no row can be used.
    const double floor = GetBottomLevel() + 1.0;
    if (RowCount_ < 1) return floor;
    // The search covers the lower half. 5 rows give 2.5, rounded to 2; a single row gives 0.5,
    // rounded to 0 and raised to 1 because element 0 is no row.
    int s = static_cast<int>(RoundHalfEven(RowCount_ / 2.0));
    if (s < 1) s = 1;
    // Only rows with a measured level and qc take part: a void qc is no resistance.
    const TCPTRec* rows = RowArray();
    int best = 0;
    for (int i = s; i <= RowCount_; ++i)
        if (IsValidValue(rows[i].Level, LevelVoid) && IsValidValue(rows[i].Qc, QcVoid) &&
            (best == 0 || rows[i].Qc > rows[best].Qc))
            best = i;
    if (best == 0) return floor;
    // The tip goes 0.8 m above the highest qc, the uppermost one if several are equal. With the
    // bottom at -12.5, a best row at -12.0 gives -11.2, but one at -12.5 would give -11.7 and is
    // lifted to -11.5.
    return std::max(rows[best].Level + 0.8, floor);
}

void TKCPTData::RemoveVoidRows()
{
    // Called for its check alone: the iterators below rely on RowCount_ + 1 elements.
    RowArray();
    // Signs are dropped, so a void value written with the opposite sign is recognised too. A void
    // friction does not remove a row.
    const double levelVoid = std::fabs(LevelVoid), qcVoid = std::fabs(QcVoid);
    auto isVoid = [levelVoid, qcVoid](const TCPTRec& r) {
        return std::fabs(std::fabs(r.Level) - levelVoid) < 1e-5 || std::fabs(std::fabs(r.Qc) - qcVoid) < 1e-5;
    };
    // The rows kept move up in their order, in one pass.
    if (std::none_of(Rows_.begin() + 1, Rows_.begin() + 1 + RowCount_, isVoid)) return;
    // Editing starts only once a void row is known to exist, so a clean CPT keeps sharing its
    // array. The iterators must come from the edited array, not from the one searched above.
    TCPTRecArr& rows = Rows_.Edit();
    const auto first = rows.begin() + 1;
    const auto end = first + RowCount_;
    const auto kept = std::remove_if(first, end, isVoid);
    RowCount_ = static_cast<int>(kept - first);
    // Cuts off the leftovers of the move and any elements beyond the old count, keeping element 0.
    rows.resize(static_cast<std::size_t>(RowCount_) + 1);
}

void TKCPTData::RoundLevels()
{
    // Millimetres, halves to even, as RoundHalfEven rounds: within these bounds adding and taking
    // away 2^52 (on the side of the level's sign) leaves the nearest integer, a half going to the
    // even one, and a rounded zero +0.
    for (int i = RowCount_; i >= 1; --i) {
        const double level = Rows_[static_cast<std::size_t>(i)].Level;
        // Levels outside the limit stay as they are, and so does a NaN, which fails both
        // comparisons.
        if (level > -kRoundedLevelLimit && level < kRoundedLevelLimit) {
            const double x = level * 1000.0;
            // For example 0.0625 becomes 62.5, then 62, then 0.062. This depends on the additions
            // being done as written in double precision; a build that lets the compiler reorder
            // floating-point sums could cancel the two and lose the rounding.
            const double rounded = (x >= 0 ? (x + 0x1p52) - 0x1p52 : (x - 0x1p52) + 0x1p52) / 1000.0;
            // A level that keeps its bits leaves a shared array shared.
            if (std::memcmp(&rounded, &level, sizeof level) != 0)
                Rows_.Edit()[static_cast<std::size_t>(i)].Level = rounded;
        }
    }
}

double TKCPTData::GetGraphTop() const
{
    // A ground level that was never given is left out: its void value would stretch the graph
    // to 987000000 m.
    const double first = GetLevel(FirstValidRow());
    return IsValidValue(GroundLevel, CPTVoidValue) ? std::max(GroundLevel, first) : first;
}

// Direction is 1 for right and -1 for left of the axis. With the axis at 100, width 10 and maximum
// 20, a value of 5 lands at 102.5; a value of 30 would reach 115 and is held at the edge, 110.
double TKCPTData::XForValue(int Direction, double Value, double MaxValue) const
{
    double factor = 1.0;
    if (MaxValue > 0 && FitForSize) factor = (Direction < 0 ? GraphLeftWidth : GraphWidth) / MaxValue;
    double x = LocalXCrossSection + Direction * factor * Value;
    x = std::max(x, LocalXCrossSection - GraphLeftWidth);
    return std::min(x, LocalXCrossSection + GraphWidth);
}

// Only the part right of the axis counts as the column, edges included; the left-hand graph does
// not.
bool TKCPTData::IsInColumn(double X, double Level) const
{
    return LocalXCrossSection <= X && X <= LocalXCrossSection + GraphWidth &&
           GetLevel(LastValidRow()) <= Level && Level <= GetLevel(FirstValidRow());
}

double TKCPTData::DistanceToColumn(double X, double Level) const
{
    if (IsInColumn(X, Level)) return 0.0;
    const double x1 = LocalXCrossSection;
    const double x2 = x1 + GraphWidth;
    const double lb = GetLevel(LastValidRow());
    const double lt = GetLevel(FirstValidRow());
    // Beside the column the distance is horizontal; diagonally outside it is measured to the
    // nearest corner.
    if (X < x1 || X > x2) {
        const double xe = X < x1 ? x1 : x2;
        if (lb <= Level && Level <= lt) return std::fabs(X - xe);
        return PointDistance(X, Level, xe, Level > lt ? lt : lb);
    }
    // Here X lies within the width, so the point can only be above or below.
    return Level > lt ? std::fabs(Level - lt) : std::fabs(Level - lb);
}

// The result has one element per kind, indexed by the kind, with Count 0 where nothing was found.
// One row can count under several kinds.
std::vector<TKCPTData::TImplausibleRows> TKCPTData::FindImplausibleRows() const
{
    std::vector<TImplausibleRows> found(ikImplausibleKinds);
    auto add = [&found](TImplausibleKind Kind, double Level) {
        TImplausibleRows& k = found[static_cast<std::size_t>(Kind)];
        // The first hit sets both ends, so the range never mixes with the initial values.
        k.Top = k.Count == 0 ? Level : std::max(k.Top, Level);
        k.Bottom = k.Count == 0 ? Level : std::min(k.Bottom, Level);
        ++k.Count;
    };
    const bool storedNumber = ColumnCount_ > 4;
    const bool hasFriction = HasFriction();
    const TCPTRec* rows = RowArray();
    for (int i = 1; i <= RowCount_; ++i) {
        const TCPTRec& r = rows[i];
        if (!IsValidValue(r.Level, LevelVoid)) continue;
        const bool qc = IsValidValue(r.Qc, QcVoid);
        const bool friction = hasFriction && IsValidValue(r.Friction, FrictionVoid);
        if (qc && r.Qc < 0.0) add(ikNegativeQc, r.Level);
        if (friction && r.Friction < 0.0) add(ikNegativeFriction, r.Level);
        if (qc && friction && r.Qc > 0.0 && r.Friction > r.Qc) add(ikFrictionAboveQc, r.Level);
        // The lower limit on qc keeps the division below from blowing up on a qc near zero.
        if (storedNumber && qc && friction && r.Qc > 1e-4 && r.Friction >= 0.0 &&
            IsValidValue(r.FrictionNumber, FrictionNumberVoid)) {
            const double quotient = r.Friction / r.Qc * 100.0;
            const double stored = r.FrictionNumber;
            // Both tests must fail. With friction 0.1 and qc 10 the quotient is 1.0, so a stored
            // 1.5 passes on the factor of two; the slack spares tiny numbers, where a large ratio
            // is only a small difference.
            const bool apart = std::fabs(stored - quotient) > kFrictionNumberSlack;
            const bool factor = stored < 0.5 * quotient || stored > 2.0 * quotient;
            if (apart && factor) add(ikFrictionNumberMismatch, r.Level);
        }
    }
    return found;
}

namespace {

// Changes only A to Z, whatever the locale, so bytes of accented letters stay intact.
std::string LowerAscii(std::string Text)
{
    for (char& c : Text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Text;
}

} // namespace

// The reference text decides first, matched on parts of words, so "Zeebodem" is found through
// "bodem". If it is unreadable or names no such word, a positive recorded water depth decides.
bool TKCPTData::IsMadeInOpenWater() const
{
    std::string reference;
    try {
        reference = LowerAscii(GetFixedHorizontalLevelText());
    } catch (const std::exception&) {
        // A record without a number: no reference to go by.
    }
    // "waterbodem", "zeebodem", "rivierbodem"; "seabed", "sea floor", "water bottom", "mudline".
    for (const char* word : {"bodem", "bed", "floor", "bottom", "mudline"})
        if (reference.find(word) != std::string::npos) return true;
    return IsValidValue(OpenWaterDepth(), CPTVoidValue);
}

// A missing, unreadable, zero or negative depth all come back as the void value, so callers need a
// single test.
double TKCPTData::OpenWaterDepth() const
{
    double depth = CPTVoidValue;
    try {
        depth = GetRecordFloat(MeasurementVars, 15, CPTVoidValue, 2);
    } catch (const std::exception&) {
        return CPTVoidValue;
    }
    return IsValidValue(depth, CPTVoidValue) && depth > 0.0 ? depth : CPTVoidValue;
}
