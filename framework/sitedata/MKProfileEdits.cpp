/*
 * Keeps a soil profile in step with the edits made to it and holds the copies that let those edits
 * be taken back. The edit functions change the profile in place and push nothing, so the caller
 * pushes the state first. Undo and redo each copy the current state to the opposite stack before
 * overwriting it.
 */
#include "MKProfileEdits.h"

#include <cmath>

#include "MKGeometry1DBase.h"

void ApplyBoundaryChange(TKGeometry1DBase& profile, int index, double level)
{
    const int count = profile.GetLayerCount();
    if (index < 0 || index > count) return;
    profile.SetBoundaryLevel(index, level);
    // A moved bottom (index equal to count) needs no correction. With the bottom at -10, a layer
    // top moved to -12 takes the bottom to -13.
    if (index < count && level < profile.BottomLevel) profile.BottomLevel = level - 1.0;
}

void ApplyLayerInsertion(TKGeometry1DBase& profile, int index, const std::string& material, double top,
                         double porePressureTop, double porePressureBottom, double ocr)
{
    profile.InsertLayer(index, material, top, porePressureTop, porePressureBottom, ocr);
    // A new last layer never reaches below the bottom.
    if (index == profile.GetLayerCount() - 1 && profile.BottomLevel >= top) profile.BottomLevel = top - 1.0;
}

void ApplyLayerDeletion(TKGeometry1DBase& profile, int index)
{
    // Taken before the deletion, because the comparison afterwards shows whether a layer really
    // went.
    const int count = profile.GetLayerCount();
    if (index < 0 || index >= count) return;
    profile.DeleteLayer(index);
    // The profile's own deletion only clears the material of its last layer.
    if (profile.GetLayerCount() == count) profile.SetLayerCount(count - 1);
}

bool ThicknessNeedsInterpretation(bool cptHasRows, double thickness, double depthRange)
{
    return cptHasRows && std::fabs(thickness - depthRange) > 1e-6;
}

namespace {

std::unique_ptr<TKGeometry1DBase> CopyOf(const TKGeometry1DBase& state)
{
    // The cast is unchecked, so it relies on NewInstance giving a TKGeometry1DBase; release passes
    // ownership to the typed pointer.
    std::unique_ptr<TKObject> object = state.NewInstance();
    std::unique_ptr<TKGeometry1DBase> copy(static_cast<TKGeometry1DBase*>(object.release()));
    copy->Assign(state);
    return copy;
}

}  // namespace

TKProfileUndoStack::TKProfileUndoStack() = default;
TKProfileUndoStack::~TKProfileUndoStack() = default;

void TKProfileUndoStack::PushOnto(std::deque<std::unique_ptr<TKGeometry1DBase>>& stack, const TKGeometry1DBase& state)
{
    // At 25 states the front one, the oldest, makes room, so the back stays the next to restore.
    if (static_cast<int>(stack.size()) >= kDepth) stack.pop_front();
    stack.push_back(CopyOf(state));
}

void TKProfileUndoStack::Push(const TKGeometry1DBase& state)
{
    PushOnto(undo_, state);
    redo_.clear();
}

bool TKProfileUndoStack::Undo(TKGeometry1DBase& profile)
{
    if (undo_.empty()) return false;
    PushOnto(redo_, profile);
    profile.Assign(*undo_.back());
    undo_.pop_back();
    return true;
}

bool TKProfileUndoStack::Redo(TKGeometry1DBase& profile)
{
    if (redo_.empty()) return false;
    PushOnto(undo_, profile);
    profile.Assign(*redo_.back());
    redo_.pop_back();
    return true;
}

void TKProfileUndoStack::Clear()
{
    undo_.clear();
    redo_.clear();
}
