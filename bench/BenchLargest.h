// The largest project the program accepts, made through the model from the bearing-pile example:
// as many CPTs as a project may hold (350), each of the most rows a CPT may hold (25,000), the new
// CPTs beside the example's on a grid of 15 m. PYLORA_BENCH_CPTS and PYLORA_BENCH_CPT_ROWS make a
// smaller project of the same kind. Shared by the benchmarks that run on it, so that each measures
// the same project.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "MKCPTData.h"
#include "PLCalculationControl.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"

namespace bench_largest {

inline int EnvOr(const char* Name, int Default)
{
    const char* v = std::getenv(Name);
    return v && *v ? std::max(1, std::atoi(v)) : Default;
}

// The example's first CPT made the largest a CPT may be: Rows levels over the example's depth
// (whole millimetres apart, as the file holds them), each with the values of the example's row
// nearest above it.
inline void MakeLargestCPT(TKCPTData& CPT, const TKCPTData& Example, int Rows)
{
    std::vector<TCPTRec> source;
    for (int i = 1; i <= Example.GetRowCount(); ++i)
        source.push_back(Example.GetRow(i));
    CPT.ClearRows();
    const double topMM = std::round(source.front().Level * 1000.0);
    const double depthMM = topMM - std::round(source.back().Level * 1000.0);
    const double stepMM = std::max(1.0, std::ceil(depthMM / std::max(1, Rows - 1)));
    std::size_t at = 0;
    for (int i = 0; i < Rows; ++i) {
        const double level = (topMM - stepMM * i) / 1000.0;
        while (at + 1 < source.size() && source[at + 1].Level >= level)
            ++at;
        const TCPTRec& r = source[at];
        CPT.AddRow(level, r.Qc, r.Friction, r.WaterPressure, r.FrictionNumber);
    }
}

// The open example made the largest project; SelectAll: every new CPT's profile is selected for
// the calculation too (the example's selection otherwise).
inline void MakeLargestProject(TPLGlobals& P, bool SelectAll)
{
    const int cpts = EnvOr("PYLORA_BENCH_CPTS", kMaxProjectCPTs);
    const int rows = EnvOr("PYLORA_BENCH_CPT_ROWS", kMaxConeMeasurements);
    TPLGeometry1DWithCPT example;
    example.Assign(*P.Profiles->GetItem(0));
    for (int i = 0; i < P.Profiles->Count(); ++i)
        MakeLargestCPT(*P.Profiles->GetItem(i)->CPT, *example.CPT, rows);
    for (int i = P.Profiles->Count(); i < cpts; ++i) {
        TPLGeometry1DWithCPT item;
        item.Assign(example);
        const std::string name = "CPT-" + std::to_string(1000 + i);
        item.SetName(name);
        item.CPT->SetName(name);
        item.Profile->X = example.Profile->X + 15.0 * (i % 20);
        item.Profile->Y = example.Profile->Y + 15.0 * (i / 20 + 1);
        item.CPT->XLocal = item.Profile->X;
        item.CPT->YLocal = item.Profile->Y;
        MakeLargestCPT(*item.CPT, *example.CPT, rows);
        P.Profiles->AddCopyOf(item);
        if (SelectAll) P.CalcControl->SelectedProfiles->AddCopyOf(*P.Profiles->GetItem(i));
    }
}

} // namespace bench_largest
