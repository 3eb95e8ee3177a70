/*
 * Edits the excavation data and keeps three things in step: the controls, the profiles of the
 * project and the embedded CPT view. Showing the page runs LoadPage, which fills the list, creates
 * the table and the view once there is a profile, and copies the stored values into the controls.
 * User edits come in through Guarded handlers, which store into the profiles and then redraw the
 * view from them. The members shownIndex_ and lastType_ remember the profile and the method last
 * handled, so that a real change can be told from a reload. The flag busy_ holds back the handlers
 * while another one runs or the list is being filled.
 */
#include "PLExcavationForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumEditSetup.h"
#include "MKNumbers.h"
#include "MKWindowUtils.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationPageRules.h"
#include "PLCPTPagesStrings.h"
#include "PLCPTViewDlg.h"
#include "PLCPTViewRules.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLParameters.h"
#include "PLQcReductionTableDlg.h"

// Builds the fixed controls only. The reduction table and the CPT view need a profile, so
// EnsureTableAndView adds them later to the empty layouts of the two splitter panels.
TPLExcavationForm::TPLExcavationForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("ExcavationForm");
    setWindowTitle(QString::fromStdString(UIText(SPLExcavationCaption)));
    // Makes the form a plain child widget, so that a host can dock it into its own layout.
    setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    ParametersGroupBox = new QGroupBox("Parameters", this);
    ParametersGroupBox->setObjectName("ParametersGroupBox");
    auto* grid = new QGridLayout(ParametersGroupBox);
    auto* levelLabel = new QLabel("E&xcavation level", ParametersGroupBox);
    ExcavationDepthNumEdit = new TNumEdit(ParametersGroupBox);
    ExcavationDepthNumEdit->setObjectName("ExcavationDepthNumEdit");
    ExcavationDepthNumEdit->setMaximumWidth(110);
    levelLabel->setBuddy(ExcavationDepthNumEdit);
    const auto editWithUnit = [&](QWidget* Edit, QLabel* Unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(Edit);
        row->addWidget(Unit);
        row->addStretch(1);
        return row;
    };
    grid->addWidget(levelLabel, 0, 0);
    grid->addLayout(editWithUnit(ExcavationDepthNumEdit, new QLabel("[m]", ParametersGroupBox)), 0, 1);
    ReductionLabel = new QLabel("Reduction of cone resistance", ParametersGroupBox);
    grid->addWidget(ReductionLabel, 1, 0);
    auto* radios = new QHBoxLayout;
    QcReductionManualRadioButton = new QRadioButton("&Manual", ParametersGroupBox);
    QcReductionManualRadioButton->setObjectName("QcReductionManualRadioButton");
    QcReductionSafeRadioButton = new QRadioButton("&Safe (NEN)", ParametersGroupBox);
    QcReductionSafeRadioButton->setObjectName("QcReductionSafeRadioButton");
    QcReductionBegemannRadioButton = new QRadioButton("&Begemann", ParametersGroupBox);
    QcReductionBegemannRadioButton->setObjectName("QcReductionBegemannRadioButton");
    for (QRadioButton* b : {QcReductionManualRadioButton, QcReductionSafeRadioButton, QcReductionBegemannRadioButton}) {
        radios->addWidget(b);
        // The clicked signal comes only from the user, not from setChecked, so SetReductionType
        // can load a method without running this handler.
        connect(b, &QRadioButton::clicked, this, [this] { Guarded([this] { QcReductionRadioButtonClick(); }); });
    }
    radios->addStretch(1);
    grid->addLayout(radios, 1, 1);
    DistanceEdgePileLabel = new QLabel("&Distance edge pile to excavation boundary", ParametersGroupBox);
    DistanceEdgePileNumEdit = new TNumEdit(ParametersGroupBox);
    DistanceEdgePileNumEdit->setObjectName("DistanceEdgePileNumEdit");
    DistanceEdgePileNumEdit->setMaximumWidth(110);
    DistanceEdgePileNumEdit->setToolTip("The excavation boundaries are to the left and right of the pileplan");
    DistanceEdgePileLabel->setBuddy(DistanceEdgePileNumEdit);
    DistanceEdgePileUnitLabel = new QLabel("[m]", ParametersGroupBox);
    grid->addWidget(DistanceEdgePileLabel, 2, 0);
    grid->addLayout(editWithUnit(DistanceEdgePileNumEdit, DistanceEdgePileUnitLabel), 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(ParametersGroupBox);

    auto* lower = new QHBoxLayout;
    ProfilesListBox = new QListWidget(this);
    ProfilesListBox->setObjectName("ProfilesListBox");
    ProfilesListBox->setMaximumWidth(160);
    lower->addWidget(ProfilesListBox);
    QcReductionSplitter = new QSplitter(Qt::Horizontal, this);
    QcReductionSplitter->setObjectName("QcReductionSplitter");
    QcReductionPanel = new QWidget(QcReductionSplitter);
    QcReductionPanel->setObjectName("QcReductionPanel");
    auto* qcLayout = new QVBoxLayout(QcReductionPanel);
    qcLayout->setContentsMargins(0, 0, 0, 0);
    SoilProfilePanel = new QWidget(QcReductionSplitter);
    SoilProfilePanel->setObjectName("SoilProfilePanel");
    auto* viewLayout = new QVBoxLayout(SoilProfilePanel);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    QcReductionSplitter->addWidget(QcReductionPanel);
    QcReductionSplitter->addWidget(SoilProfilePanel);
    // The view's panel takes the extra width when the splitter grows.
    QcReductionSplitter->setStretchFactor(1, 1);
    lower->addWidget(QcReductionSplitter, 1);
    layout->addLayout(lower, 1);

    // This signal also comes when code clears the list or sets its row, which is why LoadPage and
    // ProfilesListBoxClick rely on busy_ to suppress it.
    connect(ProfilesListBox, &QListWidget::currentRowChanged, this,
            [this](int) { Guarded([this] { ProfilesListBoxClick(); }); });
    connect(ExcavationDepthNumEdit, &QLineEdit::editingFinished, this,
            [this] { Guarded([this] { ExcavationDepthNumEditExit(); }); });
    connect(DistanceEdgePileNumEdit, &QLineEdit::editingFinished, this,
            [this] { Guarded([this] { DistanceEdgePileNumEditExit(); }); });
    setTabOrder(ExcavationDepthNumEdit, QcReductionManualRadioButton);
    setTabOrder(QcReductionManualRadioButton, QcReductionSafeRadioButton);
    setTabOrder(QcReductionSafeRadioButton, QcReductionBegemannRadioButton);
    setTabOrder(QcReductionBegemannRadioButton, DistanceEdgePileNumEdit);
    setTabOrder(DistanceEdgePileNumEdit, ProfilesListBox);
    // The list is still empty here, so the parameter controls start disabled.
    UpdateEnabling();
}

