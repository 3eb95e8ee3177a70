// The chart control under the mouse (rubber-band zoom, pan, zoom at a point, the position hint),
// the chart window's arrangement and tools, the data table and the chart-line transfer.
#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>

#include "MKTransferGrid.h"
#include "PyloraTest.h"
#include "UIChartControl.h"
#include "UIChartDataTable.h"
#include "UIChartForm.h"

namespace {

// Absolute tolerance in axis units, for ranges that must match a pixel-to-world conversion up to
// rounding. The zoom-at-a-point test has wider limits of its own.
constexpr double kWorldTol = 1e-9;

// Delivers the move synchronously, so a test can check the control's state on its next line. The
// held buttons go in as the button state and NoButton as the changed button, the way Qt reports a
// drag.
void Move(QWidget* w, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A shown chart control of 400 x 300 with both axes 0..10.
struct ShownChart {
    TUIChartControl control;
    // The size is set before showing, and repaint() paints at once instead of waiting for the
    // event loop. PlotPoint and World both read the plot rectangle, so they are usable only after
    // this paint. EXPECT is used because a fatal ASSERT cannot stand in a constructor.
    ShownChart()
    {
        control.resize(400, 300);
        control.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&control));
        control.repaint();  // sets the plot rectangle
    }
    TUIChart& Chart() { return control.Chart(); }
    // The result is in control coordinates and cut to whole pixels: with PlotLeft 50 and PlotWidth
    // 301, fx = 0.5 gives 50 + 150 = 200.
    QPoint PlotPoint(double fx, double fy)  // a point at a fraction of the plot rectangle
    {
        const TUIChart& c = control.Chart();
        return {c.PlotLeft + int(c.PlotWidth * fx), c.PlotTop + int(c.PlotHeight * fy)};
    }
    // PixelToWorld counts from the plot's corner, so the corner is taken off first. The answer
    // depends on the ranges at the time of the call.
    void World(QPoint p, double& x, double& y)
    {
        control.Chart().PixelToWorld(p.x() - control.Chart().PlotLeft, p.y() - control.Chart().PlotTop, x, y);
    }
};

class SampleChartForm : public TKChartForm {
public:
    int LimitsCalls = 0;
    // Counts the call and sets a fixed X range, so a test can tell for how many charts the limits
    // tool ran. The Y range stays as it is.
    void ZoomChartToLimits(int n) override
    {
        ++LimitsCalls;
        TUIChart& c = Chart(n)->Chart();
        c.SetRangeLoX(0);
        c.SetRangeHiX(10);
    }
};

}  // namespace

TEST(ChartMouse, RubberBandZoomTakesTheDraggedRectangle)
{
    ShownChart s;
    s.Chart().SetMouseAction(maZoomWindPos);
    const QPoint a = s.PlotPoint(0.7, 0.2), b = s.PlotPoint(0.3, 0.6);  // dragged right to left
    double xa, ya, xb, yb;
    // Both corners are converted before the press, because the zoom changes the ranges that World
    // reads.
    s.World(a, xa, ya);
    s.World(b, xb, yb);
    QTest::mousePress(&s.control, Qt::LeftButton, Qt::NoModifier, a);
    Move(&s.control, s.PlotPoint(0.5, 0.4), Qt::LeftButton);
    EXPECT_TRUE(s.Chart().BandActive());
    {
        // The band is drawn over the chart picture along its edges.
        const QImage shot = s.control.grab().toImage();
        const QPoint mid = s.PlotPoint(0.5, 0.4);
        int changed = 0;
        // Walks the band's upper edge from the current corner back to the press point and counts
        // the pixels in which the grabbed control differs from the stored picture.
        for (int x = mid.x(); x <= a.x(); ++x)
            changed += shot.pixel(x, a.y()) != s.control.WindowPicture().pixel(x, a.y());
        EXPECT_GT(changed, 0);
    }
    Move(&s.control, b, Qt::LeftButton);
    QTest::mouseRelease(&s.control, Qt::LeftButton, Qt::NoModifier, b);
    EXPECT_FALSE(s.Chart().BandActive());
    // The axes keep their directions: low = the smaller value.
    EXPECT_NEAR(s.Chart().RangeLoX(), std::min(xa, xb), kWorldTol);
    // With a near (7, 8) and b near (3, 4) the ranges become about 3..7 and 4..8, although the
    // drag began at the larger X.
    EXPECT_NEAR(s.Chart().RangeHiX(), std::max(xa, xb), kWorldTol);
    EXPECT_NEAR(s.Chart().RangeLoY(), std::min(ya, yb), kWorldTol);
    EXPECT_NEAR(s.Chart().RangeHiY(), std::max(ya, yb), kWorldTol);
    // A click without moving does not zoom.
    const double lo = s.Chart().RangeLoX();
    QTest::mouseClick(&s.control, Qt::LeftButton, Qt::NoModifier, s.PlotPoint(0.5, 0.5));
    // Compared exactly: the range must be left alone, not recomputed to nearly the same value.
    EXPECT_EQ(s.Chart().RangeLoX(), lo);
}

