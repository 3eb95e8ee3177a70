/*
 * Builds the calculation page and moves its values between the controls and the open project.
 * FormShow fills empty selections and the lists, and DataToForm then loads the stored values into
 * state_ and the edits. State_ holds the main and sub type; UpdateControls derives from it what is
 * visible and enabled. Edits, list moves and the pile type choice are stored as they happen, while
 * FormToData stores the calculation type and everything else again before a start. Start
 * validates, stores, checks and only then calls OnStartCalculation.
 */
#include "PLCalcControlBPandTPDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKCommandTable.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLRadioGroup.h"
#include "PLTypeTPList.h"

namespace {

QPushButton* SmallButton(const char* Name, const char* Text, const char* Hint, QWidget* Parent)
{
    auto* b = new QPushButton(Text, Parent);
    b->setObjectName(Name);
    b->setToolTip(Hint);
    b->setFixedWidth(34);
    // Qt makes push buttons in a dialog auto-default, so a focused one would take the Enter key
    // from Start, the page's default button.
    b->setAutoDefault(false);
    return b;
}

QListWidget* ListBox(const char* Name, QWidget* Parent)
{
    auto* l = new QListWidget(Parent);
    l->setObjectName(Name);
    // Extended selection lets several rows be highlighted, and one press of a move button takes
    // them all.
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setMinimumWidth(130);
    return l;
}

TNumEdit* NumEdit(const char* Name, QWidget* Parent)
{
    auto* e = new TNumEdit(Parent);
    e->setObjectName(Name);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    return e;
}

// Selected list | buttons | available list, with their captions above.
QGridLayout* SelectionLists(QWidget* Parent, const char* SelectedCaption, QListWidget* Selected,
                            const char* AvailableCaption, QListWidget* Available,
                            std::initializer_list<QPushButton*> Buttons)
{
    auto* g = new QGridLayout;
    auto* sl = new QLabel(SelectedCaption, Parent);
    // The buddy gives a caption's mnemonic a target: the & in "Selected pile t&ypes" moves the
    // focus to that list.
    sl->setBuddy(Selected);
    auto* al = new QLabel(AvailableCaption, Parent);
    al->setBuddy(Available);
    g->addWidget(sl, 0, 0);
    g->addWidget(al, 0, 2);
    g->addWidget(Selected, 1, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : Buttons)
        buttons->addWidget(b);
    buttons->addStretch(1);
    g->addLayout(buttons, 1, 1);
    g->addWidget(Available, 1, 2);
    // The two lists share the extra width equally, while the button column between them keeps its
    // own.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    return g;
}

std::vector<int> HighlightedRows(const QListWidget* Box)
{
    // The rows come in ascending order and match positions in the project's list, because FillList
    // adds one row per item in list order. The result is empty when nothing is highlighted.
    std::vector<int> rows;
    for (int i = 0; i < Box->count(); ++i)
        if (Box->item(i)->isSelected()) rows.push_back(i);
    return rows;
}

} // namespace

