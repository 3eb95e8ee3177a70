// The factor, material and slip-layer half of the pile type editor: the bearing side (execution
// factors, pile class factor, load-settlement curve, material, slip layer, overrules, qc;III
// reduction) and the tension side (execution factors, pile material, filling).
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "MKNumEdit.h"
#include "PLBearingPileType.h"
#include "PLTypeBPDlg.h"
#include "PLTypeEditorRules.h"
#include "PLTypeEditorStrings.h"

namespace {

QString Q(const TSL& Text)
{
    return QString::fromStdString(UIText(Text));
}

// A value field keeps room for its longest text ("-2.000E+07"), so that the combo boxes beside
// it in the grid cannot squeeze it.
void KeepRoomForValues(QLineEdit* Edit)
{
    // Zeros stand in for the digits, measured in the font of the field itself, with 16 pixels
    // added for the frame and margins.
    Edit->setMinimumWidth(Edit->fontMetrics().horizontalAdvance(QStringLiteral("-0.000E+00")) + 16);
}

// The lower limit is fixed at 0, so callers pass only the upper one. The factors, for instance,
// use 9 with 4 decimals, and the moduli use 1e25 in exponent form.
TNumEdit* NumEdit(QWidget* Parent, const char* Name, TValueTypeSet Type, int MaxLength, int MaxDigit, double Max)
{
    auto* e = new TNumEdit(Parent);
    e->setObjectName(Name);
    e->SetRange(Type, 0, Max, MaxLength, MaxDigit);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    KeepRoomForValues(e);
    return e;
}

// The standard value's field: shown, never typed in.
TNumEdit* StandardEdit(QWidget* Parent, const char* Name, TValueTypeSet Type, int MaxLength, int MaxDigit, double Max)
{
    TNumEdit* e = NumEdit(Parent, Name, Type, MaxLength, MaxDigit, Max);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    // The background takes the window colour, so that the field does not look like an input.
    // SetValue still works, as read-only stops the user and not the program.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

// The plain text counterpart of StandardEdit, for places that show either a number or the "not
// applicable" text, which a numeric edit is not meant to hold.
QLineEdit* TextField(QWidget* Parent, const char* Name)
{
    auto* e = new QLineEdit(Parent);
    e->setObjectName(Name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    KeepRoomForValues(e);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

// The order of Items matters: for the material and slip layer lists the index of an entry is
// stored in the type as its code, so moving an entry would change the meaning of stored types.
QComboBox* Combo(QWidget* Parent, const char* Name, std::initializer_list<const TSL*> Items)
{
    auto* c = new QComboBox(Parent);
    c->setObjectName(Name);
    for (const TSL* item : Items)
        c->addItem(Q(*item));
    return c;
}

QLabel* Label(QWidget* Parent, const TSL& Text)
{
    return new QLabel(Q(Text), Parent);
}

void SetShown(bool Shown, std::initializer_list<QWidget*> Widgets)
{
    for (QWidget* w : Widgets)
        w->setVisible(Shown);
}

// An index outside the list clears the selection. In a list of four entries index 3 selects the
// last one, while 4 and -1 both leave the box empty. Signals are blocked so that a load does not
// look like a change.
void SelectIndex(QComboBox* Combo, int Index)
{
    const bool was = Combo->blockSignals(true);
    Combo->setCurrentIndex(Index >= 0 && Index < Combo->count() ? Index : -1);
    Combo->blockSignals(was);
}

} // namespace

// The grid has five columns: caption or check box, list, second caption, value and unit. A
// standard field and its user field are put in the same cell of column 3, and UpdateControls shows
// one of the two. A new pair needs its line there as well, or both fields would be drawn on top of
// each other.
void TPLTypeBPDlg::BuildBearingGroup(QVBoxLayout* Column)
{
    bearingGroup_ = new QGroupBox(Q(SPLPileTypeGroup), ClientPanel());
    bearingGroup_->setObjectName("PileTypeBPGroupBox");
    QWidget* g = bearingGroup_;
    auto* grid = new QGridLayout(g);
    grid->setColumnStretch(1, 1);
    mainType_ = new QComboBox(g);
    mainType_->setObjectName("MainTypeComboBox");
    // The list is still empty here and is filled by DataToForm, so room for 36 characters is
    // reserved in advance.
    mainType_->setMinimumContentsLength(36);
    pre2016_ = new QCheckBox(Q(SPLUsePre2016), g);
    pre2016_->setObjectName("Pre2016CheckBox");
    grid->addWidget(mainType_, 0, 0, 1, 2);
    grid->addWidget(pre2016_, 0, 2, 1, 3);

    // The entries before kFactorListUserIndex are pile type names in code order, and the
    // user-defined entry follows at that index. FactorListIndexOfCode and FactorCodeOfListIndex
    // translate between index and stored code, so the three have to agree.
    auto factorList = [g](const char* Name) {
        auto* c = new QComboBox(g);
        c->setObjectName(Name);
        for (int code = 0; code < kFactorListUserIndex; ++code)
            c->addItem(QString::fromStdString(TPLBearingPileType::GetPileTypeName(code, GetInterfaceLanguage())));
        c->addItem(Q(SPLUserDefined));
        return c;
    };
    int row = 1;
    alphaSSand_ = factorList("AlphaSSandComboBox");
    alphaSSandCV_ = StandardEdit(g, "AlphaSSandCVNumEdit", AsFixed, 12, 4, 9);
    alphaSSandUser_ = NumEdit(g, "AlphaSSandNumEdit", AsFixed, 12, 4, 9);
    grid->addWidget(Label(g, SPLAlphaSSand), row, 0);
    grid->addWidget(alphaSSand_, row, 1);
    grid->addWidget(alphaSSandCV_, row, 3);
    grid->addWidget(alphaSSandUser_, row, 3);
    grid->addWidget(Label(g, SPLUnitDash), row, 4);

    ++row;
    alphaSClay_ = Combo(g, "AlphaSClayComboBox", {&SPLAccordingToStandard, &SPLUserDefined});
    // A text field, because the standard choice shows words here and not a number.
    alphaSClayCV_ = TextField(g, "AlphaSClayCVEdit");
    alphaSClayUser_ = NumEdit(g, "AlphaSClayNumEdit", AsFixed, 12, 4, 9);
    grid->addWidget(Label(g, SPLAlphaSClay), row, 0);
    grid->addWidget(alphaSClay_, row, 1);
    grid->addWidget(alphaSClayCV_, row, 3);
    grid->addWidget(alphaSClayUser_, row, 3);
    grid->addWidget(Label(g, SPLUnitDash), row, 4);

    ++row;
    alphaP_ = factorList("AlphaPComboBox");
    alphaPCV_ = StandardEdit(g, "AlphaPCVNumEdit", AsFixed, 12, 4, 9);
    alphaPUser_ = NumEdit(g, "AlphaPNumEdit", AsFixed, 12, 4, 9);
    grid->addWidget(Label(g, SPLAlphaP), row, 0);
    grid->addWidget(alphaP_, row, 1);
    grid->addWidget(alphaPCV_, row, 3);
    grid->addWidget(alphaPUser_, row, 3);
    grid->addWidget(Label(g, SPLUnitDash), row, 4);

    ++row;
    lsCurve_ = Combo(g, "LSCurveComboBox", {});
    // The captions run one ahead of the stored values: the entry "3" has index 2, and 2 is what
    // StoreCurveChoice puts into the type.
    for (const char* c : {"1", "2", "3"})
        lsCurve_->addItem(c);
    asPrefab_ = new QCheckBox(Q(SPLAsPrefab), g);
    asPrefab_->setObjectName("DeltaTypeCheckBox");
    grid->addWidget(Label(g, SPLLoadSettlementCurve), row, 0);
    grid->addWidget(lsCurve_, row, 1);
    grid->addWidget(asPrefab_, row, 2, 1, 3);

    ++row;
    qc3Check_ = new QCheckBox(Q(SPLReduceQc3By), g);
    qc3Check_->setObjectName("ManualRedqcIIICheckBox");
    qc3_ = NumEdit(g, "ManualRedqcIIINumEdit", AsFixed, 6, 2, 100);
    // Kept as a member, unlike the other unit labels of this group, because UpdateControls hides
    // it together with the check box and the edit.
    qc3Unit_ = Label(g, SPLUnitPercent);
    grid->addWidget(qc3Check_, row, 0);
    grid->addWidget(qc3_, row, 3);
    grid->addWidget(qc3Unit_, row, 4);

    ++row;
    // The index in this list is the material code itself, with the user-defined entry last.
    materialBP_ = Combo(g, "MaterialBPComboBox", {&SPLConcrete, &SPLSteel, &SPLTimber, &SPLUserDefined});
    epCV_ = StandardEdit(g, "EPMatDCVNumEdit", AsExpo, 4, 2, 1e25);
    epUser_ = NumEdit(g, "EPMatDNumEdit", AsExpo, 4, 2, 1e25);
    grid->addWidget(Label(g, SPLMaterial), row, 0);
    grid->addWidget(materialBP_, row, 1);
    grid->addWidget(Label(g, SPLYoungsModulus), row, 2);
    grid->addWidget(epCV_, row, 3);
    grid->addWidget(epUser_, row, 3);
    grid->addWidget(Label(g, SPLUnitKNm2), row, 4);

    ++row;
    slipLayer_ = Combo(g, "SlipLayerComboBox",
                       {&SPLSlipNone, &SPLSlipSynthetic, &SPLSlipBentonite, &SPLSlipBitumen, &SPLUserDefined});
    aiCV_ = StandardEdit(g, "AIRepCVNumEdit", AsFixed, 12, 2, 1000);
    aiUser_ = NumEdit(g, "AIRepNumEdit", AsFixed, 12, 2, 1000);
    grid->addWidget(Label(g, SPLSlipLayer), row, 0);
    grid->addWidget(slipLayer_, row, 1);
    grid->addWidget(Label(g, SPLRepresentativeAdhesion), row, 2);
    grid->addWidget(aiCV_, row, 3);
    grid->addWidget(aiUser_, row, 3);
    grid->addWidget(Label(g, SPLUnitKNm2), row, 4);

    ++row;
    factorSCheck_ = new QCheckBox(Q(SPLFactorS), g);
    factorSCheck_->setObjectName("FactorSCheckBox");
    // Fills the cell while the box is not ticked; ticking it brings up factorS_ in the same place.
    factorSNA_ = TextField(g, "FactorSEdit");
    factorS_ = NumEdit(g, "FactorSNumEdit", AsFixed, 12, 2, 10);
    grid->addWidget(Label(g, SPLOverrulePileFactors), row, 0);
    grid->addWidget(factorSCheck_, row, 1, 1, 2);
    grid->addWidget(factorSNA_, row, 3);
    grid->addWidget(factorS_, row, 3);
    grid->addWidget(Label(g, SPLUnitDash), row, 4);

    ++row;
    factorBetaCheck_ = new QCheckBox(Q(SPLFactorBeta), g);
    factorBetaCheck_->setObjectName("FactorBetaCheckBox");
    factorBetaNA_ = TextField(g, "FactorBetaEdit");
    factorBeta_ = NumEdit(g, "FactorBetaNumEdit", AsFixed, 12, 2, 10);
    grid->addWidget(factorBetaCheck_, row, 1, 1, 2);
    grid->addWidget(factorBetaNA_, row, 3);
    grid->addWidget(factorBeta_, row, 3);
    grid->addWidget(Label(g, SPLUnitDash), row, 4);
    Column->addWidget(bearingGroup_);
}

// Uses the same five columns as the bearing group. A list without a second caption beside it spans
// columns 1 and 2. The group is hidden by the constructor and shown once the project turns out to
// have tension piles.
void TPLTypeBPDlg::BuildTensionGroup(QVBoxLayout* Column)
{
    tensionGroup_ = new QGroupBox(Q(SPLPileTypeGroup), ClientPanel());
    tensionGroup_->setObjectName("PileTypeTPGroupBox");
    QWidget* g = tensionGroup_;
    auto* grid = new QGridLayout(g);
    grid->setColumnStretch(1, 1);
    int row = 0;
    // This one list serves as both the pile type and the source of the sand factor on the tension
    // side. FillPileTypeList fills it for the current shape.
    alphaTSand_ = new QComboBox(g);
    alphaTSand_->setObjectName("AlphaTSandComboBox");
    alphaTSand_->setMinimumContentsLength(36);
    alphaTSandCV_ = StandardEdit(g, "AlphaTSandCVNumEdit", AsFixed, 12, 4, 9);
    alphaTSandUser_ = NumEdit(g, "AlphaTSandNumEdit", AsFixed, 12, 4, 9);
    grid->addWidget(Label(g, SPLAlphaTSand), row, 0);
    grid->addWidget(alphaTSand_, row, 1, 1, 2);
    grid->addWidget(alphaTSandCV_, row, 3);
    grid->addWidget(alphaTSandUser_, row, 3);
    grid->addWidget(Label(g, SPLUnitDash), row, 4);

    ++row;
    alphaTClay_ = Combo(g, "AlphaTClayComboBox", {&SPLAccordingToStandard, &SPLUserDefined});
    alphaTClayCV_ = TextField(g, "AlphaTClayCVEdit");
    alphaTClayUser_ = NumEdit(g, "AlphaTClayNumEdit", AsFixed, 12, 4, 9);
    grid->addWidget(Label(g, SPLAlphaTClay), row, 0);
    grid->addWidget(alphaTClay_, row, 1, 1, 2);
    grid->addWidget(alphaTClayCV_, row, 3);
    grid->addWidget(alphaTClayUser_, row, 3);
    grid->addWidget(Label(g, SPLUnitDash), row, 4);

    ++row;
    materialTP_ = Combo(g, "MaterialTPComboBox", {&SPLConcrete, &SPLSteel, &SPLWood, &SPLUserDefined});
    unitWeightCV_ = StandardEdit(g, "MaterialCURCVNumEdit", AsFixed, 12, 2, 1000);
    unitWeightUser_ = NumEdit(g, "MaterialCURNumEdit", AsFixed, 12, 2, 1000);
    grid->addWidget(Label(g, SPLMaterial), row, 0);
    grid->addWidget(materialTP_, row, 1);
    grid->addWidget(Label(g, SPLUnitWeightPile), row, 2);
    grid->addWidget(unitWeightCV_, row, 3);
    grid->addWidget(unitWeightUser_, row, 3);
    grid->addWidget(Label(g, SPLUnitKNm3), row, 4);

    ++row;
    // This row has no list of its own: the choice in materialTP_ decides for the unit weight and
    // the modulus together.
    epTPCV_ = StandardEdit(g, "EPMatDTPCVNumEdit", AsExpo, 4, 2, 1e25);
    epTPUser_ = NumEdit(g, "EPMatDTPNumEdit", AsExpo, 4, 2, 1e25);
    grid->addWidget(Label(g, SPLYoungsModulus), row, 2);
    grid->addWidget(epTPCV_, row, 3);
    grid->addWidget(epTPUser_, row, 3);
    grid->addWidget(Label(g, SPLUnitKNm2), row, 4);

    ++row;
    // The caption, edit and unit of the filling are all members because they are shown, hidden and
    // disabled as a set.
    fillingLabel_ = Label(g, SPLUnitWeightFilling);
    fillingLabel_->setObjectName("FillingMaterialCURLabel");
    filling_ = NumEdit(g, "FillingMaterialCURNumEdit", AsFixed, 12, 2, 100000);
    fillingUnit_ = Label(g, SPLUnitKNm3);
    grid->addWidget(fillingLabel_, row, 2);
    grid->addWidget(filling_, row, 3);
    grid->addWidget(fillingUnit_, row, 4);

    ++row;
    noteLabel_ = Label(g, SPLNoteRtd);
    noteLabel_->setObjectName("NoteLabel");
    noteLabel_->setWordWrap(true);
    grid->addWidget(noteLabel_, row, 0, 1, 5);
    Column->addWidget(tensionGroup_);
}

// The activated signal comes from a choice by the user and not from setCurrentIndex, so loading a
// list does not start a store. Store only has to write the choice into the type. It may use
// PileType() without a test, because null is ruled out here, and the reload afterwards brings the
// dependent fields and their visibility up to date.
void TPLTypeBPDlg::ConnectListChange(QComboBox* Combo, void (TPLTypeBPDlg::*Store)(int Index))
{
    connect(Combo, &QComboBox::activated, this, [this, Store](int Index) {
        if (loading_ || !PileType()) return;
        (this->*Store)(Index);
        DataToForm();
    });
    // Entering a list first stores what was typed.
    Combo->installEventFilter(this);
}

// Needs the widgets of both groups, so it has to run after BuildBearingGroup and
// BuildTensionGroup. Each handler tests loading_ first, because a store in the middle of a load
// would copy fields of the previous type or shape into the current one.
void TPLTypeBPDlg::ConnectFactorHandlers()
{
    // Connected by hand, because MainTypeComboBoxChange reads the index from the list itself and
    // does its own null test and reload.
    connect(mainType_, &QComboBox::activated, this, [this](int) {
        if (!loading_) MainTypeComboBoxChange();
    });
    mainType_->installEventFilter(this);
    ConnectListChange(alphaSSand_, &TPLTypeBPDlg::StoreSandChoice);
    ConnectListChange(alphaSClay_, &TPLTypeBPDlg::StoreClayChoice);
    ConnectListChange(alphaP_, &TPLTypeBPDlg::StoreTipChoice);
    ConnectListChange(lsCurve_, &TPLTypeBPDlg::StoreCurveChoice);
    ConnectListChange(materialBP_, &TPLTypeBPDlg::StoreMaterialBPChoice);
    ConnectListChange(slipLayer_, &TPLTypeBPDlg::StoreSlipLayerChoice);
    ConnectListChange(alphaTSand_, &TPLTypeBPDlg::StoreTensionTypeChoice);
    ConnectListChange(alphaTClay_, &TPLTypeBPDlg::StoreTensionClayChoice);
    ConnectListChange(materialTP_, &TPLTypeBPDlg::StoreMaterialTPChoice);

    // Leaving an edit stores the dialog; the standard field of a user value follows it.
    auto onExit = [this](TNumEdit* Edit, std::function<void()> After) {
        // After is copied into the handler, since the parameter is gone when the signal arrives.
        // An empty one is allowed, for edits that have no second field to update.
        connect(Edit, &QLineEdit::editingFinished, this, [this, After] {
            if (loading_ || !PileType()) return;
            FormToData();
            if (After) After();
        });
    };
    onExit(alphaSSandUser_, [this] { alphaSSandCV_->SetValue(alphaSSandUser_->Value()); });
    onExit(qc3_, nullptr);
    onExit(alphaPUser_, [this] { alphaPCV_->SetValue(alphaPUser_->Value()); });
    // The partner field holds text, so the value is formatted with 4 digits, the same number the
    // edit was given.
    onExit(alphaSClayUser_, [this] { alphaSClayCV_->setText(QString::fromStdString(FactorText(alphaSClayUser_->Value(), 4))); });
    onExit(alphaTSandUser_, [this] { alphaTSandCV_->SetValue(alphaTSandUser_->Value()); });
    onExit(alphaTClayUser_, [this] { alphaTClayCV_->setText(QString::fromStdString(FactorText(alphaTClayUser_->Value(), 4))); });
    onExit(unitWeightUser_, [this] { unitWeightCV_->SetValue(unitWeightUser_->Value()); });
    onExit(filling_, nullptr);
    // The standard fields of the moduli and the adhesion are not touched on leaving these edits;
    // the next DataToForm fills them from the getters of the type.
    onExit(epUser_, nullptr);
    onExit(epTPUser_, nullptr);
    onExit(aiUser_, nullptr);
    // The number written here does not outlast a click on the check box: RefreshOverruleFields
    // then puts the "not applicable" text back.
    onExit(factorBeta_, [this] { factorBetaNA_->setText(QString::fromStdString(FactorText(factorBeta_->Value(), 2))); });
    onExit(factorS_, [this] { factorSNA_->setText(QString::fromStdString(FactorText(factorS_->Value(), 2))); });

    // The check boxes: the overrules reload their value, "Use Pre 2016" recomputes alpha_p.
    for (QCheckBox* box : {factorSCheck_, factorBetaCheck_, pre2016_, qc3Check_, asPrefab_})
        connect(box, &QCheckBox::clicked, this, [this, box] {
            if (loading_ || !PileType()) return;
            FormToData();
            // Comes after FormToData, because the refresh takes the factors from the type and
            // would otherwise undo a value that was just typed.
            if (box == factorSCheck_ || box == factorBetaCheck_) RefreshOverruleFields();
            // With a user-defined alpha_p the field mirrors the user's factor, so the standard
            // value must not replace it.
            if (box == pre2016_ && !GetBearingSideState(*PileType()).TipUser)
                alphaPCV_->SetValue(CurrentStandardAlphaP());
            // A click changes only what is visible or enabled, so a full reload is not needed
            // here.
            UpdateControls();
        });
}

// A choice in a list ends in DataToForm, which overwrites the edits from the type, so text that
// was not stored by then would be lost. The event is only observed: the base class still gets it
// and decides the result.
bool TPLTypeBPDlg::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::FocusIn && !loading_ && PileType() && dynamic_cast<QComboBox*>(Watched))
        FormToData();
    return TPLTypeDlg::eventFilter(Watched, Event);
}

// Takes the setting from the check box and not from the type, so the box has to be loaded already.
// PileType() must not be null.
double TPLTypeBPDlg::CurrentStandardAlphaP() const
{
    return StandardAlphaP(PileType()->GetPileClassFactorPileType(), pre2016_->isChecked(),
                          FirstProfileTimeOrder(Project()));
}

// Loading also writes: the sand, clay, tip, curve and material codes are derived again by the
// getters of the type and put back, so that the type holds what the lists show. A choice that a
// getter does not confirm is therefore replaced on the next load. The caller tests for a type and
// sets loading_.
void TPLTypeBPDlg::LoadBearingSide()
{
    TPLBearingPileType& t = *PileType();
    const TPLBearingSideState s = GetBearingSideState(t);
    // alpha_s sand/gravel
    t.SandExecutionPileType = static_cast<std::uint8_t>(t.GetSandExecutionPileType());
    SelectIndex(alphaSSand_, FactorListIndexOfCode(t.SandExecutionPileType));
    alphaSSandUser_->SetValue(t.SandExecutionFactor);
    // A user-defined choice repeats the user's factor in the standard field; any other choice
    // looks the factor up by its code.
    alphaSSandCV_->SetValue(s.SandUser ? t.SandExecutionFactor : StandardAlphaS(t.SandExecutionPileType));
    // alpha_s clay/loam/peat
    t.ClayExecutionKind = static_cast<std::uint8_t>(t.GetClayExecutionPileType());
    SelectIndex(alphaSClay_, t.ClayExecutionKind);
    alphaSClayUser_->SetValue(t.ClayExecutionFactor);
    // Kind 0 is the first entry, according to the standard, and shows words; kind 1 shows the
    // user's factor.
    alphaSClayCV_->setText(t.ClayExecutionKind == 0 ? Q(SPLNotApplicable)
                                                    : QString::fromStdString(FactorText(t.ClayExecutionFactor, 4)));
    // alpha_p, with the flag of the type
    t.PileClassPileType = static_cast<std::uint8_t>(t.GetPileClassFactorPileType());
    SelectIndex(alphaP_, FactorListIndexOfCode(t.PileClassPileType));
    alphaPUser_->SetValue(t.PileClassFactor);
    // Reads the flag from the type and not through CurrentStandardAlphaP: at this point the check
    // box still shows the previous state, as LoadBearingChecks runs later in DataToForm.
    alphaPCV_->SetValue(s.TipUser ? t.PileClassFactor
                                  : StandardAlphaP(t.PileClassPileType, t.UsePre2016AlphaP,
                                                   FirstProfileTimeOrder(Project())));
    // the load-settlement curve
    t.LoadSettlementCurve = static_cast<std::uint8_t>(t.GetLoadSettlementCurveOfPileType(t.PileType));
    SelectIndex(lsCurve_, t.LoadSettlementCurve);
    // the material and Young's modulus
    t.Material = static_cast<std::uint8_t>(t.GetMaterialKind());
    SelectIndex(materialBP_, t.Material);
    // The user field shows the modulus stored in the type, the standard field the one its getter
    // returns. Both are filled on each load, and the material choice decides which is visible.
    epUser_->SetValue(t.ElasticityModulus);
    epCV_->SetValue(t.GetElasticityModulus());
    // the slip layer and its adhesion
    SelectIndex(slipLayer_, t.SlipLayer);
    aiUser_->SetValue(t.CharacteristicAdhesion);
    aiCV_->SetValue(t.GetCharacteristicAdhesion());
    // the overrules
    factorS_->SetValue(t.FactorS);
    factorBeta_->SetValue(t.FactorBeta);
    factorSNA_->setText(Q(SPLNotApplicable));
    factorBetaNA_->setText(Q(SPLNotApplicable));
}

// Runs after LoadBearingSide and before UpdateControls, which reads the boxes. setChecked does not
// send the clicked signal, so the handlers of the boxes stay quiet.
void TPLTypeBPDlg::LoadBearingChecks()
{
    const TPLBearingPileType& t = *PileType();
    factorBetaCheck_->setChecked(t.OverruleBeta);
    factorSCheck_->setChecked(t.OverruleS);
    pre2016_->setChecked(t.UsePre2016AlphaP);
    asPrefab_->setChecked(t.UserDefinedAsOverig);
    qc3Check_->setChecked(t.UseManualQc3Reduction);
    factorBeta_->SetValue(t.FactorBeta);
    factorS_->SetValue(t.FactorS);
    qc3_->SetValue(t.Qc3ReductionPercentage);
}

// Relies on DataToForm having filled alphaTSand_ for the current shape, since the index looked up
// here counts within that list. The material is shown as stored and not derived again, so the
// user's own choice of material survives a reload.
void TPLTypeBPDlg::LoadTensionSide()
{
    TPLBearingPileType& t = *PileType();
    SelectIndex(alphaTSand_, ListIndexOfPileTypeCode(CurrentTag(), true, t.TensionPileType));
    // The note appears when the call returns false.
    noteLabel_->setVisible(!t.UpdateLoadSettlementCurveTP());
    alphaTSandUser_->SetValue(t.TensionSandExecutionFactor);
    // The standard field repeats the user's factor for a user-defined choice and otherwise shows
    // the factor the type returns.
    alphaTSandCV_->SetValue(GetTensionSideState(t).SandUser ? t.TensionSandExecutionFactor
                                                             : t.GetExecutionFactorSandTP());
    SelectIndex(alphaTClay_, t.TensionClayExecutionKind);
    alphaTClayUser_->SetValue(t.TensionClayExecutionFactor);
    alphaTClayCV_->setText(t.TensionClayExecutionKind == 1
                               ? QString::fromStdString(FactorText(t.TensionClayExecutionFactor, 4))
                               : Q(SPLNotApplicable));
    SelectIndex(materialTP_, t.TensionMaterial);
    unitWeightUser_->SetValue(t.UnitWeightPileMaterial);
    unitWeightCV_->SetValue(t.GetUnitWeightPileMaterial());
    epTPUser_->SetValue(t.ElasticityModulusTP);
    epTPCV_->SetValue(t.GetElasticityModulusTP());
    filling_->SetValue(t.UnitWeightFillingMaterial);
}

// Stores the edits and check boxes but none of the lists, which write their choice themselves
// through the Store...Choice methods. Hidden user fields are stored too; they hold what
// LoadBearingSide put there, so a user's factor is kept while a standard choice is active and
// comes back when the user-defined entry is chosen again.
void TPLTypeBPDlg::StoreBearingSide()
{
    TPLBearingPileType& t = *PileType();
    t.SandExecutionFactor = alphaSSandUser_->Value();
    t.ClayExecutionFactor = alphaSClayUser_->Value();
    t.PileClassFactor = alphaPUser_->Value();
    t.ElasticityModulus = epUser_->Value();
    t.CharacteristicAdhesion = aiUser_->Value();
    t.OverruleBeta = factorBetaCheck_->isChecked();
    t.FactorBeta = factorBeta_->Value();
    t.OverruleS = factorSCheck_->isChecked();
    t.FactorS = factorS_->Value();
    t.UsePre2016AlphaP = pre2016_->isChecked();
    t.UserDefinedAsOverig = asPrefab_->isChecked();
    t.UseManualQc3Reduction = qc3Check_->isChecked();
    // Stored only while the box is ticked. With 30 in the type and the box unticked, the type
    // keeps 30, and the next load shows 30 again.
    if (qc3Check_->isChecked()) t.Qc3ReductionPercentage = qc3_->Value();
}

// Leaves out the pile type, the clay kind and the material, which their lists store on their own.
// The user values are stored whether or not they are visible.
void TPLTypeBPDlg::StoreTensionSide()
{
    TPLBearingPileType& t = *PileType();
    t.TensionSandExecutionFactor = alphaTSandUser_->Value();
    t.TensionClayExecutionFactor = alphaTClayUser_->Value();
    t.UnitWeightPileMaterial = unitWeightUser_->Value();
    t.UnitWeightFillingMaterial = filling_->Value();
    t.ElasticityModulusTP = epTPUser_->Value();
}

// Puts the stored factors and the "not applicable" texts back. It reads from the type, so the
// callers store the form first. The tension side has no overrules, so nothing happens there.
void TPLTypeBPDlg::RefreshOverruleFields()
{
    const TPLBearingPileType* t = PileType();
    if (!t || TensionPiles) return;
    factorS_->SetValue(t->FactorS);
    factorBeta_->SetValue(t->FactorBeta);
    factorSNA_->setText(Q(SPLNotApplicable));
    factorBetaNA_->setText(Q(SPLNotApplicable));
}

// Sets visibility and enabling only and changes no value. Most of it follows from the state
// computed from the type, but the overrules and the qc;III edit follow their check boxes, so these
// have to be loaded beforehand.
void TPLTypeBPDlg::UpdateControls()
{
    const TPLBearingPileType* t = PileType();
    if (!t) return;
    bearingGroup_->setVisible(!TensionPiles);
    tensionGroup_->setVisible(TensionPiles);
    if (TensionPiles) {
        const TPLTensionSideState s = GetTensionSideState(*t);
        // Opposite conditions on each pair leave exactly one of the two fields in the shared cell.
        alphaTSandUser_->setVisible(s.SandUser);
        alphaTSandCV_->setVisible(!s.SandUser);
        alphaTClayUser_->setVisible(s.ClayUser);
        alphaTClayCV_->setVisible(!s.ClayUser);
        SetShown(s.MaterialUser, {unitWeightUser_, epTPUser_});
        SetShown(!s.MaterialUser, {unitWeightCV_, epTPCV_});
        // Visible and enabled are separate here: the filling can be shown but greyed out.
        SetShown(s.FillingVisible, {fillingLabel_, filling_, fillingUnit_});
        // The casts give the list a single element type; a label and an edit together would not
        // let the compiler deduce one.
        for (QWidget* w : {static_cast<QWidget*>(fillingLabel_), static_cast<QWidget*>(filling_),
                           static_cast<QWidget*>(fillingUnit_)})
            w->setEnabled(s.FillingEnabled);
    } else {
        const TPLBearingSideState s = GetBearingSideState(*t);
        // The slip layer list is left out on purpose of this switch, so it stays available
        // whatever the pile type.
        for (QComboBox* c : {alphaSSand_, alphaSClay_, alphaP_, lsCurve_, materialBP_})
            c->setEnabled(s.FactorListsEnabled);
        SetShown(s.UserOptionsVisible, {asPrefab_, qc3Check_, qc3_, qc3Unit_});
        alphaSSandUser_->setVisible(s.SandUser);
        alphaSSandCV_->setVisible(!s.SandUser);
        alphaSClayUser_->setVisible(s.ClayUser);
        alphaSClayCV_->setVisible(!s.ClayUser);
        alphaPUser_->setVisible(s.TipUser);
        alphaPCV_->setVisible(!s.TipUser);
        pre2016_->setEnabled(s.Pre2016Enabled);
        epUser_->setVisible(s.MaterialUser);
        epCV_->setVisible(!s.MaterialUser);
        aiUser_->setVisible(s.SlipUser);
        aiCV_->setVisible(!s.SlipUser);
        // The factor and its "not applicable" field trade places with the box, for S here and for
        // beta below.
        factorS_->setVisible(factorSCheck_->isChecked());
        factorS_->setEnabled(factorSCheck_->isChecked());
        factorSNA_->setVisible(!factorSCheck_->isChecked());
        factorBeta_->setVisible(factorBetaCheck_->isChecked());
        factorBeta_->setEnabled(factorBetaCheck_->isChecked());
        factorBetaNA_->setVisible(!factorBetaCheck_->isChecked());
        // Unlike the factors above, this edit stays in view when its box is unticked and is only
        // disabled.
        qc3_->setEnabled(qc3Check_->isChecked());
    }
    // Done for both sides, since the dimension rows depend on the shape alone.
    ShowDimensionRows(t->Shape);
}

// The list index is not the code: the user-defined entry stands at kFactorListUserIndex and is
// translated before it is stored.
void TPLTypeBPDlg::StoreSandChoice(int Index)
{
    PileType()->SandExecutionPileType = static_cast<std::uint8_t>(FactorCodeOfListIndex(Index));
}

void TPLTypeBPDlg::StoreClayChoice(int Index)
{
    // Index 1 is the user-defined entry; anything else, -1 included, falls back to the standard.
    PileType()->ClayExecutionKind = static_cast<std::uint8_t>(Index == 1 ? 1 : 0);
}

void TPLTypeBPDlg::StoreTipChoice(int Index)
{
    PileType()->PileClassPileType = static_cast<std::uint8_t>(FactorCodeOfListIndex(Index));
}

void TPLTypeBPDlg::StoreCurveChoice(int Index)
{
    // The range test comes before the cast, because -1 would turn into 255 in a std::uint8_t.
    // Indexes 0 to 2 are stored as they are and others become 0.
    PileType()->LoadSettlementCurve = static_cast<std::uint8_t>(Index >= 0 && Index <= 2 ? Index : 0);
}

void TPLTypeBPDlg::StoreMaterialBPChoice(int Index)
{
    // An index past the user-defined entry or below 0 becomes 0, the first material of the list.
    PileType()->Material = static_cast<std::uint8_t>(Index >= 0 && Index <= pmUserDefined ? Index : 0);
}

void TPLTypeBPDlg::StoreSlipLayerChoice(int Index)
{
    // The same guard for the slip layer, where 0 is the entry for no layer.
    PileType()->SlipLayer = static_cast<std::uint8_t>(Index >= 0 && Index <= slUserDefined ? Index : 0);
}

void TPLTypeBPDlg::StoreTensionTypeChoice(int Index)
{
    TPLBearingPileType& t = *PileType();
    t.TensionPileType = static_cast<std::uint8_t>(PileTypeCodeOfListIndex(CurrentTag(), true, Index));
    // A new pile type brings its own material, so the getter is called after TensionPileType has
    // been set; before that it would answer for the old type. This replaces a material the user
    // had chosen.
    t.TensionMaterial = static_cast<std::uint8_t>(t.GetMaterialKindTP());
}

void TPLTypeBPDlg::StoreTensionClayChoice(int Index)
{
    // Any index but 1 is stored as the standard kind, matching the test for 1 in LoadTensionSide.
    PileType()->TensionClayExecutionKind = static_cast<std::uint8_t>(Index == 1 ? 1 : 0);
}

void TPLTypeBPDlg::StoreMaterialTPChoice(int Index)
{
    // Holds until another pile type is chosen, because StoreTensionTypeChoice sets the material
    // again.
    PileType()->TensionMaterial = static_cast<std::uint8_t>(Index >= 0 && Index <= pmUserDefined ? Index : 0);
}
