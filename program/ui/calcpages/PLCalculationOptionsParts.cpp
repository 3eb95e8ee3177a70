/*
 * Builds the controls that the options pages have in common and moves option values in and out of
 * them. Both structs hold plain pointers to widgets that belong to their Qt parent, so Create has
 * to run before the other methods, which use the pointers unchecked. DataToForm and Load bring
 * values to the screen, FormToData and Store take them back. No signals are connected here: the
 * page decides when values move and when a row's enabling is refreshed.
 */
#include "PLCalculationOptionsParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>

#include "MKNumEdit.h"
#include "PLCalculationOptions.h"
#include "PLCalculationPageRules.h"
#include "PLRadioGroup.h"

namespace {

TNumEdit* NewEdit(QWidget* Parent, const char* Name)
{
    auto* e = new TNumEdit(Parent);
    e->setObjectName(Name);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    return e;
}

QLabel* NewLabel(const QString& Text, QWidget* Parent)
{
    auto* l = new QLabel(Text, Parent);
    l->setTextFormat(Qt::RichText);
    return l;
}

} // namespace

void TPLLimitingStateControls::Create(QWidget* Parent)
{
    RigidityRadioGroup = new TPLRadioGroup("Rigidity of superstructure", Parent);
    RigidityRadioGroup->setObjectName("RigidityRadioGroup");
    RigidityRadioGroup->SetItems({"Non-rigid", "Rigid"});
    LimitingStateGroupBox = new QGroupBox("Transformation", Parent);
    LimitingStateGroupBox->setObjectName("LimitingStateGroupBox");
    auto* g = new QGridLayout(LimitingStateGroupBox);
    auto* uls = new QLabel("Limit state\nEQU/GEO", LimitingStateGroupBox);
    auto* sls = new QLabel("Serviceability\nlimit state", LimitingStateGroupBox);
    uls->setAlignment(Qt::AlignCenter);
    sls->setAlignment(Qt::AlignCenter);
    g->addWidget(uls, 0, 2);
    g->addWidget(sls, 0, 3);
    g->addWidget(new QLabel("Maximum allowed settlement", LimitingStateGroupBox), 1, 0);
    g->addWidget(new QLabel("[mm]", LimitingStateGroupBox), 1, 1);
    WReq1NumEdit = NewEdit(LimitingStateGroupBox, "WReq1NumEdit");
    WReq2NumEdit = NewEdit(LimitingStateGroupBox, "WReq2NumEdit");
    g->addWidget(WReq1NumEdit, 1, 2);
    g->addWidget(WReq2NumEdit, 1, 3);
    g->addWidget(new QLabel("Maximum allowed relative rotation", LimitingStateGroupBox), 2, 0);
    g->addWidget(new QLabel("1 :", LimitingStateGroupBox), 2, 1);
    BetaReq1NumEdit = NewEdit(LimitingStateGroupBox, "BetaReq1NumEdit");
    BetaReq2NumEdit = NewEdit(LimitingStateGroupBox, "BetaReq2NumEdit");
    g->addWidget(BetaReq1NumEdit, 2, 2);
    g->addWidget(BetaReq2NumEdit, 2, 3);
    g->setColumnStretch(0, 1);
    // Links the edits per column, so the focus moves between settlement and rotation of the same
    // limit state and not across to the other one.
    WReq1NumEdit->FocusOnDown = BetaReq1NumEdit;
    BetaReq1NumEdit->FocusOnUp = WReq1NumEdit;
    WReq2NumEdit->FocusOnDown = BetaReq2NumEdit;
    BetaReq2NumEdit->FocusOnUp = WReq2NumEdit;
    // Uses all four edits, so it has to come after the last of them is created.
    SetEditRanges();
}

void TPLLimitingStateControls::SetEditRanges()
{
    for (TNumEdit* e : {WReq1NumEdit, WReq2NumEdit})
        e->SetRange(AsInt, 0, 100000, 12, 0);
    // The rotation is the n of 1 : n, so its range starts at 1; a 0 would have no meaning as a
    // ratio.
    for (TNumEdit* e : {BetaReq1NumEdit, BetaReq2NumEdit})
        e->SetRange(AsInt, 1, 10000, 12, 0);
}

void TPLLimitingStateControls::DataToForm(const TPLCalculationOptions& Options)
{
    RigidityRadioGroup->SetItemIndex(Options.SuperstructureRigidity);
    WReq1NumEdit->SetValue(SettlementToMillimetres(Options.MaxSettlementULS));
    WReq2NumEdit->SetValue(SettlementToMillimetres(Options.MaxSettlementSLS));
    BetaReq1NumEdit->SetValue(Options.ReciprocalRotationULS);
    BetaReq2NumEdit->SetValue(Options.ReciprocalRotationSLS);
}

void TPLLimitingStateControls::FormToData(TPLCalculationOptions& Options) const
{
    const int rigidity = RigidityRadioGroup->ItemIndex();
    // With no entry chosen ItemIndex gives -1, which the cast would turn into 255; the stored
    // rigidity is kept instead.
    if (rigidity >= 0) Options.SetSuperstructureRigidity(static_cast<std::uint8_t>(rigidity));
    Options.SetMaxSettlementULS(MillimetresToSettlement(WReq1NumEdit->Value()));
    Options.SetMaxSettlementSLS(MillimetresToSettlement(WReq2NumEdit->Value()));
    Options.ReciprocalRotationULS = static_cast<std::int32_t>(BetaReq1NumEdit->Value());
    Options.ReciprocalRotationSLS = static_cast<std::int32_t>(BetaReq2NumEdit->Value());
}

// Box and symbol share one cell, so a row takes three grid columns: with Column 3 the edit stands
// in column 4 and the unit in column 5. The widgets become children of the grid's parent widget.
void TPLOverruleRow::Create(QGridLayout* Grid, int Row, const char* BoxName, const QString& BoxText,
                            const QString& SymbolHtml, const char* EditName, const QString& UnitHtml, int Column)
{
    QWidget* parent = Grid->parentWidget();
    Box = new QCheckBox(BoxText, parent);
    Box->setObjectName(BoxName);
    Symbol = NewLabel(SymbolHtml, parent);
    Symbol->setBuddy(Box);
    Edit = NewEdit(parent, EditName);
    Unit = NewLabel(UnitHtml, parent);
    auto* head = new QHBoxLayout;
    // Without words the box needs a gap before the symbol; with words the symbol follows them
    // directly.
    head->setSpacing(BoxText.isEmpty() ? 4 : 0);
    head->addWidget(Box);
    head->addWidget(Symbol);
    head->addStretch(1);
    Grid->addLayout(head, Row, Column);
    Grid->addWidget(Edit, Row, Column + 1);
    Grid->addWidget(Unit, Row, Column + 2);
}

// Has to be called after Load and after a click on the box, as neither Create nor Load does so.
void TPLOverruleRow::UpdateEnabling() const
{
    const bool on = Box->isChecked();
    Edit->setEnabled(on);
    Unit->setEnabled(on);
}

void TPLOverruleRow::Load(bool Overruled, double Value) const
{
    Box->setChecked(Overruled);
    Edit->SetValue(Value);
}

// The value is stored even when the box is off, so the user's number survives switching the
// overrule off and on again.
void TPLOverruleRow::Store(bool& Overruled, double& Value) const
{
    Overruled = Box->isChecked();
    Value = Edit->Value();
}