// Creates all controls once and wires them up, without reading a project. Until state_ exists
// MainType() gives 0 and SubType() gives 2, so the controls can be used before the first
// DataToForm.
TPLCalcControlBPandTPDlg::TPLCalcControlBPandTPDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("CalcControlBPandTPDlg");
    setWindowTitle("Preliminary Design");
    auto* outer = new QVBoxLayout(ClientPanel());
    outer->setContentsMargins(4, 4, 4, 4);
    PreliminaryDesignGroupBox = new QGroupBox("Bearing Piles (EC7-NL)", ClientPanel());
    PreliminaryDesignGroupBox->setObjectName("PreliminaryDesignGroupBox");
    outer->addWidget(PreliminaryDesignGroupBox);
    QWidget* box = PreliminaryDesignGroupBox;
    auto* rows = new QVBoxLayout(box);
    auto* row1 = new QHBoxLayout;
    auto* row = new QHBoxLayout;
    rows->addLayout(row1);
    rows->addLayout(row, 1);

    // First row: the calculation type, its sub type, the trajectory and Start.
    CalculationMainTypeRadioGroup = new TPLRadioGroup("Calculation type", box);
    CalculationMainTypeRadioGroup->setObjectName("CalculationMainTypeRadioGroup");
    CalculationMainTypeRadioGroup->SetItems({"Preliminary design", "Verification"});
    CalculationMainTypeRadioGroup->ExtraLayout()->addStretch(1);
    row1->addWidget(CalculationMainTypeRadioGroup);
    CalcTypeRadioGroup = new TPLRadioGroup("Calculation", box);
    CalcTypeRadioGroup->setObjectName("CalcTypeRadioGroup");
    CalcTypeRadioGroup->SetItems(
        {"Indication bearing capacity", "Bearing capacity at fixed pile tip levels", "Pile tip levels and net bearing capacity"});
    CalcTypeRadioGroup->ExtraLayout()->addStretch(1);
    row1->addWidget(CalcTypeRadioGroup);
    CalcTypeVerificRadioGroup = new TPLRadioGroup("Calculation", box);
    CalcTypeVerificRadioGroup->setObjectName("CalcTypeVerificRadioGroup");
    CalcTypeVerificRadioGroup->SetItems({"Design calculation", "Complete calculation"});
    auto* testRow = new QHBoxLayout;
    testLevelLabel_ = new QLabel("CPT test level", CalcTypeVerificRadioGroup);
    CPTTestLevelNumEdit = NumEdit("CPTTestLevelNumEdit", CalcTypeVerificRadioGroup);
    testLevelLabel_->setBuddy(CPTTestLevelNumEdit);
    testLevelUnit_ = new QLabel("[m]", CalcTypeVerificRadioGroup);
    testRow->addWidget(testLevelLabel_);
    testRow->addStretch(1);
    testRow->addWidget(CPTTestLevelNumEdit);
    testRow->addWidget(testLevelUnit_);
    CalcTypeVerificRadioGroup->ExtraLayout()->addLayout(testRow);
    CalcTypeVerificRadioGroup->ExtraLayout()->addStretch(1);
    row1->addWidget(CalcTypeVerificRadioGroup);

    TrajectoryGroupBox = new QGroupBox("Trajectory", box);
    TrajectoryGroupBox->setObjectName("TrajectoryGroupBox");
    auto* t = new QGridLayout(TrajectoryGroupBox);
    const char* captions[] = {"Begin", "End", "Interval"};
    // Pointers to the members themselves, so that the loop can create each edit and store it in
    // its field. The three arrays must keep the same order: position 1 is "End", TrajectEndNumEdit
    // and its object name.
    TNumEdit** edits[] = {&TrajectBeginNumEdit, &TrajectEndNumEdit, &TrajectIntervalNumEdit};
    const char* names[] = {"TrajectBeginNumEdit", "TrajectEndNumEdit", "TrajectIntervalNumEdit"};
    for (int i = 0; i < 3; ++i) {
        *edits[i] = NumEdit(names[i], TrajectoryGroupBox);
        auto* l = new QLabel(captions[i], TrajectoryGroupBox);
        l->setBuddy(*edits[i]);
        auto* u = new QLabel("[m]", TrajectoryGroupBox);
        t->addWidget(l, i, 0);
        t->addWidget(*edits[i], i, 1);
        t->addWidget(u, i, 2);
        // Kept so that UpdateControls can grey the captions and units together with their edits.
        trajectoryLabels_ << l << u;
    }
    netLabel_ = new QLabel("Net bearing capacity", TrajectoryGroupBox);
    NetBearCapBeginNumEdit = NumEdit("NetBearCapBeginNumEdit", TrajectoryGroupBox);
    netLabel_->setBuddy(NetBearCapBeginNumEdit);
    netUnit_ = new QLabel("[kN]", TrajectoryGroupBox);
    t->addWidget(netLabel_, 3, 0);
    t->addWidget(NetBearCapBeginNumEdit, 3, 1);
    t->addWidget(netUnit_, 3, 2);
    t->setColumnStretch(0, 1);
    // Start below the trajectory, at the right; the note on the trajectory under it. Start stays
    // where it is under the mouse while the note and Fit come and go: Fit keeps its room when
    // hidden, and the note takes the column's width and the room below Start only.
    auto* trajectoryColumn = new QVBoxLayout;
    trajectoryColumn->addWidget(TrajectoryGroupBox);
    TrajectoryFitLabel = new QLabel(box);
    TrajectoryFitLabel->setObjectName("TrajectoryFitLabel");
    TrajectoryFitLabel->setWordWrap(true);
    TrajectoryFitLabel->setMaximumWidth(320);
    TrajectoryFitLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    TrajectoryFitLabel->hide();
    FitTrajectoryButton = new QPushButton("&Fit", box);
    FitTrajectoryButton->setObjectName("FitTrajectoryButton");
    FitTrajectoryButton->setToolTip("Fit the trajectory to the profiles");
    QSizePolicy fitPolicy = FitTrajectoryButton->sizePolicy();
    fitPolicy.setRetainSizeWhenHidden(true);
    FitTrajectoryButton->setSizePolicy(fitPolicy);
    FitTrajectoryButton->hide();
    StartDesignButton = new QPushButton("Start", box);
    StartDesignButton->setObjectName("StartDesignButton");
    StartDesignButton->setDefault(true);
    StartDesignButton->setMinimumWidth(90);
    auto* startRow = new QHBoxLayout;
    startRow->addStretch(1);
    startRow->addWidget(FitTrajectoryButton);
    startRow->addWidget(StartDesignButton);
    trajectoryColumn->addLayout(startRow);
    trajectoryColumn->addWidget(TrajectoryFitLabel);
    trajectoryColumn->addStretch(1);
    row1->addLayout(trajectoryColumn, 1);

    // Middle: the profiles.
    SelectedCPTListBox = ListBox("SelectedCPTListBox", box);
    AvailableCPTListBox = ListBox("AvailableCPTListBox", box);
    SelectAllCPTButton = SmallButton("SelectAllCPTButton", "<<", "Select all CPTs", box);
    SelectCPTButton = SmallButton("SelectCPTButton", "<", "Select highlighted CPT", box);
    DeselectCPTButton = SmallButton("DeselectCPTButton", ">", "Deselect highlighted CPT", box);
    DeselectAllCPTButton = SmallButton("DeselectAllCPTButton", ">>", "Deselect all CPTs", box);
    row->addLayout(SelectionLists(box, "Selected profiles", SelectedCPTListBox, "Available profiles", AvailableCPTListBox,
                                  {SelectAllCPTButton, SelectCPTButton, DeselectCPTButton, DeselectAllCPTButton}),
                   1);

    // Right: the pile types of a design or the pile type of a verification.
    auto* right = new QVBoxLayout;
    PileTypeGroupBox = new QGroupBox("Pile types", box);
    PileTypeGroupBox->setObjectName("PileTypeGroupBox");
    SelectedPileTypeListBox = ListBox("SelectedPileTypeListBox", PileTypeGroupBox);
    AvailablePileTypeListBox = ListBox("AvailablePileTypeListBox", PileTypeGroupBox);
    SelectAllPileTypeButton = SmallButton("SelectAllPileTypeButton", "<<", "Select all piletypes", PileTypeGroupBox);
    SelectPileTypeButton = SmallButton("SelectPileTypeButton", "<", "Select highlighted piletype", PileTypeGroupBox);
    DeselectPileTypeButton = SmallButton("DeselectPileTypeButton", ">", "Deselect highlighted piletype", PileTypeGroupBox);
    DeselectAllPileTypeButton = SmallButton("DeselectAllPileTypeButton", ">>", "Deselect all piletypes", PileTypeGroupBox);
    auto* pt = new QVBoxLayout(PileTypeGroupBox);
    pt->addLayout(SelectionLists(PileTypeGroupBox, "Selected pile t&ypes", SelectedPileTypeListBox,
                                 "Available p&ile types", AvailablePileTypeListBox,
                                 {SelectAllPileTypeButton, SelectPileTypeButton, DeselectPileTypeButton,
                                  DeselectAllPileTypeButton}));
    right->addWidget(PileTypeGroupBox, 1);
    PileTypeGroupBoxVerification = new QGroupBox("Pile type", box);
    PileTypeGroupBoxVerification->setObjectName("PileTypeGroupBoxVerification");
    auto* pv = new QVBoxLayout(PileTypeGroupBoxVerification);
    auto* comboLabel = new QLabel("Pile type name", PileTypeGroupBoxVerification);
    PileTypeComboBox = new QComboBox(PileTypeGroupBoxVerification);
    PileTypeComboBox->setObjectName("PileTypeComboBox");
    PileTypeComboBox->setMinimumWidth(160);
    comboLabel->setBuddy(PileTypeComboBox);
    pv->addWidget(comboLabel);
    pv->addWidget(PileTypeComboBox);
    VerificationTypeLabel = new QLabel(QString::fromStdString(NoVerificationPileTypeMessage()), PileTypeGroupBoxVerification);
    VerificationTypeLabel->setObjectName("VerificationTypeLabel");
    VerificationTypeLabel->setWordWrap(true);
    VerificationTypeLabel->hide();
    pv->addWidget(VerificationTypeLabel);
    pv->addStretch(1);
    right->addWidget(PileTypeGroupBoxVerification, 1);
    row->addLayout(right, 1);

    CalculationMainTypeRadioGroup->OnClick = [this] {
        SetMainType(CalculationMainTypeRadioGroup->ItemIndex());
        // Verification chosen over a project without its pile type: the model's first type is
        // taken, as the user's choice (showing the page takes none).
        if (MainType() == ctVerification && PileTypeComboBox->currentIndex() < 0 && PileTypeComboBox->count() > 0) {
            // Setting the index from code does not send the combo box's activated signal, so the
            // change handler is called by hand to store the type.
            PileTypeComboBox->setCurrentIndex(0);
            PileTypeComboBoxChange();
        }
    };
    // Both groups share one handler; GetSubTypeFromRadios reads the group that belongs to the
    // current main type.
    CalcTypeRadioGroup->OnClick = [this] { SetSubType(GetSubTypeFromRadios()); };
    CalcTypeVerificRadioGroup->OnClick = [this] { SetSubType(GetSubTypeFromRadios()); };
    for (TNumEdit* e : {TrajectBeginNumEdit, TrajectEndNumEdit, TrajectIntervalNumEdit, NetBearCapBeginNumEdit,
                        CPTTestLevelNumEdit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // Stored as soon as the user leaves the edit or presses Enter, so the note on the
            // trajectory then describes values the project holds.
            StoreEdit(e);
            UpdateTrajectoryFit();
        });
    // The page's buttons are commands of its own: none runs while the program works.
    TKCommandTable& own = TKCommandTable::Own(this);
    own.Add(FitTrajectoryButton, "CalculationPageFitTrajectoryButton", TKPageEffect::None, [this] { FitTrajectory(); });
    // The arrow keys walk Begin, End and Interval and back; the chain stops at both ends.
    TrajectBeginNumEdit->FocusOnDown = TrajectEndNumEdit;
    TrajectEndNumEdit->FocusOnUp = TrajectBeginNumEdit;
    TrajectEndNumEdit->FocusOnDown = TrajectIntervalNumEdit;
    TrajectIntervalNumEdit->FocusOnUp = TrajectEndNumEdit;
    own.Add(SelectCPTButton, "CalculationPageSelectCPTButton", TKPageEffect::None, [this] { SelectCPTButtonClick(); });
    own.Add(DeselectCPTButton, "CalculationPageDeselectCPTButton", TKPageEffect::None, [this] { DeselectCPTButtonClick(); });
    own.Add(SelectAllCPTButton, "CalculationPageSelectAllCPTButton", TKPageEffect::None, [this] { SelectAllCPTButtonClick(); });
    own.Add(DeselectAllCPTButton, "CalculationPageDeselectAllCPTButton", TKPageEffect::None, [this] { DeselectAllCPTButtonClick(); });
    own.Add(SelectPileTypeButton, "CalculationPageSelectPileTypeButton", TKPageEffect::None, [this] { SelectPileTypeButtonClick(); });
    own.Add(DeselectPileTypeButton, "CalculationPageDeselectPileTypeButton", TKPageEffect::None, [this] { DeselectPileTypeButtonClick(); });
    own.Add(SelectAllPileTypeButton, "CalculationPageSelectAllPileTypeButton", TKPageEffect::None, [this] { SelectAllPileTypeButtonClick(); });
    own.Add(DeselectAllPileTypeButton, "CalculationPageDeselectAllPileTypeButton", TKPageEffect::None, [this] { DeselectAllPileTypeButtonClick(); });
    // Qt sends activated only for a choice by the user, so filling the combo box or setting its
    // index from code stores nothing.
    connect(PileTypeComboBox, &QComboBox::activated, this, [this](int) { PileTypeComboBoxChange(); });
    // Start is a command of the window: the dispatcher's one check (the page asked, no run while
    // the program works) holds for it as for the menu's.
    own.Add(StartDesignButton, "CalculationPageStart", TKPageEffect::Writes, [this] { StartDesignButtonClick(); });

    setTabOrder(CalculationMainTypeRadioGroup, CalcTypeRadioGroup);
    SetEditRanges();
    SetButtonPanelVisible(false);
}

