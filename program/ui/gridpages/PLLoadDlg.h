// The page of one load of the shallow-foundation model: the angle between the load and the
// longitudinal axis, and for each limit state the eccentricities and design values of the
// vertical and the horizontal load. The load's name is edited in the project tree; the page's
// caption shows it. Values are stored when the input editor stores; a value outside its range
// is refused by the page's check.
#pragma once

#include "MKDialog.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class QGroupBox;
class QLabel;
class TNumEdit;
class TPLLoad;

class TPLLoadDlg : public TKDialog, public TPLInputPageBinding {
public:
    explicit TPLLoadDlg(QWidget* Parent = nullptr);

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    // Keeps the load (not owned); a load gives the page its name as caption.
    void SetLoad(TPLLoad* Load);
    TPLLoad* Load() const { return load_.Get(); }

    void FormShow() override;
    void DataToForm() override;
    void FormToData() override;
    void SetLanguageTexts() override;

    TNumEdit* KappaNumEdit = nullptr;
    TNumEdit* Eh1NumEdit = nullptr;
    TNumEdit* Eh2NumEdit = nullptr;
    TNumEdit* Fshd1NumEdit = nullptr;
    TNumEdit* Fshd2NumEdit = nullptr;
    TNumEdit* Eb1NumEdit = nullptr;
    TNumEdit* Eb2NumEdit = nullptr;
    TNumEdit* El1NumEdit = nullptr;
    TNumEdit* El2NumEdit = nullptr;
    TNumEdit* Fsvd1NumEdit = nullptr;
    TNumEdit* Fsvd2NumEdit = nullptr;

private:
    void SetupEdits();
    TKItemRef<TPLLoad> load_;
    QLabel* note_ = nullptr;
    QGroupBox* vertical_ = nullptr;
    QGroupBox* horizontal_ = nullptr;
    QLabel* rowLabels_[4] = {};
    QLabel* headings_[5] = {};
    QLabel* kappa_ = nullptr;
};
