/*
 * Builds the graph window and turns mouse, wheel, key and button input into changes of the view.
 * The constructor creates the widgets and leaves the canvas hidden until ApplySettings copies the
 * preferences to its surface and InitView computes the limits. Canvas events arrive through
 * callbacks set in BuildWindow, and inputMode_ together with the modifier keys decides what a
 * press, drag or release does. Panning and the preference changes keep the view inside Extents and
 * widen the surface's limits to hold it. UpdateLimits replaces those limits instead, which is how
 * they can shrink again.
 */
#include "UIGraphForm.h"
#include "MKCommandTable.h"

#include <cmath>
#include <exception>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "MKNumbers.h"
#include "MKWindowUtils.h"
#include "UIGraphCanvas.h"
#include "UIGraphCursors.h"
#include "UIGraphStrings.h"
#include "UIPrintDialog.h"

namespace {

// TColor keeps red in the lowest byte and blue in the third, the reverse of the usual RRGGBB
// notation: QColor(255, 128, 0) becomes 0x0080FF.
TColor FromQColor(const QColor& c)
{
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

// Runs a handler of the window from an event of the drawing area; a failure is shown, never
// passed into the event loop.
template <typename F>
void Guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

}  // namespace

// Remembers whether updates were on before switching them off, so locks can be nested: an inner
// lock finds them already off and leaves the unlocking to the outer one. A null widget makes both
// ends do nothing. The widget is not owned and must outlive the lock.
TKUpdateLock::TKUpdateLock(QWidget* widget) : widget_(widget), wasEnabled_(widget && widget->updatesEnabled())
{
    if (widget_)
        widget_->setUpdatesEnabled(false);
}

TKUpdateLock::~TKUpdateLock()
{
    if (widget_ && wasEnabled_)
        widget_->setUpdatesEnabled(true);
}

// ---- Construction ---------------------------------------------------------------------------------

TKGraphForm::TKGraphForm(QWidget* parent) : TKForm(parent)
{
    // Must come first: the colours, the panels and the texts below all use widgets that
    // BuildWindow creates.
    BuildWindow();
    ApplyControlColours();
    // The drawing area shows once the preferences are applied.
    canvas_->setVisible(false);
    for (QLabel* panel : panels_)
        panel->clear();
    // A virtual call inside a constructor runs this class's version, so a descendant's override of
    // SetLanguageTexts or ApplyControlColours does not take part here.
    SetLanguageTexts();
}

// Defined here rather than in the header because the unique_ptr members point to types the header
// only declares, and deleting them needs the full types.
TKGraphForm::~TKGraphForm() = default;

TKGraphSettings& TKGraphForm::ActiveSettings()
{
    // Settings is looked up at each call, so assigning another object takes effect at the next
    // ApplySettings. The reference may lead to an object shared with other windows, and writing
    // through it changes that object.
    return Settings ? *Settings : defaultSettings_;
}

TKGraphSurface& TKGraphForm::Surface()
{
    return canvas_->Surface();
}

QLabel* TKGraphForm::InfoPanel(int index) const
{
    return index >= 0 && index < 4 ? panels_[index] : nullptr;
}

void TKGraphForm::AddButton(QGridLayout* grid, QAction* action)
{
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(31, 31);
    // The number of items already in the grid gives the next free cell, two to a row: the fourth
    // button sees n = 3 and goes to row 1, column 1. This holds as long as buttons are only
    // appended.
    const int n = grid->count();
    grid->addWidget(button, n / 2, n % 2);
}

void TKGraphForm::AddEditButton(QAction* action)
{
    AddButton(editGrid_, action);
}

void TKGraphForm::AddToolsButton(QAction* action)
{
    AddButton(toolsGrid_, action);
}

// Runs once, from the constructor. Widgets made without a parent are adopted by the window when
// they enter a layout, so none of them is deleted by hand. The groups must exist before the first
// AddEditButton or AddToolsButton, which fill their grids.
void TKGraphForm::BuildWindow()
{
    resize(760, 520);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    outer->addLayout(middle, 1);

    // The tool pane: the Edit group (the modes) and the Tools group (zoom and scale).
    auto* pane = new QWidget;
    pane->setObjectName("ToolPane");
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(3, 3, 3, 3);
    paneLayout->setSpacing(2);
    // The grid is handed back through the reference parameter into editGrid_ or toolsGrid_. The
    // title stays empty here; SetLanguageTexts finds it again by its object name, so the names
    // must match.
    auto group = [&](const char* name, QGridLayout*& grid) {
        auto* title = new QLabel;
        title->setObjectName(name);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        paneLayout->addWidget(title);
        grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 4);
        grid->setSpacing(1);
        paneLayout->addLayout(grid);
    };
    group("EditGroupTitle", editGrid_);
    group("ToolsGroupTitle", toolsGrid_);
    paneLayout->addStretch(1);
    middle->addWidget(pane);

