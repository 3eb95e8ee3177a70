/*
 * Joins one profile and its CPT in the framework's graph editor and carries the edits back to the
 * project. Binding passes on the project's soils and the item; DataToForm then fills the page's
 * CPT list with a copy, closes gaps in its sampling and interprets it. From there FirstCPT() is
 * the page's copy and item_->CPT the stored one. InterpretCPT chooses its rule by the
 * StressDependent flag of CPTClassification(), so the flag has to be set before it runs.
 * lastEntry_ and defaultShown_ tie the choice list to what was really interpreted, and FormToData
 * brings the results to the item.
 */
#include "PLGeometry1DInputGraph.h"
#include "MKCommandTable.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "MKCPTClassification.h"
#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKCPTLayers.h"
#include "MKGeometry1DTableDlg.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKSoilList.h"
#include "MKWindowUtils.h"
#include "PLCPTData.h"
#include "PLCPTPagesStrings.h"
#include "PLCPTViewDlg.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGlobals.h"
#include "PLGraphSettings.h"
#include "PLInterpretationChoices.h"
#include "PLLayersPageRules.h"

TPLGeometry1DInputGraph::TPLGeometry1DInputGraph(QWidget* parent) : TKCPTGeometry1DInputGraph(parent)
{
    setObjectName("Geometry1DInputGraph");
    setWindowFlags(Qt::Widget);
    if (HasProductGraphSettings())
        Settings = &LayersGraphSettings();
    SetMaxLayerCount(kMaxCalculationLayers);
    LinkedView = true;
    // The casts give the differently typed members one pointer type, without which the braced list
    // has no common element type. A null member is skipped.
    for (QWidget* hidden : {static_cast<QWidget*>(UndoButton), static_cast<QWidget*>(RedoButton),
                            static_cast<QWidget*>(UndoAllButton), static_cast<QWidget*>(MeasurementEdit)})
        if (hidden)
            hidden->hide();
    HideToolButton(*this, DistanceRulerButton);
    HideToolButton(*this, SameScaleXYButton);
    InterpretButton->setToolTip("Transform the interpreted CPT into a profile");

    {
        // Clearing and refilling moves the current index; with its signals blocked the list does
        // not announce these moves as choices of the user.
        const QSignalBlocker block(InterpretationComboBox);
        InterpretationComboBox->clear();
        for (const char* text : kInterpretationChoiceTexts)
            InterpretationComboBox->addItem(text);
    }

    CoordinatesGroupBox = new QGroupBox("Coordinates", CPTGroup);
    CoordinatesGroupBox->setObjectName("CoordinatesGroupBox");
    auto* coordinates = new QFormLayout(CoordinatesGroupBox);
    // Builds one row of the form: the edit, its unit and a stretch that keeps both at the left.
    // The edit is a child of the group box, so Qt deletes it with the box and the returned pointer
    // owns nothing.
    const auto coordinate = [&](const char* Name, const char* Caption) {
        auto* edit = new TNumEdit(CoordinatesGroupBox);
        edit->setObjectName(Name);
        edit->SetRange(AsFixed, -1000000.0, 1000000.0, 12, 2);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setMaximumWidth(110);
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel("[m]", CoordinatesGroupBox));
        row->addStretch(1);
        coordinates->addRow(Caption, row);
        return edit;
    };
    XNumEdit = coordinate("XNumEdit", "X");
    YNumEdit = coordinate("YNumEdit", "Y");
    // Index 1 leaves the first item of the CPT group at index 0, where SetLanguageTexts looks for
    // the form with the rule and the thickness.
    if (auto* left = qobject_cast<QVBoxLayout*>(CPTGroup->layout()))
        left->insertWidget(1, CoordinatesGroupBox);

    // Qt does not support exceptions that travel through its signal handling, so an error of a
    // button's work ends here as a message.
    const auto guarded = [](auto f) {
        try {
            f();
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    };
    // After the framework's own handler of ">" (which interprets again for a new thickness).
    TKCommandTable& commands = TKCommandTable::Own(this);
    commands.Add(InterpretButton, "LayersCopyFromCPT", TKPageEffect::None,
                 [this, guarded] { guarded([this] { CopyFromCPTBoringSpeedButtonClick(); }); });
    // The graph's own zoom to the limits gives way to the page's.
    disconnect(ZoomLimitsButton, nullptr, this, nullptr);
    // Added after the disconnect, which drops every connection from this button to the page and
    // would take a handler of the page connected earlier with it.
    commands.Add(ZoomLimitsButton, "LayersZoomLimits", TKPageEffect::None,
                 [this, guarded] { guarded([this] { ZoomLimitsButtonClick(); }); });
}

