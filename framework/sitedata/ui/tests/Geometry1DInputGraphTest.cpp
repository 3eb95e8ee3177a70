// The graphical profile editor offscreen: the undo history through the buttons, dragging a
// boundary with the mouse, adding boundaries in mode 7, the phreatic level and vertical zoom.
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "MKGeometry1DInputGraph.h"
#include "MKGeometry1DTableDlg.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKStrings.h"
#include "SiteDataUiTestSupport.h"
#include "UIGraphCanvas.h"

namespace {

using sitedataui::AddSoils;
using sitedataui::ThreeLayers;

// Drives the graphical editor through real button clicks, mouse events and direct calls, then
// checks the result in the profile, the undo history and the embedded table. The fixture owns the
// soils and the profile and hands the editor pointers to both, so a test sees an edit at once in
// its own profile. Mouse tests turn a level into a widget pixel first, send press, move and
// release to the canvas, and compare with the level that the canvas maps back from that pixel.
// Layers and boundaries count from 0, while rows of the table's grid count from 1.
class Geometry1DInputGraphTest : public sitedataui::WindowTest {
protected:
    // The soils and the profile are filled before the editor receives their addresses. Repainting
    // and processing pending events after the editor is shown lets the canvas settle before a test
    // converts levels to pixels.
    void SetUp() override
    {
        WindowTest::SetUp();
        AddSoils(soils);
        ThreeLayers(profile);
        profile.SoilList = &soils;
        editor = std::make_unique<TKGeometry1DInputGraph>();
        editor->SetSoilList(&soils);
        editor->SetProfile(&profile);
        editor->OnChanged = [this] { ++changes; };
        sitedataui::Show(*editor);
        editor->DataToForm();
        editor->Canvas()->repaint();
        QCoreApplication::processEvents();
    }
    // The editor holds pointers to the fixture's profile and soils, so it goes first, before the
    // base class cleans up.
    void TearDown() override
    {
        editor.reset();
        WindowTest::TearDown();
    }
    // Takes the middle of the column, so a click lands well inside it. The result is rounded to
    // whole pixels and depends on the current view, so it has to be computed again after zooming.
    QPoint PixelOf(double level) const
    {
        return editor->Canvas()->WorldToWidget((profile.ColumnLeft + profile.ColumnRight) / 2, level).toPoint();
    }

    TKSoilList soils;
    TKGeometry1D profile;
    std::unique_ptr<TKGeometry1DInputGraph> editor;
    // Counts the OnChanged calls; the callback is set before the editor is shown, so the counter
    // may already be above 0 when a test body starts.
    int changes = 0;
};

TEST_F(Geometry1DInputGraphTest, After26ChangesUndoWorks25TimesAndANewChangeDisablesRedo)
{
    // Boundary 3 of a three-layer profile is the bottom level. The loop sets it to -11, -12 and so
    // on down to -36, one history step each.
    for (int change = 0; change < 26; ++change) editor->BoundaryChanged(3, -10.0 - change - 1);
    EXPECT_DOUBLE_EQ(profile.BottomLevel, -36.0);
    EXPECT_EQ(editor->History().UndoCount(), 25);
    for (int undo = 0; undo < 25; ++undo) {
        ASSERT_TRUE(editor->UndoButton->isEnabled()) << "undo " << undo;
        editor->UndoButton->click();
    }
    EXPECT_FALSE(editor->UndoButton->isEnabled());
    EXPECT_DOUBLE_EQ(profile.BottomLevel, -11.0);  // the state before the first change is gone
    editor->UndoButton->click();                    // the 26th does nothing
    EXPECT_DOUBLE_EQ(profile.BottomLevel, -11.0);
    EXPECT_TRUE(editor->RedoButton->isEnabled());
    // The table follows the profile.
    EXPECT_DOUBLE_EQ(editor->Table()->BottomLevelValue(), -11.0);

    // A new change after undoing drops the 25 steps that could be redone.
    editor->MaterialChanged(0, "Peat");
    EXPECT_FALSE(editor->RedoButton->isEnabled());
    EXPECT_TRUE(editor->UndoButton->isEnabled());

    // Undo all returns to the starting bottom of -10, although the single steps could only get
    // back to -11, so it doesn't depend on the oldest step still being in the history.
    editor->UndoAllButton->click();
    EXPECT_DOUBLE_EQ(profile.BottomLevel, -10.0);
    EXPECT_EQ(profile.GetMaterialName(0), "Sand");
    EXPECT_FALSE(editor->UndoAllButton->isEnabled());
}

TEST_F(Geometry1DInputGraphTest, DraggingABoundaryMovesItByTheWorldDistanceOfTheMouse)
{
    TKGraphCanvas* canvas = editor->Canvas();
    const QPoint start = PixelOf(-2.0);
    ASSERT_EQ(editor->BoundaryAtPixel(start), 1);
    // Widget pixels grow downwards while levels fall, so 30 pixels down means a lower level.
    const QPoint end = start + QPoint(0, 30);
    const double expected = -2.0 + (canvas->WidgetToWorldY(end.y()) - canvas->WidgetToWorldY(start.y()));
    // The height of one pixel in world units is the tolerance, because the start point was rounded
    // to a whole pixel and may lie slightly off -2.
    const double pixel = std::abs(canvas->WidgetToWorldY(1) - canvas->WidgetToWorldY(0));
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(editor->DraggedBoundary(), 1);
    QTest::mouseMove(canvas, start + QPoint(0, 15));
    QTest::mouseMove(canvas, end);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_NEAR(profile.GetTopLevel(1), expected, pixel);
    EXPECT_LT(profile.GetTopLevel(1), -2.0);
    // The table shows the new level, the drag is one undo step.
    EXPECT_EQ(editor->Table()->Grid().Cell(TKGeometry1DTableDlg::kTopColumn, 2),
              Trim(FloatToStrF(profile.GetTopLevel(1), ffFixed, 13, 3, GetDecimalSeparator())));
    EXPECT_EQ(editor->History().UndoCount(), 1);
    editor->Undo();
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(1), -2.0);
}