    canvas_ = new TKGraphCanvas;
    canvas_->setObjectName("DrawingArea");
    middle->addWidget(canvas_, 1);

    // The info bar: X, Y, mode, and a free panel.
    infoBar_ = new QWidget;
    infoBar_->setObjectName("InfoBar");
    auto* bar = new QHBoxLayout(infoBar_);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(2);
    const int widths[4] = {100, 100, 150, 50};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel;
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setMinimumWidth(widths[i]);
        panels_[i]->setContentsMargins(3, 0, 3, 0);
        // The free panel alone has a stretch factor and takes the spare width of the bar.
        bar->addWidget(panels_[i], i == 3 ? 1 : 0);
    }
    outer->addWidget(infoBar_);

    // The hidden static text of the ruler: the ruler's tool tip.
    distanceTip_ = new QLabel(this, Qt::ToolTip);
    distanceTip_->setObjectName("DistanceStaticText");
    distanceTip_->setFrameStyle(QFrame::Box | QFrame::Plain);
    distanceTip_->setAutoFillBackground(true);
    QPalette tipPalette = distanceTip_->palette();
    // A plain label paints with the Window and WindowText roles, so the tool-tip colours are
    // copied into those two.
    tipPalette.setColor(QPalette::Window, tipPalette.color(QPalette::ToolTipBase));
    tipPalette.setColor(QPalette::WindowText, tipPalette.color(QPalette::ToolTipText));
    distanceTip_->setPalette(tipPalette);
    distanceTip_->setContentsMargins(3, 1, 3, 1);
    distanceTip_->hide();

    // The mode buttons: one exclusive group that may be all up.
    modeGroup_ = new QActionGroup(this);
    // ExclusiveOptional lets a click lift the button that is already down. For the modes 1 to 5
    // the handler then calls SetInputMode, which puts the button down again; the ruler button uses
    // the lifted state to switch measuring off.
    modeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto modeAction = [&](TKGraphTool tool, const char* name) {
        auto* a = new QAction(GraphToolIcon(tool), QString(), this);
        a->setObjectName(name);
        a->setCheckable(true);
        modeGroup_->addAction(a);
        AddEditButton(a);
        return a;
    };
    SelectButton = modeAction(TKGraphTool::Edit, "SelectButton");
    PanButton = modeAction(TKGraphTool::Pan, "PanButton");
    ZoomInButton = modeAction(TKGraphTool::ZoomIn, "ZoomInButton");
    ZoomOutButton = modeAction(TKGraphTool::ZoomOut, "ZoomOutButton");
    ZoomAreaButton = modeAction(TKGraphTool::ZoomArea, "ZoomAreaButton");
    DistanceRulerButton = modeAction(TKGraphTool::Distance, "DistanceRulerButton");
    // The handlers run after construction and call SetInputMode virtually, so a descendant's
    // override also sees mode changes made with the buttons.
    TKCommandTable::Own(this).Add(SelectButton, "GraphSelectButton", TKPageEffect::None, [this] { Guarded([&] { SetInputMode(1); }); });
    TKCommandTable::Own(this).Add(PanButton, "GraphPanButton", TKPageEffect::None, [this] { Guarded([&] { SetInputMode(2); }); });
    TKCommandTable::Own(this).Add(ZoomInButton, "GraphZoomInButton", TKPageEffect::None, [this] { Guarded([&] { SetInputMode(3); }); });
    TKCommandTable::Own(this).Add(ZoomOutButton, "GraphZoomOutButton", TKPageEffect::None, [this] { Guarded([&] { SetInputMode(4); }); });
    TKCommandTable::Own(this).Add(ZoomAreaButton, "GraphZoomAreaButton", TKPageEffect::None, [this] { Guarded([&] { SetInputMode(5); }); });
    TKCommandTable::Own(this).Add(DistanceRulerButton, "GraphDistanceRulerButton", TKPageEffect::None,
                                  [this] { Guarded([&] { DistanceRulerButtonClick(DistanceRulerButton->isChecked()); }); });

    ZoomUndoButton = new QAction(GraphToolIcon(TKGraphTool::ZoomUndo), QString(), this);
    ZoomUndoButton->setObjectName("ZoomUndoButton");
    ZoomLimitsButton = new QAction(GraphToolIcon(TKGraphTool::ZoomLimits), QString(), this);
    ZoomLimitsButton->setObjectName("ZoomLimitsButton");
    SameScaleXYButton = new QAction(GraphToolIcon(TKGraphTool::SameScale), QString(), this);
    SameScaleXYButton->setObjectName("SameScaleXYButton");
    // Checkable but kept out of modeGroup_, so it stays down or up whatever the input mode.
    SameScaleXYButton->setCheckable(true);
    AddToolsButton(ZoomUndoButton);
    AddToolsButton(ZoomLimitsButton);
    AddToolsButton(SameScaleXYButton);
    TKCommandTable::Own(this).Add(ZoomUndoButton, "GraphZoomUndoButton", TKPageEffect::None, [this] { Guarded([&] { UndoZoom(); }); });
    TKCommandTable::Own(this).Add(ZoomLimitsButton, "GraphZoomLimitsButton", TKPageEffect::None, [this] { Guarded([&] { ResetZoom(); }); });
    TKCommandTable::Own(this).Add(SameScaleXYButton, "GraphSameScaleXYButton", TKPageEffect::None,
                                  [this] { Guarded([&] { SetSameScale(SameScaleXYButton->isChecked()); }); });

    // The pop-up menu of edit mode; descendants show the hidden items they support.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PropertiesItem = PopupMenu1->addAction(QString());
    PropertiesItem->setObjectName("PropertiesItem");
    PropertiesItem->setVisible(false);
    PopupMenu1->setDefaultAction(PropertiesItem);
    DeleteItem = PopupMenu1->addAction(QString());
    DeleteItem->setObjectName("DeleteItem");
    DeleteItem->setVisible(false);
    PopupSeparator = PopupMenu1->addSeparator();
    PopupSeparator->setVisible(false);
    ViewPreferencesItem = PopupMenu1->addAction(QString());
    ViewPreferencesItem->setObjectName("ViewPreferencesItem");
    TKCommandTable::Own(this).Add(ViewPreferencesItem, "GraphViewPreferencesItem", TKPageEffect::None, [this] {
        Guarded([&] {
            // Tested when the item is chosen, so the handler can be assigned at any time after
            // construction.
            if (OnViewPreferences)
                OnViewPreferences(*this);
        });
    });

    // The callbacks call virtual methods, so a descendant overrides the method and leaves the
    // wiring alone.
    canvas_->OnPaint = [this](TKGraphSurface& g) { DrawingAreaPaint(g); };
    canvas_->OnMouseDown = [this](QMouseEvent* e) { Guarded([&] { DrawingAreaMouseDown(e); }); };
    canvas_->OnMouseMove = [this](QMouseEvent* e) { Guarded([&] { DrawingAreaMouseMove(e); }); };
    canvas_->OnMouseUp = [this](QMouseEvent* e) { Guarded([&] { DrawingAreaMouseUp(e); }); };
    canvas_->OnAfterZoom = [this] { DrawingAreaAfterZoom(); };
    canvas_->OnMouseWheel = [this](QWheelEvent* e) {
        // Stays false when the handler throws, so a failed wheel event is reported as not handled.
        bool handled = false;
        Guarded([&] { handled = FormMouseWheel(e); });
        return handled;
    };
}