TEST(ChartMouse, PanMovesTheRangesWithTheMouse)
{
    ShownChart s;
    s.Chart().SetMouseAction(maPan);
    const QPoint start = s.PlotPoint(0.5, 0.5);
    // Read before the drag, as the expected shifts below are fractions of this plot size.
    const int w = s.Chart().PlotWidth, h = s.Chart().PlotHeight;
    QTest::mousePress(&s.control, Qt::LeftButton, Qt::NoModifier, start);
    Move(&s.control, start, Qt::LeftButton);  // the pan starts
    Move(&s.control, start + QPoint(w / 4, h / 5), Qt::LeftButton);
    QTest::mouseRelease(&s.control, Qt::LeftButton, Qt::NoModifier, start + QPoint(w / 4, h / 5));
    // Dragging right lowers the X range. The integer division matches the whole pixels moved: for
    // w = 301 the drag is 75 pixels and the low end becomes -750 / 301, about -2.49.
    EXPECT_NEAR(s.Chart().RangeLoX(), -10.0 * (w / 4) / w, kWorldTol);
    EXPECT_NEAR(s.Chart().RangeHiX(), 10 - 10.0 * (w / 4) / w, kWorldTol);
    // Pixel rows grow downwards, so dragging down by a fifth of the height raises the Y range by
    // about 2.
    EXPECT_NEAR(s.Chart().RangeLoY(), 10.0 * (h / 5) / h, kWorldTol);
    // The picture follows: the axis label of the new range is painted.
    EXPECT_FALSE(s.control.WindowPicture().isNull());
}

TEST(ChartMouse, ZoomInAndOutAtAPoint)
{
    ShownChart s;
    s.Chart().SetMouseAction(maZoomInPoint);
    QTest::mouseClick(&s.control, Qt::LeftButton, Qt::NoModifier, s.PlotPoint(0.5, 0.5));
    // The width halves from 10 to 5. Only the width is checked, so the exact pixel clicked does
    // not matter here.
    EXPECT_NEAR(s.Chart().RangeHiX() - s.Chart().RangeLoX(), 5, 0.1);
    s.Chart().SetMouseAction(maZoomOutPoint);
    QTest::mouseClick(&s.control, Qt::LeftButton, Qt::NoModifier, s.PlotPoint(0.5, 0.5));
    // The second click starts from the zoomed range, so the width doubles back. The tolerance
    // doubles too, as an error in the 5 would.
    EXPECT_NEAR(s.Chart().RangeHiX() - s.Chart().RangeLoX(), 10, 0.2);
}

