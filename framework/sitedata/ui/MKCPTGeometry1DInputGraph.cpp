/*
 * Shows a CPT and its boreholes beside the profile editor and turns the first CPT into soil layers
 * by the chosen rule set. A combo choice goes through Reinterpret to SetInterpretationModel, which
 * selects the method in the shared classification, has InterpretCPT build the layers and moves
 * them right of the CPT's column; a new thickness takes the same path by way of ThicknessEntered.
 * Showing the form only fills the controls. The CPT area has no vertical range of its own:
 * UpdateCPTAreaLimits copies it from the profile's view, so code that changes that view has to
 * call it for the two drawings to line up.
 */
#include "MKCPTGeometry1DInputGraph.h"
#include "MKCommandTable.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "MKBoring.h"
#include "MKBoringDataList.h"
#include "MKBoringDrawing.h"
#include "MKCPTClassification.h"
#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKCPTDrawing.h"
#include "MKCPTLayers.h"
#include "MKGeometry1D.h"
#include "MKGeometrySettings.h"
#include "MKLayersDrawing.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKProfileEdits.h"
#include "MKSiteDataUIStrings.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKSoilSingletons.h"
#include "MKStrings.h"
#include "MKWindowUtils.h"
#include "UIGraphCanvas.h"

namespace {

// fromStdString reads the bytes as UTF-8, so the texts passed in must be UTF-8.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Trim removes any padding, so the result can be joined into a hint: -1.024 with 2 decimals
// becomes "-1.02", written with the separator that GetDecimalSeparator returns.
std::string Fixed(double value, int width, int decimals)
{
    return Trim(FloatToStrF(value, ffFixed, width, decimals, GetDecimalSeparator()));
}

}  // namespace