void TKGraphForm::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    // The rows refer to the text constants, and UIText is asked anew on each run, so calling this
    // method again refreshes the buttons. The ruler button uses its hint as its caption too.
    struct {
        QAction* Action;
        const TSL& Caption;
        const TSL& Hint;
    } const buttons[] = {
        {SelectButton, SKGraphEditCaption, SKGraphEditHint},
        {PanButton, SKGraphPanCaption, SKGraphPanHint},
        {ZoomInButton, SKGraphZoomInCaption, SKGraphZoomInHint},
        {ZoomOutButton, SKGraphZoomOutCaption, SKGraphZoomOutHint},
        {ZoomAreaButton, SKGraphZoomAreaCaption, SKGraphZoomAreaHint},
        {DistanceRulerButton, SKGraphDistanceHint, SKGraphDistanceHint},
        {ZoomUndoButton, SKGraphZoomUndoCaption, SKGraphZoomUndoHint},
        {ZoomLimitsButton, SKGraphZoomLimitsCaption, SKGraphZoomLimitsHint},
    };
    for (const auto& b : buttons) {
        b.Action->setText(QString::fromStdString(UIText(b.Caption)));
        b.Action->setToolTip(QString::fromStdString(UIText(b.Hint)));
    }
    // The axis names are built into this text. A window that changes AxisNameX or AxisNameY after
    // construction must call SetLanguageTexts again for the button to show them.
    const std::string same = FormatSep(GetDecimalSeparator(), UIText(SKGraphSameScaleHint), {AxisNameX, AxisNameY});
    SameScaleXYButton->setText(QString::fromStdString(same));
    SameScaleXYButton->setToolTip(QString::fromStdString(same));
    PropertiesItem->setText(QString::fromStdString(UIText(SKGraphProperties)));
    DeleteItem->setText(QString::fromStdString(UIText(SKGraphDelete)));
    ViewPreferencesItem->setText(QString::fromStdString(UIText(SKGraphViewPreferences)));
    if (auto* t = findChild<QLabel*>("EditGroupTitle"))
        t->setText(QString::fromStdString(UIText(SKGraphEditGroup)));
    if (auto* t = findChild<QLabel*>("ToolsGroupTitle"))
        t->setText(QString::fromStdString(UIText(SKGraphToolsGroup)));
    // During a measurement the tip shows the measured distance, which a change of texts must not
    // overwrite.
    if (!measuring_)
        distanceTip_->setText(QString::fromStdString(UIText(SKGraphDistanceCaption)));
}

