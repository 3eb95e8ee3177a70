/*
 * Keeps four dialogs as children for its whole life and moves them in and out of two stacked
 * panels inside a scroll area. BindToProject supplies the project, the options and the Start
 * handler; without a project, load and store stop after the base class. FormShow calls Dock, which
 * reads the model and puts the matching dialogs in place. Load, store and check make the same
 * model test, so they reach the dialogs that Dock shows as long as the model has not changed
 * since.
 */
#include "PLCalculationForm.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "PLCalcControlBPandTPDlg.h"
#include "PLCalcControlSFDlg.h"
#include "PLCalculationOptions.h"
#include "PLCalculationOptionsCURDlg.h"
#include "PLCalculationOptionsDlg.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"

TPLCalculationForm::TPLCalculationForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("CalculationForm");
    setWindowTitle("Calculation");
    setWindowFlags(Qt::Widget);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A host smaller than the page scrolls it.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("CalculationScrollBox");
    // Lets the content widget follow the size of the viewport, so that the panels can use the full
    // width and height of the host.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    OptionsPanel = new QWidget(content);
    OptionsPanel->setObjectName("OptionsPanel");
    auto* options = new QVBoxLayout(OptionsPanel);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(0);
    BottomPanel = new QWidget(content);
    BottomPanel->setObjectName("BottomPanel");
    auto* bottom = new QVBoxLayout(BottomPanel);
    bottom->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OptionsPanel);
    // Stretch factor 1 gives the spare height to the bottom panel while it is visible.
    layout->addWidget(BottomPanel, 1);
    // Takes the room below the options while the bottom panel is hidden.
    layout->addStretch(0);
    // In the order of creation of the page's design.
    CalcControlSFDlg = new TPLCalcControlSFDlg(this);
    CalculationOptionsDlg = new TPLCalculationOptionsDlg(this);
    CalculationOptionsCURDlg = new TPLCalculationOptionsCURDlg(this);
    CalcControlBPandTPDlg = new TPLCalcControlBPandTPDlg(this);
    for (QWidget* w : {static_cast<QWidget*>(CalcControlSFDlg), static_cast<QWidget*>(CalculationOptionsDlg),
                       static_cast<QWidget*>(CalculationOptionsCURDlg), static_cast<QWidget*>(CalcControlBPandTPDlg)}) {
        // Makes each dialog an ordinary child widget that can lie in a layout instead of a window
        // of its own. It stays hidden until Dock picks it.
        w->setWindowFlags(Qt::Widget);
        w->hide();
    }
}

// The panels and dialogs have this form as a direct or indirect parent, so Qt deletes them with
// it.
TPLCalculationForm::~TPLCalculationForm() = default;

// Falls back to bearing piles when there is no project or it has no foundation model, so callers
// need no null test.
TPLModel TPLCalculationForm::Model() const
{
    return project_ && project_->FoundationModel ? project_->FoundationModel->GetModel() : TPLModel::BearingPiles;
}

// The item and model arguments are ignored, as Model() reads the model from the project whenever
// it is needed. options_ is a raw pointer into the project and is valid only while the project
// keeps that object; binding again refreshes it here and in the dialogs.
void TPLCalculationForm::BindToProject(TPLGlobals* Project, TKObject*, TPLModel)
{
    project_ = Project;
    options_ = Project ? Project->CalculationOptions.get() : nullptr;
    // The host's Start handler: the input editor that holds the page.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* input = dynamic_cast<TPLInputForm*>(w)) {
            // An empty handler in the host leaves the form's present one in place. The search ends
            // at the nearest input form either way.
            if (input->OnStartCalculation) OnStartCalculation = input->OnStartCalculation;
            break;
        }
    CalcControlBPandTPDlg->SetProject(project_);
    CalcControlSFDlg->SetProject(project_);
    CalcControlSFDlg->SetCalculationOptions(options_);
    CalculationOptionsDlg->SetCalculationOptions(options_);
    CalculationOptionsCURDlg->SetCalculationOptions(options_);
}