TPLCalcControlBPandTPDlg::~TPLCalcControlBPandTPDlg()
{
    // A focused edit leaving during destruction stores nothing.
    project_ = nullptr;
    // The edits are child widgets and are deleted by the base class, after the members of this
    // class are gone. Their handlers capture this dialog, so they have to be cut off before that.
    for (TNumEdit* e : findChildren<TNumEdit*>())
        disconnect(e, nullptr, this, nullptr);
}

TPLModel TPLCalcControlBPandTPDlg::Model() const
{
    // Without a project or a foundation model the page acts as for bearing piles.
    return project_ && project_->FoundationModel ? project_->FoundationModel->GetModel() : TPLModel::BearingPiles;
}

TKList* TPLCalcControlBPandTPDlg::SelectedTypes() const
{
    if (!project_) return nullptr;
    // Every model other than tension piles uses the bearing pile list. The list stays owned by the
    // calculation control, and null is returned only without a project.
    if (Model() == TPLModel::TensionPiles) return project_->CalcControl->SelectedTensionPileTypes.get();
    return project_->CalcControl->SelectedBearingPileTypes.get();
}

TKList* TPLCalcControlBPandTPDlg::AvailableTypes() const
{
    if (!project_) return nullptr;
    if (Model() == TPLModel::TensionPiles) return project_->CalcControl->UnselectedTensionPileTypes.get();
    return project_->CalcControl->UnselectedBearingPileTypes.get();
}

