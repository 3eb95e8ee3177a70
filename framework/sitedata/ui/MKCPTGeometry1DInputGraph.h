// The profile editor beside a CPT: the graphical profile editor with, at its left, the CPT and
// boreholes it is built from and the layers into which the chosen interpretation rule set turns
// the CPT. The soils the rules name are added to the process-wide soil collection (with the
// properties of the table of characteristic soil values where it knows the name), so that the
// profile can be built from them.
//
//   auto* editor = new TKCPTGeometry1DInputGraph(parent);
//   editor->CPTList().AddNew(-1); editor->CPTList().GetCPT(0)->Assign(projectCPT);  // only the first is used
//   editor->SetSoilList(&SoilCollection());
//   editor->SetProfile(&profile);
//   editor->show(); editor->DataToForm();     // showing does not interpret
//   editor->SetInterpretationModel(0);       // or the user picks a rule set in the combo
//   profile.AssignLayers(editor->InterpretedLayers());   // taking the layers over is the owner's
//
// Interpretation models (the combo items): 0 "NEN rule", 1 "CUR rule", 2 "3-type rule",
// 3 "Qc only rule", 4 "User defined rule"; 5 none. A rule set that cannot be used (no user rules)
// raises ECPTClassificationError from the classification: the combo returns to its previous item.
#pragma once

#include <memory>
#include <string>

#include "MKGeometry1DInputGraph.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class TKBoringDataList;
class TKCPTData;
class TKCPTDataList;
class TKCPTLayers;
class TKGraphCanvas;
class TKSoilList;
class TNumEdit;

class TKCPTGeometry1DInputGraph : public TKGeometry1DInputGraph {
public:
    static constexpr int kNoModel = 5;

    explicit TKCPTGeometry1DInputGraph(QWidget* parent = nullptr);
    ~TKCPTGeometry1DInputGraph() override;

    // Owned; the owner fills them. Only the first CPT is used.
    TKCPTDataList& CPTList() const { return *cpts_; }
    TKBoringDataList& BoringList() const { return *borings_; }
    // The standard soils of the table of characteristic values (filled at construction).
    TKSoilList& TableSoils() const { return *tableSoils_; }
    // Null when no rule set applies.
    TKCPTLayers* InterpretedLayers() const { return layers_.get(); }
    TKCPTData* FirstCPT() const;
    // When set, a drag in the profile shows a guide line and the CPT values at the drag level,
    // and zooming the profile also sets the CPT area's vertical range (off after construction).
    bool LinkedView = false;

    // ---- Operations ---------------------------------------------------------------------------
    virtual void ShowInterpretationModel(int model);
    // Interprets the first CPT by rule set Model (0..4) and draws the layers beside it; a larger
    // value drops the layers. ECPTClassificationError passes on after the combo went back.
    void SetInterpretationModel(int model);
    virtual void InterpretCPT(TKCPTLayers& layers);
    // The edit's thickness and the combo's model, interpreted again.
    virtual void Reinterpret();
    virtual void FillTableSoils();
    // The CPT area's horizontal world range: the first CPT's column and the interpreted layers
    // beside it.
    virtual void CPTAreaHorizontalLimits(double& left, double& right) const;
    // Enter, leaving the thickness edit or ">": a new interpretation only for a CPT with rows and a
    // thickness that differs from its depth range by more than 1e-6. True when it interpreted.
    bool ThicknessEntered();
    // The combo's choice (from the user): remembered, then Reinterpret.
    virtual void InterpretationComboChosen(int index);
    // The hint of the CPT area at a world point: layer material, borehole layer, "z: ... qc: ...
    // Frict: ...".
    std::string CPTAreaHint(double x, double level) const;

    // ---- Components ------------------------------------------------------------------------------
    QComboBox* InterpretationComboBox = nullptr;
    TNumEdit* MinLayerThicknessEdit = nullptr;
    QLineEdit* MeasurementEdit = nullptr;
    QToolButton* InterpretButton = nullptr;
    QGroupBox* CPTGroup = nullptr;
    QGroupBox* GeometryGroup = nullptr;
    TKGraphCanvas* CPTArea() const { return cptArea_; }

    // ---- Overrides ---------------------------------------------------------------------------------
    void SetLanguageTexts() override;
    void DataToForm() override;
    void CalculateLimits() override;
    void ApplySettings() override;
    void RefreshLimits() override;
    void DrawingAreaMouseMove(QMouseEvent* event) override;
    void DrawingAreaMouseUp(QMouseEvent* event) override;
    void DrawingAreaAfterZoom() override;
    void ZoomAtPoint(double x, double y) override;
    void ZoomLimits() override;
    void PanBy(double dx, double dy) override;
    virtual void AfterShowHook() {}

protected:
    void AfterShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintCPTArea(TKGraphSurface& g);
    void FollowProfileView();
    void UpdateCPTAreaLimits();

    std::unique_ptr<TKCPTDataList> cpts_;
    std::unique_ptr<TKBoringDataList> borings_;
    std::unique_ptr<TKSoilList> tableSoils_;
    std::unique_ptr<TKCPTLayers> layers_;
    int comboIndexBefore_ = -1;
    bool guideLineOn_ = false;
    double guideLevel_ = 0.0;
    TKGraphCanvas* cptArea_ = nullptr;
};
