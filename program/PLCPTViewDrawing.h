// The drawing of the CPT view, without a window: one soil profile of the project beside its CPT.
// On the left qc and the pore water pressure against level; on the right a column with the
// layers, the phreatic level, the pile tip, the skin-friction and tension zones, the excavation or
// foundation level and, by the view's kind, a table of the materials (0 profile), the curves of
// pore pressure and stresses (1 pressures) or the effective stresses before and after the
// excavation with the reduced qc (2 excavation); below both a legend of the levels.
//
// The window (TPLCPTViewDlg) and the report's pictures draw through it:
//
//   TPLCPTViewDrawing view;
//   view.Project = &project; view.Profiles = project.Profiles.get(); view.Item = &item;
//   view.ViewKind = 2;
//   view.ComputeDepthAxis();                  // at showing: the level axis of all profiles
//   view.CalculateLimits();                   // the world limits (SurfaceLimits for the surface)
//   surface.SetWorldLimits(...); surface.ZoomLimits();
//   view.Paint(surface);                      // records everything on the surface
//   for (auto& m : view.TakeMessages()) ...   // messages to show after the paint
//
// The drawing changes nothing in the project: the unit weight of water that the stress curves
// are computed with (10.0 kN/m3 for bearing piles and shallow foundations) is set on the item for
// the computation and put back when it ends, also when it fails.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKGraphSurface.h"
#include "PLCPTViewRules.h"
#include "PLFoundationModel.h"

class TPLCPTData;
class TPLGeometry1D;
class TPLGeometry1DWithCPT;
class TPLGeometry1DWithCPTList;
class TPLGlobals;

// Colours of the view (Windows colour values).
inline constexpr TColor kCPTViewRed = 255, kCPTViewBlue = 16711680, kCPTViewGreen = 32768, kCPTViewOlive = 32896,
                        kCPTViewGrey = 8421504;

// The texts of the view that the user may meet as a message.
extern const char* const kCPTVoidDataMessage;
extern const char* const kReducedValuesNotShown;

class TPLCPTViewDrawing {
public:
    TPLCPTViewDrawing();
    ~TPLCPTViewDrawing();
    TPLCPTViewDrawing(const TPLCPTViewDrawing&) = delete;
    TPLCPTViewDrawing& operator=(const TPLCPTViewDrawing&) = delete;

    // ---- What is drawn (not owned) ----
    TPLGlobals* Project = nullptr; // the model and the calculation options; may be null
    TPLGeometry1DWithCPTList* Profiles = nullptr;
    TPLGeometry1DWithCPT* Item = nullptr;
    int ViewKind = 0; // 0 profile, 1 pressures, 2 excavation
    // The output is a printer (dotted pore-pressure line, the pressures' legend of lines).
    bool Printing = false;
    // The material table names the layers' materials (true) or their soil types.
    bool UserDefinedMaterialNames = true;

    // ---- Axes and limits ----
    TPLDepthAxis Depth;
    double QcAxisStart = 0.0, QcAxisEnd = 0.0;
    // The world limits as the view computes them: LimitTop is the larger level.
    double LimitBottom = 0.0, LimitLeft = 0.0, LimitTop = 0.0, LimitRight = 0.0;
    std::unique_ptr<TPLCPTData> ReducedCPT;
    // Cleared the first time the excavation error was reported.
    bool ReportReducedError = true;
    // Cleared the first time a reduced-qc line that could not be made was reported.
    bool ReportReducedLineError = true;

    TPLModel Model() const;
    // The level axis of all profiles (at showing and before each excavation refresh).
    void ComputeDepthAxis();
    // The qc axis from the profiles; the limits from both axes (0 .. 10 when they cannot be made).
    void CalculateLimits();
    // The limits as a graph window keeps them: Top the smaller Y.
    TKWorldRect SurfaceLimits() const;
    // X of a position in the profile column: 0 the centre of the world, 100 its right edge.
    double ColumnX(double Position) const;

    // Records the whole view on the surface (its view and scale must be set).
    void Paint(TKGraphSurface& g);
    // The level axis again and the reduced CPT rebuilt (the excavation page after each edit).
    void RefreshExcavationView();

    // The hint over the drawing for the mouse at (X, Level).
    std::string MouseHint(double X, double Level) const;

    // Messages that a paint met (the void CPT, the excavation error), each once; the window shows
    // them after the paint.
    std::vector<std::string> TakeMessages();
    bool HasMessages() const { return !messages_.empty(); }

private:
    struct TPaint;
    void DrawCPTGraph(TPaint& p);
    void DrawExcavationQcLine(TPaint& p);
    void DrawAlphaSLine(TPaint& p);
    void DrawProfileColumn(TPaint& p);
    void DrawMaterialTable(TPaint& p);
    void DrawPressures(TPaint& p);
    void DrawExcavationStresses(TPaint& p);
    void DrawLegend(TPaint& p);
    void ComputeExcavationValues();
    void AddMessage(const std::string& Message);

    std::vector<std::string> messages_;
    bool voidMessageGiven_ = false;
    const TPLGeometry1DWithCPT* voidMessageItem_ = nullptr;
};
