// The drawing of the top view of the foundation plan on a graph surface: the pile positions or
// footings with the footprint of their type, the CPT locations of the profiles, the excavation
// boundary beside the pile group and the legend. The window on screen and the report's two
// pictures draw through the same functions; only the emphasis differs.
//
//   TPLTopViewStyle style{kEmphasisPlan, settings.PileNumberingOn, settings.CPTTitlesOn};
//   DrawTopView(surface, project, style);          // the model part, in plan coordinates [m]
//   const TPLPlanRect limits = GetTopViewLimits(project, settings, true);
#pragma once

#include <string>

#include "PLTopViewLimits.h"
#include "UIChartTypes.h"

class TKGraphSettings;
class TKGraphSurface;
class TPLGlobals;

// What the drawing stresses: the foundation-plan picture (positions in full, CPTs grey), the CPT
// picture (CPTs in full, positions grey) or the window on screen (both in full).
inline constexpr int kEmphasisPlan = 0;
inline constexpr int kEmphasisCPTs = 1;
inline constexpr int kEmphasisBoth = 2;

inline constexpr TColor kTopViewGrey = 0x808080;

struct TPLTopViewStyle {
    int Emphasis = kEmphasisBoth;
    bool PileNumberingOn = true;
    bool CPTTitlesOn = true;
    // Pictures of the report: tension piles are drawn also when no type is chosen for the top
    // view (with their own type, else the first type), as the report's table lists them.
    bool AllPositions = false;
};

// The colour of positions and excavation lines, and of CPTs, by the emphasis.
TColor PositionColour(int Emphasis);
TColor CPTColour(int Emphasis);
bool PositionNamesShown(const TPLTopViewStyle& Style);
bool CPTNamesShown(const TPLTopViewStyle& Style);

// The model's part of the drawing by the project's model. For the pile models the type chosen
// for the top view (the type list's main-graph index) is first given to every position; tension
// piles are drawn only when a type is chosen. Every CPT's colour is black again afterwards.
void DrawTopView(TKGraphSurface& Graph, TPLGlobals& Project, const TPLTopViewStyle& Style);
void DrawCPTLocations(TKGraphSurface& Graph, TPLGlobals& Project, const TPLTopViewStyle& Style);
// The excavation boundary next to the pile group (pile models, first profile of qc reduction
// type Begemann): two thick lines at the distance from the edge pile and a dash-dot centre line.
void DrawExcavation(TKGraphSurface& Graph, const TPLGlobals& Project, TColor Colour);

// The extents of the plan for CalculateTopViewLimits, and the limits themselves. Settings gives
// the fallback; IncludeLocationMap lets the map's rectangle widen them.
TPLTopViewExtents GetTopViewExtents(const TPLGlobals& Project, const TKGraphSettings& Settings,
                                    bool IncludeLocationMap);
TPLPlanRect GetTopViewLimits(const TPLGlobals& Project, const TKGraphSettings& Settings, bool IncludeLocationMap);

// "Number of Piles : 3" and "Number of CPT's : 2" (pile models), "Number of Elements : 4" and ''
// (shallow foundations).
void GetTopViewCountTexts(const TPLGlobals& Project, std::string& Label1, std::string& Label2);

// The legend on a surface whose world runs from (0, 0) top left, Y downwards, in the units of its
// view: "Legend", the chosen type as edge and middle pile (bearing piles), the chosen type
// (tension piles) or the load point (shallow foundations), then the CPT symbol; each row only
// when the plan draws what it names (edge piles, middle piles, a loaded footing, a CPT).
void DrawTopViewLegend(TKGraphSurface& Graph, const TPLGlobals& Project);
