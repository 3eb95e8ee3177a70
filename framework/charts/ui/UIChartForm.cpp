/*
 * Builds a window with up to three charts stacked or side by side, a tool bar for the mouse modes
 * and a context menu leading to preferences and the data table. The constructor creates all three
 * chart controls at once; showing or hiding one only changes a flag and the widget, and
 * ArrangeCharts then lays out the frame. SetTool is the one place that turns the chosen tool into
 * a mouse mode, and it writes that mode to all three charts, hidden ones included. Mouse moves
 * record the chart last pointed at, which ViewData then describes and opens in a modal table.
 */
#include "UIChartForm.h"
#include "MKCommandTable.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

#include "UIChartFormStrings.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The tool bar pictures, drawn here.
QIcon ToolIcon(int tool)
{
    // Drawn on a 24 by 24 grid, so the coordinates below are pixels in that square; the tool bars
    // show the result at 20 by 20.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    // Cases 0 to 4 are reached through addTool with the tool constants, while the constructor asks
    // for 5 and 6 by number; 6 falls to the default branch.
    switch (tool) {
    case 0:  // an arrow pointer
        path.moveTo(7, 3);
        path.lineTo(7, 19);
        path.lineTo(11, 15);
        path.lineTo(14, 21);
        path.lineTo(16, 20);
        path.lineTo(13, 14);
        path.lineTo(18, 14);
        path.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(path);
        break;
    case 1:  // four arrows
        path.moveTo(12, 2);
        path.lineTo(12, 22);
        path.moveTo(2, 12);
        path.lineTo(22, 12);
        path.moveTo(9, 5);
        path.lineTo(12, 2);
        path.lineTo(15, 5);
        path.moveTo(9, 19);
        path.lineTo(12, 22);
        path.lineTo(15, 19);
        path.moveTo(5, 9);
        path.lineTo(2, 12);
        path.lineTo(5, 15);
        path.moveTo(19, 9);
        path.lineTo(22, 12);
        path.lineTo(19, 15);
        p.drawPath(path);
        break;
    case 2:
    case 3:  // magnifiers
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QPointF(10, 10), 7, 7);
        p.setPen(QPen(QColor(30, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.setPen(QPen(QColor(30, 30, 30), 1.6));
        p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
        // Both magnifiers share the lens, handle and horizontal bar; the upright bar turns the
        // minus into a plus for tool 2.
        if (tool == 2)
            p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
        break;
    case 4:  // a dotted rectangle with a magnifier
        p.setPen(QPen(QColor(30, 30, 30), 1, Qt::DotLine));
        p.drawRect(QRectF(2.5, 2.5, 15, 11));
        p.setPen(QPen(QColor(30, 30, 30), 1.6));
        p.drawEllipse(QPointF(15, 15), 4.5, 4.5);
        p.drawLine(QPointF(18.5, 18.5), QPointF(22, 22));
        break;
    case 5:  // undo: a bent arrow
        path.moveTo(6, 9);
        path.lineTo(16, 9);
        path.cubicTo(22, 9, 22, 19, 16, 19);
        path.lineTo(9, 19);
        path.moveTo(9, 5);
        path.lineTo(5, 9);
        path.lineTo(9, 13);
        p.drawPath(path);
        break;
    default:  // limits: a frame with arrows to its corners
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        path.moveTo(8, 8);
        path.lineTo(16, 16);
        path.moveTo(8, 16);
        path.lineTo(16, 8);
        p.drawPath(path);
        break;
    }
    return QIcon(pm);
}

}  // namespace

void SetDefaultChartLook(TUIChart& chart)
{
    TUIChartFont font;
    font.Name = "Liberation Sans";
    font.Size = 8;
    // The lambda changes a copy, so the title becomes 10 point bold while `font` stays at 8 point
    // regular for the settings that follow.
    chart.SetFontTitle([&] {
        TUIChartFont f = font;
        f.Size = 10;
        f.Bold = true;
        return f;
    }());
    chart.SetFontAxisIdX(font);
    chart.SetFontAxisIdY(font);
    chart.SetFontAxisLabelX(font);
    chart.SetFontAxisLabelY(font);
    chart.SetFontData(font);
    chart.SetFontLegendTitle(font);
    chart.SetFontLegendData(font);
    chart.SetColorWind(clWhite);
    chart.SetColorLegendWind(clWhite);
    // A light grey with three equal bytes, so the order of red and blue in the colour value makes
    // no difference.
    chart.SetGridColor(0xD8D8D8);
}

TKChartForm::TKChartForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("KChartForm");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bars = new QHBoxLayout;
    bars->setSpacing(0);
    EditToolBar = new QToolBar(this);
    ToolsToolBar = new QToolBar(this);
    for (QToolBar* bar : {EditToolBar, ToolsToolBar}) {
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->setIconSize(QSize(20, 20));
        bars->addWidget(bar);
    }
    bars->addStretch(1);
    layout->addLayout(bars);

    // The exclusive group lets one tool button be checked at a time, so checking a button in
    // SetTool releases the previous one.
    toolGroup_ = new QActionGroup(this);
    toolGroup_->setExclusive(true);
    auto addTool = [&](const TSL& caption, int tool) {
        QAction* a = EditToolBar->addAction(ToolIcon(tool), Q(UIText(caption)));
        a->setCheckable(true);
        toolGroup_->addAction(a);
        // The tool number is captured by value and also forms the command name, so number 3
        // registers as "ChartTool3" and runs SetTool(3). Two tools with the same number would
        // share a name.
        TKCommandTable::Own(this).Add(a, "ChartTool" + std::to_string(tool), TKPageEffect::None, [this, tool] { SetTool(tool); });
        return a;
    };
    SelectButton = addTool(SKChartSelect, toolSelect);
    PanButton = addTool(SKChartPan, toolPan);
    ZoomInButton = addTool(SKChartZoomIn, toolZoomIn);
    ZoomOutButton = addTool(SKChartZoomOut, toolZoomOut);
    ZoomAreaButton = addTool(SKChartZoomArea, toolZoomArea);
    ZoomUndoButton = ToolsToolBar->addAction(ToolIcon(5), Q(UIText(SKChartZoomUndo)));
    ZoomUndoButton->setVisible(false);
    ZoomLimitsButton = ToolsToolBar->addAction(ToolIcon(6), Q(UIText(SKChartZoomLimits)));
    TKCommandTable::Own(this).Add(ZoomLimitsButton, "ChartZoomLimitsButton", TKPageEffect::None, [this] { ZoomAllToLimits(); });

    DrawingFrame = new QWidget(this);
    DrawingFrame->setObjectName("DrawingFrame");
    frameLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, DrawingFrame);
    frameLayout_->setContentsMargins(0, 0, 0, 0);
    frameLayout_->setSpacing(0);
    layout->addWidget(DrawingFrame, 1);

    ChartPopupMenu = new QMenu(this);
    ViewPreferencesItem = ChartPopupMenu->addAction(Q(UIText(SKChartViewPreferences)));
    ViewDataItem = ChartPopupMenu->addAction(Q(UIText(SKChartViewData)));
    // The callback is looked up when the command runs, so the owner may set it after construction;
    // without one the command does nothing.
    TKCommandTable::Own(this).Add(ViewPreferencesItem, "ChartViewPreferencesItem", TKPageEffect::None, [this] {
        if (OnViewPreferences)
            OnViewPreferences(this);
    });
    TKCommandTable::Own(this).Add(ViewDataItem, "ChartViewDataItem", TKPageEffect::None, [this] { ViewData(); });

    // The index runs from 0 here, but object names and the public chart numbers run from 1:
    // charts_[0] is "Chart1" and Chart(1).
    for (int i = 0; i < 3; ++i) {
        auto* c = new TUIChartControl(DrawingFrame);
        c->setObjectName(QString("Chart%1").arg(i + 1));
        TUIChart& m = c->Chart();
        m.SetLRim(36);
        m.SetRRim(15);
        m.SetTRim(15);
        m.SetBRim(29);
        m.SetAutoFit(true);
        m.BackGroundImg().SetFillMode(bfStretch);
        // The distance of 2.0 is given with automatic spacing off, and automatic spacing is
        // switched on afterwards, so the charts start out with automatic ticks.
        m.SetTickXAutoDistance(false);
        m.SetTickXDistance(2.0);
        m.SetTickYAutoDistance(false);
        m.SetTickYDistance(2.0);
        m.SetTickXAutoDistance(true);
        m.SetTickYAutoDistance(true);
        SetDefaultChartLook(m);
        c->OnMouseMove = [this](TUIChartControl* chart, QMouseEvent*) { UIChartMouseMove(chart); };
        c->OnMouseUp = [this](TUIChartControl* chart, QMouseEvent* e) { ChartMouseUp(chart, e); };
        c->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(c, &QWidget::customContextMenuRequested, this, [this, c](const QPoint& pos) {
            // The menu opens if at least one of its entries is enabled; FormShow hides the other.
            // Setting ChartUnderMouse here makes ViewData use the chart that was clicked.
            if (ViewPreferencesEnabled || ViewDataEnabled) {
                ChartUnderMouse = c;
                ChartPopupMenu->popup(c->mapToGlobal(pos));
            }
        });
        // Equal stretch gives the visible charts equal shares of the frame; a hidden widget takes
        // no room in a Qt layout.
        frameLayout_->addWidget(c, 1);
        charts_[std::size_t(i)] = c;
    }
    Chart1 = charts_[0];
    Chart2 = charts_[1];
    Chart3 = charts_[2];
    Chart2->hide();
    Chart3->hide();
    // Has to come after the buttons and the three charts exist, because SetTool uses them all
    // without a null test.
    SetTool(toolSelect);
    setWindowTitle(Q(UIText(SKChartFormCaption)));
    resize(720, 480);
}