// ---- Show, keys, resize ---------------------------------------------------------------------------

void TKGraphForm::FormShow()
{
    // Each showing starts the print dialog at page fit.
    if (printDialog_)
        printDialog_->ScaleOptions = soScaleNone;
    // Also ends a zoom rectangle or a measurement left over from an earlier showing. SetInputMode
    // writes the mode text, so the panel is cleared after it and stays empty until the next mode
    // change.
    SetInputMode(1);
    panels_[2]->clear();
    TKForm::FormShow();
    UpdateZoomButtons();
    UpdateCoordinatePanels();
}

void TKGraphForm::AfterShow()
{
    TKForm::AfterShow();
    // A descendant normally applies its preferences itself; a window that did not is shown with
    // the defaults rather than without its drawing area.
    if (!settingsApplied_)
        Guarded([&] { ApplySettings(); });
}

bool TKGraphForm::FormKeyDown(QKeyEvent* event)
{
    // The inherited handler sees the key first, F5 included; its answer is returned unless F5
    // redraws the window here.
    const bool consumed = TKForm::FormKeyDown(event);
    if (event->key() == Qt::Key_F5 && !measuring_) {
        RefreshDrawing();
        return true;
    }
    return consumed;
}

bool TKGraphForm::FormKeyPress(QKeyEvent* event)
{
    // While the canvas is busy, Escape is passed on to the inherited handler and the mode stays as
    // it is.
    if (event->key() == Qt::Key_Escape && !canvas_->IsBusy()) {
        Guarded([&] { SetInputMode(1); });
        return true;
    }
    return TKForm::FormKeyPress(event);
}

void TKGraphForm::resizeEvent(QResizeEvent* event)
{
    TKForm::resizeEvent(event);
    // Resizes before the window is shown, such as the one in BuildWindow, must not touch the
    // limits, which are not computed yet. Later a new size can change the visible part of the
    // world, and the limits grow to hold it.
    if (IsShown())
        Guarded([&] { ExtendLimitsToView(Surface().View()); });
}

// ---- Modes ----------------------------------------------------------------------------------------

void TKGraphForm::SetInputMode(int mode)
{
    // The old mode is closed before the new one is stored. Going from 5 to 5 leaves the zoom
    // rectangle and starts it afresh, while going from 6 to 6 keeps the running measurement.
    const int old = inputMode_;
    if (old == 5)
        canvas_->LeaveRubberZoom();
    if (old == 6 && mode != 6)
        EndMeasuring();
    inputMode_ = mode;
    struct TModeRow {
        QAction* Button;
        int Cursor;
        const TSL* Text;
    };
    // The rows stand in mode order, since the mode minus one is the index. The cursor 0 of the
    // zoom rectangle is never used, because mode 5 calls StartRubberZoom instead of SetCursorId.
    const TModeRow rows[] = {
        {SelectButton, crGraphPointer, &SKGraphModeEdit},
        {PanButton, crGraphPan, &SKGraphModePan},
        {ZoomInButton, crGraphZoomIn, &SKGraphModeZoomIn},
        {ZoomOutButton, crGraphZoomOut, &SKGraphModeZoomOut},
        {ZoomAreaButton, 0, &SKGraphModeZoomRect},
        {DistanceRulerButton, crGraphDistance, &SKGraphModeDistance},
    };
    // Guards the index below: mode 7 would read past the last row. By now the old mode has been
    // closed and the value stored, but the button, cursor and text stay as they were.
    if (mode < 1 || mode > 6)
        return;
    const TModeRow& row = rows[mode - 1];
    row.Button->setChecked(true);
    if (mode == 5)
        canvas_->StartRubberZoom();
    else
        canvas_->SetCursorId(row.Cursor);
    panels_[2]->setText(QString::fromStdString(UIText(*row.Text)));
}

