/*
 * Collects the settings for a new grid of piles, or, outside grid mode, the pile parameters and
 * loads alone. All input ends up in settings_: Build creates the widgets and connects them,
 * FormShow fills them from settings_, and FormToSettings reads them back. That copy back happens
 * as an edit is finished and once more on OK, while toggled check boxes write their own field
 * directly. The tension pile variant has some edits the other lacks and the reverse, so pointers
 * to those widgets can be null and are tested before use. OkButtonClick closes the dialog only
 * after the edits and the pile limit have been checked.
 */
#include "PLAddMatrixDlg.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKGeometry1DBase.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGridPageRules.h"
#include "PLGridPagesStrings.h"
#include "PLParameters.h"

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// The parent owns the edit and deletes it, so callers keep the returned pointer only for access.
TNumEdit* NewEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TNumEdit(Parent);
    e->setObjectName(Name);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(90);
    e->setMaximumWidth(140);
    return e;
}

// Falls back to the bare parameter name when there are no product parameters. Otherwise the unit
// follows the caption after one space: caption "Load" and unit "[kN]" give "Load [kN]", and an
// empty unit leaves no trailing space.
std::string LoadCaption(const char* Parameter)
{
    if (!HasProductParameters())
        return Parameter;
    const std::string unit = ProductParameters().GetUnitInBrackets(Parameter, GetInterfaceLanguage());
    return ProductParameters().GetPlainCaption(Parameter, GetInterfaceLanguage()) + (unit.empty() ? "" : " " + unit);
}

} // namespace

TPLAddMatrixDlg::TPLAddMatrixDlg(QWidget* Owner, const TPLGeometry1DWithCPTList* Profiles, bool GridMode,
                                 int RowCount, const TPLAddMatrix* Settings)
    : TPLAddMatrixDlg(Owner, Profiles, GridMode, RowCount, Settings, false)
{
}

// Profiles may be null. The pointer is kept without ownership and read again in FormShow and
// UpdateRelativeInfo, so the list must outlive the dialog's use. TensionPiles has to be in
// tension_ before Build runs, because Build chooses the widgets by it.
TPLAddMatrixDlg::TPLAddMatrixDlg(QWidget* Owner, const TPLGeometry1DWithCPTList* Profiles, bool GridMode,
                                 int RowCount, const TPLAddMatrix* Settings, bool TensionPiles)
    : TKDialog(Owner), profiles_(Profiles), gridMode_(GridMode), tension_(TensionPiles), rowCount_(RowCount)
{
    setObjectName(TensionPiles ? "PLAddMatrixCURDlg" : "PLAddMatrixDlg");
    // The default start lies 5 m outside the lowest CPT coordinates in both directions: a lowest X
    // of 100 gives a StartX of 95. Without profiles the defaults of settings_ stay.
    if (Profiles && !Profiles->Empty()) {
        settings_.StartX = Profiles->GetMinCPTX() - 5.0;
        settings_.StartY = Profiles->GetMinCPTY() - 5.0;
    }
    // Comes after the defaults above, so that settings passed by the caller have the last word.
    if (Settings)
        settings_.Assign(Settings);
    Build();
}

// The child edits are deleted by the QWidget destructor, after the members of this class are gone
// but before QObject drops its connections. A late editingFinished would then run FormToSettings
// on a destroyed settings_. In this body both edits_ and the edits still exist.
TPLAddMatrixDlg::~TPLAddMatrixDlg()
{
    // An edit losing the focus while the window goes must not reach this dialog any more.
    for (TNumEdit* e : edits_)
        disconnect(e, nullptr, this, nullptr);
}