TKList* TPLCalcControlBPandTPDlg::ModelTypes() const
{
    if (!project_) return nullptr;
    // The full type list of the project, in the order the combo box shows it, as opposed to the
    // selected and available halves above.
    if (Model() == TPLModel::TensionPiles) return project_->TensionPileTypes.get();
    return project_->BearingPileTypes.get();
}

int TPLCalcControlBPandTPDlg::MainType() const
{
    // The defaults without a state, 0 here and 2 for the sub type, are the same ones SetMainType
    // and SetSubType use when they have to create it.
    return state_ ? state_->MainType() : 0;
}

int TPLCalcControlBPandTPDlg::SubType() const
{
    return state_ ? state_->SubType() : 2;
}

void TPLCalcControlBPandTPDlg::SetMainType(int MainType)
{
    // A choice made before any project was loaded creates the state. The third argument tells it
    // whether the model is bearing piles.
    if (!state_) state_ = std::make_unique<TPLCalculationTypeState>(MainType, 2, Model() == TPLModel::BearingPiles);
    state_->SetMainType(MainType);
    // The group is set from the state rather than from the argument, so it shows what the state
    // holds after the change.
    CalculationMainTypeRadioGroup->SetItemIndex(state_->MainType());
    UpdateControls();
    UpdateTrajectoryFit();
}

void TPLCalcControlBPandTPDlg::SetSubType(int SubType)
{
    if (!state_) state_ = std::make_unique<TPLCalculationTypeState>(0, SubType, Model() == TPLModel::BearingPiles);
    state_->SetSubType(SubType);
    // The controls come first, then the note, because the fit is worked out anew for the changed
    // sub type.
    UpdateControls();
    UpdateTrajectoryFit();
}

int TPLCalcControlBPandTPDlg::GetSubTypeFromRadios() const
{
    // A position in a radio group is not itself a sub type; each main type has its own table from
    // entry to sub type, and EntryOfSubType goes the other way in UpdateControls.
    if (MainType() == ctVerification) return VerificationSubTypeOfEntry(CalcTypeVerificRadioGroup->ItemIndex());
    return DesignSubTypeOfEntry(CalcTypeRadioGroup->ItemIndex());
}