TEST_F(Geometry1DInputGraphTest, LeavingTheColumnDuringADragEndsItAsAnUndoableChange)
{
    TKGraphCanvas* canvas = editor->Canvas();
    const QPoint start = PixelOf(-5.0);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(canvas, start + QPoint(0, 12));
    const double reached = profile.GetTopLevel(2);
    EXPECT_LT(reached, -5.0);
    // The pointer is now 40 pixels below the start, but the boundary must keep the level reached
    // at 12 pixels. The drag is closed here and not at the release, which must add no second undo
    // step.
    QTest::mouseMove(canvas, QPoint(canvas->width() - 2, start.y() + 40));  // out of the column
    EXPECT_EQ(editor->DraggedBoundary(), TKGeometry1DInputGraph::kNoBoundary);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(canvas->width() - 2, start.y() + 40));
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(2), reached);
    ASSERT_EQ(editor->History().UndoCount(), 1);
    editor->Undo();
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(2), -5.0);
}

TEST_F(Geometry1DInputGraphTest, AddBoundaryModeSplitsALayerOrExtendsBelowTheBottom)
{
    TKGraphCanvas* canvas = editor->Canvas();
    editor->AddBoundaryButton->trigger();
    EXPECT_EQ(editor->InputMode(), TKGeometry1DInputGraph::kAddBoundaryMode);
    const QPoint inside = PixelOf(-3.0);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, inside);
    ASSERT_EQ(profile.GetLayerCount(), 4);
    // The new level comes from the clicked pixel and not from -3.0, so the pixel is converted back
    // for the comparison. This happens after the click, so the tight tolerance also requires that
    // adding a layer leaves the vertical mapping alone.
    EXPECT_NEAR(profile.GetTopLevel(2), canvas->WidgetToWorldY(inside.y()), 1e-9);
    EXPECT_EQ(profile.GetMaterialName(2), "Undetermined");
    EXPECT_EQ(editor->Table()->Grid().RowCount(), 4);

    // Below the bottom: a new last layer from the old bottom down to the click.
    editor->ZoomLimits();
    // The mode is still active after the first click, so the button isn't triggered again.
    const QPoint below = PixelOf(-10.3);
    ASSERT_LT(canvas->WidgetToWorldY(below.y()), -10.0);
    EXPECT_EQ(editor->InputMode(), TKGeometry1DInputGraph::kAddBoundaryMode);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, below);
    ASSERT_EQ(profile.GetLayerCount(), 5) << editor->Surface().Limits.Top << " " << editor->Surface().Limits.Bottom << " "
                                          << canvas->WidgetToWorldY(below.y()) << " mode " << editor->InputMode();
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(4), -10.0);
    EXPECT_NEAR(profile.BottomLevel, canvas->WidgetToWorldY(below.y()), 1e-9);
    EXPECT_EQ(editor->Table()->Grid().RowCount(), 5);
    EXPECT_DOUBLE_EQ(editor->Table()->BottomLevelValue(), profile.BottomLevel);

    // At the table's maximum the click switches back to mode 1 without adding.
    editor->SetMaxLayerCount(5);
    EXPECT_FALSE(editor->AddBoundaryButton->isEnabled());
    // The button is disabled at five layers, so the mode is set directly to reach the check made
    // by the click itself.
    editor->SetInputMode(TKGeometry1DInputGraph::kAddBoundaryMode);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, PixelOf(-1.0));
    EXPECT_EQ(profile.GetLayerCount(), 5);
    EXPECT_EQ(editor->InputMode(), 1);
}

