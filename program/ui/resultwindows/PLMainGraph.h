// The top view of the foundation plan: the graph window that the input editor shows for the tree
// node "Top View Foundation". It draws the pile positions (or footings) with their type's
// footprint, the CPT locations, the excavation boundary and the location map, with a legend on
// the right, the pile-type list above the drawing and the name of the pile under the mouse in a
// tool tip. Choosing a pile type gives it to every position at the next paint.
//
//   auto* view = new TPLMainGraph(parent);
//   view->BindToProject(project, nullptr, model);   // the input editor does this
//   view->DataToForm();                              // counts, type list, limits, drawing
#pragma once

#include <string>

#include "PLInputForm.h"
#include "PLTopViewDrawing.h"
#include "UIGraphForm.h"
#include "PLFoundationModel.h"

class QComboBox;
class QLabel;
class TKGraphCanvas;
class TPLGraphSettings;

class TPLMainGraph : public TKGraphForm, public TPLInputPageBinding, public TPLPrintableGraphPage {
public:
    explicit TPLMainGraph(QWidget* parent = nullptr);
    ~TPLMainGraph() override;

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    TPLGlobals* Project() const { return project_; }
    // The main window's copy, print, preview and export act on the view itself.
    TKGraphForm* GetPrintableGraph() override { return this; }

    int Emphasis = kEmphasisBoth;
    bool IncludeLocationMap = true;
    double PickToleranceX = 0.0, PickToleranceY = 0.0;

    // ---- Overridden slots ----
    void CalculateLimits() override;
    void ApplySettings() override;
    void DrawingAreaPaint(TKGraphSurface& g) override;
    void DrawingAreaMouseMove(QMouseEvent* event) override;
    void DataToForm() override;
    void SetLanguageTexts() override;
    // The printed, previewed and copied sheet shows the legend beside the drawing, as the
    // window does.
    void PaintOutputDrawing(QPainter& painter, const QRectF& area) override;

    // ---- Operations ----
    void UpdateCountLabels();
    void FillPileTypeCombo();
    void SelectPileType(int Index);
    // The name of the pile under a world point ('' none), and the tool tip shown for it at a
    // pixel position of the drawing area.
    std::string PositionNameAt(double X, double Y) const;
    void ShowPositionHint(const QPoint& Pixel, double X, double Y);
    // The tool tip of a pile name hidden and cleared.
    void HidePositionHint();
    void LegendAreaPaint(TKGraphSurface& g);

    // ---- Components ----
    QWidget* TitlePanel = nullptr;
    QWidget* PileTypePanel = nullptr;
    QLabel* PileTypeLabel = nullptr;
    QComboBox* PileTypeComboBox = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* ToolTipText = nullptr;
    TKGraphCanvas* LegendArea = nullptr;

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TPLGraphSettings* PlanSettings() const;
    void RefreshAll();

    TPLGlobals* project_ = nullptr;
    bool filling_ = false;
};
