// The edits the profile editors make on a soil profile, and their undo history.
//
// The layer table and the graphical profile editor report each change the user makes (a
// boundary moved, a layer inserted or deleted); these functions apply such a change so that the
// profile keeps one layer per table row. TKProfileUndoStack keeps the states before the last 25
// changes and the states undone since the last change:
//
//   TKProfileUndoStack history;
//   history.Push(profile);            // before every change
//   ...change profile...
//   history.Undo(profile);            // back one step (the current state goes on the redo stack)
//   history.Redo(profile);
#pragma once

#include <deque>
#include <memory>
#include <string>

class TKGeometry1DBase;

// Boundary Index (the layer count: the bottom) moves to Level; a bottom level above a moved
// layer top goes down to Level - 1.
void ApplyBoundaryChange(TKGeometry1DBase& profile, int index, double level);
// A new last layer whose top is at or below the bottom takes the bottom to its top - 1.
void ApplyLayerInsertion(TKGeometry1DBase& profile, int index, const std::string& material, double top,
                         double porePressureTop, double porePressureBottom, double ocr);
// Layer Index goes; the layer above extends down over it. Also the last layer goes (the bottom
// level stays), so that the profile keeps as many layers as its table has rows.
void ApplyLayerDeletion(TKGeometry1DBase& profile, int index);

// Whether a minimum layer thickness typed again asks for a new interpretation of the CPT: only
// for a CPT with rows and a value that differs from the CPT's depth range by more than 1e-6.
bool ThicknessNeedsInterpretation(bool cptHasRows, double thickness, double depthRange);

class TKProfileUndoStack {
public:
    static constexpr int kDepth = 25;

    TKProfileUndoStack();
    ~TKProfileUndoStack();
    TKProfileUndoStack(const TKProfileUndoStack&) = delete;
    TKProfileUndoStack& operator=(const TKProfileUndoStack&) = delete;

    // A copy of the state before a change; the oldest of 25 goes. The redo stack is emptied.
    void Push(const TKGeometry1DBase& state);
    // The profile takes the last pushed state; its current state goes on the redo stack. False
    // (profile unchanged) when there is nothing to undo.
    bool Undo(TKGeometry1DBase& profile);
    bool Redo(TKGeometry1DBase& profile);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    int UndoCount() const { return static_cast<int>(undo_.size()); }
    int RedoCount() const { return static_cast<int>(redo_.size()); }
    void Clear();

private:
    static void PushOnto(std::deque<std::unique_ptr<TKGeometry1DBase>>& stack, const TKGeometry1DBase& state);
    std::deque<std::unique_ptr<TKGeometry1DBase>> undo_;
    std::deque<std::unique_ptr<TKGeometry1DBase>> redo_;
};