TEST_F(Geometry1DInputGraphTest, APhreaticLevelSwitchedOffStillDragsAndRemembersItsLevel)
{
    // These values bypass the editor, which therefore has to refresh its phreatic controls and
    // limits before the line can be picked with the mouse.
    profile.PhreaticLevel = -1.0;
    profile.HasPhreaticLevel = false;
    editor->ShowPhreaticLevel();
    editor->RefreshLimits();
    EXPECT_FALSE(editor->PhreaticLevelEdit->isEnabled());
    TKGraphCanvas* canvas = editor->Canvas();
    const QPoint start = PixelOf(-1.0);
    ASSERT_EQ(editor->BoundaryAtPixel(start), TKGeometry1DInputGraph::kPhreaticBoundary);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(canvas, start + QPoint(0, 10));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 10));
    EXPECT_LT(profile.PhreaticLevel, -1.0);
    EXPECT_FALSE(profile.HasPhreaticLevel);

    // The value typed while the level is off isn't applied: switching on gives 0.0, neither this
    // -0.5 nor the level just dragged to.
    editor->PhreaticLevelEdit->SetValue(-0.5);
    editor->PhreaticCheckBox->click();  // on: the remembered level (0.0 at first)
    EXPECT_TRUE(profile.HasPhreaticLevel);
    EXPECT_DOUBLE_EQ(profile.PhreaticLevel, 0.0);
    editor->PhreaticLevelEdit->SetValue(-0.75);
    editor->ApplyPhreaticLevel();
    EXPECT_DOUBLE_EQ(profile.PhreaticLevel, -0.75);
    editor->PhreaticCheckBox->click();  // off: the level goes to the bottom, -0.75 is remembered
    EXPECT_DOUBLE_EQ(profile.PhreaticLevel, profile.BottomLevel);
    editor->PhreaticCheckBox->click();
    EXPECT_DOUBLE_EQ(profile.PhreaticLevel, -0.75);
}

TEST_F(Geometry1DInputGraphTest, ZoomingKeepsTheColumnsHorizontalExtent)
{
    editor->ZoomLimits();
    const TKWorldRect before = editor->Surface().View();
    // Only the vertical range may change; left and right must come back exactly.
    editor->ZoomAtPoint(0.5, -3.0);
    const TKWorldRect after = editor->Surface().View();
    EXPECT_DOUBLE_EQ(after.Left, before.Left);
    EXPECT_DOUBLE_EQ(after.Right, before.Right);
    EXPECT_LT(after.Bottom - after.Top, before.Bottom - before.Top);
}

TEST_F(Geometry1DInputGraphTest, DroppedMaterialsAndTableEditsAreUndoable)
{
    EXPECT_TRUE(editor->DropMaterialAt(0.0, -3.0, "Sand"));
    EXPECT_EQ(profile.GetMaterialName(1), "Sand");
    EXPECT_EQ(editor->Table()->Grid().Cell(TKGeometry1DTableDlg::kMaterialColumn, 2), "Sand");
    EXPECT_FALSE(editor->DropMaterialAt(5.0, -3.0, "Sand"));  // beside the column
    editor->Table()->SetCurrentCell(TKGeometry1DTableDlg::kTopColumn, 2);
    editor->Table()->DeleteRowAction()->trigger();
    EXPECT_EQ(profile.GetLayerCount(), 2);
    // The first undo brings back the deleted layer, the second the Clay replaced by the drop. The
    // refused drop beside the column must not have added a step, or the second undo would still
    // show Sand.
    editor->Undo();
    EXPECT_EQ(profile.GetLayerCount(), 3);
    editor->Undo();
    EXPECT_EQ(profile.GetMaterialName(1), "Clay");
    EXPECT_GE(changes, 4);
}

}  // namespace