void TPLCalcControlBPandTPDlg::SetEditRanges()
{
    TrajectBeginNumEdit->SetRange(AsFixed, -1000, 1000, 8, 2);
    TrajectEndNumEdit->SetRange(AsFixed, -1000, 1000, 8, 2);
    // The lower limit of 0.01 keeps the interval above zero, unlike the levels, which may be
    // negative. The net bearing capacity is a whole number from 0 to 10000000.
    TrajectIntervalNumEdit->SetRange(AsFixed, 0.01, 1000, 8, 2);
    NetBearCapBeginNumEdit->SetRange(AsInt, 0, 10000000, 8, 0);
    CPTTestLevelNumEdit->SetRange(AsFixed, -1000, 1000, 8, 2);
}

void TPLCalcControlBPandTPDlg::UpdateControls()
{
    const int main = MainType();
    const int sub = SubType();
    // The entry of the group on view follows the sub type.
    if (main == 1)
        CalcTypeVerificRadioGroup->SetItemIndex(EntryOfSubType(1, sub));
    else
        CalcTypeRadioGroup->SetItemIndex(EntryOfSubType(0, sub));
    // Without a state the trajectory and net capacity edits are disabled. With one, the state
    // decides from main and sub type which of them the calculation uses.
    const bool trajectory = state_ && state_->TrajectoryEnabled();
    for (QWidget* w : {static_cast<QWidget*>(TrajectBeginNumEdit), static_cast<QWidget*>(TrajectEndNumEdit),
                       static_cast<QWidget*>(TrajectIntervalNumEdit)})
        w->setEnabled(trajectory);
    for (QLabel* l : trajectoryLabels_)
        l->setEnabled(trajectory);
    const bool net = state_ && state_->NetBearingCapacityEnabled();
    for (QWidget* w : {static_cast<QWidget*>(netLabel_), static_cast<QWidget*>(netUnit_),
                       static_cast<QWidget*>(NetBearCapBeginNumEdit)})
        w->setEnabled(net);
    // The CPT test level belongs to a verification alone. It is greyed here, while its group is
    // hidden altogether for a design.
    const bool test = main == 1;
    for (QWidget* w : {static_cast<QWidget*>(testLevelLabel_), static_cast<QWidget*>(testLevelUnit_),
                       static_cast<QWidget*>(CPTTestLevelNumEdit)})
        w->setEnabled(test);
    // Design and verification have their own pile type box and sub type group; with main type 0
    // the first pair shows, with 1 the second.
    PileTypeGroupBox->setVisible(main == 0);
    CalcTypeRadioGroup->setVisible(main == 0);
    PileTypeGroupBoxVerification->setVisible(main == 1);
    CalcTypeVerificRadioGroup->setVisible(main == 1);
    UpdateVerificationTypeLabel();
}

void TPLCalcControlBPandTPDlg::UpdateVerificationTypeLabel()
{
    // Shown when a project is open, verification is chosen and no pile type is selected. It must
    // be refreshed after each change of the main type or the combo box index.
    VerificationTypeLabel->setVisible(project_ && MainType() == ctVerification && PileTypeComboBox->currentIndex() < 0);
}

void TPLCalcControlBPandTPDlg::FillList(QListWidget* Box, const TKList* List)
{
    // Cleared before the null test, so a missing list leaves an empty box rather than old rows.
    // Names are trimmed and may be shortened for display, so code that needs the item must go by
    // row number, not by the text.
    Box->clear();
    if (!List) return;
    for (int i = 0; i < List->Count(); ++i)
        Box->addItem(QString::fromStdString(ShortenPath(Trim(List->GetItem(i)->GetName()), 25)));
}

void TPLCalcControlBPandTPDlg::RefreshProfileLists()
{
    // Without a project the boxes keep their rows, whereas RefreshPileTypeLists clears its boxes
    // through the null lists it gets.
    if (!project_) return;
    FillList(SelectedCPTListBox, project_->CalcControl->SelectedProfiles.get());
    FillList(AvailableCPTListBox, project_->CalcControl->UnselectedProfiles.get());
}

void TPLCalcControlBPandTPDlg::RefreshPileTypeLists()
{
    FillList(SelectedPileTypeListBox, SelectedTypes());
    FillList(AvailablePileTypeListBox, AvailableTypes());
}

void TPLCalcControlBPandTPDlg::InitProfileLists()
{
    if (!project_) return;
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    // An empty selection is taken as "all" when the page is shown: 0 selected and 5 available
    // become 5 and 0, while 1 selected and 4 available stay. This changes the project, so
    // deselecting everything lasts only until the page is shown again.
    if (c.SelectedProfiles->Empty()) MoveAllItems(*c.UnselectedProfiles, *c.SelectedProfiles);
    RefreshProfileLists();
}

void TPLCalcControlBPandTPDlg::InitPileTypeLists()
{
    TKList* selected = SelectedTypes();
    // The same rule as for profiles, for the current model's types. AvailableTypes() needs no test
    // of its own, since both lists are null only when there is no project.
    if (selected && selected->Empty()) MoveAllItems(*AvailableTypes(), *selected);
    RefreshPileTypeLists();
}

