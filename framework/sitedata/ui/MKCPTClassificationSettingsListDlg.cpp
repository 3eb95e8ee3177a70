/*
 * Shows the rules of one classification method as a list, a table of points and a chart, and lets
 * the user-defined method be edited. The list, the table and the chart all work on rules_, a copy
 * of the chosen method, while userRules_ keeps the user-defined set when another method is on
 * view. A change of method refills rules_ through LoadMethod, after which the list, the controls
 * and the chart are refreshed. Edits stay inside the dialog until ApplyRules copies them to the
 * shared classification and the settings store. Model and ReadOnly must be set before FormShow.
 */
#include "MKCPTClassificationSettingsListDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "MKCPTClassification.h"
#include "MKCPTRuleCheck.h"
#include "MKCPTSoilType.h"
#include "MKCPTSoilTypeChart.h"
#include "MKCPTSoilTypeList.h"
#include "MKCPTSoilTypeTableDlg.h"
#include "MKMessageDialog.h"
#include "MKShellUIStrings.h"
#include "MKSiteDataUIStrings.h"
#include "MKSondixParameters.h"
#include "MKWindowUtils.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The dialog's texts use \r for a line break.
QString Lines(const std::string& s)
{
    QString text = Q(s);
    text.replace("\r", "\n");
    return text;
}

}  // namespace