void TKGraphForm::UpdateZoomButtons()
{
    for (QAction* a : {ZoomInButton, ZoomOutButton, ZoomAreaButton, ZoomLimitsButton})
        a->setEnabled(true);
    // Nothing reports a change of the history to the button, so the methods that zoom call
    // UpdateZoomButtons when they are done.
    ZoomUndoButton->setEnabled(Surface().ZoomHistoryDepth() > 0);
}

int TKGraphForm::GetInfoBarHeight() const
{
    if (!ActiveSettings().InfoBar)
        return 0;
    // Font height plus 6 pixels, but at least 17: a font 16 pixels high gives 22, one of 9 pixels
    // gives 17 instead of 15.
    return std::max(17, fontMetrics().height() + 6);
}

void TKGraphForm::UpdateCoordinatePanels()
{
    if (!canvas_->HasMousePosition()) {
        panels_[0]->setText(QString::fromStdString(AxisNameX + ":"));
        panels_[1]->setText(QString::fromStdString(AxisNameY + ":"));
        return;
    }
    const char sep = GetDecimalSeparator();
    panels_[0]->setText(QString::fromStdString(AxisNameX + ": " + FloatToStrF(canvas_->MouseWorldX(), ffFixed, 13, 3, sep)));
    panels_[1]->setText(QString::fromStdString(AxisNameY + ": " + FloatToStrF(canvas_->MouseWorldY(), ffFixed, 13, 3, sep)));
}

// ---- Preferences and colours ----------------------------------------------------------------------

void TKGraphForm::ApplySettings()
{
    // Tells AfterShow that the preferences are in place, so it does not apply them a second time.
    settingsApplied_ = true;
    const int h = GetInfoBarHeight();
    // With the bar switched off the height is 0; the bar then gets one pixel and is hidden by the
    // next line.
    infoBar_->setFixedHeight(std::max(h, 1));
    infoBar_->setVisible(ActiveSettings().InfoBar);
    // The button means equal scales, the opposite of Deform, so it is down when Deform is off.
    SameScaleXYButton->setChecked(!ActiveSettings().Deform);
    // Must precede InitView: the default limits are computed from the grid distances that this
    // call stores on the surface.
    ApplySettingsToControl(*canvas_);
    InitView();
}

void TKGraphForm::ApplySettingsToControl(TKGraphCanvas& control)
{
    TKGraphSurface& g = control.Surface();
    const TKGraphSettings& s = ActiveSettings();
    // Compared before SetDeformOn overwrites the old state. Only a change from equal scales to
    // deform resets the zoom at the end; the opposite change keeps the view.
    const bool deformSwitchedOn = !g.IsDeformOn() && s.Deform;
    g.ZoomFactor = s.ZoomFactor;
    g.HasHRuler = s.HorizontalRuler;
    g.HasVRuler = s.VerticalRuler;
    g.IsGridOn = s.Grid;
    g.GridX = g.GridY = s.GridDistance;
    g.IsSnapOn = s.Snap;
    g.SetDeformOn(s.Deform);
    g.CursorType = s.Cursor ? 1 : 0;
    // Ends the hidden state in which the constructor left the drawing area.
    control.setVisible(true);
    UpdateZoomButtons();
    control.Invalidate();
    if (deformSwitchedOn)
        ResetZoom();
}

void TKGraphForm::ApplyControlColours()
{
    // The system colours first (window, window text, grey text, scroll bar, button text) ...
    TKGraphSurface& g = Surface();
    // The grid and the background taken from the palette are replaced by the fixed colours below,
    // so the palette decides the border, the foreground and the rulers.
    const QPalette pal = QApplication::palette();
    g.ColorCanvasBackground = FromQColor(pal.color(QPalette::Base));
    g.ColorCanvasBorder = g.ColorCanvasForeground = FromQColor(pal.color(QPalette::Text));
    g.ColorGrid = FromQColor(pal.color(QPalette::Disabled, QPalette::Text));
    g.ColorRulerBackground = FromQColor(pal.color(QPalette::Button));
    g.ColorRulerForeground = FromQColor(pal.color(QPalette::ButtonText));
    // ... then the light grid and the light canvas of the graph windows.
    g.ColorGrid = 0xFF7F80;
    // In TColor order this is red 250, green 255, blue 230.
    g.ColorCanvasBackground = 0xE6FFFA;
    canvas_->Invalidate();
}

