/*
 * Builds the tension pile options and copies them between the controls and TPLCalculationOptions.
 * Each overrule parameter is a row that joins a check box to an edit field, and the row is loaded
 * from and stored to one pair of option fields, a flag and a value. DataToForm and FormToData
 * mirror each other line by line, so a new option needs a line in both. UpdateControls refreshes
 * the enabling of the rows after a load and after a click.
 */
#include "PLCalculationOptionsCURDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "MKNumEdit.h"
#include "PLCalculationOptions.h"
#include "PLRadioGroup.h"

namespace {

// Indexes into Rows, equal to the grid rows used in the constructor. The last one is 5, which fits
// the array of six; a new entry needs a larger array in the header.
enum { rXi3, rXi4, rGammaVar, rGammaSt, rGammaGamma, rEgem };

QCheckBox* NewCheckBox(const char* Name, const QString& Text, QWidget* Parent)
{
    auto* b = new QCheckBox(Text, Parent);
    b->setObjectName(Name);
    return b;
}

// Adds a label, an edit field and a unit in columns 0 to 2 and returns the field, whose range the
// caller still has to set.
TNumEdit* AddValueRow(QGridLayout* Grid, int Row, const QString& Label, const char* Name, const QString& Unit)
{
    // The grid must already be installed on a widget, as that widget becomes the parent of the
    // three new ones.
    QWidget* parent = Grid->parentWidget();
    Grid->addWidget(new QLabel(Label, parent), Row, 0);
    auto* e = new TNumEdit(parent);
    e->setObjectName(Name);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    Grid->addWidget(e, Row, 1);
    auto* u = new QLabel(Unit, parent);
    // The units carry markup for their superscripts, so the format is set explicitly instead of
    // leaving Qt to detect it.
    u->setTextFormat(Qt::RichText);
    Grid->addWidget(u, Row, 2);
    return e;
}

} // namespace

