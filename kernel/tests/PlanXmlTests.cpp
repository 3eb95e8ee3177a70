/*
 * Exercises the pile plan and the foundation plan list directly in memory, without writing or
 * reading XML. It covers resizing, index limits and copying.
 */
#include <gtest/gtest.h>

#include "PLPilePlan.h"
#include "PLPositionSFPlanList.h"

TEST(PlanXml, PilePlanRecordsKeepTheirIndexAndRefuseOthers)
{
    TPLPilePlan plan;
    plan.SetCount(3);
    ASSERT_EQ(plan.Count(), 3);
    PalenplanRec rec;
    // GetRecord must overwrite the whole record; a name left over from the caller would show up
    // here.
    rec.Name = "left over";
    plan.GetRecord(2, rec);
    EXPECT_EQ(rec.Name, "");
    EXPECT_EQ(rec.DesignValueForLoadLimitState1, 0.0);
    EXPECT_FALSE(rec.IsEdgePile);
    rec.Name = "P1";
    rec.SurchargeNextToPile = 5.0;
    rec.IsEdgePile = true;
    plan.SetRecord(0, rec);
    // Shrinking keeps the records that still fit. Index 0 is now the only valid one, so both 1 and
    // -1 throw.
    plan.SetCount(1);
    PalenplanRec kept;
    plan.GetRecord(0, kept);
    EXPECT_EQ(kept.Name, "P1");
    EXPECT_TRUE(kept.IsEdgePile);
    EXPECT_THROW(plan.GetRecord(1, kept), EPLPilePlanRangeError);
    EXPECT_THROW(plan.SetRecord(-1, kept), EPLPilePlanRangeError);
    // A negative count is treated as zero.
    plan.SetCount(-4);
    EXPECT_EQ(plan.Count(), 0);
}

TEST(PlanXml, FoundationPlanCopiesAndProfileUse)
{
    TPLPositionSFPlanList list;
    auto p = std::make_unique<TPLPositionSFPlan>();
    p->SetName("F1");
    p->MatchingLoad = "Load A";
    p->MatchingFoundationType = "Strip 800";
    p->MatchingProfile = "North";
    p->NearbySlope = "Dike";
    p->Angle = 30.0;
    p->X = 1.5;
    p->Y = -2.5;
    list.AddItem(std::move(p));

    EXPECT_TRUE(list.UsesProfile("NORTH"));
    EXPECT_FALSE(list.UsesProfile("South"));
    // There is no plan 5 to copy, so nothing is added and the result is 0. With index 0 the copy
    // goes to the end and its index, 1, is returned.
    EXPECT_EQ(list.AddNewPlan(5), 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.AddNewPlan(0), 1);
    const TPLPositionSFPlan& copy = list.GetPlan(1);
    EXPECT_EQ(copy.GetName(), "F1");
    EXPECT_EQ(copy.MatchingLoad, "Load A");
    EXPECT_EQ(copy.MatchingFoundationType, "Strip 800");
    EXPECT_EQ(copy.MatchingProfile, "North");
    EXPECT_EQ(copy.NearbySlope, "Dike");
    EXPECT_EQ(copy.Angle, 30.0);
    EXPECT_EQ(copy.X, 1.5);
    EXPECT_EQ(copy.Y, -2.5);
    list.InsertCopy(0);
    EXPECT_EQ(list.Count(), 3);
    // An index outside the list is ignored without an exception.
    list.InsertCopy(7);
    EXPECT_EQ(list.Count(), 3);

    TPLPositionSFPlan untouched;
    untouched.MatchingLoad = "kept";
    // Copying from null leaves the target as it was.
    untouched.CopyFrom(nullptr);
    EXPECT_EQ(untouched.MatchingLoad, "kept");
}
