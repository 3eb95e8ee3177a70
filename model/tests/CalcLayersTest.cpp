// The globals of the calculation layer: record slots, working items, pile records.
#include <gtest/gtest.h>

#include "PLCalcLayers.h"
#include "PLOutput.h"

// Checks that CPT record slots run from 1 to 350, that a slot has to be made with NewCPTRecord
// before GetCPTRecord will give it, and that Reset empties it again and leaves the working items,
// options and output at their starting values. Working items are indexed from 0 but named from 1.
TEST(CalcLayers, RecordSlotsAreNumberedFromOne)
{
    TPKGlobalsBP globals;
    EXPECT_THROW(globals.GetCPTRecord(0), EPKRangeError);
    EXPECT_THROW(globals.GetCPTRecord(351), EPKRangeError);
    EXPECT_THROW(globals.NewCPTRecord(351), EPKRangeError);
    EXPECT_THROW(globals.GetCPTRecord(1), EPKRangeError); // empty
    SondRec& r = globals.NewCPTRecord(350);
    r.LayerCount = 4;
    EXPECT_EQ(globals.GetCPTRecord(350).LayerCount, 4);
    globals.Reset();
    EXPECT_FALSE(globals.HasCPTRecord(350));
    EXPECT_EQ(globals.WorkingItems[0].Name, "1");
    EXPECT_EQ(globals.WorkingItems[199].Name, "200");
    EXPECT_EQ(globals.PileRecords.size(), 99u);
    EXPECT_EQ(globals.OptionsBP->OverrulingQczaHigh, 15.0);
    EXPECT_EQ(globals.Output->Contents, 0);
}

TEST(CalcLayers, TimeOrderClasses)
{
    // The index is the time order: 1, 3 and 4 give class 1, 6 gives class 2, the others 0.
    const int expected[] = {0, 1, 0, 1, 1, 0, 2, 0};
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(TPKGlobals::GetTimeOrderClass(t), expected[t]) << t;
}
