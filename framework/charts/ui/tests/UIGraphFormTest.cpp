// The graph window driven offscreen with QTest: the input modes with their cursors and texts,
// zooming and panning by mouse and wheel, the rubber rectangle, the ruler, the background
// picture and the outputs (print, preview, clipboard, WMF and DXF read back by real readers).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "ChartRecorder.h"
#include "MKGraphSettings.h"
#include "MKFrameForm.h"
#include "MKLocationMap.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKPageFrame.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "PyloraReaders.h"
#include "PyloraTest.h"
#include "UIGraphCanvas.h"
#include "UIGraphCursors.h"
#include "UIGraphForm.h"
#include "UIGraphReplay.h"
#include "UIPrintDialog.h"

namespace {

using pylora::testing::TempDir;

// Used where both values come from the same whole pixel, so only floating point rounding can
// separate them. It is passed to EXPECT_NEAR as an absolute difference, in world units.
constexpr double kWorldTol = 1e-6;  // world units, relative to a view of about 40 m
// Used where the expected value is the point asked for rather than the pixel's own point: At()
// rounds to a whole pixel, and the click is read back from there.
constexpr double kPixelWorldTol = 0.2;  // world units: a pixel rounding of a click

// A small descendant: a profile-like column and a box, with fixed limits.
class TTestGraphForm : public TKGraphForm {
public:
    // Counts the clicks that reach the descendant. Tests that zoom or pan expect it to stay 0,
    // which shows that the form used up the click itself.
    int EditClicks = 0;
    TKWorldPoint LastClick;
    // Makes the next zoom throw, to test the clean-up around ZoomAtPoint.
    bool FailZoom = false;

    // The order is Left, Top, Right, Bottom, and Top is the smaller Y here: -20 to 0. Expected
    // views throughout the tests follow from these numbers.
    void CalculateLimits() override { Limits = {0, -20, 40, 0}; }
    // The positions matter to the export test: the box spans Y -5 to -10 and the text stands at Y
    // -2, so a zoom about (10, -10) can keep the box and lose the text.
    void DrawingAreaPaint(TKGraphSurface& g) override
    {
        TKGraphForm::DrawingAreaPaint(g);
        g.MoveTo(0, 0);
        g.LineTo(0, -20);
        g.LineTo(40, -20);
        g.Rectangle(5, -5, 15, -10);
        g.TextAlign = taCenter | taBaseline;
        g.Text("CPT 1", 10, -2);
    }
    void EditClick(double x, double y, Qt::KeyboardModifiers) override
    {
        ++EditClicks;
        LastClick = {x, y};
    }
    // Throws before the base method runs, so a failed zoom has changed nothing through this call,
    // and what remains to be checked is the caller's clean-up.
    void ZoomAtPoint(double x, double y) override
    {
        if (FailZoom)
            throw std::runtime_error("zoom failed");
        TKGraphForm::ZoomAtPoint(x, y);
    }
};

// Handling one event can post others, such as a layout after a show, hence several rounds. The
// final repaint() paints at once instead of queueing, so the drawing has been recorded when a test
// starts to measure.
void Settle(TKGraphForm& form)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    form.Canvas()->repaint();
}

// Settings is declared before Form because members are destroyed in reverse order: the form holds
// a pointer to the settings and must go first. With this fixture "f->" reaches the form and "f."
// the helpers below.
struct TShownForm {
    TKGraphSettings Settings;
    std::unique_ptr<TTestGraphForm> Form = std::make_unique<TTestGraphForm>();
    TShownForm()
    {
        Form->Settings = &Settings;
        // The fixed size keeps hard-coded pixels such as (300, 300) and (400, 300) on the canvas.
        Form->resize(800, 600);
        Form->show();
        Settle(*Form);
    }
    TTestGraphForm& operator*() { return *Form; }
    TTestGraphForm* operator->() { return Form.get(); }
    TKGraphCanvas* Canvas() { return Form->Canvas(); }
    TKGraphSurface& Surface() { return Form->Surface(); }
    // The result is rounded to a whole pixel, so it stands for a world point slightly off (x, y).
    // Tests that need the exact point read it back with WidgetToWorldX and WidgetToWorldY.
    QPoint At(double x, double y) { return Canvas()->WorldToWidget(x, y).toPoint(); }
    double Width() { return Surface().View().Right - Surface().View().Left; }
    // Positive because Top is the smaller Y: the first view gives 1 - (-21) = 22.
    double Height() { return Surface().View().Bottom - Surface().View().Top; }
};

