// The excavation page of the pile models: for all profiles of the project at once the excavation
// level, the method by which qc is reduced for the excavation ("Manual", "Safe (NEN)",
// "Begemann") and the distance from the edge pile to the excavation boundary; for the manual
// method the reduction of every layer of the chosen profile in a table; beside it the CPT view in
// its excavation kind, redrawn after every edit.
//
// The excavation level, the distance and the method are project-wide: stored into every profile,
// shown from the first. The percentages belong to each profile's layers.
#pragma once

#include "MKForm.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSplitter;
class QWidget;
class TNumEdit;
class TPLCPTViewDlg;
class TPLQcReductionTableDlg;

class TPLExcavationForm : public TKForm, public TPLInputPageBinding, public TPLPrintableGraphPage {
public:
    explicit TPLExcavationForm(QWidget* parent = nullptr);
    ~TPLExcavationForm() override;

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;

    void DataToForm() override;
    void FormToData() override;
    bool ValidateInput() override;
    bool CanCopyToClipboard() override { return CPTView() != nullptr; }
    bool CanPrint() override { return CPTView() != nullptr; }
    bool CanPrintPreview() override { return CPTView() != nullptr; }
    bool CanExport() override { return CPTView() != nullptr; }

    // The embedded view, for copy, print, preview and export (null before the first profile).
    TPLCPTViewDlg* CPTView() const { return view_; }
    // The main window's copy, print, preview and export act on the view.
    TKGraphForm* GetPrintableGraph() override;
    TPLQcReductionTableDlg* QcReductionTable() const { return table_; }
    // 0 Safe (NEN), 1 Begemann, 2 Manual, from the radio buttons.
    int ReductionType() const;
    // The lowest excavation level that allows a calculation, computed at showing.
    double LowestLevel() const { return lowest_; }

    void ProfilesListBoxClick();
    void QcReductionRadioButtonClick();
    void ExcavationDepthNumEditExit();
    void DistanceEdgePileNumEditExit();

    QGroupBox* ParametersGroupBox = nullptr;
    TNumEdit* ExcavationDepthNumEdit = nullptr;
    QLabel* ReductionLabel = nullptr;
    QRadioButton* QcReductionManualRadioButton = nullptr;
    QRadioButton* QcReductionSafeRadioButton = nullptr;
    QRadioButton* QcReductionBegemannRadioButton = nullptr;
    QLabel* DistanceEdgePileLabel = nullptr;
    TNumEdit* DistanceEdgePileNumEdit = nullptr;
    QLabel* DistanceEdgePileUnitLabel = nullptr;
    QListWidget* ProfilesListBox = nullptr;
    QSplitter* QcReductionSplitter = nullptr;
    QWidget* QcReductionPanel = nullptr;
    QWidget* SoilProfilePanel = nullptr;

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The steps of showing: the list, the table and the view, the values, the lowest level.
    void LoadPage();
    void EnsureTableAndView();
    void UpdateEnabling();
    void UpdateQcPanel();
    void RefreshView();
    void SetReductionType(int Type);
    // The largest equivalent base diameter of the bearing-pile types (0 for other models).
    double MaxDiameter() const;
    // Runs a handler of a control: a failure is shown, never passed to Qt.
    template <class F> void Guarded(F&& Action);

    TPLGlobals* project_ = nullptr;
    TPLModel model_ = TPLModel::BearingPiles;
    TPLQcReductionTableDlg* table_ = nullptr;
    TPLCPTViewDlg* view_ = nullptr;
    int shownIndex_ = -1;
    int lastType_ = -1;
    double lowest_ = -1.7e308;
    bool shownOnce_ = false;
    bool busy_ = false;
};
