/*
 * Shows the plan of the project's foundation with a pile-type list, count labels, a legend and a
 * name hint under the mouse, and prints the plan with its legend. BindToProject only stores the
 * project; RefreshAll then pulls everything from it, and runs when the window is shown, when data
 * changes and after the preferences are accepted. The chosen pile type is kept in the project's
 * own type list, not in the window. The project may be null, in which case the drawing and the
 * legend stay empty. Screen and paper share DrawTopViewLegend, each on a surface whose world
 * equals its pixel size.
 */
#include "PLMainGraph.h"

#include <optional>
#include <algorithm>
#include <cmath>

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>

#include "MKGlobals.h"
#include "MKGraphSurface.h"
#include "MKLocationMap.h"
#include "MKWindowUtils.h"
#include "PLBearingPileTypeList.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLGraphSettings.h"
#include "PLPositionList.h"
#include "PLProjectSettingsPagedDlg.h"
#include "PLResultWindowStrings.h"
#include "PLTypeTPList.h"
#include "UIGraphCanvas.h"
#include "UIGraphReplay.h"

namespace {

// A handler's failure is shown, never passed into the event loop.
template <typename F>
void Guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// The model of the shown project; none while no project is shown.
std::optional<TPLModel> ShownModel(const TPLGlobals* P)
{
    if (!P || !P->FoundationModel) return std::nullopt;
    return P->FoundationModel->GetModel();
}

// An empty Model compares unequal to every model, so without a shown model the result is null, as
// it is for models without piles.
TPLTypeListBase* PileTypeList(const TPLGlobals* P, std::optional<TPLModel> Model)
{
    if (!P) return nullptr;
    if (Model == TPLModel::BearingPiles) return P->BearingPileTypes.get();
    if (Model == TPLModel::TensionPiles) return P->TensionPileTypes.get();
    return nullptr;
}

// The pointer leads into the project's type list, so writing through it changes the project
// itself. It is null when the model has no piles or its list does not exist.
int* MainGraphIndex(const TPLGlobals* P, std::optional<TPLModel> Model)
{
    if (!P) return nullptr;
    if (Model == TPLModel::BearingPiles && P->BearingPileTypes) return &P->BearingPileTypes->MainGraphType;
    if (Model == TPLModel::TensionPiles && P->TensionPileTypes) return &P->TensionPileTypes->MainGraphType;
    return nullptr;
}

} // namespace