void TKGraphForm::RefreshDrawing()
{
    canvas_->Invalidate();
}

void TKGraphForm::SetSameScale(bool down)
{
    // Writes into the active settings object. If Settings points to a shared one, other windows
    // using it follow at their next ApplySettings.
    ActiveSettings().Deform = !down;
    ApplySettings();
}

// ---- Limits and view ------------------------------------------------------------------------------

void TKGraphForm::SetDefaultLimits()
{
    Limits = DefaultGraphLimits(Surface().GridX, Surface().GridY, CentreX, CentreY);
}

void TKGraphForm::CalculateLimits()
{
    SetDefaultLimits();
}

void TKGraphForm::SetView(const TKWorldRect& view)
{
    TKGraphSurface& g = Surface();
    // Deform is on while the view is stored, so the rectangle is set under the same rule whatever
    // the preference; the former state is put back afterwards.
    const bool deform = g.IsDeformOn();
    g.SetDeformOn(true);
    g.SetViewOnly(view);
    g.SetDeformOn(deform);
    canvas_->Invalidate();
}

void TKGraphForm::ExtendLimitsToView(const TKWorldRect& view)
{
    TKGraphSurface& g = Surface();
    // The leading :: selects the free function, as the plain name would find this method. Only the
    // surface's limits grow; the form's own Limits keep the extent of the drawing. ApplyLimits has
    // to follow a new value of the surface's limits.
    g.Limits = ::ExtendLimitsToView(g.Limits, view, Extents);
    g.ApplyLimits();
}

void TKGraphForm::PanBy(double dx, double dy)
{
    // Works on a copy, which is shifted, clamped, and set only after the limits have grown to hold
    // it. With limits and view both 0 to 10, a dx of 2 gives a view of 2 to 12 and limits of 0 to
    // 12. A positive dx moves the view right, so the drawing moves left on screen.
    TKWorldRect v = Surface().View();
    v.Left += dx;
    v.Right += dx;
    v.Top += dy;
    v.Bottom += dy;
    ClampToExtents(v, Extents);
    ExtendLimitsToView(v);
    SetView(v);
}

void TKGraphForm::UpdateLimits()
{
    // An override of CalculateLimits must assign Limits afresh each time. The margins are added to
    // the same member afterwards, so a value left standing would widen with each call.
    CalculateLimits();
    WidenLimitsByMargins(Limits, MarginX, MarginY);
    TKGraphSurface& g = Surface();
    // A copy is clamped, so the member Limits keeps the unclamped value.
    TKWorldRect limits = Limits;
    ClampToExtents(limits, Extents);
    // A view wider than the new limits is narrowed to them; one wholly outside them shows them.
    TKWorldRect view = ViewWithinLimits(g.View(), limits);
    // Written as negated comparisons so that a view with a NaN edge also counts as empty and is
    // replaced by the limits.
    if (!(view.Right > view.Left) || !(view.Bottom > view.Top))
        view = limits;
    g.Limits = limits;
    g.ApplyLimits();
    SetView(view);
}

void TKGraphForm::InitView()
{
    // The first call shows the whole drawing. Later calls, such as after a change of preferences,
    // keep the user's view and only let the limits grow.
    CalculateLimits();
    WidenLimitsByMargins(Limits, MarginX, MarginY);
    if (!viewInitialised_) {
        // The first view shows the drawing's limits.
        viewInitialised_ = true;
        TKWorldRect limits = Limits;
        ClampToExtents(limits, Extents);
        Surface().Limits = limits;
        Surface().ApplyLimits();
        SetView(limits);
    } else {
        ExtendLimitsToView(Limits);
    }
    // A shift by zero moves nothing but still runs the clamping to Extents and the widening of the
    // limits in PanBy.
    PanBy(0, 0);
    UpdateZoomButtons();
}

void TKGraphForm::ZoomLimits()
{
    UpdateLimits();
    Surface().ZoomLimits();
    canvas_->Invalidate();
    UpdateZoomButtons();
}

void TKGraphForm::ResetZoom()
{
    // Mode 5 is left through SetInputMode, so the canvas drops its zoom rectangle before the view
    // changes. A measurement in mode 6 goes on.
    if (inputMode_ >= 2 && inputMode_ <= 5)
        SetInputMode(1);
    // The limits must be up to date before the surface shows them. The steps are repeated here
    // rather than taken from ZoomLimits, so an override of that method does not change ResetZoom.
    UpdateLimits();
    Surface().ZoomLimits();
    canvas_->Invalidate();
    UpdateZoomButtons();
}