void TPLCalcControlBPandTPDlg::FillPileTypeComboBox()
{
    PileTypeComboBox->clear();
    if (const TKList* types = ModelTypes())
        for (int i = 0; i < types->Count(); ++i)
            PileTypeComboBox->addItem(QString::fromStdString(types->GetItem(i)->GetName()));
    // Qt makes the first entry added to an empty combo box the current one. The index is set back
    // to -1 so that no type seems chosen until the caller sets the stored one.
    PileTypeComboBox->setCurrentIndex(-1);
}

void TPLCalcControlBPandTPDlg::FormShow()
{
    const bool tension = Model() == TPLModel::TensionPiles;
    // A tension pile project gets no entries for the verification sub types; switching back to
    // another model restores both.
    CalcTypeVerificRadioGroup->SetItems(tension ? QStringList{} : QStringList{"Design calculation", "Complete calculation"});
    CalcTypeRadioGroup->SetItemIndex(0);
    CalcTypeVerificRadioGroup->SetItemIndex(0);
    TKDialog::FormShow();
    SetEditRanges();
    PreliminaryDesignGroupBox->setTitle(QString::fromStdString(TPLFoundationModel::ModelName(Model())));
    // Empty selections are filled before DataToForm records the page's state. Done after it, the
    // filling would look like a choice by the user, and FormToData would change the type the top
    // view draws.
    InitProfileLists();
    InitPileTypeLists();
    FillPileTypeComboBox();
    DataToForm();
}

void TPLCalcControlBPandTPDlg::AfterShow()
{
    TKDialog::AfterShow();
    // Showing never changes the stored trajectory: what a fit would change is said beside it.
    UpdateTrajectoryFit();
}

void TPLCalcControlBPandTPDlg::DataToForm()
{
    TKDialog::DataToForm();
    if (!project_) return;
    // While this is set StoreEdit returns at once, so loading an edit cannot write a value back,
    // possibly rounded by the edit, over the stored one.
    loading_ = true;
    const TPLModel model = Model();
    // The state is made anew from the stored types at each load, which drops a choice that was not
    // stored.
    state_ = std::make_unique<TPLCalculationTypeState>(project_->MainCalculationType, project_->SubCalculationType,
                                                       model == TPLModel::BearingPiles);
    CalculationMainTypeRadioGroup->SetItemIndex(state_->MainType());
    const TPLCalcControlBPandTP& c = *project_->CalcControl;
    TrajectBeginNumEdit->SetValue(c.TrajectoryBegin);
    TrajectEndNumEdit->SetValue(c.TrajectoryEnd);
    TrajectIntervalNumEdit->SetValue(c.TrajectoryInterval);
    NetBearCapBeginNumEdit->SetValue(c.NetBearingCapacity);
    CPTTestLevelNumEdit->SetValue(c.CPTTestLevel);
    // The visible groups depend on the main type in state_, so this must follow its creation.
    UpdateControls();
    RefreshProfileLists();
    RefreshPileTypeLists();
    FillPileTypeComboBox();
    // The verification type as stored: a project without one shows none and says so (looking
    // chooses nothing; the batch run refuses such a verification too).
    const TPLCalcControlBPandTP& control = *project_->CalcControl;
    // ModelTypes() returns either the bearing or the tension type list, both of which are of this
    // class; a null passes through the cast and is tested below.
    const auto* types = static_cast<const TPLTypeListBase*>(ModelTypes());
    const TPLBearingPileType* chosen = model == TPLModel::TensionPiles ? control.GetTensionPileType() : control.GetBearingPileType();
    PileTypeComboBox->setCurrentIndex(chosen && types ? types->IndexOfItem(chosen) : -1);
    UpdateVerificationTypeLabel();
    // Recorded last, because the text contains the combo box index set just above and the first
    // selected type. FormToData compares against it.
    loadedMainGraphChoice_ = MainGraphChoice();
    loading_ = false;
}

std::string TPLCalcControlBPandTPDlg::MainGraphChoice() const
{
    // An empty text stands for "no project".
    if (!project_ || !project_->CalcControl) return {};
    const TPLModel model = Model();
    const TPLCalcControlBPandTP& c = *project_->CalcControl;
    const TPLTypeListBase* selected = model == TPLModel::BearingPiles ? static_cast<const TPLTypeListBase*>(c.SelectedBearingPileTypes.get())
                                                 : c.SelectedTensionPileTypes.get();
    // Joins model, main type, combo box index and the first selected type's name. A verification
    // with main type 1, the third entry and "Round 400" first in the list gives "/1/2/Round 400"
    // after the model's digit. A change in any of these makes the text differ.
    std::string choice = std::to_string(ModelDigit(model)) + "/" + std::to_string(MainType()) + "/" +
                         std::to_string(PileTypeComboBox->currentIndex()) + "/";
    if (selected && !selected->Empty()) choice += selected->GetType(0).GetName();
    return choice;
}

void TPLCalcControlBPandTPDlg::StoreEdit(TNumEdit* Edit)
{
    // Returns during loading and without a project; the destructor uses the second case by
    // clearing project_.
    if (!project_ || loading_) return;
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    const double v = Edit->Value();
    if (Edit == TrajectBeginNumEdit) c.SetTrajectoryBegin(v);
    if (Edit == TrajectEndNumEdit) c.SetTrajectoryEnd(v);
    if (Edit == TrajectIntervalNumEdit) c.SetTrajectoryInterval(v);
    // The project holds a whole number, and a half goes to the even neighbour: 2.5 becomes 2 and
    // 3.5 becomes 4.
    if (Edit == NetBearCapBeginNumEdit) c.SetNetBearingCapacity(static_cast<std::int32_t>(RoundHalfEven(v)));
    if (Edit == CPTTestLevelNumEdit) c.CPTTestLevel = v;
}

