/*
 * Serves bearing piles and shallow foundations with one dialog: shared limit controls on top and a
 * bottom panel for each model, both built in the constructor. FormShow shows the panel that fits
 * model_, and DataToForm and FormToData copy only that model's fields, so the hidden panel does
 * not reach the options. For another model neither copy touches the options. The model therefore
 * has to be set before the dialog is shown, loaded or stored.
 */
#include "PLCalculationOptionsDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "MKNumEdit.h"
#include "PLCalculationOptions.h"
#include "PLRadioGroup.h"

namespace {

// Indexes into BPRows, not grid rows: the first five fill the left half of the grid and the next
// five start again at grid row 0 in the right half.
enum { rXi3, rXi4, rGammaMb, rGammaS, rGammaF, rArea, rEgem, rQbmax, rQczaLow, rQczaHigh };
// Indexes into SFRows; here they do equal the grid rows, 0 to 6.
enum { sG1, sCoh, sPhi, sFundr, sG2, sCc, sCa };

QCheckBox* NewCheckBox(const char* Name, const QString& Text, QWidget* Parent)
{
    auto* b = new QCheckBox(Text, Parent);
    b->setObjectName(Name);
    return b;
}

} // namespace

TPLCalculationOptionsDlg::TPLCalculationOptionsDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("CalculationOptionsDlg");
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(ClientPanel());
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    // These controls are shared by both models and stay above whichever bottom panel is shown.
    // Create must run before its widgets are added below.
    Limits.Create(ClientPanel());
    top->addWidget(Limits.RigidityRadioGroup);
    top->addWidget(Limits.LimitingStateGroupBox, 1);
    layout->addLayout(top);

    // Bearing piles.
    BPBottomPanel = new QWidget(ClientPanel());
    BPBottomPanel->setObjectName("BPBottomPanel");
    auto* bp = new QHBoxLayout(BPBottomPanel);
    bp->setContentsMargins(0, 0, 0, 0);
    OverParGroupBox = new QGroupBox("Overrule parameters", BPBottomPanel);
    OverParGroupBox->setObjectName("OverParGroupBox");
    auto* g = new QGridLayout(OverParGroupBox);
    // The symbol is split into plain text for the check box and a part with markup, because a
    // check box cannot show subscripts.
    BPRows[rXi3].Create(g, 0, "Xi3NENCheckBox", "Factor", "&xi;<sub>3</sub>", "Xi3NENNumEdit", "[-]");
    BPRows[rXi4].Create(g, 1, "Xi4NENCheckBox", "Factor", "&xi;<sub>4</sub>", "Xi4NENNumEdit", "[-]");
    BPRows[rGammaMb].Create(g, 2, "GammaMbCheckBox", "", "&gamma;<sub>b</sub>", "GammaMbNumEdit", "[-]");
    BPRows[rGammaS].Create(g, 3, "GammaSNENCheckBox", "", "&gamma;<sub>s</sub>", "GammaSNENNumEdit", "[-]");
    BPRows[rGammaF].Create(g, 4, "GammaFCheckBox", "", "&gamma;<sub>f;nk</sub>", "GammaFNumEdit", "[-]");
    // The last argument, 4, starts this row at grid column 4, so grid rows 0 to 4 are used twice.
    // rQczaHigh, for example, has index 9 but lies in grid row 4 of the right half.
    BPRows[rArea].Create(g, 0, "ACheckBox", "Area", "", "ANumEdit", "[m<sup>2</sup>]", 4);
    BPRows[rEgem].Create(g, 1, "EgemCheckBox", "E", "<sub>ea;gem</sub>", "EgemNumEdit", "[kN/m<sup>2</sup>]", 4);
    BPRows[rQbmax].Create(g, 2, "QbmaxCheckBox", "q", "<sub>b;max</sub>", "QbmaxNumEdit", "[MPa]", 4);
    BPRows[rQczaLow].Create(g, 3, "QczaLowCheckBox", "q", "<sub>c;z;a</sub> (low)", "QczaLowNumEdit", "[MPa]", 4);
    BPRows[rQczaHigh].Create(g, 4, "QczaHighCheckBox", "q", "<sub>c;z;a</sub> (high)", "QczaHighNumEdit", "[MPa]", 4);
    // Column 3 stays empty as a gap of at least 16 pixels between the halves. Columns 0 and 4,
    // where each half begins, share the spare width equally.
    g->setColumnMinimumWidth(3, 16);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(4, 1);
    bp->addWidget(OverParGroupBox, 1);
    BPCheckGroupBox = new QGroupBox("Model options", BPBottomPanel);
    BPCheckGroupBox->setObjectName("BPCheckGroupBox");
    auto* bpOptions = new QVBoxLayout(BPCheckGroupBox);
    WriteIntermedResultsBPCheckBox =
        NewCheckBox("WriteIntermedResultsBPCheckBox", "Write intermediate results (Dutch)", BPCheckGroupBox);
    UsePileGroupCheckBox = NewCheckBox("UsePileGroupCheckBox", "Use pile group", BPCheckGroupBox);
    OverruleExcavationCheckBox = NewCheckBox("OverruleExcavationCheckBox", "Overrule excavation", BPCheckGroupBox);
    // The box holds only the start of its text. A label continues it with the subscript, and the
    // small spacing makes the two read as one line.
    SuppressQcReductionCheckBox = NewCheckBox("SuppressQcReductionCheckBox", "Suppress q", BPCheckGroupBox);
    auto* suppress = new QHBoxLayout;
    suppress->setSpacing(2);
    suppress->addWidget(SuppressQcReductionCheckBox);
    auto* suppressRest = new QLabel("<sub>c;III</sub> reduction", BPCheckGroupBox);
    suppressRest->setBuddy(SuppressQcReductionCheckBox);
    suppress->addWidget(suppressRest);
    suppress->addStretch(1);
    UseAlmereRulesCheckBox = NewCheckBox("UseAlmereRulesCheckBox", "Use Almere rules", BPCheckGroupBox);
    UseAlmereExtraRuleCheckBox = NewCheckBox("UseAlmereExtraRuleCheckBox", "Use additional Almere rule", BPCheckGroupBox);
    // The order of adding is the order on screen: these three come first, then the two-part
    // suppress row and the Almere boxes.
    for (QWidget* w : {static_cast<QWidget*>(WriteIntermedResultsBPCheckBox), static_cast<QWidget*>(UsePileGroupCheckBox),
                       static_cast<QWidget*>(OverruleExcavationCheckBox)})
        bpOptions->addWidget(w);
    bpOptions->addLayout(suppress);
    bpOptions->addWidget(UseAlmereRulesCheckBox);
    auto* extra = new QHBoxLayout;
    // The indent marks the additional rule as depending on the box above;
    // UseAlmereRulesCheckBoxClick applies that dependence.
    extra->addSpacing(20);
    extra->addWidget(UseAlmereExtraRuleCheckBox);
    bpOptions->addLayout(extra);
    bpOptions->addStretch(1);
    bp->addWidget(BPCheckGroupBox);
    layout->addWidget(BPBottomPanel);

    // Shallow foundations: in the same place.
    SFBottomPanel = new QWidget(ClientPanel());
    SFBottomPanel->setObjectName("SFBottomPanel");
    auto* sf = new QHBoxLayout(SFBottomPanel);
    sf->setContentsMargins(0, 0, 0, 0);
    OverParSFGroupBox = new QGroupBox("Overrule parameters", SFBottomPanel);
    OverParSFGroupBox->setObjectName("OverParSFGroupBox");
    auto* s = new QGridLayout(OverParSFGroupBox);
    // Rows sG1 and sG2 are the same kind of factor for two limit states: sG1 is tied to
    // GammaGammaULS and sG2 to GammaGammaSLS.
    SFRows[sG1].Create(s, 0, "SFGammaG1ABCheckBox", "", "&gamma;<sub>g (STR/GEO)</sub>", "SFGammaG1ABNumEdit", "[-]");
    SFRows[sCoh].Create(s, 1, "SFGammaCohCheckBox", "", "&gamma;<sub>coh</sub>", "SFGammaCohNumEdit", "[-]");
    SFRows[sPhi].Create(s, 2, "SFGammaPhiCheckBox", "", "&gamma;<sub>phi</sub>", "SFGammaPhiNumEdit", "[-]");
    SFRows[sFundr].Create(s, 3, "SFGammaFundrCheckBox", "", "&gamma;<sub>fundr</sub>", "SFGammaFundrNumEdit", "[-]");
    SFRows[sG2].Create(s, 4, "SFGammaG2CheckBox", "", "&gamma;<sub>g (SLS)</sub>", "SFGammaG2NumEdit", "[-]");
    SFRows[sCc].Create(s, 5, "SFGammaCcCheckBox", "", "&gamma;<sub>Cc</sub>", "SFGammaCcNumEdit", "[-]");
    SFRows[sCa].Create(s, 6, "SFGammaCaCheckBox", "", "&gamma;<sub>Ca</sub>", "SFGammaCaNumEdit", "[-]");
    sf->addWidget(OverParSFGroupBox, 1);
    SFCheckGroupBox = new QGroupBox("Model options", SFBottomPanel);
    SFCheckGroupBox->setObjectName("SFCheckGroupBox");
    auto* sfOptions = new QVBoxLayout(SFCheckGroupBox);
    // Each panel has its own box for the single option WriteIntermediateResults; the model decides
    // which of the two is loaded and stored.
    WriteIntermedResultsSFCheckBox =
        NewCheckBox("WriteIntermedResultsSFCheckBox", "Write intermediate results (Dutch)", SFCheckGroupBox);
    UseInteractionModelCheckBox = NewCheckBox("UseInteractionModelCheckBox", "Use interaction model", SFCheckGroupBox);
    sfOptions->addWidget(WriteIntermedResultsSFCheckBox);
    sfOptions->addWidget(UseInteractionModelCheckBox);
    sfOptions->addStretch(1);
    sf->addWidget(SFCheckGroupBox);
    // A hidden widget takes no room in a Qt layout, so the panel that FormShow makes visible
    // appears directly below the limits for either model.
    layout->addWidget(SFBottomPanel);

    // The clicked signal comes from the user, not from setChecked, so loading the rows does not
    // trigger these calls.
    for (TPLOverruleRow& r : BPRows)
        connect(r.Box, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    for (TPLOverruleRow& r : SFRows)
        connect(r.Box, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    connect(UseAlmereRulesCheckBox, &QCheckBox::clicked, this, [this] { UseAlmereRulesCheckBoxClick(); });
    // Comes after all rows are created, because it uses the edit field of each one.
    SetEditRanges();
    SetButtonPanelVisible(false);
}

// Called from the constructor and again at each FormShow.
void TPLCalculationOptionsDlg::SetEditRanges()
{
    Limits.SetEditRanges();
    // Limits of nine of the ten bearing pile rows; rEgem is set apart because of its exponent
    // format. Only rGammaF may be negative, from -100 to 100, while rGammaMb and rGammaS start at
    // 1 and the area and the three q values may be 0.
    const struct {
        int row;
        double lo, hi;
    } bp[] = {{rXi3, 0.01, 10},   {rXi4, 0.01, 10}, {rGammaMb, 1, 100},  {rGammaS, 1, 100},   {rGammaF, -100, 100},
              {rArea, 0, 10000}, {rQbmax, 0, 100}, {rQczaLow, 0, 100}, {rQczaHigh, 0, 100}};
    for (const auto& r : bp)
        BPRows[static_cast<std::size_t>(r.row)].Edit->SetRange(AsFixed, r.lo, r.hi, 12, 2);
    // From 1 to 1e11 with exponents, the same range as this value has in the tension pile dialog.
    BPRows[rEgem].Edit->SetRange(AsExpo, 1, 100000000000.0, 3, 2);
    // All seven shallow-foundation factors share one range, whose lower limit keeps zero out.
    for (TPLOverruleRow& r : SFRows)
        r.Edit->SetRange(AsFixed, 0.01, 100, 12, 2);
}

void TPLCalculationOptionsDlg::FormShow()
{
    TKDialog::FormShow();
    // The two tests are separate, so for tension piles both panels are hidden.
    BPBottomPanel->setVisible(model_ == TPLModel::BearingPiles);
    SFBottomPanel->setVisible(model_ == TPLModel::ShallowFoundations);
    SetEditRanges();
    // The group is shared, so its title has to be set for each model when the dialog is shown.
    Limits.LimitingStateGroupBox->setTitle(model_ == TPLModel::ShallowFoundations ? "Deformation" : "Transformation");
}

// Refreshes the rows of both models whatever model_ is, so the hidden panel keeps a matching state
// too.
void TPLCalculationOptionsDlg::UpdateControls()
{
    for (const TPLOverruleRow& r : BPRows)
        r.UpdateEnabling();
    for (const TPLOverruleRow& r : SFRows)
        r.UpdateEnabling();
}

// Changes the enabling only. The additional rule keeps its check mark while disabled, so switching
// the main rule off and on brings the earlier choice back. FormToData stores the two boxes
// independently: with the main rule off and the other still checked, the options get false and
// true.
void TPLCalculationOptionsDlg::UseAlmereRulesCheckBoxClick()
{
    UseAlmereExtraRuleCheckBox->setEnabled(UseAlmereRulesCheckBox->isChecked());
}

void TPLCalculationOptionsDlg::DataToForm()
{
    TKDialog::DataToForm();
    if (!options_) return;
    const TPLCalculationOptions& o = *options_;
    // The limits are skipped for tension piles, whose own dialog loads them.
    if (model_ == TPLModel::BearingPiles || model_ == TPLModel::ShallowFoundations) Limits.DataToForm(o);
    if (model_ == TPLModel::BearingPiles) {
        // Xi3, Xi4, EeaGem and OverruleExcavation are the same option fields that the tension pile
        // dialog uses, so a value stored under one model appears under the other.
        BPRows[rXi3].Load(o.IsXi3Overruled, o.Xi3);
        BPRows[rXi4].Load(o.IsXi4Overruled, o.Xi4);
        // Row and option names differ in places: rGammaMb goes with GammaB and rGammaF with
        // GammaFnk. FormToData must use the same pairs.
        BPRows[rGammaMb].Load(o.IsGammaBOverruled, o.GammaB);
        BPRows[rGammaS].Load(o.IsGammaSOverruled, o.GammaS);
        BPRows[rGammaF].Load(o.IsGammaFnkOverruled, o.GammaFnk);
        BPRows[rArea].Load(o.IsAreaOverruled, o.Area);
        BPRows[rEgem].Load(o.IsEeaGemOverruled, o.EeaGem);
        BPRows[rQbmax].Load(o.IsQbMaxOverruled, o.QbMax);
        BPRows[rQczaLow].Load(o.IsQczaLowOverruled, o.QczaLow);
        BPRows[rQczaHigh].Load(o.IsQczaHighOverruled, o.QczaHigh);
        SuppressQcReductionCheckBox->setChecked(o.SuppressQcIIIReduction);
        OverruleExcavationCheckBox->setChecked(o.OverruleExcavation);
        UsePileGroupCheckBox->setChecked(o.UsePileGroup);
        WriteIntermedResultsBPCheckBox->setChecked(o.WriteIntermediateResults);
        UseAlmereRulesCheckBox->setChecked(o.UseAlmereRules);
        UseAlmereExtraRuleCheckBox->setChecked(o.UseExtraAlmereRules);
        // Called directly because setChecked emits no clicked signal; it must follow the loading
        // of the main box, whose state it reads.
        UseAlmereRulesCheckBoxClick();
    }
    if (model_ == TPLModel::ShallowFoundations) {
        WriteIntermedResultsSFCheckBox->setChecked(o.WriteIntermediateResults);
        UseInteractionModelCheckBox->setChecked(o.UseInteractionModel);
        SFRows[sG1].Load(o.IsGammaGammaULSOverruled, o.GammaGammaULS);
        SFRows[sCoh].Load(o.IsGammaCohOverruled, o.GammaCoh);
        SFRows[sPhi].Load(o.IsGammaPhiOverruled, o.GammaPhi);
        SFRows[sFundr].Load(o.IsGammaFundrOverruled, o.GammaFundr);
        SFRows[sG2].Load(o.IsGammaGammaSLSOverruled, o.GammaGammaSLS);
        SFRows[sCc].Load(o.IsGammaCcOverruled, o.GammaCc);
        SFRows[sCa].Load(o.IsGammaCaOverruled, o.GammaCa);
    }
    // Runs after the loads, so that the enabling of the rows follows the flags just shown.
    UpdateControls();
}

void TPLCalculationOptionsDlg::FormToData()
{
    TKDialog::FormToData();
    // Lets only these two models through, so the else branch below can only mean shallow
    // foundations. For tension piles nothing is written, not even the limits.
    if (!options_ || (model_ != TPLModel::BearingPiles && model_ != TPLModel::ShallowFoundations)) return;
    TPLCalculationOptions& o = *options_;
    Limits.FormToData(o);
    if (model_ == TPLModel::BearingPiles) {
        // Mirrors the Load calls of DataToForm: each row writes to the flag and value it was
        // loaded from.
        BPRows[rXi3].Store(o.IsXi3Overruled, o.Xi3);
        BPRows[rXi4].Store(o.IsXi4Overruled, o.Xi4);
        BPRows[rGammaMb].Store(o.IsGammaBOverruled, o.GammaB);
        BPRows[rGammaS].Store(o.IsGammaSOverruled, o.GammaS);
        BPRows[rGammaF].Store(o.IsGammaFnkOverruled, o.GammaFnk);
        BPRows[rArea].Store(o.IsAreaOverruled, o.Area);
        BPRows[rEgem].Store(o.IsEeaGemOverruled, o.EeaGem);
        BPRows[rQbmax].Store(o.IsQbMaxOverruled, o.QbMax);
        BPRows[rQczaLow].Store(o.IsQczaLowOverruled, o.QczaLow);
        BPRows[rQczaHigh].Store(o.IsQczaHighOverruled, o.QczaHigh);
        o.SuppressQcIIIReduction = SuppressQcReductionCheckBox->isChecked();
        o.OverruleExcavation = OverruleExcavationCheckBox->isChecked();
        o.UsePileGroup = UsePileGroupCheckBox->isChecked();
        o.WriteIntermediateResults = WriteIntermedResultsBPCheckBox->isChecked();
        o.UseAlmereRules = UseAlmereRulesCheckBox->isChecked();
        o.UseExtraAlmereRules = UseAlmereExtraRuleCheckBox->isChecked();
    } else {
        // Reads the box of the shallow panel, since the bearing pile box may still hold the state
        // of an earlier load.
        o.WriteIntermediateResults = WriteIntermedResultsSFCheckBox->isChecked();
        o.UseInteractionModel = UseInteractionModelCheckBox->isChecked();
        SFRows[sG1].Store(o.IsGammaGammaULSOverruled, o.GammaGammaULS);
        SFRows[sCoh].Store(o.IsGammaCohOverruled, o.GammaCoh);
        SFRows[sPhi].Store(o.IsGammaPhiOverruled, o.GammaPhi);
        SFRows[sFundr].Store(o.IsGammaFundrOverruled, o.GammaFundr);
        SFRows[sG2].Store(o.IsGammaGammaSLSOverruled, o.GammaGammaSLS);
        SFRows[sCc].Store(o.IsGammaCcOverruled, o.GammaCc);
        SFRows[sCa].Store(o.IsGammaCaOverruled, o.GammaCa);
    }
}
