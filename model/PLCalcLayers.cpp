/*
 * Sets up and clears the state of the in-program calculation in three layers, each constructor and
 * Reset building on the layer below. Reset restores plain values but leaves the owned option,
 * identification and output objects as they are. CPT record slots start empty: NewCPTRecord has to
 * fill a slot before GetCPTRecord can return it, and the Reset of the middle layer empties them
 * again.
 */
#include "PLCalcLayers.h"

#include <new>

#include "MKCPTData.h"
#include "PLOutput.h"
#include "PLRunIdentification.h"

TPKGlobals::TPKGlobals()
    : RunIdentification(std::make_unique<TPLRunIdentification>()),
      CommonOptions(std::make_unique<TPLCalculationOptionsCommon>())
{
    // In a constructor a virtual call would not reach a derived Reset, so each constructor clears
    // its own layer by name.
    TPKGlobals::Reset();
}

TPKGlobals::~TPKGlobals() = default;

void TPKGlobals::Reset()
{
    WorkValue1 = WorkValue2 = WorkValue3 = 0.0;
}

int TPKGlobals::GetTimeOrderClass(int TimeOrderType)
{
    return CPTTimeOrderRule(TimeOrderType).InstallationClass;
}

TPKGlobalsBPBase::TPKGlobalsBPBase()
{
    TPKGlobalsBPBase::Reset();
}

TPKGlobalsBPBase::~TPKGlobalsBPBase() = default;

void TPKGlobalsBPBase::Reset()
{
    TPKGlobals::Reset();
    for (int i = 0; i < kWorkingItemCount; ++i)
        WorkingItems[static_cast<std::size_t>(i)] = {std::to_string(i + 1), 0.0};
    for (auto& r : records_)
        r.reset();
    Counter1 = Counter2 = 0;
}

void TPKGlobalsBPBase::CheckSlot(int Index)
{
    if (Index < 1 || Index > kMaxCPTRecords)
        throw EPKRangeError("CPT record slot " + std::to_string(Index) + " is outside 1.." +
                            std::to_string(kMaxCPTRecords));
}

bool TPKGlobalsBPBase::HasCPTRecord(int Index) const
{
    CheckSlot(Index);
    return records_[static_cast<std::size_t>(Index - 1)] != nullptr;
}

SondRec& TPKGlobalsBPBase::GetCPTRecord(int Index) const
{
    CheckSlot(Index);
    const auto& r = records_[static_cast<std::size_t>(Index - 1)];
    if (!r) throw EPKRangeError("CPT record slot " + std::to_string(Index) + " is empty");
    return *r;
}

SondRec& TPKGlobalsBPBase::NewCPTRecord(int Index)
{
    CheckSlot(Index);
    auto& r = records_[static_cast<std::size_t>(Index - 1)];
    // Assigning frees the record that was in the slot, so references handed out for it earlier
    // dangle.
    r = std::make_unique<SondRec>();
    return *r;
}

TPKGlobalsBP::TPKGlobalsBP()
    : Output(std::make_unique<TPLOutput>()), OptionsBP(std::make_unique<TPLCalculationOptionsBP>())
{
    // Comes before Reset, which overwrites the elements that exist and does not size the vector.
    CreatePileRecords();
    TPKGlobalsBP::Reset();
}

TPKGlobalsBP::~TPKGlobalsBP() = default;

void TPKGlobalsBP::CreatePileRecords()
{
    try {
        PileRecords.assign(kPileRecordCount, PaalRec{});
    } catch (const std::bad_alloc&) {
        throw EBPCalculationError("Not enough memory available to create extra paal pointer!");
    }
}

void TPKGlobalsBP::Reset()
{
    TPKGlobalsBPBase::Reset();
    for (PaalRec& p : PileRecords)
        p = PaalRec{};
}