// Takes all four dialogs out first and then docks those of the current model, so the result does
// not depend on what was docked before. Going from shallow foundations to tension piles, for
// example, the shallow control leaves the options panel, the tension options enter it, and the
// bottom panel returns with the pile control.
void TPLCalculationForm::Dock()
{
    const TPLModel model = Model();
    // The casts rely on the constructor giving both panels a QVBoxLayout.
    auto* options = static_cast<QVBoxLayout*>(OptionsPanel->layout());
    auto* bottom = static_cast<QVBoxLayout*>(BottomPanel->layout());
    for (QWidget* w : {static_cast<QWidget*>(CalcControlSFDlg), static_cast<QWidget*>(CalculationOptionsDlg),
                       static_cast<QWidget*>(CalculationOptionsCURDlg), static_cast<QWidget*>(CalcControlBPandTPDlg)}) {
        w->hide();
        options->removeWidget(w);
        bottom->removeWidget(w);
        w->setParent(this);
        w->setWindowFlags(Qt::Widget);
        w->hide();
    }
    // The handler is looked up at each click, so one assigned to the form after docking is used as
    // well.
    const auto start = [this] {
        if (OnStartCalculation) OnStartCalculation();
    };
    // Set before the dialog is shown, because its FormShow picks the visible panel and the title
    // by model.
    CalculationOptionsDlg->SetModel(model);
    if (model == TPLModel::TensionPiles) {
        // Qt hides a widget when its parent changes, so show() has to follow setParent, here and
        // in the branches below.
        CalculationOptionsCURDlg->setParent(OptionsPanel);
        options->addWidget(CalculationOptionsCURDlg);
        CalculationOptionsCURDlg->show();
    } else {
        CalculationOptionsDlg->setParent(OptionsPanel);
        options->addWidget(CalculationOptionsDlg);
        CalculationOptionsDlg->show();
    }
    if (model == TPLModel::ShallowFoundations) {
        CalcControlSFDlg->OnStartCalculation = start;
        CalcControlSFDlg->setParent(OptionsPanel);
        options->addWidget(CalcControlSFDlg);
        CalcControlSFDlg->show();
        // Both shallow-foundation dialogs lie in the options panel, which leaves the bottom panel
        // empty.
        BottomPanel->hide();
    } else {
        BottomPanel->show();
        CalcControlBPandTPDlg->SetProject(project_);
        CalcControlBPandTPDlg->OnStartCalculation = start;
        CalcControlBPandTPDlg->setParent(BottomPanel);
        bottom->addWidget(CalcControlBPandTPDlg);
        CalcControlBPandTPDlg->show();
    }
}

void TPLCalculationForm::FormShow()
{
    TKForm::FormShow();
    // Dock hides, reparents and shows widgets, which may lead back here; the flag makes a nested
    // call return instead of docking halfway through a dock.
    if (docking_) return;
    docking_ = true;
    Dock();
    docking_ = false;
}

void TPLCalculationForm::DataToForm()
{
    TKForm::DataToForm();
    if (!project_) return;
    const TPLModel model = Model();
    // The model may have changed since the last docking, and the options dialog loads its fields
    // by model.
    CalculationOptionsDlg->SetModel(model);
    if (model == TPLModel::TensionPiles)
        CalculationOptionsCURDlg->DataToForm();
    else
        CalculationOptionsDlg->DataToForm();
    if (model == TPLModel::ShallowFoundations)
        CalcControlSFDlg->DataToForm();
    else
        CalcControlBPandTPDlg->DataToForm();
}

// Stores only the dialogs of the current model, so old values in the hidden ones do not overwrite
// the options.
void TPLCalculationForm::FormToData()
{
    TKForm::FormToData();
    if (!project_) return;
    const TPLModel model = Model();
    if (model == TPLModel::TensionPiles)
        CalculationOptionsCURDlg->FormToData();
    else
        CalculationOptionsDlg->FormToData();
    if (model == TPLModel::ShallowFoundations)
        CalcControlSFDlg->FormToData();
    else
        CalcControlBPandTPDlg->FormToData();
}

// Stops at the first dialog that fails, so the control dialog is not checked when the options are
// refused. There is no test for a project: without one, Model() makes this check the bearing pile
// dialogs.
bool TPLCalculationForm::ValidateInput()
{
    const TPLModel model = Model();
    const bool options = model == TPLModel::TensionPiles ? CalculationOptionsCURDlg->ValidateInput() : CalculationOptionsDlg->ValidateInput();
    if (!options) return false;
    return model == TPLModel::ShallowFoundations ? CalcControlSFDlg->ValidateInput() : CalcControlBPandTPDlg->ValidateInput();
}
