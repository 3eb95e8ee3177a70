// "Calculation": the page of the input editor for the project tree's "Calculation" node. It docks
// two of four embedded dialogs, chosen by the project's calculation model each time it is shown:
//   bearing piles       options (TPLCalculationOptionsDlg) above the pile control (TPLCalcControlBPandTPDlg)
//   tension piles       tension options (TPLCalculationOptionsCURDlg) above the pile control
//   shallow foundations options with the shallow-foundation control (TPLCalcControlSFDlg) below them
// and routes the load, store and check steps to them. Start in a control dialog asks the host to
// calculate through OnStartCalculation (the input editor's, found when the page is bound).
#pragma once

#include <functional>

#include "MKForm.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class QWidget;
class TPLCalcControlBPandTPDlg;
class TPLCalcControlSFDlg;
class TPLCalculationOptions;
class TPLCalculationOptionsCURDlg;
class TPLCalculationOptionsDlg;
class TPLGlobals;

class TPLCalculationForm : public TKForm, public TPLInputPageBinding {
public:
    explicit TPLCalculationForm(QWidget* parent = nullptr);
    ~TPLCalculationForm() override;

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    TPLGlobals* Project() const { return project_; }

    std::function<void()> OnStartCalculation;

    void FormShow() override;
    void DataToForm() override;
    void FormToData() override;
    bool ValidateInput() override;

    TPLModel Model() const;
    QWidget* OptionsPanel = nullptr;
    QWidget* BottomPanel = nullptr;
    TPLCalcControlSFDlg* CalcControlSFDlg = nullptr;
    TPLCalculationOptionsDlg* CalculationOptionsDlg = nullptr;
    TPLCalculationOptionsCURDlg* CalculationOptionsCURDlg = nullptr;
    TPLCalcControlBPandTPDlg* CalcControlBPandTPDlg = nullptr;

private:
    void Dock();
    TPLGlobals* project_ = nullptr;
    TPLCalculationOptions* options_ = nullptr;
    bool docking_ = false;
};
