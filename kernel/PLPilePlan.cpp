/*
 * Keeps the record vector at the requested length and copies whole records in and out; an index
 * outside it throws before either side of the copy is touched.
 */
#include "PLPilePlan.h"

void TPLPilePlan::SetCount(int count)
{
    Records.resize(count > 0 ? static_cast<std::size_t>(count) : 0u);
}

void TPLPilePlan::GetRecord(int Index, PalenplanRec& Rec) const
{
    if (Index < 0 || Index >= Count()) throw EPLPilePlanRangeError("Range check error");
    Rec = Records[static_cast<std::size_t>(Index)];
}

void TPLPilePlan::SetRecord(int Index, const PalenplanRec& Rec)
{
    if (Index < 0 || Index >= Count()) throw EPLPilePlanRangeError("Range check error");
    Records[static_cast<std::size_t>(Index)] = Rec;
}