TKChartForm::~TKChartForm()
{
    // The descriptions hold plain pointers into the chart controls. Those are child widgets,
    // deleted by the base destructor after this body, so the list is emptied while they still
    // exist.
    ChartLines.ClearAll();
}

TUIChartControl* TKChartForm::Chart(int n) const
{
    // Charts are numbered from 1; 0, 4 or a negative number gives null, which callers with an
    // unchecked number must test for.
    return n >= 1 && n <= 3 ? charts_[std::size_t(n - 1)] : nullptr;
}

void TKChartForm::SetOrientation(int value)
{
    // A value is stored even if it is neither 0 (stacked) nor 1 (side by side); ArrangeCharts then
    // leaves the direction as it was.
    orientation_ = value;
    ArrangeCharts();
}

void TKChartForm::SetChartVisible(int n, bool visible)
{
    if (n < 1 || n > 3)
        return;
    // The wish is kept apart from the widget's own state, since QWidget::isVisible is false for a
    // shown chart as long as the form itself is hidden.
    visible_[std::size_t(n - 1)] = visible;
    Chart(n)->setVisible(visible);
    ArrangeCharts();
}

bool TKChartForm::IsChartVisible(int n) const
{
    return n >= 1 && n <= 3 && visible_[std::size_t(n - 1)];
}