// Returns whether some handler took the event. Only the angle delta is filled in; 120 is one notch
// of a usual wheel.
bool SendWheel(QWidget* w, QPoint pos, int delta, Qt::KeyboardModifiers mods)
{
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    // Qt creates events as accepted. Without clearing the flag, an event nobody handled could
    // still be reported as handled.
    e.setAccepted(false);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

std::string Text(QLabel* l)
{
    return l->text().toStdString();
}

TEST(GraphForm, ShowsTheLimitsWidenedByTheMarginsFirst)
{
    TShownForm f;
    EXPECT_TRUE(f.Canvas()->isVisible());
    // The margin is a twentieth of the size on each side: 40 / 20 = 2 gives -2 to 42, and 20 / 20
    // = 1 gives -21 to 1.
    EXPECT_EQ(f.Surface().View(), (TKWorldRect{-2, -21, 42, 1}));
    EXPECT_EQ(f->InputMode(), 1);
    // The first view is no zoom step, so there is nothing to undo yet.
    EXPECT_FALSE(f->ZoomUndoButton->isEnabled());
    // The drawing was recorded in world units.
    EXPECT_FALSE(f.Surface().Primitives().empty());
}

TEST(GraphForm, ModeTableGivesButtonCursorAndTextAndTheRightButtonReturnsToEdit)
{
    TShownForm f;
    struct Case {
        int Mode;
        // A pointer to a data member, so that one loop can look up a different button of the form
        // for each mode.
        QAction* TKGraphForm::*Button;
        int Cursor;
        const char* Text;
    } const cases[] = {
        {1, &TKGraphForm::SelectButton, crGraphPointer, "Edit"},
        {2, &TKGraphForm::PanButton, crGraphPan, "Pan"},
        {3, &TKGraphForm::ZoomInButton, crGraphZoomIn, "Zoom in"},
        {4, &TKGraphForm::ZoomOutButton, crGraphZoomOut, "Zoom out"},
        {5, &TKGraphForm::ZoomAreaButton, 0, "Zoom rectangle"},
        {6, &TKGraphForm::DistanceRulerButton, crGraphDistance, "Measure distance"},
    };
    for (const Case& c : cases) {
        if (c.Mode == 6)
            f->DistanceRulerButton->trigger();  // the button goes down, then the mode follows
        else
            f->SetInputMode(c.Mode);
        EXPECT_EQ(f->InputMode(), c.Mode);
        EXPECT_TRUE(((*f).*(c.Button))->isChecked()) << c.Mode;
        EXPECT_EQ(f.Canvas()->CursorId(), c.Cursor) << c.Mode;
        EXPECT_EQ(Text(f->InfoPanel(2)), c.Text);
        EXPECT_EQ(f.Canvas()->InRubberZoom(), c.Mode == 5);
        // The right button returns to edit mode from every other mode; in edit mode it opens the
        // pop-up menu.
        QTest::mouseClick(f.Canvas(), Qt::RightButton, Qt::NoModifier, QPoint(300, 300));
        EXPECT_EQ(f->InputMode(), 1) << c.Mode;
        EXPECT_TRUE(f->SelectButton->isChecked());
        EXPECT_FALSE(f.Canvas()->InRubberZoom());
        EXPECT_EQ(f->PopupMenu1->isVisible(), c.Mode == 1) << c.Mode;
        // A pop-up left open would take the mouse input meant for the next case.
        f->PopupMenu1->hide();
    }
    // Another value only stores the value.
    f->SetInputMode(9);
    EXPECT_EQ(f->InputMode(), 9);
    // The text is left over from the last right click, which went from mode 6 back to 1. An
    // unknown mode does not touch the panel.
    EXPECT_EQ(Text(f->InfoPanel(2)), "Edit");
    // Escape returns to edit mode.
    f->SetInputMode(3);
    // The key goes to the form, not to the canvas. The window must stay open, as Escape only
    // leaves the mode.
    QTest::keyClick(f.Form.get(), Qt::Key_Escape);
    EXPECT_EQ(f->InputMode(), 1);
    EXPECT_TRUE(f->isVisible());
}

// One wheel event changes width and height by the same factor, and the world point below the mouse
// pixel must stay where it is.
TEST(GraphForm, CtrlWheelZoomsByTheSquareRootKeepingThePointUnderTheMouse)
{
    TShownForm f;
    const QPoint mouse = f.At(30, -6);
    struct Case {
        int Delta;
        // Only the sign of the delta counts: 30 zooms in as far as 120, and -600 zooms out as far
        // as -120. The width thus goes from 44 to about 31.1, back to 44, to 31.1 and to 44 again.
        double Ratio;
    } const cases[] = {{120, std::sqrt(0.5)}, {-120, std::sqrt(2.0)}, {30, std::sqrt(0.5)}, {-600, std::sqrt(2.0)}};
    for (const Case& c : cases) {
        const double w = f.Width(), h = f.Height();
        // Read before the event, because the zoom changes how pixels map to world points.
        const double wx = f.Canvas()->WidgetToWorldX(mouse.x()), wy = f.Canvas()->WidgetToWorldY(mouse.y());
        EXPECT_TRUE(SendWheel(f.Canvas(), mouse, c.Delta, Qt::ControlModifier));
        EXPECT_NEAR(f.Width() / w, c.Ratio, 1e-9) << c.Delta;
        EXPECT_NEAR(f.Height() / h, c.Ratio, 1e-9) << c.Delta;
        EXPECT_NEAR(f.Canvas()->WidgetToWorldX(mouse.x()), wx, kWorldTol) << c.Delta;
        EXPECT_NEAR(f.Canvas()->WidgetToWorldY(mouse.y()), wy, kWorldTol) << c.Delta;
        EXPECT_TRUE(f.Canvas()->updatesEnabled());
    }
    // The four steps cancel out in size, yet undo is available: it depends on the recorded steps,
    // not on whether the view differs from the first.
    EXPECT_TRUE(f->ZoomUndoButton->isEnabled());
}

// The number of notches is the delta divided by 120 with the remainder dropped. Plain turns move
// the view vertically, turns with Shift horizontally.
TEST(GraphForm, WheelPansTenPercentPerNotchAndAStepBelow120MovesNothingButIsHandled)
{
    TShownForm f;
    const QPoint mouse(400, 300);
    struct Case {
        int Delta;
        Qt::KeyboardModifiers Mods;
        // Example: -240 is two notches down, so Top and Bottom both grow by 0.2 * 22 = 4.4. With
        // Shift, -360 moves Left and Right by -0.3 * 44 = -13.2.
        double Dx, Dy;  // share of the view's width and height
    } const cases[] = {
        {60, Qt::NoModifier, 0, 0},   {-119, Qt::NoModifier, 0, 0}, {120, Qt::NoModifier, 0, -0.1},
        {-240, Qt::NoModifier, 0, 0.2}, {120, Qt::ShiftModifier, 0.1, 0}, {-360, Qt::ShiftModifier, -0.3, 0},
        {90, Qt::ShiftModifier, 0, 0},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, as the pans add up. Remainders do not: after 60 and -119 the
        // following 120 still moves by exactly one notch.
        const TKWorldRect before = f.Surface().View();
        const double w = f.Width(), h = f.Height();
        EXPECT_TRUE(SendWheel(f.Canvas(), mouse, c.Delta, c.Mods)) << c.Delta;
        const TKWorldRect after = f.Surface().View();
        EXPECT_NEAR(after.Left - before.Left, c.Dx * w, kWorldTol) << c.Delta;
        EXPECT_NEAR(after.Right - before.Right, c.Dx * w, kWorldTol) << c.Delta;
        EXPECT_NEAR(after.Top - before.Top, c.Dy * h, kWorldTol) << c.Delta;
        EXPECT_NEAR(after.Bottom - before.Bottom, c.Dy * h, kWorldTol) << c.Delta;
    }
    // A wheel over the tool pane is not the drawing area's.
    EXPECT_FALSE(SendWheel(f->InfoPanel(0), QPoint(5, 5), 120, Qt::ControlModifier));
}

// The view is pushed right, left, towards larger Y and towards smaller Y in turn. The limits are
// checked along with it, because a pan may widen them to hold the new view.
TEST(GraphForm, PanningNeverMovesTheViewPastTheExtents)
{
    TShownForm f;
    f->PanBy(5e8, 0);
    EXPECT_LE(f.Surface().View().Right, 1e8);
    EXPECT_LE(f.Surface().Limits.Right, 1e8);
    f->PanBy(-2e9, 0);
    EXPECT_GE(f.Surface().View().Left, -1e8);
    EXPECT_GE(f.Surface().Limits.Left, -1e8);
    f->PanBy(0, 3e8);
    EXPECT_LE(f.Surface().View().Bottom, 1e8);
    f->PanBy(0, -3e9);
    EXPECT_GE(f.Surface().View().Top, -1e8);
    // After every pan the limits hold the view.
    const TKWorldRect v = f.Surface().View(), l = f.Surface().Limits;
    EXPECT_LE(l.Left, v.Left);
    EXPECT_GE(l.Right, v.Right);
    EXPECT_LE(l.Top, v.Top);
    EXPECT_GE(l.Bottom, v.Bottom);
}

// Two moves before the release show that the steps do not add up wrongly. Each pan shifts the
// mapping from pixels to world points, so measuring a step against an outdated view would let the
// grabbed point drift.
TEST(GraphForm, PanDragKeepsTheGrabbedPointUnderTheMouse)
{
    TShownForm f;
    f->SetInputMode(2);
    const QPoint from = f.At(10, -10), to = from + QPoint(120, -80);
    const double gx = f.Canvas()->WidgetToWorldX(from.x()), gy = f.Canvas()->WidgetToWorldY(from.y());
    QTest::mousePress(f.Canvas(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(f.Canvas(), from + QPoint(40, -20));
    QTest::mouseMove(f.Canvas(), to);
    QTest::mouseRelease(f.Canvas(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_NEAR(f.Canvas()->WidgetToWorldX(to.x()), gx, kWorldTol);
    EXPECT_NEAR(f.Canvas()->WidgetToWorldY(to.y()), gy, kWorldTol);
    // A pan chosen by its mode stays on after the drag, unlike the temporary one started with
    // Shift.
    EXPECT_EQ(f->InputMode(), 2);
}

// Shift at the press switches from mode 1 to mode 2 for this drag only, and the release switches
// back.
TEST(GraphForm, ShiftDragPansTemporarilyAndCtrlAtItsEndDoesNotZoom)
{
    TShownForm f;
    const double w = f.Width();
    const QPoint from(300, 300), to(360, 330);
    QTest::mousePress(f.Canvas(), Qt::LeftButton, Qt::ShiftModifier, from);
    EXPECT_EQ(f->InputMode(), 2);
    EXPECT_TRUE(f->IsTemporaryPan());
    QTest::mouseMove(f.Canvas(), to);
    // A click with Ctrl would zoom, in pan mode too. The release carries Ctrl to show that the end
    // of a drag is not taken for such a click, so the width must be unchanged.
    QTest::mouseRelease(f.Canvas(), Qt::LeftButton, Qt::ControlModifier, to);
    EXPECT_EQ(f->InputMode(), 1);
    EXPECT_FALSE(f->IsTemporaryPan());
    EXPECT_NEAR(f.Width(), w, kWorldTol);
    EXPECT_EQ(f->EditClicks, 0);
}

// A zoom click halves or doubles the view: 44 becomes 22 or 88. Ctrl does the same as mode 3, and
// Ctrl with Shift the same as mode 4, whether the form is in edit or in pan mode.
TEST(GraphForm, ClicksZoomInModesThreeAndFourAndWithCtrl)
{
    TShownForm f;
    struct Case {
        int Mode;
        Qt::KeyboardModifiers Mods;
        double Ratio;
        bool PointStaysUnderMouse;
    } const cases[] = {
        {3, Qt::NoModifier, 0.5, true},  // zoom about the clicked point
        {4, Qt::NoModifier, 2.0, true},
        {1, Qt::ControlModifier, 0.5, true},
        {1, Qt::ControlModifier | Qt::ShiftModifier, 2.0, true},
        {2, Qt::ControlModifier | Qt::ShiftModifier, 2.0, true},
    };
    for (const Case& c : cases) {
        // Starts each case from the full view, so that the zooms of the earlier cases do not pile
        // up.
        f->ResetZoom();
        f->SetInputMode(c.Mode);
        const QPoint click = f.At(12, -7);
        const double wx = f.Canvas()->WidgetToWorldX(click.x()), wy = f.Canvas()->WidgetToWorldY(click.y());
        const double w = f.Width();
        QTest::mouseClick(f.Canvas(), Qt::LeftButton, c.Mods, click);
        EXPECT_NEAR(f.Width() / w, c.Ratio, 1e-9) << c.Mode << " " << int(c.Mods);
        EXPECT_NEAR(f.Canvas()->WidgetToWorldX(click.x()), wx, kWorldTol) << c.Mode;
        EXPECT_NEAR(f.Canvas()->WidgetToWorldY(click.y()), wy, kWorldTol) << c.Mode;
        EXPECT_TRUE(f.Canvas()->updatesEnabled());
    }
    // None of the zoom clicks may reach the descendant as well, not even those made in edit mode
    // with Ctrl.
    EXPECT_EQ(f->EditClicks, 0);
    // A plain click in edit mode is the descendant's, in world units.
    f->SetInputMode(1);
    QTest::mouseClick(f.Canvas(), Qt::LeftButton, Qt::NoModifier, f.At(20, -10));
    EXPECT_EQ(f->EditClicks, 1);
    EXPECT_NEAR(f->LastClick.X, 20, kPixelWorldTol);
    EXPECT_NEAR(f->LastClick.Y, -10, kPixelWorldTol);
}

// Two rules in one test: limits grow to hold a wider view, but a view cannot grow beyond Extents.
TEST(GraphForm, ZoomOutBeyondTheLimitsExtendsThemAndAViewWiderThanTheExtentsIsCut)
{
    TShownForm f;
    f->SetInputMode(4);
    // (20, -10) is the middle of the first view, so doubling 44 gives a view from about -24 to 64,
    // outside the limits of -2 to 42. The limits must follow.
    QTest::mouseClick(f.Canvas(), Qt::LeftButton, Qt::NoModifier, f.At(20, -10));
    const TKWorldRect v = f.Surface().View(), l = f.Surface().Limits;
    EXPECT_LE(l.Left, v.Left);
    EXPECT_GE(l.Right, v.Right);
    EXPECT_LE(l.Top, v.Top);
    EXPECT_GE(l.Bottom, v.Bottom);
    // Small extents: a zoom out wider than them is cut to their width and kept inside.
    f->Extents = {-60, -60, 60, 60};
    f->SetInputMode(4);
    QTest::mouseClick(f.Canvas(), Qt::LeftButton, Qt::NoModifier, f.At(20, -10));
    EXPECT_NEAR(f.Surface().View().Left, -60, kWorldTol);
    EXPECT_NEAR(f.Surface().View().Right, 60, kWorldTol);
    // Only the bounds are checked vertically, since the height need not fill the extents.
    EXPECT_GE(f.Surface().View().Top, -60);
    EXPECT_LE(f.Surface().View().Bottom, 60 + kWorldTol);
}

TEST(GraphForm, RubberRectangleZoomsToTheDraggedRectangleThenBackToEdit)
{
    TShownForm f;
    f->SetInputMode(5);
    const QPoint a = f.At(5, -15), b = f.At(25, -5);
    // The expected edges are taken from the rounded pixels, as the drag knows nothing finer.
    const double ax = f.Canvas()->WidgetToWorldX(a.x()), bx = f.Canvas()->WidgetToWorldX(b.x());
    QTest::mousePress(f.Canvas(), Qt::LeftButton, Qt::NoModifier, a);
    // The canvas counts as busy from the press to the release, that is, while the rectangle is
    // being drawn.
    EXPECT_TRUE(f.Canvas()->IsBusy());
    QTest::mouseMove(f.Canvas(), (a + b) / 2);
    QTest::mouseMove(f.Canvas(), b);
    QTest::mouseRelease(f.Canvas(), Qt::LeftButton, Qt::NoModifier, b);
    EXPECT_FALSE(f.Canvas()->IsBusy());
    EXPECT_EQ(f->InputMode(), 1);
    EXPECT_NEAR(f.Surface().View().Left, ax, kWorldTol);
    EXPECT_NEAR(f.Surface().View().Right, bx, kWorldTol);
    EXPECT_TRUE(f->ZoomUndoButton->isEnabled());
    f->ZoomUndoButton->trigger();
    // Undo restores the stored view itself, so the comparison is exact and needs no tolerance.
    EXPECT_EQ(f.Surface().View(), (TKWorldRect{-2, -21, 42, 1}));
    // A click without a drag gives no view and a new rectangle.
    f->SetInputMode(5);
    QTest::mouseClick(f.Canvas(), Qt::LeftButton, Qt::NoModifier, a);
    // The mode stays on, so the user can draw the rectangle again without choosing the tool a
    // second time.
    EXPECT_EQ(f->InputMode(), 5);
    EXPECT_TRUE(f.Canvas()->InRubberZoom());
    EXPECT_EQ(f.Surface().View(), (TKWorldRect{-2, -21, 42, 1}));
}

// Follows one measurement from its first click to Escape. The panel, the hint text and the tip
// window show the result, while the line is drawn over the buffered picture.
TEST(GraphForm, RulerReadsZeroAtItsStartAndMeasuresOnAnOverlay)
{
    TShownForm f;
    f->DistanceRulerButton->trigger();
    ASSERT_EQ(f->InputMode(), 6);
    const QPoint start = f.At(10, -10);
    QTest::mouseClick(f.Canvas(), Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_TRUE(f->IsMeasuring());
    EXPECT_TRUE(f.Canvas()->RulerVisible());
    // Remembered before the moves and compared after them: an equal count proves that the drawing
    // was not rebuilt for the ruler.
    const int builds = f.Canvas()->BufferBuilds();
    // One pixel away and back, so that real moves arrive and the distance returns to zero.
    QTest::mouseMove(f.Canvas(), start + QPoint(1, 0));
    QTest::mouseMove(f.Canvas(), start);
    EXPECT_EQ(Text(f->InfoPanel(2)), "Distance = 0.00 m");
    EXPECT_EQ(f->HintText(), "Distance = 0.00 m");
    // Refreshed on every move, also when the world point has not changed.
    f->InfoPanel(2)->clear();
    QMouseEvent again(QEvent::MouseMove, QPointF(start), QPointF(f.Canvas()->mapToGlobal(start)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.Canvas(), &again);
    EXPECT_EQ(Text(f->InfoPanel(2)), "Distance = 0.00 m");

    const QPoint end = start + QPoint(90, 120);
    QTest::mouseMove(f.Canvas(), end);
    const TKWorldPoint s = f->RulerStart(), e = f->RulerEnd();
    const double d = std::hypot(e.X - s.X, e.Y - s.Y);
    EXPECT_GT(d, 1);
    // The expected text is computed from the ruler's own end points, so it holds at any scale.
    EXPECT_EQ(Text(f->InfoPanel(2)), "Distance = " + FloatToStrFPoint(d, ffFixed, 12, 2) + " m");
    // Paints immediately; a rebuild caused by the moves would have been counted by the next line.
    f.Canvas()->repaint();
    EXPECT_EQ(f.Canvas()->BufferBuilds(), builds) << "the ruler redrew the drawing";
    // The ruler's tip: right and below the cursor, as the line ran right and down.
    const QPoint cursor = f.Canvas()->mapToGlobal(end);
    EXPECT_TRUE(f->DistanceTip()->isVisible());
    EXPECT_GT(f->DistanceTip()->geometry().left(), cursor.x());
    EXPECT_GT(f->DistanceTip()->geometry().top(), cursor.y());
    // Drawn from right to left and upwards: left of and above the cursor.
    const QPoint back = start + QPoint(-100, -60);
    QTest::mouseMove(f.Canvas(), back);
    const QPoint cursor2 = f.Canvas()->mapToGlobal(back);
    EXPECT_LT(f->DistanceTip()->geometry().right(), cursor2.x());
    EXPECT_LT(f->DistanceTip()->geometry().bottom(), cursor2.y());

    // Zoom limits keeps the measurement; Escape ends it.
    f->ResetZoom();
    // Resetting the zoom keeps the ruler, whereas the same scale button returns to edit mode.
    EXPECT_EQ(f->InputMode(), 6);
    EXPECT_TRUE(f->IsMeasuring());
    // Ending the measurement has to clear all of its traces: the mode, the flag, the line, the
    // hint text and the tip.
    QTest::keyClick(f.Form.get(), Qt::Key_Escape);
    EXPECT_EQ(f->InputMode(), 1);
    EXPECT_FALSE(f->IsMeasuring());
    EXPECT_FALSE(f.Canvas()->RulerVisible());
    EXPECT_EQ(f->HintText(), "");
    EXPECT_FALSE(f->DistanceTip()->isVisible());
}

// The mirrored position keeps the gap to the cursor and subtracts the size of the hint.
// Horizontally the gap is 104 - 100 = 4, giving 100 - 4 - 80 = 16; vertically it is 120 - 100 =
// 20, giving 100 - 20 - 20 = 60. The two directions are independent.
TEST(GraphForm, RulerHintIsMirroredAwayFromTheLine)
{
    const QPoint cursor(100, 100), usual(104, 120);
    const QSize size(80, 20);
    EXPECT_EQ(TKGraphForm::RulerHintPosition(cursor, usual, size, false, false), usual);
    EXPECT_EQ(TKGraphForm::RulerHintPosition(cursor, usual, size, true, false), QPoint(16, 120));
    EXPECT_EQ(TKGraphForm::RulerHintPosition(cursor, usual, size, false, true), QPoint(104, 60));
    EXPECT_EQ(TKGraphForm::RulerHintPosition(cursor, usual, size, true, true), QPoint(16, 60));
}

// The button shows the opposite of Deform: it is down while Deform is false.
TEST(GraphForm, SameScaleOffTurnsDeformOnAndResetsTheZoom)
{
    TShownForm f;
    f.Settings.Deform = false;
    // Changing the settings object alone is not enough; ApplySettings carries the value over to
    // the button and the surface.
    f->ApplySettings();
    EXPECT_TRUE(f->SameScaleXYButton->isChecked());
    EXPECT_FALSE(f.Surface().IsDeformOn());
    f->SetInputMode(3);
    QTest::mouseClick(f.Canvas(), Qt::LeftButton, Qt::NoModifier, f.At(10, -10));
    // Read after the zoom click. The reset then adds one more step instead of clearing the
    // history.
    const std::size_t depth = f.Surface().ZoomHistoryDepth();
    f->SameScaleXYButton->trigger();  // up: the same scale off
    // The button also writes the choice back into the caller's settings object.
    EXPECT_TRUE(f.Settings.Deform);
    EXPECT_TRUE(f.Surface().IsDeformOn());
    EXPECT_EQ(f->InputMode(), 1);
    EXPECT_EQ(f.Surface().ZoomHistoryDepth(), depth + 1);
    EXPECT_EQ(f.Surface().View(), f.Surface().Limits);
}

TEST(GraphForm, CoordinatePanelsShowTheWorldPointWithThreeDecimals)
{
    TShownForm f;
    const QPoint p = f.At(12.5, -3);
    QTest::mouseMove(f.Canvas(), p);
    // Computed from the pixel rather than from 12.5, because the form sees only the rounded mouse
    // position.
    const std::string x = FloatToStrFPoint(f.Canvas()->WidgetToWorldX(p.x()), ffFixed, 13, 3);
    EXPECT_EQ(Text(f->InfoPanel(0)), "X: " + x);
    EXPECT_EQ(Text(f->InfoPanel(1)).substr(0, 3), "Y: ");
    // The point and three digits make four characters: in "Y: -3.012" the point is at index 5 and
    // the size is 9.
    EXPECT_EQ(Text(f->InfoPanel(1)).size() - Text(f->InfoPanel(1)).find('.'), 4u);
}

// Zooming locks the canvas updates for its duration. If an exception left them locked, the canvas
// would stop repainting.
TEST(GraphForm, WindowUpdatesAreUnlockedAfterAFailedZoom)
{
    TShownForm f;
    f->FailZoom = true;
    // Called from code, the zoom lets the exception through to its caller.
    EXPECT_THROW(f->ZoomAtMouse(false, 10, -10, 1.0), std::runtime_error);
    EXPECT_TRUE(f.Canvas()->updatesEnabled());
    // From the mouse the failure is shown, not thrown into the event loop.
    TKMessageDialogRecorder recorder;
    f->SetInputMode(3);
    QTest::mouseClick(f.Canvas(), Qt::LeftButton, Qt::NoModifier, f.At(10, -10));
    EXPECT_TRUE(f.Canvas()->updatesEnabled());
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0], "zoom failed");
}

TEST(GraphForm, LocationMapPictureIsFadedAndAMissingFileWarns)
{
    TShownForm f;
    TempDir dir;
    TKMessageDialogRecorder recorder;
    TKLocationMap map;
    // A name of blanks only counts as no map: no picture and no warning.
    map.FileName = "   ";
    f->SetLocationMap(&map);
    EXPECT_FALSE(f.Canvas()->HasBackgroundPicture());
    EXPECT_TRUE(recorder.Requests.empty());

    map.FileName = (dir / "none.jpg").string();
    f->SetLocationMap(&map);
    EXPECT_FALSE(f.Canvas()->HasBackgroundPicture());
    ASSERT_EQ(recorder.Requests.size(), 1u);
    EXPECT_EQ(recorder.Requests[0].Msg, "Location map file '" + map.FileName + "' was not found.");
    EXPECT_EQ(recorder.Requests[0].DlgType, TMsgDlgType::mtWarning);

    // Black with a white first pixel: the white is the picture's background, replaced by the
    // canvas colour; the black is faded half way.
    QImage black(8, 6, QImage::Format_RGB32);
    black.fill(Qt::black);
    black.setPixelColor(0, 0, Qt::white);
    ASSERT_TRUE(black.save(QString::fromStdString((dir / "site.png").string())));
    // The blanks around the name must be stripped before the file is opened.
    map.FileName = "  " + (dir / "site.png").string() + " ";
    map.Left = 0;
    map.Top = 0;
    map.Right = 40;
    // The picture covers X 0 to 40 and Y 0 to -20, the same area as the drawing. Top is the larger
    // Y here, the other way round than in the form's limits.
    map.Bottom = -20;
    f->SetLocationMap(&map);
    // Still the one warning from the missing file, so loading this picture added none.
    EXPECT_EQ(recorder.Requests.size(), 1u);
    ASSERT_TRUE(f.Canvas()->HasBackgroundPicture());
    // The form gives back the very pointer it was given, so it refers to the caller's map and not
    // to a copy.
    EXPECT_EQ(f->LocationMap(), &map);
    // Half way from black to the canvas colour (250, 255, 230).
    const QColor c = f.Canvas()->BackgroundPicture().pixelColor(3, 3);
    // Halves of the canvas colour: 250 / 2 = 125, 255 / 2 = 127.5 and 230 / 2 = 115. The tolerance
    // covers the rounding of the blend.
    EXPECT_NEAR(c.red(), 125, 2);
    EXPECT_NEAR(c.green(), 127, 2);
    EXPECT_NEAR(c.blue(), 115, 2);
    EXPECT_EQ(f.Canvas()->BackgroundPicture().pixelColor(0, 0), QColor(250, 255, 230));
    // The picture lies under the drawing where the map says.
    const QImage shown = f.Canvas()->grab().toImage();
    // This point falls on a black pixel of the picture: 30.4 / 40 * 8 is about 6.1 and 15.6 / 20 *
    // 6 about 4.7. It is also clear of the box and the lines of the drawing.
    const QPoint inside = f.At(30.4, -15.6);
    EXPECT_NEAR(shown.pixelColor(inside).red(), 125, 3);
}

// ---- Outputs ----------------------------------------------------------------------------------------

struct TDialogAnswer {
    explicit TDialogAnswer(TKGraphForm::TDialogHook hook) { previous_ = TKGraphForm::SetDialogHook(std::move(hook)); }
    ~TDialogAnswer() { TKGraphForm::SetDialogHook(std::move(previous_)); }

private:
    TKGraphForm::TDialogHook previous_;
};

TEST(GraphForm, ExportWritesDxfAndWmfByTheExtensionAndKeepsTheLimits)
{
    TShownForm f;
    // Zooming first makes the view differ from the limits. Otherwise an export that mixed up the
    // two would go unnoticed.
    f->SetInputMode(3);
    QTest::mouseClick(f.Canvas(), Qt::LeftButton, Qt::NoModifier, f.At(10, -10));
    const TKWorldRect limits = f.Surface().Limits, view = f.Surface().View();
    ASSERT_FALSE(limits == view);
    // The text at (10, -2) lies above the zoomed view.
    ASSERT_GT(-2, std::max(view.Top, view.Bottom) + 1);
    TKProjectSettings page;
    page.Title1 = "Quay wall north";
    f->PageSettings = &page;
    TempDir dir;
    struct Case {
        const char* Name;
        const char* Kind;  // "dxf", "wmf" or "" (nothing written)
    } const cases[] = {{"profile.dxf", "dxf"}, {"PROFILE2.DXF", "dxf"}, {"profile.wmf", "wmf"}, {"Profile3.WMF", "wmf"},
                       {"profile.bmp", ""}, {"profile", ""}};
    int complete = 0;
    TDialogAnswer answer([&complete](QDialog& d) {
        // Adds 1 only when the dialog is the completion form, as the cast gives null for other
        // kinds.
        complete += dynamic_cast<TKExportCompleteForm*>(&d) != nullptr;
        return int(QDialog::Accepted);
    });
    for (const Case& c : cases) {
        // A fresh recorder for each file, so that a message is charged to the case that caused it.
        TKMessageDialogRecorder recorder;
        const auto file = dir / c.Name;
        const int completeBefore = complete;
        const bool written = f->ExportToFile(file.string());
        // An empty Kind has the terminating zero as its first character, which makes the expected
        // result false.
        EXPECT_EQ(written, *c.Kind != 0) << c.Name;
        EXPECT_EQ(std::filesystem::exists(file), *c.Kind != 0) << c.Name;
        EXPECT_EQ(f.Surface().Limits, limits) << c.Name;
        EXPECT_EQ(f.Surface().View(), view) << c.Name;
        EXPECT_TRUE(f.Canvas()->updatesEnabled());
        if (!*c.Kind) {
            EXPECT_TRUE(recorder.Requests.empty()) << c.Name;
            continue;
        }
        int status = 0;
        if (std::string(c.Kind) == "dxf") {
            // A DXF file ends in the "Export complete" dialog as a metafile does, without a message.
            EXPECT_TRUE(recorder.Requests.empty()) << c.Name;
            EXPECT_EQ(complete, completeBefore + 1) << c.Name;
            bool skipped = false;
            // When the reader reports that it was skipped, the checks on the file's content are
            // left out and the loop goes on with the next case.
            const std::string out = pylora::testing::ReadDxfWithEzdxf(file, status, skipped);
            if (skipped)
                continue;
            EXPECT_EQ(status, 0) << out;
            // No audit errors; what the zoomed view shows, not the whole drawing: the box, without
            // the text above the view.
            EXPECT_EQ(out.rfind("0 ", 0), 0u) << out;
            EXPECT_NE(out.find("'POLYLINE'"), std::string::npos) << out;
            EXPECT_EQ(out.find("'TEXT'"), std::string::npos) << out;
            continue;
        }
        EXPECT_TRUE(recorder.Requests.empty()) << c.Name;
        EXPECT_EQ(complete, completeBefore + 1) << c.Name;
        // The converter is optional on the machine; without it the content of the metafile is not
        // checked.
        if (std::filesystem::exists("/usr/bin/wmf2svg")) {
            const auto svg = dir / (std::string(c.Name) + ".svg");
            const std::string out =
                pylora::testing::RunCommand("/usr/bin/wmf2svg -o '" + svg.string() + "' '" + file.string() + "' 2>&1", status);
            EXPECT_EQ(status, 0) << out;
            const std::string text = pylora::testing::ReadAll(svg);
            // The framed sheet as it prints, in vectors: the frame's and the drawing's lines, the
            // title block's texts, and no picture.
            EXPECT_NE(text.find("Quay wall north"), std::string::npos) << text.substr(0, 400);
            EXPECT_NE(text.find("<polyline"), std::string::npos);
            // An image element would mean that the sheet had been written as a bitmap.
            EXPECT_EQ(text.find("<image"), std::string::npos);
        }
    }
}

TEST(GraphForm, AFailedExportSaysSoLeavesNoFileAndKeepsTheLimits)
{
    TShownForm f;
    const TKWorldRect limits = f.Surface().Limits;
    TempDir dir;
    // Both writers are tried, since they have to fail in the same way: one message, no file,
    // unchanged limits.
    for (const char* name : {"missing folder/drawing.dxf", "missing folder/drawing.wmf"}) {
        TKMessageDialogRecorder recorder;
        const auto file = dir / name;
        EXPECT_FALSE(f->ExportToFile(file.string()));
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0], "Could not create \"" + file.string() + "\"; File not written");
        // The export may not create the missing folder on its own.
        EXPECT_FALSE(std::filesystem::exists(dir / "missing folder"));
        EXPECT_EQ(f.Surface().Limits, limits);
        EXPECT_TRUE(f.Canvas()->updatesEnabled());
    }
    // Checked after both attempts, to catch partial or temporary files as well.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(GraphForm, ExportDialogProposesTheDocumentNameAndWritesTheChosenFile)
{
    TShownForm f;
    TempDir dir;
    f->DocumentFileName = (dir / "Site.pli").string();
    std::string proposed, title;
    // Plays the user: it notes what the file dialog proposes, then picks the second filter and
    // another file name.
    TDialogAnswer answer([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        title = fd.windowTitle().toStdString();
        proposed = fd.selectedFiles().value(0).toStdString();
        fd.selectNameFilter(fd.nameFilters().value(1));
        fd.selectFile(QString::fromStdString((dir / "Site.DXF").string()));
        return int(QDialog::Accepted);
    });
    TKMessageDialogRecorder recorder;
    f->ExportActionExecute();
    EXPECT_EQ(title, "Export To");
    EXPECT_NE(proposed.find("Site"), std::string::npos);
    // The document's own extension must be dropped, or the proposal would point at the document
    // itself.
    EXPECT_EQ(proposed.find(".pli"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "Site.DXF"));
    EXPECT_EQ(recorder.Messages().size(), 1u);
}

TEST(GraphForm, PrintPreviewAndClipboardLeaveTheLimitsExactlyAsTheyWere)
{
    TShownForm f;
    f->SetInputMode(3);
    // The zoom makes the limits and the view differ, so a swap that is not undone shows up in the
    // comparisons below.
    QTest::mouseClick(f.Canvas(), Qt::LeftButton, Qt::NoModifier, f.At(30, -5));
    const TKWorldRect limits = f.Surface().Limits, view = f.Surface().View();
    TempDir dir;
    const auto pdf = dir / "print.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // The helper keeps a pointer to this local printer, so the previous one has to be put back
    // before the test ends.
    QPrinter* previousPrinter = TKPrinterHelper::SetPrinter(&printer);
    bool sawView = false;
    {
        // The program's print dialog, answered with OK.
        const TUIPrintDialog::TExecHook previous = TUIPrintDialog::SetExecHook([&](QDialog&) {
            // While the window prints, its limits are the view.
            sawView = f.Surface().Limits == f.Surface().View();
            return int(QDialog::Accepted);
        });
        f->PrintActionExecute();
        TUIPrintDialog::SetExecHook(previous);
    }
    EXPECT_TRUE(sawView);
    // Asking for the size of a missing file would throw, hence the test for existence. The 500
    // bytes only tell a real document from an empty one.
    EXPECT_GT(std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) : 0u, 500u);
    EXPECT_EQ(f.Surface().Limits, limits);
    EXPECT_EQ(f.Surface().View(), view);

    bool previewing = false;
    {
        TDialogAnswer answer([&](QDialog& d) {
            // Read while the preview dialog is up. The flag must be true here and false again
            // after the action returns, even though the dialog was rejected.
            previewing = f->IsPreviewing();
            EXPECT_NE(dynamic_cast<TKPrintPreviewFrameDlg*>(&d), nullptr);
            return int(QDialog::Rejected);
        });
        f->PreviewActionExecute();
    }
    TKPrinterHelper::SetPrinter(previousPrinter);
    EXPECT_TRUE(previewing);
    EXPECT_FALSE(f->IsPreviewing());
    EXPECT_EQ(f.Surface().Limits, limits);

    f->ExportClipboardActionExecute();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Stops the test here, since the pointer is used in the next lines.
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->hasFormat("image/png"));
    EXPECT_EQ(f.Surface().Limits, limits);
    EXPECT_EQ(f.Surface().View(), view);
    EXPECT_TRUE(f.Canvas()->updatesEnabled());
}

TEST(GraphForm, ThePrintedSheetHoldsTheDrawingInsideTheFramesDrawingArea)
{
    TShownForm f;
    TKProjectSettings settings;
    f->PageSettings = &settings;
    QImage page(1169, 827, QImage::Format_RGB32);  // A4 landscape at 100 dpi
    // 100 dots per inch are 100 / 0.0254, or about 3937 dots per metre.
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    // Grey is neither the white of the sheet nor the canvas colour, so pixels that nobody painted
    // can be told apart.
    page.fill(Qt::gray);
    {
        // The inner block ends the painter before the pixels of the image are read.
        QPainter p(&page);
        f->PaintOutputPage(p, QRectF(0, 0, 1169, 827));
    }
    TKPageFrame frame;
    // A second frame with the same preparation, laid out for the same sheet and resolution, tells
    // where the drawing area lies without fixed numbers in the test.
    f->PrepareOutputFrame(frame);
    const QRectF drawing = frame.Layout(QRectF(0, 0, 1169, 827), 100, 100).Drawing;
    ASSERT_FALSE(drawing.isEmpty());
    // The frame whitens its sheet; the drawing's canvas colour fills the drawing area only.
    const QColor canvas = ToQColor(f.Surface().ColorCanvasBackground);
    EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));
    int canvasPixels = 0;
    const QPoint c = drawing.center().toPoint();
    for (int dx = -10; dx < 10; ++dx)
        for (int dy = -10; dy < 10; ++dy)
            canvasPixels += page.pixelColor(c + QPoint(dx, dy)) == canvas;
    // The square holds 20 * 20 = 400 pixels. The rest may be covered by lines of the drawing that
    // cross the middle.
    EXPECT_GT(canvasPixels, 300);
    // Three pixels right of the drawing area the canvas colour must have ended.
    EXPECT_NE(page.pixelColor(QPoint(int(drawing.right()) + 3, int(drawing.center().y()))), canvas);
}

}  // namespace