TPLMainGraph::TPLMainGraph(QWidget* parent) : TKGraphForm(parent)
{
    setObjectName("MainGraph");
    setMinimumSize(430, 280);
    FadePercent = 25;
    // A plan in metres both ways: printed at one scale, which the sheet states.
    AxesShareUnit = true;
    // A tenth of the plan's width and height on every side, so that the names under the outer
    // CPTs and positions stand inside the view at the window's usual sizes.
    MarginX = MarginY = 20;
    if (HasProductGraphSettings()) {
        // Settings points at the shared plan settings, not at a copy, so the change to Deform
        // below is made in the shared object.
        Settings = &PlanGraphSettings();
        Settings->Deform = false;
    }
    SameScaleXYButton->setVisible(false);

    // The title panel above the drawing: the pile-type list and the two count labels.
    TitlePanel = new QWidget(this);
    TitlePanel->setObjectName("TitlePanel");
    auto* title = new QHBoxLayout(TitlePanel);
    title->setContentsMargins(6, 3, 6, 3);
    PileTypePanel = new QWidget(TitlePanel);
    PileTypePanel->setObjectName("PileTypePanel");
    auto* typeRow = new QHBoxLayout(PileTypePanel);
    typeRow->setContentsMargins(0, 0, 0, 0);
    PileTypeLabel = new QLabel(PileTypePanel);
    PileTypeLabel->setObjectName("PileTypeLabel");
    PileTypeComboBox = new QComboBox(PileTypePanel);
    PileTypeComboBox->setObjectName("PileTypeComboBox");
    PileTypeComboBox->setMinimumWidth(180);
    PileTypeLabel->setBuddy(PileTypeComboBox);
    typeRow->addWidget(PileTypeLabel);
    typeRow->addWidget(PileTypeComboBox);
    title->addWidget(PileTypePanel);
    title->addSpacing(24);
    Label1 = new QLabel(TitlePanel);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(TitlePanel);
    Label2->setObjectName("Label2");
    title->addWidget(Label1);
    title->addSpacing(16);
    title->addWidget(Label2);
    title->addStretch(1);
    // Inserting at 0 moves the form's former first item to index 1, where the legend code below
    // looks for the middle row. Keep the two steps in this order.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(0, TitlePanel);

    // The legend on the right of the drawing: its world runs from (0, 0) top left downwards.
    LegendArea = new TKGraphCanvas(this);
    LegendArea->setObjectName("LegendArea");
    LegendArea->setFixedWidth(201);
    TKGraphSurface& legend = LegendArea->Surface();
    legend.IsGridOn = false;
    legend.HasHRuler = legend.HasVRuler = false;
    legend.SetYReversed(true);
    legend.ColorCanvasBackground = 0xF0F0F0;
    LegendArea->OnPaint = [this](TKGraphSurface& g) { LegendAreaPaint(g); };
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        if (auto* middle = qobject_cast<QHBoxLayout*>(outer->itemAt(1)->layout())) middle->addWidget(LegendArea);

    // As a child of the canvas the hint is placed in canvas pixels, the coordinates
    // ShowPositionHint works with.
    ToolTipText = new QLabel(Canvas());
    ToolTipText->setObjectName("ToolTipText");
    ToolTipText->setFrameStyle(QFrame::Box | QFrame::Plain);
    ToolTipText->setAutoFillBackground(true);
    QPalette tip = ToolTipText->palette();
    // A label paints itself with the window colours, so the tool tip colours are copied into those
    // roles.
    tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
    ToolTipText->setPalette(tip);
    ToolTipText->setContentsMargins(3, 1, 3, 1);
    ToolTipText->hide();

    // "View Preferences...": the project settings on the page of the top view.
    OnViewPreferences = [this](TKGraphForm&) {
        TPLProjectSettingsPagedDlg dlg(this);
        dlg.SetInitialPage(TPLProjectSettingsPagedDlg::TopViewFoundation);
        // Cancelling leaves both the project's modified mark and the view untouched.
        if (dlg.exec() != QDialog::Accepted) return;
        if (HasGlobals()) Globals().SetModified(true);
        RefreshAll();
    };
    connect(PileTypeComboBox, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Filling the list also emits this signal; filling_ keeps that from overwriting the stored
        // pile type.
        if (!filling_) Guarded([&] { SelectPileType(Index); });
    });
    // Must come after the widgets above are created, because it sets the texts of the label and
    // the list.
    SetLanguageTexts();
}

TPLMainGraph::~TPLMainGraph() = default;

void TPLMainGraph::SetLanguageTexts()
{
    TKGraphForm::SetLanguageTexts();
    setWindowTitle(Q(UIText(SPLTopViewCaption)));
    PileTypeLabel->setText(Q(UIText(SPLPileTypeLabel)));
    PileTypeComboBox->setToolTip(Q(UIText(SPLPileTypeHint)));
}

// Null when Settings is not of this type. Callers then show the legend and keep the default
// drawing style.
TPLGraphSettings* TPLMainGraph::PlanSettings() const
{
    return dynamic_cast<TPLGraphSettings*>(Settings);
}

// Nothing is redrawn here; the new project appears with the next RefreshAll. Project may be null,
// and otherwise has to stay alive while it is bound.
void TPLMainGraph::BindToProject(TPLGlobals* Project, TKObject*, TPLModel)
{
    project_ = Project;
    HidePositionHint();
}

void TPLMainGraph::HidePositionHint()
{
    ToolTipText->hide();
    ToolTipText->clear();
}

void TPLMainGraph::FormShow()
{
    TKGraphForm::FormShow();
    RefreshAll();
}

void TPLMainGraph::DataToForm()
{
    RefreshAll();
}

void TPLMainGraph::RefreshAll()
{
    // A pile's name from before (another page, another model, other positions) is no longer
    // under the mouse.
    HidePositionHint();
    ApplySettings();
    UpdateCountLabels();
    // A map is shown only when its picture is found. The other branch matters too: it removes the
    // map of a project shown earlier.
    if (project_ && project_->LocationMap && project_->FindLocationMapPicture())
        SetLocationMap(project_->LocationMap.get());
    else
        SetLocationMap(nullptr);
    SetInputMode(1);
    ZoomLimits();
    // Filling the list does not run SelectPileType, so the drawing and the legend are refreshed
    // explicitly afterwards.
    FillPileTypeCombo();
    RefreshDrawing();
    LegendArea->Invalidate();
}

