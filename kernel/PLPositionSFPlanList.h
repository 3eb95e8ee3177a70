// The foundation plan of the shallow-foundation model in the kernel document: an owning list of
// TPLPositionSFPlan items in position order.
#pragma once

#include <string>

#include "MKList.h"
#include "PLPositionSFPlan.h"

class TPLPositionSFPlanList : public TKList {
public:
    TPLPositionSFPlanList();

    // Item Index; EListIndexError / EKList outside the list or for another class.
    TPLPositionSFPlan& GetPlan(int Index) const { return ItemAs<TPLPositionSFPlan>(Index); }
    // Appends a copy of item Index; nothing for an index outside the list.
    void AddNew(int Index) override;
    // The same, returning the new position (0 when nothing was added).
    int AddNewPlan(int Index);
    // Inserts a copy of item Index at Index; nothing for an index outside the list.
    void InsertCopy(int Index) override;
    // Some item's MatchingProfile equals Name, letter case ignored.
    bool UsesProfile(const std::string& Name) const;
};