// Runs once, from the constructor. Widgets that a variant leaves out must already be null, as
// later code tests them to find out which variant it has.
void TPLAddMatrixDlg::Build()
{
    auto* main = new QVBoxLayout(ClientPanel());
    // Lays out two label and edit rows in a box. The labels come back through the reference
    // parameters, and the returned form lets the caller add more rows.
    auto pair = [](QGroupBox* Box, QLabel*& A, TNumEdit* EA, QLabel*& B, TNumEdit* EB) {
        auto* form = new QFormLayout(Box);
        A = new QLabel(Box);
        B = new QLabel(Box);
        form->addRow(A, EA);
        form->addRow(B, EB);
        return form;
    };
    // Reused for three groups, so each pair of labels must get its object names before the next
    // call of pair. SetLanguageTexts finds these labels by name, since no member points to them.
    QLabel* dummyA = nullptr;
    QLabel* dummyB = nullptr;

    startGroup_ = new QGroupBox(ClientPanel());
    startGroup_->setObjectName("StartGroupBox");
    StartXNumEdit = NewEdit(startGroup_, "StartXNumEdit");
    StartYNumEdit = NewEdit(startGroup_, "StartYNumEdit");
    QFormLayout* start = pair(startGroup_, dummyA, StartXNumEdit, dummyB, StartYNumEdit);
    dummyA->setObjectName("StartXLabel");
    dummyB->setObjectName("StartYLabel");
    UseRelativeCheckBox = new QCheckBox(startGroup_);
    UseRelativeCheckBox->setObjectName("UseRelativeCheckBox");
    RelativeProfileComboBox = new QComboBox(startGroup_);
    RelativeProfileComboBox->setObjectName("RelativeProfileComboBox");
    RelativeProfileComboBox->setMinimumContentsLength(12);
    start->addRow(UseRelativeCheckBox, RelativeProfileComboBox);
    // Display only: it takes no focus and is not in edits_, so it is neither validated nor read
    // back.
    InfoCoordinatesEdit = new QLineEdit(startGroup_);
    InfoCoordinatesEdit->setObjectName("InfoCoordinatesEdit");
    InfoCoordinatesEdit->setReadOnly(true);
    InfoCoordinatesEdit->setFocusPolicy(Qt::NoFocus);
    start->addRow(InfoCoordinatesEdit);

    distanceGroup_ = new QGroupBox(ClientPanel());
    distanceGroup_->setObjectName("DistanceGroupBox");
    DistanceXNumEdit = NewEdit(distanceGroup_, "DistanceXNumEdit");
    DistanceYNumEdit = NewEdit(distanceGroup_, "DistanceYNumEdit");
    pair(distanceGroup_, dummyA, DistanceXNumEdit, dummyB, DistanceYNumEdit);
    dummyA->setObjectName("DistanceXLabel");
    dummyB->setObjectName("DistanceYLabel");

    numberGroup_ = new QGroupBox(ClientPanel());
    numberGroup_->setObjectName("NumberGroupBox");
    NumberXNumEdit = NewEdit(numberGroup_, "NumberXNumEdit");
    NumberYNumEdit = NewEdit(numberGroup_, "NumberYNumEdit");
    pair(numberGroup_, dummyA, NumberXNumEdit, dummyB, NumberYNumEdit);
    dummyA->setObjectName("NumberXLabel");
    dummyB->setObjectName("NumberYLabel");

    auto* top = new QHBoxLayout;
    // The stretch factors 2 and 1 give the start group two thirds of the width and the right
    // column one third.
    top->addWidget(startGroup_, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(distanceGroup_);
    right->addWidget(numberGroup_);
    top->addLayout(right, 1);
    main->addLayout(top);

    parametersGroup_ = new QGroupBox(ClientPanel());
    parametersGroup_->setObjectName("ParametersGroupBox");
    auto* params = new QVBoxLayout(parametersGroup_);
    auto* form = new QFormLayout;
    pileHeadLabel_ = new QLabel(parametersGroup_);
    PileHeadNumEdit = NewEdit(parametersGroup_, "PileHeadNumEdit");
    form->addRow(pileHeadLabel_, PileHeadNumEdit);
    // Surcharge exists only without tension piles; the alternating loads check box and the maximum
    // and minimum force exist only with them.
    if (!tension_) {
        surchargeLabel_ = new QLabel(parametersGroup_);
        PNulNumEdit = NewEdit(parametersGroup_, "PNulNumEdit");
        form->addRow(surchargeLabel_, PNulNumEdit);
    }
    params->addLayout(form);
    if (tension_) {
        UseAlternatingLoadsCheckBox = new QCheckBox(parametersGroup_);
        UseAlternatingLoadsCheckBox->setObjectName("UseAlternatingLoadsCheckBox");
        params->addWidget(UseAlternatingLoadsCheckBox);
        RepresentativeLoadsGroupBox = new QGroupBox(parametersGroup_);
        RepresentativeLoadsGroupBox->setObjectName("RepresentativeLoadsGroupBox");
        auto* rep = new QFormLayout(RepresentativeLoadsGroupBox);
        maxLabel_ = new QLabel(RepresentativeLoadsGroupBox);
        minLabel_ = new QLabel(RepresentativeLoadsGroupBox);
        MaxForceNumEdit = NewEdit(RepresentativeLoadsGroupBox, "MaxForceNumEdit");
        MinForceNumEdit = NewEdit(RepresentativeLoadsGroupBox, "MinForceNumEdit");
        rep->addRow(maxLabel_, MaxForceNumEdit);
        rep->addRow(minLabel_, MinForceNumEdit);
        note_ = new QLabel(RepresentativeLoadsGroupBox);
        note_->setWordWrap(true);
        rep->addRow(note_);
        params->addWidget(RepresentativeLoadsGroupBox);
        connect(UseAlternatingLoadsCheckBox, &QCheckBox::toggled, this, [this](bool on) {
            settings_.UseAlternatingLoads = on;
            UpdateLoadControls();
        });
    }
    loadGroup_ = new QGroupBox(parametersGroup_);
    loadGroup_->setObjectName("DesignLoadGroupBox");
    auto* loads = new QFormLayout(loadGroup_);
    uls_ = new QLabel(loadGroup_);
    sls_ = new QLabel(loadGroup_);
    Fsd1NumEdit = NewEdit(loadGroup_, "Fsd1NumEdit");
    Fsd2NumEdit = NewEdit(loadGroup_, "Fsd2NumEdit");
    loads->addRow(uls_, Fsd1NumEdit);
    loads->addRow(sls_, Fsd2NumEdit);
    params->addWidget(loadGroup_);
    main->addWidget(parametersGroup_);

    ReplaceCheckBox = new QCheckBox(ClientPanel());
    ReplaceCheckBox->setObjectName("ReplaceCheckBox");
    main->addWidget(ReplaceCheckBox);
    main->addStretch(1);

    // The check box handlers do not look at filling_. That works because SettingsToForm sets the
    // boxes from settings_ itself, so they write back the value already there.
    connect(ReplaceCheckBox, &QCheckBox::toggled, this, [this](bool on) { settings_.Replace = on; });
    connect(UseRelativeCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        settings_.UseRelative = on;
        UpdateRelativeInfo();
    });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // filling the list in FormShow does not get here.
    connect(RelativeProfileComboBox, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { RelativeProfileComboBoxClick(); });
    // Skips the edits this variant lacks: 10 remain without tension piles, 11 with them.
    for (TNumEdit* e : {StartXNumEdit, StartYNumEdit, DistanceXNumEdit, DistanceYNumEdit, NumberXNumEdit,
                        NumberYNumEdit, PileHeadNumEdit, PNulNumEdit, Fsd1NumEdit, Fsd2NumEdit, MaxForceNumEdit,
                        MinForceNumEdit})
        if (e)
            edits_.push_back(e);
    // Finishing one edit copies the whole form. While SettingsToForm is busy that would overwrite
    // settings not yet shown with the old contents of their edits, hence the test of filling_.
    for (TNumEdit* e : edits_)
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!filling_)
                FormToSettings();
        });
    SetLanguageTexts();
}