void TPLMainGraph::ApplySettings()
{
    TKGraphForm::ApplySettings();
    const TPLGraphSettings* s = PlanSettings();
    LegendArea->setVisible(!s || s->LegendOn);
}

void TPLMainGraph::CalculateLimits()
{
    if (!project_) {
        TKGraphForm::CalculateLimits();
        return;
    }
    const TPLPlanRect r = GetTopViewLimits(*project_, ActiveSettings(), IncludeLocationMap);
    // The vertical limits are put in ascending order whichever way the plan gives them: Bottom 12
    // and Top 3 become 3 and 12.
    Limits = TKWorldRect{r.Left, std::min(r.Bottom, r.Top), r.Right, std::max(r.Bottom, r.Top)};
}

void TPLMainGraph::DrawingAreaPaint(TKGraphSurface& g)
{
    if (!project_) return;
    g.LineWidth = 1;
    g.ColorCanvasForeground = clBlack;
    g.FontDraw.Name = "Arial";
    g.FontDraw.Size = 8;
    g.FontDraw.Bold = false;
    g.TextAlign = taCenter | taTop;
    // The base form paints first, so the plan lies on top of what it draws.
    TKGraphForm::DrawingAreaPaint(g);
    TPLTopViewStyle style;
    style.Emphasis = Emphasis;
    if (const TPLGraphSettings* s = PlanSettings()) {
        style.PileNumberingOn = s->PileNumberingOn;
        style.CPTTitlesOn = s->CPTTitlesOn;
    }
    DrawTopView(g, *project_, style);
}

void TPLMainGraph::UpdateCountLabels()
{
    std::string a, b;
    if (project_) GetTopViewCountTexts(*project_, a, b);
    Label1->setText(Q(a));
    Label2->setText(Q(b));
}

void TPLMainGraph::FillPileTypeCombo()
{
    // Held until the selection is set, since clearing, adding and selecting can each emit the
    // index signal.
    filling_ = true;
    PileTypeComboBox->clear();
    const std::optional<TPLModel> model = ShownModel(project_);
    const TPLTypeListBase* types = PileTypeList(project_, model);
    if (types)
        for (int i = 0; i < types->Count(); ++i) PileTypeComboBox->addItem(Q(types->GetType(i).GetName()));
    const bool any = types && types->Count() > 0;
    PileTypeComboBox->setEnabled(any);
    PileTypeLabel->setEnabled(any);
    const int* index = MainGraphIndex(project_, model);
    // A stored index beyond the list selects the last type: 7 with three types gives 2. With no
    // types, -1 leaves the list without a selection.
    PileTypeComboBox->setCurrentIndex(any && index ? std::min(*index, types->Count() - 1) : -1);
    // Depends on the model alone: a pile model without types still shows the panel, but disabled.
    PileTypePanel->setVisible(model == TPLModel::BearingPiles || model == TPLModel::TensionPiles);
    filling_ = false;
}

void TPLMainGraph::SelectPileType(int Index)
{
    // Without a type list there is nowhere to store the choice, and only the redraw remains.
    if (int* index = MainGraphIndex(project_, ShownModel(project_))) *index = Index;
    RefreshDrawing();
    LegendArea->Invalidate();
}

std::string TPLMainGraph::PositionNameAt(double X, double Y) const
{
    const std::optional<TPLModel> model = ShownModel(project_);
    // A pile model implies a project, because ShownModel gives none for a null project; that is
    // why project_ is used without a check of its own.
    const TPLPositionPilesList* positions = model == TPLModel::BearingPiles   ? project_->BearingPilePositions.get()
                                            : model == TPLModel::TensionPiles ? project_->TensionPilePositions.get()
                                                         : nullptr;
    std::string name;
    // The tolerances are those last set by DrawingAreaMouseMove, so they have to be set before a
    // lookup. No position list means an empty name.
    if (positions) positions->GetPositionNameAt(Canvas()->Surface(), name, X, Y, PickToleranceX, PickToleranceY);
    return name;
}