TPLCalculationOptionsCURDlg::TPLCalculationOptionsCURDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("CalculationOptionsCURDlg");
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(ClientPanel());
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    // Create makes the two widgets that are added to the layout next, so it has to run first.
    Limits.Create(ClientPanel());
    top->addWidget(Limits.RigidityRadioGroup);
    top->addWidget(Limits.LimitingStateGroupBox, 1);
    layout->addLayout(top);

    auto* bottom = new QHBoxLayout;
    OverParGroupBox = new QGroupBox("Overrule para&meters", ClientPanel());
    OverParGroupBox->setObjectName("OverParGroupBox");
    auto* g = new QGridLayout(OverParGroupBox);
    // QCheckBox shows plain text only, so each symbol comes in two parts: plain text, then a part
    // with markup. In the last row these are the letter E and its subscript.
    Rows[rXi3].Create(g, 0, "Xi3CheckBox", "Factor", "&xi;<sub>3</sub>", "Xi3NumEdit", "[-]");
    Rows[rXi4].Create(g, 1, "Xi4CheckBox", "Factor", "&xi;<sub>4</sub>", "Xi4NumEdit", "[-]");
    Rows[rGammaVar].Create(g, 2, "GammaVarCheckBox", "", "&gamma;<sub>m;var;qc</sub>", "GammaVarNumEdit", "[-]");
    Rows[rGammaSt].Create(g, 3, "GammaMB4CheckBox", "", "&gamma;<sub>st</sub>", "GammaMB4NumEdit", "[-]");
    Rows[rGammaGamma].Create(g, 4, "GammaFNGCheckBox", "", "&gamma;<sub>&gamma;</sub>", "GammaFNGNumEdit", "[-]");
    Rows[rEgem].Create(g, 5, "EgemCheckBox", "E", "<sub>ea;gem</sub>", "EgemNumEdit", "[kN/m<sup>2</sup>]");
    bottom->addWidget(OverParGroupBox, 1);

    auto* right = new QVBoxLayout;
    ModelOptionsGroupBox = new QGroupBox("Model options", ClientPanel());
    ModelOptionsGroupBox->setObjectName("ModelOptionsGroupBox");
    auto* m = new QVBoxLayout(ModelOptionsGroupBox);
    UseCompactionCheckBox = NewCheckBox("UseCompactionCheckBox", "Use compaction", ModelOptionsGroupBox);
    OverruleExcavationCheckBox = NewCheckBox("OverruleExcavationCheckBox", "Overrule excavation", ModelOptionsGroupBox);
    OverruleExcessPPCheckBox =
        NewCheckBox("OverruleExcessPPCheckBox", "Overrule excess pore pressure", ModelOptionsGroupBox);
    for (QCheckBox* b : {UseCompactionCheckBox, OverruleExcavationCheckBox, OverruleExcessPPCheckBox})
        m->addWidget(b);
    right->addWidget(ModelOptionsGroupBox);
    OptionalParametersGroupBox = new QGroupBox("Optional parameters", ClientPanel());
    OptionalParametersGroupBox->setObjectName("OptionalParametersGroupBox");
    auto* o = new QGridLayout(OptionalParametersGroupBox);
    GammaWaterNumEdit = AddValueRow(o, 0, "Unit weight water", "GammaWaterNumEdit", "[kN/m<sup>3</sup>]");
    SurchargeNumEdit = AddValueRow(o, 1, "Surcharge", "SurchargeNumEdit", "[kN/m<sup>2</sup>]");
    o->setColumnStretch(0, 1);
    right->addWidget(OptionalParametersGroupBox);
    right->addStretch(1);
    bottom->addLayout(right);
    layout->addLayout(bottom);

    // Qt emits clicked for user actions and not for setChecked, so this does not run during a
    // load; DataToForm calls UpdateControls itself.
    for (TPLOverruleRow& r : Rows)
        connect(r.Box, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    for (QCheckBox* b : {UseCompactionCheckBox, OverruleExcavationCheckBox, OverruleExcessPPCheckBox})
        connect(b, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    // Needs the rows and the two optional fields to exist, as it goes through their pointers.
    SetEditRanges();
    SetButtonPanelVisible(false);
}

void TPLCalculationOptionsCURDlg::SetEditRanges()
{
    // The lower limit of 0.01 keeps zero out of the range of the factors and of the water weight;
    // the surcharge may be 0.
    Rows[rXi3].Edit->SetRange(AsFixed, 0.01, 10, 12, 2);
    Rows[rXi4].Edit->SetRange(AsFixed, 0.01, 10, 12, 2);
    for (int r : {rGammaVar, rGammaSt, rGammaGamma})
        Rows[static_cast<std::size_t>(r)].Edit->SetRange(AsFixed, 0.01, 100, 12, 2);
    // This range covers eleven powers of ten, from 1 to 1e11, hence the exponent format where the
    // other fields use fixed decimals.
    Rows[rEgem].Edit->SetRange(AsExpo, 1, 100000000000.0, 3, 2);
    GammaWaterNumEdit->SetRange(AsFixed, 0.01, 20, 12, 2);
    SurchargeNumEdit->SetRange(AsFixed, 0, 10000000, 12, 2);
}

void TPLCalculationOptionsCURDlg::FormShow()
{
    TKDialog::FormShow();
    SetEditRanges();
}

void TPLCalculationOptionsCURDlg::UpdateControls()
{
    for (const TPLOverruleRow& r : Rows)
        r.UpdateEnabling();
}

void TPLCalculationOptionsCURDlg::DataToForm()
{
    TKDialog::DataToForm();
    // Without options the controls keep what they show.
    if (!options_) return;
    const TPLCalculationOptions& o = *options_;
    GammaWaterNumEdit->SetValue(o.UnitWeightWater);
    SurchargeNumEdit->SetValue(o.Surcharge);
    Limits.DataToForm(o);
    Rows[rXi3].Load(o.IsXi3Overruled, o.Xi3);
    Rows[rXi4].Load(o.IsXi4Overruled, o.Xi4);
    Rows[rGammaVar].Load(o.IsGammaVarOverruled, o.GammaVar);
    // Widget and option names differ in this row and the next: rGammaSt is GammaMB4 on the form
    // and GammaSt in the options, rGammaGamma is GammaFNG and GammaGammaTP.
    Rows[rGammaSt].Load(o.IsGammaStOverruled, o.GammaSt);
    Rows[rGammaGamma].Load(o.IsGammaGammaTPOverruled, o.GammaGammaTP);
    Rows[rEgem].Load(o.IsEeaGemOverruled, o.EeaGem);
    OverruleExcavationCheckBox->setChecked(o.OverruleExcavation);
    // The excess pore pressure box stands for UsePiezometricLevels, in the same sense: checked
    // means true.
    OverruleExcessPPCheckBox->setChecked(o.UsePiezometricLevels);
    UseCompactionCheckBox->setChecked(o.UseCompaction);
    UpdateControls();
}

void TPLCalculationOptionsCURDlg::FormToData()
{
    TKDialog::FormToData();
    if (!options_) return;
    TPLCalculationOptions& o = *options_;
    // Goes through the setter, unlike the surcharge below; assigning UnitWeightWater directly
    // would bypass what the setter does besides.
    o.SetUnitWeightWater(GammaWaterNumEdit->Value());
    o.Surcharge = SurchargeNumEdit->Value();
    Limits.FormToData(o);
    // Each row must name the same flag and value as its Load call in DataToForm, or a load
    // followed by a store would move values between options.
    Rows[rXi3].Store(o.IsXi3Overruled, o.Xi3);
    Rows[rXi4].Store(o.IsXi4Overruled, o.Xi4);
    Rows[rGammaVar].Store(o.IsGammaVarOverruled, o.GammaVar);
    Rows[rGammaSt].Store(o.IsGammaStOverruled, o.GammaSt);
    Rows[rGammaGamma].Store(o.IsGammaGammaTPOverruled, o.GammaGammaTP);
    Rows[rEgem].Store(o.IsEeaGemOverruled, o.EeaGem);
    o.OverruleExcavation = OverruleExcavationCheckBox->isChecked();
    o.UsePiezometricLevels = OverruleExcessPPCheckBox->isChecked();
    o.UseCompaction = UseCompactionCheckBox->isChecked();
}
