// The graphical profile editor: one soil profile drawn in its column, its layer table docked
// beside it, and the phreatic level with its check box. The user drags layer boundaries and the
// phreatic level with the mouse, adds boundaries by clicking (input mode 7, "Add boundary"),
// drops materials from the materials tool box on layers, and undoes and redoes the last 25
// changes ("Undo", "Redo", "Undo All Changes").
//
//   auto* editor = new TKGeometry1DInputGraph(parent);
//   editor->SetSoilList(&soils);                   // not owned
//   editor->SetProfile(&profile);                  // not owned; edited in place
//   editor->OnChanged = [&] { page.SetModified(); };
//   editor->show(); editor->DataToForm();
//   ...
//   if (editor->ValidateInput()) editor->FormToData();
//
// Every change goes into the profile at once (with an undo state); OnChanged follows each. The
// table is docked without its bottom-level edit (Table()->SetBottomPanelVisible(true) shows it);
// without it, a bottom at or above the last top moves 1 m below that top when the order is checked.
// Zooming acts only vertically: the column keeps its horizontal extent.
#pragma once

#include <functional>
#include <memory>

#include "MKProfileEdits.h"
#include "UIGraphForm.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSplitter;
class QTimer;
class QVBoxLayout;
class TKGeometry1D;
class TKGeometry1DBase;
class TKGeometry1DTableDlg;
class TKSoilList;
class TNumEdit;

class TKGeometry1DInputGraph : public TKGraphForm {
public:
    static constexpr int kAddBoundaryMode = 7;
    static constexpr int kNoBoundary = -1;
    static constexpr int kPhreaticBoundary = -2;

    explicit TKGeometry1DInputGraph(QWidget* parent = nullptr);
    ~TKGeometry1DInputGraph() override;

    // ---- Binding ------------------------------------------------------------------------------
    void SetProfile(TKGeometry1D* profile);
    TKGeometry1D* Profile() const { return profile_; }
    void SetSoilList(TKSoilList* list);
    TKSoilList* SoilList() const { return soilList_; }
    // The table's most rows; "Add boundary" follows.
    void SetMaxLayerCount(int count);
    void SetPhreaticLevelVisible(bool on);
    // After every change of the profile (undo and redo included).
    std::function<void()> OnChanged;
    // Closing (ValidateInput) checks the table's order first (on after construction).
    bool CloseCheck = true;

    TKGeometry1DTableDlg* Table() const { return table_; }
    const TKProfileUndoStack& History() const { return history_; }

    // ---- Operations -------------------------------------------------------------------------------
    // The state before a change goes on the undo stack (the redo stack empties).
    virtual void PushUndo(const TKGeometry1DBase& state);
    void Undo();
    void Redo();
    void UndoAllChanges();
    // "Add boundary" enabled while the table has fewer rows than its maximum.
    void UpdateAddBoundaryButton();
    virtual void RefreshTable();
    virtual void RefreshLimits();
    virtual void ShowPhreaticLevel();
    virtual void ApplyPhreaticLevel();
    void PhreaticCheckBoxClick();
    // A material dropped on the drawing at a world point: false where no layer is.
    bool DropMaterialAt(double x, double level, const std::string& name);

    // The boundary under a widget pixel: its index, kPhreaticBoundary or kNoBoundary.
    int BoundaryAtPixel(QPoint pixel) const;
    bool PixelInColumn(QPoint pixel) const;
    int DraggedBoundary() const { return dragged_; }

    // Table notifications.
    virtual void MaterialChanged(int index, const std::string& name);
    virtual void BoundaryChanged(int index, double level);
    virtual void LayerDeleted(int index);
    virtual void LayerInserted(int index, const std::string& material, double top, double porePressureTop,
                               double porePressureBottom, double ocr);

    // ---- Components ---------------------------------------------------------------------------
    QAction* AddBoundaryButton = nullptr;
    QPushButton* UndoButton = nullptr;
    QPushButton* RedoButton = nullptr;
    QPushButton* UndoAllButton = nullptr;
    QGroupBox* PhreaticLevelGroup = nullptr;
    QCheckBox* PhreaticCheckBox = nullptr;
    TNumEdit* PhreaticLevelEdit = nullptr;
    QWidget* TablePanel() const { return tablePanel_; }
    QSplitter* Splitter() const { return splitter_; }

    // ---- Overrides ----------------------------------------------------------------------------------
    void SetLanguageTexts() override;
    void DataToForm() override;
    void FormToData() override;
    bool ValidateInput() override;
    void SetInputMode(int mode) override;
    void CalculateLimits() override;
    void UpdateCoordinatePanels() override;
    void ZoomAtPoint(double x, double y) override;
    void ApplySettings() override;
    void ZoomLimits() override;
    void DrawingAreaPaint(TKGraphSurface& g) override;
    void DrawingAreaMouseDown(QMouseEvent* event) override;
    void DrawingAreaMouseMove(QMouseEvent* event) override;
    void DrawingAreaMouseUp(QMouseEvent* event) override;
    void DrawingAreaAfterZoom() override;
    bool FormMouseWheel(QWheelEvent* event) override;

protected:
    void FormShow() override;
    void AfterShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The splitter beside the drawing area holds the table panel; the profile editor beside a CPT
    // puts its CPT area in front of the drawing.
    QVBoxLayout* RightPanelLayout() const { return rightLayout_; }

private:
    void BuildEditor();
    void UpdateUndoButtons();
    void AfterProfileChange();
    void EndDrag(bool pushUndo);
    void RestoreHorizontalView();
    void MouseTimer();
    std::unique_ptr<TKGeometry1DBase> CopyOfProfile() const;

    TKGeometry1D* profile_ = nullptr;
    TKSoilList* soilList_ = nullptr;
    TKGeometry1DTableDlg* table_ = nullptr;
    QWidget* tablePanel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QVBoxLayout* rightLayout_ = nullptr;
    QTimer* mouseTimer_ = nullptr;
    std::unique_ptr<TKGraphSettings> ownSettings_;
    std::unique_ptr<TKGeometry1DBase> openingCopy_;
    std::unique_ptr<TKGeometry1DBase> dragStartCopy_;
    TKProfileUndoStack history_;
    int dragged_ = kNoBoundary;
    int lastDragPixel_ = 0;
    bool overBoundary_ = false;
    bool mouseOverArea_ = false;
    double rememberedPhreatic_ = 0.0;
    int decimals_ = 3;
    double keptLeft_ = 0, keptRight_ = 0;
    bool keepHorizontal_ = false;
    bool inserting_ = false;
    bool fillingPhreatic_ = false;
    std::string hint_;
};
