/*
 * Lets the user pick one of seven time orders with radio buttons and keeps the choice in step with
 * the project. BindToProject has to come first: DataToForm, also run at each FormShow, reads the
 * project's value, and FormToData writes the selected one back. Without a project the page works
 * on its own stored order.
 */
#include "PLCPTForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "PLGlobals.h"

const char* const TPLCPTForm::kTimeOrderTexts[7] = {
    "CPT - Excavation - Install",  "Install - CPT - Excavation", "Excavation - CPT - Install",
    "Excavation - Install - CPT",  "Install - Excavation - CPT", "CPT - Install - Excavation",
    "Excavation - CPT Both before and after Install",
};

TPLCPTForm::TPLCPTForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("CPTForm");
    setWindowTitle("CPTs");
    // Makes the form an embedded child of its parent instead of a window of its own.
    setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    TimeOrderRadioGroup = new QGroupBox("Time order", this);
    TimeOrderRadioGroup->setObjectName("TimeOrderRadioGroup");
    TimeOrderRadioGroup->setMaximumWidth(420);
    auto* radios = new QVBoxLayout(TimeOrderRadioGroup);
    TimeOrderButtons = new QButtonGroup(this);
    for (int i = 0; i < 7; ++i) {
        auto* b = new QRadioButton(kTimeOrderTexts[i], TimeOrderRadioGroup);
        b->setObjectName(QString("TimeOrderRadioButton%1").arg(i));
        // The button id is the value stored in the project, so the order of kTimeOrderTexts may
        // not change without changing what stored values mean.
        TimeOrderButtons->addButton(b, i);
        radios->addWidget(b);
    }
    layout->addWidget(TimeOrderRadioGroup);
    BPTimePanel = new QWidget(this);
    BPTimePanel->setObjectName("BPTimePanel");
    BPTimePanel->hide();
    layout->addWidget(BPTimePanel);
    layout->addStretch(1);
    SetTimeOrder(0);
}

void TPLCPTForm::BindToProject(TPLGlobals* Project, TKObject*, TPLModel)
{
    project_ = Project;
}

void TPLCPTForm::SetTimeOrder(std::uint8_t Value)
{
    // A value above 6 has no button and falls back to 0, so 7 selects the first item.
    timeOrder_ = Value <= 6 ? Value : 0;
    if (QAbstractButton* b = TimeOrderButtons->button(timeOrder_))
        b->setChecked(true);
}

void TPLCPTForm::FormShow()
{
    TKForm::FormShow();
    DataToForm();
}

void TPLCPTForm::DataToForm()
{
    TKForm::DataToForm();
    if (project_)
        SetTimeOrder(project_->CPTTimeOrderType);
    BPTimePanel->hide();
}

void TPLCPTForm::FormToData()
{
    TKForm::FormToData();
    const int checked = TimeOrderButtons->checkedId();
    // checkedId gives -1 when no button is selected; the order kept before then stands.
    if (checked >= 0)
        timeOrder_ = static_cast<std::uint8_t>(checked);
    if (project_)
        project_->CPTTimeOrderType = timeOrder_;
}