TKCPTGeometry1DInputGraph::TKCPTGeometry1DInputGraph(QWidget* parent)
    : TKGeometry1DInputGraph(parent),
      cpts_(std::make_unique<TKCPTDataList>()),
      borings_(std::make_unique<TKBoringDataList>()),
      tableSoils_(std::make_unique<TKSoilList>())
{
    setObjectName("KCPTGeometry1DInputGraph");
    MarginX = 20;
    MarginY = 20;

    // The profile's drawing goes into the group "1D-Geometry".
    QSplitter* splitter = Splitter();
    // The group takes splitter place 0 before the canvas moves into it. Moving the canvas first
    // would take it out of the splitter and shift the places. Qt hides a widget whose parent
    // changes, hence the explicit show calls.
    GeometryGroup = new QGroupBox(this);
    GeometryGroup->setObjectName("GeometryGroupBox");
    auto* geometry = new QVBoxLayout(GeometryGroup);
    geometry->setContentsMargins(2, 2, 2, 2);
    splitter->replaceWidget(0, GeometryGroup);
    geometry->addWidget(Canvas());
    Canvas()->show();
    GeometryGroup->show();

    CPTGroup = new QGroupBox(this);
    CPTGroup->setObjectName("SelectedCPTGroupBox");
    auto* left = new QVBoxLayout(CPTGroup);
    left->setContentsMargins(4, 4, 4, 4);
    auto* form = new QFormLayout;
    MeasurementEdit = new QLineEdit(CPTGroup);
    MeasurementEdit->setObjectName("MeasurementEdit");
    MeasurementEdit->setReadOnly(true);
    InterpretationComboBox = new QComboBox(CPTGroup);
    InterpretationComboBox->setObjectName("InterpretationComboBox");
    MinLayerThicknessEdit = new TNumEdit(CPTGroup);
    MinLayerThicknessEdit->setObjectName("MinLayerThicknessNumEdit");
    // DataToForm and AfterShow clamp to the same 0.05 to 10.0 before they fill this edit; change
    // the limits in all three places together.
    MinLayerThicknessEdit->SetRange(TValueTypeSet::AsFixed, 0.05, 10.0, 5, 2);
    MinLayerThicknessEdit->SetValue(0.1);
    MinLayerThicknessEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MinLayerThicknessEdit->setMaximumWidth(70);
    auto* thickness = new QHBoxLayout;
    thickness->addWidget(MinLayerThicknessEdit);
    auto* thicknessUnit = new QLabel("[m]", CPTGroup);
    thicknessUnit->setObjectName("MinLayerThicknessUnitLabel");
    thickness->addWidget(thicknessUnit);
    thickness->addStretch(1);
    // The labels start empty. SetLanguageTexts finds them by row number, so the order of these
    // three rows must match its list of texts.
    form->addRow(new QLabel(CPTGroup), MeasurementEdit);
    form->addRow(new QLabel(CPTGroup), InterpretationComboBox);
    form->addRow(new QLabel(CPTGroup), thickness);
    left->addLayout(form);
    cptArea_ = new TKGraphCanvas(CPTGroup);
    cptArea_->setObjectName("CPTArea");
    // With mouse tracking the move handler also runs while no button is pressed, which the hint
    // under the pointer needs.
    cptArea_->setMouseTracking(true);
    cptArea_->setMinimumWidth(160);
    left->addWidget(cptArea_, 1);
    cptArea_->OnPaint = [this](TKGraphSurface& g) { PaintCPTArea(g); };
    cptArea_->OnMouseMove = [this](QMouseEvent* e) {
        const QPointF p = e->position();
        cptArea_->setToolTip(Q(CPTAreaHint(cptArea_->WidgetToWorldX(p.x()), cptArea_->WidgetToWorldY(p.y()))));
    };

    // ">" between the two columns, kept in the middle.
    auto* buttonPanel = new QWidget(this);
    buttonPanel->setObjectName("InterpretButtonPanel");
    auto* buttonColumn = new QVBoxLayout(buttonPanel);
    buttonColumn->setContentsMargins(1, 0, 1, 0);
    InterpretButton = new QToolButton(buttonPanel);
    InterpretButton->setObjectName("InterpretButton");
    InterpretButton->setText(">");
    buttonColumn->addStretch(1);
    buttonColumn->addWidget(InterpretButton);
    buttonColumn->addStretch(1);
    // After the two inserts the places are 0 for the CPT group, 1 for the button and 2 for the
    // profile's group. The stretch factors below use these new numbers, so they must follow the
    // inserts; extra width goes to the profile.
    splitter->insertWidget(0, CPTGroup);
    splitter->insertWidget(1, buttonPanel);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(2, 1);

    // The item's index is the model number passed to the classification, so the order of the names
    // is fixed.
    for (const TSL& name : SCPTGeo1DModelNames) InterpretationComboBox->addItem(Q(UIText(name)));
    // An exception must not travel through Qt's event dispatch, so each handler connected below
    // reports it here and ends normally.
    auto guarded = [](auto f) {
        try {
            f();
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    };
    // The activated signal comes only from a user's choice. Setting the index in code does not
    // start an interpretation.
    connect(InterpretationComboBox, &QComboBox::activated, this,
            [this, guarded](int index) { guarded([&] { InterpretationComboChosen(index); }); });
    connect(MinLayerThicknessEdit, &QLineEdit::editingFinished, this,
            [this, guarded] { guarded([&] { ThicknessEntered(); }); });
    // The button runs the same check as the edit, so pressing it with an unchanged thickness
    // interprets nothing.
    TKCommandTable::Own(this).Add(InterpretButton, "CPTLayersInterpretButton", TKPageEffect::None, [this, guarded] { guarded([&] { ThicknessEntered(); }); });

    if (SoilSingletonsCreated()) tableSoils_->SetSoilDefinition(&ProgramSoilDefinition());
    try {
        FillTableSoils();
    } catch (const std::exception&) {
        // Without the table file the rule soils get default properties.
    }
    resize(1100, 640);
}

// findChildren searches the whole tree, so edits nested in the group boxes are covered as well as
// direct children.
TKCPTGeometry1DInputGraph::~TKCPTGeometry1DInputGraph()
{
    // The edits' handlers read this window's members: cut them before the members go (an edit
    // with the focus finishes its edit while the window's children are destroyed).
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

// Gives null for an empty list, so callers test the result before they use it.
TKCPTData* TKCPTGeometry1DInputGraph::FirstCPT() const
{
    return cpts_->Count() > 0 ? cpts_->GetCPT(0) : nullptr;
}

// The constructor calls this while the object is still of this class, so an override in a derived
// class is not reached by that first call.
void TKCPTGeometry1DInputGraph::FillTableSoils()
{
    TKSoilNenTableHelper::AddTableSoilsDefault(*tableSoils_);
}

void TKCPTGeometry1DInputGraph::SetLanguageTexts()
{
    TKGeometry1DInputGraph::SetLanguageTexts();
    setWindowTitle(Q(UIText(SCPTGeo1DCaption)));
    CPTGroup->setTitle(Q(UIText(SCPTGeo1DSelectedCPT)));
    GeometryGroup->setTitle(Q(UIText(SCPTGeo1DGeometry)));
    // The form is item 0 because the constructor adds it to the group's layout before the CPT
    // area.
    if (auto* form = qobject_cast<QFormLayout*>(CPTGroup->layout()->itemAt(0)->layout())) {
        const TSL* labels[] = {&SCPTGeo1DCPTBoring, &SCPTGeo1DCPTRule, &SCPTGeo1DMinThickness};
        for (int i = 0; i < 3; ++i)
            if (auto* label = qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget()))
                label->setText(Q(UIText(*labels[i])));
    }
    InterpretationComboBox->setToolTip(Q(UIText(SCPTGeo1DRuleHint)));
    MinLayerThicknessEdit->setToolTip(Q(UIText(SCPTGeo1DThicknessHint)));
    for (int i = 0; i < InterpretationComboBox->count() && i < 5; ++i)
        InterpretationComboBox->setItemText(i, Q(UIText(SCPTGeo1DModelNames[i])));
}

// ---- Interpretation --------------------------------------------------------------------------------

void TKCPTGeometry1DInputGraph::ShowInterpretationModel(int model)
{
    // Blocking the signals keeps a change made by code from looking like a choice to listeners.
    // Values outside 0..4, such as kNoModel, leave the combo without a selection.
    const QSignalBlocker block(InterpretationComboBox);
    InterpretationComboBox->setCurrentIndex(model >= 0 && model <= 4 ? model : -1);
}

// Fills the given layers from the first CPT and makes sure the soil collection knows every soil
// they name. It takes no model number: the method must already be set in the classification, as
// SetInterpretationModel does.
void TKCPTGeometry1DInputGraph::InterpretCPT(TKCPTLayers& layers)
{
    TKCPTData* cpt = FirstCPT();
    if (!cpt) return;
    // The averaged layers depend on DepthRange, so they are rebuilt before each interpretation;
    // otherwise a new thickness would have no effect.
    cpt->BuildAveragedLayers(cpt->DepthRange);
    layers.SetColumnX(cpt->LocalXCrossSection);
    layers.ColumnWidth = cpt->GraphWidth;
    layers.CPT = cpt;
    std::vector<std::string> names;
    try {
        CPTClassification().InterpretCPTCollectSoilNames(*cpt, layers, names);
    } catch (const ECPTClassificationError&) {
        // comboIndexBefore_ still holds the last accepted item, because InterpretationComboChosen
        // updates it only after Reinterpret has returned.
        ShowInterpretationModel(comboIndexBefore_);
        throw;
    }
    // The list given to the editor comes first; without one the soils go into the process-wide
    // collection.
    TKSoilList& collection = SoilList() ? *SoilList() : SoilCollection();
    // A collection that holds every soil the rule names (and "Undetermined") is left as it is:
    // an interpretation shown again changes no input.
    const bool complete = collection.IndexOfName(TKSoilList::UndeterminedSoilName()) >= 0 &&
                          std::all_of(names.begin(), names.end(),
                                      [&](const std::string& Name) { return collection.IndexOfName(Name) >= 0; });
    if (complete) return;
    collection.AddUndeterminedSoil();
    for (const std::string& name : names) {
        // Checked again for each name, so a name that occurs twice in the list is added once.
        if (collection.IndexOfName(name) >= 0) continue;
        auto soil = std::make_unique<TKSoil>();
        // SetName comes after Assign so that the soil ends up with the rule's name whatever was
        // copied. A name the table does not hold leaves the soil with its default properties.
        if (const TKSoil* standard = tableSoils_->FindSoil(name)) soil->Assign(*standard);
        soil->SetName(name);
        collection.AddSoil(soil);
    }
    // "Undetermined" stays the collection's last soil.
    collection.AddUndeterminedSoil();
}

void TKCPTGeometry1DInputGraph::SetInterpretationModel(int model)
{
    ShowInterpretationModel(model);
    if (model < 0 || model > 4) {
        layers_.reset();
    } else {
        // The range check above makes the narrowing cast lossless. The method is set first because
        // InterpretCPT relies on it.
        CPTClassification().SetMethod(static_cast<std::uint8_t>(model));
        layers_ = std::make_unique<TKCPTLayers>();
        if (TKCPTData* cpt = FirstCPT()) {
            InterpretCPT(*layers_);
            // The layers stand right of the CPT's column, a tenth of its width away.
            layers_->SetColumnX(layers_->GetStoredColumnX() + 1.1 * cpt->GraphWidth);
            // Reached only when InterpretCPT did not throw, so the CPT keeps its earlier model
            // after a failed attempt. DataToForm reads this value to select the combo's item.
            cpt->InterpretationModel = static_cast<std::uint8_t>(model);
        }
    }
    cptArea_->Invalidate();
    cptArea_->update();
}

// Takes both inputs from the controls, not from the CPT. A combo without a selection gives index
// -1, which becomes kNoModel and drops the layers.
void TKCPTGeometry1DInputGraph::Reinterpret()
{
    TKCPTData* cpt = FirstCPT();
    if (!cpt) return;
    cpt->DepthRange = MinLayerThicknessEdit->Value();
    const int index = InterpretationComboBox->currentIndex();
    SetInterpretationModel(index < 0 ? kNoModel : index);
}

void TKCPTGeometry1DInputGraph::InterpretationComboChosen(int index)
{
    (void)index;
    Reinterpret();
    comboIndexBefore_ = InterpretationComboBox->currentIndex();
}

// The depth range is compared before it is overwritten, so finishing the edit twice with the same
// value interprets once.
bool TKCPTGeometry1DInputGraph::ThicknessEntered()
{
    TKCPTData* cpt = FirstCPT();
    if (!cpt) return false;
    const double thickness = MinLayerThicknessEdit->Value();
    if (!ThicknessNeedsInterpretation(cpt->GetRowCount() > 0, thickness, cpt->DepthRange)) return false;
    cpt->DepthRange = thickness;
    Reinterpret();
    return true;
}

// ---- Showing ------------------------------------------------------------------------------------------

void TKCPTGeometry1DInputGraph::DataToForm()
{
    TKGeometry1DInputGraph::DataToForm();
    if (TKCPTData* cpt = FirstCPT()) {
        MeasurementEdit->setText(Q(cpt->GetName()));
        // A CPT that was never interpreted shows the classification's current method, or item 2
        // when there is no classification or it has no method either.
        if (cpt->InterpretationModel == kNoModel) {
            const int method = HasCPTClassification() ? CPTClassification().Method : 2;
            ShowInterpretationModel(method == kNoModel ? 2 : method);
        } else {
            ShowInterpretationModel(cpt->InterpretationModel);
        }
        // A stored range outside the edit's limits is shown clamped while the CPT keeps its value:
        // 0.02 appears as 0.05. Finishing the edit then counts as a new thickness.
        MinLayerThicknessEdit->SetValue(std::clamp(cpt->DepthRange, 0.05, 10.0));
    }
    // Taken after the combo is filled, so a first choice that fails returns to the item shown
    // here.
    comboIndexBefore_ = InterpretationComboBox->currentIndex();
    UpdateCPTAreaLimits();
}

void TKCPTGeometry1DInputGraph::AfterShow()
{
    TKGeometry1DInputGraph::AfterShow();
    cptArea_->Surface().SetDeformOn(true);
    if (TKCPTData* cpt = FirstCPT(); cpt && cpt->GetRowCount() > 0)
        MinLayerThicknessEdit->SetValue(std::clamp(cpt->DepthRange, 0.05, 10.0));
    PhreaticLevelGroup->hide();
    // The profile gets what the other three panes leave: at a width of 1100 that is 1100 - 300 -
    // 28 - 380 = 392. Below 908 the minimum of 200 applies.
    Splitter()->setSizes({300, 28, std::max(200, width() - 300 - 28 - 380), 380});
    UpdateCPTAreaLimits();
    AfterShowHook();
}

// Widens the profile's limits to cover the CPT and boreholes and never narrows them. Limits.Top is
// handled as the lowest level and Limits.Bottom as the highest: a profile from 0 to -10 with a CPT
// from 1.5 to -22 gives Top -22 and Bottom 1.5.
void TKCPTGeometry1DInputGraph::CalculateLimits()
{
    TKGeometry1DInputGraph::CalculateLimits();
    double low = Limits.Top, high = Limits.Bottom;
    if (TKCPTData* cpt = FirstCPT(); cpt && cpt->GetRowCount() > 0) {
        // CPT rows are numbered from 1.
        for (int r = 1; r <= cpt->GetRowCount(); ++r) {
            low = std::min(low, cpt->GetLevel(r));
            high = std::max(high, cpt->GetLevel(r));
        }
    }
    if (borings_->Count() > 0 && borings_->GetBoring(0) && borings_->GetBoring(0)->GetLayerCount() > 0) {
        low = std::min(low, borings_->GetLowestLevel());
        high = std::max(high, borings_->GetHighestLevel());
    }
    Limits.Top = low;
    Limits.Bottom = high;
}

void TKCPTGeometry1DInputGraph::ApplySettings()
{
    if (auto* s = dynamic_cast<TKGeometry1DGraphSettings*>(&ActiveSettings())) s->ClearRulerGridOrigin();
    TKGeometry1DInputGraph::ApplySettings();
    // The base class knows nothing of the CPT area, so it gets the settings separately.
    // SetDeformOn follows, so that it holds whatever the settings did.
    ApplySettingsToControl(*cptArea_);
    cptArea_->Surface().SetDeformOn(true);
}

void TKCPTGeometry1DInputGraph::RefreshLimits()
{
    TKGeometry1DInputGraph::RefreshLimits();
    UpdateCPTAreaLimits();
}

// Leaves a tenth of the column's width free at each side: a CPT at 0 with a width of 10 gives -1
// to 22, for the CPT at 0..10 and the layers at 11..21. Without a CPT the range is -1 to 1.
void TKCPTGeometry1DInputGraph::CPTAreaHorizontalLimits(double& left, double& right) const
{
    left = -1;
    right = 1;
    if (TKCPTData* cpt = FirstCPT()) {
        left = cpt->LocalXCrossSection - 0.1 * cpt->GraphWidth;
        right = cpt->LocalXCrossSection + 2.2 * cpt->GraphWidth;
    }
}

void TKCPTGeometry1DInputGraph::UpdateCPTAreaLimits()
{
    double left = -1, right = 1;
    CPTAreaHorizontalLimits(left, right);
    const TKWorldRect view = Surface().View();
    TKGraphSurface& g = cptArea_->Surface();
    // The two calls order their arguments differently: SetWorldLimits takes left, right, low, high
    // and SetView takes left, low, right, high. Taking min and max makes the result independent of
    // which way round the profile's view is stored.
    g.SetWorldLimits(left, right, std::min(view.Top, view.Bottom), std::max(view.Top, view.Bottom));
    g.SetView(left, std::min(view.Top, view.Bottom), right, std::max(view.Top, view.Bottom));
    cptArea_->Invalidate();
    cptArea_->update();
}

void TKCPTGeometry1DInputGraph::FollowProfileView()
{
    UpdateCPTAreaLimits();
}

// The CPT area follows here and in PanBy whatever LinkedView says; only ZoomAtPoint and
// DrawingAreaAfterZoom depend on it.
void TKCPTGeometry1DInputGraph::ZoomLimits()
{
    TKGeometry1DInputGraph::ZoomLimits();
    FollowProfileView();
}

void TKCPTGeometry1DInputGraph::PanBy(double dx, double dy)
{
    TKGeometry1DInputGraph::PanBy(dx, dy);
    FollowProfileView();
}

void TKCPTGeometry1DInputGraph::ZoomAtPoint(double x, double y)
{
    TKGeometry1DInputGraph::ZoomAtPoint(x, y);
    if (LinkedView) FollowProfileView();
}

void TKCPTGeometry1DInputGraph::DrawingAreaAfterZoom()
{
    TKGeometry1DInputGraph::DrawingAreaAfterZoom();
    if (LinkedView) FollowProfileView();
}

// ---- The CPT area --------------------------------------------------------------------------------------

void TKCPTGeometry1DInputGraph::PaintCPTArea(TKGraphSurface& g)
{
    if (TKCPTData* cpt = FirstCPT(); cpt && cpt->GetRowCount() > 0) {
        DrawCPTQcLine(g, *cpt, -1);
        DrawCPTFrictionNumberLine(g, *cpt, -1);
        DrawCPTFrame(g, *cpt);
    }
    DrawBoringList(g, *borings_, false);
    if (layers_ && layers_->GetLayerCount() > 0) DrawLayerColumn(g, *layers_);
    if (guideLineOn_) {
        // The foreground colour belongs to the surface, so it is put back after the guide line for
        // whatever is drawn next.
        const TColor colour = g.ColorCanvasForeground;
        g.ColorCanvasForeground = 0x808080;
        g.MoveTo(g.WViewLeft(), guideLevel_);
        g.LineTo(g.WViewRight(), guideLevel_);
        g.ColorCanvasForeground = colour;
    }
}

// Collects up to three parts, one per line: the interpreted material, the borehole layer and the
// CPT values. Parts with nothing to say are left out, so the result can be empty.
std::string TKCPTGeometry1DInputGraph::CPTAreaHint(double x, double level) const
{
    std::string hint;
    if (layers_ && layers_->GetLayerCount() > 0 && layers_->ContainsPoint(x, level))
        hint = layers_->GetMaterialNameAtLevel(level);
    auto add = [&hint](const std::string& part) {
        if (part.empty()) return;
        if (!hint.empty()) hint += "\n";
        hint += part;
    };
    // Searches from the last borehole back, and the first one that contains the point ends the
    // search, even when it adds no text. A level exactly on a layer boundary gets no description,
    // as both comparisons are strict.
    for (int b = borings_->Count() - 1; b >= 0; --b) {
        TKBoring* boring = borings_->GetBoring(b);
        if (!boring || !boring->ContainsPoint(x, level)) continue;
        const int layer = boring->LayerAtLevel(level);
        if (layer >= 1 && boring->GetBottomLevel(layer) < level && level < boring->GetTopLevel(layer))
            add(boring->GetLayerDescription(layer));
        break;
    }
    TKCPTData* cpt = FirstCPT();
    if (!cpt || cpt->GetRowCount() == 0) return hint;
    // Ordering the two edges keeps the test valid for a negative GraphWidth too.
    const double left = std::min(cpt->LocalXCrossSection, cpt->LocalXCrossSection + cpt->GraphWidth);
    const double right = std::max(cpt->LocalXCrossSection, cpt->LocalXCrossSection + cpt->GraphWidth);
    if (x < left || x > right) return hint;
    int row = 0;
    double best = 0;
    // Picks the row nearest in level: for -1.025 among -1.00, -1.02 and -1.04 it is -1.02. On an
    // exact tie the earlier row stays. The levels need not be sorted.
    for (int r = 1; r <= cpt->GetRowCount(); ++r) {
        const double d = std::fabs(cpt->GetLevel(r) - level);
        if (row == 0 || d < best) {
            row = r;
            best = d;
        }
    }
    if (row == 0) return hint;
    std::string values = "z: " + Fixed(cpt->GetLevel(row), 10, 2) + " ";
    const double qc = cpt->GetQc(row), fn = cpt->GetFrictionNumber(row);
    // A void measurement is shown as 0, so the void marker itself does not appear in the hint.
    values += TKCPTData::IsValidValue(qc, cpt->QcVoid) ? "qc: " + Fixed(qc, 10, 2) + " " : std::string("qc: 0 ");
    values += TKCPTData::IsValidValue(fn, cpt->FrictionNumberVoid) ? "Frict: " + Fixed(fn, 10, 2)
                                                                    : std::string("Frict: 0");
    add(values);
    return hint;
}

// ---- The profile area with the linked view ----------------------------------------------------------------

void TKCPTGeometry1DInputGraph::DrawingAreaMouseMove(QMouseEvent* event)
{
    TKGeometry1DInputGraph::DrawingAreaMouseMove(event);
    // The base class handles the move first, so the drag state tested here is up to date. When the
    // pointer leaves the column during a drag, the guide line stays at its last level until the
    // button is released.
    if (!LinkedView || DraggedBoundary() == kNoBoundary || !PixelInColumn(event->position().toPoint())) return;
    guideLineOn_ = true;
    guideLevel_ = Canvas()->WidgetToWorldY(event->position().y());
    cptArea_->Invalidate();
    cptArea_->update();
    TKCPTData* cpt = FirstCPT();
    // The middle of the CPT's column is used as x, so that the hint's horizontal test passes and
    // the CPT values at the dragged level are included.
    if (cpt) cptArea_->setToolTip(Q(CPTAreaHint(cpt->LocalXCrossSection + cpt->GraphWidth / 2, guideLevel_)));
}

void TKCPTGeometry1DInputGraph::DrawingAreaMouseUp(QMouseEvent* event)
{
    // The guide line goes before the base class finishes the drag, so it is already off during
    // whatever repainting that causes.
    if (guideLineOn_) {
        guideLineOn_ = false;
        cptArea_->Invalidate();
        cptArea_->update();
    }
    TKGeometry1DInputGraph::DrawingAreaMouseUp(event);
}

bool TKCPTGeometry1DInputGraph::eventFilter(QObject* watched, QEvent* event)
{
    return TKGeometry1DInputGraph::eventFilter(watched, event);
}
