// The calculation control of the two pile models (bearing piles 0, tension piles 1), the lower
// half of the calculation page. The engineer chooses preliminary design or verification and its
// sub type, the profiles and pile types a design runs over, the trajectory of pile tip levels, the
// net bearing capacity or, for a verification, the pile type and the CPT test level, and presses
// Start: the page is stored, the trajectory and the CPT test level are checked against the limits
// that follow from the profiles, the pile positions and the pile dimensions, and the host is asked
// to calculate.
//
// Showing checks the trajectory edits against those limits (AfterShow) and changes nothing: a
// trajectory that does not fit is said beside it, with what each value would become, and Fit
// takes those values. The project takes the values when an edit is left or the page is stored. Moving list entries and choosing the verification
// type change the calculation control at once.
#pragma once

#include <string>

#include <functional>
#include <memory>

#include "MKDialog.h"
#include "PLCalculationPageRules.h"
#include "PLFoundationModel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TNumEdit;
class TPLCalcControlBPandTP;
class TPLGlobals;
class TPLRadioGroup;
class TKList;

class TPLCalcControlBPandTPDlg : public TKDialog {
public:
    explicit TPLCalcControlBPandTPDlg(QWidget* parent = nullptr);
    ~TPLCalcControlBPandTPDlg() override;

    // The project whose calculation control and types the dialog edits (not owned).
    void SetProject(TPLGlobals* Project) { project_ = Project; }
    std::function<void()> OnStartCalculation;

    void FormShow() override;
    void AfterShow() override;
    void DataToForm() override;
    void FormToData() override;

    int MainType() const;
    int SubType() const;
    void SetMainType(int MainType);
    void SetSubType(int SubType);
    void SetEditRanges();
    void UpdateControls();
    void InitProfileLists();
    void RefreshProfileLists();
    void InitPileTypeLists();
    void RefreshPileTypeLists();
    void FillPileTypeComboBox();
    int GetSubTypeFromRadios() const;
    // The fit of the trajectory to the limits, as Fit takes it: the edits and the project get the
    // fitted values, and the page says what each was and became.
    void FitTrajectory();
    // The fit the edits need, said beside the trajectory with Fit shown; hidden when none.
    void UpdateTrajectoryFit();
    // The trajectory edits as the fit would make them.
    TPLTrajectoryEdits FittedEdits() const;
    // The checks of Start; a refusal is shown as an error box and gives false.
    bool CheckStartInput();
    void StartDesignButtonClick();
    void DoStartCalculation();

    // "<" ">" "<<" ">>" of the profile and the pile-type lists.
    void SelectCPTButtonClick();
    void DeselectCPTButtonClick();
    void SelectAllCPTButtonClick();
    void DeselectAllCPTButtonClick();
    void SelectPileTypeButtonClick();
    void DeselectPileTypeButtonClick();
    void SelectAllPileTypeButtonClick();
    void DeselectAllPileTypeButtonClick();
    void PileTypeComboBoxChange();
    void UpdateVerificationTypeLabel();

    // The trajectory edits as they stand.
    TPLTrajectoryEdits Edits() const;

    QGroupBox* PreliminaryDesignGroupBox = nullptr;
    TPLRadioGroup* CalculationMainTypeRadioGroup = nullptr;
    TPLRadioGroup* CalcTypeRadioGroup = nullptr;
    TPLRadioGroup* CalcTypeVerificRadioGroup = nullptr;
    QListWidget* SelectedCPTListBox = nullptr;
    QListWidget* AvailableCPTListBox = nullptr;
    QPushButton* SelectAllCPTButton = nullptr;
    QPushButton* SelectCPTButton = nullptr;
    QPushButton* DeselectCPTButton = nullptr;
    QPushButton* DeselectAllCPTButton = nullptr;
    QGroupBox* PileTypeGroupBox = nullptr;
    QListWidget* SelectedPileTypeListBox = nullptr;
    QListWidget* AvailablePileTypeListBox = nullptr;
    QPushButton* SelectAllPileTypeButton = nullptr;
    QPushButton* SelectPileTypeButton = nullptr;
    QPushButton* DeselectPileTypeButton = nullptr;
    QPushButton* DeselectAllPileTypeButton = nullptr;
    QGroupBox* PileTypeGroupBoxVerification = nullptr;
    QComboBox* PileTypeComboBox = nullptr;
    // Under the combo box while a verification has no pile type: "Please choose a pile type for
    // the verification." (showing the page chooses none).
    QLabel* VerificationTypeLabel = nullptr;
    QGroupBox* TrajectoryGroupBox = nullptr;
    TNumEdit* TrajectBeginNumEdit = nullptr;
    TNumEdit* TrajectEndNumEdit = nullptr;
    TNumEdit* TrajectIntervalNumEdit = nullptr;
    TNumEdit* NetBearCapBeginNumEdit = nullptr;
    TNumEdit* CPTTestLevelNumEdit = nullptr;
    // What a fit of the trajectory would change, or changed; Fit takes the fitted values.
    QLabel* TrajectoryFitLabel = nullptr;
    QPushButton* FitTrajectoryButton = nullptr;
    QPushButton* StartDesignButton = nullptr;

private:
    TPLModel Model() const;
    TKList* SelectedTypes() const;
    TKList* AvailableTypes() const;
    TKList* ModelTypes() const;
    void FillList(QListWidget* Box, const TKList* List);
    void MoveProfiles(bool ToSelected, bool All);
    void MovePileTypes(bool ToSelected, bool All);
    void StoreEdit(TNumEdit* Edit);
    // What decides the type the top view draws: the model, the main type, the verification type
    // and the first selected type.
    std::string MainGraphChoice() const;

    TPLGlobals* project_ = nullptr;
    std::unique_ptr<TPLCalculationTypeState> state_;
    bool loading_ = false;
    std::string loadedMainGraphChoice_;
    QLabel* netLabel_ = nullptr;
    QLabel* netUnit_ = nullptr;
    QLabel* testLevelLabel_ = nullptr;
    QLabel* testLevelUnit_ = nullptr;
    QList<QLabel*> trajectoryLabels_;
};