void TPLMainGraph::ShowPositionHint(const QPoint& Pixel, double X, double Y)
{
    const std::string name = PositionNameAt(X, Y);
    if (name.empty()) {
        HidePositionHint();
        return;
    }
    // While the same name is under the mouse the hint stays where it first appeared instead of
    // following each move.
    if (ToolTipText->isVisible() && ToolTipText->text() == Q(name)) return;
    ToolTipText->setText(Q(name));
    // The size has to fit the new text before the width and height are compared with the canvas.
    ToolTipText->adjustSize();
    QPoint at = Pixel + QPoint(16, 32);
    const QSize area = Canvas()->size();
    // Shifts the hint back inside the canvas: with the mouse at x 550, a hint 80 wide would start
    // at 566 and end at 646, so on a canvas 600 wide it starts at 520. On a canvas narrower than
    // the hint it starts at 0.
    if (at.x() + ToolTipText->width() > area.width()) at.setX(std::max(0, area.width() - ToolTipText->width()));
    if (at.y() + ToolTipText->height() > area.height()) at.setY(std::max(0, area.height() - ToolTipText->height()));
    ToolTipText->move(at);
    ToolTipText->show();
    ToolTipText->raise();
}

void TPLMainGraph::DrawingAreaMouseMove(QMouseEvent* event)
{
    TKGraphForm::DrawingAreaMouseMove(event);
    const TKGraphSurface& g = Canvas()->Surface();
    // Three pixels converted to world units at the current zoom, so the catch distance looks the
    // same on screen however far the plan is zoomed. Each axis has its own conversion.
    PickToleranceX = g.PixelsToWorldX(3);
    PickToleranceY = g.PixelsToWorldY(3);
    const std::optional<TPLModel> model = ShownModel(project_);
    // In a pile model a busy canvas leaves the hint as it is; the other models hide it.
    if ((model == TPLModel::BearingPiles || model == TPLModel::TensionPiles) && !Canvas()->IsBusy())
        ShowPositionHint(event->position().toPoint(), Canvas()->MouseWorldX(), Canvas()->MouseWorldY());
    else if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles)
        HidePositionHint();
}

void TPLMainGraph::LegendAreaPaint(TKGraphSurface& g)
{
    if (!project_ || !LegendArea->isVisible()) return;
    DrawTopViewLegend(g, *project_);
}

void TPLMainGraph::PaintOutputDrawing(QPainter& painter, const QRectF& area)
{
    const TPLGraphSettings* settings = PlanSettings();
    if (!project_ || (settings && !settings->LegendOn)) {
        TKGraphForm::PaintOutputDrawing(painter, area);
        return;
    }
    // The legend column as wide on paper as on screen (at most a quarter of the area), the
    // drawing in the rest.
    const double scale = painter.device() ? std::max(0.01, painter.device()->logicalDpiX() / 96.0) : 1.0;
    // At scale 3.125 a legend 201 pixels wide takes about 628 units; on an area 2000 wide the
    // quarter limits it to 500.
    const double width = std::min(LegendArea->width() * scale, area.width() / 4);
    const QRectF drawing(area.left(), area.top(), area.width() - width, area.height());
    TKGraphForm::PaintOutputDrawing(painter, drawing);
    const QRectF column(drawing.right(), area.top(), width, area.height());
    // A surface of its own keeps the legend on screen out of the printing. Its size is the column
    // converted back to screen pixels: 500 units at scale 3.125 make 160.
    TKGraphSurface legend;
    const int w = std::max(1, int(std::lround(width / scale))), h = std::max(1, int(std::lround(area.height() / scale)));
    legend.SetCanvasSize(w, h);
    legend.IsGridOn = false;
    legend.HasHRuler = legend.HasVRuler = false;
    legend.SetYReversed(true);
    legend.SetWorldLimits(0, w, 0, h);
    legend.ZoomLimits();
    TKQtFontMetrics metrics(legend.FontDraw, 96);
    legend.SetFontMetrics(&metrics);
    DrawTopViewLegend(legend, *project_);
    // metrics is destroyed before legend, so the surface must let go of the pointer first.
    legend.SetFontMetrics(nullptr);
    painter.save();
    // The pen is one screen pixel wide on paper; save and restore keep it from carrying over into
    // the replay.
    painter.setPen(QPen(Qt::black, scale));
    painter.drawLine(column.topLeft(), column.bottomLeft());
    painter.restore();
    ReplayRecording(legend, painter, column);
}

void TPLMainGraph::resizeEvent(QResizeEvent* event)
{
    TKGraphForm::resizeEvent(event);
    // The legend's world is its pixel rectangle.
    TKGraphSurface& g = LegendArea->Surface();
    // At least 1 in each direction, so that a collapsed legend does not get an empty world.
    const double w = std::max(1, LegendArea->width()), h = std::max(1, LegendArea->height());
    g.SetWorldLimits(0, w, 0, h);
    g.ZoomLimits();
    LegendArea->Invalidate();
}