void TKGraphForm::UndoZoom()
{
    Surface().ZoomBack();
    canvas_->Invalidate();
    UpdateZoomButtons();
}

void TKGraphForm::ZoomAtPoint(double x, double y)
{
    // The canvas zooms by the factor stored on the surface, so a caller sets Surface().ZoomFactor
    // first, as ZoomAtMouse and the clicks in modes 3 and 4 do.
    canvas_->ZoomAtPoint(x, y);
}

void TKGraphForm::ZoomAtMouse(bool zoomOut, double x, double y, double exponent)
{
    TKUpdateLock lock(canvas_);
    const double z = ActiveSettings().ZoomFactor;
    // With a factor of 2, exponent 0.5 gives about 1.414 in and 0.707 out, so two wheel events
    // make one full click. The factor must be positive. It stays on the surface afterwards, and
    // the next zoom sets its own.
    Surface().ZoomFactor = zoomOut ? std::pow(1 / z, exponent) : std::pow(z, exponent);
    const QPoint px = canvas_->MousePixel();
    // The world point under the mouse pixel is taken before and after the zoom, and the difference
    // is panned away. If the pixel showed x = 10 and then shows 12, PanBy(-2, ...) brings 10 back
    // under it, unless the extents stop the shift.
    const double bx = canvas_->WidgetToWorldX(px.x()), by = canvas_->WidgetToWorldY(px.y());
    ZoomAtPoint(x, y);
    const double ax = canvas_->WidgetToWorldX(px.x()), ay = canvas_->WidgetToWorldY(px.y());
    PanBy(bx - ax, by - ay);
    canvas_->Invalidate();
    UpdateZoomButtons();
}

void TKGraphForm::DrawingAreaAfterZoom()
{
    // A completed rectangle returns to edit mode; otherwise the rectangle is armed again and mode
    // 5 stays.
    if (inputMode_ == 5) {
        if (canvas_->RubberCompleted())
            SetInputMode(1);
        else
            canvas_->StartRubberZoom();
    } else if (inputMode_ == 4) {
        // Zooming out can show more than the limits, so they grow first, and then the view is
        // brought back inside the extents.
        ExtendLimitsToView(Surface().View());
        SetView(KeepViewInExtents(Surface().View(), Extents));
    }
    UpdateZoomButtons();
}

// ---- Painting -------------------------------------------------------------------------------------

void TKGraphForm::DrawingAreaPaint(TKGraphSurface& g)
{
    if (!ActiveSettings().Origin)
        return;
    // The origin marker: a small blue circle with a cross, four pixels in radius.
    const TColor colour = g.ColorCanvasForeground;
    // Colour, line width and fill style are saved and put back at the end, because descendants
    // draw their model on the same surface right after this call.
    const int width = g.LineWidth, fill = g.FillStyle();
    // Blue, since TColor holds blue in the high byte.
    g.ColorCanvasForeground = 0xFF0000;
    g.LineWidth = 1;
    // Each axis converts pixels to world units by itself, which keeps the marker round when the
    // scales differ: with pixels 0.05 wide and 0.1 high, a is 0.2 and b is 0.4.
    const double a = 4 * g.PixelsToWorldX(1), b = 4 * g.PixelsToWorldY(1);
    g.SetFillStyle(fsHollow);
    g.Ellipse(-a, -b, a, b);
    g.MoveTo(-a, 0);
    g.LineTo(a, 0);
    g.MoveTo(0, -b);
    g.LineTo(0, b);
    g.SetFillStyle(fill);
    g.LineWidth = width;
    g.ColorCanvasForeground = colour;
}

// ---- Mouse ----------------------------------------------------------------------------------------

void TKGraphForm::DrawingAreaMouseDown(QMouseEvent* event)
{
    // Stored for each press, whichever button; panning measures from this world point.
    dragStart_ = {canvas_->MouseWorldX(), canvas_->MouseWorldY()};
    if (!canvas_->IsBusy() && event->button() == Qt::LeftButton) {
        dragging_ = true;
        const Qt::KeyboardModifiers mods = event->modifiers();
        // Shift alone starts a temporary pan. Shift with Ctrl is left out because it means zoom
        // out when the button comes up.
        if ((mods & Qt::ShiftModifier) && !(mods & Qt::ControlModifier)) {
            savedDeform_ = Surface().IsDeformOn();
            temporaryPan_ = true;
            SetInputMode(2);
        } else if (inputMode_ == 2) {
            savedDeform_ = Surface().IsDeformOn();
        }
    }
    if (isVisible() && !isActiveWindow())
        activateWindow();
}

