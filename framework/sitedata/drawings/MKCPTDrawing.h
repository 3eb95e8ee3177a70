// A CPT drawn on the graph surface: its column (frame, axis, the qc and friction-number polylines
// against level) and its top-view symbol. Each operation restores the surface's line width and
// colours it found (the frame leaves its line width, as the column graphs expect).
#pragma once

#include <string>

#include "MKGraphSurfaceSymbols.h"

class TKGraphSurface;
class TKCPTData;
class TKCPTDataList;

void DrawCPTFrame(TKGraphSurface& g, const TKCPTData& cpt);
// maxValue -1 uses the CPT's own maximum.
void DrawCPTQcLine(TKGraphSurface& g, const TKCPTData& cpt, double maxValue);
void DrawCPTFrictionNumberLine(TKGraphSurface& g, const TKCPTData& cpt, double maxValue);
// The "CPT" symbol at (XLocal, YLocal), red when selected, with the label above it when not empty
// (TextAlign then stays 30).
void DrawCPTSymbolWithLabel(TKGraphSurface& g, const TKCPTData& cpt, const std::string& label);
inline void DrawCPTSymbol(TKGraphSurface& g, const TKCPTData& cpt)
{
    DrawCPTSymbolWithLabel(g, cpt, {});
}
// Every CPT of the list when it is enabled for drawing: qc line, friction-number line, frame; the
// CPTs' Greyed flag is set to `greyed` first.
void DrawCPTs(TKGraphSurface& g, TKCPTDataList& list, bool greyed, double qcMax, double frictionNumberMax);