TPLGeometry1DInputGraph::~TPLGeometry1DInputGraph() = default;

// A null Item, or one of another type, leaves the present item in place; a project without soils
// likewise leaves the soil list as it was. Values reach the controls only in DataToForm.
void TPLGeometry1DInputGraph::BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model)
{
    project_ = Project;
    model_ = Model;
    if (project_ && project_->SoilList)
        SetSoilList(project_->SoilList);
    if (auto* item = dynamic_cast<TPLGeometry1DWithCPT*>(Item))
        SetItem(item);
    if (Table())
        Table()->SetShowPorePressureTab(model_ == TPLModel::TensionPiles);
}

// Acts only when the reference reports its item as lost. The reset comes before the caption, so
// that the title is made without an item.
void TPLGeometry1DInputGraph::ItemsChanged()
{
    if (!item_.Lost())
        return;
    item_.Reset();
    SetProfile(nullptr);
    SetCaptionFromProfile();
}

// Binding the same item again returns early and does not set its profile a second time. A null
// Item is allowed and leaves the editor without a profile.
void TPLGeometry1DInputGraph::SetItem(TPLGeometry1DWithCPT* Item)
{
    if (Item == item_.Get())
        return;
    item_ = Item;
    SetProfile(item_ ? item_->Profile.get() : nullptr);
    SetCaptionFromProfile();
}

// Null without an item, and also for an item whose Profile is empty, so callers check the result.
TPLGeometry1D* TPLGeometry1DInputGraph::GetProfile() const
{
    return item_ ? item_->Profile.get() : nullptr;
}

// For an item named A both titles read "Profile: A". Without one the group shows plain "Profile",
// since the window title would end in a bare colon.
void TPLGeometry1DInputGraph::SetCaptionFromProfile()
{
    setWindowTitle(QString::fromStdString("Profile: " + (item_ ? item_->GetName() : std::string())));
    // The page sits in a tab, where its caption does not show: the profile's group names the
    // profile it edits.
    if (GeometryGroup)
        GeometryGroup->setTitle(item_ ? windowTitle() : QStringLiteral("Profile"));
}

// The framework's texts are set first because the ones below replace some of them. The caption
// comes last: the plain "Profile" given to the group here would otherwise hide the name of the
// profile.
void TPLGeometry1DInputGraph::SetLanguageTexts()
{
    TKCPTGeometry1DInputGraph::SetLanguageTexts();
    CPTGroup->setTitle("Selected CPT");
    GeometryGroup->setTitle("Profile");
    // The form is expected as the first item of the CPT group's layout. If that item is a widget
    // or another kind of layout, the cast gives null and the labels keep the framework's texts.
    if (auto* form = qobject_cast<QFormLayout*>(CPTGroup->layout()->itemAt(0)->layout())) {
        if (QLayoutItem* label = form->itemAt(0, QFormLayout::LabelRole); label && label->widget())
            label->widget()->hide();
        if (QLayoutItem* label = form->itemAt(1, QFormLayout::LabelRole); label && label->widget())
            static_cast<QLabel*>(label->widget())->setText("CPT rule");
        if (QLayoutItem* label = form->itemAt(2, QFormLayout::LabelRole); label && label->widget())
            static_cast<QLabel*>(label->widget())->setText("Min. layer thickness   [m]");
    }
    // The label names the unit: the editor's own unit label would say it twice.
    if (auto* unit = CPTGroup->findChild<QLabel*>("MinLayerThicknessUnitLabel"))
        unit->hide();
    {
        // Changing the texts in place keeps the current entry. The double bound covers a list that
        // is shorter or longer than the table of texts.
        const QSignalBlocker block(InterpretationComboBox);
        for (int i = 0; i < InterpretationComboBox->count() && i < kInterpretationChoiceCount; ++i)
            InterpretationComboBox->setItemText(i, kInterpretationChoiceTexts[static_cast<std::size_t>(i)]);
    }
    SetCaptionFromProfile();
}

