// The pile type editor of bearing-pile and tension-pile projects: the shape (eleven pictures),
// its dimensions (each shape keeps its own), the pile type of the shape, and the factors,
// material, slip layer and overrules of the bearing side or the factors and materials of the
// tension side. Every list change and every edit left goes straight into the type.
#pragma once

#include <array>

#include "PLTypeDlg.h"
#include "PLFoundationModel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TNumEdit;
class TPLTypeShapeView;

class TPLTypeBPDlg : public TPLTypeDlg {
public:
    explicit TPLTypeBPDlg(QWidget* parent = nullptr);
    ~TPLTypeBPDlg() override;

    // True in a tension-pile project (model 1); the input editor sets it through the binding.
    bool TensionPiles = false;
    int LastShapeTag = -1;

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    void FormShow() override;
    void DataToForm() override;
    void FormToData() override;
    // The numeric edits within their ranges, the dimension checks of the shape, then a chosen
    // pile type; a failure is shown in a message box and its control takes the focus.
    bool ValidateInput() override;
    // The same checks, raising EValidationError with the first failure (after focusing it).
    void CheckInput();

    void ImageClick(TPLShapePanel* Panel) override;
    void MainTypeComboBoxChange();
    void MeasNumEditExit();

    // ---- Controls (for the page's users and tests) ----
    QComboBox* MainTypeComboBox() const { return mainType_; }
    QComboBox* AlphaTSandComboBox() const { return alphaTSand_; }
    QComboBox* AlphaSSandComboBox() const { return alphaSSand_; }
    QComboBox* AlphaSClayComboBox() const { return alphaSClay_; }
    QComboBox* AlphaPComboBox() const { return alphaP_; }
    QComboBox* LSCurveComboBox() const { return lsCurve_; }
    QComboBox* MaterialBPComboBox() const { return materialBP_; }
    QComboBox* SlipLayerComboBox() const { return slipLayer_; }
    QComboBox* AlphaTClayComboBox() const { return alphaTClay_; }
    QComboBox* MaterialTPComboBox() const { return materialTP_; }
    TNumEdit* MeasNumEdit(int Row) const { return meas_[static_cast<std::size_t>(Row)]; }
    QLabel* MeasLabel(int Row) const { return measLabels_[static_cast<std::size_t>(Row)]; }
    QLabel* MeasUnitLabel(int Row) const { return measUnits_[static_cast<std::size_t>(Row)]; }
    TNumEdit* AlphaSSandCVNumEdit() const { return alphaSSandCV_; }
    TNumEdit* AlphaSSandNumEdit() const { return alphaSSandUser_; }
    QLineEdit* AlphaSClayCVEdit() const { return alphaSClayCV_; }
    TNumEdit* AlphaSClayNumEdit() const { return alphaSClayUser_; }
    TNumEdit* AlphaPCVNumEdit() const { return alphaPCV_; }
    TNumEdit* AlphaPNumEdit() const { return alphaPUser_; }
    TNumEdit* EPMatDCVNumEdit() const { return epCV_; }
    TNumEdit* EPMatDNumEdit() const { return epUser_; }
    TNumEdit* AIRepCVNumEdit() const { return aiCV_; }
    TNumEdit* AIRepNumEdit() const { return aiUser_; }
    QCheckBox* FactorSCheckBox() const { return factorSCheck_; }
    QLineEdit* FactorSEdit() const { return factorSNA_; }
    TNumEdit* FactorSNumEdit() const { return factorS_; }
    QCheckBox* FactorBetaCheckBox() const { return factorBetaCheck_; }
    QLineEdit* FactorBetaEdit() const { return factorBetaNA_; }
    TNumEdit* FactorBetaNumEdit() const { return factorBeta_; }
    QCheckBox* Pre2016CheckBox() const { return pre2016_; }
    QCheckBox* DeltaTypeCheckBox() const { return asPrefab_; }
    QCheckBox* ManualRedqcIIICheckBox() const { return qc3Check_; }
    TNumEdit* ManualRedqcIIINumEdit() const { return qc3_; }
    TNumEdit* AlphaTSandCVNumEdit() const { return alphaTSandCV_; }
    TNumEdit* AlphaTSandNumEdit() const { return alphaTSandUser_; }
    QLineEdit* AlphaTClayCVEdit() const { return alphaTClayCV_; }
    TNumEdit* AlphaTClayNumEdit() const { return alphaTClayUser_; }
    TNumEdit* MaterialCURCVNumEdit() const { return unitWeightCV_; }
    TNumEdit* MaterialCURNumEdit() const { return unitWeightUser_; }
    TNumEdit* EPMatDTPCVNumEdit() const { return epTPCV_; }
    TNumEdit* EPMatDTPNumEdit() const { return epTPUser_; }
    TNumEdit* FillingMaterialCURNumEdit() const { return filling_; }
    QLabel* FillingLabel() const { return fillingLabel_; }
    QLabel* NoteLabel() const { return noteLabel_; }
    QGroupBox* BearingGroup() const { return bearingGroup_; }
    QGroupBox* TensionGroup() const { return tensionGroup_; }
    TPLTypeShapeView* PileShapeView() const { return shapeView_; }
    QLabel* PileShapeLabel() const { return shapeName_; }

protected:
    // Entering a list first stores what was typed.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // ---- PLTypeBPDlg.cpp: shape, dimensions, pile type ----
    void BuildShapeAndDimensions(class QVBoxLayout* Column);
    void SelectShape(int Shape);
    int CurrentTag() const;
    void FillPileTypeList(QComboBox* Combo, int Tag);
    void SetDimensionFormats(int Shape);
    void ShowDimensionRows(int Shape);
    void UpdatePicture();

