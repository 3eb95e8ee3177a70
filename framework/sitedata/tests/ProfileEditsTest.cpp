// The edits of the profile editors: the undo history of 25 states, the layer edits that keep the
// profile in step with its table, and when a typed thickness asks for a new interpretation.
#include <string>

#include "MKGeometry1D.h"
#include "MKProfileEdits.h"
#include "PyloraTest.h"

namespace {

// Tops 0, -2, -5 and bottom -10; materials A, B, C.
void ThreeLayers(TKGeometry1DBase& g)
{
    g.SetLayerCount(3);
    const double tops[] = {0.0, -2.0, -5.0};
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        g.SetTopLevel(i, tops[i]);
        g.SetMaterialName(i, names[i]);
        g.ClearLayerData(i);
    }
    g.SetBottomLevel(-10.0);
}

TEST(ProfileUndoStack, KeepsTheLast25StatesAndUndoesThemInOrder)
{
    TKGeometry1D profile;
    ThreeLayers(profile);
    TKProfileUndoStack history;
    // 26 changes: the bottom goes from -10 down by 1 each time.
    for (int change = 1; change <= 26; ++change) {
        history.Push(profile);
        profile.BottomLevel = -10.0 - change;
    }
    EXPECT_EQ(history.UndoCount(), 25);
    for (int undo = 1; undo <= 25; ++undo) {
        ASSERT_TRUE(history.Undo(profile)) << "undo " << undo;
        EXPECT_DOUBLE_EQ(profile.BottomLevel, -10.0 - (26 - undo));
    }
    // The state before the first change is gone with the oldest copy.
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(profile));
    EXPECT_DOUBLE_EQ(profile.BottomLevel, -11.0);
    EXPECT_EQ(history.RedoCount(), 25);
    ASSERT_TRUE(history.Redo(profile));
    EXPECT_DOUBLE_EQ(profile.BottomLevel, -12.0);
}

TEST(ProfileUndoStack, ANewChangeAfterUndoEmptiesTheRedoStack)
{
    TKGeometry1D profile;
    ThreeLayers(profile);
    TKProfileUndoStack history;
    history.Push(profile);
    profile.SetMaterialName(1, "Changed");
    ASSERT_TRUE(history.Undo(profile));
    EXPECT_EQ(profile.GetMaterialName(1), "B");
    EXPECT_TRUE(history.CanRedo());
    history.Push(profile);
    profile.SetTopLevel(1, -3.0);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(profile));
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(1), -3.0);
}

TEST(ProfileUndoStack, AnUndoneStateKeepsTheLayersAndTheSoilList)
{
    TKGeometry1D profile;
    ThreeLayers(profile);
    TKProfileUndoStack history;
    history.Push(profile);
    ApplyLayerDeletion(profile, 0);
    ASSERT_EQ(profile.GetLayerCount(), 2);
    ASSERT_TRUE(history.Undo(profile));
    ASSERT_EQ(profile.GetLayerCount(), 3);
    EXPECT_EQ(profile.GetMaterialName(0), "A");
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(2), -5.0);
}

TEST(ProfileEdits, DeletingTheLastLayerRemovesItAndKeepsTheBottom)
{
    TKGeometry1D profile;
    ThreeLayers(profile);
    ApplyLayerDeletion(profile, 2);
    ASSERT_EQ(profile.GetLayerCount(), 2);
    EXPECT_EQ(profile.GetMaterialName(1), "B");
    EXPECT_DOUBLE_EQ(profile.BottomLevel, -10.0);
    ApplyLayerDeletion(profile, 5);  // no such layer: nothing
    EXPECT_EQ(profile.GetLayerCount(), 2);
}

TEST(ProfileEdits, ATopMovedBelowTheBottomTakesTheBottomDown)
{
    TKGeometry1D profile;
    ThreeLayers(profile);
    ApplyBoundaryChange(profile, 2, -12.0);
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(2), -12.0);
    EXPECT_DOUBLE_EQ(profile.BottomLevel, -13.0);
    ApplyBoundaryChange(profile, 3, -20.0);  // the bottom itself
    EXPECT_DOUBLE_EQ(profile.BottomLevel, -20.0);
}

TEST(ProfileEdits, OnlyADifferentThicknessAsksForANewInterpretation)
{
    struct Case {
        bool rows;
        double thickness, range;
        bool expected;
    } cases[] = {
        {true, 0.5, 0.5, false},
        {true, 0.5 + 5e-7, 0.5, false},
        {true, 0.5 + 2e-6, 0.5, true},
        {true, 0.3, 0.5, true},
        {false, 0.3, 0.5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThicknessNeedsInterpretation(c.rows, c.thickness, c.range), c.expected)
            << c.thickness << " against " << c.range;
}

}  // namespace