// Needs all widgets of Build to exist. It runs at the end of Build and again in FormShow, so the
// texts follow the interface language in force when the dialog is shown.
void TPLAddMatrixDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    auto setLabel = [this](const char* Name, const std::string& Text) {
        if (auto* l = findChild<QLabel*>(Name))
            l->setText(Q(Text));
    };
    startGroup_->setTitle(Q(UIText(SPLGridStartAt)));
    setLabel("StartXLabel", "X [m]");
    setLabel("StartYLabel", "Y [m]");
    UseRelativeCheckBox->setText(Q(UIText(SPLGridRelative)));
    distanceGroup_->setTitle(Q(UIText(SPLGridDistance)));
    setLabel("DistanceXLabel", "X [m]");
    setLabel("DistanceYLabel", "Y [m]");
    numberGroup_->setTitle(Q(UIText(SPLGridNumber)));
    setLabel("NumberXLabel", UIText(SPLGridXDirection));
    setLabel("NumberYLabel", UIText(SPLGridYDirection));
    parametersGroup_->setTitle(Q(UIText(SPLGridParameters)));
    pileHeadLabel_->setText(Q(UIText(SPLGridPileHead) + " [m]"));
    if (surchargeLabel_)
        surchargeLabel_->setText(Q(UIText(SPLGridSurcharge) + " [kN/m2]"));
    if (tension_) {
        UseAlternatingLoadsCheckBox->setText(Q(UIText(SPLGridAlternating)));
        RepresentativeLoadsGroupBox->setTitle(Q(UIText(SPLGridRepresentative)));
        maxLabel_->setText(Q(UIText(SPLGridMaxLoad) + " [kN]"));
        minLabel_->setText(Q(UIText(SPLGridMinLoad) + " [kN]"));
        note_->setText(Q(UIText(SPLGridLoadNote)));
    }
    loadGroup_->setTitle(Q(UIText(SPLGridDesignLoad)));
    uls_->setText(Q(LoadCaption("LimitState1a1b")));
    sls_->setText(Q(LoadCaption("LimitState2")));
    ReplaceCheckBox->setText(Q(UIText(SPLGridReplace)));
}