TKCPTClassificationSettingsListDlg::TKCPTClassificationSettingsListDlg(QWidget* parent)
    : TKListDialog(parent), rules_(std::make_unique<TKCPTSoilTypeList>()), userRules_(std::make_unique<TKCPTSoilTypeList>())
{
    setObjectName("KCPTClassificationSettingsListDlg");
    // The base class works on the same list object. rules_ is emptied and refilled but not
    // replaced in this code, so the pointer stays good.
    List = rules_.get();

    // The list dialog's row (rule list | data panel) goes between a top and a bottom panel.
    auto* oldRow = static_cast<QBoxLayout*>(ClientPanel()->layout());
    auto* middle = new QWidget(ClientPanel());
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    // Item 0 is taken each time, so its stretch has to be read before it leaves the layout. A
    // widget's old layout item is deleted because addWidget makes a new one; a nested layout or a
    // spacer is handed over as it is.
    while (oldRow->count() > 0) {
        const int stretch = oldRow->stretch(0);
        QLayoutItem* item = oldRow->takeAt(0);
        if (QWidget* w = item->widget()) {
            row->addWidget(w, stretch);
            delete item;
        } else if (QLayout* l = item->layout()) {
            // Qt accepts a nested layout only while it has no parent.
            l->setParent(nullptr);
            row->addLayout(l, stretch);
        } else {
            row->addItem(item);
        }
    }
    // A widget can have only one layout. The old one has to go before the column below can be
    // installed on the client panel.
    delete oldRow;
    auto* column = new QVBoxLayout(ClientPanel());
    column->setContentsMargins(0, 0, 0, 0);

    SondixParametersPanel = new QWidget(ClientPanel());
    SondixParametersPanel->setObjectName("SondixParametersPanel");
    auto* top = new QHBoxLayout(SondixParametersPanel);
    top->setContentsMargins(4, 4, 4, 4);
    ModelLabel = new QLabel(SondixParametersPanel);
    ModelComboBox = new QComboBox(SondixParametersPanel);
    ModelComboBox->setObjectName("ModelComboBox");
    ModelLabel->setBuddy(ModelComboBox);
    // The order of the names gives the method index that Model, ShowModel and LoadMethod use.
    for (const TSL& name : SClassModelNames) ModelComboBox->addItem(Q(UIText(name)));
    CopyToUserDefinedButton = new QPushButton(SondixParametersPanel);
    CopyToUserDefinedButton->setObjectName("CopyToUserDefinedButton");
    CopyToUserDefinedButton->setAutoDefault(false);
    top->addWidget(ModelLabel);
    top->addWidget(ModelComboBox);
    top->addStretch(1);
    top->addWidget(CopyToUserDefinedButton);
    column->addWidget(SondixParametersPanel);
    // The rule list and the point table take two thirds of the height the chart leaves over.
    column->addWidget(middle, 2);

    auto* data = new QVBoxLayout(DataPanel());
    data->setContentsMargins(4, 0, 0, 0);
    SoilNameLabel = new QLabel(DataPanel());
    SoilNameComboBox = new QComboBox(DataPanel());
    SoilNameComboBox->setObjectName("SoilNameComboBox");
    SoilNameLabel->setBuddy(SoilNameComboBox);
    data->addWidget(SoilNameLabel);
    data->addWidget(SoilNameComboBox);
    UpperLimitGroup = new QGroupBox(DataPanel());
    UpperLimitGroup->setObjectName("UpperLimitGroupBox");
    auto* group = new QVBoxLayout(UpperLimitGroup);
    table_ = new TKCPTSoilTypeTableDlg(UpperLimitGroup);
    // The table reports each change here. Guarded keeps an exception from RulesChanged from
    // passing back through the table into Qt.
    table_->OnChange = [this](TKCPTSoilTypeTableDlg&) { Guarded([this] { RulesChanged(); }); };
    group->addWidget(table_, 1);
    UpdateChartButton = new QPushButton(UpperLimitGroup);
    UpdateChartButton->setObjectName("UpdateChartButton");
    UpdateChartButton->setAutoDefault(false);
    group->addWidget(UpdateChartButton, 0, Qt::AlignRight);
    data->addWidget(UpperLimitGroup, 1);

    SondixChartPanel = new QWidget(ClientPanel());
    SondixChartPanel->setObjectName("SondixChartPanel");
    SondixChartPanel->setMinimumHeight(194);
    auto* chartLayout = new QVBoxLayout(SondixChartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chart_ = new TKCPTSoilTypeChart(SondixChartPanel);
    // Turns the chart into an embedded child instead of a window of its own. Changing window flags
    // can hide a widget in Qt, which is why FormShow shows the chart explicitly.
    chart_->setWindowFlags(Qt::Widget);
    if (chart_->EditToolBar) chart_->EditToolBar->hide();
    if (chart_->ToolsToolBar) chart_->ToolsToolBar->hide();
    chartLayout->addWidget(chart_);
    column->addWidget(SondixChartPanel, 1);

    // The activated signal comes only from a choice by the user. Setting an index in code, as
    // SelectSoilName does, therefore does not start these handlers.
    connect(ModelComboBox, &QComboBox::activated, this, [this] { Guarded([this] { ModelComboBoxChange(); }); });
    connect(CopyToUserDefinedButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { CopyToUserDefinedButtonClick(); }); });
    connect(UpdateChartButton, &QPushButton::clicked, this, [this] { Guarded([this] { UpdateChartButtonClick(); }); });
    connect(SoilNameComboBox, &QComboBox::activated, this, [this] { Guarded([this] { SoilNameComboBoxExit(); }); });
    connect(TabListBox(), &QListWidget::itemClicked, this, [this] { UpdateNameEdit(); });

    // Sets the combo box only. Model keeps its own value, and FormShow brings the box in line with
    // it.
    if (HasCPTClassification()) ShowModel(CPTClassification().DefaultMethod);
    resize(560, 560);
}

// rules_ is a member and is destroyed before the QWidget base class deletes the child widgets, so
// without these resets the table and the chart would be left pointing at a list that is gone.
TKCPTClassificationSettingsListDlg::~TKCPTClassificationSettingsListDlg()
{
    // The table and the chart look at the working list while they go.
    table_->SetRule(nullptr);
    chart_->Rules = nullptr;
}

// Runs a handler and shows any standard exception as a message, because Qt does not let exceptions
// pass through its signal handling. The handlers connected in the constructor that can change
// rules go through it.
void TKCPTClassificationSettingsListDlg::Guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