    // ---- PLTypeBPDlgFactors.cpp: factors and materials ----
    void BuildBearingGroup(class QVBoxLayout* Column);
    void BuildTensionGroup(class QVBoxLayout* Column);
    void FillFactorLists();
    void LoadBearingSide();
    void LoadTensionSide();
    void LoadBearingChecks();
    void StoreBearingSide();
    void StoreTensionSide();
    void UpdateControls();
    void RefreshOverruleFields();
    double CurrentStandardAlphaP() const;
    void ConnectFactorHandlers();
    // A list's change: Store puts the choice into the type, then the dialog loads again.
    void ConnectListChange(QComboBox* Combo, void (TPLTypeBPDlg::*Store)(int Index));
    void StoreSandChoice(int Index);
    void StoreClayChoice(int Index);
    void StoreTipChoice(int Index);
    void StoreCurveChoice(int Index);
    void StoreMaterialBPChoice(int Index);
    void StoreSlipLayerChoice(int Index);
    void StoreTensionTypeChoice(int Index);
    void StoreTensionClayChoice(int Index);
    void StoreMaterialTPChoice(int Index);

    QGroupBox* shapeGroup_ = nullptr;
    TPLTypeShapeView* shapeView_ = nullptr;
    QLabel* shapeName_ = nullptr;
    QGroupBox* dimsGroup_ = nullptr;
    std::array<QLabel*, 5> measLabels_{};
    std::array<TNumEdit*, 5> meas_{};
    std::array<QLabel*, 5> measUnits_{};

    QGroupBox* bearingGroup_ = nullptr;
    QComboBox* mainType_ = nullptr;
    QCheckBox* pre2016_ = nullptr;
    QComboBox *alphaSSand_ = nullptr, *alphaSClay_ = nullptr, *alphaP_ = nullptr, *lsCurve_ = nullptr;
    QComboBox *materialBP_ = nullptr, *slipLayer_ = nullptr;
    TNumEdit *alphaSSandCV_ = nullptr, *alphaSSandUser_ = nullptr;
    QLineEdit* alphaSClayCV_ = nullptr;
    TNumEdit* alphaSClayUser_ = nullptr;
    TNumEdit *alphaPCV_ = nullptr, *alphaPUser_ = nullptr;
    QCheckBox* asPrefab_ = nullptr;
    QCheckBox* qc3Check_ = nullptr;
    TNumEdit* qc3_ = nullptr;
    QLabel* qc3Unit_ = nullptr;
    TNumEdit *epCV_ = nullptr, *epUser_ = nullptr, *aiCV_ = nullptr, *aiUser_ = nullptr;
    QCheckBox *factorSCheck_ = nullptr, *factorBetaCheck_ = nullptr;
    QLineEdit *factorSNA_ = nullptr, *factorBetaNA_ = nullptr;
    TNumEdit *factorS_ = nullptr, *factorBeta_ = nullptr;

    QGroupBox* tensionGroup_ = nullptr;
    QComboBox *alphaTSand_ = nullptr, *alphaTClay_ = nullptr, *materialTP_ = nullptr;
    TNumEdit *alphaTSandCV_ = nullptr, *alphaTSandUser_ = nullptr;
    QLineEdit* alphaTClayCV_ = nullptr;
    TNumEdit* alphaTClayUser_ = nullptr;
    TNumEdit *unitWeightCV_ = nullptr, *unitWeightUser_ = nullptr, *epTPCV_ = nullptr, *epTPUser_ = nullptr;
    TNumEdit* filling_ = nullptr;
    QLabel* fillingLabel_ = nullptr;
    QLabel* fillingUnit_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    int listsFilledFor_ = -1; // the side whose fixed lists are filled (0 bearing, 1 tension)
};
