// The foot-note warnings per pile type that the results dump holds: foot notes c and d of
// table 7.c and the allowed maximum diameter, one entry per pile type in block order.
#pragma once

#include <cstdint>
#include <vector>

#include "MKObject.h"

struct TFootNoteRec {
    bool WarningFootNoteCTable7c = false;
    bool WarningFootNoteDTable7c = false;
    double MaxDiameterAllowed = 0.0; // [m]
};
using TFootNoteArray = std::vector<TFootNoteRec>;

class TPLFootNoteWarnings : public TKObject {
public:
    TPLFootNoteWarnings() { Clear(); }

    std::int32_t Count = 0;
    TFootNoteArray Items;

    void Clear() { SetCount(0); }
    // Stores Count and resizes Items; entries added beyond the old count are zero. A negative
    // count counts as 0.
    void SetCount(std::int32_t NewCount);
};