void TPLGeometry1DInputGraph::FormShow()
{
    TKCPTGeometry1DInputGraph::FormShow();
    // The default model until a CPT's own model is loaded (a page loaded before it was shown
    // keeps the CPT's).
    if (HasCPTClassification() && !(item_ && item_->CPT))
        ShowInterpretationModel(CPTClassification().DefaultMethod);
    SetCaptionFromProfile();
    // If the table did not exist yet when BindToProject ran, its pore pressure tab was not set
    // there; it is set now.
    if (Table()) {
        Table()->SetShowPorePressureTab(model_ == TPLModel::TensionPiles);
        Table()->SetEditButtonsVisible(true);
        Table()->SetCopyButtonVisible(true);
    }
}

// Changes only what the list shows and interprets nothing, as the signals are blocked. A negative
// entry means that the list has no choice for the model: with a classification the default's entry
// is shown and defaultShown_ set, without one the list shows no entry. The flag is read from the
// classification, so DataToForm sets it before calling.
void TPLGeometry1DInputGraph::ShowInterpretationModel(int Model)
{
    const bool stress = HasCPTClassification() && CPTClassification().StressDependent;
    int entry = InterpretationChoiceOfModel(Model, stress);
    defaultShown_ = entry < 0 && HasCPTClassification();
    if (defaultShown_)
        entry = InterpretationChoiceOfModel(DefaultInterpretationModel(), stress);
    const QSignalBlocker block(InterpretationComboBox);
    InterpretationComboBox->setCurrentIndex(entry);
}

// Needs a classification, which the callers check first. Methods up to 4 pass unchanged; a
// DefaultMethod of 5 gives 0.
int TPLGeometry1DInputGraph::DefaultInterpretationModel()
{
    const int method = CPTClassification().DefaultMethod;
    return method <= 4 ? method : 0;
}

// The flag is cleared before the framework's handler runs, because Reinterpret reads it: still
// set, it would make a deliberate choice of the default entry count as no choice.
void TPLGeometry1DInputGraph::InterpretationComboChosen(int Index)
{
    defaultShown_ = false;
    TKCPTGeometry1DInputGraph::InterpretationComboChosen(Index);
}

void TPLGeometry1DInputGraph::Reinterpret()
{
    TKCPTData* copy = FirstCPT();
    if (!copy)
        return;
    // The thickness goes into the item's CPT at once as well, without waiting for FormToData.
    const double thickness = MinLayerThicknessEdit->Value();
    copy->DepthRange = thickness;
    if (item_ && item_->CPT)
        item_->CPT->DepthRange = thickness;
    const int entry = InterpretationComboBox->currentIndex();
    // Starting values for an entry that yields no model; 5 is the number of a CPT without one.
    int model = 5;
    bool stress = false;
    ModelOfInterpretationChoice(entry, model, stress);
    // The default counts as merely shown while the flag is set and the list still stands at the
    // default's entry; any other entry is taken as a choice.
    const bool defaultEntry = defaultShown_ && HasCPTClassification() &&
                              entry == InterpretationChoiceOfModel(DefaultInterpretationModel(),
                                                                   CPTClassification().StressDependent);
    if ((entry < 0 || defaultEntry) && HasCPTClassification()) {
        // No model chosen for this CPT: the layers shown are those of the default model, the list
        // names it, and the CPT keeps "no model" until the user picks one.
        const std::uint8_t kept = copy->InterpretationModel;
        const int fallback = DefaultInterpretationModel();
        SetInterpretationModel(fallback);
        // Puts the CPT's own number back into the copy, so that FormToData does not store the
        // default as if the user had picked it.
        copy->InterpretationModel = kept;
        const QSignalBlocker block(InterpretationComboBox);
        lastEntry_ = InterpretationChoiceOfModel(fallback, CPTClassification().StressDependent);
        InterpretationComboBox->setCurrentIndex(lastEntry_);
        // A kept 5 leaves the default marked as merely shown; a kept 2 is a model of its own and
        // clears the mark.
        defaultShown_ = kept > 4;
        return;
    }
    // Set before the model, as InterpretCPT decides by this flag which rule runs.
    if (HasCPTClassification())
        CPTClassification().StressDependent = stress;
    SetInterpretationModel(model);
    copy->IsInterpretationModelStressDependent = stress;
    // Reached only when no exception left SetInterpretationModel, so this entry is one that
    // InterpretCPT can go back to.
    lastEntry_ = entry;
}