// Copies the rules, so later edits do not touch the caller's list. The source must not be the
// working list itself, which is emptied before the copy is made.
void TKCPTClassificationSettingsListDlg::SetRules(const TKCPTSoilTypeList* source)
{
    rules_->ClearRules();
    rules_->AssignRules(source);
    chart_->Rules = rules_.get();
}

void TKCPTClassificationSettingsListDlg::SetSoilNames(const std::vector<std::string>* names)
{
    SoilNameComboBox->clear();
    if (!names) return;
    for (const std::string& name : *names) SoilNameComboBox->addItem(Q(name));
}

void TKCPTClassificationSettingsListDlg::SelectSoilName(const std::string& name)
{
    // The text has to match exactly, including case. findText returns -1 for an unknown name,
    // which leaves the box without a selection.
    SoilNameComboBox->setCurrentIndex(SoilNameComboBox->findText(Q(name)));
}

void TKCPTClassificationSettingsListDlg::ShowModel(int model)
{
    // Keeps listeners from taking this for a change of method. An index outside 0 to 4 clears the
    // box; 5, for instance, becomes -1.
    const QSignalBlocker block(ModelComboBox);
    ModelComboBox->setCurrentIndex(model >= 0 && model <= 4 ? model : -1);
}

// Fills the working list with a copy, so a built-in method in the shared classification cannot be
// changed from here. The user-defined rules come from userRules_, which may hold edits not yet
// applied. An index out of range, or a missing classification, leaves the list empty. The callers
// refresh the list and the chart afterwards.
void TKCPTClassificationSettingsListDlg::LoadMethod(int model)
{
    rules_->ClearRules();
    if (model == TKCPTClassification::kUserDefined) rules_->AssignRules(userRules_.get());
    else if (HasCPTClassification() && model >= 0 && model < TKCPTClassification::kMethodCount)
        rules_->AssignRules(&CPTClassification().GetRuleList(model));
    chart_->Rules = rules_.get();
}

void TKCPTClassificationSettingsListDlg::SetLanguageTexts()
{
    TKListDialog::SetLanguageTexts();
    setWindowTitle(Q(UIText(SClassParametersCaption)));
    ModelLabel->setText(Q(UIText(SClassSelectedModel)));
    CopyToUserDefinedButton->setText(Q(UIText(SClassCopyToUser)));
    CopyToUserDefinedButton->setToolTip(Lines(UIText(SClassCopyToUserHint)));
    SoilNameLabel->setText(Q(UIText(SClassSoilName)));
    UpperLimitGroup->setTitle(Q(UIText(SClassUpperLimit)));
    UpdateChartButton->setText(Q(UIText(SClassUpdateChart)));
    // The name label belongs to the base class and is recognised by its text in the current
    // language. This works only after the base call above has set that text, also when the
    // language changes later.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == Q(UIText(SKListItemName))) label->setText(Q(UIText(SClassRuleName)));
}

void TKCPTClassificationSettingsListDlg::FormShow()
{
    if (HasCPTClassification()) {
        // Taken from the shared classification before LoadMethod, which reads userRules_ when the
        // user-defined method is chosen. Edits from an earlier showing that were not applied are
        // dropped here.
        userRules_->ClearRules();
        userRules_->AssignRules(&CPTClassification().UserRules());
    }
    ShowModel(Model);
    LoadMethod(Model);
    TKListDialog::FormShow();
    table_->show();
    chart_->show();
    // Copying makes sense only from another method, and read-only mode forbids it.
    CopyToUserDefinedButton->setEnabled(Model != TKCPTClassification::kUserDefined && !ReadOnly);
    FillList();
    UpdateChart();
    ModelComboBox->setFocus();
}

// ---- The selected rule ---------------------------------------------------------------------------

