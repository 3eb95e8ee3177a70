/*
 * Embeds a CPT view, held to its pressures kind, as a page of the input editor. The constructor
 * creates the view without profiles; BindToProject then gives it the project, the profile list and
 * the item to show, in that order. The same view is handed out for printing.
 */
#include "PLSummaryPressuresPage.h"

#include <QVBoxLayout>

#include "PLCPTViewDlg.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"

namespace {
// The pressures kind of the CPT view.
constexpr int kPressuresView = 1;
} // namespace

TPLSummaryPressuresPage::TPLSummaryPressuresPage(QWidget* Parent) : TKForm(Parent)
{
    setObjectName("PLSummaryPressuresPage");
    // A page of the input editor, not a window of its own.
    setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new TPLCPTViewDlg(this, nullptr);
    view_->setWindowFlags(Qt::Widget);
    view_->SetViewKind(kPressuresView);
    layout->addWidget(view_);
}

TPLSummaryPressuresPage::~TPLSummaryPressuresPage() = default;

void TPLSummaryPressuresPage::BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel)
{
    project_ = Project;
    view_->SetProject(Project);
    view_->SetProfiles(Project ? Project->Profiles.get() : nullptr);
    view_->SetViewKind(kPressuresView);
    // A null Item, or one of another type, gives the view a null profile item.
    view_->SetProfileItem(dynamic_cast<TPLGeometry1DWithCPT*>(Item));
}

TKGraphForm* TPLSummaryPressuresPage::GetPrintableGraph()
{
    return view_;
}

void TPLSummaryPressuresPage::FormShow()
{
    TKForm::FormShow();
    view_->show();
}
