#include "PLCPTData.h"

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

int TPLCPTData::FillSamplingGaps(TKCPTData& CPT)
{
    if (CPT.GetRowCount() < 2) return 0;
    const double top = CPT.GetLevel(1);
    int inserted = 0;
    for (long k = 1;; ++k) {
        // Computed from the top each time, so that the steps do not drift.
        const double z = top - kSamplingStep * static_cast<double>(k);
        const int n = CPT.GetRowCount();
        const int i = CPT.RowIndexAtLevel(z);
        if (i >= 1 && i < n) {
            const TCPTRec a = CPT.GetRow(i);
            const TCPTRec b = CPT.GetRow(i + 1);
            const bool present = std::fabs(z - a.Level) < 0.001 || std::fabs(z - b.Level) < 0.001;
            if (!present && a.Level > z && z > b.Level) {
                const double qc = InterpolateLinear(a.Level, a.Qc, b.Level, b.Qc, z);
                const double friction =
                    InsertedValue(a.Level, a.Friction, b.Level, b.Friction, z, CPT.FrictionVoid);
                const double water = InsertedValue(a.Level, a.WaterPressure, b.Level, b.WaterPressure, z,
                                                   CPT.WaterPressureVoid);
                const double number = InsertedValue(a.Level, a.FrictionNumber, b.Level, b.FrictionNumber, z,
                                                    CPT.FrictionNumberVoid);
                CPT.InsertRow(i + 1, z, qc, friction, water, number);
                ++inserted;
            }
        }
        if (!(CPT.GetLevel(CPT.GetRowCount()) < z - kSamplingStep + 1e-9)) break;
    }
    return inserted;
}