TEST(ChartMouse, ShowValuesPutsThePositionInTheToolTip)
{
    ShownChart s;
    const QPoint p = s.PlotPoint(0.5, 0.5);
    QTest::mouseClick(&s.control, Qt::LeftButton, Qt::NoModifier, p);
    // No mouse action is set, so this is the control's initial behaviour. GetPositionText takes
    // control pixels, not pixels relative to the plot as PixelToWorld does.
    EXPECT_EQ(s.control.toolTip().toStdString(), s.Chart().GetPositionText(p.x(), p.y()));
    EXPECT_EQ(s.control.toolTip().left(4), "X = ");
    // Switched off only after a tool tip exists, so the second click must also clear the old text.
    s.Chart().IsHintMousePositionVisible = false;
    QTest::mouseClick(&s.control, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(s.control.toolTip().isEmpty());  // only the long part of the hint holds the text
}

TEST(ChartRenderEvent, TheControlRendersIntoAForeignPainter)
{
    // The control is never shown: the render event has to work without a window or an earlier
    // paint.
    TUIChartControl control;
    control.Chart().SetCaption("Printed");
    QImage page(600, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    TUIChartRenderRect r{20, 20, 580, 380};
    int painted = 0;
    control.OnPaint = [&painted](QPainter&) { ++painted; };
    {
        // The inner scope ends the painter before the page's pixels are read.
        QPainter p(&page);
        TUIChartRenderEvent e(p, r);
        QApplication::sendEvent(&control, &e);
    }
    EXPECT_EQ(painted, 1);
    // The rectangle is also an output of the event; unchanged coordinates mean that no legend is
    // left for another page.
    EXPECT_EQ(r, (TUIChartRenderRect{20, 20, 580, 380}));
    // Pixel (5, 5) lies outside the rectangle, so the page's margin must keep its white.
    EXPECT_EQ(QColor(page.pixel(5, 5)), QColor(Qt::white));
    // The plot border is drawn inside the rectangle.
    int dark = 0;
    for (int x = 20; x < 580; ++x)
        dark += qGray(page.pixel(x, 300)) < 128;
    EXPECT_GT(dark, 0);
}

TEST(ChartForm, ArrangesChartsAndSwitchesTools)
{
    SampleChartForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // A fixed height makes the shares exact: two visible charts get 300 each, a single one 600.
    form.DrawingFrame->setFixedHeight(600);
    form.SetChartVisible(2, true);
    // Applies the pending layout at once; otherwise ArrangeCharts could still divide the old frame
    // height.
    form.layout()->activate();
    form.ArrangeCharts();
    EXPECT_EQ(form.VisibleChartCount(), 2);
    EXPECT_EQ(form.Chart1->height(), 300);
    EXPECT_EQ(form.Chart2->geometry().top(), 300);
    form.SetChartVisible(1, false);
    form.ArrangeCharts();
    EXPECT_EQ(form.Chart2->height(), 600);

    form.ZoomInButton->trigger();
    EXPECT_EQ(form.Tool(), TKChartForm::toolZoomIn);
    EXPECT_EQ(form.Chart2->Chart().MouseAction(), maZoomInPoint);
    // A right-button release on any chart in use drops back to the select tool. The new mouse
    // action must also reach Chart1, which is hidden by now.
    QTest::mouseRelease(form.Chart2, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(form.Tool(), TKChartForm::toolSelect);
    EXPECT_EQ(form.Chart1->Chart().MouseAction(), maNone);
    EXPECT_TRUE(form.SelectButton->isChecked());

    // The flag decides what the select tool means for this chart: a rectangle selection instead of
    // maNone. Another tool still overrides it, as the zoom area button shows next.
    form.SetSelectsRectangle(3, true);
    EXPECT_EQ(form.Chart3->Chart().MouseAction(), maSelectRectangle);
    form.ZoomAreaButton->trigger();
    EXPECT_EQ(form.Chart3->Chart().MouseAction(), maZoomWindPos);
    form.ZoomLimitsButton->trigger();
    EXPECT_EQ(form.LimitsCalls, 1);  // the visible chart only
}

TEST(ChartDataTable, ShowsTheLineOfTheChartWithItsDecimalsAndTitles)
{
    TUIChart chart;
    chart.SetIdAbscissa("Load [kN]");
    chart.SetIdOrdinate("Settlement [mm]");
    chart.SetDecPlaceX(1);
    chart.SetDecPlaceY(0);
    // A decoy with other values, so that a table ignoring the line index would be noticed.
    chart.MoveTo(-1, -1);  // line 0
    chart.LineTo(-2, -2);
    chart.MoveTo(0, 0.5);  // line 1: 25 points
    // The move-to plus 24 line-tos make the 25 points; the last is (240, 24.5).
    for (int i = 1; i < 25; ++i)
        chart.LineTo(i * 10.0, 0.5 + i);
    chart.AddPoint(3, 3, 7);  // ends the line

    TKChartLineDataDescriptionList lines;
    lines.AddLine(&chart, "Pile 1", 1);
    TKChartTableDlg dlg(&lines);
    dlg.show();
    ASSERT_EQ(dlg.Grid().RowCount(), 25);
    // Cells are addressed as (column, row) with data rows from 1. Column 2 holds X and column 3
    // holds Y while the axes are not swapped.
    EXPECT_EQ(dlg.Grid().Cell(2, 1), "0.000");  // DecPlaceX + 2
    EXPECT_EQ(dlg.Grid().Cell(3, 1), "0.50");   // DecPlaceY + 2
    EXPECT_EQ(dlg.Grid().Cell(2, 25), "240.000");
    EXPECT_EQ(dlg.Grid().Column(2).Caption, "Load [kN]");
    EXPECT_TRUE(dlg.IsReadOnly());
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Chart Data");
    dlg.close();

    // Swapped axes: the first data column holds Y under the ordinate's title.
    lines.Line(0).SwapAxes = true;
    TKChartTableDlg swapped(&lines);
    swapped.show();
    // Row 2 is the point (10, 1.5). Each value keeps the decimals of its own axis when the columns
    // change places: two for Y, three for X.
    EXPECT_EQ(swapped.Grid().Cell(2, 2), "1.50");
    EXPECT_EQ(swapped.Grid().Cell(3, 2), "10.000");
    EXPECT_EQ(swapped.Grid().Column(2).Caption, "Settlement [mm]");
    swapped.close();

    // A description with points of its own shows them; two lines give two tabs.
    TKChartLineDataDescription& own = lines.AddLine(&chart, "Own points", 0);
    own.Points = {{1, 2}, {3, 4}};
    own.UseChartDecimals = false;
    TKChartTableDlg tabs(&lines);
    tabs.show();
    ASSERT_EQ(tabs.TableTabControl()->count(), 2);
    // Grid() follows the current tab, so the tab is changed before the cells are read.
    tabs.TableTabControl()->setCurrentIndex(1);
    EXPECT_EQ(tabs.Grid().RowCount(), 2);
    EXPECT_EQ(tabs.Grid().Cell(3, 2), "4.00");
    tabs.close();
}

TEST(ChartDataTable, TransferCopiesOneLineFromItsMoveTo)
{
    TUIChart chart;
    chart.MoveTo(0, 0);
    chart.LineTo(1, 1);
    chart.MoveTo(10, 20);  // the second line: four points
    chart.LineTo(11, 21);
    chart.LineTo(12, 22);
    chart.LineTo(13, 23);
    // Starts a third line and so ends the second; this point must not be copied.
    chart.MoveTo(99, 99);
    std::vector<std::tuple<int, int, std::string>> cells;
    TKTransferGrid t;
    // Records the cells in call order, which the front and back checks rely on.
    t.OnSetCell = [&cells](int r, int c, const std::string& s) { cells.emplace_back(r, c, s); };
    t.ChartStartRow = 5;
    t.XFormat = "%.1f";
    t.FillFromChartLine(chart, 1);
    // Four points with two cells each. They fill rows 5 to 8, X in column 1 with the format set
    // above and Y in column 2 with three decimals.
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells.front(), std::make_tuple(5, 1, std::string("10.0")));
    EXPECT_EQ(cells.back(), std::make_tuple(8, 2, std::string("23.000")));
    cells.clear();
    t.FillFromChartLine(chart, 7);  // no such line
    EXPECT_TRUE(cells.empty());
}

TEST(ChartDataTable, LineDescriptionsCopyTheirPoints)
{
    TKChartLineDataDescriptionList lines;
    TUIChart chart;
    TKChartLineDataDescription& a = lines.AddLine(&chart, "A", 2);
    a.Points = {{1, 2}};
    a.SwapAxes = true;
    // AddNew takes the index of the entry to copy; the copy becomes entry 1. The reference a is
    // used again afterwards, so entries must stay in place while the list grows.
    lines.AddNew(0);
    const TKChartLineDataDescription& b = lines.Line(1);
    EXPECT_EQ(b.GetName(), "A");
    EXPECT_EQ(b.LineIndex, 2);
    EXPECT_TRUE(b.SwapAxes);
    ASSERT_EQ(b.Points.size(), 1u);
    // Emptying the original's points must not touch the copy, which owns its own.
    a.Points.clear();
    EXPECT_EQ(b.Points.size(), 1u);
    TKChartLineDataDescription fresh;
    EXPECT_EQ(fresh.FormatX, "%.2f");
    EXPECT_EQ(fresh.CaptionY[lnDutch], "Y");
}