void TPLCalcControlBPandTPDlg::FormToData()
{
    TKDialog::FormToData();
    if (!project_) return;
    const TPLModel model = Model();
    // Main and sub type reach the project here and not when a radio button is clicked, so a
    // calculation must not be started without this call.
    project_->MainCalculationType = static_cast<std::uint8_t>(MainType());
    project_->SubCalculationType = static_cast<std::uint8_t>(SubType());
    // All five are stored again, since an edit that still has the focus may not have sent
    // editingFinished.
    for (TNumEdit* e : {TrajectBeginNumEdit, TrajectEndNumEdit, TrajectIntervalNumEdit, NetBearCapBeginNumEdit,
                        CPTTestLevelNumEdit})
        StoreEdit(e);
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    // The type the top view draws.
    const auto positionOfFirstSelected = [](const TPLTypeListBase& Selected, const TPLTypeListBase& Types) {
        // The selected list has its own order, so the type is looked up by name in the full list,
        // which the index refers to. If the first selected type is "B" and the full list is A, B,
        // C, the result is 1. The lambda needs a selected list that is not empty, which both
        // callers test.
        const TPLBearingPileType* t = Types.FindType(Selected.GetType(0).GetName());
        return t ? Types.IndexOfItem(t) : -1;
    };
    const int combo = PileTypeComboBox->currentIndex();
    // The top view's type follows the page's choices only when the user changed them: a page
    // looked at leaves the stored choice as it was.
    const bool chosen = MainGraphChoice() != loadedMainGraphChoice_;
    if (chosen && model == TPLModel::BearingPiles && MainType() == ctVerification)
        project_->BearingPileTypes->SetMainGraphType(combo);
    else if (chosen && model == TPLModel::BearingPiles && !c.SelectedBearingPileTypes->Empty())
        project_->BearingPileTypes->SetMainGraphType(
            positionOfFirstSelected(*c.SelectedBearingPileTypes, *project_->BearingPileTypes));
    else if (chosen && model == TPLModel::TensionPiles && !c.SelectedTensionPileTypes->Empty())
        project_->TensionPileTypes->SetMainGraphType(
            positionOfFirstSelected(*c.SelectedTensionPileTypes, *project_->TensionPileTypes));
    // The verification type.
    if (model == TPLModel::BearingPiles && combo >= 0 && combo < project_->BearingPileTypes->Count())
        c.SetBearingPileType(&project_->BearingPileTypes->GetType(combo));
    // The index was filled from this same list, so it can be used directly. With -1, no choice,
    // the stored type stays as it was.
    if (model == TPLModel::TensionPiles && combo >= 0 && combo < project_->TensionPileTypes->Count())
        c.SetTensionPileType(&project_->TensionPileTypes->GetType(combo));
    // Runs after the types are set, so that the control is cleaned with its new contents.
    c.RemoveObsoleteItems();
}

TPLTrajectoryEdits TPLCalcControlBPandTPDlg::Edits() const
{
    // The values must stand in the order of the struct's fields: begin, end, interval, CPT test
    // level.
    return {TrajectBeginNumEdit->Value(), TrajectEndNumEdit->Value(), TrajectIntervalNumEdit->Value(),
            CPTTestLevelNumEdit->Value()};
}

TPLTrajectoryEdits TPLCalcControlBPandTPDlg::FittedEdits() const
{
    // The fit works on a copy of the page's values, so asking for it changes neither the edits nor
    // the project. The limits come from the project, and without one the values are returned
    // unchanged.
    TPLTrajectoryEdits e = Edits();
    if (!project_) return e;
    const TPLTrajectoryLimits l = GetTrajectoryLimits(*project_, MainType());
    ::FitTrajectory(Model(), MainType(), SubType(), l.HighestBegin, l.LowestEnd, e);
    return e;
}

void TPLCalcControlBPandTPDlg::UpdateTrajectoryFit()
{
    // Compares the values on the page with what a fit would make of them. An empty message means
    // there is nothing to say, and both the note and the Fit button are hidden.
    const std::string message = project_ ? TrajectoryFitMessage(Edits(), FittedEdits(), false) : std::string();
    TrajectoryFitLabel->setText(QString::fromStdString(message));
    TrajectoryFitLabel->setVisible(!message.empty());
    FitTrajectoryButton->setVisible(!message.empty());
}

void TPLCalcControlBPandTPDlg::FitTrajectory()
{
    if (!project_) return;
    // Taken before the edits change, as the message afterwards tells the difference between old
    // and new.
    const TPLTrajectoryEdits was = Edits();
    const TPLTrajectoryEdits e = FittedEdits();
    TrajectBeginNumEdit->SetValue(e.Begin);
    TrajectEndNumEdit->SetValue(e.End);
    TrajectIntervalNumEdit->SetValue(e.Interval);
    CPTTestLevelNumEdit->SetValue(e.CPTTestLevel);
    // Setting a value from code does not send editingFinished, so the fitted values have to be
    // stored by hand.
    for (TNumEdit* edit : {TrajectBeginNumEdit, TrajectEndNumEdit, TrajectIntervalNumEdit, CPTTestLevelNumEdit})
        StoreEdit(edit);
    // The new values are read back from the edits, so the message tells what the page really
    // shows. The note stays to report the change, and only the button goes.
    const std::string message = TrajectoryFitMessage(was, Edits(), true);
    TrajectoryFitLabel->setText(QString::fromStdString(message));
    TrajectoryFitLabel->setVisible(!message.empty());
    FitTrajectoryButton->hide();
}