TPLExcavationForm::~TPLExcavationForm() = default;

// A handler that starts while another runs is dropped, not queued. This matters when a handler
// opens a message: the edit loses the focus, sends editingFinished again, and would otherwise
// validate a second time.
template <class F> void TPLExcavationForm::Guarded(F&& Action)
{
    if (busy_)
        return;
    busy_ = true;
    try {
        Action();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
    busy_ = false;
}

void TPLExcavationForm::BindToProject(TPLGlobals* Project, TKObject*, TPLModel Model)
{
    // Compared before the members are overwritten, so that binding the same project and model
    // again does not reload a visible page.
    const bool changed = Project != project_ || Model != model_;
    project_ = Project;
    model_ = Model;
    // An existing view is pointed at the new project at once, even when the page is hidden and
    // LoadPage waits for the next showing.
    if (view_) {
        view_->SetProject(project_);
        view_->SetProfiles(project_ ? project_->Profiles.get() : nullptr);
    }
    // A page shown before it was bound (the host made it visible on adding it) loads now.
    if (changed && isVisible())
        LoadPage();
}

// Also 0 when no project or no list of pile types is there. The result goes into both the lower
// limit of the level and the trajectory check.
double TPLExcavationForm::MaxDiameter() const
{
    return model_ == TPLModel::BearingPiles && project_ && project_->BearingPileTypes ? project_->BearingPileTypes->GetMaxEquivalentDiameter()
                                                                 : 0.0;
}

TKGraphForm* TPLExcavationForm::GetPrintableGraph()
{
    return view_;
}

// The order of the tests settles the result: Begemann first, then Manual, and Safe for everything
// else, including the state before any button has been checked.
int TPLExcavationForm::ReductionType() const
{
    if (QcReductionBegemannRadioButton->isChecked())
        return 1;
    if (QcReductionManualRadioButton->isChecked() && !QcReductionSafeRadioButton->isChecked())
        return 2;
    return 0;
}

// Any value other than 1 or 2 selects Safe. The buttons exclude each other, and Qt ignores
// unchecking the one that is checked; going from 1 to 2, the first call has no effect and checking
// Manual is what clears Begemann.
void TPLExcavationForm::SetReductionType(int Type)
{
    QcReductionBegemannRadioButton->setChecked(Type == 1);
    QcReductionManualRadioButton->setChecked(Type == 2);
    QcReductionSafeRadioButton->setChecked(Type != 1 && Type != 2);
}

// Can be called on every load: it creates what does not exist yet and keeps the rest. Without
// profiles it creates nothing, so the other methods test table_ and view_ before using them.
void TPLExcavationForm::EnsureTableAndView()
{
    TPLGeometry1DWithCPTList* profiles = project_ ? project_->Profiles.get() : nullptr;
    if (!profiles || profiles->Count() == 0)
        return;
    if (!table_) {
        table_ = new TPLQcReductionTableDlg(QcReductionPanel);
        table_->setWindowFlags(Qt::Widget);
        // Each change reported by the table redraws the view. The table is made before the view,
        // and RefreshView simply returns while there is no view yet.
        table_->OnChange = [this](TKTableDlg&) { RefreshView(); };
        QcReductionPanel->layout()->addWidget(table_);
        table_->SetProfile(profiles->GetProfile(0));
        table_->show();
        QcReductionSplitter->setSizes({table_->GetTableWidth(), std::max(1, width() - table_->GetTableWidth())});
    }
    if (!view_) {
        view_ = new TPLCPTViewDlg(SoilProfilePanel, profiles);
        view_->SetProject(project_);
        view_->SetViewKind(2);
        SoilProfilePanel->layout()->addWidget(view_);
        view_->show();
        // No chosen row gives -1, which is raised to 0, the first profile.
        view_->SetProfileItem(profiles->GetItem(std::max(0, ProfilesListBox->currentRow())));
    }
    RefreshView();
}

// Every showing reloads the page, so changes made to the profiles elsewhere appear here.
void TPLExcavationForm::FormShow()
{
    TKForm::FormShow();
    LoadPage();
}

// The order matters: the list is filled before the table and the view are created, because the
// view takes its profile from the current row, and DataToForm then fills all of them.
void TPLExcavationForm::LoadPage()
{
    if (HasProductParameters()) {
        SetupNumEditFromParameter(ProductParameters(), *ExcavationDepthNumEdit, "ExcavationDepth");
        SetupNumEditFromParameter(ProductParameters(), *DistanceEdgePileNumEdit, "DistanceEdgePile");
    }
    // Clearing the list and choosing a row both signal a row change. With busy_ set,
    // ProfilesListBoxClick does not run and cannot store the controls, not yet loaded, into the
    // profiles.
    busy_ = true;
    ProfilesListBox->clear();
    TPLGeometry1DWithCPTList* profiles = project_ ? project_->Profiles.get() : nullptr;
    if (profiles) {
        for (int i = 0; i < profiles->Count(); ++i)
            ProfilesListBox->addItem(QString::fromStdString(profiles->GetItem(i)->GetName()));
        if (profiles->Count() > 0)
            ProfilesListBox->setCurrentRow(0);
    }
    busy_ = false;
    EnsureTableAndView();
    DataToForm();
    UpdateEnabling();
    // The remembered row and method are set to what is now shown, so the next call of
    // UpdateQcPanel sees no change and stores nothing.
    shownIndex_ = ProfilesListBox->currentRow();
    lastType_ = ReductionType();
    UpdateQcPanel();
    // This value lies below any real level, so without profiles the test against lowest_ in
    // ValidateInput never refuses a level.
    lowest_ = -1.7e308;
    if (project_ && project_->Profiles)
        lowest_ = ExcavationLowerLimit(model_, *project_->Profiles, MaxDiameter());
    // From now on a resize and a change of row are handled; before this the controls do not yet
    // show the project's values.
    shownOnce_ = true;
}

// The splitter sizes are set in pixels, so they are worked out again for the new width.
// UpdateQcPanel also resets the zoom of the view, so a resize does too.
void TPLExcavationForm::resizeEvent(QResizeEvent* event)
{
    TKForm::resizeEvent(event);
    if (shownOnce_)
        UpdateQcPanel();
}

// The project-wide values come from the first profile, while the table and the view follow the
// chosen row, or the first profile when no row is chosen.
void TPLExcavationForm::DataToForm()
{
    TKForm::DataToForm();
    TPLGeometry1DWithCPTList* profiles = project_ ? project_->Profiles.get() : nullptr;
    if (!profiles || profiles->Count() == 0)
        return;
    const TPLGeometry1D& first = *profiles->GetProfile(0);
    DistanceEdgePileNumEdit->SetValue(first.DistanceEdgePileToExcavation);
    ExcavationDepthNumEdit->SetValue(first.ExcavationLevel);
    SetReductionType(first.QcReductionType);
    // Loading is no change of the method: nothing is stored for it.
    lastType_ = ReductionType();
    const int row = ProfilesListBox->currentRow() >= 0 ? ProfilesListBox->currentRow() : 0;
    if (view_) {
        view_->SetProfiles(profiles);
        view_->SetProfileItem(profiles->GetItem(row));
    }
    if (table_) {
        table_->SetProfile(profiles->GetProfile(row));
        table_->Reload();
    }
    UpdateEnabling();
    UpdateQcPanel();
}

// Writes the level, the distance and the method into every profile, whichever row is chosen, but
// the table only into the profile it currently holds. A caller that switches profiles must
// therefore call this before giving the table another one.
void TPLExcavationForm::FormToData()
{
    TKForm::FormToData();
    TPLGeometry1DWithCPTList* profiles = project_ ? project_->Profiles.get() : nullptr;
    if (!profiles)
        return;
    const int type = ReductionType();
    for (int i = 0; i < profiles->Count(); ++i) {
        TPLGeometry1D& p = *profiles->GetProfile(i);
        p.SetDistanceEdgePileToExcavation(DistanceEdgePileNumEdit->Value());
        p.SetExcavationLevel(ExcavationDepthNumEdit->Value());
        p.SetQcReductionType(static_cast<std::uint8_t>(type));
    }
    if (table_ && table_->Profile()) {
        try {
            table_->CheckTable();
        } catch (const EKTableError&) {
            // An empty cell is refused by the page's check; the other rows are stored.
        }
    }
}

// Checks in a fixed order and stops at the first failure: lower limit, trajectory, upper limit,
// distance, the base class, the manual table. It may replace the level in the edit, but it stores
// nothing in the profiles.
bool TPLExcavationForm::ValidateInput()
{
    // The page's own messages come before the edits' range checks, which would only clamp.
    if (!project_ || !project_->Profiles || project_->Profiles->Count() == 0)
        return TKForm::ValidateInput();
    const double v = ExcavationDepthNumEdit->Value();
    // The level is checked against the trajectory it leaves, and so is the level proposed.
    const TPLExcavationTrajectory trajectory = ExcavationTrajectory(*project_, v, MaxDiameter());
    if (v < lowest_) {
        const double proposed = CorrectedExcavationLevel(lowest_);
        const TPLExcavationTrajectory left = ExcavationTrajectory(*project_, proposed, MaxDiameter());
        // A level that leaves no trajectory is never proposed (below a level that leaves one,
        // so does every lower one).
        ExcavationDepthNumEdit->SetValue(left.Leaves ? proposed : left.LowestLevel);
        ShowMessageDialog(left.Leaves ? ExcavationLevelTooLowMessage(lowest_)
                                      : ExcavationLeavesNoTrajectoryMessage(v, trajectory),
                          TMsgDlgType::mtError, mbOK);
        return false;
    }
    // Reached only by a level at or above lowest_, which may still leave no trajectory.
    if (!trajectory.Leaves) {
        ExcavationDepthNumEdit->SetValue(trajectory.LowestLevel);
        ShowMessageDialog(ExcavationLeavesNoTrajectoryMessage(v, trajectory), TMsgDlgType::mtError, mbOK);
        return false;
    }
    // Unlike the two checks above, this one leaves the entered level in the edit.
    if (v > ExcavationDepthNumEdit->MaxValue()) {
        ShowMessageDialog(FormatPoint(UIText(SPLExcavationTooHigh), {ExcavationDepthNumEdit->MaxValue()}),
                          TMsgDlgType::mtError, mbOK);
        return false;
    }
    const int type = ReductionType();
    // The distance is checked for Begemann only, the one method for which its edit is enabled.
    // Values equal to the minimum or the maximum pass.
    if (type == 1) {
        const double d = DistanceEdgePileNumEdit->Value();
        if (d < DistanceEdgePileNumEdit->MinValue()) {
            ShowMessageDialog(FormatPoint(UIText(SPLDistanceTooSmall), {DistanceEdgePileNumEdit->MinValue()}),
                              TMsgDlgType::mtError, mbOK);
            return false;
        }
        if (d > DistanceEdgePileNumEdit->MaxValue()) {
            ShowMessageDialog(FormatPoint(UIText(SPLDistanceTooLarge), {DistanceEdgePileNumEdit->MaxValue()}),
                              TMsgDlgType::mtError, mbOK);
            return false;
        }
    }
    if (!TKForm::ValidateInput())
        return false;
    // The percentages count only for the manual method, so an incomplete table does not block the
    // other two.
    if (type == 2 && table_)
        return table_->ValidateInput();
    return true;
}

// Without a chosen profile everything is disabled; the distance controls need the Begemann method
// as well. It reads the radio buttons, so it has to run after they change.
void TPLExcavationForm::UpdateEnabling()
{
    const bool selected = ProfilesListBox->currentRow() >= 0 && ProfilesListBox->count() > 0;
    ExcavationDepthNumEdit->setEnabled(selected);
    ReductionLabel->setEnabled(selected);
    QcReductionManualRadioButton->setEnabled(selected);
    QcReductionSafeRadioButton->setEnabled(selected);
    QcReductionBegemannRadioButton->setEnabled(selected);
    const bool distance = selected && QcReductionBegemannRadioButton->isChecked();
    DistanceEdgePileNumEdit->setEnabled(distance);
    DistanceEdgePileLabel->setEnabled(distance);
    DistanceEdgePileUnitLabel->setEnabled(distance);
}

// Shows the table for the manual method only, and stores the method when it differs from the last
// one handled.
void TPLExcavationForm::UpdateQcPanel()
{
    const int type = ReductionType();
    if (type == 2 && table_) {
        QcReductionPanel->show();
        // The table's view and the margins of the dialog around it.
        const int w = table_->GetTableWidth() + 30;
        QcReductionPanel->setMinimumWidth(w);
        // With a splitter 800 wide and a table of 250, the table's panel gets 280 and the view
        // 520. In a splitter narrower than the panel, the view still gets 1 instead of a negative
        // size.
        QcReductionSplitter->setSizes({w, std::max(1, QcReductionSplitter->width() - w)});
    } else {
        QcReductionPanel->hide();
        QcReductionPanel->setMinimumWidth(0);
    }
    // A lastType_ of -1 means that nothing has been loaded yet, so nothing is stored. Going from 0
    // to 2 writes 2 into every profile first, and the view is then redrawn from the stored data.
    if (type != lastType_ && lastType_ >= 0) {
        FormToData();
        RefreshView();
    }
    lastType_ = type;
    if (view_)
        view_->ResetZoom();
}

// The view draws from the profiles and not from the controls, so edits must be stored before this
// call. RefreshExcavationView rebuilds the data without repainting, hence the separate
// RefreshDrawing after it.
void TPLExcavationForm::RefreshView()
{
    if (!view_ || !project_)
        return;
    view_->SetProfiles(project_->Profiles.get());
    view_->RefreshExcavationView();
    view_->RefreshDrawing();
}

void TPLExcavationForm::ProfilesListBoxClick()
{
    // Until the first load is finished there is no shown profile whose input could be stored.
    if (!shownOnce_ || !project_ || !project_->Profiles)
        return;
    const int row = ProfilesListBox->currentRow();
    if (row < 0)
        return;
    if (row != shownIndex_) {
        // The manual table of the profile shown is left only when it passes its checks: it says
        // why, and the list stays on that profile.
        if (ReductionType() == 2 && table_ && table_->Profile() && !table_->ValidateInput()) {
            // Setting the row back signals another row change, which Guarded drops because this
            // handler is still running. Row and shownIndex_ then agree again.
            if (shownIndex_ >= 0)
                ProfilesListBox->setCurrentRow(shownIndex_);
            table_->TableTopGrid()->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The table still holds the profile being left, so its percentages go there. After
        // SetProfile below they would be stored in the new one.
        FormToData();
    }
    TPLGeometry1DWithCPTList& profiles = *project_->Profiles;
    const std::string name = ProfilesListBox->item(row)->text().toStdString();
    if (TPLGeometry1DWithCPT* item = profiles.FindProfileItem(name)) {
        if (table_) {
            table_->SetProfile(item->Profile.get());
            table_->Reload();
        }
    }
    if (view_)
        view_->SetProfileItem(profiles.GetItem(row));
    // Set last, since up to here shownIndex_ names the profile being left, which the refusal above
    // needs.
    shownIndex_ = row;
    UpdateEnabling();
}

// Clicking the button that is already checked stores nothing, as the method equals lastType_, but
// it still lays out the panel again and resets the zoom.
void TPLExcavationForm::QcReductionRadioButtonClick()
{
    UpdateEnabling();
    UpdateQcPanel();
}

// The whole page is validated, so an invalid distance or manual table also keeps the level from
// being stored. On success only the level is written, into every profile.
void TPLExcavationForm::ExcavationDepthNumEditExit()
{
    if (!ValidateInput())
        return;
    if (project_ && project_->Profiles)
        for (int i = 0; i < project_->Profiles->Count(); ++i)
            project_->Profiles->GetProfile(i)->SetExcavationLevel(ExcavationDepthNumEdit->Value());
    RefreshView();
}

// Stores through FormToData, so the level, the method and the table go along with the distance,
// and then redraws from the stored values.
void TPLExcavationForm::DistanceEdgePileNumEditExit()
{
    FormToData();
    RefreshView();
}