void TKCPTClassificationSettingsListDlg::ShowSelectedName()
{
    TKListDialog::ShowSelectedName();
    const int index = GetItemIndex();
    TKCPTSoilType* rule = rules_->GetRule(index);
    // A limit line needs at least two points, so a rule with fewer gets a line across the whole
    // range of the chart.
    if (rule && rule->PointsCount < 2) {
        // A new rule: the two corners of the chart.
        double lowF = 0.0, lowQ = 0.001, highF = 10.0, highQ = 100000000.0;
        // The registered limits take precedence; the numbers above serve only while the parameters
        // have not been created.
        if (SondixParametersCreated()) {
            lowF = SondixParameters().GetMinimumFloat("FrictionRatio");
            lowQ = SondixParameters().GetMinimumFloat("CPTResistance");
            highF = SondixParameters().GetMaximumFloat("FrictionRatio");
            highQ = SondixParameters().GetMaximumFloat("CPTResistance");
        }
        rule->PointsCount = 2;
        // The first argument is the column, 1 for the friction ratio and 2 for the resistance, and
        // the second is the point, counted from 1. With the fallback limits, point 1 is (0, 0.001)
        // and point 2 is (10, 100000000).
        rule->SetPoint(1, 1, lowF);
        rule->SetPoint(2, 1, lowQ);
        rule->SetPoint(1, 2, highF);
        rule->SetPoint(2, 2, highQ);
    }
    // Has to come before DataToForm, which fills the table from the rule set here. Without a
    // selection the rule is null and the table is detached.
    table_->SetRule(rule);
    if (rule) {
        // Remembers the last rule that really was shown, so that RulesChanged can return to it. An
        // empty selection leaves the value as it is.
        shownRule_ = index;
        SelectSoilName(rule->SoilName);
    } else {
        SoilNameComboBox->setCurrentIndex(-1);
    }
    DataToForm();
}

void TKCPTClassificationSettingsListDlg::UpdateNameEdit()
{
    TKListDialog::UpdateNameEdit();
    // The table is made read-only for each method but the user-defined one. The groups also need a
    // selected rule, so they are disabled for an empty list.
    const bool editable = IsListEditable();
    const bool selected = rules_->GetRule(GetItemIndex()) != nullptr;
    table_->SetReadOnly(!editable);
    UpdateButtons();
    UpperLimitGroup->setEnabled(editable && selected);
    SoilNameComboBox->setEnabled(editable && selected);
    table_->UpdateToolButtons();
}

// Lets the user leave a rule freely when nothing can be edited or no rule is in the table.
// Otherwise the points have to pass the table's check, and on failure the focus goes back to the
// grid if it is visible.
bool TKCPTClassificationSettingsListDlg::CanLeaveItem()
{
    if (!IsListEditable() || !table_->Rule()) return true;
    if (table_->Passes()) return true;
    if (table_->TableTopGrid()->isVisible()) table_->TableTopGrid()->setFocus();
    return false;
}

bool TKCPTClassificationSettingsListDlg::IsListEditable() const
{
    return Model == TKCPTClassification::kUserDefined && !ReadOnly;
}

void TKCPTClassificationSettingsListDlg::DataToForm()
{
    TKListDialog::DataToForm();
    table_->FillTable();
    UpdateChart();
}

void TKCPTClassificationSettingsListDlg::FormToData()
{
    TKListDialog::FormToData();
    table_->CheckTable();
}

// ---- Handlers ----------------------------------------------------------------------------------------

void TKCPTClassificationSettingsListDlg::ShowBorderlineMessage()
{
    ShowMessageDialog(UIText(kBorderlineMessage), TMsgDlgType::mtWarning, mbOK, 0);
}

bool TKCPTClassificationSettingsListDlg::ValidateRules() const
{
    // The leading :: selects the free function. Without it the name would resolve to this member,
    // which takes no argument.
    return ::ValidateRules(*rules_);
}