bool TPLCalcControlBPandTPDlg::CheckStartInput()
{
    // Without a project the start is refused silently; otherwise the user sees the reason.
    if (!project_) return false;
    const std::string message =
        CheckStartMessage(*project_, MainType(), SubType(), PileTypeComboBox->currentIndex(), Edits());
    if (message.empty()) return true;
    ShowMessageDialog(message, TMsgDlgType::mtError, mbOK);
    return false;
}

void TPLCalcControlBPandTPDlg::StartDesignButtonClick()
{
    try {
        // A value beyond its edit's range is refused before anything is stored.
        if (!ValidateInput()) return;
        // Stored before CheckStartInput, which examines the project as well as the page. Input
        // refused by that check therefore stays in the project. An exception from any step, the
        // calculation included, ends in a message.
        FormToData();
        if (!CheckStartInput()) return;
        DoStartCalculation();
    } catch (const std::exception& e) {
        ShowMessageDialog(e.what(), TMsgDlgType::mtError, mbOK);
    }
}

void TPLCalcControlBPandTPDlg::DoStartCalculation()
{
    // Without a handler Start still validates and stores, but no calculation follows.
    if (OnStartCalculation) OnStartCalculation();
}

void TPLCalcControlBPandTPDlg::MoveProfiles(bool ToSelected, bool All)
{
    if (!project_) return;
    TPLCalcControlBPandTP& c = *project_->CalcControl;
    // The highlighted rows must come from the box that shows the source list, so ToSelected picks
    // both. Selecting with rows 0 and 2 highlighted among the available profiles moves those two
    // items.
    TKList& from = ToSelected ? static_cast<TKList&>(*c.UnselectedProfiles) : *c.SelectedProfiles;
    TKList& to = ToSelected ? static_cast<TKList&>(*c.SelectedProfiles) : *c.UnselectedProfiles;
    if (All)
        MoveAllItems(from, to);
    else
        MoveHighlightedItems(from, to, HighlightedRows(ToSelected ? AvailableCPTListBox : SelectedCPTListBox));
    // The boxes are refilled after the move, which also drops the highlight; rows read earlier no
    // longer fit the lists.
    RefreshProfileLists();
    c.RemoveObsoleteItems();
    // The limits of the fit are worked out from the project, so the note is renewed after its
    // selection has changed.
    UpdateTrajectoryFit();
}

void TPLCalcControlBPandTPDlg::MovePileTypes(bool ToSelected, bool All)
{
    TKList* selected = SelectedTypes();
    TKList* available = AvailableTypes();
    // Both lists are missing when no project is open, and then nothing moves.
    if (!selected || !available) return;
    TKList& from = ToSelected ? *available : *selected;
    TKList& to = ToSelected ? *selected : *available;
    if (All)
        MoveAllItems(from, to);
    else
        MoveHighlightedItems(from, to,
                             HighlightedRows(ToSelected ? AvailablePileTypeListBox : SelectedPileTypeListBox));
    RefreshPileTypeLists();
    UpdateTrajectoryFit();
}

// In these eight handlers the first flag is the direction, true for into the selection, and the
// second is true for all items instead of the highlighted ones.
void TPLCalcControlBPandTPDlg::SelectCPTButtonClick() { MoveProfiles(true, false); }
void TPLCalcControlBPandTPDlg::DeselectCPTButtonClick() { MoveProfiles(false, false); }
void TPLCalcControlBPandTPDlg::SelectAllCPTButtonClick() { MoveProfiles(true, true); }
void TPLCalcControlBPandTPDlg::DeselectAllCPTButtonClick() { MoveProfiles(false, true); }
void TPLCalcControlBPandTPDlg::SelectPileTypeButtonClick() { MovePileTypes(true, false); }
void TPLCalcControlBPandTPDlg::DeselectPileTypeButtonClick() { MovePileTypes(false, false); }
void TPLCalcControlBPandTPDlg::SelectAllPileTypeButtonClick() { MovePileTypes(true, true); }
void TPLCalcControlBPandTPDlg::DeselectAllPileTypeButtonClick() { MovePileTypes(false, true); }

void TPLCalcControlBPandTPDlg::PileTypeComboBoxChange()
{
    const auto* types = static_cast<const TPLTypeListBase*>(ModelTypes());
    const int i = PileTypeComboBox->currentIndex();
    // Guards the index before it is used on the type list; entries and types correspond one to
    // one. A list that is not null also means that project_ is set.
    if (!types || i < 0 || i >= types->Count()) return;
    if (Model() == TPLModel::TensionPiles)
        project_->CalcControl->SetTensionPileType(&types->GetType(i));
    else
        project_->CalcControl->SetBearingPileType(&types->GetType(i));
    // A chosen type removes the note that asks for one, and the trajectory is compared again.
    UpdateVerificationTypeLabel();
    UpdateTrajectoryFit();
}