// Method 0 with the stress-dependent flag is interpreted here; method 0 without it, and the other
// methods with or without it, go to the framework. Without a CPT the layers stay as they were
// passed in.
void TPLGeometry1DInputGraph::InterpretCPT(TKCPTLayers& Layers)
{
    TKCPTData* copy = FirstCPT();
    if (!copy)
        return;
    const bool stressNEN = HasCPTClassification() && CPTClassification().Method == 0 && CPTClassification().StressDependent;
    try {
        if (!stressNEN) {
            TKCPTGeometry1DInputGraph::InterpretCPT(Layers);
            return;
        }
        // Averaged layers are built only when the copy has none, with the thickness that
        // Reinterpret put into DepthRange.
        if (copy->LayerCount == 0)
            copy->BuildAveragedLayers(copy->DepthRange);
        Layers.SetColumnX(copy->LocalXCrossSection);
        Layers.ColumnWidth = copy->GraphWidth;
        Layers.CPT = copy;
        // The graph's own soil list goes before the project's. With neither, the column is placed
        // but gets no interpreted layers.
        const TKSoilList* soils = SoilList() ? SoilList() : (project_ ? project_->SoilList : nullptr);
        if (!soils)
            return;
        CPTClassification().InterpretCPT(*copy, Layers, *soils);
    } catch (const ECPTClassificationError&) {
        // The list goes back to the entry that last interpreted.
        const QSignalBlocker block(InterpretationComboBox);
        InterpretationComboBox->setCurrentIndex(lastEntry_);
        throw;
    }
}

// Order matters: the copy must be in the list before the framework loads, and the model and
// thickness must stand in their controls before Reinterpret reads them.
void TPLGeometry1DInputGraph::DataToForm()
{
    if (!item_ || !item_->Profile) {
        TKCPTGeometry1DInputGraph::DataToForm();
        return;
    }
    // 1. The page's copy of the item's CPT.
    CPTList().ClearAll();
    if (item_->CPT) {
        CPTList().AddNew(-1);
        TKCPTData* copy = CPTList().GetCPT(0);
        // A copy, because filling the sampling gaps adds to the data, and the project's CPT must
        // keep its measurements as they are.
        copy->Assign(*item_->CPT);
        // 2. The model and its stress-dependent flag.
        if (HasCPTClassification())
            CPTClassification().StressDependent = item_->CPT->IsInterpretationModelStressDependent;
        ShowInterpretationModel(item_->CPT->InterpretationModel);
        // 3. Dense sampling for the interpretation.
        if (!TPLCPTData::HasDenseSampling(*copy))
            TPLCPTData::FillSamplingGaps(*copy);
    }
    // 4. The framework's loading.
    TKCPTGeometry1DInputGraph::DataToForm();
    // Shown again so that the list names the item's model, whatever entry the framework's loading
    // left in it.
    if (item_->CPT)
        ShowInterpretationModel(item_->CPT->InterpretationModel);
    // 5. Coordinates and thickness.
    XNumEdit->SetValue(item_->Profile->X);
    YNumEdit->SetValue(item_->Profile->Y);
    // Reinterpret writes this edit's value into the item, so a thickness left from another profile
    // would overwrite the item's own.
    if (item_->CPT)
        MinLayerThicknessEdit->SetValue(item_->CPT->DepthRange);
    // 6. The interpretation again, for the display. A rule set that cannot be used (no user
    // rules) leaves the column without layers; choosing it in the list tells the user why.
    if (FirstCPT()) {
        try {
            Reinterpret();
        } catch (const ECPTClassificationError&) {
        }
    }
    // 7. The profile's bottom at the CPT's.
    if (item_->CPT)
        FitProfileBottomToCPT(*item_->Profile, *item_->CPT);
    // 9. The table again.
    RefreshTable();
    RefreshLimits();
}

