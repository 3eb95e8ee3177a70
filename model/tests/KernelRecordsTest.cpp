// The kernel option and output records.
#include <gtest/gtest.h>

#include "PLKernelOptions.h"
#include "PLOutput.h"

TEST(KernelRecords, TensionPilesAreRigidUnlikeTheOthers)
{
    // The three records are checked as constructed, so every expected value here is a default that
    // a caller gets without setting anything.
    TPLCalculationOptionsTP tp;
    TPLCalculationOptionsBP bp;
    TPLCalculationOptionsSF sf;
    EXPECT_EQ(tp.SuperstructureRigidity, 1);
    EXPECT_TRUE(tp.UseCompaction);
    EXPECT_TRUE(tp.IsExcessPorePressureOverruled);
    EXPECT_EQ(bp.SuperstructureRigidity, 0);
    EXPECT_EQ(sf.SuperstructureRigidity, 0);
    EXPECT_TRUE(bp.ApplyQcIIIReduction);
    EXPECT_EQ(bp.OverrulingQczaLow, 12.0);
    EXPECT_EQ(bp.OverrulingQczaHigh, 15.0);
    // Exact comparison works only while the default is the same double as this literal, not a
    // computed ratio.
    EXPECT_EQ(sf.ULSToSLSFactorSF, 0.833);
    EXPECT_EQ(TPLCalculationOptionsCommon{}.FilenameResults, "");
}

TEST(KernelRecords, OutputAndCurves)
{
    TPLOutput out;
    EXPECT_EQ(out.Contents, 0);
    out.Include(ocLoadSettlementCurves);
    EXPECT_TRUE(out.Has(ocLoadSettlementCurves));
    EXPECT_FALSE(out.Has(ocEsaDesign));
    TPLLoadSettlementCurves& curves = *out.LoadSettlementCurves;
    EXPECT_EQ(curves.Curve1B->ID, "1B");
    EXPECT_EQ(curves.Curve2->ID, "2");
    // The lookup ignores case, so "1b" finds the curve whose ID is "1B"; an ID with no curve gives
    // a null pointer.
    EXPECT_EQ(curves.FindCurve("1b"), curves.Curve1B.get());
    EXPECT_EQ(curves.FindCurve("3"), nullptr);
    EXPECT_EQ(curves.Curve2->GetPointCount(), 0);
    curves.Curve2->SetPointCount(3);
    curves.Curve2->Points[2].Settlement = 0.01;
    // Growing from 3 to 5 points must keep the settlement at index 2, while the added index 4
    // starts at zero.
    curves.Curve2->SetPointCount(5);
    EXPECT_EQ(curves.Curve2->Points[2].Settlement, 0.01);
    EXPECT_EQ(curves.Curve2->Points[4].FrTip, 0.0);
    // EsaDesign can be dereferenced although ocEsaDesign was not included: the flag marks content,
    // not whether the object exists.
    EXPECT_EQ(out.EsaDesign->AdvisedPileTipLevel, 0.0);
}