void TKCPTClassificationSettingsListDlg::ModelComboBoxChange()
{
    const int chosen = ModelComboBox->currentIndex();
    // Leaving the user-defined method saves its rules first, as LoadMethod overwrites the working
    // list. Rules that fail the check are not saved: the box returns to user-defined and Model
    // does not change, so the user can correct them.
    if (Model == TKCPTClassification::kUserDefined) {
        if (!ValidateRules()) {
            ShowBorderlineMessage();
            ShowModel(TKCPTClassification::kUserDefined);
            return;
        }
        CopyToUserRules();
    }
    // An empty choice falls back to method 0.
    Model = chosen < 0 ? 0 : chosen;
    LoadMethod(Model);
    CopyToUserDefinedButton->setEnabled(Model != TKCPTClassification::kUserDefined && !ReadOnly);
    FillList();
    UpdateNameEdit();
    UpdateChart();
}

// Replaces the user-defined rules with those on view, so earlier ones in userRules_ are lost. The
// working list already holds the same rules and need not be loaded again; only Model changes,
// which makes them editable. The shared classification is not touched until ApplyRules.
void TKCPTClassificationSettingsListDlg::CopyToUserDefinedButtonClick()
{
    userRules_->ClearRules();
    userRules_->AssignRules(rules_.get());
    Model = TKCPTClassification::kUserDefined;
    ShowModel(Model);
    CopyToUserDefinedButton->setEnabled(false);
    UpdateNameEdit();
    UpdateChart();
}

void TKCPTClassificationSettingsListDlg::UpdateChartButtonClick()
{
    if (ValidateRules()) UpdateChart();
    else ShowBorderlineMessage();
}

void TKCPTClassificationSettingsListDlg::SoilNameComboBoxExit()
{
    // Written straight into the working rule. There is nothing to do while the table has no rule.
    if (TKCPTSoilType* rule = table_->Rule()) rule->SoilName = SoilNameComboBox->currentText().toStdString();
}

// Called by the table after an edit. Valid rules are drawn at once; for others the user gets the
// warning and is taken back to the rule last shown, with the focus in its grid.
void TKCPTClassificationSettingsListDlg::RulesChanged()
{
    if (ValidateRules()) {
        UpdateChart();
        return;
    }
    ShowBorderlineMessage();
    if (shownRule_ >= 0) SelectIndex(shownRule_);
    table_->TableTopGrid()->setFocus();
}

void TKCPTClassificationSettingsListDlg::UpdateChart()
{
    if (!chart_) return;
    // The name comes from the combo box and not from Model, so a caller that changes the method in
    // code has to call ShowModel first, as CopyToUserDefinedButtonClick does.
    chart_->MethodName = ModelComboBox->currentText().toStdString();
    chart_->Rules = rules_.get();
    chart_->DrawRules();
}

// To be called only while the working list holds the user-defined method, which both callers
// check. Otherwise a built-in method would overwrite the user's rules.
void TKCPTClassificationSettingsListDlg::CopyToUserRules()
{
    userRules_->ClearRules();
    userRules_->AssignRules(rules_.get());
}

// Stores the user-defined rules whichever method is on view, and returns false without storing
// when the rules on view fail the check. The shared classification must exist, since this method
// does not test for it.
bool TKCPTClassificationSettingsListDlg::ApplyRules()
{
    if (!ValidateRules()) {
        ShowBorderlineMessage();
        return false;
    }
    // With another method on view, userRules_ already holds the right set, saved when the user
    // left that method or loaded by FormShow.
    if (Model == TKCPTClassification::kUserDefined) CopyToUserRules();
    TKCPTSoilTypeList& user = CPTClassification().UserRules();
    user.ClearRules();
    user.AssignRules(userRules_.get());
    // The working list takes over the stored rules because WriteRulesToRegistry writes from it.
    // After this it holds the user-defined rules even if Model names another method.
    rules_->ClearRules();
    rules_->AssignRules(&user);
    WriteRulesToRegistry();
    return true;
}

// Writes the working list and not userRules_, so it stores the right rules only after ApplyRules
// has copied them there.
void TKCPTClassificationSettingsListDlg::WriteRulesToRegistry()
{
    rules_->WriteToRegistry();
}
