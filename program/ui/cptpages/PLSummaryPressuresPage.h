// The profile's "Summary Pressures" tab: the CPT view of the profile in its pressures kind (the
// stresses of the layers beside the CPT), following the profile on view.
#pragma once

#include "MKForm.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class TPLCPTViewDlg;
class TPLGlobals;

class TPLSummaryPressuresPage : public TKForm, public TPLInputPageBinding, public TPLPrintableGraphPage {
public:
    explicit TPLSummaryPressuresPage(QWidget* Parent = nullptr);
    ~TPLSummaryPressuresPage() override;

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    TKGraphForm* GetPrintableGraph() override;
    TPLCPTViewDlg* CPTView() const { return view_; }

protected:
    void FormShow() override;

private:
    TPLCPTViewDlg* view_ = nullptr;
    TPLGlobals* project_ = nullptr;
};