// Must run before SettingsToForm, because SetNumberX and SetNumberY cap their value at the maximum
// set here.
void TPLAddMatrixDlg::SetupEdits()
{
    StartXNumEdit->SetRange(AsFixed, -1000000, 1000000, 12, 2);
    StartYNumEdit->SetRange(AsFixed, -1000000, 1000000, 12, 2);
    DistanceXNumEdit->SetRange(AsFixed, 0, 10000, 10, 2);
    DistanceYNumEdit->SetRange(AsFixed, 0, 10000, 10, 2);
    // The limit holds for each direction separately, so the total still needs the check in
    // OkButtonClick.
    NumberXNumEdit->SetRange(AsInt, 1, kMaxPileGridPiles, 3, 0);
    NumberYNumEdit->SetRange(AsInt, 1, kMaxPileGridPiles, 3, 0);
    PileHeadNumEdit->SetRange(AsFixed, -1000, 1000, 9, 2);
    if (PNulNumEdit)
        PNulNumEdit->SetRange(AsFixed, 0, 100000, 11, 2);
    Fsd1NumEdit->SetRange(AsFixed, 0, 100000, 11, 2);
    Fsd2NumEdit->SetRange(AsFixed, 0, 100000, 11, 2);
    // Both force edits are created together, so testing one covers the other. Unlike the design
    // loads, these forces may be negative.
    if (MaxForceNumEdit) {
        MaxForceNumEdit->SetRange(AsFixed, -100000, 100000, 11, 2);
        MinForceNumEdit->SetRange(AsFixed, -100000, 100000, 11, 2);
    }
}

void TPLAddMatrixDlg::SettingsToForm()
{
    filling_ = true;
    StartXNumEdit->SetValue(settings_.StartX);
    StartYNumEdit->SetValue(settings_.StartY);
    DistanceXNumEdit->SetValue(settings_.DistanceX);
    DistanceYNumEdit->SetValue(settings_.DistanceY);
    SetNumberX(settings_.NumberX);
    SetNumberY(settings_.NumberY);
    PileHeadNumEdit->SetValue(settings_.PileHead);
    if (PNulNumEdit)
        PNulNumEdit->SetValue(settings_.SuperLoad);
    Fsd1NumEdit->SetValue(settings_.LoadGT1);
    Fsd2NumEdit->SetValue(settings_.LoadGT2);
    if (MaxForceNumEdit) {
        MaxForceNumEdit->SetValue(settings_.MaxLoad);
        MinForceNumEdit->SetValue(settings_.MinLoad);
        UseAlternatingLoadsCheckBox->setChecked(settings_.UseAlternatingLoads);
    }
    ReplaceCheckBox->setChecked(settings_.Replace);
    // The box is disabled when there are no profiles and then stays unchecked, even if the
    // settings passed in ask for a relative position.
    if (UseRelativeCheckBox->isEnabled())
        UseRelativeCheckBox->setChecked(settings_.UseRelative);
    filling_ = false;
}

