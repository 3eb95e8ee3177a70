// The product's CPT class, and the dense sampling that the CPT view, the profile input graph and
// the derivation of profiles from CPTs work with.
//
//   auto copy = TKCPTData::CreateCopy(&cpt);
//   if (!TPLCPTData::HasDenseSampling(*copy)) TPLCPTData::FillSamplingGaps(*copy);
//
// A reader that need not copy a CPT the filling leaves as it is asks MayFillSamplingGaps first.
#pragma once

#include <memory>

#include "MKCPTData.h"

class TPLCPTData : public TKCPTData {
public:
    TPLCPTData() = default;
    ~TPLCPTData() override;
    std::unique_ptr<TKObject> NewInstance() const override;

    // The row step that dense sampling allows (below it) and that FillSamplingGaps fills to [m].
    static constexpr double kSamplingStep = 0.02;

    // True when the CPT has more than 10 rows, at least 10 rows per metre over its length and
    // every step between two rows below 0.02 m. A CPT whose first and last levels are equal has
    // no length and is not densely sampled.
    static bool HasDenseSampling(const TKCPTData& CPT);
    // Inserts interpolated rows so that every multiple of 0.02 m below the top level, down to the
    // bottom, carries a row. qc is interpolated; friction, pore pressure and friction number only
    // between two valid values (a void neighbour gives a void value). A CPT with fewer than two
    // rows has nothing to interpolate between and is left as it is. Returns the rows inserted.
    static int FillSamplingGaps(TKCPTData& CPT);
    // False only where FillSamplingGaps would insert no row (a CPT sampled on the 0.02 m steps
    // below its top, as most are). Levels that rise again, rows before the first valid level and
    // levels beyond a million metres are not looked into: true.
    static bool MayFillSamplingGaps(const TKCPTData& CPT);
};