void TPLGeometry1DInputGraph::FormToData()
{
    TKCPTGeometry1DInputGraph::FormToData();
    if (!item_ || !item_->Profile)
        return;
    // Taken from the page's copy and not from the list: while the default is merely shown, the
    // copy still says "no model", and that is what the item gets.
    if (item_->CPT && FirstCPT()) {
        item_->CPT->InterpretationModel = FirstCPT()->InterpretationModel;
        item_->CPT->IsInterpretationModelStressDependent = FirstCPT()->IsInterpretationModelStressDependent;
    }
    item_->Profile->SetX(XNumEdit->Value());
    item_->Profile->SetY(YNumEdit->Value());
    if (item_->CPT)
        item_->CPT->DepthRange = MinLayerThicknessEdit->Value();
}

// With columns from 10 to 20 (w = 10) the limits are 8 and 42.5. With columns from -20 to -10 the
// first term gives -17.5, left of the columns' own edge, and the second term makes it 2.5.
void TPLGeometry1DInputGraph::CPTAreaHorizontalLimits(double& Left, double& Right) const
{
    double l = 0, r = 0;
    bool any = false;
    for (int i = 0; i < CPTList().Count(); ++i) {
        const TKCPTData* c = CPTList().GetCPT(i);
        if (!c) continue;
        const double a = c->LocalXCrossSection - c->GraphLeftWidth, b = c->LocalXCrossSection + c->GraphWidth;
        l = any ? std::min(l, a) : a;
        r = any ? std::max(r, b) : b;
        any = true;
    }
    // Without a CPT, or with columns of no width, the framework's limits apply. Written as a
    // negated comparison, the test also catches limits that are not numbers.
    if (!any || !(r > l)) {
        TKCPTGeometry1DInputGraph::CPTAreaHorizontalLimits(Left, Right);
        return;
    }
    const double w = r - l;
    Left = l - w / 5;
    // Twice the right edge: the layers interpreted from the CPT stand beside its column. For a
    // column left of the origin that would cut them off, so never less than their right edge.
    Right = std::max(2 * r + w / 4, r + 5 * w / 4);
}

// Interprets afresh into local layers instead of taking those drawn. When they are too many, the
// user gets the message and neither table nor OnChanged follows.
void TPLGeometry1DInputGraph::CopyFromCPTBoringSpeedButtonClick()
{
    TPLGeometry1D* profile = GetProfile();
    if (!profile || !FirstCPT() || FirstCPT()->GetRowCount() == 0)
        return;
    // The profile is saved for undo before the layers are taken over, as afterwards its former
    // state would be gone.
    PushUndo(*profile);
    TKCPTLayers layers;
    InterpretCPT(layers);
    if (!TakeOverInterpretedLayers(*profile, layers)) {
        ShowMessageDialog(UIText(SPLLayersPageTooManyLayers), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    RefreshLimits();
    RefreshTable();
    if (OnChanged)
        OnChanged();
}

// The bottom is fitted before the zoom, so that the limits are taken with the fitted profile. The
// table is filled again only when the fit returns true; without a CPT the page just zooms.
void TPLGeometry1DInputGraph::ZoomLimitsButtonClick()
{
    if (item_ && item_->Profile && item_->CPT && FitProfileBottomToCPT(*item_->Profile, *item_->CPT))
        RefreshTable();
    ResetZoom();
    ZoomLimits();
}