int TKChartForm::VisibleChartCount() const
{
    return int(std::count(visible_.begin(), visible_.end(), true));
}

void TKChartForm::SetSelectsRectangle(int n, bool value)
{
    if (n < 1 || n > 3)
        return;
    selectsRectangle_[std::size_t(n - 1)] = value;
    // Choosing the current tool again carries the new flag into the chart's mouse mode at once.
    SetTool(tool_);
}

void TKChartForm::ZoomAllToLimits()
{
    for (int n = 1; n <= 3; ++n) {
        if (!IsChartVisible(n))
            continue;
        ZoomChartToLimits(n);
        TUIChart& c = Chart(n)->Chart();
        // The mode is handed back to its own setter: the value stays the same, and the setter's
        // work is done again after the zoom.
        c.SetMouseAction(c.MouseAction());
    }
}

void TKChartForm::ViewData()
{
    // The list is rebuilt for each call, since another chart may be under the mouse. The dialog
    // borrows it, and exec returns only after closing, so ChartLines must not change in between.
    BuildChartLines();
    TKChartTableDlg dlg(&ChartLines, this);
    dlg.SelectedTab = DataTableFirstTab;
    dlg.exec();
}

void TKChartForm::BuildChartLines()
{
    ChartLines.ClearAll();
    // ChartUnderMouse is null until the mouse has moved over a chart or opened its menu; Chart1
    // stands in until then. Only one description is added, so the table dialog shows no tabs.
    TUIChartControl* chart = ChartUnderMouse ? ChartUnderMouse : Chart1;
    TKChartLineDataDescription& line = ChartLines.AddLine(&chart->Chart(), OutputText(SKChartLine1), 0);
    line.SwapAxes = DataSwapAxes;
}