// Reads every edit, including hidden and disabled ones, which hand back the value they were filled
// with or last given.
void TPLAddMatrixDlg::FormToSettings()
{
    settings_.StartX = GetStartX();
    settings_.StartY = GetStartY();
    settings_.DistanceX = GetDistanceX();
    settings_.DistanceY = GetDistanceY();
    settings_.NumberX = GetNumberX();
    settings_.NumberY = GetNumberY();
    settings_.PileHead = GetPileHead();
    // GetSurcharge gives 0 when its edit is absent; the test keeps that 0 from replacing the
    // SuperLoad that came with the settings. The force edits below are guarded for the same
    // reason.
    if (PNulNumEdit)
        settings_.SuperLoad = GetSurcharge();
    settings_.LoadGT1 = GetLoadULS();
    settings_.LoadGT2 = GetLoadSLS();
    if (MaxForceNumEdit) {
        settings_.MaxLoad = GetMaxForce();
        settings_.MinLoad = GetMinForce();
        settings_.UseAlternatingLoads = GetUseAlternatingLoads();
    }
    settings_.Replace = GetReplace();
    settings_.UseRelative = GetUseRelative();
}

double TPLAddMatrixDlg::GetStartX() const { return StartXNumEdit->Value(); }
double TPLAddMatrixDlg::GetStartY() const { return StartYNumEdit->Value(); }
double TPLAddMatrixDlg::GetDistanceX() const { return DistanceXNumEdit->Value(); }
double TPLAddMatrixDlg::GetDistanceY() const { return DistanceYNumEdit->Value(); }
// Rounds instead of truncating, so a value held as 2.9999 counts as 3 and not as 2.
int TPLAddMatrixDlg::GetNumberX() const { return static_cast<int>(std::lround(NumberXNumEdit->Value())); }
int TPLAddMatrixDlg::GetNumberY() const { return static_cast<int>(std::lround(NumberYNumEdit->Value())); }
double TPLAddMatrixDlg::GetPileHead() const { return PileHeadNumEdit->Value(); }
double TPLAddMatrixDlg::GetSurcharge() const { return PNulNumEdit ? PNulNumEdit->Value() : 0.0; }
double TPLAddMatrixDlg::GetLoadULS() const { return Fsd1NumEdit->Value(); }
double TPLAddMatrixDlg::GetLoadSLS() const { return Fsd2NumEdit->Value(); }
double TPLAddMatrixDlg::GetMaxForce() const { return MaxForceNumEdit ? MaxForceNumEdit->Value() : 0.0; }
double TPLAddMatrixDlg::GetMinForce() const { return MinForceNumEdit ? MinForceNumEdit->Value() : 0.0; }
bool TPLAddMatrixDlg::GetReplace() const { return ReplaceCheckBox->isChecked(); }
bool TPLAddMatrixDlg::GetUseRelative() const { return UseRelativeCheckBox->isChecked(); }
bool TPLAddMatrixDlg::GetUseAlternatingLoads() const
{
    return UseAlternatingLoadsCheckBox && UseAlternatingLoadsCheckBox->isChecked();
}
// Caps at the top only: with a maximum of 500, 800 becomes 500. Values below 1 are not raised
// here.
void TPLAddMatrixDlg::SetNumberX(int Value) { NumberXNumEdit->SetValue(std::min<double>(Value, NumberXNumEdit->MaxValue())); }
void TPLAddMatrixDlg::SetNumberY(int Value) { NumberYNumEdit->SetValue(std::min<double>(Value, NumberYNumEdit->MaxValue())); }
void TPLAddMatrixDlg::SetReplace(bool Value) { ReplaceCheckBox->setChecked(Value); }
void TPLAddMatrixDlg::SetUseRelative(bool Value) { UseRelativeCheckBox->setChecked(Value); }
void TPLAddMatrixDlg::SetUseAlternatingLoads(bool Value)
{
    if (UseAlternatingLoadsCheckBox)
        UseAlternatingLoadsCheckBox->setChecked(Value);
}