namespace {

// The numbers a ruler strip shows, with their place along it, in the order painted.
struct TRulerNumber {
    // In pixels of the device: Y for the left ruler, X for the top one.
    double Along;
    double Length;
    std::string Text;
};

// Both rulers are recorded on one device. Rotated text belongs to the left one and upright text to
// the top one, so the flag separates them.
std::vector<TRulerNumber> RulerNumbers(const TRecordingDevice& Device, bool Left)
{
    std::vector<TRulerNumber> numbers;
    QFont font;
    // The lengths are measured here and not recorded, so this size has to match the font that the
    // rulers paint with.
    font.setPixelSize(10);
    const QFontMetricsF fm(font);
    for (const TRecordedItem* t : Device.Of(TRecordedItem::ikText))
        if (t->Rotated == Left)
            numbers.push_back({Left ? t->Position.y() : t->Position.x(), fm.horizontalAdvance(QString::fromStdString(t->Text)),
                               t->Text});
    return numbers;
}

} // namespace

// Whatever the interval of the nice ticks, the numbers of a ruler never run into each other, and
// the ones shown are round multiples of the tick interval.
TEST(GraphCanvas, RulerNumbersStandApartAtEveryScale)
{
    struct Case {
        const char* What;
        // Top is the larger Y in these cases, as in a depth axis that runs downwards from 1.3 to
        // -3.2.
        double Top, Bottom; // world Y shown over the canvas height
        double Left, Right; // world X shown over the canvas width
    };
    // The scales lie far apart, from about 109 pixels per metre (490 / 4.5) to half a pixel per
    // metre (400 / 800). Large coordinates add long numbers at a small interval.
    const Case cases[] = {
        {"a short CPT: 4.5 m over 490 pixels", 1.3, -3.2, 0, 1},
        {"a tall profile: 45 m", -1, -46, 0, 10},
        {"a wide plan: 800 m over 400 pixels", 0, -10, -400, 400},
        {"large coordinates", 463010, 463000, 155000, 155004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TKGraphSurface g;
        g.SetCanvasSize(400, 490);
        g.SetWorldLimits(c.Left, c.Right, c.Top, c.Bottom);
        g.ZoomLimits();
        TKGraphCanvas canvas;
        // The device is 20 pixels larger each way than the canvas size set above, which leaves
        // room for the left and top rulers.
        TRecordingDevice device(420, 510);
        {
            QPainter p(&device);
            canvas.PaintDrawing(p, QRectF(0, 0, 420, 510), g, false, rsLeft | rsTop, 1.0);
        }
        for (const bool left : {true, false}) {
            const std::vector<TRulerNumber> numbers = RulerNumbers(device, left);
            // With fewer than two numbers the loop below would compare nothing and pass.
            ASSERT_GE(numbers.size(), 2u) << (left ? "left" : "top");
            for (std::size_t i = 1; i < numbers.size(); ++i) {
                const double gap = std::fabs(numbers[i].Along - numbers[i - 1].Along);
                // A distance of the longer text is enough whether the positions mark the starts or
                // the centres. For centred texts of 30 and 20 pixels, 25 would do and 30 is asked
                // for.
                EXPECT_GE(gap, std::max(numbers[i].Length, numbers[i - 1].Length))
                    << (left ? "left: " : "top: ") << numbers[i - 1].Text << " and " << numbers[i].Text;
            }
        }
    }
}