void TKChartForm::SetTool(int tool)
{
    MouseActMode mode;
    switch (tool) {
    case toolSelect:
        mode = maNone;
        break;
    case toolPan:
        mode = maPan;
        break;
    case toolZoomIn:
        mode = maZoomInPoint;
        break;
    case toolZoomOut:
        mode = maZoomOutPoint;
        break;
    case toolZoomArea:
        mode = maZoomWindPos;
        break;
    default:
        // An unknown number leaves before anything is changed, so the current tool, its button and
        // the chart modes still agree.
        return;
    }
    tool_ = tool;
    // Indexed by the tool number, so this order has to match the values of the tool constants,
    // from toolSelect to toolZoomArea.
    QAction* buttons[] = {SelectButton, PanButton, ZoomInButton, ZoomOutButton, ZoomAreaButton};
    buttons[tool]->setChecked(true);
    for (int n = 1; n <= 3; ++n) {
        // The rectangle flag counts only for the select tool. With it set for chart 2 alone,
        // toolSelect gives maNone, maSelectRectangle, maNone; toolPan gives maPan to all three.
        const MouseActMode m = tool == toolSelect && selectsRectangle_[std::size_t(n - 1)] ? maSelectRectangle : mode;
        Chart(n)->Chart().SetMouseAction(m);
    }
}

void TKChartForm::ApplyViewSettings()
{
    if (!ViewSettings)
        return;
    // Hidden charts get the settings as well, so one shown later already has the right grid and
    // legend.
    for (int n = 1; n <= 3; ++n) {
        TUIChart& c = Chart(n)->Chart();
        c.SetGridStyle(ViewSettings->Grid ? gsLines : gsNone);
        c.SetLegend(ViewSettings->Legend);
    }
}

void TKChartForm::ArrangeCharts()
{
    if (VisibleChartCount() == 0)
        return;
    if (orientation_ == 0)
        frameLayout_->setDirection(QBoxLayout::TopToBottom);
    else if (orientation_ == 1)
        frameLayout_->setDirection(QBoxLayout::LeftToRight);
    else
        return;
    // Carries out the layout now instead of waiting for the event loop, so the charts have their
    // new sizes when this returns.
    frameLayout_->activate();
}

void TKChartForm::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKChartFormCaption)));
    // The charts follow the output language, while the window title, tool tips and menu texts of
    // this form use UIText.
    for (TUIChartControl* c : charts_)
        c->Chart().SetLanguageOutput(GetOutputLanguage());
    // Pairs each action with the address of its text table; UIText is called in the loop below, so
    // the hint is picked anew on each language change.
    const std::pair<QAction*, const TSL*> hints[] = {
        {SelectButton, &SKChartHintSelect},   {PanButton, &SKChartHintPan},
        {ZoomInButton, &SKChartHintZoomIn},   {ZoomUndoButton, &SKChartHintZoomUndo},
        {ZoomLimitsButton, &SKChartHintZoomLimits}, {ZoomOutButton, &SKChartHintZoomOut},
        {ZoomAreaButton, &SKChartHintZoomArea},
    };
    for (const auto& [action, text] : hints)
        action->setToolTip(Q(UIText(*text)));
    ViewPreferencesItem->setText(Q(UIText(SKChartViewPreferences)));
    ViewDataItem->setText(Q(UIText(SKChartViewData)));
}

void TKChartForm::FormShow()
{
    TKForm::FormShow();
    // The flags are read at showing time: a change made while the form is open reaches the entries
    // only at the next FormShow, though the test before the popup sees it at once.
    ViewPreferencesItem->setVisible(ViewPreferencesEnabled);
    ViewDataItem->setVisible(ViewDataEnabled);
    ArrangeCharts();
}

void TKChartForm::ChartMouseUp(TUIChartControl*, QMouseEvent* event)
{
    // Releasing the right button is the quick way out of a zoom or pan tool; with the select tool
    // active there is nothing to leave.
    if (event->button() == Qt::RightButton && tool_ != toolSelect)
        SetTool(toolSelect);
}

void TKChartForm::UIChartMouseMove(TUIChartControl* chart)
{
    // Leaving a chart does not reset this, so it means the chart last pointed at and still holds
    // while the mouse is on the tool bar or menu.
    ChartUnderMouse = chart;
}

void TKChartForm::resizeEvent(QResizeEvent* event)
{
    TKForm::resizeEvent(event);
    ArrangeCharts();
}