// The order matters: the profile list first, since it decides whether relative positions are
// possible, then ranges, values and the state of dependent controls.
void TPLAddMatrixDlg::FormShow()
{
    TKDialog::FormShow();
    filling_ = true;
    RelativeProfileComboBox->clear();
    const bool any = profiles_ && !profiles_->Empty();
    if (any) {
        // Stays 0, the first profile, when the stored name is not in the list. With names A, B, C
        // and stored name B it becomes 1; of duplicate names the last one wins.
        int chosen = 0;
        for (int i = 0; i < profiles_->Count(); ++i) {
            const std::string name = profiles_->GetItem(i)->GetName();
            RelativeProfileComboBox->addItem(Q(name));
            if (name == settings_.RelativeProfile)
                chosen = i;
        }
        RelativeProfileComboBox->setCurrentIndex(chosen);
        UseRelativeCheckBox->setEnabled(true);
    } else {
        RelativeProfileComboBox->addItem(Q(UIText(SPLNone)));
        RelativeProfileComboBox->setCurrentIndex(0);
        UseRelativeCheckBox->setChecked(false);
        UseRelativeCheckBox->setEnabled(false);
        // Set explicitly, because toggled is not emitted when the box was already unchecked.
        settings_.UseRelative = false;
    }
    // Stores what the list really shows, which differs from the earlier name if that was not
    // found.
    relativeIndex_ = RelativeProfileComboBox->currentIndex();
    settings_.RelativeProfile = RelativeProfileComboBox->currentText().toStdString();
    filling_ = false;
    SetLanguageTexts();
    SetupEdits();
    SettingsToForm();
    // Called directly because an unchanged check box emits no signal, and the combo box would then
    // stay enabled beside an unchecked box.
    UpdateRelativeInfo();
    if (gridMode_) {
        setWindowTitle(Q(tension_ ? FormatPoint(UIText(SPLGridCaptionFormat), {UIText(SPLGridTensionModel)})
                                  : UIText(SPLGridCaption)));
        StartXNumEdit->setFocus();
    } else {
        startGroup_->hide();
        distanceGroup_->hide();
        numberGroup_->hide();
        ReplaceCheckBox->hide();
        settings_.Replace = true;
        setWindowTitle(Q(UIText(SPLGridEditAll)));
        PileHeadNumEdit->setFocus();
        // Only the parameters and the buttons.
        ClientPanel()->layout()->activate();
        if (layout())
            layout()->activate();
        // Both layouts were activated first so that minimumSizeHint no longer counts the hidden
        // groups. The width is kept.
        resize(width(), minimumSizeHint().height());
    }
    // The load group starts enabled, and a box that stays unchecked sends no signal to disable it.
    if (tension_)
        UpdateLoadControls();
}

void TPLAddMatrixDlg::RelativeProfileComboBoxClick()
{
    relativeIndex_ = RelativeProfileComboBox->currentIndex();
    settings_.RelativeProfile = RelativeProfileComboBox->currentText().toStdString();
    UpdateRelativeInfo();
}

// Shows the location of the chosen profile for information; the start coordinates are left as they
// are. The field is cleared when the option is off or the profile cannot be found.
void TPLAddMatrixDlg::UpdateRelativeInfo()
{
    const bool on = UseRelativeCheckBox->isChecked();
    RelativeProfileComboBox->setEnabled(on);
    if (!on || !profiles_) {
        InfoCoordinatesEdit->clear();
        return;
    }
    const TPLGeometry1DWithCPT* item = profiles_->FindProfileItem(RelativeProfileComboBox->currentText().toStdString());
    if (!item || !item->Profile) {
        InfoCoordinatesEdit->clear();
        return;
    }
    // Two decimals with the current decimal separator: 12.5 is shown as 12.50 where that is a
    // point.
    auto fixed = [](double V) { return FloatToStrF(V, ffFixed, 12, 2, GetDecimalSeparator()); };
    InfoCoordinatesEdit->setText(
        Q(UIText(SPLGridLocation) + fixed(item->Profile->X) + "  Y = " + fixed(item->Profile->Y)));
}

void TPLAddMatrixDlg::UpdateLoadControls()
{
    if (!RepresentativeLoadsGroupBox)
        return;
    // Disabling the group also disables the edits inside it, which makes OkButtonClick pass over
    // their validation.
    RepresentativeLoadsGroupBox->setEnabled(UseAlternatingLoadsCheckBox->isChecked());
}

// Hidden groups and disabled edits are not validated, so a value the user cannot reach never
// blocks OK. The first edit that fails keeps the dialog open.
void TPLAddMatrixDlg::OkButtonClick()
{
    // The edits check their values as they lose the focus; then the pile limit.
    for (TNumEdit* e : edits_)
        if (e->isVisibleTo(this) && e->isEnabled() && !e->ValidateValue())
            return;
    // Has to come before the limit check, which works on settings_ and not on the edits. If the
    // grid is too large, settings_ keeps the new values and the dialog stays open for correction.
    FormToSettings();
    if (PileGridTooLarge(settings_, rowCount_, gridMode_)) {
        ShowMessageDialog(TooManyPilesMessage(), TMsgDlgType::mtWarning, mbOK, 0);
        return;
    }
    SetModalResult(mrOk);
}
