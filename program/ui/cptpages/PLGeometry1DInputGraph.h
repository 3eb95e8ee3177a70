// The "Layers" page of a profile: the profile editor beside its CPT, on the project's profile.
// The profile's layers are drawn and edited in their table (at most 100, the calculation's limit),
// the profile's CPT stands beside them with the layers an interpretation rule makes of it, and
// ">" turns that interpretation into the profile's layers. The page adds the profile's X and Y,
// the stress-dependent NEN rule as a choice of its own, and follows the mouse level in the CPT.
//
// The page edits a copy of the item's CPT for the interpretation; the item's CPT receives the
// chosen model, its stress-dependent flag and the minimum layer thickness when the page stores.
#pragma once

#include "MKCPTGeometry1DInputGraph.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class QGroupBox;
class TNumEdit;
class TPLGeometry1D;
class TPLGeometry1DWithCPT;

// The page offers the main window nothing to copy, print, preview or export: the CPT views of
// the other pages do.
class TPLGeometry1DInputGraph : public TKCPTGeometry1DInputGraph, public TPLInputPageBinding {
public:
    explicit TPLGeometry1DInputGraph(QWidget* parent = nullptr);
    ~TPLGeometry1DInputGraph() override;

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    void SetItem(TPLGeometry1DWithCPT* Item);
    TPLGeometry1DWithCPT* GetItem() const { return item_.Get(); }
    // A freed profile is let go: the editor shows no profile until it is given one.
    void ItemsChanged() override;
    TPLGeometry1D* GetProfile() const;

    void DataToForm() override;
    void FormToData() override;
    void SetLanguageTexts() override;
    // The list entry of a model: the stress-dependent NEN rule is entry 1. A CPT without a model
    // (5) is drawn with the default model's layers, and the list shows that model's entry.
    void ShowInterpretationModel(int Model) override;
    // The entry chosen: model and stress-dependent flag into the classification, the CPT copy
    // interpreted again.
    void Reinterpret() override;
    // The NEN rule with the stress-dependent flag interprets against the project's soils; the
    // other rules as the framework does.
    void InterpretCPT(TKCPTLayers& Layers) override;
    // From the left edge L to the right edge R of the CPT columns (w = R - L): L - w/5 to
    // 2 R + w/4, and at least to R + 5 w/4, where the interpreted layers end.
    void CPTAreaHorizontalLimits(double& Left, double& Right) const override;
    // ">": the interpretation becomes the profile's layers (at most 100).
    void CopyFromCPTBoringSpeedButtonClick();
    // "Zoom Limits": the profile's bottom fitted to the CPT first.
    void ZoomLimitsButtonClick();

    QGroupBox* CoordinatesGroupBox = nullptr;
    TNumEdit* XNumEdit = nullptr;
    TNumEdit* YNumEdit = nullptr;

protected:
    void FormShow() override;
    // A choice of the user: the CPT takes the chosen model, even the default one shown for it.
    void InterpretationComboChosen(int Index) override;

private:
    void SetCaptionFromProfile();
    // The classification's default model (NEN when it names none).
    static int DefaultInterpretationModel();
    TPLGlobals* project_ = nullptr;
    TKItemRef<TPLGeometry1DWithCPT> item_;
    TPLModel model_ = TPLModel::BearingPiles;
    int lastEntry_ = 0;
    // The list shows the default model for a CPT that has none (the CPT keeps "no model").
    bool defaultShown_ = false;
};
