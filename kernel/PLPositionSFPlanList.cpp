/*
 * Extends the plan list by duplicating existing items, and searches it by profile name.
 */
#include "PLPositionSFPlanList.h"

#include "MKXML.h"

TPLPositionSFPlanList::TPLPositionSFPlanList()
{
    ItemClass = [] { return std::make_unique<TPLPositionSFPlan>(); };
}

void TPLPositionSFPlanList::AddNew(int Index)
{
    AddNewPlan(Index);
}

int TPLPositionSFPlanList::AddNewPlan(int Index)
{
    if (Index < 0 || Index >= Count()) return 0;
    auto plan = std::make_unique<TPLPositionSFPlan>();
    plan->CopyFrom(&GetPlan(Index));
    // The copy is a separate object, so later edits to it do not reach item Index.
    return AddItem(std::move(plan));
}

void TPLPositionSFPlanList::InsertCopy(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    auto plan = std::make_unique<TPLPositionSFPlan>();
    plan->CopyFrom(&GetPlan(Index));
    // The copy takes position Index and the original moves to Index + 1.
    InsertItem(Index, std::move(plan));
}

bool TPLPositionSFPlanList::UsesProfile(const std::string& Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (XmlSameText(GetPlan(i).MatchingProfile, Name)) return true;
    return false;
}