void TKGraphForm::DrawingAreaMouseMove(QMouseEvent*)
{
    if (!canvas_->IsBusy()) {
        if (dragging_ && inputMode_ == 2) {
            // dragStart_ is not updated during the drag: each pan brings the pressed world point
            // back under the mouse. Pressed at x = 10 with the mouse now over 12, the view shifts
            // by -2.
            PanBy(dragStart_.X - canvas_->MouseWorldX(), dragStart_.Y - canvas_->MouseWorldY());
            RefreshDrawing();
        }
        if (inputMode_ == 6 && measuring_)
            RulerMove();
    }
    if (infoBar_->isVisibleTo(this))
        UpdateCoordinatePanels();
}

void TKGraphForm::DrawingAreaMouseUp(QMouseEvent* event)
{
    // In another mode the right button only returns to edit mode; the menu takes a further right
    // click.
    if (event->button() == Qt::RightButton) {
        if (inputMode_ != 1)
            SetInputMode(1);
        else if (!canvas_->IsBusy())
            PopupMenu1->popup(event->globalPosition().toPoint());
    }
    // dragging_ is set only by a left press on an idle canvas, so a release without such a press
    // does nothing here.
    if (!canvas_->IsBusy() && dragging_ && event->button() == Qt::LeftButton) {
        clickPosition_ = {canvas_->MouseWorldX(), canvas_->MouseWorldY()};
        const Qt::KeyboardModifiers mods = event->modifiers();
        // Ctrl+click zooms in whatever mode is set, before the mode gets its turn. A temporary pan
        // is exempt, so pressing Ctrl during the drag does not turn its end into a zoom.
        if ((mods & Qt::ControlModifier) && !temporaryPan_) {
            ZoomAtMouse(mods & Qt::ShiftModifier, clickPosition_.X, clickPosition_.Y, 1.0);
        } else {
            switch (inputMode_) {
            case 1:
                EditClick(clickPosition_.X, clickPosition_.Y, mods);
                break;
            case 2:
                // A temporary pan ends in edit mode, not in the mode that was set before it. A pan
                // chosen with the button stays on.
                if (temporaryPan_) {
                    temporaryPan_ = false;
                    SetInputMode(1);
                }
                break;
            case 3:
            case 4: {
                TKUpdateLock lock(canvas_);
                const double z = ActiveSettings().ZoomFactor;
                // Zooming out uses the reciprocal: a factor of 2 becomes 0.5. Unlike ZoomAtMouse,
                // nothing is panned afterwards to hold the point under the mouse.
                Surface().ZoomFactor = inputMode_ == 3 ? z : 1 / z;
                ZoomAtPoint(clickPosition_.X, clickPosition_.Y);
                UpdateZoomButtons();
                break;
            }
            case 6:
                RulerClick(clickPosition_.X, clickPosition_.Y);
                break;
            default:
                break;
            }
        }
    }
    // Cleared even when the canvas was busy and the click was skipped. A descendant that calls the
    // inherited method first therefore finds IsDragging() false, and the mode may already have
    // changed.
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

// Empty on purpose: the base window has nothing to select, and a descendant need not call it.
void TKGraphForm::EditClick(double, double, Qt::KeyboardModifiers) {}

bool TKGraphForm::FormMouseWheel(QWheelEvent* event)
{
    // Some platforms report the wheel as horizontal while a modifier key is held, so the
    // horizontal angle stands in when the vertical one is zero.
    int delta = event->angleDelta().y();
    if (delta == 0)
        delta = event->angleDelta().x();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ControlModifier) {
        // Rolling towards the user zooms out, away from the user zooms in: half a click's zoom.
        ZoomAtMouse(delta < 0, canvas_->MouseWorldX(), canvas_->MouseWorldY(), 0.5);
        return true;
    }
    // Qt counts 120 units per notch of an ordinary wheel: 240 gives 2 notches, and less than 120
    // gives 0 and no shift.
    const int notches = std::abs(delta) / 120;
    const TKWorldRect& v = Surface().View();
    if (mods & Qt::ShiftModifier) {
        // A tenth of the view's width per notch: two notches on a view 50 wide shift it by 10.
        const double step = notches * 0.1 * std::fabs(v.Right - v.Left);
        PanBy(delta > 0 ? step : -step, 0);
    } else {
        // The sign follows the direction of the Y axis. One notch away from the user on a view 50
        // high shifts it by -5 when Y is not reversed and by +5 when it is.
        double step = notches * 0.1 * std::fabs(v.Top - v.Bottom);
        if (!Surface().IsYReversed())
            step = -step;
        PanBy(0, delta > 0 ? step : -step);
    }
    return true;
}
